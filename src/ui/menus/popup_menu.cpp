#include "ui/menus/popup_menu.h"

#include "ui/menus/menu_owner_window.h"

namespace ui {

namespace {

// Marks a menu loop for as long as TrackPopupMenuEx runs, so that changes to
// menus wait until the menu on show has closed.
class MenuLoopScope {
public:
    MenuLoopScope() { TMenu::EnterMenuLoop(); }
    ~MenuLoopScope() { TMenu::ExitMenuLoop(); }
    MenuLoopScope(const MenuLoopScope&) = delete;
    MenuLoopScope& operator=(const MenuLoopScope&) = delete;
};

}  // namespace

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner), ownerWindow_(MenuOwnerWindow::Acquire()) {}

// The link to the component the menu opened for is left to the component
// machinery: it is the same one link that the component's own reference to
// this menu (its PopupMenu) goes by, and removing it would leave that
// reference dangling once the menu goes.
TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::SetPopupComponent(TComponent* component) {
    if (popupComponent_ == component) return;
    popupComponent_ = component;
    if (component) component->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    TMenu::Notification(component, operation);
    if (operation == opRemove && component == popupComponent_) popupComponent_ = nullptr;
}

HWND TPopupMenu::OwnerWindow() const { return ownerWindow_->Handle(); }

UINT TPopupMenu::AlignmentFlags() const {
    switch (alignment_) {
    case paRight: return TPM_RIGHTALIGN;
    case paCenter: return TPM_CENTERALIGN;
    case paLeft: break;
    }
    return TPM_LEFTALIGN;
}

void TPopupMenu::DoPopup() { fire(OnPopup, this); }

void TPopupMenu::Popup(int x, int y) {
    popupPoint_ = {x, y};
    DoPopup();
    HMENU menu = Handle();
    // Held here: a handler running inside the menu loop may free this menu,
    // and nothing of it is touched after the loop.
    const std::shared_ptr<MenuOwnerWindow> ownerWindow = ownerWindow_;
    HWND owner = ownerWindow->Handle();
    // A menu opened while another program is in the foreground (from the
    // notification area) only closes on a click elsewhere when its owner
    // window is in the foreground.
    if (GetWindowThreadProcessId(GetForegroundWindow(), nullptr) != GetCurrentThreadId()) SetForegroundWindow(owner);
    UINT flags = AlignmentFlags() | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD;
    if (RightToLeft()) flags |= TPM_LAYOUTRTL;
    UINT command = 0;
    {
        MenuLoopScope loop;
        command = static_cast<UINT>(TrackPopupMenuEx(menu, flags, x, y, owner, nullptr));
    }
    // The documented companion of SetForegroundWindow above: lets the next
    // opening work at once.
    PostMessageW(owner, WM_NULL, 0, 0);
    if (command != 0) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

}  // namespace ui
