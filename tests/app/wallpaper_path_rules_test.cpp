// The byte-wise rules on file names: ASCII-only case folding, extensions
// from the last dot of the name, whole-entry lookup in the extension lists,
// the layout texts, and file and folder tests.
#include <gtest/gtest.h>

#include "app/path_rules.h"
#include "controls/browser/shell_paths.h"
#include "wallpaper_test_files.h"

using namespace std::string_literals;

// The extension runs from the last dot of the final name part to the end, upper-cased: "a.tar.Gz"
// gives ".GZ", a dot only in a folder name ("w.d", after either kind of slash) gives none, a
// trailing dot gives ".", and a leading dot counts, so ".hidden" gives ".HIDDEN". Only ASCII
// letters are folded, so the non-ASCII bytes in the last case come back unchanged.
TEST(WallpaperPathRules, ExtensionIsTakenFromTheLastDotOfTheName) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\w\\a.jpg", ".JPG"},    {"C:\\w\\a.tar.Gz", ".GZ"},
        {"C:\\w\\noextension", ""},  {"C:\\w.d\\noextension", ""},
        {"C:/w.d/noextension", ""},  {"C:\\w\\trailing.", "."},
        {".hidden", ".HIDDEN"},      {"", ""},
        {"x.\xD1\x84", ".\xD1\x84"},
    };
    for (const auto& [path, extension] : cases) EXPECT_EQ(vorn::UpperExtension(path), extension) << path;
}

// Each extension must equal a whole list entry, so ".peg", ".tml", ".pg" and ".jp" match nothing.
// ".bmp" is in the browser list only, and ".png" and ".htm" are in neither. A ".jpg" in a folder
// name or before another extension does not count, and "a.jpg;.bmp" is judged by ".BMP" alone.
TEST(WallpaperPathRules, ExtensionListsMatchWholeEntries) {
    struct Case {
        std::string name;
        bool browser;        // offered by the file browser
        bool activeDesktop;  // needs the Active Desktop components
    };
    const Case cases[] = {
        {"a.jpg", true, true},       {"a.JPEG", true, true},
        {"a.Gif", true, true},       {"a.html", true, true},
        {"a.bmp", true, false},      {"a.png", false, false},
        {"a.htm", false, false},     {"noextension", false, false},
        {"a.", false, false},        {"a.peg", false, false},
        {"a.tml", false, false},     {"a.pg", false, false},
        {"a.jpg;.bmp", true, false}, {"a.jp", false, false},
        {"a.jpg.txt", false, false}, {"C:\\x.jpg\\readme", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vorn::IsBrowserPicture(c.name), c.browser) << c.name;
        EXPECT_EQ(vorn::NeedsActiveDesktop(c.name), c.activeDesktop) << c.name;
    }
}

// Spaces, tabs, line ends, low control bytes and NULs go from both ends; the "s" literal keeps the
// NULs inside the string. 0x7F, bytes of 0x80 and above, and blanks inside the text stay.
TEST(WallpaperPathRules, TrimRemovesBlanksAndControlCharactersAtBothEnds) {
    EXPECT_EQ(vorn::TrimBlanks(" \t\r\n C:\\a b.jpg \x01\x1F "), "C:\\a b.jpg");
    EXPECT_EQ(vorn::TrimBlanks(" \t \x7F "), "\x7F");
    EXPECT_EQ(vorn::TrimBlanks("\0 \0"s), "");
    EXPECT_EQ(vorn::TrimBlanks(" \xD0\xAF "), "\xD0\xAF");
}

// A difference in case or a trailing space gives neither tile nor stretch, the same result as
// "Center" or an empty text.
TEST(WallpaperPathRules, LayoutTextIsComparedExactly) {
    struct Case {
        std::string text;
        bool tile;
        bool stretch;
    };
    const Case cases[] = {{"Stretch", false, true},  {"Tile", true, false},  {"Center", false, false},
                          {"stretch", false, false}, {"TILE", false, false}, {"Tile ", false, false},
                          {"", false, false}};
    for (const Case& c : cases) {
        const vorn::TWallpaperLayout layout = vorn::LayoutFromText(c.text);
        EXPECT_EQ(layout.Tile, c.tile) << c.text;
        EXPECT_EQ(layout.Stretch, c.stretch) << c.text;
    }
}

TEST(WallpaperPathRules, FilesAndFoldersAreToldApart) {
    wallpaper_test::Folder folder;
    // The name is non-ASCII, so these checks also cover the UTF-8 path reaching the file system
    // intact; `folder / name` appends to a path that already ends in a backslash.
    const std::string file = folder.touch("\xD0\x97\xD0\xB0\xD0\xBA\xD0\xB0\xD1\x82.jpg");
    EXPECT_TRUE(vorn::FileExists(file));
    EXPECT_FALSE(vorn::FolderExists(file));
    EXPECT_TRUE(vorn::FolderExists(folder.path()));
    EXPECT_FALSE(vorn::FileExists(folder.path()));
    EXPECT_FALSE(vorn::FileExists(folder / "missing.jpg"));
    EXPECT_FALSE(vorn::FolderExists(folder / "missing"));
    // An empty path is no file.
    EXPECT_FALSE(vorn::FileExists(""));
    // A NUL would end the path early and name the file before it.
    EXPECT_FALSE(vorn::FileExists(file + "\0garbage"s));
    // The folder's own path with a NUL appended counts as no folder, even though the bytes before
    // the NUL name one.
    EXPECT_FALSE(vorn::FolderExists(folder.path() + "\0"s));
}
