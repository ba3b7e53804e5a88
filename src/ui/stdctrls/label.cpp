/*
 * Draws a caption without a window of its own and, with AutoSize, keeps the control's bounds
 * fitted to it. DrawFlags serves both measuring and painting, so both lay the text out alike.
 * TextSize measures on a screen DC in the control's font, with DT_CALCRECT. Setters that can
 * change the text's extent call AdjustBounds. Its adjusting_ flag stops it from running again
 * inside its own SetBounds, for example through Resize.
 */
#include "ui/stdctrls/label.h"

#include "ui/core/text.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/gdi_handles.h"

namespace ui {

namespace {

// An empty caption still takes the height of a line.
std::wstring measurableText(const std::string& caption) { return caption.empty() ? L" " : widen(caption); }

}  // namespace

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
}

UINT TLabel::DrawFlags() const {
    UINT flags = DT_EXPANDTABS | AlignmentToDrawText(alignment_);
    if (wordWrap_) flags |= DT_WORDBREAK;
    if (!showAccelChar_) flags |= DT_NOPREFIX;
    return flags;
}

SIZE TLabel::TextSize() const {
    WindowDC screen;
    SelectGuard font(screen.get(), Font().Handle());
    // With a zero width, DT_CALCRECT widens the rectangle to the longest line. A wrapped caption
    // is measured within the current width instead.
    RECT rect{0, 0, wordWrap_ ? Width() : 0, 0};
    const std::wstring text = measurableText(Caption());
    DrawTextW(screen.get(), text.c_str(), static_cast<int>(text.size()), &rect, DrawFlags() | DT_CALCRECT);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void TLabel::AdjustBounds() {
    if (!autoSize_ || adjusting_) return;
    adjusting_ = true;
    const SIZE size = TextSize();
    const int width = wordWrap_ ? Width() : static_cast<int>(size.cx);
    // A right-justified label keeps its right edge. A 100-wide label at left 20 whose text needs
    // 60 moves to left 60.
    const int left = alignment_ == taRightJustify ? Left() + Width() - width : Left();
    SetBounds(left, Top(), width, size.cy);
    adjusting_ = false;
}

void TLabel::SetAlignment(TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
    if (layout_ == value) return;
    layout_ = value;
    Invalidate();
}

void TLabel::SetWordWrap(bool value) {
    if (wordWrap_ == value) return;
    wordWrap_ = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetTransparent(bool value) {
    if (transparent_ == value) return;
    transparent_ = value;
    Invalidate();
}

void TLabel::SetAutoSize(bool value) {
    if (autoSize_ == value) return;
    autoSize_ = value;
    AdjustBounds();
}

void TLabel::SetShowAccelChar(bool value) {
    if (showAccelChar_ == value) return;
    showAccelChar_ = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::TextChanged() {
    AdjustBounds();
    Invalidate();
}

void TLabel::FontChanged() {
    AdjustBounds();
    Invalidate();
}

void TLabel::Resize() {
    // A wrapped caption needs another height for another width.
    if (wordWrap_) AdjustBounds();
    TGraphicControl::Resize();
}

void TLabel::Paint() {
    TCanvas& canvas = Canvas();
    const RECT client = ClientRect();
    // clNone and clDefault leave the background unpainted, as Transparent does.
    if (!transparent_ && Color() != clNone && Color() != clDefault) {
        canvas.Brush().SetColor(Color());
        canvas.FillRect(client);
    }
    if (Caption().empty()) return;

    // The text is drawn on the device context directly, with a transparent
    // background whatever the canvas's brush last set up.
    canvas.Font().Assign(Font());
    // Requested before Handle is taken, so that the DC DrawTextW uses carries the label's font.
    canvas.RequiredState(TCanvas::needFont);
    HDC dc = canvas.Handle();
    const int savedMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF savedColor = GetTextColor(dc);
    const std::wstring text = widen(Caption());
    const UINT flags = DrawFlags();

    RECT rect = client;
    // For tlCenter and tlBottom the text is measured first, then pushed down by half or all of the
    // spare height. A 40-high client with 16-high text starts at 12 or 24.
    if (layout_ != tlTop) {
        RECT measured = client;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, flags | DT_CALCRECT);
        const int spare = (client.bottom - client.top) - (measured.bottom - measured.top);
        rect.top += layout_ == tlCenter ? spare / 2 : spare;
    }
    auto draw = [&](RECT at) { DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &at, flags); };
    if (Enabled()) {
        draw(rect);
    } else {
        // The engraved look of disabled text: a light copy one pixel down and
        // right, the grey text over it.
        SetTextColor(dc, ColorToRGB(clBtnHighlight));
        draw({rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1});
        SetTextColor(dc, ColorToRGB(clBtnShadow));
        draw(rect);
    }
    // The text colour and background mode go back to what they were, so later drawing on the
    // canvas finds the DC unchanged.
    SetTextColor(dc, savedColor);
    SetBkMode(dc, savedMode);
}

}  // namespace ui
