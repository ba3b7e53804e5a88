// Popup menus on show under Wine: owner drawing, the OnPopup rebuild, the
// chosen item's click after the menu closed, sub-menus filled as they open,
// hints and accelerator letters. Menus are driven by MenuDriver (see there
// for what works under Wine).
#include "ui/menus/popup_menu.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "harness/test_window.h"
#include "harness/wait.h"
#include "menu_driver.h"
#include "ui/controls/control.h"
#include "ui/core/seams.h"
#include "ui/graphics/canvas.h"
#include "ui/menus/menu_dispatch.h"

using namespace ui;
using menutest::MenuDriver;

namespace {

class PopupMenuTest : public testing::Test {
protected:
    // The menu expects a foreground window of this thread, and any messages still pending are
    // handled before the test starts.
    void SetUp() override {
        // The menu opens over a window of this thread in the foreground, as
        // a context menu does.
        SetForegroundWindow(window.handle());
        harness::pumpPending();
    }

    TMenuItem* add(TMenuItem* parent, const std::string& caption) {
        auto* item = Create<TMenuItem>(&form);
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    }

    // Opens the menu with the driver armed; fails the test when the driver
    // did not get through its steps.
    void popupDriven(std::vector<MenuDriver::Step> steps) {
        MenuDriver driver(std::move(steps));
        menu->Popup(120, 100);
        // timedOut means the driver closed the menu itself with EndMenu, and stepsDone then tells
        // how far it got.
        EXPECT_FALSE(driver.timedOut()) << "the menu was closed by the time-out after step " << driver.stepsDone();
        EXPECT_TRUE(driver.finished());
    }

