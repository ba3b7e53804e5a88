// The main window driven in-process over catalogues made by the tests: start-up,
// selection rules, the set commands against the stand-in shell, the tray
// menu, transparency and the show request.
#include "app/form1.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "app/catalogue.h"
#include "app/form3.h"
#include "app/path_rules.h"
#include "app/wallpaper_engine.h"
#include "app_fixture.h"
#include "controls/browser/file_list_view.h"
#include "controls/browser/folder_tree.h"
#include "controls/decor/scroll_text.h"
#include "controls/decor/slider.h"
#include "controls/menus/menu_styler.h"
#include "controls/navpane/nav_page_control.h"
#include "controls/navpane/nav_panel_button.h"
#include "controls/navpane/nav_panel_header.h"
#include "controls/taskpane/task_group.h"
#include "controls/themed/themed_check_box.h"
#include "controls/themed/themed_splitter.h"
#include "controls/tray/tray_icon.h"
#include "harness/input.h"
#include "harness/paths.h"
#include "harness/registry.h"
#include "harness/standins.h"
#include "harness/wait.h"
#include "ui/core/text.h"
#include "ui/forms/timer.h"
#include "ui/menus/menu_item.h"
#include "ui/menus/popup_menu.h"
#include "ui/stdctrls/combo_box.h"
#include "ui/stdctrls/image.h"
#include "ui/stdctrls/list_box.h"
#include "ui/stdctrls/page_control.h"
#include "ui/stdctrls/panel.h"
#include "wallpaper_test_files.h"

using namespace apptest;
using vorn::TForm1;

