/*
 * Base of the custom-drawn controls. Mouse and focus events update the draw-state flags, and each
 * notification becomes a repaint only when its flag is set in redrawTriggers_. All repaints go
 * through InternalRedraw, which does nothing while BeginUpdate's lock is held. EndUpdate releases
 * the lock, calls Unlocked, then repaints once.
 */
#include "controls/taskpane/xp_custom_control.h"

namespace vorn {

TJvXPCustomControl::TJvXPCustomControl(ui::TComponent* owner) : ui::TCustomControl(owner) {
    SetOpaque(true);
    SetDoubleBuffered(true);
}

void TJvXPCustomControl::BeginUpdate() { locked_ = true; }

// The lock is a single bool, not a count. A nested BeginUpdate/EndUpdate pair therefore unlocks at
// the first EndUpdate, and an EndUpdate with no lock held does nothing.
void TJvXPCustomControl::EndUpdate() {
    if (!locked_) return;
    locked_ = false;
    Unlocked();
    InternalRedraw();
}

void TJvXPCustomControl::InternalRedraw() {
    if (!locked_) Invalidate();
}

void TJvXPCustomControl::RedrawOn(TJvXPRedrawFlag trigger) {
    if (redrawTriggers_ & trigger) InternalRedraw();
}

void TJvXPCustomControl::MouseEnter() {
    AddDrawState(dsHighlight);
    RedrawOn(rfMouseEnter);
    ui::TCustomControl::MouseEnter();
}

void TJvXPCustomControl::MouseLeave() {
    RemoveDrawState(dsHighlight);
    RedrawOn(rfMouseLeave);
    ui::TCustomControl::MouseLeave();
}

void TJvXPCustomControl::MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    ui::TCustomControl::MouseDown(button, shift, x, y);
    // Only the left button changes state. The control takes focus when it can, before it is marked
    // clicked.
    if (button != ui::mbLeft) return;
    leftPressed_ = true;
    if (!Focused() && CanFocus()) SetFocus();
    AddDrawState(dsClicked);
    RedrawOn(rfMouseDown);
}

void TJvXPCustomControl::MouseMove(ui::TShiftState shift, int x, int y) {
    ui::TCustomControl::MouseMove(shift, x, y);
    RedrawOn(rfMouseMove);
}

void TJvXPCustomControl::MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    ui::TCustomControl::MouseUp(button, shift, x, y);
    // A left release that follows no left press on this control is ignored.
    if (button != ui::mbLeft || !leftPressed_) return;
    leftPressed_ = false;
    RemoveDrawState(dsClicked);
    RedrawOn(rfMouseUp);
    // A press that ended over a sibling of ours: that one never saw the
    // mouse come in while we held it.
    POINT cursor{};
    GetCursorPos(&cursor);
    // The cast fails for windows that are not TJvXPCustomControl, and nothing happens then.
    if (auto* other = dynamic_cast<TJvXPCustomControl*>(FromHandle(WindowFromPoint(cursor)));
        other && other != this && !other->MouseInControl())
        other->MouseEnter();
}

void TJvXPCustomControl::DoEnter() {
    AddDrawState(dsFocused);
    RedrawOn(rfFocusChanged);
    ui::TCustomControl::DoEnter();
}

void TJvXPCustomControl::DoExit() {
    // Losing focus also clears dsClicked, so a press cut short by a focus change is no longer
    // drawn pressed.
    RemoveDrawState(dsFocused | dsClicked);
    RedrawOn(rfFocusChanged);
    ui::TCustomControl::DoExit();
}

void TJvXPCustomControl::TextChanged() { RedrawOn(rfCaptionChanged); }
void TJvXPCustomControl::EnabledChanged() {
    // Keeps the window's own enabled state in step with Enabled() once a handle exists.
    if (HandleAllocated()) EnableWindow(Handle(), Enabled());
    RedrawOn(rfEnabledChanged);
}

void TJvXPCustomControl::ParentColorChanged() {
    ui::TCustomControl::ParentColorChanged();
    RedrawOn(rfParentColorChanged);
}

void TJvXPCustomControl::ParentFontChanged() {
    ui::TCustomControl::ParentFontChanged();
    RedrawOn(rfParentFontChanged);
}

void TJvXPCustomControl::Resize() {
    ui::TCustomControl::Resize();
    RedrawOn(rfSizeChanged);
}

void TJvXPCustomControl::Moved() {
    ui::TCustomControl::Moved();
    RedrawOn(rfPosChanged);
}

}  // namespace vorn
