/*
 * Runs the platform EDIT window class. Caption() holds the text as UTF-8 while the window holds
 * UTF-16. The maximum length, modified flag and selection are kept in fields while no window
 * exists. CreateWnd applies them to a new window, and DestroyWnd saves them back from the old one.
 * Text moves from the window into Caption() through SyncTextFromWindow on EN_CHANGE and after
 * edits made by message (cut, paste, undo, replace selection). Its flag stops CaptionToWindow from
 * writing the text straight back. TextChanged fires OnChange only when the text differs from the
 * last reported one. Selections are stored as byte offsets and converted to window units by walk.
 */
#include "ui/stdctrls/edit.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "ui/core/text.h"

namespace ui {

namespace {

// There is room for the terminator; the string is then cut to the count actually copied, and a
// negative count becomes 0.
std::wstring windowTextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(0, copied)));
    return text;
}

// Positions in the window count UTF-16 units; positions in Text() count
// bytes of UTF-8. A rich edit keeps a line break as one character where
// Text() has CR LF (`crLfIsOne`).
size_t sequenceLength(unsigned char lead) {
    // Example: 0x41 gives 1 and 0xE2 gives 3. Continuation bytes (0x80 to 0xBF) count as a step of
    // 1.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Walks `utf8` until either `byteLimit` bytes or `unitLimit` window units
// are passed, whichever comes first; returns {bytes, units} walked.
std::pair<int, int> walk(const std::string& utf8, int byteLimit, int unitLimit, bool crLfIsOne) {
    size_t at = 0;
    int units = 0;
    while (at < utf8.size() && static_cast<int>(at) < byteLimit && units < unitLimit) {
        size_t step = sequenceLength(static_cast<unsigned char>(utf8[at]));
        // A CR LF pair is taken as one two-byte step worth one unit when the window keeps it as
        // one character.
        if (crLfIsOne && utf8[at] == '\r' && at + 1 < utf8.size() && utf8[at + 1] == '\n') step = 2;
        // A step that would pass the end or byteLimit is not taken, so an offset inside a sequence
        // rounds down to the sequence's start.
        if (at + step > utf8.size() || static_cast<int>(at + step) > byteLimit) break;
        // A four-byte sequence is a surrogate pair in UTF-16. Example: "a" followed by one
        // four-byte sequence walks 5 bytes and 3 units.
        units += step == 4 ? 2 : 1;
        at += step;
    }
    return {static_cast<int>(at), units};
}

int windowIndexOf(const std::string& utf8, int byteOffset, bool crLfIsOne) {
    // Example: for "a\r\nb", byte 3 is unit 2 with crLfIsOne and unit 3 without it.
    return walk(utf8, byteOffset, INT_MAX, crLfIsOne).second;
}

int byteOffsetOf(const std::string& utf8, int windowIndex, bool crLfIsOne) {
    // Example: for "a\r\nb" with crLfIsOne, unit 2 is byte 3.
    return walk(utf8, INT_MAX, windowIndex, crLfIsOne).first;
}

// Clears a flag when the scope ends, also when an OnChange handler throws.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    SetTabStop(true);
}

HWND TCustomEdit::ExistingWindow() const { return TWinControl::PaintWindow(); }

void TCustomEdit::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.windowClass = L"EDIT";
    params.style |= ES_AUTOHSCROLL;
    if (readOnly_) params.style |= ES_READONLY;
    // Every border other than bsNone gives the sunken client edge.
    if (borderStyle_ != bsNone) params.exStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateWnd() {
    TWinControl::CreateWnd();
    HWND window = ExistingWindow();
    // The limit goes first, then the modified flag. Last comes the stored selection, which
    // SetByteSelection clamps to the current text.
    ApplyMaxLength();
    SendMessageW(window, EM_SETMODIFY, modified_, 0);
    SetByteSelection(selection_.start, selection_.length);
}

void TCustomEdit::DestroyWnd() {
    // The selection and modified flag are read from the window while it still exists, for
    // CreateWnd to restore.
    selection_ = ByteSelection();
    modified_ = Modified();
    TWinControl::DestroyWnd();
}

