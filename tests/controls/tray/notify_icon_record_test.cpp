// The texts the notification-area icon hands the shell, and the option set.
#include "controls/tray/notify_icon_record.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/tray/tray_visibility.h"

using namespace vorn;

namespace {

// A UTF-8 hint, the shell version to format it for, and the UTF-16 tip expected.
struct TipCase {
    const char* hint;
    DWORD shellVersion;
    std::wstring expected;
};

TEST(TrayTipText, ShowsTheShortHintCleanedForTheShell) {
    const std::wstring long127(127, L'x');
    // Only the text before the first bar is kept. CR LF becomes " - " only for version 0x40000.
    const TipCase cases[] = {
        {"Wallpapers", 0x60000, L"Wallpapers"},
        {"Short|Long help for the status line", 0x60000, L"Short"},
        {"|only long", 0x60000, L""},
        {"a|b|c", 0x60000, L"a"},
        // Older shells show one line: CR LF becomes " - ".
        {"one\r\ntwo\r\nthree", 0x40000, L"one - two - three"},
        {"one\r\ntwo", 0x60000, L"one\r\ntwo"},
        // UTF-8 comes out as UTF-16.
        {"Caf\xc3\xa9", 0x60000, L"Caf\u00e9"},
    };
    for (const TipCase& c : cases) EXPECT_EQ(TrayTipText(c.hint, c.shellVersion), c.expected) << c.hint;

    // 300 characters are cut to 127 for version 0x60000 and to 63 for 0x40000, one unit short of
    // the 128- and 64-unit tip buffers.
    const std::string longHint(300, 'x');
    EXPECT_EQ(TrayTipText(longHint, 0x60000), long127);
    EXPECT_EQ(TrayTipText(longHint, 0x40000), std::wstring(63, L'x'));
}

TEST(TrayTipText, CutsBeforeAHalfSurrogatePair) {
    // 126 letters and then a character outside the BMP (two UTF-16 units).
    const std::string hint = std::string(126, 'a') + "\xf0\x9f\x98\x80";
    const std::wstring tip = TrayTipText(hint, 0x60000);
    EXPECT_EQ(tip, std::wstring(126, L'a'));
}

TEST(NotifyIconRecord, FillsTheRecordForTheShellVersion) {
    NotifyIconRecord modern(0x60000);
    EXPECT_EQ(modern.Data().cbSize, NOTIFYICONDATAW_V2_SIZE);
    EXPECT_EQ(modern.Data().uID, 1u);
    // uID 1 and WM_USER + 1 are the identifier and message that the tray icon's window receives
    // reports with.
    EXPECT_EQ(modern.Data().uCallbackMessage, static_cast<UINT>(WM_USER + 1));
    NotifyIconRecord old(0x40000);
    EXPECT_EQ(old.Data().cbSize, NOTIFYICONDATAW_V1_SIZE);

    modern.SetTip(std::wstring(200, L'y'));
    EXPECT_EQ(std::wstring(modern.Data().szTip), std::wstring(127, L'y'));
    old.SetTip(std::wstring(200, L'y'));
    EXPECT_EQ(std::wstring(old.Data().szTip), std::wstring(63, L'y'));

    // The 100-character title is cut to 63 and the 400-character text to 255, one unit short of
    // their buffers.
    modern.SetBalloon(std::string(100, 't'), std::string(400, 'b'), 3000, BalloonFlags(btWarning));
    EXPECT_EQ(std::wstring(modern.Data().szInfoTitle), std::wstring(63, L't'));
    EXPECT_EQ(std::wstring(modern.Data().szInfo), std::wstring(255, L'b'));
    EXPECT_EQ(modern.Data().uTimeout, 3000u);
    EXPECT_TRUE(modern.HasBalloonText());
    // An empty title and an empty text mean there is no balloon text.
    modern.SetBalloon("", "", 5000, 0);
    EXPECT_FALSE(modern.HasBalloonText());
}

TEST(BalloonFlags, MapsEveryType) {
    EXPECT_EQ(BalloonFlags(btNone), 0u);
    // These are the shell's balloon icon values: none 0, info 1, warning 2, error 3.
    EXPECT_EQ(BalloonFlags(btError), 3u);
    EXPECT_EQ(BalloonFlags(btInfo), 1u);
    EXPECT_EQ(BalloonFlags(btWarning), 2u);
}

TEST(ShellVersion, IsReadFromShell32) { EXPECT_GE(ShellVersion(), kShellVersion5); }

TEST(TrayVisibilities, HoldOptionsAsBits) {
    TTrayVisibilities set{tvVisibleTaskBar, tvAutoHide};
    // tvVisibleTaskBar is bit 0 and tvAutoHide is bit 2; tvAnimateToTray, added next, is bit 9.
    EXPECT_EQ(set.Bits(), 0b101u);
    EXPECT_TRUE(set.Contains(tvAutoHide));
    EXPECT_FALSE(set.Contains(tvVisibleTaskList));
    set.Include(tvAnimateToTray);
    EXPECT_EQ(set.Bits(), 0b10'0000'0101u);
    set.Exclude(tvVisibleTaskBar);
    EXPECT_FALSE(set.Contains(tvVisibleTaskBar));
    // The + and - operators return new sets and leave `set` unchanged.
    EXPECT_EQ(set + tvVisibleTaskBar - tvAnimateToTray, (TTrayVisibilities{tvVisibleTaskBar, tvAutoHide}));
    // FromBits keeps only the 10 defined bits, 0x3FF.
    EXPECT_EQ(TTrayVisibilities::FromBits(0xFFFFFFFF).Bits(), 0x3FFu);
    EXPECT_TRUE(TTrayVisibilities().Empty());
}

}  // namespace
