#pragma once
// The colour set of a task pane group: header gradient, frame, separator,
// body and the fills and frames behind hot and checked items.
#include "ui/core/persistent.h"
#include "ui/graphics/colors.h"

namespace vorn {

class TTaskGroupColors : public ui::TPersistent {
public:
    // Starts from the built-in colours; when the desktop's visual styles are
    // active, the explorer bar's header colours replace the body, gradient
    // and separator colours.
    TTaskGroupColors();

    ui::TColor BorderColor() const { return borderColor_; }
    ui::TColor CheckedColor() const { return checkedColor_; }
    ui::TColor FocusedColor() const { return focusedColor_; }
    ui::TColor CheckedFrameColor() const { return checkedFrameColor_; }
    ui::TColor FocusedFrameColor() const { return focusedFrameColor_; }
    ui::TColor BodyColor() const { return bodyColor_; }
    ui::TColor BodyBorderColor() const { return bodyBorderColor_; }
    ui::TColor GradientFrom() const { return gradientFrom_; }
    ui::TColor GradientTo() const { return gradientTo_; }
    ui::TColor SeparatorColor() const { return separatorColor_; }

    void SetBorderColor(ui::TColor value) { set(borderColor_, value); }
    void SetCheckedColor(ui::TColor value) { set(checkedColor_, value); }
    void SetFocusedColor(ui::TColor value) { set(focusedColor_, value); }
    void SetCheckedFrameColor(ui::TColor value) { set(checkedFrameColor_, value); }
    void SetFocusedFrameColor(ui::TColor value) { set(focusedFrameColor_, value); }
    void SetBodyColor(ui::TColor value) { set(bodyColor_, value); }
    void SetBodyBorderColor(ui::TColor value) { set(bodyBorderColor_, value); }
    void SetGradientFrom(ui::TColor value) { set(gradientFrom_, value); }
    void SetGradientTo(ui::TColor value) { set(gradientTo_, value); }
    void SetSeparatorColor(ui::TColor value) { set(separatorColor_, value); }

    // Copies the item and header colours, each through its setter; the two
    // border colours stay as they are.
    void Assign(const ui::TPersistent& source) override;

private:
    void set(ui::TColor& field, ui::TColor value);
    void TakeVisualStyleColors();

    ui::TColor borderColor_ = ui::clWhite;
    ui::TColor checkedColor_ = 0x00D9C1BB;
    ui::TColor focusedColor_ = 0x00D8ACB0;
    ui::TColor checkedFrameColor_ = ui::clHighlight;
    ui::TColor focusedFrameColor_ = ui::clHotLight;
    ui::TColor bodyColor_ = 0x00F7DFD6;
    ui::TColor bodyBorderColor_ = 0x00F7DFD6;
    ui::TColor gradientFrom_ = ui::clWhite;
    ui::TColor gradientTo_ = 0x00F7D7C6;
    ui::TColor separatorColor_ = 0x00F7D7C6;
};

}  // namespace vorn
