/*
 * Builds the platform menu of a TMenu and keeps it in step with the item tree. A change marks the
 * menu dirty. Rebuild empties the handle and refills it through Fill, which recurses into the
 * sub-menus and records every HMENU in subMenus_ with the command id of its item. Rebuilding waits
 * while the thread's menu loop depth is above zero, and ExitMenuLoop catches up the menus that
 * rebuild at once. A static list of live menus lets MenuOfHandle map a handle back to its menu.
 */
#include "ui/menus/menu.h"

#include <algorithm>
#include <vector>

#include "ui/core/text.h"
#include "ui/graphics/image_list.h"

namespace ui {

namespace {

// The menus of the thread (the GUI thread), so that a menu message can find
// the menu one of its handles belongs to.
std::vector<TMenu*>& liveMenus() {
    static std::vector<TMenu*> menus;
    return menus;
}

int& menuLoopDepth() {
    static int depth = 0;
    return depth;
}

// A sub-menu handle until it is handed to its parent menu, which then owns it.
class PendingSubMenu {
public:
    // The constructor throws when the sub-menu cannot be made, so a PendingSubMenu holds a handle
    // until handedOver is called.
    PendingSubMenu() : menu_(CreatePopupMenu()) {
        if (!menu_) throw Exception("Cannot create a sub-menu");
    }
    // Destroys a sub-menu that never reached its parent, for instance when filling it or inserting
    // its entry throws.
    ~PendingSubMenu() {
        if (menu_) DestroyMenu(menu_);
    }
    PendingSubMenu(const PendingSubMenu&) = delete;
    PendingSubMenu& operator=(const PendingSubMenu&) = delete;
    HMENU get() const { return menu_; }
    void handedOver() { menu_ = nullptr; }

private:
    HMENU menu_;
};

void removeAllEntries(HMENU menu) {
    // DeleteMenu destroys the sub-menu of an entry along with it.
    for (int count = GetMenuItemCount(menu); count > 0; --count)
        if (!DeleteMenu(menu, 0, MF_BYPOSITION)) break;
}

}  // namespace

// The root item points back to this menu, and the menu is listed so that MenuOfHandle and
// ExitMenuLoop can reach it.
TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(std::make_unique<TMenuItem>(nullptr)) {
    items_->menu_ = this;
    liveMenus().push_back(this);
}

TMenu::~TMenu() {
    // Detaching the image list first stops its change callback and free notification from reaching
    // a menu that is going away.
    SetImages(nullptr);
    auto& menus = liveMenus();
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
    // The items go without telling a menu that is going too.
    items_->menu_ = nullptr;
    items_.reset();
    // IsMenu skips a handle that was already destroyed together with a window.
    if (handle_ && IsMenu(handle_)) DestroyMenu(handle_);
}

void TMenu::SetImages(TCustomImageList* images) {
    if (images_ == images) return;
    if (images_) {
        images_->UnRegisterChanges(this);
        images_->RemoveFreeNotification(this);
    }
    images_ = images;
    if (images_) {
        images_->FreeNotification(this);
        // Owner-drawn bars show new pictures only after a rebuild.
        images_->RegisterChanges(this, [this](TObject*) { ItemsChanged(); });
    }
    ItemsChanged();
}

void TMenu::SetOwnerDraw(bool value) {
    if (ownerDraw_ == value) return;
    ownerDraw_ = value;
    ItemsChanged();
}

void TMenu::SetRightToLeft(bool value) {
    if (rightToLeft_ == value) return;
    rightToLeft_ = value;
    ItemsChanged();
}

HMENU TMenu::Handle() {
    // A dirty menu is rebuilt only outside a menu loop, while a missing or destroyed handle is
    // rebuilt even inside one.
    if (!handle_ || (dirty_ && !InMenuLoop()) || !IsMenu(handle_)) Rebuild();
    return handle_;
}

void TMenu::ItemsChanged() {
    dirty_ = true;
    // While the owner frees the menu and its items one by one, nobody looks.
    if (Destroying()) return;
    // Only a menu that already has a handle and rebuilds at once, such as a main menu on a window,
    // rebuilds here; the others wait for Handle.
    if (handle_ && RebuildsAtOnce() && !InMenuLoop()) Rebuild();
}

void TMenu::Rebuild() {
    if (handle_ && !IsMenu(handle_)) {
        // Destroyed behind our back (with a window it was attached to).
        handle_ = nullptr;
        subMenus_.clear();
    }
    if (!handle_) {
        handle_ = CreateMenuObject();
        if (!handle_) throw Exception("Cannot create a menu");
    }
    // dirty_ stays true until Fill finishes, so a throw partway through leaves the menu to be
    // rebuilt on the next Handle call.
    dirty_ = true;
    removeAllEntries(handle_);
    subMenus_.clear();
    // The root's own handle is recorded with the root's command id, which FindItemByHandle answers
    // directly.
    subMenus_[handle_] = items_->command_;
    Fill(handle_, items_.get());
    dirty_ = false;
    HandleRebuilt();
}

void TMenu::Fill(HMENU menu, TMenuItem* parent) {
    UINT position = 0;
    for (TMenuItem* item : parent->items_) {
        // Hidden items get no entry, so position counts only the entries actually inserted.
        if (!item->visible_) continue;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_DATA;
        info.wID = item->command_;
        info.dwItemData = reinterpret_cast<ULONG_PTR>(item);
        std::wstring text;
        const bool ownerDrawn = item->IsOwnerDrawn();
        if (item->IsLine()) {
            // An owner-drawn separator is measured and painted by its item
            // but stays unselectable.
            info.fType = MFT_SEPARATOR | (ownerDrawn ? MFT_OWNERDRAW : 0);
        } else if (ownerDrawn) {
            info.fType = MFT_OWNERDRAW;
        } else {
            info.fType = MFT_STRING;
            info.fMask |= MIIM_STRING;
            std::string caption = item->caption_;
            const std::string shortCut = ShortCutToText(item->shortCut_);
            // The shortcut text follows a tab, which the platform shows right-aligned in a column
            // of its own.
            if (!shortCut.empty()) caption += "\t" + shortCut;
            text = widen(caption);
            // text outlives the InsertMenuItemW call below, which copies the string into the menu.
            info.dwTypeData = text.data();
            info.cch = static_cast<UINT>(text.size());
        }
        if (item->radioItem_) info.fType |= MFT_RADIOCHECK;
        if (rightToLeft_) info.fType |= MFT_RIGHTORDER;
        if (item->checked_) info.fState |= MFS_CHECKED;
        if (!item->enabled_) info.fState |= MFS_DISABLED;
        if (item->default_) info.fState |= MFS_DEFAULT;

        std::unique_ptr<PendingSubMenu> subMenu;
        if (item->Count() > 0) {
            subMenu = std::make_unique<PendingSubMenu>();
            // The sub-menu is recorded before Fill so that it and its own sub-menus are all known;
            // if the insert fails, Forget removes them from the map again.
            subMenus_[subMenu->get()] = item->command_;
            Fill(subMenu->get(), item);
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = subMenu->get();
        }
        if (!InsertMenuItemW(menu, position, TRUE, &info)) {
            if (subMenu) Forget(subMenu->get());
            throw Exception(Format("Cannot add the menu item \"%s\"", item->caption_.c_str()));
        }
        // Once inserted, the sub-menu belongs to the parent menu, so the PendingSubMenu must no
        // longer destroy it.
        if (subMenu) subMenu->handedOver();
        ++position;
    }
}

// Removes the handle and every sub-menu below it from subMenus_, depth first, without destroying
// any menu.
void TMenu::Forget(HMENU menu) {
    for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i)
        if (HMENU sub = GetSubMenu(menu, i)) Forget(sub);
    subMenus_.erase(menu);
}

