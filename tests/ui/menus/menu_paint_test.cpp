// The framework's own look of owner-drawn items, read back from a bitmap, and
// its measure.
#include <gtest/gtest.h>

#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/image_list.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/menu_font.h"
#include "ui/menus/popup_menu.h"

using namespace ui;

namespace {

// The tests split each drawing at kWidth / 2: the caption's pixels are expected in the left half
// and the shortcut's only in the right half.
constexpr int kWidth = 220;
constexpr int kHeight = 24;

class MenuPaintTest : public testing::Test {
protected:
    // Every item of this menu is owner-drawn, so DrawItem paints with the framework's own look.
    void SetUp() override { menu->SetOwnerDraw(true); }

    TMenuItem* add(const std::string& caption) {
        auto* item = Create<TMenuItem>(&form);
        item->SetCaption(caption);
        menu->Items()->Add(item);
        return item;
    }

    // Draws the item as WM_DRAWITEM would, on a fresh bitmap.
    void draw(TMenuItem* item, bool selected) {
        target.SetSize(kWidth, kHeight);
        // The canvas draws into the bitmap's DC; the menu font is loaded so that the text is drawn
        // with the same font a real menu would use.
        TCanvas canvas(target.Canvas().Handle());
        LoadMenuFont(canvas.Font());
        item->DrawItem(canvas, {0, 0, kWidth, kHeight}, selected);
    }

    // Pixels of the system colour in [left, right) of the bitmap.
    int count(int systemColor, int left = 0, int right = kWidth) {
        // Colours must match exactly, so blended pixels at the glyph edges don't count.
        const COLORREF wanted = GetSysColor(systemColor);
        int n = 0;
        for (int y = 0; y < kHeight; ++y) {
            const uint8_t* row = target.ScanLine(y);
            // Each row holds 3 bytes per pixel in blue, green, red order, which RGB puts back into
            // a COLORREF to compare with GetSysColor.
            for (int x = left; x < right; ++x) n += RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]) == wanted;
        }
        return n;
    }

    TComponent form{nullptr};
    TPopupMenu* menu = Create<TPopupMenu>(&form);
    TBitmap target;
    // The leading column (check mark or picture) and the caption's area.
    const int column = GetSystemMetrics(SM_CXMENUCHECK) + 4;
};

TEST_F(MenuPaintTest, PlainAndSelectedItemsUseTheMenuColours) {
    TMenuItem* item = add("&Wallpaper");
    draw(item, false);
    // Pixel (1,1) lies in the background, away from any text or mark.
    EXPECT_EQ(target.Canvas().Pixels(1, 1), ColorToRGB(clMenu));
    EXPECT_GT(count(COLOR_MENUTEXT, column, kWidth / 2), 10);
    EXPECT_EQ(count(COLOR_MENUTEXT, 0, column), 0) << "no mark for an unchecked item";
    draw(item, true);
    EXPECT_EQ(target.Canvas().Pixels(1, 1), ColorToRGB(clHighlight));
    EXPECT_GT(count(COLOR_HIGHLIGHTTEXT, column, kWidth / 2), 10);
}

TEST_F(MenuPaintTest, CheckAndRadioMarksSitInTheLeadingColumn) {
    TMenuItem* item = add("Stretch");
    item->SetChecked(true);
    draw(item, false);
    const int tick = count(COLOR_MENUTEXT, 0, column);
    EXPECT_GT(tick, 6);
    item->SetRadioItem(true);
    draw(item, false);
    const int bullet = count(COLOR_MENUTEXT, 0, column);
    EXPECT_GT(bullet, 6);
    // The tick and the bullet are told apart only by how many pixels each one covers.
    EXPECT_NE(bullet, tick) << "a radio item shows a bullet, not the tick";
}

TEST_F(MenuPaintTest, DisabledItemIsGreyed) {
    TMenuItem* item = add("Disabled");
    item->SetEnabled(false);
    draw(item, false);
    EXPECT_GT(count(COLOR_GRAYTEXT, column, kWidth / 2), 10);
    // A disabled item has no pixels in the normal text colour anywhere after the leading column.
    EXPECT_EQ(count(COLOR_MENUTEXT, column, kWidth), 0);
}

TEST_F(MenuPaintTest, ShortCutIsDrawnOnTheTrailingSide) {
    TMenuItem* item = add("Copy");
    draw(item, false);
    EXPECT_EQ(count(COLOR_MENUTEXT, kWidth / 2, kWidth), 0);
    item->SetShortCut(scCtrl | 'C');
    draw(item, false);
    EXPECT_GT(count(COLOR_MENUTEXT, kWidth / 2, kWidth), 10);
}

TEST_F(MenuPaintTest, RightToLeftMenuMirrorsTheItem) {
    TMenuItem* item = add("Copy");
    item->SetChecked(true);
    menu->SetRightToLeft(true);
    draw(item, false);
    // When mirrored, the mark lies in the last column's width of the bitmap, from kWidth - column
    // to kWidth.
    EXPECT_GT(count(COLOR_MENUTEXT, kWidth - column, kWidth), 6) << "the mark on the right";
    EXPECT_GT(count(COLOR_MENUTEXT, kWidth / 2, kWidth - column), 10) << "the caption right-aligned";
}

