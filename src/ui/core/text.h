#pragma once
// Text is UTF-8 in std::string everywhere inside the program; Win32 is called
// with wide strings, converted here at the edge.
#include <string>
#include <string_view>

namespace ui {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view wide);

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view bytes);

// Converts text in the system's ANSI code page to UTF-8 (files written by
// older versions of the program use that code page).
std::string ansiToUtf8(std::string_view ansi);

// ASCII letters upper-cased, every other byte kept: how file names and paths
// are compared (UTF-8 sequences are never touched).
std::string UpperAscii(std::string text);
// Equal when their ASCII upper-cased copies are.
bool SameText(const std::string& a, const std::string& b);

// The letter marked with "&" in `caption` ("&&" is a plain ampersand),
// upper-cased; 0 when there is none.
wchar_t AcceleratorOf(const std::string& caption);
// Whether `key` is that letter, compared without regard to case.
bool IsAccelerator(wchar_t key, const std::string& caption);

}  // namespace ui
