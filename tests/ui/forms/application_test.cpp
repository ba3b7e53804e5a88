// The application's message loop, driven from inside by timer scripts:
// pending messages, ending the loop, closing forms, errors in handlers, the
// long hint of menu items, the screen's cursor and the idle-time action
// updates.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_script.h"
#include "harness/input.h"
#include "harness/test_window.h"
#include "harness/wait.h"
#include "ui/core/seams.h"
#include "ui/forms/application.h"
#include "ui/forms/form.h"
#include "ui/menus/menu_dispatch.h"
#include "ui/stdctrls/panel.h"

using namespace ui;
using namespace harness;
using apptest::Script;
using apptest::Watchdog;

namespace {

// Each test gets a fresh TApplication, initialized before the test body. Forms made with newForm
// or CreateForm are components owned by it.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TApplication>();
        app->Initialize();
    }
    void TearDown() override {
        // The queue is drained only after the application is gone, so no WM_QUIT left by this test
        // or by the teardown survives into the next test's loops.
        app.reset();
        apptest::DropQuit();
    }

    // Each form is placed by its left edge so that several forms in one test don't cover each
    // other. The owner is the application, not another form.
    TForm* newForm(int left) {
        auto* form = new TForm(app.get());
        form->SetBounds(left, 80, 300, 200);
        return form;
    }

    std::unique_ptr<TApplication> app;
};

// A windowless control that only counts how often the framework asks it to update its actions, so
// the idle test can see which controls were reached.
class Probe : public TGraphicControl {
public:
    explicit Probe(TComponent* owner) : TGraphicControl(owner) {}
    void UpdateActions() override { ++actionUpdates; }
    int actionUpdates = 0;
};

// What the platform shows over a window now: WM_SETCURSOR as the system sends
// it when the mouse is over its client area, then the thread's cursor.
HCURSOR cursorOver(HWND window) {
    // Clearing the thread's cursor first means that if the WM_SETCURSOR handling sets nothing,
    // GetCursor returns null rather than a cursor left by an earlier call.
    SetCursor(nullptr);
    // The wParam is the window itself and the low word of lParam is HTCLIENT, with WM_MOUSEMOVE as
    // the message that caused it.
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
}

}  // namespace

TEST_F(ApplicationTest, ProcessMessagesHandlesWhatIsWaitingAndLeavesAQuitForTheLoop) {
    constexpr UINT kPing = WM_APP + 7;
    TestWindow window(100, 100);
    int pings = 0;
    window.setHandler([&](UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == kPing) ++pings;
        return message == kPing;
    });
    // The pings are posted, not sent, so none runs before ProcessMessages, and all three are
    // handled by that single call.
    for (int i = 0; i < 3; ++i) PostMessageW(window.handle(), kPing, 0, 0);
    EXPECT_EQ(pings, 0);
    app->ProcessMessages();
    EXPECT_EQ(pings, 3);
    EXPECT_FALSE(app->Terminated());

    PostMessageW(window.handle(), kPing, 0, 0);
    // The ping is queued before the quit, so it is handled first. ProcessMessages is expected to
    // mark the application terminated but leave WM_QUIT in the queue for Run's loop.
    PostQuitMessage(0);
    app->ProcessMessages();
    EXPECT_EQ(pings, 4);
    EXPECT_TRUE(app->Terminated());
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit was swallowed";
}

