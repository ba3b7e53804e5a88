#pragma once
// How text sits in a control's box: horizontally (labels, panels, check boxes)
// and vertically (labels).
#include <windows.h>

namespace ui {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

// The DT_* flags of DrawText for a horizontal alignment.
inline UINT AlignmentToDrawText(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return DT_RIGHT;
    case taCenter:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

}  // namespace ui
