#pragma once
// A 24-bit picture in memory (a DIB section) with direct access to its rows
// and a canvas of its own.
//
// Rows are stored top-down: ScanLine(0) is the top row. Each row holds
// Width() pixels of three bytes in blue, green, red order, padded to a
// multiple of four bytes (BytesPerLine). New pixels are white.
//
// The canvas is a memory device context with the bitmap selected, made when
// first needed. Handle() takes the bitmap out of that context (a bitmap can
// be selected into one context only, and other code selects it into its own),
// so a device context obtained from Canvas().Handle() before is invalid
// afterwards; ask the canvas again.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/graphics/colors.h"
#include "ui/graphics/gdi_handles.h"
#include "ui/graphics/graphic.h"

namespace ui {

class TCanvas;

enum TTransparentMode {
    tmAuto,  // the key colour is the bottom-left pixel
    tmFixed  // the key colour is TransparentColor as set
};

class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Empty() const override { return width_ == 0 || height_ == 0; }
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }
    // Resizes, keeping the pixels of the area both sizes share; the rest is
    // white. A size of 0 in either direction empties the bitmap.
    void SetSize(int width, int height);

    // Direct access to row y (0 = top); throws when y is outside the bitmap.
    // Drawing through the canvas is flushed first, so the row shows it.
    // Writing pixels here reports no change: call Modified() when done.
    uint8_t* ScanLine(int y);
    const uint8_t* ScanLine(int y) const;
    int BytesPerLine() const { return (width_ * 3 + 3) & ~3; }
    // Reports a change made through ScanLine (fires OnChange).
    void Modified() { Changed(); }

    // A canvas that draws on the bitmap.
    TCanvas& Canvas();

    // The DIB section (null while empty), taken out of the canvas's device
    // context. The bitmap keeps owning it.
    HBITMAP Handle();

    // Drawing with Transparent() leaves out the pixels of the key colour.
    TColor TransparentColor() const;
    // Sets the key colour and switches to tmFixed.
    void SetTransparentColor(TColor color);
    TTransparentMode TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TTransparentMode mode);

    // Stretches the picture into `rect` with the canvas's CopyMode: a smaller
    // rectangle averages the pixels each target pixel covers, a larger one
    // repeats them. A transparent picture leaves out its key colour.
    void Draw(TCanvas& canvas, const RECT& rect) override;

    // BMP files of any bit depth (1, 4, 8, 16, 24, 32; uncompressed, RLE or
    // bit fields; any header version) become 24-bit.
    void LoadFromFile(const std::string& path) override;
    void LoadFromStream(const std::vector<uint8_t>& stream);
    // A complete 24-bit BMP file, rows bottom-up as BMP files usually are.
    void SaveToStream(std::vector<uint8_t>& stream) const override;
    void SaveToFile(const std::string& path) const;

    // A bitmap resource (RT_BITMAP) of the module; `loadFlags` are added to
    // LoadImage's (LR_LOADMAP3DCOLORS, for instance).
    void LoadFromResourceName(HINSTANCE instance, const std::string& name, UINT loadFlags = 0);
    void LoadFromResourceID(HINSTANCE instance, int id, UINT loadFlags = 0);
    // Copies the pixels of any GDI bitmap (which must not be selected into a
    // device context); the caller keeps the handle.
    void LoadFromHandle(HBITMAP bitmap);

    // From another TBitmap: a deep copy of its pixels and transparency. From
    // any other picture: this bitmap takes its size, white, and the picture
    // drawn on it.
    void Assign(const TPersistent& source) override;

private:
    class BitmapCanvas;
    void Allocate(int width, int height);
    void ReleaseCanvasContext();

    int width_ = 0;
    int height_ = 0;
    UniqueBitmap dib_;
    uint8_t* bits_ = nullptr;
    std::unique_ptr<BitmapCanvas> canvas_;
    TColor transparentColor_ = clNone;
    TTransparentMode transparentMode_ = tmAuto;
};

}  // namespace ui
