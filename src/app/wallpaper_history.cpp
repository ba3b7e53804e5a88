#include "app/wallpaper_history.h"

#include <algorithm>

#include "app/desktop_errors.h"
#include "ui/core/text.h"

namespace vorn {

namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    // Closes now; false (last error set) when closing failed.
    bool Close() {
        if (!Valid()) return true;
        const bool closed = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

// Blocks of at most this many bytes go to one ReadFile/WriteFile call.
constexpr DWORD kChunk = 1u << 20;

std::string ReadWholeFile(const std::string& path) {
    FileHandle file(CreateFileW(ui::widen(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) ThrowPlatformError(GetLastError());
    std::string bytes;
    std::string chunk(kChunk, '\0');
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.Get(), chunk.data(), kChunk, &read, nullptr)) ThrowPlatformError(GetLastError());
        if (read == 0) break;
        bytes.append(chunk.data(), read);
    }
    return bytes;
}

std::string DecodeLine(std::string_view line) {
    if (ui::isValidUtf8(line)) return std::string(line);
    return ui::ansiToUtf8(line);
}

bool WriteWithWriteFile(HANDLE file, const char* data, DWORD size, DWORD* written) {
    return WriteFile(file, data, size, written, nullptr);
}

void WriteAll(HANDLE file, const std::string& bytes, const TFileWriter& writer) {
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD size = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, kChunk));
        DWORD written = 0;
        if (!writer(file, bytes.data() + done, size, &written)) ThrowPlatformError(GetLastError());
        if (written == 0) ThrowPlatformError(ERROR_WRITE_FAULT);
        done += written;
    }
}

}  // namespace

void LoadHistoryFile(const std::string& file, ui::TStringList& history) {
    const std::string bytes = ReadWholeFile(file);
    std::string_view text(bytes);
    // A byte order mark is no part of the first path (editors add one).
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    history.BeginUpdate();
    history.Clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        history.Add(DecodeLine(text.substr(start, i - start)));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) history.Add(DecodeLine(text.substr(start)));
    history.EndUpdate();
}

std::string HistoryFileBytes(const ui::TStringList& history) {
    std::string bytes;
    for (int i = 0; i < history.Count(); ++i) {
        bytes += history[i];
        bytes += "\r\n";
    }
    return bytes;
}

void SaveHistoryFile(const std::string& file, const ui::TStringList& history) {
    ReplaceFileContents(file, HistoryFileBytes(history));
}

void ReplaceFileContents(const std::string& file, const std::string& bytes, const TFileWriter& writer) {
    const std::wstring target = ui::widen(file);
    const std::wstring temporary = target + L".tmp";
    // A read-only file is one the user wants left alone; replacing it by a
    // move would get round that where the file system allows it.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        ThrowPlatformError(ERROR_ACCESS_DENIED);
    FileHandle handle(
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.Valid()) ThrowPlatformError(GetLastError());
    try {
        WriteAll(handle.Get(), bytes, writer ? writer : TFileWriter(WriteWithWriteFile));
        // The new contents must be on the disk before they replace the old
        // ones, or a crash right after the move could leave an empty file.
        if (!FlushFileBuffers(handle.Get()) || !handle.Close()) ThrowPlatformError(GetLastError());
        if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            ThrowPlatformError(GetLastError());
    } catch (...) {
        handle.Close();
        DeleteFileW(temporary.c_str());
        throw;
    }
}

}  // namespace vorn
