// The page control as the main window uses it (tabs hidden, pages switched
// from code, no border) and its other additions: disabled tabs closed to the
// mouse, right-click selection, letting go of a left page's window, per-tab
// hints and the tab painter.
#include "controls/navpane/nav_page_control.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/input.h"
#include "navpane_fixture.h"
#include "ui/controls/hint_info.h"

using namespace navpane_test;
using vorn::TNavPageControl;

namespace {

// The helper puts a 400 x 260 page control at (10,10) on the fixture form with the given client
// border. It adds four sheets owned by the form, then pumps messages so their windows exist.
struct Pages {
    explicit Pages(NavForm& f, int border = 4) {
        control = ui::Create<TNavPageControl>(f.form);
        control->SetParent(f.form);
        control->SetBounds(10, 10, 400, 260);
        control->SetClientBorderWidth(border);
        for (const char* caption : {"VORN Wall2", "VORN Hands", "Advertise", "About"}) {
            auto* sheet = ui::Create<ui::TTabSheet>(f.form);
            sheet->SetCaption(caption);
            sheet->SetPageControl(control);
            sheets.push_back(sheet);
        }
        harness::pumpFor(20);
    }
    std::vector<bool> shown() {
        std::vector<bool> result;
        // A sheet whose window has not been made counts as hidden.
        for (ui::TTabSheet* s : sheets) result.push_back(s->HandleAllocated() && IsWindowVisible(s->Handle()));
        return result;
    }
    void clickTab(int tab, harness::Button button = harness::Button::Left) {
        const RECT r = control->TabRect(tab);
        // The click lands on the centre of the tab's rectangle in the control's own coordinates.
        harness::click(control->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2, button);
    }
    TNavPageControl* control;
    std::vector<ui::TTabSheet*> sheets;
};

}  // namespace

// With HideAllTabs on, the tab strip holds no tabs, the active page stays active, and it is no tab
// stop. Code can still switch pages, and with border 0 the page fills the client area. Turning
// HideAllTabs off again brings no tab back: each sheet's TabVisible has to be set.
TEST(NavPageControl, HiddenTabsCodeSwitchesPagesThatFillTheControl) {
    NavForm f;
    Pages p(f, 0);
    p.control->SetTabPosition(ui::tpBottom);
    p.control->SetActivePage(p.sheets[3]);
    p.control->SetHideAllTabs(true);
    EXPECT_EQ(p.control->TabCount(), 0) << "no tab strip at all";
    EXPECT_EQ(p.control->ActivePage(), p.sheets[3]);
    EXPECT_FALSE(p.sheets[3]->TabStop()) << "the active page is no tab stop";
    EXPECT_EQ(p.shown(), (std::vector<bool>{false, false, false, true}));

    p.control->SetActivePage(p.sheets[1]);
    harness::pumpFor(20);
    EXPECT_EQ(p.shown(), (std::vector<bool>{false, true, false, false}));
    const RECT page = p.sheets[1]->BoundsRect();
    EXPECT_EQ(page.left, 0);
    EXPECT_EQ(page.top, 0);
    EXPECT_EQ(page.right, p.control->ClientWidth()) << "border 0: the page fills the control";
    EXPECT_EQ(page.bottom, p.control->ClientHeight());

    p.control->SetHideAllTabs(false);
    EXPECT_EQ(p.control->TabCount(), 0) << "turning it off shows no tab again";
    p.sheets[0]->SetTabVisible(true);
    EXPECT_EQ(p.control->TabCount(), 1);
}

