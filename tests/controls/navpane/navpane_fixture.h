#pragma once
// A visible form on the virtual display for the navigation-pane controls,
// and reading their pixels back from the screen.
#include <windows.h>

#include "harness/pump.h"
#include "harness/screen.h"
#include "ui/forms/form.h"

namespace navpane_test {

struct NavForm {
    NavForm() {
        form = new ui::TForm(nullptr);
        form->SetBounds(70, 70, 460, 340);
        form->Show();
        // Wine maps a new window on the virtual display a little later: wait
        // until the screen shows it, or pixels read back are the desktop's.
        harness::pumpUntil(
            [&] {
                POINT p{2, 2};
                ClientToScreen(form->Handle(), &p);
                return harness::captureScreen({p.x, p.y, p.x + 1, p.y + 1}).at(0, 0) == GetSysColor(COLOR_BTNFACE);
            },
            3000);
    }
    ~NavForm() { delete form; }
    NavForm(const NavForm&) = delete;
    NavForm& operator=(const NavForm&) = delete;

    // The screen pixels of a window's client area after pending paints.
    harness::Pixels screenOf(HWND window) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        harness::pumpFor(30);
        RECT client{};
        GetClientRect(window, &client);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        return harness::captureScreen({origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
    }
    // Moves the real cursor there too, so that the window doesn't hear the
    // mouse leave at once.
    static void pointAt(HWND window, int x, int y) {
        POINT p{x, y};
        ClientToScreen(window, &p);
        SetCursorPos(p.x, p.y);
        harness::pumpFor(40);
    }

    ui::TForm* form;
};

inline int countNear(const harness::Pixels& pixels, const RECT& area, COLORREF colour, int tolerance = 0) {
    int count = 0;
    for (int y = area.top; y < area.bottom && y < pixels.height; ++y)
        for (int x = area.left; x < area.right && x < pixels.width; ++x)
            if (harness::colourNear(pixels.at(x, y), colour, tolerance)) ++count;
    return count;
}

// The rightmost column of `area` holding a pixel near `colour`, or -1.
inline int rightmostInk(const harness::Pixels& pixels, const RECT& area, COLORREF colour, int tolerance) {
    for (int x = area.right - 1; x >= area.left; --x)
        for (int y = area.top; y < area.bottom; ++y)
            if (harness::colourNear(pixels.at(x, y), colour, tolerance)) return x;
    return -1;
}

}  // namespace navpane_test
