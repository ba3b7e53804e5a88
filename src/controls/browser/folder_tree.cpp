/*
 * Runs an editable folder tree that starts at the computer, lists drives and folders filtered by
 * their attributes, and keeps a linked file list on the folder the user picks. Clicks and arrow
 * keys go through TakeSelectedPath, which turns the selected node into selectedPath_. ReportPick
 * then either turns back from a removable drive without a disk, or fires OnDirChange and moves the
 * list. A shell change watch rebuilds the tree and finds the selected path again. A rename in
 * place is recorded in Edit and carried out by RenameEdited, once a message posted after the
 * tree-view's notification arrives.
 */
#include "controls/browser/folder_tree.h"

#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlobj.h>
#include <windowsx.h>

#include <utility>
#include <vector>

#include "controls/browser/component_link.h"
#include "controls/browser/file_list_view.h"
#include "controls/browser/file_operations.h"
#include "controls/browser/folder_contents_form.h"
#include "controls/browser/folder_search.h"
#include "controls/browser/folder_tree_pop_up.h"
#include "controls/browser/net_path_dlg.h"
#include "controls/browser/shell_change_watch.h"
#include "controls/browser/shell_paths.h"
#include "controls/browser/texts/browser_texts.h"
#include "ui/controls/window_update_lock.h"
#include "ui/core/seams.h"
#include "ui/core/text.h"
#include "ui/forms/application.h"
#include "ui/graphics/image_list.h"
#include "ui/stdctrls/button.h"

namespace vorn {

namespace {

// A folder is listed only when each attribute it has (read-only, hidden, system, archive) is
// allowed in folderType. For example, a hidden archive folder is left out when folderType holds
// ftArchive alone. The . and .. entries are never listed.
bool isListedFolder(const WIN32_FIND_DATAW& data, TFileType folderType) {
    const DWORD attributes = data.dwFileAttributes;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") return false;
    if ((attributes & FILE_ATTRIBUTE_READONLY) && !(folderType & ftReadOnly)) return false;
    if ((attributes & FILE_ATTRIBUTE_HIDDEN) && !(folderType & ftHidden)) return false;
    if ((attributes & FILE_ATTRIBUTE_SYSTEM) && !(folderType & ftSystem)) return false;
    if ((attributes & FILE_ATTRIBUTE_ARCHIVE) && !(folderType & ftArchive)) return false;
    return true;
}

// Posted to the tree when a label edit ended with a text: the rename runs
// once the tree-view has returned from its end-of-edit notification.
constexpr UINT kRenameEditedMessage = WM_APP + 0x21;

}  // namespace

TFolderTree::TFolderTree(ui::TComponent* owner) : TCustomFolderTree(owner) {
    SetBounds(0, 0, 180, 120);
    SetReadOnly(false);
    SetHideSelection(false);
    SetDragMode(ui::dmManual);
    shellWatch_ =
        std::make_unique<ShellChangeWatch>(ShellChangeWatch::kFolderAndDriveEvents, [this] { ShellChanged(); });
    CreatePopUp();
    netPathDlg_ = ui::Create<TNetPathDlg>(this);
    // While loading, Loaded does the first read instead, once the stored properties are in.
    if (!Loading()) {
        Reload();
        RootNode()->Expand(false);
    }
}

TFolderTree::~TFolderTree() {
    SetFileList(nullptr);
    delete contentsForm_;
    DestroyPopUp();
}

void TFolderTree::CreatePopUp() {
    // The menu belongs to the tree's form, as the form's other menus do.
    popUp_ = new TFolderTreePopUp(Owner() ? Owner() : this, this);
    // The tree is told when the menu is freed elsewhere, so Notification can drop popUp_.
    popUp_->FreeNotification(this);
    SetPopupMenu(popUp_);
}

void TFolderTree::DestroyPopUp() {
    if (!popUp_) return;
    // The notice is removed and popUp_ is cleared before the delete, so deleting the menu here
    // doesn't come back through Notification.
    popUp_->RemoveFreeNotification(this);
    TFolderTreePopUp* menu = popUp_;
    popUp_ = nullptr;
    SetPopupMenu(nullptr);
    delete menu;
}

void TFolderTree::SetLanguage(TLanguage language) {
    if (language_ == language) return;
    language_ = language;
    LoadBrowserMessages(language);
    // The menu is made again with the captions of the language.
    DestroyPopUp();
    CreatePopUp();
    // CreatePopUp attached the new menu, so the flag is set to match, whatever SetPopUpMenuEnabled
    // chose before.
    popUpMenuEnabled_ = true;
}

void TFolderTree::Loaded() {
    ui::TTreeView::Loaded();
    Reload();
    RootNode()->Expand(false);
}

void TFolderTree::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TTreeView::Notification(component, operation);
    if (operation != ui::opRemove) return;
    if (component == fileList_) fileList_ = nullptr;
    if (component == popUp_) popUp_ = nullptr;
    if (component == contentsForm_) contentsForm_ = nullptr;
}

