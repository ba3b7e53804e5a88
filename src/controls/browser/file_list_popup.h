#pragma once
// TFileListPopUp: the context menu of the file list. Open, View, the Send To
// sub-menu (any folder, the clipboard, a desktop shortcut and the user's own
// SendTo shortcuts), Cut, Copy, Paste, Rename, Delete, Properties and New
// Folder; each item enabled by what is selected each time the menu opens.
// The items run the list's own file operations.
#include <string>
#include <vector>

#include "ui/menus/popup_menu.h"

namespace ui {
class TImageList;
class TMenuItem;
}  // namespace ui

namespace vorn {

class TFileListView;

// The programs that view files, by upper-cased extension (".TXT"): 25
// entries; the first 23 are the ones whose contents can go to the clipboard.
inline constexpr int kViewTableSize = 25;
inline constexpr int kClipboardContentsTypes = 23;
// The position of the extension in the table, or -1.
int ViewTableIndex(const std::string& upperExtension);
// The program that views files of the extension ("" when none does).
std::string ViewerProgram(const std::string& upperExtension);

class TFileListPopUp : public ui::TPopupMenu {
public:
    explicit TFileListPopUp(TFileListView* list);
    ~TFileListPopUp() override;

    ui::TMenuItem* ItemOpen = nullptr;
    ui::TMenuItem* ItemView = nullptr;
    ui::TMenuItem* SubMenuSend = nullptr;
    ui::TMenuItem* ItemOpCut = nullptr;
    ui::TMenuItem* ItemOpCopy = nullptr;
    ui::TMenuItem* ItemOpPaste = nullptr;
    ui::TMenuItem* ItemRename = nullptr;
    ui::TMenuItem* ItemDelete = nullptr;
    ui::TMenuItem* ItemProperty = nullptr;
    ui::TMenuItem* ItemFolder = nullptr;

    // The full paths of the SendTo shortcuts; entry n is the item "Send_To"
    // followed by 4 + n.
    const std::vector<std::string>& SendToPaths() const { return sendToPaths_; }
    // Sets every item's enabled state from the list's selection, its pending
    // files and the clipboard (done at each opening).
    void UpdateEnabled();
    // Runs what the item stands for, as its click does.
    void ItemClick(ui::TObject* sender);

    // Opens the menu 10 pixels right of and below the point.
    void Popup(int x, int y) override;

private:
    ui::TMenuItem* AddItem(ui::TMenuItem* parent, const std::string& name, const std::string& caption,
                           const char* bitmap, int tag);
    void AddSendToEntries();

    TFileListView* list_;
    ui::TImageList* systemSmallImages_ = nullptr;
    std::vector<std::string> sendToPaths_;
};

}  // namespace vorn
