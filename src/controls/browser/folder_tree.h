#pragma once
// TFolderTree: the folder tree of the browser. Its one root is the computer,
// the second level holds the drives and the deeper levels the folders, each
// level read from the disk only when its node first opens. Picking a node
// with the mouse or the arrow keys shows that folder in the linked file list
// (TFileListView); the list moves the tree with LocatePath when the user
// goes elsewhere in the list. When the shell reports a folder or a drive
// made, removed or renamed, the tree and the list are read again.
#include <memory>
#include <string>

#include "controls/browser/browser_types.h"
#include "ui/stdctrls/tree_view.h"

namespace ui {
class TImageList;
}

namespace vorn {

class TFileListView;
class ShellChangeWatch;

class TFolderTree : public ui::TTreeView {
public:
    explicit TFolderTree(ui::TComponent* owner);
    ~TFolderTree() override;

    // Shows the folder in the tree and in the linked list. Nothing for an
    // empty path, a folder that doesn't exist, or the same path (any case)
    // as the last one opened this way.
    void OpenPath(const std::string& path);
    // Selects the node of an existing folder, opening the nodes along the
    // way. Stops at the last node found when a component isn't in the tree.
    void LocatePath(const std::string& path);
    // Builds the tree again: the computer and its drives.
    void Reload();

    // The path of the selected node ("C:\Windows\" ...), "My Computer" for
    // the root. Setting only stores the text.
    const std::string& SelectedPath() const { return selectedPath_; }
    void SetSelectedPath(const std::string& path);
    // The folder path of a node: "C:" for a drive, "C:\Windows" for a
    // folder, empty for the root.
    std::string NodePath(const ui::TTreeNode* node) const;
    ui::TTreeNode* RootNode() const { return Items().GetFirstNode(); }

    TFileListView* FileList() const { return fileList_; }
    void SetFileList(TFileListView* list);

    // Which attribute-flagged folders are shown (from the next expansion).
    TFileType FolderType() const { return folderType_; }
    void SetFolderType(TFileType type) { folderType_ = type; }
    TLanguage Language() const { return language_; }
    void SetLanguage(TLanguage language) { language_ = language; }
    bool DragDropEnabled() const { return dragDropEnabled_; }
    void SetDragDropEnabled(bool value) { dragDropEnabled_ = value; }
    const std::string& SelectedFile() const { return selectedFile_; }
    void SetSelectedFile(const std::string& file) { selectedFile_ = file; }
    std::string About() const { return "Version 2.1.8.6"; }
    void SetAbout(const std::string&) {}
    // Whether the drive was a network drive when the drives were read.
    bool IsNetworkDrive(char letter) const;

    TDirChangeEvent OnDirChange;

    void WndProc(ui::TMessage& message) override;

protected:
    void Notification(ui::TComponent* component, ui::TOperation operation) override;
    void Loaded() override;
    bool CanExpand(ui::TTreeNode* node) override;
    // Renaming a folder in place (level 2 and deeper).
    bool CanEdit(ui::TTreeNode* node) override;
    void Edit(ui::TTreeNode* node, std::string& text) override;

private:
    friend class TFileListView;
    // The link from the list's side (no call back).
    void LinkList(TFileListView* list);
    // Collapses the selected node, selects the root and takes "My Computer"
    // as the selected path (the list went up from a drive root).
    void ShowComputer();
    void AddRoot();
    void AddDrives();
    void FillFolder(ui::TTreeNode* node);
    // Whether a folder holds a sub-folder the tree would show.
    bool HasListedSubFolder(const std::string& folder) const;
    // The selected node's path into SelectedPath (the drives are added when
    // the root has none yet).
    void TakeSelectedPath();
    // SelectedPath was just taken from a pick by the user: a drive without a
    // disk goes back to `previous`; else OnDirChange and the list follows.
    void ReportPick(const std::string& previous);
    void PickAt(int x, int y);
    // A folder or drive changed somewhere: the tree and the list are read
    // again where they stand.
    void ShellChanged();
    // Renames the folder edited last, once the tree-view is done with the
    // edit (the rebuilt tree no longer holds the edited node).
    void RenameEdited();

    std::string selectedPath_;
    std::string openedPath_;
    std::string selectedFile_;
    TFileListView* fileList_ = nullptr;
    TFileType folderType_ = kDefaultFileType;
    TLanguage language_ = lnEnglish;
    bool dragDropEnabled_ = true;
    unsigned networkDrives_ = 0;
    ui::TImageList* imageList_ = nullptr;
    std::unique_ptr<ShellChangeWatch> shellWatch_;
    bool renamePending_ = false;
    int renameLevel_ = 0;
    std::string renamePath_;
    std::string renameText_;
};

}  // namespace vorn
