// The folder tree's folder operations in a real window: new folder with its
// name, cut, copy and paste with the tree's own pending state, the tree
// size report, and boxes owned by the tree's form.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "controls/browser/folder_contents_form.h"
#include "controls/browser/folder_tree_pop_up.h"
#include "controls/browser/tree_size.h"
#include "folder_tree_fixture.h"
#include "harness/pump.h"
#include "ui/stdctrls/list_view.h"

using namespace vorn;
using namespace browser_test;

TEST(FolderTreeCopyPaste, ACopiedFolderIsPastedIntoTheSelectedOneAndPasteIsSpent) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("source");
    folder.file("source\\inner.txt", 3);
    folder.folder("target");
    OwnedBoxes boxes;
    selectChild(f, folder, "source");
    f.tree->CopyFolder();
    EXPECT_TRUE(f.tree->FolderPending());
    EXPECT_EQ(f.tree->FileOpIndex(), 0);
    selectChild(f, folder, "target");
    f.tree->PasteFolder();
    EXPECT_TRUE(exists(folder.path() + "target\\source\\inner.txt"));
    EXPECT_TRUE(exists(folder.path() + "source\\inner.txt"));
    // The tree and the list show the target.
    EXPECT_EQ(f.tree->SelectedPath(), folder.path() + "target\\");
    EXPECT_EQ(f.list->Directory(), folder.path() + "target\\");
    EXPECT_NE(childNamed(f.tree->Selected(), "source"), nullptr);
    // Nothing is pending any more: a second paste does nothing.
    EXPECT_FALSE(f.tree->FolderPending());
    EXPECT_EQ(f.tree->FileOpIndex(), -1);
    f.tree->PopUp()->UpdateEnabled();
    EXPECT_FALSE(f.tree->PopUp()->Item(TFolderTreePopUp::kPaste)->Enabled());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(FolderTreeCopyPaste, CutThenPasteMovesTheFolderAndLeavesNothingPending) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("moving");
    folder.file("moving\\keep.jpg", 4);
    folder.folder("home");
    selectChild(f, folder, "moving");
    // By the keys the tree answers: Ctrl+X, then Ctrl+V on the target.
    holdKeys({VK_CONTROL});
    SendMessageW(f.tree->Handle(), WM_KEYUP, 'X', 1 | (1u << 30) | (1u << 31));
    holdKeys({});
    ASSERT_TRUE(f.tree->FolderPending());
    EXPECT_EQ(f.tree->FileOpIndex(), 2);
    selectChild(f, folder, "home");
    holdKeys({VK_CONTROL});
    SendMessageW(f.tree->Handle(), WM_KEYUP, 'V', 1 | (1u << 30) | (1u << 31));
    holdKeys({});
    harness::pumpPending();
    EXPECT_TRUE(exists(folder.path() + "home\\moving\\keep.jpg"));
    EXPECT_FALSE(exists(folder.path() + "moving"));
    EXPECT_FALSE(f.tree->FolderPending());
    EXPECT_EQ(f.tree->FileOpIndex(), -1);
    // A second paste has nothing to move.
    selectChild(f, folder, "home");
    f.tree->PasteFolder();
    EXPECT_TRUE(exists(folder.path() + "home\\moving\\keep.jpg"));
}

