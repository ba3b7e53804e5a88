/*
 * Converts between UTF-8, UTF-16 and the ANSI code page with the two-call Win32 pattern: first ask
 * for the size, then convert into a buffer of that size. Matching is ASCII-only for SameText and
 * uses platform upper-casing for accelerator keys.
 */
#include "ui/core/text.h"

#include <windows.h>

namespace ui {

std::wstring widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    // A size of 0 from the first call leaves the result empty.
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

std::string narrow(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size, nullptr, nullptr);
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    if (bytes.empty()) return true;
    // MB_ERR_INVALID_CHARS makes a malformed sequence return 0; empty input counts as valid.
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                               0) > 0;
}

std::string ansiToUtf8(std::string_view ansi) {
    if (ansi.empty()) return {};
    const int size = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), size);
    return narrow(wide);
}

std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool SameText(const std::string& a, const std::string& b) { return UpperAscii(a) == UpperAscii(b); }

wchar_t AcceleratorOf(const std::string& caption) {
    const std::wstring text = widen(caption);
    // A doubled && is a literal ampersand and is skipped, and the first single & marks the key.
    // "Save && E&xit" gives X; a trailing & has no next character and gives 0.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        wchar_t c = text[i + 1];
        CharUpperBuffW(&c, 1);
        return c;
    }
    return 0;
}

bool IsAccelerator(wchar_t key, const std::string& caption) {
    const wchar_t accelerator = AcceleratorOf(caption);
    // Both sides are upper-cased, so case is ignored; a caption with no accelerator never matches.
    CharUpperBuffW(&key, 1);
    return accelerator != 0 && accelerator == key;
}

}  // namespace ui
