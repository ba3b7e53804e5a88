/*
 * Implements TBitmap on a 24-bit top-down DIB section. Allocate creates the section and keeps a
 * pointer to its pixel memory, ScanLine addresses rows in that memory directly, and BitmapCanvas
 * selects the section into a memory device context, made on demand, for GDI drawing. Handle,
 * resizing and loading first take the DIB out of that context, and ScanLine and the copy paths
 * call GdiFlush so queued drawing reaches the pixels. Loading decodes into a separate bitmap whose
 * buffers are then swapped in; saving hands the rows to writeBmp24.
 */
#include "ui/graphics/bitmap.h"

#include <cstring>

#include "ui/core/text.h"
#include "ui/graphics/bmp_format.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/file_bytes.h"
#include "ui/graphics/resample.h"

namespace ui {

// The bitmap's own canvas: a memory device context, made on demand, with the
// DIB section selected into it.
class TBitmap::BitmapCanvas : public TCanvas {
public:
    explicit BitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
    // Frees the context when the canvas goes; TBitmap's destructor resets the canvas before
    // deleting dib_, so the DIB is out of the context by then.
    ~BitmapCanvas() override { FreeContext(); }

    // Deselects everything and deletes the device context; the next drawing
    // call makes a new one.
    void FreeContext() {
        if (!dc_) return;
        // The canvas drops its handle first, so no drawing call uses a context that is about to be
        // deleted.
        SetHandle(nullptr);
        // Reselecting the context's original bitmap takes the DIB section out, so it can be
        // selected elsewhere or deleted.
        if (previousBitmap_) SelectObject(dc_.get(), previousBitmap_);
        previousBitmap_ = nullptr;
        dc_.reset();
    }

protected:
    void CreateHandle() override {
        MemoryDC dc(nullptr);
        if (!dc) throw Exception("Can't create a device context for a bitmap");
        // An empty bitmap has no DIB: the context keeps its default bitmap and previousBitmap_
        // stays null, which FreeContext then skips.
        previousBitmap_ = bitmap_.dib_ ? SelectObject(dc.get(), bitmap_.dib_.get()) : nullptr;
        dc_ = std::move(dc);
        SetHandle(dc_.get());
    }

private:
    TBitmap& bitmap_;
    MemoryDC dc_;
    HGDIOBJ previousBitmap_ = nullptr;
};

namespace {

// The description of a top-down 24-bit DIB of width x height.
BITMAPINFO topDownInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // The negative height makes the rows top-down, so row 0 of the bits is the top row, as
    // ScanLine expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { Allocate(width, height); }

TBitmap::~TBitmap() {
    // The canvas must let go of the DIB before the DIB is deleted.
    canvas_.reset();
}

void TBitmap::ReleaseCanvasContext() {
    if (canvas_) canvas_->FreeContext();
}

void TBitmap::Allocate(int width, int height) {
    // Negative sizes are errors; a zero in either direction empties both, so 100 x 0 becomes 0 x 0
    // with no DIB.
    if (width < 0 || height < 0) throw Exception(Format("Invalid bitmap size %d x %d", width, height));
    if (width == 0 || height == 0) width = height = 0;
    UniqueBitmap dib;
    void* bits = nullptr;
    if (width > 0) {
        const BITMAPINFO info = topDownInfo(width, height);
        dib.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!dib || !bits) throw Exception(Format("Can't create a bitmap of %d x %d pixels", width, height));
        // Rows are padded to four bytes: width 5 gives 15 bytes, rounded up to 16. Filling with
        // 0xFF makes every new pixel white, including those outside the copied overlap.
        const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
        std::memset(bits, 0xFF, stride * static_cast<size_t>(height));
    }
    // The old DIB is taken out of the canvas's context before dib_ is replaced below; the next
    // drawing call makes a context for the new one.
    ReleaseCanvasContext();
    auto* newBits = static_cast<uint8_t*>(bits);
    if (bits_) {
        // Queued drawing must reach the old pixels before they are copied.
        GdiFlush();
        // BytesPerLine still uses the old width_ here, since width_ changes only at the end.
        const size_t oldStride = static_cast<size_t>(BytesPerLine());
        const size_t newStride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
        // Only the overlap is copied: going from 10 x 10 to 4 x 20 copies 12 bytes from each of
        // the first 10 rows, and rows 10 to 19 stay white.
        const size_t rowBytes = static_cast<size_t>(std::min(width, width_)) * 3;
        for (int y = 0; y < std::min(height, height_); ++y)
            std::memcpy(newBits + newStride * static_cast<size_t>(y), bits_ + oldStride * static_cast<size_t>(y),
                        rowBytes);
    }
    dib_ = std::move(dib);
    bits_ = newBits;
    width_ = width;
    height_ = height;
}

void TBitmap::SetSize(int width, int height) {
    // Any non-positive dimension empties the bitmap; an unchanged size does nothing and fires no
    // OnChange.
    if (width <= 0 || height <= 0) width = height = 0;
    if (width == width_ && height == height_) return;
    Allocate(width, height);
    Changed();
}

uint8_t* TBitmap::ScanLine(int y) {
    if (y < 0 || y >= height_) throw Exception(Format("Scan line index %d out of range", y));
    GdiFlush();
    return bits_ + static_cast<size_t>(BytesPerLine()) * static_cast<size_t>(y);
}

// The const overload reuses the non-const one; it changes no member, it only flushes GDI.
const uint8_t* TBitmap::ScanLine(int y) const { return const_cast<TBitmap*>(this)->ScanLine(y); }

TCanvas& TBitmap::Canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<BitmapCanvas>(*this);
        // Drawing on the canvas is reported as a change of the bitmap.
        canvas_->OnChange = [this](TObject*) { Changed(); };
    }
    return *canvas_;
}

