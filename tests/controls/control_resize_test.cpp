// Every control of ours whose picture depends on its size shows the whole of
// its new picture after it grew: what the screen shows equals a fresh
// rendering of the form, with no pixels left over from the old size (a
// right-aligned caption seen twice, a gradient stretched at one end only).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/decor/gradient.h"
#include "controls/decor/gradient_label.h"
#include "controls/decor/slider.h"
#include "controls/navpane/nav_panel_button.h"
#include "controls/navpane/nav_panel_header.h"
#include "controls/taskpane/task_group.h"
#include "controls/themed/themed_check_box.h"
#include "controls/themed/themed_splitter.h"
#include "harness/pump.h"
#include "harness/screen.h"
#include "ui/forms/form.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/stdctrls/panel.h"

using namespace vorn;

namespace {

constexpr ui::TColor kFormColor = 0x00FFFFFF;

struct ResizeCase {
    const char* name;
    std::function<ui::TControl*(ui::TForm*)> make;
    RECT before;  // left, top, width, height (0: the control's own)
    SIZE after;
    // Per colour channel; the task pane's gradient is dithered afresh at
    // each paint.
    int tolerance = 2;
};

ui::TControl* header(ui::TForm* form) {
    auto* bar = ui::Create<TNavPanelHeader>(form);
    bar->SetParent(form);
    bar->SetCaption("www.quillmoor.example");
    bar->SetAlignment(ui::taRightJustify);
    bar->SetColorFrom(0x00E0AA8F);
    bar->SetColorTo(0x00903B09);
    return bar;
}

ui::TControl* button(ui::TForm* form) {
    auto* flat = ui::Create<TNavPanelButton>(form);
    flat->SetParent(form);
    flat->SetCaption("Set as Wallpaper");
    return flat;
}

ui::TControl* taskGroup(ui::TForm* form) {
    auto* group = ui::Create<TTaskGroup>(form);
    group->SetParent(form);
    group->SetCaption("  Help");
    group->Colors().SetGradientFrom(0x00F5965C);
    group->Colors().SetGradientTo(ui::clWhite);
    group->Items().Add()->SetCaption("  Visit the Forum");
    group->Items().Add()->SetCaption("  About...");
    return group;
}

ui::TControl* gradient(ui::TForm* form) {
    auto* fill = ui::Create<TGradient>(form);
    fill->SetAlign(ui::alNone);
    fill->SetParent(form);
    fill->SetStyle(grEllipse);
    fill->SetStartColor(0x00FACBAF);
    fill->SetEndColor(ui::clWhite);
    return fill;
}

ui::TControl* splitter(ui::TForm* form) {
    auto* bar = ui::Create<TThemedSplitter>(form);
    bar->SetParent(form);
    bar->SetGripAlign(gaVertical);
    return bar;
}

ui::TControl* slider(ui::TForm* form) {
    auto* s = ui::Create<TSlider>(form);
    s->SetParent(form);
    s->SetAutoSize(false);
    s->SetMaximum(80);
    s->SetPosition(40);
    return s;
}

ui::TControl* checkBox(ui::TForm* form) {
    auto* box = ui::Create<TThemedCheckBox>(form);
    box->SetParent(form);
    box->SetCaption("minimize all on set");
    box->SetChecked(true);
    return box;
}

ui::TControl* gradientLabel(ui::TForm* form) {
    auto* label = ui::Create<TGradientLabel>(form);
    label->SetAutoSize(false);
    label->SetAlignment(ui::taCenter);
    label->SetParent(form);
    label->SetCaption("Quillmoor");
    return label;
}

ui::TControl* panel(ui::TForm* form) {
    auto* p = new ui::TPanel(form);
    p->SetParent(form);
    p->SetCaption("Panel");
    return p;
}

const ResizeCase kCases[] = {
    {"header bar", header, {10, 10, 200, 32}, {330, 44}},
    {"flat button", button, {10, 10, 118, 23}, {200, 34}},
    {"task pane group", taskGroup, {10, 10, 160, 0}, {240, 0}, 8},
    {"gradient fill", gradient, {10, 10, 120, 90}, {220, 160}},
    {"splitter", splitter, {10, 10, 5, 100}, {9, 180}},
    {"slider", slider, {10, 10, 191, 11}, {300, 11}},
    {"check box", checkBox, {10, 10, 16, 14}, {160, 22}},
    {"gradient label", gradientLabel, {10, 10, 120, 30}, {240, 50}},
    {"panel", panel, {10, 10, 120, 60}, {240, 110}},
};

struct ResizeForm : ::testing::Test {
    ui::TForm* form = nullptr;
    void SetUp() override {
        // Away from the form, so nothing shows a hover look.
        SetCursorPos(0, 0);
        form = new ui::TForm(nullptr);
        form->SetBounds(60, 60, 420, 300);
        form->SetColor(kFormColor);
        form->Show();
        harness::pumpUntil([&] { return screen().at(2, 2) == ui::ColorToRGB(kFormColor); }, 3000);
    }
    void TearDown() override { delete form; }

