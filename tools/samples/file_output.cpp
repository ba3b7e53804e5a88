/*
 * Writes each file through a sibling with a ".partial" suffix, renamed over the target only after
 * every byte is written, flushed and closed. Any failure removes the temporary and throws a
 * runtime_error naming the path and the system's reason. ensureFolder and removeStaleFile report
 * failures to create a folder or delete a file in the same way.
 */
#include "file_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Closes the stream if the handle is destroyed while it still owns it; the normal path releases it
// to fclose so that fclose's result can be checked.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void fail(const fs::path& path, const std::string& what, int error) {
    throw std::runtime_error(path.string() + ": " + what + ": " + std::strerror(error));
}

void writeBytes(const fs::path& file, const void* data, size_t size) {
    fs::path temporary = file;
    temporary += ".partial";
    FileHandle out(std::fopen(temporary.c_str(), "wb"));
    if (!out) fail(temporary, "cannot create file", errno);
    // A zero size skips fwrite, so an empty text still yields an empty file.
    bool ok = size == 0 || std::fwrite(data, 1, size, out.get()) == size;
    // errno is captured at once, before fflush or fclose can overwrite it.
    int error = errno;
    if (ok && std::fflush(out.get()) != 0) {
        ok = false;
        error = errno;
    }
    // fclose may report a delayed write error (a full disk, a network share).
    if (std::fclose(out.release()) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        std::error_code ignored;
        // The error_code overload means a failed cleanup cannot replace the write error with
        // another exception.
        fs::remove(temporary, ignored);
        fail(file, "cannot write file", error);
    }
    std::error_code ec;
    // fs::rename replaces an existing file at the target.
    fs::rename(temporary, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw std::runtime_error(file.string() + ": cannot replace file: " + ec.message());
    }
}

}  // namespace

void ensureFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw std::runtime_error(folder.string() + ": cannot create folder: " + ec.message());
    if (!fs::is_directory(folder, ec)) throw std::runtime_error(folder.string() + ": exists but is not a folder");
}

void writeFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    writeBytes(file, bytes.data(), bytes.size());
}

void writeFile(const fs::path& file, std::string_view text) { writeBytes(file, text.data(), text.size()); }

void removeStaleFile(const fs::path& file) {
    std::error_code ec;
    // symlink_status inspects a link itself, so a stale symbolic link is deleted rather than
    // followed.
    const auto status = fs::symlink_status(file, ec);
    if (ec || !fs::exists(status)) return;
    if (fs::is_directory(status)) throw std::runtime_error(file.string() + ": is a folder where a file is expected");
    // remove returns false without an error when the file vanished meanwhile; only a set error
    // code throws.
    if (!fs::remove(file, ec) && ec)
        throw std::runtime_error(file.string() + ": cannot remove old file: " + ec.message());
}
