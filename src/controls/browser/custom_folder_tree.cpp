/*
 * Builds the folder tree lazily: the root stands for the computer, drives go under it, and a
 * folder's sub-folders are read only when its node is first expanded. Each node starts with
 * kIconNotFetched as its image indexes, and the GetImageIndex and GetSelectedIndex hooks call
 * FetchIcons, which asks the shell once and replaces the marker. NodePath turns a node back into a
 * path, and SelectAlong walks a path's components down from the root, expanding each match so
 * CanExpand fills the next level.
 */
#include "controls/browser/custom_folder_tree.h"

#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlobj.h>

#include <vector>

#include "controls/browser/folder_search.h"
#include "controls/browser/shell_paths.h"
#include "ui/core/text.h"
#include "ui/forms/application.h"
#include "ui/graphics/image_list.h"

namespace vorn {

namespace {

// A node's icons are asked of the shell when the node is first drawn: every
// icon the shell hands out is kept in all of its image lists, up to 256 x 256
// pixels, so icons of nodes nobody sees cost memory for nothing.
constexpr int kIconNotFetched = -2;

// The computer folder's item: its display name, or its small icon.
template <typename Use>
void withComputerFolder(UINT flags, Use use) {
    PIDLIST_ABSOLUTE pidl = nullptr;
    // On failure no callback runs, so the callers keep their defaults: kMyComputer for the name
    // and -1 for the icon.
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &pidl)) || !pidl) return;
    SHFILEINFOW info{};
    // With SHGFI_PIDL, the first argument is read as the item list, not as a path string.
    if (SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pidl), 0, &info, sizeof(info), SHGFI_PIDL | flags)) use(info);
    CoTaskMemFree(pidl);
}

std::string computerFolderName() {
    std::string name = kMyComputer;
    withComputerFolder(SHGFI_DISPLAYNAME, [&](const SHFILEINFOW& info) {
        if (info.szDisplayName[0]) name = ui::narrow(info.szDisplayName);
    });
    return name;
}

int computerFolderIcon() {
    int icon = -1;
    withComputerFolder(SHGFI_SYSICONINDEX | SHGFI_SMALLICON, [&](const SHFILEINFOW& info) { icon = info.iIcon; });
    return icon;
}

void markIconsNotFetched(ui::TTreeNode* node) {
    node->SetImageIndex(kIconNotFetched);
    node->SetSelectedIndex(kIconNotFetched);
}

// The text a node is matched by in a path: "C:\" for a drive, "name\" for
// a folder.
std::string componentOf(const ui::TTreeNode* node) {
    // Characters 2 and 3 of a drive's caption are read as its letter and colon, as NodePath reads
    // them.
    if (node->Level() == 1) return node->Text().substr(2, 2) + "\\";
    return node->Text() + "\\";
}

// "C:\Windows\Web\" as "C:\", "Windows\", "Web\".
std::vector<std::string> pathComponents(const std::string& path) {
    std::vector<std::string> components;
    size_t start = 0;
    while (start < path.size()) {
        const size_t slash = path.find('\\', start);
        // Text after the last backslash is dropped, so "C:\Windows" gives only "C:\"; the path
        // must end with a backslash.
        if (slash == std::string::npos) break;
        components.push_back(path.substr(start, slash - start + 1));
        start = slash + 1;
    }
    return components;
}

// Holds back the tree's repainting for the scope, also when it is left by
// an exception.
class NodesUpdate {
public:
    explicit NodesUpdate(ui::TTreeNodes& nodes) : nodes_(nodes) { nodes_.BeginUpdate(); }
    ~NodesUpdate() { nodes_.EndUpdate(); }
    NodesUpdate(const NodesUpdate&) = delete;
    NodesUpdate& operator=(const NodesUpdate&) = delete;

private:
    ui::TTreeNodes& nodes_;
};

}  // namespace

TCustomFolderTree::TCustomFolderTree(ui::TComponent* owner) : ui::TTreeView(owner) {
    imageList_ = ui::Create<ui::TImageList>(this);
    imageList_->SetShareImages(true);
    // The shell's icon indexes point into the system image list, so the tree draws from that
    // list's handle directly.
    imageList_->SetHandle(SystemImageList(true));
    SetImages(imageList_);
}

void TCustomFolderTree::AddRoot() { markIconsNotFetched(Items().AddChild(nullptr, computerFolderName())); }

void TCustomFolderTree::FetchIcons(ui::TTreeNode* node) {
    if (node->ImageIndex() != kIconNotFetched) return;
    if (node->Level() == 0) {
        const int icon = computerFolderIcon();
        node->SetImageIndex(icon);
        node->SetSelectedIndex(icon);
        return;
    }
    std::string path = NodePath(node);
    // A drive's NodePath is "C:"; the backslash makes it the drive's root folder.
    if (node->Level() == 1) path += "\\";
    node->SetImageIndex(GetSmallIconIndex(path));
    node->SetSelectedIndex(GetSmallOpenIconIndex(path));
}