// Sheets attached while HideAllTabs is on get no tab, even after the window is recreated.
// TCM_GETITEMCOUNT checks this on the native control itself.
TEST(NavPageControl, PagesAddedBeforeTheWindowShowNoTab) {
    NavForm f;
    auto* control = ui::Create<TNavPageControl>(f.form);
    control->SetHideAllTabs(true);
    control->SetParent(f.form);
    control->SetBounds(10, 10, 300, 200);
    for (const char* caption : {"A", "B"}) {
        auto* sheet = ui::Create<ui::TTabSheet>(f.form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(control);
    }
    control->RecreateWnd();
    harness::pumpFor(20);
    EXPECT_EQ(control->TabCount(), 0);
    EXPECT_EQ(SendMessageW(control->Handle(), TCM_GETITEMCOUNT, 0, 0), 0);
}

// A sheet attached after the tabs were hidden gets TabVisible false and no native tab, yet it can
// still be made the active page.
TEST(NavPageControl, PageAddedLaterGetsNoTabEither) {
    NavForm f;
    Pages p(f, 0);
    p.control->SetHideAllTabs(true);
    auto* late = ui::Create<ui::TTabSheet>(f.form);
    late->SetCaption("Late");
    late->SetPageControl(p.control);
    harness::pumpFor(30);
    EXPECT_FALSE(late->TabVisible());
    EXPECT_EQ(p.control->TabCount(), 0);
    EXPECT_EQ(SendMessageW(p.control->Handle(), TCM_GETITEMCOUNT, 0, 0), 0);
    p.control->SetActivePage(late);
    EXPECT_EQ(p.control->ActivePage(), late);
}

// A border of 2 instead of 4 widens the display rectangle by 2 on the left, right and bottom,
// clamped to the client area. The top is not compared.
TEST(NavPageControl, BorderWidthWidensThePageArea) {
    NavForm f;
    Pages standard(f, 4);
    const RECT wide = standard.control->DisplayRect();
    Pages narrow(f, 2);
    const RECT display = narrow.control->DisplayRect();
    EXPECT_EQ(display.left, std::max(0L, wide.left - 2));
    EXPECT_EQ(display.right, std::min<LONG>(narrow.control->ClientWidth(), wide.right + 2));
    EXPECT_EQ(display.bottom, std::min<LONG>(narrow.control->ClientHeight(), wide.bottom + 2));
}

// A click on the disabled page's tab leaves the first page active and fires no OnChange. The click
// on an enabled tab afterwards switches pages and fires OnChange once.
TEST(NavPageControl, DisabledPageTabIsClosedToTheMouse) {
    NavForm f;
    Pages p(f);
    p.sheets[2]->SetEnabled(false);
    int changes = 0;
    p.control->OnChange = [&](ui::TObject*) { ++changes; };
    p.clickTab(2);
    harness::pumpFor(20);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[0]);
    p.clickTab(1);
    harness::pumpFor(20);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[1]);
    EXPECT_EQ(changes, 1);
}

// By default a right click selects nothing. With RightClickSelect on, an OnChanging that sets the
// flag to false refuses the switch. When it allows the switch, the page changes and OnChange fires
// once.
TEST(NavPageControl, RightClickSelectsOnlyWhenAsked) {
    NavForm f;
    Pages p(f);
    p.clickTab(2, harness::Button::Right);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[0]);
    p.control->SetRightClickSelect(true);
    bool allow = false;
    p.control->OnChanging = [&](ui::TObject*, bool& a) { a = allow; };
    p.clickTab(2, harness::Button::Right);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[0]) << "the change query refused";
    allow = true;
    int changes = 0;
    p.control->OnChange = [&](ui::TObject*) { ++changes; };
    p.clickTab(2, harness::Button::Right);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[2]);
    EXPECT_EQ(changes, 1);
}

// With ReduceMemoryUse on, leaving a page destroys its window and the windows of its children.
// Coming back makes them again and shows the page.
TEST(NavPageControl, ReduceMemoryUseLetsGoOfTheLeftPage) {
    NavForm f;
    Pages p(f);
    auto* child = ui::Create<ui::TCustomControl>(f.form);
    child->SetParent(p.sheets[0]);
    child->SetBounds(5, 5, 50, 20);
    harness::pumpFor(20);
    ASSERT_TRUE(p.sheets[0]->HandleAllocated());
    p.control->SetReduceMemoryUse(true);
    p.clickTab(1);
    harness::pumpFor(20);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[1]);
    EXPECT_FALSE(p.sheets[0]->HandleAllocated()) << "the window of the page left is gone";
    EXPECT_FALSE(child->HandleAllocated());
    p.clickTab(0);
    harness::pumpFor(20);
    EXPECT_TRUE(p.sheets[0]->HandleAllocated() && IsWindowVisible(p.sheets[0]->Handle()));
    EXPECT_TRUE(child->HandleAllocated()) << "made again with its children";
}

