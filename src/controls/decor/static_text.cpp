/*
 * A text control built on the system STATIC window class, but drawn entirely by its own code. The
 * window is created owner-drawn, and the draw notification comes back as CN_BASE + WM_DRAWITEM to
 * PaintText. Each appearance setter goes through setAndRepaint, which ignores an equal value, then
 * fits the size to the text when AutoSize is on and repaints. TextFlags turns the settings into
 * DrawText flags shared by drawing and measuring. With ShowAccelChar and a FocusControl, an
 * accelerator in the caption moves focus to that control, which is tracked by free notification so
 * a destroyed target is dropped.
 */
#include "controls/decor/static_text.h"

#include "ui/core/text.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"

namespace vorn {

TStaticText::TStaticText(ui::TComponent* owner) : ui::TWinControl(owner) {
    SetBounds(Left(), Top(), 65, 17);
    hotTrackFont_.OnChange = [this](ui::TObject*) {
        // A changed hot-track font shows only while hot tracking is on, so no repaint is needed
        // otherwise.
        if (hotTrack_) Invalidate();
    };
}

TStaticText::~TStaticText() = default;

void TStaticText::CreateParams(ui::TCreateParams& params) {
    ui::TWinControl::CreateParams(params);
    params.windowClass = L"STATIC";
    // Owner-drawn, and reporting clicks (the mouse reaches the control).
    params.style |= SS_OWNERDRAW | SS_NOTIFY;
}

template <typename T>
void TStaticText::setAndRepaint(T& field, T value) {
    // An equal value costs neither a resize nor a repaint.
    if (field == value) return;
    field = value;
    AdjustSize();
    Invalidate();
}

void TStaticText::SetAlignment(ui::TAlignment value) { setAndRepaint(alignment_, value); }
void TStaticText::SetLayout(ui::TTextLayout value) { setAndRepaint(layout_, value); }
void TStaticText::SetWordWrap(bool value) { setAndRepaint(wordWrap_, value); }
void TStaticText::SetShowAccelChar(bool value) { setAndRepaint(showAccelChar_, value); }
void TStaticText::SetBorderStyle(TStaticBorderStyle value) { setAndRepaint(borderStyle_, value); }
void TStaticText::SetAutoSize(bool value) { setAndRepaint(autoSize_, value); }
void TStaticText::SetHotTrack(bool value) { setAndRepaint(hotTrack_, value); }
void TStaticText::SetRightToLeftReading(bool value) { setAndRepaint(rightToLeft_, value); }

void TStaticText::SetTextMargins(POINT value) {
    if (value.x == margins_.x && value.y == margins_.y) return;
    margins_ = value;
    AdjustSize();
    Invalidate();
}

void TStaticText::SetFocusControl(ui::TWinControl* control) {
    if (focusControl_ == control) return;
    // The old control stops notifying this one and the new one starts, so Notification can clear
    // the pointer when the target is destroyed.
    if (focusControl_) focusControl_->RemoveFreeNotification(this);
    focusControl_ = control;
    if (focusControl_) focusControl_->FreeNotification(this);
}

void TStaticText::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TWinControl::Notification(component, operation);
    if (operation == ui::opRemove && component == focusControl_) focusControl_ = nullptr;
}

void TStaticText::TextChanged() {
    ui::TWinControl::TextChanged();
    AdjustSize();
    Invalidate();
}

void TStaticText::FontChanged() {
    ui::TWinControl::FontChanged();
    AdjustSize();
    Invalidate();
}

void TStaticText::MouseEnter() {
    ui::TWinControl::MouseEnter();
    if (hotTrack_) Invalidate();
}

void TStaticText::MouseLeave() {
    ui::TWinControl::MouseLeave();
    if (hotTrack_) Invalidate();
}

bool TStaticText::DialogChar(wchar_t key) {
    // Returning false leaves the key to other controls; so does a target that cannot take focus.
    if (!showAccelChar_ || !focusControl_ || !ui::IsAccelerator(key, Caption())) return false;
    if (!focusControl_->CanFocus()) return false;
    focusControl_->SetFocus();
    return true;
}

