// Dragging onto the folder tree: folders of the tree and files of the
// linked list dropped onto a folder node are moved there, or copied when
// Ctrl was held as the drag began.
#include <windows.h>

#include <string>
#include <vector>

#include "controls/browser/file_list_view.h"
#include "controls/browser/file_operations.h"
#include "controls/browser/folder_tree.h"
#include "controls/browser/shell_paths.h"
#include "controls/browser/texts/browser_texts.h"
#include "ui/controls/drag.h"
#include "ui/core/seams.h"
#include "ui/forms/application.h"

namespace vorn {

namespace {

// The control a drag object stands for.
ui::TObject* dragSourceControl(ui::TObject* source) {
    if (auto* object = dynamic_cast<ui::TDragObject*>(source)) return object->Control();
    return source;
}

void processMessages() {
    if (ui::Application) ui::Application->ProcessMessages();
}

}  // namespace

void TFolderTree::StartFolderDrag(int x, int y, bool copy) {
    if (!dragDropEnabled_) return;
    ui::TTreeNode* node = GetNodeAt(x, y);
    if (!node) {
        // A press below every node lets go of the selection.
        if (Selected()) SetSelected(nullptr);
        return;
    }
    if (DragMode() != ui::dmManual || ui::DragControl::Active()) return;
    if (!(GetHitTestInfoAt(x, y) & (ui::htOnItem | ui::htOnLabel | ui::htOnIcon))) return;
    // Only a folder can move; a drive or the computer stays where it is.
    if (node->Level() < 2) return;
    // Only the left button still held after the tree-view's own handling
    // means the user is dragging (a click has been released by then).
    if (GetKeyState(VK_LBUTTON) >= 0) return;
    // The dragged folder is kept apart from a cut or copy: a drag never arms
    // a paste.
    dragPath_ = NodePath(node);
    dropOperation_ = copy ? 0 : 2;
    ui::DragControl::Begin(this, false, GetSystemMetrics(SM_CXDRAG) + 8, ClientToScreen({x, y}));
}

ui::TTreeNode* TFolderTree::DropNodeAt(int x, int y) {
    if (!(GetHitTestInfoAt(x, y) & (ui::htOnItem | ui::htOnIcon | ui::htOnLabel | ui::htOnRight))) return nullptr;
    return GetNodeAt(x, y);
}

void TFolderTree::DragOver(ui::TObject* source, int x, int y, ui::TDragState state, bool& accept) {
    accept = false;
    if (dragDropEnabled_ && state != ui::dsDragLeave) {
        ui::TObject* control = dragSourceControl(source);
        const bool fromTree = dynamic_cast<TFolderTree*>(control) != nullptr;
        const bool fromList = fileList_ && control == fileList_;
        ui::TTreeNode* node = DropNodeAt(x, y);
        // The computer is no folder to drop into; a folder can't go into
        // itself or below itself.
        accept = (fromTree || fromList) && node && node->Level() > 0;
        if (accept && fromTree) {
            const std::string dragged = static_cast<TFolderTree*>(control)->DragPath();
            accept = !dragged.empty() && !IsSameOrInside(NodePath(node), dragged);
        }
    }
    ui::fire(OnDragOver, this, source, x, y, state, accept);
}

void TFolderTree::DragDrop(ui::TObject* source, int x, int y) {
    if (!dragDropEnabled_ || !Selected() || ReadOnly()) return;
    ui::TTreeNode* node = DropNodeAt(x, y);
    if (!node || node->Level() < 1) return;
    const std::string target = AddSlash(NodePath(node));
    ui::TObject* control = dragSourceControl(source);
    if (auto* tree = dynamic_cast<TFolderTree*>(control))
        DropFolder(tree->DragPath(), target, tree->DropOperation());
    else if (fileList_ && control == fileList_)
        DropListFiles(target);
    else
        return;
    processMessages();
    ShowAfterChange(target);
    ui::TTreeView::DragDrop(source, x, y);
}

void TFolderTree::DropFolder(const std::string& folder, const std::string& target, int operation) {
    if (folder.empty()) return;
    if (IsSameOrInside(target, folder) || !FolderExists(folder) || (operation != 0 && operation != 2)) {
        Box(BrowserMessage(txOperationFailed), MB_OK | MB_ICONERROR);
        return;
    }
    ui::THourGlass hourGlass;
    if (operation == 2) LeaveFolder(folder);
    Items().BeginUpdate();
    bool done = false;
    try {
        done = DoFileOperation(FileOpTable[operation], DelSlash(folder), target);
    } catch (...) {
        Items().EndUpdate();
        throw;
    }
    Items().EndUpdate();
    if (!done) Box(BrowserMessage(txOperationFailed), MB_OK | MB_ICONERROR);
}

void TFolderTree::DropListFiles(const std::string& target) {
    TFileListView& list = *fileList_;
    // The paths are copied first: the shell's boxes and the messages run
    // between the files may read the list again.
    std::vector<std::string> files;
    for (int i = -1; (i = list.GetNextItem(i, ui::isSelected)) >= 0;) {
        if (i >= list.ItemCount()) break;
        const FileEntry& entry = list.Entry(i);
        if (entry.Kind == kKindFile) {
            files.push_back(entry.Path);
        } else {
            // Folders, drives and the parent entry don't travel this way.
            list.Items().Item(i)->SetSelected(false);
        }
    }
    if (files.empty()) {
        Box(BrowserMessage(txNoFilesSelected), MB_OK | MB_ICONWARNING);
        return;
    }
    const int operation = dropOperation_ == 0 ? 0 : 2;
    ui::THourGlass hourGlass;
    bool failed = false;
    for (const std::string& file : files) {
        processMessages();
        const std::string destination = ConcatPath(target, LastPathComponent(file));
        // Onto itself a copy or a move would only put the file at risk.
        if (SameText(destination, file) || !DoFileOperation(FileOpTable[operation], file, destination)) failed = true;
    }
    if (failed) Box(BrowserMessage(txOperationFailed), MB_OK | MB_ICONERROR);
}

}  // namespace vorn
