// The folder tree's context menu: its items, their pictures, and which of
// them are on for the computer, a drive and a folder.
#include "controls/browser/folder_tree_pop_up.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "folder_tree_fixture.h"
#include "ui/graphics/bitmap.h"
#include "ui/menus/menu_item.h"

using namespace vorn;
using namespace browser_test;

namespace {

using P = TFolderTreePopUp;

// Which items are on, in menu order, separators left out.
std::vector<bool> enabledItems(TFolderTreePopUp& menu) {
    menu.UpdateEnabled();
    std::vector<bool> states;
    for (int position : {P::kNewFolder, P::kRename, P::kDelete, P::kCut, P::kCopy, P::kPaste, P::kTreeSize,
                         P::kFolderContents, P::kMapDrive, P::kDisconnectDrive, P::kProperties})
        states.push_back(menu.Item(position)->Enabled());
    return states;
}

}  // namespace

TEST(FolderTreePopUp, ItemsCaptionsTagsAndPictures) {
    BrowserForm f;
    TFolderTreePopUp* menu = f.tree->PopUp();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(f.tree->PopupMenu(), menu);
    // The tree's form owns the menu, so the form's menu styler draws it.
    EXPECT_EQ(menu->Owner(), f.form);
    struct Expected {
        const char* name;
        const char* caption;
        int tag;
    };
    const Expected expected[] = {
        {"AddNode", "&New Folder", 1},
        {"EditNode", "&Rename Folder", 2},
        {"DelNode", "&Delete Folder", 3},
        {"", "-", 0},
        {"CutNode", "Cu&t", 4},
        {"CopyNode", "&Copy", 5},
        {"PasteNode", "&Paste", 6},
        {"", "-", 0},
        {"GetTreeSize", "Tree &Size", 7},
        {"ShowFolderContents", "&Folder Contents", 8},
        {"", "-", 0},
        {"ConnectNetResource", "&Map Network Drive ...", 9},
        {"DisConnectNetResource", "Dis&Connect Network Drive", 10},
        {"", "-", 0},
        {"ItemProperty", "&Property", 11},
    };
    ASSERT_EQ(menu->Items()->Count(), 15);
    for (int i = 0; i < 15; ++i) {
        const ui::TMenuItem* item = menu->Item(i);
        EXPECT_EQ(item->Name(), expected[i].name) << i;
        EXPECT_EQ(item->Caption(), expected[i].caption) << i;
        EXPECT_EQ(item->Tag(), expected[i].tag) << i;
        // Every item but the lines shows its picture from the resources.
        if (!item->IsLine()) {
            ASSERT_TRUE(item->HasBitmap()) << expected[i].name;
            EXPECT_EQ(const_cast<ui::TMenuItem*>(item)->Bitmap().Width(), 16) << expected[i].name;
        }
    }
    f.tree->SetPopUpMenuEnabled(false);
    EXPECT_EQ(f.tree->PopupMenu(), nullptr);
    f.tree->SetPopUpMenuEnabled(true);
    EXPECT_EQ(f.tree->PopupMenu(), menu);
}

TEST(FolderTreePopUp, EnablingFollowsTheLevelOfTheSelectedNode) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("one");
    folder.folder("two");
    TFolderTreePopUp& menu = *f.tree->PopUp();
    const bool T = true, F = false;
    // In menu order: New Rename Delete Cut Copy Paste Size Contents Map Disconnect Property.
    // No node selected: only the network items.
    f.tree->SetSelected(nullptr);
    EXPECT_EQ(enabledItems(menu), (std::vector<bool>{F, F, F, F, F, F, F, F, T, T, F}));

    f.tree->SetSelected(f.tree->RootNode());
    EXPECT_EQ(enabledItems(menu), (std::vector<bool>{F, F, F, F, F, F, F, F, T, T, F})) << "root";

    f.tree->LocatePath("C:\\");
    ASSERT_EQ(f.tree->Selected()->Level(), 1);
    EXPECT_EQ(enabledItems(menu), (std::vector<bool>{T, F, F, F, F, F, T, T, T, T, T})) << "drive";

    selectChild(f, folder, "one");
    ASSERT_GE(f.tree->Selected()->Level(), 2);
    EXPECT_EQ(enabledItems(menu), (std::vector<bool>{T, T, T, T, T, F, T, T, T, T, T})) << "folder";

    // Paste once a folder is cut or copied, on folders only.
    f.tree->CopyFolder();
    selectChild(f, folder, "two");
    EXPECT_EQ(enabledItems(menu), (std::vector<bool>{T, T, T, T, T, T, T, T, T, T, T})) << "folder, pending";
    f.tree->LocatePath("C:\\");
    EXPECT_EQ(enabledItems(menu), (std::vector<bool>{T, F, F, F, F, F, T, T, T, T, T})) << "drive, pending";
}
