// The menu styler on a form: which items get its handlers and when, how it
// measures, and what it paints (into a bitmap, and in a popup menu on show).
#include "controls/menus/menu_styler.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "controls/menus/menu_styler_colors.h"
#include "harness/screen.h"
#include "harness/wait.h"
#include "ui/forms/application.h"
#include "ui/forms/form.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/image_list.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/menu_driver.h"
#include "ui/menus/popup_menu.h"

using namespace vorn;
using menutest::MenuDriver;

namespace {

// Each test gets a new application with a loaded form placed at 80,80. A popup menu and the styler
// are both owned by that form. TearDown only resets the application pointer.
class MenuStylerTest : public testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<ui::TApplication>();
        app->Initialize();
        form = app->CreateForm<ui::TForm>();
        form->EndLoading();
        form->SetBounds(80, 80, 320, 240);
        popup = ui::Create<ui::TPopupMenu>(form);
        styler = ui::Create<TMenuStyler>(form);
    }
    void TearDown() override { app.reset(); }

    ui::TMenuItem* add(ui::TMenuItem* parent, const std::string& caption) {
        // The item is owned by the form but built with new rather than ui::Create, so the form
        // gets no insertion notice. ui::Create does send one, and the AutoDetect test shows that
        // notice can switch the styler on.
        auto* item = new ui::TMenuItem(form);  // no insertion notice
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    }

    std::unique_ptr<ui::TApplication> app;
    ui::TForm* form = nullptr;
    ui::TPopupMenu* popup = nullptr;
    TMenuStyler* styler = nullptr;
};

// Only a form can own a styler. Construction on a plain component throws ui::Exception and leaves
// no component registered with that owner.
TEST_F(MenuStylerTest, OnlyAFormCanOwnIt) {
    ui::TComponent plain(nullptr);
    EXPECT_THROW(TMenuStyler{&plain}, ui::Exception);
    EXPECT_EQ(plain.ComponentCount(), 0);
}

// A new styler is inactive and uses system colours: button face for its surfaces, highlight for
// selection and checks, and inactive caption for disabled items. Its icon column is 24 wide and
// its font has the menu text colour. Of the flags, only DrawSelect and UseSystemColors start on.
TEST_F(MenuStylerTest, StartsInactiveWithTheDefaults) {
    EXPECT_FALSE(styler->Active());
    EXPECT_EQ(styler->Color(), ui::clBtnFace);
    EXPECT_EQ(styler->IconBackColor(), ui::clBtnFace);
    EXPECT_EQ(styler->MenuBarColor(), ui::clBtnFace);
    EXPECT_EQ(styler->SelectColor(), ui::clHighlight);
    EXPECT_EQ(styler->SelectBorderColor(), ui::clHighlight);
    EXPECT_EQ(styler->SelectFontColor(), styler->Font().Color());
    EXPECT_EQ(styler->DisabledColor(), ui::clInactiveCaption);
    EXPECT_EQ(styler->SeparatorColor(), ui::clBtnFace);
    EXPECT_EQ(styler->CheckedColor(), ui::clHighlight);
    EXPECT_EQ(styler->IconWidth(), 24);
    EXPECT_TRUE(styler->DrawSelect());
    EXPECT_TRUE(styler->UseSystemColors());
    EXPECT_FALSE(styler->OverrideOwnerDraw());
    EXPECT_FALSE(styler->Gradient());
    EXPECT_FALSE(styler->FlatMenu());
    EXPECT_FALSE(styler->AutoDetect());
    EXPECT_EQ(styler->Font().Color(), ui::clMenuText);
    EXPECT_NE(styler->Font().Name(), "MS Sans Serif");
}

