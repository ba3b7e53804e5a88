/*
 * Runs the platform COMBOBOX window class. Items live in a TStringList that mirror_ copies into
 * the window: Fill on creation, Update on every item change and Forget on destruction. itemIndex_
 * holds the selection while no window exists. The text is Caption(). Window notifications pull the
 * window's text into it through TakeText, which sets takingText_ so that CaptionToWindow does not
 * write it back. A program change to Caption goes out through CaptionToWindow. In csDropDownList
 * the text is kept equal to an item's text or empty. A window hook routes keys typed into the edit
 * part to the combo's key events, and colour and paint messages are answered with the control's
 * own colours and an optional flat edge.
 */
#include "ui/stdctrls/combo_box.h"

#include "ui/graphics/gdi_handles.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/core/text.h"

namespace ui {

namespace {

// Sets the flag for as long as the object lives and clears it on destruction, including when an
// exception leaves the scope. Copying is deleted, so one scope clears its flag exactly once.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

// Covers the colour queries from the edit part, the list and the combo's own static painting.
bool isColorMessage(UINT message) {
    return message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX || message == WM_CTLCOLORSTATIC;
}

}  // namespace

TComboBox::TComboBox(TComponent* owner)
    : TWinControl(owner), mirror_({CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT}) {
    SetBounds(0, 0, 145, 21);
    SetColor(clWindow);
    SetTabStop(true);
    // Every change to items_ goes through ItemsChanged. It updates the window, rereads the
    // selection and, for csDropDownList, the text.
    items_.OnChange = [this](TObject*) { ItemsChanged(); };
}

// The hook on the edit part goes before the window (members are destroyed
// before the base class takes the window down).
TComboBox::~TComboBox() = default;

HWND TComboBox::ExistingWindow() const { return TWinControl::PaintWindow(); }

HWND TComboBox::EditWindow() const {
    HWND window = ExistingWindow();
    // csDropDownList has no edit part, and before the window exists there is nothing to ask, so
    // both give null.
    if (!window || style_ == csDropDownList) return nullptr;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // A failed query, or the combo reported as its own item window, also gives null.
    if (!GetComboBoxInfo(window, &info) || info.hwndItem == window) return nullptr;
    return info.hwndItem;
}

void TComboBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.windowClass = L"COMBOBOX";
    params.style |= WS_VSCROLL;
    switch (style_) {
    case csDropDown:
        params.style |= CBS_DROPDOWN | CBS_AUTOHSCROLL;
        break;
    case csSimple:
        params.style |= CBS_SIMPLE | CBS_AUTOHSCROLL;
        break;
    case csDropDownList:
        params.style |= CBS_DROPDOWNLIST;
        break;
    }
    // The text is set once the items are in (CreateWnd).
    params.caption.clear();
}

