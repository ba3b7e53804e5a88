#pragma once
// TCustomFolderTree: the node model the browser's folder trees share. Its one
// root is the computer (the shell's name and icon), the second level holds
// the drives and the deeper levels the folders, each level read from the disk
// only when its node first opens and sorted by name. Which folders a level
// lists is the derived tree's choice.
//
// TFolderTree (the tree of the browser page) and TFolderTreeView (the folder
// combo's drop-down) stand on it.
#include <windows.h>

#include <string>

#include "ui/stdctrls/tree_view.h"

namespace ui {
class TImageList;
}

namespace vorn {

class TCustomFolderTree : public ui::TTreeView {
public:
    explicit TCustomFolderTree(ui::TComponent* owner);

    // Builds the tree again: the computer and its drives.
    void Reload();
    ui::TTreeNode* RootNode() const { return Items().GetFirstNode(); }
    // The folder path of a node: "C:" for a drive, "C:\Windows" for a
    // folder, empty for the root.
    std::string NodePath(const ui::TTreeNode* node) const;
    // Whether the drive was a network drive when the drives were read.
    bool IsNetworkDrive(char letter) const;
    // Asks the shell for a node's icons unless it did before (a node's icons
    // are asked for when it is first drawn).
    void FetchIcons(ui::TTreeNode* node);

protected:
    // Whether a found entry is a folder the tree lists.
    virtual bool IsListedFolder(const WIN32_FIND_DATAW& data) const = 0;
    // Whether folders on network drives get an expand button without a look
    // inside (a network answers slowly).
    virtual bool GuessNetworkChildren() const { return false; }

    bool CanExpand(ui::TTreeNode* node) override;
    void GetImageIndex(ui::TTreeNode* node) override;
    void GetSelectedIndex(ui::TTreeNode* node) override;
    void AddRoot();
    void AddDrives();
    // Selects and opens the nodes along `folder` (an existing folder with a
    // trailing backslash) from the root, repainting held back meanwhile. The
    // last node found, scrolled into view when the whole path was found;
    // `complete` says whether it was.
    ui::TTreeNode* SelectAlong(const std::string& folder, bool& complete);

private:
    void FillFolder(ui::TTreeNode* node);
    // Whether a folder holds a sub-folder the tree would show.
    bool HasListedSubFolder(const std::string& folder) const;

    unsigned networkDrives_ = 0;
    ui::TImageList* imageList_ = nullptr;
};

}  // namespace vorn
