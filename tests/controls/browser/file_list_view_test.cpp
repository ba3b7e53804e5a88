// The file list in a real window: what Directory lists and what it ignores,
// the drives view, rows as the window shows them with the shell's icons,
// the click order the main window relies on, opening and going up by mouse
// and keys, and sorting by a click on a column header.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser_fixture.h"
#include "controls/browser/parent_image.h"
#include "controls/browser/shell_paths.h"
#include "harness/screen.h"
#include "harness/wait.h"
#include "ui/core/seams.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"

using namespace vorn;
using namespace browser_test;

namespace {

// Asks the list-view window itself for a row's image index, not the wrapper. Only LVIF_IMAGE is
// requested, so iImage is the index the window will draw from its image list.
int windowImage(HWND list, int row) {
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return item.iImage;
}

// LVM_GETITEMRECT reads which part of the row to measure from rect.left before filling the
// rectangle. LVIR_LABEL gives the caption's box, and the point sits 4 pixels inside its left edge
// and halfway down, so it lands on the text rather than the icon. For example, a label at left 20,
// top 40, bottom 56 gives (24, 48) in the list's client coordinates.
POINT rowPoint(TFileListView* list, int row) {
    RECT r{};
    r.left = LVIR_LABEL;
    SendMessageW(list->Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return {r.left + 4, (r.top + r.bottom) / 2};
}

// Centre of a header item's rectangle in the header control's own client coordinates, so clicks
// using it must go to HeaderHandle(). For example, left 100, right 200, top 0, bottom 20 gives
// (150, 10).
POINT headerPoint(TFileListView* list, int column) {
    RECT r{};
    SendMessageW(list->HeaderHandle(), HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&r));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The arrow a column header shows: the header's own with visual styles,
// else our arrow picture at the right of the caption ("up", "down" or "").
// The down arrow's second row is all arrow; the up arrow's is its tip.
std::string sortArrowOf(TFileListView* list, int column) {
    // Only the format flags and the bitmap handle are requested, which is all either way of
    // showing an arrow needs.
    HDITEMW item{};
    item.mask = HDI_FORMAT | HDI_BITMAP;
    SendMessageW(list->HeaderHandle(), HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    // With visual styles the flags alone decide, and up is tested before down.
    if (vorn::ThemesActive()) {
        if (item.fmt & HDF_SORTUP) return "up";
        return item.fmt & HDF_SORTDOWN ? "down" : "";
    }
    // Without visual styles a sort flag would mean the header drew its own arrow beside our
    // picture.
    EXPECT_FALSE(item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) << "without visual styles the arrow is our picture";
    // A column with no picture, or the flag without a handle, counts as having no arrow.
    if (!(item.fmt & HDF_BITMAP) || !item.hbm) return "";
    EXPECT_TRUE(item.fmt & HDF_BITMAP_ON_RIGHT);
    ui::TBitmap picture;
    picture.LoadFromHandle(item.hbm);
    // Reads the first pixel of the picture's second row, with the bytes in blue, green, red order.
    // A mid-grey pixel there means the down arrow; anything else is taken as the up arrow.
    const uint8_t* corner = picture.ScanLine(1);
    return RGB(corner[2], corner[1], corner[0]) == RGB(128, 128, 128) ? "down" : "up";
}

// Records what the shell is asked to open instead of opening it.
struct OpenRecorder {
    // Swaps in a function that captures this, so the recorder must stay where it was built while
    // it is installed. It logs "verb target" and returns true, so the list proceeds as if the
    // shell had opened the target.
    OpenRecorder() {
        previous = ui::SetOpenFunction([this](HWND, const std::string& verb, const std::string& target,
                                              const std::string&, const std::string&, int) {
            opened.push_back(verb + " " + target);
            return true;
        });
    }
    // Restores the function it replaced, so recording ends with the recorder's scope. Tests create
    // it just before the step they check.
    ~OpenRecorder() { ui::SetOpenFunction(previous); }
    // The open function in place before this recorder, put back by the destructor.
    ui::OpenFunction previous;
    // One "verb target" string per request, in the order the list made them.
    std::vector<std::string> opened;
};

}  // namespace

TEST(FileListDirectory, ListsAFolderAndIgnoresTheSameOneAndMissingOnes) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("Pictures");
    folder.file("sunset.jpg", 2048);
    // A new list starts in the drives view.
    EXPECT_EQ(f.list->Directory(), "My Computer");
    EXPECT_TRUE(f.list->IsDrivesView());

    // The path is given without its trailing backslash, yet Directory() reports it with one.
    f.list->SetDirectory(DelSlash(folder.path()));
    EXPECT_EQ(f.list->Directory(), folder.path());
    // The parent entry comes first, then folders, then files.
    EXPECT_EQ(f.captions(), (std::vector<std::string>{" Up one level", "Pictures", "sunset.jpg"}));

    // The same folder in another case is not read again: a new file stays unseen.
    folder.file("later.jpg");
    // The comparison ignores case, so the listing is not read again and the count stays at the
    // three rows from before.
    f.list->SetDirectory(UpperAscii(folder.path()));
    EXPECT_EQ(f.list->ItemCount(), 3);
    EXPECT_EQ(f.list->Directory(), folder.path());
    // A folder that doesn't exist changes nothing.
    f.list->SetDirectory(folder.path() + "gone\\");
    EXPECT_EQ(f.list->Directory(), folder.path());
    EXPECT_EQ(f.list->ItemCount(), 3);
    // Refresh reads it again.
    f.list->Refresh();
    EXPECT_EQ(f.list->ItemCount(), 4);

    // The drives view is also matched regardless of case, and Directory() then gives its own
    // spelling.
    f.list->SetDirectory("MY COMPUTER");
    EXPECT_EQ(f.list->Directory(), "My Computer");
    ASSERT_GT(f.list->ItemCount(), 0);
    bool sawC = false;
    // rfind with position 0 can only match at the start, so this is a prefix test for a caption
    // beginning " (C:)  ".
    for (int i = 0; i < f.list->ItemCount(); ++i) sawC |= f.list->ItemCaption(i).rfind(" (C:)  ", 0) == 0;
    EXPECT_TRUE(sawC);
}

TEST(FileListRows, TheWindowShowsCaptionsColumnsAndShellIcons) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("Sub");
    const std::string name = "\xC3\x84pfel \xE6\x97\xA5.jpg";  // Äpfel 日.jpg
    folder.file(name, 3000);
    f.list->SetDirectory(folder.path());
    // Painting the window makes the shown rows fetch their shell data, which the Fetched check
    // below relies on.
    f.list->Update();
    HWND window = f.list->Handle();
    // Three rows: the parent entry, the folder and the file.
    ASSERT_EQ(SendMessageW(window, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(windowText(window, 0), " Up one level");
    EXPECT_EQ(windowText(window, 1), "Sub");
    EXPECT_EQ(windowText(window, 2), name);
    // 3000 bytes shows as "2 KB". 3000 / 1024 is about 2.93, and the shown figure drops the
    // fraction.
    EXPECT_EQ(windowText(window, 2, 1), "2 KB");
    // A folder's size cell is a single space, not empty.
    EXPECT_EQ(windowText(window, 1, 1), " ");
    // Column 4 holds attribute letters, here only "A".
    EXPECT_EQ(windowText(window, 2, 4), "A");
    // The parent entry's type cell is a single space as well.
    EXPECT_EQ(windowText(window, 0, 2), " ");
    // Modified in the list's date and time patterns; the raw time, size
    // and kind follow in the hidden columns.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(ui::widen(folder.path() + name).c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(windowText(window, 2, 3),
              FormatFileTime(data.ftLastWriteTime, DatePattern(df_Customize) + " " + TimePattern(tfShortFormat)));
    // Joins the two 32-bit halves of the FILETIME into one number; column 7 holds it in decimal.
    // For example, high 1 and low 0 give 4294967296.
    const uint64_t time =
        (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    EXPECT_EQ(windowText(window, 2, 5), folder.path() + name);
    EXPECT_EQ(windowText(window, 2, 6), "file");
    EXPECT_EQ(windowText(window, 2, 7), std::to_string(time));
    // Icons come from the system image list; the parent entry has its own picture.
    const int parentImage = windowImage(window, 0);
    EXPECT_GE(windowImage(window, 1), 0);
    EXPECT_GE(windowImage(window, 2), 0);
    EXPECT_GE(parentImage, 0);
    EXPECT_NE(parentImage, windowImage(window, 1));
    // The parent picture's index must lie inside the window's normal image list, the same list the
    // shell icons come from.
    EXPECT_LT(parentImage, ImageList_GetImageCount(
                               reinterpret_cast<HIMAGELIST>(SendMessageW(window, LVM_GETIMAGELIST, LVSIL_NORMAL, 0))));
    // The type comes from the shell the first time a row is shown.
    EXPECT_TRUE(f.list->Entry(2).Fetched);

    f.list->SetHideFileExt(true);
    // Hiding extensions changes the caption at once, without reading the folder again.
    EXPECT_EQ(f.list->ItemCaption(2), "\xC3\x84pfel \xE6\x97\xA5");
    f.list->SetFileSize(fsByte);
    // The window text is checked only after rows 0 to 2 are updated under the new size format.
    f.list->UpdateItems(0, 2);
    EXPECT_EQ(windowText(window, 2, 1), "3000");
    f.list->SetParentDirCaption("  Back  ");
    // Leading spaces shrink to one and trailing spaces are dropped: "  Back  " becomes " Back".
    EXPECT_EQ(f.list->ParentDirCaption(), " Back");
}

TEST(FileListClick, OnClickSeesTheSelectionThenOnItemChangeGetsThePath) {
    BrowserForm f;
    DiskFolder folder;
    f.listFiles(folder, {"a.jpg", "b.jpg", "c.jpg"});
    std::vector<std::string> log;
    // SelectedIndex() is read when OnClick fires, so "click b.jpg" in the log proves the row was
    // selected before OnClick ran.
    f.list->OnClick = [&](ui::TObject*) {
        const int index = f.list->SelectedIndex();
        log.push_back("click " + (index < 0 ? std::string("none") : f.list->ItemCaption(index)));
    };
    // Receives the full path of the row, not its caption.
    f.list->OnItemChange = [&](ui::TObject*, const std::string& path) { log.push_back("item " + path); };

    clickAt(f.list->Handle(), rowPoint(f.list, f.row("b.jpg")));
    // OnClick comes first, then OnItemChange.
    EXPECT_EQ(log, (std::vector<std::string>{"click b.jpg", "item " + folder.path() + "b.jpg"}));
    EXPECT_EQ(f.list->SelectedItem(), folder.path() + "b.jpg");

    // The arrow keys report the row they move to.
    log.clear();
    key(f.list->Handle(), VK_DOWN);
    EXPECT_EQ(log, (std::vector<std::string>{"click c.jpg", "item " + folder.path() + "c.jpg"}));
    log.clear();
    key(f.list->Handle(), VK_UP);
    key(f.list->Handle(), VK_UP);
    // Each Up press logs a click and an item change, so two presses give four entries. Entry 2 is
    // the second press's click, which moves from b.jpg to a.jpg.
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "click a.jpg");

    // A fresh listing has no selection: only OnClick runs.
    f.list->SetSelectedIndex(-1);
    log.clear();
    // A client point away from the three rows, so the click selects nothing.
    clickAt(f.list->Handle(), {400, 390});
    EXPECT_EQ(log, std::vector<std::string>{"click none"});
}

TEST(FileListNavigation, DoubleClickOpensFoldersAndBackspaceGoesUpToTheFolderLeft) {
    BrowserForm f;
    DiskFolder folder;
    // folder() returns the new subfolder's full path, which Directory() is compared with.
    const std::string sub = folder.folder("Inner");
    folder.file("x.txt");
    f.list->SetDirectory(folder.path());
    int itemChanges = 0;
    std::string reported;
    f.list->OnItemChange = [&](ui::TObject*, const std::string& path) {
        ++itemChanges;
        reported = path;
    };

    doubleClickAt(f.list->Handle(), rowPoint(f.list, f.row("Inner")));
    EXPECT_EQ(f.list->Directory(), sub);
    // An empty folder still shows the parent entry.
    EXPECT_EQ(f.captions(), std::vector<std::string>{" Up one level"});
    // The tree followed.
    EXPECT_TRUE(SameText(f.tree->SelectedPath(), sub));

    // Backspace goes up, selects the folder just left, and reports it through OnItemChange.
    key(f.list->Handle(), VK_BACK);
    EXPECT_EQ(f.list->Directory(), folder.path());
    ASSERT_GE(f.list->SelectedIndex(), 0);
    EXPECT_EQ(f.list->ItemCaption(f.list->SelectedIndex()), "Inner");
    EXPECT_EQ(reported, folder.path() + "Inner");
    EXPECT_TRUE(SameText(f.tree->SelectedPath(), folder.path()));

    // Enter on the parent entry goes up too; on a file the shell opens it.
    OpenRecorder recorder;
    f.list->SetSelectedIndex(f.row("x.txt"));
    key(f.list->Handle(), VK_RETURN);
    // Enter on a file asks for the "Open" verb with the file's full path.
    EXPECT_EQ(recorder.opened, std::vector<std::string>{"Open " + folder.path() + "x.txt"});
    f.list->SetSelectedIndex(f.row(" Up one level"));
    key(f.list->Handle(), VK_RETURN);
    // The expected folder is the parent of folder.path(). The search starts at size - 2 to skip
    // the trailing backslash. For example, "C:\T\d\" (size 8) is searched from index 6, finds
    // index 3, and gives "C:\T" and then "C:\T\".
    EXPECT_EQ(f.list->Directory(),
              AddSlash(folder.path().substr(0, folder.path().find_last_of('\\', folder.path().size() - 2))));
}

TEST(FileListNavigation, BackspaceInADriveRootShowsTheDrivesAndThereDoesNothing) {
    BrowserForm f;
    f.list->SetDirectory("C:\\");
    key(f.list->Handle(), VK_BACK);
    // Going up from a drive root lands in the drives view, and the tree moves to its root node.
    EXPECT_EQ(f.list->Directory(), "My Computer");
    EXPECT_EQ(f.tree->SelectedPath(), "My Computer");
    EXPECT_EQ(f.tree->Selected(), f.tree->RootNode());
    // A second Backspace in the drives view leaves the directory unchanged.
    key(f.list->Handle(), VK_BACK);
    EXPECT_EQ(f.list->Directory(), "My Computer");
    // A drive row opens the drive.
    int row = -1;
    // The drive row is found by its Path, because its caption carries more than the letter.
    for (int i = 0; i < f.list->ItemCount(); ++i)
        if (f.list->Entry(i).Path == "C:\\") row = i;
    ASSERT_GE(row, 0);
    f.list->SetSelectedIndex(row);
    // OpenSelected opens a drive row the same way a double click would.
    f.list->OpenSelected();
    EXPECT_EQ(f.list->Directory(), "C:\\");
}

TEST(FileListSorting, HeaderClicksSortBySizeAndAListingAfterComesByName) {
    BrowserForm f;
    DiskFolder folder;
    const std::string one = folder.folder("one");
    folder.folder("one\\deeper");
    folder.folder("one\\also");
    folder.folder("two");
    folder.file("small.jpg", 10);
    folder.file("big.jpg", 5000);
    folder.file("middle.jpg", 2000);
    f.list->SetDirectory(folder.path());
    // The default order is by name, ascending, with folders before files.
    EXPECT_EQ(f.captions(),
              (std::vector<std::string>{" Up one level", "one", "two", "big.jpg", "middle.jpg", "small.jpg"}));
    EXPECT_EQ(sortArrowOf(f.list, 0), "up");

    clickAt(f.list->HeaderHandle(), headerPoint(f.list, 1));
    // The header click is handled through the message loop, so the test polls for up to 2000 ms
    // until the sort column changes.
    WAIT_UNTIL(f.list->SortColumn() == 1, 2000);
    // Largest first, files before folders, the down arrow.
    std::vector<std::string> rows = f.captions();
    ASSERT_EQ(rows.size(), 6u);
    // Only the first four rows are checked: the parent entry, then the files largest first, with
    // the folders after them.
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4),
              (std::vector<std::string>{" Up one level", "big.jpg", "middle.jpg", "small.jpg"}));
    EXPECT_EQ(sortArrowOf(f.list, 1), "down");
    // Column 0 loses its arrow when another column takes the sort.
    EXPECT_EQ(sortArrowOf(f.list, 0), "");

    clickAt(f.list->HeaderHandle(), headerPoint(f.list, 1));
    // A second click on the same header reverses the order.
    WAIT_UNTIL(!f.list->SortReversed(), 2000);
    rows = f.captions();
    EXPECT_EQ(rows[0], " Up one level");
    // Reversed, the files come last and smallest first, and the parent entry stays at the top.
    EXPECT_EQ(std::vector<std::string>(rows.end() - 3, rows.end()),
              (std::vector<std::string>{"small.jpg", "middle.jpg", "big.jpg"}));
    EXPECT_EQ(sortArrowOf(f.list, 1), "up");

    // Opening a folder after a size sort lists it by name, descending; the next one ascending.
    f.list->SetDirectory(one);
    // "deeper" before "also" is descending name order.
    EXPECT_EQ(f.captions(), (std::vector<std::string>{" Up one level", "deeper", "also"}));
    f.list->SetDirectory(folder.path());
    EXPECT_EQ(f.captions()[1], "one");
    EXPECT_EQ(f.captions()[2], "two");
}

