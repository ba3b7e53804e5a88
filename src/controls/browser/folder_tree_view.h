#pragma once
// TFolderTreeView: the floating folder tree the folder combo (TFolderCombo)
// drops down. The same computer, drives and folders as the browser's folder
// tree, but every folder is listed whatever its attributes, and the tree
// keeps the path picked last (and the one before) itself.
//
// It is a top-most pop-up window of its own, owned by the combo's window,
// disabled and hidden while closed. While open the selection follows the
// mouse over the labels; a click on a folder picks it, a click anywhere
// outside only closes the tree (the tree holds the mouse capture whenever
// the mouse is outside it, so that click reaches it). The keys go to the
// combo's key handling whichever of the two has the focus.
#include <string>

#include "controls/browser/custom_folder_tree.h"

namespace vorn {

class TFolderCombo;

class TFolderTreeView : public TCustomFolderTree {
public:
    TFolderTreeView(ui::TComponent* owner, TFolderCombo* combo);

    // The path picked last ("C:\Windows\", "My Computer"), and the one the
    // tree goes back to when a pick can't be taken.
    const std::string& CurrentPath() const { return currentPath_; }
    const std::string& PreviousPath() const { return previousPath_; }
    // Makes `path` the picked path without asking the user (the list moved).
    void SetCurrentPath(const std::string& path);
    // The path of the selected node ("My Computer" for the root); empty
    // when none is selected.
    std::string SelectedNodePath() const;
    // Takes the selected node as the pick: its path, "My Computer" for the
    // root. A removable or CD-ROM drive without a disk says so and the tree
    // goes back to the previous path. True when the pick was taken.
    bool TakeSelection();
    // Selects the node of an existing folder (a trailing backslash), opening
    // the nodes along the way; the root for "My Computer". True when the
    // whole path was found.
    bool Locate(const std::string& path);

    // Shows the tree over `screenBounds`, above every window, with the
    // mouse capture and the focus.
    void Open(const RECT& screenBounds);
    // Hides and disables the tree and lets the mouse go.
    void Close();
    // Whether the tree is dropped down.
    bool IsOpen() const { return Enabled(); }
    // Whether the mouse is over the tree.
    bool Hot() const { return hot_; }

    void WndProc(ui::TMessage& message) override;

protected:
    void CreateParams(ui::TCreateParams& params) override;
    bool IsListedFolder(const WIN32_FIND_DATAW& data) const override;
    void KeyDown(WORD& key, ui::TShiftState shift) override;

private:
    // The mouse came over the tree (its client area or its scroll bars):
    // the capture goes, and the tree hears when the mouse leaves again.
    void MouseArrived(bool client);
    // The mouse left the tree: the tree takes the capture, so that the next
    // click anywhere comes to it.
    void MouseWentAway();
    void TrackLeave(bool client);
    // Where the screen point lies: 0 outside, 1 on the scroll bars or the
    // border, 2 in the client area.
    int PlaceOf(POINT screen) const;
    static POINT CursorPos();
    void LeftButtonDown(ui::TMessage& message);

    TFolderCombo* combo_;
    std::string currentPath_;
    std::string previousPath_;
    bool hot_ = false;
};

}  // namespace vorn
