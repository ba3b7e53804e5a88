// Hints in real windows: the mouse is put over a control (the real cursor and
// the mouse message both), and the hint window is looked for among the
// visible top-most windows of the thread, read back by its text, place and
// pixels.
//
// Wine on a virtual display answers SetCursorPos with a short burst of mouse
// moves, one of them still at the cursor's previous place, and sends no
// WM_MOUSELEAVE when the cursor jumps out of a window. So the cursor is moved
// first and the burst let pass, the test's own mouse message comes last, and
// leaving is the platform's WM_MOUSELEAVE sent by the test.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "harness/input.h"
#include "harness/screen.h"
#include "harness/wait.h"
#include "ui/core/text.h"
#include "ui/forms/application.h"
#include "ui/forms/form.h"
#include "ui/forms/hints.h"
#include "ui/graphics/canvas.h"

using namespace ui;
using namespace harness;

namespace {

class Probe : public TGraphicControl {
public:
    explicit Probe(TComponent* owner) : TGraphicControl(owner) {}

protected:
    void Paint() override {
        Canvas().Brush().SetColor(clSilver);
        Canvas().FillRect(ClientRect());
    }
};

class Panel : public TCustomControl {
public:
    explicit Panel(TComponent* owner) : TCustomControl(owner) { SetColor(clWhite); }

protected:
    void Paint() override {
        Canvas().Brush().SetColor(Color());
        Canvas().FillRect(ClientRect());
    }
};

// A windowed control of two halves, each with its own hint, the way a task
// pane shows one hint per item.
class TwoParts : public Panel {
public:
    explicit TwoParts(TComponent* owner) : Panel(owner) {}
    int asked = 0;
    int reshowMs = 0;

    void HintShowing(THintInfo& info) override {
        ++asked;
        const bool left = info.CursorPos.x < Width() / 2;
        info.HintStr = left ? "left part" : "right part";
        if (reshowMs) info.HintStr += " " + std::to_string(asked);
        info.CursorRect = left ? RECT{0, 0, Width() / 2, Height()} : RECT{Width() / 2, 0, Width(), Height()};
        info.ReshowTimeout = reshowMs;
    }
};

// A hint window that is wider than it needs and says when it is used.
class WideHintWindow : public THintWindow {
public:
    explicit WideHintWindow(bool* used) : THintWindow(nullptr), used_(used) {}
    RECT CalcHintRect(int maxWidth, const std::string& text) override {
        RECT r = THintWindow::CalcHintRect(maxWidth, text);
        r.right += 100;
        return r;
    }
    void ActivateHint(const RECT& screenRect, const std::string& text) override {
        *used_ = true;
        THintWindow::ActivateHint(screenRect, text);
    }

private:
    bool* used_;
};

// The visible hint window of this thread: a top-most tool window.
HWND visibleHint() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) {
            const LONG_PTR ex = GetWindowLongPtrW(window, GWL_EXSTYLE);
            if (IsWindowVisible(window) && (ex & WS_EX_TOPMOST) && (ex & WS_EX_TOOLWINDOW)) {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string hintText() {
    HWND window = visibleHint();
    if (!window) return {};
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return narrow(text);
}

RECT hintRect() {
    RECT r{};
    GetWindowRect(visibleHint(), &r);
    return r;
}

class Hints : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TApplication>();
        app->SetHintPause(150);
        app->SetHintShortPause(20);
        app->SetHintHidePause(0);
        form = new TForm(app.get());
        form->SetBounds(120, 120, 460, 320);
        form->SetColor(clBlue);
        form->Show();
        pumpFor(50);
    }
    void TearDown() override {
        app.reset();
        pumpFor(20);
    }

    // Puts the real cursor and then a mouse message at (x, y) of `control`.
    void moveTo(TControl* control, int x, int y) {
        const POINT screen = control->ClientToScreen({x, y});
        SetCursorPos(screen.x, screen.y);
        pumpFor(60);
        slideTo(control, x, y);
    }

    // Only the mouse message, for a small move the real cursor needn't make.
    void slideTo(TControl* control, int x, int y) {
        const POINT screen = control->ClientToScreen({x, y});
        HWND window = control->IsWindowed() ? static_cast<TWinControl*>(control)->Handle() : control->PaintWindow();
        POINT client = screen;
        ScreenToClient(window, &client);
        mouseMove(window, client.x, client.y);
    }

    // Waits the pause and a good margin: what shows by then is the hint.
    std::string hintAfterPause() {
        pumpUntil([] { return visibleHint() != nullptr; }, app->HintPause() + 600);
        return hintText();
    }

    Probe* addProbe(TWinControl* parent, const std::string& hint, int left = 20, int top = 20) {
        auto* probe = new Probe(form);
        probe->SetBounds(left, top, 120, 40);
        probe->SetHint(hint);
        probe->SetParent(parent);
        return probe;
    }

    std::unique_ptr<TApplication> app;
    TForm* form = nullptr;
};

}  // namespace

