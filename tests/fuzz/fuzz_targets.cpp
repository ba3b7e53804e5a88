/*
 * Builds a fuzz case by picking one of its kind's seeds and damaging it, then writes the bytes
 * into a file in the given folder and feeds that file to the program's own code. Pictures go
 * through ui::TPicture and are drawn onto a bitmap the size of the preview box; history files go
 * through the wallpaper engine. MakeCase and RunCase share nothing but the Bytes passed between
 * them. MakeCase takes each of its choices from Random::ForCase(seed, kind, index). Exceptions
 * thrown while loading count as a normal refusal, not a finding.
 */
#include "fuzz/fuzz_targets.h"

#include <windows.h>

#include <exception>
#include <fstream>

#include "app/wallpaper_engine.h"
#include "app/wallpaper_fake_platform.h"
#include "ui/core/string_list.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/picture.h"

namespace fuzz {
namespace {

// The preview box of the browser page.
constexpr int kPreviewWidth = 190;
constexpr int kPreviewHeight = 127;

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void RunPicture(PicturePath path, const std::string& file) {
    ui::TPicture picture;
    // Only the preview path sets a display box, so the same file is tried both the way the main
    // window loads it and at full size.
    if (path == PicturePath::Preview) picture.SetDisplayBox(kPreviewWidth, kPreviewHeight);
    try {
        picture.LoadFromFile(file);
    } catch (const std::exception&) {
        return;  // refused with a message: what the program shows the user
    }
    // An empty picture has no graphic to draw, so Graphic() is only called after this check.
    if (picture.Empty()) return;
    ui::TBitmap preview;
    preview.SetSize(kPreviewWidth, kPreviewHeight);
    const RECT box = {0, 0, kPreviewWidth, kPreviewHeight};
    // Both paths draw into the preview-sized box, so a full-size load is also scaled down here.
    picture.Graphic()->Draw(preview.Canvas(), box);
}

void RunHistory(const std::string& file) {
    wallpaper_test::FakeDesktopPlatform platform;
    ui::TStringList history;
    // The engine is given a fake desktop platform and the path of the damaged wall.dat to read and
    // rewrite.
    vorn::TWallpaperEngine engine(platform, history, file, {}, {});
    engine.LoadHistory();
    // Each call sets the newest entry whose file exists, or drops one that
    // is gone, and rewrites the file.
    for (int i = 0; i < 3 && history.Count() > 0; ++i) {
        try {
            engine.ReturnToPrevious();
        } catch (const std::exception&) {
        }
    }
}

}  // namespace

Bytes MakeCase(uint64_t seed, InputKind kind, uint64_t index) {
    Random random = Random::ForCase(seed, int(kind), index);
    const std::vector<Bytes>& seeds = Seeds(kind);
    // Below(n) yields an index in [0, n), so any of the kind's seeds can be chosen.
    Bytes input = seeds[random.Below(seeds.size())];
    switch (kind) {
        case InputKind::Jpeg: return MutateJpeg(random, std::move(input));
        case InputKind::History: return MutateHistory(random, std::move(input));
        default: return MutateBytes(random, std::move(input));
    }
}

void RunCase(InputKind kind, PicturePath path, const Bytes& input, const std::string& folder) {
    if (kind == InputKind::History) {
        // The history case always uses the fixed name wall.dat in the folder.
        const std::string file = folder + "\\wall.dat";
        WriteFile(file, input);
        RunHistory(file);
        return;
    }
    // The extension picks the loader, so a Jpeg case is written to folder\case.jpg.
    const std::string file = folder + "\\case" + KindExtension(kind);
    WriteFile(file, input);
    RunPicture(path, file);
}

}  // namespace fuzz
