#pragma once
// TBitBtn: a push button with a picture (glyph) beside its caption. The
// button is owner-drawn: it paints its face, the glyph and the caption
// itself (in its Color and Font), so the glyph can be drawn with a
// transparent colour and placed as Layout, Margin and Spacing say.
//
// The glyph bitmap may hold up to four pictures side by side, all of the
// same width: normal, disabled, pressed, and held down. Its bottom-left
// pixel's colour is transparent. A disabled button without a disabled
// picture shows an engraved grey copy of the normal one.
#include <windows.h>

#include <memory>

#include "ui/graphics/bitmap.h"
#include "ui/stdctrls/bit_btn_kind.h"
#include "ui/stdctrls/button.h"

namespace ui {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* owner);
    ~TBitBtn() override;

    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind value);

    // Assigning a glyph whose width is a whole multiple (up to 4) of its
    // height sets NumGlyphs to that multiple.
    TBitmap& Glyph() { return *glyph_; }
    void SetGlyph(const TBitmap& glyph) { glyph_->Assign(glyph); }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout value);
    // Pixels between the edge and the glyph; -1 centres glyph and caption.
    int Margin() const { return margin_; }
    void SetMargin(int value);
    // Pixels between the glyph and the caption; -1 spreads the free space
    // evenly.
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);

    // Where the glyph and the caption go on a button face of `size`, for a
    // glyph and a caption of the given sizes (either may be 0 x 0).
    struct Placement {
        POINT glyph;
        POINT caption;
    };
    static Placement PlaceContent(SIZE face, SIZE glyph, SIZE caption, TButtonLayout layout, int margin,
                                  int spacing);

    void Click() override;
    void WndProc(TMessage& message) override;

protected:
    DWORD ButtonStyle() const override { return BS_OWNERDRAW; }
    void TextChanged() override;
    void EnabledChanged() override;

private:
    void GlyphChanged();
    void Draw(const DRAWITEMSTRUCT& item);
    void DrawGlyph(HDC dc, POINT at, int index, bool engraved);

    std::unique_ptr<TBitmap> glyph_;
    TBitBtnKind kind_ = bkCustom;
    // Set while the kind paints its own glyph, which keeps the kind.
    bool paintingKindGlyph_ = false;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
};

}  // namespace ui
