#pragma once
// Rounding as the drawing rules of several controls fix it: to the nearest
// integer, halves to the even neighbour (82.5 -> 82, 83.5 -> 84).
#include <cmath>

namespace ui {

// Relies on the default floating-point rounding mode, which rounds ties to even.
inline int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace ui