    // What the form's client area shows on the screen, after pending paints
    // (and nothing more: a paint that was never asked for would hide stale
    // pixels).
    harness::Pixels screen() {
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        harness::pumpFor(20);
        POINT origin{0, 0};
        ClientToScreen(form->Handle(), &origin);
        return harness::captureScreen(
            {origin.x, origin.y, origin.x + form->ClientWidth(), origin.y + form->ClientHeight()});
    }
    // How many pixels of the screen differ from the form's client area
    // painted afresh into memory; `first` is the first of them.
    int wrongPixels(int tolerance, POINT& first) {
        const harness::Pixels shown = screen();
        ui::TBitmap fresh(form->ClientWidth(), form->ClientHeight());
        form->PaintTo(fresh.Canvas().Handle(), 0, 0);
        GdiFlush();
        EXPECT_EQ(shown.width, fresh.Width());
        int wrong = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x)
                if (!harness::colourNear(shown.at(x, y), fresh.Canvas().Pixels(x, y), tolerance) && wrong++ == 0)
                    first = {x, y};
        return wrong;
    }
};

struct ControlResize : ResizeForm, ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ControlResize, ShowsItsWholeNewPictureAfterGrowing) {
    const ResizeCase& c = GetParam();
    ui::TControl* control = c.make(form);
    control->SetBounds(c.before.left, c.before.top, c.before.right,
                       c.before.bottom ? c.before.bottom : control->Height());
    // Timers of the controls' start (the slider's pictures) run out first.
    harness::pumpFor(80);
    screen();
    control->SetBounds(control->Left(), control->Top(), c.after.cx, c.after.cy ? c.after.cy : control->Height());
    harness::pumpFor(80);

    POINT first{-1, -1};
    EXPECT_EQ(wrongPixels(c.tolerance, first), 0)
        << c.name << " grown to " << control->Width() << " x " << control->Height() << ": first wrong pixel at "
        << first.x << "," << first.y;
}

// The main window's top bar, when the system maximises the window: the
// address at the right edge shows once, not also where it stood before.
TEST_F(ResizeForm, ATopBarFollowsTheWindowBeingMaximised) {
    ui::TControl* bar = header(form);
    bar->SetAlign(ui::alTop);
    harness::pumpFor(80);
    screen();
    ShowWindow(form->Handle(), SW_MAXIMIZE);
    harness::pumpFor(150);
    ASSERT_GT(bar->Width(), 420);
    POINT first{-1, -1};
    EXPECT_EQ(wrongPixels(2, first), 0) << "first wrong pixel at " << first.x << "," << first.y;
}

INSTANTIATE_TEST_SUITE_P(OurControls, ControlResize, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ResizeCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

}  // namespace
