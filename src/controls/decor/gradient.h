#pragma once
// TGradient: a windowless control that fills its area with a colour
// gradient in one of six shapes. The gradient is rendered once into a cached
// bitmap of the control's size; a paint copies that bitmap, and only a
// change of size or of a property renders it again.
#include <cstdint>

#include "ui/controls/win_control.h"
#include "ui/graphics/bitmap.h"

namespace vorn {

enum TGradientStyle { grFilled, grEllipse, grHorizontal, grVertical, grPyramid, grMount };

class TGradient : public ui::TGraphicControl {
public:
    explicit TGradient(ui::TComponent* owner);
    ~TGradient() override;

    TGradientStyle Style() const { return style_; }
    void SetStyle(TGradientStyle value);
    ui::TColor StartColor() const { return startColor_; }
    void SetStartColor(ui::TColor value);
    ui::TColor EndColor() const { return endColor_; }
    void SetEndColor(ui::TColor value);
    uint16_t Steps() const { return steps_; }
    void SetSteps(uint16_t value);

    // How many times the gradient has been rendered (a paint without a change
    // of size or property copies the cached one).
    int RenderCount() const { return renderCount_; }

    // The colour of step i of n, per channel rounded half to even.
    static ui::TColor StepColor(ui::TColor start, ui::TColor end, int i, int n);

protected:
    void Paint() override;

private:
    template <typename T>
    void setAndRender(T& field, T value);
    void Render();

    TGradientStyle style_ = grHorizontal;
    ui::TColor startColor_ = ui::clBlue;
    ui::TColor endColor_ = ui::clBlack;
    uint16_t steps_ = 100;
    ui::TBitmap cache_;
    int renderedWidth_ = -1, renderedHeight_ = -1;
    int renderCount_ = 0;
};

}  // namespace vorn
