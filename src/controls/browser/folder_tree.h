#pragma once
// TFolderTree: the folder tree of the browser. Its one root is the computer,
// the second level holds the drives and the deeper levels the folders, each
// level read from the disk only when its node first opens. Picking a node
// with the mouse or the arrow keys shows that folder in the linked file list
// (TFileListView); the list moves the tree with LocatePath when the user
// goes elsewhere in the list. When the shell reports a folder or a drive
// made, removed or renamed, the tree and the list are read again.
//
// Its context menu (TFolderTreePopUp) and Ctrl+N/C/X/V run the folder
// operations of folder_tree_operations.cpp; folders of the tree and files
// of the list can be dragged onto a folder of the tree to move them there
// (copy with Ctrl held at the press).
#include <memory>
#include <string>

#include "controls/browser/browser_types.h"
#include "controls/browser/custom_folder_tree.h"

namespace vorn {

class TFileListView;
class TFolderContentsForm;
class TFolderTreePopUp;
class TNetPathDlg;
class ShellChangeWatch;

// The characters a folder name made or renamed in the tree may not hold.
inline constexpr const char* kInvalidFolderChars = "\\*?/=\"<>|:,;+^";

class TFolderTree : public TCustomFolderTree {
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

    // The path of the selected node ("C:\Windows\" ...), "My Computer" for
    // the root. Setting only stores the text.
    const std::string& SelectedPath() const { return selectedPath_; }
    void SetSelectedPath(const std::string& path);

    TFileListView* FileList() const { return fileList_; }
    void SetFileList(TFileListView* list);

    // Which attribute-flagged folders are shown (from the next expansion).
    TFileType FolderType() const { return folderType_; }
    void SetFolderType(TFileType type) { folderType_ = type; }
    // The language of the context menu; a change reloads the browser's
    // messages in it too.
    TLanguage Language() const { return language_; }
    void SetLanguage(TLanguage language);
    bool DragDropEnabled() const { return dragDropEnabled_; }
    void SetDragDropEnabled(bool value) { dragDropEnabled_ = value; }
    const std::string& SelectedFile() const { return selectedFile_; }
    void SetSelectedFile(const std::string& file) { selectedFile_ = file; }
    std::string About() const { return "Version 2.1.8.6"; }
    void SetAbout(const std::string&) {}

    // --- the context menu ---
    // Whether a right click opens the menu.
    bool PopUpMenuEnabled() const { return popUpMenuEnabled_; }
    void SetPopUpMenuEnabled(bool value);
    TFolderTreePopUp* PopUp() const { return popUp_; }
    TNetPathDlg* NetPathDlg() const { return netPathDlg_; }

    // --- folder operations (folder_tree_operations.cpp) ---
    // Makes folder `name` under `node` ("New Folder", numbered when taken,
    // for an empty name, and its name then edited at once). True when made.
    bool NewFolder(ui::TTreeNode* node, const std::string& name);
    // Sends the folder of a node (level 2 and deeper) to the Recycle Bin.
    void DeleteFolder(ui::TTreeNode* node);
    // Remember the selected folder for a paste: to move it, or to copy it.
    void CutFolder();
    void CopyFolder();
    // Moves or copies the remembered folder into the selected one.
    void PasteFolder();
    // Whether a cut or copied folder waits for a paste.
    bool FolderPending() const { return folderPending_; }
    const std::string& SourceFolder() const { return sourceFolder_; }
    // The operation a paste runs (copy 0, move 2), -1 while none waits.
    int FileOpIndex() const { return fileOpIndex_; }
    // Says how many bytes the selected folder and its sub-folders hold.
    void ShowTreeSize();
    // Opens the window listing the selected folder's files.
    void ShowFolderContents();
    TFolderContentsForm* ContentsForm() const { return contentsForm_; }
    // Runs the network dialog and maps the drive the user names.
    void MapNetworkDrive();
    void DisconnectNetworkDrive();
    void ShowFolderProperties();

    // --- drag and drop ---
    // The operation a drop onto the tree runs (copy 0, move 2), set by the
    // control that starts the drag from the Ctrl key at its press.
    int DropOperation() const { return dropOperation_; }
    void SetDropOperation(int index) { dropOperation_ = index; }
    // The folder being dragged within the tree.
    const std::string& DragPath() const { return dragPath_; }

    TDirChangeEvent OnDirChange;
    TFileChangeEvent OnFileChange;

    void WndProc(ui::TMessage& message) override;

protected:
    void Notification(ui::TComponent* component, ui::TOperation operation) override;
    void Loaded() override;
    // The folder filter: folders whose attributes FolderType admits.
    bool IsListedFolder(const WIN32_FIND_DATAW& data) const override;
    bool GuessNetworkChildren() const override { return true; }
    // Renaming a folder in place (level 2 and deeper).
    bool CanEdit(ui::TTreeNode* node) override;
    void Edit(ui::TTreeNode* node, std::string& text) override;
    void DragOver(ui::TObject* source, int x, int y, ui::TDragState state, bool& accept) override;
    void DragDrop(ui::TObject* source, int x, int y) override;

private:
    friend class TFileListView;
    // The link from the list's side (no call back).
    void LinkList(TFileListView* list);
    // Collapses the selected node, selects the root and takes "My Computer"
    // as the selected path (the list went up from a drive root).
    void ShowComputer();
    void CreatePopUp();
    void DestroyPopUp();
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
    // The node a drop at (x, y) goes into, or null.
    ui::TTreeNode* DropNodeAt(int x, int y);
    // Starts dragging the folder under a press at (x, y) once the mouse
    // moves on with the left button held.
    void StartFolderDrag(int x, int y, bool copy);
    // Drops: a folder of this or another tree, and the list's files.
    void DropFolder(const std::string& folder, const std::string& target, int operation);
    void DropListFiles(const std::string& target);
    // Shows the folder in the tree and the linked list after an operation.
    void ShowAfterChange(const std::string& folder);
    // Message boxes of the tree, owned by its form so that the form can't
    // be used while one is open.
    int Box(const std::string& text, UINT flags) const;
    // Keys Ctrl+N/C/X/V on the selected node.
    void ControlKey(WORD key);
    void SetContentsForm(TFolderContentsForm* form);
    // Whether `path` is `folder` itself or lies inside it (any case).
    static bool IsSameOrInside(const std::string& path, const std::string& folder);
    // The list keeps the process's current directory in the folder it
    // shows, and a current directory can't be renamed, moved or deleted:
    // it moves to the parent of `folder` when it is in there.
    static void LeaveFolder(const std::string& folder);

    std::string selectedPath_;
    std::string openedPath_;
    std::string selectedFile_;
    TFileListView* fileList_ = nullptr;
    TFileType folderType_ = kDefaultFileType;
    TLanguage language_ = lnEnglish;
    bool dragDropEnabled_ = true;
    std::unique_ptr<ShellChangeWatch> shellWatch_;
    bool popUpMenuEnabled_ = true;
    TFolderTreePopUp* popUp_ = nullptr;
    TNetPathDlg* netPathDlg_ = nullptr;
    TFolderContentsForm* contentsForm_ = nullptr;
    // The tree's own pending cut or copy (the list keeps its own).
    std::string sourceFolder_;
    int fileOpIndex_ = -1;
    bool folderPending_ = false;
    // The folder NewFolder made last: its rename needs no confirmation.
    std::string newFolderPath_;
    int dropOperation_ = 2;
    std::string dragPath_;
    bool renamePending_ = false;
    int renameLevel_ = 0;
    std::string renamePath_;
    std::string renameText_;
};

}  // namespace vorn
