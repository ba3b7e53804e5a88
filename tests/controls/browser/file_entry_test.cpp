// Reading a folder into entries (filters, masks, the parent entry, names
// outside the ANSI code page) and the order the columns sort them in.
#include "controls/browser/file_entry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser_fixture.h"

using namespace vorn;
using browser_test::DiskFolder;

namespace {

std::vector<std::string> names(const std::vector<FileEntry>& entries) {
    std::vector<std::string> result;
    for (const FileEntry& e : entries) result.push_back(e.Name);
    return result;
}

std::vector<std::string> sortedNames(std::vector<FileEntry> entries) {
    std::vector<std::string> result = names(entries);
    std::sort(result.begin(), result.end());
    return result;
}

FileEntry entry(const std::string& name, const std::string& kind, int64_t size = 0) {
    FileEntry e;
    e.Name = name;
    e.Kind = kind;
    e.Size = size;
    return e;
}

}  // namespace

TEST(FolderListing, FoldersComeFirstThenFilesWithTheirDetails) {
    DiskFolder f;
    f.folder("sub");
    f.file("b.jpg", 1500);
    f.file("a.txt", 10, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    const std::vector<FileEntry> entries = ListFolder(f.path(), {});
    ASSERT_EQ(entries.size(), 4u);  // "..", sub, and the two files
    EXPECT_TRUE(entries[0].IsFolder());
    EXPECT_TRUE(entries[1].IsFolder());
    EXPECT_EQ(sortedNames({entries[0], entries[1]}), (std::vector<std::string>{"..", "sub"}));
    EXPECT_EQ(sortedNames({entries[2], entries[3]}), (std::vector<std::string>{"a.txt", "b.jpg"}));
    for (const FileEntry& e : entries) {
        EXPECT_EQ(e.Path, f.path() + e.Name);
        EXPECT_FALSE(e.TimeKey.empty());
        if (e.Name == "b.jpg") {
            EXPECT_EQ(e.Size, 1500);
        } else if (e.Name == "a.txt") {
            EXPECT_EQ(e.AttrText, "AR");
        } else if (e.Name == "sub") {
            EXPECT_EQ(e.Size, 0);
        }
        EXPECT_EQ(e.Kind, e.Name == "sub" || e.Name == ".." ? kKindDir : kKindFile);
    }
}

TEST(FolderListing, AttributeFilterMaskAndParentEntry) {
    DiskFolder f;
    f.file("shown.jpg");
    f.file("second.JPG");
    f.file("notes.txt");
    f.file("hidden.jpg", 0, FILE_ATTRIBUTE_HIDDEN);
    f.file("system.jpg", 0, FILE_ATTRIBUTE_SYSTEM);
    f.file("readonly.jpg", 0, FILE_ATTRIBUTE_READONLY);
    f.folder("hiddenfolder", FILE_ATTRIBUTE_HIDDEN);
    struct Case {
        const char* what;
        TFileType type;
        const char* mask;
        bool folders, parent;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"everything",
         kDefaultFileType,
         "*.*",
         true,
         true,
         {"..", "hidden.jpg", "hiddenfolder", "notes.txt", "readonly.jpg", "second.JPG", "shown.jpg", "system.jpg"}},
        {"the main window's filter",
         ftReadOnly | ftArchive | ftNormal,
         "*.*",
         true,
         true,
         {"..", "notes.txt", "readonly.jpg", "second.JPG", "shown.jpg"}},
        {"no read-only", ftArchive | ftNormal, "*.jpg", false, false, {"second.JPG", "shown.jpg"}},
        {"a mask of spaces is *.*", ftNormal, "   ", true, true, {"..", "notes.txt", "second.JPG", "shown.jpg"}},
        {"two parts, each searched", ftNormal, " *.txt;sh* ", false, false, {"notes.txt", "shown.jpg"}},
        {"without parent", ftNormal, "*.txt", true, false, {"notes.txt"}},
    };
    for (const Case& c : cases) {
        ListingOptions options;
        options.fileType = c.type;
        options.mask = c.mask;
        options.showFolders = c.folders;
        options.parentDirEnabled = c.parent;
        EXPECT_EQ(sortedNames(ListFolder(f.path(), options)), c.expected) << c.what;
    }
}

TEST(FolderListing, AFileMatchedByTwoPartsIsListedTwice) {
    DiskFolder f;
    f.file("photo.jpg");
    ListingOptions options;
    options.mask = "*.jpg;*.JPG";
    options.showFolders = false;
    EXPECT_EQ(names(ListFolder(f.path(), options)), (std::vector<std::string>{"photo.jpg", "photo.jpg"}));
}