namespace {

const wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

// Returns the task group's captions in item order. The const_cast is there because the group is
// taken by const reference.
std::vector<std::string> captions(const vorn::TTaskGroup& bar) {
    std::vector<std::string> result;
    for (int i = 0; i < const_cast<vorn::TTaskGroup&>(bar).Items().Count(); ++i)
        result.push_back(const_cast<vorn::TTaskGroup&>(bar).Items().Items(i)->Caption());
    return result;
}

// Returns the first item whose caption matches exactly, or null when none does.
vorn::TTaskGroupItem* itemNamed(TForm1& form, const std::string& name) {
    for (int i = 0; i < form.TaskGroup2->Items().Count(); ++i)
        if (form.TaskGroup2->Items().Items(i)->Caption() == name) return form.TaskGroup2->Items().Items(i);
    return nullptr;
}

// Lists only the direct children of the menu item, in menu order.
std::vector<std::string> menuCaptions(ui::TMenuItem* menu) {
    std::vector<std::string> result;
    for (int i = 0; i < menu->Count(); ++i) result.push_back(menu->Items(i)->Caption());
    return result;
}

// Keeps the desktop settings of the test prefix as they were.
struct SavedDesktop {
    harness::SavedRegValue wallpaper{HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper"};
    harness::SavedRegValue converted{HKEY_CURRENT_USER, kDesktopKey, L"ConvertedWallpaper"};
    harness::SavedRegValue tile{HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper"};
    harness::SavedRegValue style{HKEY_CURRENT_USER, kDesktopKey, L"WallpaperStyle"};
};

std::wstring desktopValue(const wchar_t* name) {
    // A wide-string version of the reader, compared against wide literals; a missing value gives
    // "(missing)".
    return harness::readRegString(HKEY_CURRENT_USER, kDesktopKey, name).value_or(L"(missing)");
}

}  // namespace

TEST(StartUp, ListsEveryVisibleWallpaperFolderAndSelectsTheFirst) {
    Seams seams;
    Catalogue catalogue;
    // Alpha has a page and a preview, and Beta has only a preview. Beta's subfolder, a hidden
    // folder and a loose file beside them must all be left out of the list.
    catalogue.add("Alpha", {{samplePreview(), "preview.jpg"}, {samplePage(), "Alpha.html"}})
        .add("Beta", {{samplePreview(), "preview.jpg"}});
    catalogue.add("Beta\\Inner", {});
    catalogue.add("Hidden", {{samplePreview(), "preview.jpg"}});
    SetFileAttributesW(ui::widen(catalogue.vorn() + "Hidden").c_str(), FILE_ATTRIBUTE_HIDDEN);
    catalogue.addFile("VORN\\loose.jpg", "not a folder");

    auto form = makeForm(catalogue);
    const std::vector<std::string> items = captions(*form->TaskGroup2);
    ASSERT_EQ(items.size(), 2u) << "hidden folders, files and sub-folders give no item";
    // Either order is accepted, because the order in which the folders are enumerated is not fixed
    // here.
    EXPECT_TRUE((items == std::vector<std::string>{"Alpha", "Beta"}) ||
                (items == std::vector<std::string>{"Beta", "Alpha"}));
    // Whichever item comes first in the list becomes the selection at start-up.
    EXPECT_EQ(form->CurrentName, items[0]);
    EXPECT_EQ(form->NavPageControl1->ActivePage(), form->TabSheet2);
    EXPECT_TRUE(seams.messages.empty());
    // The comparison ignores ASCII case, since only the spelling of the path's case may differ.
    EXPECT_EQ(ui::UpperAscii(form->Filelist->Directory()), ui::UpperAscii(vorn::SystemWallpaperFolder()));
    // The hidden attribute is cleared again before the temporary folder is removed.
    SetFileAttributesW(ui::widen(catalogue.vorn() + "Hidden").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// What selecting a series wallpaper shows, for each set of files its folder holds.
TEST(SeriesSelection, FollowsTheFilesOfTheWallpaperFolder) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        bool selectable;
        const char* header;
        const char* button;
        const char* file;  // CurrentFile under the folder
    };
    // A preview alone still selects the folder: the current file is then named "<folder>.html"
    // even though no such file exists, and the header adds " - preview only". A picture alone is
    // set as it is. A page without a preview cannot be selected.
    const std::vector<Case> cases = {
        {"page with preview", {{samplePreview(), "preview.jpg"}, {samplePage(), "X.html"}}, true, "  \"X\"",
         "   Set as Wallpaper", "X.html"},
        {"preview only", {{samplePreview(), "preview.jpg"}}, true, "  \"X\" - preview only", "   Get Wallpaper",
         "X.html"},
        {"picture only", {{samplePicture(), "X.jpg"}}, true, "  \"X\"", "   Set as Wallpaper", "X.jpg"},
        {"preview and picture, no page", {{samplePreview(), "preview.jpg"}, {samplePicture(), "X.jpg"}}, true,
         "  \"X\" - preview only", "   Get Wallpaper", "X.html"},
        {"page without preview", {{samplePage(), "X.html"}}, false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seams seams;
        Catalogue catalogue;
        catalogue.add("First", {{samplePreview(), "preview.jpg"}, {samplePage(), "First.html"}});
        catalogue.add("X", c.files);
        auto form = makeForm(catalogue);
        // Start from the other wallpaper, on another page.
        form->TaskGroup2Items0Click(itemNamed(*form, "First"));
        form->NavPageControl1->SetActivePage(form->TabSheet4);
        form->TaskGroup2Items0Click(itemNamed(*form, "X"));
        if (!c.selectable) {
            EXPECT_EQ(form->CurrentName, "First");
            EXPECT_EQ(form->NavPanelHeader3->Caption(), "  \"First\"");
            EXPECT_EQ(form->NavPageControl1->ActivePage(), form->TabSheet4);
            continue;
        }
        EXPECT_EQ(form->CurrentName, "X");
        EXPECT_EQ(form->CurrentFile, catalogue.vorn() + "X\\" + c.file);
        EXPECT_EQ(form->NavPanelHeader3->Caption(), c.header);
        EXPECT_EQ(form->NavPanelButton1->Caption(), c.button);
        EXPECT_EQ(form->NavPageControl1->ActivePage(), form->TabSheet2);
        // A preview that loaded gives the picture a non-zero width.
        EXPECT_GT(form->Image1->Picture().Width(), 0);
        EXPECT_TRUE(seams.messages.empty());
    }
}

TEST(SeriesSelection, GetWallpaperOpensThePurchasePageAndSetsNothing) {
    Seams seams;
    SavedDesktop saved;
    Catalogue catalogue;
    catalogue.add("X", {{samplePreview(), "preview.jpg"}});
    auto form = makeForm(catalogue);
    harness::writeRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper", L"C:\\unchanged.bmp");
    harness::clearJournal();
    // With only a preview, the button opens the purchase page. It changes no registry value and
    // journals no component switch.
    form->NavPanelButton1Click(form->NavPanelButton1);
    EXPECT_EQ(seams.opened, std::vector<std::string>{"http://www.quillmoor.example/nonmember.php?merchant=1"});
    EXPECT_EQ(desktopValue(L"Wallpaper"), L"C:\\unchanged.bmp");
    EXPECT_TRUE(harness::journalCalls({"SetDesktopItemOptions"}).empty());
}

TEST(SeriesSelection, APreviewThatCannotBeLoadedIsReportedAndChangesNothing) {
    Seams seams;
    Catalogue catalogue;
    catalogue.add("Good", {{samplePreview(), "preview.jpg"}, {samplePage(), "Good.html"}});
    catalogue.add("Broken", {{samplePage(), "Broken.html"}});
    catalogue.addFile("VORN\\Broken\\preview.jpg", "this is not a JPEG file");
    auto form = makeForm(catalogue);
    // Messages from start-up are dropped, so only this test's own calls count.
    seams.messages.clear();
    form->TaskGroup2Items0Click(itemNamed(*form, "Good"));
    // A preview whose bytes aren't a JPEG throws out of the click handler. The selection and the
    // header stay on Good.
    EXPECT_THROW(form->TaskGroup2Items0Click(itemNamed(*form, "Broken")), std::exception);
    EXPECT_EQ(form->CurrentName, "Good");
    EXPECT_EQ(form->NavPanelHeader3->Caption(), "  \"Good\"");
}

TEST(StartUp, AnErrorInTheCreationHandlerIsShownAndSkipsTheRest) {
    Seams seams;
    Catalogue catalogue;
    catalogue.add("Broken", {{samplePage(), "Broken.html"}});
    catalogue.addFile("VORN\\Broken\\preview.jpg", "this is not a JPEG file");
    catalogue.addFile("wall.dat", "C:\\old.bmp\r\n");
    // The only wallpaper is first in the list, so its broken preview fails while the form is being
    // created. That gives one message, no history loaded from the existing wall.dat, no splash,
    // and the About page.
    auto form = makeForm(catalogue);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(form->prev->Items().Count(), 0) << "the history is not loaded after the error";
    EXPECT_EQ(form->Splash(), nullptr) << "no splash after the error";
    EXPECT_EQ(form->NavPageControl1->ActivePage(), form->TabSheet4);
}

TEST(StartUp, LoadsTheHistoryAndShowsTheSplash) {
    Seams seams;
    Catalogue catalogue;
    catalogue.add("X", {{samplePreview(), "preview.jpg"}});
    catalogue.addFile("wall.dat", "C:\\one.bmp\r\nC:\\two.jpg\r\n");
    auto form = makeForm(catalogue);
    ASSERT_EQ(form->prev->Items().Count(), 2);
    // History lines keep their order in the file: index 1 is the second line.
    EXPECT_EQ(form->prev->Items()[1], "C:\\two.jpg");
    ASSERT_NE(form->Splash(), nullptr);
    EXPECT_FALSE(IsWindowVisible(form->Splash()->Handle())) << "the splash is hidden again";
}

TEST(StartUp, ASplashShownBeforeTheWindowIsHiddenWhenTheStartUpStopsEarly) {
    // The program shows the splash before it builds the main window; start-up
    // steps that end early must not leave it on screen.
    const struct {
        const char* name;
        bool damagedPreview;
    } cases[] = {{"an error in the creation handler", true}, {"an empty catalogue", false}};
    // A creation error and an empty catalogue each stop start-up early, and each gives one
    // message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seams seams;
        Catalogue catalogue;
        if (c.damagedPreview) {
            catalogue.add("Broken", {{samplePage(), "Broken.html"}});
            catalogue.addFile("VORN\\Broken\\preview.jpg", "this is not a JPEG file");
        }
        vorn::TForm3 splash(nullptr);
        // The global splash pointer refers to the test's own splash while the form is built.
        vorn::Form3 = &splash;
        splash.ShowAtOnce();
        ASSERT_TRUE(IsWindowVisible(splash.Handle()));
        auto form = makeForm(catalogue);
        EXPECT_EQ(seams.messages.size(), 1u);
        EXPECT_FALSE(IsWindowVisible(splash.Handle()));
        // The form is destroyed while Form3 still points at the splash, and the pointer is cleared
        // before the splash goes out of scope.
        form.reset();
        vorn::Form3 = nullptr;
    }
}

TEST(Splash, HoldsThreeSmallHiddenPicturesNearTheBottom) {
    vorn::TForm3 splash(nullptr);
    struct Case {
        ui::TImage* image;
        int width, height;
    };
    for (const Case& c : {Case{splash.Image2, 32, 32}, Case{splash.Image3, 42, 40}, Case{splash.Image4, 32, 32}}) {
        ASSERT_NE(c.image, nullptr);
        EXPECT_EQ(c.image->Width(), c.width);
        EXPECT_EQ(c.image->Height(), c.height);
        EXPECT_FALSE(c.image->Visible());
        // Each image's bottom edge lies no more than 4 pixels above the client area's bottom, and
        // not below it.
        EXPECT_GE(c.image->Top() + c.image->Height(), splash.ClientHeight() - 4) << "near the bottom edge";
        EXPECT_LE(c.image->Top() + c.image->Height(), splash.ClientHeight());
        EXPECT_FALSE(c.image->Picture().Empty()) << "each has its picture";
    }
}

TEST(StartUp, TheBrowserStartsInTheWindowsWallpaperFolder) {
    EXPECT_EQ(vorn::WallpaperFolderUnder("C:\\Windows"), "C:\\Windows\\Web\\Wallpaper\\");
    // The result is the same with or without a trailing backslash on the folder.
    EXPECT_EQ(vorn::WallpaperFolderUnder("C:\\Windows\\"), "C:\\Windows\\Web\\Wallpaper\\");
}

// The series set command and the browser set command each need their own
// kind of selection.
TEST(SetCommands, EachPageSetsOnlyItsOwnKindOfSelection) {
    SavedDesktop saved;
    OneWallpaperWindow window({{samplePicture(), "X.jpg"}});
    auto& form = window.form;
    const Catalogue& catalogue = window.catalogue;
    const std::string series = catalogue.vorn() + "X\\X.jpg";

    harness::writeRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper", L"C:\\before.bmp");
    // Nothing has been browsed yet, so the browser's button leaves the wallpaper as it was.
    form->NavPanelButton2Click(form->NavPanelButton2);
    EXPECT_EQ(desktopValue(L"Wallpaper"), L"C:\\before.bmp") << "the browser's button needs a browsed file";

    form->NavPanelButton1Click(form->NavPanelButton1);
    EXPECT_EQ(desktopValue(L"Wallpaper"), ui::widen(series));

    // A browsed picture: the series button does nothing until a series item
    // is chosen again.
    const std::string browsed = catalogue.folder() + "browsed.jpg";
    CopyFileW(ui::widen(samplePreview()).c_str(), ui::widen(browsed).c_str(), FALSE);
    form->Filelist->SetDirectory(catalogue.folder());
    int row = -1;
    // The row kept is the last one whose caption matches.
    for (int i = 0; i < form->Filelist->ItemCount(); ++i)
        if (form->Filelist->ItemCaption(i) == "browsed.jpg") row = i;
    ASSERT_GE(row, 0);
    form->Filelist->SetSelectedIndex(row);
    // Clicking a browsed file makes it the current file and empties CurrentName. From then on the
    // series button does nothing until a series item is chosen again.
    form->FilelistClick(form->Filelist);
    EXPECT_EQ(form->CurrentFile, browsed);
    EXPECT_EQ(form->CurrentName, "");
    harness::writeRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper", L"C:\\before.bmp");
    form->NavPanelButton1Click(form->NavPanelButton1);
    EXPECT_EQ(desktopValue(L"Wallpaper"), L"C:\\before.bmp");
    form->NavPanelButton2Click(form->NavPanelButton2);
    EXPECT_EQ(desktopValue(L"Wallpaper"), ui::widen(browsed));
}

TEST(SetCommands, TheBrowserSetCommandRefusesAFileDeletedAfterItWasClicked) {
    SavedDesktop saved;
    OneWallpaperWindow window;
    auto& form = window.form;
    const std::string browsed = window.catalogue.folder() + "gone.jpg";
    CopyFileW(ui::widen(samplePreview()).c_str(), ui::widen(browsed).c_str(), FALSE);
    form->Filelist->SetDirectory(window.catalogue.folder());
    for (int i = 0; i < form->Filelist->ItemCount(); ++i)
        if (form->Filelist->ItemCaption(i) == "gone.jpg") form->Filelist->SetSelectedIndex(i);
    form->FilelistClick(form->Filelist);
    ASSERT_EQ(form->CurrentFile, browsed);
    // The file is deleted after it was chosen. The set must then fail before any part of the
    // desktop sequence runs, with one message that names the file.
    DeleteFileW(ui::widen(browsed).c_str());
    harness::writeRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper", L"C:\\before.bmp");
    harness::clearJournal();
    form->NavPanelButton2Click(form->NavPanelButton2);
    EXPECT_EQ(desktopValue(L"Wallpaper"), L"C:\\before.bmp");
    EXPECT_TRUE(harness::journalCalls({"SetDesktopItemOptions"}).empty()) << "nothing of the sequence runs";
    ASSERT_EQ(window.seams.messages.size(), 1u);
    EXPECT_NE(window.seams.messages[0].find("gone.jpg"), std::string::npos);
}

TEST(SetCommands, AHistoryNeverReadAtStartIsKeptByTheFirstSet) {
    SavedDesktop saved;
    Seams seams;
    Catalogue catalogue;
    catalogue.add("Broken", {{samplePage(), "Broken.html"}});
    catalogue.addFile("VORN\\Broken\\preview.jpg", "this is not a JPEG file");
    catalogue.add("Good", {{samplePicture(), "Good.jpg"}});
    catalogue.addFile("wall.dat", "C:\\one.bmp\r\nC:\\two.jpg\r\n");
    auto form = makeForm(catalogue);
    ASSERT_EQ(seams.messages.size(), 1u) << "the damaged preview stops the start-up";
    ASSERT_EQ(form->prev->Items().Count(), 0);
    // The single start-up message proves that Broken came first, because only the first item is
    // selected at start. So Items(1) is Good.
    form->TaskGroup2Items0Click(form->TaskGroup2->Items().Items(1));
    harness::writeRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper", L"C:\\before.bmp");
    form->NavPanelButton1Click(form->NavPanelButton1);
    // The first set reads wall.dat and only then appends the wallpaper it replaces. The two
    // earlier lines survive, followed by C:\\before.bmp.
    EXPECT_EQ(wallpaper_test::readBytes(catalogue.folder() + "wall.dat"),
              "C:\\one.bmp\r\nC:\\two.jpg\r\nC:\\before.bmp\r\n");
    EXPECT_EQ(form->prev->Items().Count(), 3);
}

TEST(SetCommands, AHistoryFileThatCantBeReadIsNeverSavedOver) {
    SavedDesktop saved;
    Seams seams;
    Catalogue catalogue;
    catalogue.add("X", {{samplePicture(), "X.jpg"}});
    catalogue.addFile("wall.dat", "C:\\one.bmp\r\n");
    const std::wstring history = ui::widen(catalogue.folder() + "wall.dat");
    // Another program holds the file without sharing it, from before the
    // start to after the sets.
    const HANDLE locked =
        CreateFileW(history.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    auto form = makeForm(catalogue);
    for (const wchar_t* before : {L"C:\\before.bmp", L"C:\\other.bmp"}) {
        harness::writeRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper", before);
        form->NavPanelButton1Click(form->NavPanelButton1);
        // Each set still changes the wallpaper, even though its history can't be saved.
        EXPECT_EQ(desktopValue(L"Wallpaper"), ui::widen(catalogue.vorn() + "X\\X.jpg")) << "the set still happens";
    }
    CloseHandle(locked);
    // After two sets the unreadable file still holds only its original line. The warning appears
    // once, not once per set.
    EXPECT_EQ(wallpaper_test::readBytes(catalogue.folder() + "wall.dat"), "C:\\one.bmp\r\n");
    EXPECT_EQ(seams.messages, std::vector<std::string>{vorn::kHistoryUnreadableMessage}) << "said once";
}

TEST(SetCommands, TheLayoutIsTheDropDownsExactText) {
    struct Case {
        const char* text;
        const wchar_t* tile;
        const wchar_t* style;
    };
    // The match is exact and case-sensitive. "stretch" and "TILE" give 0 and 0, the same as
    // Center.
    const Case cases[] = {{"Stretch", L"0", L"2"}, {"Center", L"0", L"0"}, {"Tile", L"1", L"0"},
                          {"stretch", L"0", L"0"}, {"TILE", L"0", L"0"}};
    SavedDesktop saved;
    OneWallpaperWindow window({{samplePicture(), "X.jpg"}});
    auto& form = window.form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form->ComboBox1->SetText(c.text);
        form->NavPanelButton1Click(form->NavPanelButton1);
        EXPECT_EQ(desktopValue(L"TileWallpaper"), c.tile);
        EXPECT_EQ(desktopValue(L"WallpaperStyle"), c.style);
    }
}

TEST(SetCommands, ABrowsedFileThePreviewCannotShowCannotBeSet) {
    Seams seams;
    Catalogue catalogue;
    catalogue.add("X", {{samplePreview(), "preview.jpg"}});
    catalogue.addFile("anim.gif", "GIF89a");
    catalogue.addFile("notes", "no extension");
    catalogue.addFile("photo.tif", "II*");
    CopyFileW(ui::widen(samplePreview()).c_str(), ui::widen(catalogue.folder() + "good.jpg").c_str(), FALSE);
    auto form = makeForm(catalogue);
    form->Filelist->SetDirectory(catalogue.folder());
    // Selects the last row with the given caption, then runs the click handler even if no row
    // matched.
    auto clickRow = [&](const std::string& name) {
        for (int i = 0; i < form->Filelist->ItemCount(); ++i)
            if (form->Filelist->ItemCaption(i) == name) form->Filelist->SetSelectedIndex(i);
        form->FilelistClick(form->Filelist);
    };
    clickRow("good.jpg");
    EXPECT_EQ(form->CurrentFile, catalogue.folder() + "good.jpg");
    clickRow("notes");
    // A file without an extension and a .tif are not taken by the browser, so the earlier choice
    // stays current.
    clickRow("photo.tif");
    EXPECT_EQ(form->CurrentFile, catalogue.folder() + "good.jpg") << "names the browser doesn't take change nothing";
    // A .gif holding only a few header bytes can't be loaded by the preview. It empties the
    // current file without a message.
    clickRow("anim.gif");
    EXPECT_EQ(form->CurrentFile, "") << "a picture the preview can't load empties the selection";
    EXPECT_TRUE(seams.messages.empty());
}

TEST(TrayMenu, IsRebuiltFromTheSeriesAndTheBrowsedFolderAtEachOpening) {
    Seams seams;
    Catalogue catalogue;
    catalogue.add("X", {{samplePreview(), "preview.jpg"}}).add("Y", {{samplePicture(), "Y.jpg"}});
    auto form = makeForm(catalogue);
    const std::string empty = catalogue.folder() + "empty\\";
    CreateDirectoryW(ui::widen(empty).c_str(), nullptr);
    form->Filelist->SetDirectory(empty);
    // Three openings give identical menus, so each opening rebuilds the items rather than adding
    // to them. In an empty folder only "[ Browse ]" is shown, and its hint is empty.
    for (int opening = 0; opening < 3; ++opening) {
        form->PopupMenu1Popup(form->PopupMenu1);
        EXPECT_EQ(menuCaptions(form->Quillmoor1), captions(*form->TaskGroup2));
        EXPECT_EQ(menuCaptions(form->OtherWallpapers1), std::vector<std::string>{"[ Browse ]"});
        EXPECT_EQ(form->OtherWallpapers1->Items(0)->Hint(), "");
    }
    CopyFileW(ui::widen(samplePreview()).c_str(), ui::widen(empty + "a.jpg").c_str(), FALSE);
    catalogue.addFile("empty\\b.txt", "text");
    // Leaving the folder and entering it again makes the file list read it anew, so the new files
    // are seen.
    form->Filelist->SetDirectory(catalogue.folder());
    form->Filelist->SetDirectory(empty);
    form->PopupMenu1Popup(form->PopupMenu1);
    // Only the .jpg is offered, ahead of "[ Browse ]", with its full path as the hint.
    EXPECT_EQ(menuCaptions(form->OtherWallpapers1), (std::vector<std::string>{"a.jpg", "[ Browse ]"}));
    EXPECT_EQ(form->OtherWallpapers1->Items(0)->Hint(), empty + "a.jpg");
    EXPECT_EQ(menuCaptions(form->PopupMenu1->Items()),
              (std::vector<std::string>{"Quillmoor", "Other Wallpapers", "Support", "Close Application"}));
    EXPECT_EQ(menuCaptions(form->Support1),
              (std::vector<std::string>{"Online Forum", "Purchase Vezorovad Ovedovi", "About..."}));
}

TEST(TrayMenu, ASeriesItemSetsOnlyItsOwnWallpaper) {
    Seams seams;
    SavedDesktop saved;
    Catalogue catalogue;
    catalogue.add("Picture", {{samplePicture(), "Picture.jpg"}})
        .add("PageOnly", {{samplePage(), "PageOnly.html"}})
        .add("Nothing", {{samplePage(), "readme.html"}});
    auto form = makeForm(catalogue);
    form->PopupMenu1Popup(form->PopupMenu1);
    // Returns the first series item with that caption, or null when none matches.
    auto menuItem = [&](const std::string& caption) {
        for (int i = 0; i < form->Quillmoor1->Count(); ++i)
            if (form->Quillmoor1->Items(i)->Caption() == caption) return form->Quillmoor1->Items(i);
        return static_cast<ui::TMenuItem*>(nullptr);
    };
    form->VORNMENUITEM1Click(menuItem("Picture"));
    EXPECT_EQ(desktopValue(L"Wallpaper"), ui::widen(catalogue.vorn() + "Picture\\Picture.jpg"));
    // A page without a preview can't be selected, but its item sets its page.
    form->VORNMENUITEM1Click(menuItem("PageOnly"));
    EXPECT_EQ(desktopValue(L"Wallpaper"), ui::widen(catalogue.vorn() + "PageOnly\\PageOnly.html"));
    EXPECT_EQ(form->CurrentName, "Picture") << "the selection stays";
    // A folder with neither sets nothing, least of all the selected wallpaper.
    harness::writeRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper", L"C:\\before.bmp");
    // A folder holding only readme.html has neither a picture nor a page named after it, so
    // nothing is set. That includes the wallpaper that is currently selected.
    form->VORNMENUITEM1Click(menuItem("Nothing"));
    EXPECT_EQ(desktopValue(L"Wallpaper"), L"C:\\before.bmp");
}

TEST(TrayMenu, BrowseRestoresTheWindowOnTheBrowserPage) {
    OneWallpaperWindow window;
    auto& form = window.form;
    form->Show();
    form->PopupMenu1Popup(form->PopupMenu1);
    // "[ Browse ]" is the last item in the menu.
    ui::TMenuItem* browse = form->OtherWallpapers1->Items(form->OtherWallpapers1->Count() - 1);
    form->TrayIcon1->MinimizeToTray();
    // Pumping lets the minimise to the tray finish before the click.
    harness::pumpFor(100);
    form->OTHERMENUITEM1Click(browse);
    // The window comes back asynchronously, so this waits up to 3000 ms before checking the
    // browser page.
    WAIT_UNTIL(IsWindowVisible(form->Handle()), 3000);
    EXPECT_EQ(form->NavPageControl1->ActivePage(), form->TabSheet1);
}

TEST(Transparency, TheSliderSetsTheWindowsOpacity) {
    OneWallpaperWindow window;
    auto& form = window.form;
    form->Show();
    // The window gains WS_EX_LAYERED only once the slider is first handled.
    EXPECT_FALSE(GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) << "opaque until the slider moves";
    // The pairs fit alpha = 255 × (100 − position) / 100, truncated. For example, position 50
    // gives 12750 / 100 = 127 and position 10 gives 229. Position 0 leaves the window layered but
    // at 255.
    const std::pair<int, BYTE> cases[] = {{80, 51}, {50, 127}, {10, 229}, {0, 255}};
    for (const auto& [position, alpha] : cases) {
        form->Slider1->SetPosition(position);
        form->Slider1Changed(form->Slider1);
        BYTE got = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(form->Handle(), nullptr, &got, &flags));
        EXPECT_EQ(got, alpha) << "position " << position;
        EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    }
}

TEST(Transparency, DraggingTheSliderBackToTheStartMakesTheWindowOpaque) {
    OneWallpaperWindow window;
    auto& form = window.form;
    form->Show();
    // The drag coordinates below depend on this width of 191 pixels.
    EXPECT_EQ(form->Slider1->Width(), 191) << "the slider keeps its own width";
    const HWND slider = form->Slider1->Handle();
    harness::mouseDown(slider, 13, 4);
    // Dragging to x 178 reaches the maximum position of 80, which is alpha 51.
    harness::mouseMove(slider, 178, 4, MK_LBUTTON);
    BYTE alpha = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(form->Handle(), nullptr, &alpha, nullptr));
    EXPECT_EQ(alpha, 51) << "dragged to the end";
    // Dragging beyond the left edge clamps to position 0, which makes the window fully opaque
    // again.
    harness::mouseMove(slider, -30, 4, MK_LBUTTON);
    harness::mouseUp(slider, -30, 4);
    // The cursor is free to move anywhere again before the test ends.
    ClipCursor(nullptr);
    EXPECT_EQ(form->Slider1->Position(), 0);
    ASSERT_TRUE(GetLayeredWindowAttributes(form->Handle(), nullptr, &alpha, nullptr));
    EXPECT_EQ(alpha, 255) << "dragged past the start: fully opaque again";
}

