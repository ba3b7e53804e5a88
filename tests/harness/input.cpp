/*
 * Sends mouse and key messages straight to a window with SendMessageW, so the target's handler has
 * run by the time each call returns, without going through the system's input queue. messagesOf
 * maps a Button to its down, up and double-click messages and its MK_ flag. click and doubleClick
 * are built from mouseMove, mouseDown and mouseUp in the order the system uses.
 */
#include "harness/input.h"

namespace harness {

namespace {

// The casts to short keep negative coordinates intact when they are packed into LPARAM.
LPARAM point(int x, int y) { return MAKELPARAM(static_cast<short>(x), static_cast<short>(y)); }

struct ButtonMessages {
    UINT down, up, dblclk;
    WPARAM key;
};

ButtonMessages messagesOf(Button button) {
    switch (button) {
    case Button::Right:
        return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON};
    case Button::Middle:
        return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON};
    default:
        return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON};
    }
}

}  // namespace

void mouseMove(HWND window, int x, int y, WPARAM keys) {
    // WM_SETCURSOR comes first, with HTCLIENT as the hit test and WM_MOUSEMOVE as the mouse
    // message, as it does before a real mouse move.
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    SendMessageW(window, WM_MOUSEMOVE, keys, point(x, y));
}

void mouseDown(HWND window, int x, int y, Button button) {
    const ButtonMessages m = messagesOf(button);
    SendMessageW(window, m.down, m.key, point(x, y));
}

void mouseUp(HWND window, int x, int y, Button button) {
    const ButtonMessages m = messagesOf(button);
    // wParam is 0 because the button is no longer down after its release.
    SendMessageW(window, m.up, 0, point(x, y));
}

void click(HWND window, int x, int y, Button button) {
    mouseMove(window, x, y);
    mouseDown(window, x, y, button);
    mouseUp(window, x, y, button);
}

void clickChildAt(HWND topWindow, int x, int y) {
    POINT point{x, y};
    ClientToScreen(topWindow, &point);
    // WindowFromPoint gives the window under the screen point, which may belong to another
    // process; nothing is sent when there is none.
    HWND target = WindowFromPoint(point);
    if (!target) return;
    ScreenToClient(target, &point);
    click(target, point.x, point.y);
}

void doubleClick(HWND window, int x, int y) {
    click(window, x, y);
    // The system's sequence for a double click: down, up, double-click, up.
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, point(x, y));
    mouseUp(window, x, y);
}

void keyPress(HWND window, UINT virtualKey) {
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // lParam holds a repeat count of 1 in its low word and the scan code from bit 16.
    SendMessageW(window, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
    const UINT ch = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_CHAR);
    // MAPVK_VK_TO_CHAR gives 0 for keys without a character; Return, Escape and Backspace map to
    // control characters below 0x20 but still get a WM_CHAR.
    if (ch >= 0x20 || virtualKey == VK_RETURN || virtualKey == VK_ESCAPE || virtualKey == VK_BACK)
        SendMessageW(window, WM_CHAR, ch, 1 | (scan << 16));
    // Bit 30 says the key was down before and bit 31 marks a release.
    SendMessageW(window, WM_KEYUP, virtualKey, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

void typeText(HWND window, const wchar_t* text) {
    // Only WM_CHAR is sent, one per UTF-16 code unit, with no key-down or key-up messages.
    for (; *text; ++text) SendMessageW(window, WM_CHAR, *text, 1);
}

}  // namespace harness
