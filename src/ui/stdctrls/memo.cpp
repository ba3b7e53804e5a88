/*
 * Implements the multi-line edit box: its window style comes from the word-wrap and scroll-bar
 * settings, and changing either recreates the window. Lines and the window text are kept in step
 * both ways, and syncingLines_ is set during each copy so the echoed change isn't copied back.
 * WndProc adjusts the dialog code and drops the Enter and Tab characters the properties don't
 * want.
 */
#include "ui/stdctrls/memo.h"

namespace ui {

namespace {

// CRLF is the edit control's line break; {"a","b"} gives "a\r\nb", with no trailing break.
std::string joinLines(const TStringList& lines) {
    std::string text;
    for (int i = 0; i < lines.Count(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

// The flag is set for the scope's lifetime and cleared on exit, even when the copy throws.
class SyncScope {
public:
    explicit SyncScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~SyncScope() { flag_ = false; }
    SyncScope(const SyncScope&) = delete;
    SyncScope& operator=(const SyncScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner) {
    SetBounds(0, 0, 185, 89);
    lines_.OnChange = [this](TObject*) { LinesChanged(); };
}

void TCustomMemo::CreateParams(TCreateParams& params) {
    TCustomEdit::CreateParams(params);
    params.style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    // Without a horizontal scroll bar to reach them, long lines wrap.
    const bool horizontalBar = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    // Word wrap takes effect only without a horizontal bar; with ssBoth, lines scroll instead of
    // wrapping.
    if (wordWrap_ && !horizontalBar) params.style &= ~ES_AUTOHSCROLL;
    if (horizontalBar) params.style |= WS_HSCROLL;
    if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) params.style |= WS_VSCROLL;
}

void TCustomMemo::SetWordWrap(bool value) {
    if (wordWrap_ == value) return;
    wordWrap_ = value;
    RecreateWnd();
}

void TCustomMemo::SetScrollBars(TScrollStyle value) {
    if (scrollBars_ == value) return;
    scrollBars_ = value;
    RecreateWnd();
}

void TCustomMemo::LinesChanged() {
    if (syncingLines_) return;
    SyncScope scope(syncingLines_);
    SetText(joinLines(lines_));
}

void TCustomMemo::TextChanged() {
    if (!syncingLines_) {
        SyncScope scope(syncingLines_);
        lines_.SetText(Text());
    }
    // The base handler still runs during a sync, so listeners hear about text set by LinesChanged
    // too.
    TCustomEdit::TextChanged();
}

void TCustomMemo::WndProc(TMessage& message) {
    if (message.Msg == WM_GETDLGCODE) {
        TCustomEdit::WndProc(message);
        // The edit control asks for every key; give Enter and Tab back to the
        // form as the properties say.
        if (!wantReturns_ || (message.WParam == VK_TAB && !wantTabs_)) message.Result &= ~DLGC_WANTALLKEYS;
        if (wantTabs_)
            message.Result |= DLGC_WANTTAB;
        else
            message.Result &= ~DLGC_WANTTAB;
        return;
    }
    // The characters themselves are also dropped, in case they still reach the control.
    if (message.Msg == WM_CHAR && !wantReturns_ && message.WParam == L'\r') return;
    if (message.Msg == WM_CHAR && !wantTabs_ && message.WParam == L'\t') return;
    TCustomEdit::WndProc(message);
}

TMemo::TMemo(TComponent* owner) : TCustomMemo(owner) {}

}  // namespace ui