    harness::TestWindow window{300, 200, 50, 50};
    TComponent form{nullptr};
    TPopupMenu* menu = Create<TPopupMenu>(&form);
};

struct DrawCall {
    RECT rect;
    bool selected;
};

// OnMeasureItem receives the framework's proposed size and changes the height to 30; OnDrawItem
// then gets a rect 30 pixels high.
TEST_F(PopupMenuTest, OwnerDrawnItemsAskTheirHandlers) {
    menu->SetOwnerDraw(true);
    TMenuItem* first = add(menu->Items(), "First");
    add(menu->Items(), "Second");  // drawn the framework's way
    int proposedWidth = -1, proposedHeight = -1;
    first->OnMeasureItem = [&](TObject* sender, TCanvas&, int& width, int& height) {
        EXPECT_EQ(sender, first);
        proposedWidth = width;
        proposedHeight = height;
        height = 30;
    };
    std::vector<DrawCall> draws;
    first->OnDrawItem = [&](TObject* sender, TCanvas& canvas, const RECT& rect, bool selected) {
        EXPECT_EQ(sender, first);
        canvas.Brush().SetColor(clRed);
        canvas.FillRect(rect);
        draws.push_back({rect, selected});
    };
    auto selectedDrawn = [&] {
        for (const DrawCall& d : draws)
            if (d.selected) return true;
        return false;
    };
    popupDriven({
        [&](HWND w) {
            // Returning false keeps this step for the next timer tick, until the menu has been
            // drawn at least once.
            if (draws.empty()) return false;
            menutest::postKey(w, VK_DOWN);  // selects the first item
            return true;
        },
        [&](HWND w) {
            // The second step waits until a drawing with selected set has happened, and only then
            // closes the menu.
            if (!selectedDrawn()) return false;
            menutest::postKey(w, VK_ESCAPE);
            return true;
        },
    });
    // The framework's measure came first, the handler adjusted it, and the
    // platform used the adjusted height.
    EXPECT_GT(proposedWidth, 0);
    EXPECT_GT(proposedHeight, 0);
    ASSERT_FALSE(draws.empty());
    EXPECT_FALSE(draws.front().selected);
    EXPECT_EQ(draws.front().rect.bottom - draws.front().rect.top, 30);
    EXPECT_TRUE(selectedDrawn());
}

// The chosen item's OnClick does not run inside Popup but after it returns; WAIT_UNTIL allows up
// to 2000 ms for it to run.
TEST_F(PopupMenuTest, ChosenItemClickRunsAfterPopupReturns) {
    add(menu->Items(), "A");
    TMenuItem* b = add(menu->Items(), "B");
    add(menu->Items(), "C");
    TObject* clicked = nullptr;
    b->OnClick = [&](TObject* sender) { clicked = sender; };
    popupDriven({[&](HWND w) {
        menutest::postKey(w, VK_DOWN);
        // The first VK_DOWN selects A and the second selects B, which VK_RETURN then chooses.
        menutest::postKey(w, VK_DOWN);
        menutest::postKey(w, VK_RETURN);
        return true;
    }});
    EXPECT_EQ(clicked, nullptr) << "the click ran inside the menu loop";
    WAIT_UNTIL(clicked != nullptr, 2000);
    EXPECT_EQ(clicked, b);
}

// OnPopup runs each time the menu opens, before it is shown, and builds 1 + 2 * openings items, so
// 3 on the first opening and 5 on the second; the shown HMENU has to reflect the new items.
TEST_F(PopupMenuTest, MenuRebuiltInOnPopupShowsItsNewItems) {
    int openings = 0;
    std::vector<TMenuItem*> built;
    menu->OnPopup = [&](TObject* sender) {
        EXPECT_EQ(sender, menu);
        menu->Items()->Clear();
        built.clear();
        ++openings;
        for (int i = 0; i < 1 + 2 * openings; ++i)
            built.push_back(add(menu->Items(), "Opening " + std::to_string(openings) + " item " + std::to_string(i)));
    };
    for (int expected : {3, 5}) {
        int shownCount = -1;
        std::wstring firstCaption;
        popupDriven({[&](HWND w) {
            HMENU shown = menutest::shownMenu(w);
            shownCount = GetMenuItemCount(shown);
            wchar_t text[64] = {};
            GetMenuStringW(shown, 0, text, 64, MF_BYPOSITION);
            firstCaption = text;
            menutest::postKey(w, VK_ESCAPE);
            return true;
        }});
        EXPECT_EQ(shownCount, expected);
        EXPECT_EQ(firstCaption, L"Opening " + std::to_wstring(openings) + L" item 0");
    }
}

// sub's OnClick runs once when the sub-menu opens and replaces the placeholder with three fresh
// items.
TEST_F(PopupMenuTest, SubMenuIsFilledByItsClickWhenItOpens) {
    add(menu->Items(), "Top");
    TMenuItem* sub = add(menu->Items(), "Sub");
    add(sub, "placeholder");
    TMenuItem* fresh = nullptr;
    TObject* clicked = nullptr;
    int fills = 0;
    sub->OnClick = [&](TObject*) {
        ++fills;
        sub->Clear();
        add(sub, "fresh 1");
        fresh = add(sub, "fresh 2");
        add(sub, "fresh 3");
        fresh->OnClick = [&](TObject* sender) { clicked = sender; };
    };
    int shownCount = -1;
    popupDriven({
        [&](HWND w) {
            menutest::postKey(w, VK_DOWN);
            menutest::postKey(w, VK_DOWN);
            menutest::postKey(w, VK_RIGHT);  // opens "Sub"
            return true;
        },
        [&](HWND w) {
            // The windows are listed topmost first, so once there are two of them, w is the
            // sub-menu's window.
            if (menutest::openMenuWindows().size() < 2) return false;
            shownCount = GetMenuItemCount(menutest::shownMenu(w));
            // The sub-menu opens with its first entry selected, so one VK_DOWN reaches "fresh 2",
            // the item the test expects to be clicked.
            menutest::postKey(w, VK_DOWN);
            menutest::postKey(w, VK_RETURN);
            return true;
        },
    });
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(shownCount, 3);
    WAIT_UNTIL(clicked != nullptr, 2000);
    EXPECT_EQ(clicked, fresh);
}

TEST_F(PopupMenuTest, SelectionShowsTheItemHint) {
    std::vector<std::string> hints;
    // The previous hint handler is kept so that it can be put back after the menu has closed.
    const TMenuHintHandler previous = SetMenuHintHandler([&](const std::string& hint) { hints.push_back(hint); });
    add(menu->Items(), "A")->SetHint("first hint");
    add(menu->Items(), "B")->SetHint("second hint");
    auto shown = [&](const std::string& hint) { return std::find(hints.begin(), hints.end(), hint) != hints.end(); };
    popupDriven({
        [&](HWND w) {
            menutest::postKey(w, VK_DOWN);
            menutest::postKey(w, VK_DOWN);
            return true;
        },
        [&](HWND w) {
            // The second step waits until B's hint has arrived before closing the menu.
            if (!shown("second hint")) return false;
            menutest::postKey(w, VK_ESCAPE);
            return true;
        },
    });
    SetMenuHintHandler(previous);
    EXPECT_TRUE(shown("first hint"));
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back(), "") << "the hint is cleared when the menu closes";
}

