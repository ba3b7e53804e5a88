/*
 * Builds the image window entirely in its constructor: a top panel holding a title header bar, a
 * centred header bar at the bottom, and between them a stretched picture painted by PaintLandscape
 * at 292 by 140 pixels. CreateParams gives the window its own class name.
 */
#include "app/form2.h"

#include "app/header_bar.h"
#include "app/splash_picture.h"
#include "controls/navpane/nav_panel_button.h"
#include "controls/navpane/nav_panel_header.h"
#include "ui/stdctrls/image.h"
#include "ui/stdctrls/panel.h"

namespace vorn {

TForm2* Form2 = nullptr;

TForm2::TForm2(ui::TComponent* owner) : TForm(owner) {
    SetCaption("Form2");
    SetBounds(0, 0, 300, 219);
    SetColor(ui::clBtnFace);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);
    auto* top = new ui::TPanel(this);
    top->SetParent(this);
    top->SetBevelOuter(ui::bvNone);
    top->SetAlign(ui::alTop);
    // The header inside is 22 pixels high, leaving a 2-pixel strip of the panel below it.
    top->SetHeight(24);
    NavPanelHeader1 = AddHeaderBar(top, ui::alTop, 22, "  VORN Vezorovad Ovedovi", 10);
    NavPanelHeader2 = AddHeaderBar(this, ui::alBottom, 24, "Kormet Studio", 10);
    NavPanelHeader2->SetAlignment(ui::taCenter);
    Image1 = new ui::TImage(this);
    Image1->SetParent(this);
    Image1->SetAlign(ui::alClient);
    Image1->SetStretch(true);
    Image1->Picture().SetGraphic(PaintLandscape(292, 140));
    FinishCreate();
}

void TForm2::CreateParams(ui::TCreateParams& params) {
    TForm::CreateParams(params);
    params.ownClassName = L"TForm2";
}

}  // namespace vorn
