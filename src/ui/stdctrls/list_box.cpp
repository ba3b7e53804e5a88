/*
 * Runs the list box on a TStringList that holds the items with or without a window. Each change of
 * the list arrives in ItemsChanged. It sorts first when Sorted needs it, then lets the mirror
 * update the window, or with no window trims the stored selection. While the window exists,
 * selection and top index are read from it. DestroyWnd saves them into itemIndex_, selected_ and
 * topIndex_, and CreateWnd writes them back after the mirror refills the new window. Multi-select,
 * extended select and border take effect by recreating the window.
 */
#include "ui/stdctrls/list_box.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ui/core/text.h"

namespace ui {

namespace {

// The style is read from the live window, not from multiSelect_, so the messages sent match the
// window that receives them.
bool windowIsMulti(HWND window) {
    return (GetWindowLongW(window, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
}

// The order of LBS_SORT: the user's locale, ignoring case.
bool lessIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                          static_cast<int>(b.size())) == CSTR_LESS_THAN;
}

}  // namespace

TListBox::TListBox(TComponent* owner)
    : TWinControl(owner), mirror_({LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT}) {
    SetBounds(0, 0, 121, 97);
    SetColor(clWindow);
    SetTabStop(true);
    // Every change of the list, sorting included, comes back through ItemsChanged.
    items_.OnChange = [this](TObject*) { ItemsChanged(); };
}

HWND TListBox::ExistingWindow() const { return TWinControl::PaintWindow(); }

void TListBox::CheckIndex(int index) const {
    if (index < 0 || index >= items_.Count()) throw Exception(Format("List index out of bounds (%d)", index));
}

void TListBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.windowClass = L"LISTBOX";
    params.style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
    // Without MultiSelect neither style is set, so ExtendedSelect alone has no effect.
    if (multiSelect_) params.style |= extendedSelect_ ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
    if (borderStyle_ != bsNone) params.exStyle |= WS_EX_CLIENTEDGE;
}

void TListBox::CreateWnd() {
    TWinControl::CreateWnd();
    HWND window = ExistingWindow();
    // The items go in first, because the selection and the top index refer to positions that must
    // already exist.
    mirror_.Fill(window, items_);
    ApplySelection(window);
    SendMessageW(window, LB_SETTOPINDEX, static_cast<WPARAM>(topIndex_), 0);
}

void TListBox::DestroyWnd() {
    HWND window = ExistingWindow();
    // Read before the window goes, while ItemIndex, LB_GETSEL and TopIndex can still ask it.
    itemIndex_ = ItemIndex();
    selected_.assign(static_cast<size_t>(items_.Count()), false);
    for (int i = 0; i < items_.Count(); ++i) selected_[static_cast<size_t>(i)] = SendMessageW(window, LB_GETSEL, i, 0) > 0;
    topIndex_ = TopIndex();
    // The next window starts empty, so the mirror's copy must be empty too.
    mirror_.Forget();
    TWinControl::DestroyWnd();
}

void TListBox::ApplySelection(HWND window) {
    if (!multiSelect_) {
        SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
        return;
    }
    // Bounded by both sizes, since selected_ may be shorter than the list.
    for (size_t i = 0; i < selected_.size() && i < static_cast<size_t>(items_.Count()); ++i)
        if (selected_[i]) SendMessageW(window, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
    if (itemIndex_ >= 0) SendMessageW(window, LB_SETCARETINDEX, static_cast<WPARAM>(itemIndex_), FALSE);
}

// --- items ---

bool TListBox::InOrder() const {
    for (int i = 1; i < items_.Count(); ++i)
        if (lessIgnoringCase(widen(items_[i]), widen(items_[i - 1]))) return false;
    return true;
}

// Each text is paired with its old index, so the item's object moves with it. stable_sort keeps
// items that are equal ignoring case in their previous order.
void TListBox::SortItems() {
    std::vector<std::pair<std::wstring, int>> keys;
    for (int i = 0; i < items_.Count(); ++i) keys.emplace_back(widen(items_[i]), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return lessIgnoringCase(a.first, b.first); });
    std::vector<std::pair<std::string, TObject*>> sorted;
    for (const auto& key : keys) sorted.emplace_back(items_[key.second], items_.Objects(key.second));
    items_.BeginUpdate();
    items_.Clear();
    for (const auto& [text, object] : sorted) items_.Add(text, object);
    items_.EndUpdate();
}

void TListBox::ItemsChanged() {
    // sorting_ stops the change that SortItems itself reports from sorting again. That nested call
    // falls through and updates the window.
    if (sorted_ && !sorting_ && !InOrder()) {
        // Sorting changes the list again, and that change updates the window.
        sorting_ = true;
        // A destructor clears the flag, so it is reset even if sorting throws.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{sorting_};
        SortItems();
        return;
    }
    if (HWND window = ExistingWindow()) {
        mirror_.Update(window, items_);
        return;
    }
    // With no window, an index past the end is dropped, and selected_ is resized to the new count.
    if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    selected_.resize(static_cast<size_t>(items_.Count()), false);
}

void TListBox::SetSorted(bool value) {
    if (sorted_ == value) return;
    sorted_ = value;
    // Turning Sorted off leaves the current order as it is.
    if (value && !InOrder()) SortItems();
}

// --- selection ---

int TListBox::ItemIndex() const {
    HWND window = ExistingWindow();
    if (!window) return itemIndex_;
    // An empty list gives -1 without asking the window.
    if (items_.Count() == 0) return -1;
    return static_cast<int>(SendMessageW(window, windowIsMulti(window) ? LB_GETCARETINDEX : LB_GETCURSEL, 0, 0));
}