// Hints for tab 1 depend on the hint source. hsDefault keeps the incoming string, hsForceMain
// takes the control's hint, and hsForceChildren takes the part of the page's hint before '|'. The
// two Prefer sources take their preferred hint, and the last check shows hsPreferMain falling back
// to the page's hint when the control's is empty.
TEST(NavPageControl, TabHintsFromTheChosenSource) {
    NavForm f;
    Pages p(f);
    p.control->SetHint("main");
    p.sheets[1]->SetHint("page two|long");
    const RECT tab1 = p.control->TabRect(1);
    auto hintAtTab1 = [&](vorn::THintSource source) {
        p.control->SetHintSource(source);
        ui::THintInfo info;
        info.HintControl = p.control;
        info.CursorPos = {(tab1.left + tab1.right) / 2, (tab1.top + tab1.bottom) / 2};
        info.HintStr = "default";
        p.control->HintShowing(info);
        return info.HintStr;
    };
    EXPECT_EQ(hintAtTab1(vorn::hsDefault), "default");
    EXPECT_EQ(hintAtTab1(vorn::hsForceMain), "main");
    EXPECT_EQ(hintAtTab1(vorn::hsForceChildren), "page two");
    EXPECT_EQ(hintAtTab1(vorn::hsPreferMain), "main");
    EXPECT_EQ(hintAtTab1(vorn::hsPreferChildren), "page two");
    p.control->SetHint("");
    EXPECT_EQ(hintAtTab1(vorn::hsPreferMain), "page two");
}

TEST(NavPageControl, PainterDrawsEachTabWithItsPage) {
    struct Recorder : vorn::TTabControlPainter {
        using TTabControlPainter::TTabControlPainter;
        // The recorder logs each caption with * for the active tab and - for a disabled one, then
        // fills the tab green so the capture can find its paint.
        void DrawTab(TNavPageControl*, ui::TCanvas& canvas, ui::TCustomImageList*, int, const std::string& caption,
                     const RECT& rect, bool active, bool enabled) override {
            drawn.push_back(caption + (active ? "*" : "") + (enabled ? "" : "-"));
            canvas.Brush().SetColor(0x00FF00);
            canvas.FillRect(rect);
        }
        std::vector<std::string> drawn;
    };
    NavForm f;
    Pages p(f);
    p.sheets[1]->SetTabVisible(false);
    p.sheets[3]->SetEnabled(false);
    auto* painter = ui::Create<Recorder>(f.form);
    p.control->SetTabPainter(painter);
    // After SetTabPainter, the painter reports one control in its ControlCount.
    EXPECT_EQ(painter->ControlCount(), 1);
    // Capturing the control's window makes it paint, so the recorder's DrawTab calls happen here.
    const harness::Pixels pixels = f.screenOf(p.control->Handle());
    // The platform draws the active tab last; the set of tabs is what counts.
    std::vector<std::string> drawn = painter->drawn;
    // A tab can be drawn more than once, in whatever order the platform picks, so the list is
    // sorted and duplicates are dropped. The hidden second sheet is absent.
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"About-", "Advertise", "VORN Wall2*"}));
    const RECT tab0 = p.control->TabRect(0);
    EXPECT_GT(countNear(pixels, tab0, RGB(0, 255, 0)), 20);
    delete painter;
    // Deleting the painter clears the control's TabPainter pointer.
    EXPECT_EQ(p.control->TabPainter(), nullptr) << "a destroyed painter is forgotten";
}