// The setup covers a nested item, an item with its own draw handler, an item on a main-menu bar,
// an owner-drawn popup with no items, and a popup with an item that belong to a component other
// than the form.
TEST_F(MenuStylerTest, ActivationStylesEveryItemOfTheFormsMenusAndLeavesForeignHandlers) {
    ui::TMenuItem* top = add(popup->Items(), "Quillmoor");
    ui::TMenuItem* child = add(top, "Child");
    ui::TMenuItem* own = add(popup->Items(), "Own");
    bool ownDrawn = false;
    own->OnDrawItem = [&](ui::TObject*, ui::TCanvas&, const RECT&, bool) { ownDrawn = true; };
    auto* bar = ui::Create<ui::TMainMenu>(form);
    ui::TMenuItem* file = add(bar->Items(), "File");
    auto* empty = ui::Create<ui::TPopupMenu>(form);
    empty->SetOwnerDraw(true);
    // A menu of another owner is not the styler's business.
    ui::TComponent elsewhere(nullptr);
    auto* foreign = ui::Create<ui::TPopupMenu>(&elsewhere);
    auto* foreignItem = new ui::TMenuItem(&elsewhere);
    foreign->Items()->Add(foreignItem);

    // Activation turns OwnerDraw on for each of the form's menus that has items and installs the
    // styler's handlers on their items at every depth. Menus and items owned elsewhere are not
    // touched.
    styler->SetActive(true);
    EXPECT_TRUE(popup->OwnerDraw());
    EXPECT_TRUE(bar->OwnerDraw());
    EXPECT_TRUE(empty->OwnerDraw());  // no items: left as it was
    EXPECT_TRUE(styler->IsStyled(*top));
    EXPECT_TRUE(styler->IsStyled(*child));
    EXPECT_TRUE(styler->IsStyled(*file));
    // An item that already has its own OnDrawItem is not styled. Its empty OnMeasureItem slot is
    // still filled by the styler, as the next check shows.
    EXPECT_FALSE(styler->IsStyled(*own));
    EXPECT_TRUE(own->OnMeasureItem);  // it had no measure handler: the styler's
    EXPECT_FALSE(styler->IsStyled(*foreignItem));
    EXPECT_FALSE(foreignItem->OnDrawItem);

    // With OverrideOwnerDraw on, the item with its own draw handler is styled as well.
    styler->SetOverrideOwnerDraw(true);
    EXPECT_TRUE(styler->IsStyled(*own));
    styler->SetOverrideOwnerDraw(false);

    // Deactivation clears OwnerDraw on the popup and removes the styler's handlers at every level.
    // The item-less popup keeps the OwnerDraw it had before activation.
    styler->SetActive(false);
    EXPECT_FALSE(popup->OwnerDraw());
    EXPECT_TRUE(empty->OwnerDraw());
    EXPECT_FALSE(top->OnDrawItem);
    EXPECT_FALSE(child->OnMeasureItem);
    EXPECT_FALSE(file->OnDrawItem);

    // The item gets a fresh own handler, and an activate/deactivate round follows. Drawing the
    // item afterwards must still run that handler.
    own->OnDrawItem = [&](ui::TObject*, ui::TCanvas&, const RECT&, bool) { ownDrawn = true; };
    styler->SetActive(true);
    styler->SetActive(false);
    ASSERT_TRUE(own->OnDrawItem);  // deactivation removes only the styler's handlers
    ui::TBitmap target(50, 20);
    own->DrawItem(target.Canvas(), {0, 0, 50, 20}, false);
    EXPECT_TRUE(ownDrawn);
}

// With AutoDetect on, the styler activates only when a menu item is created on the form, not when
// some other component is. Activation then also styles items added before it.
TEST_F(MenuStylerTest, AutoDetectTurnsItOnForANewMenuItem) {
    ui::TMenuItem* first = add(popup->Items(), "First");
    styler->SetAutoDetect(true);
    ui::Create<ui::TPopupMenu>(form);  // not a menu item
    EXPECT_FALSE(styler->Active());
    ui::Create<ui::TMenuItem>(form);
    EXPECT_TRUE(styler->Active());
    EXPECT_TRUE(styler->IsStyled(*first));
}

TEST_F(MenuStylerTest, DestroyingItTakesItsHandlersAway) {
    ui::TMenuItem* item = add(popup->Items(), "Item");
    ui::TMenuItem* leaving = add(popup->Items(), "Leaving");
    styler->SetActive(true);
    // Removing the item before the styler is destroyed leaves the styler's handlers on it, because
    // the styler can no longer reach it.
    popup->Items()->Remove(leaving);  // out of the menu, its handlers with it
    // Destroying the styler removes its handlers from every item still in the form's menus and
    // turns the popup's OwnerDraw off.
    delete styler;
    EXPECT_FALSE(item->OnDrawItem);
    EXPECT_FALSE(item->OnMeasureItem);
    EXPECT_FALSE(popup->OwnerDraw());
    // The handlers left on the item that was out of reach do nothing now.
    ASSERT_TRUE(leaving->OnDrawItem);
    ui::TBitmap target(40, 20);
    target.Canvas().Brush().SetColor(RGB(1, 2, 3));
    target.Canvas().FillRect({0, 0, 40, 20});
    leaving->DrawItem(target.Canvas(), {0, 0, 40, 20}, true);
    // The centre pixel still has the fill colour, so the leftover draw handler painted nothing.
    // Likewise, the leftover measure handler leaves the proposed 7 x 9 size unchanged.
    EXPECT_EQ(target.Canvas().Pixels(20, 10), RGB(1, 2, 3));
    int width = 7, height = 9;
    leaving->OnMeasureItem(leaving, target.Canvas(), width, height);
    EXPECT_EQ(width, 7);
    delete leaving;
}

