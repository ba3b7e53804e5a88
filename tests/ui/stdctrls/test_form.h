#pragma once
// A visible form on the virtual display for the standard controls' tests,
// and small helpers to read a window's own state back.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>

#include "harness/pump.h"
#include "harness/screen.h"
#include "ui/core/text.h"
#include "ui/forms/form.h"

namespace stdctrls_test {

struct TestForm {
    explicit TestForm(int width = 420, int height = 320, ui::TColor color = ui::clBtnFace) {
        form = new ui::TForm(nullptr);
        form->SetBounds(60, 60, width, height);
        form->SetColor(color);
        form->Show();
        harness::pumpFor(30);
    }
    ~TestForm() { delete form; }
    TestForm(const TestForm&) = delete;
    TestForm& operator=(const TestForm&) = delete;

    HWND window() { return form->Handle(); }
    // The screen pixels of a window's client area, after pending paints.
    harness::Pixels screenOf(HWND target) {
        RedrawWindow(target, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        harness::pumpFor(30);
        RECT client{};
        GetClientRect(target, &client);
        POINT origin{0, 0};
        ClientToScreen(target, &origin);
        return harness::captureScreen({origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
    }

    ui::TForm* form;
};

inline std::wstring windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

// How many pixels of `pixels` inside `area` have the colour (within tolerance).
inline int countColour(const harness::Pixels& pixels, const RECT& area, COLORREF colour, int tolerance = 0) {
    int count = 0;
    for (int y = std::max(0L, area.top); y < std::min<long>(pixels.height, area.bottom); ++y)
        for (int x = std::max(0L, area.left); x < std::min<long>(pixels.width, area.right); ++x)
            if (harness::colourNear(pixels.at(x, y), colour, tolerance)) ++count;
    return count;
}

// The bounding box of the pixels of `area` that are not `background`, or an
// empty rectangle.
inline RECT inkBox(const harness::Pixels& pixels, const RECT& area, COLORREF background, int tolerance = 24) {
    RECT box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (int y = std::max(0L, area.top); y < std::min<long>(pixels.height, area.bottom); ++y)
        for (int x = std::max(0L, area.left); x < std::min<long>(pixels.width, area.right); ++x) {
            if (harness::colourNear(pixels.at(x, y), background, tolerance)) continue;
            box.left = std::min<long>(box.left, x);
            box.top = std::min<long>(box.top, y);
            box.right = std::max<long>(box.right, x + 1);
            box.bottom = std::max<long>(box.bottom, y + 1);
        }
    if (box.left > box.right) return {0, 0, 0, 0};
    return box;
}

}  // namespace stdctrls_test
