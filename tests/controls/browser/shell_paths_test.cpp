// Path texts, size and date texts and the drive helpers of the browser.
#include "controls/browser/shell_paths.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ui/core/seams.h"
#include "ui/core/text.h"

using namespace vorn;

// AddSlash appends a backslash only when one is missing, so a bare drive "C:" becomes "C:\".
// DelSlash strips it again, even from a root ("C:\" gives "C:"). An empty path stays empty both
// ways.
TEST(BrowserPathTexts, SlashesAndJoining) {
    struct Case {
        std::string in, added, removed;
    };
    const Case cases[] = {
        {"C:", "C:\\", "C:"},
        {"C:\\", "C:\\", "C:"},
        {"C:\\Windows\\Web", "C:\\Windows\\Web\\", "C:\\Windows\\Web"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddSlash(c.in), c.added) << c.in;
        EXPECT_EQ(DelSlash(c.in), c.removed) << c.in;
    }
    // ConcatPath puts exactly one backslash between folder and name, whether or not the folder
    // already ends in one.
    EXPECT_EQ(ConcatPath("C:\\Pics", "a.jpg"), "C:\\Pics\\a.jpg");
    EXPECT_EQ(ConcatPath("C:\\Pics\\", "a.jpg"), "C:\\Pics\\a.jpg");
    // An empty folder or an empty name yields an empty result rather than half a path.
    EXPECT_EQ(ConcatPath("", "a.jpg"), "");
    EXPECT_EQ(ConcatPath("C:\\", ""), "");
    // The trailing backslash is ignored, so the last folder name is returned.
    EXPECT_EQ(LastPathComponent("C:\\Windows\\Web\\"), "Web");
    // SameText ignores letter case but not length, so a trailing backslash makes two paths differ.
    EXPECT_TRUE(SameText("c:\\windows\\", "C:\\WINDOWS\\"));
    EXPECT_FALSE(SameText("C:\\Windows", "C:\\Windows\\"));
    EXPECT_TRUE(IsMyComputer("my computer"));
}

// FormatSizeKB divides bytes by 1024. Any nonzero size under one kilobyte shows as "1 KB", while
// larger sizes are cut down: 1535 bytes is 1.499 KB and gives "1 KB". 5 << 30 bytes is 5 × 2^20 =
// 5242880 KB, written with no digit grouping.
TEST(BrowserSizeTexts, KilobytesRoundUpBelowOneAndDownAbove) {
    struct Case {
        int64_t bytes;
        const char* text;
    };
    const Case cases[] = {{0, "0 KB"},    {1, "1 KB"},    {1023, "1 KB"},           {1024, "1 KB"},
                          {1535, "1 KB"}, {2048, "2 KB"}, {5LL << 30, "5242880 KB"}};
    for (const Case& c : cases) EXPECT_EQ(FormatSizeKB("file", c.bytes), c.text) << c.bytes;
    // A folder kind, in any letter case, gets a single space whatever the size.
    EXPECT_EQ(FormatSizeKB("dir", 4096), " ");
    EXPECT_EQ(FormatSizeKB("DIR", 0), " ");
    EXPECT_EQ(FormatSizeBytes("file", 5LL << 30), "5368709120");
    EXPECT_EQ(FormatSizeBytes("dir", 10), " ");
    // FormatSizeMB divides its argument by 1024 and groups the digits with commas. 1536 is 1.5
    // units and shows as "2 Mb", so halves are not cut down.
    EXPECT_EQ(FormatSizeMB(0), "0 Mb");
    EXPECT_EQ(FormatSizeMB(1024 * 1234567LL), "1,234,567 Mb");
    EXPECT_EQ(FormatSizeMB(1536), "2 Mb");
}