void TComboBox::CreateWnd() {
    // The steps run in a fixed order. The items go in first, because CB_SETCURSEL and IndexOf need
    // them. Next the stale index is dropped and the selection is set, and only then the text.
    TWinControl::CreateWnd();
    HWND window = ExistingWindow();
    mirror_.Fill(window, items_);
    // Example: itemIndex_ 5 with 3 items becomes -1.
    if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    // In the list-only style the text decides the selection; a caption that matches no item leaves
    // -1.
    if (style_ == csDropDownList && itemIndex_ < 0) itemIndex_ = items_.IndexOf(Caption());
    // An index of -1 becomes a WPARAM of all ones, which clears the selection.
    SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
    if (style_ != csDropDownList) {
        // The text is written after the selection in the editable styles, so typed text that is
        // not an item survives creation.
        SetWindowTextW(window, widen(Caption()).c_str());
        SendMessageW(window, CB_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
    }
    SendMessageW(window, CB_SETMINVISIBLE, static_cast<WPARAM>(dropDownCount_), 0);
    // PlaceWindow gives the new window the height of its open list.
    PlaceWindow();
    // The edit part's window exists only now, so the key hook is installed last.
    HookEditKeys();
}

void TComboBox::DestroyWnd() {
    // The selection is read from the window while it still exists. The hook and the mirror are let
    // go before the base class destroys the window.
    itemIndex_ = ItemIndex();
    editHook_.reset();
    mirror_.Forget();
    TWinControl::DestroyWnd();
}

void TComboBox::SetStyle(TComboBoxStyle value) {
    if (style_ == value) return;
    // The selection is captured before the style changes. CBS_* are creation styles, so
    // RecreateWnd follows.
    itemIndex_ = ItemIndex();
    style_ = value;
    // A switch to list-only forces the text to be the selected item's text, or to the item
    // matching the current text, or empty.
    if (value == csDropDownList) {
        if (itemIndex_ < 0) itemIndex_ = items_.IndexOf(Caption());
        TakeText(itemIndex_ >= 0 ? items_[itemIndex_] : "");
    }
    RecreateWnd();
}

// --- items and selection ---

void TComboBox::ItemsChanged() {
    // The selection is reread after the mirror update because inserting or deleting items can move
    // it or clear it.
    if (HWND window = ExistingWindow()) {
        mirror_.Update(window, items_);
        itemIndex_ = static_cast<int>(SendMessageW(window, CB_GETCURSEL, 0, 0));
    } else if (itemIndex_ >= items_.Count()) {
        itemIndex_ = -1;
    }
    // In list-only mode the text follows the selection, so a removed selected item also empties
    // the text.
    if (style_ == csDropDownList) TakeText(itemIndex_ >= 0 ? items_[itemIndex_] : "");
}

int TComboBox::ItemIndex() const {
    HWND window = ExistingWindow();
    // The window is the authority while it exists; itemIndex_ is only a stand-by copy.
    return window ? static_cast<int>(SendMessageW(window, CB_GETCURSEL, 0, 0)) : itemIndex_;
}

void TComboBox::SetItemIndex(int value) {
    // Example: -5 or Count() both become -1, which selects nothing and empties the text in every
    // style.
    if (value < 0 || value >= items_.Count()) value = -1;
    itemIndex_ = value;
    if (HWND window = ExistingWindow()) SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
    TakeText(value >= 0 ? items_[value] : "");
}

// --- text ---

std::string TComboBox::WindowText() const {
    HWND window = ExistingWindow();
    // The buffer has room for the terminator. It is cut to the count GetWindowTextW reports, and a
    // negative count is treated as 0.
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(std::max(0, GetWindowTextW(window, text.data(), length + 1))));
    return narrow(text);
}

void TComboBox::TakeText(const std::string& text) {
    // An unchanged text is skipped. For a new text, the FlagScope makes the CaptionToWindow
    // triggered by SetCaption return early, so the window is not rewritten.
    if (text == Caption()) return;
    FlagScope taking(takingText_);
    SetCaption(text);
}

bool TComboBox::TakeWindowText() {
    // Returns false with no window or an unchanged text, so callers fire Change only for a real
    // change.
    if (!ExistingWindow()) return false;
    const std::string text = WindowText();
    if (text == Caption()) return false;
    TakeText(text);
    return true;
}

void TComboBox::CaptionToWindow() {
    // The text came from the window through TakeText, so there is nothing to write back.
    if (takingText_) return;
    HWND window = ExistingWindow();
    if (style_ == csDropDownList) {
        // The text of a list-only combo is always an item's, or empty.
        itemIndex_ = items_.IndexOf(Caption());
        if (window) SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
        if (itemIndex_ < 0) TakeText("");
        return;
    }
    // In the editable styles the caption is written as it is, whether or not it matches an item.
    if (window) SetWindowTextW(window, widen(Caption()).c_str());
}

