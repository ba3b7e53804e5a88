#pragma once
// The clipboard: text (UTF-8 here, Unicode on the clipboard), file names as
// the shell's dropped-file list (what Explorer's Copy and Cut leave there, so
// that either side can paste the other's), pictures, and raw data of any
// format.
//
// Every call opens the clipboard and closes it again; another program that
// holds it open is waited for briefly before the call fails with an
// Exception. To offer several formats at once (text and files), keep it open
// with a TClipboardLock: the first write inside empties the clipboard, the
// others add to it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// What a paste of files offered on the clipboard should do with them.
enum TFileDropEffect { deCopy = 1, deMove = 2 };

class TClipboard {
public:
    TClipboard() = default;
    ~TClipboard();
    TClipboard(const TClipboard&) = delete;
    TClipboard& operator=(const TClipboard&) = delete;

    // Keeps the clipboard open (nested calls count). Prefer TClipboardLock.
    void Open();
    void Close();

    // Whether the clipboard offers `format` (CF_UNICODETEXT, CF_HDROP ...),
    // also when the system would convert another format to it.
    bool HasFormat(UINT format) const;
    // Empties the clipboard.
    void Clear();

    // The text on the clipboard ("" when there is none).
    std::string AsText();
    void SetAsText(const std::string& text);

    // File names (full paths) as a dropped-file list, with the operation a
    // paste should do ("Preferred DropEffect": copy, or move after a cut).
    void SetFiles(const std::vector<std::string>& files, TFileDropEffect effect = deCopy);
    // The files on the clipboard (none when it holds no dropped-file list).
    std::vector<std::string> GetFiles();
    // What a paste of those files should do: deCopy unless they were cut.
    TFileDropEffect FileDropEffect();

    // Pictures: a copy of the bitmap or of the metafile goes on the clipboard.
    void SetBitmap(HBITMAP bitmap);
    void SetEnhMetaFile(HENHMETAFILE metafile);

    // Raw data of any clipboard format.
    void SetData(UINT format, const void* data, size_t size);
    std::vector<uint8_t> GetData(UINT format);

private:
    HWND Owner();
    // Empties the clipboard before the first write of an opening.
    void PrepareWrite();
    // Hands a filled global memory block to the clipboard (which then owns it).
    void SetGlobal(UINT format, HGLOBAL memory);

    HWND owner_ = nullptr;
    int openCount_ = 0;
    bool emptied_ = false;
};

// The program's clipboard (GUI thread).
TClipboard& Clipboard();

// Keeps the clipboard open for its lifetime.
class TClipboardLock {
public:
    explicit TClipboardLock(TClipboard& clipboard = Clipboard()) : clipboard_(clipboard) { clipboard_.Open(); }
    ~TClipboardLock() { clipboard_.Close(); }
    TClipboardLock(const TClipboardLock&) = delete;
    TClipboardLock& operator=(const TClipboardLock&) = delete;

private:
    TClipboard& clipboard_;
};

}  // namespace ui
