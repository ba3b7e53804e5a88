/*
 * Holds task group items and the two lists that contain them. TTaskGroupItems owns each item
 * through unique_ptr and reaches the group through bar_. Item setters return early on equal
 * values, and real changes reach the group through ItemsChanged, ItemVisibilityChanged or
 * WatchImageList. Add tells the group after the item is stored, while Delete and Clear tell it
 * before the item is destroyed. TTaskGroupVisibleItems holds non-owning pointers and keeps them
 * sorted by collection index.
 */
#include "controls/taskpane/task_group_items.h"

#include <algorithm>

#include "controls/taskpane/task_group.h"
#include "controls/taskpane/task_group_item_action_link.h"
#include "ui/actions/action.h"
#include "ui/graphics/image_list.h"

namespace vorn {

// --- TTaskGroupItem ---

TTaskGroupItem::TTaskGroupItem(TTaskGroupItems* collection) : collection_(collection) {}

TTaskGroupItem::~TTaskGroupItem() = default;

// An item without a collection has no group and Index -1.
TCustomTaskGroup* TTaskGroupItem::Group() const { return collection_ ? collection_->Group() : nullptr; }

int TTaskGroupItem::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

// Redrawing goes through the group's ItemsChanged; an item outside a group does nothing.
void TTaskGroupItem::Redraw() {
    if (TCustomTaskGroup* bar = Group()) bar->ItemsChanged();
}

void TTaskGroupItem::SetCaption(const std::string& value) {
    if (caption_ == value) return;
    caption_ = value;
    Redraw();
}

void TTaskGroupItem::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Redraw();
}

void TTaskGroupItem::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    // Visibility is reported with the item itself instead of through Redraw.
    if (TCustomTaskGroup* bar = Group()) bar->ItemVisibilityChanged(this);
}

void TTaskGroupItem::SetChecked(bool value) {
    if (checked_ == value) return;
    checked_ = value;
    // Unchecking touches nobody else; only checking reaches the siblings.
    if (checked_) UncheckSiblings();
}

void TTaskGroupItem::SetGroupIndex(int value) {
    if (groupIndex_ == value) return;
    groupIndex_ = value;
    // Moving a checked item into a group index unchecks the others there; for example, if A (group
    // 1, checked) and B (group 2, checked) exist, B.SetGroupIndex(1) unchecks A.
    if (checked_) UncheckSiblings();
}

void TTaskGroupItem::UncheckSiblings() {
    if (groupIndex_ == 0 || !collection_) return;
    for (int i = 0; i < collection_->Count(); ++i) {
        TTaskGroupItem* other = collection_->Items(i);
        // SetChecked(false) on a sibling does not call UncheckSiblings again, so the loop does not
        // recurse.
        if (other != this && other->groupIndex_ == groupIndex_) other->SetChecked(false);
    }
}

void TTaskGroupItem::SetImageIndex(int value) {
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    Redraw();
}

void TTaskGroupItem::SetImageList(ui::TCustomImageList* value) {
    if (imageList_ == value) return;
    imageList_ = value;
    // The group is handed each newly set list, null included, before the redraw.
    if (TCustomTaskGroup* bar = Group()) bar->WatchImageList(value);
    Redraw();
}

ui::TCustomImageList* TTaskGroupItem::Images() const {
    // The lookup order is: own list, then the linked action's action list images, then the group's
    // list.
    if (imageList_) return imageList_;
    if (const ui::TAction* action = Action(); action && action->ActionList() && action->ActionList()->Images())
        return action->ActionList()->Images();
    TCustomTaskGroup* bar = Group();
    return bar ? bar->ImageList() : nullptr;
}

ui::TAction* TTaskGroupItem::Action() const { return actionLink_ ? actionLink_->Action() : nullptr; }

void TTaskGroupItem::SetAction(ui::TAction* action) {
    // Setting the same action does nothing; null drops the link.
    if (Action() == action) return;
    if (!action) {
        actionLink_.reset();
        Redraw();
        return;
    }
    // An existing link is reused for a new action.
    if (!actionLink_) actionLink_ = std::make_unique<TTaskGroupItemActionLink>(*this);
    actionLink_->SetAction(action);
    TCustomTaskGroup* bar = Group();
    // Only while the group is loading does the item keep values it already changed; otherwise
    // every value is overwritten.
    actionLink_->ApplyAll(bar && bar->Loading());
    Redraw();
}

bool TTaskGroupItem::ActionGovernsAutoCheck() const {
    const ui::TAction* action = Action();
    return action && action->AutoCheck();
}