TEST_F(MenuStylerTest, MeasuresCaptionShortcutAndSeparator) {
    ui::TMenuItem* plain = add(popup->Items(), "Wallpaper");
    ui::TMenuItem* line = add(popup->Items(), "-");
    line->SetShortCut(ui::MakeShortCut('S', ui::ssCtrl));
    ui::TMenuItem* withKey = add(popup->Items(), "&Wallpaper");
    withKey->SetShortCut(ui::MakeShortCut('S', ui::ssCtrl));
    ui::TBitmap surface(10, 10);
    ui::TCanvas& canvas = surface.Canvas();

    int width = 0, height = 0;
    styler->MeasureItem(plain, canvas, width, height);
    // While the styler is inactive, MeasureItem leaves the proposed 0 x 0 size as it is.
    EXPECT_EQ(width, 0);  // inactive: the proposal stands
    styler->SetActive(true);

    // The canvas is given the styler's font, so TextWidth and TextHeight match what MeasureItem
    // itself measures.
    canvas.SetFont(styler->Font());
    const int t = canvas.TextHeight("Wallpaper");
    styler->MeasureItem(plain, canvas, width, height);
    // The width is the caption's width plus the 24-pixel icon column plus 10. The height is the
    // text height plus three quarters of it, rounded half to even: a text height of 14 gives 14 +
    // round(10.5) = 24.
    EXPECT_EQ(width, canvas.TextWidth("Wallpaper") + 24 + 10);
    EXPECT_EQ(height, t + RoundHalfEven(3LL * t, 4));

    width = 500;
    height = 30;
    // A separator's width never drops below the proposal, so 500 stays. Its height is forced to 4
    // whatever was proposed, and its shortcut makes no difference.
    styler->MeasureItem(line, canvas, width, height);
    EXPECT_EQ(width, 500);  // never narrower than proposed
    EXPECT_EQ(height, 4);   // a separator is 4 high whatever was proposed

    width = height = 0;
    styler->MeasureItem(withKey, canvas, width, height);
    // With a shortcut, the measured text is the caption, then the shortcut text, then three W's of
    // padding. The ampersand only marks the accelerator and is not drawn, so its width is
    // subtracted again.
    const std::string shown = "&Wallpaper" + ui::ShortCutToText(withKey->ShortCut()) + "WWW";
    EXPECT_EQ(width, canvas.TextWidth(shown) - canvas.TextWidth("&") + 24 + 10);
}

// Items on the main-menu bar get no icon column, so their width is the text width plus 10. An item
// whose 40 x 30 picture is wider than the column uses the picture's width instead, and its height
// comes out as 34.
TEST_F(MenuStylerTest, BarItemsHaveNoIconColumnAndPicturesSetTheHeight) {
    auto* bar = ui::Create<ui::TMainMenu>(form);
    form->SetMenu(bar);
    ui::TMenuItem* file = add(bar->Items(), "File");
    ui::TMenuItem* pictured = add(popup->Items(), "Pictured");
    ui::TBitmap tall(40, 30);
    pictured->SetBitmap(tall);
    styler->SetActive(true);
    ui::TBitmap surface(10, 10);
    ui::TCanvas& canvas = surface.Canvas();
    canvas.SetFont(styler->Font());
    int width = 0, height = 0;
    styler->MeasureItem(file, canvas, width, height);
    EXPECT_EQ(width, canvas.TextWidth("File") + 10);
    width = height = 0;
    styler->MeasureItem(pictured, canvas, width, height);
    EXPECT_EQ(width, canvas.TextWidth("Pictured") + 40 + 10);  // wider than the column: its own width
    EXPECT_EQ(height, 34);
}

