/*
 * Keeps a model of items, columns and states in step with a platform list-view window. CreateWnd
 * pushes styles, colours, image lists, columns, rows, saved selection and the top row into a new
 * window, with quiet_ raised so the rebuild fires no user events. DestroyWnd reads column widths,
 * the top row and selection states back into the model, so a re-creation loses none of them.
 * Without a window, the selection queries read states stored on the items, or, in owner-data mode,
 * in a sparse map keyed by row. Notifications arrive in WndProc and go through HandleNotify to
 * handlers for display text, owner-data searches, selection, label edits, drag start and custom
 * drawing.
 */
#include "ui/stdctrls/list_view.h"

#include <algorithm>

#include "ui/controls/drag.h"
#include "ui/core/text.h"
#include "ui/graphics/image_list_link.h"

namespace ui {

namespace {

// Turns a state set into LVM_GETNEXTITEM flags on top of LVNI_ALL. For example, isSelected |
// isFocused gives LVNI_ALL | LVNI_SELECTED | LVNI_FOCUSED, the window-side match for the
// windowless loop in GetNextItem, which needs every requested bit.
UINT nextItemFlags(TItemStates states) {
    UINT flags = LVNI_ALL;
    if (states & isSelected) flags |= LVNI_SELECTED;
    if (states & isFocused) flags |= LVNI_FOCUSED;
    if (states & isCut) flags |= LVNI_CUT;
    if (states & isDropHilited) flags |= LVNI_DROPHILITED;
    return flags;
}

// Compares what decides the GDI font but not its colour. Colour reaches the window separately as
// clrText, so a handler that only recolours text causes no font to be selected.
bool sameFace(const TFont& a, const TFont& b) {
    return a.Name() == b.Name() && a.Height() == b.Height() && a.Style() == b.Style() && a.Charset() == b.Charset() &&
           a.Pitch() == b.Pitch() && a.Orientation() == b.Orientation();
}

}  // namespace

// The message number is registered by name and used to post the column-resized event to this
// window after the header's drag (see WndProc).
TListView::TListView(TComponent* owner)
    : TWinControl(owner),
      items_(std::make_unique<TListItems>(this)),
      columns_(std::make_unique<TListColumns>(this)),
      columnResizedMessage_(RegisterWindowMessageW(L"VornListViewColumnResized")) {
    SetBounds(0, 0, 250, 150);
    SetColor(clWindow);
    SetTabStop(true);
}

TListView::~TListView() {
    // The window goes while this is still a list view, so its last
    // notifications meet DestroyWnd's guard and not half-destroyed items.
    DestroyHandle();
    // Setting null through the same linking path undoes whatever SetImageList set up for each
    // list.
    SetLargeImages(nullptr);
    SetSmallImages(nullptr);
}

// --- the window ---

DWORD TListView::ViewStyleBits() const {
    // vsIcon and any unlisted value both map to LVS_ICON.
    switch (viewStyle_) {
    case vsSmallIcon:
        return LVS_SMALLICON;
    case vsList:
        return LVS_LIST;
    case vsReport:
        return LVS_REPORT;
    default:
        return LVS_ICON;
    }
}

void TListView::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.windowClass = WC_LISTVIEWW;
    // The image lists belong to their components (or to the system): the
    // window must never destroy them.
    params.style |= ViewStyleBits() | LVS_SHAREIMAGELISTS | LVS_AUTOARRANGE;
    // These are creation styles, so their setters go through SetStyleFlag, which re-creates the
    // window.
    if (ownerData_) params.style |= LVS_OWNERDATA;
    if (!multiSelect_) params.style |= LVS_SINGLESEL;
    // Editable lists get in-place editing; LVN_BEGINLABELEDITW still checks readOnly_ and CanEdit
    // for each edit.
    if (!readOnly_) params.style |= LVS_EDITLABELS;
    if (!hideSelection_) params.style |= LVS_SHOWSELALWAYS;
    if (!showColumnHeaders_) params.style |= LVS_NOCOLUMNHEADER;
    if (!columnClick_) params.style |= LVS_NOSORTHEADER;
    if (borderStyle_ == bsSingle) params.exStyle |= WS_EX_CLIENTEDGE;
}

