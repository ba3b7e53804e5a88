/*
 * Holds the items of an XP bar. TJvXPBarItems owns them in order through unique_ptr, and each item
 * keeps a pointer back to its collection, through which it reaches the bar. A setter changes its
 * field only when the value differs, and then tells the bar: ItemsChanged for caption, enabled and
 * image index, ItemVisibilityChanged for visibility, and WatchImageList for the image list.
 * Checking an item that has a nonzero group index unchecks the other items of that group.
 * TJvXPBarVisibleItems is a list of pointers it does not own, kept sorted by collection index.
 */
#include "controls/taskpane/xp_bar_items.h"

#include <algorithm>

#include "controls/taskpane/xp_bar.h"
#include "ui/graphics/image_list.h"

namespace vorn {

// --- TJvXPBarItem ---

TJvXPBarItem::TJvXPBarItem(TJvXPBarItems* collection) : collection_(collection) {}

TJvXPBarItem::~TJvXPBarItem() = default;

TJvXPCustomWinXPBar* TJvXPBarItem::WinXPBar() const { return collection_ ? collection_->WinXPBar() : nullptr; }

// This is a linear search of the collection, and an item with no collection returns -1.
int TJvXPBarItem::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

void TJvXPBarItem::Redraw() {
    if (TJvXPCustomWinXPBar* bar = WinXPBar()) bar->ItemsChanged();
}

void TJvXPBarItem::SetCaption(const std::string& value) {
    if (caption_ == value) return;
    caption_ = value;
    Redraw();
}

void TJvXPBarItem::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Redraw();
}

void TJvXPBarItem::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    if (TJvXPCustomWinXPBar* bar = WinXPBar()) bar->ItemVisibilityChanged(this);
}

// Checking an item does not ask the bar to redraw.
void TJvXPBarItem::SetChecked(bool value) {
    if (checked_ == value) return;
    checked_ = value;
    if (checked_) UncheckSiblings();
}

void TJvXPBarItem::SetGroupIndex(int value) {
    if (groupIndex_ == value) return;
    groupIndex_ = value;
    // Moving a checked item into a group unchecks the items already checked there.
    if (checked_) UncheckSiblings();
}

void TJvXPBarItem::UncheckSiblings() {
    // Group 0 means no group: checked items there do not affect each other.
    if (groupIndex_ == 0 || !collection_) return;
    for (int i = 0; i < collection_->Count(); ++i) {
        TJvXPBarItem* other = collection_->Items(i);
        // SetChecked(false) never calls UncheckSiblings, so the recursion stops one level down.
        if (other != this && other->groupIndex_ == groupIndex_) other->SetChecked(false);
    }
}

void TJvXPBarItem::SetImageIndex(int value) {
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    Redraw();
}

void TJvXPBarItem::SetImageList(ui::TCustomImageList* value) {
    if (imageList_ == value) return;
    imageList_ = value;
    if (TJvXPCustomWinXPBar* bar = WinXPBar()) bar->WatchImageList(value);
    Redraw();
}

ui::TCustomImageList* TJvXPBarItem::Images() const {
    if (imageList_) return imageList_;
    TJvXPCustomWinXPBar* bar = WinXPBar();
    // The item's own list comes first, then the bar's list; the result is null when neither
    // exists.
    return bar ? bar->ImageList() : nullptr;
}

void TJvXPBarItem::SetName(const std::string& value) {
    if (name_ == value) return;
    // A name already held by another item of the collection is refused without any error. The
    // item's own name cannot match here, because it differs from value.
    if (collection_ && collection_->Find(value)) return;
    name_ = value;
}

// --- TJvXPBarItems ---

TJvXPBarItems::TJvXPBarItems(TJvXPCustomWinXPBar* bar) : bar_(bar) {}

TJvXPBarItems::~TJvXPBarItems() {
    // The group is going too: no height to recompute, nothing to redraw.
    bar_ = nullptr;
    items_.clear();
}