void TListBox::SetItemIndex(int value) {
    // Any index out of range, a negative one included, becomes -1.
    if (value < 0 || value >= items_.Count()) value = -1;
    itemIndex_ = value;
    if (multiSelect_) {
        selected_.assign(static_cast<size_t>(items_.Count()), false);
        if (value >= 0) selected_[static_cast<size_t>(value)] = true;
    }
    if (HWND window = ExistingWindow()) {
        if (!windowIsMulti(window)) {
            SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(value), 0);
            return;
        }
        // LB_SETSEL with index -1 deselects every item before the one item is selected.
        SendMessageW(window, LB_SETSEL, FALSE, -1);
        if (value < 0) return;
        SendMessageW(window, LB_SETSEL, TRUE, value);
        SendMessageW(window, LB_SETCARETINDEX, static_cast<WPARAM>(value), FALSE);
    }
}

bool TListBox::Selected(int index) const {
    CheckIndex(index);
    // LB_GETSEL answers a negative error value on failure, so only a positive result counts as
    // selected.
    if (HWND window = ExistingWindow()) return SendMessageW(window, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
    if (!multiSelect_) return itemIndex_ == index;
    return static_cast<size_t>(index) < selected_.size() && selected_[static_cast<size_t>(index)];
}

void TListBox::SetSelected(int index, bool value) {
    CheckIndex(index);
    if (multiSelect_) {
        selected_.resize(static_cast<size_t>(items_.Count()), false);
        selected_[static_cast<size_t>(index)] = value;
    } else if (value) {
        itemIndex_ = index;
    } else if (itemIndex_ == index) {
        itemIndex_ = -1;
    }
    HWND window = ExistingWindow();
    if (!window) return;
    if (windowIsMulti(window)) {
        SendMessageW(window, LB_SETSEL, value, index);
    } else if (value || SendMessageW(window, LB_GETCURSEL, 0, 0) == index) {
        SendMessageW(window, LB_SETCURSEL, value ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1), 0);
    }
}

// Counts through Selected, so it works with or without a window. Each call checks the index and
// may send one message.
int TListBox::SelCount() const {
    int count = 0;
    for (int i = 0; i < items_.Count(); ++i)
        if (Selected(i)) ++count;
    return count;
}

void TListBox::ClearSelection() {
    for (int i = 0; i < items_.Count(); ++i)
        if (Selected(i)) SetSelected(i, false);
}

void TListBox::SelectAll() {
    if (!multiSelect_) return;
    for (int i = 0; i < items_.Count(); ++i) SetSelected(i, true);
}

void TListBox::SetMultiSelect(bool value) {
    if (multiSelect_ == value) return;
    // The current index is taken from the window before the mode changes, and becomes the only
    // selected item in the new mode.
    if (ExistingWindow()) itemIndex_ = ItemIndex();
    multiSelect_ = value;
    selected_.assign(static_cast<size_t>(items_.Count()), false);
    if (itemIndex_ >= 0) selected_[static_cast<size_t>(itemIndex_)] = true;
    RecreateWnd();
}

void TListBox::SetExtendedSelect(bool value) {
    if (extendedSelect_ == value) return;
    extendedSelect_ = value;
    if (multiSelect_) RecreateWnd();
}

// --- view ---

int TListBox::TopIndex() const {
    HWND window = ExistingWindow();
    return window ? static_cast<int>(SendMessageW(window, LB_GETTOPINDEX, 0, 0)) : topIndex_;
}

void TListBox::SetTopIndex(int value) {
    // A negative value is stored as 0.
    topIndex_ = std::max(0, value);
    if (HWND window = ExistingWindow()) SendMessageW(window, LB_SETTOPINDEX, static_cast<WPARAM>(topIndex_), 0);
}

int TListBox::ItemAtPos(POINT point) const {
    HWND window = ExistingWindow();
    if (!window) return -1;
    const LRESULT hit = SendMessageW(window, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // A nonzero high word means the point lies outside every item. That, or an index past the end,
    // gives -1.
    if (HIWORD(hit) != 0 || LOWORD(hit) >= items_.Count()) return -1;
    return LOWORD(hit);
}

void TListBox::SetBorderStyle(TFormBorderStyle value) {
    // Every style other than bsNone is stored as bsSingle, so switching between two of them does
    // not recreate the window.
    if (value != bsNone) value = bsSingle;
    if (borderStyle_ == value) return;
    borderStyle_ = value;
    RecreateWnd();
}

// --- messages ---

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    // Clicks are selection changes (LBN_SELCHANGE), not mouse releases.
    pressedInside_ = false;
}

void TListBox::WndProc(TMessage& message) {
    // When colors_ gives no brush, the reflected colour message falls through to the default
    // handling.
    if (message.Msg == CN_BASE + WM_CTLCOLORLISTBOX) {
        if (HBRUSH brush = colors_.Answer(reinterpret_cast<HDC>(message.WParam), Color(), Font().Color())) {
            message.Result = reinterpret_cast<LRESULT>(brush);
            return;
        }
    }
    if (message.Msg == CN_BASE + WM_COMMAND) {
        // Only LBN_SELCHANGE fires Click, but every reflected command is marked handled.
        if (HIWORD(message.WParam) == LBN_SELCHANGE) Click();
        message.Result = 0;
        return;
    }
    TWinControl::WndProc(message);
}

}  // namespace ui