TEST(FolderListing, NamesOutsideTheAnsiCodePageSurvive) {
    DiskFolder f;
    const std::string name = "Bild \xC3\x84\xC3\xB6 \xE6\x97\xA5\xE6\x9C\xAC \xD0\x96.jpg";  // Ä ö 日本 Ж
    f.file(name, 3);
    const std::string sub = f.folder("\xCE\xA9mega");  // Ωmega
    const std::vector<FileEntry> entries = ListFolder(f.path(), {});
    EXPECT_EQ(sortedNames(entries), (std::vector<std::string>{"..", name, "\xCE\xA9mega"}));
    EXPECT_EQ(ListFolder(sub, {}).size(), 1u);  // its parent entry: the name led to the folder
}

TEST(FolderListing, ADriveRootHasNoParentEntryAndAMissingFolderNothing) {
    for (const FileEntry& e : ListFolder("C:\\", {})) EXPECT_NE(e.Name, "..");
    EXPECT_TRUE(ListFolder("C:\\no such folder\\", {}).empty());
}

TEST(DriveListing, OneEntryPerDriveInLetterOrder) {
    const std::vector<FileEntry> drives = ListDrives();
    ASSERT_FALSE(drives.empty());
    char previous = '@';
    bool sawC = false;
    for (const FileEntry& d : drives) {
        EXPECT_EQ(d.Kind, kKindDrive);
        EXPECT_EQ(d.Path.substr(1), ":\\");
        EXPECT_GT(d.Path[0], previous);
        previous = d.Path[0];
        EXPECT_EQ(d.Name.substr(0, 7), " (" + d.Path.substr(0, 2) + ")  ");
        if (d.Path == "C:\\") {
            sawC = true;
            EXPECT_EQ(d.TypeName, "Fixed Disk");
            EXPECT_GT(d.Size, 0);
            EXPECT_GE(d.Size, d.FreeSpace);
            EXPECT_GE(d.IconIndex, 0);
        }
    }
    EXPECT_TRUE(sawC);
}

TEST(EntrySorting, ColumnsAndDirectionWithTheParentKeptInFront) {
    struct Case {
        int column;
        bool reversed;
        std::vector<std::string> expected;
    };
    // Folders have no size: the size cases hold one folder besides the parent.
    const std::vector<FileEntry> byName = {entry("b.jpg", kKindFile), entry("Zeta", kKindDir),
                                           entry("..", kKindDir),     entry("a.jpg", kKindFile),
                                           entry("alpha", kKindDir),  entry("C.txt", kKindFile)};
    const std::vector<FileEntry> bySize = {entry("b.jpg", kKindFile, 300), entry("..", kKindDir),
                                           entry("a.jpg", kKindFile, 100), entry("alpha", kKindDir),
                                           entry("C.txt", kKindFile, 200)};
    const Case cases[] = {
        {scName, false, {"..", "alpha", "Zeta", "a.jpg", "b.jpg", "C.txt"}},
        {scName, true, {"..", "C.txt", "b.jpg", "a.jpg", "Zeta", "alpha"}},
        {scSize, true, {"..", "b.jpg", "C.txt", "a.jpg", "alpha"}},
        {scSize, false, {"..", "alpha", "a.jpg", "C.txt", "b.jpg"}},
    };
    for (const Case& c : cases) {
        std::vector<FileEntry> sorted = c.column == scName ? byName : bySize;
        SortEntries(sorted, c.column, c.reversed);
        EXPECT_EQ(names(sorted), c.expected) << "column " << c.column << " reversed " << c.reversed;
    }
}

TEST(EntrySorting, TypeNamesNeverShownSortFirstAndTimesChronologically) {
    FileEntry a = entry("a", kKindFile), b = entry("b", kKindFile), c = entry("c", kKindFile);
    a.TypeName = "JPEG Image";
    b.TypeName = "";
    c.TypeName = "jpeg image";
    EXPECT_LT(CompareEntries(b, a, scType, false), 0);
    EXPECT_EQ(CompareEntries(a, c, scType, false), 0);
    a.TimeKey = "133000000000000000";
    b.TimeKey = "99000000000000000";  // fewer digits, earlier
    EXPECT_GT(CompareEntries(a, b, scModified, false), 0);
    EXPECT_LT(CompareEntries(a, b, scModified, true), 0);
}

TEST(EntrySorting, TheParentEntryLeadsEvenWhereItTiesWithOtherFolders) {
    // On size the parent ties with the folders, which follow the files in
    // reverse: whatever order the entries come in, it must stay in front.
    std::vector<FileEntry> entries = {entry("..", kKindDir),
                                      entry("one", kKindDir),
                                      entry("two", kKindDir),
                                      entry("small.jpg", kKindFile, 10),
                                      entry("big.jpg", kKindFile, 5000),
                                      entry("middle.jpg", kKindFile, 2000)};
    for (size_t rotation = 0; rotation < entries.size(); ++rotation) {
        for (bool reversed : {true, false}) {
            for (int column : {scSize, scType, scModified, scAttr}) {
                std::vector<FileEntry> sorted = entries;
                SortEntries(sorted, column, reversed);
                EXPECT_EQ(sorted.front().Name, "..") << "rotation " << rotation << " column " << column;
            }
        }
        std::rotate(entries.begin(), entries.begin() + 1, entries.end());
    }
}
