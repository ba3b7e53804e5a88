// Dragging onto the folder tree: rows of the list dropped onto a folder node
// move there, or are copied with Ctrl held at the press; folders of the tree
// are moved the same way. A drag never arms a paste.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "folder_tree_fixture.h"
#include "harness/pump.h"
#include "ui/controls/drag.h"

using namespace vorn;
using namespace browser_test;

namespace {

// `point` of window `from` in the client coordinates of window `to`.
POINT mapPoint(HWND from, HWND to, POINT point) {
    MapWindowPoints(from, to, &point, 1);
    return point;
}

// Presses the left button at `press` in `source` (with Ctrl when `copy`),
// moves onto `target` of the tree and releases there: a drag as the system
// delivers it to the window that holds the capture.
void dragTo(HWND source, POINT press, HWND tree, POINT target, bool copy) {
    const WPARAM keys = MK_LBUTTON | (copy ? MK_CONTROL : 0);
    holdKeys(copy ? std::initializer_list<int>{VK_LBUTTON, VK_CONTROL} : std::initializer_list<int>{VK_LBUTTON});
    SendMessageW(source, WM_LBUTTONDOWN, keys, at(press));
    harness::pumpPending();
    const POINT over = mapPoint(tree, source, target);
    const POINT halfway{(press.x + over.x) / 2, (press.y + over.y) / 2};
    HWND captured = GetCapture() ? GetCapture() : source;
    SendMessageW(captured, WM_MOUSEMOVE, keys, at(mapPoint(source, captured, halfway)));
    SendMessageW(captured, WM_MOUSEMOVE, keys, at(mapPoint(source, captured, over)));
    holdKeys({});
    SendMessageW(captured, WM_LBUTTONUP, 0, at(mapPoint(source, captured, over)));
    harness::pumpPending();
}

struct DropCase {
    const char* name;
    bool copy;
};

}  // namespace

TEST(FolderTreeDrop, AListRowDroppedOnAFolderMovesItAndWithCtrlCopiesIt) {
    for (const DropCase& c : {DropCase{"move", false}, DropCase{"copy", true}}) {
        BrowserForm f;
        DiskFolder folder;
        folder.folder("dest");
        folder.file("photo.jpg", 12);
        f.tree->OpenPath(folder.path());
        f.list->Refresh();
        ui::TTreeNode* dest = childNamed(f.tree->Selected(), "dest");
        ASSERT_NE(dest, nullptr);
        // The press itself selects the row (Ctrl and all).
        const int row = f.row("photo.jpg");
        ASSERT_GE(row, 0);
        OwnedBoxes boxes;
        dragTo(f.list->Handle(), listRowPoint(f.list, row), f.tree->Handle(), nodeCentre(dest), c.copy);
        EXPECT_FALSE(ui::DragControl::Active()) << c.name;
        EXPECT_TRUE(exists(folder.path() + "dest\\photo.jpg")) << c.name;
        EXPECT_EQ(exists(folder.path() + "photo.jpg"), c.copy) << c.name;
        EXPECT_TRUE(boxes.boxes.empty()) << c.name;
        // The tree and the list show where the file went.
        EXPECT_EQ(f.tree->SelectedPath(), folder.path() + "dest\\") << c.name;
        EXPECT_EQ(f.list->Directory(), folder.path() + "dest\\") << c.name;
        // The tree's paste was never armed by the drag.
        EXPECT_FALSE(f.tree->FolderPending()) << c.name;
    }
}

TEST(FolderTreeDrop, OnlyFilesTravelFromTheListAndAPlainClickDragsNothing) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("dest");
    folder.folder("sub");
    f.tree->OpenPath(folder.path());
    f.list->Refresh();
    ui::TTreeNode* dest = childNamed(f.tree->Selected(), "dest");
    ASSERT_NE(dest, nullptr);
    OwnedBoxes boxes;
    const int row = f.row("sub");
    f.list->SetSelectedIndex(row);
    dragTo(f.list->Handle(), listRowPoint(f.list, row), f.tree->Handle(), nodeCentre(dest), false);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"No file(s) selected"});
    EXPECT_TRUE(exists(folder.path() + "sub"));
    EXPECT_FALSE(exists(folder.path() + "dest\\sub"));

    // A press released where it was is a click, and no drag is left behind.
    holdKeys({});
    clickAt(f.list->Handle(), listRowPoint(f.list, f.row("sub")));
    EXPECT_FALSE(ui::DragControl::Active());
}

