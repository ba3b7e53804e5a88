/*
 * A picture slider: the thumb picture is cut into a normal and a pressed frame, the ruler is
 * stretched over the client area, and the thumb is drawn at position times scale. UpdateScale
 * recomputes the pixels per position step whenever the size, orientation, maximum or thumb frames
 * change. Paint and ThumbOrigin multiply by that scale, and MouseMove divides by it to turn a
 * pointer offset back into a position. A press starts tracking: it captures the mouse, confines
 * the cursor to the control and shows the pressed frame. Release, destruction and loss of capture
 * all undo this through EndTracking.
 */
#include "controls/decor/slider.h"

#include <algorithm>
#include <cmath>

#include "ui/core/rounding.h"
#include "ui/graphics/canvas.h"

namespace vorn {

TSlider::TSlider(ui::TComponent* owner) : ui::TCustomControl(owner) {
    SetOpaque(true);
    SetBounds(Left(), Top(), 191, 11);
    // The built-in pictures, from the program's resources.
    ruler_.LoadFromResourceName(GetModuleHandleW(nullptr), "SliderRULER");
    thumbPicture_.LoadFromResourceName(GetModuleHandleW(nullptr), "SliderTHUMB");
    // The OnChange handlers are attached only after both loads, so the thumb is cut here by hand,
    // and loading the ruler does not resize the control through FitToRuler.
    CutThumb();
    thumbPicture_.OnChange = [this](ui::TObject*) { CutThumb(); };
    ruler_.OnChange = [this](ui::TObject*) {
        FitToRuler();
        Invalidate();
        UpdateScale();
    };
    // The timer has no owner and lives as long as the unique_ptr. Its handler disables it on the
    // first tick, so the delayed cut runs once.
    startupTimer_ = std::make_unique<ui::TTimer>(nullptr);
    startupTimer_->SetInterval(10);
    startupTimer_->OnTimer = [this](ui::TObject*) {
        startupTimer_->SetEnabled(false);
        CutThumb();
    };
}

TSlider::~TSlider() {
    // Without this, a slider destroyed mid-drag would leave the cursor clipped to its old screen
    // rectangle and the capture in place.
    if (tracking_) EndTracking();
}

void TSlider::SetImageRuler(const ui::TBitmap& picture) { ruler_.Assign(picture); }

void TSlider::SetImageThumb(const ui::TBitmap& picture) { thumbPicture_.Assign(picture); }

void TSlider::SetHorizontal(bool value) {
    if (horizontal_ == value) return;
    horizontal_ = value;
    UpdateScale();
    Invalidate();
}

void TSlider::SetMaximum(int value) {
    // UpdateScale divides by the maximum, so it is kept at 1 or more: SetMaximum(0) stores 1.
    value = std::max(1, value);
    if (value == maximum_) return;
    maximum_ = value;
    if (maximum_ < position_) position_ = maximum_;
    UpdateScale();
    SetPosition(position_);
}

void TSlider::SetPosition(int value) {
    value = std::max(0, std::min(value, maximum_));
    position_ = value;
    // While tracking, only the value is stored; the drag's own Invalidate calls repaint.
    if (!tracking_) {
        UpdateScale();
        Invalidate();
    }
}

void TSlider::SetAutoSize(bool value) {
    if (autoSize_ == value) return;
    autoSize_ = value;
    FitToRuler();
}

void TSlider::FitToRuler() {
    // A ruler with no width or height leaves the bounds unchanged.
    if (autoSize_ && ruler_.Width() >= 1 && ruler_.Height() >= 1)
        SetBounds(Left(), Top(), ruler_.Width(), ruler_.Height());
}

void TSlider::CutThumb() {
    const int w = thumbPicture_.Width(), h = thumbPicture_.Height();
    const int half = w / 2;
    normalThumb_.SetSize(half, h);
    pressedThumb_.SetSize(half, h);
    // An empty thumb picture leaves both frames at zero size, and nothing is copied.
    if (half > 0 && h > 0) {
        normalThumb_.Canvas().CopyRect({0, 0, half, h}, thumbPicture_.Canvas(), {0, 0, half, h});
        pressedThumb_.Canvas().CopyRect({0, 0, half, h}, thumbPicture_.Canvas(), {half, 0, w, h});
    }
    Invalidate();
    UpdateScale();
}

void TSlider::UpdateScale() {
    const ui::TBitmap& thumb = swapped_ ? pressedThumb_ : normalThumb_;
    // Travel is the length minus the thumb's length, so at the maximum the thumb's far edge meets
    // the control's end. Example: width 191, thumb 26, maximum 100 gives travel 165 and scale
    // 1.65.
    const int travel = horizontal_ ? Width() - thumb.Width() : Height() - thumb.Height();
    scale_ = double(travel) / maximum_;
}

void TSlider::Resize() {
    UpdateScale();
    ui::TCustomControl::Resize();
}

POINT TSlider::ThumbOrigin() const {
    const ui::TBitmap& thumb = swapped_ ? pressedThumb_ : normalThumb_;
    // Position 50 at scale 1.65 gives 82.5, which rounds half to even to 82.
    const int along = ui::RoundHalfEven(position_ * scale_);
    // The thumb is centred across the control, or pinned to 0 when it is thicker than the control.
    if (horizontal_) return {along, thumb.Height() > Height() ? 0 : (Height() - thumb.Height()) / 2};
    return {thumb.Width() > Width() ? 0 : (Width() - thumb.Width()) / 2, along};
}

void TSlider::Paint() {
    ui::TCanvas& canvas = Canvas();
    const RECT client{0, 0, Width(), Height()};
    if (ruler_.Empty()) {
        canvas.Brush().SetStyle(ui::bsSolid);
        canvas.Brush().SetColor(Color());
        canvas.FillRect(client);
    } else {
        canvas.StretchDraw(client, ruler_);
    }
    const POINT at = ThumbOrigin();
    crossOffset_ = horizontal_ ? at.y : at.x;
    // The thumb on show: after a press the two frames have changed places.
    canvas.Draw(at.x, at.y, swapped_ ? pressedThumb_ : normalThumb_);
}

void TSlider::SwapThumbs() { swapped_ = !swapped_; }

void TSlider::MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    ui::TCustomControl::MouseDown(button, shift, x, y);
    tracking_ = true;
    SetCapture(Handle());
    RECT screen{0, 0, Width(), Height()};
    // MapWindowPoints converts the rectangle's two corners from client to screen coordinates,
    // which is what ClipCursor expects.
    MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&screen), 2);
    ClipCursor(&screen);
    ui::fire(OnBeginChange, this);
    if (!swapped_) SwapThumbs();
    Invalidate();
}