void TMenu::RefillSubMenu(HMENU menu) {
    // The menu's own handle is rebuilt as a whole, and only when it is dirty.
    if (menu == handle_) {
        if (dirty_) Rebuild();
        return;
    }
    TMenuItem* item = FindItemByHandle(menu);
    if (!item) return;
    // Sub-menus are forgotten before removeAllEntries destroys them, so subMenus_ keeps no
    // destroyed handles.
    for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i)
        if (HMENU sub = GetSubMenu(menu, i)) Forget(sub);
    removeAllEntries(menu);
    Fill(menu, item);
}

TMenuItem* TMenu::FindItem(UINT command) const {
    TMenuItem* item = FindMenuItemByCommand(command);
    // The command lookup spans every menu, so the owner check drops an item that belongs to
    // another menu.
    return item && item->GetParentMenu() == this ? item : nullptr;
}

TMenuItem* TMenu::FindItemByHandle(HMENU menu) const {
    const auto it = subMenus_.find(menu);
    if (it == subMenus_.end()) return nullptr;
    // The root is answered directly instead of through FindItem.
    if (it->second == items_->command_) return items_.get();
    return FindItem(it->second);
}

TMenu* TMenu::MenuOfHandle(HMENU menu) {
    if (!menu) return nullptr;
    // Walks all live menus and checks each one's map for the handle.
    for (TMenu* m : liveMenus())
        if (m->subMenus_.count(menu)) return m;
    return nullptr;
}

