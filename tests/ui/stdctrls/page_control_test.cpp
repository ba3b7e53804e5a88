// The page control and the tab control in real windows: switching pages by
// tab click and from code shows exactly the active sheet, OnChanging can
// refuse, hidden tabs leave the pages the whole area, tabs at the bottom,
// the display-area hook, owner-drawn tabs read back from the screen, page
// order and removal, a page whose window was let go, and the plain tab strip.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "harness/input.h"
#include "harness/screen.h"
#include "harness/wait.h"
#include "ui/forms/form.h"
#include "ui/graphics/image_list.h"
#include "ui/stdctrls/page_control.h"

using namespace ui;
using namespace harness;

namespace {

// Builds a form holding a page control and three sheets captioned One, Two and Three, in that
// order. The form is the owner of each component made here, and the destructor deletes the form.
struct PageForm {
    using Maker = std::function<TPageControl*(TComponent* owner)>;
    explicit PageForm(const Maker& make = nullptr) {
        form = new TForm(nullptr);
        form->SetBounds(80, 80, 420, 360);
        // A Maker lets a test put in a derived page control. Without one, a plain TPageControl is
        // used.
        pages = make ? make(form) : new TPageControl(form);
        pages->SetParent(form);
        pages->SetBounds(10, 10, 320, 260);
        for (const char* caption : {"One", "Two", "Three"}) {
            auto* sheet = new TTabSheet(form);
            sheet->SetCaption(caption);
            sheet->SetPageControl(pages);
            sheets.push_back(sheet);
        }
        form->Show();
        // Pumps messages after Show so the windows have been created and laid out before a test
        // reads them.
        pumpFor(30);
    }
    ~PageForm() { delete form; }
    HWND window() { return pages->Handle(); }
    // Clicks the centre of the tab's rectangle in the page control's client coordinates. For
    // example, a rect of (2,2,40,22) is clicked at (21,12).
    void clickTab(int tab) {
        const RECT r = pages->TabRect(tab);
        click(window(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Which sheets' windows are on show.
    std::vector<bool> shown() {
        std::vector<bool> result;
        // A sheet counts as shown only if it already has a window and that window is visible.
        // HandleAllocated is checked first, so a sheet without a window reads false without one
        // being created.
        for (TTabSheet* sheet : sheets) result.push_back(sheet->HandleAllocated() && IsWindowVisible(sheet->Handle()));
        return result;
    }
    // Reads the selection from the native tab window rather than the component, so the tests check
    // that both agree.
    int windowSelection() { return static_cast<int>(SendMessageW(window(), TCM_GETCURSEL, 0, 0)); }
    TForm* form;
    TPageControl* pages;
    std::vector<TTabSheet*> sheets;
};

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST(PageControlSwitching, OnlyTheActivePageIsShownAndFillsTheDisplayArea) {
    PageForm f;
    EXPECT_EQ(f.pages->ActivePage(), f.sheets[0]) << "the first page is active";
    EXPECT_EQ(f.shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(f.pages->TabCount(), 3);
    EXPECT_EQ(f.pages->Tab(1).caption, "Two");

    std::vector<std::string> log;
    // The log records the order of events, and each handler reads ActivePage at the moment it
    // runs.
    f.pages->OnChanging = [&](TObject*, bool&) { log.push_back("changing from " + f.pages->ActivePage()->Caption()); };
    f.pages->OnChange = [&](TObject*) { log.push_back("change to " + f.pages->ActivePage()->Caption()); };
    f.sheets[1]->OnShow = [&](TObject*) { log.push_back("show Two"); };
    f.sheets[0]->OnHide = [&](TObject*) { log.push_back("hide One"); };

    f.clickTab(1);
    EXPECT_EQ(f.pages->ActivePage(), f.sheets[1]);
    EXPECT_EQ(f.pages->ActivePageIndex(), 1);
    EXPECT_EQ(f.shown(), (std::vector<bool>{false, true, false}));
    // A tab click asks OnChanging while the old page is still active, hides the old page, shows
    // the new one, and then reports OnChange.
    EXPECT_EQ(log, (std::vector<std::string>{"changing from One", "hide One", "show Two", "change to Two"}));
    EXPECT_TRUE(sameRect(f.sheets[1]->BoundsRect(), f.pages->DisplayRect()));

    // From code: no events, the tab follows.
    log.clear();
    // Switching pages from code fires neither event, yet the native selection still moves to tab
    // 2.
    f.pages->SetActivePageIndex(2);
    EXPECT_EQ(f.shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(f.windowSelection(), 2);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(sameRect(f.sheets[2]->BoundsRect(), f.pages->DisplayRect()));

    // As the user would, with the question and the report.
    f.pages->SelectNextPage(true);
    EXPECT_EQ(f.pages->ActivePage(), f.sheets[0]);
    EXPECT_EQ(log, (std::vector<std::string>{"changing from Three", "change to One"}));
}

TEST(PageControlSwitching, OnChangingCanRefuse) {
    PageForm f;
    int changes = 0;
    // Setting allow to false refuses the change. Neither the click nor SelectNextPage moves the
    // page, the native selection goes back to 0, and OnChange never runs.
    f.pages->OnChanging = [](TObject*, bool& allow) { allow = false; };
    f.pages->OnChange = [&](TObject*) { ++changes; };
    f.clickTab(2);
    EXPECT_EQ(f.pages->ActivePage(), f.sheets[0]);
    EXPECT_EQ(f.shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(f.windowSelection(), 0);
    f.pages->SelectNextPage(true);
    EXPECT_EQ(f.pages->ActivePage(), f.sheets[0]);
    EXPECT_EQ(changes, 0);
}

TEST(PageControlTabs, HiddenTabsLeaveThePagesTheWholeArea) {
    PageForm f;
    const RECT withTabs = f.sheets[0]->BoundsRect();
    // The top of the page lies below the tab strip.
    ASSERT_GT(withTabs.top, 12) << "below the tab strip";

    // One hidden tab: the others keep their pages.
    f.sheets[1]->SetTabVisible(false);
    EXPECT_EQ(f.pages->TabCount(), 2);
    EXPECT_EQ(f.sheets[1]->TabIndex(), -1);
    EXPECT_EQ(f.sheets[2]->TabIndex(), 1);
    EXPECT_EQ(f.pages->PageForTab(1), f.sheets[2]);
    f.clickTab(1);
    EXPECT_EQ(f.pages->ActivePage(), f.sheets[2]);

    // With every tab hidden, no native items remain. The page then takes the client area less the
    // same border on all four sides, and its left edge is unchanged.
    for (TTabSheet* sheet : f.sheets) sheet->SetTabVisible(false);
    EXPECT_EQ(f.pages->TabCount(), 0);
    EXPECT_EQ(SendMessageW(f.window(), TCM_GETITEMCOUNT, 0, 0), 0);
    const RECT without = f.sheets[2]->BoundsRect();
    const LONG border = without.left;
    EXPECT_LT(without.top, withTabs.top);
    EXPECT_EQ(without.top, border) << "the same border on every side, no strip";
    EXPECT_EQ(f.pages->ClientWidth() - without.right, border);
    EXPECT_EQ(f.pages->ClientHeight() - without.bottom, border);
    EXPECT_EQ(without.left, withTabs.left);

    // Code still switches pages.
    f.pages->SetActivePage(f.sheets[0]);
    EXPECT_EQ(f.shown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(sameRect(f.sheets[0]->BoundsRect(), without));

    // Showing one tab again brings the strip back along with the original page bounds. That tab is
    // the only one, so it is native selection 0.
    f.sheets[0]->SetTabVisible(true);
    EXPECT_TRUE(sameRect(f.sheets[0]->BoundsRect(), withTabs));
    EXPECT_EQ(f.windowSelection(), 0);
}

TEST(PageControlTabs, TabsAtTheBottomPutThePagesAboveThem) {
    PageForm f;
    const RECT top = f.sheets[0]->BoundsRect();
    f.pages->SetActivePage(f.sheets[1]);
    // Moving the tabs to the bottom puts the strip under the page. The page moves up and keeps its
    // height.
    f.pages->SetTabPosition(tpBottom);
    EXPECT_TRUE(GetWindowLongW(f.window(), GWL_STYLE) & TCS_BOTTOM);
    const RECT page = f.sheets[1]->BoundsRect();
    const RECT tab = f.pages->TabRect(0);
    EXPECT_GE(tab.top, page.bottom);
    EXPECT_LT(page.top, top.top);
    EXPECT_EQ(page.bottom - page.top, top.bottom - top.top);
    EXPECT_EQ(f.shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(f.windowSelection(), 1);
    EXPECT_EQ(SendMessageW(f.window(), TCM_GETITEMCOUNT, 0, 0), 3);

    // Hidden tabs at the bottom leave no strip either.
    for (TTabSheet* sheet : f.sheets) sheet->SetTabVisible(false);
    const RECT whole = f.sheets[1]->BoundsRect();
    // With no tabs at the bottom either, the bottom border equals the top one.
    EXPECT_EQ(f.pages->ClientHeight() - whole.bottom, whole.top);
}

namespace {

// A page control whose pages reach `widen` pixels further on every side.
class WidePages : public TPageControl {
public:
    WidePages(TComponent* owner, int widen) : TPageControl(owner), widen_(widen) {}

protected:
    // Grows the display rect by widen_ on each side. With widen_ 4, a rect (4,30,316,256) becomes
    // (0,26,320,260).
    void AdjustDisplayRect(RECT& rect) override { InflateRect(&rect, widen_, widen_); }

private:
    int widen_;
};

}  // namespace

TEST(PageControlTabs, ADerivedControlAdjustsTheDisplayArea) {
    PageForm standard;
    // Both forms are identical except for the control class, so their sheet bounds must differ by
    // exactly 4 on every side, with tabs and without.
    PageForm wide([](TComponent* owner) { return new WidePages(owner, 4); });
    auto expectWidened = [](const RECT& normal, const RECT& widened) {
        EXPECT_EQ(widened.left, normal.left - 4);
        EXPECT_EQ(widened.top, normal.top - 4);
        EXPECT_EQ(widened.right, normal.right + 4);
        EXPECT_EQ(widened.bottom, normal.bottom + 4);
    };
    expectWidened(standard.sheets[0]->BoundsRect(), wide.sheets[0]->BoundsRect());
    // Without tabs too: widened by the standard border, pages cover the control.
    for (PageForm* f : {&standard, &wide})
        for (TTabSheet* sheet : f->sheets) sheet->SetTabVisible(false);
    expectWidened(standard.sheets[0]->BoundsRect(), wide.sheets[0]->BoundsRect());
}

namespace {

// Records each DrawTab call as the tab's caption, plus " active" for the active tab. It fills the
// active tab red and the others blue.
class PaintedTabs : public TPageControl {
public:
    using TPageControl::TPageControl;
    std::vector<std::string> drawn;

protected:
    void DrawTab(int tabIndex, const RECT& rect, bool active) override {
        // PageForTab maps the tab index to its sheet, which gives the caption.
        drawn.push_back(PageForTab(tabIndex)->Caption() + (active ? " active" : ""));
        Canvas().Brush().SetColor(active ? clRed : clBlue);
        Canvas().FillRect(rect);
    }
};

}  // namespace

TEST(PageControlTabs, OwnerDrawnTabsAreDrawnByTheControl) {
    PaintedTabs* painted = nullptr;
    PageForm f([&](TComponent* owner) { return painted = new PaintedTabs(owner); });
    // Owner draw is switched on by the TCS_OWNERDRAWFIXED style of the native window.
    painted->SetOwnerDraw(true);
    EXPECT_TRUE(GetWindowLongW(f.window(), GWL_STYLE) & TCS_OWNERDRAWFIXED);
    // The list is cleared and then a paint is forced with Invalidate and Update, so drawn holds
    // only this paint's calls. It is sorted because the drawing order is not checked.
    painted->drawn.clear();
    painted->Invalidate();
    painted->Update();
    std::sort(painted->drawn.begin(), painted->drawn.end());
    EXPECT_EQ(painted->drawn, (std::vector<std::string>{"One active", "Three", "Two"}));
    // The pixels are read from the screen. The centre of the active tab 0 must be near red, and
    // the centre of tab 2 near blue.
    const Pixels pixels = captureClient(f.window());
    const RECT active = painted->TabRect(0);
    const RECT other = painted->TabRect(2);
    EXPECT_TRUE(
        colourNear(pixels.at((active.left + active.right) / 2, (active.top + active.bottom) / 2), RGB(255, 0, 0)));
    EXPECT_TRUE(colourNear(pixels.at((other.left + other.right) / 2, (other.top + other.bottom) / 2), RGB(0, 0, 255)));
}

TEST(PageControlPages, OrderRemovalAndALetGoWindow) {
    PageForm f;
    // Moving Three to index 0 gives the order Three, One, Two. One is still active and now sits at
    // index 1, so the native selection moves to 1.
    f.sheets[2]->SetPageIndex(0);
    EXPECT_EQ(f.pages->Pages(0), f.sheets[2]);
    EXPECT_EQ(f.sheets[0]->PageIndex(), 1);
    EXPECT_EQ(f.pages->Tab(0).caption, "Three");
    EXPECT_EQ(f.pages->ActivePage(), f.sheets[0]);
    EXPECT_EQ(f.windowSelection(), 1) << "the active page's tab moved with it";

    // A caption change reaches the tab text at once.
    f.sheets[0]->SetCaption("First");
    EXPECT_EQ(f.pages->Tab(1).caption, "First");

    // A page whose window was let go gets a new one when shown again.
    f.pages->SetActivePage(f.sheets[1]);
    // One is hidden when its window is destroyed. Activating it again creates a new window that is
    // visible and whose parent is the page control's window.
    f.sheets[0]->DestroyHandle();
    EXPECT_FALSE(f.sheets[0]->HandleAllocated());
    f.pages->SetActivePage(f.sheets[0]);
    ASSERT_TRUE(f.sheets[0]->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(f.sheets[0]->Handle()));
    EXPECT_EQ(GetParent(f.sheets[0]->Handle()), f.window());

    // Deleting the active page activates another; its tab goes.
    delete f.sheets[0];
    f.sheets.erase(f.sheets.begin());
    EXPECT_EQ(f.pages->PageCount(), 2);
    EXPECT_EQ(f.pages->TabCount(), 2);
    ASSERT_NE(f.pages->ActivePage(), nullptr);
    EXPECT_TRUE(IsWindowVisible(f.pages->ActivePage()->Handle()));
    EXPECT_EQ(f.windowSelection(), f.pages->ActivePage()->TabIndex());

    // A page moved to no page control leaves it.
    f.sheets[0]->SetPageControl(nullptr);
    EXPECT_EQ(f.pages->PageCount(), 1);
    EXPECT_EQ(f.pages->ActivePage(), f.sheets[1]);
    EXPECT_EQ(f.sheets[0]->PageControl(), nullptr);
}

TEST(PageControlTabs, TabsShowThePagesImages) {
    PageForm f;
    auto* images = new TImageList(f.form);
    // A sheet's image index shows up in its native tab item. A sheet whose index was never set
    // reads -1.
    f.pages->SetImages(images);
    f.sheets[1]->SetImageIndex(3);
    auto imageOf = [&](int tab) {
        TCITEMW item{};
        item.mask = TCIF_IMAGE;
        // Asks the native tab control for the item's image only, through the TCIF_IMAGE mask.
        SendMessageW(f.window(), TCM_GETITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
        return item.iImage;
    };
    EXPECT_EQ(imageOf(1), 3);
    EXPECT_EQ(imageOf(0), -1);
    EXPECT_EQ(SendMessageW(f.window(), TCM_GETIMAGELIST, 0, 0), reinterpret_cast<LRESULT>(images->Handle()));
    // Deleting the image list clears Images and removes the list from the native window.
    delete images;
    EXPECT_EQ(f.pages->Images(), nullptr);
    EXPECT_EQ(SendMessageW(f.window(), TCM_GETIMAGELIST, 0, 0), 0);
}

// A tab strip built from a string list, with no sheets. A client-aligned child fills DisplayRect.
TEST(TabControl, TabsFromStringsAndTheContentArea) {
    TForm* form = new TForm(nullptr);
    form->SetBounds(80, 80, 400, 300);
    auto* tabs = new TTabControl(form);
    tabs->SetParent(form);
    tabs->SetBounds(10, 10, 300, 200);
    auto* content = new TWinControl(form);
    content->SetAlign(alClient);
    content->SetParent(tabs);
    for (const char* text : {"Alpha", "Beta", "Gamma"}) tabs->Tabs().Add(text);
    form->Show();
    pumpFor(30);
    EXPECT_EQ(tabs->TabCount(), 3);
    EXPECT_EQ(tabs->TabIndex(), 0);
    EXPECT_TRUE(sameRect(content->BoundsRect(), tabs->DisplayRect()));

    int changes = 0;
    tabs->OnChange = [&](TObject*) { ++changes; };
    const RECT r = tabs->TabRect(2);
    // Clicking tab 2 selects it and fires OnChange once. The hit test at the same point also
    // returns 2.
    click(tabs->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(tabs->TabIndex(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tabs->IndexOfTabAt((r.left + r.right) / 2, (r.top + r.bottom) / 2), 2);

    // Deleting the selected last tab moves the selection to the new last tab, 1. Clearing all tabs
    // leaves -1, and the content moves up where the strip was.
    tabs->Tabs().Delete(2);
    EXPECT_EQ(tabs->TabCount(), 2);
    EXPECT_EQ(tabs->TabIndex(), 1);
    tabs->Tabs().Clear();
    EXPECT_EQ(tabs->TabIndex(), -1);
    EXPECT_LT(content->Top(), 10) << "no strip without tabs";
    // The form has no owner, so the test deletes it, and with it the tabs and content it owns.
    delete form;
}
