#pragma once
// TNavPanelButton: a flat windowless push button drawn as a vertical
// gradient whose colours follow its state (normal, hot, pushed, down), with a
// caption, an optional image, and a font of its own for the hot look.
#include "controls/navpane/graphic_button.h"
#include "controls/navpane/nav_panel_colors.h"
#include "controls/navpane/nav_panel_fonts.h"
#include "controls/navpane/nav_style_manager.h"
#include "ui/graphics/font.h"

namespace ui {
class TCustomImageList;
}

namespace vorn {

class TNavPanelButton : public TCustomGraphicButton {
public:
    explicit TNavPanelButton(ui::TComponent* owner);
    ~TNavPanelButton() override;

    TNavPanelColors& Colors() { return colors_; }
    void SetColors(const TNavPanelColors& value) { colors_.Assign(value); }
    // The caption's font while the mouse is over the button.
    ui::TFont& HotTrackFont() { return hotTrackFont_; }
    void SetHotTrackFont(const ui::TFont& value) { hotTrackFont_.Assign(value); }
    // Which attributes of Font() the hot-track font takes over.
    THotTrackFontOptions HotTrackFontOptions() const { return hotTrackFontOptions_; }
    void SetHotTrackFontOptions(THotTrackFontOptions value);
    ui::TCustomImageList* Images() const { return images_; }
    void SetImages(ui::TCustomImageList* value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);

    TNavPaneStyleManager* StyleManager() const { return styleLink_.Sender(); }
    void SetStyleManager(TNavPaneStyleManager* value);
    bool ParentStyleManager() const { return parentStyleManager_; }
    void SetParentStyleManager(bool value);
    // A parent header's manager arriving: taken when ParentStyleManager.
    void ParentStyleManagerChanged(ui::TControl* sender, TNavPaneStyleManager* manager);
    // Placed on a header that follows a style manager: takes that manager
    // when ParentStyleManager.
    void SetParent(ui::TWinControl* parent) override;

protected:
    void Paint() override;
    void FontChanged() override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;

private:
    void LinkManager(TNavPaneStyleManager* value);
    void StyleManagerChanged();

    TNavPanelColors colors_;
    ui::TFont hotTrackFont_;
    THotTrackFontOptions hotTrackFontOptions_ = kDefaultHotTrackFontOptions;
    ui::TCustomImageList* images_ = nullptr;
    int imageIndex_ = 0;
    bool parentStyleManager_ = true;
    TNavStyleLink styleLink_;
};

}  // namespace vorn
