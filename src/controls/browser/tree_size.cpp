/*
 * Sums the sizes of the files below a folder, walking it with an explicit stack of folders still
 * to visit and noting each folder whose entries could not be read. It then builds the report text
 * from the shared message table, with numbers grouped by the user's locale separators.
 */
#include "controls/browser/tree_size.h"

#include <windows.h>

#include <cmath>
#include <cstdio>

#include "controls/browser/folder_search.h"
#include "controls/browser/shell_paths.h"
#include "controls/browser/texts/browser_texts.h"
#include "ui/core/text.h"

namespace vorn {

namespace {

std::string localeText(LCTYPE type, const char* fallback) {
    wchar_t buffer[16] = {};
    // A zero return or an empty value gives the fallback. A zero return covers failure and a value
    // too long for the 16-character buffer.
    if (!GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 16) || !buffer[0]) return fallback;
    return ui::narrow(buffer);
}

// The most folders the report names one by one.
constexpr size_t kUnreadableListed = 10;

}  // namespace

TreeSize MeasureTree(const std::string& folder) {
    TreeSize size;
    // Depth-first with a stack instead of recursion, so a deep tree cannot overflow the call
    // stack. Child paths are joined with a backslash.
    std::vector<std::string> pending{DelSlash(folder)};
    while (!pending.empty()) {
        const std::string current = pending.back();
        pending.pop_back();
        const bool read = ForEachEntry(current, [&](const WIN32_FIND_DATAW& data) {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") return true;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                    pending.push_back(current + "\\" + ui::narrow(name));
                return true;
            }
            // The high and low 32-bit halves are combined in a double, which stays exact up to
            // 2^53 bytes.
            size.bytes += static_cast<double>(data.nFileSizeHigh) * 4294967296.0 + data.nFileSizeLow;
            return true;
        });
        if (!read) size.unreadable.push_back(current);
    }
    return size;
}

std::string FormatGroupedNumber(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, value);
    std::string digits = buffer, fraction;
    const size_t point = digits.find('.');
    if (point != std::string::npos) {
        fraction = digits.substr(point + 1);
        digits.resize(point);
    }
    // The sign is taken off first so it is not counted as a digit: -1234 gives "-1,234".
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    const std::string separator = localeText(LOCALE_STHOUSAND, ",");
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits after it, so
        // "1234567" becomes "1,234,567". Grouping is always by threes; the locale supplies only
        // the characters.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    if (!fraction.empty()) grouped += localeText(LOCALE_SDECIMAL, ".") + fraction;
    return sign + grouped;
}

std::string TreeSizeReport(const std::string& subject, const TreeSize& size) {
    double kilobytes = size.bytes / 1024.0;
    // A total of 1 to 1023 bytes shows as 1 KB rather than as a fraction.
    if (size.bytes > 0 && size.bytes < 1024) kilobytes = 1;
    // Example: 204,800,000 bytes is 200,000 KB, which is above 99999, so it shows as 195.31 MB.
    const std::string sizeText = kilobytes > 99999
                                     ? BrowserMessage(txTreeSizeMB, {FormatGroupedNumber(kilobytes / 1024.0, 2)})
                                     : BrowserMessage(txTreeSizeKB, {FormatGroupedNumber(kilobytes, 2)});
    std::string text =
        BrowserMessage(txTreeSizeReport, {subject, FormatGroupedNumber(std::floor(size.bytes + 0.5), 0), sizeText});
    if (!size.unreadable.empty()) {
        text += "\r\r";
        text += BrowserMessage(txTreeSizeUnreadable);
        // Lines are separated by a carriage return, and at most ten folders are named. With 13
        // unreadable folders, the last line reports the other 3.
        for (size_t i = 0; i < size.unreadable.size() && i < kUnreadableListed; ++i) text += "\r" + size.unreadable[i];
        if (size.unreadable.size() > kUnreadableListed) {
            const std::string more = std::to_string(size.unreadable.size() - kUnreadableListed);
            text += '\r';
            text += BrowserMessage(txTreeSizeMore, {more});
        }
    }
    return text;
}

}  // namespace vorn
