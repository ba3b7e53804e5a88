// The flat button on a header bar, as the program's set bar holds it: a
// click only for a press and release inside, the gradient and font of each
// state read back from the screen, the separator line, toggle groups, and
// the hot-track font following the normal one.
#include "controls/navpane/nav_panel_button.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "controls/navpane/nav_panel_header.h"
#include "harness/input.h"
#include "navpane_fixture.h"
#include "ui/menus/popup_menu.h"

using namespace navpane_test;
using vorn::TNavPanelButton;

namespace {

// Converts a ui::TColor to the COLORREF that a captured screen pixel holds, so colour constants
// and named colours can be compared with what was read back.
COLORREF rgb(ui::TColor c) { return ui::ColorToRGB(c); }

// Builds a header bar of 270 by 32 at (10,10) on the form, holding one button at left 146. Buttons
// are placed in the bar's client coordinates, and all mouse messages and screen reads for them go
// through the bar's window, using the x() and y() helpers.
struct SetBar {
    explicit SetBar(NavForm& f) : form(f) {
        bar = ui::Create<vorn::TNavPanelHeader>(f.form);
        bar->SetParent(f.form);
        bar->SetBounds(10, 10, 270, 32);
        // The button spans x 146 to 264, which stays inside the bar's width of 270.
        button = addButton("   Set as Wallpaper", 146);
    }
    // The form owns each button and the bar is its parent. The two fonts differ only in colour:
    // maroon when normal and window text when hot. The tests can therefore tell which font is
    // drawn by counting pixels of one colour.
    TNavPanelButton* addButton(const std::string& caption, int left) {
        auto* b = ui::Create<TNavPanelButton>(form.form);
        b->SetParent(bar);
        // Top 3 with height 23 ends at row 26, inside the bar's height of 32.
        b->SetBounds(left, 3, 118, 23);
        b->Font().SetName("Tahoma");
        b->Font().SetHeight(-11);
        b->Font().SetStyle(ui::fsBold);
        b->Font().SetColor(ui::clMaroon);
        b->HotTrackFont().SetName("Tahoma");
        b->HotTrackFont().SetHeight(-11);
        b->HotTrackFont().SetStyle(ui::fsBold);
        b->HotTrackFont().SetColor(ui::clWindowText);
        b->SetCaption(caption);
        return b;
    }
    HWND window() { return bar->Handle(); }
    // The button's pixels on the screen as they are now (no forced repaint).
    harness::Pixels shownNow(TNavPanelButton* b) {
        // The pump lets pending paint messages run, but nothing is invalidated here first. A
        // change shows up only if the control repainted itself.
        harness::pumpFor(30);
        // Left and Top are relative to the bar, so they are mapped to screen coordinates. The
        // returned pixels start at the button's own corner: p.at(1, 0) is the button's column 1,
        // row 0.
        POINT origin{b->Left(), b->Top()};
        ClientToScreen(window(), &origin);
        return harness::captureScreen({origin.x, origin.y, origin.x + b->Width(), origin.y + b->Height()});
    }
    // These give bar-client coordinates of a point offset from the button's top-left corner. An
    // offset past the width of 118, such as 200, or a negative one, such as -20, lands outside the
    // button.
    int x(TNavPanelButton* b, int dx) { return b->Left() + dx; }
    int y(TNavPanelButton* b, int dy) { return b->Top() + dy; }

    NavForm& form;
    vorn::TNavPanelHeader* bar;
    TNavPanelButton* button;
};

}  // namespace

TEST(NavPanelButton, DefaultsOfANewButton) {
    NavForm f;
    auto* b = ui::Create<TNavPanelButton>(f.form);
    EXPECT_EQ(b->Width(), 125);
    EXPECT_EQ(b->Height(), 28);
    EXPECT_TRUE(b->HotTrack());
    EXPECT_TRUE(b->Font().HasStyle(ui::fsBold));
    EXPECT_TRUE(b->HotTrackFont().HasStyle(ui::fsBold));
    EXPECT_EQ(b->HotTrackFontOptions(), vorn::hoFollowFont | vorn::hoPreserveColor | vorn::hoPreserveStyle);
    EXPECT_EQ(b->Colors().ButtonColorFrom(), 0x00F7E2CDu);
    EXPECT_EQ(b->Colors().ButtonSeparatorColor(), ui::clGray);
    EXPECT_EQ(b->GroupIndex(), 0);
}