void TListView::CreateWnd() {
    TWinControl::CreateWnd();
    // Cleared so the new window's notifications are handled again after DestroyWnd set it.
    windowGoing_ = false;
    HWND window = Handle();
    // Items inserted and states replayed below would otherwise fire OnSelectItem and
    // OnDataStateChange as if the user had acted.
    ++quiet_;
    // Drawing stays off during the bulk insert so rows are not painted one by one.
    SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    try {
        ApplyExtendedStyle();
        ApplyColors();
        ApplyImageLists();
        columns_->InsertAll();
        if (ownerData_) {
            // In owner-data mode the window gets only a row count; the text of each row is asked
            // for later through LVN_GETDISPINFOW. LVSICF_NOSCROLL keeps the scroll position
            // unchanged.
            SendMessageW(window, LVM_SETITEMCOUNT, static_cast<WPARAM>(items_->count_), LVSICF_NOSCROLL);
            // Replays selected, focused and cut states that DestroyWnd saved or that were set with
            // no window present.
            for (const auto& [index, states] : items_->windowlessStates_) {
                LVITEMW item{};
                item.stateMask = LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | LVIS_DROPHILITED;
                item.state = states;
                SendMessageW(window, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
            }
            // The window now holds these states, and GetNextItem asks it from here on.
            items_->windowlessStates_.clear();
        } else {
            items_->InsertAllWindowItems();
        }
        // -1 means no highlighted column, so the window is left as created.
        if (selectedColumn_ >= 0) SendMessageW(window, LVM_SETSELECTEDCOLUMN, static_cast<WPARAM>(selectedColumn_), 0);
    } catch (...) {
        // A failed rebuild still turns drawing back on and lowers quiet_, so the window is not
        // left frozen and later notifications are not muted.
        SendMessageW(window, WM_SETREDRAW, TRUE, 0);
        --quiet_;
        throw;
    }
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    // Scrolling works only with drawing on.
    RestoreTopIndex();
    // Repaints everything at once now that drawing is back on.
    InvalidateRect(window, nullptr, TRUE);
    --quiet_;
}

void TListView::RestoreTopIndex() {
    // Nothing is restored when the old top was row 0, or when rows were removed and the saved top
    // is past the end.
    if (savedTop_ <= 0 || savedTop_ >= items_->Count()) return;
    // Showing the row that was at the bottom, then the one at the top,
    // leaves the top where it was.
    HWND window = Handle();
    const int perPage = static_cast<int>(SendMessageW(window, LVM_GETCOUNTPERPAGE, 0, 0));
    // Example: with savedTop_ 40, 20 rows per page and 100 items, bottom is min(99, 59) = 59.
    // Showing 59 puts row 40 at the top, and showing 40 then moves nothing. If no rows fit,
    // perPage 0 becomes 1 and bottom equals savedTop_.
    const int bottom = std::min(items_->Count() - 1, savedTop_ + std::max(perPage, 1) - 1);
    SendMessageW(window, LVM_ENSUREVISIBLE, static_cast<WPARAM>(bottom), FALSE);
    SendMessageW(window, LVM_ENSUREVISIBLE, static_cast<WPARAM>(savedTop_), FALSE);
}

void TListView::DestroyWnd() {
    HWND window = Handle();
    // Column widths, the top row and row states are read before the window goes, because TopIndex
    // and the state queries need it.
    columns_->SaveWidths();
    savedTop_ = TopIndex();
    // Drop-highlight is not carried over a re-creation; only these three states are.
    const UINT kept = LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT;
    if (ownerData_) {
        items_->windowlessStates_.clear();
        const UINT flags[] = {LVNI_SELECTED, LVNI_FOCUSED, LVNI_CUT};
        // For each flag, walks the rows that have that state, starting from -1 (the top). A row
        // that is both selected and focused is visited twice, but the OR keeps one entry. Only
        // rows with some state get an entry, so the cost follows the selection, not the list's
        // length.
        for (UINT flag : flags)
            for (int i = -1; (i = static_cast<int>(SendMessageW(window, LVM_GETNEXTITEM, i, flag))) >= 0;)
                items_->windowlessStates_[i] |=
                    static_cast<TItemStates>(SendMessageW(window, LVM_GETITEMSTATE, static_cast<WPARAM>(i), kept));
    } else {
        // Each ordinary item takes its window row's states through its index_, which must match
        // its window position.
        for (auto& item : items_->items_)
            item->states_ = static_cast<TItemStates>(
                SendMessageW(window, LVM_GETITEMSTATE, static_cast<WPARAM>(item->index_), kept));
    }
    // Set before the base destroys the window, so HandleNotify ignores the notifications sent
    // during destruction.
    windowGoing_ = true;
    customFont_.reset();
    TWinControl::DestroyWnd();
}

void TListView::SetStyleFlag(bool& flag, bool value) {
    // For styles fixed at creation: the window is re-created, and DestroyWnd/CreateWnd carry
    // items, states and the top row across.
    if (flag == value) return;
    flag = value;
    RecreateWnd();
}

void TListView::SetExtendedFlag(bool& flag, bool value) {
    // Extended styles change on the live window, so no re-creation is needed.
    if (flag == value) return;
    flag = value;
    ApplyExtendedStyle();
}

void TListView::ApplyExtendedStyle() {
    if (!HandleAllocated()) return;
    // The mask limits the change to these three bits, so other extended styles the window has stay
    // as they are.
    const DWORD mask = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_TRACKSELECT;
    DWORD bits = 0;
    if (gridLines_) bits |= LVS_EX_GRIDLINES;
    if (rowSelect_) bits |= LVS_EX_FULLROWSELECT;
    if (hotTrack_) bits |= LVS_EX_TRACKSELECT;
    SendMessageW(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, mask, bits);
}

void TListView::SetViewStyle(TViewStyle style) {
    if (viewStyle_ == style) return;
    viewStyle_ = style;
    if (!HandleAllocated()) return;
    const LONG_PTR current = GetWindowLongPtrW(Handle(), GWL_STYLE);
    // The view can switch on the live window by replacing only the LVS_TYPEMASK bits of the style.
    SetWindowLongPtrW(Handle(), GWL_STYLE, (current & ~static_cast<LONG_PTR>(LVS_TYPEMASK)) | ViewStyleBits());
    Invalidate();
}

void TListView::SetOwnerData(bool value) {
    if (ownerData_ == value) return;
    const bool hadWindow = HandleAllocated();
    // The window goes first, so DestroyWnd saves into the items before they are cleared;
    // LVS_OWNERDATA is only set at creation, so HandleNeeded below builds a new window.
    if (hadWindow) DestroyHandle();
    // Both directions drop every item, cached row and windowless state; the count and the saved
    // top restart at 0.
    items_->items_.clear();
    items_->rows_.clear();
    items_->windowlessStates_.clear();
    items_->count_ = 0;
    savedTop_ = 0;
    ownerData_ = value;
    if (hadWindow) HandleNeeded();
}

void TListView::SetBorderStyle(TFormBorderStyle value) {
    if (borderStyle_ == value) return;
    borderStyle_ = value;
    RecreateWnd();
}

void TListView::SetSortType(TSortType value) {
    if (sortType_ == value) return;
    sortType_ = value;
    // Only stText sorts now, and only ordinary items; other values are just stored.
    if (value == stText && !ownerData_) AlphaSort();
}

void TListView::ApplyColors() {
    if (!HandleAllocated()) return;
    // The same colour goes to the background and the text background, so text cells match the
    // empty area.
    const auto background = static_cast<LPARAM>(ColorToRGB(Color()));
    SendMessageW(Handle(), LVM_SETBKCOLOR, 0, background);
    SendMessageW(Handle(), LVM_SETTEXTBKCOLOR, 0, background);
    SendMessageW(Handle(), LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Font().Color())));
}

