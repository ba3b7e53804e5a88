#include "app/path_rules.h"

#include <windows.h>

#include "ui/core/text.h"

namespace vorn {

namespace {

constexpr char kBrowserPictures[] = ".JPG;.BMP;.GIF;.JPEG;.HTML;";
constexpr char kActiveDesktopFiles[] = ".JPG;.GIF;.JPEG;.HTML;";

// Win32 can't name a file whose path holds a NUL: the wide string would end
// there and silently name a different (shorter) path.
DWORD AttributesOf(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesW(ui::widen(path).c_str());
}

}  // namespace

// Each entry is matched whole: a plain substring search would take ".PEG" or
// ".TML" for pictures, and a name without extension (";") for every list.
bool HasListedExtension(const std::string& path, const std::string& list) {
    const std::string extension = UpperExtension(path);
    if (extension.empty()) return false;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        if (list.compare(start, end - start, extension) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Every listed extension is longer than three characters, dot included, so
// whole-entry matching keeps the browser's rule that rules out short or
// missing extensions.
bool IsBrowserPicture(const std::string& name) {
    return UpperExtension(name).size() > 3 && HasListedExtension(name, kBrowserPictures);
}

bool NeedsActiveDesktop(const std::string& path) { return HasListedExtension(path, kActiveDesktopFiles); }

bool FileExists(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string TrimBlanks(const std::string& text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t first = 0;
    size_t last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

TWallpaperLayout LayoutFromText(const std::string& comboText) { return {comboText == "Tile", comboText == "Stretch"}; }

}  // namespace vorn
