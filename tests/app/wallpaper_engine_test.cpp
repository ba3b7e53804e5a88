// The wallpaper engine against a recording platform: the exact calls and
// values of every command, the history it keeps, and what stays done when
// the platform fails half way.
#include "app/wallpaper_engine.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "app/path_rules.h"
#include "wallpaper_fake_platform.h"
#include "wallpaper_test_files.h"

using namespace wallpaper_test;
using Calls = std::vector<std::string>;

namespace {

// Appends b to a copy of a, so an expected call list can be built from pieces in order.
Calls operator+(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One components switch: create, set the options with the enable value, apply, then the release
// that the fake records from its destructor.
Calls switchCalls(bool enable) {
    return {"CreateActiveDesktop", enable ? "SetDesktopItemOptions 12 -1 0 0" : "SetDesktopItemOptions 12 0 0 0",
            "ApplyChanges 7", "ReleaseActiveDesktop"};
}

const Calls kMinimizeAll = {"CreateShellApplication", "CallMethod MinimizeAll", "ReleaseShellApplication"};

class WallpaperEngine : public testing::Test {
protected:
    // ApplyWallpaper's calls when it records and writes `path` with the
    // layout values `tile` and `style`.
    static Calls applyCalls(const std::string& path, const std::string& tile, const std::string& style,
                            bool record = true) {
        // With record false the two reads are left out, since ApplyWallpaper then reads nothing
        // before writing.
        Calls calls = {"OpenDesktopKey"};
        if (record) calls = calls + Calls{"Read ConvertedWallpaper", "Read Wallpaper"};
        return calls + Calls{"Write Wallpaper=" + path, "Write TileWallpaper=" + tile, "Write WallpaperStyle=" + style,
                             "CloseDesktopKey", "RefreshDesktopWallpaper"};
    }

    // Returns "(no file)" when wall.dat is absent, so a comparison shows a missing file plainly.
    std::string historyBytes() { return FileExists() ? readBytes(historyFile) : "(no file)"; }
    bool FileExists() { return vorn::FileExists(historyFile); }

    Folder folder;
    std::string historyFile = folder / "wall.dat";
    FakeDesktopPlatform platform;
    ui::TStringList history;
    bool minimize = false;
    // The minimize flag is read through the lambda at each command, so tests can change it at any
    // time; the second callback records "ProcessMessages" so each test can see where the engine
    // calls it between steps.
    vorn::TWallpaperEngine engine{platform, history, historyFile, [this] { return minimize; },
                                  [this] { platform.calls.push_back("ProcessMessages"); }};
};

}  // namespace

TEST_F(WallpaperEngine, SwitchActiveDesktopPassesAPlatformBooleanAndAppliesAll) {
    for (bool enable : {true, false}) {
        platform.calls.clear();
        engine.SwitchActiveDesktop(enable);
        EXPECT_EQ(platform.calls, switchCalls(enable)) << enable;
    }
}

TEST_F(WallpaperEngine, ApplyWallpaperRecordsWritesRefreshesAndMinimises) {
    platform.values["Wallpaper"] = "C:\\old.bmp";
    minimize = true;
    // Tile true is written as TileWallpaper "1" with style "0", and the last true makes it read
    // and record the replaced C:\old.bmp before minimising.
    engine.ApplyWallpaper("C:\\new.jpg", true, false, true);
    EXPECT_EQ(platform.calls, applyCalls("C:\\new.jpg", "1", "0") + kMinimizeAll);
    EXPECT_EQ(entries(history), Calls{"C:\\old.bmp"});
    EXPECT_EQ(historyBytes(), "C:\\old.bmp\r\n");
}

TEST_F(WallpaperEngine, ApplyWallpaperWithoutRecordReadsNothingAndKeepsTheHistory) {
    platform.values["Wallpaper"] = "C:\\old.bmp";
    // Tile false with stretch true gives "0" and "2"; with record false, no reads happen, nothing
    // is added to the history and no wall.dat is created.
    engine.ApplyWallpaper("C:\\new.jpg", false, true, false);
    EXPECT_EQ(platform.calls, applyCalls("C:\\new.jpg", "0", "2", false));
    EXPECT_EQ(history.Count(), 0);
    EXPECT_FALSE(FileExists());
}

TEST_F(WallpaperEngine, LayoutTextsMapExactlyToTheRegistryValues) {
    struct Case {
        std::string text;
        std::string tile;
        std::string style;
    };
    // Only the exact texts "Stretch", "Center" and "Tile" are recognised; any other case, blanks
    // or an empty text gives "0" and "0", the same as Center.
    const Case cases[] = {
        {"Stretch", "0", "2"}, {"Center", "0", "0"}, {"Tile", "1", "0"},     {"stretch", "0", "0"},
        {"TILE", "0", "0"},    {" Tile", "0", "0"},  {"Stretch ", "0", "0"}, {"", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const vorn::TWallpaperLayout layout = vorn::LayoutFromText(c.text);
        // The same engine is used for every case; only the two values written last are compared.
        engine.ApplyPicture("C:\\p.bmp", layout.Tile, layout.Stretch);
        EXPECT_EQ(platform.values["TileWallpaper"], c.tile);
        EXPECT_EQ(platform.values["WallpaperStyle"], c.style);
    }
}

TEST_F(WallpaperEngine, PageSequence) {
    platform.values["Wallpaper"] = "C:\\old.bmp";
    // A page: components off, on, the wallpaper written with "0" and "0", then on again, with the
    // ProcessMessages callback between each step; minimize is false, so no MinimizeAll.
    engine.ApplyPage("C:\\VORN\\Harbour\\Harbour.html");
    const Calls expected = switchCalls(false) + Calls{"ProcessMessages"} + switchCalls(true) +
                           Calls{"ProcessMessages"} + applyCalls("C:\\VORN\\Harbour\\Harbour.html", "0", "0") +
                           Calls{"ProcessMessages"} + switchCalls(true);
    EXPECT_EQ(platform.calls, expected);
    EXPECT_EQ(entries(history), Calls{"C:\\old.bmp"});
}

TEST_F(WallpaperEngine, PictureSequenceSwitchesComponentsAsTheFileTypeNeeds) {
    struct Case {
        std::string path;
        bool needs;
    };
    // A file needs components when its extension, taken after the last dot of the file name and
    // compared in any case, is jpg, jpeg, gif or html; a dot in a folder name, "peg" or a final
    // ".bmp" does not count.
    const Case cases[] = {
        {"C:\\w\\a.jpg", true},     {"C:\\w\\a.JPEG", true}, {"C:\\w\\a.gif", true},
        {"C:\\w\\a.Html", true},    {"C:\\w\\a.bmp", false}, {"C:\\w\\noextension", false},
        {"C:\\w.jpg\\file", false}, {"C:\\w\\a.peg", false}, {"C:\\w\\a.jpg.bmp", false},
    };
    minimize = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        platform.calls.clear();
        // An empty current Wallpaper records nothing, so the history stays empty from case to
        // case.
        platform.values["Wallpaper"] = "";
        engine.ApplyPicture(c.path, false, true);
        // After the final switch the engine refreshes the desktop wallpaper once more.
        EXPECT_EQ(platform.calls, switchCalls(false) + applyCalls(c.path, "0", "2") + kMinimizeAll +
                                      switchCalls(c.needs) + Calls{"RefreshDesktopWallpaper"});
    }
}

TEST_F(WallpaperEngine, HistoryRecordsEachReplacedWallpaperOnce) {
    platform.values["Wallpaper"] = "C:\\B.jpg";
    engine.ApplyPicture("C:\\A.jpg", false, false);
    EXPECT_EQ(entries(history), Calls{"C:\\B.jpg"});
    EXPECT_EQ(historyBytes(), "C:\\B.jpg\r\n");

    // The registry now holds C:\A.jpg, the same path as the new one, so nothing is added.
    engine.ApplyPicture("C:\\A.jpg", false, false);
    EXPECT_EQ(entries(history), Calls{"C:\\B.jpg"}) << "setting the current wallpaper again records nothing";

    // Setting C:\C.jpg replaces A.jpg, which is appended after B.jpg, oldest first.
    engine.ApplyPicture("C:\\C.jpg", false, false);
    EXPECT_EQ(entries(history), (Calls{"C:\\B.jpg", "C:\\A.jpg"}));
    EXPECT_EQ(historyBytes(), "C:\\B.jpg\r\nC:\\A.jpg\r\n");
}

TEST_F(WallpaperEngine, WhatCountsAsTheReplacedWallpaper) {
    struct Case {
        const char* what;
        std::string converted;
        std::string wallpaper;
        Calls before;
        Calls after;
    };
    // ConvertedWallpaper is used when not empty, otherwise Wallpaper; a value of blanks only is
    // not recorded, but other values are recorded untrimmed; a value equal to the new path, or to
    // the last entry, in any case, is skipped; an older entry is not checked, so C:\a.jpg is
    // appended again.
    const Case cases[] = {
        {"converted wins over wallpaper", "C:\\X.jpg", "C:\\Y.bmp", {}, {"C:\\X.jpg"}},
        {"empty converted falls back", "", "C:\\Y.bmp", {}, {"C:\\Y.bmp"}},
        {"only blanks", "", " \t ", {}, {}},
        {"blank converted is taken as it is", "  ", "C:\\Y.bmp", {}, {}},
        {"nothing set", "", "", {}, {}},
        {"recorded untrimmed", "", " C:\\Y.bmp ", {}, {" C:\\Y.bmp "}},
        {"same as the new path in another case", "", "c:\\new.JPG", {}, {}},
        {"last entry in another case", "", "C:\\B.JPG", {"C:\\a.jpg", "c:\\b.jpg"}, {"C:\\a.jpg", "c:\\b.jpg"}},
        {"an older entry doesn't count",
         "",
         "C:\\a.jpg",
         {"C:\\a.jpg", "C:\\b.jpg"},
         {"C:\\a.jpg", "C:\\b.jpg", "C:\\a.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // wall.dat is deleted before each case, so FileExists afterwards shows whether this case
        // saved it.
        DeleteFileW(ui::widen(historyFile).c_str());
        setEntries(history, c.before);
        platform.values = {{"ConvertedWallpaper", c.converted}, {"Wallpaper", c.wallpaper}};
        engine.ApplyPicture("C:\\new.jpg", false, false);
        EXPECT_EQ(entries(history), c.after);
        EXPECT_EQ(FileExists(), c.after != c.before) << "wall.dat is written exactly when the history changes";
    }
}

TEST_F(WallpaperEngine, ReturnToPreviousSetsTheLastEntryStretchedAndDropsIt) {
    // The files are created because ReturnToPrevious sets only entries whose file exists.
    const std::string p = folder.touch("P.bmp");
    const std::string q = folder.touch("Q.jpg");
    setEntries(history, {p, q});
    platform.values["Wallpaper"] = "C:\\current.bmp";
    platform.values["TileWallpaper"] = "1";
    // Q.jpg, the last entry, is applied stretched without recording C:\current.bmp, components go
    // on for the JPEG, then Q is dropped and wall.dat rewritten with P alone; the old
    // TileWallpaper "1" is overwritten with "0".
    engine.ReturnToPrevious();
    EXPECT_EQ(platform.calls, switchCalls(false) + applyCalls(q, "0", "2", false) + switchCalls(true) +
                                  Calls{"RefreshDesktopWallpaper"});
    EXPECT_EQ(entries(history), Calls{p});
    EXPECT_EQ(historyBytes(), p + "\r\n");
}

TEST_F(WallpaperEngine, ReturnToPreviousMinimisesWhenAsked) {
    setEntries(history, {folder.touch("P.bmp")});
    minimize = true;
    // P.bmp needs no components, so after the minimise they are switched off.
    engine.ReturnToPrevious();
    EXPECT_EQ(platform.calls, switchCalls(false) + applyCalls(folder / "P.bmp", "0", "2", false) + kMinimizeAll +
                                  switchCalls(false) + Calls{"RefreshDesktopWallpaper"});
}

TEST_F(WallpaperEngine, ReturnToPreviousDropsOneMissingEntryPerPress) {
    const std::string p = folder / "P.jpg";
    setEntries(history, {p, folder / "Q.jpg"});
    // Neither file exists. The first press drops Q.jpg without touching the platform, the second
    // drops P.jpg, leaving an empty wall.dat, and a press on an empty history does nothing.
    engine.ReturnToPrevious();
    EXPECT_EQ(platform.calls, Calls{}) << "nothing is set for a missing file";
    EXPECT_EQ(entries(history), Calls{p});
    EXPECT_EQ(historyBytes(), p + "\r\n");

    engine.ReturnToPrevious();
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(historyBytes(), "");

    engine.ReturnToPrevious();
    EXPECT_EQ(platform.calls, Calls{});
    EXPECT_EQ(history.Count(), 0);
}

TEST_F(WallpaperEngine, AFailingStepEndsTheCommandWithTheStepsDoneStayingDone) {
    struct Case {
        std::string failingCall;
        Calls calls;
        std::string wallpaper;  // in the registry afterwards
    };
    // Failing the first switch stops before the registry is opened, yet ReleaseActiveDesktop still
    // shows, as the fake records it from the destructor; failing the tile write leaves the new
    // Wallpaper already written and the key still closed; any later failure keeps the new
    // wallpaper.
    const Case cases[] = {
        {"SetDesktopItemOptions 12 0 0 0",
         {"CreateActiveDesktop", "SetDesktopItemOptions 12 0 0 0", "ReleaseActiveDesktop"},
         "C:\\old.bmp"},
        {"CreateActiveDesktop", {"CreateActiveDesktop"}, "C:\\old.bmp"},
        {"Write TileWallpaper=0",
         switchCalls(false) + Calls{"OpenDesktopKey", "Read ConvertedWallpaper", "Read Wallpaper",
                                    "Write Wallpaper=C:\\new.jpg", "Write TileWallpaper=0", "CloseDesktopKey"},
         "C:\\new.jpg"},
        {"CallMethod MinimizeAll", switchCalls(false) + applyCalls("C:\\new.jpg", "0", "2") + kMinimizeAll,
         "C:\\new.jpg"},
        {"SetDesktopItemOptions 12 -1 0 0",
         switchCalls(false) + applyCalls("C:\\new.jpg", "0", "2") + kMinimizeAll +
             Calls{"CreateActiveDesktop", "SetDesktopItemOptions 12 -1 0 0", "ReleaseActiveDesktop"},
         "C:\\new.jpg"},
    };
    minimize = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingCall);
        platform.calls.clear();
        platform.values = {{"Wallpaper", "C:\\old.bmp"}};
        platform.failingCall = c.failingCall;
        // Each case starts from an empty history, so a record made by an earlier case can't change
        // this case's calls.
        history.Clear();
        EXPECT_THROW(engine.ApplyPicture("C:\\new.jpg", false, true), ui::Exception);
        EXPECT_EQ(platform.calls, c.calls);
        EXPECT_EQ(platform.values["Wallpaper"], c.wallpaper);
    }
}

TEST_F(WallpaperEngine, AHistoryThatCantBeSavedStopsTheCommandBeforeTheWallpaperChanges) {
    // wall.dat's folder doesn't exist, so saving the history throws before the new Wallpaper is
    // written: the key is closed last and the old value is kept.
    vorn::TWallpaperEngine unsaved(platform, history, folder / "missing\\wall.dat", nullptr, nullptr);
    platform.values = {{"Wallpaper", "C:\\old.bmp"}};
    EXPECT_THROW(unsaved.ApplyPicture("C:\\new.jpg", false, false), ui::Exception);
    EXPECT_EQ(platform.values["Wallpaper"], "C:\\old.bmp");
    EXPECT_EQ(platform.calls.back(), "CloseDesktopKey");
}

TEST_F(WallpaperEngine, LoadHistoryReadsTheFileWhenItExists) {
    // With no wall.dat the list stays empty and nothing is thrown, whereas LoadHistoryFile itself
    // throws for a missing file.
    engine.LoadHistory();
    EXPECT_EQ(history.Count(), 0);

    writeBytes(historyFile, "C:\\a.jpg\r\nC:\\b.bmp\r\n");
    engine.LoadHistory();
    EXPECT_EQ(entries(history), (Calls{"C:\\a.jpg", "C:\\b.bmp"}));
}

TEST_F(WallpaperEngine, LoadHistorySwallowsAFileThatCantBeRead) {
    writeBytes(historyFile, "C:\\a.jpg\r\n");
    setEntries(history, {"kept"});
    // Another program holds the file open without sharing it.
    const HANDLE locked = CreateFileW(ui::widen(historyFile).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    // A file opened without sharing can't be read; LoadHistory throws nothing and keeps the list's
    // entries.
    EXPECT_NO_THROW(engine.LoadHistory());
    CloseHandle(locked);
    EXPECT_EQ(entries(history), Calls{"kept"});
}

TEST_F(WallpaperEngine, AHistoryNeverReadIsReadBeforeItsFirstChange) {
    writeBytes(historyFile, "C:\\a.jpg\r\nC:\\b.bmp\r\n");
    platform.values["Wallpaper"] = "C:\\old.bmp";
    // LoadHistory was never called, so the engine reads wall.dat before its first change and
    // appends C:\old.bmp after the file's two lines instead of replacing them.
    engine.ApplyPicture("C:\\new.jpg", false, true);
    EXPECT_EQ(historyBytes(), "C:\\a.jpg\r\nC:\\b.bmp\r\nC:\\old.bmp\r\n");
    EXPECT_TRUE(engine.HistoryRead());

    // A new engine sharing the emptied list reads the three lines first, then drops C:\old.bmp,
    // whose file doesn't exist, and saves the other two.
    vorn::TWallpaperEngine fresh(platform, history, historyFile, nullptr, nullptr);
    history.Clear();
    fresh.ReturnToPrevious();  // C:\old.bmp is missing: dropped, the rest kept
    EXPECT_EQ(historyBytes(), "C:\\a.jpg\r\nC:\\b.bmp\r\n");
}

TEST_F(WallpaperEngine, AHistoryFileThatCantBeReadIsNeverSavedOverAndSaidOnce) {
    writeBytes(historyFile, "C:\\a.jpg\r\n");
    std::vector<std::string> warnings;
    engine.OnWarning = [&](const std::string& text) { warnings.push_back(text); };
    const HANDLE locked = CreateFileW(ui::widen(historyFile).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    // While the file is locked the load fails and HistoryRead stays false; the two sets still
    // change the wallpaper, the warning is given once, and wall.dat is never saved over.
    engine.LoadHistory();
    EXPECT_FALSE(engine.HistoryRead());
    for (const char* before : {"C:\\old.bmp", "C:\\older.bmp"}) {
        platform.values["Wallpaper"] = before;
        engine.ApplyPicture("C:\\new.jpg", false, true);
        EXPECT_EQ(platform.values["Wallpaper"], "C:\\new.jpg") << "the wallpaper is still set";
    }
    EXPECT_EQ(warnings, std::vector<std::string>{vorn::kHistoryUnreadableMessage});
    CloseHandle(locked);
    EXPECT_EQ(historyBytes(), "C:\\a.jpg\r\n");

    // Once the file can be read again, what was recorded meanwhile follows it.
    platform.values["Wallpaper"] = "C:\\third.bmp";
    // Now readable, the file is read first, then the three paths recorded since are appended after
    // its line.
    engine.ApplyPicture("C:\\new.jpg", false, true);
    EXPECT_EQ(historyBytes(), "C:\\a.jpg\r\nC:\\old.bmp\r\nC:\\older.bmp\r\nC:\\third.bmp\r\n");
}