TEST(Keyboard, AnAltLetterClicksATaskPaneItemWhileTheFileListHasTheFocus) {
    OneWallpaperWindow window;
    auto& form = window.form;
    form->Show();
    // The ampersand makes A the accelerator of the About item.
    form->TaskGroup3->Items().Items(3)->SetCaption("  &About...");
    form->NavPageControl1->SetActivePage(form->TabSheet1);
    form->Filelist->SetFocus();
    ASSERT_EQ(GetFocus(), form->Filelist->Handle());
    // WM_SYSCHAR is what Alt+A sends, and it reaches the task pane even though the file list has
    // the focus. A plain WM_CHAR stays with the list.
    SendMessageW(form->Filelist->Handle(), WM_SYSCHAR, L'a', 0);
    EXPECT_EQ(form->NavPageControl1->ActivePage(), form->TabSheet4) << "Alt+A ran the About item";
    form->NavPageControl1->SetActivePage(form->TabSheet1);
    form->Filelist->SetFocus();
    SendMessageW(form->Filelist->Handle(), WM_CHAR, L'a', 0);
    EXPECT_EQ(form->NavPageControl1->ActivePage(), form->TabSheet1) << "a plain letter is the file list's own";
}

TEST(ShowRequest, TwoRequestsWithinHalfASecondGiveOneRestore) {
    OneWallpaperWindow window;
    auto& form = window.form;
    form->Show();
    int fired = 0;
    ui::TNotifyEvent original = form->Timer2->OnTimer;
    // The wrapper counts each firing and then calls the form's own handler.
    form->Timer2->OnTimer = [&](ui::TObject* sender) {
        ++fired;
        original(sender);
    };
    form->TrayIcon1->MinimizeToTray();
    harness::pumpFor(100);
    ASSERT_FALSE(IsWindowVisible(form->Handle()));
    PostMessageW(form->Handle(), vorn::kShowRequestMessage, 0, 0);
    // The second request arrives 200 ms after the first, within Timer2's 500 ms interval, so it
    // gives no second restore.
    harness::pumpFor(200);
    PostMessageW(form->Handle(), vorn::kShowRequestMessage, 0, 0);
    WAIT_UNTIL(IsWindowVisible(form->Handle()), 3000);
    // Waiting 900 ms more gives the timer time to fire again if it were still running. It fired
    // once and is now disabled.
    harness::pumpFor(900);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(form->Timer2->Enabled());
}

