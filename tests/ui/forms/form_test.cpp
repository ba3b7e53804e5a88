// Forms in the application's loop: modal runs ended by a button, by Escape
// and Enter through the cancel and default controls, and by closing;
// translucency; a form freeing itself from one of its own controls' clicks.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app_script.h"
#include "harness/input.h"
#include "harness/wait.h"
#include "ui/forms/application.h"
#include "ui/forms/form.h"

using namespace ui;
using namespace harness;
using apptest::Pad;
using apptest::Script;
using apptest::Watchdog;

namespace {

// Each test gets a fresh application with a shown main form and a second form, dialog, that is
// built but not shown; dialog holds three Pads. Each Pad is owned by dialog and placed in its
// window by SetParent. The tests keep only raw pointers to these objects.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TApplication>();
        app->Initialize();
        // main comes from CreateForm and is shown at once. dialog is built directly with the
        // application as owner. Both count in Screen->FormCount(), which gives 2 in one test and 1
        // after dialog frees itself in another.
        main = app->CreateForm<TForm>();
        main->SetBounds(60, 60, 320, 240);
        main->Show();
        dialog = new TForm(app.get());
        dialog->SetBounds(120, 120, 260, 160);
        ok = new Pad(dialog);
        ok->SetBounds(20, 90, 80, 28);
        ok->SetParent(dialog);
        cancel = new Pad(dialog);
        cancel->SetBounds(120, 90, 80, 28);
        cancel->SetParent(dialog);
        field = new Pad(dialog);
        field->SetBounds(20, 20, 180, 28);
        field->SetParent(dialog);
        // The buttons only set the modal result; that is what ends a ShowModal run in the tests
        // below.
        ok->OnClick = [this](TObject*) { dialog->SetModalResult(mrOk); };
        cancel->OnClick = [this](TObject*) { dialog->SetModalResult(mrCancel); };
        // Enter and Escape reach these two controls through the form's key preview, not through
        // the buttons' own windows.
        dialog->SetDefaultControl(ok);
        dialog->SetCancelControl(cancel);
        // field is made active so that a key posted to the focused window lands on field and not
        // on a button.
        dialog->SetActiveControl(field);
    }
    void TearDown() override {
        // The application goes first; none of the raw pointers below is used after this.
        app.reset();
        apptest::DropQuit();
    }

    std::unique_ptr<TApplication> app;
    TForm* main = nullptr;
    TForm* dialog = nullptr;
    Pad* ok = nullptr;
    Pad* cancel = nullptr;
    Pad* field = nullptr;
};

}  // namespace