// The wall-clock time is turned into UTC with LocalFileTimeToFileTime. FormatFileTime is expected
// to convert it back, so the expected texts hold in any time zone.
TEST(BrowserDateTexts, PatternsFormatTheLocalTime) {
    SYSTEMTIME local{};
    local.wYear = 2024;
    local.wMonth = 3;
    local.wDay = 7;
    local.wHour = 15;
    local.wMinute = 4;
    local.wSecond = 9;
    FILETIME localTime{}, utc{};
    ASSERT_TRUE(SystemTimeToFileTime(&local, &localTime));
    ASSERT_TRUE(LocalFileTimeToFileTime(&localTime, &utc));
    struct Case {
        const char* pattern;
        const char* text;
    };
    // In these patterns "nn" and an "mm" after an hour both mean minutes, while "MM" is the month.
    // With AM/PM the hour 15 shows as "03 PM". Single letters drop the leading zero.
    const Case cases[] = {
        {"yyyy-MM-dd hh:nn:ss", "2024-03-07 15:04:09"},
        {"dd.MM.yy h:mm", "07.03.24 15:04"},
        {"yy-MM-dd hh:nn AM/PM", "24-03-07 03:04 PM"},
        {"d-M-yyyy", "7-3-2024"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFileTime(utc, c.pattern), c.text) << c.pattern;
    EXPECT_EQ(DatePattern(df_ddMMyy_IT), "dd-MM-yy");
    EXPECT_EQ(DatePattern(df_yyyyMMdd), "yyyy-MM-dd");
    // The user's own formats come out as patterns of our letters.
    EXPECT_FALSE(DatePattern(df_Customize).empty());
    // The short time pattern carries no seconds letter.
    EXPECT_EQ(TimePattern(tfShortFormat).find('s'), std::string::npos);
    EXPECT_NE(TimePattern(tfCustomize).find("AM/PM"), std::string::npos);
}

// A drive type value the helper does not know (99) falls back to "Unknown".
TEST(BrowserDrives, TypesCaptionsAndReadiness) {
    EXPECT_EQ(DriveTypeText(DRIVE_FIXED), "Fixed Disk");
    EXPECT_EQ(DriveTypeText(DRIVE_CDROM), "CD-ROM Disk");
    EXPECT_EQ(DriveTypeText(99), "Unknown");
    const std::string caption = DriveCaption('C');
    // The caption opens with the letter in brackets and holds no second bracket after it.
    EXPECT_EQ(caption.substr(0, 7), " (C:)  ");
    EXPECT_EQ(caption.find('(', 2), std::string::npos);
    // A lower-case drive letter is accepted.
    EXPECT_TRUE(DiskInDrive('c', false));
    EXPECT_GT(GetDiskSizeKB("C:\\"), 0);
    // A bare drive without its backslash counts as an existing folder.
    EXPECT_TRUE(FolderExists("C:"));
    EXPECT_TRUE(FolderExists("c:\\windows"));
    EXPECT_FALSE(FolderExists("C:\\no such folder here"));
}

// Bit n of GetLogicalDrives stands for drive 'A' + n. The search goes down from Y to E and stops
// at the first unset bit.
TEST(BrowserDrives, ADriveThatIsntThereIsReportedOnlyWhenAsked) {
    // The first letter from the end that names no drive.
    char missing = 0;
    for (char letter = 'Y'; letter > 'D' && !missing; --letter)
        if (!(GetLogicalDrives() & (1u << (letter - 'A')))) missing = letter;
    ASSERT_NE(missing, 0);
    std::vector<std::string> texts;
    // Message boxes go to a capturing function so their texts can be checked. The previous
    // function is put back at the end.
    const ui::MessageBoxFunction previous =
        ui::SetMessageBoxFunction([&](HWND, const std::string& text, const std::string&, UINT) {
            texts.push_back(text);
            return IDOK;
        });
    // With the second argument false, a missing drive fails silently; with true it also shows one
    // message.
    EXPECT_FALSE(DiskInDrive(missing, false));
    EXPECT_TRUE(texts.empty());
    EXPECT_FALSE(DiskInDrive(static_cast<char>(missing + 'a' - 'A'), true));
    EXPECT_EQ(texts, std::vector<std::string>{"There is no disk in Drive or Drive is not ready"});
    texts.clear();
    // A character that is no drive letter is reported even though messages were not asked for.
    DiskInDrive('1', false);
    EXPECT_EQ(texts, std::vector<std::string>{"Not a valid Drive ID"});
    ui::SetMessageBoxFunction(previous);
}

// Each listed system error maps to a fixed text. ERROR_INVALID_FUNCTION has none and gives an
// empty string.
TEST(BrowserProperties, FailuresAreExplainedByTheirSystemError) {
    struct Case {
        DWORD error;
        const char* text;
    };
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, "The specified file was not found."},
        {ERROR_PATH_NOT_FOUND, "The specified path was not found."},
        {ERROR_ACCESS_DENIED, "Access denied"},
        {ERROR_NO_ASSOCIATION, "There is no application associated with the given filename extension."},
        {ERROR_DLL_NOT_FOUND, "DLL not found"},
        {ERROR_INVALID_FUNCTION, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PropertiesErrorText(c.error), c.text) << c.error;

    std::vector<std::string> texts;
    const ui::MessageBoxFunction previous =
        ui::SetMessageBoxFunction([&](HWND, const std::string& text, const std::string&, UINT) {
            texts.push_back(text);
            return IDOK;
        });
    // A missing file makes ShowProperties fail. At most one message appears, and if it does, it
    // mentions "not found".
    EXPECT_FALSE(ShowProperties("C:\\no such folder\\no such file.jpg"));
    ui::SetMessageBoxFunction(previous);
    ASSERT_LE(texts.size(), 1u);
    if (!texts.empty()) {
        EXPECT_NE(texts[0].find("not found"), std::string::npos) << texts[0];
    }
}