void TListView::ColorChanged() {
    ApplyColors();
    TWinControl::ColorChanged();
}

void TListView::FontChanged() {
    TWinControl::FontChanged();
    ApplyColors();
}

// --- image lists ---

void TListView::SetImageList(TCustomImageList*& field, TCustomImageList* images) {
    // A list that changes size gets a new handle: the window takes it.
    if (LinkImageList(this, field, images, [this] { ApplyImageLists(); })) ApplyImageLists();
}

void TListView::SetLargeImages(TCustomImageList* images) { SetImageList(largeImages_, images); }
void TListView::SetSmallImages(TCustomImageList* images) { SetImageList(smallImages_, images); }

void TListView::ApplyImageLists() {
    if (!HandleAllocated()) return;
    // A missing list sends a null handle, which detaches that slot in the window.
    SendMessageW(Handle(), LVM_SETIMAGELIST, LVSIL_NORMAL,
                 reinterpret_cast<LPARAM>(largeImages_ ? largeImages_->Handle() : nullptr));
    SendMessageW(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL,
                 reinterpret_cast<LPARAM>(smallImages_ ? smallImages_->Handle() : nullptr));
}

void TListView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // Only removals can leave a dangling image-list pointer.
    if (operation != opRemove) return;
    // Both checks run: one list may serve as both.
    const bool first = ForgetImageList(component, largeImages_);
    const bool second = ForgetImageList(component, smallImages_);
    // The window is updated only when one of the fields was actually cleared.
    if (first || second) ApplyImageLists();
}

