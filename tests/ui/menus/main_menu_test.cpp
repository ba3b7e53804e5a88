// Main menus on a window: the bar, commands routed through HandleMenuMessage,
// rebuilding, sub-menus opened from the bar, owner-draw requests, and the
// menu's life beside its window's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/test_window.h"
#include "harness/wait.h"
#include "menu_driver.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/menu_dispatch.h"

using namespace ui;
using menutest::MenuDriver;

namespace {

// A window whose messages go through HandleMenuMessage first, as a form's do.
std::unique_ptr<harness::TestWindow> menuWindow() {
    // Each message is offered to HandleMenuMessage. Its true or false return tells the window
    // whether the message was taken.
    auto window = std::make_unique<harness::TestWindow>(300, 200, 60, 60);
    HWND handle = window->handle();
    window->setHandler([handle](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        return HandleMenuMessage(handle, message, wParam, lParam, result);
    });
    return window;
}

std::wstring barText(HWND window, int position) {
    wchar_t text[64] = {};
    // The caption is read by position from the window's current bar into a 64-character buffer. If
    // the position has no item, the text stays empty.
    GetMenuStringW(GetMenu(window), static_cast<UINT>(position), text, 64, MF_BYPOSITION);
    return text;
}

class MainMenuTest : public testing::Test {
protected:
    TMenuItem* add(TMenuItem* parent, const std::string& caption) {
        auto* item = Create<TMenuItem>(&form);
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    }