TEST(FileListSorting, TheDrivesComeInLetterOrderWhateverTheFolderWasSortedBy) {
    BrowserForm f;
    DiskFolder folder;
    folder.file("small.jpg", 10);
    folder.file("big.jpg", 5000);
    // A size sort, and both directions of a name sort, before the drives.
    for (int clicks : {1, 2, 3}) {
        SCOPED_TRACE(clicks);
        f.list->SetDirectory(folder.path());
        for (int i = 0; i < clicks; ++i) f.list->SortByColumn(i == 0 ? 1 : 0);
        f.list->SetDirectory(kMyComputer);
        std::string letters;
        // The first character of each drive's Path is its letter.
        for (int i = 0; i < f.list->ItemCount(); ++i) letters += f.list->Entry(i).Path[0];
        ASSERT_FALSE(letters.empty());
        std::string sorted = letters;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(letters, sorted);
        EXPECT_EQ(sortArrowOf(f.list, 0), "") << "the drives show no sort arrow";
    }
}

TEST(FileListSorting, ATypeSortGroupsEveryTypeWhetherShownOrNot) {
    BrowserForm f;
    DiskFolder folder;
    // Far more rows than the window shows, the kinds of file interleaved.
    const char* extensions[] = {".txt", ".jpg", ".bmp"};
    // The extension cycles with i % 3, so in name order the kinds interleave: file1000.txt,
    // file1001.jpg, file1002.bmp. That gives 80 of each.
    for (int i = 0; i < 240; ++i) folder.file("file" + std::to_string(1000 + i) + extensions[i % 3]);
    f.list->SetDirectory(folder.path());
    f.list->Update();
    // The list is painted before the click, so only the shown rows have their type from painting.
    clickAt(f.list->HeaderHandle(), headerPoint(f.list, 2));
    WAIT_UNTIL(f.list->SortColumn() == 2, 2000);
    // One run of rows per extension, each row with its type named.
    std::vector<std::string> runs;
    // Starts at 1 to skip the parent entry.
    for (int i = 1; i < f.list->ItemCount(); ++i) {
        const FileEntry entry = f.list->Entry(i);
        // Rows that were never painted must also have their type name after the sort.
        EXPECT_FALSE(entry.TypeName.empty()) << entry.Name;
        const std::string extension = UpperExtension(entry.Name);
        // A new run starts whenever the extension differs from the row before, so a grouped list
        // gives exactly three runs.
        if (runs.empty() || runs.back() != extension) runs.push_back(extension);
    }
    EXPECT_EQ(runs.size(), 3u) << ::testing::PrintToString(runs);
}

