// TButton: one OnClick per click (mouse, Space, BM_CLICK), Enter through the
// application's message loop clicking the form's Default button, the modal
// result a click gives the form, and the first of several Cancel buttons
// answering Escape, with the next one taking over when it goes.
#include <windows.h>

#include <gtest/gtest.h>

#include "harness/input.h"
#include "test_form.h"
#include "ui/forms/application.h"
#include "ui/stdctrls/button.h"
#include "ui/stdctrls/edit.h"

using namespace ui;
using namespace harness;
using stdctrls_test::TestForm;

namespace {

TButton* makeButton(TForm* form, const std::string& caption, int left) {
    auto* button = new TButton(form);
    button->SetBounds(left, 80, 75, 25);
    button->SetCaption(caption);
    button->SetParent(form);
    return button;
}

}  // namespace

TEST(Button, EveryWayOfClickingFiresOnClickOnce) {
    TestForm f;
    TButton* button = makeButton(f.form, "&Go", 10);
    int clicks = 0;
    button->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    };
    click(button->Handle(), 20, 10);
    EXPECT_EQ(clicks, 1);
    keyPress(button->Handle(), VK_SPACE);
    EXPECT_EQ(clicks, 2);
    SendMessageW(button->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 3);
    // Pressed and released outside: no click.
    mouseDown(button->Handle(), 20, 10);
    mouseUp(button->Handle(), 200, 10);
    EXPECT_EQ(clicks, 3);
}

TEST(Button, EnterInAnEditClicksTheFormsDefaultButton) {
    TApplication application;
    TestForm f;
    auto* edit = new TEdit(f.form);
    edit->SetParent(f.form);
    TButton* other = makeButton(f.form, "Other", 10);
    TButton* ok = makeButton(f.form, "OK", 100);
    int okClicks = 0, otherClicks = 0;
    ok->OnClick = [&](TObject*) { ++okClicks; };
    other->OnClick = [&](TObject*) { ++otherClicks; };
    ok->SetDefault(true);
    EXPECT_EQ(f.form->DefaultControl(), ok);
    EXPECT_EQ(GetWindowLongW(ok->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongW(other->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);

    edit->SetFocus();
    PostMessageW(edit->Handle(), WM_KEYDOWN, VK_RETURN, 1);
    application.ProcessMessages();
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(otherClicks, 0);

    ok->SetDefault(false);
    EXPECT_EQ(f.form->DefaultControl(), nullptr);
    EXPECT_EQ(GetWindowLongW(ok->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    PostMessageW(edit->Handle(), WM_KEYDOWN, VK_RETURN, 1);
    application.ProcessMessages();
    EXPECT_EQ(okClicks, 1);
}

TEST(Button, ClickEndsAModalFormWithTheButtonsResult) {
    TApplication application;
    auto* dialog = new TForm(nullptr);
    dialog->SetBounds(100, 100, 300, 150);
    TButton* ok = makeButton(dialog, "OK", 20);
    ok->SetModalResult(mrOk);
    TButton* browse = makeButton(dialog, "Browse", 200);
    browse->SetModalResult(10);
    int browseClicks = 0;
    browse->OnClick = [&](TObject*) { ++browseClicks; };

    PostMessageW(browse->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(dialog->ShowModal(), 10);
    EXPECT_EQ(browseClicks, 1);
    PostMessageW(ok->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    delete dialog;
}

TEST(Button, FirstCancelButtonAnswersEscapeAndTheNextTakesOver) {
    TApplication application;
    auto* dialog = new TForm(nullptr);
    dialog->SetBounds(100, 100, 300, 150);
    // As in the program's dialogs: OK is both default and cancel, and comes
    // first; so Escape gives OK.
    TButton* ok = makeButton(dialog, "OK", 20);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    ok->SetCancel(true);
    TButton* cancel = makeButton(dialog, "Cancel", 110);
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    EXPECT_EQ(dialog->CancelControl(), ok);

    PostMessageW(dialog->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    PostMessageW(dialog->Handle(), WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(dialog->ShowModal(), mrOk);

    delete ok;
    EXPECT_EQ(dialog->CancelControl(), cancel);
    EXPECT_EQ(dialog->DefaultControl(), nullptr);
    PostMessageW(dialog->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(dialog->ShowModal(), mrCancel);

    // Moved to another form, the button leaves its role behind.
    TestForm other;
    cancel->SetParent(other.form);
    EXPECT_EQ(dialog->CancelControl(), nullptr);
    EXPECT_EQ(other.form->CancelControl(), cancel);
    delete dialog;
}
