#pragma once
// What the folder tree's operation tests share: boxes recorded with their
// owner, the tree opened on a folder, and points of nodes and rows.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>
#include <vector>

#include "browser_fixture.h"
#include "controls/browser/shell_paths.h"

namespace browser_test {

// Message boxes shown, with the window that owned each; every box answers
// `answer`.
struct OwnedBoxes {
    struct Box {
        HWND owner;
        std::string text;
        UINT flags;
    };
    explicit OwnedBoxes(int answer = IDOK) : answer(answer) {
        previous =
            ui::SetMessageBoxFunction([this](HWND owner, const std::string& text, const std::string&, UINT flags) {
                boxes.push_back({owner, text, flags});
                return this->answer;
            });
    }
    ~OwnedBoxes() { ui::SetMessageBoxFunction(previous); }
    OwnedBoxes(const OwnedBoxes&) = delete;
    OwnedBoxes& operator=(const OwnedBoxes&) = delete;
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const Box& box : boxes) result.push_back(box.text);
        return result;
    }
    int answer;
    std::vector<Box> boxes;
    ui::MessageBoxFunction previous;
};

// The child node of `parent` with this text, or null.
inline ui::TTreeNode* childNamed(const ui::TTreeNode* parent, const std::string& text) {
    for (int i = 0; parent && i < parent->Count(); ++i)
        if (parent->Item(i)->Text() == text) return parent->Item(i);
    return nullptr;
}

// Opens `folder` in the tree and selects its child folder `name`, as a
// click would (SelectedPath follows).
inline ui::TTreeNode* selectChild(BrowserForm& f, const DiskFolder& folder, const std::string& name) {
    f.tree->Reload();
    f.tree->LocatePath(folder.path());
    ui::TTreeNode* node = childNamed(f.tree->Selected(), name);
    if (!node) return nullptr;
    f.tree->SetSelected(node);
    f.tree->SetSelectedPath(vorn::AddSlash(f.tree->NodePath(node)));
    return node;
}

// A folder "copied" copied in the tree and waiting for its paste, beside a
// folder "dest" and a file `file` of the list: what the tests of the two
// controls' separate pending operations start from.
inline void copyAFolderInTheTree(BrowserForm& f, DiskFolder& folder, const std::string& file) {
    folder.folder("copied");
    folder.folder("dest");
    folder.file(file, 3);
    selectChild(f, folder, "copied");
    f.tree->CopyFolder();
}

inline POINT nodeCentre(const ui::TTreeNode* node) {
    const RECT r = node->DisplayRect(true);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline POINT listRowPoint(vorn::TFileListView* list, int row) {
    RECT r{};
    r.left = LVIR_LABEL;
    SendMessageW(list->Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return {r.left + 4, (r.top + r.bottom) / 2};
}

// The keyboard state the controls read while a mouse button or Ctrl is held.
inline void holdKeys(std::initializer_list<int> keys) {
    BYTE state[256] = {};
    for (int k : keys) state[k] = 0x80;
    SetKeyboardState(state);
}

}  // namespace browser_test