// Draws one item into a bitmap pre-filled with `ground` and returns it.
struct Drawn {
    std::unique_ptr<ui::TBitmap> bitmap;
    COLORREF at(int x, int y) { return bitmap->Canvas().Pixels(x, y); }
};

Drawn drawItem(ui::TMenuItem* item, bool selected, COLORREF ground = RGB(1, 2, 3)) {
    // The bitmap is 22 rows high, but the item rectangle passed in is only 21 rows. Row 21
    // therefore shows whether painting goes past the rectangle's bottom.
    Drawn d{std::make_unique<ui::TBitmap>(160, 22)};
    ui::TCanvas& canvas = d.bitmap->Canvas();
    canvas.Brush().SetColor(ground);
    canvas.FillRect({0, 0, 160, 22});
    item->DrawItem(canvas, {0, 0, 160, 21}, selected);
    return d;
}

TEST_F(MenuStylerTest, PaintsTheFlatLookInSystemColours) {
    ui::TMenuItem* item = add(popup->Items(), "Set");
    ui::TMenuItem* off = add(popup->Items(), "Off");
    off->SetEnabled(false);
    ui::TMenuItem* checked = add(popup->Items(), "Checked");
    checked->SetChecked(true);
    styler->SetActive(true);

    // With system colours, the item background is button face lightened 86%, the icon column 16%,
    // and the selection highlight 68%. The selection border is the plain highlight colour.
    const COLORREF itemBack = LightenColor(ui::clBtnFace, 86);
    const COLORREF iconBack = LightenColor(ui::clBtnFace, 16);
    const COLORREF select = LightenColor(ui::clHighlight, 68);
    const COLORREF border = GetSysColor(COLOR_HIGHLIGHT);

    Drawn idle = drawItem(item, false);
    EXPECT_EQ(idle.at(3, 10), iconBack);  // icon column, 24 wide
    EXPECT_EQ(idle.at(23, 10), iconBack);
    EXPECT_EQ(idle.at(24, 10), itemBack);  // the rest
    EXPECT_EQ(idle.at(150, 2), itemBack);
    // Row 21 lies outside the 21-row rectangle, yet it gets the item colour.
    EXPECT_EQ(idle.at(150, 21), itemBack);  // one pixel below the rectangle too

    Drawn hot = drawItem(item, true);
    // The selection frame runs from row 1 to row 20 across the full width with square corners.
    // Rows 0 and 21 keep the column colour at x = 0.
    EXPECT_EQ(hot.at(0, 0), iconBack);  // the selection leaves the top row
    EXPECT_EQ(hot.at(0, 1), border);    // one-pixel border, square corners
    EXPECT_EQ(hot.at(159, 1), border);
    EXPECT_EQ(hot.at(0, 20), border);
    EXPECT_EQ(hot.at(5, 5), select);
    EXPECT_EQ(hot.at(150, 10), select);
    EXPECT_EQ(hot.at(0, 21), iconBack);

    // Disabled and selected: no background, no selection, no caption.
    Drawn offHot = drawItem(off, true);
    // A disabled item drawn selected paints nothing: every sampled pixel (every third column,
    // every other row) keeps the ground colour.
    for (int x = 0; x < 160; x += 3)
        for (int y = 0; y < 22; y += 2) ASSERT_EQ(offHot.at(x, y), RGB(1, 2, 3)) << x << "," << y;

    // A checked item without a picture: a framed 10 x 10 box in the column
    // (centred: left 7, top 6 in a 24 x 22 column) with a black tick.
    Drawn tick = drawItem(checked, false);
    // The box sits at (24 - 10) / 2 = 7 and (22 - 10) / 2 = 6, so (7,6) and (16,15) are its frame
    // corners. Its inside is highlight lightened 75%, and (8,11) is on the black tick.
    EXPECT_EQ(tick.at(7, 6), border);
    EXPECT_EQ(tick.at(16, 15), border);
    EXPECT_EQ(tick.at(9, 9), LightenColor(ui::clHighlight, 75));
    EXPECT_EQ(tick.at(8, 11), RGB(0, 0, 0));
}

