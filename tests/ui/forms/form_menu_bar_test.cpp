// A form's menu bar: attached to its window (also after the window is made
// again), its shortcuts reach the item from anywhere in the form, and the
// form forgets a menu that is destroyed.
#include <gtest/gtest.h>

#include "harness/pump.h"
#include "ui/forms/application.h"
#include "ui/forms/form.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/menu_item.h"
#include "ui/menus/shortcut.h"

using namespace ui;

namespace {

// Holds Ctrl down in this thread's keyboard state while it lives.
struct CtrlHeld {
    CtrlHeld() { set(0x80); }
    ~CtrlHeld() { set(0); }
    static void set(BYTE state) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_CONTROL] = state;
        SetKeyboardState(keys);
    }
};

}  // namespace

TEST(FormMenu, BarIsAttachedAndFollowsARecreatedWindow) {
    TForm form(nullptr);
    auto* menu = new TMainMenu(&form);
    auto* file = new TMenuItem(&form);
    file->SetCaption("&File");
    menu->Items()->Add(file);
    form.SetMenu(menu);
    form.Show();
    EXPECT_EQ(GetMenu(form.Handle()), menu->Handle());
    form.RecreateWnd();
    EXPECT_EQ(GetMenu(form.Handle()), menu->Handle());
    delete menu;
    EXPECT_EQ(form.Menu(), nullptr);
}

TEST(FormMenu, ShortcutReachesTheItemThroughTheMessageLoop) {
    TApplication application;
    TForm* form = application.CreateForm<TForm>();
    auto* menu = new TMainMenu(form);
    auto* file = new TMenuItem(form);
    file->SetCaption("&File");
    auto* open = new TMenuItem(form);
    open->SetCaption("&Open");
    open->SetShortCut(MakeShortCut('O', ssCtrl));
    int opened = 0;
    open->OnClick = [&](TObject*) { ++opened; };
    file->Add(open);
    menu->Items()->Add(file);
    form->SetMenu(menu);
    form->Show();
    {
        CtrlHeld ctrl;
        PostMessageW(form->Handle(), WM_KEYDOWN, 'O', 1);
        application.ProcessMessages();
    }
    EXPECT_EQ(opened, 1);
    PostMessageW(form->Handle(), WM_KEYDOWN, 'O', 1);  // without Ctrl: not the shortcut
    application.ProcessMessages();
    EXPECT_EQ(opened, 1);
}
