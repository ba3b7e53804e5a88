/*
 * Draws the navigation-pane button and keeps its settings. Setters store a value and repaint only
 * when it changed. The button takes colours and fonts from a TNavPaneStyleManager, either one set
 * on it directly or one a parent TNavPanelHeader pushes down through ParentStyleManagerChanged.
 * Paint picks a gradient pair from the button's state, then draws the image, the caption and a
 * separator line over it.
 */
#include "controls/navpane/nav_panel_button.h"

#include "controls/navpane/banded_gradient.h"
#include "controls/navpane/nav_panel_header.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/image_list.h"
#include "ui/graphics/image_list_link.h"

namespace vorn {

namespace {
constexpr int kGradientColours = 32;
}

// The font starts as the screen's icon font in bold, and the hot-track font copies it before its
// change handler is attached, so that first copy asks for no repaint. The default size is 125 by
// 28.
TNavPanelButton::TNavPanelButton(ui::TComponent* owner) : TCustomGraphicButton(owner) {
    AssignIconFont(Font());
    Font().SetStyle(ui::fsBold);
    hotTrackFont_.Assign(Font());
    hotTrackFont_.SetStyle(ui::fsBold);
    colors_.OnChange = [this](ui::TObject*) { Invalidate(); };
    hotTrackFont_.OnChange = [this](ui::TObject*) { Invalidate(); };
    styleLink_.OnChange = [this](ui::TObject*) { StyleManagerChanged(); };
    SetBounds(0, 0, 125, 28);
}

// Makes the same LinkImageList call as SetImages, with a null list and no callback, so the button
// stops following images_ before it goes.
TNavPanelButton::~TNavPanelButton() { ui::LinkImageList(this, images_, nullptr, nullptr); }

// Applies the options to the hot-track font at once, so clearing a preserve option copies that
// attribute from Font() straight away.
void TNavPanelButton::SetHotTrackFontOptions(THotTrackFontOptions value) {
    if (hotTrackFontOptions_ == value) return;
    hotTrackFontOptions_ = value;
    FollowFont(hotTrackFont_, Font(), hotTrackFontOptions_);
    Invalidate();
}

void TNavPanelButton::SetImages(ui::TCustomImageList* value) {
    if (ui::LinkImageList(this, images_, value, [this] { Invalidate(); })) Invalidate();
}

void TNavPanelButton::SetImageIndex(int value) {
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    Invalidate();
}

void TNavPanelButton::FontChanged() {
    TCustomGraphicButton::FontChanged();
    FollowFont(hotTrackFont_, Font(), hotTrackFontOptions_);
    Invalidate();
}

// ForgetImageList gets images_ by reference; when it reports a match, the button repaints.
void TNavPanelButton::Notification(ui::TComponent* component, ui::TOperation operation) {
    TCustomGraphicButton::Notification(component, operation);
    if (operation != ui::opRemove) return;
    if (ui::ForgetImageList(component, images_)) Invalidate();
}

// --- style manager ---

void TNavPanelButton::LinkManager(TNavPaneStyleManager* value) {
    styleLink_.SetManager(value);
    StyleManagerChanged();
}

// Choosing a manager directly ends following the parent header's manager.
void TNavPanelButton::SetStyleManager(TNavPaneStyleManager* value) {
    if (StyleManager() == value) return;
    parentStyleManager_ = false;
    LinkManager(value);
}

// Turning following back on asks the parent to broadcast, if the parent is a header. That
// broadcast reaches this button's ParentStyleManagerChanged.
void TNavPanelButton::SetParentStyleManager(bool value) {
    if (parentStyleManager_ == value) return;
    parentStyleManager_ = value;
    if (value)
        if (auto* parent = dynamic_cast<TNavPanelHeader*>(Parent())) parent->BroadcastStyleManager();
}

void TNavPanelButton::ParentStyleManagerChanged(ui::TControl* sender, TNavPaneStyleManager* manager) {
    // Ignores its own broadcasts, any broadcast while not following the parent, and a manager that
    // is already linked.
    if (sender == this || !parentStyleManager_ || manager == StyleManager()) return;
    LinkManager(manager);
}

// With no manager the current colours and fonts stay as they are. Otherwise the colours, both
// fonts and the hot-track options are copied from the manager.
void TNavPanelButton::StyleManagerChanged() {
    if (!StyleManager()) return;
    colors_.Assign(StyleManager()->Colors());
    Font().Assign(StyleManager()->Fonts().NavPanelFont());
    hotTrackFont_.Assign(StyleManager()->Fonts().NavPanelHotTrackFont());
    hotTrackFontOptions_ = StyleManager()->Fonts().NavPanelHotTrackFontOptions();
    Invalidate();
}

// Takes the manager only when the new parent is a header that already has one; any other parent
// leaves the link alone.
void TNavPanelButton::SetParent(ui::TWinControl* parent) {
    TCustomGraphicButton::SetParent(parent);
    auto* header = dynamic_cast<TNavPanelHeader*>(parent);
    if (header && header->StyleManager()) ParentStyleManagerChanged(header, header->StyleManager());
}

// --- painting ---

void TNavPanelButton::Paint() {
    ui::TCanvas& canvas = Canvas();
    RECT r = ClientRect();
    const bool hot = HotTrack() && MouseOver();
    ui::TColor from = colors_.ButtonColorFrom();
    ui::TColor to = colors_.ButtonColorTo();
    // Hot and pushed uses the selected pair reversed, hot alone the hot pair, Down the selected
    // pair, and pushed without the mouse over the reversed selected pair. Any other state keeps
    // the normal pair.
    if (hot && Pushed()) {
        from = colors_.ButtonSelectedColorTo();
        to = colors_.ButtonSelectedColorFrom();
    } else if (hot) {
        from = colors_.ButtonHotColorFrom();
        to = colors_.ButtonHotColorTo();
    } else if (Down()) {
        from = colors_.ButtonSelectedColorFrom();
        to = colors_.ButtonSelectedColorTo();
    } else if (Pushed()) {
        from = colors_.ButtonSelectedColorTo();
        to = colors_.ButtonSelectedColorFrom();
    }
    BandedGradientFill(canvas, r, from, to, bdTopToBottom, kGradientColours);

    // The image sits 4 pixels from the left and is centred vertically: a 16-pixel image on a
    // 28-pixel button lands at y = 6. The caption then starts after the image plus 4.
    InflateRect(&r, -4, -4);
    if (images_ && imageIndex_ >= 0 && imageIndex_ < images_->Count()) {
        images_->Draw(canvas, 4, (Height() - images_->Height()) / 2, imageIndex_, true);
        r.left += images_->Width() + 4;
    }
    if (!Caption().empty()) {
        // The hot-track font is used only while hot and not pushed.
        canvas.SetFont(hot && !Pushed() ? hotTrackFont_ : Font());
        canvas.Brush().SetStyle(ui::bsClear);
        canvas.DrawText(Caption(), r, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        canvas.Brush().SetStyle(ui::bsSolid);
    }
    if (colors_.ButtonSeparatorColor() != ui::clNone) {
        // The line runs along the top row for a bottom-aligned button and along the bottom row
        // otherwise. LineTo stops short of its end point, hence Width() + 1.
        const int row = Align() == ui::alBottom ? 0 : Height() - 1;
        canvas.Pen().SetColor(colors_.ButtonSeparatorColor());
        canvas.MoveTo(0, row);
        canvas.LineTo(Width() + 1, row);
    }
}

}  // namespace vorn
