/*
 * Converts platform input state into the framework's shift flags, maps cursor identifiers to
 * shared system cursors, and keeps one program-wide cursor setting that starts as crDefault.
 */
#include "ui/controls/control_types.h"

namespace ui {

TShiftState ShiftFromMouseKeys(WPARAM keys) {
    TShiftState shift = 0;
    if (keys & MK_SHIFT) shift |= ssShift;
    if (keys & MK_CONTROL) shift |= ssCtrl;
    if (keys & MK_LBUTTON) shift |= ssLeft;
    if (keys & MK_RBUTTON) shift |= ssRight;
    if (keys & MK_MBUTTON) shift |= ssMiddle;
    // A mouse message's wParam has no Alt bit, so Alt comes from GetKeyState, whose negative
    // result means the key is down.
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    return shift;
}

TShiftState ShiftFromKeyboard() {
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    return shift;
}

HCURSOR CursorHandle(TCursor cursor) {
    // Identifiers without a case here, crDefault and crArrow among them, get the arrow.
    const wchar_t* id = IDC_ARROW;
    switch (cursor) {
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeNESW: id = IDC_SIZENESW; break;
    // Split cursors share the sizing cursor of their direction.
    case crSizeNS: case crVSplit: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE: case crHSplit: id = IDC_SIZEWE; break;
    case crUpArrow: id = IDC_UPARROW; break;
    case crHourGlass: id = IDC_WAIT; break;
    case crNoDrop: case crNo: id = IDC_NO; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHelp: id = IDC_HELP; break;
    case crHandPoint: id = IDC_HAND; break;
    case crSizeAll: case crDrag: id = IDC_SIZEALL; break;
    default: break;
    }
    // A null module handle loads a shared system cursor.
    return LoadCursorW(nullptr, id);
}

namespace {
TCursor g_globalCursor = crDefault;
}

TCursor GlobalCursor() { return g_globalCursor; }
void SetGlobalCursor(TCursor cursor) { g_globalCursor = cursor; }

}  // namespace ui