// A typed 'b' chooses "&Beta" even though the item is owner-drawn; the lowercase letter matches
// the capital after '&'.
TEST_F(PopupMenuTest, AcceleratorLetterChoosesAnOwnerDrawnItem) {
    menu->SetOwnerDraw(true);
    add(menu->Items(), "&Alpha");
    TMenuItem* beta = add(menu->Items(), "&Beta");
    TObject* clicked = nullptr;
    beta->OnClick = [&](TObject* sender) { clicked = sender; };
    popupDriven({[&](HWND w) {
        menutest::postChar(w, L'b');
        return true;
    }});
    WAIT_UNTIL(clicked != nullptr, 2000);
    EXPECT_EQ(clicked, beta);
}

TEST_F(PopupMenuTest, ErrorInAClickGoesToTheApplicationsHandler) {
    std::string reported;
    // An exception thrown by a click is handed to the handler installed here rather than thrown
    // out of the message loop.
    const ExceptionHandler previous = SetExceptionHandler([&](const std::exception& e) { reported = e.what(); });
    add(menu->Items(), "Fails")->OnClick = [](TObject*) { throw Exception("no such wallpaper"); };
    popupDriven({[&](HWND w) {
        menutest::postKey(w, VK_DOWN);
        menutest::postKey(w, VK_RETURN);
        return true;
    }});
    // pumpUntil handles messages for up to 2000 ms, until the deferred click has run and reported
    // its error.
    EXPECT_TRUE(harness::pumpUntil([&] { return !reported.empty(); }, 2000));
    SetExceptionHandler(previous);
    EXPECT_EQ(reported, "no such wallpaper");
}

TEST_F(PopupMenuTest, ErrorInOnPopupReachesTheCallerAndNothingOpens) {
    add(menu->Items(), "A");
    menu->OnPopup = [](TObject*) { throw Exception("cannot fill"); };
    // An exception in OnPopup is thrown out of Popup itself, and no menu window is left open.
    EXPECT_THROW(menu->Popup(100, 100), Exception);
    EXPECT_TRUE(menutest::openMenuWindows().empty());
}

TEST(PopupMenu, PropertiesAndTheComponentItOpenedFor) {
    TComponent form(nullptr);
    auto* menu = Create<TPopupMenu>(&form);
    // The defaults: AutoPopup is on and the alignment is paLeft; AlignmentFlags maps each
    // alignment to its TPM_ flag.
    EXPECT_TRUE(menu->AutoPopup());
    EXPECT_EQ(menu->Alignment(), paLeft);
    const std::pair<TPopupAlignment, UINT> alignments[] = {
        {paLeft, TPM_LEFTALIGN}, {paRight, TPM_RIGHTALIGN}, {paCenter, TPM_CENTERALIGN}};
    for (const auto& [alignment, flags] : alignments) {
        menu->SetAlignment(alignment);
        EXPECT_EQ(menu->AlignmentFlags(), flags);
    }
    auto* control = new TComponent(&form);
    menu->SetPopupComponent(control);
    EXPECT_EQ(menu->PopupComponent(), control);
    delete control;
    // Deleting the component clears the menu's PopupComponent.
    EXPECT_EQ(menu->PopupComponent(), nullptr);
}

// A control and the menu opened for it each forget the other when that other one is freed.
TEST(PopupMenu, AControlForgetsItsMenuWhenTheMenuOpenedForItGoes) {
    TComponent form(nullptr);
    auto* control = Create<TControl>(&form);
    auto* menu = Create<TPopupMenu>(&form);
    control->SetPopupMenu(menu);
    // What a right click on the control does before the menu opens.
    menu->SetPopupComponent(control);
    delete menu;
    EXPECT_EQ(control->PopupMenu(), nullptr);
    // And the other way round: the menu forgets a control that goes.
    auto* other = Create<TPopupMenu>(&form);
    control->SetPopupMenu(other);
    other->SetPopupComponent(control);
    delete control;
    EXPECT_EQ(other->PopupComponent(), nullptr);
}

// Every popup menu shares one hidden owner window, which is destroyed together with the last menu
// that uses it.
TEST(PopupMenu, OwnerWindowIsSharedHiddenAndGoesWithTheLastMenu) {
    HWND owner = nullptr;
    {
        TPopupMenu a(nullptr);
        TPopupMenu b(nullptr);
        owner = a.OwnerWindow();
        EXPECT_EQ(b.OwnerWindow(), owner);
        EXPECT_TRUE(IsWindow(owner));
        EXPECT_FALSE(IsWindowVisible(owner));
    }
    EXPECT_FALSE(IsWindow(owner));
}

}  // namespace
