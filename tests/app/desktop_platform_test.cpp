// The engine on the real platform of the project's prefix: the registry of
// the current user, and the shell stand-ins that journal every call made to
// the Active Desktop object and to "Shell.Application".
#include "app/desktop_platform.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "app/desktop_errors.h"
#include "app/path_rules.h"
#include "app/wallpaper_engine.h"
#include "harness/registry.h"
#include "harness/standins.h"
#include "harness/wait.h"
#include "ui/core/object.h"
#include "wallpaper_test_files.h"

using namespace wallpaper_test;
using Lines = std::vector<std::string>;

namespace {

const wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
// journalCalls keeps only the journal lines for these names. Each line is the call name followed
// by its arguments, separated by tabs. kOff and kOn differ only in the second argument.
const Lines kShellCalls = {"SetDesktopItemOptions", "ApplyChanges", "MinimizeAll"};
const std::string kOff = "SetDesktopItemOptions\t12\t0\t0\t0";
const std::string kOn = "SetDesktopItemOptions\t12\t-1\t0\t0";
const std::string kApply = "ApplyChanges\t7";

// A missing value reads as "(missing)", so a failing comparison is not confused with an empty
// string.
std::string desktopValue(const wchar_t* name) {
    return ui::narrow(harness::readRegString(HKEY_CURRENT_USER, kDesktopKey, name).value_or(L"(missing)"));
}

bool showsOnDesktop(const std::string& settings) {
    const Lines shown = harness::journalCalls({"DesktopShows"});
    return std::find(shown.begin(), shown.end(), "DesktopShows\t" + settings) != shown.end();
}

class DesktopPlatform : public testing::Test {
protected:
    void SetUp() override {
        // ConvertedWallpaper starts absent in each test, and the journal starts empty, so only
        // this test's calls are compared.
        harness::deleteRegValue(HKEY_CURRENT_USER, kDesktopKey, L"ConvertedWallpaper");
        harness::clearJournal();
    }
    void setCurrentWallpaper(const std::string& path) {
        ASSERT_TRUE(harness::writeRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper", ui::widen(path)));
    }

    // These are the four desktop values the tests write. Each is held by a SavedRegValue for as
    // long as the fixture lives.
    harness::SavedRegValue converted{HKEY_CURRENT_USER, kDesktopKey, L"ConvertedWallpaper"};
    harness::SavedRegValue wallpaper{HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper"};
    harness::SavedRegValue tile{HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper"};
    harness::SavedRegValue style{HKEY_CURRENT_USER, kDesktopKey, L"WallpaperStyle"};
    Folder folder;
    std::unique_ptr<vorn::TDesktopPlatform> platform = vorn::CreateWindowsDesktopPlatform();
    ui::TStringList history;
    bool minimize = false;
    int pumps = 0;
    // The engine records history in the test's own list and in wall.dat inside the temporary
    // folder. The first callback reads `minimize` at each call, so a test can switch it after
    // construction. The second callback counts pumps.
    vorn::TWallpaperEngine engine{*platform, history, folder / "wall.dat", [this] { return minimize; },
                                  [this] { ++pumps; }};
};

}  // namespace

TEST_F(DesktopPlatform, PageSequenceSwitchesComponentsAndWritesTheDesktopSettings) {
    const std::string old = folder.touch("old.bmp");
    setCurrentWallpaper(old);
    const std::string page = folder.touch("Harbour.html");
    // TileWallpaper is set to 1 first, so the check that it reads "0" proves that the page
    // sequence resets it.
    ASSERT_TRUE(harness::writeRegString(HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper", L"1"));

    engine.ApplyPage(page);

    // The page sequence turns components off, then on twice, with an ApplyChanges after each step.
    // That makes three applies, matched by the three pumps counted below.
    EXPECT_EQ(harness::journalCalls(kShellCalls), (Lines{kOff, kApply, kOn, kApply, kOn, kApply}));
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(desktopValue(L"Wallpaper"), page);
    EXPECT_EQ(desktopValue(L"TileWallpaper"), "0");
    EXPECT_EQ(desktopValue(L"WallpaperStyle"), "0");
    // The wallpaper being replaced is recorded in the history and in wall.dat, one line ending in
    // CRLF.
    EXPECT_EQ(entries(history), Lines{old});
    EXPECT_EQ(readBytes(folder / "wall.dat"), old + "\r\n");
}

TEST_F(DesktopPlatform, PictureSequenceSwitchesComponentsAsTheFormatNeedsAndMinimises) {
    struct Case {
        std::string name;
        std::string layout;
        std::string components;
        std::string tile;
        std::string style;
    };
    // Tile maps to TileWallpaper 1 and WallpaperStyle 0, Stretch to 0 and 2, and Center to 0 and
    // 0. The .bmp keeps components off. The .jpg and the upper-case .GIF switch them back on.
    const Case cases[] = {
        {"sunset.jpg", "Tile", kOn, "1", "0"},
        {"dunes.bmp", "Stretch", kOff, "0", "2"},
        {"lantern.GIF", "Center", kOn, "0", "0"},
    };
    minimize = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal is cleared in each case, so each case compares only its own calls.
        harness::clearJournal();
        const std::string path = folder.touch(c.name);
        const vorn::TWallpaperLayout layout = vorn::LayoutFromText(c.layout);
        engine.ApplyPicture(path, layout.Tile, layout.Stretch);
        // Because `minimize` is true, MinimizeAll comes between the first ApplyChanges and the
        // component switch.
        EXPECT_EQ(harness::journalCalls(kShellCalls), (Lines{kOff, kApply, "MinimizeAll", c.components, kApply}));
        EXPECT_EQ(desktopValue(L"Wallpaper"), path);
        EXPECT_EQ(desktopValue(L"TileWallpaper"), c.tile);
        EXPECT_EQ(desktopValue(L"WallpaperStyle"), c.style);
    }
}

TEST_F(DesktopPlatform, ACyrillicPathIsSetRecordedAndReturnedTo) {
    const std::string old = folder.touch("\xD0\x97\xD0\xB0\xD0\xBA\xD0\xB0\xD1\x82.jpg");  // Закат.jpg
    const std::string next = folder.touch("\xE5\xB1\xB1.bmp");                             // 山.bmp
    setCurrentWallpaper(old);

    // A centred picture gives tile 0 and style 0; that is the "\t0\t0" the desktop is expected to
    // show.
    engine.ApplyPicture(next, false, false);
    EXPECT_EQ(harness::readRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper"), ui::widen(next));
    // The desktop (the prefix's stand-in) reads back the same path.
    WAIT_UNTIL(showsOnDesktop(next + "\t0\t0"), 5000);
    EXPECT_EQ(entries(history), Lines{old});
    EXPECT_EQ(readBytes(folder / "wall.dat"), old + "\r\n");

    // As after a restart: the history comes back from wall.dat.
    ui::TStringList reloaded;
    // A second engine with no callbacks rebuilds its history only from what wall.dat holds.
    vorn::TWallpaperEngine restarted(*platform, reloaded, folder / "wall.dat", nullptr, nullptr);
    restarted.LoadHistory();
    ASSERT_EQ(entries(reloaded), Lines{old});

    harness::clearJournal();
    restarted.ReturnToPrevious();
    EXPECT_EQ(harness::readRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper"), ui::widen(old));
    // Returning to the previous wallpaper shows it with style 2, whatever style was used before.
    WAIT_UNTIL(showsOnDesktop(old + "\t0\t2"), 5000);
    EXPECT_EQ(desktopValue(L"WallpaperStyle"), "2");
    // With no minimize callback there is no MinimizeAll. Returning also pops the entry, so both
    // the list and wall.dat end up empty.
    EXPECT_EQ(harness::journalCalls(kShellCalls), (Lines{kOff, kApply, kOn, kApply}));
    EXPECT_EQ(reloaded.Count(), 0);
    EXPECT_EQ(readBytes(folder / "wall.dat"), "");
}

TEST_F(DesktopPlatform, DesktopKeyReadsMissingAsEmptyAndExpandsVariables) {
    const auto key = platform->OpenDesktopKey();
    EXPECT_EQ(key->ReadString("ConvertedWallpaper"), "");

    const std::wstring unexpanded = L"%SystemRoot%\\web\\wallpaper.jpg";
    // The size is in bytes and includes the terminating null, as the registry needs for a string
    // value.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper", REG_EXPAND_SZ, unexpanded.c_str(),
                              static_cast<DWORD>((unexpanded.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    wchar_t expanded[MAX_PATH];
    ASSERT_GT(ExpandEnvironmentStringsW(unexpanded.c_str(), expanded, MAX_PATH), 0u);
    EXPECT_EQ(key->ReadString("Wallpaper"), ui::narrow(expanded));

    // The 600-character folder name takes the path past MAX_PATH, so this checks that writes and
    // reads are not cut at that length.
    const std::string longPath = "C:\\" + std::string(600, 'w') + "\\\xD0\xAF.jpg";  // longer than MAX_PATH
    key->WriteString("Wallpaper", longPath);
    EXPECT_EQ(key->ReadString("Wallpaper"), longPath);
}

TEST_F(DesktopPlatform, AFailingAutomationCallIsThrownWithTheShellsText) {
    const auto shell = platform->CreateShellApplication();
    try {
        shell->CallMethod("NoSuchMethod");
        ADD_FAILURE() << "an unknown method reported success";
    } catch (const ui::Exception& error) {
        // A failed call is thrown as ui::Exception, and its text comes from PlatformErrorText for
        // the HRESULT.
        EXPECT_EQ(error.what(), vorn::PlatformErrorText(static_cast<unsigned long>(DISP_E_UNKNOWNNAME)));
    }
    // The same object still works after the failure. The journal holds only MinimizeAll, so the
    // failed call was not journaled.
    EXPECT_NO_THROW(shell->CallMethod("MinimizeAll"));
    EXPECT_EQ(harness::journalCalls(kShellCalls), Lines{"MinimizeAll"});
}
