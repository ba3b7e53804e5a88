/*
 * Builders turn a window size into a list of shrinking rectangles. Animate measures the top-level
 * window, calls a builder and passes the list to Play. Play turns each rectangle into a region and
 * sets it on the window, with an immediate redraw and a 10 ms pause. Appearing plays the list
 * backwards, starting from an empty region; disappearing plays it forwards and then hides the
 * window. Once free notification clears the window pointer, calls do nothing.
 */
#include "controls/decor/form_animation.h"

#include <algorithm>

#include "ui/graphics/gdi_handles.h"

namespace vorn {

namespace {

// Each builder stops at its own end or when the list holds one shape per
// pixel of the window's longer side.
size_t capacityFor(int width, int height) { return static_cast<size_t>(std::max({width, height, 0})); }

// The top-level window that holds a component: its own, or its parent chain's.
ui::TWinControl* topWindowOf(ui::TComponent* component) {
    // Something that is not a control, or whose outermost parent is not a windowed control, gives
    // null, and the animation then does nothing.
    auto* control = dynamic_cast<ui::TControl*>(component);
    if (!control) return nullptr;
    while (control->Parent()) control = control->Parent();
    return dynamic_cast<ui::TWinControl*>(control);
}

}  // namespace

TFormAnimation::TFormAnimation(ui::TComponent* owner) : ui::TComponent(owner), window_(topWindowOf(owner)) {
    // Registering for free notification lets Notification clear window_ if the window is destroyed
    // first.
    if (window_) window_->FreeNotification(this);
}

TFormAnimation::~TFormAnimation() {
    if (window_) window_->RemoveFreeNotification(this);
}

void TFormAnimation::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TComponent::Notification(component, operation);
    if (operation == ui::opRemove && component == window_) window_ = nullptr;
}

std::vector<RECT> TFormAnimation::ShrinkingSteps(int w, int h) {
    std::vector<RECT> steps;
    int x = 0, y = 0;
    // Trace for 10 x 6: the first step is {0, 2, 10, 4}. On the second, y = 4 > 3, so x jumps to
    // 10, giving {10, 4, 0, 2} with left past right. Then x = 12 ends the loop.
    while (steps.size() < capacityFor(w, h)) {
        if (x >= w / 2) break;
        y += 2;
        if (y > h / 2) x = w;  // the last step is empty
        steps.push_back({x, y, w - x, h - y});
        x += 2;
    }
    return steps;
}

std::vector<RECT> TFormAnimation::HorizontalSteps(int w, int h) {
    std::vector<RECT> steps;
    for (int x = 0; x < w / 2 && steps.size() < capacityFor(w, h); x += 2) steps.push_back({x, 0, w - x, h});
    return steps;
}

std::vector<RECT> TFormAnimation::VerticalSteps(int w, int h) {
    std::vector<RECT> steps;
    int x = 0, y = 0;
    while (y < h / 2 && steps.size() < capacityFor(w, h)) {
        y += 2;
        if (y > h / 2) x = w;
        steps.push_back({x, y, w - x, h - y});
    }
    return steps;
}

std::vector<RECT> TFormAnimation::TelevisionSteps(int w, int h) {
    std::vector<RECT> steps;
    int x = 0, y = 0;
    while (steps.size() < capacityFor(w, h)) {
        // The top and bottom close by 2 pixels until the gap would reach half the height, then the
        // sides close by 8 until x + 6 reaches half the width. For 40 x 10 this gives y = 2, y =
        // 4, x = 8 and x = 16: four steps.
        if (y + 2 < h / 2) {
            y += 2;
        } else {
            if (x + 6 >= w / 2) break;
            x += 8;
        }
        steps.push_back({x, y, w - x, h - y});
    }
    return steps;
}

std::vector<RECT> TFormAnimation::ToBottomSteps(int w, int h) {
    std::vector<RECT> steps;
    // The top edge starts at 2 and moves down 2 per step, so the last top is at or below the
    // bottom. A height of 5 gives tops 2, 4 and 6.
    for (int r = 0; r < h && steps.size() < capacityFor(w, h);) {
        r += 2;
        steps.push_back({0, r, w, h});
    }
    return steps;
}

std::vector<RECT> TFormAnimation::ToTopSteps(int w, int h) {
    std::vector<RECT> steps;
    for (int r = 0; r < h && steps.size() < capacityFor(w, h); r += 2) steps.push_back({0, 0, w, h - r - 2});
    return steps;
}

SIZE TFormAnimation::WindowSize() const {
    if (!window_) return {0, 0};
    RECT r{};
    // GetWindowRect includes the frame, which matches region coordinates: they are relative to the
    // window's top-left corner, not the client area.
    GetWindowRect(window_->Handle(), &r);
    return {r.right - r.left, r.bottom - r.top};
}

void TFormAnimation::Play(const std::vector<RECT>& steps, TShapeKind kind, bool appear, int cornerWidth,
                          int cornerHeight) {
    lastSteps_ = 0;
    if (!window_) return;
    const HWND window = window_->Handle();
    std::vector<ui::UniqueRegion> regions;
    regions.reserve(steps.size());
    for (const RECT& r : steps) {
        switch (kind) {
            case skEllipse:
                regions.emplace_back(CreateEllipticRgn(r.left, r.top, r.right, r.bottom));
                break;
            case skRectangle:
                regions.emplace_back(CreateRectRgn(r.left, r.top, r.right, r.bottom));
                break;
            case skRoundRect:
                regions.emplace_back(CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, cornerWidth, cornerHeight));
                break;
        }
    }
    auto show = [&](ui::UniqueRegion& region) {
        // A region the window accepts is the window's from then on.
        if (SetWindowRgn(window, region.get(), TRUE)) region.release();
        // RDW_UPDATENOW paints at once, because this loop keeps the message loop from running
        // until the animation ends.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        // Counted whether or not the window accepted the region.
        ++lastSteps_;
        Sleep(10);
    };
    if (appear) {
        window_->SetVisible(false);
        // The region is set while the window is hidden and is empty, so once shown the window
        // stays invisible until the first, smallest shape.
        SetWindowRgn(window, CreateRectRgn(0, 0, 0, 0), TRUE);
        window_->SetVisible(true);
        for (auto region = regions.rbegin(); region != regions.rend(); ++region) show(*region);
        SetWindowRgn(window, nullptr, TRUE);
    } else {
        window_->SetVisible(true);
        for (ui::UniqueRegion& region : regions) show(region);
        // The window is hidden before the region is removed, so the full window does not flash at
        // the end.
        window_->SetVisible(false);
        SetWindowRgn(window, nullptr, TRUE);
    }
}

void TFormAnimation::Animate(StepBuilder build, TShapeKind kind, bool appear, int cornerWidth, int cornerHeight) {
    const SIZE size = WindowSize();
    Play(build(size.cx, size.cy), kind, appear, cornerWidth, cornerHeight);
}

}  // namespace vorn
