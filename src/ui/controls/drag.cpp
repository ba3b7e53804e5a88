/*
 * Runs the program's single control-to-control drag from one file-level state record. Begin
 * records the source and captures the mouse, and MouseMove keeps the drag pending until the
 * pointer passes the threshold. Once started, MouseMove sends enter, move and leave DragOver calls
 * to the control under the pointer. MouseUp or Finish ends the drag: an accepting target gets
 * DragDrop, then the source gets DoEndDrag.
 */
#include "ui/controls/drag.h"

#include <cstdlib>
#include <memory>

#include "ui/controls/win_control.h"

namespace ui {

namespace {

// A set source means a drag is pending; started means it passed the threshold; accepted is the
// current target's last answer.
struct DragState {
    TControl* source = nullptr;
    bool started = false;
    POINT start{0, 0};
    int threshold = 5;
    TControl* target = nullptr;
    bool accepted = false;
    HWND captured = nullptr;
    // Where the mouse was last reported, in screen coordinates: the drop
    // goes there, whatever the pointer did since.
    POINT last{0, 0};
    bool moved = false;
    std::unique_ptr<TDragObject> object;
    TDragObject* userObject = nullptr;
} g_drag;

// Targets see the object the source's DoStartDrag supplied, otherwise the source control.
TObject* dragSourceObject() {
    if (g_drag.userObject) return g_drag.userObject;
    return g_drag.source;
}

void setCursorFor(bool accepted) {
    SetCursor(CursorHandle(accepted ? g_drag.source->DragCursor() : crNoDrop));
}

void startDrag() {
    g_drag.started = true;
    g_drag.userObject = nullptr;
    g_drag.source->DoStartDrag(g_drag.userObject);
    if (!g_drag.userObject) g_drag.object = std::make_unique<TDragObject>(g_drag.source);
}

void reset() {
    // Capture is released only if this drag's window still holds it; the reset also brings the
    // threshold back to 5.
    if (g_drag.captured && GetCapture() == g_drag.captured) ReleaseCapture();
    g_drag = DragState{};
}

}  // namespace

void DragControl::Begin(TControl* source, bool immediate, int threshold, POINT start) {
    if (!source || g_drag.source) return;
    g_drag.source = source;
    // A negative threshold takes the system drag distance.
    g_drag.threshold = threshold >= 0 ? threshold : GetSystemMetrics(SM_CXDRAG);
    g_drag.start = start;
    g_drag.captured = source->PaintWindow();
    if (g_drag.captured) SetCapture(g_drag.captured);
    if (immediate) {
        startDrag();
        // An immediate drag asks the control under the press point through DragOver at once.
        MouseMove(g_drag.start);
    }
}

TControl* DragControl::Source() { return g_drag.started ? g_drag.source : nullptr; }
TControl* DragControl::Target() { return g_drag.target; }
bool DragControl::Accepted() { return g_drag.accepted; }
bool DragControl::Active() { return g_drag.source != nullptr; }

TControl* DragControl::ControlAt(POINT screen) {
    HWND window = WindowFromPoint(screen);
    TWinControl* control = nullptr;
    while (window && !(control = TWinControl::FromHandle(window))) window = GetParent(window);
    if (!control) return nullptr;
    // Descend into windowless children.
    const POINT client = control->ScreenToClient(screen);
    TControl* child = control->ControlAtPos(client, false, false);
    return child ? child : control;
}

bool DragControl::MouseMove(POINT screen) {
    if (!g_drag.source) return false;
    g_drag.last = screen;
    g_drag.moved = true;
    if (!g_drag.started) {
        // Both axes must stay under the threshold to keep waiting: with threshold 4 and start
        // (100,100), a move to (103,98) stays pending and one to (104,100) starts the drag.
        if (std::abs(screen.x - g_drag.start.x) < g_drag.threshold &&
            std::abs(screen.y - g_drag.start.y) < g_drag.threshold)
            return false;  // not yet a drag: the source handles the move itself
        startDrag();
    }
    TControl* target = ControlAt(screen);
    if (target != g_drag.target) {
        if (g_drag.target) {
            const POINT p = g_drag.target->ScreenToClient(screen);
            bool ignored = false;
            g_drag.target->DragOver(dragSourceObject(), p.x, p.y, dsDragLeave, ignored);
        }
        g_drag.target = target;
        // Acceptance resets on each target change, so having no target leaves it false and the
        // cursor shows crNoDrop.
        g_drag.accepted = false;
        if (target) {
            const POINT p = target->ScreenToClient(screen);
            target->DragOver(dragSourceObject(), p.x, p.y, dsDragEnter, g_drag.accepted);
        }
    } else if (target) {
        const POINT p = target->ScreenToClient(screen);
        target->DragOver(dragSourceObject(), p.x, p.y, dsDragMove, g_drag.accepted);
    }
    setCursorFor(g_drag.accepted);
    return true;
}

bool DragControl::MouseUp(POINT screen) {
    if (!g_drag.source) return false;
    if (!g_drag.started) {
        reset();
        return false;  // a plain click: the source handles the release itself
    }
    // Brings the target and its acceptance up to the release point before dropping.
    MouseMove(screen);
    Finish(true);
    return true;
}

void DragControl::Finish(bool drop) {
    if (!g_drag.source) return;
    TControl* source = g_drag.source;
    TControl* target = g_drag.target;
    const bool started = g_drag.started;
    const bool accepted = g_drag.accepted;
    TObject* object = dragSourceObject();
    POINT screen = g_drag.last;
    // Without any reported move, the drop uses the pointer's position now.
    if (!g_drag.moved) GetCursorPos(&screen);
    // The state goes first: handlers may start another drag.
    std::unique_ptr<TDragObject> keep = std::move(g_drag.object);
    // State resets before handlers run, since they may start another drag; keep holds the default
    // drag object until Finish returns.
    reset();
    if (!started) return;
    // A cancelled or refused drop only gives the target dsDragLeave, and DoEndDrag then receives a
    // null target at (0,0).
    TControl* dropTarget = drop && accepted ? target : nullptr;
    if (dropTarget) {
        const POINT p = dropTarget->ScreenToClient(screen);
        dropTarget->DragDrop(object, p.x, p.y);
    } else if (target) {
        const POINT p = target->ScreenToClient(screen);
        bool ignored = false;
        target->DragOver(object, p.x, p.y, dsDragLeave, ignored);
    }
    const POINT p = dropTarget ? dropTarget->ScreenToClient(screen) : POINT{0, 0};
    source->DoEndDrag(dropTarget, p.x, p.y);
}

void DragControl::Forget(TControl* control) {
    // A gone target is cleared without a leave call, and the drag goes on.
    if (g_drag.target == control) {
        g_drag.target = nullptr;
        g_drag.accepted = false;
    }
    // A gone source ends the drag with no drop and no DoEndDrag.
    if (g_drag.source == control) reset();
}

}  // namespace ui