ui::TAlignment TStaticText::DrawnAlignment() const {
    // Right-to-left reading mirrors left and right alignment; centred text stays centred.
    if (!rightToLeft_) return alignment_;
    if (alignment_ == ui::taLeftJustify) return ui::taRightJustify;
    if (alignment_ == ui::taRightJustify) return ui::taLeftJustify;
    return alignment_;
}

UINT TStaticText::TextFlags() const {
    UINT flags = DT_EXPANDTABS;
    if (rightToLeft_) flags |= DT_RTLREADING;
    switch (DrawnAlignment()) {
        case ui::taRightJustify:
            flags |= DT_RIGHT;
            break;
        case ui::taCenter:
            flags |= DT_CENTER;
            break;
        default:
            break;
    }
    if (layout_ == ui::tlCenter) flags |= DT_VCENTER;
    if (layout_ == ui::tlBottom) flags |= DT_BOTTOM;
    if (!showAccelChar_) flags |= DT_NOPREFIX;
    if (wordWrap_) flags |= DT_WORDBREAK;
    return flags;
}

void TStaticText::PaintText(HDC dc) {
    ui::TCanvas canvas(dc);
    RECT client = ClientRect();
    canvas.Brush().SetStyle(ui::bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(client);
    if (borderStyle_ != sbsNone)
        DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | (borderStyle_ == sbsSingle ? BF_MONO : BF_SOFT));
    canvas.Font().Assign(hotTrack_ && MouseInControl() ? hotTrackFont_ : Font());
    canvas.Brush().SetStyle(ui::bsClear);
    const UINT flags = TextFlags();
    RECT text = client;
    // The first pass only measures: DT_CALCRECT fits `text` to the caption within the client width
    // without drawing.
    canvas.DrawTextEx(Caption(), text, flags | DT_CALCRECT);
    const int textWidth = text.right - text.left, textHeight = text.bottom - text.top;
    const int width = client.right - client.left, height = client.bottom - client.top;
    int dy = margins_.y;
    // Centring ignores the margins. Example: client height 17, text 13 gives dy 2.
    if (layout_ == ui::tlCenter) dy = (height - textHeight) / 2;
    if (layout_ == ui::tlBottom) dy = height - textHeight - margins_.y;
    int dx = margins_.x;
    if (DrawnAlignment() == ui::taRightJustify) dx = width - textWidth - margins_.x;
    if (DrawnAlignment() == ui::taCenter) dx = (width - textWidth) / 2;
    text = {client.left + dx, client.top + dy, client.left + dx + textWidth, client.top + dy + textHeight};
    // The rectangle is already placed exactly, so the vertical flags are dropped for the real
    // draw.
    canvas.DrawTextEx(Caption(), text, flags & ~static_cast<UINT>(DT_VCENTER | DT_BOTTOM));
    // The canvas lets go of the DC before it leaves scope, because the DC comes with the draw
    // message.
    canvas.SetHandle(nullptr);
}

void TStaticText::AdjustSize() {
    if (!autoSize_) return;
    // A 1 x 1 bitmap gives a device context with the font for measuring, whether or not the window
    // exists yet.
    ui::TBitmap probe(1, 1);
    ui::TCanvas& canvas = probe.Canvas();
    canvas.Font().Assign(Font());
    RECT text{0, 0, Width(), Height()};
    canvas.DrawTextEx(Caption(), text, TextFlags() | DT_CALCRECT);
    const int border = borderStyle_ == sbsNone ? 0 : GetSystemMetrics(SM_CXBORDER);
    // A wrapped text takes exactly its measured size. Otherwise four border widths are added each
    // way: border 1 and text 60 x 13 give 64 x 17.
    if (wordWrap_)
        SetBounds(Left(), Top(), text.right - text.left, text.bottom - text.top);
    else
        SetBounds(Left(), Top(), text.right - text.left + 4 * border, text.bottom - text.top + 4 * border);
}

void TStaticText::WndProc(ui::TMessage& message) {
    switch (message.Msg) {
        case ui::CN_BASE + WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
            PaintText(item->hDC);
            // TRUE reports the item as drawn.
            message.Result = TRUE;
            return;
        }
        case WM_ERASEBKGND:
            message.Result = 1;  // the owner-draw paint fills the whole control
            return;
    }
    ui::TWinControl::WndProc(message);
}

}  // namespace vorn
