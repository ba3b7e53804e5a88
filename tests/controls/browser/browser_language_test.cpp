// Switching the browser controls' language while they show: the list's
// column captions (read back from its header), drive types and context
// menu, the tree's menu, and the messages all browser controls share.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>
#include <vector>

#include "browser_fixture.h"
#include "controls/browser/file_list_popup.h"
#include "controls/browser/folder_tree_pop_up.h"
#include "controls/browser/shell_paths.h"
#include "controls/browser/texts/browser_texts.h"
#include "folder_tree_fixture.h"
#include "harness/pump.h"
#include "ui/menus/menu_item.h"

using namespace vorn;
using namespace browser_test;

namespace {

// The messages go back to English whatever a test leaves behind.
struct EnglishAtEnd {
    ~EnglishAtEnd() { LoadBrowserMessages(lnEnglish); }
};

// The captions the list-view's header shows.
std::vector<std::string> headerCaptions(TFileListView* list) {
    std::vector<std::string> captions;
    HWND header = list->HeaderHandle();
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 128;
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        captions.push_back(ui::narrow(text));
    }
    return captions;
}

std::vector<std::string> menuCaptions(const ui::TMenuItem* root) {
    std::vector<std::string> captions;
    for (int i = 0; i < root->Count(); ++i) captions.push_back(root->Items(i)->Caption());
    return captions;
}

const std::vector<std::string> kEnglishFolderColumns = {"Name", "Size", "Type", "Modified", "Attr"};
const std::vector<std::string> kGermanFolderColumns = {"Name", "Größe", "Typ", "Geändert am", "Attribute"};
const std::vector<std::string> kEnglishListMenu = {"&Open",   "&View", "-",           "Se&nd To", "-",
                                                   "Cu&t",    "&Copy", "&Paste",      "-",        "&Rename",
                                                   "&Delete", "-",     "&Properties", "-",        "&New Folder..."};
const std::vector<std::string> kGermanListMenu = {
    "Ö&ffnen",     "An&zeigen", "-", "Senden a&n",     "-", "&Ausschneiden",   "&Kopieren", "&Einfügen", "-",
    "&Umbenennen", "&Löschen",  "-", "E&igenschaften", "-", "Neuer &Ordner..."};

}  // namespace

TEST(BrowserLanguage, AListTurnedGermanAndBackKeepsItsFolderRowsSelectionAndOrder) {
    EnglishAtEnd english;
    BrowserForm f;
    DiskFolder folder;
    folder.folder("Sub");
    folder.file("big.txt", 5000);
    folder.file("small.txt", 10);
    f.list->SetDirectory(folder.path());
    f.list->SortByColumn(1);  // by size, largest first
    f.list->SetSelectedIndex(2);
    f.list->SetPopUpMenuEnabled(false);
    const std::vector<std::string> rows = f.captions();
    const int selected = f.list->SelectedIndex();
    ASSERT_EQ(headerCaptions(f.list), kEnglishFolderColumns);
    ASSERT_EQ(menuCaptions(f.list->PopUp()->Items()), kEnglishListMenu);

    f.list->SetLanguage(lnGerman);
    harness::pumpFor(20);
    EXPECT_EQ(f.list->Language(), lnGerman);
    EXPECT_EQ(headerCaptions(f.list), kGermanFolderColumns);
    EXPECT_EQ(menuCaptions(f.list->PopUp()->Items()), kGermanListMenu);
    EXPECT_EQ(f.list->PopUp()->SubMenuSend->Items(3)->Caption(), "Desktop als Verknüpfung");
    // A new menu, attached and popping up on a folder.
    EXPECT_EQ(f.list->PopupMenu(), f.list->PopUp());
    EXPECT_TRUE(f.list->PopUpMenuEnabled());
    EXPECT_TRUE(f.list->PopUp()->AutoPopup());
    EXPECT_EQ(BrowserMessagesLanguage(), lnGerman);
    // The new window shows what the old one did.
    EXPECT_EQ(f.list->Directory(), folder.path());
    EXPECT_EQ(f.captions(), rows);
    EXPECT_EQ(ListView_GetItemCount(f.list->Handle()), static_cast<int>(rows.size()));
    EXPECT_EQ(f.list->SelectedIndex(), selected);
    EXPECT_EQ(f.list->SortColumn(), 1);
    EXPECT_EQ(windowText(f.list->Handle(), 1, 0), rows[1]);

    f.list->SetLanguage(lnEnglish);
    harness::pumpFor(20);
    EXPECT_EQ(headerCaptions(f.list), kEnglishFolderColumns);
    EXPECT_EQ(menuCaptions(f.list->PopUp()->Items()), kEnglishListMenu);
    EXPECT_EQ(BrowserMessagesLanguage(), lnEnglish);
    EXPECT_EQ(f.captions(), rows);
    EXPECT_EQ(f.list->SelectedIndex(), selected);
}

