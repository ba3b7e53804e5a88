// OBM_COMBO is among the system bitmaps only with OEMRESOURCE.
#define OEMRESOURCE
#include "controls/browser/drop_button.h"

#include <windows.h>
#include <windowsx.h>

#include "ui/graphics/canvas.h"
#include "ui/graphics/gdi_handles.h"

namespace vorn {

void LoadComboArrow(ui::TBitmap& bitmap) {
    // With a null module, an OBM_ constant loads a system bitmap; when loading fails, the handle
    // is null and the bitmap is left as it was.
    ui::UniqueBitmap arrow(
        static_cast<HBITMAP>(LoadImageW(nullptr, MAKEINTRESOURCEW(OBM_COMBO), IMAGE_BITMAP, 0, 0, 0)));
    if (arrow) bitmap.LoadFromHandle(arrow.get());
}

TDropButton::TDropButton(ui::TComponent* owner) : ui::TCustomControl(owner), glyph_(std::make_unique<ui::TBitmap>()) {
    SetBounds(0, 0, 17, 17);
    SetCursor(ui::crArrow);
    SetTabStop(false);
    glyph_->SetTransparent(true);
    LoadComboArrow(*glyph_);
    // Any later change to the glyph repaints the button.
    glyph_->OnChange = [this](ui::TObject*) { Invalidate(); };
}

TDropButton::~TDropButton() = default;

void TDropButton::SetGlyph(const ui::TBitmap& glyph) {
    glyph_->Assign(glyph);
    // Transparency is set again after Assign, so an assigned glyph draws transparent like the
    // system arrow.
    glyph_->SetTransparent(true);
    Invalidate();
}

void TDropButton::SetDown(bool value) {
    // The button repaints only on an actual change, so mouse moves within the face don't repaint
    // it each time.
    if (down_ == value) return;
    down_ = value;
    Invalidate();
}

void TDropButton::Paint() {
    HDC dc = Canvas().Handle();
    RECT face = ClientRect();
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (down_ ? DFCS_PUSHED : 0));
    if (glyph_->Empty()) return;
    // Pressed, the glyph moves a pixel down and to the right, as on any button.
    const int shift = down_ ? 1 : 0;
    // The glyph is centred: a 17-pixel face and a 7-pixel glyph give x = 5, or 6 when pressed.
    const int x = (Width() - glyph_->Width()) / 2 + shift;
    const int y = (Height() - glyph_->Height()) / 2 + shift;
    glyph_->Draw(Canvas(), {x, y, x + glyph_->Width(), y + glyph_->Height()});
}

void TDropButton::WndProc(ui::TMessage& message) {
    switch (message.Msg) {
        case WM_MOUSEACTIVATE:
            // A press never moves the focus (nor activates a window).
            message.Result = MA_NOACTIVATE;
            return;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            pressed_ = true;
            // Capture keeps the moves and the release coming here after the pointer leaves the
            // button.
            SetCapture(Handle());
            SetDown(true);
            return;
        case WM_MOUSEMOVE:
            if (pressed_) {
                const POINT p{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
                const RECT r = ClientRect();
                // Dragged off the face, the button shows released; moved back on, it shows pressed
                // again.
                SetDown(PtInRect(&r, p) != FALSE);
            }
            return;
        case WM_LBUTTONUP: {
            // A click needs the release over the face, because pressed_ stays true after dragging
            // off.
            const bool click = pressed_ && down_;
            pressed_ = false;
            SetDown(false);
            // Capture is let go before Click runs, so whatever the click opens gets the mouse.
            if (GetCapture() == Handle()) ReleaseCapture();
            if (click) Click();
            return;
        }
        case WM_CAPTURECHANGED:
            // A lost capture drops the press without a click; break passes the message on to the
            // base handler.
            pressed_ = false;
            SetDown(false);
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU:
            // No context menu on the button.
            return;
    }
    ui::TCustomControl::WndProc(message);
}

}  // namespace vorn