TEST(NavPanelButton, ClickOnlyForPressAndReleaseInside) {
    NavForm f;
    SetBar s(f);
    std::vector<ui::TObject*> senders;
    s.button->OnClick = [&](ui::TObject* sender) { senders.push_back(sender); };
    // The point (20,10) lies well inside the 118 by 23 button, so press and release both hit it.
    harness::click(s.window(), s.x(s.button, 20), s.y(s.button, 10));
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], s.button);

    // MK_LBUTTON makes the move a drag with the button held, and x offset 200 is past the right
    // edge.
    harness::mouseDown(s.window(), s.x(s.button, 20), s.y(s.button, 10));
    harness::mouseMove(s.window(), s.x(s.button, 200), s.y(s.button, 10), MK_LBUTTON);
    harness::mouseUp(s.window(), s.x(s.button, 200), s.y(s.button, 10));
    EXPECT_EQ(senders.size(), 1u) << "released outside: no click";

    // Offset -20 is bar x 126, which is on the bar but left of the button's edge at 146.
    harness::mouseDown(s.window(), s.x(s.button, -20), s.y(s.button, 10));
    harness::mouseUp(s.window(), s.x(s.button, 20), s.y(s.button, 10));
    EXPECT_EQ(senders.size(), 1u) << "pressed outside: no click";

    // A double click adds two clicks, taking the count from 1 to 3. The second press is not
    // swallowed as a double-click message.
    harness::doubleClick(s.window(), s.x(s.button, 20), s.y(s.button, 10));
    EXPECT_EQ(senders.size(), 3u) << "a fast second click is a second click";
    EXPECT_FALSE(s.button->Pushed());
}

TEST(NavPanelButton, CaptionReadsBackAsSetAndRepaints) {
    NavForm f;
    SetBar s(f);
    s.button->SetCaption("   Get Wallpaper");
    EXPECT_EQ(s.button->Caption(), "   Get Wallpaper");
    // The caption area is the button rectangle inset by 4 pixels on each side, which for 118 by 23
    // gives {4, 4, 114, 19}.
    const RECT text{4, 4, 118 - 4, 23 - 4};
    const harness::Pixels p = s.shownNow(s.button);
    // A tolerance of 40 allows for smoothed glyph edges. More than 10 matching pixels means text
    // was drawn. shownNow forces no repaint, so this also shows that SetCaption invalidated the
    // button.
    EXPECT_GT(countNear(p, text, rgb(ui::clMaroon), 40), 10);
    s.button->SetCaption("");
    EXPECT_EQ(countNear(s.shownNow(s.button), text, rgb(ui::clMaroon), 40), 0);
}

