/*
 * Formats printf-style text into a std::string in two passes.
 */
#include "ui/core/object.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace ui {

std::string Format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    // Measuring consumes a va_list, so it uses a copy. A size of zero or below (an error) gives an
    // empty string.
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string text;
    if (size > 0) {
        std::vector<char> buffer(static_cast<size_t>(size) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), pattern, args);
        text.assign(buffer.data(), static_cast<size_t>(size));
    }
    va_end(args);
    return text;
}

}  // namespace ui