TEST(Links, OpenTheProductWebSitesPages) {
    OneWallpaperWindow window;
    auto& form = window.form;
    form->TaskGroup3Items0Click(nullptr);
    form->TaskGroup3Items1Click(nullptr);
    form->OnlineForum1Click(nullptr);
    form->PurchaseSoftware1Click(nullptr);
    // The forum page is opened twice, once from the task item and once from the tray item.
    EXPECT_EQ(window.seams.opened, (std::vector<std::string>{"http://www.quillmoor.example/",
                                                       "http://www.quillmoor.example/forum/index.php",
                                                       "http://www.quillmoor.example/forum/index.php",
                                                       "http://www.quillmoor.example/nonmember.php?merchant=1"}));
    // The remaining task items switch pages: the browser, TabSheet3 and About.
    form->TaskGroup1Items0Click(nullptr);
    EXPECT_EQ(form->NavPageControl1->ActivePage(), form->TabSheet1);
    form->TaskGroup3Items2Click(nullptr);
    EXPECT_EQ(form->NavPageControl1->ActivePage(), form->TabSheet3);
    form->TaskGroup3Items3Click(nullptr);
    EXPECT_EQ(form->NavPageControl1->ActivePage(), form->TabSheet4);
}

TEST(Resize, KeepsTheAdvertiseQuartersAtHalfSizes) {
    OneWallpaperWindow window;
    auto& form = window.form;
    form->NavPageControl1->SetActivePage(form->TabSheet3);
    // Odd sizes exercise the integer halving. A parent of odd height gives a child of half that
    // height, rounded down.
    form->SetBounds(form->Left(), form->Top(), 801, 603);
    EXPECT_EQ(form->Panel20->Height(), form->Panel19->Height() / 2);
    EXPECT_EQ(form->Panel21->Width(), form->Panel20->Width() / 2);
    EXPECT_EQ(form->Panel24->Width(), form->Panel23->Width() / 2);
}

