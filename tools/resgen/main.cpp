// vorn-resgen: turns the text-art pictures of resources/ into BMP and ICO files.
//   vorn-resgen bmp OUT.bmp ART.txt [RRGGBB]   (transparent pixels get this colour, default FF00FF)
//   vorn-resgen ico OUT.ico ART.txt
#include <cstdio>
#include <exception>
#include <string>

#include "text_art.h"
#include "writers.h"

int main(int argc, char** argv) {
    try {
        if (argc >= 4 && std::string(argv[1]) == "bmp") {
            uint32_t key = argc >= 5 ? static_cast<uint32_t>(std::stoul(argv[4], nullptr, 16)) : 0xFF00FF;
            writeBmp(argv[2], readTextArt(argv[3]).front(), key);
            return 0;
        }
        if (argc == 4 && std::string(argv[1]) == "ico") {
            writeIco(argv[2], readTextArt(argv[3]));
            return 0;
        }
        std::fprintf(stderr, "usage: vorn-resgen bmp OUT.bmp ART.txt [RRGGBB] | ico OUT.ico ART.txt\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorn-resgen: %s\n", e.what());
    }
    return 1;
}