// --- selection ---

TListItem* TListView::ItemAtIndex(int index) {
    // Out-of-range indices, including the -1 "none" from GetNextItem, give null.
    return index >= 0 && index < items_->Count() ? items_->Item(index) : nullptr;
}

// Owner-data rows are filled into the caller's scratch slot by FetchRow. HandleDispInfo passes
// paintRow_ and CustomDrawItem passes drawRow_, so the two never share a slot.
TListItem* TListView::RowForWindow(int index, std::unique_ptr<TListItem>& scratch) {
    if (index < 0 || index >= items_->Count()) return nullptr;
    return ownerData_ ? items_->FetchRow(scratch, index) : items_->Item(index);
}

int TListView::GetNextItem(int start, TItemStates states) {
    if (HandleAllocated())
        return static_cast<int>(
            SendMessageW(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(start), nextItemFlags(states)));
    // Without a window, this scans the model from start + 1, clamped to 0 so -1 starts at row 0. A
    // row matches only if it has all of `states`. With isNone every row matches, so start 3
    // returns 4.
    const int count = items_->Count();
    for (int i = std::max(start + 1, 0); i < count; ++i) {
        TItemStates mine = isNone;
        if (ownerData_) {
            // Owner-data rows with no map entry have no state.
            auto it = items_->windowlessStates_.find(i);
            if (it != items_->windowlessStates_.end()) mine = it->second;
        } else {
            mine = items_->items_[static_cast<size_t>(i)]->states_;
        }
        if ((mine & states) == states) return i;
    }
    return -1;
}

TListItem* TListView::Selected() { return ItemAtIndex(GetNextItem(-1, isSelected)); }

void TListView::SetSelected(TListItem* item) {
    // Clearing first makes `item` the only selected row; null leaves nothing selected.
    ClearSelection();
    if (item) item->SetSelected(true);
}

int TListView::SelCount() {
    if (HandleAllocated()) return static_cast<int>(SendMessageW(Handle(), LVM_GETSELECTEDCOUNT, 0, 0));
    int count = 0;
    // Counts matches one by one, each search resuming after the last hit.
    for (int i = -1; (i = GetNextItem(i, isSelected)) >= 0;) ++count;
    return count;
}

int TListView::ItemIndex() { return GetNextItem(-1, isSelected); }

void TListView::SetItemIndex(int index) {
    ClearSelection();
    // An index out of range, such as -1, leaves the selection cleared.
    if (TListItem* item = ItemAtIndex(index)) item->SetState(isSelected | isFocused, true);
}

TListItem* TListView::ItemFocused() { return ItemAtIndex(GetNextItem(-1, isFocused)); }

void TListView::SetItemFocused(TListItem* item) {
    if (item) {
        item->SetFocused(true);
    } else if (TListItem* focused = ItemFocused()) {
        focused->SetFocused(false);
    }
}

