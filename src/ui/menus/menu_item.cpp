/*
 * Keeps the tree of menu items and a process-wide registry that gives each item a command id and
 * records its address. The constructor takes an id from the registry; the destructor frees the
 * children, leaves the parent and returns the id and address, so FindMenuItemByCommand and
 * LiveMenuItem return null once an item is gone. Setters compare first and then call MenuChanged,
 * which climbs to the root item and asks its TMenu to rebuild; an item that is not in a menu
 * rebuilds nothing. Tree edits throw Exception on a bad index, a cycle or a second insertion.
 */
#include "ui/menus/menu_item.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "ui/core/text.h"
#include "ui/graphics/bitmap.h"
#include "ui/menus/menu.h"

namespace ui {

namespace {

// Command ids of live items. WM_COMMAND carries the id in 16 bits; the range
// leaves out the small ids that dialogs use (IDOK, IDCANCEL ...) and the
// 0xF000 block of system commands.
constexpr UINT kFirstCommand = 0x0100;
// The range holds 0xEF00 (61184) ids, which is the most items that can be alive at once.
constexpr UINT kLastCommand = 0xEFFF;

// Maps ids to items for WM_COMMAND, and keeps the item addresses so that owner-draw itemData can
// be checked before it is dereferenced.
struct CommandRegistry {
    std::unordered_map<UINT, TMenuItem*> items;
    std::unordered_set<ULONG_PTR> live;
    UINT next = kFirstCommand;

    // Ids are handed out in a circle from where the last search stopped, skipping any that are in
    // use. Because a full range throws first, the skipping loop always finds a free id.
    UINT allocate(TMenuItem* item) {
        constexpr UINT rangeSize = kLastCommand - kFirstCommand + 1;
        if (items.size() >= rangeSize) throw Exception("Too many menu items");
        while (items.count(next)) next = next == kLastCommand ? kFirstCommand : next + 1;
        const UINT command = next;
        // Moving on from the id just taken means a freed id is not reused at once, so a late
        // WM_COMMAND is less likely to reach a new item.
        next = next == kLastCommand ? kFirstCommand : next + 1;
        items.emplace(command, item);
        live.insert(reinterpret_cast<ULONG_PTR>(item));
        return command;
    }
};

CommandRegistry& commands() {
    static CommandRegistry registry;
    return registry;
}

}  // namespace

// "&Open": the '&' is skipped and 'O' is kept. "R&&D": the first '&' adds one '&', and the second
// is skipped by continue. A '&' at the end of the caption is dropped.
std::string StripHotkey(const std::string& caption) {
    std::string text;
    text.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') text += '&';
            ++i;
            if (i >= caption.size() || caption[i] == '&') continue;
        }
        text += caption[i];
    }
    return text;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) { command_ = commands().allocate(this); }

// Clear runs first, so the children are deleted while this item still exists. The id and address
// are unregistered last, so messages that arrive later find nothing.
TMenuItem::~TMenuItem() {
    Clear();
    if (parent_) parent_->Remove(this);
    commands().items.erase(command_);
    commands().live.erase(reinterpret_cast<ULONG_PTR>(this));
}

void TMenuItem::SetCaption(const std::string& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    MenuChanged();
}

void TMenuItem::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    MenuChanged();
}

void TMenuItem::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    MenuChanged();
}

void TMenuItem::SetChecked(bool value) {
    if (checked_ == value) return;
    checked_ = value;
    // A radio item that becomes checked clears the others in its group, so at most one of them
    // stays checked.
    if (value && radioItem_) TurnSiblingsOff();
    MenuChanged();
}

void TMenuItem::SetRadioItem(bool value) {
    if (radioItem_ == value) return;
    radioItem_ = value;
    if (checked_ && radioItem_) TurnSiblingsOff();
    MenuChanged();
}

void TMenuItem::SetGroupIndex(int value) {
    if (groupIndex_ == value) return;
    groupIndex_ = value;
    if (checked_ && radioItem_) TurnSiblingsOff();
    MenuChanged();
}

// Siblings are changed directly, with no MenuChanged each, because the caller rebuilds once for
// all of them.
void TMenuItem::TurnSiblingsOff() {
    if (!parent_) return;
    for (TMenuItem* sibling : parent_->items_)
        if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_) sibling->checked_ = false;
}

void TMenuItem::SetDefault(bool value) {
    if (default_ == value) return;
    default_ = value;
    MenuChanged();
}

