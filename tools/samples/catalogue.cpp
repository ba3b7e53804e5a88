#include "sample_sets.h"

#include "file_output.h"
#include "jpeg_writer.h"
#include "scenes.h"

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFullWidth = 1920, kFullHeight = 1080;
constexpr int kPreviewWidth = 480, kPreviewHeight = 270;
constexpr int kFullQuality = 88, kPreviewQuality = 90;
// Anti-aliasing of object outlines, and interpolation across smooth areas (see
// RenderOptions); at these settings the interpolation is invisible but halves the time.
constexpr double kEdgeThreshold = 0.04, kSmoothThreshold = 0.03;

// What a wallpaper's folder holds besides its preview.
enum class Wallpaper {
    Page,         // NAME.html showing scene.jpg, and preview.jpg
    PictureOnly,  // NAME.jpg, which is its own preview
    PreviewOnly,  // preview.jpg alone: not bought yet
    NoPage,       // preview.jpg and NAME.jpg without a page; counts as preview only
};

struct Entry {
    const char* name;
    Scene (*build)();
    Wallpaper form;
    const char* caption;
};

const Entry kEntries[] = {
    {"Amber Tide", buildAmberTide, Wallpaper::Page, "Dusk over the amber sea, as the lighthouse wakes."},
    {"Glass Orchard", buildGlassOrchard, Wallpaper::PictureOnly, ""},
    {"Iron Lantern", buildIronLantern, Wallpaper::PreviewOnly, ""},
    {"Moss Engine", buildMossEngine, Wallpaper::NoPage, ""},
};

std::string escapeHtml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The page fills the window with the picture. An <img> stretched by CSS position is
// used rather than a CSS background size, because the desktop's HTML renderer may be
// an old engine that knows only the former.
constexpr const char* kPageTemplate = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>@TITLE@ - Quillmoor</title>
<style>
html, body { margin: 0; padding: 0; width: 100%; height: 100%; overflow: hidden; background: #1c120c; }
#scene { position: absolute; left: 0; top: 0; width: 100%; height: 100%; border: 0; }
#caption { position: absolute; right: 4%; bottom: 6%; margin: 0; color: #f7e2c0;
  font: italic 20px Georgia, 'Times New Roman', serif; text-shadow: 1px 1px 3px #000; }
#caption b { display: block; font: bold 28px Georgia, 'Times New Roman', serif; letter-spacing: 2px; }
</style>
</head>
<body>
<img id="scene" src="scene.jpg" alt="@TITLE@">
<p id="caption"><b>@TITLE@</b>@CAPTION@</p>
</body>
</html>
)";

std::string replaceAll(std::string text, const std::string& token, const std::string& value) {
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

std::string wallpaperPage(const std::string& name, const std::string& caption) {
    return replaceAll(replaceAll(kPageTemplate, "@TITLE@", escapeHtml(name)), "@CAPTION@", escapeHtml(caption));
}

}  // namespace

void writeCatalogue(const fs::path& folder, const WrittenFile& written) {
    ensureFolder(folder);
    for (const Entry& entry : kEntries) {
        const fs::path dir = folder / entry.name;
        ensureFolder(dir);
        const fs::path page = dir / (std::string(entry.name) + ".html");
        const fs::path picture = dir / (std::string(entry.name) + ".jpg");
        const fs::path scenePicture = dir / "scene.jpg";
        const fs::path preview = dir / "preview.jpg";

        const Scene scene = entry.build();
        std::vector<fs::path> keep;
        auto save = [&](const fs::path& path, const std::vector<uint8_t>& bytes) {
            writeFile(path, bytes);
            keep.push_back(path);
            written(path);
        };
        if (entry.form == Wallpaper::PreviewOnly) {
            // Only the preview is made: render at twice its size and average 2x2 blocks.
            const RenderOptions options{kPreviewWidth * 2, kPreviewHeight * 2, 1, kEdgeThreshold, kSmoothThreshold};
            const DisplayImage large = render(scene.world, scene.camera(16.0 / 9.0), scene.grade, options);
            save(preview, encodeJpeg(toSrgb8(downscale(large, 2)), {kPreviewQuality, false}));
        } else {
            const RenderOptions options{kFullWidth, kFullHeight, 1, kEdgeThreshold, kSmoothThreshold};
            const DisplayImage full = render(scene.world, scene.camera(16.0 / 9.0), scene.grade, options);
            const fs::path& target = entry.form == Wallpaper::Page ? scenePicture : picture;
            save(target, encodeJpeg(toSrgb8(full), {kFullQuality, false}));
            if (entry.form != Wallpaper::PictureOnly) {
                // A 4x4 box filter over the full picture: 16 samples per preview pixel.
                const DisplayImage small = downscale(full, kFullWidth / kPreviewWidth);
                save(preview, encodeJpeg(toSrgb8(small), {kPreviewQuality, false}));
            }
        }
        if (entry.form == Wallpaper::Page) {
            const std::string html = wallpaperPage(entry.name, entry.caption);
            writeFile(page, html);
            keep.push_back(page);
            written(page);
        }
        // A file left over from an earlier layout would change how the program treats
        // this wallpaper (a stray page makes a preview-only one look bought), so the
        // files that decide its form are removed unless this run wrote them.
        for (const fs::path& deciding : {page, picture, scenePicture, preview}) {
            bool wanted = false;
            for (const fs::path& k : keep) wanted = wanted || k == deciding;
            if (!wanted) removeStaleFile(deciding);
        }
    }
}
