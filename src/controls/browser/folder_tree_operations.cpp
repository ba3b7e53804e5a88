// The folder tree's operations on folders: new, delete, cut, copy and
// paste, the tree size, the folder's files, network drives and properties.
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <winnetwk.h>

#include "controls/browser/file_list_view.h"
#include "controls/browser/file_operations.h"
#include "controls/browser/folder_contents_form.h"
#include "controls/browser/folder_tree.h"
#include "controls/browser/net_path_dlg.h"
#include "controls/browser/network_drive.h"
#include "controls/browser/shell_paths.h"
#include "controls/browser/texts/browser_texts.h"
#include "controls/browser/tree_size.h"
#include "ui/core/seams.h"
#include "ui/core/text.h"
#include "ui/forms/application.h"

namespace vorn {

namespace {

// True for a file as well as a folder, so a default new-folder name never lands on a name a file
// already holds.
bool pathExists(const std::string& path) {
    return GetFileAttributesW(ui::widen(DelSlash(path)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool TFolderTree::IsSameOrInside(const std::string& path, const std::string& folder) {
    // Both sides get a trailing slash before the prefix test, so "C:\Foobar" isn't counted inside
    // "C:\Foo": "C:\FOOBAR\" doesn't start with "C:\FOO\", while "C:\Foo\Bar" gives "C:\FOO\BAR\",
    // which does.
    const std::string inner = UpperAscii(AddSlash(path));
    const std::string outer = UpperAscii(AddSlash(folder));
    return !outer.empty() && inner.compare(0, outer.size(), outer) == 0;
}

void TFolderTree::LeaveFolder(const std::string& folder) {
    wchar_t current[MAX_PATH + 1] = {};
    // A result above MAX_PATH is the size the buffer would need, not a path, so the current
    // directory is then left where it is.
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, current);
    if (length == 0 || length > MAX_PATH || !IsSameOrInside(ui::narrow(current), folder)) return;
    const std::string trimmed = DelSlash(folder);
    // The parent keeps its slash: "C:\A\B\" is trimmed to "C:\A\B" and cut after the last
    // backslash to "C:\A\".
    SetCurrentDirectoryW(ui::widen(trimmed.substr(0, trimmed.find_last_of('\\') + 1)).c_str());
}

// --- new and delete ---

bool TFolderTree::NewFolder(ui::TTreeNode* node, const std::string& requested) {
    if (!node) return false;
    if (node->Level() == 0) {
        Box(BrowserMessage(txCantAddDrives), MB_OK | MB_ICONERROR);
        return false;
    }
    const std::string parent = AddSlash(NodePath(node));
    const bool byDefault = requested.empty();
    std::string name = requested;
    // With "New Folder" and "New Folder(2)" taken, the loop tries "(2)" and then settles on "New
    // Folder(3)". The base text follows the language of the browser's messages.
    if (byDefault) {
        // A second new folder gets the next free number rather than nothing.
        const std::string base = BrowserMessage(txNewFolderName);
        name = base;
        for (int n = 2; pathExists(parent + name); ++n) name = base + "(" + std::to_string(n) + ")";
    }
    // Checked after numbering too, since the base name comes from the message texts.
    if (name.find_first_of(kInvalidFolderChars) != std::string::npos) {
        MessageBeep(MB_ICONHAND);
        Box(BrowserMessage(txInvalidFolderChars), MB_OK | MB_ICONERROR);
        return false;
    }
    const std::string path = parent + name;
    // A named folder that already exists is a quiet failure. A default name can't be taken here
    // because the loop chose a free one.
    if (!byDefault && FileDirExists(path)) return false;
    if (!CreateDirectoryW(ui::widen(path).c_str(), nullptr)) {
        Box(BrowserMessage(txCantCreateFolderIn, {name, parent}), MB_OK | MB_ICONERROR);
        return false;
    }
    // The list stays on the parent, where the new folder now shows: it
    // would hold the folder as the current directory, which can't be renamed.
    Items().BeginUpdate();
    // The tree is rebuilt, so the node passed in is stale from here on. EndUpdate is paired on
    // both paths so a throw can't leave the tree frozen.
    try {
        Reload();
        LocatePath(AddSlash(path));
    } catch (...) {
        Items().EndUpdate();
        throw;
    }
    Items().EndUpdate();
    if (fileList_) fileList_->Refresh();
    // The name is edited only when LocatePath landed on the new node. Remembering the path lets
    // Edit rename it without asking.
    if (byDefault && Selected() && SameText(AddSlash(NodePath(Selected())), AddSlash(path))) {
        newFolderPath_ = path;
        Selected()->EditText();
    }
    return true;
}

void TFolderTree::DeleteFolder(ui::TTreeNode* node) {
    // Level 0 is the computer and level 1 a drive, and neither can be deleted.
    if (!node || node->Level() <= 1) return;
    ui::THourGlass hourGlass;
    // Copied: the shell's boxes run messages, and a shell notice may rebuild
    // the tree under the node meanwhile.
    const std::string path = NodePath(node);
    if (path.empty()) return;
    if (!FolderExists(path)) {
        MessageBeep(MB_ICONHAND);
        Box(BrowserMessage(txNotFound, {path}), MB_OK | MB_ICONERROR);
        return;
    }
    // From "C:\A\B" this gives "C:\A\", which the tree shows once the folder is gone.
    const std::string parent = path.substr(0, path.find_last_of('\\') + 1);
    LeaveFolder(path);
    // The shell asks and reports itself; a folder still there was kept.
    if (!DoFileOperation(FO_DELETE, DelSlash(path), "") || FolderExists(path)) return;
    ShowAfterChange(parent);
}

// --- cut, copy and paste ---

void TFolderTree::CutFolder() {
    // Cleared first, so a cut that fails its checks also drops any earlier pending cut or copy.
    fileOpIndex_ = -1;
    folderPending_ = false;
    // Only folders: a drive or the computer can't be moved.
    if (!Selected() || Selected()->Level() < 2 || selectedPath_.empty()) return;
    sourceFolder_ = selectedPath_;
    fileOpIndex_ = 2;
    folderPending_ = true;
}

void TFolderTree::CopyFolder() {
    CutFolder();
    // Runs cut's checks and then turns a pending move (2) into a copy (0).
    if (folderPending_) fileOpIndex_ = 0;
}

void TFolderTree::PasteFolder() {
    if (!Selected() || selectedPath_.empty() || IsMyComputer(selectedPath_) || !folderPending_ || fileOpIndex_ < 0 ||
        sourceFolder_.empty())
        return;
    const std::string target = AddSlash(selectedPath_);
    const std::string source = DelSlash(sourceFolder_);
    const int operation = fileOpIndex_;
    // Whatever happens next, the paste is spent: a second one needs a new
    // cut or copy.
    folderPending_ = false;
    fileOpIndex_ = -1;
    if (!FolderExists(source)) {
        MessageBeep(MB_ICONHAND);
        Box(BrowserMessage(txNotFound, {source}), MB_OK | MB_ICONERROR);
        return;
    }
    // Into itself or below itself the shell would copy for ever, or move
    // the folder into nowhere.
    if (IsSameOrInside(target, source)) {
        Box(BrowserMessage(txOperationFailed), MB_OK | MB_ICONERROR);
        return;
    }
    ui::THourGlass hourGlass;
    // Only a move takes the folder away, so only a move needs the current directory out of it.
    if (operation == 2) LeaveFolder(source);
    if (DoFileOperation(FileOpTable[operation], source, target))
        ShowAfterChange(target);
    else
        Box(BrowserMessage(txOperationFailed), MB_OK | MB_ICONERROR);
}

// After Reload the old nodes are gone, so the position is found again by path. The list then
// follows the SelectedPath that LocatePath left.
void TFolderTree::ShowAfterChange(const std::string& folder) {
    Items().BeginUpdate();
    try {
        Reload();
        LocatePath(folder);
    } catch (...) {
        Items().EndUpdate();
        throw;
    }
    Items().EndUpdate();
    if (fileList_ && !selectedPath_.empty()) {
        fileList_->SetDirectory(selectedPath_);
        fileList_->Refresh();
    }
}

void TFolderTree::ControlKey(WORD key) {
    switch (key) {
        case 'N':
            NewFolder(Selected(), "");
            break;
        case 'C':
            CopyFolder();
            break;
        case 'X':
            CutFolder();
            break;
        case 'V':
            // From the keyboard a paste goes only into a folder, not a drive. PasteFolder on its
            // own also accepts a drive.
            if (Selected() && Selected()->Level() > 1) PasteFolder();
            break;
        default:
            break;
    }
}

// --- reports ---

void TFolderTree::ShowTreeSize() {
    ui::TTreeNode* node = Selected();
    if (!node || node->Level() < 1) return;
    const std::string path = NodePath(node);
    const std::string subject = node->Level() == 1 ? BrowserMessage(txTreeSizeDrive, {path})
                                                   : BrowserMessage(txTreeSizeFolder, {LastPathComponent(path)});
    TreeSize size;
    {
        ui::THourGlass hourGlass;
        size = MeasureTree(path);
    }
    Box(TreeSizeReport(subject, size), MB_OK | MB_ICONINFORMATION);
}

void TFolderTree::ShowFolderContents() {
    ui::TTreeNode* node = Selected();
    if (!node || node->Level() < 1) return;
    const std::string folder = AddSlash(NodePath(node));
    std::string suffix;
    if (node->Level() == 1)
        suffix = "\" " + folder.substr(0, 1) + ":\\ \"";
    else
        suffix = "\" ..\\" + LastPathComponent(folder) + " \"";
    if (RootNode()) RootNode()->Collapse(true);
    auto* form = new TFolderContentsForm(this, folder, suffix);
    SetContentsForm(form);
    // The folder is captured by value, so the tree returns to it whichever node is selected when
    // the window closes. An empty file leaves OnFileChange unfired.
    form->OnDone = [this, folder](const std::string& file) {
        selectedFile_ = file;
        if (!file.empty()) ui::fire(OnFileChange, this, selectedFile_);
        LocatePath(folder);
    };
    form->ShowOver(*this);
}

void TFolderTree::SetContentsForm(TFolderContentsForm* form) {
    if (contentsForm_ == form) return;
    // One window at a time: the one open goes.
    if (contentsForm_) {
        TFolderContentsForm* previous = contentsForm_;
        // Cleared before the delete, so the free notification the delete sends finds nothing left
        // to clear.
        contentsForm_ = nullptr;
        previous->RemoveFreeNotification(this);
        delete previous;
    }
    contentsForm_ = form;
    // The free notification tells the tree when the form goes, so contentsForm_ doesn't outlive
    // the window.
    if (form) form->FreeNotification(this);
}

// --- network drives and properties ---

void TFolderTree::MapNetworkDrive() {
    if (!netPathDlg_->Execute()) return;
    const HWND owner = BrowserBoxOwner();
    // The mapped drive is shown only when the mapping reports NO_ERROR.
    if (vorn::MapNetworkDrive(owner, netPathDlg_->Drive(), netPathDlg_->Path(), true, netPathDlg_->Remember()) !=
        NO_ERROR)
        return;
    Reload();
    ui::TTreeNode* root = RootNode();
    if (!root) return;
    root->Expand(false);
    if (root->Count() == 0) return;
    // The new drive is taken to be the root's last child, and it becomes the selection and the
    // list's folder.
    ui::TTreeNode* drive = root->Item(root->Count() - 1);
    SetSelected(drive);
    selectedPath_ = AddSlash(NodePath(drive));
    if (fileList_) fileList_->SetDirectory(selectedPath_);
}

void TFolderTree::DisconnectNetworkDrive() {
    // Any result other than NO_ERROR leaves the tree and list as they are.
    if (WNetDisconnectDialog(BrowserBoxOwner(), RESOURCETYPE_DISK) != NO_ERROR) return;
    Reload();
    ui::TTreeNode* root = RootNode();
    if (!root) return;
    if (!root->Expanded()) root->Expand(false);
    SetSelected(root);
    // The selected node may have gone with the drive, so the tree falls back to the computer.
    selectedPath_ = kMyComputer;
    if (fileList_) {
        fileList_->SetDirectory(kMyComputer);
        fileList_->Refresh();
    }
}

void TFolderTree::ShowFolderProperties() {
    // Nothing happens without a selected node and a path.
    if (Selected() && !selectedPath_.empty()) ShowProperties(selectedPath_);
}

}  // namespace vorn
