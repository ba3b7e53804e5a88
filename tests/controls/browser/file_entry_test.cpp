// Reading a folder into entries (filters, masks, the parent entry, names
// outside the ANSI code page) and the order the columns sort them in.
#include "controls/browser/file_entry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser_fixture.h"
#include "controls/browser/file_listing.h"

using namespace vorn;
using browser_test::DiskFolder;

namespace {

std::vector<std::string> names(const FileListing& listing) {
    std::vector<std::string> result;
    for (size_t row = 0; row < listing.Count(); ++row) result.push_back(std::string(listing.Name(row)));
    return result;
}

std::vector<std::string> sortedNames(const FileListing& listing) {
    std::vector<std::string> result = names(listing);
    std::sort(result.begin(), result.end());
    return result;
}

std::vector<FileEntry> entriesOf(const FileListing& listing) {
    std::vector<FileEntry> result;
    for (size_t row = 0; row < listing.Count(); ++row) result.push_back(listing.Entry(row));
    return result;
}

struct Row {
    std::string name;
    EntryKind kind;
    int64_t size = 0;
    uint64_t time = 0;
};

FileListing listingOf(const std::vector<Row>& rows) {
    FileListing listing("C:\\folder\\");
    for (const Row& r : rows) listing.Add(ui::widen(r.name), r.kind, static_cast<uint64_t>(r.size), r.time, 0);
    return listing;
}

// Type names by extension, as a shell might give them.
std::string fakeTypes(const std::string& extension, bool folder) {
    if (folder) return "File Folder";
    if (extension == ".JPG" || extension == ".JPEG") return "JPEG Image";
    if (extension == ".JFIF") return "jpeg image";
    if (extension == ".TXT") return "Text Document";
    return "";
}

}  // namespace