TEST_F(Hints, ShortHintShowsBelowTheCursorAfterThePauseAndHidesAfterHidePause) {
    app->SetHintPause(400);
    app->SetHintHidePause(700);
    std::vector<std::string> longHints;
    app->OnHint = [&](TObject*) { longHints.push_back(app->Hint()); };
    Probe* probe = addProbe(form, "Save|Writes the picture to disk");
    probe->SetShowHint(true);

    moveTo(probe, 10, 10);
    EXPECT_EQ(app->Hint(), "Writes the picture to disk");
    EXPECT_EQ(longHints, std::vector<std::string>{"Writes the picture to disk"});
    pumpFor(100);
    EXPECT_EQ(visibleHint(), nullptr) << "shown before the pause was over";
    WAIT_UNTIL(visibleHint() != nullptr, 3000);
    EXPECT_EQ(hintText(), "Save");

    const POINT cursor = probe->ClientToScreen({10, 10});
    const RECT r = hintRect();
    EXPECT_EQ(r.left, cursor.x);
    EXPECT_GT(r.top, cursor.y + 4) << "the hint must not cover the cursor";
    EXPECT_LT(r.top, cursor.y + 40);
    EXPECT_GT(r.right - r.left, 20);

    // The tool-tip look: a frame, the info colour inside, dark text on it.
    pumpFor(50);
    const Pixels p = captureScreen(r);
    const COLORREF info = GetSysColor(COLOR_INFOBK);
    EXPECT_TRUE(colourNear(p.at(p.width - 3, p.height - 2), info)) << std::hex << p.at(p.width - 3, p.height - 2);
    EXPECT_FALSE(colourNear(p.at(0, 0), info));
    int textPixels = 0;
    for (int y = 1; y < p.height - 1; ++y)
        for (int x = 1; x < p.width - 1; ++x)
            if (colourNear(p.at(x, y), GetSysColor(COLOR_INFOTEXT), 60)) ++textPixels;
    EXPECT_GT(textPixels, 10);

    // Gone after HintHidePause, and not back while the mouse stays.
    WAIT_UNTIL(visibleHint() == nullptr, 3000);
    moveTo(probe, 12, 11);
    pumpFor(800);
    EXPECT_EQ(visibleHint(), nullptr);

    moveTo(form, 300, 250);
    EXPECT_EQ(app->Hint(), "");
}

