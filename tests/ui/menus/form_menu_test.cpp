// Menus together with the control core: a main menu's commands through a
// form's window procedure, and a control's context menu opened by
// WM_CONTEXTMENU.
#include <gtest/gtest.h>

#include "harness/wait.h"
#include "menu_driver.h"
#include "ui/forms/form.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/popup_menu.h"

using namespace ui;
using menutest::MenuDriver;

namespace {

class FormMenuTest : public testing::Test {
protected:
    // The form is shown and brought to the foreground, and pending messages are processed, so
    // menus opened later get the keyboard input that tests post to them.
    void SetUp() override {
        form->SetBounds(80, 80, 320, 240);
        form->Show();
        SetForegroundWindow(form->Handle());
        harness::pumpPending();
    }
    void TearDown() override { delete form; }

    TMenuItem* add(TMenuItem* parent, const std::string& caption) {
        auto* item = Create<TMenuItem>(form);
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    }

    TForm* form = new TForm(nullptr);
};

TEST_F(FormMenuTest, MainMenuCommandReachesItsItemThroughTheForm) {
    auto* menu = Create<TMainMenu>(form);
    TMenuItem* file = add(menu->Items(), "&File");
    TMenuItem* open = add(file, "&Open");
    TObject* clicked = nullptr;
    open->OnClick = [&](TObject* sender) { clicked = sender; };
    menu->AttachTo(form->Handle());
    ASSERT_EQ(GetMenu(form->Handle()), menu->Handle());
    // PostMessageW only queues the command, so the click arrives later and the test waits up to
    // 2000 ms for it.
    PostMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(open->Command(), 0), 0);
    WAIT_UNTIL(clicked != nullptr, 2000);
    EXPECT_EQ(clicked, open);
}

TEST_F(FormMenuTest, RightClickOnAControlOpensItsPopupMenu) {
    auto* control = Create<TCustomControl>(form);
    control->SetParent(form);
    control->SetBounds(10, 10, 100, 80);
    auto* menu = Create<TPopupMenu>(form);
    TMenuItem* item = add(menu->Items(), "Set as Wallpaper");
    int popups = 0;
    TObject* clicked = nullptr;
    menu->OnPopup = [&](TObject*) { ++popups; };
    item->OnClick = [&](TObject* sender) { clicked = sender; };
    control->SetPopupMenu(menu);

    POINT at{30, 30};
    ClientToScreen(control->Handle(), &at);
    // The menu runs its own loop inside the SendMessageW below. The driver posts Down, which
    // selects the only item, and then Return into that menu's window.
    MenuDriver driver({[&](HWND w) {
        menutest::postKey(w, VK_DOWN);
        menutest::postKey(w, VK_RETURN);
        return true;
    }});
    // WM_CONTEXTMENU carries the window clicked in wParam and the screen position in lParam, which
    // is why `at` was converted with ClientToScreen.
    SendMessageW(control->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control->Handle()),
                 MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(menu->PopupComponent(), control);
    EXPECT_EQ(menu->PopupPoint().x, at.x);
    // The chosen item's click may come after the menu closes, so the test waits for it rather than
    // checking at once.
    WAIT_UNTIL(clicked != nullptr, 2000);
    EXPECT_EQ(clicked, item);

    // With AutoPopup off the control leaves its menu closed.
    menu->SetAutoPopup(false);
    SendMessageW(control->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control->Handle()),
                 MAKELPARAM(at.x, at.y));
    // The count is still 1, so the second message opened no menu.
    EXPECT_EQ(popups, 1);
    delete control;
    // Deleting the control clears the menu's record of the component it was opened for.
    EXPECT_EQ(menu->PopupComponent(), nullptr);
}

}  // namespace
