// vorn-samples: lays out the sample wallpaper catalogue and the stand-in Windows
// wallpaper folder that the build installs beside vorn.exe.
//
// Usage: vorn-samples VORN_DIR WEB_WALLPAPER_DIR
#include "sample_sets.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 || argv[1][0] == '\0' || argv[2][0] == '\0') {
        std::fprintf(stderr, "usage: vorn-samples VORN_DIR WEB_WALLPAPER_DIR\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    int files = 0;
    const WrittenFile count = [&files](const std::filesystem::path&) { ++files; };
    try {
        writeCatalogue(argv[1], count);
        writeDesktopPictures(argv[2], count);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorn-samples: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("vorn-samples: wrote %d files in %.1f s\n", files, seconds);
    return 0;
}
