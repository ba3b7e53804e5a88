// TBitBtn: where glyph and caption go (layout, margin, spacing) as a table,
// and the glyph on the screen: its key colour (the bottom-left pixel)
// transparent, the picture chosen from several by the button's state, and
// an engraved grey glyph for a disabled button with only one picture.
#include <windows.h>

#include <gtest/gtest.h>

#include "harness/screen.h"
#include "test_form.h"
#include "ui/graphics/canvas.h"
#include "ui/stdctrls/bit_btn.h"

using namespace ui;
using namespace harness;
using stdctrls_test::TestForm;

namespace {

// Glyph cells of 16 x 16 on magenta, each with a filled 8 x 8 square in the
// middle of its own colour.
void paintGlyph(TBitmap& glyph, std::initializer_list<TColor> cells) {
    glyph.SetSize(16 * static_cast<int>(cells.size()), 16);
    glyph.Canvas().Brush().SetColor(clFuchsia);
    glyph.Canvas().FillRect({0, 0, glyph.Width(), 16});
    int x = 0;
    for (TColor colour : cells) {
        glyph.Canvas().Brush().SetColor(colour);
        glyph.Canvas().FillRect({x + 4, 4, x + 12, 12});
        x += 16;
    }
    glyph.Modified();
}

TBitBtn* makeButton(TestForm& f) {
    auto* button = new TBitBtn(f.form);
    button->SetBounds(20, 20, 100, 40);
    button->SetCaption("OK");
    button->Font().SetColor(clBlack);
    button->SetParent(f.form);
    return button;
}

}  // namespace

TEST(BitBtn, GlyphAndCaptionArePlacedByLayoutMarginAndSpacing) {
    struct Case {
        TButtonLayout layout;
        int margin, spacing;
        POINT glyph, caption;
    };
    // A 100 x 40 face, a 16 x 16 glyph, a 20 x 10 caption.
    const Case cases[] = {
        // Centred as a group: 16 + 4 + 20 = 40 wide, 30 from each side.
        {blGlyphLeft, -1, 4, {30, 12}, {50, 15}},
        {blGlyphRight, -1, 4, {54, 12}, {30, 15}},
        // From the edge.
        {blGlyphLeft, 5, 4, {5, 12}, {25, 15}},
        {blGlyphRight, 5, 4, {79, 12}, {55, 15}},
        // The free 64 pixels shared by both gaps and both sides ...
        {blGlyphLeft, -1, -1, {21, 12}, {58, 15}},
        // ... or, after a margin, by the spacing and the far side.
        {blGlyphLeft, 10, -1, {10, 12}, {53, 15}},
        // Above and below the caption: 16 + 2 + 10 = 28 high, 6 from each side.
        {blGlyphTop, -1, 2, {42, 6}, {40, 24}},
        {blGlyphBottom, -1, 2, {42, 18}, {40, 6}},
    };
    for (const Case& c : cases) {
        const TBitBtn::Placement place =
            TBitBtn::PlaceContent({100, 40}, {16, 16}, {20, 10}, c.layout, c.margin, c.spacing);
        EXPECT_EQ(place.glyph.x, c.glyph.x) << c.layout << " " << c.margin << " " << c.spacing;
        EXPECT_EQ(place.glyph.y, c.glyph.y) << c.layout << " " << c.margin << " " << c.spacing;
        EXPECT_EQ(place.caption.x, c.caption.x) << c.layout << " " << c.margin << " " << c.spacing;
        EXPECT_EQ(place.caption.y, c.caption.y) << c.layout << " " << c.margin << " " << c.spacing;
    }
    // Without a caption the glyph alone is centred.
    const auto alone = TBitBtn::PlaceContent({100, 40}, {16, 16}, {0, 0}, blGlyphLeft, -1, 4);
    EXPECT_EQ(alone.glyph.x, 42);
}

