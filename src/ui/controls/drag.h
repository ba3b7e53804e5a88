#pragma once
// Dragging one control onto another inside the program: the source starts a
// drag (at once, or after the mouse moved a threshold with the left button
// held), targets are asked whether they accept it as the mouse passes over
// them, and the one under the mouse at the release receives the drop.
#include <windows.h>

#include "ui/core/object.h"

namespace ui {

class TControl;

class TDragObject : public TObject {
public:
    explicit TDragObject(TControl* control) : control_(control) {}
    TControl* Control() const { return control_; }

private:
    TControl* control_;
};

// The one drag of the program (there is one mouse).
class DragControl {
public:
    // `start` is where the mouse was pressed, in screen coordinates.
    static void Begin(TControl* source, bool immediate, int threshold, POINT start);
    // The control being dragged, once the drag has really started.
    static TControl* Source();
    // The target the mouse is over and whether it accepts the drop.
    static TControl* Target();
    static bool Accepted();
    // Ends the drag: with `drop`, an accepting target receives the drop.
    static void Finish(bool drop);
    // A control that goes away stops being source or target.
    static void Forget(TControl* control);

    // Mouse input while a drag is pending or running, in screen coordinates;
    // true when the drag used the message.
    static bool MouseMove(POINT screen);
    static bool MouseUp(POINT screen);
    static bool Active();

    // The control under a screen point, windowless children included.
    static TControl* ControlAt(POINT screen);
};

}  // namespace ui
