/*
 * Implements the browser's shared helpers over Win32 and the shell. These cover string work on
 * backslash paths, drive queries that all go through driveBytes under QuietDriveErrors, and size
 * and date texts built from locale settings. Thin wrappers handle icons, type names, shell
 * folders, execution, properties and the folder picker. Date texts take two steps: DatePattern or
 * TimePattern turns a display choice or the locale's format into a pattern in this file's letters,
 * and FormatFileTime then walks that pattern over a local SYSTEMTIME. Message boxes are owned by
 * BrowserBoxOwner's window.
 */
#include "controls/browser/shell_paths.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <commoncontrols.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cctype>
#include <unordered_map>

#include "controls/browser/quiet_drive_errors.h"
#include "controls/browser/texts/browser_texts.h"
#include "ui/core/seams.h"
#include "ui/core/text.h"
#include "ui/forms/application.h"
#include "ui/forms/form.h"

namespace vorn {

namespace {

// Total or free bytes of the drive of the path's first character, -1 when
// the drive can't be read.
int64_t driveBytes(const std::string& path, bool total) {
    // Only the first character counts: "c:\dir\file" and "C" both query the root "C:\". An empty
    // path has no drive.
    if (path.empty()) return -1;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    const std::wstring root = ui::widen(std::string(1, letter) + ":\\");
    ULARGE_INTEGER freeToCaller{}, totalBytes{}, freeBytes{};
    // Held across the query so that a drive without media fails quietly instead of raising the
    // system's box.
    QuietDriveErrors quiet;
    if (!GetDiskFreeSpaceExW(root.c_str(), &freeToCaller, &totalBytes, &freeBytes)) return -1;
    // The free count returned is the whole disk's free bytes, not the share left to the caller.
    return static_cast<int64_t>(total ? totalBytes.QuadPart : freeBytes.QuadPart);
}

std::string localeText(LCTYPE type) {
    // Room for 96 wide characters; when the call fails the caller gets "" and uses its own
    // default.
    wchar_t buffer[96] = {};
    if (!GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 96)) return {};
    return ui::narrow(buffer);
}

std::string twoDigits(int value) {
    // Only the last two digits are kept: 2024 gives "24" and 7 gives "07".
    std::string text = std::to_string(value % 100);
    return text.size() < 2 ? "0" + text : text;
}

// The platform's time format ("h:mm:ss tt") in our pattern letters.
std::string timeFormatPattern(bool withSeconds) {
    std::string format = localeText(LOCALE_STIMEFORMAT);
    if (format.empty()) format = "h:mm:ss tt";
    // Traced for "h:mm:ss tt" without seconds: "h:" and the m letters give "h:nn:", the s branch
    // pops the ':' and skips "ss", then " tt" gives "h:nn AM/PM". With seconds the result is
    // "h:nn:ss AM/PM".
    std::string pattern;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A run of t letters becomes one AM/PM marker.
        if (c == 't' || c == 'T') {
            while (i + 1 < format.size() && (format[i + 1] == 't' || format[i + 1] == 'T')) ++i;
            pattern += "AM/PM";
        } else if ((c == 's' || c == 'S') && !withSeconds) {
            // The separator before the seconds goes with them.
            while (!pattern.empty() && !std::isalpha(static_cast<unsigned char>(pattern.back()))) pattern.pop_back();
            while (i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'S')) ++i;
        } else if (c == 'm' || c == 'M') {
            // Minutes are written as n so that FormatFileTime never reads them as the month. Each
            // m becomes one n, so "mm" gives "nn".
            pattern += 'n';
        } else {
            pattern += c;
        }
    }
    while (!pattern.empty() && pattern.back() == ' ') pattern.pop_back();
    return pattern;
}

}  // namespace

// --- path texts ---

std::string AddSlash(const std::string& path) {
    // Empty stays empty, so a failed GetSystemPath lookup stays "" instead of becoming "\".
    if (path.empty() || path.back() == '\\') return path;
    return path + '\\';
}

