/*
 * Builds a borderless, screen-centred splash window in code: a header bar docked at the top and
 * one at the bottom, a painted landscape filling the space between them, two engraved labels over
 * it, and three small pictures that stay hidden. Both labels get their common recessed look from
 * the engrave helper. ShowAtOnce shows and paints the window immediately and records the tick
 * count. CreateParams gives the window its own class name and a tool-window style.
 */
#include "app/form3.h"

#include "app/header_bar.h"
#include "app/splash_picture.h"
#include "controls/decor/form_animation.h"
#include "controls/decor/gradient_label.h"
#include "controls/navpane/nav_panel_button.h"
#include "controls/navpane/nav_panel_header.h"
#include "ui/graphics/icon.h"
#include "ui/stdctrls/image.h"

namespace vorn {

// Set by the program entry point to the splash it creates; null until then.
TForm3* Form3 = nullptr;

namespace {
constexpr char kMakerLine[] = "Kormet Studio presents  ";

// Uses the same recessed style for passive, active and disabled so the label looks alike in every
// state; callers choose only the caption, colours and shadow depth.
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
    // The top bar takes 22 pixels and the bottom bar 16, so 195 leaves 157 rows for Image1, the
    // height its landscape is painted at.
    SetClientSize(362, 195);
    SetPosition(ui::poScreenCenter);
    SetColor(ui::clBtnFace);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);

    // The form has an owner, so AddHeaderBar makes that owner, not the form, own both bars.
    NavPanelHeader1 = AddHeaderBar(this, ui::alTop, 22, kMakerLine, 8);
    NavPanelHeader1->SetAlignment(ui::taRightJustify);
    NavPanelHeader2 = AddHeaderBar(this, ui::alBottom, 16, "", 10);
    NavPanelHeader2->SetAlignment(ui::taCenter);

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
    // Set after engrave, which does not touch the highlight colour.
    GradientLabel1->Colors().SetHighlight(ui::clBlack);

    // The program icon twice and a small landscape between them.
    auto addSmallPicture = [this](int left, int top, int width, int height) {
        auto* image = new ui::TImage(this);
        image->SetParent(this);
        image->SetBounds(left, top, width, height);
        // Created hidden, and nothing in this file shows them.
        image->SetVisible(false);
        return image;
    };
    ui::TIcon icon;
    icon.LoadFromResourceName(GetModuleHandleW(nullptr), "MAINICON", 32);
    Image2 = addSmallPicture(6, 159, 32, 32);
    Image3 = addSmallPicture(160, 153, 42, 40);
    Image4 = addSmallPicture(324, 159, 32, 32);
    // A failed icon load leaves a null handle, and the two side pictures then stay empty.
    if (icon.Handle()) {
        Image2->Picture().Assign(icon);
        Image4->Picture().Assign(icon);
    }
    Image3->Picture().SetGraphic(PaintLandscape(42, 40));

    FormAnimation1 = new TFormAnimation(this);
    FinishCreate();
}

void TForm3::ShowAtOnce() {
    Show();
    // UpdateWindow sends the paint directly instead of queuing it, so the splash is drawn before
    // any message loop runs.
    UpdateWindow(Handle());
    shownTick_ = GetTickCount();
}

// The base parameters come first, and the class name and tool-window style are laid over them.
void TForm3::CreateParams(ui::TCreateParams& params) {
    TForm::CreateParams(params);
    params.ownClassName = L"TForm3";
    // A splash gets no taskbar button of its own.
    params.exStyle |= WS_EX_TOOLWINDOW;
}

}  // namespace vorn