TEST(FileListSelection, SelectedNumberSizeAndSelectAll) {
    BrowserForm f;
    DiskFolder folder;
    folder.file("a.jpg", 100);
    folder.file("b.jpg", 200);
    f.list->SetDirectory(folder.path());
    EXPECT_EQ(f.list->SelectedNumber(), 3);  // none selected: every row
    // With nothing selected the size is 0, even though the count covers every row.
    EXPECT_EQ(f.list->SelectedSize(), 0);
    keyDownWith(f.list->Handle(), VK_CONTROL, 'A');
    // Ctrl+A selects the parent entry too, giving 3.
    EXPECT_EQ(f.list->SelCount(), 3);
    // 100 + 200 bytes; the parent entry adds nothing.
    EXPECT_EQ(f.list->SelectedSize(), 300);
    // Selecting by index replaces the whole multiple selection.
    f.list->SetSelectedIndex(f.row("b.jpg"));
    EXPECT_EQ(f.list->SelectedNumber(), 1);
    EXPECT_EQ(f.list->SelectedSize(), 200);
}

TEST(FileListLooks, TheIconViewDrawsShellIconsAndCaptionsWithoutABorder) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("Wallpapers");
    folder.file("beach.jpg", 100);
    f.list->SetViewStyle(ui::vsIcon);
    f.list->SetBorderStyle(ui::bsNone);
    f.list->SetColor(0x00FFFFFF);
    f.list->SetDirectory(folder.path());
    HWND window = f.list->Handle();
    // bsNone leaves no client edge on the window.
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & LVS_TYPEMASK, LVS_ICON);
    // Painting at once and pumping messages lets the screen show the icons before it is captured.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    harness::pumpFor(50);
    POINT origin{0, 0};
    // Item rectangles are in client coordinates; the origin moves them to screen coordinates for
    // captureScreen.
    ClientToScreen(window, &origin);
    for (int row = 0; row < f.list->ItemCount(); ++row) {
        RECT icon{}, label{};
        // As at rowPoint, the wanted part of the row goes in left before the call.
        icon.left = LVIR_ICON;
        label.left = LVIR_LABEL;
        SendMessageW(window, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon));
        SendMessageW(window, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&label));
        OffsetRect(&icon, origin.x, origin.y);
        OffsetRect(&label, origin.x, origin.y);
        // Counts pixels more than 24 away from the white background set above.
        auto inked = [](const harness::Pixels& pixels) {
            int count = 0;
            for (int y = 0; y < pixels.height; ++y)
                for (int x = 0; x < pixels.width; ++x)
                    if (!harness::colourNear(pixels.at(x, y), 0x00FFFFFF, 24)) ++count;
            return count;
        };
        // A 32-pixel icon leaves far more than a few dots; the caption some text.
        EXPECT_GT(inked(harness::captureScreen(icon)), 60) << f.list->ItemCaption(row);
        EXPECT_GT(inked(harness::captureScreen(label)), 10) << f.list->ItemCaption(row);
    }
}

