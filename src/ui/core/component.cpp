/*
 * Keeps the ownership tree and the two-way free-notification links between components.
 * Construction links a component into its owner's list. Destruction first tells every linked
 * component and unlinks both sides, then deletes owned components newest first, then leaves its
 * owner. Removal notices cascade to siblings, and BeginLoading/EndLoading walk the tree so that
 * children's Loaded() runs before the parent's.
 */
#include "ui/core/component.h"

#include <algorithm>

namespace ui {

namespace {

// Only a to z are upper-cased, so non-ASCII bytes must match exactly; different lengths never
// match.
bool sameTextAscii(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
               return up(x) == up(y);
           });
}

void erase(std::vector<TComponent*>& list, TComponent* component) {
    list.erase(std::remove(list.begin(), list.end(), component), list.end());
}

}  // namespace

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->Insert(this);
}

TComponent::~TComponent() {
    destroying_ = true;
    // Everyone that refers to this component clears its reference first.
    while (!freeNotifies_.empty()) {
        // Popping before the call and erasing this from the other's list keeps the loop finite,
        // even if Notification calls RemoveFreeNotification back.
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        erase(other->freeNotifies_, this);
        other->Notification(this, opRemove);
    }
    // Owned components go, last created first.
    for (TComponent* c : components_) c->destroying_ = true;
    while (!components_.empty()) {
        TComponent* c = components_.back();
        components_.pop_back();
        // Cleared so the child's destructor doesn't call Remove on this owner during the loop.
        c->owner_ = nullptr;
        delete c;
    }
    if (owner_) owner_->Remove(this);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (sameTextAscii(c->name_, name)) return c;
    return nullptr;
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
        freeNotifies_.push_back(component);
        component->freeNotifies_.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    erase(freeNotifies_, component);
    erase(component->freeNotifies_, this);
}

void TComponent::NotifyInsertion(TComponent* component) {
    // Iterates a copy because a Notification handler may add or free components.
    const std::vector<TComponent*> siblings = components_;
    for (TComponent* c : siblings)
        if (c != component) c->Notification(component, opInsert);
    Notification(component, opInsert);
}

void TComponent::BeginLoading() {
    loading_ = true;
    for (TComponent* c : components_) c->BeginLoading();
}

void TComponent::EndLoading() {
    // The copy guards against Loaded() changing the list. Without a prior BeginLoading, loading_
    // is false and Loaded() is not called.
    const std::vector<TComponent*> owned = components_;
    for (TComponent* c : owned) c->EndLoading();
    if (loading_) {
        loading_ = false;
        Loaded();
    }
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    // An owned component going away is told to every sibling, the way a
    // reference between components of one form is cleared.
    if (operation == opRemove && !destroying_) {
        const std::vector<TComponent*> owned = components_;
        for (TComponent* c : owned)
            if (c != component) c->Notification(component, opRemove);
    }
}

void TComponent::Insert(TComponent* component) {
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::Remove(TComponent* component) {
    erase(components_, component);
    component->owner_ = nullptr;
    if (!destroying_) Notification(component, opRemove);
}

}  // namespace ui