TEST_F(MenuStylerTest, PropertyColoursApplyWithoutSystemColours) {
    ui::TMenuItem* item = add(popup->Items(), "Item");
    ui::TMenuItem* line = add(popup->Items(), "-");
    // With system colours off, the Color, IconBackColor and SeparatorColor properties are used
    // exactly as set. The icon column is 30 wide here, so x = 29 is still in the column and x = 30
    // is not.
    styler->SetUseSystemColors(false);
    styler->SetColor(RGB(250, 240, 230));
    styler->SetIconBackColor(RGB(200, 100, 50));
    styler->SetSeparatorColor(RGB(10, 120, 200));
    styler->SetIconWidth(30);
    styler->SetActive(true);
    Drawn d = drawItem(item, false);
    EXPECT_EQ(d.at(29, 5), RGB(200, 100, 50));
    EXPECT_EQ(d.at(30, 5), RGB(250, 240, 230));
    Drawn sep = drawItem(line, false);
    // A line at mid-height (round(22 / 2) = 11 below the top) from 7 past the column.
    EXPECT_EQ(sep.at(37, 11), RGB(10, 120, 200));
    EXPECT_EQ(sep.at(36, 11), RGB(250, 240, 230));
    EXPECT_EQ(sep.at(37, 10), RGB(250, 240, 230));
}

// With Gradient on, x = 0 to 28 shows black lightened by 1 + 3x percent. From x = 29 on, the
// values are higher (86 there, 96 at the right edge), so the item runs from the column colour
// toward near white.
TEST_F(MenuStylerTest, GradientFillsTheItemFromTheColumnColourToNearWhite) {
    ui::TMenuItem* item = add(popup->Items(), "");
    styler->SetUseSystemColors(false);
    styler->SetIconBackColor(RGB(0, 0, 0));
    styler->SetGradient(true);
    styler->SetActive(true);
    Drawn d = drawItem(item, false);
    EXPECT_EQ(d.at(0, 5), LightenColor(RGB(0, 0, 0), 1));
    EXPECT_EQ(d.at(1, 5), LightenColor(RGB(0, 0, 0), 4));
    EXPECT_EQ(d.at(28, 5), LightenColor(RGB(0, 0, 0), 1 + 3 * 28));
    EXPECT_EQ(d.at(29, 5), LightenColor(RGB(0, 0, 0), 86));
    EXPECT_EQ(d.at(159, 5), LightenColor(RGB(0, 0, 0), 96));
}

// Items added after activation, here one in the popup and one under another item, are not styled
// at first. Drawing any item of the popup adopts them, nested ones included.
TEST_F(MenuStylerTest, ItemsAddedLaterAreAdoptedWhenASiblingIsDrawn) {
    ui::TMenuItem* first = add(popup->Items(), "First");
    ui::TMenuItem* sub = add(popup->Items(), "Sub");
    styler->SetActive(true);
    ui::TMenuItem* late = add(popup->Items(), "Late");
    ui::TMenuItem* lateChild = add(sub, "Late child");
    EXPECT_FALSE(styler->IsStyled(*late));
    drawItem(first, false);
    EXPECT_TRUE(styler->IsStyled(*late));
    EXPECT_TRUE(styler->IsStyled(*lateChild));
}

TEST_F(MenuStylerTest, MarksOfCheckedRadioAndPictureItems) {
    // The list's only image is red with a white bottom-left pixel. That pixel sets the image's
    // transparent key colour.
    auto* images = ui::Create<ui::TImageList>(form);
    images->SetSize(16, 16);
    ui::TBitmap red(16, 16);
    red.Canvas().Brush().SetColor(ui::clRed);
    red.Canvas().FillRect({0, 0, 16, 16});
    red.Canvas().SetPixels(0, 15, ui::clWhite);  // icons are keyed on their bottom-left pixel
    images->Add(&red, nullptr);
    popup->SetImages(images);
    ui::TMenuItem* radio = add(popup->Items(), "Radio");
    radio->SetRadioItem(true);
    radio->SetChecked(true);
    ui::TMenuItem* pictured = add(popup->Items(), "Pictured");
    pictured->SetImageIndex(0);
    pictured->SetChecked(true);
    ui::TBitmap green(16, 16);
    green.Canvas().Brush().SetColor(ui::clLime);
    green.Canvas().FillRect({0, 0, 16, 16});
    green.Canvas().SetPixels(0, 15, ui::clWhite);
    // The item has both an image index and its own green bitmap. The list's red image is drawn,
    // and no green pixel appears anywhere in the first 30 columns.
    pictured->SetBitmap(green);  // the list's picture wins
    styler->SetActive(true);
    const COLORREF border = GetSysColor(COLOR_HIGHLIGHT);

    // A radio mark is an ellipse in the 10 x 10 box: corners stay clear.
    Drawn r = drawItem(radio, false);
    // The radio box occupies the same 10 x 10 square as a check box. Its corner (7,6) keeps the
    // column colour, while the top middle (12,6) lies on the ellipse's border.
    EXPECT_EQ(r.at(7, 6), LightenColor(ui::clBtnFace, 16));
    EXPECT_EQ(r.at(12, 6), border);
    EXPECT_EQ(r.at(11, 11), LightenColor(ui::clHighlight, 75));

    // With a picture: a frame over the column (1, 2) .. (21, 19), the
    // picture itself drawn as is (checked icons aren't faded).
    Drawn p = drawItem(pictured, false);
    // The frame around the picture passes through (1,2) and (20,18). The picture's centre stays
    // plain red, because checked icons are not faded.
    EXPECT_EQ(p.at(1, 2), border);
    EXPECT_EQ(p.at(20, 18), border);
    EXPECT_EQ(p.at(10, 10), RGB(255, 0, 0));
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 22; ++y) ASSERT_NE(p.at(x, y), RGB(0, 255, 0)) << x << "," << y;
}