TEST(SetCommands, MinimiseAllFollowsTheShownPagesCheckBox) {
    struct Case {
        const char* what;
        int page;  // 1 browser, 2 series, 4 About
        bool browserBox, seriesBox;
        bool minimises;
    };
    // The checkbox that counts is the one on the page being shown, whichever button is pressed. On
    // the browser page the series button still minimises because the browser's box is checked. The
    // About page never minimises.
    const Case cases[] = {
        {"series page, its box checked", 2, false, true, true},
        {"series page, the browser's box checked", 2, true, false, false},
        {"browser page, its box checked", 1, true, false, true},
        {"About page, both checked", 4, true, true, false},
    };
    SavedDesktop saved;
    OneWallpaperWindow window({{samplePicture(), "X.jpg"}});
    auto& form = window.form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->ThemedCheckBox1->SetChecked(c.browserBox);
        form->ThemedCheckBox2->SetChecked(c.seriesBox);
        form->NavPageControl1->SetActivePage(c.page == 1   ? form->TabSheet1
                                             : c.page == 2 ? form->TabSheet2
                                                           : form->TabSheet4);
        harness::clearJournal();
        form->NavPanelButton1Click(form->NavPanelButton1);
        EXPECT_EQ(harness::journalCalls({"MinimizeAll"}).size(), c.minimises ? 1u : 0u);
    }
}