std::string DelSlash(const std::string& path) {
    // A root such as "C:\" becomes "C:". FolderExists adds the backslash back before asking.
    if (!path.empty() && path.back() == '\\') return path.substr(0, path.size() - 1);
    return path;
}

std::string ConcatPath(const std::string& folder, const std::string& name) {
    // Either part empty gives "", never a path made of one part.
    if (folder.empty() || name.empty()) return {};
    return AddSlash(folder) + name;
}

std::string LastPathComponent(const std::string& path) {
    // The trailing backslash goes first, so "C:\dir\" gives "dir". A root "C:\" gives "C:".
    const std::string trimmed = DelSlash(path);
    const size_t slash = trimmed.find_last_of('\\');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string AddNullChar(const std::string& text) {
    // Adds a single NUL. The string's own terminator then makes the double NUL that ends a list
    // for the shell's file operations.
    if (text.empty() || text.back() == '\0') return text;
    return text + '\0';
}

size_t LastCharPos(char c, const std::string& text) {
    const size_t found = text.find_last_of(c);
    // The position is one past the index, so 0 can mean "none": "a\b\c" gives 4.
    return found == std::string::npos ? 0 : found + 1;
}

bool ContainsAnyChar(const std::string& text, const std::string& set) {
    return text.find_first_of(set) != std::string::npos;
}

std::string NameWithoutExt(const std::string& path) {
    const std::string name = LastPathComponent(path);
    // Only the last extension goes: a name may hold the same letters earlier.
    const size_t dot = name.find_last_of('.');
    // A leading dot is part of the name, so ".profile" stays ".profile". "a.tar.gz" gives "a.tar".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string UpperExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return {};
    // A dot inside a folder name is no extension: "C:\a.b\file" gives "".
    const size_t separator = path.find_last_of("\\/");
    if (separator != std::string::npos && separator > dot) return {};
    // The dot is kept: "photo.jpg" gives ".JPG".
    return UpperAscii(path.substr(dot));
}

bool FolderExists(const std::string& path) {
    // A NUL would cut the path short at the platform and name another folder.
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    QuietDriveErrors quiet;
    // With the backslash added, a bare "C:" names the root folder rather than the drive's current
    // folder.
    const DWORD attributes = GetFileAttributesW(ui::widen(AddSlash(path)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// --- disks ---

int64_t GetDiskSizeKB(const std::string& path) {
    const int64_t bytes = driveBytes(path, true);
    // An unreadable drive reports 0 KB rather than driveBytes' -1. The division truncates, so
    // 1,500 bytes give 1 KB.
    return bytes < 0 ? 0 : bytes / 1024;
}

int64_t GetFreeSpaceKB(const std::string& path) {
    const int64_t bytes = driveBytes(path, false);
    return bytes < 0 ? 0 : bytes / 1024;
}

bool DiskInDrive(char letter, bool report) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (letter < 'A' || letter > 'Z')
        ui::ShowMessageBox(BrowserBoxOwner(), BrowserMessage(txInvalidDrive), ui::ApplicationTitle(),
                           MB_OK | MB_ICONERROR);
    // The disk counts as ready when its total size can be read; a single letter is enough for
    // driveBytes.
    const bool ready = driveBytes(std::string(1, letter), true) != -1;
    if (!ready && report) {
        MessageBeep(MB_ICONHAND);
        ui::ShowMessageBox(BrowserBoxOwner(), BrowserMessage(txNoDisk), ui::ApplicationTitle(), MB_OK | MB_ICONWARNING);
    }
    return ready;
}

UINT DriveType(char letter) { return GetDriveTypeW(ui::widen(std::string(1, letter) + ":\\").c_str()); }

std::string DriveTypeText(UINT type, TLanguage language) {
    // The texts follow GetDriveType's results in order.
    const int offset = type <= DRIVE_RAMDISK ? static_cast<int>(type) : 0;
    return LanguageText(language, static_cast<TBrowserText>(txDriveUnknown + offset));
}

std::string DriveCaption(char letter) {
    const std::wstring root = ui::widen(std::string(1, letter) + ":\\");
    SHFILEINFOW info{};
    std::string name;
    {
        // Only the shell query is kept quiet; the previous mode is back before the caption is
        // built.
        QuietDriveErrors quiet;
        if (SHGetFileInfoW(root.c_str(), 0, &info, sizeof(info), SHGFI_DISPLAYNAME))
            name = ui::narrow(info.szDisplayName);
    }
    // Everything from the first "(" is cut, which keeps the space in front of it. A name without
    // "(" is used whole.
    const size_t paren = name.find('(');
    if (paren != std::string::npos) name.resize(paren);
    return " (" + std::string(1, letter) + ":)  " + name;
}

// --- texts ---

std::string FormatSizeKB(const std::string& kind, int64_t bytes) {
    // The kind is compared without regard to case, so "dir" and "DIR" both give a blank cell.
    if (UpperAscii(kind) == "DIR") return " ";
    // Any non-empty file under 1 KB shows as 1 KB, so only an empty file shows "0 KB". For
    // example, 300 bytes give "1 KB" and 2,047 bytes also give "1 KB".
    if (bytes > 0 && bytes < 1024) bytes = 1024;
    return std::to_string(bytes / 1024) + " KB";
}

std::string FormatSizeBytes(const std::string& kind, int64_t bytes) {
    if (UpperAscii(kind) == "DIR") return " ";
    return std::to_string(bytes);
}

std::string FormatSizeMB(int64_t kilobytes) {
    // Rounded to the nearest megabyte: 1,536 KB gives 2 and 1,535 KB gives 1.
    const int64_t megabytes = (kilobytes + 512) / 1024;
    const std::string digits = std::to_string(megabytes);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that starts a group of three counted from the right, so
        // "1234567" becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped + " Mb";
}

std::string DateSeparator() {
    const std::string separator = localeText(LOCALE_SDATE);
    return separator.empty() ? std::string(1, '/') : separator;
}

std::string FormatFileTime(const FILETIME& time, const std::string& pattern) {
    return FormatFileTime(time, pattern, DateSeparator());
}

std::string FormatFileTime(const FILETIME& time, const std::string& pattern, const std::string& dateSeparator) {
    FILETIME local{};
    SYSTEMTIME t{};
    // The time is made local first, then split into fields. A time the platform can't convert
    // gives "".
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &t)) return {};
    const std::string upper = UpperAscii(pattern);
    // The 12-hour clock is chosen for the whole pattern by whether "AM/PM" appears anywhere, in
    // any case.
    const bool twelveHours = upper.find("AM/PM") != std::string::npos;
    std::string text;
    bool afterHour = false;
    for (size_t i = 0; i < pattern.size();) {
        // Matched on the upper-cased copy, so "am/pm" works too. Its five characters are consumed
        // before the 'm' could be read as minutes or month.
        if (upper.compare(i, 5, "AM/PM") == 0) {
            text += t.wHour < 12 ? "AM" : "PM";
            i += 5;
            continue;
        }
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        // A run of one letter in any case is one field, so "yyyy" is read as y with a run of 4.
        size_t run = 1;
        while (i + run < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[i + run])) == c) ++run;
        // Two or more letters pad to two digits and one letter writes the plain number: day 5
        // gives "05" for "dd" and "5" for "d".
        auto number = [&](int value) { text += run >= 2 ? twoDigits(value) : std::to_string(value); };
        switch (c) {
            case 'd':
                number(t.wDay);
                break;
            case 'y':
                // Up to two y letters give the last two digits; more give the whole year. 2024
                // gives "24" or "2024".
                text += run <= 2 ? twoDigits(t.wYear) : std::to_string(t.wYear);
                break;
            case 'h': {
                int hour = t.wHour;
                // On the 12-hour clock, hour 0 gives 12, 13 gives 1 and 12 stays 12.
                if (twelveHours) hour = hour % 12 == 0 ? 12 : hour % 12;
                number(hour);
                break;
            }
            case 'n':
                number(t.wMinute);
                break;
            case 'm':
                // Letters m right after an hour mean minutes, elsewhere the month.
                if (afterHour)
                    number(t.wMinute);
                else
                    number(t.wMonth);
                break;
            case 's':
                number(t.wSecond);
                break;
            // Each run of '/' writes the separator once, so "dd/MM/yyyy" follows the user's
            // setting.
            case '/':
                text += dateSeparator;
                break;
            default:
                // Any other run, digits and punctuation included, is copied as written.
                text.append(pattern, i, run);
                break;
        }
        // Only letters move the flag. In "hh:mm" the ':' leaves it set, so the m run that follows
        // reads minutes; any other letter clears it.
        if (std::isalpha(static_cast<unsigned char>(c))) afterHour = c == 'h';
        i += run;
    }
    return text;
}

