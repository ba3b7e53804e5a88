// wall.dat: the exact bytes written, every way lines end when read, UTF-8 and
// the older ANSI files, damaged files, and saves that fail without harming
// the file that was there.
#include "app/wallpaper_history.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "app/desktop_errors.h"
#include "ui/core/object.h"
#include "wallpaper_test_files.h"

using namespace wallpaper_test;
using namespace std::string_literals;

namespace {

const std::string kCyrillic =
    "C:\\\xD0\x9E\xD0\xB1\xD0\xBE\xD0\xB8\\\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE.jpg";  // C:\Обои\фото.jpg
const std::string kJapanese = "D:\\\xE5\xA3\x81\xE7\xB4\x99\\\xE5\xB1\xB1.bmp";    // D:\壁紙\山.bmp

// Writes the bytes as wall.dat in the folder and returns what LoadHistoryFile reads into a fresh
// list.
std::vector<std::string> loaded(const Folder& folder, const std::string& bytes) {
    writeBytes(folder / "wall.dat", bytes);
    ui::TStringList history;
    vorn::LoadHistoryFile(folder / "wall.dat", history);
    return entries(history);
}

}  // namespace

TEST(WallpaperHistorySave, WritesEveryEntryFollowedByCrLf) {
    struct Case {
        const char* what;
        std::vector<std::string> history;
        std::string bytes;
    };
    // Every entry, empty ones included, is followed by CR LF; an empty history gives an empty
    // file, and UTF-8 is written with no byte order mark.
    const Case cases[] = {
        {"empty history", {}, ""},
        {"one path", {"C:\\a.jpg"}, "C:\\a.jpg\r\n"},
        {"oldest first, empty entry kept", {"C:\\a.jpg", "", "C:\\b c.bmp"}, "C:\\a.jpg\r\n\r\nC:\\b c.bmp\r\n"},
        {"UTF-8 as it is", {kCyrillic, kJapanese}, kCyrillic + "\r\n" + kJapanese + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        // The old contents are longer, so the check shows the save replaces the whole file rather
        // than writing over its start.
        writeBytes(folder / "wall.dat", "old contents that are longer than the new ones\r\n");
        ui::TStringList history;
        setEntries(history, c.history);
        vorn::SaveHistoryFile(folder / "wall.dat", history);
        EXPECT_EQ(readBytes(folder / "wall.dat"), c.bytes);
        // After a successful save, no wall.dat.tmp may remain.
        EXPECT_FALSE(GetFileAttributesW(ui::widen(folder / "wall.dat.tmp").c_str()) != INVALID_FILE_ATTRIBUTES)
            << "the temporary file is left behind";
    }
}

TEST(WallpaperHistorySave, CreatesTheFileWhenThereWasNone) {
    Folder folder;
    ui::TStringList history;
    history.Add("C:\\a.jpg");
    vorn::SaveHistoryFile(folder / "wall.dat", history);
    EXPECT_EQ(readBytes(folder / "wall.dat"), "C:\\a.jpg\r\n");
}

TEST(WallpaperHistoryLoad, EveryLineBreakEndsALine) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> history;
    };
    // CR, LF and CR LF each end a line, and LF then CR counts as two; a final break adds no empty
    // entry, though a file holding only one break gives one; blanks are kept and a leading UTF-8
    // byte order mark is dropped.
    const Case cases[] = {
        {"empty file", "", {}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"no final break", "a\r\nb", {"a", "b"}},
        {"empty lines are entries", "a\r\n\r\n\nb\r\n", {"a", "", "", "b"}},
        {"only a break", "\r\n", {""}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"mixed breaks", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"blanks kept", "  C:\\a.jpg \r\n", {"  C:\\a.jpg "}},
        {"byte order mark dropped",
         "\xEF\xBB\xBF"
         "a\r\n",
         {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        EXPECT_EQ(loaded(folder, c.bytes), c.history);
    }
}

TEST(WallpaperHistoryLoad, ReplacesWhatTheListHeld) {
    Folder folder;
    writeBytes(folder / "wall.dat", "new\r\n");
    ui::TStringList history;
    history.Add("stale");
    vorn::LoadHistoryFile(folder / "wall.dat", history);
    EXPECT_EQ(entries(history), std::vector<std::string>{"new"});
}

TEST(WallpaperHistoryLoad, ReadsUtf8AndFallsBackToTheAnsiCodePagePerLine) {
    Folder folder;
    const std::string ansi = "C:\\Caf\xE9\\r\xE9sum\xE9.jpg";  // an older version's file, not valid UTF-8
    // The line is converted with the ANSI code page; the asserts make sure conversion changes the
    // bytes and yields valid UTF-8, so the check below can tell a converted line from the raw one.
    const std::string ansiDecoded = ui::ansiToUtf8(ansi);
    ASSERT_NE(ansiDecoded, ansi);
    ASSERT_TRUE(ui::isValidUtf8(ansiDecoded));

    EXPECT_EQ(loaded(folder, kCyrillic + "\r\n" + kJapanese + "\r\n"),
              (std::vector<std::string>{kCyrillic, kJapanese}));
    EXPECT_EQ(loaded(folder, ansi + "\r\n"), std::vector<std::string>{ansiDecoded});
    // One line of the older kind costs the UTF-8 lines around it nothing.
    EXPECT_EQ(loaded(folder, kCyrillic + "\r\n" + ansi + "\r\n" + kJapanese),
              (std::vector<std::string>{kCyrillic, ansiDecoded, kJapanese}));
}

TEST(WallpaperHistoryLoad, DamagedFilesLoadKeepingEveryLine) {
    Folder folder;
    std::string binary;
    // One line holding every byte value except CR and LF; it must come back as exactly one entry
    // of valid UTF-8 between the two paths.
    for (int i = 0; i < 256; ++i)
        if (i != '\r' && i != '\n') binary += static_cast<char>(i);
    const std::vector<std::string> withBinary = loaded(folder, "C:\\a.jpg\r\n" + binary + "\r\nC:\\b.jpg\r\n");
    ASSERT_EQ(withBinary.size(), 3u);
    EXPECT_EQ(withBinary[0], "C:\\a.jpg");
    EXPECT_TRUE(ui::isValidUtf8(withBinary[1]));
    EXPECT_EQ(withBinary[2], "C:\\b.jpg");

    // The s suffix keeps the NUL bytes inside the strings; NULs inside a line are kept, so
    // "\n\0\0\r\n" gives an entry of two NULs.
    const std::string nuls = "C:\\\0\0x.jpg"s;
    EXPECT_EQ(loaded(folder, nuls + "\n\0\0\r\nC:\\c.jpg"s), (std::vector<std::string>{nuls, "\0\0"s, "C:\\c.jpg"}));

    const std::string huge(10 * 1024 * 1024, 'x');
    // Traced: "C:\a.jpg" ends at CR, the huge line at LF, "C:\b.jpg" at CR LF, and the last LF
    // ends an empty line, giving four entries.
    const std::vector<std::string> withHugeLine = loaded(folder, "C:\\a.jpg\r" + huge + "\nC:\\b.jpg\r\n\n");
    ASSERT_EQ(withHugeLine.size(), 4u);
    EXPECT_EQ(withHugeLine[1].size(), huge.size());
    EXPECT_EQ(withHugeLine[2], "C:\\b.jpg");
    EXPECT_EQ(withHugeLine[3], "");
}

TEST(WallpaperHistoryLoad, AMissingFileThrowsAndLeavesTheList) {
    Folder folder;
    ui::TStringList history;
    history.Add("kept");
    // A missing file throws and leaves the list as it was.
    EXPECT_THROW(vorn::LoadHistoryFile(folder / "wall.dat", history), ui::Exception);
    EXPECT_EQ(entries(history), std::vector<std::string>{"kept"});
}

TEST(WallpaperHistory, UnicodePathsSurviveASaveAndALoad) {
    Folder folder;
    ui::TStringList saved;
    setEntries(saved, {kCyrillic, "", kJapanese, "C:\\plain.bmp"});
    vorn::SaveHistoryFile(folder / "wall.dat", saved);
    ui::TStringList read;
    vorn::LoadHistoryFile(folder / "wall.dat", read);
    EXPECT_EQ(entries(read), entries(saved));
}

// A save that fails anywhere must report it and leave the previous wall.dat
// exactly as it was: it is the only record of the user's history.
class WallpaperHistoryFailedSave : public testing::Test {
protected:
    // Each test starts from a known wall.dat and a two-entry history, one entry UTF-8, so a failed
    // save has new bytes it could write.
    void SetUp() override {
        writeBytes(file, previous);
        setEntries(history, {"C:\\new.jpg", kCyrillic});
    }
    void ExpectPreviousFileIntact() {
        EXPECT_EQ(readBytes(file), previous);
        // A wall.dat.tmp may remain only as a directory, which the first test below creates
        // itself.
        EXPECT_FALSE(GetFileAttributesW(ui::widen(file + ".tmp").c_str()) != INVALID_FILE_ATTRIBUTES &&
                     !(GetFileAttributesW(ui::widen(file + ".tmp").c_str()) & FILE_ATTRIBUTE_DIRECTORY))
            << "a half-written temporary file is left behind";
    }
    // The failure's text; a save that reports success fails the test.
    static std::string ErrorOf(const std::function<void()>& save) {
        // Returns the text of the ui::Exception thrown; any other exception type passes through.
        try {
            save();
        } catch (const ui::Exception& error) {
            return error.what();
        }
        ADD_FAILURE() << "the failed save reported success";
        return {};
    }

    Folder folder;
    const std::string file = folder / "wall.dat";
    const std::string previous = "C:\\one.jpg\r\nC:\\two.jpg\r\n";
    ui::TStringList history;
};

TEST_F(WallpaperHistoryFailedSave, WhenTheTemporaryFileCantBeCreated) {
    // A directory at wall.dat.tmp stops the temporary file from being created, reported as access
    // denied.
    ASSERT_TRUE(CreateDirectoryW(ui::widen(file + ".tmp").c_str(), nullptr));
    EXPECT_EQ(ErrorOf([&] { vorn::SaveHistoryFile(file, history); }), vorn::PlatformErrorText(ERROR_ACCESS_DENIED));
    ExpectPreviousFileIntact();
}

TEST_F(WallpaperHistoryFailedSave, WhenTheWriteFailsHalfWay) {
    // The writer writes half the bytes on its first call and fails with disk full on the second;
    // calls being 2 shows that ReplaceFileContents calls it again after a short write.
    const std::string bytes = vorn::HistoryFileBytes(history);
    int calls = 0;
    const vorn::TFileWriter failingHalfWay = [&](HANDLE handle, const char* data, DWORD size, DWORD* written) {
        if (++calls > 1) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        return static_cast<bool>(WriteFile(handle, data, size / 2, written, nullptr));
    };
    EXPECT_EQ(ErrorOf([&] { vorn::ReplaceFileContents(file, bytes, failingHalfWay); }),
              vorn::PlatformErrorText(ERROR_DISK_FULL));
    EXPECT_EQ(calls, 2);
    ExpectPreviousFileIntact();
}

TEST_F(WallpaperHistoryFailedSave, WhenTheFileCantBeReplaced) {
    // A read-only wall.dat can't be replaced; the new contents must not
    // reach it some other way either.
    ASSERT_TRUE(SetFileAttributesW(ui::widen(file).c_str(), FILE_ATTRIBUTE_READONLY));
    // The read-only attribute is cleared after the check, so ExpectPreviousFileIntact can read the
    // file and the test folder can be removed.
    EXPECT_EQ(ErrorOf([&] { vorn::SaveHistoryFile(file, history); }), vorn::PlatformErrorText(ERROR_ACCESS_DENIED));
    SetFileAttributesW(ui::widen(file).c_str(), FILE_ATTRIBUTE_NORMAL);
    ExpectPreviousFileIntact();
}

TEST_F(WallpaperHistoryFailedSave, WhenTheFolderIsGone) {
    // The save targets a missing folder and fails with path not found, so the wall.dat already in
    // the test folder must be unchanged.
    EXPECT_EQ(ErrorOf([&] { vorn::SaveHistoryFile(folder / "missing\\wall.dat", history); }),
              vorn::PlatformErrorText(ERROR_PATH_NOT_FOUND));
    ExpectPreviousFileIntact();
}