TEST(Layout, ResizingKeepsThePaneAndTheBarsAndGivesThePagesTheRest) {
    OneWallpaperWindow window;
    auto& form = window.form;
    for (const SIZE size : {SIZE{623, 441}, SIZE{900, 700}, SIZE{500, 380}}) {
        form->SetBounds(form->Left(), form->Top(), size.cx, size.cy);
        // The expected sizes are derived from the client area, not from the outer bounds.
        const int width = form->ClientWidth(), height = form->ClientHeight();
        EXPECT_EQ(form->TaskGroup2->Parent()->Width(), 193);
        EXPECT_EQ(form->NavPanelHeader1->Parent()->Height(), 32);
        EXPECT_EQ(form->NavPageControl1->Left(), 193 + 6);
        EXPECT_EQ(form->NavPageControl1->Top(), 32 + 6);
        EXPECT_EQ(form->NavPageControl1->Width(), width - 193 - 6);
        // The page control sits 6 pixels past a 193-pixel pane and a 32-pixel bar. For a client of
        // 900 × 700 that is 701 wide, and 700 − 76 = 624 high, because 2 × (32 + 6) is subtracted
        // from the height.
        EXPECT_EQ(form->NavPageControl1->Height(), height - 2 * (32 + 6));
    }
    // These are the controls' start values, checked after the resizes.
    EXPECT_FALSE(form->prev->Visible());
    EXPECT_EQ(form->Filelist->ViewStyle(), ui::vsIcon);
    EXPECT_EQ(form->Slider1->Maximum(), 80);
    EXPECT_EQ(form->Slider1->Position(), 0);
    EXPECT_FALSE(form->ThemedCheckBox1->Checked());
    EXPECT_FALSE(form->ThemedCheckBox2->Checked());
    EXPECT_EQ(form->ComboBox1->Text(), "Stretch");
    EXPECT_EQ(form->ComboBox2->Text(), "Stretch");
    EXPECT_FALSE(form->Timer2->Enabled());
    EXPECT_EQ(form->Timer2->Interval(), 500u);
}

