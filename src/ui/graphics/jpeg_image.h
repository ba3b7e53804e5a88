#pragma once
// A JPEG picture, decoded through libjpeg into a 24-bit bitmap once, at the
// size the box it is shown in needs (see jpeg_decoder.h): set the display
// box before loading, and a 24-megapixel photo previewed in 190 x 127 pixels
// becomes a bitmap of about that size.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/graphics/bitmap.h"
#include "ui/graphics/graphic.h"

namespace ui {

class TJPEGImage : public TGraphic {
public:
    TJPEGImage();
    ~TJPEGImage() override;

    // The decoded bitmap's size.
    int Width() const override { return bitmap_->Width(); }
    int Height() const override { return bitmap_->Height(); }
    bool Empty() const override { return bitmap_->Empty(); }

    // Stretches the picture into `rect` (averaging pixels when it shrinks).
    void Draw(TCanvas& canvas, const RECT& rect) override;

    // Decodes the file (a UTF-8 path) for the display box. A file that can't
    // be opened or decoded throws ui::Exception and leaves the picture as it
    // was; a damaged one loads with what it holds (see Warning).
    void LoadFromFile(const std::string& path) override;
    void LoadFromStream(const std::vector<uint8_t>& stream);

    // The decoded picture, at most about the display box's size.
    const TBitmap& Bitmap() const { return *bitmap_; }

    // The picture's size as the file declares it, before it was scaled.
    int ImageWidth() const { return imageWidth_; }
    int ImageHeight() const { return imageHeight_; }
    // libjpeg decoded at Scale()/8 of the declared size.
    int Scale() const { return scale_; }
    // The file ended before its picture did; the missing part is grey.
    bool Truncated() const { return truncated_; }
    // libjpeg's first warning about damaged data; empty for a clean file.
    const std::string& Warning() const { return warning_; }

    // Copies another JPEG picture.
    void Assign(const TPersistent& source) override;

private:
    template <typename Decode>
    void Load(const Decode& decode);

    std::unique_ptr<TBitmap> bitmap_;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int scale_ = 8;
    bool truncated_ = false;
    std::string warning_;
};

}  // namespace ui