TEST(FolderTreeCopyPaste, APasteNeedsACutOrCopyAndNeverLosesAFolder) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("a");
    folder.folder("a\\deeper");
    folder.folder("b");
    OwnedBoxes boxes;
    // Nothing cut or copied: nothing happens.
    selectChild(f, folder, "b");
    f.tree->PasteFolder();
    EXPECT_TRUE(boxes.boxes.empty());

    // Into itself or below itself: refused, nothing moves.
    selectChild(f, folder, "a");
    f.tree->CutFolder();
    f.tree->LocatePath(folder.path() + "a\\deeper");
    f.tree->PasteFolder();
    EXPECT_TRUE(exists(folder.path() + "a\\deeper"));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"File operation failed"});

    // A source gone meanwhile is named, and the target stays as it was.
    selectChild(f, folder, "a");
    f.tree->CopyFolder();
    RemoveDirectoryW(ui::widen(folder.path() + "a\\deeper").c_str());
    RemoveDirectoryW(ui::widen(folder.path() + "a").c_str());
    selectChild(f, folder, "b");
    f.tree->PasteFolder();
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, folder.path() + "anot found");
    EXPECT_FALSE(f.tree->FolderPending());
    // The tree's boxes belong to its form, which is disabled while one shows.
    for (const OwnedBoxes::Box& box : boxes.boxes) EXPECT_EQ(box.owner, f.form->Handle());
}

TEST(FolderTreeNewFolder, TheDefaultNameIsNumberedWhenTakenAndEditedAtOnce) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("place");
    OwnedBoxes boxes(IDNO);
    ui::TTreeNode* place = selectChild(f, folder, "place");
    ASSERT_TRUE(f.tree->NewFolder(place, ""));
    EXPECT_TRUE(exists(folder.path() + "place\\New Folder"));
    EXPECT_EQ(f.tree->Selected()->Text(), "New Folder");
    // Its name is edited at once; the name typed renames it without a question.
    ASSERT_TRUE(f.tree->IsEditing());
    typeAndEnter(f.tree->EditHandle(), "Named");
    harness::pumpPending();
    EXPECT_TRUE(exists(folder.path() + "place\\Named"));
    EXPECT_FALSE(exists(folder.path() + "place\\New Folder"));
    EXPECT_TRUE(boxes.boxes.empty());

    // With "New Folder" taken the next is "New Folder(2)", then "(3)".
    folder.folder("place\\New Folder");
    for (const char* expected : {"New Folder(2)", "New Folder(3)"}) {
        place = selectChild(f, folder, "place");
        ASSERT_TRUE(f.tree->NewFolder(place, ""));
        EXPECT_TRUE(exists(folder.path() + "place\\" + expected)) << expected;
        f.tree->EndEditing(true);
        harness::pumpPending();
    }
    // A name of their own: refused when taken or holding a bad character.
    EXPECT_FALSE(f.tree->NewFolder(selectChild(f, folder, "place"), "Named"));
    EXPECT_FALSE(f.tree->NewFolder(selectChild(f, folder, "place"), "a+b"));
    EXPECT_EQ(boxes.texts(),
              (std::vector<std::string>{"\"Named\" already exists !", "Folder Name contains invalid characters"}));
    // Not on the computer.
    EXPECT_FALSE(f.tree->NewFolder(f.tree->RootNode(), ""));
    EXPECT_EQ(boxes.texts().back(), "ERROR - Can't add drives");
}

TEST(FolderTreeNewFolder, ARenameOfAnotherFolderStillAsks) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("place");
    folder.folder("other");
    OwnedBoxes boxes(IDNO);
    ASSERT_TRUE(f.tree->NewFolder(selectChild(f, folder, "place"), ""));
    // The new folder's edit is left without a name...
    f.tree->EndEditing(true);
    harness::pumpPending();
    // ...so another folder's rename asks as always, and No keeps it.
    ui::TTreeNode* other = selectChild(f, folder, "other");
    ASSERT_TRUE(other->EditText());
    typeAndEnter(f.tree->EditHandle(), "renamed");
    harness::pumpPending();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text.substr(0, 41), "Do you want to rename the selected folder");
    EXPECT_EQ(boxes.boxes[0].owner, f.form->Handle());
    EXPECT_TRUE(exists(folder.path() + "other"));
}

