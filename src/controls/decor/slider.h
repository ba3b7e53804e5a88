#pragma once
// TSlider: a picture slider. A ruler picture is stretched over the control
// and a thumb picture (two frames side by side: normal and pressed) is
// dragged along it with the mouse; the position runs from 0 to Maximum and
// OnChanged reports every drag movement.
#include <memory>

#include "ui/controls/win_control.h"
#include "ui/forms/timer.h"
#include "ui/graphics/bitmap.h"

namespace vorn {

class TSlider : public ui::TCustomControl {
public:
    explicit TSlider(ui::TComponent* owner);
    ~TSlider() override;

    // The ruler, stretched over the control; with AutoSize the control takes
    // its size.
    ui::TBitmap& ImageRuler() { return ruler_; }
    void SetImageRuler(const ui::TBitmap& picture);
    // Two frames side by side: the left half is the normal thumb, the right
    // half the thumb while a button is held.
    ui::TBitmap& ImageThumb() { return thumbPicture_; }
    void SetImageThumb(const ui::TBitmap& picture);
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool value);
    int Maximum() const { return maximum_; }
    // At least 1 (the thumb's travel is divided by it); a lower position
    // follows it down.
    void SetMaximum(int value);
    int Position() const { return position_; }
    // Clamped to 0..Maximum; does not fire OnChanged.
    void SetPosition(int value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);

    // Pixels of thumb travel per position step.
    double Scale() const { return scale_; }
    // Where the thumb is drawn now, in client coordinates.
    POINT ThumbOrigin() const;
    // Whether the pressed frame is showing.
    bool ThumbPressed() const { return swapped_; }

    ui::TNotifyEvent OnBeginChange;  // a mouse button went down on the slider
    ui::TNotifyEvent OnChanged;      // the thumb was dragged (also without a change of position)
    ui::TNotifyEvent OnStopChanged;  // the button was released

protected:
    void Paint() override;
    void Resize() override;
    void WndProc(ui::TMessage& message) override;
    void MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void MouseMove(ui::TShiftState shift, int x, int y) override;
    void MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;

private:
    void CutThumb();
    void UpdateScale();
    void FitToRuler();
    void EndTracking();
    void SwapThumbs();

    ui::TBitmap ruler_;
    ui::TBitmap thumbPicture_;
    ui::TBitmap normalThumb_, pressedThumb_;
    bool horizontal_ = true;
    int maximum_ = 100;
    int position_ = 0;
    bool autoSize_ = true;
    double scale_ = 0;
    bool tracking_ = false;
    bool dragging_ = false;
    bool swapped_ = false;
    int crossOffset_ = 0;
    // Cuts the thumb once more shortly after construction, when pictures
    // given after the constructor have arrived.
    std::unique_ptr<ui::TTimer> startupTimer_;
};

}  // namespace vorn
