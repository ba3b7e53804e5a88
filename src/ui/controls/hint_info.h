#pragma once
// What the control core shares with the hint manager (ui/forms/hints.h): the
// description of a hint about to show, which the control under the mouse and
// the application may change, and the calls by which the core reports where
// the mouse is. The manager itself lives with the application; the core only
// reports.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "ui/graphics/colors.h"

namespace ui {

class TControl;
class THintWindow;

struct THintInfo {
    // The control the hint is about (the one under the mouse).
    TControl* HintControl = nullptr;
    // The mouse, in HintControl's client coordinates.
    POINT CursorPos{};
    // The hint stays while the mouse stays inside this rectangle (client
    // coordinates of HintControl); leaving it asks for the hint again. Starts
    // as the whole client area; a control made of parts narrows it to the
    // part under the mouse.
    RECT CursorRect{};
    // Top-left corner of the hint window on the screen (below the cursor).
    POINT HintPos{};
    // Lines longer than this many pixels wrap.
    int HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    // The text shown: the short part of the control's Hint.
    std::string HintStr;
    // Milliseconds after which the hint is asked for again while the mouse
    // stays (0: never).
    int ReshowTimeout = 0;
    // Milliseconds the hint stays up (0 or less: until the mouse leaves).
    int HideTimeout = 0;
    // Makes the window this hint shows in; empty means a THintWindow.
    std::function<std::unique_ptr<THintWindow>()> HintWindowClass;
};

// A Hint is "short|long": the part before the first '|' is shown in the hint
// window, the part after it is the long hint (a status line's text). Without
// a '|' both are the whole text.
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);

// Reports from the control core (GUI thread only):
// the mouse moved over `control` (a windowless child or a windowed control),
// to `screen` in screen coordinates;
void HintMouseMoved(TControl* control, POINT screen);
// the mouse left `control`;
void HintMouseLeft(TControl* control);
// a mouse button or a key was pressed: a hint showing goes, and does not
// come back until the mouse moves to another control or part.
void HintCancel();

}  // namespace ui