// The tree opens the Windows wallpaper folder at start, long before the
// browser page shows it at its real size; the page then has it in view.
TEST(StartUp, TheBrowserPageShowsTheTreesSelectedFolder) {
    OneWallpaperWindow window;
    auto& form = window.form;
    form->Show();
    form->TaskGroup1Items0Click(nullptr);
    ASSERT_EQ(form->NavPageControl1->ActivePage(), form->TabSheet1);
    vorn::TFolderTree& tree = *form->FolderTree1;
    ASSERT_NE(tree.Selected(), nullptr);
    EXPECT_EQ(tree.Selected()->Text(), "Wallpaper");
    // Pumping lets the tree paint at its real size; its first paint scrolls the selected node into
    // view.
    harness::pumpFor(100);
    // DisplayRect(true) gives the label's rectangle, which must lie inside the client area and
    // have a height.
    const RECT shown = tree.Selected()->DisplayRect(true);
    const RECT client = tree.ClientRect();
    EXPECT_GE(shown.top, client.top);
    EXPECT_LE(shown.bottom, client.bottom) << "the tree is " << client.bottom << " high";
    EXPECT_GT(shown.bottom, shown.top);
}

TEST(Layout, TheMenuStylerHasTheWindowsValues) {
    OneWallpaperWindow window;
    const vorn::TMenuStyler& styler = *window.form->MenuStyler1;
    EXPECT_TRUE(styler.Active());
    EXPECT_TRUE(styler.AutoDetect());
    EXPECT_TRUE(styler.UseSystemColors());
    EXPECT_EQ(styler.Font().Name(), "Tahoma");
    EXPECT_EQ(styler.Font().Height(), -11);
    EXPECT_EQ(styler.Font().Color(), 0x00963F0Au);
    const std::pair<ui::TColor, ui::TColor> colours[] = {
        {styler.Color(), 0x00F5965C},
        {styler.IconBackColor(), 0x00FDE8DB},
        {styler.MenuBarColor(), 0x00F9BC97},
        {styler.SelectColor(), ui::clWhite},
        {styler.SelectBorderColor(), ui::clHighlight},
        {styler.SelectFontColor(), 0x00666666},
        {styler.DisabledColor(), ui::clInactiveCaption},
        {styler.SeparatorColor(), 0x00F17225},
        {styler.CheckedColor(), ui::clHighlight},
    };
    // Each colour is compared on its own, so a failure points to the property.
    for (const auto& [got, expected] : colours) EXPECT_EQ(got, expected);
    EXPECT_EQ(styler.IconWidth(), 24);
    EXPECT_FALSE(styler.Gradient());
    EXPECT_FALSE(styler.FlatMenu());
}