    // Members are set up in declaration order, so the window exists before the menu is attached,
    // and `form` exists before `menu` and the items that name it as owner.
    std::unique_ptr<harness::TestWindow> window = menuWindow();
    TComponent form{nullptr};
    TMainMenu* menu = Create<TMainMenu>(&form);
    TMenuItem* file = add(menu->Items(), "&File");
    TMenuItem* open = add(file, "&Open");
    TMenuItem* exit = add(file, "E&xit");
    TMenuItem* edit = add(menu->Items(), "&Edit");
};

TEST_F(MainMenuTest, BarShowsTheItemsAndMenuCommandsReachThem) {
    menu->AttachTo(window->handle());
    EXPECT_EQ(menu->Window(), window->handle());
    ASSERT_EQ(GetMenu(window->handle()), menu->Handle());
    EXPECT_EQ(barText(window->handle(), 0), L"&File");
    EXPECT_EQ(barText(window->handle(), 1), L"&Edit");
    TObject* clicked = nullptr;
    open->OnClick = [&](TObject* sender) { clicked = sender; };
    // SendMessageW is synchronous, so the click has already run when it returns.
    SendMessageW(window->handle(), WM_COMMAND, MAKEWPARAM(open->Command(), 0), 0);
    EXPECT_EQ(clicked, open);

    // Accelerator commands and control notifications with the same number
    // are not menu commands.
    clicked = nullptr;
    LRESULT result = 0;
    // A high word of 1 marks an accelerator. A non-zero lParam below marks a control's
    // notification, and 0xFFF0 is a number that none of these items uses.
    EXPECT_FALSE(HandleMenuMessage(window->handle(), WM_COMMAND, MAKEWPARAM(open->Command(), 1), 0, result));
    EXPECT_FALSE(HandleMenuMessage(window->handle(), WM_COMMAND, MAKEWPARAM(open->Command(), 0),
                                   reinterpret_cast<LPARAM>(window->handle()), result));
    EXPECT_FALSE(HandleMenuMessage(window->handle(), WM_COMMAND, MAKEWPARAM(0xFFF0, 0), 0, result));
    EXPECT_EQ(clicked, nullptr);
}

TEST_F(MainMenuTest, ChoosingFromTheBarRunsTheItem) {
    menu->AttachTo(window->handle());
    SetForegroundWindow(window->handle());
    TObject* clicked = nullptr;
    int fileOpenings = 0;
    file->OnClick = [&](TObject*) { ++fileOpenings; };
    exit->OnClick = [&](TObject* sender) { clicked = sender; };
    MenuDriver driver({[&](HWND w) {
        menutest::postKey(w, VK_UP);  // from the top round to the last item
        menutest::postKey(w, VK_RETURN);
        return true;
    }});
    // Alt+F as the system turns it into a command: opens "File" from the bar.
    SendMessageW(window->handle(), WM_SYSCOMMAND, SC_KEYMENU, 'f');
    // The wait ends on the click or on the driver giving up, so a menu that never opens fails
    // quickly instead of hanging.
    WAIT_UNTIL(clicked != nullptr || driver.timedOut(), 3000);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(clicked, exit);
    // Opening the "File" sub-menu runs the bar item's click exactly once.
    EXPECT_EQ(fileOpenings, 1);
}

TEST_F(MainMenuTest, ChangesRebuildTheBarAtOnceButNotWhileItsMenuIsOpen) {
    menu->AttachTo(window->handle());
    // The handle is kept to show that the rebuilds below reuse the same menu instead of replacing
    // it.
    const HMENU handle = menu->Handle();
    edit->SetCaption("&Change");
    EXPECT_EQ(barText(window->handle(), 1), L"&Change");
    add(menu->Items(), "&Help");
    EXPECT_EQ(GetMenuItemCount(GetMenu(window->handle())), 3);

    // While the menu loop is open, the caption change is held back and only applied at
    // WM_EXITMENULOOP.
    SendMessageW(window->handle(), WM_ENTERMENULOOP, FALSE, 0);
    edit->SetCaption("&Later");
    EXPECT_EQ(barText(window->handle(), 1), L"&Change");
    SendMessageW(window->handle(), WM_EXITMENULOOP, FALSE, 0);
    EXPECT_EQ(barText(window->handle(), 1), L"&Later");
    EXPECT_EQ(GetMenu(window->handle()), handle);
}

TEST_F(MainMenuTest, WindowDestroyedInItsMenuLoopDoesNotHoldRebuildsBack) {
    auto other = menuWindow();
    menu->AttachTo(window->handle());
    SendMessageW(other->handle(), WM_ENTERMENULOOP, FALSE, 0);
    DestroyWindow(other->handle());  // no WM_EXITMENULOOP will come
    edit->SetCaption("&Now");
    // The change shows at once, so the destroyed window's unfinished menu loop is not holding the
    // rebuild back.
    EXPECT_EQ(barText(window->handle(), 1), L"&Now");
}

TEST_F(MainMenuTest, OpeningASubMenuRunsItsClickWhichMayFillIt) {
    menu->AttachTo(window->handle());
    HMENU fileMenu = GetSubMenu(GetMenu(window->handle()), 0);
    ASSERT_NE(fileMenu, nullptr);
    file->OnClick = [&](TObject*) {
        // The count check stops each later opening from adding another "Recent" item.
        if (file->Count() == 2) add(file, "Recent");
        open->SetEnabled(false);
    };
    // What the platform sends when the user opens "File" on the bar.
    SendMessageW(window->handle(), WM_ENTERMENULOOP, FALSE, 0);
    SendMessageW(window->handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(fileMenu), MAKELPARAM(0, FALSE));
    // The click ran before the sub-menu was shown, so it already has 3 items and "Open" at
    // position 0 is disabled.
    EXPECT_EQ(GetMenuItemCount(fileMenu), 3);
    EXPECT_TRUE(GetMenuState(fileMenu, 0, MF_BYPOSITION) & MF_DISABLED);
    SendMessageW(window->handle(), WM_EXITMENULOOP, FALSE, 0);
    // The rebuild at WM_EXITMENULOOP keeps the item the click added.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetMenu(window->handle()), 0)), 3);
    // The window menu is none of ours.
    LRESULT result = 0;
    EXPECT_FALSE(HandleMenuMessage(window->handle(), WM_INITMENUPOPUP,
                                   reinterpret_cast<WPARAM>(GetSystemMenu(window->handle(), FALSE)),
                                   MAKELPARAM(0, TRUE), result));
}

TEST_F(MainMenuTest, MenuOutlivesItsWindowAndMovesToAnother) {
    menu->AttachTo(window->handle());
    const HMENU handle = menu->Handle();
    // The platform destroys a window's menu with the window, unless the
    // menu is taken off first (at WM_DESTROY).
    DestroyWindow(window->handle());
    EXPECT_TRUE(IsMenu(handle));
    // The menu also forgets the window it was attached to.
    EXPECT_EQ(menu->Window(), nullptr);
    auto second = menuWindow();
    menu->AttachTo(second->handle());
    EXPECT_EQ(GetMenu(second->handle()), handle);
    // The menu still has its two bar items, "File" and "Edit".
    EXPECT_EQ(GetMenuItemCount(handle), 2);
}

TEST_F(MainMenuTest, OneBarPerWindowAndNoneAfterTheMenuIsGone) {
    menu->AttachTo(window->handle());
    auto* other = Create<TMainMenu>(&form);
    add(other->Items(), "Other");
    other->AttachTo(window->handle());
    // Attaching a second menu to the window detaches the first, which then reports no window.
    EXPECT_EQ(GetMenu(window->handle()), other->Handle());
    EXPECT_EQ(menu->Window(), nullptr);
    delete other;
    // Deleting the attached menu leaves the window with no bar.
    EXPECT_EQ(GetMenu(window->handle()), nullptr);
}

TEST_F(MainMenuTest, OwnerDrawRequestsReachTheItem) {
    menu->SetOwnerDraw(true);
    menu->AttachTo(window->handle());
    // Only top-level items are bar items.
    EXPECT_TRUE(file->IsBarItem());
    EXPECT_FALSE(open->IsBarItem());
    int measured = 0;
    std::vector<bool> drawnSelected;
    open->OnMeasureItem = [&](TObject*, TCanvas&, int& width, int& height) {
        ++measured;
        // Adding 7 to the proposed width means a result above 7 can only come from this handler
        // building on a positive size.
        width += 7;
    };
    open->OnDrawItem = [&](TObject*, TCanvas& canvas, const RECT& rect, bool selected) {
        drawnSelected.push_back(selected);
        canvas.Brush().SetColor(clLime);
        canvas.FillRect(rect);
    };
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = open->Command();
    measure.itemData = reinterpret_cast<ULONG_PTR>(open);
    EXPECT_EQ(SendMessageW(window->handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), TRUE);
    EXPECT_EQ(measured, 1);
    EXPECT_GT(measure.itemHeight, 0u);
    EXPECT_GT(measure.itemWidth, 7u);

    TBitmap target(40, 20);
    for (bool selected : {false, true}) {
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemData = reinterpret_cast<ULONG_PTR>(open);
        draw.itemState = selected ? ODS_SELECTED : 0;
        draw.hDC = target.Canvas().Handle();
        draw.rcItem = {0, 0, 40, 20};
        EXPECT_EQ(SendMessageW(window->handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)), TRUE);
    }
    EXPECT_EQ(drawnSelected, (std::vector<bool>{false, true}));
    // The centre pixel shows that the handler's fill reached the DC given in the request.
    EXPECT_EQ(target.Canvas().Pixels(20, 10), clLime);

    // Requests for controls, or for an item that is gone, are left alone.
    LRESULT result = 0;
    measure.CtlType = ODT_BUTTON;
    EXPECT_FALSE(HandleMenuMessage(window->handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure), result));
    measure.CtlType = ODT_MENU;
    TMenuItem* gone = add(file, "gone");
    // The item's address is used after it has been deleted, and HandleMenuMessage must not treat
    // it as one of its items. `measured` staying 1 confirms the handler did not run.
    measure.itemData = reinterpret_cast<ULONG_PTR>(gone);
    delete gone;
    EXPECT_FALSE(HandleMenuMessage(window->handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure), result));
    EXPECT_EQ(measured, 1);
}

}  // namespace