TEST(FolderTreeCopyPaste, TheFolderTheListShowsCanBeRenamedAndMoved) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("shown");
    folder.file("shown\\in.txt", 2);
    folder.folder("elsewhere");
    OwnedBoxes boxes(IDYES);
    f.tree->OpenPath(folder.path());
    // Picked as a user picks it: the list shows the folder, which holds the
    // program's current directory.
    clickAt(f.tree->Handle(), nodeCentre(childNamed(f.tree->Selected(), "shown")));
    ASSERT_EQ(f.list->Directory(), folder.path() + "shown\\");
    ASSERT_TRUE(f.tree->Selected()->EditText());
    typeAndEnter(f.tree->EditHandle(), "renamed");
    harness::pumpPending();
    EXPECT_TRUE(exists(folder.path() + "renamed\\in.txt"));
    EXPECT_EQ(f.list->Directory(), folder.path() + "renamed\\");
    // Cut while shown, pasted elsewhere.
    f.tree->CutFolder();
    selectChild(f, folder, "elsewhere");
    f.tree->PasteFolder();
    EXPECT_TRUE(exists(folder.path() + "elsewhere\\renamed\\in.txt"));
    EXPECT_FALSE(exists(folder.path() + "renamed"));
    ASSERT_EQ(boxes.boxes.size(), 1u);  // the rename's question only
}

TEST(FolderTreeSize, OneFileOfTenBytes) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("sized");
    folder.file("sized\\ten.bin", 10);
    OwnedBoxes boxes;
    selectChild(f, folder, "sized");
    f.tree->ShowTreeSize();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(
        boxes.boxes[0].text,
        "===== TREE SIZE =====\r\rFolder \"sized\"\rand all its Sub-Folders \r =  10 Bytes\r     (i.e. 1.00 KB )");
    EXPECT_EQ(boxes.boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(boxes.boxes[0].owner, f.form->Handle());
}

TEST(FolderTreeSize, NumbersAndUnits) {
    struct Case {
        double bytes;
        const char* bytesText;
        const char* sizeText;
    };
    const Case cases[] = {
        {0, "0 Bytes", "0.00 KB"},
        {1023, "1,023 Bytes", "1.00 KB"},
        {1536, "1,536 Bytes", "1.50 KB"},
        {99999.0 * 1024, "102,398,976 Bytes", "99,999.00 KB"},
        {100000.0 * 1024, "102,400,000 Bytes", "97.66 MB"},
        {5.0 * 1024 * 1024 * 1024, "5,368,709,120 Bytes", "5,120.00 MB"},
    };
    for (const Case& c : cases) {
        TreeSize size;
        size.bytes = c.bytes;
        const std::string report = TreeSizeReport("Drive C:", size);
        EXPECT_EQ(report, std::string("===== TREE SIZE =====\r\rDrive C:\rand all its Sub-Folders \r =  ") +
                              c.bytesText + "\r     (i.e. " + c.sizeText + " )")
            << c.bytes;
    }
}

TEST(FolderTreeSize, LinksAreNotFollowedAndUnreadableFoldersAreNamed) {
    DiskFolder folder;
    folder.folder("real");
    folder.file("real\\data.bin", 100);
    folder.folder("tree");
    folder.file("tree\\own.bin", 7);
    // A link inside the tree to a folder outside it, and one back to the
    // tree itself: neither is counted.
    const std::wstring outward = ui::widen(folder.path() + "tree\\outward");
    const std::wstring loop = ui::widen(folder.path() + "tree\\loop");
    const DWORD flags = SYMBOLIC_LINK_FLAG_DIRECTORY | 0x2 /* unprivileged create */;
    const bool linked = CreateSymbolicLinkW(outward.c_str(), ui::widen(folder.path() + "real").c_str(), flags) &&
                        CreateSymbolicLinkW(loop.c_str(), ui::widen(folder.path() + "tree").c_str(), flags);
    ASSERT_TRUE(linked) << "symbolic links to folders can't be made here";
    const TreeSize measured = MeasureTree(folder.path() + "tree");
    EXPECT_EQ(measured.bytes, 7);
    EXPECT_TRUE(measured.unreadable.empty());
    if (linked) {
        RemoveDirectoryW(outward.c_str());
        RemoveDirectoryW(loop.c_str());
    }

    // A folder that vanished is reported, not counted as empty.
    const TreeSize missing = MeasureTree(folder.path() + "gone");
    EXPECT_EQ(missing.unreadable, std::vector<std::string>{folder.path() + "gone"});
    EXPECT_NE(TreeSizeReport("Folder \"gone\"", missing).find("could not be read:\r" + folder.path() + "gone"),
              std::string::npos);
}

