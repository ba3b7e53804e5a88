// The notification-area icon on Wine's virtual desktop with its taskbar: the
// icon comes and goes with Active, shows its tip and picture, opens its menu
// on a right click, and hides the main form to the notification area and
// brings it back. The shell's reports about the icon are sent to the icon's
// window directly, as the taskbar sends them after a click on the icon.
#include "controls/tray/tray_icon.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/wait.h"
#include "ui/forms/application.h"
#include "ui/forms/form.h"
#include "ui/graphics/image_list.h"
#include "ui/menus/menu_driver.h"
#include "ui/menus/popup_menu.h"

using namespace vorn;
using menutest::MenuDriver;

namespace {

// Whether the shell knows an icon of this window (a change to an unknown
// icon is refused).
bool iconInNotificationArea(HWND owner) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = owner;
    data.uID = 1;
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// What the shell sends the icon's window for a mouse or keyboard event.
void report(const TTrayIcon& tray, UINT event) {
    SendMessageW(tray.Handle(), WM_USER + 1, 1, static_cast<LPARAM>(event));
}

void leftClick(const TTrayIcon& tray) {
    report(tray, WM_LBUTTONDOWN);
    report(tray, WM_LBUTTONUP);
}

class TrayIconTest : public testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<ui::TApplication>();
        app->Initialize();
        form = app->CreateForm<ui::TForm>();
        form->SetBounds(100, 100, 300, 200);
        // A plain form stays in its loading state until told it is built.
        form->EndLoading();
        form->Show();
        harness::pumpPending();
        tray = ui::Create<TTrayIcon>(form);
        menu = ui::Create<ui::TPopupMenu>(form);
    }
    void TearDown() override {
        app.reset();
        harness::pumpPending();
    }

    // The program's settings.
    void configureAsMainWindow() {
        tray->SetPopupMenu(menu);
        tray->SetVisibility({tvVisibleTaskBar, tvVisibleTaskList, tvAutoHide, tvRestoreClick, tvMinimizeClick});
        tray->SetActive(true);
    }

    ui::TMenuItem* addItem(const std::string& caption) {
        auto* item = ui::Create<ui::TMenuItem>(form);
        item->SetCaption(caption);
        menu->Items()->Add(item);
        return item;
    }

    bool formOnScreen() const { return IsWindowVisible(form->Handle()) && !IsIconic(form->Handle()); }

    std::unique_ptr<ui::TApplication> app;
    ui::TForm* form = nullptr;
    TTrayIcon* tray = nullptr;
    ui::TPopupMenu* menu = nullptr;
};

// The pixels of an icon drawn on white, to tell two icons apart.
std::vector<COLORREF> iconPixels(HICON icon) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 32, 32};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// A 32 x 32 icon of one colour.
HICON solidIcon(COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateCompatibleBitmap(screen, 32, 32);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, color);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, 32, 32};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    HBITMAP mask = CreateBitmap(32, 32, 1, 1, nullptr);  // all zero: opaque
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(color);
    return icon;
}

TEST_F(TrayIconTest, ActiveAddsAndRemovesTheIcon) {
    EXPECT_FALSE(tray->Active());
    EXPECT_FALSE(iconInNotificationArea(tray->Handle()));
    tray->SetActive(true);
    EXPECT_TRUE(tray->IconVisible());
    EXPECT_TRUE(iconInNotificationArea(tray->Handle()));
    tray->SetActive(false);
    EXPECT_FALSE(tray->IconVisible());
    EXPECT_FALSE(iconInNotificationArea(tray->Handle()));
    tray->SetActive(true);
    EXPECT_TRUE(iconInNotificationArea(tray->Handle()));
    // Destroying the component takes its icon away.
    HWND owner = tray->Handle();
    delete tray;
    tray = nullptr;
    EXPECT_FALSE(iconInNotificationArea(owner));
}

TEST_F(TrayIconTest, ActiveSetWhileTheOwnerLoadsTakesEffectWhenLoadingEnds) {
    auto* loading = new ui::TForm(app.get());  // in its loading state until EndLoading
    auto* icon = ui::Create<TTrayIcon>(loading);
    icon->SetActive(true);
    EXPECT_TRUE(icon->Active());
    EXPECT_FALSE(icon->IconVisible());
    loading->EndLoading();
    EXPECT_TRUE(icon->IconVisible());
    EXPECT_TRUE(iconInNotificationArea(icon->Handle()));
    delete loading;
}

