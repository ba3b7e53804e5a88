#include "app/form3.h"

#include "app/splash_picture.h"
#include "controls/decor/jv_form_animation.h"
#include "controls/decor/jvg_label.h"
#include "controls/navpane/nav_panel_button.h"
#include "controls/navpane/nav_panel_header.h"
#include "ui/stdctrls/image.h"

namespace vorn {

TForm3* Form3 = nullptr;

namespace {
constexpr char kMakerLine[] = "Kormet Studio presents  ";

void engrave(TJvgLabel* label, const std::string& caption, ui::TColor text, ui::TColor shadow, int shadowDepth) {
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

    JvNavPanelHeader1 = new TJvNavPanelHeader(this);
    JvNavPanelHeader1->SetParent(this);
    JvNavPanelHeader1->SetAlign(ui::alTop);
    JvNavPanelHeader1->SetHeight(22);
    JvNavPanelHeader1->SetAlignment(ui::taRightJustify);
    JvNavPanelHeader1->SetCaption(kMakerLine);
    JvNavPanelHeader1->Font().SetName("Arial");
    JvNavPanelHeader1->Font().SetSize(8);
    JvNavPanelHeader1->Font().SetStyle(ui::fsBold);
    JvNavPanelHeader1->Font().SetColor(ui::clWhite);

    JvNavPanelHeader2 = new TJvNavPanelHeader(this);
    JvNavPanelHeader2->SetParent(this);
    JvNavPanelHeader2->SetAlign(ui::alBottom);
    JvNavPanelHeader2->SetHeight(16);
    JvNavPanelHeader2->SetAlignment(ui::taCenter);
    JvNavPanelHeader2->Font().SetName("Arial");
    JvNavPanelHeader2->Font().SetSize(10);
    JvNavPanelHeader2->Font().SetStyle(ui::fsBold);
    JvNavPanelHeader2->Font().SetColor(ui::clWhite);

    Image1 = new ui::TImage(this);
    Image1->SetParent(this);
    Image1->SetAlign(ui::alClient);
    Image1->SetCenter(true);
    Image1->SetStretch(true);
    Image1->Picture().SetGraphic(PaintLandscape(362, 157));

    JvgLabel2 = new TJvgLabel(this);
    JvgLabel2->SetParent(this);
    JvgLabel2->SetBounds(15, 70, 333, 45);
    JvgLabel2->Font().SetName("Trebuchet MS");
    JvgLabel2->Font().SetHeight(-35);
    JvgLabel2->Font().SetStyle(ui::fsBold | ui::fsItalic);
    engrave(JvgLabel2, "Vezorovad Ovedovi", ui::clMaroon, ui::clSilver, 2);

    JvgLabel1 = new TJvgLabel(this);
    JvgLabel1->SetParent(this);
    JvgLabel1->SetBounds(90, 152, 178, 18);
    JvgLabel1->Font().SetName("Arial");
    JvgLabel1->Font().SetHeight(-13);
    JvgLabel1->Font().SetStyle(ui::fsBold);
    JvgLabel1->Font().SetCharset(RUSSIAN_CHARSET);
    engrave(JvgLabel1, "Quillmoor Series", ui::clWhite, ui::clBlack, 1);
    JvgLabel1->Colors().SetHighlight(ui::clBlack);

    JvFormAnimation1 = new TJvFormAnimation(this);
    FinishCreate();
}

void TForm3::CreateParams(ui::TCreateParams& params) {
    TForm::CreateParams(params);
    params.ownClassName = L"TForm3";
    // A splash gets no taskbar button of its own.
    params.exStyle |= WS_EX_TOOLWINDOW;
}

}  // namespace vorn