TEST(NavPanelButton, GradientAndFontOfEachState) {
    NavForm f;
    SetBar s(f);
    TNavPanelButton* b = s.button;
    const RECT text{4, 4, 114, 19};
    // screenOf repaints the bar and its children and covers the whole bar. The at helper therefore
    // adds the button's Left and Top to reach button-relative pixels.
    harness::Pixels p = s.form.screenOf(s.window());
    auto at = [&](int x, int y) { return p.at(b->Left() + x, b->Top() + y); };
    EXPECT_EQ(at(1, 0), rgb(0x00F7E2CD)) << "normal: light blue at the top";
    // 23 rows, 23 bands: row 21 is the band before the last, which the separator covers.
    EXPECT_TRUE(harness::colourNear(at(1, 21), rgb(0x00F3A080), 8)) << "to the darker blue at the bottom";
    // Columns 1 and 117 check both ends of the grey last row (row 22 equals height - 1).
    EXPECT_EQ(at(1, 22), rgb(ui::clGray)) << "grey separator on the last row";
    EXPECT_EQ(at(117, 22), rgb(ui::clGray));

    // Hot: the mouse over it.
    NavForm::pointAt(s.window(), s.x(b, 60), s.y(b, 12));
    // This synthetic move is what marks the button hot. Placing the real cursor first keeps it hot
    // until the capture below.
    harness::mouseMove(s.window(), s.x(b, 60), s.y(b, 12));
    EXPECT_TRUE(b->MouseOver());
    // From here p is captured from the button alone, so p.at takes button-relative points
    // directly.
    p = s.shownNow(b);
    EXPECT_EQ(p.at(1, 0), rgb(0x00DBFBFF)) << "hot: light yellow";
    EXPECT_TRUE(harness::colourNear(p.at(1, 21), rgb(0x005FC8FB), 8)) << "to orange";
    // Finding no maroon and plenty of window-text pixels shows that the hot-track font replaced
    // the normal one, rather than being drawn over it.
    EXPECT_EQ(countNear(p, text, rgb(ui::clMaroon), 40), 0) << "hot font: window text, not maroon";
    EXPECT_GT(countNear(p, text, rgb(ui::clWindowText), 40), 10);

    // Pushed and dragged out: pushed gradient, normal font.
    harness::mouseDown(s.window(), s.x(b, 60), s.y(b, 12));
    // Pressing over the hot button switches to the pushed gradient at once, before any release.
    p = s.shownNow(b);
    EXPECT_EQ(p.at(1, 0), rgb(0x00389FDD)) << "pushed: selected colours upside down";
    EXPECT_TRUE(harness::colourNear(p.at(1, 21), rgb(0x00BBE2EA), 8));
    // Dragging out clears MouseOver but keeps Pushed. The pushed gradient stays, while the text
    // goes back to the normal, non-hot font.
    harness::mouseMove(s.window(), s.x(b, 200), s.y(b, 12), MK_LBUTTON);
    EXPECT_FALSE(b->MouseOver());
    EXPECT_TRUE(b->Pushed());
    p = s.shownNow(b);
    EXPECT_EQ(p.at(1, 0), rgb(0x00389FDD)) << "still pushed outside";
    EXPECT_GT(countNear(p, text, rgb(ui::clMaroon), 40), 10) << "with the normal font";
    // Releasing outside ends the press, and as the click test shows, fires no click.
    harness::mouseUp(s.window(), s.x(b, 200), s.y(b, 12));
    EXPECT_FALSE(b->Pushed());
}

TEST(NavPanelButton, SeparatorOnTopWhenAlignedToTheBottomAndNoneWithoutColour) {
    NavForm f;
    SetBar s(f);
    // Aligned to the bottom, the separator moves to row 0 and the last row loses it.
    s.button->SetAlign(ui::alBottom);
    harness::Pixels p = s.shownNow(s.button);
    EXPECT_EQ(p.at(5, 0), rgb(ui::clGray));
    EXPECT_NE(p.at(5, s.button->Height() - 1), rgb(ui::clGray));
    // With clNone no line is drawn, so row 0 shows the gradient's start colour.
    s.button->Colors().SetButtonSeparatorColor(ui::clNone);
    p = s.shownNow(s.button);
    EXPECT_EQ(p.at(5, 0), rgb(0x00F7E2CD));
}

TEST(NavPanelButton, ToggleGroups) {
    NavForm f;
    SetBar s(f);
    // The second button spans x 23 to 141, clear of the first at 146 to 264, so each click hits
    // one button only.
    TNavPanelButton* other = s.addButton(" Return to Previous", 23);
    s.button->SetDown(true);
    // With GroupIndex 0, SetDown(true) has no lasting effect.
    EXPECT_FALSE(s.button->Down()) << "group index 0 never stays down";

    // Both buttons share group 1, so at most one of them stays down.
    s.button->SetGroupIndex(1);
    other->SetGroupIndex(1);
    harness::click(s.window(), s.x(s.button, 10), s.y(s.button, 10));
    EXPECT_TRUE(s.button->Down());
    harness::click(s.window(), s.x(other, 10), s.y(other, 10));
    EXPECT_TRUE(other->Down());
    EXPECT_FALSE(s.button->Down()) << "the second releases the first";
    // While AllowAllUp is false, the last down button in a group cannot be clicked up.
    harness::click(s.window(), s.x(other, 10), s.y(other, 10));
    EXPECT_TRUE(other->Down()) << "clicking a down button again keeps it down";

    // The setting is made on one button and read back from the other.
    other->SetAllowAllUp(true);
    EXPECT_TRUE(s.button->AllowAllUp()) << "the group shares the setting";
    harness::click(s.window(), s.x(other, 10), s.y(other, 10));
    EXPECT_FALSE(other->Down()) << "with all-up the last one may be released";
}