TEST_F(Hints, LeavingClickingOrTypingHidesTheHint) {
    Probe* probe = addProbe(form, "Open");
    probe->SetShowHint(true);
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"moving onto the form", [&] { moveTo(form, 300, 250); }},
        {"a click",
         [&] {
             mouseDown(form->Handle(), 30, 30);
             mouseUp(form->Handle(), 30, 30);
         }},
        {"a key", [&] { SendMessageW(form->Handle(), WM_KEYDOWN, VK_SPACE, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        moveTo(form, 300, 250);
        moveTo(probe, 10, 10);
        ASSERT_EQ(hintAfterPause(), "Open");
        c.act();
        EXPECT_EQ(visibleHint(), nullptr);
        pumpFor(app->HintPause() + 200);
        EXPECT_EQ(visibleHint(), nullptr) << "came back without the mouse moving on";
    }

    // The mouse leaving the program's windows ends the hint too.
    moveTo(form, 300, 250);
    moveTo(probe, 10, 10);
    ASSERT_EQ(hintAfterPause(), "Open");
    SendMessageW(form->Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(visibleHint(), nullptr);
}

TEST_F(Hints, ShowHintOfTheControlItsParentAndTheApplicationDecide) {
    enum Setting { inherit, on, off };
    struct Case {
        const char* what;
        bool application;
        bool parent;
        Setting child;
        const char* childHint;
        const char* parentHint;
        const char* shown;  // "" for none
    };
    const Case cases[] = {
        {"own ShowHint", true, false, on, "Child", "", "Child"},
        {"inherited from the parent", true, true, inherit, "Child", "", "Child"},
        {"parent without hints", true, false, inherit, "Child", "", ""},
        {"switched off against the parent", true, true, off, "Child", "", ""},
        {"application hints off", false, true, on, "Child", "", ""},
        {"the parent's text for an empty hint", true, true, inherit, "", "Parent|long", "Parent"},
        {"no text anywhere", true, true, inherit, "", "", ""},
        {"only a long hint", true, true, inherit, "|just long", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* panel = new Panel(form);
        panel->SetBounds(10, 10, 300, 200);
        panel->SetParent(form);
        panel->SetHint(c.parentHint);
        Probe* probe = addProbe(panel, c.childHint);
        // Set after the child joined: the child follows a later change.
        panel->SetShowHint(c.parent);
        if (c.child != inherit) probe->SetShowHint(c.child == on);
        app->SetShowHint(c.application);
        EXPECT_EQ(probe->ShowHint(), c.child == inherit ? c.parent : c.child == on);

        moveTo(probe, 15, 15);
        if (*c.shown)
            EXPECT_EQ(hintAfterPause(), c.shown);
        else {
            pumpFor(app->HintPause() + 300);
            EXPECT_EQ(visibleHint(), nullptr) << hintText();
        }
        moveTo(form, 400, 280);
        delete panel;
        app->SetShowHint(true);
    }
}

TEST_F(Hints, TheApplicationMayChangeOrRefuseAHint) {
    Probe* probe = addProbe(form, "Original|long");
    probe->SetShowHint(true);
    THintInfo seen;
    bool wideUsed = false;
    app->OnShowHint = [&](std::string& text, bool&, THintInfo& info) {
        seen = info;
        text = "Changed";
        info.HintColor = clRed;
        info.HintPos = {300, 220};
        info.HintWindowClass = [&] { return std::make_unique<WideHintWindow>(&wideUsed); };
    };

    moveTo(probe, 10, 12);
    ASSERT_EQ(hintAfterPause(), "Changed");
    EXPECT_EQ(seen.HintControl, probe);
    EXPECT_EQ(seen.HintStr, "Original");
    EXPECT_EQ(seen.CursorPos.x, 10);
    EXPECT_EQ(seen.CursorPos.y, 12);
    EXPECT_EQ(seen.CursorRect.left, 0);
    EXPECT_EQ(seen.CursorRect.top, 0);
    EXPECT_EQ(seen.CursorRect.right, 120);
    EXPECT_EQ(seen.CursorRect.bottom, 40);
    EXPECT_EQ(seen.HintColor, clInfoBk);
    EXPECT_EQ(seen.HideTimeout, app->HintHidePause());
    const RECT r = hintRect();
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 220);
    EXPECT_TRUE(wideUsed);
    pumpFor(50);
    const Pixels p = captureScreen(r);
    EXPECT_TRUE(colourNear(p.at(p.width - 3, p.height / 2), RGB(255, 0, 0)));

    app->OnShowHint = [](std::string&, bool& canShow, THintInfo&) { canShow = false; };
    moveTo(form, 400, 280);
    moveTo(probe, 10, 10);
    pumpFor(app->HintPause() + 300);
    EXPECT_EQ(visibleHint(), nullptr);
}

TEST_F(Hints, EachPartOfAControlHasItsOwnHintShownAgainWhenTheMouseMovesToAnother) {
    // A long first pause and a short one between hints: the second part's
    // hint arriving well before the long pause proves the short one.
    app->SetHintPause(1500);
    app->SetHintShortPause(20);
    auto* parts = new TwoParts(form);
    parts->SetBounds(20, 20, 200, 40);
    parts->SetParent(form);
    parts->SetShowHint(true);

    moveTo(parts, 20, 20);
    WAIT_UNTIL(visibleHint() != nullptr, 4000);
    EXPECT_EQ(hintText(), "left part");
    const HWND first = visibleHint();

    slideTo(parts, 60, 25);  // same part: the hint stays as it is
    pumpFor(100);
    EXPECT_EQ(visibleHint(), first);
    EXPECT_EQ(parts->asked, 1);

    slideTo(parts, 150, 20);  // the other part: hidden at once, then its own hint
    EXPECT_EQ(visibleHint(), nullptr);
    WAIT_UNTIL(hintText() == "right part", 800);
    EXPECT_EQ(parts->asked, 2);

    // Moving on to another control while a hint shows: the short pause too.
    Probe* probe = addProbe(form, "Next door", 20, 100);
    probe->SetShowHint(true);
    moveTo(probe, 10, 10);
    WAIT_UNTIL(hintText() == "Next door", 800);
}

TEST_F(Hints, AControlMayAskToBeAskedAgainWhileTheMouseStays) {
    auto* parts = new TwoParts(form);
    parts->SetBounds(20, 20, 200, 40);
    parts->SetParent(form);
    parts->SetShowHint(true);
    parts->reshowMs = 60;
    moveTo(parts, 20, 20);
    WAIT_UNTIL(hintText() == "left part 1", 3000);
    WAIT_UNTIL(hintText() == "left part 3", 3000);
}

TEST_F(Hints, AControlDestroyedTakesItsHintAlong) {
    Probe* pending = addProbe(form, "Pending");
    pending->SetShowHint(true);
    moveTo(pending, 10, 10);
    delete pending;
    pumpFor(app->HintPause() + 300);
    EXPECT_EQ(visibleHint(), nullptr);

    Probe* shown = addProbe(form, "Shown");
    shown->SetShowHint(true);
    moveTo(shown, 10, 10);
    ASSERT_EQ(hintAfterPause(), "Shown");
    delete shown;
    EXPECT_EQ(visibleHint(), nullptr);
    moveTo(form, 400, 280);  // the manager must not touch the deleted control
    pumpFor(50);
}

TEST(HintText, ShortAndLongParts) {
    struct Case {
        const char* hint;
        const char* shortPart;
        const char* longPart;
    };
    const Case cases[] = {
        {"", "", ""},
        {"Both", "Both", "Both"},
        {"Short|Long", "Short", "Long"},
        {"|Long only", "", "Long only"},
        {"Short only|", "Short only", ""},
        {"a|b|c", "a", "b|c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetShortHint(c.hint), c.shortPart) << c.hint;
        EXPECT_EQ(GetLongHint(c.hint), c.longPart) << c.hint;
    }
}
