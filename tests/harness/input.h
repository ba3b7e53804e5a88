#pragma once
// Real mouse and keyboard messages sent to a window, as the system would
// deliver them (client coordinates, key state in wParam).
#include <windows.h>

namespace harness {

enum class Button { Left, Right, Middle };

void mouseMove(HWND window, int x, int y, WPARAM keys = 0);
void mouseDown(HWND window, int x, int y, Button button = Button::Left);
void mouseUp(HWND window, int x, int y, Button button = Button::Left);
// Move, press and release at (x, y).
void click(HWND window, int x, int y, Button button = Button::Left);
void doubleClick(HWND window, int x, int y);
// A click at a point of a top-level window's client area, delivered to the
// child window under it (of this or another process) in its own coordinates.
void clickChildAt(HWND topWindow, int x, int y);

// WM_KEYDOWN (and WM_CHAR for printable keys) followed by WM_KEYUP.
void keyPress(HWND window, UINT virtualKey);
void typeText(HWND window, const wchar_t* text);

}  // namespace harness