TEST(BrowserPathTexts, SmallTextHelpers) {
    // AddNullChar appends one NUL only when the text does not already end in one; an empty text
    // stays empty.
    EXPECT_EQ(AddNullChar("C:\\a.jpg"), std::string("C:\\a.jpg\0", 9));
    EXPECT_EQ(AddNullChar(std::string("x\0", 2)), std::string("x\0", 2));
    EXPECT_EQ(AddNullChar(""), "");
    // LastCharPos gives the index of the last match, and 0 when the character is absent.
    EXPECT_EQ(LastCharPos('\\', "C:\\a\\b"), 5u);
    EXPECT_EQ(LastCharPos('/', "C:\\a"), 0u);
    EXPECT_TRUE(ContainsAnyChar("a:b", "\\:*"));
    EXPECT_FALSE(ContainsAnyChar("abc", "\\:*"));
    struct Case {
        const char* path;
        const char* name;
    };
    // Only the text after the last dot is removed, together with the folder part, so
    // "my.jpgfile.jpg" keeps its inner dot.
    const Case cases[] = {{"C:\\Pics\\beach.jpg", "beach"},
                          {"C:\\Pics\\my.jpgfile.jpg", "my.jpgfile"},
                          {"C:\\Pics\\README", "README"},
                          {"notes.txt", "notes"}};
    for (const Case& c : cases) EXPECT_EQ(NameWithoutExt(c.path), c.name) << c.path;
}

// Ids 8 and 9 give the Windows and system folders with a trailing backslash. Id 3 may be empty,
// and an unknown id (42) gives an empty string.
TEST(BrowserSystemFolders, WindowsAndSystemDirectoriesEndWithABackslash) {
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    EXPECT_TRUE(SameText(GetSystemPath(8), AddSlash(ui::narrow(windows))));
    const std::string system = GetSystemPath(9);
    EXPECT_EQ(system.back(), '\\');
    EXPECT_TRUE(FolderExists(system));
    const std::string personal = GetSystemPath(3);
    if (!personal.empty()) {
        EXPECT_EQ(personal.back(), '\\');
    }
    EXPECT_EQ(GetSystemPath(42), "");
}