// The picture is black except for its white bottom-left key pixel. When idle it is drawn at (7,4),
// lightened 30%, and the key pixel at (7,11) shows the column colour.
TEST_F(MenuStylerTest, IdleIconsAreFadedAndHotOnesLiftedWithAShadow) {
    ui::TMenuItem* item = add(popup->Items(), "Icon");
    ui::TBitmap picture(8, 8);
    picture.Canvas().Brush().SetColor(ui::clBlack);
    picture.Canvas().FillRect({0, 0, 8, 8});
    picture.Canvas().Brush().SetColor(ui::clWhite);  // the bottom-left pixel: the key colour
    picture.Canvas().FillRect({0, 7, 1, 8});
    item->SetBitmap(picture);
    styler->SetActive(true);
    // x = (24 - 8) / 2 - 1 = 7, y = 4.
    Drawn idle = drawItem(item, false);
    EXPECT_EQ(idle.at(8, 5), LightenColor(RGB(0, 0, 0), 30));
    EXPECT_EQ(idle.at(7, 11), LightenColor(ui::clBtnFace, 16));  // key pixel transparent
    Drawn hot = drawItem(item, true);
    // When the item is selected, the picture moves one pixel up and left to (6,3) and keeps its
    // colours. Its shadow is offset 2 pixels from that spot, so (14,12) lies in the shadow but
    // outside the picture. The shadow is the selection colour darkened by 50.
    EXPECT_EQ(hot.at(6, 3), RGB(0, 0, 0));                                          // lifted by one, not faded
    EXPECT_EQ(hot.at(14, 12), DarkenColor(LightenColor(ui::clHighlight, 68), 50));  // shadow 2 px off
}

TEST_F(MenuStylerTest, ADisabledSelectedItemStillShowsItsCheckAndShortcut) {
    ui::TMenuItem* item = add(popup->Items(), "Off");
    item->SetEnabled(false);
    item->SetChecked(true);
    item->SetShortCut(ui::MakeShortCut('S', ui::ssCtrl));
    styler->SetActive(true);
    // A disabled item drawn selected on white still shows its check box frame. The caption area (x
    // 24 to 79) must stay blank, while the shortcut area (x 100 to 149) must have more than 10
    // inked pixels.
    Drawn d = drawItem(item, true, RGB(255, 255, 255));
    EXPECT_EQ(d.at(7, 6), GetSysColor(COLOR_HIGHLIGHT));  // the check box frame
    int shortcutInk = 0, captionInk = 0;
    for (int y = 0; y < 22; ++y) {
        for (int x = 24; x < 80; ++x) captionInk += d.at(x, y) != RGB(255, 255, 255);
        for (int x = 100; x < 150; ++x) shortcutInk += d.at(x, y) != RGB(255, 255, 255);
    }
    EXPECT_EQ(captionInk, 0);
    EXPECT_GT(shortcutInk, 10);
}

