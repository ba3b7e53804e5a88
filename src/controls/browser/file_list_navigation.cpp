// The file list's answers to the user: clicks, double clicks, keys, opening
// rows and going up, with the linked folder tree or folder combo kept in step.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <vector>

#include "controls/browser/component_link.h"
#include "controls/browser/file_list_view.h"
#include "controls/browser/file_operations.h"
#include "controls/browser/folder_combo.h"
#include "controls/browser/folder_tree.h"
#include "controls/browser/folder_tree_view.h"
#include "controls/browser/shell_paths.h"
#include "controls/browser/texts/browser_texts.h"
#include "ui/controls/drag.h"
#include "ui/core/seams.h"
#include "ui/core/text.h"
#include "ui/forms/application.h"

namespace vorn {

void TFileListView::LinkCombo(TFolderCombo* combo) { RepointLink(this, dirTreeCombo_, combo); }

void TFileListView::SetDirTreeCombo(TFolderCombo* combo) {
    if (dirTreeCombo_ == combo) return;
    TFolderCombo* previous = dirTreeCombo_;
    LinkCombo(combo);
    if (previous && previous->FileList() == this) previous->LinkList(nullptr);
    if (combo) combo->SetFileList(this);
}

void TFileListView::Click() {
    // The main window reads the new selection from the list in OnClick; the
    // path of the row follows in OnItemChange.
    ui::TListView::Click();
    const int index = SelectedIndex();
    if (index < 0 || index >= ItemCount()) return;
    selectedItem_ = listing_.Path(static_cast<size_t>(index));
    ui::fire(OnItemChange, this, selectedItem_);
}

void TFileListView::DblClick() {
    if (inDoubleClick_) {
        doubleClickPending_ = true;
        return;
    }
    const int index = SelectedIndex();
    if (index < 0 || ItemCaption(index).empty()) return;
    if (openByDblClick_)
        OpenSelected();
    else if (listing_.IsParent(static_cast<size_t>(index)))
        GoUp();
    else
        ui::TListView::DblClick();
}

void TFileListView::WndProc(ui::TMessage& message) {
    switch (message.Msg) {
        case WM_LBUTTONDBLCLK:
            inDoubleClick_ = true;
            doubleClickPending_ = false;
            try {
                ui::TListView::WndProc(message);
            } catch (...) {
                inDoubleClick_ = false;
                throw;
            }
            inDoubleClick_ = false;
            if (doubleClickPending_) {
                doubleClickPending_ = false;
                DblClick();
            }
            return;
        case ui::CN_BASE + WM_NOTIFY:
            ui::TListView::WndProc(message);
            if (renamePending_) RenameEdited();
            return;
        case WM_LBUTTONDOWN: {
            ui::TListView::WndProc(message);
            // Rows pressed on can be dragged onto a folder of the linked tree,
            // once the mouse moves on with the button still held. Ctrl at the
            // press copies them there, else they move.
            if (!dirTree_ || !dirTree_->DragDropEnabled() || ui::DragControl::Active() || SelectedIndex() < 0 ||
                GetKeyState(VK_LBUTTON) >= 0)
                return;
            dirTree_->SetDropOperation((message.WParam & MK_CONTROL) ? 0 : 2);
            const POINT press{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
            ui::DragControl::Begin(this, false, GetSystemMetrics(SM_CXDRAG) + 10, ClientToScreen(press));
            return;
        }
        case WM_KEYDOWN:
            ui::TListView::WndProc(message);
            // The arrow keys move the selection in the default handling; the
            // new row is then reported as a click would report it.
            if ((message.WParam == VK_UP || message.WParam == VK_DOWN) && !IsEditing()) Click();
            return;
        default:
            ui::TListView::WndProc(message);
            return;
    }
}

void TFileListView::KeyDown(WORD& key, ui::TShiftState shift) {
    ui::TListView::KeyDown(key, shift);
    if (key == 0 || IsEditing()) return;
    TFileListAction action;
    if (shortCuts_->ActionOf(ui::MakeShortCut(key, shift), action)) {
        const bool selected = SelectedIndex() >= 0;
        bool handled = true;
        switch (action) {
            case vaCopy:
            case vaCut:
                if (selected) CutOrCopySelected(action == vaCut ? 2 : 0);
                break;
            case vaPaste:
                if (CanPaste()) PasteFiles();
                break;
            case vaOpen:
                if (selected) OpenSelected();
                break;
            case vaView:
                if (selected) ViewSelected();
                break;
            case vaDelete:
                if (selected) DeleteSelected();
                break;
            case vaNewFolder:
                if (!drivesView_) NewFolder();
                break;
            case vaBack:
                GoUp();
                break;
            case vaRefresh:
                Refresh();
                if (dirTreeCombo_) {
                    dirTreeCombo_->Refresh();
                    dirTreeCombo_->OpenPath(dirTreeCombo_->SelectedPath());
                }
                if (dirTree_) {
                    dirTree_->Reload();
                    dirTree_->LocatePath(dirTree_->SelectedPath());
                }
                break;
            case vaRename:
                if (selected) StartRename();
                break;
            case vaFindFile:
                // The shell's search, started in the folder shown.
                if (Focused() && !drivesView_) ui::OpenDocument(nullptr, "find", directory_, "", "", SW_SHOWNORMAL);
                break;
            case vaSelectAll:
                if (ItemCount() > 0) SelectAll();
                break;
            default:
                handled = false;
                break;
        }
        if (handled) {
            key = 0;
            return;
        }
    }
    if (key == VK_DELETE && shift == ui::ssShift) {
        DeleteSelectedPermanently();
        key = 0;
        return;
    }
    if (key == VK_RETURN && shift == 0 && openByEnter_) {
        OpenSelected();
        key = 0;
        return;
    }
    if (key == VK_F4) {
        // Drops the linked combo's tree down, which takes the focus.
        if (dirTreeCombo_) dirTreeCombo_->DropDown();
        key = 0;
        return;
    }
    // Esc closes a dropped-down combo tree; the list itself has no use for it.
    if (key == VK_ESCAPE) {
        if (dirTreeCombo_)
            dirTreeCombo_->CloseUp(false);
        else
            key = 0;
    }
}

void TFileListView::OpenSelected() {
    const int index = SelectedIndex();
    if (index < 0 || index >= ItemCount()) return;
    ui::THourGlass hourGlass;
    const FileEntry entry = Entry(index);
    if (entry.IsParent()) {
        GoUp();
        return;
    }
    if (entry.Kind == kKindFile) {
        ExecuteFile("Open", entry.Path, "", directory_, SW_SHOW);
        return;
    }
    const std::string target = AddSlash(entry.Path);
    if (entry.Kind == kKindDrive && DriveType(target[0]) == DRIVE_REMOVABLE && !DiskInDrive(target[0], true)) return;
    SetDirectory(target);
    if (dirTree_) dirTree_->LocatePath(target);
    if (dirTreeCombo_) dirTreeCombo_->OpenPath(target);
}

void TFileListView::GoUp() {
    if (drivesView_) return;
    if (dirTreeCombo_ && dirTreeCombo_->Tree()->Selected() && dirTreeCombo_->Tree()->Selected()->Level() == 0) return;
    if (dirTree_ && dirTree_->Selected() && dirTree_->Selected()->Level() == 0) return;
    if (directory_.size() >= 2 && directory_[directory_.size() - 2] == ':') {
        if (dirTreeCombo_) dirTreeCombo_->ShowComputer();
        if (dirTree_) dirTree_->ShowComputer();
        SetDirectory(kMyComputer);
        return;
    }
    const std::string left = directory_;
    const std::string trimmed = DelSlash(directory_);
    const std::string parent = trimmed.substr(0, trimmed.find_last_of('\\') + 1);
    SetDirectory(parent);
    if (dirTree_) {
        dirTree_->LocatePath(parent);
        ui::TTreeNode* node = dirTree_->Selected();
        if (node && node->Level() == 1) node->Collapse(false);
    }
    if (dirTreeCombo_) {
        dirTreeCombo_->OpenPath(parent);
        ui::TTreeNode* node = dirTreeCombo_->Tree()->Selected();
        if (node && node->Level() == 1) node->Collapse(false);
    }
    const int row = RowOfFolder(left);
    if (row < 0) return;
    SetSelectedIndex(row);
    Click();
}

void TFileListView::DeleteSelectedPermanently() {
    if (SelectedIndex() < 0) return;
    // The files are taken down before the first question: a listing read
    // again while a question is open (a shell notice) must not change which
    // file the next answer deletes.
    struct Doomed {
        std::string path, caption;
    };
    std::vector<Doomed> files;
    for (int i = -1; (i = GetNextItem(i, ui::isSelected)) >= 0;) {
        if (i >= ItemCount()) break;
        const FileEntry entry = Entry(i);
        if (entry.Kind != kKindFile) break;
        files.push_back({entry.Path, ItemCaption(i)});
    }
    std::vector<std::string> failed;
    for (const Doomed& file : files) {
        const std::string question = BrowserMessage(txConfirmDeleteForGood, {file.caption});
        if (ui::ShowMessageBox(BrowserBoxOwner(), question, ui::ApplicationTitle(), MB_YESNO | MB_ICONQUESTION) !=
            IDYES)
            continue;
        if (!DeleteFileW(ui::widen(file.path).c_str())) failed.push_back(file.caption);
    }
    Refresh();
    for (const std::string& caption : failed)
        ui::ShowMessageBox(BrowserBoxOwner(), BrowserMessage(txCantDeleteFile, {caption}), ui::ApplicationTitle(),
                           MB_OK | MB_ICONERROR);
}

namespace {

// A change of case only. Some shells refuse it (the new name "exists": it is
// the file itself) and some file systems take it as no change at all, so the
// file goes by way of a free temporary name, and back when the second step fails.
bool RenameCaseOnly(const std::string& from, const std::string& to) {
    const std::wstring source = ui::widen(from), target = ui::widen(to);
    std::wstring step;
    for (int n = 1; step.empty() || GetFileAttributesW(step.c_str()) != INVALID_FILE_ATTRIBUTES; ++n)
        step = source + L".renaming" + std::to_wstring(n);
    if (!MoveFileW(source.c_str(), step.c_str())) return false;
    if (MoveFileW(step.c_str(), target.c_str())) return true;
    MoveFileW(step.c_str(), source.c_str());
    return false;
}

}  // namespace

bool TFileListView::CanEdit(ui::TListItem* item) {
    if (ReadOnly() || !shortCuts_->Enabled(vaRename)) return false;
    const int index = item->Index();
    if (index < 0 || index >= ItemCount()) return false;
    const FileEntry entry = Entry(index);
    // The parent entry and the drives have no name of their own to change:
    // a rename of ".." would move the folder above.
    if (entry.IsParent() || entry.Kind == kKindDrive) return false;
    editPath_ = entry.Path;
    editWasFolder_ = entry.IsFolder();
    return ui::TListView::CanEdit(item);
}

void TFileListView::Edit(ui::TListItem* item, std::string& text) {
    ui::TListView::Edit(item, text);
    renameText_ = text;
    renamePending_ = true;
}

void TFileListView::RenameEdited() {
    renamePending_ = false;
    std::string name = renameText_;
    if (name.empty() || editPath_.empty()) return;
    if (HasInvalidNameChar(name)) {
        // A separator would move the file elsewhere instead of renaming it.
        MessageBeep(MB_ICONHAND);
        ui::ShowMessageBox(BrowserBoxOwner(), BrowserMessage(txInvalidFileName, {name}), ui::ApplicationTitle(),
                           MB_OK | MB_ICONERROR);
        return;
    }
    const std::string folder = editPath_.substr(0, editPath_.find_last_of('\\') + 1);
    const std::string oldName = editPath_.substr(folder.size());
    // The row showed the name without its extension, which stays.
    if (hideFileExt_ && !editWasFolder_) name += oldName.substr(NameWithoutExt(oldName).size());
    const std::string newPath = folder + name;
    if (newPath == editPath_) return;
    // Only the case changes: the "existing" entry is the row itself.
    const bool caseOnly = SameText(newPath, editPath_);
    ui::THourGlass hourGlass;
    Items().BeginUpdate();
    try {
        if (caseOnly || !FileDirExists(newPath)) {
            FileOpOutcome outcome;
            if (caseOnly)
                outcome.result = RenameCaseOnly(editPath_, newPath) ? 0 : 1;
            else
                DoFileOperation(FO_RENAME, editPath_, newPath, &outcome);
            if (outcome.Failed())
                ui::ShowMessageBox(BrowserBoxOwner(), BrowserMessage(txOperationFailed), ui::ApplicationTitle(),
                                   MB_OK | MB_ICONERROR);
        }
        Refresh();
        if (editWasFolder_ && dirTree_) {
            dirTree_->Reload();
            dirTree_->LocatePath(folder);
        } else if (editWasFolder_ && dirTreeCombo_) {
            dirTreeCombo_->Refresh();
            dirTreeCombo_->OpenPath(folder);
        }
    } catch (...) {
        Items().EndUpdate();
        throw;
    }
    Items().EndUpdate();
}

}  // namespace vorn
