// The file list's file operations: cut, copy and paste through the
// clipboard's dropped-file list, delete to the Recycle Bin, new folder,
// view, properties, the Send To targets, and files dropped on the window from
// the shell. Each operation leaves the parent entry and the drives alone, and
// afterwards reads the folder again and brings the linked tree up to date.
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>

#include <memory>

#include "controls/browser/file_list_popup.h"
#include "controls/browser/file_list_view.h"
#include "controls/browser/file_operations.h"
#include "controls/browser/folder_combo.h"
#include "controls/browser/folder_tree.h"
#include "controls/browser/send_to_folder_dialog.h"
#include "controls/browser/shell_link.h"
#include "controls/browser/shell_paths.h"
#include "controls/browser/texts/browser_texts.h"
#include "ui/controls/win_control.h"
#include "ui/core/seams.h"
#include "ui/core/text.h"
#include "ui/forms/application.h"
#include "ui/forms/clipboard.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/file_bytes.h"
#include "ui/graphics/metafile.h"
#include "ui/stdctrls/rich_edit.h"

namespace vorn {

namespace {

constexpr int kCopy = 0;
constexpr int kMove = 2;

std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

// Each path in double quotes, separated by spaces: a program gets every
// file whole, spaces and all.
std::string quotedList(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) {
        if (!text.empty()) text += ' ';
        text += '"' + path + '"';
    }
    return text;
}

void warn(const std::string& text, UINT icon) {
    ui::ShowMessageBox(BrowserBoxOwner(), text, ui::ApplicationTitle(), MB_OK | icon);
}

// Whether `target` is `source` itself or lies inside it (a folder pasted into
// itself), where the shell would have nothing sound to do.
bool sameOrInside(const std::string& source, const std::string& target) {
    const std::string from = UpperAscii(DelSlash(source));
    const std::string to = UpperAscii(DelSlash(target));
    return to == from || to.rfind(from + "\\", 0) == 0;
}

bool exists(const std::string& path) { return GetFileAttributesW(ui::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

bool confirmReplace(const std::string& target) {
    const std::string text = BrowserMessage(txConfirmReplace, {LastPathComponent(target)});
    return ui::ShowMessageBox(BrowserBoxOwner(), text, ui::ApplicationTitle(), MB_YESNO | MB_ICONWARNING) == IDYES;
}

}  // namespace

// --- the menu ---

void TFileListView::SetPopUpMenuEnabled(bool value) {
    if (popUpMenuEnabled_ == value) return;
    popUpMenuEnabled_ = value;
    SetPopupMenu(value ? popUp_ : nullptr);
    if (!value && GetCapture() == (HandleAllocated() ? Handle() : nullptr)) ReleaseCapture();
}

std::vector<std::string> TFileListView::SelectedFilePaths() {
    std::vector<std::string> paths;
    for (int i = -1; (i = GetNextItem(i, ui::isSelected)) >= 0;) {
        if (i >= ItemCount()) break;
        const FileEntry entry = Entry(i);
        if (entry.IsParent() || entry.Kind == kKindDrive) continue;
        paths.push_back(entry.Path);
    }
    return paths;
}

void TFileListView::ReportFailure() { warn(BrowserMessage(txOperationFailed), MB_ICONERROR); }

void TFileListView::RefreshTreeSide(const std::string& path) {
    if (dirTreeCombo_) {
        dirTreeCombo_->Refresh();
        dirTreeCombo_->OpenPath(path);
        return;
    }
    if (!dirTree_) return;
    dirTree_->Reload();
    dirTree_->LocatePath(path);
}

// --- cut, copy, paste ---

void TFileListView::CutOrCopySelected(int operationIndex) {
    fileOpIndex_ = -1;
    pendingFiles_.clear();
    // The parent entry never goes along: a cut of ".." would move the folder
    // above.
    for (int i = -1; (i = GetNextItem(i, ui::isSelected)) >= 0;)
        if (i < ItemCount() && listing_.IsParent(static_cast<size_t>(i))) Items().Item(i)->SetSelected(false);
    pendingFiles_ = SelectedFilePaths();
    fileOpIndex_ = operationIndex;
    if (pendingFiles_.empty()) return;
    ui::Clipboard().SetFiles(pendingFiles_, operationIndex == kMove ? ui::deMove : ui::deCopy);
}

bool TFileListView::CanPaste() {
    if (drivesView_) return false;
    return !pendingFiles_.empty() || ui::Clipboard().HasFormat(CF_HDROP);
}

void TFileListView::PasteFiles() {
    if (drivesView_ || !SetCurrentDirectoryW(ui::widen(directory_).c_str())) return;
    std::vector<std::string> paths = pendingFiles_;
    int operation = fileOpIndex_;
    if (paths.empty()) {
        // Names another program (or an earlier paste) left on the clipboard
        // are copied: nothing of theirs is moved away.
        paths = ui::Clipboard().GetFiles();
        operation = kCopy;
    }
    if (paths.empty() || operation < 0) {
        warn(BrowserMessage(txNoFilesSelected), MB_ICONWARNING);
        return;
    }
    // Whatever happens, the pending files are used up; a move's names on the
    // clipboard would only name files that are gone.
    pendingFiles_.clear();
    fileOpIndex_ = -1;
    if (operation == kMove && ui::Clipboard().GetFiles() == paths) ui::Clipboard().Clear();
    TransferInto(paths, operation);
}

void TFileListView::CopyIntoFolder(const std::vector<std::string>& paths) {
    if (drivesView_ || paths.empty() || !SetCurrentDirectoryW(ui::widen(directory_).c_str())) return;
    TransferInto(paths, kCopy);
}

void TFileListView::TransferInto(const std::vector<std::string>& paths, int operationIndex) {
    const std::string folder = directory_;
    bool failed = false;
    {
        ui::THourGlass hourGlass;
        try {
            for (const std::string& path : paths) {
                const std::string target = ConcatPath(folder, LastPathComponent(path));
                if (sameOrInside(path, target) || sameOrInside(path, folder)) {
                    // A move onto itself has nothing to do; a copy onto
                    // itself or into itself can't be done.
                    failed |= operationIndex != kMove || !SameText(folderOf(DelSlash(path)), folder);
                    continue;
                }
                if (!exists(path)) {
                    failed = true;
                    continue;
                }
                // Asked here, before anything is replaced: not every shell
                // asks itself. Once the user agreed, the shell doesn't ask again.
                const bool replacing = exists(target);
                if (replacing && !confirmReplace(target)) continue;
                FileOpOutcome outcome;
                DoFileOperation(FileOpTable[operationIndex], path, target, &outcome,
                                replacing ? FOF_NOCONFIRMATION : 0);
                failed |= outcome.Failed();
            }
        } catch (...) {
            Refresh();
            RefreshTreeSide(folder);
            throw;
        }
        Refresh();
        RefreshTreeSide(folder);
    }
    if (failed) ReportFailure();
}

// --- delete, properties, new folder, rename ---

void TFileListView::DeleteSelected() {
    if (drivesView_ || !SetCurrentDirectoryW(ui::widen(directory_).c_str())) return;
    // Copied before the shell asks: a listing read again meanwhile doesn't
    // change what goes.
    const std::vector<std::string> paths = SelectedFilePaths();
    if (paths.empty()) return;
    std::string list;
    for (const std::string& path : paths) list += path + '\0';
    const std::string folder = directory_;
    FileOpOutcome outcome;
    {
        ui::THourGlass hourGlass;
        DoFileOperation(FO_DELETE, list, "", &outcome);
        Refresh();
        pendingFiles_.clear();
        fileOpIndex_ = -1;
        RefreshTreeSide(folder);
    }
    if (outcome.Failed()) ReportFailure();
}

void TFileListView::ShowSelectedProperties() {
    const std::vector<std::string> paths = SelectedFilePaths();
    if (!paths.empty()) ShowProperties(paths.front());
}

void TFileListView::NewFolder() {
    if (drivesView_) return;
    const std::string base = ConcatPath(directory_, BrowserMessage(txNewFolderName));
    std::string path = base;
    for (int number = 2; GetFileAttributesW(ui::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES; ++number)
        path = base + "(" + std::to_string(number) + ")";
    if (!CreateDirectoryW(ui::widen(path).c_str(), nullptr)) {
        warn(BrowserMessage(txCantCreateFolder, {path}), MB_ICONERROR);
        return;
    }
    Refresh();
    ClearSelection();
    const int row = RowOfFolder(path);
    if (row >= 0) {
        SetSelectedIndex(row);
        Items().Item(row)->EditCaption();
    }
    RefreshTreeSide(AddSlash(path));
}

void TFileListView::StartRename() {
    const int index = SelectedIndex();
    if (index < 0 || index >= ItemCount()) return;
    if (ReadOnly() || (listing_.Attributes(static_cast<size_t>(index)) & FILE_ATTRIBUTE_READONLY)) {
        warn(BrowserMessage(txReadOnly), MB_ICONWARNING);
        return;
    }
    Items().Item(index)->EditCaption();
}

// --- view ---

void TFileListView::ViewSelected() {
    std::vector<std::string> files;
    for (const std::string& path : SelectedFilePaths())
        if (!FolderExists(path)) files.push_back(path);
    if (files.empty()) return;
    const std::string program = ViewerProgram(UpperExtension(files.front()));
    if (program.empty()) return;
    ExecuteFile("Open", program, quotedList(files), folderOf(files.front()), SW_SHOW);
}

// --- send to ---

void TFileListView::SendToAnyFolder() {
    if (SelectedFilePaths().empty()) return;
    std::string folder = sendToFolder_;
    if (!TSendToFolderDialog::Ask(folder)) return;
    sendToFolder_ = folder;
    SendToFolder(folder);
}

void TFileListView::SendToFolder(const std::string& target) {
    if (drivesView_ || !SetCurrentDirectoryW(ui::widen(directory_).c_str())) return;
    const std::vector<std::string> paths = SelectedFilePaths();
    if (paths.empty()) return;
    if (!FolderExists(target)) {
        MessageBeep(MB_ICONHAND);
        warn(BrowserMessage(txFolderNotFound, {target}), MB_ICONERROR);
        return;
    }
    bool failed = false;
    {
        ui::THourGlass hourGlass;
        for (const std::string& path : paths) {
            if (sameOrInside(path, target)) {
                failed = true;
                continue;
            }
            FileOpOutcome outcome;
            DoFileOperation(FO_COPY, path, ConcatPath(target, LastPathComponent(path)), &outcome);
            failed |= outcome.Failed();
        }
        // Copies into the folder shown appear at once.
        if (SameText(AddSlash(target), directory_)) Refresh();
    }
    if (failed) ReportFailure();
}

void TFileListView::SendToClipboardAsContents() {
    const std::vector<std::string> paths = SelectedFilePaths();
    if (paths.size() != 1) return;
    const std::string& path = paths.front();
    const std::string extension = UpperExtension(path);
    ui::THourGlass hourGlass;
    if (extension == ".BMP") {
        ui::TBitmap bitmap;
        bitmap.LoadFromFile(path);
        ui::Clipboard().SetBitmap(bitmap.Handle());
        return;
    }
    if (extension == ".WMF") {
        ui::TMetafile metafile;
        metafile.LoadFromFile(path);
        ui::Clipboard().SetEnhMetaFile(metafile.Handle());
        return;
    }
    // Text and rich text are read by a hidden rich edit, which turns rich
    // text into its plain text; a rich text file goes on the clipboard in both
    // forms, so a word processor pastes it with its formatting.
    std::unique_ptr<ui::TRichEdit> editor(new ui::TRichEdit(nullptr));
    editor->SetVisible(false);
    editor->SetParent(this);
    editor->HandleNeeded();
    editor->LoadFromFile(path);
    const std::string text = editor->Text();
    editor.reset();
    const std::vector<uint8_t> bytes = ui::readFileBytes(path);
    const bool rich = bytes.size() >= 5 && std::string(bytes.begin(), bytes.begin() + 5) == "{\\rtf";
    ui::TClipboardLock lock;
    ui::Clipboard().SetAsText(text);
    if (rich) ui::Clipboard().SetData(RegisterClipboardFormatW(L"Rich Text Format"), bytes.data(), bytes.size());
}

void TFileListView::SendToClipboardAsFileNames() {
    const std::vector<std::string> paths = SelectedFilePaths();
    if (paths.empty()) return;
    std::string text;
    for (const std::string& path : paths) {
        if (!text.empty()) text += "\r\n";
        text += path;
    }
    ui::Clipboard().SetAsText(text);
}

void TFileListView::SendToDesktopAsShortCut() {
    const std::vector<std::string> paths = SelectedFilePaths();
    if (paths.empty()) {
        warn(BrowserMessage(txNoFilesSelected), MB_ICONERROR);
        return;
    }
    const std::string& target = paths.front();
    const std::string name = NameWithoutExt(target);
    const std::string desktop = GetSystemPath(0);
    // A shortcut already there keeps its name: the new one takes the next free one.
    if (desktop.empty() || !TShellLink::Save(target, folderOf(target), name, FreeShortcutPath(desktop, name)))
        warn(BrowserMessage(txShortcutFailed), MB_ICONERROR);
}

void TFileListView::SendToEntry(const std::string& entry) {
    const std::vector<std::string> paths = SelectedFilePaths();
    if (paths.empty()) return;
    if (UpperExtension(entry) != ".LNK") {
        if (FolderExists(entry)) SendToFolder(entry);
        return;
    }
    const std::string target = TShellLink::Target(entry, BrowserBoxOwner());
    if (target.empty()) return;
    if (target.size() >= 3 && target[1] == ':' && DriveType(target[0]) == DRIVE_REMOVABLE) {
        if (DiskInDrive(target[0], true)) SendToFolder(target);
        return;
    }
    if (FolderExists(target)) {
        SendToFolder(target);
        return;
    }
    ExecuteFile("Open", target, quotedList(paths), folderOf(paths.front()), SW_SHOW);
}

// --- files dropped from the shell ---

void TFileListView::HookOwnerDrops() {
    auto* owner = dynamic_cast<ui::TWinControl*>(Owner());
    if (!owner || !owner->HandleAllocated()) return;
    if (ownerHook_ && ownerHook_->Window() == owner->Handle()) return;
    ownerHook_ = std::make_unique<ui::TWindowHook>(
        owner->Handle(), [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            return OwnerMessage(window, message, wParam, lParam, result);
        });
    DragAcceptFiles(owner->Handle(), TRUE);
}

bool TFileListView::OwnerMessage(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_DROPFILES) return false;
    auto drop = reinterpret_cast<HDROP>(wParam);
    const std::vector<std::string> paths = ui::DroppedFileNames(drop);
    DragFinish(drop);
    result = 0;
    // A drop copies; the list's own pending cut or copy stays as it was.
    CopyIntoFolder(paths);
    return true;
}

}  // namespace vorn
