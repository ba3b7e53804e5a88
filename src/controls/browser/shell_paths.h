#pragma once
// Path texts, disk queries, size and date texts and the thin shell wrappers
// the browser controls share. Paths are UTF-8 inside and cross to the
// platform through its wide functions; file names compare by their ASCII
// upper-cased copies, as the file system itself does for Latin names.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdint>
#include <string>

#include "controls/browser/browser_types.h"
#include "ui/core/text.h"

namespace vorn {

// --- path texts ---
// The path with a trailing backslash; an empty path stays empty.
std::string AddSlash(const std::string& path);
// The path without one trailing backslash.
std::string DelSlash(const std::string& path);
// AddSlash(folder) + name; empty when either is empty.
std::string ConcatPath(const std::string& folder, const std::string& name);
// The framework's ASCII text helpers, as the browser's path functions use them.
using ui::SameText;
using ui::UpperAscii;
// The last component of a path (a trailing backslash ignored).
std::string LastPathComponent(const std::string& path);
// The text with one NUL appended unless it already ends with one; an empty
// text stays empty (a path so becomes a list for the shell's operations).
std::string AddNullChar(const std::string& text);
// The 1-based position of the last `c` in `text`, 0 when there is none.
size_t LastCharPos(char c, const std::string& text);
// Whether any character of `text` occurs in `set`.
bool ContainsAnyChar(const std::string& text, const std::string& set);
// The file name of a path without its extension ("C:.c.jpg" gives
// "b.c").
std::string NameWithoutExt(const std::string& path);
// The file name's extension from its last '.', dot included, ASCII
// upper-cased; "" when the name (the part after the last '\' or '/') has no '.'.
std::string UpperExtension(const std::string& path);
// Whether `path` names an existing folder (a drive root included).
bool FolderExists(const std::string& path);
// Whether `text` is the pseudo-folder of the drives (any case).
inline bool IsMyComputer(const std::string& text) { return SameText(text, kMyComputer); }

// --- disks ---
// Total and free size of the drive named by the path's first character, in
// KB; 0 when the drive can't be queried.
int64_t GetDiskSizeKB(const std::string& path);
int64_t GetFreeSpaceKB(const std::string& path);
// Whether a disk can be read in the drive. With `report`, a drive that isn't
// ready beeps and says so in a warning box.
bool DiskInDrive(char letter, bool report);
// GetDriveType of the drive whose root is "X:\".
UINT DriveType(char letter);
// The display text of a drive type ("Fixed Disk", "CD-ROM Disk" ...) in
// `language`.
std::string DriveTypeText(UINT type, TLanguage language = lnEnglish);
// The caption of a drive: " (X:)  " + the shell's name of its root up to its
// first "(" ("Local Disk (C:)" gives " (C:)  Local Disk ").
std::string DriveCaption(char letter);

// --- texts ---
// "n KB" with 1..1023 bytes counting as 1 KB; folders ("dir") show " ".
std::string FormatSizeKB(const std::string& kind, int64_t bytes);
// The plain number of bytes with digit grouping off; folders show " ".
std::string FormatSizeBytes(const std::string& kind, int64_t bytes);
// KB as whole megabytes with digit grouping: "1,024 Mb".
std::string FormatSizeMB(int64_t kilobytes);
// A UTC file time as local time through `pattern` (letters dd MM yyyy yy
// / h hh nn mm ss AM/PM; anything else is copied).
std::string FormatFileTime(const FILETIME& time, const std::string& pattern);
// The same with the date separator given, for callers that format many
// times with one locale lookup.
std::string FormatFileTime(const FILETIME& time, const std::string& pattern, const std::string& dateSeparator);
// The locale's date separator ("/" when it has none).
std::string DateSeparator();
// The date and time patterns of the display choices.
std::string DatePattern(TDtFormat format);
std::string TimePattern(TTmFormat format);

// --- shell ---
// Indexes into the system small image list.
int GetSmallIconIndex(const std::string& path);
int GetSmallOpenIconIndex(const std::string& path);
// The shell's type name of files with `extension` (".JPG"; "" for none),
// or of folders, asked by attributes (the file need not exist) once per
// extension and kept for the life of the program.
std::string ShellTypeName(const std::string& extension, bool folder);
// The system image lists (shared with the whole process: never destroyed).
HIMAGELIST SystemImageList(bool small);
// Opens a file with the shell; a failure says "ERROR - Can't <verb> file
// <file>" in an error box. True when it started.
bool ExecuteFile(const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& folder, int show);

// Folders of the system by kind: 0 DeskTop, 1 Favorites, 2 NetHood,
// 3 Personal, 4 Programs, 5 SendTo, 6 Start Menu, 7 StartUp (the user's shell
// folders), 8 the Windows directory, 9 the system directory. With a trailing
// backslash; empty when unknown.
std::string GetSystemPath(int kind);
// Whether visual styles are in use: themes on for the program and a common
// controls library of version 6 or later.
bool ThemesActive();

// Opens the shell's Properties sheet of a file or folder. When the shell
// can't, the reason is shown in a message box; false then.
bool ShowProperties(const std::string& path);
// What ShowProperties says for a system error code; empty for codes it
// doesn't explain.
std::string PropertiesErrorText(DWORD error);

// --- folder browsing and the system's version ---
// Lets the user pick a folder (or a file, with `includeFiles`) in the shell's
// browse dialog titled "Please specify a directory". The tree starts at a
// root by kind: 1 desktop, 2 common programs, 3 printers, 4 documents,
// 5 common start menu, 6 network; any other kind leaves the shell's default.
// True with `result` (trailing backslash) when a file-system item was picked.
bool BrowseForDir(HWND owner, std::string& result, int rootKind, bool includeFiles);
// Whether the system is Windows XP (NT 5.1) or later.
bool IsWinXPUp();
// The rule for a reported version: NT platform and (major, minor) >= (5, 1).
bool IsWinXPUpVersion(DWORD platform, DWORD major, DWORD minor);
// The window that owns the browser's message boxes: the program's main
// window when there is one, else the active window; so a box is modal to it.
HWND BrowserBoxOwner();

}  // namespace vorn
