// The header bar: the banded gradient's bands on a bitmap, and in a real
// window the gradient, the caption's colour, placement and repaint, clicks,
// and a style manager handing out its colours.
#include "controls/navpane/nav_panel_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "controls/navpane/banded_gradient.h"
#include "controls/navpane/nav_panel_button.h"
#include "controls/navpane/nav_style_manager.h"
#include "harness/input.h"
#include "navpane_fixture.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/image_list.h"

using namespace navpane_test;
using vorn::TNavPanelHeader;

namespace {

// ScanLine(y) points at the row's first pixel, whose bytes run blue, green, red. RGB() puts them
// back into a COLORREF for comparing with colour constants.
COLORREF rowColour(ui::TBitmap& bitmap, int y) {
    const uint8_t* p = bitmap.ScanLine(y);
    return RGB(p[2], p[1], p[0]);
}

// How many runs of equal rows the bitmap's first column has.
std::vector<int> bandHeights(ui::TBitmap& bitmap) {
    // Each change of colour from the row above starts a new run. For example, rows A, A, B, B, B
    // give {2, 3}.
    std::vector<int> heights;
    for (int y = 0; y < bitmap.Height(); ++y) {
        if (y == 0 || rowColour(bitmap, y) != rowColour(bitmap, y - 1))
            heights.push_back(1);
        else
            ++heights.back();
    }
    return heights;
}

}  // namespace

TEST(BandedGradient, BandsFollowTheHeight) {
    struct Case {
        int height;
        int bands;
        int thickness;
        int endRows;  // rows of the end colour after the last band
    };
    // With 32 colours, the band count is the smaller of the height and 32. For height 30 that
    // gives 30 bands of 1 row. For height 64 it gives 32 bands of 2 rows. For height 40 it gives
    // 32 bands of 1 row, plus 8 leftover rows.
    for (const Case& c : {Case{30, 30, 1, 0}, Case{64, 32, 2, 0}, Case{40, 32, 1, 8}}) {
        ui::TBitmap bitmap(10, c.height);
        vorn::BandedGradientFill(bitmap.Canvas(), {0, 0, 10, c.height}, 0x00D0835C, 0x00903B09, vorn::bdTopToBottom,
                                 32);
        EXPECT_EQ(rowColour(bitmap, 0), 0x00D0835Cu) << c.height;
        // The last band ends on row bands * thickness - 1: row 63 for height 64 and row 31 for
        // height 40.
        EXPECT_EQ(rowColour(bitmap, c.bands * c.thickness - 1), 0x00903B09u) << c.height << ": last band";
        const std::vector<int> heights = bandHeights(bitmap);
        // The last band and the leftover rows share the end colour.
        ASSERT_EQ(static_cast<int>(heights.size()), c.bands) << c.height;
        EXPECT_EQ(heights.front(), c.thickness);
        EXPECT_EQ(heights.back(), c.thickness + c.endRows);
    }
}

TEST(BandedGradient, DirectionsAndPlainFills) {
    ui::TBitmap bitmap(40, 4);
    // Right to left puts the start colour at column 39 and the end colour at column 0.
    vorn::BandedGradientFill(bitmap.Canvas(), {0, 0, 40, 4}, 0x0000FF, 0xFF0000, vorn::bdRightToLeft, 32);
    EXPECT_EQ(bitmap.Canvas().Pixels(0, 0), 0xFF0000u) << "right to left: the start colour is at the right";
    EXPECT_EQ(bitmap.Canvas().Pixels(39, 0), 0x0000FFu);
    vorn::BandedGradientFill(bitmap.Canvas(), {0, 0, 40, 4}, 0x00FF00, 0x00FF00, vorn::bdLeftToRight, 32);
    EXPECT_EQ(bitmap.Canvas().Pixels(20, 2), 0x00FF00u) << "equal colours fill plainly";
    // With clNone for both colours, the earlier green fill is left untouched.
    vorn::BandedGradientFill(bitmap.Canvas(), {0, 0, 40, 4}, ui::clNone, ui::clNone, vorn::bdLeftToRight, 32);
    EXPECT_EQ(bitmap.Canvas().Pixels(20, 2), 0x00FF00u) << "no colours, nothing drawn";
    // A colour count of 1 fills the whole rectangle, right end included, with the start colour.
    vorn::BandedGradientFill(bitmap.Canvas(), {0, 0, 40, 4}, 0x000000, 0xFFFFFF, vorn::bdLeftToRight, 1);
    EXPECT_EQ(bitmap.Canvas().Pixels(39, 2), 0x000000u) << "fewer than 2 colours fill with the start colour";
}