TEST(FolderTreeSize, AFolderGoneSinceItWasShownIsReported) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("brief");
    OwnedBoxes boxes;
    selectChild(f, folder, "brief");
    RemoveDirectoryW(ui::widen(folder.path() + "brief").c_str());
    f.tree->ShowTreeSize();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("Not counted, could not be read:\r" + folder.path() + "brief"),
              std::string::npos)
        << boxes.boxes[0].text;
}

TEST(FolderTreeContents, TheFilesOfTheFolderAreListedAndOKHandsOverTheSelectedOne) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("box");
    folder.file("box\\b.txt");
    folder.file("box\\A.jpg");
    folder.folder("box\\inner");
    std::vector<std::string> picked;
    f.tree->OnFileChange = [&](ui::TObject*, const std::string& file) { picked.push_back(file); };
    selectChild(f, folder, "box");
    f.tree->ShowFolderContents();
    TFolderContentsForm* window = f.tree->ContentsForm();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Caption(), "Files in \" ..\\box \"");
    // Files only, sorted, each with its full path.
    ASSERT_EQ(window->List().Items().Count(), 2);
    EXPECT_EQ(window->List().Items().Item(0)->Caption(), "A.jpg");
    EXPECT_EQ(window->PathOf(1), folder.path() + "box\\b.txt");
    window->List().Items().Item(1)->SetSelected(true);
    window->Finish();
    harness::pumpPending();
    EXPECT_EQ(picked, std::vector<std::string>{folder.path() + "box\\b.txt"});
    EXPECT_EQ(f.tree->SelectedFile(), folder.path() + "box\\b.txt");
    EXPECT_EQ(f.tree->ContentsForm(), nullptr);
    EXPECT_EQ(f.tree->SelectedPath(), folder.path() + "box\\");
}

TEST(FolderTreeDelete, AFolderGoneMeanwhileIsNamedAndASameNameRenameDoesNothing) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("vanishing");
    folder.folder("same");
    OwnedBoxes boxes(IDYES);
    ui::TTreeNode* node = selectChild(f, folder, "vanishing");
    RemoveDirectoryW(ui::widen(folder.path() + "vanishing").c_str());
    f.tree->DeleteFolder(node);
    ASSERT_EQ(boxes.texts(), std::vector<std::string>{folder.path() + "vanishingnot found"});
    EXPECT_EQ(boxes.boxes[0].owner, f.form->Handle());

    ui::TTreeNode* same = selectChild(f, folder, "same");
    ASSERT_TRUE(same->EditText());
    typeAndEnter(f.tree->EditHandle(), "same");
    harness::pumpPending();
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(exists(folder.path() + "same"));
}

TEST(FolderTreeCopyPaste, ACutInTheListLeavesTheTreesPendingCopyACopy) {
    BrowserForm f;
    DiskFolder folder;
    copyAFolderInTheTree(f, folder, "file.txt");
    // The list cuts a file of its own meanwhile.
    f.list->SetDirectory(folder.path());
    f.list->SetSelectedIndex(f.row("file.txt"));
    f.list->CutOrCopySelected(2);
    ASSERT_EQ(f.list->FileOpIndex(), 2);
    EXPECT_EQ(f.tree->FileOpIndex(), 0);
    selectChild(f, folder, "dest");
    f.tree->PasteFolder();
    EXPECT_TRUE(exists(folder.path() + "dest\\copied"));
    EXPECT_TRUE(exists(folder.path() + "copied"));
    EXPECT_TRUE(exists(folder.path() + "file.txt"));
}