std::string DatePattern(TDtFormat format) {
    switch (format) {
        case df_MMddyyyy:
            return "MM/dd/yyyy";
        case df_MMddyy:
            return "MM/dd/yy";
        case df_ddMMyyyy:
            return "dd/MM/yyyy";
        case df_ddMMyy_GB:
            return "dd/MM/yy";
        case df_ddMMyy_DE:
            return "dd.MM.yy";
        case df_ddMMyy_IT:
            return "dd-MM-yy";
        case df_yyyyMMdd:
            return "yyyy-MM-dd";
        case df_yyMMdd:
            return "yy-MM-dd";
        default: {
            // Any other choice uses the user's short date pattern as it stands, or the month-first
            // pattern when the locale gives none.
            std::string pattern = localeText(LOCALE_SSHORTDATE);
            return pattern.empty() ? "MM/dd/yyyy" : pattern;
        }
    }
}

std::string TimePattern(TTmFormat format) {
    switch (format) {
        case tfLongFormat:
            return timeFormatPattern(true);
        case tfShortFormat:
            return timeFormatPattern(false);
        default: {
            // The locale's format is cut at its first lower-case t and " AM/PM" is added; a format
            // without t still gets it. "HH:mm:ss" thus gives "HH:mm:ss AM/PM", and its m letters
            // read as minutes because they follow an hour.
            std::string pattern = localeText(LOCALE_STIMEFORMAT);
            const size_t t = pattern.find('t');
            if (t != std::string::npos) pattern.resize(t);
            return pattern + " AM/PM";
        }
    }
}