TEST_F(ApplicationTest, TerminateEndsRunAndLeavesNoQuitBehind) {
    TForm* main = app->CreateForm<TForm>();
    bool shownByRun = false;
    // The watchdog exists before Run, so a loop that never ends stops after five seconds and fails
    // on watchdog.fired instead of hanging the test.
    Watchdog watchdog;
    // Each step runs on a later timer tick inside Run, so the first step sees the main form after
    // Run has shown it.
    Script script({
        [&] { shownByRun = IsWindowVisible(main->Handle()) != FALSE; },
        [&] { app->Terminate(); },
    });
    app->Run();
    EXPECT_FALSE(watchdog.fired);
    EXPECT_TRUE(shownByRun);
    EXPECT_TRUE(app->Terminated());
    // A quit left in the queue would end the next modal loop at once (a
    // message box shown while the program shuts down).
    MSG quit;
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(ApplicationTest, ClosingTheMainFormEndsRunWhileAnotherFormOnlyHides) {
    TForm* main = app->CreateForm<TForm>();
    TForm* other = newForm(400);
    bool otherAliveAndHidden = false;
    bool stillRunning = false;
    Watchdog watchdog;
    // The steps are a tick apart, so the WM_CLOSE posted to the other form has been handled before
    // the third step checks it.
    Script script({
        [&] { other->Show(); },
        [&] { PostMessageW(other->Handle(), WM_CLOSE, 0, 0); },
        [&] {
            // A FormCount of 2 means the closed form still exists. Only its window is hidden, both
            // as the form reports it and as the platform sees it.
            otherAliveAndHidden = Screen->FormCount() == 2 && !other->Visible() && !IsWindowVisible(other->Handle());
            stillRunning = !app->Terminated();
            PostMessageW(main->Handle(), WM_CLOSE, 0, 0);
        },
    });
    app->Run();
    EXPECT_FALSE(watchdog.fired) << "closing the main form did not end the loop";
    EXPECT_TRUE(otherAliveAndHidden);
    EXPECT_TRUE(stillRunning);
    EXPECT_FALSE(main->Visible());
}

TEST_F(ApplicationTest, TheMainFormStaysWhenItsCloseIsRefused) {
    struct Case {
        const char* what;
        bool refuseInQuery;
        TCloseAction action;
    };
    // Two ways of refusing are tried: OnCloseQuery clearing canClose, and OnClose setting caNone.
    // The first case also sets caFree in OnClose, and the form must still stay.
    for (const Case& c : {Case{"OnCloseQuery says no", true, caFree}, Case{"OnClose says caNone", false, caNone}}) {
        SCOPED_TRACE(c.what);
        // A fresh application per case replaces the one from SetUp, so the first case's terminated
        // state and forms don't carry into the second case.
        app = std::make_unique<TApplication>();
        TForm* main = app->CreateForm<TForm>();
        bool refuse = true;
        int queries = 0;
        main->OnCloseQuery = [&](TObject*, bool& canClose) {
            ++queries;
            if (refuse && c.refuseInQuery) canClose = false;
        };
        main->OnClose = [&](TObject*, TCloseAction& action) {
            if (refuse) action = c.action;
        };
        bool aliveAfterRefusal = false;
        Watchdog watchdog;
        Script script({
            [&] { PostMessageW(main->Handle(), WM_CLOSE, 0, 0); },
            [&] {
                aliveAfterRefusal = !app->Terminated() && IsWindowVisible(main->Handle());
                refuse = false;
                PostMessageW(main->Handle(), WM_CLOSE, 0, 0);
            },
        });
        app->Run();
        EXPECT_FALSE(watchdog.fired);
        EXPECT_TRUE(aliveAfterRefusal);
        // Two queries mean the refused close asked once, and the second close, with refuse
        // cleared, asked again and then ended Run.
        EXPECT_EQ(queries, 2);
    }
}

TEST_F(ApplicationTest, AnErrorInAHandlerIsShownAndTheLoopGoesOn) {
    struct Case {
        const char* what;
        bool onException;
    };
    for (const Case& c : {Case{"message box", false}, Case{"OnException", true}}) {
        SCOPED_TRACE(c.what);
        app = std::make_unique<TApplication>();
        app->CreateForm<TForm>();
        std::vector<std::string> boxes, handled;
        const MessageBoxFunction previous =
            SetMessageBoxFunction([&](HWND, const std::string& text, const std::string&, UINT) {
                boxes.push_back(text);
                return IDOK;
            });
        if (c.onException)
            app->OnException = [&](TObject* sender, const std::exception& error) {
                EXPECT_EQ(sender, app.get());
                handled.push_back(error.what());
            };
        bool afterError = false;
        Watchdog watchdog;
        Script script({
            [] { throw Exception("Unknown picture file extension (.gif)"); },
            [&] { afterError = true; },
            [&] { app->Terminate(); },
        });
        app->Run();
        // Restored before the checks because the capturing lambda refers to boxes, a local that
        // ends with this iteration.
        SetMessageBoxFunction(previous);
        EXPECT_TRUE(afterError);
        const std::vector<std::string> expected{"Unknown picture file extension (.gif)"};
        EXPECT_EQ(c.onException ? handled : boxes, expected);
        EXPECT_TRUE((c.onException ? boxes : handled).empty());
    }
}

TEST_F(ApplicationTest, AnApplicationGoneNoLongerHandlesErrors) {
    std::vector<std::string> boxes;
    const MessageBoxFunction previous =
        SetMessageBoxFunction([&](HWND, const std::string& text, const std::string&, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
    std::vector<std::string> handled;
    app->OnException = [&](TObject*, const std::exception& error) { handled.push_back(error.what()); };
    // While the application exists, HandleException goes to its OnException. After the reset the
    // test expects it to go back to the message box.
    HandleException(Exception("while running"));
    app.reset();
    // The error handling is what it was before the application came.
    HandleException(Exception("after the end"));
    SetMessageBoxFunction(previous);
    EXPECT_EQ(handled, std::vector<std::string>{"while running"});
    EXPECT_EQ(boxes, std::vector<std::string>{"after the end"});
}

TEST_F(ApplicationTest, AMenuItemsHintBecomesTheLongHint) {
    int changes = 0;
    app->OnHint = [&](TObject*) { ++changes; };
    // The menus report the selected item's hint through this handler.
    TMenuHintHandler menuHint = SetMenuHintHandler(nullptr);
    SetMenuHintHandler(menuHint);
    ASSERT_TRUE(static_cast<bool>(menuHint));
    // The part after "|" becomes the long hint, and an empty text clears it. Each of the two calls
    // fires OnHint, which gives the count of 2.
    menuHint("Open|Opens a picture in the viewer");
    EXPECT_EQ(app->Hint(), "Opens a picture in the viewer");
    menuHint("");
    EXPECT_EQ(app->Hint(), "");
    EXPECT_EQ(changes, 2);
}

TEST_F(ApplicationTest, TheScreenCursorShowsOverEveryControlWhileSet) {
    TForm* form = newForm(100);
    auto* link = new Probe(form);
    link->SetBounds(10, 10, 80, 30);
    link->SetCursor(crHandPoint);
    link->SetParent(form);
    auto* pad = new apptest::Pad(form);
    pad->SetBounds(10, 60, 80, 30);
    pad->SetParent(form);
    form->Show();
    pumpFor(50);
    // WM_SETCURSOR asks where the mouse is: put the real cursor on the link.
    const POINT overLink = link->ClientToScreen({5, 5});
    SetCursorPos(overLink.x, overLink.y);
    // Pumping after SetCursorPos lets the resulting mouse move reach the form before the cursor is
    // queried.
    pumpFor(60);

    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    // The form's window is asked, not the link's, because the link has no window. The form is
    // expected to find the control under the mouse and use its crHandPoint, while the windowed pad
    // keeps the arrow.
    EXPECT_EQ(cursorOver(form->Handle()), hand);
    EXPECT_EQ(cursorOver(pad->Handle()), arrow);
    {
        // While THourGlass lives, the screen cursor is crHourGlass and overrides every control's
        // own cursor. Leaving the scope restores crDefault and the controls' own cursors.
        THourGlass busy;
        EXPECT_EQ(Screen->Cursor(), crHourGlass);
        EXPECT_EQ(GetCursor(), wait) << "shown at once, not only at the next mouse move";
        EXPECT_EQ(cursorOver(form->Handle()), wait);
        EXPECT_EQ(cursorOver(pad->Handle()), wait);
    }
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(cursorOver(form->Handle()), hand);
    EXPECT_EQ(cursorOver(pad->Handle()), arrow);
}

TEST_F(ApplicationTest, AnIdleLoopAsksEveryControlOfEveryFormToUpdateItsActions) {
    TForm* main = app->CreateForm<TForm>();
    TForm* other = newForm(420);
    auto* panel = new TPanel(other);
    panel->SetParent(other);
    auto* inner = new Probe(other);
    inner->SetParent(panel);
    auto* top = new Probe(main);
    top->SetParent(main);
    // Idle is called directly once, before any loop, so each probe counts exactly one update. The
    // inner probe sits inside a panel on a form that is not the main form.
    app->Idle();
    EXPECT_EQ(top->actionUpdates, 1);
    EXPECT_EQ(inner->actionUpdates, 1) << "inside a panel of another form too";

    // The loop is idle when it finds no message waiting, before it waits.
    int updatesBefore = top->actionUpdates;
    Watchdog watchdog;
    Script script({[&] { updatesBefore = top->actionUpdates; }, [&] { app->Terminate(); }});
    app->Run();
    EXPECT_FALSE(watchdog.fired);
    // More than one update means Run itself went idle at least once between the script's timer
    // ticks.
    EXPECT_GT(top->actionUpdates, 1);
    EXPECT_GE(top->actionUpdates, updatesBefore);
}