void TListView::SelectAll() {
    // A single-select list ignores SelectAll.
    if (!multiSelect_) return;
    if (HandleAllocated()) {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED;
        item.state = LVIS_SELECTED;
        // Index -1 applies the state change to every row in one message.
        SendMessageW(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
        return;
    }
    for (int i = 0; i < items_->Count(); ++i) items_->Item(i)->SetSelected(true);
}

void TListView::ClearSelection() {
    if (HandleAllocated()) {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED;
        item.state = 0;
        // Index -1 deselects every row at once.
        SendMessageW(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
        return;
    }
    // Without a window, only the selected bit is removed from the stored states.
    items_->ClearWindowlessStates(isSelected);
}

// --- position ---

TListItem* TListView::GetItemAt(int x, int y) {
    LVHITTESTINFO info{};
    info.pt = {x, y};
    const int index = static_cast<int>(SendMessageW(Handle(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    // A hit test can return a row index while the point is beside its content, so LVHT_ONITEM must
    // also be set.
    if (index < 0 || !(info.flags & LVHT_ONITEM)) return nullptr;
    return ItemAtIndex(index);
}

int TListView::TopIndex() {
    // With no window this returns the saved top, so the value survives re-creation until
    // RestoreTopIndex applies it.
    return HandleAllocated() ? static_cast<int>(SendMessageW(Handle(), LVM_GETTOPINDEX, 0, 0)) : savedTop_;
}

int TListView::VisibleRowCount() { return static_cast<int>(SendMessageW(Handle(), LVM_GETCOUNTPERPAGE, 0, 0)); }

void TListView::Scroll(int dx, int dy) { SendMessageW(Handle(), LVM_SCROLL, static_cast<WPARAM>(dx), dy); }

int TListView::FindCaption(int start, const std::string& text, bool partial, bool wrap) {
    const std::wstring wide = widen(text);
    LVFINDINFOW find{};
    // Owner-data lists pass this search to the owner through LVN_ODFINDITEMW and HandleFindItem.
    find.flags = LVFI_STRING | (partial ? LVFI_PARTIAL : 0) | (wrap ? LVFI_WRAP : 0);
    find.psz = wide.c_str();
    // The window starts after the index it is given.
    return static_cast<int>(
        SendMessageW(Handle(), LVM_FINDITEMW, static_cast<WPARAM>(start - 1), reinterpret_cast<LPARAM>(&find)));
}

void TListView::UpdateItems(int first, int last) {
    // Without a window there is nothing to repaint; owner-data rows are asked for again on the
    // next paint.
    if (HandleAllocated()) SendMessageW(Handle(), LVM_REDRAWITEMS, static_cast<WPARAM>(first), last);
}

void TListView::SortItems(const std::function<bool(TListItem*, TListItem*)>& less) {
    items_->CheckOrdinaryMode("Sorting items");
    auto& items = items_->items_;
    // A stable sort keeps items that compare equal in their current order.
    std::stable_sort(items.begin(), items.end(),
                     [&](const std::unique_ptr<TListItem>& a, const std::unique_ptr<TListItem>& b) {
                         return less(a.get(), b.get());
                     });
    // Indices are renumbered from row 0 before the window is reordered, since the window follows
    // the model's new indices.
    items_->Renumber(0);
    items_->SortWindowItems();
}

void TListView::AlphaSort() {
    // Owner-data lists are skipped silently here, while CustomSort still goes through the
    // ordinary-mode check.
    if (ownerData_) return;
    SortItems([](TListItem* a, TListItem* b) { return CompareCaptions(a->Caption(), b->Caption()) < 0; });
}

void TListView::CustomSort(const std::function<int(TListItem*, TListItem*)>& compare) {
    // A three-way result below 0 means `a` goes first; equal items keep their order.
    SortItems([&](TListItem* a, TListItem* b) { return compare(a, b) < 0; });
}

// --- editing and the header ---

HWND TListView::EditHandle() const {
    if (!HandleAllocated()) return nullptr;
    // The edit control's handle is null when no label edit is running, which IsEditing relies on.
    return reinterpret_cast<HWND>(SendMessageW(const_cast<TListView*>(this)->Handle(), LVM_GETEDITCONTROL, 0, 0));
}

bool TListView::IsEditing() const { return EditHandle() != nullptr; }

HWND TListView::HeaderHandle() const {
    if (!HandleAllocated()) return nullptr;
    return reinterpret_cast<HWND>(SendMessageW(const_cast<TListView*>(this)->Handle(), LVM_GETHEADER, 0, 0));
}

void TListView::SetSelectedColumn(int index) {
    if (selectedColumn_ == index) return;
    // Stored even without a window; CreateWnd replays it when it is 0 or more.
    selectedColumn_ = index;
    if (!HandleAllocated()) return;
    SendMessageW(Handle(), LVM_SETSELECTEDCOLUMN, static_cast<WPARAM>(index), 0);
    Invalidate();
}

// --- what the notifications call ---

void TListView::OwnerDataFetch(TListItem* item) { fire(OnData, this, item); }

int TListView::OwnerDataFind(const TListFindRequest& request) {
    // Starts at -1 so that, with no handler, the window is told nothing was found.
    int index = -1;
    fire(OnDataFind, this, request, index);
    return index;
}

void TListView::OwnerDataStateChange(int startIndex, int endIndex, TItemStates oldStates, TItemStates newStates) {
    fire(OnDataStateChange, this, startIndex, endIndex, oldStates, newStates);
}

void TListView::SelectItem(TListItem* item, bool selected) { fire(OnSelectItem, this, item, selected); }
void TListView::ColClick(TListColumn* column) { fire(OnColumnClick, this, column); }
void TListView::ColumnResized(TListColumn* column) { fire(OnColumnResize, this, column); }

bool TListView::CanEdit(TListItem* item) {
    // Editing is allowed unless an OnEditing handler clears `allow`.
    bool allow = true;
    fire(OnEditing, this, item, allow);
    return allow;
}

void TListView::Edit(TListItem* item, std::string& text) { fire(OnEdited, this, item, text); }

// --- messages ---

void TListView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    pressedInside_ = false;
    // The drag the control core holds ready in automatic mode may wait for a
    // release the list-view keeps to itself; the window's LVN_BEGINDRAG
    // starts the drag instead.
    if (button == mbLeft && DragMode() == dmAutomatic && DragControl::Active() && !Dragging())
        DragControl::Finish(false);
}

void TListView::WndProc(TMessage& message) {
    // Notifications from the list-view window itself arrive as CN_BASE + WM_NOTIFY.
    if (message.Msg == CN_BASE + WM_NOTIFY) {
        HandleNotify(message);
        return;
    }
    if (message.Msg == WM_NOTIFY) {
        // The header's notices come to the list-view window itself. The width
        // is in place only after the header has finished the drag.
        const auto* header = reinterpret_cast<const NMHEADERW*>(message.LParam);
        // Both character-set codes are checked, and only notices from this list's own header are
        // taken.
        if ((header->hdr.code == HDN_ENDTRACKW || header->hdr.code == HDN_ENDTRACKA) &&
            header->hdr.hwndFrom == HeaderHandle()) {
            // The header finishes its drag first. The event is then posted, so it runs after the
            // new width is in place.
            DefaultHandler(message);
            PostMessageW(Handle(), columnResizedMessage_, static_cast<WPARAM>(header->iItem), 0);
            return;
        }
    }
    if (message.Msg == columnResizedMessage_) {
        const int index = static_cast<int>(message.WParam);
        // The index is checked again because columns may change between posting and delivery.
        if (index >= 0 && index < columns_->Count()) ColumnResized(columns_->Item(index));
        return;
    }
    TWinControl::WndProc(message);
}

void TListView::HandleNotify(TMessage& message) {
    auto* header = reinterpret_cast<NMHDR*>(message.LParam);
    // Zero is the answer to any notification a case doesn't set otherwise.
    message.Result = 0;
    // During DestroyWnd every notification is ignored, since items and rows may already be half
    // gone.
    if (windowGoing_) return;
    switch (header->code) {
    case LVN_GETDISPINFOW:
        HandleDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(header));
        return;
    case LVN_ODCACHEHINT: {
        const auto& hint = *reinterpret_cast<NMLVCACHEHINT*>(header);
        // The owner may load rows iFrom..iTo together before the display-text requests arrive.
        fire(OnDataHint, this, hint.iFrom, hint.iTo);
        return;
    }
    case LVN_ODFINDITEMW:
        HandleFindItem(*reinterpret_cast<NMLVFINDITEMW*>(header), message);
        return;
    case LVN_ODSTATECHANGED: {
        const auto& change = *reinterpret_cast<NMLVODSTATECHANGE*>(header);
        // Range state changes made while rebuilding the window are not reported.
        if (!quiet_) OwnerDataStateChange(change.iFrom, change.iTo, change.uOldState, change.uNewState);
        return;
    }
    case LVN_ITEMCHANGED:
        HandleItemChanged(*reinterpret_cast<NMLISTVIEW*>(header));
        return;
    case LVN_COLUMNCLICK: {
        // For a header click, iSubItem holds the column index.
        const int index = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
        if (index >= 0 && index < columns_->Count()) ColClick(columns_->Item(index));
        return;
    }
    case LVN_BEGINLABELEDITW: {
        TListItem* item = ItemAtIndex(reinterpret_cast<NMLVDISPINFOW*>(header)->item.iItem);
        // TRUE cancels the edit. It goes ahead only for an existing row in an editable list that
        // CanEdit allows.
        message.Result = (item && !readOnly_ && CanEdit(item)) ? FALSE : TRUE;
        return;
    }
    case LVN_ENDLABELEDITW:
        HandleEndLabelEdit(*reinterpret_cast<NMLVDISPINFOW*>(header), message);
        return;
    case LVN_BEGINDRAG:
        // No second drag starts while one is already running.
        if (DragMode() == dmAutomatic && !DragControl::Active()) BeginDrag(true);
        return;
    case LVN_DELETEALLITEMS:
        message.Result = TRUE;  // no LVN_DELETEITEM for each row: the model deletes its own
        return;
    case NM_CLICK:
        Click();
        return;
    case NM_CUSTOMDRAW:
        HandleCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(header), message);
        return;
    default:
        DefaultHandler(message);
        return;
    }
}

void TListView::HandleDispInfo(NMLVDISPINFOW& info) {
    LVITEMW& entry = info.item;
    TListItem* item = RowForWindow(entry.iItem, paintRow_);
    if (!item) return;
    // Text is filled only when asked for and when there is a buffer with room.
    if ((entry.mask & LVIF_TEXT) && entry.pszText && entry.cchTextMax > 0) {
        const TStringList& subItems = item->SubItems();
        // Column 0 is the caption; column n reads SubItems[n - 1]. Example: iSubItem 2 with two
        // subitems reads subItems[1], with one subitem it shows empty text.
        const std::string& text = entry.iSubItem == 0                ? item->Caption()
                                  : entry.iSubItem <= subItems.Count() ? subItems[entry.iSubItem - 1]
                                                                       : std::string();
        // lstrcpynW cuts the text to fit cchTextMax, terminator included.
        lstrcpynW(entry.pszText, widen(text).c_str(), entry.cchTextMax);
    }
    // Images are given only for the first column.
    if ((entry.mask & LVIF_IMAGE) && entry.iSubItem == 0) entry.iImage = item->ImageIndex();
}

void TListView::HandleItemChanged(const NMLISTVIEW& info) {
    if (quiet_ || !(info.uChanged & LVIF_STATE)) return;
    // Only a change of the selected bit fires; focus-only changes do not.
    if (((info.uNewState ^ info.uOldState) & LVIS_SELECTED) == 0) return;
    // iItem -1 means every row changed, reported as a null item.
    SelectItem(info.iItem >= 0 ? ItemAtIndex(info.iItem) : nullptr, (info.uNewState & LVIS_SELECTED) != 0);
}

void TListView::HandleFindItem(NMLVFINDITEMW& info, TMessage& message) {
    const LVFINDINFOW& find = info.lvfi;
    TListFindRequest request;
    // LVFI_PARAM wins over LVFI_NEARESTXY, and both win over a string search.
    if (find.flags & LVFI_PARAM) {
        request.find = ifData;
        request.data = find.lParam;
    } else if (find.flags & LVFI_NEARESTXY) {
        request.find = ifNearest;
        request.position = find.pt;
    } else {
        request.find = (find.flags & LVFI_PARTIAL) ? ifPartialString : ifExactString;
        // A null string leaves the request's text empty.
        if (find.psz) request.text = narrow(find.psz);
    }
    request.startIndex = info.iStart;
    request.wrap = (find.flags & LVFI_WRAP) != 0;
    // The owner's row index, or -1, is the answer to the window.
    message.Result = OwnerDataFind(request);
}

void TListView::HandleEndLabelEdit(NMLVDISPINFOW& info, TMessage& message) {
    // The model keeps the caption; the window's item keeps asking for it.
    message.Result = FALSE;
    if (!info.item.pszText) return;  // cancelled
    TListItem* item = ItemAtIndex(info.item.iItem);
    if (!item) return;
    // OnEdited may change `text` before it is used.
    std::string text = narrow(info.item.pszText);
    Edit(item, text);
    // Owner-data captions belong to the owner, so Update makes the window ask for the row again;
    // ordinary items take the edited text.
    if (ownerData_)
        item->Update();
    else
        item->SetCaption(text);
}

// --- custom drawing ---

TCustomDrawState TListView::DrawStateOf(const NMLVCUSTOMDRAW& draw) {
    // The list-view doesn't report selection in uItemState reliably: ask
    // the row itself.
    TCustomDrawState state = draw.nmcd.uItemState & ~static_cast<UINT>(CDIS_SELECTED | CDIS_FOCUS);
    // For list-view custom draw, dwItemSpec is the row index.
    const UINT rowState = static_cast<UINT>(
        SendMessageW(Handle(), LVM_GETITEMSTATE, draw.nmcd.dwItemSpec, LVIS_SELECTED | LVIS_FOCUSED));
    if (rowState & LVIS_SELECTED) state |= cdsSelected;
    if (rowState & LVIS_FOCUSED) state |= cdsFocused;
    return state;
}

void TListView::RestoreControlFont(HDC dc) {
    // The list's own font is selected back before customFont_ is released, so the DC is off the
    // handler's font first.
    if (!customFont_) return;
    SelectObject(dc, Font().Handle());
    customFont_.reset();
}

void TListView::HandleCustomDraw(NMLVCUSTOMDRAW& draw, TMessage& message) {
    // The window draws as usual unless a stage below says otherwise.
    message.Result = CDRF_DODEFAULT;
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: {
        bool defaultDraw = true;
        if (OnCustomDraw) {
            // The canvas is attached to the paint DC only for the handler call; the catch detaches
            // it on failure too.
            canvas_.SetHandle(draw.nmcd.hdc);
            canvas_.Font().Assign(Font());
            canvas_.Brush().SetColor(Color());
            try {
                OnCustomDraw(this, draw.nmcd.rc, defaultDraw);
            } catch (...) {
                canvas_.SetHandle(nullptr);
                throw;
            }
            canvas_.SetHandle(nullptr);
        }
        // Item notifications are asked for only when a row or subitem handler exists. The
        // post-paint stage then restores any font a row left selected.
        if (!defaultDraw)
            message.Result = CDRF_SKIPDEFAULT;
        else if (OnCustomDrawItem || OnCustomDrawSubItem)
            message.Result = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        return;
    }
    case CDDS_ITEMPREPAINT:
        message.Result = CustomDrawItem(draw, -1);
        return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        message.Result = CustomDrawItem(draw, draw.iSubItem);
        return;
    case CDDS_POSTPAINT:
        RestoreControlFont(draw.nmcd.hdc);
        return;
    default:
        return;
    }
}

LRESULT TListView::CustomDrawItem(NMLVCUSTOMDRAW& draw, int subItem) {
    HDC dc = draw.nmcd.hdc;
    // A font chosen for the previous row or subitem is removed before this one starts.
    RestoreControlFont(dc);
    const bool forSubItem = subItem >= 0;
    // At the item stage, subitem notifications are asked for whenever a subitem handler exists,
    // even if no item handler exists.
    const LRESULT askSubItems = !forSubItem && OnCustomDrawSubItem ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
    if (forSubItem ? !OnCustomDrawSubItem : !OnCustomDrawItem) return askSubItems;
    TListItem* item = RowForWindow(static_cast<int>(draw.nmcd.dwItemSpec), drawRow_);
    if (!item) return CDRF_DODEFAULT;

    const TCustomDrawState state = DrawStateOf(draw);
    canvas_.SetHandle(dc);
    canvas_.Font().Assign(Font());
    canvas_.Brush().SetStyle(bsSolid);
    // The brush starts as the control colour, so an untouched brush compares equal below and
    // leaves the background alone.
    canvas_.Brush().SetColor(Color());
    bool defaultDraw = true;
    try {
        if (forSubItem)
            OnCustomDrawSubItem(this, item, subItem, state, defaultDraw);
        else
            OnCustomDrawItem(this, item, state, defaultDraw);
    } catch (...) {
        canvas_.SetHandle(nullptr);
        throw;
    }
    // Colours and font are read while the canvas is still attached to the DC.
    const TColor text = canvas_.Font().Color();
    const TColor background = canvas_.Brush().Color();
    // A new font handle is taken only when the handler changed the face, not just the colour.
    SharedGdiObject font = sameFace(canvas_.Font(), Font()) ? nullptr : canvas_.Font().SharedHandle();
    canvas_.SetHandle(nullptr);
    // When the handler drew everything, subitem notifications for this row are not asked for
    // either.
    if (!defaultDraw) return CDRF_SKIPDEFAULT;

    LRESULT result = askSubItems;
    // An unchanged colour or clNone leaves the window's choice. Example: a handler setting the
    // font colour to clRed over a black control font sets clrText to red's RGB and adds
    // CDRF_NEWFONT.
    if (text != Font().Color() && text != clNone) {
        draw.clrText = ColorToRGB(text);
        result |= CDRF_NEWFONT;
    }
    if (background != Color() && background != clNone) {
        draw.clrTextBk = ColorToRGB(background);
        result |= CDRF_NEWFONT;
    }
    if (font) {
        // Held until the next row (or the end of the paint) puts the list's
        // own font back: the DC keeps using it meanwhile.
        SelectObject(dc, font.get());
        customFont_ = font;
        result |= CDRF_NEWFONT;
    }
    return result;
}

}  // namespace ui
