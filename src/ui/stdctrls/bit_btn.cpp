/*
 * Implements the owner-drawn bitmap button. Property setters store a value and invalidate. The
 * reflected WM_DRAWITEM then reaches Draw, which paints the face into a memory bitmap, asks
 * PlaceContent (through placeAlong) where the glyph and caption go, picks a picture cell from the
 * glyph strip and copies the result to the screen. Changes to the glyph bitmap come back through
 * its OnChange into GlyphChanged, which guesses the cell count and turns the kind into bkCustom
 * unless SetKind is painting the kind's own glyph.
 */
#include "ui/stdctrls/bit_btn.h"

#include <algorithm>

#include "ui/core/text.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/gdi_handles.h"

namespace ui {

namespace {

// Lays out one axis: the glyph then the caption (or the caption then the
// glyph when `glyphLast`), from the edge by `margin`, `spacing` apart.
// Returns {glyph start, caption start}.
std::pair<int, int> placeAlong(int extent, int glyph, int caption, bool glyphLast, int margin, int spacing) {
    // With only a glyph or only a caption there is no gap, and the automatic cases reduce to
    // centring: a lone 18-pixel glyph on 75 pixels with margin -1 starts at (75 - 18) / 2 = 28.
    const bool both = glyph > 0 && caption > 0;
    if (!both) spacing = 0;
    const int content = glyph + caption;
    if (margin < 0 && spacing < 0) {
        // Glyph, caption and the three gaps around them share the space.
        const int gap = std::max(0, (extent - content) / 3);
        margin = gap;
        spacing = gap;
    } else if (margin < 0) {
        // Centres the pair: with spacing 4 the same sizes give margin (75 - 48 - 4) / 2 = 11, so
        // the glyph is at 11 and the caption at 33.
        margin = (extent - content - spacing) / 2;
    } else if (spacing < 0) {
        // With margin 2, spacing becomes (75 - 2 - 48) / 2 = 12, half of the space left after the
        // margin.
        spacing = std::max(0, (extent - margin - content) / 2);
    }
    if (!glyphLast) return {margin, margin + glyph + spacing};
    // Measured from the far edge: with margin 11 and spacing 4, the glyph starts at 75 - 11 - 18 =
    // 46 and the caption at 46 - 4 - 30 = 12.
    const int glyphStart = extent - margin - glyph;
    return {glyphStart, glyphStart - spacing - caption};
}

}  // namespace

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), glyph_(std::make_unique<TBitmap>()) {
    // The callback lives in glyph_, which the button owns, so it goes away together with this.
    glyph_->OnChange = [this](TObject*) { GlyphChanged(); };
}

TBitBtn::~TBitBtn() = default;

TBitBtn::Placement TBitBtn::PlaceContent(SIZE face, SIZE glyph, SIZE caption, TButtonLayout layout, int margin,
                                         int spacing) {
    Placement result{};
    // The layout picks the axis handed to placeAlong; on the other axis each item is centred by
    // itself.
    if (layout == blGlyphLeft || layout == blGlyphRight) {
        const auto [g, c] = placeAlong(face.cx, glyph.cx, caption.cx, layout == blGlyphRight, margin, spacing);
        result.glyph = {g, (face.cy - glyph.cy) / 2};
        result.caption = {c, (face.cy - caption.cy) / 2};
    } else {
        const auto [g, c] = placeAlong(face.cy, glyph.cy, caption.cy, layout == blGlyphBottom, margin, spacing);
        result.glyph = {(face.cx - glyph.cx) / 2, g};
        result.caption = {(face.cx - caption.cx) / 2, c};
    }
    return result;
}

void TBitBtn::SetKind(TBitBtnKind value) {
    if (kind_ == value) return;
    kind_ = value;
    // bkCustom keeps the current caption, roles and glyph.
    if (value == bkCustom) return;
    const TBitBtnKindInfo info = BitBtnKindInfo(value);
    SetCaption(info.caption);
    SetModalResult(info.modalResult);
    SetDefault(info.isDefault);
    SetCancel(info.isCancel);
    // PaintBitBtnKindGlyph changes glyph_, whose OnChange calls GlyphChanged; the flag stops that
    // call from turning the kind back into bkCustom, and the catch clears the flag if painting
    // throws.
    paintingKindGlyph_ = true;
    try {
        PaintBitBtnKindGlyph(*glyph_, value);
    } catch (...) {
        paintingKindGlyph_ = false;
        throw;
    }
    paintingKindGlyph_ = false;
}