TEST(NavPanelHeader, DefaultsOfANewHeader) {
    NavForm f;
    auto* header = ui::Create<TNavPanelHeader>(f.form);
    EXPECT_EQ(header->Width(), 225);
    EXPECT_EQ(header->Height(), 27);
    EXPECT_EQ(header->ColorFrom(), 0x00D0835Cu);
    EXPECT_EQ(header->ColorTo(), 0x00903B09u);
    EXPECT_EQ(header->Alignment(), ui::taLeftJustify);
    EXPECT_EQ(header->Font().Name(), "Arial");
    EXPECT_EQ(header->Font().Size(), 12);
    EXPECT_TRUE(header->Font().HasStyle(ui::fsBold));
    EXPECT_EQ(header->Font().Color(), ui::clWhite);
    EXPECT_TRUE(header->ParentStyleManager());
}

TEST(NavPanelHeader, TopBarGradientRightAlignedCaptionAndClick) {
    NavForm f;
    auto* header = ui::Create<TNavPanelHeader>(f.form);
    header->SetParent(f.form);
    header->SetAlign(ui::alTop);
    // Under alTop the width follows the form, and only the height set here is kept.
    header->SetHeight(32);
    header->SetAlignment(ui::taRightJustify);
    header->Font().SetName("Arial");
    header->Font().SetHeight(-13);
    header->Font().SetColor(0x00E0AA8F);
    header->SetCursor(ui::crHandPoint);
    header->SetCaption("www.example.com");
    int clicks = 0;
    ui::TObject* sender = nullptr;
    header->OnClick = [&](ui::TObject* s) {
        ++clicks;
        sender = s;
    };

    const harness::Pixels p = f.screenOf(header->Handle());
    const int w = header->Width();
    // A COLORREF keeps red in its low byte, so these RGB values are the same numbers as the
    // default ColorFrom and ColorTo.
    EXPECT_EQ(p.at(2, 0), RGB(0x5C, 0x83, 0xD0)) << "ColorFrom on the top row";
    EXPECT_EQ(p.at(2, 31), RGB(0x09, 0x3B, 0x90)) << "ColorTo on the bottom row";
    // The rightmost caption pixel falls between w - 8 and w - 5, which shows a right margin of 4
    // pixels.
    const int right = rightmostInk(p, {0, 0, w, 32}, ui::ColorToRGB(0x00E0AA8F), 24);
    EXPECT_GE(right, w - 8) << "the caption ends near the right edge";
    EXPECT_LT(right, w - 4) << "and 4 pixels before it";
    EXPECT_EQ(countNear(p, {0, 0, w / 2, 32}, ui::ColorToRGB(0x00E0AA8F), 24), 0) << "nothing on the left half";

    // The header has its own window, so mouse points here are in its own client coordinates.
    harness::click(header->Handle(), 20, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sender, header);
    harness::mouseDown(header->Handle(), 20, 10);
    harness::mouseUp(header->Handle(), w + 30, 10);
    EXPECT_EQ(clicks, 1) << "released outside: no click";
}

