// The folder tree in a real window: the computer and its drives, folders
// read only when their node opens, the folder filter, OpenPath and
// LocatePath along a path, and picks by mouse and keys that move the list.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "browser_fixture.h"
#include "controls/browser/folder_search.h"
#include "controls/browser/shell_paths.h"
#include "harness/pump.h"
#include "harness/wait.h"

using namespace vorn;
using namespace browser_test;

namespace {

// Returns the middle of the node's label rectangle, the text only rather than the whole row, so a
// click there picks the node itself and not its expand button.
POINT labelCentre(const ui::TTreeNode* node) {
    const RECT r = node->DisplayRect(true);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Lists only the children already read into the tree, in the tree's order; a node that has not
// been opened yet gives an empty list even when its folder has sub-folders.
std::vector<std::string> childTexts(const ui::TTreeNode* node) {
    std::vector<std::string> texts;
    for (int i = 0; i < node->Count(); ++i) texts.push_back(node->Item(i)->Text());
    return texts;
}

// Opens `folder` holding one sub-folder `name` in the tree; that sub-folder's node.
ui::TTreeNode* openWithOneFolder(BrowserForm& f, const DiskFolder& folder, const std::string& name) {
    // The sub-folder has to be on disk before OpenPath, because a folder's children are read only
    // when its node opens.
    folder.folder(name);
    f.tree->OpenPath(folder.path());
    // OpenPath leaves the opened folder selected, and with one sub-folder on disk its child 0 is
    // that sub-folder.
    return f.tree->Selected()->Item(0);
}

}  // namespace

TEST(FolderTreeNodes, TheComputerHoldsTheDrivesWithTheirIcons) {
    BrowserForm f;
    ui::TTreeNode* root = f.tree->RootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetNextSibling(), nullptr);
    EXPECT_FALSE(root->Text().empty());
    EXPECT_TRUE(root->Expanded());
    ASSERT_GT(root->Count(), 0);
    bool sawC = false;
    for (int i = 0; i < root->Count(); ++i) {
        ui::TTreeNode* drive = root->Item(i);
        // Every drive caption starts with " (", yet NodePath still gives the bare letter, as the
        // C: check below relies on.
        EXPECT_EQ(drive->Text().substr(0, 2), " (");
        EXPECT_TRUE(drive->HasChildren());
        EXPECT_EQ(drive->Count(), 0);  // nothing read before it opens
        EXPECT_GE(drive->ImageIndex(), 0);
        if (f.tree->NodePath(drive) == "C:") sawC = true;
    }
    EXPECT_TRUE(sawC);
    // The computer node has an empty path, which sets it apart from every drive and folder node.
    EXPECT_EQ(f.tree->NodePath(root), "");
    EXPECT_EQ(f.tree->About(), "Version 2.1.8.6");
}

TEST(FolderTreeNodes, IconsAreAskedOfTheShellWhenANodeIsFirstDrawn) {
    DiskFolder folder;
    folder.folder("inner");
    // The form is built here and shown only later, so OpenPath runs while nothing of the tree is
    // on screen.
    ui::TForm* form = new ui::TForm(nullptr);
    form->SetBounds(40, 40, 300, 420);
    // The form owns the tree, so deleting the form at the end also frees the tree.
    auto* tree = ui::Create<vorn::TFolderTree>(form);
    tree->SetParent(form);
    tree->SetBounds(0, 0, 280, 380);
    tree->OpenPath(folder.path());
    ui::TTreeNode* opened = tree->Selected();
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->Count(), 1);
    // Nothing on screen yet: no node has asked the shell for its icons.
    for (const ui::TTreeNode* node : {tree->RootNode(), tree->RootNode()->Item(0), opened, opened->Item(0)})
        EXPECT_LT(node->ImageIndex(), 0) << node->Text();

    form->Show();
    UpdateWindow(tree->Handle());
    // Icons are set only when a node is drawn, so the paint and its draw notifications must be
    // pumped before the indices are read.
    harness::pumpFor(30);
    const std::string path = tree->NodePath(opened);
    // The closed icon and the selected (open) icon are compared with the shell's small icons for
    // the same path.
    EXPECT_EQ(opened->ImageIndex(), GetSmallIconIndex(path));
    EXPECT_EQ(opened->SelectedIndex(), GetSmallOpenIconIndex(path));
    EXPECT_GE(opened->ImageIndex(), 0);
    EXPECT_EQ(opened->Item(0)->ImageIndex(), GetSmallIconIndex(path + "\\inner"));
    // The computer, scrolled out of view by the deep path, once scrolled back.
    tree->RootNode()->MakeVisible();
    UpdateWindow(tree->Handle());
    // UpdateWindow paints at once, so the root's icon is set without pumping again.
    EXPECT_GE(tree->RootNode()->ImageIndex(), 0);
    delete form;
}

