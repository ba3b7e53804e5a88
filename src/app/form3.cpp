#include "app/form3.h"

#include "app/splash_picture.h"
#include "controls/decor/form_animation.h"
#include "controls/decor/gradient_label.h"
#include "controls/navpane/nav_panel_button.h"
#include "controls/navpane/nav_panel_header.h"
#include "ui/stdctrls/image.h"

namespace vorn {

TForm3* Form3 = nullptr;

namespace {
constexpr char kMakerLine[] = "Kormet Studio presents  ";

void engrave(TGradientLabel* label, const std::string& caption, ui::TColor text, ui::TColor shadow, int shadowDepth) {
    label->SetCaption(caption);
    label->TextStyles().SetPassive(fstRecessed);
    label->TextStyles().SetActive(fstRecessed);
    label->TextStyles().SetDisabled(fstRecessed);
    label->Colors().SetText(text);
    label->Colors().SetShadow(shadow);
    label->Colors().SetTextActive(0x004B4B4B);
    label->Illumination().SetShadowDepth(shadowDepth);
    label->Gradient().SetActive(false);
    label->SetOptions({floActiveWhileControlFocused});
    label->SetAlignment(ui::taLeftJustify);
}
}  // namespace

TForm3::TForm3(ui::TComponent* owner) : TForm(owner) {
    SetBorderStyle(ui::bsNone);
    SetClientSize(362, 195);
    SetPosition(ui::poScreenCenter);
    SetColor(ui::clBtnFace);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);

    NavPanelHeader1 = new TNavPanelHeader(this);
    NavPanelHeader1->SetParent(this);
    NavPanelHeader1->SetAlign(ui::alTop);
    NavPanelHeader1->SetHeight(22);
    NavPanelHeader1->SetAlignment(ui::taRightJustify);
    NavPanelHeader1->SetCaption(kMakerLine);
    NavPanelHeader1->Font().SetName("Arial");
    NavPanelHeader1->Font().SetSize(8);
    NavPanelHeader1->Font().SetStyle(ui::fsBold);
    NavPanelHeader1->Font().SetColor(ui::clWhite);

    NavPanelHeader2 = new TNavPanelHeader(this);
    NavPanelHeader2->SetParent(this);
    NavPanelHeader2->SetAlign(ui::alBottom);
    NavPanelHeader2->SetHeight(16);
    NavPanelHeader2->SetAlignment(ui::taCenter);
    NavPanelHeader2->Font().SetName("Arial");
    NavPanelHeader2->Font().SetSize(10);
    NavPanelHeader2->Font().SetStyle(ui::fsBold);
    NavPanelHeader2->Font().SetColor(ui::clWhite);

    Image1 = new ui::TImage(this);
    Image1->SetParent(this);
    Image1->SetAlign(ui::alClient);
    Image1->SetCenter(true);
    Image1->SetStretch(true);
    Image1->Picture().SetGraphic(PaintLandscape(362, 157));

    GradientLabel2 = new TGradientLabel(this);
    GradientLabel2->SetParent(this);
    GradientLabel2->SetBounds(15, 70, 333, 45);
    GradientLabel2->Font().SetName("Trebuchet MS");
    GradientLabel2->Font().SetHeight(-35);
    GradientLabel2->Font().SetStyle(ui::fsBold | ui::fsItalic);
    engrave(GradientLabel2, "Vezorovad Ovedovi", ui::clMaroon, ui::clSilver, 2);

    GradientLabel1 = new TGradientLabel(this);
    GradientLabel1->SetParent(this);
    GradientLabel1->SetBounds(90, 152, 178, 18);
    GradientLabel1->Font().SetName("Arial");
    GradientLabel1->Font().SetHeight(-13);
    GradientLabel1->Font().SetStyle(ui::fsBold);
    GradientLabel1->Font().SetCharset(RUSSIAN_CHARSET);
    engrave(GradientLabel1, "Quillmoor Series", ui::clWhite, ui::clBlack, 1);
    GradientLabel1->Colors().SetHighlight(ui::clBlack);

    FormAnimation1 = new TFormAnimation(this);
    FinishCreate();
}

void TForm3::CreateParams(ui::TCreateParams& params) {
    TForm::CreateParams(params);
    params.ownClassName = L"TForm3";
    // A splash gets no taskbar button of its own.
    params.exStyle |= WS_EX_TOOLWINDOW;
}

}  // namespace vorn