void TComboBox::SelectAll() {
    // A start of 0 and an end of -1 select the whole edit text.
    if (HWND window = ExistingWindow()) SendMessageW(window, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void TComboBox::SetMaxLength(int value) {
    // A negative length becomes 0.
    value = std::max(0, value);
    if (maxLength_ == value) return;
    maxLength_ = value;
    // A list-only combo has no edit part to limit; CreateWnd sends the stored limit when a later
    // style has one.
    if (HWND window = ExistingWindow(); window && style_ != csDropDownList)
        SendMessageW(window, CB_LIMITTEXT, static_cast<WPARAM>(value), 0);
}

// --- the drop-down list ---

void TComboBox::SetDropDownCount(int value) {
    // The count is at least 1.
    value = std::max(1, value);
    if (dropDownCount_ == value) return;
    dropDownCount_ = value;
    if (HWND window = ExistingWindow()) {
        SendMessageW(window, CB_SETMINVISIBLE, static_cast<WPARAM>(value), 0);
        // The window height depends on the count, so the window is placed again.
        PlaceWindow();
    }
}

bool TComboBox::DroppedDown() const {
    HWND window = ExistingWindow();
    // Without a window the list counts as closed.
    return window && SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TComboBox::SetDroppedDown(bool value) { SendMessageW(Handle(), CB_SHOWDROPDOWN, value, 0); }

int TComboBox::DroppedHeight() const {
    HWND window = ExistingWindow();
    // The item height is taken as at least 1. Example: Height 21, item height 15 and count 8 give
    // 21 + 120 + 2 = 143.
    const int itemHeight = std::max(1, static_cast<int>(SendMessageW(window, CB_GETITEMHEIGHT, 0, 0)));
    return Height() + itemHeight * dropDownCount_ + 2;
}

void TComboBox::PlaceWindow() {
    HWND window = ExistingWindow();
    if (!window) return;
    // A drop-down combo's window height is that of its open list; the
    // platform keeps the closed height for the window rectangle (and so for
    // Height(), which follows the font).
    const int height = style_ == csSimple ? Height() : DroppedHeight();
    // csSimple keeps Height() because its list is always open and part of the rectangle.
    SetWindowPos(window, nullptr, Left(), Top(), Width(), height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Every move or resize is redone with the dropped height, not the bounds the base class set.
void TComboBox::BoundsChanged(const RECT&) { PlaceWindow(); }

void TComboBox::RedrawAll() {
    // RDW_ALLCHILDREN repaints the edit part and the list as well, and RDW_FRAME repaints the
    // border, so all of them ask again for colours.
    if (HWND window = ExistingWindow())
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TComboBox::ColorChanged() {
    TWinControl::ColorChanged();
    // The child windows keep their old colours until they repaint and ask AnswerColor again.
    RedrawAll();
}

void TComboBox::FontChanged() {
    TWinControl::FontChanged();
    // The edit part's height follows the font; the list keeps its length.
    PlaceWindow();
    // The repaint makes the edit part and list ask again for the font colour through AnswerColor.
    RedrawAll();
}

// --- events ---

void TComboBox::Change() { fire(OnChange, this); }
void TComboBox::Select() { fire(OnSelect, this); }
void TComboBox::DropDown() { fire(OnDropDown, this); }
void TComboBox::CloseUp() { fire(OnCloseUp, this); }

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    // Clicks are the list's selections (CBN_SELCHANGE), not mouse releases.
    pressedInside_ = false;
}

void TComboBox::HandleNotification(WORD code) {
    switch (code) {
    case CBN_EDITCHANGE:
        // Change fires only when the typed text actually differs from Caption().
        if (TakeWindowText()) Change();
        break;
    case CBN_SELCHANGE: {
        // The edit part still shows the old text at this point; the item
        // holds the new one.
        itemIndex_ = static_cast<int>(SendMessageW(ExistingWindow(), CB_GETCURSEL, 0, 0));
        // Example: with the caption "abc", picking an item whose text is "abc" fires no Change,
        // but Click and Select still fire.
        const std::string before = Caption();
        // The range check skips the text when the window reports -1 or an index past items_.
        if (itemIndex_ >= 0 && itemIndex_ < items_.Count()) TakeText(items_[itemIndex_]);
        if (Caption() != before) Change();
        // The order is Change, then Click, then Select.
        Click();
        Select();
        break;
    }
    case CBN_DROPDOWN:
        DropDown();
        break;
    case CBN_CLOSEUP:
        // Escape may have put back the text that was there before.
        if (style_ != csDropDownList && TakeWindowText()) Change();
        CloseUp();
        break;
    default:
        break;
    }
}

void TComboBox::HookEditKeys() {
    // Any earlier hook is released first, so a recreated window never has two hooks.
    editHook_.reset();
    HWND edit = EditWindow();
    if (!edit) return;
    editHook_ = std::make_unique<TWindowHook>(edit, [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                          LRESULT& result) {
        switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            WORD key = static_cast<WORD>(wParam);
            // A KeyDown or KeyUp handler can set the key to 0 to swallow the message, with result
            // 0; otherwise the edit part handles it as usual.
            if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
                KeyDown(key, ShiftFromKeyboard());
            else
                KeyUp(key, ShiftFromKeyboard());
            if (key != 0) return false;
            result = 0;
            return true;
        }
        case WM_CHAR: {
            wchar_t key = static_cast<wchar_t>(wParam);
            KeyPress(key);
            // An unchanged character goes on to the edit part untouched. A replaced one is passed
            // to the previous procedure in place of the original, and 0 swallows it. Example: a
            // handler turning 'a' into 'A' makes the edit part receive 'A'.
            if (key == static_cast<wchar_t>(wParam)) return false;
            result = key ? TWindowHook::CallPrevious(window, message, key, lParam) : 0;
            return true;
        }
        default:
            return false;
        }
    });
}

bool TComboBox::AnswerColor(TMessage& message) {
    // The edit part and the list ask the combo itself; the combo's own
    // painting asks the parent, which reflects it here.
    const UINT asked = message.Msg >= CN_BASE ? message.Msg - CN_BASE : message.Msg;
    if (!isColorMessage(asked)) return false;
    HBRUSH brush = colors_.Answer(reinterpret_cast<HDC>(message.WParam), Color(), Font().Color());
    // A null brush (clNone or clDefault background) leaves the query to the default handling.
    if (!brush) return false;
    message.Result = reinterpret_cast<LRESULT>(brush);
    return true;
}

void TComboBox::SetFlat(bool value) {
    if (flat_ == value) return;
    flat_ = value;
    // The repaint adds the flat edge or removes it.
    if (HWND window = ExistingWindow()) InvalidateRect(window, nullptr, TRUE);
}

void TComboBox::PaintFlatEdge() {
    HWND window = ExistingWindow();
    // csSimple gets no flat edge.
    if (!window || style_ == csSimple) return;
    RECT r;
    GetClientRect(window, &r);
    WindowDC dc(window);
    if (!dc) return;
    const GdiObject<HBRUSH> ring(CreateSolidBrush(ColorToRGB(Color())));
    RECT inner = r;
    InflateRect(&inner, -1, -1);
    // The ring one pixel inside the border is painted in the control's colour, over whatever the
    // platform drew there.
    FrameRect(dc.get(), &inner, ring.get());
    const GdiObject<HBRUSH> shadow(CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW)));
    const GdiObject<HBRUSH> highlight(CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT)));
    // Example: a client rect of 0,0,145,21 gives a ring framing 1,1,144,20. Row 0 and column 0 are
    // shadow; row 20 and column 144 are highlight.
    const RECT top{r.left, r.top, r.right, r.top + 1}, left{r.left, r.top, r.left + 1, r.bottom};
    const RECT bottom{r.left, r.bottom - 1, r.right, r.bottom}, right{r.right - 1, r.top, r.right, r.bottom};
    FillRect(dc.get(), &top, shadow.get());
    FillRect(dc.get(), &left, shadow.get());
    FillRect(dc.get(), &bottom, highlight.get());
    FillRect(dc.get(), &right, highlight.get());
}

void TComboBox::WndProc(TMessage& message) {
    if (AnswerColor(message)) return;
    if (message.Msg == WM_PAINT && flat_) {
        // The base class paints first and the edge is drawn over its result.
        TWinControl::WndProc(message);
        PaintFlatEdge();
        return;
    }
    // Reflected notifications are consumed here and not passed to the base class.
    if (message.Msg == CN_BASE + WM_COMMAND) {
        HandleNotification(HIWORD(message.WParam));
        message.Result = 0;
        return;
    }
    TWinControl::WndProc(message);
}

}  // namespace ui