HBITMAP TBitmap::Handle() {
    // Taking the DIB out of the canvas's context lets the caller select it into its own; the
    // canvas makes a new context on its next drawing call.
    ReleaseCanvasContext();
    return dib_.get();
}

TColor TBitmap::TransparentColor() const {
    if (transparentMode_ == tmFixed) return transparentColor_;
    if (Empty()) return clNone;
    // In tmAuto the key is the bottom-left pixel: first pixel of the last row, stored blue, green,
    // red.
    const uint8_t* pixel = ScanLine(height_ - 1);
    return RGBColor(pixel[2], pixel[1], pixel[0]);
}

void TBitmap::SetTransparentColor(TColor color) {
    // Setting a colour also switches to tmFixed, so a call is skipped only when that mode already
    // has this colour.
    if (transparentMode_ == tmFixed && transparentColor_ == color) return;
    transparentColor_ = color;
    transparentMode_ = tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
    if (transparentMode_ == mode) return;
    transparentMode_ = mode;
    Changed();
}

void TBitmap::Draw(TCanvas& canvas, const RECT& rect) {
    if (Empty()) return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Canvas().Handle() selects the DIB into the bitmap's own context so it can serve as the blit
    // source.
    HDC source = Canvas().Handle();
    HDC dest = canvas.Handle();
    if (Transparent()) {
        const TColor key = TransparentColor();
        GdiFlush();
        TransparentBlt(dest, rect.left, rect.top, width, height, source, 0, 0, width_, height_,
                       key == clNone ? CLR_INVALID : ColorToRGB(key));
    } else if (width > 0 && height > 0 && (width < width_ || height < height_)) {
        // Shrinking averages the pixels each target pixel covers.
        TBitmap scaled(width, height);
        // The temporary bitmap has the target size, so BitBlt copies it 1:1. This branch also
        // takes a rectangle that shrinks only one side, such as 100 x 100 into 50 x 200.
        resampleArea(*this, scaled);
        BitBlt(dest, rect.left, rect.top, width, height, scaled.Canvas().Handle(), 0, 0, canvas.CopyMode());
    } else {
        // A plain copy, an enlargement (pixels repeat) or a mirrored picture.
        const int previousMode = SetStretchBltMode(dest, COLORONCOLOR);
        // A rectangle with a negative width or height lands here, since the shrink branch needs
        // both positive, and StretchBlt mirrors the picture.
        StretchBlt(dest, rect.left, rect.top, width, height, source, 0, 0, width_, height_, canvas.CopyMode());
        // The previous stretch mode is restored so the target canvas keeps its own setting.
        SetStretchBltMode(dest, previousMode);
    }
    canvas.Drawn();
}

void TBitmap::LoadFromFile(const std::string& path) { LoadFromStream(readFileBytes(path)); }

