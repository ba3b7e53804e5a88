/*
 * Reads a whole file into a byte vector and writes one back, throwing ui::Exception with the path
 * on failure. FileHandle closes the Win32 handle on every exit, the throws included. Reads are
 * capped at maxFileSize and both directions move at most 1 GiB per call, looping until the count
 * is reached.
 */
#include "ui/graphics/file_bytes.h"

#include <windows.h>

#include <algorithm>

#include "ui/core/object.h"
#include "ui/core/text.h"

namespace ui {

namespace {

// Copying is deleted, so each handle is closed exactly once.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (valid()) CloseHandle(handle_);
    }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// Files larger than this are no pictures the program shows.
constexpr LONGLONG maxFileSize = 512ll * 1024 * 1024;

}  // namespace

std::vector<uint8_t> readFileBytes(const std::string& path) {
    // Other programs may still have the file open for reading or writing while it is read.
    FileHandle file(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) throw Exception(Format("Can't open the file \"%s\"", path.c_str()));
    LARGE_INTEGER size{};
    // A file over 512 MiB fails as unreadable instead of being loaded.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > maxFileSize)
        throw Exception(Format("Can't read the file \"%s\"", path.c_str()));
    std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        // The count must fit ReadFile's DWORD; a read of 0 before the end (the file shrank) throws
        // instead of looping forever.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        if (!ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr) || read == 0)
            throw Exception(Format("Can't read the file \"%s\"", path.c_str()));
        done += read;
    }
    return bytes;
}

void writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Share mode 0 keeps others out while writing; CREATE_ALWAYS truncates an existing file.
    FileHandle file(
        CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) throw Exception(Format("Can't create the file \"%s\"", path.c_str()));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        // Writes have no size cap, so the 1 GiB chunks keep each count inside a DWORD.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0)
            throw Exception(Format("Can't write the file \"%s\"", path.c_str()));
        done += written;
    }
}

}  // namespace ui