TEST(FolderTreeNodes, FoldersAreReadOnOpeningSortedAndFiltered) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("zeta");
    folder.folder("Alpha");
    folder.folder("Alpha\\inside");
    folder.folder("onlyhidden");
    folder.folder("onlyhidden\\secret", FILE_ATTRIBUTE_HIDDEN);
    folder.file("file.txt");
    // Hidden is not in the filter, so "secret" is never shown and "onlyhidden" counts as having no
    // sub-folder.
    f.tree->SetFolderType(ftReadOnly | ftArchive | ftSystem);
    f.tree->LocatePath(folder.path());
    ui::TTreeNode* node = f.tree->Selected();
    ASSERT_NE(node, nullptr);
    // NodePath may lack the trailing slash and differ in case from folder.path(), hence AddSlash
    // and SameText.
    EXPECT_TRUE(SameText(AddSlash(f.tree->NodePath(node)), folder.path()));
    // Sorted without regard to case, so "Alpha" comes before "onlyhidden" and "zeta"; file.txt is
    // not a folder and is left out.
    EXPECT_EQ(childTexts(node), (std::vector<std::string>{"Alpha", "onlyhidden", "zeta"}));
    // A button only where a shown sub-folder is: the hidden one doesn't count.
    EXPECT_TRUE(node->Item(0)->HasChildren());
    EXPECT_FALSE(node->Item(1)->HasChildren());
    EXPECT_FALSE(node->Item(2)->HasChildren());
    // Alpha shows a button but holds no nodes until Expand reads its folder.
    EXPECT_EQ(node->Item(0)->Count(), 0);
    node->Item(0)->Expand(false);
    EXPECT_EQ(childTexts(node->Item(0)), std::vector<std::string>{"inside"});
    EXPECT_EQ(f.tree->NodePath(node->Item(0)->Item(0)), DelSlash(folder.path()) + "\\Alpha\\inside");
}

TEST(FolderTreePaths, OpenPathSelectsAlongThePathAndListsOnceForTheSamePath) {
    BrowserForm f;
    DiskFolder folder;
    const std::string deep = folder.folder("a");
    folder.folder("a\\b");
    folder.file("a\\b\\pic.jpg");
    std::vector<std::string> changes;
    // Collects every path the tree reports, so the count shows how many times one call moved the
    // list.
    f.tree->OnDirChange = [&](ui::TObject*, const std::string& path) { changes.push_back(path); };

    f.tree->OpenPath(folder.path() + "a\\b");
    // SelectedPath carries a trailing slash, unlike the path given to OpenPath.
    EXPECT_EQ(f.tree->SelectedPath(), folder.path() + "a\\b\\");
    EXPECT_EQ(f.tree->Selected()->Text(), "b");
    EXPECT_TRUE(f.tree->Selected()->Parent()->Expanded());
    EXPECT_EQ(f.list->Directory(), folder.path() + "a\\b\\");
    EXPECT_EQ(f.captions(), (std::vector<std::string>{" Up one level", "pic.jpg"}));
    // One report for the whole walk from the computer down to "b", not one for each level.
    EXPECT_EQ(changes.size(), 1u);

    // The same path in another case acts no more; a missing folder not at all.
    f.list->SetDirectory(deep);
    // The list is first moved to "a", so a second listing of "b" would show as a changed
    // Directory.
    f.tree->OpenPath(UpperAscii(folder.path() + "a\\b\\"));
    EXPECT_EQ(f.list->Directory(), deep);
    EXPECT_EQ(changes.size(), 1u);
    // The missing folder moves neither the list nor the selection.
    f.tree->OpenPath(folder.path() + "missing");
    EXPECT_EQ(f.list->Directory(), deep);
    EXPECT_EQ(f.tree->Selected()->Text(), "b");
}

