#pragma once
// The answer a standard control gives to WM_CTLCOLOR*: text in the font's
// colour on the control's own colour, with a brush of that colour kept
// between the paints that ask for it.
#include <windows.h>

#include "ui/graphics/colors.h"
#include "ui/graphics/gdi_handles.h"

namespace ui {

class TControlColors {
public:
    // Prepares `dc` (text colour, background colour, opaque background) and
    // returns the brush the control fills its background with. clNone or
    // clDefault as background leave the control's own default in place and
    // return null.
    HBRUSH Answer(HDC dc, TColor background, TColor text);

private:
    UniqueBrush brush_;
    COLORREF brushColor_ = CLR_INVALID;
};

}  // namespace ui
