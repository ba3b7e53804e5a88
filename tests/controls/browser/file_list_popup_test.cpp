// The file list's context menu: its items, when each is enabled, that a
// right click opens it only on a folder, the viewer table, and the Send To
// targets (the clipboard, a desktop shortcut, the user's SendTo entries).
#include "controls/browser/file_list_popup.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser_fixture.h"
#include "controls/browser/shell_link.h"
#include "controls/browser/shell_paths.h"
#include "file_ops_fixture.h"
#include "harness/wait.h"
#include "ui/forms/clipboard.h"
#include "ui/graphics/bitmap.h"
#include "ui/menus/menu_item.h"

using namespace vorn;
using namespace browser_test;

namespace {

// Records what the shell is asked to start, with its parameters.
struct StartRecorder {
    // Replaces the shell's open call with one that records verb, target and parameters joined by
    // spaces, and reports success without starting anything.
    StartRecorder() {
        previous = ui::SetOpenFunction([this](HWND, const std::string& verb, const std::string& target,
                                              const std::string& parameters, const std::string&, int) {
            started.push_back(verb + " " + target + " " + parameters);
            return true;
        });
    }
    // Restores the open function that was in place before.
    ~StartRecorder() { ui::SetOpenFunction(previous); }
    ui::OpenFunction previous;
    std::vector<std::string> started;
};

// A file deleted when the test ends, however it ends.
struct RemovedAtEnd {
    std::string path;
    // Runs even when an ASSERT returns from the test early, so the file never outlives the test.
    ~RemovedAtEnd() { DeleteFileW(ui::widen(path).c_str()); }
};

// Linear search of the Send To submenu by caption; returns nullptr when no item matches.
ui::TMenuItem* sendToItem(TFileListPopUp* menu, const std::string& caption) {
    for (int i = 0; i < menu->SubMenuSend->Count(); ++i)
        if (menu->SubMenuSend->Items(i)->Caption() == caption) return menu->SubMenuSend->Items(i);
    return nullptr;
}

}  // namespace

TEST(FileListPopUp, ItemsComeInTheirPlacesWithNamesCaptionsAndTags) {
    BrowserForm f;
    TFileListPopUp* menu = f.list->PopUp();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(f.list->PopupMenu(), menu);
    struct Row {
        const char* name;
        const char* caption;
        int tag;
    };
    // Lines have an empty name, the caption "-" and tag 0; the real items are tagged 1 to 10 in
    // menu order.
    const Row rows[] = {{"ItemOpen", "&Open", 1},
                        {"ItemView", "&View", 2},
                        {"", "-", 0},
                        {"SubMenuSend", "Se&nd To", 3},
                        {"", "-", 0},
                        {"ItemOpCut", "Cu&t", 4},
                        {"ItemOpCopy", "&Copy", 5},
                        {"ItemOpPaste", "&Paste", 6},
                        {"", "-", 0},
                        {"ItemRename", "&Rename", 7},
                        {"ItemDelete", "&Delete", 8},
                        {"", "-", 0},
                        {"ItemProperty", "&Properties", 9},
                        {"", "-", 0},
                        {"ItemFolder", "&New Folder...", 10}};
    ASSERT_EQ(menu->Items()->Count(), 15);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu->Items()->Items(i)->Name(), rows[i].name);
        EXPECT_EQ(menu->Items()->Items(i)->Caption(), rows[i].caption);
        EXPECT_EQ(menu->Items()->Items(i)->Tag(), rows[i].tag);
        // Every item but the lines shows its picture.
        ui::TMenuItem* item = menu->Items()->Items(i);
        // Every item that is not a line carries a 16-pixel-wide picture, and a line carries none.
        EXPECT_EQ(item->HasBitmap() && item->Bitmap().Width() == 16, !item->IsLine());
    }
    // The four fixed Send To items are named Send_To0 to Send_To3 and tagged 30 to 33.
    const char* sendTo[] = {"Any Folder ...", "Clipboard as Contents", "Clipboard as FileName", "DeskTop as ShortCut"};
    ASSERT_GE(menu->SubMenuSend->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu->SubMenuSend->Items(i)->Caption(), sendTo[i]);
        EXPECT_EQ(menu->SubMenuSend->Items(i)->Name(), "Send_To" + std::to_string(i));
        EXPECT_EQ(menu->SubMenuSend->Items(i)->Tag(), 30 + i);
        EXPECT_TRUE(menu->SubMenuSend->Items(i)->HasBitmap());
    }
    // After them comes one item per path in SendToPaths.
    EXPECT_EQ(menu->SubMenuSend->Count(), 4 + static_cast<int>(menu->SendToPaths().size()));
}