TEST(BitBtn, GlyphIsDrawnWithItsKeyColourTransparent) {
    TestForm f;
    TBitBtn* button = makeButton(f);
    paintGlyph(button->Glyph(), {clRed});
    EXPECT_EQ(button->NumGlyphs(), 1);
    const Pixels p = captureClient(button->Handle());
    const COLORREF face = ColorToRGB(clBtnFace);
    EXPECT_EQ(stdctrls_test::countColour(p, {0, 0, p.width, p.height}, RGB(255, 0, 255)), 0);
    // The glyph's red square, where the layout puts the glyph.
    const SIZE caption = [&] {
        HDC dc = GetDC(button->Handle());
        HGDIOBJ old = SelectObject(dc, button->Font().Handle());
        SIZE size{};
        GetTextExtentPoint32W(dc, L"OK", 2, &size);
        SelectObject(dc, old);
        ReleaseDC(button->Handle(), dc);
        return size;
    }();
    const auto place = TBitBtn::PlaceContent({100, 40}, {16, 16}, caption, blGlyphLeft, -1, 4);
    const RECT square{place.glyph.x + 4, place.glyph.y + 4, place.glyph.x + 12, place.glyph.y + 12};
    EXPECT_EQ(stdctrls_test::countColour(p, square, RGB(255, 0, 0)), 64);
    // Around the square, inside the glyph's cell, the face shows.
    EXPECT_EQ(p.at(place.glyph.x + 1, place.glyph.y + 1), face);
    EXPECT_EQ(p.at(place.glyph.x + 14, place.glyph.y + 14), face);
    // And the caption is drawn right of it.
    EXPECT_GT(stdctrls_test::countColour(p, {place.caption.x, 0, place.caption.x + caption.cx, 40}, RGB(0, 0, 0), 40),
              10);
}

TEST(BitBtn, StateChoosesAmongSeveralGlyphs) {
    TestForm f;
    TBitBtn* button = makeButton(f);
    button->SetCaption("");
    paintGlyph(button->Glyph(), {clRed, clLime, clBlue});
    EXPECT_EQ(button->NumGlyphs(), 3);
    const RECT square{42 + 4, 12 + 4, 42 + 12, 12 + 12};
    Pixels p = captureClient(button->Handle());
    EXPECT_EQ(stdctrls_test::countColour(p, square, RGB(255, 0, 0)), 64);

    SendMessageW(button->Handle(), BM_SETSTATE, TRUE, 0);  // held down
    p = captureClient(button->Handle());
    const RECT pressed{square.left + 1, square.top + 1, square.right + 1, square.bottom + 1};
    EXPECT_EQ(stdctrls_test::countColour(p, pressed, RGB(0, 0, 255)), 64);
    SendMessageW(button->Handle(), BM_SETSTATE, FALSE, 0);

    button->SetEnabled(false);
    p = captureClient(button->Handle());
    EXPECT_EQ(stdctrls_test::countColour(p, square, RGB(0, 255, 0)), 64);
}

TEST(BitBtn, DisabledButtonWithOneGlyphShowsItEngraved) {
    TestForm f;
    TBitBtn* button = makeButton(f);
    button->SetCaption("");
    paintGlyph(button->Glyph(), {clNavy});
    button->SetEnabled(false);
    const Pixels p = captureClient(button->Handle());
    const RECT square{46, 16, 54, 24};
    EXPECT_EQ(stdctrls_test::countColour(p, square, RGB(0, 0, 128)), 0);
    EXPECT_EQ(stdctrls_test::countColour(p, square, ColorToRGB(clBtnShadow)), 64);
    // The light edge one pixel below and right.
    EXPECT_EQ(p.at(54, 24), ColorToRGB(clBtnHighlight));
}

TEST(BitBtn, KindGivesCaptionResultRoleAndGlyph) {
    TestForm f;
    TBitBtn* ok = makeButton(f);
    ok->SetKind(bkOK);
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_EQ(f.form->DefaultControl(), ok);
    EXPECT_EQ(ok->Glyph().Width(), 18);
    Pixels p = captureClient(ok->Handle());
    EXPECT_GT(stdctrls_test::countColour(p, {0, 0, p.width, p.height}, RGB(0, 128, 0)), 15);
    EXPECT_EQ(stdctrls_test::countColour(p, {0, 0, p.width, p.height}, RGB(255, 0, 255)), 0);

    // A glyph of the program's own makes it a custom button.
    TBitmap own;
    paintGlyph(own, {clRed});
    ok->SetGlyph(own);
    EXPECT_EQ(ok->Kind(), bkCustom);
    EXPECT_EQ(ok->Caption(), "OK");

    auto* cancel = new TBitBtn(f.form);
    cancel->SetKind(bkCancel);
    cancel->SetParent(f.form);
    EXPECT_EQ(f.form->CancelControl(), cancel);
    EXPECT_EQ(cancel->ModalResult(), mrCancel);

    auto* close = new TBitBtn(f.form);
    close->SetKind(bkClose);
    close->SetParent(f.form);
    EXPECT_TRUE(f.form->Visible());
    SendMessageW(close->Handle(), BM_CLICK, 0, 0);
    EXPECT_FALSE(f.form->Visible());
}
