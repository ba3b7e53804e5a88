// The compact rows of a listing: names sorted through their locale sort keys
// must come out exactly as the locale's own case-blind comparison puts them,
// and mask parts that match everything share one pass over the folder.
#include "controls/browser/file_listing.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser_fixture.h"
#include "ui/core/text.h"

using namespace vorn;
using browser_test::DiskFolder;

namespace {

// The comparison the list has always sorted names by.
int plainCompare(const std::string& a, const std::string& b) {
    const std::wstring wa = ui::widen(a), wb = ui::widen(b);
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wa.c_str(), static_cast<int>(wa.size()), wb.c_str(),
                          static_cast<int>(wb.size())) -
           CSTR_EQUAL;
}

int sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

std::string noTypes(const std::string&, bool) { return {}; }

std::vector<std::string> names(const FileListing& listing) {
    std::vector<std::string> result;
    for (size_t row = 0; row < listing.Count(); ++row) result.push_back(std::string(listing.Name(row)));
    return result;
}

// Names that trip up a sort: case, accents (composed and not), digits,
// CJK, punctuation the locale weighs apart from letters, names equal but
// for case, and names whose keys share their first eight bytes.
const std::vector<std::string> kAwkwardNames = {
    // case, and punctuation the locale weighs apart from letters
    "b.jpg", "B.JPG", "a", "A", "ab", "a-b", "a b", "a_b", "a'b", "co-op", "coop", "co op",
    // digits
    "file10.txt", "file2.txt", "file02.txt", "File1.txt", "file1.txt", "1", "10", "9", "\u00bd", "\u00b2",
    // accents, composed and combining; ligatures and sharp s
    "\u00e9cole", "ecole", "\u00c9cole", "Ecole", "e\u0301cole", "\u00c4pfel", "Apfel", "\u00e4pfel", "zebra", "Zebra",
    "stra\u00dfe", "strasse", "\u00c6on", "AEon", "aeon",
    // CJK, kana, Cyrillic, full-width and outside the basic plane
    "\u65e5\u672c", "\u4e2d\u6587", "\u3042", "\u30a2", "\u0416", "\u0436", "\uff21", "\U0001F600x",
    // symbols and spaces
    "!bang", "#hash", "$dollar", "(x)", "[x]", "{x}", "~tilde", "_under", "-dash", ".hidden", " lead", "trail ",
    // keys that agree beyond their first bytes
    "holiday photo 2023-07-14 beach", "Holiday Photo 2023-07-14 Beach", "holiday photo 2023-07-14 beach 2",
    "holiday photo 2023-07-15"};
// an emoji (surrogate pair)

}  // namespace

TEST(NameOrder, SortKeysOrderEveryPairAsThePlainComparisonDoes) {
    for (const std::string& a : kAwkwardNames) {
        const std::string ka = NameSortKey(ui::widen(a));
        ASSERT_FALSE(ka.empty()) << a;
        for (const std::string& b : kAwkwardNames) {
            const std::string kb = NameSortKey(ui::widen(b));
            EXPECT_EQ(sign(ka.compare(kb)), sign(plainCompare(a, b))) << "[" << a << "] against [" << b << "]";
        }
    }
}

TEST(NameOrder, ASortedListingIsThePlainComparisonsOrderToTheByte) {
    // Every rotation of the table: names that compare equal keep the order
    // they came in, as a stable sort with the plain comparison keeps them.
    std::vector<std::string> input = kAwkwardNames;
    for (size_t rotation = 0; rotation < input.size(); rotation += 7) {
        for (bool reversed : {false, true}) {
            FileListing listing("C:\\folder\\");
            for (const std::string& name : input) listing.Add(ui::widen(name), kKindFile, 0, 0, 0);
            listing.Sort(scName, reversed, noTypes);
            std::vector<std::string> expected = input;
            std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
                return reversed ? plainCompare(b, a) < 0 : plainCompare(a, b) < 0;
            });
            EXPECT_EQ(names(listing), expected) << "rotation " << rotation << " reversed " << reversed;
        }
        std::rotate(input.begin(), input.begin() + 7, input.end());
    }
}

TEST(NameOrder, ThousandsOfNamesSharingLongBeginningsSortAsThePlainComparisonDoes) {
    // Names that agree far beyond the first bytes of their keys.
    std::vector<std::string> input;
    for (int i = 0; i < 20000; ++i)
        input.push_back(kAwkwardNames[static_cast<size_t>(i) % kAwkwardNames.size()] + " " + "holiday photo " +
                        std::to_string(i * 7919 % 20000));
    FileListing listing("C:\\folder\\");
    for (const std::string& name : input) listing.Add(ui::widen(name), kKindFile, 0, 0, 0);
    listing.Sort(scName, false, noTypes);
    std::vector<std::string> expected = input;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const std::string& a, const std::string& b) { return plainCompare(a, b) < 0; });
    EXPECT_EQ(names(listing), expected);
}