TEST(FileListPopUp, AClickRunsTheOperationOfItsTagOrSendToNumber) {
    BrowserForm f;
    DiskFolder folder;
    f.listFiles(folder, {"a.txt"});
    TFileListPopUp* menu = f.list->PopUp();
    selectRows(f, {"a.txt"});
    menu->ItemClick(menu->ItemOpCut);
    EXPECT_EQ(f.list->FileOpIndex(), 2);
    menu->ItemClick(menu->ItemOpCopy);
    EXPECT_EQ(f.list->FileOpIndex(), 0);
    // Item 2, "Clipboard as FileName", puts the selected path on the clipboard as text.
    menu->ItemClick(menu->SubMenuSend->Items(2));
    EXPECT_EQ(ui::Clipboard().AsText(), folder.path() + "a.txt");
    // A Send To name without a number after it runs nothing.
    menu->SubMenuSend->Items(1)->SetName("Send_Tox");
    ui::Clipboard().SetAsText("kept");
    menu->ItemClick(menu->SubMenuSend->Items(1));
    EXPECT_EQ(ui::Clipboard().AsText(), "kept");
    // Tag 10 creates "New Folder" and starts editing its name.
    menu->ItemClick(menu->ItemFolder);
    EXPECT_TRUE(FolderExists(folder.path() + "New Folder"));
    EXPECT_TRUE(f.list->IsEditing());
}

TEST(FileListPopUp, EnablingFollowsTheSelectionAndWhatIsPending) {
    BrowserForm f;
    DiskFolder folder;
    f.listFiles(folder, {"0first.xyz", "a.txt", "b.jpg", "c.htm", "d.xyz"});
    // Text on the clipboard and no files, so Paste stays off unless something is pending.
    ui::Clipboard().SetAsText("no files here");
    TFileListPopUp* menu = f.list->PopUp();
    // Open View SendTo Cut Copy Paste Rename Delete Properties NewFolder |
    // AnyFolder ClipboardContents ClipboardNames Desktop
    struct Case {
        std::vector<const char*> selected;
        const char* enabled;
    };
    // With nothing selected only New Folder is on. A single file turns on all but Paste. ".xyz"
    // has no viewer, so View is off. Only a.txt and b.jpg allow Clipboard as Contents. Two
    // selected rows turn off Rename and Clipboard as Contents. View follows the first selected
    // file: "0first.xyz" turns it off even with a.txt selected.
    const Case cases[] = {
        {{}, "0000000001|0000"},
        {{"a.txt"}, "1111101111|1111"},
        {{"b.jpg"}, "1111101111|1111"},
        {{"c.htm"}, "1111101111|1011"},
        {{"d.xyz"}, "1011101111|1011"},
        {{"a.txt", "d.xyz"}, "1111100111|1011"},
        {{"0first.xyz", "a.txt"}, "1011100111|1011"},
    };
    for (const Case& c : cases) {
        f.list->ClearSelection();
        for (const char* caption : c.selected) f.list->Items().Item(f.row(caption))->SetSelected(true);
        menu->UpdateEnabled();
        std::string enabled;
        for (ui::TMenuItem* item :
             {menu->ItemOpen, menu->ItemView, menu->SubMenuSend, menu->ItemOpCut, menu->ItemOpCopy, menu->ItemOpPaste,
              menu->ItemRename, menu->ItemDelete, menu->ItemProperty, menu->ItemFolder})
            enabled += item->Enabled() ? '1' : '0';
        enabled += '|';
        for (int i = 0; i < 4; ++i) enabled += menu->SubMenuSend->Items(i)->Enabled() ? '1' : '0';
        // The failure names the first selected row and how many more there are.
        EXPECT_EQ(enabled, c.enabled) << (c.selected.empty() ? "none" : c.selected.front()) << " + "
                                      << c.selected.size() - (c.selected.empty() ? 0 : 1) << " more";
        // The user's SendTo entries are always there to pick.
        for (int i = 4; i < menu->SubMenuSend->Count(); ++i) EXPECT_TRUE(menu->SubMenuSend->Items(i)->Enabled());
    }
    // Paste: with a copy pending, and with files on the clipboard alone.
    selectRows(f, {"a.txt"});
    // A pending copy turns Paste on even with nothing selected.
    f.list->CutOrCopySelected(0);
    f.list->ClearSelection();
    menu->UpdateEnabled();
    EXPECT_TRUE(menu->ItemOpPaste->Enabled());
    // A second list with nothing pending still enables Paste, from the files the copy placed on
    // the clipboard.
    BrowserForm other;
    other.list->SetDirectory(folder.path());
    other.list->PopUp()->UpdateEnabled();
    EXPECT_TRUE(other.list->PopUp()->ItemOpPaste->Enabled());
}

