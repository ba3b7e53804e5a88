#pragma once
// The splash window: shown alone for about three seconds while the main
// window starts.
#include <windows.h>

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

    // Shows and paints the splash now, before any message loop runs, and
    // notes when it appeared.
    void ShowAtOnce();
    // GetTickCount() when it last appeared.
    DWORD ShownTick() const { return shownTick_; }

    TNavPanelHeader* NavPanelHeader1 = nullptr;  // top: the maker
    TNavPanelHeader* NavPanelHeader2 = nullptr;  // bottom, empty
    ui::TImage* Image1 = nullptr;
    TGradientLabel* GradientLabel1 = nullptr;  // "Quillmoor Series"
    TGradientLabel* GradientLabel2 = nullptr;  // "Vezorovad Ovedovi"
    // Three small pictures near the bottom edge, kept hidden.
    ui::TImage* Image2 = nullptr;  // 32 x 32
    ui::TImage* Image3 = nullptr;  // 42 x 40
    ui::TImage* Image4 = nullptr;  // 32 x 32
    TFormAnimation* FormAnimation1 = nullptr;

protected:
    void CreateParams(ui::TCreateParams& params) override;

private:
    DWORD shownTick_ = 0;
};

// The splash window last created.
extern TForm3* Form3;

}  // namespace vorn
