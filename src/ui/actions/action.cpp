/*
 * Keeps the two-way ties between actions, their lists and their links in step. Each side's setter
 * erases itself from the old partner's vector and appends itself to the new one's, and each
 * destructor unties everything before it goes. All value setters share one template, which stores
 * the value and then tells every link still tied to the action.
 */
#include "ui/actions/action.h"

#include <algorithm>

#include "ui/graphics/image_list.h"

namespace ui {

// --- TActionList ---

TActionList::TActionList(TComponent* owner) : TComponent(owner) {}

// SetActionList(nullptr) erases the action from actions_, so each pass shrinks the vector by one
// and the loop ends.
TActionList::~TActionList() {
    // The actions stay (their owner frees them) but leave the list.
    while (!actions_.empty()) actions_.back()->SetActionList(nullptr);
    SetImages(nullptr);
}

void TActionList::SetImages(TCustomImageList* images) {
    if (images_ == images) return;
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
}

void TActionList::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == images_) images_ = nullptr;
}

// --- TActionLink ---

TActionLink::~TActionLink() { SetAction(nullptr); }

void TActionLink::SetAction(TAction* action) {
    if (action_ == action) return;
    if (action_) {
        auto& links = action_->links_;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    action_ = action;
    if (action_) action_->links_.push_back(this);
}

bool TActionLink::Execute() { return action_ && action_->Execute(); }

// --- TAction ---

TAction::TAction(TComponent* owner) : TComponent(owner) {}

TAction::~TAction() {
    // Every link lets go before its client hears of it, so the client can't
    // reach the action any more.
    while (!links_.empty()) {
        // SetAction(nullptr) erases the link from links_, which is what makes this loop end.
        TActionLink* link = links_.back();
        link->SetAction(nullptr);
        link->ActionDestroyed();
    }
    SetActionList(nullptr);
}

void TAction::SetActionList(TActionList* list) {
    if (actionList_ == list) return;
    if (actionList_) {
        auto& actions = actionList_->actions_;
        actions.erase(std::remove(actions.begin(), actions.end(), this), actions.end());
    }
    actionList_ = list;
    if (actionList_) actionList_->actions_.push_back(this);
}

template <typename T, typename Notice>
void TAction::change(T& field, T value, Notice notice) {
    if (field == value) return;
    const T before = field;
    field = value;
    // A link may leave while it is told (its client goes): tell a copy.
    const std::vector<TActionLink*> links = links_;
    for (TActionLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end()) (link->*notice)(before, field);
}

void TAction::SetCaption(const std::string& value) { change(caption_, value, &TActionLink::CaptionChanged); }
void TAction::SetHint(const std::string& value) { change(hint_, value, &TActionLink::HintChanged); }
void TAction::SetImageIndex(int value) { change(imageIndex_, value, &TActionLink::ImageIndexChanged); }
void TAction::SetEnabled(bool value) { change(enabled_, value, &TActionLink::EnabledChanged); }
void TAction::SetVisible(bool value) { change(visible_, value, &TActionLink::VisibleChanged); }
void TAction::SetAutoCheck(bool value) { change(autoCheck_, value, &TActionLink::AutoCheckChanged); }

void TAction::SetChecked(bool value) {
    if (checked_ == value) return;
    change(checked_, value, &TActionLink::CheckedChanged);
    // Example: checking an action of group index 2 whose list holds two other actions of index 2
    // unchecks both. Each of those SetChecked(false) calls returns at this line because value is
    // false, so the recursion goes only one level deep.
    if (!value || groupIndex_ == 0 || !actionList_) return;
    const std::vector<TAction*> actions = actionList_->actions_;
    for (TAction* other : actions)
        if (other != this && other->groupIndex_ == groupIndex_) other->SetChecked(false);
}

void TAction::SetOnExecute(TNotifyEvent handler) {
    onExecute_ = std::move(handler);
    const std::vector<TActionLink*> links = links_;
    for (TActionLink* link : links) link->ExecuteChanged();
}

bool TAction::Execute() {
    if (!enabled_) return false;
    // Checked toggles even when no handler follows, and Execute then still returns false.
    if (autoCheck_) SetChecked(!checked_);
    if (!onExecute_) return false;
    // The handler runs from a copy, so it may replace or clear OnExecute while it runs.
    const TNotifyEvent handler = onExecute_;
    handler(this);
    return true;
}

}  // namespace ui