TEST(Layout, TheSplittersCarryTheirOwnNames) {
    OneWallpaperWindow window;
    auto& form = window.form;
    EXPECT_EQ(form->ThemedSplitter1->Align(), ui::alBottom) << "above the preview";
    EXPECT_EQ(form->ThemedSplitter1->GripAlign(), vorn::gaHorizontal);
    // Both splitters share their parent with the control they border.
    EXPECT_EQ(form->ThemedSplitter1->Parent(), form->FolderTree1->Parent());
    EXPECT_EQ(form->ThemedSplitter2->Align(), ui::alRight) << "beside the file list";
    EXPECT_EQ(form->ThemedSplitter2->GripAlign(), vorn::gaVertical);
    EXPECT_EQ(form->ThemedSplitter2->Parent(), form->TabSheet1);
}

TEST(Layout, TheBrowserListsNoHiddenOrSystemFilesAndHasNoBorders) {
    OneWallpaperWindow window;
    auto& form = window.form;
    // The file type includes neither hidden nor system files, which is why those two cases are not
    // listed.
    EXPECT_EQ(form->Filelist->FileType(), vorn::ftReadOnly | vorn::ftArchive | vorn::ftNormal);
    EXPECT_EQ(form->Filelist->ViewStyle(), ui::vsIcon);
    for (ui::TWinControl* control :
         {static_cast<ui::TWinControl*>(form->Filelist), static_cast<ui::TWinControl*>(form->FolderTree1)})
        EXPECT_FALSE(GetWindowLongPtrW(control->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    harness::TempFolder folder;
    struct Case {
        const wchar_t* name;
        DWORD attributes;
        bool listed;
    };
    const Case cases[] = {{L"plain.jpg", FILE_ATTRIBUTE_NORMAL, true},
                          {L"locked.jpg", FILE_ATTRIBUTE_READONLY, true},
                          {L"hidden.jpg", FILE_ATTRIBUTE_HIDDEN, false},
                          {L"system.jpg", FILE_ATTRIBUTE_SYSTEM, false}};
    for (const Case& c : cases) {
        const std::wstring path = folder.path() + c.name;
        // Each file is created empty first, and its attribute is set afterwards.
        CloseHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        SetFileAttributesW(path.c_str(), c.attributes);
    }
    form->Filelist->SetDirectory(ui::narrow(folder.path()));
    std::vector<std::string> captions;
    for (int i = 0; i < form->Filelist->ItemCount(); ++i) captions.push_back(form->Filelist->ItemCaption(i));
    for (const Case& c : cases) {
        const bool listed = std::find(captions.begin(), captions.end(), ui::narrow(c.name)) != captions.end();
        EXPECT_EQ(listed, c.listed) << ui::narrow(c.name);
        // Attributes are reset to normal, so no read-only or hidden flag is left when the
        // temporary folder is removed.
        SetFileAttributesW((folder.path() + c.name).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST(Layout, TheAboutTextWrapsAtTheColumnsEdge) {
    OneWallpaperWindow window;
    auto& form = window.form;
    vorn::TScrollText& about = *form->ScrollText1;
    EXPECT_TRUE(about.WordWrap());
    // The inner text must both break on words and be laid out in the full width of the column.
    EXPECT_TRUE(about.InnerText().TextFlags() & DT_WORDBREAK);
    EXPECT_EQ(about.InnerText().Width(), about.Width()) << "the text is laid out in the column's width";
}
