/*
 * Paints and configures the gradient header. Setters repaint only on a real change. A style
 * manager gives the header its font and gradient. BroadcastStyleManager passes the manager to
 * child headers and buttons, and each takes it through ParentStyleManagerChanged when it follows
 * its parent. A child header then broadcasts again, so the manager reaches nested headers. Paint
 * fills the gradient, draws the caption and places the image relative to it.
 */
#include "controls/navpane/nav_panel_header.h"

#include <algorithm>

#include "controls/navpane/banded_gradient.h"
#include "controls/navpane/nav_panel_button.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/image_list.h"
#include "ui/graphics/image_list_link.h"

namespace vorn {

namespace {
constexpr int kGradientColours = 32;
}

// Paint fills the whole client area, so the control is opaque and double-buffered. The default
// font (Arial 12, bold, white) matches the style manager's header font, and the default size is
// 225 by 27.
TNavPanelHeader::TNavPanelHeader(ui::TComponent* owner) : ui::TCustomControl(owner) {
    SetOpaque(true);
    SetDoubleBuffered(true);
    Font().SetName("Arial");
    Font().SetSize(12);
    Font().SetStyle(ui::fsBold);
    Font().SetColor(ui::clWhite);
    SetBounds(0, 0, 225, 27);
    styleLink_.OnChange = [this](ui::TObject*) { StyleManagerChanged(); };
}

TNavPanelHeader::~TNavPanelHeader() { ui::LinkImageList(this, images_, nullptr, nullptr); }

void TNavPanelHeader::SetAlignment(ui::TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    Invalidate();
}

void TNavPanelHeader::SetWordWrap(bool value) {
    if (wordWrap_ == value) return;
    wordWrap_ = value;
    Invalidate();
}

void TNavPanelHeader::SetColorFrom(ui::TColor value) {
    if (colorFrom_ == value) return;
    colorFrom_ = value;
    Invalidate();
}

void TNavPanelHeader::SetColorTo(ui::TColor value) {
    if (colorTo_ == value) return;
    colorTo_ = value;
    Invalidate();
}

void TNavPanelHeader::SetImages(ui::TCustomImageList* value) {
    if (ui::LinkImageList(this, images_, value, [this] { Invalidate(); })) Invalidate();
}

void TNavPanelHeader::SetImageIndex(int value) {
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    Invalidate();
}

void TNavPanelHeader::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TCustomControl::Notification(component, operation);
    if (operation != ui::opRemove) return;
    if (ui::ForgetImageList(component, images_)) Invalidate();
}

void TNavPanelHeader::FontChanged() {
    ui::TCustomControl::FontChanged();
    Invalidate();
}

// --- style manager ---

void TNavPanelHeader::LinkManager(TNavPaneStyleManager* value) {
    styleLink_.SetManager(value);
    StyleManagerChanged();
}

// Choosing a manager directly stops following the parent and at once pushes the manager on to the
// children.
void TNavPanelHeader::SetStyleManager(TNavPaneStyleManager* value) {
    if (StyleManager() == value) return;
    parentStyleManager_ = false;
    LinkManager(value);
    BroadcastStyleManager();
}

void TNavPanelHeader::SetParentStyleManager(bool value) {
    if (parentStyleManager_ == value) return;
    parentStyleManager_ = value;
    if (value)
        if (auto* parent = dynamic_cast<TNavPanelHeader*>(Parent())) parent->BroadcastStyleManager();
}

// Unlike the button, the header rebroadcasts even when the manager is already linked, so children
// that started following later still receive it.
void TNavPanelHeader::ParentStyleManagerChanged(ui::TControl* sender, TNavPaneStyleManager* manager) {
    if (sender == this || !parentStyleManager_) return;
    if (manager != StyleManager()) LinkManager(manager);
    BroadcastStyleManager();
}

void TNavPanelHeader::BroadcastStyleManager() {
    for (int i = 0; i < ControlCount(); ++i) {
        ui::TControl* child = Controls(i);
        // Only direct children that are headers or buttons are told; any other control is skipped.
        if (auto* header = dynamic_cast<TNavPanelHeader*>(child))
            header->ParentStyleManagerChanged(this, StyleManager());
        else if (auto* button = dynamic_cast<TNavPanelButton*>(child))
            button->ParentStyleManagerChanged(this, StyleManager());
    }
}

// With no manager the font and gradient stay as they are.
void TNavPanelHeader::StyleManagerChanged() {
    if (!StyleManager()) return;
    Font().Assign(StyleManager()->Fonts().HeaderFont());
    colorFrom_ = StyleManager()->Colors().HeaderColorFrom();
    colorTo_ = StyleManager()->Colors().HeaderColorTo();
    Invalidate();
}

void TNavPanelHeader::SetParent(ui::TWinControl* parent) {
    ui::TCustomControl::SetParent(parent);
    auto* header = dynamic_cast<TNavPanelHeader*>(parent);
    if (header && header->StyleManager()) ParentStyleManagerChanged(header, header->StyleManager());
}

// --- painting ---

bool TNavPanelHeader::HasImage() const { return images_ && imageIndex_ >= 0 && imageIndex_ < images_->Count(); }

void TNavPanelHeader::Paint() {
    ui::TCanvas& canvas = Canvas();
    RECT r = ClientRect();
    const int width = r.right;
    const int height = r.bottom;
    BandedGradientFill(canvas, r, colorFrom_, colorTo_, bdTopToBottom, kGradientColours);

    canvas.SetFont(Font());
    // Without a caption, the height of "Wq" is measured instead.
    const int textHeight = canvas.TextHeight(Caption().empty() ? "Wq" : Caption());
    const bool image = HasImage();
    if (!Caption().empty()) {
        r.left += 4;
        r.right -= 4;
        canvas.Brush().SetStyle(ui::bsClear);
        // DT_VCENTER has no effect together with DT_WORDBREAK. Wrapped text is therefore centred
        // by moving the rectangle down by half the spare height, which centres a single line. With
        // a centred image, the caption also moves up by half the image height to leave room below.
        if (wordWrap_) OffsetRect(&r, 0, (height - textHeight) / 2);
        if (image && alignment_ == ui::taCenter) OffsetRect(&r, 0, -images_->Height() / 2);
        const UINT lines = wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE;
        canvas.DrawText(Caption(), r,
                        ui::AlignmentToDrawText(alignment_) | lines | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        canvas.Brush().SetStyle(ui::bsSolid);
    }
    if (!image) return;
    const int imageWidth = images_->Width();
    const int imageHeight = images_->Height();
    int y = (height - imageHeight) / 2;
    int x = (width - imageWidth) / 2;
    // The image is centred by default. A left-justified caption puts it at the right of the text
    // area, and a right-justified one at the left. For example, width 225 with a caption gives
    // r.right 221, so a 16-pixel image lands at x = 205.
    if (alignment_ == ui::taLeftJustify) x = r.right - imageWidth;
    if (alignment_ == ui::taRightJustify) x = r.left + 4;
    // With a caption the image goes below the text. Single line, height 27, "Wq" 16 high, 16-pixel
    // image: y = (16 + 27) / 2 + 4 = 25, and the clamp then lowers it to 27 - 16 - 4 = 7.
    if (!Caption().empty()) {
        if (wordWrap_)
            y = r.top + textHeight + 4;
        else
            y = (canvas.TextHeight("Wq") + height) / 2 + 4;
    }
    // Keeps at least 4 pixels below the image.
    y = std::min(y, height - imageHeight - 4);
    images_->Draw(canvas, x, y, imageIndex_, true);
}

}  // namespace vorn
