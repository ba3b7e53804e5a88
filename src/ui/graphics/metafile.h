#pragma once
// A metafile: a picture kept as drawing commands, loaded from .emf files or
// from .wmf files (with or without the placeable header) and played into any
// rectangle. Windows metafiles are converted to enhanced ones on loading.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/graphics/graphic.h"

namespace ui {

class TMetafile : public TGraphic {
public:
    TMetafile();
    ~TMetafile() override;

    // The size in screen pixels: from the placeable header of a .wmf file,
    // the frame of an .emf file, or for a plain .wmf file its window extent
    // taken as pixels.
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Empty() const override { return metafile_ == nullptr; }

    // The enhanced metafile (null while empty); the TMetafile keeps owning it.
    HENHMETAFILE Handle() const { return metafile_; }
    // Takes over an enhanced metafile; its size comes from its frame.
    void SetHandle(HENHMETAFILE metafile);

    // Plays the metafile stretched into `rect`; what it doesn't draw stays.
    void Draw(TCanvas& canvas, const RECT& rect) override;

    void LoadFromFile(const std::string& path) override;
    void LoadFromStream(const std::vector<uint8_t>& stream);
    // The file the metafile was loaded from; for one set by handle, an .emf file.
    void SaveToStream(std::vector<uint8_t>& stream) const override;

    // A copy of another metafile.
    void Assign(const TPersistent& source) override;

private:
    void Take(HENHMETAFILE metafile, int width, int height, std::vector<uint8_t> fileBytes);

    HENHMETAFILE metafile_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> fileBytes_;
};

}  // namespace ui