TEST_F(FormTest, ShowModalReturnsTheResultAButtonClickSets) {
    bool mainDisabled = false;
    bool dialogShown = false;
    // fired must stay false: each run is expected to end through its own step, not by the
    // watchdog.
    Watchdog watchdog;
    Script script({
        [&] {
            // Both checks are taken inside the run, because after ShowModal returns the dialog is
            // hidden and main is enabled again.
            dialogShown = IsWindowVisible(dialog->Handle()) != FALSE;
            mainDisabled = !IsWindowEnabled(main->Handle());
        },
        [&] { click(ok->Handle(), 10, 10); },
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_FALSE(watchdog.fired);
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(mainDisabled) << "the other windows must wait for the modal form";
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(dialog->Modal());
    EXPECT_EQ(ok->clicks, 1);
}

TEST_F(FormTest, EscapeAndEnterReachTheCancelAndDefaultControlsThroughTheLoop) {
    struct Case {
        const char* what;
        WPARAM key;
        TModalResult result;
        int okClicks, cancelClicks;
    };
    const Case cases[] = {
        {"Enter", VK_RETURN, mrOk, 1, 0},
        {"Escape", VK_ESCAPE, mrCancel, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same dialog runs modally once per case, so the click counts are reset each time.
        ok->clicks = cancel->clicks = 0;
        WORD keySeenByField = 0;
        // keySeenByField stays 0 when the form takes the key before field's OnKeyDown sees it.
        field->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { keySeenByField = key; };
        bool fieldFocused = false;
        Watchdog watchdog;
        Script script({
            [&] {
                fieldFocused = field->Focused();
                // Posted, as the keyboard would: the key travels through
                // the application's loop to the focused control.
                PostMessageW(GetFocus(), WM_KEYDOWN, c.key, 1);
            },
        });
        EXPECT_EQ(dialog->ShowModal(), c.result);
        EXPECT_FALSE(watchdog.fired);
        EXPECT_TRUE(fieldFocused);
        EXPECT_EQ(ok->clicks, c.okClicks);
        EXPECT_EQ(cancel->clicks, c.cancelClicks);
        EXPECT_EQ(keySeenByField, 0) << "the form takes Enter and Escape before its controls";
    }

    // Other keys go on to the focused control.
    WORD keySeenByField = 0;
    // The handler is set again because the one from the loop refers to a loop-local variable that
    // no longer exists.
    field->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { keySeenByField = key; };
    // 'A' is taken by neither button, so the run is ended by setting mrIgnore directly.
    Script script({
        [&] { PostMessageW(field->Handle(), WM_KEYDOWN, 'A', 1); },
        [&] { dialog->SetModalResult(mrIgnore); },
    });
    EXPECT_EQ(dialog->ShowModal(), mrIgnore);
    EXPECT_EQ(keySeenByField, 'A');
}

TEST_F(FormTest, ClosingAModalFormGivesCancel) {
    Watchdog watchdog;
    // WM_CLOSE is posted during the run; the result is mrCancel, and main and dialog are both
    // still counted.
    Script script({[&] { PostMessageW(dialog->Handle(), WM_CLOSE, 0, 0); }});
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_FALSE(watchdog.fired);
    EXPECT_EQ(Screen->FormCount(), 2) << "a modal form is hidden, not freed";
}

TEST_F(FormTest, AShownFormMadeAgainStaysOnScreenWhereItWas) {
    RECT before;
    GetWindowRect(main->Handle(), &before);
    const HWND old = main->Handle();
    main->RecreateWnd();
    ASSERT_NE(main->Handle(), old);
    EXPECT_TRUE(IsWindowVisible(main->Handle()));
    RECT after;
    GetWindowRect(main->Handle(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));

    // A form never shown stays hidden when made again.
    dialog->Handle();
    // Calling Handle() first gives the never-shown dialog a window, so RecreateWnd has one to
    // replace.
    dialog->RecreateWnd();
    EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
}

TEST_F(FormTest, AlphaBlendMakesTheFormLayeredWithThatAlpha) {
    // alpha is reset on each call so a value from an earlier call is never read back. The lambda
    // is true only when the style has WS_EX_LAYERED and the attributes include LWA_ALPHA.
    auto layered = [&](BYTE& alpha) {
        DWORD flags = 0;
        alpha = 0;
        const bool isLayered = (GetWindowLongW(main->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
        if (isLayered) GetLayeredWindowAttributes(main->Handle(), nullptr, &alpha, &flags);
        return isLayered && (flags & LWA_ALPHA);
    };
    BYTE alpha = 0;
    EXPECT_FALSE(layered(alpha));
    main->SetAlphaBlendValue(128);
    EXPECT_FALSE(layered(alpha)) << "the value alone doesn't blend";
    main->SetAlphaBlend(true);
    ASSERT_TRUE(layered(alpha));
    EXPECT_EQ(alpha, 128);
    // Changing the value while blending is on updates the window without enabling the blend again.
    main->SetAlphaBlendValue(200);
    ASSERT_TRUE(layered(alpha));
    EXPECT_EQ(alpha, 200);
    main->SetAlphaBlend(false);
    EXPECT_FALSE(layered(alpha));

    // Set before the window exists, the blend applies when it is made.
    TForm* late = new TForm(app.get());
    late->SetAlphaBlend(true);
    late->SetAlphaBlendValue(77);
    late->Show();
    DWORD flags = 0;
    BYTE lateAlpha = 0;
    EXPECT_TRUE(GetWindowLongW(late->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_TRUE(GetLayeredWindowAttributes(late->Handle(), nullptr, &lateAlpha, &flags));
    EXPECT_EQ(lateAlpha, 77);
}

TEST_F(FormTest, AFormFreedByItsOwnButtonGoesOnlyAfterTheClick) {
    // caFree asked for inside a click of one of the form's own controls: the
    // control is still running its handler, so the form may go only later.
    bool destroyed = false;
    // This starts true, so it becomes false only if the click handler really ran and saw that the
    // form had not yet been destroyed.
    bool destroyedInsideClick = true;
    dialog->OnDestroy = [&](TObject*) { destroyed = true; };
    dialog->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    ok->OnClick = [&](TObject*) {
        dialog->Close();
        destroyedInsideClick = destroyed;
    };
    dialog->Show();
    pumpFor(30);
    click(ok->Handle(), 10, 10);
    EXPECT_FALSE(destroyedInsideClick);
    EXPECT_FALSE(dialog->Visible());
    WAIT_UNTIL(destroyed, 2000);
    EXPECT_EQ(Screen->FormCount(), 1);
}

// The three deleted controls are dialog's default, cancel and active controls, so the form must
// drop each reference. After that, PreviewKey takes neither Enter nor Escape.
TEST_F(FormTest, ControlsThatGoAreForgottenAsDefaultCancelAndActiveControl) {
    dialog->Show();
    pumpFor(30);
    delete ok;
    delete cancel;
    delete field;
    EXPECT_EQ(dialog->DefaultControl(), nullptr);
    EXPECT_EQ(dialog->CancelControl(), nullptr);
    EXPECT_EQ(dialog->ActiveControl(), nullptr);
    TMessage enter{WM_KEYDOWN, VK_RETURN, 0, 0};
    EXPECT_FALSE(dialog->PreviewKey(enter));
    TMessage escape{WM_KEYDOWN, VK_ESCAPE, 0, 0};
    EXPECT_FALSE(dialog->PreviewKey(escape));
}