TJvXPBarItem* TJvXPBarItems::Add() {
    items_.push_back(std::make_unique<TJvXPBarItem>(this));
    TJvXPBarItem* item = items_.back().get();
    // The bar hears of the item right after it is built, while all its fields still have their
    // defaults.
    if (bar_) bar_->ItemAdded(item);
    return item;
}

void TJvXPBarItems::Delete(int index) {
    // Items throws for a bad index before anything changes. The bar is told of the removal while
    // the item is still alive, and ItemsChanged follows the erase.
    TJvXPBarItem* item = Items(index);
    if (bar_) bar_->ItemRemoved(item);
    items_.erase(items_.begin() + index);
    if (bar_) bar_->ItemsChanged();
}

void TJvXPBarItems::Clear() {
    if (items_.empty()) return;
    if (bar_) bar_->BeginUpdate();
    // Items are removed from the back, so each ItemRemoved sees a live item. BeginUpdate and
    // EndUpdate wrap the loop, and an empty list returns before either is called.
    while (!items_.empty()) {
        if (bar_) bar_->ItemRemoved(items_.back().get());
        items_.pop_back();
    }
    if (bar_) bar_->EndUpdate();
}

TJvXPBarItem* TJvXPBarItems::Items(int index) const {
    if (index < 0 || index >= Count()) throw ui::Exception(ui::Format("List index out of bounds (%d)", index));
    return items_[static_cast<size_t>(index)].get();
}

int TJvXPBarItems::IndexOf(const TJvXPBarItem* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<int>(i);
    return -1;
}

TJvXPBarItem* TJvXPBarItems::Find(const std::string& name) const {
    for (const auto& item : items_)
        if (item->Name() == name) return item.get();
    return nullptr;
}

void TJvXPBarItems::Assign(const TJvXPBarItems& source) {
    if (&source == this) return;
    if (bar_) bar_->BeginUpdate();
    Clear();
    for (int i = 0; i < source.Count(); ++i) {
        const TJvXPBarItem* from = source.Items(i);
        TJvXPBarItem* to = Add();
        // Fields are copied directly, bypassing the setters, so checked states are copied
        // unchanged and the name skips the uniqueness check. The image list goes through its
        // setter so the bar watches it. Visibility is set last, and notifies the bar only if it
        // differs from the new item's default.
        to->caption_ = from->caption_;
        to->enabled_ = from->enabled_;
        to->checked_ = from->checked_;
        to->groupIndex_ = from->groupIndex_;
        to->autoCheck_ = from->autoCheck_;
        to->hint_ = from->hint_;
        to->imageIndex_ = from->imageIndex_;
        to->SetImageList(from->imageList_);
        to->name_ = from->name_;
        to->tag_ = from->tag_;
        to->OnClick = from->OnClick;
        to->OnDblClick = from->OnDblClick;
        to->SetVisible(from->visible_);
    }
    if (bar_) bar_->EndUpdate();
}

// --- TJvXPBarVisibleItems ---

TJvXPBarItem* TJvXPBarVisibleItems::Items(int index) const {
    // An index out of range returns nullptr, unlike TJvXPBarItems::Items, which throws.
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)];
}

bool TJvXPBarVisibleItems::Exists(const TJvXPBarItem* item) const { return IndexOf(item) >= 0; }

int TJvXPBarVisibleItems::IndexOf(const TJvXPBarItem* item) const {
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void TJvXPBarVisibleItems::Add(TJvXPBarItem* item) {
    // Duplicates are ignored, and each add re-sorts so the list follows collection order.
    if (Exists(item)) return;
    items_.push_back(item);
    Sort();
}

void TJvXPBarVisibleItems::Delete(const TJvXPBarItem* item) {
    const auto found = std::find(items_.begin(), items_.end(), item);
    // Deleting an item that is not in the list does nothing.
    if (found != items_.end()) items_.erase(found);
}

void TJvXPBarVisibleItems::Sort() {
    // Each comparison calls Index(), which is a linear search, so a sort costs more as the
    // collection grows.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const TJvXPBarItem* a, const TJvXPBarItem* b) { return a->Index() < b->Index(); });
}

}  // namespace vorn