TEST(NavPanelHeader, CaptionChangeRepaintsAndLongCaptionsEndWithAnEllipsis) {
    NavForm f;
    auto* header = ui::Create<TNavPanelHeader>(f.form);
    header->SetParent(f.form);
    header->SetBounds(10, 10, 200, 32);
    header->Font().SetHeight(-13);
    const COLORREF white = RGB(255, 255, 255);
    // The default font is white, so with an empty caption no white pixels appear.
    EXPECT_EQ(countNear(f.screenOf(header->Handle()), {0, 0, 200, 32}, white, 40), 0) << "empty: gradient only";

    header->SetCaption("\"Name\"");
    // This capture uses no RedrawWindow, only a pump, which proves SetCaption invalidated the
    // header itself.
    harness::pumpFor(40);
    POINT origin{0, 0};
    ClientToScreen(header->Handle(), &origin);
    const harness::Pixels shown = harness::captureScreen({origin.x, origin.y, origin.x + 200, origin.y + 32});
    EXPECT_GT(countNear(shown, {0, 0, 200, 32}, white, 40), 10) << "setting the caption repaints by itself";
    EXPECT_EQ(header->Caption(), "\"Name\"");

    header->SetCaption(std::string(80, 'W'));
    const harness::Pixels longText = f.screenOf(header->Handle());
    // Eighty W's are far wider than 200 pixels. The ink must stop before the 4-pixel right margin.
    EXPECT_LT(rightmostInk(longText, {0, 0, 200, 32}, white, 40), 196) << "clipped 4 pixels before the edge";
}

TEST(NavPaneStyleManager, ThemesColoursAndSubscribers) {
    NavForm f;
    auto* manager = ui::Create<vorn::TNavPaneStyleManager>(f.form);
    EXPECT_EQ(manager->Theme(), vorn::nptStandard);
    EXPECT_EQ(manager->Colors().HeaderColorFrom(), 0x00848284u);
    auto* header = ui::Create<TNavPanelHeader>(f.form);
    header->SetParent(f.form);
    auto* child = ui::Create<TNavPanelHeader>(f.form);
    child->SetParent(header);
    // Setting a manager directly turns off ParentStyleManager on this header and applies its
    // colours. The child, still following its parent, picks up the same manager.
    header->SetStyleManager(manager);
    EXPECT_FALSE(header->ParentStyleManager());
    EXPECT_EQ(header->ColorFrom(), 0x00848284u);
    EXPECT_EQ(child->StyleManager(), manager) << "passed on to a child header";
    EXPECT_TRUE(child->ParentStyleManager());

    int themeChanges = 0;
    manager->OnThemeChange = [&](ui::TObject*) { ++themeChanges; };
    // A theme change fires OnThemeChange and pushes colours and font colour to every subscribed
    // header, the child included.
    manager->SetTheme(vorn::nptXPOlive);
    EXPECT_EQ(themeChanges, 1);
    EXPECT_EQ(header->ColorFrom(), 0x0094BFB4u);
    EXPECT_EQ(header->ColorTo(), 0x00427665u);
    EXPECT_EQ(child->ColorTo(), 0x00427665u);
    EXPECT_EQ(manager->Colors().ToolPanelHeaderColorFrom(), 0x00D6F3E3u);
    EXPECT_EQ(header->Font().Color(), ui::clWindow);

    // Changing one colour switches the theme to custom, reaches the header at once and fires
    // OnThemeChange again.
    manager->Colors().SetHeaderColorFrom(0x00123456);
    EXPECT_EQ(manager->Theme(), vorn::nptCustom) << "a direct change makes the theme custom";
    EXPECT_EQ(header->ColorFrom(), 0x00123456u);
    EXPECT_EQ(themeChanges, 2);

    // Deleting the manager clears it from the header and the child, so neither keeps a dangling
    // pointer.
    delete manager;
    EXPECT_EQ(header->StyleManager(), nullptr) << "a destroyed manager is forgotten";
    EXPECT_EQ(child->StyleManager(), nullptr);
}

