/*
 * Implements the sub-objects' bulk setter, the automatic shadow and highlight colours, and the
 * colour of each gradient strip.
 */
#include "controls/decor/gradient_label_parts.h"

#include <algorithm>

namespace vorn {

void TGradientLabelTextStyles::SetAll(TglTextStyle v) {
    BeginUpdate();
    SetPassive(v);
    SetActive(v);
    SetDisabled(v);
    EndUpdate();
}

// Each channel is shifted and clamped to 0..255. Example: parent (100, 150, 240) with shifts 60
// and 40 gives shadow (40, 90, 180) and highlight (140, 190, 255).
void TGradientLabelColors::UpdateAutoColors(ui::TColor parentColor) {
    const int r = ui::RedOf(parentColor), g = ui::GreenOf(parentColor), b = ui::BlueOf(parentColor);
    auto shifted = [](int channel, int by) { return static_cast<uint8_t>(std::clamp(channel + by, 0, 255)); };
    if (autoShadow_)
        shadow_ = ui::RGBColor(shifted(r, -shadowShift_), shifted(g, -shadowShift_), shifted(b, -shadowShift_));
    if (autoHighlight_)
        highlight_ =
            ui::RGBColor(shifted(r, highlightShift_), shifted(g, highlightShift_), shifted(b, highlightShift_));
}

ui::TColor TLabelGradient::StripColor(int i, int span) const {
    if (span <= 0) return ui::ColorToRGB(fromColor_);
    // Integer division truncates toward zero. Example: from 200 to 0 with span 16 and i = 3 gives
    // 200 + (-600 / 16) = 200 - 37 = 163.
    auto channel = [&](int from, int to) { return static_cast<uint8_t>(from + i * (to - from) / span); };
    return ui::RGBColor(channel(ui::RedOf(fromColor_), ui::RedOf(toColor_)),
                        channel(ui::GreenOf(fromColor_), ui::GreenOf(toColor_)),
                        channel(ui::BlueOf(fromColor_), ui::BlueOf(toColor_)));
}

}  // namespace vorn