// --- shell ---

namespace {

int iconIndex(const std::string& path, UINT extraFlags) {
    SHFILEINFOW info{};
    QuietDriveErrors quiet;
    // SHGFI_SYSICONINDEX returns an index into the system image list rather than an icon handle,
    // so nothing needs destroying. -1 marks a path the shell couldn't describe.
    if (!SHGetFileInfoW(ui::widen(path).c_str(), 0, &info, sizeof(info),
                        SHGFI_SYSICONINDEX | SHGFI_SMALLICON | extraFlags))
        return -1;
    return info.iIcon;
}

}  // namespace

int GetSmallIconIndex(const std::string& path) { return iconIndex(path, 0); }
// The same index with SHGFI_OPENICON, which asks for the item's open picture.
int GetSmallOpenIconIndex(const std::string& path) { return iconIndex(path, SHGFI_OPENICON); }

std::string ShellTypeName(const std::string& extension, bool folder) {
    // Keyed by the upper-cased extension, so ".jpg" and ".JPG" share one lookup. Folders use "\",
    // which no dot-started extension can equal.
    static std::unordered_map<std::string, std::string> known;
    const std::string key = folder ? std::string("\\") : UpperAscii(extension);
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
    SHFILEINFOW info{};
    // With SHGFI_USEFILEATTRIBUTES the shell answers from the made-up name and attributes alone,
    // so "file.JPG" need not exist.
    const std::wstring name = folder ? L"folder" : L"file" + ui::widen(extension);
    const DWORD attributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    std::string typeName;
    if (SHGetFileInfoW(name.c_str(), attributes, &info, sizeof(info), SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME))
        typeName = ui::narrow(info.szTypeName);
    // A failed lookup is kept as "" too, so it is not asked again.
    known.emplace(key, typeName);
    return typeName;
}