void TCustomEdit::SetMaxLength(int value) {
    // A negative length becomes 0.
    value = std::max(0, value);
    if (maxLength_ == value) return;
    maxLength_ = value;
    if (ExistingWindow()) ApplyMaxLength();
}

void TCustomEdit::ApplyMaxLength() {
    SendMessageW(ExistingWindow(), EM_SETLIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TCustomEdit::SetReadOnly(bool value) {
    if (readOnly_ == value) return;
    readOnly_ = value;
    // EM_SETREADONLY changes a live window without recreating it; CreateParams sets the style for
    // later windows.
    if (HWND window = ExistingWindow()) SendMessageW(window, EM_SETREADONLY, value, 0);
}

void TCustomEdit::SetBorderStyle(TFormBorderStyle value) {
    // Every value other than bsNone is folded to bsSingle.
    if (value != bsNone) value = bsSingle;
    if (borderStyle_ == value) return;
    borderStyle_ = value;
    RecreateWnd();
}

bool TCustomEdit::Modified() const {
    HWND window = ExistingWindow();
    // Without a window the stored flag answers.
    return window ? SendMessageW(window, EM_GETMODIFY, 0, 0) != 0 : modified_;
}

void TCustomEdit::SetModified(bool value) {
    modified_ = value;
    if (HWND window = ExistingWindow()) SendMessageW(window, EM_SETMODIFY, value, 0);
}

// --- text ---

std::string TCustomEdit::WindowText() const { return narrow(windowTextOf(ExistingWindow())); }

void TCustomEdit::SyncTextFromWindow() {
    if (!ExistingWindow()) return;
    const std::string text = WindowText();
    // An unchanged text is skipped. For a new text the flag makes the CaptionToWindow run by
    // SetCaption return early, so the window is not rewritten.
    if (text == Caption()) return;
    FlagScope taking(takingWindowText_);
    SetCaption(text);
}

void TCustomEdit::CaptionToWindow() {
    HWND window = ExistingWindow();
    // Nothing is written when the text came from the window or no window exists.
    if (takingWindowText_ || !window) return;
    SetWindowTextW(window, widen(Caption()).c_str());
    // The window may keep less than it was given (a one-line edit drops line
    // breaks and what follows); Text() holds what it shows.
    SyncTextFromWindow();
}

void TCustomEdit::TextChanged() {
    TWinControl::TextChanged();
    // reported_ holds the text OnChange last fired for, so repeated notices with the same text
    // fire it once.
    if (Caption() == reported_) return;
    reported_ = Caption();
    Change();
}

void TCustomEdit::Change() { fire(OnChange, this); }

// --- selection ---

TCustomEdit::Selection TCustomEdit::WindowSelection() const {
    DWORD start = 0, end = 0;
    SendMessageW(ExistingWindow(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // EM_GETSEL gives start and end in window units; the length is their difference.
    return {static_cast<int>(start), static_cast<int>(end - start)};
}

TCustomEdit::Selection TCustomEdit::ByteSelection() const {
    HWND window = ExistingWindow();
    if (!window) return selection_;
    const Selection wide = WindowSelection();
    const bool crLfIsOne = LineBreakIsOneCharacter();
    // The conversion walks Caption(), which assumes it matches the window text; SyncTextFromWindow
    // keeps the two the same.
    const int start = byteOffsetOf(Caption(), wide.start, crLfIsOne);
    return {start, byteOffsetOf(Caption(), wide.start + wide.length, crLfIsOne) - start};
}

void TCustomEdit::SetByteSelection(int start, int length) {
    const std::string& text = Caption();
    // Example: with 5 bytes of text, start 7 and length 3 give {5,0}, and start 2 and length 10
    // give {2,3}.
    start = std::clamp(start, 0, static_cast<int>(text.size()));
    length = std::clamp(length, 0, static_cast<int>(text.size()) - start);
    selection_ = {start, length};
    if (HWND window = ExistingWindow()) {
        const int from = windowIndexOf(text, start, LineBreakIsOneCharacter());
        const int to = windowIndexOf(text, start + length, LineBreakIsOneCharacter());
        SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(to));
        // EM_SCROLLCARET scrolls the new caret position into view.
        SendMessageW(window, EM_SCROLLCARET, 0, 0);
    }
}

int TCustomEdit::SelStart() const { return ByteSelection().start; }
int TCustomEdit::SelLength() const { return ByteSelection().length; }
void TCustomEdit::SetSelStart(int value) { SetByteSelection(value, 0); }
// The length changes while the start stays.
void TCustomEdit::SetSelLength(int value) { SetByteSelection(SelStart(), value); }

std::string TCustomEdit::SelText() const {
    const Selection selection = ByteSelection();
    // The offsets are bytes of Caption(), so the substring is exact UTF-8.
    return Caption().substr(static_cast<size_t>(selection.start), static_cast<size_t>(selection.length));
}

void TCustomEdit::SetSelText(const std::string& text) {
    if (HWND window = ExistingWindow()) {
        SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(widen(text).c_str()));
        // Without a change notice (a multi-line window sends none for some
        // changes) Text() still follows.
        SyncTextFromWindow();
        return;
    }
    // Without a window the text is spliced at the stored selection, and the caret goes after the
    // inserted text. Example: "hello" with selection {1,3} and "EY" gives "hEYo" with selection
    // {3,0}.
    const Selection selection = selection_;
    std::string value = Caption();
    value.replace(static_cast<size_t>(selection.start), static_cast<size_t>(selection.length), text);
    SetText(value);
    selection_ = {selection.start + static_cast<int>(text.size()), 0};
}

// Selects every byte of Caption(), which SetByteSelection turns into window units.
void TCustomEdit::SelectAll() { SetByteSelection(0, static_cast<int>(Caption().size())); }

// --- clipboard ---

void TCustomEdit::CopyToClipboard() { SendMessageW(Handle(), WM_COPY, 0, 0); }

void TCustomEdit::CutToClipboard() {
    SendMessageW(Handle(), WM_CUT, 0, 0);
    // Text() follows at once instead of waiting for EN_CHANGE.
    SyncTextFromWindow();
}

void TCustomEdit::PasteFromClipboard() {
    SendMessageW(Handle(), WM_PASTE, 0, 0);
    SyncTextFromWindow();
}

bool TCustomEdit::CanUndo() const {
    HWND window = ExistingWindow();
    // Without a window there is nothing to undo.
    return window && SendMessageW(window, EM_CANUNDO, 0, 0) != 0;
}

void TCustomEdit::Undo() {
    if (HWND window = ExistingWindow()) {
        SendMessageW(window, EM_UNDO, 0, 0);
        SyncTextFromWindow();
    }
}

// --- messages ---

void TCustomEdit::DoEnter() {
    // A click places the caret where it lands; only keyboard focus selects.
    const bool multiLine = (GetWindowLongW(ExistingWindow(), GWL_STYLE) & ES_MULTILINE) != 0;
    // The high bit of GetKeyState is set while the left mouse button is down. Multi-line edits are
    // never selected on entry.
    if (autoSelect_ && !multiLine && !(GetKeyState(VK_LBUTTON) & 0x8000)) SelectAll();
    TWinControl::DoEnter();
}

bool TCustomEdit::HandleColorMessage(TMessage& message) {
    // A read-only or disabled edit asks with WM_CTLCOLORSTATIC, so both queries get the control's
    // colours.
    if (message.Msg != CN_BASE + WM_CTLCOLOREDIT && message.Msg != CN_BASE + WM_CTLCOLORSTATIC) return false;
    HBRUSH brush = colors_.Answer(reinterpret_cast<HDC>(message.WParam), Color(), Font().Color());
    // A null brush (clNone or clDefault background) leaves the platform's colours in place.
    if (!brush) return false;
    message.Result = reinterpret_cast<LRESULT>(brush);
    return true;
}

void TCustomEdit::WndProc(TMessage& message) {
    if (message.Msg == CN_BASE + WM_COMMAND) {
        const WORD code = HIWORD(message.WParam);
        if (code == EN_CHANGE) {
            SyncTextFromWindow();
            message.Result = 0;
            return;
        }
        // Other notification codes go to DefaultHandler, not to the base WndProc.
        DefaultHandler(message);
        return;
    }
    if (HandleColorMessage(message)) return;
    TWinControl::WndProc(message);
}

// --- TEdit ---

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) {}

}  // namespace ui
