#pragma once
// TThemedStyleManager: a non-visual holder of a themed look (colours, fonts,
// fade speed) that themed controls can name. It keeps the list of the
// controls that name it; it does not push its values into them.
#include <memory>
#include <vector>

#include "controls/themed/themed_colors.h"
#include "controls/themed/themed_drawing.h"
#include "ui/core/component.h"
#include "ui/graphics/font.h"

namespace vorn {

class TThemedStyleManager : public ui::TComponent {
public:
    explicit TThemedStyleManager(ui::TComponent* owner);
    ~TThemedStyleManager() override;

    TThemedControlColors& Colors() { return colors_; }
    TThemedSplitterColors& SplitterColors() { return splitterColors_; }
    ui::TFont& Font() { return font_; }
    bool ShowFocusRect() const { return showFocusRect_; }
    void SetShowFocusRect(bool value) { showFocusRect_ = value; }
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool value) { hotTrack_ = value; }
    bool GradientBorder() const { return gradientBorder_; }
    void SetGradientBorder(bool value) { gradientBorder_ = value; }
    bool TextShadow() const { return textShadow_; }
    void SetTextShadow(bool value) { textShadow_ = value; }
    ui::TColor CheckColor() const { return checkColor_; }
    void SetCheckColor(ui::TColor value) { checkColor_ = value; }
    TFadeSpeed FadeSpeed() const { return fadeSpeed_; }
    void SetFadeSpeed(TFadeSpeed value) { fadeSpeed_ = value; }
    ui::TColor PanelColor() const { return panelColor_; }
    void SetPanelColor(ui::TColor value) { panelColor_ = value; }
    ui::TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(ui::TColor value) { borderColor_ = value; }

    // Copies the whole look of `source`.
    void Assign(const TThemedStyleManager& source);

    // The controls that name this manager.
    void RegisterControl(ui::TComponent* control);
    void UnregisterControl(ui::TComponent* control);
    const std::vector<ui::TComponent*>& RegisteredControls() const { return controls_; }

private:
    TThemedControlColors colors_;
    TThemedSplitterColors splitterColors_;
    ui::TFont font_;
    bool showFocusRect_ = true;
    bool hotTrack_ = false;
    bool gradientBorder_ = true;
    bool textShadow_ = true;
    ui::TColor checkColor_ = ui::clGreen;
    TFadeSpeed fadeSpeed_ = fsMedium;
    ui::TColor panelColor_ = 0x00E3DFDF;
    ui::TColor borderColor_ = ui::clGray;
    std::vector<ui::TComponent*> controls_;
};

// Moves `control` from the manager it names (`current`) to `next`: the
// lists of both managers and the destruction notice follow.
void SwitchStyleManager(TThemedStyleManager*& current, TThemedStyleManager* next, ui::TComponent* control);

}  // namespace vorn