void TBitBtn::Click() {
    TButton::Click();
    if (kind_ == bkClose)
        if (TForm* form = ParentForm(this)) form->Close();
}

void TBitBtn::GlyphChanged() {
    // Any other change to the glyph, SetGlyph included, makes the button custom.
    if (!paintingKindGlyph_) kind_ = bkCustom;
    const int width = glyph_->Width();
    const int height = glyph_->Height();
    // A 72 x 18 strip gives 4 cells and a 36 x 18 strip gives 2; other shapes, such as 50 x 18 or
    // an empty bitmap, leave NumGlyphs as it was.
    if (height > 0 && width % height == 0 && width / height >= 1 && width / height <= 4) numGlyphs_ = width / height;
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int value) {
    value = std::clamp(value, 1, 4);
    if (numGlyphs_ == value) return;
    numGlyphs_ = value;
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout value) {
    if (layout_ == value) return;
    layout_ = value;
    Invalidate();
}

void TBitBtn::SetMargin(int value) {
    // Every negative value becomes -1, the automatic setting that placeAlong tests for.
    value = std::max(-1, value);
    if (margin_ == value) return;
    margin_ = value;
    Invalidate();
}

void TBitBtn::SetSpacing(int value) {
    value = std::max(-1, value);
    if (spacing_ == value) return;
    spacing_ = value;
    Invalidate();
}

void TBitBtn::TextChanged() {
    TButton::TextChanged();
    Invalidate();
}

void TBitBtn::EnabledChanged() {
    TButton::EnabledChanged();
    Invalidate();
}

void TBitBtn::DrawGlyph(HDC dc, POINT at, int index, bool engraved) {
    // Each cell is one NumGlyphs-th of the strip; TransparentBlt copies the cell at index and
    // leaves out pixels of the transparent colour.
    const int cellWidth = glyph_->Width() / numGlyphs_;
    const int height = glyph_->Height();
    const COLORREF key = ColorToRGB(glyph_->TransparentColor());
    if (!engraved) {
        HDC source = glyph_->Canvas().Handle();
        TransparentBlt(dc, at.x, at.y, cellWidth, height, source, index * cellWidth, 0, cellWidth, height, key);
        return;
    }
    // The dark pixels of the picture, as a grey shape with a light edge
    // below and to the right: the look of a disabled control.
    const COLORREF light = ColorToRGB(clBtnHighlight);
    const COLORREF shadow = ColorToRGB(clBtnShadow);
    // Pass 0 draws the highlight one pixel down and to the right, then pass 1 draws the shadow
    // over it in place, so the highlight shows only along the shape's lower and right edges.
    for (int pass = 0; pass < 2; ++pass) {
        const int offset = pass == 0 ? 1 : 0;
        for (int y = 0; y < height; ++y) {
            // Rows are read as 3 bytes per pixel in blue, green, red order, and x runs over the
            // first cell only; Draw asks for engraving only with index 0.
            const uint8_t* row = glyph_->ScanLine(y);
            for (int x = 0; x < cellWidth; ++x) {
                const uint8_t* pixel = row + x * 3;
                const COLORREF color = RGB(pixel[2], pixel[1], pixel[0]);
                if (color == key) continue;
                // Brightness as weighted percentages of red, green and blue; pixels at 192 and
                // above are skipped, so white (255) vanishes and black (0) is drawn.
                const int luminance = (pixel[2] * 30 + pixel[1] * 59 + pixel[0] * 11) / 100;
                if (luminance >= 192) continue;
                SetPixelV(dc, at.x + x + offset, at.y + y + offset, pass == 0 ? light : shadow);
            }
        }
    }
}

