/*
 * Holds a list view's rows in two modes. In ordinary mode a vector of TListItem objects is kept,
 * with each index_ equal to its vector slot (Renumber restores this after each insert, delete or
 * move). The window's items carry the object pointer in lParam and ask for text and images by
 * callback. In owner-data mode only count_ is kept, and Item fills a reused temporary row through
 * the list view's OwnerDataFetch. States come from the window when it exists, and otherwise from
 * states_ or windowlessStates_. BeginUpdate and EndUpdate nest, holding back redraw and caption
 * re-sorting until the outermost EndUpdate.
 */
#include "ui/stdctrls/list_view_items.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/core/object.h"
#include "ui/stdctrls/list_view.h"

namespace ui {

namespace {

// This mask is used both when reading states and when inserting items, so it must cover every bit
// TItemState names.
constexpr UINT kAllStates = LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | LVIS_DROPHILITED;

// The window orders its items by the positions the model gave them.
int CALLBACK compareByPosition(LPARAM a, LPARAM b, LPARAM) {
    // lParam is the TListItem pointer stored by InsertWindowItem, so the window takes the model's
    // order. For example, items at 2 and 5 give -3, which puts the first one before the second.
    return reinterpret_cast<TListItem*>(a)->Index() - reinterpret_cast<TListItem*>(b)->Index();
}

}  // namespace

// --- TListItem ---

TListItem::TListItem(TListItems* owner, int index, bool temporary)
    : owner_(owner), index_(index), temporary_(temporary) {
    // Owner-data rows get no OnChange hook, so refilling them in FetchRow can't send repaints
    // through it.
    if (!temporary_) subItems_.OnChange = [this](TObject*) { Changed(); };
}

TListItem::~TListItem() = default;

TListView* TListItem::ListView() const { return owner_->Owner(); }

// Owner-data rows are answers fetched from the owner, so changing their fields never touches the
// window.
void TListItem::Changed() {
    if (temporary_) return;
    if (HWND window = owner_->Window()) SendMessageW(window, LVM_UPDATE, static_cast<WPARAM>(index_), 0);
}

// In a list sorted by text, the row moves to its caption's place; during BeginUpdate this only
// marks a sort as pending.
void TListItem::SetCaption(const std::string& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    if (temporary_) return;
    Changed();
    if (ListView()->SortType() == stText) owner_->Reposition(this);
}

void TListItem::SetImageIndex(int index) {
    if (imageIndex_ == index) return;
    imageIndex_ = index;
    Changed();
}

// The state comes from the window when there is one, then from states_ for ordinary rows, then
// from this index's windowlessStates_ entry, and is isNone when there is no entry. The cast works
// because TItemState uses the LVIS_* bit values.
TItemStates TListItem::State() const {
    if (HWND window = owner_->Window())
        return static_cast<TItemStates>(
            SendMessageW(window, LVM_GETITEMSTATE, static_cast<WPARAM>(index_), kAllStates));
    if (!temporary_) return states_;
    auto it = owner_->windowlessStates_.find(index_);
    return it == owner_->windowlessStates_.end() ? isNone : it->second;
}

// With a window, the window itself enforces single focus and single selection.
void TListItem::SetState(TItemStates states, bool on) {
    if (HWND window = owner_->Window()) {
        LVITEMW item{};
        item.stateMask = states;
        item.state = on ? states : 0;
        SendMessageW(window, LVM_SETITEMSTATE, static_cast<WPARAM>(index_), reinterpret_cast<LPARAM>(&item));
        return;
    }
    // Without a window the rules the window keeps are kept here: one focused
    // row, and one selected row unless the list selects several.
    TItemStates unique = states & isFocused;
    // For example, selecting row 3 in a single-select list gives unique = isSelected | (isFocused
    // if asked), so those bits are cleared on every row before row 3 gets them.
    if (!ListView()->MultiSelect()) unique |= states & isSelected;
    if (on && unique) owner_->ClearWindowlessStates(unique);
    // Owner-data states are keyed by index, because the item objects are reused for other rows.
    TItemStates& mine = temporary_ ? owner_->windowlessStates_[index_] : states_;
    mine = on ? (mine | states) : (mine & ~states);
}

void TListItem::MakeVisible(bool partialOK) {
    if (HWND window = owner_->Window()) SendMessageW(window, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index_), partialOK);
}

