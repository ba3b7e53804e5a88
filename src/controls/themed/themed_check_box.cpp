/*
 * A themed check box painted from three cached 13 x 13 box faces built from colors_: normal, hover
 * and pressed. Paint fills the background and draws the box from the normal and hover faces at
 * OverLevel. It adds the pressed face at ClickLevel and the tinted check mark, copies the result
 * to the canvas, then draws the caption, border lines and focus rectangle. The mouse handlers set
 * the over and down flags and start fades whose levels Paint reads. A colour change rebuilds the
 * faces, and each setter repaints only when its value changes.
 */
#include "controls/themed/themed_check_box.h"

#include "controls/themed/check_glyph.h"
#include "ui/graphics/canvas.h"

namespace vorn {

namespace {
constexpr int kBoxSize = 13;

// Draws the box outline of the normal and hover faces.
void outline(ui::TBitmap& face, ui::TColor color) {
    ui::TCanvas& canvas = face.Canvas();
    canvas.Pen().SetColor(color);
    canvas.Pen().SetStyle(ui::psSolid);
    canvas.Brush().SetStyle(ui::bsClear);
    // With a clear brush only the outline is drawn, around the whole face.
    canvas.Rectangle(0, 0, kBoxSize, kBoxSize);
}
}  // namespace

TThemedCheckBox::TThemedCheckBox(ui::TComponent* owner) : TThemedCustomControl(owner) {
    // The default size is 130 x 17, and the position is unchanged.
    SetBounds(Left(), Top(), 130, 17);
    // Colour changes rebuild the faces, which also invalidates; repaint-only changes just
    // invalidate.
    colors_.OnChange = [this](ui::TObject*) { UpdateBitmaps(); };
    colors_.OnRepaint = [this](ui::TObject*) { Invalidate(); };
    // The faces are built here so that the first Paint has them.
    UpdateBitmaps();
}

// The fade timer is stopped before the control goes away.
TThemedCheckBox::~TThemedCheckBox() { StopFadeTimer(); }

template <typename T>
void TThemedCheckBox::setAndRepaint(T& field, T value) {
    if (field == value) return;
    field = value;
    Invalidate();
}

void TThemedCheckBox::SetChecked(bool value) { setAndRepaint(checked_, value); }
void TThemedCheckBox::SetCheckColor(ui::TColor value) { setAndRepaint(checkColor_, value); }
void TThemedCheckBox::SetBorderLines(TBorderLines value) { setAndRepaint(borderLines_, value); }
void TThemedCheckBox::SetBorderLinesColor(ui::TColor value) { setAndRepaint(borderLinesColor_, value); }
void TThemedCheckBox::SetHotTrack(bool value) { setAndRepaint(hotTrack_, value); }
void TThemedCheckBox::SetSpacing(int value) { setAndRepaint(spacing_, value); }
void TThemedCheckBox::SetShowFocusRect(bool value) { setAndRepaint(showFocusRect_, value); }
void TThemedCheckBox::SetGradientBorder(bool value) { setAndRepaint(gradientBorder_, value); }

RECT TThemedCheckBox::BoxRect() const {
    // Height 17 gives top = 1, so the box spans rows 1 to 14. Dividing by 4 rather than 2 puts the
    // box above centre on taller controls; height 33 gives top = 5.
    const int top = (Height() - kBoxSize) / 4;
    return {1, top, 1 + kBoxSize, top + kBoxSize};
}

void TThemedCheckBox::ToggleChecked() {
    SetChecked(!checked_);
    // OnClick fires after every toggle, including toggles that come from Click.
    ui::fire(OnClick, this);
}

void TThemedCheckBox::Click() { ToggleChecked(); }

void TThemedCheckBox::UpdateBitmaps() {
    const RECT whole{0, 0, kBoxSize, kBoxSize};
    DrawGradient(normalFace_, whole, colors_.DefaultFrom(), gtFromTopLeft, colors_.DefaultTo());
    outline(normalFace_, colors_.BorderColor());
    DrawGradient(hoverFace_, whole, colors_.OverFrom(), gtFromTopLeft, colors_.OverTo());
    outline(hoverFace_, colors_.BorderColor());
    // The pressed face gets no outline. It is later blended inset into the box, so the outline of
    // the normal or hover face stays visible.
    DrawGradient(pressedFace_, whole, colors_.ClickedFrom(), gtFromTopLeft, colors_.ClickedTo());
    Invalidate();
}

void TThemedCheckBox::Paint() {
    const RECT client = ClientRect();
    // An empty client area returns before the work bitmap is resized.
    if (client.right <= 0 || client.bottom <= 0) return;
    work_.SetSize(client.right, client.bottom);
    {
        ui::TCanvas& canvas = work_.Canvas();
        canvas.Brush().SetStyle(ui::bsSolid);
        canvas.Brush().SetColor(Color());
        canvas.FillRect(client);
    }
    RECT box = BoxRect();
    CopyAndBlend(work_, normalFace_, hoverFace_, 0, box, OverLevel());
    if (ClickLevel() > 0) {
        // The inset is 2 pixels with a gradient border and 1 otherwise. Box is restored
        // afterwards, so the check mark is placed from the full box, and the level is capped at
        // 100.
        const int inset = gradientBorder_ ? 2 : 1;
        InflateRect(&box, -inset, -inset);
        BlendBitmap(work_, pressedFace_, box, std::min(ClickLevel(), 100));
        InflateRect(&box, inset, inset);
    }
    if (checked_) {
        ui::TBitmap glyph;
        // The glyph is loaded again on each paint while checked. It is tinted with checkColor_, or
        // gray when disabled, and drawn 2 pixels in from the box's corner.
        LoadCheckGlyph(glyph);
        TintBitmap(glyph, Enabled() ? checkColor_ : ui::clGray);
        glyph.SetTransparent(true);
        work_.Canvas().Draw(box.left + 2, box.top + 2, glyph);
    }
    // Caption, border lines and focus rectangle are drawn straight onto the control's canvas,
    // after the work bitmap is copied.
    Canvas().Draw(0, 0, work_);
    DrawCaption(client);
    DrawBorderLines(client);
    if (Focused() && showFocusRect_) Canvas().DrawFocusRect(client);
}

void TThemedCheckBox::DrawCaption(const RECT& client) {
    if (!ShowCaption()) return;
    RECT text = client;
    // The text starts spacing_ + 16 pixels from the left, which clears the box at columns 1 to 14.
    // Nothing is drawn when no width is left.
    text.left += spacing_ + 16;
    if (text.left >= text.right) return;
    ui::TFont font;
    font.Assign(Font());
    // The hot-track colour goes on a copy of the font, so the control's Font is unchanged.
    if (hotTrack_ && MouseInControl()) font.SetColor(colors_.HotTrack());
    Canvas().Brush().SetStyle(ui::bsClear);
    DrawShadowText(Canvas(), Caption(), font, colors_.TextShadow(), TextShadow(),
                   TextFormatFor(ui::taLeftJustify, false), text, Enabled());
}

void TThemedCheckBox::DrawBorderLines(const RECT& client) {
    if (!borderLines_) return;
    ui::TCanvas& canvas = Canvas();
    canvas.Pen().SetColor(borderLinesColor_);
    canvas.Pen().SetStyle(ui::psSolid);
    auto line = [&](int x1, int y1, int x2, int y2) {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    const int l = client.left, t = client.top, r = client.right, b = client.bottom;
    if (borderLines_ & blTop) line(l, t, r, t);
    if (borderLines_ & blBottom) line(l, b - 1, r, b - 1);
    if (borderLines_ & blLeft) line(l, t, l, b);
    // The bottom and right lines use b - 1 and r - 1 so they fall inside the client area.
    if (borderLines_ & blRight) line(r - 1, t, r - 1, b);
}

void TThemedCheckBox::FocusChanged() { Invalidate(); }
void TThemedCheckBox::Resized() { Invalidate(); }

void TThemedCheckBox::MouseEntered() {
    TThemedCustomControl::MouseEntered();
    SetOver(true);
    StartFade(stepFadeIn);
}

void TThemedCheckBox::MouseLeft() {
    TThemedCustomControl::MouseLeft();
    SetOver(false);
    // Leaving also clears the down flag, so a press dragged out of the box is no longer drawn
    // pressed.
    SetDown(false);
    StartFade(stepFadeOut);
}

void TThemedCheckBox::LeftButtonDown() {
    TThemedCustomControl::LeftButtonDown();
    SetDown(true);
    StartFade(stepFadeIn);
}

void TThemedCheckBox::LeftButtonUp() {
    TThemedCustomControl::LeftButtonUp();
    // A release that follows no press is ignored; otherwise the box fades back toward the hover
    // face.
    if (!Down()) return;
    SetDown(false);
    StartFade(stepFadeIn);
}

}  // namespace vorn