TEST(NavPanelButton, HotTrackFontFollowsTheFont) {
    NavForm f;
    auto* b = ui::Create<TNavPanelButton>(f.form);
    // The hot colour is set before the normal font changes, to show that those changes do not
    // overwrite it.
    b->HotTrackFont().SetColor(ui::clWindowText);
    b->Font().SetName("Tahoma");
    b->Font().SetHeight(-11);
    b->Font().SetColor(ui::clMaroon);
    b->Font().SetStyle(ui::fsItalic);
    EXPECT_EQ(b->HotTrackFont().Name(), "Tahoma");
    EXPECT_EQ(b->HotTrackFont().Height(), -11);
    EXPECT_EQ(b->HotTrackFont().Color(), ui::clWindowText) << "colour preserved";
    // The style stays bold from the defaults, because hoPreserveStyle is on, even though the
    // normal font turned italic.
    EXPECT_EQ(b->HotTrackFont().Style(), ui::fsBold) << "style preserved";
    // Setting the options alone copies the font again. With only hoFollowFont, colour and style
    // now follow as well.
    b->SetHotTrackFontOptions(vorn::hoFollowFont);
    EXPECT_EQ(b->HotTrackFont().Color(), ui::clMaroon);
    EXPECT_EQ(b->HotTrackFont().Style(), ui::fsItalic);
    // With no options the link is cut, so a later font change is not copied.
    b->SetHotTrackFontOptions(0);
    b->Font().SetName("Arial");
    EXPECT_EQ(b->HotTrackFont().Name(), "Tahoma") << "without hoFollowFont nothing follows";
}

TEST(NavPanelButton, ErrorInOnClickLeavesTheButtonReleased) {
    NavForm f;
    SetBar s(f);
    s.button->OnClick = [](ui::TObject*) { throw ui::Exception("boom"); };
    // The press only makes the button Pushed; Click is then called directly, so the exception
    // reaches the test rather than the message loop.
    harness::mouseDown(s.window(), s.x(s.button, 10), s.y(s.button, 10));
    EXPECT_TRUE(s.button->Pushed());
    // The exception leaves Click, and Pushed is still cleared afterwards.
    EXPECT_THROW(s.button->Click(), ui::Exception);
    EXPECT_FALSE(s.button->Pushed());
    // Releasing outside ends the press without a click, so the throwing handler does not run
    // again.
    harness::mouseUp(s.window(), s.x(s.button, 200), s.y(s.button, 10));
}

TEST(NavPanelButton, DisabledButtonIgnoresTheMouse) {
    NavForm f;
    SetBar s(f);
    int clicks = 0;
    s.button->OnClick = [&](ui::TObject*) { ++clicks; };
    // A disabled button neither fires OnClick nor enters the Pushed state.
    s.button->SetEnabled(false);
    harness::click(s.window(), s.x(s.button, 10), s.y(s.button, 10));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(s.button->Pushed());
}