ui::TObject* TTaskGroupItem::ClickSender() {
    if (ui::TAction* action = Action()) return action;
    return this;
}

void TTaskGroupItem::ClickRunsAction() {
    // Through the link, which is null-safe once the action is gone.
    TTaskGroupItemActionLink* link = actionLink_.get();
    OnClick = [link](ui::TObject*) { link->Execute(); };
}

void TTaskGroupItem::ActionGone() {
    // The click ran the action; without it the item does nothing on a click.
    OnClick = nullptr;
    Redraw();
}

void TTaskGroupItem::SetName(const std::string& value) {
    if (name_ == value) return;
    // A name that another item already has is ignored silently; for example, with items "A" and
    // "B", B.SetName("A") leaves B named "B".
    if (collection_ && collection_->Find(value)) return;
    name_ = value;
}

// --- TTaskGroupItems ---

TTaskGroupItems::TTaskGroupItems(TCustomTaskGroup* bar) : bar_(bar) {}

TTaskGroupItems::~TTaskGroupItems() {
    // The group is going too: no height to recompute, nothing to redraw.
    bar_ = nullptr;
    items_.clear();
}

TTaskGroupItem* TTaskGroupItems::Add() {
    // The group hears of the item only once it is stored, so Index() is already valid in
    // ItemAdded.
    items_.push_back(std::make_unique<TTaskGroupItem>(this));
    TTaskGroupItem* item = items_.back().get();
    if (bar_) bar_->ItemAdded(item);
    return item;
}

void TTaskGroupItems::Delete(int index) {
    TTaskGroupItem* item = Items(index);
    // Items throws on a bad index before anything changes; the group hears of the removal while
    // the item still exists.
    if (bar_) bar_->ItemRemoved(item);
    items_.erase(items_.begin() + index);
    if (bar_) bar_->ItemsChanged();
}

void TTaskGroupItems::Clear() {
    if (items_.empty()) return;
    // Items are removed from the back, inside one update bracket.
    if (bar_) bar_->BeginUpdate();
    while (!items_.empty()) {
        if (bar_) bar_->ItemRemoved(items_.back().get());
        items_.pop_back();
    }
    if (bar_) bar_->EndUpdate();
}

TTaskGroupItem* TTaskGroupItems::Items(int index) const {
    // An out-of-range index throws rather than returning null.
    if (index < 0 || index >= Count()) throw ui::Exception(ui::Format("List index out of bounds (%d)", index));
    return items_[static_cast<size_t>(index)].get();
}

int TTaskGroupItems::IndexOf(const TTaskGroupItem* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<int>(i);
    return -1;
}

TTaskGroupItem* TTaskGroupItems::Find(const std::string& name) const {
    for (const auto& item : items_)
        if (item->Name() == name) return item.get();
    return nullptr;
}

void TTaskGroupItems::Assign(const TTaskGroupItems& source) {
    if (&source == this) return;
    if (bar_) bar_->BeginUpdate();
    Clear();
    for (int i = 0; i < source.Count(); ++i) {
        const TTaskGroupItem* from = source.Items(i);
        TTaskGroupItem* to = Add();
        // Plain fields are copied directly, so there is no redraw per field and no unchecking of
        // siblings; the image list and visibility go through setters so the group watches the list
        // and hears about visibility.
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
        // The copy runs the action through its own link, not the source's.
        if (ui::TAction* action = from->Action()) {
            to->actionLink_ = std::make_unique<TTaskGroupItemActionLink>(*to);
            to->actionLink_->SetAction(action);
            to->ClickRunsAction();
        }
    }
    if (bar_) bar_->EndUpdate();
}

// --- TTaskGroupVisibleItems ---

TTaskGroupItem* TTaskGroupVisibleItems::Items(int index) const {
    // Unlike the collection, an out-of-range index gives null.
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)];
}

bool TTaskGroupVisibleItems::Exists(const TTaskGroupItem* item) const { return IndexOf(item) >= 0; }

int TTaskGroupVisibleItems::IndexOf(const TTaskGroupItem* item) const {
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void TTaskGroupVisibleItems::Add(TTaskGroupItem* item) {
    // A duplicate is ignored; a re-sort after each add keeps collection order.
    if (Exists(item)) return;
    items_.push_back(item);
    Sort();
}

void TTaskGroupVisibleItems::Delete(const TTaskGroupItem* item) {
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (found != items_.end()) items_.erase(found);
}

void TTaskGroupVisibleItems::Sort() {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const TTaskGroupItem* a, const TTaskGroupItem* b) { return a->Index() < b->Index(); });
}

}  // namespace vorn