// ListFolder with default options puts the parent entry and folders ahead of files, but the order
// inside each group is not checked, so each pair is compared after sorting its two names.
TEST(FolderListing, FoldersComeFirstThenFilesWithTheirDetails) {
    DiskFolder f;
    f.folder("sub");
    f.file("b.jpg", 1500);
    f.file("a.txt", 10, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    const std::vector<FileEntry> entries = entriesOf(ListFolder(f.path(), {}));
    // Four rows: the parent entry "..", the folder "sub" and the two files; ASSERT stops the test
    // here so the index reads below stay in range.
    ASSERT_EQ(entries.size(), 4u);  // "..", sub, and the two files
    EXPECT_TRUE(entries[0].IsFolder());
    EXPECT_TRUE(entries[1].IsFolder());
    // Sorts the two names so the check holds whichever order ListFolder gave inside the group.
    auto sortedPair = [](const FileEntry& a, const FileEntry& b) {
        std::vector<std::string> pair = {a.Name, b.Name};
        std::sort(pair.begin(), pair.end());
        return pair;
    };
    EXPECT_EQ(sortedPair(entries[0], entries[1]), (std::vector<std::string>{"..", "sub"}));
    EXPECT_EQ(sortedPair(entries[2], entries[3]), (std::vector<std::string>{"a.txt", "b.jpg"}));
    for (const FileEntry& e : entries) {
        // Every Path is the folder path, which ends in a backslash, joined to the entry's name;
        // this holds for ".." as well.
        EXPECT_EQ(e.Path, f.path() + e.Name);
        EXPECT_NE(e.LastWrite, 0u);
        if (e.Name == "b.jpg") {
            EXPECT_EQ(e.Size, 1500);
        } else if (e.Name == "a.txt") {
            // READONLY | ARCHIVE gives the text "AR": the read-only letter comes before the
            // archive letter.
            EXPECT_EQ(e.AttrText, "AR");
        } else if (e.Name == "sub") {
            // A folder lists a size of 0, which the size sort tests below rely on.
            EXPECT_EQ(e.Size, 0);
        }
        // ".." counts as a folder kind, like "sub"; every other row is a file.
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
    // One ListFolder call: its file type filter, its mask, whether folders and the parent entry
    // are shown, and the names expected after sorting.
    struct Case {
        const char* what;
        TFileType type;
        const char* mask;
        bool folders, parent;
        std::vector<std::string> expected;
    };
    // "*.jpg" also matches "second.JPG", so masks ignore case. The main window's filter drops the
    // hidden and system files and the hidden folder. Leaving out ftReadOnly drops "readonly.jpg".
    // A blank mask lists like "*.*". " *.txt;sh* " is trimmed and split at ';', and each part is
    // searched on its own.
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
    // Each case starts from fresh default options, and c.what names the case when it fails.
    for (const Case& c : cases) {
        ListingOptions options;
        options.fileType = c.type;
        options.mask = c.mask;
        options.showFolders = c.folders;
        options.parentDirEnabled = c.parent;
        EXPECT_EQ(sortedNames(ListFolder(f.path(), options)), c.expected) << c.what;
    }
}

// Each mask part is searched on its own and the results are not merged. Both parts match
// "photo.jpg" because matching ignores case, so the same file is listed twice.
TEST(FolderListing, AFileMatchedByTwoPartsIsListedTwice) {
    DiskFolder f;
    f.file("photo.jpg");
    ListingOptions options;
    options.mask = "*.jpg;*.JPG";
    options.showFolders = false;
    // names keeps the listing's own order, so this checks the two copies and nothing else.
    EXPECT_EQ(names(ListFolder(f.path(), options)), (std::vector<std::string>{"photo.jpg", "photo.jpg"}));
}

TEST(FolderListing, NamesOutsideTheAnsiCodePageSurvive) {
    DiskFolder f;
    const std::string name = "Bild \xC3\x84\xC3\xB6 \xE6\x97\xA5\xE6\x9C\xAC \xD0\x96.jpg";  // Ä ö 日本 Ж
    f.file(name, 3);
    const std::string sub = f.folder("\xCE\xA9mega");  // Ωmega
    // Both names come back byte for byte after the round trip through the folder listing.
    EXPECT_EQ(sortedNames(ListFolder(f.path(), {})), (std::vector<std::string>{"..", name, "\xCE\xA9mega"}));
    EXPECT_EQ(ListFolder(sub, {}).Count(), 1u);  // its parent entry: the name led to the folder
}

TEST(FolderListing, ADriveRootHasNoParentEntryAndAMissingFolderNothing) {
    // At a drive root no row may be "..".
    for (const std::string& name : names(ListFolder("C:\\", {}))) EXPECT_NE(name, "..");
    // A folder that does not exist gives an empty listing, not a parent entry.
    EXPECT_TRUE(ListFolder("C:\\no such folder\\", {}).Empty());
}

TEST(DriveListing, OneEntryPerDriveInLetterOrder) {
    const std::vector<FileEntry> drives = entriesOf(ListDrives());
    ASSERT_FALSE(drives.empty());
    // '@' is the character just before 'A', so the first drive letter always passes the
    // strictly-increasing check.
    char previous = '@';
    bool sawC = false;
    for (const FileEntry& d : drives) {
        EXPECT_EQ(d.Kind, kKindDrive);
        // Each Path is a drive letter followed by ":\", for example "C:\".
        EXPECT_EQ(d.Path.substr(1), ":\\");
        EXPECT_GT(d.Path[0], previous);
        previous = d.Path[0];
        // The name opens with seven characters: for "C:\" that is " (" + "C:" + ")  ", which is 2
        // + 2 + 3 = 7.
        EXPECT_EQ(d.Name.substr(0, 7), " (" + d.Path.substr(0, 2) + ")  ");
        if (d.Path == "C:\\") {
            sawC = true;
            EXPECT_EQ(d.TypeName, "Fixed Disk");
            EXPECT_GT(d.Size, 0);
            // The total size of a drive is never below its free space.
            EXPECT_GE(d.Size, d.FreeSpace);
            EXPECT_GE(d.IconIndex, 0);
        }
    }
    EXPECT_TRUE(sawC);
}

TEST(EntrySorting, ColumnsAndDirectionWithTheParentKeptInFront) {
    struct Case {
        // Column to sort on, its direction, and the names expected in order.
        int column;
        bool reversed;
        std::vector<std::string> expected;
    };
    // Folders have no size: the size cases hold one folder besides the parent.
    const std::vector<Row> byName = {{"b.jpg", kKindFile}, {"Zeta", kKindDir},  {"..", kKindDir},
                                     {"a.jpg", kKindFile}, {"alpha", kKindDir}, {"C.txt", kKindFile}};
    const std::vector<Row> bySize = {{"b.jpg", kKindFile, 300},
                                     {"..", kKindDir},
                                     {"a.jpg", kKindFile, 100},
                                     {"alpha", kKindDir},
                                     {"C.txt", kKindFile, 200}};
    // Name order ignores case ("alpha" before "Zeta", "b.jpg" before "C.txt"). Reversing flips
    // folders and files as a whole, so in reverse the files come first and the folders last, but
    // ".." stays in front. On size, ascending puts the size-0 folder "alpha" before 100, 200 and
    // 300; reversed gives 300, 200, 100 and then "alpha".
    const Case cases[] = {
        {scName, false, {"..", "alpha", "Zeta", "a.jpg", "b.jpg", "C.txt"}},
        {scName, true, {"..", "C.txt", "b.jpg", "a.jpg", "Zeta", "alpha"}},
        {scSize, true, {"..", "b.jpg", "C.txt", "a.jpg", "alpha"}},
        {scSize, false, {"..", "alpha", "a.jpg", "C.txt", "b.jpg"}},
    };
    for (const Case& c : cases) {
        // The name cases use the list with two folders; the size cases use the list with one
        // folder besides the parent.
        FileListing sorted = listingOf(c.column == scName ? byName : bySize);
        sorted.Sort(c.column, c.reversed, fakeTypes);
        EXPECT_EQ(names(sorted), c.expected) << "column " << c.column << " reversed " << c.reversed;
    }
}

TEST(EntrySorting, TypesGroupWithAnEmptyTypeFirstAndTimesChronologically) {
    // Types come by extension, whether or not a row was ever shown; two
    // texts that differ only in case are one type, in the order found.
    FileListing byType = listingOf({{"a.jpg", kKindFile},
                                    {"b.txt", kKindFile},
                                    {"c.jfif", kKindFile},
                                    {"d.xyz", kKindFile},
                                    {"e.JPG", kKindFile},
                                    {"f.txt", kKindFile}});
    byType.Sort(scType, false, fakeTypes);
    // "d.xyz" has the empty type and comes first. "a.jpg", "e.JPG" and "c.jfif" share one group,
    // because "JPEG Image" and "jpeg image" differ only in case, and they keep their input order
    // a, c, e. "Text Document" comes last.
    EXPECT_EQ(names(byType), (std::vector<std::string>{"d.xyz", "a.jpg", "c.jfif", "e.JPG", "b.txt", "f.txt"}));
    // After sorting, row 5 is "f.txt"; its type name was stored during the sort.
    EXPECT_EQ(byType.KnownTypeName(5), "Text Document");
    byType.Sort(scType, true, fakeTypes);
    // Reversing flips the order of the groups, not the rows inside them: b, f and a, c, e stay in
    // input order and the empty type moves to the end.
    EXPECT_EQ(names(byType), (std::vector<std::string>{"b.txt", "f.txt", "a.jpg", "c.jfif", "e.JPG", "d.xyz"}));

    FileListing byTime = listingOf({{"late", kKindFile, 0, 133000000000000000ull},
                                    {"early", kKindFile, 0, 99000000000000000ull},
                                    {"middle", kKindFile, 0, 120000000000000000ull}});
    // Sorts on the time value given to Add: the smallest value comes first, and reversing puts the
    // largest first.
    byTime.Sort(scModified, false, fakeTypes);
    EXPECT_EQ(names(byTime), (std::vector<std::string>{"early", "middle", "late"}));
    byTime.Sort(scModified, true, fakeTypes);
    EXPECT_EQ(names(byTime), (std::vector<std::string>{"late", "middle", "early"}));
}

TEST(EntrySorting, TheParentEntryLeadsEvenWhereItTiesWithOtherFolders) {
    // On size the parent ties with the folders, which follow the files in
    // reverse: whatever order the entries come in, it must stay in front.
    std::vector<Row> rows = {{"..", kKindDir},
                             {"one", kKindDir},
                             {"two", kKindDir},
                             {"small.jpg", kKindFile, 10},
                             {"big.jpg", kKindFile, 5000},
                             {"middle.jpg", kKindFile, 2000}};
    // After each pass the first row is moved to the end, so over six passes ".." starts at every
    // position once.
    for (size_t rotation = 0; rotation < rows.size(); ++rotation) {
        for (bool reversed : {true, false}) {
            // For both directions and for every column besides the name, the parent must come out
            // as row 0.
            for (int column : {scSize, scType, scModified, scAttr}) {
                FileListing sorted = listingOf(rows);
                sorted.Sort(column, reversed, fakeTypes);
                EXPECT_EQ(sorted.Name(0), "..") << "rotation " << rotation << " column " << column;
            }
        }
        std::rotate(rows.begin(), rows.begin() + 1, rows.end());
    }
}