RECT TListItem::DisplayRect(TDisplayCode code) const {
    RECT rect{};
    HWND window = owner_->Window();
    if (!window) return rect;
    // The table follows TDisplayCode's order. LVM_GETITEMRECT takes the LVIR_ code in rect.left
    // and writes the rectangle back into the same RECT.
    static const int codes[] = {LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL, LVIR_SELECTBOUNDS};
    rect.left = codes[code];
    if (!SendMessageW(window, LVM_GETITEMRECT, static_cast<WPARAM>(index_), reinterpret_cast<LPARAM>(&rect)))
        return RECT{};
    return rect;
}

bool TListItem::EditCaption() {
    HWND window = ListView()->Handle();
    // LVM_EDITLABELW needs the list view to have the focus, so focus is set first.
    SetFocus(window);
    return SendMessageW(window, LVM_EDITLABELW, static_cast<WPARAM>(index_), 0) != 0;
}

void TListItem::Update() {
    if (HWND window = owner_->Window()) SendMessageW(window, LVM_REDRAWITEMS, index_, index_);
}

void TListItem::Delete() {
    // Owner-data rows exist only as the owner's count, so they can't be deleted here.
    if (temporary_) throw Exception("Rows of an owner-data list are deleted by their owner");
    owner_->Delete(index_);
}

// --- TListItems ---

TListItems::TListItems(TListView* owner) : owner_(owner) {}
TListItems::~TListItems() = default;

HWND TListItems::Window() const { return owner_->HandleAllocated() ? owner_->Handle() : nullptr; }

int TListItems::Count() const { return owner_->OwnerData() ? count_ : static_cast<int>(items_.size()); }

void TListItems::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw Exception(Format("List index out of bounds (%d)", index));
}

void TListItems::CheckOrdinaryMode(const char* operation) const {
    if (owner_->OwnerData()) throw Exception(Format("%s is not possible in an owner-data list", operation));
}

void TListItems::SetCount(int count) {
    if (!owner_->OwnerData()) throw Exception("Only an owner-data list takes a row count");
    // Negative counts become 0. Clearing rows_ frees every row Item handed out. Going from 5 rows
    // to 3 erases the stored states of rows 3 and 4, and LVSICF_NOSCROLL keeps the scroll
    // position.
    if (count < 0) count = 0;
    count_ = count;
    rows_.clear();
    windowlessStates_.erase(windowlessStates_.lower_bound(count), windowlessStates_.end());
    if (HWND window = Window()) SendMessageW(window, LVM_SETITEMCOUNT, static_cast<WPARAM>(count), LVSICF_NOSCROLL);
}

TListItem* TListItems::Item(int index) {
    CheckIndex(index);
    if (!owner_->OwnerData()) return items_[static_cast<size_t>(index)].get();
    // rows_[index] makes an empty slot on first use, so repeated calls for one row reuse a single
    // object and refetch it each time.
    return FetchRow(rows_[index], index);
}

TListItem* TListItems::FetchRow(std::unique_ptr<TListItem>& slot, int index) {
    if (!slot) slot = std::unique_ptr<TListItem>(new TListItem(this, index, true));
    TListItem* row = slot.get();
    // The fields are reset before the fetch, so nothing from an earlier fetch into this slot
    // carries over when the owner leaves a field unset.
    row->index_ = index;
    row->caption_.clear();
    row->imageIndex_ = -1;
    row->subItems_.Clear();
    row->data_ = nullptr;
    owner_->OwnerDataFetch(row);
    return row;
}

TListItem* TListItems::Add() { return Insert(static_cast<int>(items_.size())); }

TListItem* TListItems::Insert(int index) {
    CheckOrdinaryMode("Adding items");
    // Out-of-range indexes are clamped: with 3 items, Insert(-4) goes to 0 and Insert(99) goes to
    // 3.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(items_.size())));
    auto created = std::unique_ptr<TListItem>(new TListItem(this, static_cast<int>(at), false));
    TListItem* item = created.get();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(created));
    // Renumbering runs before the window insert, so the window item goes in at the row's final
    // index.
    Renumber(at);
    InsertWindowItem(item);
    return item;
}

