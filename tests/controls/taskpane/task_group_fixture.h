#pragma once
// A visible form on the virtual display holding task pane groups stacked at
// the top, set up the way the program's left pane sets them up.
#include <windows.h>

#include <string>
#include <vector>

#include "controls/taskpane/task_group.h"
#include "harness/pump.h"
#include "harness/screen.h"
#include "ui/forms/form.h"

namespace taskpane_test {

constexpr ui::TColor kPaneColor = 0x00D69170;
constexpr ui::TColor kBodyColor = 0x00FDF9F7;
constexpr ui::TColor kGradientFrom = 0x00F5965C;
constexpr ui::TColor kItemColor = 0x00623100;

struct PaneForm {
    PaneForm() {
        form = new ui::TForm(nullptr);
        form->SetBounds(60, 60, 260, 420);
        form->SetColor(kPaneColor);
        form->Show();
        // Wine maps a new window on the virtual display a little later: wait
        // until the screen shows it, or pixels read back are the desktop's.
        harness::pumpUntil([&] { return shows(form->Handle(), kPaneColor); }, 3000);
    }
    static bool shows(HWND window, ui::TColor colour) {
        POINT p{2, 2};
        ClientToScreen(window, &p);
        return harness::captureScreen({p.x, p.y, p.x + 1, p.y + 1}).at(0, 0) == ui::ColorToRGB(colour);
    }
    ~PaneForm() { delete form; }
    PaneForm(const PaneForm&) = delete;
    PaneForm& operator=(const PaneForm&) = delete;

    // A group with the program's settings and one item per caption.
    vorn::TTaskGroup* addBar(const std::string& caption, const std::vector<std::string>& items = {}) {
        auto* bar = ui::Create<vorn::TTaskGroup>(form);
        bar->SetParent(form);
        bar->SetAlign(ui::alTop);
        bar->SetCaption(caption);
        bar->SetItemHeight(26);
        bar->SetTopSpace(0);
        bar->SetShowItemFrame(false);
        bar->SetRoundedItemFrame(0);
        bar->SetHotTrackColor(ui::clMaroon);
        bar->Font().SetName("MS Sans Serif");
        bar->Font().SetHeight(-11);
        bar->Font().SetColor(kItemColor);
        bar->HeaderFont().SetName("MS Sans Serif");
        bar->HeaderFont().SetHeight(-11);
        bar->HeaderFont().SetStyle(ui::fsBold);
        bar->HeaderFont().SetColor(0x00903B09);
        bar->Colors().SetBodyColor(kBodyColor);
        bar->Colors().SetBodyBorderColor(ui::clWhite);
        bar->Colors().SetGradientFrom(kGradientFrom);
        bar->Colors().SetGradientTo(ui::clWhite);
        bar->Colors().SetSeparatorColor(ui::clGray);
        for (const std::string& text : items) bar->Items().Add()->SetCaption(text);
        harness::pumpFor(20);
        return bar;
    }

    // The group's pixels as they are on the screen, after pending paints.
    harness::Pixels screenOf(vorn::TTaskGroup* bar) {
        UpdateWindow(bar->Handle());
        harness::pumpFor(30);
        POINT origin{0, 0};
        ClientToScreen(bar->Handle(), &origin);
        return harness::captureScreen({origin.x, origin.y, origin.x + bar->Width(), origin.y + bar->Height()});
    }

    ui::TForm* form;
};

// Pixels of `area` within `tolerance` of `colour`.
inline int countNear(const harness::Pixels& pixels, const RECT& area, COLORREF colour, int tolerance = 0) {
    int count = 0;
    for (int y = area.top; y < area.bottom && y < pixels.height; ++y)
        for (int x = area.left; x < area.right && x < pixels.width; ++x)
            if (harness::colourNear(pixels.at(x, y), colour, tolerance)) ++count;
    return count;
}

}  // namespace taskpane_test
