#pragma once
// The items of a task pane group: each a line of text (with an optional
// small image) that can be clicked, checked, disabled or hidden; the
// collection the group owns; and the ordered list of the visible ones, by
// which the group lays out, hit-tests and paints.
#include <memory>
#include <string>
#include <vector>

#include "ui/core/object.h"

namespace ui {
class TAction;
class TCustomImageList;
}

namespace vorn {

class TCustomTaskGroup;
class TTaskGroupItems;
class TTaskGroupItemActionLink;

class TTaskGroupItem : public ui::TObject {
public:
    explicit TTaskGroupItem(TTaskGroupItems* collection);
    ~TTaskGroupItem() override;
    TTaskGroupItem(const TTaskGroupItem&) = delete;
    TTaskGroupItem& operator=(const TTaskGroupItem&) = delete;

    // The group whose collection holds the item.
    TCustomTaskGroup* Group() const;
    TTaskGroupItems* Collection() const { return collection_; }
    // Position in the collection (visible or not).
    int Index() const;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Checking an item of a group index other than 0 unchecks the others of
    // that group index.
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    // A click toggles Checked.
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool value) { autoCheck_ = value; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value) { hint_ = value; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    // The item's own images; without them the group's.
    ui::TCustomImageList* ImageList() const { return imageList_; }
    void SetImageList(ui::TCustomImageList* value);
    // The images the item is drawn with: its own list, else the group's.
    ui::TCustomImageList* Images() const;
    // Names are unique within a group: a name another item has is ignored.
    const std::string& Name() const { return name_; }
    void SetName(const std::string& value);
    int Tag() const { return tag_; }
    void SetTag(int value) { tag_ = value; }
    // The action the item shows and runs; null: none. The item takes the
    // action's values (see TTaskGroupItemActionLink) and forgets the action
    // when it is destroyed.
    ui::TAction* Action() const;
    void SetAction(ui::TAction* action);
    // Whether the linked action toggles Checked itself, so that a click must
    // not toggle the item too.
    bool ActionGovernsAutoCheck() const;

    // Fired with the item as sender.
    ui::TNotifyEvent OnClick, OnDblClick;

    // Expires when the item is destroyed: a caller that runs handlers can
    // tell whether the item survived them.
    std::weak_ptr<int> LifeToken() const { return lifeToken_; }
    // The sender of OnClick: the item's action when it has one, else the item.
    ui::TObject* ClickSender();

private:
    friend class TTaskGroupItems;
    friend class TCustomTaskGroup;
    friend class TTaskGroupItemActionLink;
    void UncheckSiblings();
    void Redraw();
    // OnClick becomes a run of the linked action.
    void ClickRunsAction();
    void ActionGone();

    TTaskGroupItems* collection_;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    int groupIndex_ = 0;
    bool autoCheck_ = false;
    std::string hint_;
    int imageIndex_ = -1;
    ui::TCustomImageList* imageList_ = nullptr;
    std::string name_;
    int tag_ = 0;
    std::unique_ptr<TTaskGroupItemActionLink> actionLink_;
    std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
};

class TTaskGroupItems {
public:
    explicit TTaskGroupItems(TCustomTaskGroup* bar);
    ~TTaskGroupItems();
    TTaskGroupItems(const TTaskGroupItems&) = delete;
    TTaskGroupItems& operator=(const TTaskGroupItems&) = delete;

    TCustomTaskGroup* Group() const { return bar_; }
    // A new item at the end, visible, with the initial values.
    TTaskGroupItem* Add();
    // Destroys every item.
    void Clear();
    // Destroys the item at `index`.
    void Delete(int index);
    int Count() const { return static_cast<int>(items_.size()); }
    // The item at collection index `index`; throws when out of range.
    TTaskGroupItem* Items(int index) const;
    TTaskGroupItem* operator[](int index) const { return Items(index); }
    int IndexOf(const TTaskGroupItem* item) const;
    // The first item with this name (case-sensitive), or null.
    TTaskGroupItem* Find(const std::string& name) const;
    // Replaces the items by copies of the other collection's.
    void Assign(const TTaskGroupItems& source);

private:
    TCustomTaskGroup* bar_;
    std::vector<std::unique_ptr<TTaskGroupItem>> items_;
};

// The visible items in collection order.
class TTaskGroupVisibleItems {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // The item at visible position `index`, or null outside the list.
    TTaskGroupItem* Items(int index) const;
    bool Exists(const TTaskGroupItem* item) const;
    // Adds the item (once) and keeps the list sorted by collection index.
    void Add(TTaskGroupItem* item);
    void Delete(const TTaskGroupItem* item);
    void Sort();
    int IndexOf(const TTaskGroupItem* item) const;

private:
    std::vector<TTaskGroupItem*> items_;
};

}  // namespace vorn