TEST(FolderTreePaths, LocatePathStopsAtTheLastNodeFoundAndIgnoresBadPaths) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("x");
    f.tree->LocatePath(folder.path() + "x");
    ui::TTreeNode* x = f.tree->Selected();
    ASSERT_NE(x, nullptr);
    const std::string selected = f.tree->SelectedPath();
    int changes = 0;
    f.tree->OnDirChange = [&](ui::TObject*, const std::string&) { ++changes; };
    // An empty path, a letter with no colon, and a missing folder under an existing parent all
    // leave the selection on x.
    for (const std::string& bad : {std::string(), std::string("C"), folder.path() + "nope\\"}) {
        f.tree->LocatePath(bad);
        EXPECT_EQ(f.tree->Selected(), x) << bad;
    }
    // A folder made after its parent node was read isn't in the tree: the
    // walk ends at the parent, and SelectedPath stays.
    folder.folder("x\\new");
    folder.folder("late");
    // "late" exists on disk but was never read into the tree, so the walk stops at the last node
    // it finds.
    f.tree->LocatePath(folder.path() + "late");
    EXPECT_TRUE(SameText(AddSlash(f.tree->NodePath(f.tree->Selected())), folder.path()));
    EXPECT_EQ(f.tree->SelectedPath(), selected);
    // Stopping short fires no OnDirChange and leaves SelectedPath on x.
    EXPECT_EQ(changes, 0);
    // After a reload the tree reads the disk again.
    f.tree->Reload();
    f.tree->LocatePath(folder.path() + "late");
    EXPECT_EQ(f.tree->Selected()->Text(), "late");
    // Once the walk reaches "late", exactly one change is reported.
    EXPECT_EQ(changes, 1);
}

TEST(FolderTreePicks, ClickingANodeListsItAndTheRootListsTheDrives) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("one");
    folder.folder("two");
    folder.file("two\\photo.jpg");
    f.tree->OpenPath(folder.path());
    // Children are sorted, so item 1 is "two".
    ui::TTreeNode* two = f.tree->Selected()->Item(1);
    ASSERT_EQ(two->Text(), "two");
    int listClicks = 0;
    // Counts the list's OnClick; a pick in the tree is expected to fire it exactly once.
    f.list->OnClick = [&](ui::TObject*) { ++listClicks; };
    std::vector<std::string> changes;
    f.tree->OnDirChange = [&](ui::TObject*, const std::string& path) { changes.push_back(path); };

    clickAt(f.tree->Handle(), labelCentre(two));
    EXPECT_EQ(f.tree->Selected(), two);
    EXPECT_EQ(f.tree->SelectedPath(), folder.path() + "two\\");
    EXPECT_EQ(f.list->Directory(), folder.path() + "two\\");
    EXPECT_EQ(f.captions(), (std::vector<std::string>{" Up one level", "photo.jpg"}));
    EXPECT_EQ(listClicks, 1);
    EXPECT_EQ(changes, std::vector<std::string>{folder.path() + "two\\"});

    // The arrow keys move the list along.
    key(f.tree->Handle(), VK_UP);
    EXPECT_EQ(f.tree->Selected()->Text(), "one");
    EXPECT_EQ(f.list->Directory(), folder.path() + "one\\");

    // A click on the root shows the drives.
    f.tree->RootNode()->MakeVisible();
    // After the deep path the root is scrolled away; SetTopItem puts its label at the top of the
    // tree so the click lands on it.
    f.tree->SetTopItem(f.tree->RootNode());
    clickAt(f.tree->Handle(), labelCentre(f.tree->RootNode()));
    // The root has no disk path, so SelectedPath and the list both use "My Computer".
    EXPECT_EQ(f.tree->SelectedPath(), "My Computer");
    EXPECT_EQ(f.list->Directory(), "My Computer");
}

TEST(FolderTreePicks, TheExpandButtonChangesNothingInTheList) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("holder");
    folder.folder("holder\\child");
    f.tree->OpenPath(folder.path());
    ui::TTreeNode* holder = f.tree->Selected()->Item(0);
    const std::string listed = f.list->Directory();
    const RECT label = holder->DisplayRect(true);
    // The button sits in the indent left of the icon.
    const POINT button{label.left - 16 - f.tree->Indent() / 2, (label.top + label.bottom) / 2};
    // The hit test is checked first, so a wrong guess at where the button sits fails here rather
    // than as a misleading click.
    ASSERT_TRUE(f.tree->GetHitTestInfoAt(button.x, button.y) & ui::htOnButton);
    clickAt(f.tree->Handle(), button);
    EXPECT_TRUE(holder->Expanded());
    EXPECT_EQ(f.list->Directory(), listed);
}

