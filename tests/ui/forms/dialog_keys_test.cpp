// Keys a form handles for its controls, through the application's loop: Tab
// and Shift+Tab move the focus in tab order, Enter clicks the default button
// unless the focused control wants Enter itself (a memo starts a new line).
#include <gtest/gtest.h>

#include "ui/forms/application.h"
#include "ui/forms/form.h"
#include "ui/stdctrls/button.h"
#include "ui/stdctrls/edit.h"
#include "ui/stdctrls/memo.h"

using namespace ui;

namespace {

// Sets or clears one key in this thread's keyboard state.
void holdKey(int key, bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[key] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

struct DialogForm {
    DialogForm() {
        form = application.CreateForm<TForm>();
        form->SetBounds(80, 80, 360, 260);
        first = new TEdit(form);
        first->SetBounds(10, 10, 150, 22);
        second = new TEdit(form);
        second->SetBounds(10, 40, 150, 22);
        memo = new TMemo(form);
        memo->SetBounds(10, 70, 200, 80);
        ok = new TButton(form);
        ok->SetBounds(220, 180, 80, 25);
        ok->SetCaption("OK");
        // Tab order differs from creation order on purpose.
        first->SetTabOrder(0);
        memo->SetTabOrder(1);
        second->SetTabOrder(2);
        ok->SetTabOrder(3);
        for (TWinControl* c : std::initializer_list<TWinControl*>{first, second, memo, ok}) {
            c->SetTabStop(true);
            c->SetParent(form);
        }
        ok->SetDefault(true);
        ok->OnClick = [this](TObject*) { ++clicks; };
        form->Show();
        first->SetFocus();
    }
    void press(WORD key) {
        PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
        application.ProcessMessages();
    }
    TApplication application;
    TForm* form;
    TEdit* first;
    TEdit* second;
    TMemo* memo;
    TButton* ok;
    int clicks = 0;
};

}  // namespace

TEST(DialogKeys, TabAndShiftTabFollowTheTabOrder) {
    DialogForm d;
    d.press(VK_TAB);
    EXPECT_TRUE(d.memo->Focused());
    // The memo takes Tab for itself only when it wants tabs; by default it doesn't.
    d.press(VK_TAB);
    EXPECT_TRUE(d.second->Focused());
    d.press(VK_TAB);
    EXPECT_TRUE(d.ok->Focused());
    d.press(VK_TAB);
    EXPECT_TRUE(d.first->Focused());
    holdKey(VK_SHIFT, true);
    d.press(VK_TAB);
    holdKey(VK_SHIFT, false);
    EXPECT_TRUE(d.ok->Focused());
}

TEST(DialogKeys, EnterClicksTheDefaultButtonButNotInAMemo) {
    DialogForm d;
    d.press(VK_RETURN);
    EXPECT_EQ(d.clicks, 1);
    d.memo->SetFocus();
    d.press(VK_RETURN);
    EXPECT_EQ(d.clicks, 1);
}
