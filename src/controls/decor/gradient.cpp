/*
 * A graphic control that paints a colour gradient from a cached bitmap. It renders again only when
 * its size differs from the last rendering, or when a setter marks the rendered size as -1 and
 * invalidates. Styles are a flat fill, bands across or down, and nested shapes that step from the
 * start colour at the edge toward the end colour at the centre.
 */
#include "controls/decor/gradient.h"

#include <algorithm>
#include <cmath>

#include "ui/core/rounding.h"
#include "ui/graphics/canvas.h"

namespace vorn {

TGradient::TGradient(ui::TComponent* owner) : ui::TGraphicControl(owner) {
    SetBounds(Left(), Top(), 100, 100);
    SetAlign(ui::alClient);
}

TGradient::~TGradient() = default;

template <typename T>
void TGradient::setAndRender(T& field, T value) {
    if (field == value) return;
    field = value;
    renderedWidth_ = renderedHeight_ = -1;  // forces a new rendering at the next paint
    Invalidate();
}

void TGradient::SetStyle(TGradientStyle value) { setAndRender(style_, value); }
void TGradient::SetStartColor(ui::TColor value) { setAndRender(startColor_, value); }
void TGradient::SetEndColor(ui::TColor value) { setAndRender(endColor_, value); }
void TGradient::SetSteps(uint16_t value) { setAndRender(steps_, value); }

ui::TColor TGradient::StepColor(ui::TColor start, ui::TColor end, int i, int n) {
    auto channel = [&](int s, int e) {
        // Linear per channel: i = 0 gives the start colour and i = n the end colour. Red from 0 to
        // 255 with n = 4 gives 63.75 at i = 1 and 127.5 at i = 2. These round to 64 and 128, the
        // second by rounding half to even.
        return static_cast<uint8_t>(std::clamp(ui::RoundHalfEven(s + double(i) * (e - s) / n), 0, 255));
    };
    return ui::RGBColor(channel(ui::RedOf(start), ui::RedOf(end)), channel(ui::GreenOf(start), ui::GreenOf(end)),
                        channel(ui::BlueOf(start), ui::BlueOf(end)));
}

void TGradient::Paint() {
    // Only a size change or a setter triggers Render; otherwise the cached bitmap is drawn as it
    // is.
    if (Width() != renderedWidth_ || Height() != renderedHeight_) Render();
    if (!cache_.Empty()) Canvas().Draw(0, 0, cache_);
}

void TGradient::Render() {
    const int w = Width(), h = Height();
    renderedWidth_ = w;
    renderedHeight_ = h;
    // A zero-sized control gets an empty cache, which Paint then skips, and this rendering is not
    // counted in renderCount_.
    if (w == 0 || h == 0) {
        cache_.SetSize(0, 0);
        return;
    }
    ++renderCount_;
    cache_.SetSize(w, h);
    ui::TCanvas& canvas = cache_.Canvas();
    canvas.Brush().SetStyle(ui::bsSolid);
    canvas.Pen().SetStyle(ui::psSolid);
    const ui::TColor start = ui::ColorToRGB(startColor_), end = ui::ColorToRGB(endColor_);
    auto useColour = [&](ui::TColor colour) {
        canvas.Brush().SetColor(colour);
        canvas.Pen().SetColor(colour);
    };
    const int steps = std::max<int>(1, steps_);
    switch (style_) {
        case grFilled:
            useColour(start);
            canvas.FillRect({0, 0, w, h});
            break;
        case grHorizontal:
        case grVertical: {
            const bool across = style_ == grHorizontal;
            const int length = across ? w : h;
            // There are no more bands than pixels. Band i spans round(i*L/n) to round((i+1)*L/n),
            // so a width of 100 with 4 steps starts bands at 0, 25, 50 and 75. Adjacent bands
            // share edges, so there are no gaps.
            const int n = std::max(1, std::min(steps, length));
            for (int i = 0; i <= n; ++i) {
                useColour(StepColor(start, end, i, n));
                const int from = ui::RoundHalfEven(double(i) * length / n),
                          to = ui::RoundHalfEven(double(i + 1) * length / n);
                canvas.FillRect(across ? RECT{from, 0, to, h} : RECT{0, from, w, to});
            }
            break;
        }
        case grEllipse:
        case grPyramid:
        case grMount: {
            // Steps are capped at half of each side, so every inset grows by at least a pixel. The
            // start-colour fill first paints the corners that the ellipses and rounded shapes
            // leave uncovered.
            const int n = std::max(1, std::min({steps, w / 2, h / 2}));
            useColour(start);
            canvas.FillRect({0, 0, w, h});
            for (int i = 0; i <= n; ++i) {
                useColour(StepColor(start, end, i, n));
                // Insets reach half of each side at i = n. For 200 x 100 with 10 steps, the first
                // nested shape is inset 10 across and 5 down.
                const int a = ui::RoundHalfEven(double(i) * w / n / 2), b = ui::RoundHalfEven(double(i) * h / n / 2);
                if (style_ == grEllipse)
                    canvas.Ellipse(a, b, w - a, h - b);
                else if (style_ == grPyramid)
                    canvas.FillRect({a, b, w - a, h - b});
                else
                    canvas.RoundRect(a, b, w - a, h - b, (w - 2 * a) / 2, (h - 2 * b) / 2);
            }
            break;
        }
    }
}

}  // namespace vorn
