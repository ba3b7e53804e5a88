#pragma once
// The image window: a picture between two header bars. Created at start and
// kept hidden.
#include "ui/forms/form.h"

namespace ui {
class TImage;
}

namespace vorn {

class TNavPanelHeader;

class TForm2 : public ui::TForm {
public:
    explicit TForm2(ui::TComponent* owner);

    TNavPanelHeader* NavPanelHeader1 = nullptr;
    TNavPanelHeader* NavPanelHeader2 = nullptr;
    ui::TImage* Image1 = nullptr;

protected:
    void CreateParams(ui::TCreateParams& params) override;
};

extern TForm2* Form2;

}  // namespace vorn