TEST(FolderTreeLinks, LinkingFromEitherSideAndForgettingADestroyedPartner) {
    ui::TForm form(nullptr);
    auto* list = ui::Create<TFileListView>(&form);
    auto* tree = ui::Create<TFolderTree>(&form);
    // Linking from the tree also sets the list's side, and the two lines below show that linking
    // from the list sets the tree's side.
    tree->SetFileList(list);
    EXPECT_EQ(list->DirTree(), tree);
    list->SetDirTree(nullptr);
    EXPECT_EQ(tree->FileList(), nullptr);
    list->SetDirTree(tree);
    EXPECT_EQ(tree->FileList(), list);
    delete list;
    // Deleting the list clears the tree's link, so the tree holds no dangling pointer.
    EXPECT_EQ(tree->FileList(), nullptr);
    DiskFolder folder;
    tree->OpenPath(folder.path());  // no list to move: no harm
    EXPECT_TRUE(SameText(tree->SelectedPath(), folder.path()));
}

TEST(FolderTreeShellNews, AFolderMadeElsewhereAppearsInTheTreeAndTheList) {
    BrowserForm f;
    DiskFolder folder;
    folder.folder("old");
    f.tree->OpenPath(folder.path());
    ASSERT_EQ(childTexts(f.tree->Selected()), std::vector<std::string>{"old"});
    const std::string made = folder.folder("made");
    // Tells the shell a folder was made, giving the path without its trailing slash; SHCNF_FLUSH
    // makes the call wait until the notice has been handed on.
    SHChangeNotify(SHCNE_MKDIR, SHCNF_PATHW | SHCNF_FLUSH, ui::widen(DelSlash(made)).c_str(), nullptr);
    // The notice reaches the tree through messages, so the test polls until the new child shows,
    // up to the given limit.
    WAIT_UNTIL(f.tree->Selected() && f.tree->Selected()->Count() == 2, 3000);
    EXPECT_EQ(childTexts(f.tree->Selected()), (std::vector<std::string>{"made", "old"}));
    EXPECT_TRUE(SameText(f.tree->SelectedPath(), folder.path()));
    // The list, still on the same folder, is filled again and shows the new folder as well.
    EXPECT_EQ(f.captions(), (std::vector<std::string>{" Up one level", "made", "old"}));
}

TEST(FolderTreeRename, AFolderIsRenamedAfterTheUserAgrees) {
    BrowserForm f;
    DiskFolder folder;
    ui::TTreeNode* node = openWithOneFolder(f, folder, "first");
    // The first answer is No, so the question is asked and then nothing on disk or in the tree
    // changes.
    MessageBoxRecorder boxes(IDNO);
    ASSERT_TRUE(node->EditText());
    typeAndEnter(f.tree->EditHandle(), "second");
    // The question names both the old and the new name, with its lines split by "\r".
    EXPECT_EQ(boxes.texts, std::vector<std::string>{
                               "Do you want to rename the selected folder\r\r    From  : first\r    To     : second"});
    EXPECT_TRUE(exists(folder.path() + "first"));
    EXPECT_EQ(node->Text(), "first");

    boxes.answer = IDYES;
    ASSERT_TRUE(node->EditText());
    typeAndEnter(f.tree->EditHandle(), "second");
    EXPECT_TRUE(exists(folder.path() + "second"));
    EXPECT_FALSE(exists(folder.path() + "first"));
    EXPECT_EQ(f.tree->Selected()->Text(), "second");
    // The node is renamed and selected, and the list moves to the folder under its new name.
    EXPECT_EQ(f.list->Directory(), folder.path() + "second\\");
}

TEST(FolderTreeRename, BadNamesAreRefusedAndDrivesCantBeEdited) {
    BrowserForm f;
    DiskFolder folder;
    ui::TTreeNode* node = openWithOneFolder(f, folder, "keep");
    MessageBoxRecorder boxes(IDYES);
    // Each name holds a character that makes the tree show an error box.
    for (const char* bad : {"a:b", "x,y", "semi;colon", "plus+"}) {
        ASSERT_TRUE(node->EditText());
        typeAndEnter(f.tree->EditHandle(), bad);
        EXPECT_TRUE(exists(folder.path() + "keep")) << bad;
        EXPECT_EQ(node->Text(), "keep");
    }
    // Four error boxes and no question: a bad name is refused before the user is asked to confirm.
    ASSERT_EQ(boxes.texts.size(), 4u);
    EXPECT_EQ(boxes.texts[0], "Error - Invalid Directory Name\ra:b");
    // EditText fails on the computer node and on a drive, so neither can be renamed.
    EXPECT_FALSE(f.tree->RootNode()->EditText());
    EXPECT_FALSE(f.tree->RootNode()->Item(0)->EditText());
}