void TFolderTree::SetPopUpMenuEnabled(bool value) {
    popUpMenuEnabled_ = value;
    SetPopupMenu(value ? popUp_ : nullptr);
}

int TFolderTree::Box(const std::string& text, UINT flags) const {
    ui::TForm* form = ui::TButton::ParentForm(this);
    HWND owner = form && form->HandleAllocated() ? form->Handle() : nullptr;
    return ui::ShowMessageBox(owner, text, ui::ApplicationTitle(), flags);
}

// --- links ---

void TFolderTree::LinkList(TFileListView* list) { RepointLink(this, fileList_, list); }

void TFolderTree::SetFileList(TFileListView* list) {
    if (fileList_ == list) return;
    TFileListView* previous = fileList_;
    LinkList(list);
    // The old list is unlinked only if it still points back to this tree, so a list already moved
    // to another tree keeps that link.
    if (previous && previous->DirTree() == this) previous->LinkTree(nullptr);
    if (list) list->LinkTree(this);
}

// --- nodes ---

bool TFolderTree::IsListedFolder(const WIN32_FIND_DATAW& data) const { return isListedFolder(data, folderType_); }

// --- paths ---

void TFolderTree::SetSelectedPath(const std::string& path) {
    if (!SameText(path, selectedPath_)) selectedPath_ = path;
}

void TFolderTree::OpenPath(const std::string& path) {
    // An empty path is skipped, and so is one already opened, compared with a trailing backslash
    // and in any case.
    if (path.empty() || SameText(AddSlash(path), openedPath_)) return;
    const std::string folder = AddSlash(path);
    if (!FolderExists(folder)) return;
    // The path is recorded before the tree is searched, so a later OpenPath of the same folder
    // does nothing even when LocatePath could not reach it.
    openedPath_ = folder;
    LocatePath(folder);
    if (fileList_) fileList_->SetDirectory(folder);
}

void TFolderTree::LocatePath(const std::string& path) {
    if (path.size() <= 1 || !FolderExists(path)) return;
    const std::string folder = AddSlash(path);
    bool complete = false;
    // SelectAlong sets complete only when it reached the end of the path. Otherwise neither the
    // stored path nor OnDirChange changes.
    SelectAlong(folder, complete);
    if (!complete) return;
    SetSelectedPath(folder);
    ui::fire(OnDirChange, this, selectedPath_);
}

void TFolderTree::ShowComputer() {
    ui::TTreeNode* node = Selected();
    // No OnDirChange is fired and the list isn't told here.
    if (node && node->Expanded()) node->Collapse(false);
    if (RootNode()) SetSelected(RootNode());
    selectedPath_ = kMyComputer;
}

