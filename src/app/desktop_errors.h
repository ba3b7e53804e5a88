#pragma once
// Errors of the platform as the user reads them: the system's own message for
// a Win32 error code or an HRESULT, thrown as ui::Exception.
#include <string>

namespace vorn {

// The system's text for `code` (a Win32 error or an HRESULT), without the
// trailing line break; "Error 0x…" when the system has no text for it.
std::string PlatformErrorText(unsigned long code);

// Throws ui::Exception with the platform's text for `code`.
[[noreturn]] void ThrowPlatformError(unsigned long code);

}  // namespace vorn
