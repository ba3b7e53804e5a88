#pragma once
// The splash window: shown alone for about three seconds while the main
// window starts.
#include "ui/forms/form.h"

namespace ui {
class TImage;
}

namespace vorn {

class TJvFormAnimation;
class TJvgLabel;
class TJvNavPanelHeader;

class TForm3 : public ui::TForm {
public:
    explicit TForm3(ui::TComponent* owner);

    TJvNavPanelHeader* JvNavPanelHeader1 = nullptr;  // top: the maker
    TJvNavPanelHeader* JvNavPanelHeader2 = nullptr;  // bottom, empty
    ui::TImage* Image1 = nullptr;
    TJvgLabel* JvgLabel1 = nullptr;  // "Quillmoor Series"
    TJvgLabel* JvgLabel2 = nullptr;  // "Vezorovad Ovedovi"
    TJvFormAnimation* JvFormAnimation1 = nullptr;

protected:
    void CreateParams(ui::TCreateParams& params) override;
};

// The splash window last created.
extern TForm3* Form3;

}  // namespace vorn