namespace {

TMenuItem* findShortCut(TMenuItem* parent, TShortCut shortCut) {
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        // The search is depth first in item order and skips separators, so the first match wins
        // even when it is hidden or disabled; the checks in IsShortCut then refuse such a match.
        if (item->ShortCut() == shortCut && !item->IsLine()) return item;
        if (TMenuItem* found = findShortCut(item, shortCut)) return found;
    }
    return nullptr;
}

}  // namespace

bool TMenu::IsShortCut(TShortCut shortCut) {
    if (shortCut == scNone) return false;
    TMenuItem* item = findShortCut(items_.get(), shortCut);
    if (!item) return false;
    // The sub-menus on the way are "opened" first, as if the user walked to
    // the item, so that their click handlers can bring the item up to date.
    std::vector<TMenuItem*> path;
    // Collects the parents from the item up to the root, leaving the root out; the path is walked
    // in reverse so the outermost sub-menu is clicked first.
    for (TMenuItem* above = item->Parent(); above && above != items_.get(); above = above->Parent())
        path.push_back(above);
    const UINT command = item->Command();
    for (auto it = path.rbegin(); it != path.rend(); ++it) (*it)->Click();
    // The item is looked up again by its command because a handler may have destroyed it; the
    // pointer is only compared here, never dereferenced.
    if (FindItem(command) != item) return false;  // removed by a handler
    // The item itself and each of its parents below the root must be enabled and visible.
    for (TMenuItem* above = item; above && above != items_.get(); above = above->Parent())
        if (!above->Enabled() || !above->Visible()) return false;
    item->Click();
    return true;
}

void TMenu::EnterMenuLoop() { ++menuLoopDepth(); }

void TMenu::ExitMenuLoop() {
    int& depth = menuLoopDepth();
    // An unmatched ExitMenuLoop leaves the depth at 0.
    if (depth > 0) --depth;
    if (depth > 0) return;
    // Only the outermost exit rebuilds, and it walks a copy of the list so that menus created or
    // destroyed in the meantime do not disturb the loop.
    const std::vector<TMenu*> menus = liveMenus();
    for (TMenu* menu : menus)
        if (menu->dirty_ && menu->handle_ && menu->RebuildsAtOnce()) menu->Rebuild();
}

bool TMenu::InMenuLoop() { return menuLoopDepth() > 0; }

void TMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // The list is being freed, so the pointer is dropped without unregistering and the items are
    // rebuilt without pictures.
    if (operation == opRemove && component == images_) {
        images_ = nullptr;
        ItemsChanged();
    }
}

}  // namespace ui