TEST(FileListPopUp, ARightClickOpensTheMenuOnAFolderButNeverOnTheDrives) {
    BrowserForm f;
    DiskFolder folder;
    f.listFiles(folder, {"a.txt"});
    // Closes any menu that opens and counts it.
    static int menusSeen = 0;
    menusSeen = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        // "#32768" is the window class of a popup menu; each visible one is counted and closed.
        if (HWND menu = FindWindowW(L"#32768", nullptr); menu && IsWindowVisible(menu)) {
            ++menusSeen;
            EndMenu();
        }
    });
    const POINT inside{60, 60};
    // WM_CONTEXTMENU carries screen coordinates, so the client point is converted first.
    SendMessageW(f.list->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(f.list->Handle()),
                 at(f.list->ClientToScreen(inside)));
    harness::pumpFor(200);
    EXPECT_EQ(menusSeen, 1);
    EXPECT_TRUE(f.list->PopUp()->AutoPopup());

    // In the drives view the popup is switched off, so a second right click must leave the count
    // at 1.
    f.list->SetDirectory("My Computer");
    EXPECT_FALSE(f.list->PopUp()->AutoPopup());
    SendMessageW(f.list->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(f.list->Handle()),
                 at(f.list->ClientToScreen(inside)));
    harness::pumpFor(300);
    EXPECT_EQ(menusSeen, 1);
    KillTimer(nullptr, timer);
}

TEST(FileListPopUp, ViewOpensEverySelectedFileQuotedInTheViewerOfTheFirstsType) {
    // GetSystemPath(8) ends in a backslash, since viewer paths are appended to it directly.
    const std::string windows = GetSystemPath(8);
    EXPECT_EQ(ViewerProgram(".TXT"), windows + "NotePad.exe");
    EXPECT_EQ(ViewerProgram(".RTF"), windows + "Write.exe");
    EXPECT_EQ(ViewerProgram(".PNG"), windows + "SYSTEM32\\MSPaint.exe");
    EXPECT_EQ(ViewerProgram(".HTM"), windows + "Explorer.exe");
    EXPECT_EQ(ViewerProgram(".XYZ"), "");
    EXPECT_EQ(ViewTableIndex(".ICO"), 22);
    EXPECT_EQ(ViewTableIndex(".HTML"), 23);
    // The extension comes from the last dot of the last path part, upper-cased; the dot in the
    // folder "a.b" is ignored, so "plain" has none.
    EXPECT_EQ(UpperExtension("C:\\a.b\\name.tar.Gz"), ".GZ");
    EXPECT_EQ(UpperExtension("C:\\a.b\\plain"), "");

    BrowserForm f;
    DiskFolder folder;
    f.listFiles(folder, {"my notes.txt", "other one.c", "skip.xyz"});
    StartRecorder starts;
    selectRows(f, {"my notes.txt", "other one.c"});
    f.list->Items().Item(0)->SetSelected(true);  // the parent entry: never passed on
    // Ctrl+F makes a single start: the viewer of the first file's type, with every selected file
    // in quotes. That is why the ".c" file also goes to NotePad, and the parent row is left out.
    keyDownWith(f.list->Handle(), VK_CONTROL, 'F');
    ASSERT_EQ(starts.started.size(), 1u);
    EXPECT_EQ(starts.started[0], "Open " + windows + "NotePad.exe \"" + folder.path() + "my notes.txt\" \"" +
                                     folder.path() + "other one.c\"");
    // A type without a viewer starts nothing.
    selectRows(f, {"skip.xyz"});
    // ".xyz" has no viewer, so nothing is started.
    f.list->ViewSelected();
    EXPECT_EQ(starts.started.size(), 1u);
}