void TFolderTree::ShellChanged() {
    // Locked rather than only held from repainting: the rebuild moves the
    // scroll position and the selection, which would flicker.
    ui::WindowUpdateLock lock(HandleAllocated() ? Handle() : nullptr);
    Reload();
    if (RootNode() && !RootNode()->Expanded()) RootNode()->Expand(false);
    if (!selectedPath_.empty()) LocatePath(selectedPath_);
    if (fileList_) {
        // The list reads its folder again even when the folder was not found in the rebuilt tree.
        fileList_->SetDirectory(selectedPath_);
        fileList_->Refresh();
    }
}

// --- renaming in place ---

bool TFolderTree::CanEdit(ui::TTreeNode* node) {
    // Level 0 is the computer and level 1 the drives (ReportPick reads a drive letter from a
    // level-1 path), so only folders at level 2 and deeper can be renamed.
    if (ReadOnly() || !node || node->Level() < 2 || !node->Parent()) return false;
    return ui::TTreeView::CanEdit(node);
}

void TFolderTree::Edit(ui::TTreeNode* node, std::string& text) {
    ui::TTreeView::Edit(node, text);
    // The rename is only recorded here. WndProc posts kRenameEditedMessage after the notification,
    // and RenameEdited does the work.
    renamePending_ = true;
    renameLevel_ = node->Level();
    renamePath_ = NodePath(node);
    renameText_ = text;
    // The node keeps its text: the tree rebuilt after the rename shows the new name.
    text = node->Text();
}