TEST(NavPanelButton, DropDownMenuOpensUnderTheButtonAndEndsThePress) {
    // Popup is overridden to record where the menu was asked to open and which component it was
    // opened for, instead of showing a real menu.
    struct RecordingMenu : ui::TPopupMenu {
        using TPopupMenu::TPopupMenu;
        void Popup(int x, int y) override {
            at.push_back({x, y});
            component = PopupComponent();
        }
        std::vector<POINT> at;
        ui::TComponent* component = nullptr;
    };
    NavForm f;
    SetBar s(f);
    auto* menu = ui::Create<RecordingMenu>(f.form);
    s.button->SetDropDownMenu(menu);
    int clicks = 0, closed = 0;
    s.button->OnClick = [&](ui::TObject*) { ++clicks; };
    s.button->OnDropDownClose = [&](ui::TObject*) { ++closed; };

    // The press alone opens the menu; no release is needed.
    harness::mouseDown(s.window(), s.x(s.button, 10), s.y(s.button, 10));
    ASSERT_EQ(menu->at.size(), 1u);
    // The expected position is the button's bottom-left corner in screen coordinates.
    const POINT corner = s.button->ClientToScreen({0, s.button->Height()});
    EXPECT_EQ(menu->at[0].x, corner.x);
    EXPECT_EQ(menu->at[0].y, corner.y);
    EXPECT_EQ(menu->component, s.button);
    // Popup has returned by this point, so OnDropDownClose has fired once, the press is over and
    // the mouse capture is gone.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(s.button->Pushed());
    EXPECT_NE(GetCapture(), s.window()) << "the press ended with the menu";
    harness::mouseUp(s.window(), s.x(s.button, 10), s.y(s.button, 10));
    EXPECT_EQ(clicks, 0) << "the menu took the click";

    // With right alignment, the x position moves to the button's bottom-right corner, one width
    // further along.
    menu->SetAlignment(ui::paRight);
    harness::mouseDown(s.window(), s.x(s.button, 10), s.y(s.button, 10));
    ASSERT_EQ(menu->at.size(), 2u);
    EXPECT_EQ(menu->at[1].x, corner.x + s.button->Width());
    harness::mouseUp(s.window(), s.x(s.button, 10), s.y(s.button, 10));

    // Deleting the menu notifies the button, which clears its pointer so it keeps no dangling
    // reference.
    delete menu;
    EXPECT_EQ(s.button->DropDownMenu(), nullptr) << "a destroyed menu is forgotten";
}

TEST(NavPanelButton, WithoutHotTrackTheMouseChangesNothing) {
    NavForm f;
    SetBar s(f);
    s.button->SetHotTrack(false);
    NavForm::pointAt(s.window(), s.x(s.button, 60), s.y(s.button, 12));
    harness::mouseMove(s.window(), s.x(s.button, 60), s.y(s.button, 12));
    // Even with the cursor over the button, the capture matches the normal state in both gradient
    // and font.
    const harness::Pixels p = s.shownNow(s.button);
    EXPECT_EQ(p.at(1, 0), rgb(0x00F7E2CD)) << "the normal gradient";
    EXPECT_GT(countNear(p, {4, 4, 114, 19}, rgb(ui::clMaroon), 40), 10) << "and the normal font";
}

TEST(NavPanelButton, ItsAcceleratorClicksItWhateverHasTheFocus) {
    NavForm f;
    SetBar s(f);
    // The & marks P as the accelerator of this button.
    TNavPanelButton* back = s.addButton(" Return to &Previous", 23);
    int clicks = 0;
    back->OnClick = [&](ui::TObject* sender) {
        // The check inside the handler confirms the accelerator clicks this button and not the
        // other one.
        EXPECT_EQ(sender, back);
        ++clicks;
    };
    // A tab-stop control elsewhere on the form takes the focus, so the key reaches the button
    // through the form and not as a message aimed at it.
    auto* focused = ui::Create<ui::TCustomControl>(f.form);
    focused->SetParent(f.form);
    focused->SetBounds(10, 60, 50, 20);
    focused->SetTabStop(true);
    harness::pumpFor(20);
    focused->SetFocus();
    // Lower-case 'p' matches the accelerator, so case does not matter.
    SendMessageW(focused->Handle(), WM_SYSCHAR, L'p', 0);
    EXPECT_EQ(clicks, 1) << "Alt+P";
    SendMessageW(focused->Handle(), WM_CHAR, L'P', 0);
    EXPECT_EQ(clicks, 2) << "a plain P, which the focused control doesn't take";
    // 'x' matches no accelerator. The same count after the disabled 'p' covers both cases.
    SendMessageW(focused->Handle(), WM_SYSCHAR, L'x', 0);
    back->SetEnabled(false);
    SendMessageW(focused->Handle(), WM_SYSCHAR, L'p', 0);
    EXPECT_EQ(clicks, 2) << "another letter, or a disabled button, does nothing";
}