TEST(FileListPopUp, IsWinXPUpComparesMajorAndMinorTogether) {
    struct Case {
        DWORD platform, major, minor;
        bool expected;
    } cases[] = {{VER_PLATFORM_WIN32_NT, 5, 1, true},      {VER_PLATFORM_WIN32_NT, 5, 2, true},
                 {VER_PLATFORM_WIN32_NT, 6, 0, true},      {VER_PLATFORM_WIN32_NT, 10, 0, true},
                 {VER_PLATFORM_WIN32_NT, 5, 0, false},     {VER_PLATFORM_WIN32_NT, 4, 10, false},
                 {VER_PLATFORM_WIN32_WINDOWS, 5, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsWinXPUpVersion(c.platform, c.major, c.minor), c.expected) << c.major << "." << c.minor;
    EXPECT_TRUE(IsWinXPUp());
}

TEST(FileListPopUp, SendToAShortcutOfAFolderCopiesEverySelectedFileThere) {
    DiskFolder folder, target;
    // The shortcut is placed in the user's SendTo folder so the menu lists it as an entry;
    // RemovedAtEnd deletes it afterwards.
    const std::string link = sendToFolder() + "Vorn Test Target.lnk";
    RemovedAtEnd removed{link};
    ASSERT_TRUE(TShellLink::Save(DelSlash(target.path()), target.path(), "test", link));
    {
        BrowserForm f;
        f.listFiles(folder, {"one.txt", "two.jpg"});
        TFileListPopUp* menu = f.list->PopUp();
        // The entry's caption is the shortcut's file name without ".lnk".
        ui::TMenuItem* entry = sendToItem(menu, "Vorn Test Target");
        ASSERT_NE(entry, nullptr);
        // User entries are tagged from 34 up, so tag minus 34 indexes SendToPaths.
        EXPECT_EQ(menu->SendToPaths()[static_cast<size_t>(entry->Tag() - 34)], link);
        EXPECT_GE(entry->ImageIndex(), 0);
        selectRows(f, {"one.txt", "two.jpg"});
        // The parent row is selected as well; only the two files may be copied.
        f.list->Items().Item(0)->SetSelected(true);
        menu->ItemClick(entry);
        EXPECT_TRUE(exists(target.path() + "one.txt"));
        EXPECT_TRUE(exists(target.path() + "two.jpg"));
        EXPECT_TRUE(exists(folder.path() + "one.txt"));
        // Only the two files went: not the folder above.
        EXPECT_FALSE(exists(target.path() + LastPathComponent(folder.path())));
    }
}

TEST(FileListPopUp, SendToAProgramStartsItWithEverySelectedFileQuoted) {
    DiskFolder folder;
    // Only a file named viewer.exe: StartRecorder intercepts the start, so it is never run.
    const std::string program = folder.file("viewer.exe");
    const std::string link = sendToFolder() + "Vorn Test Viewer.lnk";
    RemovedAtEnd removed{link};
    ASSERT_TRUE(TShellLink::Save(program, folder.path(), "test", link));
    {
        BrowserForm f;
        f.listFiles(folder, {"a b.txt", "c.txt"});
        StartRecorder starts;
        selectRows(f, {"a b.txt", "c.txt"});
        // A shortcut to a program starts that program, with each selected file quoted as a
        // parameter.
        f.list->SendToEntry(link);
        EXPECT_EQ(starts.started, std::vector<std::string>{"Open " + program + " \"" + folder.path() + "a b.txt\" \"" +
                                                           folder.path() + "c.txt\""});
    }
}

TEST(FileListPopUp, ClipboardTakesTheNamesOrTheContentsOfTheSelection) {
    BrowserForm f;
    DiskFolder folder;
    f.listFiles(folder, {"a.txt", "b.jpg"});
    {
        std::ofstream out(std::filesystem::path(ui::widen(folder.path() + "a.txt")), std::ios::binary);
        out << "first line\r\nsecond line";
    }
    selectRows(f, {"a.txt", "b.jpg"});
    // The parent row is selected too, and left out of the names.
    f.list->Items().Item(0)->SetSelected(true);
    f.list->SendToClipboardAsFileNames();
    // Full paths joined by CRLF, with no break after the last one.
    EXPECT_EQ(ui::Clipboard().AsText(), folder.path() + "a.txt\r\n" + folder.path() + "b.jpg");

    selectRows(f, {"a.txt"});
    f.list->SendToClipboardAsContents();
    std::string text = ui::Clipboard().AsText();
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    EXPECT_EQ(text, "first line\r\nsecond line");

    // A bitmap goes as a picture.
    ui::TBitmap picture;
    picture.SetSize(3, 2);
    picture.SaveToFile(folder.path() + "c.bmp");
    f.list->Refresh();
    selectRows(f, {"c.bmp"});
    // A .bmp file goes on the clipboard as a bitmap, not as text.
    f.list->SendToClipboardAsContents();
    EXPECT_TRUE(ui::Clipboard().HasFormat(CF_BITMAP));
    EXPECT_FALSE(ui::Clipboard().HasFormat(CF_UNICODETEXT));
}

TEST(FileListPopUp, DesktopShortcutsNeverReplaceOneAlreadyThere) {
    BrowserForm f;
    DiskFolder folder;
    const std::string name = "vorn shortcut test";
    f.listFiles(folder, {"vorn shortcut test.txt"});
    // GetSystemPath(0) gives the desktop folder, with a trailing backslash.
    const std::string desktop = GetSystemPath(0);
    ASSERT_FALSE(desktop.empty());
    const std::string first = desktop + name + ".lnk", second = desktop + name + " (2).lnk";
    // Removes any shortcuts left over from an earlier run before creating new ones.
    DeleteFileW(ui::widen(first).c_str());
    DeleteFileW(ui::widen(second).c_str());
    RemovedAtEnd removedFirst{first}, removedSecond{second};
    MessageBoxRecorder boxes;
    selectRows(f, {"vorn shortcut test.txt"});
    f.list->SendToDesktopAsShortCut();
    // The second shortcut does not replace the first: it gets the name with " (2)" added, and both
    // point at the same file.
    f.list->SendToDesktopAsShortCut();
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(SameText(TShellLink::Target(first, nullptr), folder.path() + name + ".txt"));
    EXPECT_TRUE(SameText(TShellLink::Target(second, nullptr), folder.path() + name + ".txt"));

    f.list->ClearSelection();
    f.list->SendToDesktopAsShortCut();
    // With nothing selected, the only result is this message.
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"No file(s) selected"});
}

TEST(FileListPopUp, BrowseForDirGivesThePickedFolderOrNothing) {
    std::string result = "unchanged";
    {
        auto answerer = DialogAnswerer::pressing(IDCANCEL);
        // Cancel returns false and leaves the string as it was.
        EXPECT_FALSE(BrowseForDir(nullptr, result, 1, false));
        EXPECT_EQ(answerer.answered(), 1);
    }
    EXPECT_EQ(result, "unchanged");
    {
        auto answerer = DialogAnswerer::pressing(IDOK);
        // OK returns true and writes the folder the dialog offered.
        EXPECT_TRUE(BrowseForDir(nullptr, result, 4, false));
    }
    // The folder the dialog offered, as a path with a trailing backslash.
    EXPECT_TRUE(FolderExists(result)) << result;
    EXPECT_EQ(result.back(), '\\');
}