void TMenuItem::SetShortCut(TShortCut value) {
    if (shortCut_ == value) return;
    shortCut_ = value;
    MenuChanged();
}

void TMenuItem::SetImageIndex(int value) {
    // Any negative index counts as none, e.g. -5 becomes -1.
    if (value < -1) value = -1;
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    MenuChanged();
}

TBitmap& TMenuItem::Bitmap() {
    if (!bitmap_) {
        bitmap_ = std::make_unique<TBitmap>();
        // Changes to the picture, such as Assign, rebuild the menu too. The bitmap is owned by the
        // item, so the captured this lives as long as the bitmap.
        bitmap_->OnChange = [this](TObject*) { MenuChanged(); };
    }
    return *bitmap_;
}

bool TMenuItem::HasBitmap() const { return bitmap_ && !bitmap_->Empty(); }

void TMenuItem::SetBitmap(const TBitmap& bitmap) { Bitmap().Assign(bitmap); }

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw Exception(Format("Menu index out of range (%d)", index));
    return items_[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    InsertChecked(index, item);
    MenuChanged();
}

void TMenuItem::InsertChecked(int index, TMenuItem* item) {
    if (!item) throw Exception("Cannot insert a missing menu item");
    // A root item (menu_ set) or an item that already has a parent cannot be inserted.
    if (item->parent_ || item->menu_) throw Exception("Menu item inserted twice");
    // Walks up from this item; if the new item is this one or one of its ancestors, inserting it
    // would make a cycle.
    for (const TMenuItem* above = this; above; above = above->parent_)
        if (above == item) throw Exception("A menu item cannot hang under itself");
    if (index < 0 || index > Count()) throw Exception(Format("Menu index out of range (%d)", index));
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    if (item->checked_ && item->radioItem_) item->TurnSiblingsOff();
}

// Precondition: the index is valid. Detach neither checks it nor rebuilds the menu, which is left
// to the caller.
void TMenuItem::Detach(int index) {
    TMenuItem* item = items_[static_cast<size_t>(index)];
    items_.erase(items_.begin() + index);
    item->parent_ = nullptr;
}

void TMenuItem::Delete(int index) {
    if (index < 0 || index >= Count()) throw Exception(Format("Menu index out of range (%d)", index));
    Detach(index);
    MenuChanged();
}

void TMenuItem::Remove(TMenuItem* item) {
    const int index = IndexOf(item);
    if (index < 0) throw Exception("The menu item is not in this menu");
    Delete(index);
}

void TMenuItem::Clear() {
    if (items_.empty()) return;
    // Detach everything first so that the menu is rebuilt once, not once per
    // child.
    std::vector<TMenuItem*> children;
    children.swap(items_);
    // Clearing parent_ before the delete keeps each child's destructor from calling Remove on this
    // item.
    for (TMenuItem* child : children) child->parent_ = nullptr;
    MenuChanged();
    for (auto it = children.rbegin(); it != children.rend(); ++it) delete *it;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Only a root item carries menu_, so the menu is found at the top of the tree.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->parent_) root = root->parent_;
    return root->menu_;
}

TMenuItem* TMenuItem::Find(const std::string& caption) const {
    const std::string wanted = StripHotkey(caption);
    for (TMenuItem* item : items_)
        if (StripHotkey(item->caption_) == wanted) return item;
    return nullptr;
}

void TMenuItem::Click() {
    if (enabled_) fire(OnClick, this);
}

// True only for direct children of a menu bar's root item.
bool TMenuItem::IsBarItem() const { return parent_ && parent_->menu_ && parent_->menu_->IsMenuBar(); }

bool TMenuItem::IsOwnerDrawn() const {
    if (OnDrawItem || OnMeasureItem || HasImage()) return true;
    const TMenu* menu = GetParentMenu();
    return menu && menu->OwnerDraw();
}

void TMenuItem::MenuChanged() {
    if (TMenu* menu = GetParentMenu()) menu->ItemsChanged();
}

TMenuItem* FindMenuItemByCommand(UINT command) {
    const auto& items = commands().items;
    const auto it = items.find(command);
    return it == items.end() ? nullptr : it->second;
}

// Checks the address against the registry before casting, so a stale or unknown itemData gives
// null.
TMenuItem* LiveMenuItem(ULONG_PTR pointer) {
    return commands().live.count(pointer) ? reinterpret_cast<TMenuItem*>(pointer) : nullptr;
}

}  // namespace ui
