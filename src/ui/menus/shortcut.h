#pragma once
// Keyboard shortcuts of menu items: a virtual key code with the modifier bits
// scShift, scCtrl and scAlt, and their texts ("Ctrl+C", "Shift+Del", "F5").
#include <windows.h>

#include <cstdint>
#include <string>

#include "ui/controls/control_types.h"

namespace ui {

using TShortCut = uint16_t;

inline constexpr TShortCut scNone = 0;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

// A shortcut from a virtual key and the shift state (ssShift, ssCtrl, ssAlt;
// mouse buttons are ignored).
TShortCut MakeShortCut(WORD key, TShiftState shift);
// The virtual key and modifiers of a shortcut.
void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift);

// The English text a menu shows for a shortcut: modifiers in the order
// Shift, Ctrl, Alt, then the key's name ("Ctrl+C", "Shift+Del", "F5",
// "Ctrl+Num 5"). Empty for scNone and for keys without a name.
std::string ShortCutToText(TShortCut shortCut);
// The reverse, compared without regard to ASCII case; scNone when the text
// names no key.
TShortCut TextToShortCut(const std::string& text);

}  // namespace ui