void TBitmap::LoadFromStream(const std::vector<uint8_t>& stream) {
    const DibPicture picture = parseBmpFile(stream);
    // Decoding goes into a separate bitmap first, so a failure leaves this one unchanged.
    TBitmap loaded(picture.width, picture.height);
    if (!loaded.Empty()) {
        HDC dc = loaded.Canvas().Handle();
        const int lines = StretchDIBits(dc, 0, 0, picture.width, picture.height, 0, 0, picture.width,
                                        picture.height, picture.bits, picture.bitmapInfo(), DIB_RGB_COLORS, SRCCOPY);
        // StretchDIBits returns the number of lines drawn; zero or less means GDI rejected the
        // data.
        if (lines <= 0) throw Exception("Bitmap image is not valid");
        // loaded's context must let go of its DIB before that DIB is swapped into this bitmap.
        loaded.ReleaseCanvasContext();
    }
    BeginUpdate();
    // Emptying this bitmap first releases its canvas context; after the swaps loaded holds only
    // the empty state, with nothing to free. Transparency settings are kept.
    Allocate(0, 0);
    std::swap(dib_, loaded.dib_);
    std::swap(bits_, loaded.bits_);
    std::swap(width_, loaded.width_);
    std::swap(height_, loaded.height_);
    Changed();
    EndUpdate();
}

void TBitmap::SaveToStream(std::vector<uint8_t>& stream) const {
    // Rows are fetched through ScanLine, which flushes canvas drawing first. The stream's old
    // contents are replaced.
    stream = writeBmp24(width_, height_, [this](int y) { return ScanLine(y); });
}

void TBitmap::SaveToFile(const std::string& path) const {
    std::vector<uint8_t> stream;
    SaveToStream(stream);
    writeFileBytes(path, stream);
}

void TBitmap::LoadFromHandle(HBITMAP bitmap) {
    BITMAP description{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(description), &description))
        throw Exception("Can't read a bitmap handle");
    // A negative bmHeight, as a top-down DIB section reports, is made positive for the copy.
    TBitmap copy(description.bmWidth, std::abs(description.bmHeight));
    if (!copy.Empty()) {
        BITMAPINFO info = topDownInfo(copy.width_, copy.height_);
        WindowDC screen;
        GdiFlush();
        // GetDIBits converts the source into the copy's own top-down 24-bit layout, writing
        // straight into its DIB memory; the screen context is only the reference it needs.
        if (!GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(copy.height_), copy.bits_, &info, DIB_RGB_COLORS))
            throw Exception("Can't read a bitmap handle");
    }
    // Assign also copies copy's transparency settings, so this bitmap's key colour and mode go
    // back to clNone and tmAuto.
    Assign(copy);
}

void TBitmap::LoadFromResourceName(HINSTANCE instance, const std::string& name, UINT loadFlags) {
    UniqueBitmap loaded(static_cast<HBITMAP>(
        LoadImageW(instance, widen(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | loadFlags)));
    if (!loaded) throw Exception(Format("Bitmap resource \"%s\" not found", name.c_str()));
    LoadFromHandle(loaded.get());
}

void TBitmap::LoadFromResourceID(HINSTANCE instance, int id, UINT loadFlags) {
    UniqueBitmap loaded(static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | loadFlags)));
    if (!loaded) throw Exception(Format("Bitmap resource %d not found", id));
    LoadFromHandle(loaded.get());
}

void TBitmap::Assign(const TPersistent& source) {
    // Self-assignment must return here: Allocate(0, 0) below would otherwise empty the source
    // before its pixels are copied.
    if (&source == this) return;
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
        BeginUpdate();
        // Allocating 0 x 0 first discards the old pixels, so the second Allocate copies none of
        // them and starts white.
        Allocate(0, 0);
        Allocate(bitmap->width_, bitmap->height_);
        if (!Empty()) {
            const size_t bytes = static_cast<size_t>(BytesPerLine()) * static_cast<size_t>(height_);
            // Both bitmaps have the same width and so the same stride, which makes all rows one
            // contiguous block.
            std::memcpy(ScanLine(0), bitmap->ScanLine(0), bytes);
        }
        transparentColor_ = bitmap->transparentColor_;
        transparentMode_ = bitmap->transparentMode_;
        SetTransparent(bitmap->Transparent());
        Changed();
        EndUpdate();
        return;
    }
    if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
        BeginUpdate();
        Allocate(0, 0);
        // A source that isn't a TBitmap is drawn through its own Draw onto a white bitmap of its
        // size.
        Allocate(graphic->Width(), graphic->Height());
        // Drawing doesn't change a picture; only the interface isn't const.
        if (!Empty()) const_cast<TGraphic*>(graphic)->Draw(Canvas(), RECT{0, 0, width_, height_});
        SetTransparent(graphic->Transparent());
        Changed();
        EndUpdate();
        return;
    }
    // Any other source is handled by TGraphic::Assign.
    TGraphic::Assign(source);
}

}  // namespace ui
