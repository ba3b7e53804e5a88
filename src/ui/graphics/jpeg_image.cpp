/*
 * Loads a JPEG, either from a file or from bytes in memory, into a TJPEGImage and copies one
 * TJPEGImage into another. Load drives both sources: it takes the display box into the decode
 * options, lets DecodeJpeg write into a fresh bitmap through BitmapRows, and swaps that bitmap and
 * the decoder's figures in only after decoding returns.
 */
#include "ui/graphics/jpeg_image.h"

#include <cstdio>

#include "ui/core/text.h"
#include "ui/graphics/jpeg_decoder.h"

namespace ui {

namespace {

// Hands the decoder the rows of a bitmap.
class BitmapRows : public TJpegRowTarget {
public:
    explicit BitmapRows(TBitmap& bitmap) : bitmap_(bitmap) {}

    // The decoder calls this once, before any Row; Row depends on first_ and stride_ set here, and
    // first_ stays null for an empty bitmap.
    void SetSize(int width, int height) override {
        bitmap_.SetSize(width, height);
        // Rows are found by arithmetic from the first, without the GDI
        // flush ScanLine does for every row.
        first_ = bitmap_.Empty() ? nullptr : bitmap_.ScanLine(0);
        stride_ = size_t(bitmap_.BytesPerLine());
    }
    // There is no bounds check: the decoder asks only for rows below the height it passed to
    // SetSize.
    uint8_t* Row(int y) override { return first_ + stride_ * size_t(y); }

private:
    TBitmap& bitmap_;
    uint8_t* first_ = nullptr;
    size_t stride_ = 0;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

TJPEGImage::TJPEGImage() : bitmap_(std::make_unique<TBitmap>()) {}

TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::Draw(TCanvas& canvas, const RECT& rect) { bitmap_->Draw(canvas, rect); }

template <typename Decode>
void TJPEGImage::Load(const Decode& decode) {
    TJpegDecodeOptions options;
    options.boxWidth = DisplayBoxWidth();
    options.boxHeight = DisplayBoxHeight();
    auto bitmap = std::make_unique<TBitmap>();
    BitmapRows rows(*bitmap);
    // If decoding throws, the exception leaves before the swap, so the current bitmap and fields
    // stay as they were and the new bitmap is freed.
    const TJpegDecodeResult result = decode(options, rows);
    // Only a complete decode replaces the picture.
    bitmap_ = std::move(bitmap);
    imageWidth_ = result.image.width;
    imageHeight_ = result.image.height;
    scale_ = result.scale;
    truncated_ = result.truncated;
    warning_ = result.warning;
    Changed();
}

void TJPEGImage::LoadFromFile(const std::string& path) {
    // FileCloser closes the file on every path, including when DecodeJpeg throws.
    std::unique_ptr<std::FILE, FileCloser> file(_wfopen(widen(path).c_str(), L"rb"));
    if (!file) throw Exception(Format("Can't open the file \"%s\"", path.c_str()));
    Load(
        [&](const TJpegDecodeOptions& options, TJpegRowTarget& rows) { return DecodeJpeg(file.get(), options, rows); });
}

void TJPEGImage::LoadFromStream(const std::vector<uint8_t>& stream) {
    Load([&](const TJpegDecodeOptions& options, TJpegRowTarget& rows) {
        return DecodeJpeg(stream.data(), stream.size(), options, rows);
    });
}

void TJPEGImage::Assign(const TPersistent& source) {
    // Without this early return, bitmap_->Assign would copy a bitmap onto itself.
    if (&source == this) return;
    const auto* jpeg = dynamic_cast<const TJPEGImage*>(&source);
    if (!jpeg) {
        TGraphic::Assign(source);
        return;
    }
    BeginUpdate();
    bitmap_->Assign(*jpeg->bitmap_);
    imageWidth_ = jpeg->imageWidth_;
    imageHeight_ = jpeg->imageHeight_;
    scale_ = jpeg->scale_;
    truncated_ = jpeg->truncated_;
    warning_ = jpeg->warning_;
    SetDisplayBox(jpeg->DisplayBoxWidth(), jpeg->DisplayBoxHeight());
    SetTransparent(jpeg->Transparent());
    Changed();
    EndUpdate();
}

}  // namespace ui
