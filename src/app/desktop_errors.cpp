/*
 * Turns a platform error code into the system's readable text and throws it as ui::Exception.
 */
#include "app/desktop_errors.h"

#include <windows.h>

#include "ui/core/object.h"
#include "ui/core/text.h"

namespace vorn {

std::string PlatformErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    // Example: a code with no system text, 0x1234, gives "Error 0x00001234".
    if (text.empty()) return ui::Format("Error 0x%08lX", code);
    return ui::narrow(text);
}

void ThrowPlatformError(unsigned long code) { throw ui::Exception(PlatformErrorText(code)); }

}  // namespace vorn