TEST(NameOrder, FoldersLeadAndTheParentStaysFirstWhenNamesAreSorted) {
    FileListing listing("C:\\folder\\");
    const struct {
        const char* name;
        EntryKind kind;
    } rows[] = {{"b.txt", kKindFile}, {"Beta", kKindDir}, {"..", kKindDir}, {"a.txt", kKindFile}, {"alpha", kKindDir}};
    for (const auto& row : rows) listing.Add(ui::widen(row.name), row.kind, 0, 0, 0);
    listing.Sort(scName, false, noTypes);
    EXPECT_EQ(names(listing), (std::vector<std::string>{"..", "alpha", "Beta", "a.txt", "b.txt"}));
    listing.Sort(scName, true, noTypes);
    EXPECT_EQ(names(listing), (std::vector<std::string>{"..", "b.txt", "a.txt", "Beta", "alpha"}));
}

TEST(FolderPasses, PartsMatchingEverythingShareThePassThatFindsTheFolders) {
    DiskFolder f;
    f.folder("sub");
    f.file("notes.txt");
    f.file("photo.jpg");
    // Folders first, then each part's files in turn; within one pass the
    // file system decides the order, so each group is compared as a set.
    using Groups = std::vector<std::vector<std::string>>;
    struct Case {
        const char* mask;
        bool folders;
        Groups expected;
    };
    const Case cases[] = {
        {"*.txt;*.*", true, {{"..", "sub"}, {"notes.txt"}, {"notes.txt", "photo.jpg"}}},
        {"*;*.txt", false, {{"notes.txt", "photo.jpg"}, {"notes.txt"}}},
        {"*.*;*.*", false, {{"notes.txt", "photo.jpg"}, {"notes.txt", "photo.jpg"}}},
        {"*.jpg", true, {{"..", "sub"}, {"photo.jpg"}}},
    };
    for (const Case& c : cases) {
        ListingOptions options;
        options.mask = c.mask;
        options.showFolders = c.folders;
        const FileListing listing = ListFolder(f.path(), options);
        const std::vector<std::string> got = names(listing);
        Groups groups;
        size_t next = 0;
        for (const auto& group : c.expected) {
            const size_t end = std::min(got.size(), next + group.size());
            std::vector<std::string> slice(got.begin() + static_cast<std::ptrdiff_t>(next),
                                           got.begin() + static_cast<std::ptrdiff_t>(end));
            std::sort(slice.begin(), slice.end());
            groups.push_back(slice);
            next = end;
        }
        EXPECT_EQ(got.size(), next) << c.mask;
        EXPECT_EQ(groups, c.expected) << c.mask;
        for (size_t row = 0; row < listing.Count(); ++row)
            EXPECT_EQ(listing.Path(row), f.path() + std::string(listing.Name(row)));
    }
}

TEST(ListingRows, KeepTheirNumbersAndMakeTheirPathsAndFindThemAgain) {
    FileListing listing("C:\\Pictures\\");
    listing.Add(L"Big.jpg", kKindFile, 5ull << 30, 133000000000000000ull,
                FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    listing.Add(L"Inner", kKindDir, 0, 1, FILE_ATTRIBUTE_DIRECTORY);
    const FileEntry big = listing.Entry(0);
    EXPECT_EQ(big.Name, "Big.jpg");
    EXPECT_EQ(big.Path, "C:\\Pictures\\Big.jpg");
    EXPECT_EQ(big.Size, 5ll << 30);
    EXPECT_EQ(big.LastWrite, 133000000000000000ull);
    EXPECT_EQ(big.AttrText, "AR");
    EXPECT_FALSE(big.Fetched);
    EXPECT_EQ(listing.RowOfPath("c:\\pictures\\inner\\"), 1);
    EXPECT_EQ(listing.RowOfPath("C:\\Pictures\\Outer"), -1);

    FileListing drives;
    drives.AddDrive("D:\\", " (D:)  Data ", "Fixed Disk", 7, 1000, 400);
    const FileEntry drive = drives.Entry(0);
    EXPECT_EQ(drive.Path, "D:\\");
    EXPECT_EQ(drive.Name, " (D:)  Data ");
    EXPECT_EQ(drive.TypeName, "Fixed Disk");
    EXPECT_EQ(drive.Size, 1000);
    EXPECT_EQ(drive.FreeSpace, 400);
    EXPECT_EQ(drive.LastWrite, 0u);
    EXPECT_TRUE(drive.Fetched);
}
