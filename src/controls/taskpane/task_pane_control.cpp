/*
 * Gives task pane controls one shared redraw path. The control is opaque and double-buffered.
 * Mouse, focus, text, enabled, parent colour and font, size and move events first update the
 * dsHighlight, dsClicked and dsFocused draw-state flags where they apply, then call RedrawOn with
 * their trigger. RedrawOn invalidates only when that trigger is among redrawTriggers_ and the
 * control is not locked. BeginUpdate locks; EndUpdate calls Unlocked and then redraws once.
 */
#include "controls/taskpane/task_pane_control.h"

namespace vorn {

TTaskPaneControl::TTaskPaneControl(ui::TComponent* owner) : ui::TCustomControl(owner) {
    SetOpaque(true);
    SetDoubleBuffered(true);
}

// A flag, not a counter: the first EndUpdate unlocks, however many BeginUpdate calls came before
// it.
void TTaskPaneControl::BeginUpdate() { locked_ = true; }

void TTaskPaneControl::EndUpdate() {
    // An EndUpdate without a lock does nothing, not even a redraw.
    if (!locked_) return;
    locked_ = false;
    Unlocked();
    InternalRedraw();
}

void TTaskPaneControl::InternalRedraw() {
    // While locked, invalidation is dropped; EndUpdate makes up for it.
    if (!locked_) Invalidate();
}

void TTaskPaneControl::RedrawOn(TTaskRedrawFlag trigger) {
    if (redrawTriggers_ & trigger) InternalRedraw();
}

void TTaskPaneControl::MouseEnter() {
    AddDrawState(dsHighlight);
    RedrawOn(rfMouseEnter);
    ui::TCustomControl::MouseEnter();
}

void TTaskPaneControl::MouseLeave() {
    RemoveDrawState(dsHighlight);
    RedrawOn(rfMouseLeave);
    ui::TCustomControl::MouseLeave();
}

void TTaskPaneControl::MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    ui::TCustomControl::MouseDown(button, shift, x, y);
    // Only the left button sets the pressed state and takes focus.
    if (button != ui::mbLeft) return;
    leftPressed_ = true;
    if (!Focused() && CanFocus()) SetFocus();
    AddDrawState(dsClicked);
    RedrawOn(rfMouseDown);
}

void TTaskPaneControl::MouseMove(ui::TShiftState shift, int x, int y) {
    ui::TCustomControl::MouseMove(shift, x, y);
    RedrawOn(rfMouseMove);
}

void TTaskPaneControl::MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    ui::TCustomControl::MouseUp(button, shift, x, y);
    // A left release without a left press on this control is ignored.
    if (button != ui::mbLeft || !leftPressed_) return;
    leftPressed_ = false;
    RemoveDrawState(dsClicked);
    RedrawOn(rfMouseUp);
    // A press that ended over a sibling of ours: that one never saw the
    // mouse come in while we held it.
    POINT cursor{};
    GetCursorPos(&cursor);
    // The window under the cursor is checked; if it is another task pane control that has not seen
    // the mouse enter, it is given its MouseEnter.
    if (auto* other = dynamic_cast<TTaskPaneControl*>(FromHandle(WindowFromPoint(cursor)));
        other && other != this && !other->MouseInControl())
        other->MouseEnter();
}

void TTaskPaneControl::DoEnter() {
    AddDrawState(dsFocused);
    RedrawOn(rfFocusChanged);
    ui::TCustomControl::DoEnter();
}

void TTaskPaneControl::DoExit() {
    // Leaving focus also clears a press that was never released here.
    RemoveDrawState(dsFocused | dsClicked);
    RedrawOn(rfFocusChanged);
    ui::TCustomControl::DoExit();
}

void TTaskPaneControl::TextChanged() { RedrawOn(rfCaptionChanged); }
void TTaskPaneControl::EnabledChanged() {
    // The window is enabled or disabled only once a handle exists.
    if (HandleAllocated()) EnableWindow(Handle(), Enabled());
    RedrawOn(rfEnabledChanged);
}

void TTaskPaneControl::ParentColorChanged() {
    ui::TCustomControl::ParentColorChanged();
    RedrawOn(rfParentColorChanged);
}

void TTaskPaneControl::ParentFontChanged() {
    ui::TCustomControl::ParentFontChanged();
    RedrawOn(rfParentFontChanged);
}

void TTaskPaneControl::Resize() {
    ui::TCustomControl::Resize();
    RedrawOn(rfSizeChanged);
}

void TTaskPaneControl::Moved() {
    ui::TCustomControl::Moved();
    RedrawOn(rfPosChanged);
}

}  // namespace vorn