TEST(FolderTreeDrag, APressBelowEveryNodeLetsGoOfTheSelectionAndAPressOnANodeKeepsIt) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("place");
    f.tree->OpenPath(folder.path());
    // Only the computer is shown, with room below it; it is selected.
    f.tree->RootNode()->Collapse(true);
    f.tree->SetSelected(f.tree->RootNode());
    ASSERT_NE(f.tree->Selected(), nullptr);
    const std::string path = f.tree->SelectedPath();
    // On the selected node: nothing changes.
    const RECT row = f.tree->Selected()->DisplayRect(true);
    SendMessageW(f.tree->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at({row.left + 2, (row.top + row.bottom) / 2}));
    SendMessageW(f.tree->Handle(), WM_LBUTTONUP, 0, at({row.left + 2, (row.top + row.bottom) / 2}));
    harness::pumpPending();
    ASSERT_NE(f.tree->Selected(), nullptr);
    // Below the last node: the selection goes; the path shown stays.
    ui::TTreeNode* last = f.tree->Selected();
    while (last->GetNextVisible()) last = last->GetNextVisible();
    RECT client{};
    GetClientRect(f.tree->Handle(), &client);
    const POINT below{5, client.bottom - 3};
    ASSERT_GT(below.y, last->DisplayRect(false).bottom) << "the tree has room below its last node";
    SendMessageW(f.tree->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at(below));
    SendMessageW(f.tree->Handle(), WM_LBUTTONUP, 0, at(below));
    harness::pumpPending();
    EXPECT_EQ(f.tree->Selected(), nullptr);
    EXPECT_EQ(f.tree->SelectedPath(), path);
}

TEST(FolderTreeDrop, AFolderDraggedOntoAnotherMovesIntoItButNeverIntoItself) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("mover");
    folder.file("mover\\a.txt", 1);
    folder.folder("stay");
    f.tree->OpenPath(folder.path());
    OwnedBoxes boxes;
    ui::TTreeNode* parent = f.tree->Selected();
    ui::TTreeNode* mover = childNamed(parent, "mover");
    ui::TTreeNode* stay = childNamed(parent, "stay");
    ASSERT_TRUE(mover && stay);
    // The tree-view tells a drag from a click itself while the button is
    // down: a move waiting in the queue makes this press a drag.
    const POINT from = nodeCentre(mover), to = nodeCentre(stay);
    PostMessageW(f.tree->Handle(), WM_MOUSEMOVE, MK_LBUTTON, at({from.x + 30, from.y + 30}));
    dragTo(f.tree->Handle(), from, f.tree->Handle(), to, false);
    EXPECT_TRUE(exists(folder.path() + "stay\\mover\\a.txt"));
    EXPECT_FALSE(exists(folder.path() + "mover"));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(f.tree->FolderPending());
}

TEST(FolderTreeDrop, ADropNeverTurnsTheTreesPendingCopyIntoAMove) {
    BrowserForm f;
    DiskFolder folder;
    copyAFolderInTheTree(f, folder, "photo.jpg");
    // Meanwhile a file of the list is moved onto a folder of the tree.
    f.tree->OpenPath(folder.path());
    f.list->Refresh();
    ui::TTreeNode* dest = childNamed(f.tree->Selected(), "dest");
    ASSERT_NE(dest, nullptr);
    dragTo(f.list->Handle(), listRowPoint(f.list, f.row("photo.jpg")), f.tree->Handle(), nodeCentre(dest), false);
    ASSERT_TRUE(exists(folder.path() + "dest\\photo.jpg"));
    // The paste still copies.
    ASSERT_TRUE(f.tree->FolderPending());
    selectChild(f, folder, "dest");
    f.tree->PasteFolder();
    EXPECT_TRUE(exists(folder.path() + "dest\\copied"));
    EXPECT_TRUE(exists(folder.path() + "copied"));
}