HIMAGELIST SystemImageList(bool small) {
    // Asked by kind rather than through an item: asking for the icon of an
    // item would put that icon into every list of the shell's icon cache.
    IImageList* list = nullptr;
    if (FAILED(SHGetImageList(small ? SHIL_SMALL : SHIL_LARGE, __uuidof(IImageList), reinterpret_cast<void**>(&list))) ||
        !list)
        return nullptr;
    // The shell keeps its lists for the life of the process; like the handle
    // the item query gives, ours holds no reference.
    list->Release();
    // The interface pointer and the image list handle are the same object, so the cast gives a
    // usable HIMAGELIST.
    return reinterpret_cast<HIMAGELIST>(list);
}

bool ExecuteFile(const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& folder, int show) {
    // ui::OpenDocument does the start; only its failure is reported here, naming the verb and the
    // file.
    if (ui::OpenDocument(BrowserBoxOwner(), verb, file, parameters, folder, show)) return true;
    ui::ShowMessageBox(BrowserBoxOwner(), BrowserMessage(txCantExecute, {verb, file}), ui::ApplicationTitle(),
                       MB_OK | MB_ICONERROR);
    return false;
}

std::string GetSystemPath(int kind) {
    // Value names under the user's Shell Folders key, in the order of kinds 0 to 7.
    static const wchar_t* const values[] = {L"DeskTop",  L"Favorites", L"NetHood",    L"Personal",
                                            L"Programs", L"SendTo",    L"Start Menu", L"StartUp"};
    std::wstring path;
    if (kind >= 0 && kind < 8) {
        HKEY key = nullptr;
        // RegCreateKeyExW opens the key, making it when absent, with read access only.
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                            0, nullptr, 0, KEY_READ, nullptr, &key, nullptr) == ERROR_SUCCESS) {
            wchar_t buffer[MAX_PATH + 1] = {};
            // One wide character is held back, so the zeroed buffer stays terminated even when the
            // stored value isn't.
            DWORD size = sizeof(buffer) - sizeof(wchar_t), type = 0;
            if (RegQueryValueExW(key, values[kind], nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) ==
                    ERROR_SUCCESS &&
                (type == REG_SZ || type == REG_EXPAND_SZ))
                path = buffer;
            RegCloseKey(key);
        }
    } else if (kind == 8 || kind == 9) {
        wchar_t buffer[MAX_PATH + 1] = {};
        // A length of MAX_PATH or more means the directory didn't fit, so the path is left empty.
        const UINT length = kind == 8 ? GetWindowsDirectoryW(buffer, MAX_PATH) : GetSystemDirectoryW(buffer, MAX_PATH);
        if (length > 0 && length < MAX_PATH) path = buffer;
    }
    // An unknown kind or any failure leaves the path "", which AddSlash keeps empty.
    return AddSlash(ui::narrow(path));
}

bool ThemesActive() {
    // uxtheme.dll is loaded by name at run time, so a system without it gives false. Both
    // functions must exist and both must report true.
    HMODULE uxtheme = LoadLibraryW(L"uxtheme.dll");
    if (!uxtheme) return false;
    using ThemeQuery = BOOL(WINAPI*)();
    const auto isThemeActive = reinterpret_cast<ThemeQuery>(GetProcAddress(uxtheme, "IsThemeActive"));
    const auto isAppThemed = reinterpret_cast<ThemeQuery>(GetProcAddress(uxtheme, "IsAppThemed"));
    const bool themed = isThemeActive && isAppThemed && isThemeActive() && isAppThemed();
    // The library is freed as soon as the two answers are in.
    FreeLibrary(uxtheme);
    if (!themed) return false;
    // Version 6 of the common controls is the one that draws with themes.
    DLLVERSIONINFO version{};
    version.cbSize = sizeof(version);
    // GetModuleHandleW finds the copy already loaded into the process and takes no reference. When
    // no copy is loaded, the result is false.
    HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    using VersionQuery = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
    const auto getVersion = comctl ? reinterpret_cast<VersionQuery>(GetProcAddress(comctl, "DllGetVersion")) : nullptr;
    return getVersion && SUCCEEDED(getVersion(&version)) && version.dwMajorVersion >= 6;
}

