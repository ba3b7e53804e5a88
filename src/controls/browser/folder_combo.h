#pragma once
// TFolderCombo: a compact stand-in for the folder tree. A one-line,
// read-only field shows the icon and name of the current folder; its button
// (TDropButton), F4 or Down drops a floating folder tree (TFolderTreeView)
// below it. Picking a folder there (a click, or Enter) shows it in the
// linked file list (TFileListView); when the user moves about in the list,
// the list moves the combo. When the shell reports a folder or a drive made,
// removed or renamed, the combo and the list are read again.
//
// Keys: Enter takes the drop-down's selection, Esc closes it unchanged, the
// arrows move its selection (Right opens a folder, Left closes one), F4
// toggles it, F5 reads everything again. The mouse wheel moves the
// selection like Up and Down.
#include <functional>
#include <memory>
#include <string>

#include "ui/stdctrls/edit.h"

namespace ui {
class TBitmap;
class TTreeNode;
}  // namespace ui

namespace vorn {

class TDropButton;
class TFileListView;
class TFolderTreeView;
class ShellChangeWatch;

// The folder the user picked, and who reported it (the combo, or its tree).
using TPathChangeEvent = std::function<void(ui::TObject* sender, const std::string& selectedPath)>;

class TFolderCombo : public ui::TCustomEdit {
public:
    explicit TFolderCombo(ui::TComponent* owner);
    ~TFolderCombo() override;

    TDropButton* Btn() const { return btn_; }
    TFolderTreeView* Tree() const { return tree_; }

    // --- the folder shown ---
    // The path picked ("C:\Windows\", "My Computer"). Setting stores a
    // changed text (any case counts as the same) and always shows the path
    // in the linked list.
    const std::string& SelectedPath() const { return selectedPath_; }
    void SetSelectedPath(const std::string& path);
    // Shows an existing folder in the combo and its tree (the list isn't
    // told: it is the list that moved, as a rule). OnPathChange follows.
    void OpenPath(const std::string& path);
    // Reads the computer and its drives again; opened folders close.
    void Refresh();
    // The icon and the text of the tree's selected node go into the field.
    void ShowSelectedNode();
    // Selects the computer (closing the node selected before) and shows
    // "My Computer": the list went up from a drive root.
    void ShowComputer();
    // The icon shown, an index into the system's small icons; -1 for none.
    int IconIndex() const { return iconIndex_; }

    // --- the drop-down ---
    // Opens the tree below the combo (above when there is no room below),
    // or closes it when open.
    void DropDown();
    // Closes the tree; with `refocus` the combo takes the focus back.
    void CloseUp(bool refocus = true);
    bool DroppedDown() const;
    // Takes the tree's selection: SelectedPath, the list, the field, and
    // OnPathChange reported by `sender`. Closes the tree.
    void PickSelected(ui::TObject* sender);

    // --- properties ---
    TFileListView* FileList() const { return fileList_; }
    void SetFileList(TFileListView* list);
    bool ExpandRoot() const { return expandRoot_; }
    void SetExpandRoot(bool value);
    bool HideSelection() const;
    void SetHideSelection(bool value);
    ui::TBitmap& Glyph();
    void SetGlyph(const ui::TBitmap& glyph);
    int TreeHeight() const { return treeHeight_; }
    void SetTreeHeight(int value) { treeHeight_ = value; }
    std::string About() const { return "Version 2.8.8.6"; }
    void SetAbout(const std::string&) {}

    TPathChangeEvent OnPathChange;

    void KeyDown(WORD& key, ui::TShiftState shift) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void WndProc(ui::TMessage& message) override;

protected:
    void CreateParams(ui::TCreateParams& params) override;
    void CreateWnd() override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;

private:
    friend class TFileListView;
    // The link from the list's side (no call back).
    void LinkList(TFileListView* list);
    // Where the text starts: room for the icon on the left and the button
    // on the right.
    void PlaceTextArea();
    void PlaceButton();
    // Into `dc`, or the window's own when null.
    void PaintIcon(HDC dc);
    void SetIconIndex(int index);
    // The arrow keys on the drop-down's selection.
    void MoveSelection(WORD key);
    // A folder or a drive changed somewhere: the combo and the list are
    // read again where they stand.
    void ShellChanged();

    TDropButton* btn_ = nullptr;
    TFolderTreeView* tree_ = nullptr;
    TFileListView* fileList_ = nullptr;
    std::string selectedPath_;
    int iconIndex_ = -1;
    bool expandRoot_ = false;
    int treeHeight_ = 240;
    std::unique_ptr<ShellChangeWatch> shellWatch_;
};

}  // namespace vorn