void TListItems::Delete(int index) {
    CheckOrdinaryMode("Deleting items");
    CheckIndex(index);
    // The window item is removed first, while the window's and the model's indexes still match.
    if (HWND window = Window()) SendMessageW(window, LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
    items_.erase(items_.begin() + index);
    Renumber(static_cast<size_t>(index));
}

void TListItems::Clear() {
    if (owner_->OwnerData()) {
        // In owner-data mode, clearing means setting the count to zero.
        SetCount(0);
        return;
    }
    if (HWND window = Window()) SendMessageW(window, LVM_DELETEALLITEMS, 0, 0);
    items_.clear();
}

int TListItems::IndexOf(const TListItem* item) const {
    if (!item || item->owner_ != this) return -1;
    return item->index_;
}

void TListItems::ClearWindowlessStates(TItemStates states) {
    // Both the ordinary rows and the stored owner-data states are cleared, whatever the mode.
    for (auto& item : items_) item->states_ &= ~states;
    for (auto& entry : windowlessStates_) entry.second &= ~states;
}

void TListItems::Renumber(size_t from) {
    for (size_t i = from; i < items_.size(); ++i) items_[i]->index_ = static_cast<int>(i);
}

void TListItems::BeginUpdate() {
    // Only the outermost call turns redraw off.
    if (updateCount_++ == 0)
        if (HWND window = Window()) SendMessageW(window, WM_SETREDRAW, FALSE, 0);
}

void TListItems::EndUpdate() {
    // An EndUpdate with no matching BeginUpdate is ignored. The pending sort runs before redraw is
    // turned back on, so the list is painted once, already sorted.
    if (updateCount_ == 0 || --updateCount_ > 0) return;
    if (sortPending_) {
        sortPending_ = false;
        owner_->AlphaSort();
    }
    if (HWND window = Window()) {
        SendMessageW(window, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window, nullptr, TRUE);
    }
}

void TListItems::Reposition(TListItem* item) {
    if (Updating()) {
        sortPending_ = true;
        return;
    }
    // The search below needs the other items already in caption order. Renumbering starts at the
    // lower of the two positions, because everything between them shifted; moving a row from 5 to
    // 1 renumbers 1 onward. The window is re-sorted only when the place changed.
    const size_t from = static_cast<size_t>(item->index_);
    std::unique_ptr<TListItem> moving = std::move(items_[from]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
    // After the items that sort equal, so equal captions keep their order.
    auto at = std::upper_bound(items_.begin(), items_.end(), item->caption_,
                               [](const std::string& caption, const std::unique_ptr<TListItem>& other) {
                                   return CompareCaptions(caption, other->caption_) < 0;
                               });
    const size_t to = static_cast<size_t>(at - items_.begin());
    items_.insert(at, std::move(moving));
    Renumber(std::min(from, to));
    if (from != to) SortWindowItems();
}

// --- the window's items ---

void TListItems::InsertWindowItem(TListItem* item) const {
    // LPSTR_TEXTCALLBACKW and I_IMAGECALLBACK make the window ask for text and image when it needs
    // them. The stored states_ go in so that a selection made before the window existed appears.
    HWND window = Window();
    if (!window) return;
    LVITEMW entry{};
    entry.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    entry.iItem = item->index_;
    entry.pszText = LPSTR_TEXTCALLBACKW;
    entry.iImage = I_IMAGECALLBACK;
    entry.lParam = reinterpret_cast<LPARAM>(item);
    entry.stateMask = kAllStates;
    entry.state = item->states_;
    if (SendMessageW(window, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&entry)) < 0)
        throw Exception("Cannot add an item to the list view");
    SetSubItemCallbacks(item, 1);
}

void TListItems::SetSubItemCallbacks(const TListItem* item, int firstColumn) const {
    HWND window = Window();
    if (!window) return;
    const int columns = owner_->Columns().Count();
    // Column 0 shows the caption, so sub-item callbacks start at column 1 or later.
    for (int column = std::max(1, firstColumn); column < columns; ++column) {
        LVITEMW entry{};
        entry.iSubItem = column;
        entry.pszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(window, LVM_SETITEMTEXTW, static_cast<WPARAM>(item->index_), reinterpret_cast<LPARAM>(&entry));
    }
}

void TListItems::InsertAllWindowItems() const {
    HWND window = Window();
    if (!window) return;
    // The count is set before the inserts so the window can make room for every item at once.
    SendMessageW(window, LVM_SETITEMCOUNT, items_.size(), 0);
    for (const auto& item : items_) InsertWindowItem(item.get());
}

void TListItems::SortWindowItems() const {
    if (HWND window = Window())
        SendMessageW(window, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(compareByPosition));
}

}  // namespace ui