TEST(FileListNavigation, WithoutOpenByDblClickTheParentStillGoesUpAndOtherRowsReport) {
    BrowserForm f;
    DiskFolder folder;
    const std::string inner = folder.folder("inner");
    folder.folder("inner\\deeper");
    f.list->SetDirectory(inner);
    // With double-click opening off, a folder row only fires OnDblClick.
    f.list->SetOpenByDblClick(false);
    int doubleClicks = 0;
    f.list->OnDblClick = [&](ui::TObject*) { ++doubleClicks; };
    doubleClickAt(f.list->Handle(), rowPoint(f.list, f.row("deeper")));
    EXPECT_EQ(f.list->Directory(), inner);
    EXPECT_EQ(doubleClicks, 1);
    // The parent entry still goes up on a double click, and fires no OnDblClick, so the count
    // stays at 1.
    doubleClickAt(f.list->Handle(), rowPoint(f.list, f.row(" Up one level")));
    EXPECT_EQ(f.list->Directory(), folder.path());
    EXPECT_EQ(doubleClicks, 1);
}

TEST(FileListRename, ARowIsRenamedInPlaceUnlessTheNameIsTakenOrInvalid) {
    BrowserForm f;
    DiskFolder folder;
    folder.file("old.jpg");
    folder.file("taken.jpg");
    f.list->SetDirectory(folder.path());
    // Records the message boxes the renames raise instead of showing them.
    MessageBoxRecorder boxes;

    // EditCaption() reports whether editing began, and typing needs the edit box to exist.
    ASSERT_TRUE(f.list->Items().Item(f.row("old.jpg"))->EditCaption());
    typeAndEnter(f.list->EditHandle(), "new \xC3\xA9t\xC3\xA9.jpg");  // new été.jpg
    // The file is renamed on disk, and the list then shows the new name.
    EXPECT_TRUE(exists(folder.path() + "new \xC3\xA9t\xC3\xA9.jpg"));
    EXPECT_FALSE(exists(folder.path() + "old.jpg"));
    EXPECT_GE(f.row("new \xC3\xA9t\xC3\xA9.jpg"), 0);
    EXPECT_TRUE(boxes.texts.empty());

    ASSERT_TRUE(f.list->Items().Item(f.row("taken.jpg"))->EditCaption());
    typeAndEnter(f.list->EditHandle(), "new \xC3\xA9t\xC3\xA9.jpg");
    // Renaming onto an existing name raises one box, and the file keeps its name.
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"\"new \xC3\xA9t\xC3\xA9.jpg\" already exists !"});
    EXPECT_TRUE(exists(folder.path() + "taken.jpg"));

    // A separator would move the file: refused.
    boxes.texts.clear();
    folder.folder("sub");
    // The subfolder is listed, so the target folder of the move exists.
    f.list->Refresh();
    ASSERT_TRUE(f.list->Items().Item(f.row("taken.jpg"))->EditCaption());
    typeAndEnter(f.list->EditHandle(), "sub\\moved.jpg");
    EXPECT_TRUE(exists(folder.path() + "taken.jpg"));
    EXPECT_FALSE(exists(folder.path() + "sub\\moved.jpg"));
    EXPECT_EQ(boxes.texts.size(), 1u);

    // The parent entry has no name to change; nor has anything with vaRename off.
    EXPECT_FALSE(f.list->Items().Item(f.row(" Up one level"))->EditCaption());
    // Clearing the vaRename bit from the allowed actions turns editing off for every row.
    f.list->ShortCuts().SetActions(kAllListViewActions & ~ActionBit(vaRename));
    EXPECT_FALSE(f.list->Items().Item(f.row("taken.jpg"))->EditCaption());
}