void TCustomFolderTree::GetImageIndex(ui::TTreeNode* node) {
    FetchIcons(node);
    TTreeView::GetImageIndex(node);
}

void TCustomFolderTree::GetSelectedIndex(ui::TTreeNode* node) {
    FetchIcons(node);
    TTreeView::GetSelectedIndex(node);
}

void TCustomFolderTree::AddDrives() {
    if (!RootNode()) AddRoot();
    ui::TTreeNode* root = RootNode();
    // This is rebuilt on every call, with bit i standing for letter 'A' + i, so a network drive Z:
    // sets bit 25.
    networkDrives_ = 0;
    const DWORD drives = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(drives & (1u << i))) continue;
        const char letter = static_cast<char>('A' + i);
        if (DriveType(letter) == DRIVE_REMOTE) networkDrives_ |= 1u << i;
        ui::TTreeNode* node = Items().AddChild(root, DriveCaption(letter));
        markIconsNotFetched(node);
        node->SetHasChildren(true);
    }
}

void TCustomFolderTree::Reload() {
    NodesUpdate update(Items());
    // The tree is cleared while repainting is held back, so the empty tree is never painted before
    // the root and drives return.
    Items().Clear();
    AddRoot();
    AddDrives();
}

bool TCustomFolderTree::IsNetworkDrive(char letter) const {
    // Clearing 0x20 upper-cases an ASCII letter, so 'c' and 'C' both give bit 2; any other
    // character falls outside 0 to 25 and gives false.
    const int bit = (letter & ~0x20) - 'A';
    return bit >= 0 && bit < 26 && (networkDrives_ & (1u << bit));
}

std::string TCustomFolderTree::NodePath(const ui::TTreeNode* node) const {
    std::string path;
    // The loop walks up to the root, prefixing each level: a node "Web" under "Windows" under
    // drive C gives "C:\Windows\Web".
    for (; node && node->Level() > 0; node = node->Parent()) {
        const std::string part = node->Level() == 1 ? node->Text().substr(2, 2) : node->Text();
        path = path.empty() ? part : part + "\\" + path;
    }
    return path;
}

bool TCustomFolderTree::HasListedSubFolder(const std::string& folder) const {
    bool found = false;
    ForEachEntry(folder, [&](const WIN32_FIND_DATAW& data) {
        found = IsListedFolder(data);
        return !found;
    });
    return found;
}

void TCustomFolderTree::FillFolder(ui::TTreeNode* node) {
    ui::THourGlass hourGlass;
    const std::string path = NodePath(node);
    // This is cleared first, so a folder that turns out to have no listed sub-folders loses its
    // expand button.
    node->SetHasChildren(false);
    // On network drives, when the derived tree allows it, each child gets an expand button without
    // its own listing being read.
    const bool guess = GuessNetworkChildren() && !path.empty() && IsNetworkDrive(path[0]);
    ForEachEntry(path, [&](const WIN32_FIND_DATAW& data) {
        if (!IsListedFolder(data)) return true;
        const std::string name = ui::narrow(data.cFileName);
        const std::string folder = path + "\\" + name;
        ui::TTreeNode* child = Items().AddChild(node, name);
        markIconsNotFetched(child);
        child->SetHasChildren(guess || HasListedSubFolder(folder));
        return true;
    });
    node->AlphaSort(false);
}

bool TCustomFolderTree::CanExpand(ui::TTreeNode* node) {
    // Only an empty node is filled, so a node opened before is not read again until Reload.
    if (node->Count() == 0) {
        if (node->Level() == 0)
            AddDrives();
        else
            FillFolder(node);
    }
    return ui::TTreeView::CanExpand(node);
}

ui::TTreeNode* TCustomFolderTree::SelectAlong(const std::string& folder, bool& complete) {
    complete = false;
    NodesUpdate update(Items());
    if (!RootNode()) AddRoot();
    ui::TTreeNode* current = RootNode();
    if (current->Count() == 0) AddDrives();
    // Collapsing first means that only the nodes along the new path end up expanded.
    if (current->Expanded()) current->Collapse(true);
    ui::TTreeNode* found = nullptr;
    for (const std::string& component : pathComponents(folder)) {
        ui::TTreeNode* next = nullptr;
        for (int i = 0; i < current->Count() && !next; ++i)
            if (SameText(componentOf(current->Item(i)), component)) next = current->Item(i);
        // A component with no matching child ends the walk: the deepest match is returned with
        // complete false, or null when even the drive is missing.
        if (!next) return found;
        SetSelected(next);
        // Expanding runs CanExpand, which fills the node so the next component's children exist.
        next->Expand(false);
        current = found = next;
    }
    complete = found != nullptr;
    if (found) found->MakeVisible();
    return found;
}

}  // namespace vorn
