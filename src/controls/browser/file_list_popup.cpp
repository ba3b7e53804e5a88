/*
 * Builds and runs the file list's context menu, and maps file extensions to the program that views
 * them. The constructor creates each item through AddItem, which tags the item and routes its
 * click to ItemClick. It then scans the user's SendTo folder for shortcuts, adds one sub-menu item
 * per shortcut and keeps their paths in sendToPaths_. Popup recomputes every item's enabled state
 * from the list before the menu is shown. ItemClick dispatches the fixed items by tag and the Send
 * To items by the number in their name, calling the list's file operations.
 */
#include "controls/browser/file_list_popup.h"

#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>

#include "controls/browser/file_list_view.h"
#include "controls/browser/shell_paths.h"
#include "controls/browser/texts/browser_texts.h"
#include "ui/core/text.h"
#include "ui/forms/clipboard.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/image_list.h"
#include "ui/menus/menu_item.h"

namespace vorn {

namespace {

struct Viewer {
    const char* extension;
    int program;  // index into the programs below
};

enum { kNotePad, kWrite, kPaint, kExplorer };

// Order matters here: UpdateEnabled allows contents to the clipboard only for indexes below
// kClipboardContentsTypes. An entry inserted ahead of the last two therefore moves that boundary.
const Viewer kViewTable[kViewTableSize] = {
    {".C", kNotePad},   {".CPP", kNotePad}, {".DPK", kNotePad}, {".DPR", kNotePad},   {".H", kNotePad},
    {".HPP", kNotePad}, {".BPK", kNotePad}, {".BPR", kNotePad}, {".INF", kNotePad},   {".INI", kNotePad},
    {".PAS", kNotePad}, {".PRG", kNotePad}, {".TXT", kNotePad}, {".DOC", kWrite},     {".RTF", kWrite},
    {".WRI", kWrite},   {".BMP", kPaint},   {".GIF", kPaint},   {".JPG", kPaint},     {".TIFF", kPaint},
    {".PNG", kPaint},   {".WMF", kPaint},   {".ICO", kPaint},   {".HTML", kExplorer}, {".HTM", kExplorer}};

// The name of a Send To item: "Send_To" and its number.
const std::string kSendToPrefix = "Send_To";

// The fixed items carry tags 1 to 10. Each Send To sub-item takes tagSendToFirst plus its number,
// so the tag switch in ItemClick never matches it, and UpdateEnabled recovers the number by
// subtracting 30.
enum Tag {
    tagOpen = 1,
    tagView = 2,
    tagSendTo = 3,
    tagCut = 4,
    tagCopy = 5,
    tagPaste = 6,
    tagRename = 7,
    tagDelete = 8,
    tagProperties = 9,
    tagNewFolder = 10,
    tagSendToFirst = 30
};

}  // namespace

// This is a linear search with exact, case-sensitive comparison, so the caller must pass the
// extension already upper-cased and with its dot. An empty string matches nothing and gives -1.
int ViewTableIndex(const std::string& upperExtension) {
    for (int i = 0; i < kViewTableSize; ++i)
        if (upperExtension == kViewTable[i].extension) return i;
    return -1;
}

std::string ViewerProgram(const std::string& upperExtension) {
    const int index = ViewTableIndex(upperExtension);
    if (index < 0) return {};
    // Each program name is appended to this string with no separator added.
    const std::string windows = GetSystemPath(8);
    switch (kViewTable[index].program) {
        case kNotePad:
            return windows + "NotePad.exe";
        case kWrite:
            return windows + "Write.exe";
        case kPaint:
            // Paint is looked up as SYSTEM32\MSPaint.exe when IsWinXPUp holds, and otherwise as
            // PBrush.exe directly in the same folder.
            return IsWinXPUp() ? windows + "SYSTEM32\\MSPaint.exe" : windows + "PBrush.exe";
        default:
            // kExplorer lands here, as would any other program value.
            return windows + "Explorer.exe";
    }
}

TFileListPopUp::TFileListPopUp(TFileListView* list) : ui::TPopupMenu(list), list_(list) {
    // The SendTo shortcuts show the shell's own icons.
    systemSmallImages_ = ui::Create<ui::TImageList>(this);
    systemSmallImages_->SetShareImages(true);
    systemSmallImages_->SetHandle(SystemImageList(true));
    SetImages(systemSmallImages_);

    // The captions are in the list's language.
    auto text = [language = list->Language()](TBrowserText id) { return LanguageText(language, id); };
    ui::TMenuItem* root = Items();
    ItemOpen = AddItem(root, "ItemOpen", text(txMenuOpen), "Open28", tagOpen);
    ItemView = AddItem(root, "ItemView", text(txMenuView), "View28", tagView);
    // Separators get tag 0 and no click handler; their empty name also lacks the Send To prefix
    // that ItemClick looks for.
    AddItem(root, "", "-", nullptr, 0);
    SubMenuSend = AddItem(root, "SubMenuSend", text(txMenuSendTo), "SendTo28", tagSendTo);
    AddItem(root, "", "-", nullptr, 0);
    ItemOpCut = AddItem(root, "ItemOpCut", text(txMenuCut), "Cut28", tagCut);
    ItemOpCopy = AddItem(root, "ItemOpCopy", text(txMenuCopy), "Copy28", tagCopy);
    ItemOpPaste = AddItem(root, "ItemOpPaste", text(txMenuPaste), "Paste28", tagPaste);
    AddItem(root, "", "-", nullptr, 0);
    ItemRename = AddItem(root, "ItemRename", text(txMenuRename), "ReName28", tagRename);
    ItemDelete = AddItem(root, "ItemDelete", text(txMenuDelete), "Delete28", tagDelete);
    AddItem(root, "", "-", nullptr, 0);
    ItemProperty = AddItem(root, "ItemProperty", text(txMenuProperties), "Attributes28", tagProperties);
    AddItem(root, "", "-", nullptr, 0);
    ItemFolder = AddItem(root, "ItemFolder", text(txMenuNewFolder), "NewFolder28", tagNewFolder);
    // The sub-menu's item opens it; it runs nothing itself.
    SubMenuSend->OnClick = nullptr;

    // The four built-in Send To items are numbered 0 to 3 in both name and tag, and
    // AddSendToEntries continues from 4.
    AddItem(SubMenuSend, kSendToPrefix + "0", text(txMenuSendAnyFolder), "AnyFolder28", tagSendToFirst);
    AddItem(SubMenuSend, kSendToPrefix + "1", text(txMenuSendClipboardContents), "ClipBoard28", tagSendToFirst + 1);
    AddItem(SubMenuSend, kSendToPrefix + "2", text(txMenuSendClipboardFileName), "ClipBoard28", tagSendToFirst + 2);
    AddItem(SubMenuSend, kSendToPrefix + "3", text(txMenuSendDesktopShortcut), "DeskTop28", tagSendToFirst + 3);
    AddSendToEntries();
}

TFileListPopUp::~TFileListPopUp() = default;

ui::TMenuItem* TFileListPopUp::AddItem(ui::TMenuItem* parent, const std::string& name, const std::string& caption,
                                       const char* bitmap, int tag) {
    auto* item = ui::Create<ui::TMenuItem>(this);
    item->SetName(name);
    item->SetCaption(caption);
    item->SetTag(tag);
    if (bitmap) {
        try {
            ui::TBitmap picture;
            picture.LoadFromResourceName(GetModuleHandleW(nullptr), bitmap, LR_LOADMAP3DCOLORS);
            item->SetBitmap(picture);
        } catch (const std::exception&) {
            // A program built without the menu pictures still has its menu.
        }
    }
    // Separators, whose caption is "-", get no handler.
    if (caption != "-") item->OnClick = [this](ui::TObject* sender) { ItemClick(sender); };
    parent->Add(item);
    return item;
}

void TFileListPopUp::AddSendToEntries() {
    LPITEMIDLIST ids = nullptr;
    std::string folder;
    // The ID list the shell allocates is freed whether or not it converts to a path. On any
    // failure, folder stays empty and no entries are added.
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_SENDTO, &ids)) && ids) {
        wchar_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(ids, path)) folder = AddSlash(ui::narrow(path));
        CoTaskMemFree(ids);
    }
    if (folder.empty()) return;
    WIN32_FIND_DATAW found{};
    // Only .LNK files are matched, so every entry is a shortcut that SendToEntry resolves when it
    // is clicked.
    HANDLE search = FindFirstFileW(ui::widen(folder + "*.LNK").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = ui::narrow(found.cFileName);
        if (name == "." || name == "..") continue;
        const std::string path = folder + name;
        SHFILEINFOW info{};
        SHGetFileInfoW(ui::widen(path).c_str(), 0, &info, sizeof(info),
                       SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
        // Numbers count on from 4. For example, the third shortcut found, with two paths already
        // stored, gets 4 + 2 = 6: it is named "Send_To6", tagged 36, and its path lands at
        // sendToPaths_[2].
        const int number = 4 + static_cast<int>(sendToPaths_.size());
        ui::TMenuItem* item =
            AddItem(SubMenuSend, kSendToPrefix + std::to_string(number),
                    info.szDisplayName[0] ? ui::narrow(info.szDisplayName) : name, nullptr, tagSendToFirst + number);
        item->SetImageIndex(info.iIcon);
        sendToPaths_.push_back(path);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

void TFileListPopUp::UpdateEnabled() {
    const int selected = list_->SelCount();
    const bool any = selected > 0;
    const int first = list_->SelectedIndex();
    // The extension comes only from the entry at SelectedIndex. With no valid index it is empty,
    // and viewIndex becomes -1.
    const std::string extension =
        first >= 0 && first < list_->ItemCount() ? UpperExtension(list_->Entry(first).Path) : std::string();
    const int viewIndex = ViewTableIndex(extension);
    for (ui::TMenuItem* item : {ItemOpen, SubMenuSend, ItemOpCut, ItemOpCopy, ItemDelete, ItemProperty})
        item->SetEnabled(any);
    ItemView->SetEnabled(any && viewIndex >= 0);
    ItemOpPaste->SetEnabled(list_->CanPaste());
    ItemRename->SetEnabled(selected == 1);
    ItemFolder->SetEnabled(!list_->IsDrivesView());
    // The built-in sub-items 0 to 3 follow the selection, while the user's shortcuts stay enabled;
    // the sub-menu itself is already disabled when nothing is selected.
    for (int i = 0; i < SubMenuSend->Count(); ++i) {
        ui::TMenuItem* item = SubMenuSend->Items(i);
        const int number = item->Tag() - tagSendToFirst;
        // Contents to the clipboard needs exactly one selected file whose extension is among the
        // first kClipboardContentsTypes table entries. A single .TXT (index 12) enables it; a
        // single .HTM (index 24) does not.
        if (number == 1)
            item->SetEnabled(selected == 1 && viewIndex >= 0 && viewIndex < kClipboardContentsTypes);
        else if (number < 4)
            item->SetEnabled(any);
        else
            item->SetEnabled(true);
    }
}

void TFileListPopUp::Popup(int x, int y) {
    UpdateEnabled();
    ui::TPopupMenu::Popup(x + 10, y + 10);
}

void TFileListPopUp::ItemClick(ui::TObject* sender) {
    auto* item = dynamic_cast<ui::TMenuItem*>(sender);
    if (!item) return;
    switch (item->Tag()) {
        case tagOpen:
            list_->OpenSelected();
            return;
        case tagView:
            list_->ViewSelected();
            return;
        case tagCut:
            // 2 and 0 are the move and copy operation indexes that PasteFiles later hands on to
            // TransferInto.
            list_->CutOrCopySelected(2);
            return;
        case tagCopy:
            list_->CutOrCopySelected(0);
            return;
        case tagPaste:
            list_->PasteFiles();
            return;
        case tagRename:
            list_->StartRename();
            return;
        case tagDelete:
            list_->DeleteSelected();
            return;
        case tagProperties:
            list_->ShowSelectedProperties();
            return;
        case tagNewFolder:
            list_->NewFolder();
            return;
        default:
            break;
    }
    // Only tags outside 1 to 10 reach this point, and Send To items are identified by their name
    // rather than their tag.
    const std::string& name = item->Name();
    if (name.rfind(kSendToPrefix, 0) != 0) return;
    // At most two characters after the prefix are parsed as the number.
    const std::string digits = name.substr(kSendToPrefix.size(), 2);
    char* end = nullptr;
    const long number = std::strtol(digits.c_str(), &end, 10);
    // A name with nothing numeric after the prefix is ignored rather than treated as item 0.
    if (digits.empty() || end == digits.c_str()) return;
    switch (number) {
        case 0:
            list_->SendToAnyFolder();
            return;
        case 1:
            list_->SendToClipboardAsContents();
            return;
        case 2:
            list_->SendToClipboardAsFileNames();
            return;
        case 3:
            list_->SendToDesktopAsShortCut();
            return;
        default:
            // Number n maps to sendToPaths_[n - 4], and a number beyond the stored paths does
            // nothing.
            if (number - 4 < static_cast<long>(sendToPaths_.size()))
                list_->SendToEntry(sendToPaths_[static_cast<size_t>(number - 4)]);
            return;
    }
}

}  // namespace vorn