// In a right-to-left popup, the 24-wide icon column is the rightmost strip, x = 136 to 159.
// Everything left of it has the item colour.
TEST_F(MenuStylerTest, RightToLeftMenusHaveTheColumnOnTheRight) {
    popup->SetRightToLeft(true);
    ui::TMenuItem* item = add(popup->Items(), "Item");
    styler->SetActive(true);
    Drawn d = drawItem(item, false);
    EXPECT_EQ(d.at(159, 5), LightenColor(ui::clBtnFace, 16));
    EXPECT_EQ(d.at(136, 5), LightenColor(ui::clBtnFace, 16));
    EXPECT_EQ(d.at(135, 5), LightenColor(ui::clBtnFace, 86));
    EXPECT_EQ(d.at(0, 5), LightenColor(ui::clBtnFace, 86));
}

// A selected bar item is outlined in button face darkened 90. At the right, a shadow fades outward
// in the menu colour, darkened 100 at x = 154, 30 at 157 and 10 at 159. At row 1 the shadow is not
// yet drawn, so its top is rounded.
TEST_F(MenuStylerTest, AHotBarItemIsFramedWithASoftShadow) {
    auto* bar = ui::Create<ui::TMainMenu>(form);
    ui::TMenuItem* file = add(bar->Items(), "File");
    styler->SetActive(true);
    Drawn d = drawItem(file, true);
    const COLORREF iconBack = LightenColor(ui::clBtnFace, 16);
    const COLORREF border = DarkenColor(ui::clBtnFace, 90);
    const COLORREF m = GetSysColor(COLOR_MENU);
    // R is 160 x 22: outline at x = 0 and along the top to x = 151 (Rt - 8 - 1).
    EXPECT_EQ(d.at(0, 10), border);
    EXPECT_EQ(d.at(50, 0), border);
    EXPECT_EQ(d.at(152, 10), border);
    EXPECT_EQ(d.at(20, 10), iconBack);
    EXPECT_EQ(d.at(159, 20), DarkenColor(m, 10));
    EXPECT_EQ(d.at(157, 20), DarkenColor(m, 30));
    EXPECT_EQ(d.at(154, 20), DarkenColor(m, 100));
    EXPECT_EQ(d.at(157, 1), m);  // the shadow's rounded top
}

// The two items have the same caption. Over the caption area, the default item must have more
// pixels that differ from the item background.
TEST_F(MenuStylerTest, TheDefaultItemIsEmbossed) {
    ui::TMenuItem* plain = add(popup->Items(), "Wallpaper");
    ui::TMenuItem* preferred = add(popup->Items(), "Wallpaper");
    preferred->SetDefault(true);
    styler->SetActive(true);
    Drawn a = drawItem(plain, false);
    Drawn b = drawItem(preferred, false);
    int inkA = 0, inkB = 0;
    const COLORREF back = LightenColor(ui::clBtnFace, 86);
    for (int y = 0; y < 22; ++y)
        for (int x = 24; x < 120; ++x) {
            inkA += a.at(x, y) != back;
            inkB += b.at(x, y) != back;
        }
    EXPECT_GT(inkB, inkA);  // the darker copies around the caption
}

// OnPopup rebuilds the first item's children with ui::Create each time the menu opens. With
// AutoDetect and Active both on, those new children must already be styled by the time the menu
// window is up.
TEST_F(MenuStylerTest, APopupMenuOnShowIsDrawnFlatIncludingItemsBuiltInOnPopup) {
    ui::TMenuItem* series = add(popup->Items(), "Quillmoor");
    add(popup->Items(), "-");
    add(popup->Items(), "Close Application");
    styler->SetAutoDetect(true);
    styler->SetActive(true);
    popup->OnPopup = [&](ui::TObject*) {
        series->Clear();
        for (const char* name : {"Dawn", "Dusk"}) {
            auto* item = ui::Create<ui::TMenuItem>(form);
            item->SetCaption(name);
            series->Add(item);
        }
    };
    form->Show();
    // Popup menus need a foreground window to open and take keys. Pumping first lets the form
    // finish showing.
    SetForegroundWindow(form->Handle());
    harness::pumpPending();

    harness::Pixels shot;
    RECT menuRect{};
    bool childStyled = false;
    {
        // The driver's callback runs while the menu window is open. It captures the window,
        // records whether the rebuilt first child is styled, then posts Escape so Popup returns.
        MenuDriver driver({[&](HWND menuWindow) {
            harness::pumpPending();
            GetWindowRect(menuWindow, &menuRect);
            shot = harness::captureScreen(menuRect);
            childStyled = series->Count() == 2 && styler->IsStyled(*series->Items(0));
            menutest::postKey(menuWindow, VK_ESCAPE);
            return true;
        }});
        popup->Popup(200, 150);
        EXPECT_FALSE(driver.timedOut());
    }
    ASSERT_FALSE(shot.empty());
    EXPECT_TRUE(childStyled);
    // Inside the menu's frame the first item starts with the icon column,
    // then the item colour.
    const COLORREF iconBack = LightenColor(ui::clBtnFace, 16);
    const COLORREF itemBack = LightenColor(ui::clBtnFace, 86);
    int columnPixels = 0, itemPixels = 0;
    // The check allows a colour tolerance of 2 and skips a 4-pixel margin for the menu frame. More
    // than half the pixels in x 4 to 11 must match the column colour, and more than half of those
    // from x 40 to the edge less 8 must match the item colour.
    for (int y = 4; y < shot.height - 4; ++y) {
        for (int x = 4; x < 12; ++x) columnPixels += harness::colourNear(shot.at(x, y), iconBack, 2);
        for (int x = 40; x < shot.width - 8; ++x) itemPixels += harness::colourNear(shot.at(x, y), itemBack, 2);
    }
    EXPECT_GT(columnPixels, (shot.height - 8) * 8 / 2);
    EXPECT_GT(itemPixels, (shot.height - 8) * (shot.width - 48) / 2);
}

