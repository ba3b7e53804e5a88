/*
 * Fills the wallpaper folder with four pictures, each from its own generator and saved in its own
 * format (baseline JPEG, progressive JPEG, BMP and GIF), plus a welcome page and a readme. Every
 * file goes through writeFile and is then reported to written, so the caller's count includes all
 * six. Unlike the catalogue, nothing here removes files left by an earlier run.
 */
#include "sample_sets.h"

#include "desktop_pictures.h"
#include "file_output.h"
#include "jpeg_writer.h"
#include "scenes.h"

namespace fs = std::filesystem;

namespace {

// The list names the four pictures by hand, so it must be edited if one is added or renamed.
constexpr const char* kWelcomePage =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<title>Welcome</title>\n"
    "<style>\n"
    "body { margin: 0; padding: 40px; background: #20344a; color: #eef3f8; font: 16px Tahoma, Verdana, sans-serif; }\n"
    "h1 { font-weight: normal; color: #ffd98a; }\n"
    "li { margin: 6px 0; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<h1>Welcome to your desktop pictures</h1>\n"
    "<p>This folder holds the pictures that came with your computer. Choose one to brighten your desktop.</p>\n"
    "<ul>\n"
    "<li>Dunes - sand ridges at golden hour</li>\n"
    "<li>Harbour - a quiet quay on a clear morning</li>\n"
    "<li>Slate - weathered roof slates</li>\n"
    "<li>Ripple - rings spreading on still water</li>\n"
    "</ul>\n"
    "</body>\n"
    "</html>\n";

// Lines end in CR LF, unlike the HTML page.
constexpr const char* kReadme =
    "Desktop pictures\r\n"
    "\r\n"
    "The pictures in this folder can be used as desktop wallpaper.\r\n"
    "Dunes, Harbour, Slate and Ripple are original artwork, free to use on this computer.\r\n";

}  // namespace

void writeDesktopPictures(const fs::path& folder, const WrittenFile& written) {
    ensureFolder(folder);
    // The lambda takes bytes only; the two text files below use the string_view overload of
    // writeFile and report to written themselves.
    auto save = [&](const char* name, const std::vector<uint8_t>& bytes) {
        writeFile(folder / name, bytes);
        written(folder / name);
    };
    save("Dunes.jpg", encodeJpeg(toSrgb8(renderDunes(1280, 800)), {88, false}));

    const Scene harbour = buildHarbour();
    // The camera gets the same 1.6 aspect ratio as this 1280 by 800 render.
    const RenderOptions options{1280, 800, 1, 0.04, 0.03};
    const DisplayImage picture = render(harbour.world, harbour.camera(1280.0 / 800.0), harbour.grade, options);
    // Harbour is the only progressive JPEG here; Dunes uses baseline.
    save("Harbour.jpg", encodeJpeg(toSrgb8(picture), {88, true}));

    save("Slate.bmp", encodeBmp(paintSlate(1024, 768)));
    // encodeGif takes an IndexedImage with its own palette, so Ripple skips toSrgb8.
    save("Ripple.gif", encodeGif(paintRipple(800, 600)));

    writeFile(folder / "Welcome.html", kWelcomePage);
    written(folder / "Welcome.html");
    writeFile(folder / "Readme", kReadme);
    written(folder / "Readme");
}