TEST(FileListRename, RenamingAFolderRebuildsTheTreeWhereTheListIs) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("before");
    // Opening the folder in the tree also lists it in the file list.
    f.tree->OpenPath(folder.path());
    f.list->SetSelectedIndex(f.row("before"));
    // F2 starts editing the selected row.
    key(f.list->Handle(), VK_F2);
    ASSERT_TRUE(f.list->IsEditing());
    typeAndEnter(f.list->EditHandle(), "after");
    EXPECT_TRUE(exists(folder.path() + "after"));
    std::vector<std::string> nodes;
    // The children of the tree's selected node are read back; after the rename only "after"
    // remains.
    for (int i = 0; i < f.tree->Selected()->Count(); ++i) nodes.push_back(f.tree->Selected()->Item(i)->Text());
    EXPECT_EQ(nodes, std::vector<std::string>{"after"});
    EXPECT_TRUE(SameText(f.tree->SelectedPath(), folder.path()));
}

TEST(FileListKeys, TypingJumpsToARowAndF3SearchesTheFolderShown) {
    BrowserForm f;
    DiskFolder folder;
    folder.file("apple.jpg");
    folder.file("mango.jpg");
    folder.file("melon.jpg");
    f.list->SetDirectory(folder.path());
    f.list->SetFocus();
    // Sends the character 'm' with a repeat count of 1. The first caption starting with it in list
    // order, mango.jpg, is selected.
    SendMessageW(f.list->Handle(), WM_CHAR, L'm', 1);
    harness::pumpPending();
    ASSERT_GE(f.list->SelectedIndex(), 0);
    EXPECT_EQ(f.list->ItemCaption(f.list->SelectedIndex()), "mango.jpg");

    OpenRecorder recorder;
    // F3 asks for the "find" verb on the folder shown.
    key(f.list->Handle(), VK_F3);
    EXPECT_EQ(recorder.opened, std::vector<std::string>{"find " + folder.path()});
}