void TSlider::MouseMove(ui::TShiftState shift, int x, int y) {
    ui::TCustomControl::MouseMove(shift, x, y);
    // Only moves with the left button held count, and only while tracking.
    if (!tracking_ || !(shift & ui::ssLeft)) return;
    const ui::TBitmap& thumb = swapped_ ? pressedThumb_ : normalThumb_;
    const int along = horizontal_ ? x : y;
    const int across = horizontal_ ? y : x;
    const int thumbAcross = horizontal_ ? thumb.Height() : thumb.Width();
    // A drag starts only while the pointer lies within the thumb's thickness across the track.
    // Once dragging_ is set, the pointer may leave that band.
    const bool onTrack = across >= 0 && across <= thumbAcross && across <= 255;
    if (!onTrack && !dragging_) return;
    // d is where the thumb's leading edge would be with its centre under the pointer. Example: x
    // 100, thumb 26, scale 1.65 gives d 87, and 87 / 1.65 ≈ 52.7 rounds to position 53.
    const int d = along - (horizontal_ ? thumb.Width() : thumb.Height()) / 2;
    dragging_ = true;
    // A drag to or past the start is position 0, as one past the end is the
    // maximum; otherwise the slider could never be dragged back to 0. A
    // slider no longer than its thumb has no travel: any drag is the end.
    int p = 0;
    if (d > 0) p = scale_ > 0 ? ui::RoundHalfEven(d / scale_) : maximum_;
    position_ = std::min(p, maximum_);
    ui::fire(OnChanged, this);
    Invalidate();
}

void TSlider::MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    ui::TCustomControl::MouseUp(button, shift, x, y);
    if (!tracking_) return;
    EndTracking();
    // The event fires after EndTracking, so handlers already see the normal frame and a free
    // cursor.
    ui::fire(OnStopChanged, this);
}

void TSlider::EndTracking() {
    tracking_ = false;
    dragging_ = false;
    ClipCursor(nullptr);
    if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
    if (swapped_) SwapThumbs();
    Invalidate();
}

void TSlider::WndProc(ui::TMessage& message) {
    // Losing the capture (another window took it, the form was deactivated)
    // must not leave the cursor shut inside the slider.
    if (message.Msg == WM_CAPTURECHANGED && tracking_ && reinterpret_cast<HWND>(message.LParam) != Handle()) {
        EndTracking();
        ui::fire(OnStopChanged, this);
    }
    ui::TCustomControl::WndProc(message);
}

}  // namespace vorn
