#pragma once
// Components: objects with an owner that frees them, a name, and notices
// between components that refer to each other.
//
// An owner deletes the components it owns when it is deleted. A component
// that keeps a pointer to another (an image list, a popup menu) calls
// `other->FreeNotification(this)`; when `other` is destroyed it calls
// `Notification(other, opRemove)` here, where the pointer is cleared.
#include <string>
#include <utility>
#include <vector>

#include "ui/core/object.h"

namespace ui {

enum TOperation { opInsert, opRemove };

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
    // The owned component with this name (compared without regard to ASCII
    // case), or null.
    TComponent* FindComponent(const std::string& name) const;

    // Asks that `component` be told (Notification with opRemove) when this
    // component is destroyed.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Tells the owner and every component it owns that `component` was
    // inserted into the owner (the insertion notice). Called by Create() once
    // the new component is fully built.
    void NotifyInsertion(TComponent* component);

    // Loading: while a window's stored layout is applied, components are in
    // the loading state; Loaded() runs on each when it is done.
    bool Loading() const { return loading_; }
    bool Destroying() const { return destroying_; }
    // Sets the loading state on this component and everything it owns.
    void BeginLoading();
    // Clears it and calls Loaded() on the owned components, then on this one.
    void EndLoading();

protected:
    virtual void Notification(TComponent* component, TOperation operation);
    virtual void Loaded() {}

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);

    TComponent* owner_ = nullptr;
    std::string name_;
    int tag_ = 0;
    bool loading_ = false;
    bool destroying_ = false;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
};

// Builds a component owned by `owner` and then sends the insertion notice,
// which the constructor itself can't (the object isn't complete there).
template <typename T, typename... Args>
T* Create(TComponent* owner, Args&&... args) {
    T* component = new T(owner, std::forward<Args>(args)...);
    if (owner) owner->NotifyInsertion(component);
    return component;
}

}  // namespace ui
