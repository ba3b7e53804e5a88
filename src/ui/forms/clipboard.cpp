/*
 * Implements TClipboard on the Win32 clipboard. Each public call opens it through an OpenScope,
 * which nests with any TClipboardLock through the open count. Every write goes through
 * PrepareWrite, so the first write of an opening empties the clipboard and later writes add
 * formats. Data to write is built in a GlobalMemory block, filled under a GlobalLockGuard before
 * the clipboard is opened; once SetClipboardData accepts the block, release() gives up ownership.
 * Reads lock the block the clipboard returns and copy out of it, so nothing stays locked after the
 * call.
 */
#include "ui/forms/clipboard.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

#include "ui/controls/win_control.h"
#include "ui/core/object.h"
#include "ui/core/text.h"

namespace ui {

namespace {

// How long another program may hold the clipboard before a call gives up.
constexpr ULONGLONG kOpenPatienceMs = 500;
// With 500 ms of patience and 10 ms between tries, Open makes about 50 attempts before it throws.
constexpr DWORD kOpenRetryMs = 10;

// A global memory block, freed unless the clipboard took it.
class GlobalMemory {
public:
    // The clipboard takes movable blocks only. Zero-filling leaves every field that the writers
    // don't set (such as DROPFILES' point and fNC) at zero.
    explicit GlobalMemory(size_t size) : memory_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size)) {
        if (!memory_) throw Exception("Not enough memory for the clipboard");
    }
    ~GlobalMemory() {
        if (memory_) GlobalFree(memory_);
    }
    GlobalMemory(const GlobalMemory&) = delete;
    GlobalMemory& operator=(const GlobalMemory&) = delete;
    HGLOBAL get() const { return memory_; }
    // Called only after SetClipboardData succeeded; if SetGlobal throws, the block is still owned
    // here and the destructor frees it.
    HGLOBAL release() {
        HGLOBAL memory = memory_;
        memory_ = nullptr;
        return memory;
    }

private:
    HGLOBAL memory_;
};

// The bytes of a global memory block, locked for the guard's lifetime.
class GlobalLockGuard {
public:
    // A null handle gives null data and size 0, which readers treat as "nothing there". GlobalSize
    // may exceed what the writer asked for.
    explicit GlobalLockGuard(HGLOBAL memory)
        : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr), size_(data_ ? GlobalSize(memory) : 0) {}
    ~GlobalLockGuard() {
        if (data_) GlobalUnlock(memory_);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    void* data() const { return data_; }
    size_t size() const { return size_; }

private:
    HGLOBAL memory_;
    void* data_;
    size_t size_;
};

// Registered once, on first use, through a function-local static.
UINT preferredDropEffectFormat() {
    static const UINT format = RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT);
    return format;
}

LRESULT CALLBACK ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// Opens the clipboard for one call (or joins an opening already made).
class OpenScope {
public:
    // If Open throws, the scope is never built, so no unmatched Close runs.
    explicit OpenScope(TClipboard& clipboard) : clipboard_(clipboard) { clipboard_.Open(); }
    ~OpenScope() { clipboard_.Close(); }
    OpenScope(const OpenScope&) = delete;
    OpenScope& operator=(const OpenScope&) = delete;

private:
    TClipboard& clipboard_;
};

}  // namespace

TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}

// Closes once whatever the count, since the system clipboard is either open or not.
TClipboard::~TClipboard() {
    if (openCount_ > 0) CloseClipboard();
    if (owner_) DestroyWindow(owner_);
}

