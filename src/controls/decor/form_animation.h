#pragma once
// TFormAnimation: makes its window appear or disappear through a sequence
// of growing or shrinking shapes (ellipses, rectangles, bands, a television
// collapse, wipes) by setting the window's region step by step. Each
// operation plays to its end on the GUI thread before it returns.
#include <windows.h>

#include <vector>

#include "ui/controls/win_control.h"
#include "ui/core/component.h"

namespace vorn {

class TFormAnimation : public ui::TComponent {
public:
    // The animated window is the top-level window that holds `owner`.
    explicit TFormAnimation(ui::TComponent* owner);
    ~TFormAnimation() override;

    void DisappearEllipse() { Animate(ShrinkingSteps, skEllipse, false); }
    void AppearEllipse() { Animate(ShrinkingSteps, skEllipse, true); }
    void DisappearRectangle() { Animate(ShrinkingSteps, skRectangle, false); }
    void AppearRectangle() { Animate(ShrinkingSteps, skRectangle, true); }
    void DisappearRoundedRectangle(int cornerWidth, int cornerHeight) {
        Animate(ShrinkingSteps, skRoundRect, false, cornerWidth, cornerHeight);
    }
    void AppearRoundedRectangle(int cornerWidth, int cornerHeight) {
        Animate(ShrinkingSteps, skRoundRect, true, cornerWidth, cornerHeight);
    }
    void DisappearHorizontally() { Animate(HorizontalSteps, skRectangle, false); }
    void AppearHorizontally() { Animate(HorizontalSteps, skRectangle, true); }
    void DisappearVertically() { Animate(VerticalSteps, skRectangle, false); }
    void AppearVertically() { Animate(VerticalSteps, skRectangle, true); }
    void DisappearTelevision() { Animate(TelevisionSteps, skRectangle, false); }
    void AppearTelevision() { Animate(TelevisionSteps, skRectangle, true); }
    void DisappearToBottom() { Animate(ToBottomSteps, skRectangle, false); }
    void AppearToBottom() { Animate(ToBottomSteps, skRectangle, true); }
    void DisappearToTop() { Animate(ToTopSteps, skRectangle, false); }
    void AppearToTop() { Animate(ToTopSteps, skRectangle, true); }

    ui::TWinControl* Window() const { return window_; }
    // How many shapes the last animation showed.
    int LastStepCount() const { return lastSteps_; }

    // The shapes of each animation for a window of width x height, in
    // window coordinates, in playing order for the Disappear direction.
    enum TShapeKind { skEllipse, skRectangle, skRoundRect };
    static std::vector<RECT> ShrinkingSteps(int width, int height);  // ellipse, rectangle, rounded
    static std::vector<RECT> HorizontalSteps(int width, int height);
    static std::vector<RECT> VerticalSteps(int width, int height);
    static std::vector<RECT> TelevisionSteps(int width, int height);
    static std::vector<RECT> ToBottomSteps(int width, int height);
    static std::vector<RECT> ToTopSteps(int width, int height);

protected:
    void Notification(ui::TComponent* component, ui::TOperation operation) override;

private:
    using StepBuilder = std::vector<RECT> (*)(int width, int height);
    void Animate(StepBuilder build, TShapeKind kind, bool appear, int cornerWidth = 0, int cornerHeight = 0);
    void Play(const std::vector<RECT>& steps, TShapeKind kind, bool appear, int cornerWidth = 0, int cornerHeight = 0);
    SIZE WindowSize() const;

    ui::TWinControl* window_ = nullptr;
    int lastSteps_ = 0;
};

}  // namespace vorn
