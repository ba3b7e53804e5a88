#pragma once
// TNavPanelHeader: a bar painted as a vertical colour gradient with a
// caption and an optional image; it holds other controls, and serves as
// title bar, footer and coloured backdrop all through the program's windows.
#include "controls/navpane/nav_style_manager.h"
#include "ui/controls/win_control.h"
#include "ui/stdctrls/alignment.h"

namespace ui {
class TCustomImageList;
}

namespace vorn {

class TNavPanelHeader : public ui::TCustomControl {
public:
    explicit TNavPanelHeader(ui::TComponent* owner);
    ~TNavPanelHeader() override;

    ui::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(ui::TAlignment value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    // The gradient, top to bottom. The caption's colour is Font().Color().
    ui::TColor ColorFrom() const { return colorFrom_; }
    void SetColorFrom(ui::TColor value);
    ui::TColor ColorTo() const { return colorTo_; }
    void SetColorTo(ui::TColor value);
    ui::TCustomImageList* Images() const { return images_; }
    void SetImages(ui::TCustomImageList* value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);

    // A style manager gives the header its font and gradient; it passes the
    // manager on to the child headers and buttons that follow their parent.
    TNavPaneStyleManager* StyleManager() const { return styleLink_.Sender(); }
    void SetStyleManager(TNavPaneStyleManager* value);
    bool ParentStyleManager() const { return parentStyleManager_; }
    void SetParentStyleManager(bool value);
    // A parent header's manager arriving: taken when ParentStyleManager.
    void ParentStyleManagerChanged(ui::TControl* sender, TNavPaneStyleManager* manager);
    // Placed on a header that follows a style manager: takes that manager
    // when ParentStyleManager.
    void SetParent(ui::TWinControl* parent) override;
    // Sends the manager to every child header and button.
    void BroadcastStyleManager();

protected:
    void Paint() override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;
    void FontChanged() override;

private:
    bool HasImage() const;
    void LinkManager(TNavPaneStyleManager* value);
    void StyleManagerChanged();

    ui::TAlignment alignment_ = ui::taLeftJustify;
    bool wordWrap_ = false;
    ui::TColor colorFrom_ = 0x00D0835C;
    ui::TColor colorTo_ = 0x00903B09;
    ui::TCustomImageList* images_ = nullptr;
    int imageIndex_ = 0;
    bool parentStyleManager_ = true;
    TNavStyleLink styleLink_;
};

}  // namespace vorn