HWND TClipboard::Owner() {
    // Writing needs an owner window: opened without one, the clipboard
    // refuses SetClipboardData after EmptyClipboard.
    if (owner_) return owner_;
    // Registration failure is ignored here; only CreateWindowExW's result decides whether Owner
    // throws.
    static const bool registered = [] {
        WNDCLASSW cls{};
        cls.lpfnWndProc = ownerProc;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = L"VornClipboardOwner";
        return RegisterClassW(&cls) != 0;
    }();
    (void)registered;
    // HWND_MESSAGE makes a message-only window that is never shown.
    owner_ = CreateWindowExW(0, L"VornClipboardOwner", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (!owner_) throw Exception("Cannot create the clipboard's window");
    return owner_;
}

void TClipboard::Open() {
    // A nested open only counts and keeps emptied_, so a second write inside a TClipboardLock adds
    // to the clipboard.
    if (openCount_ > 0) {
        ++openCount_;
        return;
    }
    HWND owner = Owner();
    // Another program may hold the clipboard for a moment (a clipboard
    // viewer reading what we just wrote): try again for a short while.
    const ULONGLONG deadline = GetTickCount64() + kOpenPatienceMs;
    while (!OpenClipboard(owner)) {
        if (GetTickCount64() >= deadline) throw Exception("Cannot open the clipboard: another program is using it");
        Sleep(kOpenRetryMs);
    }
    openCount_ = 1;
    // Each fresh opening starts unemptied, so its first write replaces whatever other programs put
    // there.
    emptied_ = false;
}

void TClipboard::Close() {
    // A Close without an Open is ignored rather than making the count negative.
    if (openCount_ == 0) return;
    if (--openCount_ == 0) CloseClipboard();
}

void TClipboard::PrepareWrite() {
    if (emptied_) return;
    if (!EmptyClipboard()) throw Exception("Cannot empty the clipboard");
    emptied_ = true;
}

void TClipboard::SetGlobal(UINT format, HGLOBAL memory) {
    if (!SetClipboardData(format, memory)) throw Exception("Cannot put the data on the clipboard");
}

bool TClipboard::HasFormat(UINT format) const { return IsClipboardFormatAvailable(format) != FALSE; }

void TClipboard::Clear() {
    OpenScope open(*this);
    // Reset so that Clear empties even inside a lock where an earlier write already emptied.
    emptied_ = false;
    PrepareWrite();
}

std::string TClipboard::AsText() {
    // Checked before opening, so an empty clipboard costs no wait for another program.
    if (!HasFormat(CF_UNICODETEXT)) return {};
    OpenScope open(*this);
    GlobalLockGuard text(GetClipboardData(CF_UNICODETEXT));
    if (!text.data()) return {};
    // Don't trust the text to be terminated inside its block.
    const auto* chars = static_cast<const wchar_t*>(text.data());
    // The length is counted in wide characters: a 10-byte block gives a capacity of 5, and the
    // scan stops at the first NUL or at 5.
    const size_t capacity = text.size() / sizeof(wchar_t);
    size_t length = 0;
    while (length < capacity && chars[length]) ++length;
    return narrow(std::wstring_view(chars, length));
}

void TClipboard::SetAsText(const std::string& text) {
    const std::wstring wide = widen(text);
    // One more character for the terminating NUL; empty text gives a 2-byte block holding only
    // that NUL.
    GlobalMemory memory((wide.size() + 1) * sizeof(wchar_t));
    {
        GlobalLockGuard bytes(memory.get());
        std::memcpy(bytes.data(), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    }
    OpenScope open(*this);
    PrepareWrite();
    SetGlobal(CF_UNICODETEXT, memory.get());
    memory.release();
}

void TClipboard::SetFiles(const std::vector<std::string>& files, TFileDropEffect effect) {
    // DROPFILES, then the wide names one after another, each ended by a NUL,
    // and one more NUL after the last.
    std::wstring list;
    for (const std::string& file : files) {
        // An empty name would put a second NUL in the list early and end it there.
        if (file.empty()) continue;
        list += widen(file);
        list += L'\0';
    }
    list += L'\0';
    // For {"a", "b"} the list is a, NUL, b, NUL, NUL: 5 wide characters, so the block is
    // sizeof(DROPFILES) + 10 bytes.
    const size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    GlobalMemory memory(bytes);
    {
        GlobalLockGuard block(memory.get());
        auto* header = static_cast<DROPFILES*>(block.data());
        // pFiles is the offset of the names from the start of the block; fWide marks them as wide
        // characters.
        header->pFiles = sizeof(DROPFILES);
        header->fWide = TRUE;
        std::memcpy(static_cast<BYTE*>(block.data()) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
    }
    OpenScope open(*this);
    PrepareWrite();
    SetGlobal(CF_HDROP, memory.get());
    memory.release();
    const DWORD dropEffect = effect == deMove ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    // SetData opens a nested scope inside this one and finds emptied_ already set, so the effect
    // is added beside CF_HDROP rather than replacing it.
    SetData(preferredDropEffectFormat(), &dropEffect, sizeof(dropEffect));
}

std::vector<std::string> TClipboard::GetFiles() {
    std::vector<std::string> files;
    if (!HasFormat(CF_HDROP)) return files;
    OpenScope open(*this);
    auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
    if (!drop) return files;
    return DroppedFileNames(drop);
}

TFileDropEffect TClipboard::FileDropEffect() {
    const std::vector<uint8_t> data = GetData(preferredDropEffectFormat());
    if (data.size() < sizeof(DWORD)) return deCopy;
    DWORD effect = 0;
    std::memcpy(&effect, data.data(), sizeof(effect));
    // Both bits set counts as a copy; only a move without copy gives deMove.
    return (effect & DROPEFFECT_MOVE) && !(effect & DROPEFFECT_COPY) ? deMove : deCopy;
}

void TClipboard::SetBitmap(HBITMAP bitmap) {
    // The clipboard owns what it is given, and a device-dependent copy is
    // what every reader understands (the system adds CF_DIB from it).
    HANDLE copy = CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0);
    if (!copy) throw Exception("Cannot copy the picture for the clipboard");
    try {
        OpenScope open(*this);
        PrepareWrite();
        if (!SetClipboardData(CF_BITMAP, copy)) throw Exception("Cannot put the picture on the clipboard");
    } catch (...) {
        DeleteObject(copy);
        throw;
    }
}

void TClipboard::SetEnhMetaFile(HENHMETAFILE metafile) {
    HENHMETAFILE copy = CopyEnhMetaFileW(metafile, nullptr);
    if (!copy) throw Exception("Cannot copy the picture for the clipboard");
    try {
        OpenScope open(*this);
        PrepareWrite();
        if (!SetClipboardData(CF_ENHMETAFILE, copy)) throw Exception("Cannot put the picture on the clipboard");
    } catch (...) {
        DeleteEnhMetaFile(copy);
        throw;
    }
}

void TClipboard::SetData(UINT format, const void* data, size_t size) {
    // A zero size still gets a one-byte block, so there is always a block to hand over.
    GlobalMemory memory(size ? size : 1);
    {
        GlobalLockGuard bytes(memory.get());
        if (size) std::memcpy(bytes.data(), data, size);
    }
    OpenScope open(*this);
    PrepareWrite();
    SetGlobal(format, memory.get());
    memory.release();
}

std::vector<uint8_t> TClipboard::GetData(UINT format) {
    if (!HasFormat(format)) return {};
    OpenScope open(*this);
    GlobalLockGuard bytes(GetClipboardData(format));
    if (!bytes.data()) return {};
    const auto* begin = static_cast<const uint8_t*>(bytes.data());
    // The whole block is copied, which may be more bytes than the writer put there.
    return std::vector<uint8_t>(begin, begin + bytes.size());
}

}  // namespace ui