bool ShowProperties(const std::string& path) {
    const std::wstring file = ui::widen(path);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // The failure is explained here; the shell's own error box would be a
    // second one (and waits for the user even where nobody asked).
    info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"properties";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOW;
    if (ShellExecuteExW(&info)) return true;
    // The error is read right after the call. Codes without a text show no box.
    const std::string text = PropertiesErrorText(GetLastError());
    if (!text.empty()) ui::ShowMessageBox(BrowserBoxOwner(), text, ui::ApplicationTitle(), MB_OK);
    return false;
}

std::string PropertiesErrorText(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return BrowserMessage(txShellFileNotFound);
        case ERROR_PATH_NOT_FOUND:
            return BrowserMessage(txShellPathNotFound);
        case ERROR_ACCESS_DENIED:
            return BrowserMessage(txShellAccessDenied);
        case ERROR_NOT_ENOUGH_MEMORY:
            return BrowserMessage(txShellOutOfMemory);
        case ERROR_SHARING_VIOLATION:
            return BrowserMessage(txShellSharingViolation);
        case ERROR_NO_ASSOCIATION:
            return BrowserMessage(txShellNoAssociation);
        case ERROR_DDE_FAIL:
            return BrowserMessage(txShellDdeFailed);
        case ERROR_DLL_NOT_FOUND:
            return BrowserMessage(txShellDllNotFound);
        case ERROR_CANCELLED:
            return BrowserMessage(txShellCancelled);
        default:
            return {};
    }
}

// --- folder browsing and the system's version ---

bool BrowseForDir(HWND owner, std::string& result, int rootKind, bool includeFiles) {
    // Shell folder ids for rootKind 1 to 6, read at rootKind - 1.
    static const int roots[] = {CSIDL_DESKTOP,  CSIDL_COMMON_PROGRAMS,  CSIDL_PRINTERS,
                                CSIDL_PERSONAL, CSIDL_COMMON_STARTMENU, CSIDL_NETWORK};
    // The shell's identifier lists belong to its allocator.
    struct ItemList {
        LPITEMIDLIST ids = nullptr;
        ~ItemList() { CoTaskMemFree(ids); }
    } root, picked;
    // Any other kind, or a failed lookup, leaves the root null, and the dialog starts at the
    // shell's default.
    if (rootKind >= 1 && rootKind <= 6) SHGetSpecialFolderLocation(owner, roots[rootKind - 1], &root.ids);
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pidlRoot = root.ids;
    info.pszDisplayName = displayName;
    const std::wstring title = ui::widen(BrowserMessage(txBrowseFolderTitle));
    info.lpszTitle = title.c_str();
    info.ulFlags = includeFiles ? BIF_BROWSEINCLUDEFILES : 0;
    // The dialog returns a new item list for the caller to free. ItemList frees it and the root on
    // every return path.
    picked.ids = SHBrowseForFolderW(&info);
    if (!picked.ids) return false;
    wchar_t path[MAX_PATH] = {};
    // A pick without a file-system path, such as a printer, gives false.
    if (!SHGetPathFromIDListW(picked.ids, path) || !path[0]) return false;
    result = AddSlash(ui::narrow(path));
    return true;
}

bool IsWinXPUpVersion(DWORD platform, DWORD major, DWORD minor) {
    // Major and minor together: 6.0 (Vista) and 10.0 are later than 5.1.
    return platform == VER_PLATFORM_WIN32_NT && (major > 5 || (major == 5 && minor >= 1));
}

bool IsWinXPUp() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // GetVersionExW is deprecated; the warning is silenced just around this call.
    if (!GetVersionExW(&version)) return false;
#pragma GCC diagnostic pop
    return IsWinXPUpVersion(version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion);
}

HWND BrowserBoxOwner() {
    // The main form counts only once its window exists. Before that, or with no application, the
    // active window owns the box, and that window may be null.
    if (ui::Application && ui::Application->MainForm() && ui::Application->MainForm()->HandleAllocated())
        return ui::Application->MainForm()->Handle();
    return GetActiveWindow();
}

}  // namespace vorn