void TBitBtn::Draw(const DRAWITEMSTRUCT& item) {
    const RECT bounds = item.rcItem;
    const SIZE face{bounds.right - bounds.left, bounds.bottom - bounds.top};
    // A face with no area has nothing to draw and would need a zero-sized bitmap.
    if (face.cx <= 0 || face.cy <= 0) return;
    const bool pressed = item.itemState & ODS_SELECTED;
    const bool focused = item.itemState & ODS_FOCUS;
    const bool disabled = item.itemState & ODS_DISABLED;

    // Drawn off-screen and copied in one piece, so the face doesn't flicker.
    MemoryDC memory(item.hDC);
    UniqueBitmap buffer(CreateCompatibleBitmap(item.hDC, face.cx, face.cy));
    SelectGuard selectBuffer(memory.get(), buffer.get());
    HDC dc = memory.get();

    RECT rect{0, 0, face.cx, face.cy};
    const TColor faceColor = Color() == clNone || Color() == clDefault ? clBtnFace : Color();
    GdiObject<HBRUSH> faceBrush(CreateSolidBrush(ColorToRGB(faceColor)));
    FillRect(dc, &rect, faceBrush.get());
    // The default button and the focused button get a dark frame, and everything else is drawn one
    // pixel inside it.
    if (Default() || focused) {
        GdiObject<HBRUSH> frame(CreateSolidBrush(ColorToRGB(clWindowFrame)));
        FrameRect(dc, &rect, frame.get());
        InflateRect(&rect, -1, -1);
    }
    if (pressed) {
        GdiObject<HBRUSH> shadow(CreateSolidBrush(ColorToRGB(clBtnShadow)));
        FrameRect(dc, &rect, shadow.get());
    } else {
        DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT);
    }

    // Selected before measuring, so DT_CALCRECT measures with the control's font.
    SelectGuard selectFont(dc, Font().Handle());
    const std::wstring caption = widen(Caption());
    SIZE captionSize{0, 0};
    if (!caption.empty()) {
        RECT measured{0, 0, 0, 0};
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
        captionSize = {measured.right, measured.bottom};
    }
    const bool hasGlyph = !glyph_->Empty();
    // The glyph size is one cell: a 72 x 18 strip with 4 cells gives 18 x 18.
    const SIZE glyphSize = hasGlyph ? SIZE{glyph_->Width() / numGlyphs_, glyph_->Height()} : SIZE{0, 0};
    Placement place = PlaceContent(face, glyphSize, captionSize, layout_, margin_, spacing_);
    // Everything moves one pixel down and to the right, which gives the pressed look.
    if (pressed) {
        place.glyph = {place.glyph.x + 1, place.glyph.y + 1};
        place.caption = {place.caption.x + 1, place.caption.y + 1};
    }

    if (hasGlyph) {
        int index = 0;
        // Disabled takes precedence over pressed, and a cell is used only if the strip has it;
        // otherwise cell 0 is drawn, engraved when the button is disabled.
        if (disabled && numGlyphs_ > 1) index = 1;
        else if (pressed && numGlyphs_ > 2) index = 2;
        DrawGlyph(dc, place.glyph, index, disabled && numGlyphs_ == 1);
    }
    if (!caption.empty()) {
        SetBkMode(dc, TRANSPARENT);
        auto drawCaption = [&](int dx, int dy, COLORREF color) {
            SetTextColor(dc, color);
            RECT at{place.caption.x + dx, place.caption.y + dy, place.caption.x + dx + captionSize.cx,
                    place.caption.y + dy + captionSize.cy};
            DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &at, DT_SINGLELINE);
        };
        // The disabled caption is drawn twice, first the highlight one pixel off and then the
        // shadow, the same engraved look the glyph gets.
        if (disabled) {
            drawCaption(1, 1, ColorToRGB(clBtnHighlight));
            drawCaption(0, 0, ColorToRGB(clBtnShadow));
        } else {
            const TColor text = Font().Color();
            drawCaption(0, 0, text == clNone || text == clDefault ? ColorToRGB(clBtnText) : ColorToRGB(text));
        }
    }
    if (focused) {
        RECT focus{0, 0, face.cx, face.cy};
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
    BitBlt(item.hDC, bounds.left, bounds.top, face.cx, face.cy, dc, 0, 0, SRCCOPY);
}

void TBitBtn::WndProc(TMessage& message) {
    // WM_DRAWITEM arrives reflected from the parent as CN_BASE + WM_DRAWITEM; the result TRUE
    // marks the item as drawn.
    if (message.Msg == CN_BASE + WM_DRAWITEM) {
        Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam));
        message.Result = TRUE;
        return;
    }
    TButton::WndProc(message);
}

}  // namespace ui
