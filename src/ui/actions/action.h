#pragma once
// Actions: one command with its caption, hint, image, checked, enabled and
// visible state and its execute event, shared by every control that names
// it. A control reaches its action through an action link; the action tells
// each link about every change of its values, and about its own end, so that
// a control never keeps a pointer to an action that is gone.
#include <string>
#include <vector>

#include "ui/core/component.h"

namespace ui {

class TAction;
class TCustomImageList;

// The actions of a form and the images they name by ImageIndex.
class TActionList : public TComponent {
public:
    explicit TActionList(TComponent* owner);
    ~TActionList() override;

    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);
    int ActionCount() const { return static_cast<int>(actions_.size()); }
    TAction* Actions(int index) const { return actions_.at(static_cast<size_t>(index)); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TAction;
    std::vector<TAction*> actions_;
    TCustomImageList* images_ = nullptr;
};

// A control's side of the tie to an action. The control derives from it and
// answers each change; the default answers do nothing.
class TActionLink {
public:
    TActionLink() = default;
    virtual ~TActionLink();
    TActionLink(const TActionLink&) = delete;
    TActionLink& operator=(const TActionLink&) = delete;

    TAction* Action() const { return action_; }
    // Ties the link to `action` (null: to none), leaving the one before.
    void SetAction(TAction* action);
    // Runs the action; false when there is none or it is disabled.
    bool Execute();

    // Each change, with the value the action had before it: a client whose
    // own value still equals `before` follows the action.
    virtual void CaptionChanged(const std::string& before, const std::string& value) {}
    virtual void HintChanged(const std::string& before, const std::string& value) {}
    virtual void ImageIndexChanged(int before, int value) {}
    virtual void CheckedChanged(bool before, bool value) {}
    virtual void EnabledChanged(bool before, bool value) {}
    virtual void VisibleChanged(bool before, bool value) {}
    virtual void AutoCheckChanged(bool before, bool value) {}
    virtual void ExecuteChanged() {}
    // The action is being destroyed; the link is already free of it.
    virtual void ActionDestroyed() {}

private:
    TAction* action_ = nullptr;
};

class TAction : public TComponent {
public:
    explicit TAction(TComponent* owner);
    ~TAction() override;

    TActionList* ActionList() const { return actionList_; }
    void SetActionList(TActionList* list);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Executing toggles Checked.
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool value);
    // Checking an action of a group index other than 0 unchecks the other
    // actions of that index in its list.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value) { groupIndex_ = value; }

    const TNotifyEvent& OnExecute() const { return onExecute_; }
    void SetOnExecute(TNotifyEvent handler);
    // Toggles Checked when AutoCheck, then fires OnExecute with the action as
    // sender. False when the action is disabled or has no handler.
    bool Execute();

    int LinkCount() const { return static_cast<int>(links_.size()); }

private:
    friend class TActionLink;
    template <typename T, typename Notice>
    void change(T& field, T value, Notice notice);

    TActionList* actionList_ = nullptr;
    std::string caption_;
    std::string hint_;
    int imageIndex_ = -1;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    bool autoCheck_ = false;
    int groupIndex_ = 0;
    TNotifyEvent onExecute_;
    std::vector<TActionLink*> links_;
};

}  // namespace ui