TEST(BrowserLanguage, TheDrivesViewNamesItsColumnsAndDriveTypesInTheLanguageAndStaysWithoutMenu) {
    EnglishAtEnd english;
    BrowserForm f;
    ASSERT_TRUE(f.list->IsDrivesView());
    ASSERT_GT(f.list->ItemCount(), 0);
    const char letter = f.list->Entry(0).Path[0];
    EXPECT_EQ(windowText(f.list->Handle(), 0, 1), DriveTypeText(DriveType(letter)));

    f.list->SetLanguage(lnFrench);
    harness::pumpFor(20);
    EXPECT_EQ(headerCaptions(f.list),
              (std::vector<std::string>{"Nom", "Type", "Taille totale", "Espace libre", "Attributs"}));
    EXPECT_EQ(windowText(f.list->Handle(), 0, 1), DriveTypeText(DriveType(letter), lnFrench));
    EXPECT_NE(DriveTypeText(DriveType(letter), lnFrench), DriveTypeText(DriveType(letter)));
    // The rebuilt menu still keeps away from the drives.
    EXPECT_FALSE(f.list->PopUp()->AutoPopup());
    // A listing made in French names the drive types in French too.
    f.list->Refresh();
    EXPECT_EQ(f.list->Entry(0).TypeName, DriveTypeText(DriveType(letter), lnFrench));

    // Opening a folder builds the folder columns in French, and the menu pops up there.
    DiskFolder folder;
    f.list->SetDirectory(folder.path());
    EXPECT_EQ(headerCaptions(f.list), (std::vector<std::string>{"Nom", "Taille", "Type", "Modifié le", "Attributs"}));
    EXPECT_TRUE(f.list->PopUp()->AutoPopup());
}

TEST(BrowserLanguage, TheTreeMenuFollowsTheTreesLanguageAndStillWorks) {
    EnglishAtEnd english;
    BrowserForm f;
    DiskFolder folder;
    folder.folder("place");
    OwnedBoxes boxes(IDNO);
    const std::vector<std::string> englishMenu = menuCaptions(f.tree->PopUp()->Items());
    ASSERT_EQ(englishMenu.front(), "&New Folder");
    f.tree->SetPopUpMenuEnabled(false);

    f.tree->SetLanguage(lnGerman);
    const std::vector<std::string> germanMenu = {"&Neuer Ordner",
                                                 "Ordner &umbenennen",
                                                 "Ordner &löschen",
                                                 "-",
                                                 "&Ausschneiden",
                                                 "&Kopieren",
                                                 "&Einfügen",
                                                 "-",
                                                 "Ordner&größe",
                                                 "Ordner&inhalt",
                                                 "-",
                                                 "Netzlaufwerk &verbinden ...",
                                                 "Netzlaufwerk &trennen",
                                                 "-",
                                                 "Eigen&schaften"};
    EXPECT_EQ(menuCaptions(f.tree->PopUp()->Items()), germanMenu);
    EXPECT_EQ(f.tree->PopupMenu(), f.tree->PopUp());
    EXPECT_TRUE(f.tree->PopUpMenuEnabled());
    EXPECT_EQ(BrowserMessagesLanguage(), lnGerman);

    // The new menu's items run the tree's operations, with the language's
    // folder name and messages.
    selectChild(f, folder, "place");
    TFolderTreePopUp* menu = f.tree->PopUp();
    menu->UpdateEnabled();
    ASSERT_TRUE(menu->Item(TFolderTreePopUp::kNewFolder)->Enabled());
    menu->Item(TFolderTreePopUp::kNewFolder)->Click();
    harness::pumpPending();
    EXPECT_TRUE(exists(folder.path() + "place\\Neuer Ordner"));
    f.tree->EndEditing(true);
    harness::pumpPending();
    f.tree->SetSelected(f.tree->RootNode());
    f.tree->PopUp()->Item(TFolderTreePopUp::kNewFolder)->Click();
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"FEHLER - Laufwerke können nicht hinzugefügt werden"}));

    f.tree->SetLanguage(lnEnglish);
    EXPECT_EQ(menuCaptions(f.tree->PopUp()->Items()), englishMenu);
}

TEST(BrowserLanguage, TheControlWhoseLanguageChangedLastDecidesTheSharedMessages) {
    EnglishAtEnd english;
    BrowserForm f;
    DiskFolder folder;
    folder.file("locked.txt", 1, FILE_ATTRIBUTE_READONLY);
    f.list->SetDirectory(folder.path());
    OwnedBoxes boxes;

    f.list->SetLanguage(lnGerman);
    f.tree->SetLanguage(lnFrench);
    // The list keeps its own captions; its messages are the tree's French.
    EXPECT_EQ(headerCaptions(f.list), kGermanFolderColumns);
    f.list->SetSelectedIndex(f.row("locked.txt"));
    f.list->StartRename();
    // Setting the language a control already has changes nothing.
    f.list->SetLanguage(lnGerman);
    f.list->SetSelectedIndex(f.row("locked.txt"));
    f.list->StartRename();
    // A change of the list's takes the messages back.
    f.list->SetLanguage(lnSpanish);
    f.list->SetSelectedIndex(f.row("locked.txt"));
    f.list->StartRename();
    // The name of a new folder comes from the messages too.
    f.list->NewFolder();
    harness::pumpPending();
    EXPECT_TRUE(exists(folder.path() + "Nueva carpeta"));
    EXPECT_EQ(boxes.texts(),
              (std::vector<std::string>{"Ce fichier est en lecture seule", "Ce fichier est en lecture seule",
                                        "El archivo es de solo lectura"}));
}