// With HandleGlobalTab on, Ctrl+Tab typed into another control on the form moves to the next
// enabled page, wrapping round, and Shift goes back. Starting from page 1 and skipping the
// disabled page 2, the order is 3, 0, then backwards 3, 1, 0: five changes. A form with KeyPreview
// on keeps the key, and nothing happens once HandleGlobalTab is off again.
TEST(NavPageControl, CtrlTabAnywhereInTheWindowSwitchesPages) {
    NavForm f;
    Pages p(f);
    p.sheets[2]->SetEnabled(false);
    p.control->SetActivePage(p.sheets[1]);
    auto* elsewhere = ui::Create<ui::TCustomControl>(f.form);
    elsewhere->SetParent(f.form);
    elsewhere->SetBounds(420, 10, 20, 20);
    harness::pumpFor(20);
    int changes = 0;
    p.control->OnChange = [&](ui::TObject*) { ++changes; };

    // Ctrl (and Shift) held as the thread's key state says, Tab typed into
    // a control outside the page control.
    auto ctrlTab = [&](bool shift) {
        // The thread's keyboard state is set so Ctrl, and Shift when asked, read as down while the
        // posted WM_KEYDOWN is handled. Both keys are released again after pumping, so no modifier
        // stays down for later steps.
        BYTE keys[256]{};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        PostMessageW(elsewhere->Handle(), WM_KEYDOWN, VK_TAB, 0);
        harness::pumpFor(30);
        keys[VK_CONTROL] = 0;
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
    };
    ctrlTab(false);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[1]) << "not asked for: nothing happens";

    p.control->SetHandleGlobalTab(true);
    ctrlTab(false);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[3]) << "Ctrl+Tab goes to the next page, past the disabled one";
    ctrlTab(false);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[0]) << "wrapping round";
    ctrlTab(true);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[3]) << "Ctrl+Shift+Tab goes to the previous page";
    ctrlTab(true);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[1]) << "the disabled page is skipped";
    ctrlTab(true);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[0]);
    EXPECT_EQ(changes, 5);

    f.form->SetKeyPreview(true);
    ctrlTab(true);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[0]) << "a form that previews keys keeps them";
    f.form->SetKeyPreview(false);
    p.control->SetHandleGlobalTab(false);
    ctrlTab(true);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[0]);
}

// With sheet 1's tab hidden, tab indices count only visible tabs: tab 1 is sheet 2 and tab 2 is
// sheet 3. This mapping must hold for clicks, hints and global tab switching alike.
TEST(NavPageControl, HiddenTabsMapToTheirPagesAndEveryUserSwitchLetsGoOfTheLeftPage) {
    NavForm f;
    Pages p(f);
    p.sheets[1]->SetTabVisible(false);  // tab 1 is now the page "Advertise"
    harness::pumpFor(20);
    p.control->SetReduceMemoryUse(true);
    p.control->SetRightClickSelect(true);
    p.clickTab(1, harness::Button::Right);
    harness::pumpFor(20);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[2]) << "the page of the tab clicked";
    // A switch by right click releases the window of the page left, just as a left click does
    // under ReduceMemoryUse.
    EXPECT_FALSE(p.sheets[0]->HandleAllocated()) << "the page left by a right-click lets go of its window";

    p.sheets[3]->SetHint("about page");
    p.control->SetHintSource(vorn::hsForceChildren);
    const RECT tab2 = p.control->TabRect(2);
    ui::THintInfo info;
    info.HintControl = p.control;
    info.CursorPos = {(tab2.left + tab2.right) / 2, (tab2.top + tab2.bottom) / 2};
    p.control->HintShowing(info);
    EXPECT_EQ(info.HintStr, "about page") << "the hint of the page whose tab is under the pointer";

    // SelectGlobalTabPage(false) moves forward from sheet 2 to sheet 3, returns true, and releases
    // sheet 2's window.
    EXPECT_TRUE(p.control->SelectGlobalTabPage(false));
    harness::pumpFor(20);
    EXPECT_EQ(p.control->ActivePage(), p.sheets[3]);
    EXPECT_FALSE(p.sheets[2]->HandleAllocated()) << "the page left by Ctrl+Tab lets go of its window";
}
