#pragma once
// The rows of a list view. In the ordinary mode the items are C++ objects
// that outlive the window (it is rebuilt from them when re-created) and the
// window's items ask for their texts and images through callbacks. In
// owner-data mode the list holds only a count: Item(i) asks the list view's
// OnData for row i and returns an item object filled with the answer.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/core/string_list.h"

namespace ui {

class TListView;
class TListItems;

// Item states, the platform's LVIS_* bits.
enum TItemState : unsigned { isNone = 0, isFocused = 0x1, isSelected = 0x2, isCut = 0x4, isDropHilited = 0x8 };
using TItemStates = unsigned;

// Parts of an item's place on the screen.
enum TDisplayCode { drBounds, drIcon, drLabel, drSelectBounds };

class TListItem {
public:
    ~TListItem();
    TListItem(const TListItem&) = delete;
    TListItem& operator=(const TListItem&) = delete;

    TListItems* Owner() const { return owner_; }
    TListView* ListView() const;
    // The row's position in the list.
    int Index() const { return index_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // Index into the list view's image lists; -1 shows none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    // The texts of columns 1, 2 ... in report view; rows may carry more
    // sub-items than there are columns (kept, not shown).
    TStringList& SubItems() { return subItems_; }
    const TStringList& SubItems() const { return subItems_; }
    void* Data() const { return data_; }
    void SetData(void* data) { data_ = data; }

    bool Selected() const { return (State() & isSelected) != 0; }
    void SetSelected(bool value) { SetState(isSelected, value); }
    bool Focused() const { return (State() & isFocused) != 0; }
    void SetFocused(bool value) { SetState(isFocused, value); }
    bool Cut() const { return (State() & isCut) != 0; }
    void SetCut(bool value) { SetState(isCut, value); }
    TItemStates State() const;
    void SetState(TItemStates states, bool on);

    // Scrolls the row into view (partly visible is enough with partialOK).
    void MakeVisible(bool partialOK = false);
    // The row's rectangle in the list's client coordinates (empty without window).
    RECT DisplayRect(TDisplayCode code) const;
    // Starts editing the caption in place; false when refused.
    bool EditCaption();
    // Repaints the row.
    void Update();
    // Removes the row (ordinary mode).
    void Delete();

private:
    friend class TListItems;
    friend class TListView;
    TListItem(TListItems* owner, int index, bool temporary);
    // The window's idea of this row changed: repaint it.
    void Changed();

    TListItems* owner_;
    int index_;
    bool temporary_;  // an owner-data row
    std::string caption_;
    int imageIndex_ = -1;
    TStringList subItems_;
    void* data_ = nullptr;
    // States kept while the window doesn't exist (ordinary mode).
    TItemStates states_ = isNone;
};

class TListItems {
public:
    explicit TListItems(TListView* owner);
    ~TListItems();
    TListItems(const TListItems&) = delete;
    TListItems& operator=(const TListItems&) = delete;

    TListView* Owner() const { return owner_; }
    int Count() const;
    // Owner-data mode: the number of rows the owner supplies. Setting it
    // keeps the window's scroll position and selection where they can stay.
    void SetCount(int count);
    // Ordinary mode: the item object. Owner-data mode: an item filled by
    // OnData for row `index` now; the object stays valid until the count
    // changes.
    TListItem* Item(int index);
    TListItem* operator[](int index) { return Item(index); }

    // Ordinary mode only.
    TListItem* Add();
    TListItem* Insert(int index);
    void Delete(int index);
    void Clear();
    int IndexOf(const TListItem* item) const;

    // Holds back repainting (and sorting) while many items change; nests.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updateCount_ > 0; }

private:
    friend class TListItem;
    friend class TListView;
    friend class TListColumns;
    void CheckIndex(int index) const;
    void CheckOrdinaryMode(const char* operation) const;
    void Renumber(size_t from);
    // Drops `states` from every row (without window: single focus/selection).
    void ClearWindowlessStates(TItemStates states);
    // Owner-data mode: row `index` filled by OnData into `slot` (made when
    // empty, reused after).
    TListItem* FetchRow(std::unique_ptr<TListItem>& slot, int index);
    // Window mirroring, each a no-op while the window doesn't exist.
    HWND Window() const;
    void InsertWindowItem(TListItem* item) const;
    void SetSubItemCallbacks(const TListItem* item, int firstColumn) const;
    void InsertAllWindowItems() const;
    void SortWindowItems() const;
    // Moves an item of a sorted list to the place its caption calls for.
    void Reposition(TListItem* item);

    TListView* owner_;
    std::vector<std::unique_ptr<TListItem>> items_;
    int count_ = 0;  // owner-data mode
    // Owner-data items handed out by Item(); the window's own questions
    // (painting) use the list view's scratch items instead, so scrolling
    // through a long list doesn't keep an object per row.
    std::unordered_map<int, std::unique_ptr<TListItem>> rows_;
    // Owner-data states kept while the window doesn't exist.
    std::map<int, TItemStates> windowlessStates_;
    int updateCount_ = 0;
    bool sortPending_ = false;
};

}  // namespace ui