TEST(FolderTreeLinks, ControlsLoadedWithTheirFormListWhenTheLoadEnds) {
    ui::TForm form(nullptr);
    // The form and both controls are put in loading state before they are linked and given a
    // directory.
    form.BeginLoading();
    auto* list = ui::Create<TFileListView>(&form);
    auto* tree = ui::Create<TFolderTree>(&form);
    list->BeginLoading();
    tree->BeginLoading();
    list->SetDirTree(tree);
    DiskFolder folder;
    folder.file("waiting.jpg");
    // While loading, a directory is only taken, not read.
    list->SetDirectory(folder.path());
    auto listed = [&] {
        for (int i = 0; i < list->ItemCount(); ++i)
            if (list->ItemCaption(i) == "waiting.jpg") return true;
        return false;
    };
    EXPECT_EQ(list->Directory(), folder.path());
    EXPECT_FALSE(listed());
    // The tree's nodes are cleared while loading, so the checks below show the root and drives
    // being built when the load ends.
    tree->Items().Clear();
    // Only the form's loading is ended here, yet the list is read and the tree's root is built and
    // opened.
    form.EndLoading();
    EXPECT_TRUE(listed());
    ASSERT_NE(tree->RootNode(), nullptr);
    EXPECT_TRUE(tree->RootNode()->Expanded());
    EXPECT_GT(tree->RootNode()->Count(), 0);
}

TEST(FolderTreeRename, TheRenameRunsAfterTheTreeViewIsDoneWithTheEdit) {
    BrowserForm f;
    DiskFolder folder;
    ui::TTreeNode* node = openWithOneFolder(f, folder, "before");
    ASSERT_TRUE(node->EditText());
    HWND edit = f.tree->EditHandle();
    ASSERT_NE(edit, nullptr);
    // Asked from inside the rename: by then the tree-view has ended the edit
    // and dropped its edit box, so the tree can be rebuilt under nothing.
    bool editGone = false, editing = true;
    MessageBoxRecorder boxes(IDYES);
    // Replaces the recorder's box function so that each question also records whether the edit box
    // is still a window and whether the tree still counts as editing.
    ui::SetMessageBoxFunction([&](HWND, const std::string& text, const std::string&, UINT) {
        boxes.texts.push_back(text);
        editGone = !IsWindow(edit);
        editing = f.tree->IsEditing();
        return IDYES;
    });
    typeAndEnter(edit, "after");
    // The rename runs after the tree-view is done with the edit, so pending messages must be
    // pumped before the disk is checked.
    harness::pumpPending();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(editGone);
    EXPECT_FALSE(editing);
    EXPECT_TRUE(exists(folder.path() + "after"));
    EXPECT_EQ(f.tree->Selected()->Text(), "after");
}

TEST(FolderTreeNodes, FolderSearchesKeepTheSystemsErrorBoxesAway) {
    DiskFolder folder;
    folder.file("one.txt");
    // Clears the process error mode and keeps the old one, so the mode seen inside the search can
    // only come from ForEachEntry.
    const UINT before = SetErrorMode(0);
    std::vector<UINT> modes;
    const bool read = ForEachEntry(folder.path(), [&](const WIN32_FIND_DATAW&) {
        // SetErrorMode has no getter: setting 0 returns the current mode, which is then put
        // straight back.
        const UINT mode = SetErrorMode(0);
        SetErrorMode(mode);
        modes.push_back(mode);
        return true;
    });
    const UINT after = SetErrorMode(before);
    EXPECT_TRUE(read);
    ASSERT_FALSE(modes.empty());
    for (UINT mode : modes) EXPECT_TRUE(mode & SEM_FAILCRITICALERRORS);
    // The mode returned when the old one is restored is the one ForEachEntry left behind: 0 means
    // it put back the cleared mode it found.
    EXPECT_EQ(after, 0u);
    // A folder that is not there can not be read.
    EXPECT_FALSE(ForEachEntry(folder.path() + "missing", [](const WIN32_FIND_DATAW&) { return true; }));
}