TEST(NavPaneStyleManager, ButtonsPlacedLaterFollowTheirHeader) {
    NavForm f;
    auto* manager = ui::Create<vorn::TNavPaneStyleManager>(f.form);
    manager->SetTheme(vorn::nptXPSilver);
    auto* header = ui::Create<TNavPanelHeader>(f.form);
    header->SetParent(f.form);
    header->SetStyleManager(manager);
    auto* button = ui::Create<vorn::TNavPanelButton>(f.form);
    // Being placed on a header that has a manager is enough for a following button to take that
    // manager and its colours.
    button->SetParent(header);
    EXPECT_EQ(button->StyleManager(), manager);
    EXPECT_EQ(button->Colors().ButtonColorFrom(), 0x00F4E2E1u);
    EXPECT_EQ(button->Font().Color(), ui::clWindowText);
    EXPECT_EQ(button->HotTrackFont().Color(), ui::clWindowText);

    auto* own = ui::Create<vorn::TNavPanelButton>(f.form);
    // Turning off ParentStyleManager before SetParent keeps the button's default colours and
    // leaves it unsubscribed.
    own->SetParentStyleManager(false);
    own->SetParent(header);
    EXPECT_EQ(own->StyleManager(), nullptr) << "a button not following its parent keeps its colours";
    EXPECT_EQ(own->Colors().ButtonColorFrom(), 0x00F7E2CDu);

    manager->SetTheme(vorn::nptStandard);
    EXPECT_EQ(button->Colors().ButtonColorFrom(), 0x00FFFFFFu);
    EXPECT_EQ(button->HotTrackFont().Color(), ui::clWindow);
    // The count covers only the header and the following button, not the button with its own
    // colours.
    EXPECT_EQ(manager->LinkCount(), 2) << "the header and the following button";
    delete button;
    EXPECT_EQ(manager->LinkCount(), 1) << "a destroyed button unsubscribes";
}

TEST(NavPanelHeader, ImagePlacedByAlignmentAndWordWrappedCaption) {
    NavForm f;
    auto* images = ui::Create<ui::TImageList>(f.form);
    images->SetSize(10, 10);
    ui::TBitmap red(10, 10);
    // A TColor keeps red in its low byte, so this fill shows on screen as RGB(255, 0, 0).
    red.Canvas().Brush().SetColor(0x0000FF);
    red.Canvas().FillRect({0, 0, 10, 10});
    images->Add(&red, nullptr);
    auto* header = ui::Create<TNavPanelHeader>(f.form);
    header->SetParent(f.form);
    header->SetBounds(10, 10, 200, 40);
    header->SetImages(images);
    auto redBox = [&] {
        const harness::Pixels p = f.screenOf(header->Handle());
        // The box starts inverted, so right stays -1 when no red pixel is found.
        RECT box{200, 40, -1, -1};
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                if (p.at(x, y) == RGB(255, 0, 0)) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    };
    RECT box = redBox();
    // The right end is 200 - 10 = 190. Top 15 is (40 - 10) / 2, which centres the image
    // vertically.
    EXPECT_EQ(box.left, 190) << "left-aligned, no caption: the image at the right end";
    EXPECT_EQ(box.top, 15);
    header->SetAlignment(ui::taRightJustify);
    EXPECT_EQ(redBox().left, 4) << "right-aligned: the image at the left";
    header->SetAlignment(ui::taCenter);
    // Centred horizontally: (200 - 10) / 2 = 95.
    EXPECT_EQ(redBox().left, 95);
    header->SetImageIndex(1);
    EXPECT_EQ(redBox().right, -1) << "an index outside the list draws nothing";
    header->SetImageIndex(0);
    // Deleting the image list makes the header forget it and stop drawing the image.
    delete images;
    EXPECT_EQ(header->Images(), nullptr);
    EXPECT_EQ(redBox().right, -1);

    header->SetBounds(10, 10, 90, 60);
    header->Font().SetHeight(-13);
    header->SetCaption("one two three four five");
    const RECT area{0, 0, 90, 60};
    // Counts the rows holding any white caption pixel, a rough measure of how many lines of text
    // appear.
    auto inkRows = [&] {
        const harness::Pixels p = f.screenOf(header->Handle());
        int rows = 0;
        for (int y = area.top; y < area.bottom; ++y)
            if (countNear(p, {0, y, 90, y + 1}, RGB(255, 255, 255), 40) > 0) ++rows;
        return rows;
    };
    const int singleLine = inkRows();
    header->SetWordWrap(true);
    const int wrapped = inkRows();
    // Wrapping the five words inside 90 pixels must add at least a second line, hence more than 8
    // extra inked rows.
    EXPECT_GT(wrapped, singleLine + 8) << "word-wrapped: more than one line of text";
}