TEST_F(TrayIconTest, WithoutVisibleTaskBarTheProgramStartsInTheNotificationArea) {
    auto* hidden = new ui::TForm(app.get());  // loading, like a window building its layout
    hidden->SetBounds(150, 150, 240, 160);
    auto* icon = ui::Create<TTrayIcon>(hidden);
    icon->SetVisibility({tvVisibleTaskList, tvAutoHide, tvRestoreClick, tvMinimizeClick});
    icon->SetActive(true);
    app->SetMainForm(hidden);
    hidden->EndLoading();
    EXPECT_FALSE(app->ShowMainForm());  // the application's loop won't show it
    EXPECT_FALSE(icon->ApplicationVisible());
    EXPECT_TRUE(iconInNotificationArea(icon->Handle()));
    leftClick(*icon);
    EXPECT_TRUE(app->ShowMainForm());
    EXPECT_TRUE(hidden->Visible());
    EXPECT_TRUE(IsWindowVisible(hidden->Handle()) && !IsIconic(hidden->Handle()));
    EXPECT_TRUE(icon->Visibility().Contains(tvVisibleTaskBar));
    app->SetMainForm(form);
    delete hidden;
}

TEST_F(TrayIconTest, AFormWithoutItsWindowYetIsHookedOnceItHasOne) {
    auto* later = new ui::TForm(app.get());
    later->EndLoading();
    auto* icon = ui::Create<TTrayIcon>(later);
    app->SetMainForm(later);
    icon->SetActive(true);
    EXPECT_FALSE(later->HandleAllocated());  // activation doesn't build the window
    later->SetBounds(150, 150, 240, 160);
    later->Show();
    harness::pumpPending();
    SendMessageW(later->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(IsWindowVisible(later->Handle()));
    app->SetMainForm(form);
    delete later;
}

TEST_F(TrayIconTest, ShowsTheApplicationsIconWhenItsOwnIsEmpty) {
    HICON program = solidIcon(RGB(200, 40, 40));
    app->SetIconHandle(program);
    tray->SetActive(true);
    EXPECT_EQ(iconPixels(tray->CurrentIcon()), iconPixels(program));

    HICON own = solidIcon(RGB(20, 160, 60));
    tray->SetIcon(own);
    EXPECT_EQ(iconPixels(tray->CurrentIcon()), iconPixels(own));
    EXPECT_NE(iconPixels(tray->CurrentIcon()), iconPixels(program));
    // A copy was taken: the caller's icon is still its own to destroy.
    DestroyIcon(own);
    EXPECT_EQ(iconPixels(tray->CurrentIcon())[0], RGB(20, 160, 60));

    tray->SetIcon(static_cast<HICON>(nullptr));
    EXPECT_EQ(iconPixels(tray->CurrentIcon()), iconPixels(program));
    app->SetIconHandle(nullptr);
    DestroyIcon(program);
}

TEST_F(TrayIconTest, AnImageOfTheListWinsOverTheIconAndAnimates) {
    auto* images = ui::Create<ui::TImageList>(form);
    images->SetSize(32, 32);
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (COLORREF colour : colours) {
        ui::TIcon picture;
        picture.SetHandle(solidIcon(colour));
        images->AddIcon(picture);
    }
    HICON own = solidIcon(RGB(9, 9, 9));
    tray->SetIcon(own);
    DestroyIcon(own);
    tray->SetIcons(images);
    tray->SetIconIndex(1);
    EXPECT_EQ(iconPixels(tray->CurrentIcon())[0], colours[1]);
    // Out of the list's range: the component's own icon.
    tray->SetIconIndex(7);
    EXPECT_EQ(iconPixels(tray->CurrentIcon())[0], RGB(9, 9, 9));
    tray->SetIconIndex(1);

    std::vector<int> steps;
    tray->OnAnimate = [&](ui::TObject* sender, int index) {
        EXPECT_EQ(sender, tray);
        steps.push_back(index);
    };
    tray->SetDelay(20);
    tray->SetAnimated(true);
    tray->SetActive(true);
    WAIT_UNTIL(steps.size() >= 3, 3000);
    tray->SetAnimated(false);
    EXPECT_EQ(steps[0], 2);
    EXPECT_EQ(steps[1], 0);
    EXPECT_EQ(steps[2], 1);
    EXPECT_EQ(iconPixels(tray->CurrentIcon())[0], colours[tray->IconIndex()]);

    // The list going away is noticed; the icon falls back to the own one.
    delete images;
    EXPECT_EQ(tray->Icons(), nullptr);
    EXPECT_EQ(iconPixels(tray->CurrentIcon())[0], RGB(9, 9, 9));
}

TEST_F(TrayIconTest, TheTipIsTheHintBeforeTheBar) {
    tray->SetHint("Quillmoor|Wallpaper manager of the Quillmoor series");
    tray->SetActive(true);
    EXPECT_EQ(tray->Tip(), L"Quillmoor");
    tray->SetHint("Changed");
    EXPECT_EQ(tray->Tip(), L"Changed");
    report(*tray, WM_MOUSEMOVE);  // sends the changed tip; the icon is still there
    EXPECT_TRUE(iconInNotificationArea(tray->Handle()));
}

TEST_F(TrayIconTest, RightClickRunsOnPopupThenShowsTheMenuAndTheChosenItemAfterItCloses) {
    configureAsMainWindow();
    ui::TMenuItem* first = addItem("First");
    ui::TMenuItem* close = addItem("Close Application");
    int popups = 0;
    bool menuOpenAtClick = true;
    int clicks = 0;
    // The menu is rebuilt each time it opens, as the main window does.
    menu->OnPopup = [&](ui::TObject*) {
        ++popups;
        first->SetCaption("First " + std::to_string(popups));
    };
    close->OnClick = [&](ui::TObject*) {
        ++clicks;
        menuOpenAtClick = !menutest::openMenuWindows().empty();
    };
    std::wstring shownCaption;
    {
        MenuDriver driver({[&](HWND menuWindow) {
                               wchar_t text[64] = {};
                               GetMenuStringW(menutest::shownMenu(menuWindow), 0, text, 64, MF_BYPOSITION);
                               shownCaption = text;
                               menutest::postKey(menuWindow, VK_DOWN);
                               return true;
                           },
                           [&](HWND menuWindow) {
                               menutest::postKey(menuWindow, VK_DOWN);
                               return true;
                           },
                           [&](HWND menuWindow) {
                               menutest::postKey(menuWindow, VK_RETURN);
                               return true;
                           }});
        report(*tray, WM_RBUTTONDOWN);
        report(*tray, WM_RBUTTONUP);  // a modern shell then reports the context menu
        EXPECT_EQ(popups, 0);
        report(*tray, WM_CONTEXTMENU);
        EXPECT_FALSE(driver.timedOut());
        EXPECT_TRUE(driver.finished());
    }
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(shownCaption, L"First 1");
    EXPECT_EQ(clicks, 0);  // not yet: the click comes through the message loop
    WAIT_UNTIL(clicks == 1, 2000);
    EXPECT_FALSE(menuOpenAtClick);
}

// A real click of the mouse at a point of the screen.
void clickScreen(POINT at, bool right) {
    SetCursorPos(at.x, at.y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

// Where the icon sits in the taskbar's notification area: tried with real
// right clicks from the right end of the taskbar until the icon reports one.
bool findIconOnScreen(TTrayIcon& tray, POINT& found) {
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (!taskbar) return false;
    RECT bar{};
    GetWindowRect(taskbar, &bar);
    bool hit = false;
    tray.OnContextPopup = [&](ui::TObject*, POINT, bool& handled) {
        hit = true;
        handled = true;
    };
    const int y = (bar.top + bar.bottom) / 2;
    // On a busy machine the taskbar may show the icon late, or answer a
    // click late: the sweep is tried again, waiting longer each time.
    for (int sweep = 1; sweep <= 3 && !hit; ++sweep) {
        for (int x = bar.right - 3; x > bar.right - 200 && !hit; x -= 4) {
            clickScreen({x, y}, true);
            harness::pumpUntil([&] { return hit; }, 100 * sweep);
            if (hit) found = {x, y};
        }
    }
    tray.OnContextPopup = nullptr;
    return hit;
}

TEST_F(TrayIconTest, RealClicksOnTheIconInTheTaskbar) {
    POINT cursor{};
    GetCursorPos(&cursor);
    // The cursor goes back where it was, for the tests after this one.
    std::unique_ptr<POINT, void (*)(POINT*)> restoreCursor(&cursor, [](POINT* p) { SetCursorPos(p->x, p->y); });
    configureAsMainWindow();
    addItem("Item");
    POINT icon{};
    ASSERT_TRUE(findIconOnScreen(*tray, icon)) << "the icon is not in the taskbar";
    int popups = 0;
    menu->OnPopup = [&](ui::TObject*) { ++popups; };
    bool menuShown = false;
    {
        MenuDriver driver({[&](HWND menuWindow) {
            menuShown = true;
            menutest::postKey(menuWindow, VK_ESCAPE);
            return true;
        }});
        // The search ended with a right click on this very spot: wait past
        // the double-click time, or this click makes a double click.
        harness::pumpFor(static_cast<int>(GetDoubleClickTime()) + 50);
        clickScreen(icon, true);
        WAIT_UNTIL(driver.finished(), 3000);
    }
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(menuShown);
    harness::pumpFor(100);

    clickScreen(icon, false);
    WAIT_UNTIL(!IsWindowVisible(form->Handle()), 3000);
    // Past the double-click time, so that the second click is one of its own.
    harness::pumpFor(static_cast<int>(GetDoubleClickTime()) + 50);
    clickScreen(icon, false);
    WAIT_UNTIL(formOnScreen(), 3000);
}

TEST_F(TrayIconTest, TheMenuClosesWhenTheUserClicksElsewhere) {
    configureAsMainWindow();
    ui::TMenuItem* item = addItem("Item");
    bool clicked = false;
    item->OnClick = [&](ui::TObject*) { clicked = true; };
    {
        MenuDriver driver({[&](HWND menuWindow) {
            // Escape is what a click outside the menu amounts to.
            menutest::postKey(menuWindow, VK_ESCAPE);
            return true;
        }});
        report(*tray, NIN_KEYSELECT);  // the keyboard opens it too
        EXPECT_TRUE(driver.finished());
        EXPECT_FALSE(driver.timedOut());
    }
    harness::pumpFor(50);
    EXPECT_FALSE(clicked);
    EXPECT_TRUE(menutest::openMenuWindows().empty());
}

TEST_F(TrayIconTest, OnContextPopupCanKeepTheMenuClosed) {
    configureAsMainWindow();
    addItem("Item");
    int popups = 0;
    menu->OnPopup = [&](ui::TObject*) { ++popups; };
    POINT reported{-1, -1};
    tray->OnContextPopup = [&](ui::TObject*, POINT at, bool& handled) {
        reported = at;
        handled = true;
    };
    report(*tray, WM_CONTEXTMENU);
    EXPECT_EQ(popups, 0);
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(reported.x, cursor.x);
    EXPECT_EQ(reported.y, cursor.y);
}

TEST_F(TrayIconTest, LeftClickHidesTheShownProgramAndASecondOneBringsItBack) {
    configureAsMainWindow();
    ASSERT_TRUE(formOnScreen());
    leftClick(*tray);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));  // no window, no taskbar button
    EXPECT_FALSE(tray->Visibility().Contains(tvVisibleTaskBar));
    EXPECT_FALSE(tray->ApplicationVisible());
    EXPECT_TRUE(tray->IconVisible());
    leftClick(*tray);
    EXPECT_TRUE(formOnScreen());
    EXPECT_TRUE(tray->Visibility().Contains(tvVisibleTaskBar));
    EXPECT_TRUE(form->Visible());
}

TEST_F(TrayIconTest, AButtonUpWithoutItsDownIsNoClick) {
    configureAsMainWindow();
    report(*tray, WM_LBUTTONUP);
    EXPECT_TRUE(formOnScreen());
}

TEST_F(TrayIconTest, MinimisingTheMainFormHidesItToTheNotificationArea) {
    configureAsMainWindow();
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_TRUE(IsIconic(form->Handle()));
    // The main window's "About..." and show request restore it directly.
    tray->RestoreFromTray();
    EXPECT_TRUE(formOnScreen());

    // Minimised without the minimise command, it goes to the notification
    // area from the message loop.
    form->SetWindowState(ui::wsMinimized);
    WAIT_UNTIL(!IsWindowVisible(form->Handle()), 2000);
    tray->RestoreFromTray();
    EXPECT_TRUE(formOnScreen());

    // Without tvAutoHide minimising is only minimising.
    tray->SetVisibility(tray->Visibility() - tvAutoHide);
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    harness::pumpFor(50);
    EXPECT_TRUE(IsIconic(form->Handle()));
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

TEST_F(TrayIconTest, AMainFormThatRebuiltItsWindowIsHookedAgain) {
    configureAsMainWindow();
    form->RecreateWnd();
    ShowWindow(form->Handle(), SW_SHOW);
    harness::pumpPending();
    report(*tray, WM_MOUSEMOVE);  // any event on the icon
    ASSERT_TRUE(formOnScreen());
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

TEST_F(TrayIconTest, ABalloonWithoutOurTimerIsHiddenWhenTheShellReportsItsTimeOut) {
    tray->SetActive(true);
    int shows = 0;
    tray->OnBalloonShow = [&](ui::TObject*) { ++shows; };
    tray->OnBalloonHide = [](ui::TObject*) { throw ui::Exception("not shown to the user"); };
    std::string shown;
    app->OnException = [&](ui::TObject*, const std::exception& error) { shown = error.what(); };
    tray->ShowBalloon("Title only", "", btError, 500);  // no text: no timer of ours
    report(*tray, NIN_BALLOONTIMEOUT);                  // too early: stays
    EXPECT_EQ(shows, 1);
    harness::pumpFor(1100);
    EXPECT_EQ(shows, 1);
    report(*tray, NIN_BALLOONTIMEOUT);
    EXPECT_EQ(shows, 3);
    report(*tray, NIN_BALLOONHIDE);
    EXPECT_EQ(shown, "");
}

TEST_F(TrayIconTest, HidingTheOldBalloonsFirstKeepsTheNewBalloonsTimeOut) {
    tray->SetActive(true);
    int shows = 0;
    tray->OnBalloonShow = [&](ui::TObject*) { ++shows; };
    tray->ShowBalloon("Title only", "", btError, 500, true);  // no text: the shell's time-out counts
    EXPECT_EQ(shows, 2) << "one empty balloon, then the new one";
    harness::pumpFor(1100);
    report(*tray, NIN_BALLOONTIMEOUT);
    EXPECT_EQ(shows, 4) << "half a second, not the hiding balloons' five, is over: it goes";
}

TEST_F(TrayIconTest, RestoreWhileShownOnlyShowsTheWindowAgain) {
    configureAsMainWindow();
    tray->RestoreFromTray();
    EXPECT_TRUE(formOnScreen());
    EXPECT_TRUE(tray->Visibility().Contains(tvVisibleTaskBar));
}

TEST_F(TrayIconTest, SnapHidesTheMainFormItself) {
    configureAsMainWindow();
    tray->SetSnap(true);
    tray->MinimizeToTray();
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(app->ShowMainForm());
    tray->RestoreFromTray();
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(formOnScreen());
}

TEST_F(TrayIconTest, ChangingTheTaskBarOptionHidesAndRestores) {
    configureAsMainWindow();
    tray->SetVisibility(tray->Visibility() - tvVisibleTaskBar);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    tray->SetVisibility(tray->Visibility() + tvVisibleTaskBar);
    EXPECT_TRUE(formOnScreen());
}

TEST_F(TrayIconTest, AutoHideIconShowsTheIconOnlyWhileTheProgramIsHidden) {
    tray->SetVisibility({tvVisibleTaskBar, tvAutoHide, tvAutoHideIcon, tvRestoreClick});
    tray->SetActive(true);
    EXPECT_FALSE(iconInNotificationArea(tray->Handle()));
    tray->MinimizeToTray();
    EXPECT_TRUE(iconInNotificationArea(tray->Handle()));
    leftClick(*tray);
    EXPECT_TRUE(formOnScreen());
    EXPECT_FALSE(iconInNotificationArea(tray->Handle()));
}

TEST_F(TrayIconTest, DoubleClickOptionsWaitForTheSecondClick) {
    tray->SetVisibility({tvVisibleTaskBar, tvRestoreClick, tvMinimizeDbClick});
    tray->SetActive(true);
    // A single click while shown does nothing here (restore only), but
    // waits the double-click time first.
    leftClick(*tray);
    report(*tray, WM_LBUTTONDBLCLK);
    report(*tray, WM_LBUTTONUP);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    // The click swallowed by the double click never comes.
    harness::pumpFor(static_cast<int>(GetDoubleClickTime()) + 100);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    // Now hidden: one click restores, once the double-click time is over.
    leftClick(*tray);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    WAIT_UNTIL(formOnScreen(), 3000);
}

TEST_F(TrayIconTest, ClickEventsCarryButtonAndCursor) {
    tray->SetActive(true);
    std::vector<std::string> seen;
    auto name = [](ui::TMouseButton b) { return b == ui::mbLeft ? "L" : b == ui::mbRight ? "R" : "M"; };
    tray->OnMouseDown = [&](ui::TObject*, ui::TMouseButton b, ui::TShiftState, int, int) {
        seen.push_back(std::string("down") + name(b));
    };
    tray->OnMouseUp = [&](ui::TObject*, ui::TMouseButton b, ui::TShiftState, int, int) {
        seen.push_back(std::string("up") + name(b));
    };
    tray->OnClick = [&](ui::TObject*, ui::TMouseButton b, ui::TShiftState, int x, int y) {
        POINT cursor{};
        GetCursorPos(&cursor);
        EXPECT_EQ(x, cursor.x);
        EXPECT_EQ(y, cursor.y);
        seen.push_back(std::string("click") + name(b));
    };
    report(*tray, WM_MBUTTONDOWN);
    report(*tray, WM_MBUTTONUP);
    report(*tray, WM_RBUTTONDOWN);
    report(*tray, WM_RBUTTONUP);
    EXPECT_EQ(seen, (std::vector<std::string>{"downM", "clickM", "upM", "downR", "clickR", "upR"}));
}

TEST_F(TrayIconTest, DoubleClickRunsTheDefaultItem) {
    configureAsMainWindow();
    tray->SetVisibility({tvVisibleTaskBar});
    addItem("Plain");
    ui::TMenuItem* preferred = addItem("Preferred");
    preferred->SetDefault(true);
    int runs = 0;
    preferred->OnClick = [&](ui::TObject*) { ++runs; };
    report(*tray, WM_LBUTTONDBLCLK);
    EXPECT_EQ(runs, 1);
    report(*tray, WM_RBUTTONDBLCLK);
    EXPECT_EQ(runs, 1);
}

TEST_F(TrayIconTest, ARestartedTaskbarGetsTheIconBack) {
    tray->SetActive(true);
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = tray->Handle();
    data.uID = 1;
    Shell_NotifyIconW(NIM_DELETE, &data);  // what a taskbar restart does to every icon
    ASSERT_FALSE(iconInNotificationArea(tray->Handle()));
    SendMessageW(tray->Handle(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(iconInNotificationArea(tray->Handle()));
}

TEST_F(TrayIconTest, EndOfSessionRemovesTheIcon) {
    tray->SetActive(true);
    EXPECT_EQ(SendMessageW(tray->Handle(), WM_QUERYENDSESSION, 0, 0), 1);
    SendMessageW(tray->Handle(), WM_ENDSESSION, FALSE, 0);  // cancelled: stays
    EXPECT_TRUE(iconInNotificationArea(tray->Handle()));
    SendMessageW(tray->Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_FALSE(iconInNotificationArea(tray->Handle()));
}

TEST_F(TrayIconTest, ReferencesAreClearedWhenTheirComponentGoes) {
    auto* dropDown = ui::Create<ui::TPopupMenu>(form);
    tray->SetPopupMenu(menu);
    tray->SetDropDownMenu(dropDown);
    delete menu;
    menu = nullptr;
    EXPECT_EQ(tray->PopupMenu(), nullptr);
    EXPECT_EQ(tray->DropDownMenu(), dropDown);
    delete dropDown;
    EXPECT_EQ(tray->DropDownMenu(), nullptr);
    report(*tray, WM_CONTEXTMENU);  // no menu, nothing to open
}

TEST_F(TrayIconTest, AnErrorInAHandlerGoesToTheApplication) {
    tray->SetActive(true);
    std::string shown;
    app->OnException = [&](ui::TObject*, const std::exception& error) { shown = error.what(); };
    tray->OnMouseMove = [](ui::TObject*, ui::TShiftState, int, int) { throw ui::Exception("broken handler"); };
    report(*tray, WM_MOUSEMOVE);
    EXPECT_EQ(shown, "broken handler");
}

TEST_F(TrayIconTest, BalloonsAreCountedAndHiddenByTheirTimer) {
    tray->SetActive(true);
    int shows = 0;
    tray->OnBalloonShow = [&](ui::TObject*) { ++shows; };
    int clicks = 0;
    tray->OnBalloonClick = [&](ui::TObject*) {
        ++clicks;
        throw ui::Exception("swallowed");
    };
    tray->ShowBalloon("Wallpaper set", "The desktop shows it now", btInfo, 200);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(iconInNotificationArea(tray->Handle()));
    // Below 10 s our own timer hides it: two empty balloons (count + 1).
    WAIT_UNTIL(shows == 3, 3000);
    harness::pumpFor(50);
    EXPECT_EQ(shows, 3);

    tray->ShowBalloon("Title", "Text", btWarning, 20000);
    report(*tray, NIN_BALLOONUSERCLICK);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shows, 6);  // shown, then hidden with two empty ones
}

}  // namespace
