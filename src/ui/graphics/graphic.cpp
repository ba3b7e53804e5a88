/*
 * Default picture behaviour: saving always throws, and transparency reports a change only when the
 * flag differs.
 */
#include "ui/graphics/graphic.h"

#include <typeinfo>

namespace ui {

void TGraphic::SaveToStream(std::vector<uint8_t>&) const {
    throw Exception(Format("A %s can't be saved", typeid(*this).name()));
}

void TGraphic::SetTransparent(bool value) {
    if (transparent_ == value) return;
    transparent_ = value;
    Changed();
}

}  // namespace ui
