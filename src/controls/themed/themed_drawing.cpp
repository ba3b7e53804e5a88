/*
 * Pixel-level drawing for the themed controls on 24-bit bitmaps, whose rows are reached through
 * ScanLine and hold each pixel as blue, green and red bytes. DrawGradient colours each pixel as
 * the start colour plus a per-pixel step times a distance whose shape the gradient type chooses.
 * BlendBitmap and CopyAndBlend mix two faces for the fades, TintBitmap recolours a grey image, and
 * DrawShadowText with TextFormatFor paints captions. Functions that take a rectangle clip it to
 * the bitmap before touching rows, and each public function that writes pixels calls Modified
 * afterwards.
 */
#include "controls/themed/themed_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vorn {

namespace {

// Doubles let fractional colour steps scale with distance without rounding until the final channel
// value.
struct Channels {
    double red, green, blue;
};

Channels channelsOf(ui::TColor color) {
    return {double(ui::RedOf(color)), double(ui::GreenOf(color)), double(ui::BlueOf(color))};
}

// Rounds half to even, as the gradients' colour steps expect, and keeps the
// result a valid channel value.
uint8_t toChannel(double value) { return static_cast<uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0)); }

// The part of `rect` that lies inside a width x height bitmap.
RECT clipTo(const RECT& rect, int width, int height) {
    // Only the edges are clamped; a rect wholly outside the bitmap comes back with left >= right
    // or top >= bottom, which covers no pixels.
    return {std::max(0L, rect.left), std::max(0L, rect.top), std::min<LONG>(width, rect.right),
            std::min<LONG>(height, rect.bottom)};
}

void fillRect(ui::TBitmap& bitmap, const RECT& area, ui::TColor color) {
    // The area must already be clipped. Each pixel is three bytes in blue, green, red order.
    const uint8_t r = ui::RedOf(color), g = ui::GreenOf(color), b = ui::BlueOf(color);
    for (int y = area.top; y < area.bottom; ++y) {
        uint8_t* pixel = bitmap.ScanLine(y) + area.left * 3;
        for (int x = area.left; x < area.right; ++x, pixel += 3) {
            pixel[0] = b;
            pixel[1] = g;
            pixel[2] = r;
        }
    }
}

}  // namespace

// Any speed not listed, fsMedium included, gets 20 ms. At 10 hover points per tick, a full hover
// fade takes 10 ticks: about 200 ms at medium and 80 ms at fast.
UINT FadeInterval(TFadeSpeed speed) {
    switch (speed) {
        case fsSlow:
            return 40;
        case fsFast:
            return 12;
        case fsVeryFast:
            return 8;
        default:
            return 20;
    }
}

void DrawGradient(ui::TBitmap& bitmap, const RECT& rect, ui::TColor from, TGradientType type, ui::TColor to) {
    if (bitmap.Width() < 1 || bitmap.Height() < 1) return;
    const RECT area = clipTo(rect, bitmap.Width(), bitmap.Height());
    if (area.left >= area.right || area.top >= area.bottom) return;
    // Equal colours skip the per-pixel distance maths.
    if (from == to) {
        fillRect(bitmap, area, from);
        bitmap.Modified();
        return;
    }
    // Positions and lengths come from the unclipped rect, so a gradient cut off by the bitmap edge
    // keeps its colours where they would have been.
    const int left = rect.left, top = rect.top;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // For example, a 13 x 13 rect gives sqrt(338) ≈ 18.38, which rounds to 18, so the radial
    // normaliser is 9.
    const int diagonal = static_cast<int>(std::nearbyint(std::sqrt(double(width) * width + double(height) * height)));
    int normaliser = 1;
    switch (type) {
        case gtHorizontal:
            normaliser = width;
            break;
        case gtVertical:
            normaliser = height;
            break;
        case gtFromTopLeft:
        case gtFromTopRight:
            normaliser = diagonal;
            break;
        case gtRadial:
            // A radial gradient runs from the centre to a corner, half the diagonal.
            normaliser = diagonal / 2;
            break;
        case gtDoubleHorz:
            normaliser = width / 2;
            break;
        case gtDoubleVert:
            normaliser = height / 2;
            break;
    }
    // A double gradient over a one-pixel band has no length to spread the
    // colours over; every distance is 0 there, so any normaliser gives `from`.
    if (normaliser <= 0) normaliser = 1;

    const Channels start = channelsOf(from), end = channelsOf(to);
    // Change per pixel of distance. For example, a horizontal gradient 100 wide with red going
    // from 0 to 200 steps by 2, so the pixel at x - left = 50 gets red 100.
    const Channels step{std::min(255.0, (end.red - start.red) / normaliser),
                        std::min(255.0, (end.green - start.green) / normaliser),
                        std::min(255.0, (end.blue - start.blue) / normaliser)};
    for (int y = area.top; y < area.bottom; ++y) {
        uint8_t* pixel = bitmap.ScanLine(y) + area.left * 3;
        for (int x = area.left; x < area.right; ++x, pixel += 3) {
            double s = 0;
            switch (type) {
                case gtHorizontal:
                    s = x - left;
                    break;
                case gtVertical:
                    s = y - top;
                    break;
                case gtFromTopLeft:
                    s = std::hypot(double(x - left), double(y - top));
                    break;
                case gtFromTopRight:
                    // Measured from rect.right, one past the last column, so the top-right pixel
                    // starts one step in from `from`.
                    s = std::hypot(double(x - rect.right), double(y - top));
                    break;
                case gtRadial:
                    // The double types measure distance from the centre line, so `from` lies at
                    // the centre and `to` at both edges.
                    s = std::hypot(double(x - left - width / 2), double(y - top - height / 2));
                    break;
                case gtDoubleHorz:
                    s = std::abs(x - left - width / 2);
                    break;
                case gtDoubleVert:
                    s = std::abs(y - top - height / 2);
                    break;
            }
            // Bytes go in blue, green, red order. toChannel clamps any value beyond the end colour
            // to 0..255 rather than letting it wrap.
            pixel[0] = toChannel(step.blue * s + start.blue);
            pixel[1] = toChannel(step.green * s + start.green);
            pixel[2] = toChannel(step.red * s + start.red);
        }
    }
    bitmap.Modified();
}

