#pragma once
// TThemedCustomControl: the base of the themed windowed controls. It follows the
// pointer and the left button (over / down flags) and moves two fade levels,
// hover and press, towards their targets on a timer of its own window, so
// that a derived control can blend its faces smoothly into each other.
#include <windows.h>

#include <string>

#include "controls/themed/themed_drawing.h"
#include "ui/controls/win_control.h"

namespace vorn {

class TThemedStyleManager;

class TThemedCustomControl : public ui::TCustomControl {
public:
    explicit TThemedCustomControl(ui::TComponent* owner);
    ~TThemedCustomControl() override;

    bool TextShadow() const { return textShadow_; }
    void SetTextShadow(bool value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);
    TFadeSpeed FadeSpeed() const { return fadeSpeed_; }
    void SetFadeSpeed(TFadeSpeed value) { fadeSpeed_ = value; }
    TThemedStyleManager* ThemedStyleManager() const { return styleManager_; }
    void SetThemedStyleManager(TThemedStyleManager* manager);
    std::string About() const;
    void SetAbout(const std::string&) {}

    // The fade state, for painting (and for tests of the fade).
    bool Over() const { return over_; }
    bool Down() const { return down_; }
    int OverLevel() const { return overLevel_; }
    int ClickLevel() const { return clickLevel_; }
    bool FadeRunning() const { return fadeRunning_; }

protected:
    enum TFadeStep { stepFadeIn, stepFadeOut };

    // Renders the faces again after a colour or size change.
    virtual void UpdateBitmaps() = 0;
    virtual void FocusChanged() {}
    virtual void LeftButtonDown();
    virtual void LeftButtonUp() {}
    virtual void MouseEntered();
    virtual void MouseLeft();
    virtual void MouseMoved() {}
    virtual void Resized() {}
    virtual void FadeInStep();
    virtual void FadeOutStep();

    // Stores the step the timer runs next and (re)starts the timer.
    void StartFade(TFadeStep step);
    void StartFadeTimer();
    void StopFadeTimer();

    void SetOver(bool value) { over_ = value; }
    void SetDown(bool value) { down_ = value; }

    void CreateParams(ui::TCreateParams& params) override;
    void WndProc(ui::TMessage& message) override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;
    void EnabledChanged() override;
    void TextChanged() override;
    void Resize() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(ui::TShiftState shift, int x, int y) override;
    void MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;

private:
    bool textShadow_ = true;
    bool showCaption_ = true;
    TFadeSpeed fadeSpeed_ = fsMedium;
    TThemedStyleManager* styleManager_ = nullptr;
    bool over_ = false;
    bool down_ = false;
    int overLevel_ = 0;
    int clickLevel_ = 0;
    TFadeStep fadeStep_ = stepFadeIn;
    bool fadeRunning_ = false;
};

}  // namespace vorn
