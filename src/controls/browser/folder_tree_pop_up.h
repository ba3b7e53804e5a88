#pragma once
// TFolderTreePopUp: the context menu of the folder tree. Its items run the
// tree's folder operations: new, rename, delete, cut, copy and paste of
// folders, the tree size, the folder's files, mapping and disconnecting
// network drives, and the Properties sheet. Which of them are on depends on
// the level of the selected node (computer, drive, folder).
#include <string>

#include "ui/menus/popup_menu.h"

namespace ui {
class TMenuItem;
}

namespace vorn {

class TFolderTree;

class TFolderTreePopUp : public ui::TPopupMenu {
public:
    // Positions of the items (the separators count).
    enum Position {
        kNewFolder = 0,
        kRename = 1,
        kDelete = 2,
        kCut = 4,
        kCopy = 5,
        kPaste = 6,
        kTreeSize = 8,
        kFolderContents = 9,
        kMapDrive = 11,
        kDisconnectDrive = 12,
        kProperties = 14,
    };

    // The menu of `tree`, owned by `owner` (the tree's form, whose menu
    // styler then draws it as it draws the form's other menus).
    TFolderTreePopUp(ui::TComponent* owner, TFolderTree* tree);
    ~TFolderTreePopUp() override;

    ui::TMenuItem* Item(int position) const;
    // Sets which items are on for the tree's selection now.
    void UpdateEnabled();
    // Sets the enabled items and opens the menu a little right of and below
    // the point.
    void Popup(int x, int y) override;

protected:
    void Notification(ui::TComponent* component, ui::TOperation operation) override;

private:
    void AddItem(const char* name, const std::string& caption, const char* bitmap, int tag);
    void ItemClick(ui::TObject* sender);

    TFolderTree* tree_;
};

}  // namespace vorn