void BlendBitmap(ui::TBitmap& destination, const ui::TBitmap& source, const RECT& rect, int percent) {
    // a weighs the destination and b the source. At percent 30, a destination byte of 200 and a
    // source byte of 100 give 0.7·200 + 0.3·100 = 170.
    const double a = (100 - percent) / 100.0;
    const double b = 1 - a;
    RECT area = clipTo(rect, destination.Width(), destination.Height());
    // The source is read from its own origin: keep inside it too.
    area.right = std::min<LONG>(area.right, rect.left + source.Width());
    area.bottom = std::min<LONG>(area.bottom, rect.top + source.Height());
    for (int y = area.top; y < area.bottom; ++y) {
        uint8_t* target = destination.ScanLine(y) + area.left * 3;
        // The source row and column are offsets from rect's corner, and they grow when clipping
        // moved area.left or area.top inward.
        const uint8_t* from = source.ScanLine(y - rect.top) + (area.left - rect.left) * 3;
        // Each byte is mixed on its own, so the channel order does not matter here.
        for (int i = 0; i < (area.right - area.left) * 3; ++i) target[i] = toChannel(a * target[i] + b * from[i]);
    }
    destination.Modified();
}

void CopyAndBlend(ui::TBitmap& work, const ui::TBitmap& face, const ui::TBitmap& overlay, int offset, const RECT& rect,
                  int percent) {
    // The offset moves only where the face is copied; the blend still covers rect. An offset of 1
    // puts the face at (rect.left + 1, rect.top + 1).
    const POINT origin{rect.left + offset, rect.top + offset};
    const RECT copy = clipTo({origin.x, origin.y, rect.right, rect.bottom}, work.Width(), work.Height());
    // Where clipping cut the place off at the left or top, the face is read
    // from the same distance in, so its pixels stay where they belong.
    const int faceLeft = copy.left - origin.x, faceTop = copy.top - origin.y;
    // The width is limited both by the clipped place and by the face columns right of faceLeft: a
    // 13-wide face read from column 2 gives at most 11.
    const int columns = std::min<int>(copy.right - copy.left, face.Width() - faceLeft);
    for (int y = copy.top; y < copy.bottom && faceTop + (y - copy.top) < face.Height(); ++y) {
        if (columns <= 0) break;
        std::copy_n(face.ScanLine(faceTop + (y - copy.top)) + faceLeft * 3, columns * 3,
                    work.ScanLine(y) + copy.left * 3);
    }
    work.Modified();
    // The percent is capped at 100, so the overlay can at most replace the copied face.
    if (percent > 0) BlendBitmap(work, overlay, rect, std::min(percent, 100));
}

void TintBitmap(ui::TBitmap& bitmap, ui::TColor tint) {
    const int r = ui::RedOf(tint), g = ui::GreenOf(tint), b = ui::BlueOf(tint);
    for (int y = 0; y < bitmap.Height(); ++y) {
        uint8_t* pixel = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x, pixel += 3) {
            // Each pixel's grey level is its channel average plus the tint: black (grey 0) becomes
            // the tint itself, and white saturates every channel at 255.
            const int grey = (pixel[0] + pixel[1] + pixel[2]) / 3;
            pixel[0] = static_cast<uint8_t>(std::min(255, grey + b));
            pixel[1] = static_cast<uint8_t>(std::min(255, grey + g));
            pixel[2] = static_cast<uint8_t>(std::min(255, grey + r));
        }
    }
    bitmap.Modified();
}

void DrawShadowText(ui::TCanvas& canvas, const std::string& text, const ui::TFont& font, ui::TColor shadowColor,
                    bool shadow, UINT format, const RECT& rect, bool enabled) {
    // The colour changes below are made on the canvas font; `font` is const and keeps its colour.
    canvas.SetFont(font);
    RECT moved = rect;
    OffsetRect(&moved, 1, 1);
    RECT place = rect;
    // When disabled, a highlight copy one pixel down-right and a shadow-coloured copy in place
    // give an engraved look, and the shadow flag is ignored.
    if (!enabled) {
        canvas.Font().SetColor(ui::clBtnHighlight);
        canvas.DrawTextEx(text, moved, format);
        canvas.Font().SetColor(ui::clBtnShadow);
        canvas.DrawTextEx(text, place, format);
        return;
    }
    if (shadow) {
        canvas.Font().SetColor(shadowColor);
        canvas.DrawTextEx(text, moved, format);
        // Restores the caption colour from `font` after the shadow pass.
        canvas.Font().SetColor(font.Color());
    }
    canvas.DrawTextEx(text, place, format);
}

UINT TextFormatFor(ui::TAlignment alignment, bool wordWrap) {
    // Windows honours DT_VCENTER only together with DT_SINGLELINE, so a word-wrapped caption
    // starts at the top. Left alignment needs no flag.
    UINT format = DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER;
    if (alignment == ui::taCenter) format |= DT_CENTER;
    if (alignment == ui::taRightJustify) format |= DT_RIGHT;
    return format | (wordWrap ? DT_WORDBREAK : DT_SINGLELINE);
}

}  // namespace vorn