TEST(FileListLooks, RowsTakeTheirAttributeColourOnlyWhenAsked) {
    BrowserForm f;
    DiskFolder folder;
    folder.file("plain.txt", 1, FILE_ATTRIBUTE_NORMAL);
    folder.file("locked.txt", 1, FILE_ATTRIBUTE_READONLY);
    f.list->SetColor(0x00FFFFFF);
    f.list->SetDirectory(folder.path());
    // COLORREF is 0x00BBGGRR, so 0x000000FF is pure red.
    f.list->LItemColors().SetAttr_Readonly(0x000000FF);  // pure red, easy to find
    // Repaints, captures the row's label on screen, and counts pixels within 60 of red.
    auto redInLabel = [&](const std::string& caption) {
        RedrawWindow(f.list->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        harness::pumpFor(30);
        RECT r{};
        r.left = LVIR_LABEL;
        SendMessageW(f.list->Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(f.row(caption)),
                     reinterpret_cast<LPARAM>(&r));
        POINT origin{0, 0};
        ClientToScreen(f.list->Handle(), &origin);
        OffsetRect(&r, origin.x, origin.y);
        const harness::Pixels pixels = harness::captureScreen(r);
        int red = 0;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (harness::colourNear(pixels.at(x, y), 0x000000FF, 60)) ++red;
        return red;
    };
    // Before attribute colouring is turned on, the read-only row draws no red.
    EXPECT_EQ(redInLabel("locked.txt"), 0);
    f.list->SetLItemColorByATTR(true);
    EXPECT_GT(redInLabel("locked.txt"), 5);
    // Only the read-only row takes the colour.
    EXPECT_EQ(redInLabel("plain.txt"), 0);
}

TEST(FileListRows, OnlyTheRowsShownAreAskedOfTheShell) {
    BrowserForm f;
    DiskFolder folder;
    for (int i = 0; i < 300; ++i) folder.file("file" + std::to_string(1000 + i) + ".txt");
    f.list->SetDirectory(folder.path());
    f.list->Update();
    harness::pumpFor(30);
    // 300 files plus the parent entry.
    ASSERT_EQ(f.list->ItemCount(), 301);
    int fetched = 0;
    for (int i = 0; i < f.list->ItemCount(); ++i) fetched += f.list->Entry(i).Fetched ? 1 : 0;
    // Painting fetched some rows, but fewer than 100 of the 301.
    EXPECT_GT(fetched, 0);
    EXPECT_LT(fetched, 100);
    EXPECT_TRUE(f.list->Entry(1).Fetched);
    // The first file row is on screen; the last one is not.
    EXPECT_FALSE(f.list->Entry(300).Fetched);
}

TEST(FileListKeys, ShiftDelDeletesEachFileTheUserAgreesToAndStopsAtAFolder) {
    BrowserForm f;
    DiskFolder folder;
    f.listFiles(folder, {"a.jpg", "b.jpg", "c.jpg"});
    // MessageBoxRecorder is built to answer yes, but the function installed below takes over the
    // answers and records into the same texts.
    MessageBoxRecorder boxes(IDYES);
    f.list->SetSelectedIndex(f.row("a.jpg"));
    // Adds c.jpg to the selection, so a.jpg and c.jpg are both selected.
    f.list->Items().Item(f.row("c.jpg"))->SetSelected(true);
    int answers = 0;
    ui::SetMessageBoxFunction([&](HWND, const std::string& text, const std::string&, UINT) {
        boxes.texts.push_back(text);
        // Yes to the first question, no to every one after it.
        return ++answers == 1 ? IDYES : IDNO;
    });
    // One question per selected file. Only the file answered yes is deleted, and the list drops
    // its row.
    keyDownWith(f.list->Handle(), VK_SHIFT, VK_DELETE);
    EXPECT_EQ(boxes.texts,
              (std::vector<std::string>{"Are you sure you want to permanently delete file\r  \"a.jpg\"?",
                                        "Are you sure you want to permanently delete file\r  \"c.jpg\"?"}));
    EXPECT_FALSE(exists(folder.path() + "a.jpg"));
    EXPECT_TRUE(exists(folder.path() + "c.jpg"));
    EXPECT_EQ(f.captions(), (std::vector<std::string>{" Up one level", "b.jpg", "c.jpg"}));

    // The parent entry is a folder: nothing is asked, nothing deleted.
    boxes.texts.clear();
    f.list->SetSelectedIndex(0);
    f.list->Items().Item(f.row("b.jpg"))->SetSelected(true);
    // The selection holds the parent entry and b.jpg.
    f.list->DeleteSelectedPermanently();
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(exists(folder.path() + "b.jpg"));
}

TEST(FileListParentEntry, ItsPictureIsTheResourceOfTheListsSize) {
    BrowserForm f;
    // The parent picture's index in the system image list.
    const int index = vorn::ParentImageIndex();
    ASSERT_GE(index, 0);
    struct Case {
        bool small;
        const char* name;
    };
    // Large and small lists, each with its own resource.
    for (const Case& c : {Case{false, "Parent_L282"}, Case{true, "Parent_S282"}}) {
        SCOPED_TRACE(c.name);
        HIMAGELIST list = vorn::SystemImageList(c.small);
        int width = 0, height = 0;
        ImageList_GetIconSize(list, &width, &height);
        ui::TBitmap picture;
        picture.LoadFromResourceName(GetModuleHandleW(nullptr), c.name);
        // A resource of another width cannot be compared pixel by pixel with the system list's
        // image.
        if (picture.Width() != width) GTEST_SKIP() << "the system list has another size here";
        ui::TBitmap shown(width, height);
        shown.Canvas().Brush().SetColor(ui::clWhite);
        // A white fill, so the image's transparent parts read as white.
        shown.Canvas().FillRect({0, 0, width, height});
        ImageList_Draw(list, index, shown.Canvas().Handle(), 0, 0, ILD_NORMAL);
        // Makes the drawing reach the bitmap before its rows are read.
        GdiFlush();
        int differences = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Three bytes per pixel, in blue, green, red order.
                const uint8_t* p = picture.ScanLine(y) + 3 * x;
                COLORREF expected = RGB(p[2], p[1], p[0]);
                // Magenta in the resource is the transparent colour, so it must show the white
                // fill.
                if (expected == RGB(255, 0, 255)) expected = RGB(255, 255, 255);
                const uint8_t* q = shown.ScanLine(y) + 3 * x;
                if (RGB(q[2], q[1], q[0]) != expected) ++differences;
            }
        // The drawn image must match the resource at every pixel.
        EXPECT_EQ(differences, 0);
    }
}