TEST_F(MenuStylerTest, FlatMenuFramesThePopupWindow) {
    add(popup->Items(), "First");
    add(popup->Items(), "Second");
    styler->SetFlatMenu(true);
    styler->SetActive(true);
    form->Show();
    SetForegroundWindow(form->Handle());
    harness::pumpPending();
    harness::Pixels shot;
    {
        MenuDriver driver({[&](HWND menuWindow) {
            harness::pumpPending();
            RECT r{};
            GetWindowRect(menuWindow, &r);
            shot = harness::captureScreen(r);
            menutest::postKey(menuWindow, VK_ESCAPE);
            return true;
        }});
        popup->Popup(220, 160);
        EXPECT_FALSE(driver.timedOut());
    }
    ASSERT_FALSE(shot.empty());
    const int w = shot.width, h = shot.height;
    // With FlatMenu, the popup window's outline is button face darkened 90. Its last right column
    // and bottom row form a shadow darkened 76, while the top-right corner keeps the column
    // colour.
    const COLORREF border = DarkenColor(ui::clBtnFace, 90);
    const COLORREF shadow = DarkenColor(ui::clBtnFace, 76);
    EXPECT_EQ(shot.at(0, 0), border);
    EXPECT_EQ(shot.at(w / 2, 0), border);
    EXPECT_EQ(shot.at(w - 3, h / 2), border);
    EXPECT_EQ(shot.at(w - 1, h / 2), shadow);
    EXPECT_EQ(shot.at(w / 2, h - 1), shadow);
    EXPECT_EQ(shot.at(w - 1, 0), LightenColor(ui::clBtnFace, 16));  // the top-right corner in the column colour
}

// With system colours, the first draw replaces a custom font (Tahoma, height -30, own colour) with
// the system menu font in menu text colour. The next measurement is therefore narrower.
TEST_F(MenuStylerTest, SystemColoursReplaceTheStoredFontAtTheFirstDraw) {
    ui::TMenuItem* item = add(popup->Items(), "Wallpaper");
    ui::TFont big;
    big.SetName("Tahoma");
    big.SetHeight(-30);
    big.SetColor(RGB(10, 63, 150));
    styler->SetFont(big);
    styler->SetActive(true);
    ui::TBitmap surface(10, 10);
    int width = 0, height = 0;
    styler->MeasureItem(item, surface.Canvas(), width, height);
    const int bigWidth = width;
    drawItem(item, false);
    EXPECT_NE(styler->Font().Height(), -30);
    EXPECT_EQ(styler->Font().Color(), ui::clMenuText);
    width = height = 0;
    styler->MeasureItem(item, surface.Canvas(), width, height);
    EXPECT_LT(width, bigWidth);

    // Without system colours the stored font stays.
    styler->SetUseSystemColors(false);
    styler->SetFont(big);
    drawItem(item, false);
    EXPECT_EQ(styler->Font().Height(), -30);
    EXPECT_EQ(styler->Colors().selectFont, styler->SelectFontColor());
}

}  // namespace