void TFolderTree::RenameEdited() {
    renamePending_ = false;
    // newFolderPath_ is read and cleared whatever follows, so it applies only to this one rename.
    const std::string newFolder = std::exchange(newFolderPath_, std::string());
    if (renameLevel_ < 2) return;
    const std::string name = renameText_;
    const std::string oldPath = renamePath_;
    // An empty name only beeps. A name holding an invalid character beeps and is also named in an
    // error box.
    if (name.empty() || name.find_first_of(kInvalidFolderChars) != std::string::npos) {
        MessageBeep(MB_ICONHAND);
        if (!name.empty()) Box(BrowserMessage(txInvalidFolderName, {name}), MB_OK | MB_ICONERROR);
        return;
    }
    const std::string oldName = LastPathComponent(oldPath);
    // The same name again renames nothing (a change of case still does).
    if (name == oldName) return;
    // The parent part is kept up to its last backslash: C:\Data\Old renamed to New becomes
    // C:\Data\New.
    const std::string newPath = oldPath.substr(0, oldPath.find_last_of('\\') + 1) + name;
    const std::string question = BrowserMessage(txConfirmRenameFolder, {oldName, name});
    // No confirmation is asked when the folder being renamed is the one newFolderPath_ held.
    // Otherwise any answer but Yes cancels.
    if (!SameText(newFolder, oldPath) && Box(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    ui::THourGlass hourGlass;
    Items().BeginUpdate();
    try {
        LeaveFolder(oldPath);
        // Only a rename that ran and wasn't aborted rebuilds the tree and moves to the new path.
        // Otherwise the tree stays as it was.
        if (DoFileOperation(FO_RENAME, oldPath, newPath)) {
            Reload();
            LocatePath(newPath);
            if (fileList_) fileList_->SetDirectory(newPath);
        }
    } catch (...) {
        // EndUpdate runs on the way out here too, so an exception doesn't leave the tree held from
        // updating; the exception then goes on.
        Items().EndUpdate();
        throw;
    }
    Items().EndUpdate();
}

// --- the user's picks ---

void TFolderTree::TakeSelectedPath() {
    ui::TTreeNode* node = Selected();
    if (!node) return;
    if (node->Level() == 0) {
        if (node->Count() == 0) AddDrives();
        selectedPath_ = kMyComputer;
    } else {
        selectedPath_ = AddSlash(NodePath(node));
    }
}

void TFolderTree::ReportPick(const std::string& previous) {
    ui::TTreeNode* node = Selected();
    if (node && node->Level() == 1) {
        const char letter = selectedPath_[0];
        const UINT type = DriveType(letter);
        // A removable or CD drive with no disk turns the pick back. The computer is reselected if
        // it was the previous pick, else the previous folder is located again. selectedPath_
        // returns to its old value, and no OnDirChange is fired for the drive.
        if ((type == DRIVE_REMOVABLE || type == DRIVE_CDROM) && !DiskInDrive(letter, true)) {
            if (IsMyComputer(previous) && RootNode())
                SetSelected(RootNode());
            else
                LocatePath(previous);
            selectedPath_ = previous;
            return;
        }
    }
    ui::fire(OnDirChange, this, selectedPath_);
    if (fileList_ && !selectedPath_.empty()) {
        fileList_->SetDirectory(selectedPath_);
        fileList_->Click();
    }
}

void TFolderTree::PickAt(int x, int y) {
    // Kept before the pick, so ReportPick can turn back to it.
    const std::string previous = selectedPath_;
    // Only a hit on the label or the icon picks. A click elsewhere on the row leaves selectedPath_
    // as it was.
    if (!(GetHitTestInfoAt(x, y) & (ui::htOnLabel | ui::htOnIcon))) return;
    ui::TTreeNode* node = GetNodeAt(x, y);
    if (!node) return;
    SetSelected(node);
    TakeSelectedPath();
    ReportPick(previous);
}

void TFolderTree::WndProc(ui::TMessage& message) {
    switch (message.Msg) {
        case WM_LBUTTONDOWN: {
            // The tree-view selects the node in its own handling (and on
            // Windows waits there to tell a click from a drag); the pick is
            // reported after it.
            ui::TTreeView::WndProc(message);
            const int x = GET_X_LPARAM(message.LParam), y = GET_Y_LPARAM(message.LParam);
            PickAt(x, y);
            StartFolderDrag(x, y, (message.WParam & MK_CONTROL) != 0);
            return;
        }
        case ui::CN_BASE + WM_NOTIFY:
            ui::TTreeView::WndProc(message);
            // The rename rebuilds the tree, which the tree-view must not meet
            // while it is still inside its end-of-edit notification.
            if (renamePending_ && HandleAllocated()) PostMessageW(Handle(), kRenameEditedMessage, 0, 0);
            return;
        case kRenameEditedMessage:
            // Checked again, because each notification while a rename is pending posts another
            // message, and the first one handled clears the flag.
            if (renamePending_) RenameEdited();
            return;
        case WM_SYSKEYUP:
            ui::TTreeView::WndProc(message);
            // Alt+Enter shows the properties of the selected folder, unless a label is being
            // edited.
            if (message.WParam == VK_RETURN && Selected() && !IsEditing()) ShowProperties(selectedPath_);
            return;
        case WM_KEYUP: {
            ui::TTreeView::WndProc(message);
            const WORD key = static_cast<WORD>(message.WParam);
            // Keys are handled on release, after the tree-view has moved the selection.
            if (!Selected() || IsEditing()) return;
            const ui::TShiftState shift = ui::ShiftFromKeyboard();
            if (key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT || key == VK_BACK) {
                const std::string previous = selectedPath_;
                TakeSelectedPath();
                ReportPick(previous);
            } else if ((shift & (ui::ssShift | ui::ssCtrl | ui::ssAlt)) == ui::ssCtrl) {
                ControlKey(key);
            } else if (key == VK_F2 && (shift & (ui::ssShift | ui::ssCtrl | ui::ssAlt)) == 0) {
                Selected()->EditText();
            } else if (key == VK_F5 && (shift & (ui::ssShift | ui::ssCtrl | ui::ssAlt)) == 0) {
                // F5 rebuilds the tree and goes back to the folder that was selected before.
                const std::string path = selectedPath_;
                Reload();
                LocatePath(path);
                if (fileList_) fileList_->Refresh();
            }
            return;
        }
        default:
            ui::TTreeView::WndProc(message);
            return;
    }
}

}  // namespace vorn
