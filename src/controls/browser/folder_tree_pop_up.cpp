/*
 * Builds the folder tree's context menu from fifteen items (eleven commands and four separators)
 * and turns each command's click into a call on the tree. Each command carries a tag from 1 to 11
 * that ItemClick switches on, while the Position enum indexes items by their place, separators
 * included. Popup calls UpdateEnabled before showing, so the enabled items match the selection at
 * that moment. When the tree is freed, tree_ is cleared through the free notification; after that
 * clicks do nothing and only the two drive items stay enabled.
 */
#include "controls/browser/folder_tree_pop_up.h"

#include <windows.h>

#include "controls/browser/folder_tree.h"
#include "controls/browser/texts/browser_texts.h"
#include "ui/core/seams.h"
#include "ui/core/text.h"
#include "ui/graphics/bitmap.h"
#include "ui/menus/menu_item.h"

namespace vorn {

TFolderTreePopUp::TFolderTreePopUp(ui::TComponent* owner, TFolderTree* tree) : ui::TPopupMenu(owner), tree_(tree) {
    // Asks the tree to call Notification when it is freed, so tree_ is cleared before it could
    // dangle.
    tree_->FreeNotification(this);
    // The captions are in the tree's language.
    auto text = [language = tree->Language()](TBrowserText id) { return LanguageText(language, id); };
    AddItem("AddNode", text(txTreeMenuNewFolder), "NewFolder28", 1);
    AddItem("EditNode", text(txTreeMenuRenameFolder), "EditFolder28", 2);
    AddItem("DelNode", text(txTreeMenuDeleteFolder), "DelFolder28", 3);
    // Separators get tag 0, which ItemClick ignores, and still take a position: the next item,
    // Cut, sits at 4.
    AddItem("", "-", nullptr, 0);
    AddItem("CutNode", text(txMenuCut), "Cut28", 4);
    AddItem("CopyNode", text(txMenuCopy), "Copy28", 5);
    AddItem("PasteNode", text(txMenuPaste), "Paste28", 6);
    AddItem("", "-", nullptr, 0);
    AddItem("GetTreeSize", text(txTreeMenuTreeSize), "TreeSize28", 7);
    AddItem("ShowFolderContents", text(txTreeMenuFolderContents), "DirContents28", 8);
    AddItem("", "-", nullptr, 0);
    AddItem("ConnectNetResource", text(txTreeMenuMapDrive), "NetConnect28", 9);
    AddItem("DisConnectNetResource", text(txTreeMenuDisconnectDrive), "NetDisConnect28", 10);
    AddItem("", "-", nullptr, 0);
    AddItem("ItemProperty", text(txTreeMenuProperty), "Attributes28", 11);
}

// The link to the tree goes with the component: the tree hears of it.
TFolderTreePopUp::~TFolderTreePopUp() = default;

void TFolderTreePopUp::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TPopupMenu::Notification(component, operation);
    // After this, ItemClick returns at once and UpdateEnabled sees no selection (level -1).
    if (operation == ui::opRemove && component == tree_) tree_ = nullptr;
}

void TFolderTreePopUp::AddItem(const char* name, const std::string& caption, const char* bitmap, int tag) {
    // The items belong to the menu's owner, as the items of the form's own
    // menus do; the menu frees them with itself all the same.
    auto* item = new ui::TMenuItem(Owner());
    item->SetName(name);
    item->SetCaption(caption);
    item->SetTag(tag);
    // A picture missing from the resources leaves the item without one; the
    // tree works all the same.
    HMODULE module = GetModuleHandleW(nullptr);
    // Checked first, so a missing resource is skipped rather than handed to the bitmap loader.
    if (bitmap && FindResourceW(module, ui::widen(bitmap).c_str(), MAKEINTRESOURCEW(2) /* RT_BITMAP */)) {
        ui::TBitmap picture;
        picture.LoadFromResourceName(module, bitmap);
        item->SetBitmap(picture);
    }
    // Every item shares one handler; the tag picks the command.
    item->OnClick = [this](ui::TObject* sender) { ItemClick(sender); };
    Items()->Add(item);
}

ui::TMenuItem* TFolderTreePopUp::Item(int position) const { return Items()->Items(position); }

void TFolderTreePopUp::UpdateEnabled() {
    const ui::TTreeNode* node = tree_ ? tree_->Selected() : nullptr;
    // Level 0 is the computer, 1 a drive, 2 and deeper a folder; -1 means no tree or no selection,
    // which disables every item that depends on the level.
    const int level = node ? node->Level() : -1;
    for (int position : {kNewFolder, kTreeSize, kFolderContents, kProperties}) Item(position)->SetEnabled(level > 0);
    for (int position : {kRename, kDelete, kCut, kCopy}) Item(position)->SetEnabled(level > 1);
    // With level -1 the && stops before tree_ is used, so a null tree is not dereferenced here.
    Item(kPaste)->SetEnabled(level > 1 && tree_->FolderPending());
    // Mapping and disconnecting do not depend on the selection.
    Item(kMapDrive)->SetEnabled(true);
    Item(kDisconnectDrive)->SetEnabled(true);
}

void TFolderTreePopUp::Popup(int x, int y) {
    UpdateEnabled();
    ui::TPopupMenu::Popup(x + 10, y + 10);
}

void TFolderTreePopUp::ItemClick(ui::TObject* sender) {
    auto* item = dynamic_cast<ui::TMenuItem*>(sender);
    if (!item || !tree_) return;
    TFolderTree& tree = *tree_;
    switch (item->Tag()) {
        case 1:
            if (tree.Selected()) tree.NewFolder(tree.Selected(), "");
            break;
        case 2:
            if (tree.Selected()) tree.Selected()->EditText();
            break;
        case 3:
            if (tree.Selected()) tree.DeleteFolder(tree.Selected());
            break;
        case 4:
            tree.CutFolder();
            break;
        case 5:
            tree.CopyFolder();
            break;
        case 6:
            tree.PasteFolder();
            break;
        case 7:
            tree.ShowTreeSize();
            break;
        case 8:
            tree.ShowFolderContents();
            break;
        case 9:
            tree.MapNetworkDrive();
            break;
        case 10:
            tree.DisconnectNetworkDrive();
            break;
        case 11:
            tree.ShowFolderProperties();
            break;
        default:
            break;
    }
}

}  // namespace vorn
