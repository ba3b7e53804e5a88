#pragma once
// What the file operation tests share: answering the shell's own questions
// (replace? send to the Recycle Bin?) while it waits for them, the names the
// Recycle Bin holds, the user's SendTo folder, and a shell drop of files.
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "browser_fixture.h"
#include "ui/core/text.h"

namespace browser_test {

// Selects exactly the rows with these captions.
inline void selectRows(BrowserForm& f, std::initializer_list<const char*> captions) {
    f.list->ClearSelection();
    for (const char* caption : captions) f.list->Items().Item(f.row(caption))->SetSelected(true);
}

// While it lives, every dialog box of this thread that opens (the shell's
// confirmations, our own modal forms) is handed to `answer` once: the
// answerer runs on a thread timer, which modal loops keep dispatching.
class DialogAnswerer {
public:
    using Answer = std::function<void(HWND dialog)>;
    explicit DialogAnswerer(Answer answer) : answer_(std::move(answer)) {
        current() = this;
        timer_ = SetTimer(nullptr, 0, 60, &DialogAnswerer::Tick);
    }
    // Presses `button` (IDYES, IDNO, IDOK ...) in every shell dialog.
    static DialogAnswerer pressing(int button) {
        return DialogAnswerer([button](HWND dialog) { PostMessageW(dialog, WM_COMMAND, button, 0); });
    }
    ~DialogAnswerer() {
        KillTimer(nullptr, timer_);
        current() = nullptr;
    }
    DialogAnswerer(DialogAnswerer&& other) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;
    int answered() const { return static_cast<int>(seen_.size()); }

private:
    static DialogAnswerer*& current() {
        static DialogAnswerer* answerer = nullptr;
        return answerer;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        DialogAnswerer* self = current();
        if (!self) return;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM context) {
                auto* answerer = reinterpret_cast<DialogAnswerer*>(context);
                wchar_t name[64] = {}, title[64] = {};
                GetClassNameW(window, name, 64);
                GetWindowTextW(window, title, 64);
                if (!IsWindowVisible(window) || !answerer->wanted(name, title)) return TRUE;
                for (HWND seen : answerer->seen_)
                    if (seen == window) return TRUE;
                answerer->seen_.push_back(window);
                answerer->answer_(window);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(self));
    }
    // The shell's dialogs and our "Send to any folder".
    bool wanted(const std::wstring& className, const std::wstring& title) const {
        return className == L"#32770" || title == L"Send to any folder";
    }
    Answer answer_;
    UINT_PTR timer_ = 0;
    std::vector<HWND> seen_;
};

// The names (as the shell shows them) of what the Recycle Bin holds.
inline std::vector<std::string> recycleBinNames() {
    std::vector<std::string> names;
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop))) return names;
    LPITEMIDLIST binIds = nullptr;
    IShellFolder* bin = nullptr;
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &binIds)) &&
        SUCCEEDED(desktop->BindToObject(binIds, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&bin)))) {
        IEnumIDList* items = nullptr;
        if (bin->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, &items) == S_OK &&
            items) {
            LPITEMIDLIST item = nullptr;
            while (items->Next(1, &item, nullptr) == S_OK) {
                STRRET text{};
                wchar_t name[MAX_PATH] = {};
                if (SUCCEEDED(bin->GetDisplayNameOf(item, SHGDN_NORMAL, &text)) &&
                    SUCCEEDED(StrRetToBufW(&text, item, name, MAX_PATH)))
                    names.push_back(ui::narrow(name));
                CoTaskMemFree(item);
            }
            items->Release();
        }
        bin->Release();
    }
    CoTaskMemFree(binIds);
    desktop->Release();
    return names;
}

// The user's SendTo folder (made when missing), with a trailing backslash.
inline std::string sendToFolder() {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_SENDTO | CSIDL_FLAG_CREATE, nullptr, 0, path);
    return ui::narrow(path) + "\\";
}

// Drops `paths` on `window` as the shell does: a wide dropped-file list in
// WM_DROPFILES (the window frees it).
inline void dropFiles(HWND window, const std::vector<std::string>& paths) {
    std::wstring list;
    for (const std::string& path : paths) list += ui::widen(path) + L'\0';
    list += L'\0';
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<BYTE*>(header) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

}  // namespace browser_test
