#pragma once
// TTaskPaneControl: the base of the task pane's custom-drawn controls. It
// tracks a draw state (mouse over, pressed, focused), repaints on the
// notifications chosen in its redraw triggers, and can be locked so that a
// batch of changes repaints once.
#include "ui/controls/win_control.h"

namespace vorn {

enum TTaskDrawStateFlag : unsigned {
    dsDefault = 1u << 0,
    dsHighlight = 1u << 1,  // the mouse is inside
    dsClicked = 1u << 2,    // the left button went down on it (or a checked item)
    dsFocused = 1u << 3,    // keyboard focus (or, for an item, the hot item)
};
using TTaskDrawState = unsigned;

// The notifications that repaint the whole control when in RedrawTriggers.
enum TTaskRedrawFlag : unsigned {
    rfCaptionChanged = 1u << 0,
    rfBorderChanged = 1u << 1,
    rfEnabledChanged = 1u << 2,
    rfFocusChanged = 1u << 3,
    rfMouseDown = 1u << 4,
    rfMouseEnter = 1u << 5,
    rfMouseLeave = 1u << 6,
    rfMouseMove = 1u << 7,
    rfMouseUp = 1u << 8,
    rfParentColorChanged = 1u << 9,
    rfParentFontChanged = 1u << 10,
    rfPosChanged = 1u << 11,
    rfSizeChanged = 1u << 12,
};
using TTaskRedrawTriggers = unsigned;

class TTaskPaneControl : public ui::TCustomControl {
public:
    explicit TTaskPaneControl(ui::TComponent* owner);

    TTaskDrawState DrawState() const { return drawState_; }
    TTaskRedrawTriggers RedrawTriggers() const { return redrawTriggers_; }
    void SetRedrawTriggers(TTaskRedrawTriggers value) { redrawTriggers_ = value; }

    // While locked, redraw requests are dropped; unlocking redraws once.
    bool IsLocked() const { return locked_; }
    void BeginUpdate();
    void EndUpdate();

    // Repaints the whole control unless locked.
    virtual void InternalRedraw();

    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void MouseMove(ui::TShiftState shift, int x, int y) override;
    void MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void DoEnter() override;
    void DoExit() override;

protected:
    void SetDrawState(TTaskDrawState state) { drawState_ = state; }
    void AddDrawState(TTaskDrawState flags) { drawState_ |= flags; }
    void RemoveDrawState(TTaskDrawState flags) { drawState_ &= ~flags; }
    // Repaints when `trigger` is one of the redraw triggers.
    void RedrawOn(TTaskRedrawFlag trigger);
    // Runs when the lock is released, before the redraw.
    virtual void Unlocked() {}

    void TextChanged() override;
    void EnabledChanged() override;
    void ParentColorChanged() override;
    void ParentFontChanged() override;
    void Resize() override;
    void Moved() override;

private:
    TTaskDrawState drawState_ = dsDefault;
    TTaskRedrawTriggers redrawTriggers_ = rfCaptionChanged | rfEnabledChanged | rfFocusChanged | rfMouseDown |
                                          rfMouseEnter | rfMouseLeave | rfMouseUp | rfParentColorChanged;
    bool locked_ = false;
    bool leftPressed_ = false;
};

}  // namespace vorn
