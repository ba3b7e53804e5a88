#pragma once
// What the browser tests share: a folder of files on disk made to order, a
// visible form with the file list and the folder tree linked as the main
// window links them, and mouse input as the common controls expect it.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/browser/file_list_view.h"
#include "controls/browser/folder_tree.h"
#include "harness/paths.h"
#include "harness/pump.h"
#include "ui/core/seams.h"
#include "ui/core/text.h"
#include "ui/forms/form.h"

namespace browser_test {

// A temporary folder with helpers that make files and folders in it.
struct DiskFolder {
    harness::TempFolder temp;
    std::string path() const { return ui::narrow(temp.path()); }  // with trailing backslash
    std::string file(const std::string& name, size_t bytes = 0, DWORD attributes = 0) const {
        const std::string full = path() + name;
        std::ofstream out(std::filesystem::path(ui::widen(full)), std::ios::binary);
        out << std::string(bytes, 'x');
        out.close();
        if (attributes) SetFileAttributesW(ui::widen(full).c_str(), attributes);
        return full;
    }
    std::string folder(const std::string& name, DWORD attributes = 0) const {
        const std::string full = path() + name;
        CreateDirectoryW(ui::widen(full).c_str(), nullptr);
        if (attributes) SetFileAttributesW(ui::widen(full).c_str(), attributes);
        return full + "\\";
    }
};

struct BrowserForm {
    BrowserForm() {
        form = new ui::TForm(nullptr);
        form->SetBounds(40, 40, 640, 420);
        list = ui::Create<vorn::TFileListView>(form);
        list->SetParent(form);
        list->SetBounds(0, 0, 420, 400);
        tree = ui::Create<vorn::TFolderTree>(form);
        tree->SetParent(form);
        tree->SetBounds(425, 0, 200, 400);
        list->SetDirTree(tree);
        form->Show();
        harness::pumpFor(30);
    }
    ~BrowserForm() { delete form; }
    BrowserForm(const BrowserForm&) = delete;
    BrowserForm& operator=(const BrowserForm&) = delete;

    // Makes empty files of these names in `folder` and lists it.
    void listFiles(const DiskFolder& folder, std::initializer_list<const char*> names) {
        for (const char* name : names) folder.file(name);
        list->SetDirectory(folder.path());
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> result;
        for (int i = 0; i < list->ItemCount(); ++i) result.push_back(list->ItemCaption(i));
        return result;
    }
    int row(const std::string& caption) const {
        for (int i = 0; i < list->ItemCount(); ++i)
            if (list->ItemCaption(i) == caption) return i;
        return -1;
    }

    ui::TForm* form;
    vorn::TFileListView* list;
    vorn::TFolderTree* tree;
};

// Records the message boxes shown instead of showing them, answering `answer`.
struct MessageBoxRecorder {
    explicit MessageBoxRecorder(int answer = IDOK) : answer(answer) {
        previous = ui::SetMessageBoxFunction([this](HWND, const std::string& text, const std::string&, UINT) {
            texts.push_back(text);
            return this->answer;
        });
    }
    ~MessageBoxRecorder() { ui::SetMessageBoxFunction(previous); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;
    int answer;
    std::vector<std::string> texts;
    ui::MessageBoxFunction previous;
};

// Types `text` into the label editor `edit` and ends the edit with Enter.
inline void typeAndEnter(HWND edit, const std::string& text) {
    SetWindowTextW(edit, ui::widen(text).c_str());
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    SendMessageW(edit, WM_CHAR, VK_RETURN, 1);
    harness::pumpPending();
}

// A key pressed while `modifier` (VK_CONTROL, VK_SHIFT) is held in the
// thread's keyboard state, which is where the controls read it.
inline void keyDownWith(HWND window, UINT modifier, UINT virtualKey) {
    BYTE keys[256] = {};
    keys[modifier] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(window, WM_KEYDOWN, virtualKey, 1);
    keys[modifier] = 0;
    SetKeyboardState(keys);
    harness::pumpPending();
}

// The text a list-view window shows in a cell (through its callbacks).
inline std::string windowText(HWND list, int row, int column = 0) {
    wchar_t buffer[260] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 260;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return ui::narrow(buffer);
}

inline bool exists(const std::string& path) {
    return GetFileAttributesW(ui::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline LPARAM at(POINT p) { return MAKELPARAM(p.x, p.y); }

// A click as the system delivers it: the release already waits in the queue
// when the press is handled (the common controls follow the mouse
// themselves while the button is down).
inline void clickAt(HWND window, POINT p) {
    PostMessageW(window, WM_LBUTTONUP, 0, at(p));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(p));
    harness::pumpPending();
}

inline void doubleClickAt(HWND window, POINT p) {
    clickAt(window, p);
    PostMessageW(window, WM_LBUTTONUP, 0, at(p));
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at(p));
    harness::pumpPending();
}

inline void key(HWND window, UINT virtualKey) {
    SendMessageW(window, WM_KEYDOWN, virtualKey, 1);
    SendMessageW(window, WM_KEYUP, virtualKey, 1 | (1u << 30) | (1u << 31));
    harness::pumpPending();
}

}  // namespace browser_test