TEST_F(MenuPaintTest, SeparatorIsAnEtchedLine) {
    TMenuItem* line = add("-");
    draw(line, true);  // a separator is never highlighted
    EXPECT_EQ(count(COLOR_HIGHLIGHT), 0);
    // With kHeight 24 this gives rows 11 and 12: a shadow line with a highlight line just below
    // it.
    const int y = kHeight / 2 - 1;
    EXPECT_EQ(target.Canvas().Pixels(kWidth / 2, y), ColorToRGB(clBtnShadow));
    EXPECT_EQ(target.Canvas().Pixels(kWidth / 2, y + 1), ColorToRGB(clBtnHighlight));
}

TEST_F(MenuPaintTest, OwnBitmapShowsInTheColumnGreyWhenDisabled) {
    TMenuItem* item = add("Picture");
    TBitmap glyph(16, 16);
    glyph.Canvas().Brush().SetColor(clLime);  // the border's colour is the key (bottom-left pixel)
    glyph.Canvas().FillRect({0, 0, 16, 16});
    glyph.Canvas().Brush().SetColor(clRed);
    glyph.Canvas().FillRect({2, 2, 14, 14});
    item->SetBitmap(glyph);
    EXPECT_TRUE(item->HasBitmap());
    EXPECT_TRUE(item->IsOwnerDrawn());
    auto red = [&] {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += target.Canvas().Pixels(x, y) == clRed;
        return n;
    };
    draw(item, false);
    // 144 is the 12 by 12 red square inside the border, from 2 to 14 on each side, drawn at its
    // own size.
    EXPECT_EQ(red(), 144);
    int key = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < column; ++x) key += target.Canvas().Pixels(x, y) == clLime;
    EXPECT_EQ(key, 0) << "the picture's border is its transparent colour";
    item->SetEnabled(false);
    draw(item, false);
    // A disabled picture is greyed, so none of its pure red is left.
    EXPECT_EQ(red(), 0);
}

TEST_F(MenuPaintTest, ImageListPictureWinsOverTheOwnBitmap) {
    auto* images = Create<TImageList>(&form);
    images->SetSize(20, 20);
    TBitmap picture(20, 20);
    picture.Canvas().Brush().SetColor(clRed);
    picture.Canvas().FillRect({0, 0, 20, 20});
    images->Add(&picture, nullptr);
    menu->SetImages(images);
    TMenuItem* item = add("Both");
    TBitmap own(16, 16);  // white border (the key colour), blue inside
    own.Canvas().Brush().SetColor(clBlue);
    own.Canvas().FillRect({2, 2, 14, 14});
    item->SetBitmap(own);
    auto pixels = [&](TColor colour) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += target.Canvas().Pixels(x, y) == colour;
        return n;
    };
    draw(item, false);
    // 12 * 12 is the blue square inside the own bitmap's border.
    EXPECT_EQ(pixels(clBlue), 12 * 12) << "no ImageIndex: the own bitmap";
    item->SetImageIndex(0);
    draw(item, false);
    // The list's 20 by 20 red picture is drawn in full, and the own bitmap is not drawn at all.
    EXPECT_EQ(pixels(clRed), 20 * 20);
    EXPECT_EQ(pixels(clBlue), 0);
    item->SetEnabled(false);
    draw(item, false);
    EXPECT_EQ(pixels(clRed), 0) << "disabled pictures are greyed";
}

TEST_F(MenuPaintTest, MeasureFollowsTextShortCutAndKind) {
    // Measuring uses the screen's DC, since no bitmap is needed.
    WindowDC screen;
    TCanvas canvas(screen.get());
    auto measure = [&](TMenuItem* item) {
        // The menu font is loaded before each measure, so every item starts from the same font.
        LoadMenuFont(canvas.Font());
        SIZE size{0, 0};
        int w = 0, h = 0;
        item->MeasureItem(canvas, w, h);
        size.cx = w;
        size.cy = h;
        return size;
    };
    TMenuItem* item = add("Wallpaper");
    const SIZE plain = measure(item);
    // The font is loaded again before the reference widths are taken, so they are measured in the
    // menu font.
    LoadMenuFont(canvas.Font());
    EXPECT_GT(plain.cx, canvas.TextWidth("Wallpaper") + column);
    EXPECT_GT(plain.cy, canvas.TextHeight("Wallpaper"));
    item->SetShortCut(scCtrl | 'W');
    EXPECT_GT(measure(item).cx, plain.cx + canvas.TextWidth("Ctrl+W"));
    item->SetShortCut(scNone);
    item->SetDefault(true);
    EXPECT_GT(measure(item).cx, plain.cx) << "the default item is bold";
    // A separator is measured lower than a text item.
    EXPECT_LT(measure(add("-")).cy, plain.cy);

    TMainMenu bar(nullptr);
    auto* top = Create<TMenuItem>(&form);
    top->SetCaption("Wallpaper");
    bar.Items()->Add(top);
    EXPECT_LT(measure(top).cx, plain.cx) << "bar items have no mark column";
    // The bar is freed at the end of this scope and would free the items in its tree, so top,
    // which belongs to the form, is taken out first.
    bar.Items()->Remove(top);
}

}  // namespace
