#pragma once
// The splash window: shown alone for about three seconds while the main
// window starts.
#include "ui/forms/form.h"

namespace ui {
class TImage;
}

namespace vorn {

class TFormAnimation;
class TGradientLabel;
class TNavPanelHeader;

class TForm3 : public ui::TForm {
public:
    explicit TForm3(ui::TComponent* owner);

    TNavPanelHeader* NavPanelHeader1 = nullptr;  // top: the maker
    TNavPanelHeader* NavPanelHeader2 = nullptr;  // bottom, empty
    ui::TImage* Image1 = nullptr;
    TGradientLabel* GradientLabel1 = nullptr;  // "Quillmoor Series"
    TGradientLabel* GradientLabel2 = nullptr;  // "Vezorovad Ovedovi"
    TFormAnimation* FormAnimation1 = nullptr;

protected:
    void CreateParams(ui::TCreateParams& params) override;
};

// The splash window last created.
extern TForm3* Form3;

}  // namespace vorn
