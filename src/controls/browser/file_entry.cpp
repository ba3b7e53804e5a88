#include "controls/browser/file_entry.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <utility>

#include "controls/browser/shell_paths.h"
#include "ui/core/text.h"

namespace vorn {

namespace {

constexpr size_t kEntryCapacityStep = 500;

// FindFirstFile / FindNextFile over one pattern, closing the search on
// every path.
class FileSearch {
public:
    explicit FileSearch(const std::string& pattern) : handle_(FindFirstFileW(ui::widen(pattern).c_str(), &data_)) {}
    ~FileSearch() {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    FileSearch(const FileSearch&) = delete;
    FileSearch& operator=(const FileSearch&) = delete;
    bool Found() const { return handle_ != INVALID_HANDLE_VALUE && !done_; }
    const WIN32_FIND_DATAW& Data() const { return data_; }
    void Next() { done_ = !FindNextFileW(handle_, &data_); }

private:
    WIN32_FIND_DATAW data_{};
    HANDLE handle_;
    bool done_ = false;
};

bool isDriveRoot(const std::string& directory) {
    const std::string path = AddSlash(directory);
    return path.size() == 3 && path[1] == ':';
}

// Whether a found entry belongs in the pass (folders or files) and passes
// the attribute filter.
bool admitted(const WIN32_FIND_DATAW& data, bool foldersPass, const ListingOptions& options, bool driveRoot) {
    const DWORD attributes = data.dwFileAttributes;
    if (((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != foldersPass) return false;
    if ((attributes & FILE_ATTRIBUTE_READONLY) && !(options.fileType & ftReadOnly)) return false;
    if ((attributes & FILE_ATTRIBUTE_HIDDEN) && !(options.fileType & ftHidden)) return false;
    if ((attributes & FILE_ATTRIBUTE_SYSTEM) && !(options.fileType & ftSystem)) return false;
    const std::wstring name = data.cFileName;
    if (name == L".") return false;
    // A drive root has no parent to go up to, whatever the file system
    // reports there.
    if (name == L".." && (!options.parentDirEnabled || driveRoot)) return false;
    return true;
}

FileEntry entryOf(const WIN32_FIND_DATAW& data, const std::string& directory, const ListingOptions& options) {
    FileEntry entry;
    entry.Name = ui::narrow(data.cFileName);
    entry.Path = directory + entry.Name;
    entry.Attributes = data.dwFileAttributes;
    const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.Kind = folder ? kKindDir : kKindFile;
    entry.AttrText = AttributeText(data.dwFileAttributes);
    entry.Size =
        folder ? 0 : static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    entry.ModifiedText = FormatFileTime(data.ftLastWriteTime, options.datePattern + " " + options.timePattern);
    const uint64_t time =
        (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    entry.TimeKey = std::to_string(time);
    return entry;
}

void appendSearch(std::vector<FileEntry>& entries, const std::string& directory, const std::string& pattern,
                  bool foldersPass, const ListingOptions& options) {
    const bool driveRoot = isDriveRoot(directory);
    for (FileSearch search(directory + pattern); search.Found(); search.Next()) {
        if (!admitted(search.Data(), foldersPass, options, driveRoot)) continue;
        if (entries.size() == entries.capacity()) entries.reserve(entries.size() + kEntryCapacityStep);
        entries.push_back(entryOf(search.Data(), directory, options));
    }
}

int compareLocale(const std::string& a, const std::string& b, DWORD flags) {
    const std::wstring wa = ui::widen(a), wb = ui::widen(b);
    const int result = CompareStringW(LOCALE_USER_DEFAULT, flags, wa.c_str(), static_cast<int>(wa.size()), wb.c_str(),
                                      static_cast<int>(wb.size()));
    return result == 0 ? 0 : result - CSTR_EQUAL;
}

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

int compareTypeNames(const std::string& a, const std::string& b) {
    const std::string la = lowerAscii(a), lb = lowerAscii(b);
    if (la == lb) return 0;
    if (la.empty()) return -1;
    if (lb.empty()) return 1;
    return compareLocale(la, lb, 0);
}

int compareNumbers(uint64_t a, uint64_t b) { return a < b ? -1 : a > b ? 1 : 0; }

uint64_t timeOf(const FileEntry& entry) { return entry.TimeKey.empty() ? 0 : std::stoull(entry.TimeKey); }

// Hoare's quicksort with the middle element as pivot: whole entries are
// swapped in place and nothing beyond the comparison is assumed of the
// order, so it ends for any comparison.
void quickSort(std::vector<FileEntry>& entries, int low, int high, int column, bool reversed) {
    while (low < high) {
        const FileEntry pivot = entries[static_cast<size_t>(low + (high - low) / 2)];
        int i = low, j = high;
        while (i <= j) {
            while (i <= high && CompareEntries(entries[static_cast<size_t>(i)], pivot, column, reversed) < 0) ++i;
            while (j >= low && CompareEntries(entries[static_cast<size_t>(j)], pivot, column, reversed) > 0) --j;
            if (i <= j) {
                std::swap(entries[static_cast<size_t>(i)], entries[static_cast<size_t>(j)]);
                ++i;
                --j;
            }
        }
        // Recurse into the smaller side, loop on the larger one.
        if (j - low < high - i) {
            quickSort(entries, low, j, column, reversed);
            low = i;
        } else {
            quickSort(entries, i, high, column, reversed);
            high = j;
        }
    }
}

}  // namespace

std::string AttributeText(DWORD attributes) {
    std::string text;
    if (attributes & FILE_ATTRIBUTE_ARCHIVE) text += 'A';
    if (attributes & FILE_ATTRIBUTE_READONLY) text += 'R';
    if (attributes & FILE_ATTRIBUTE_HIDDEN) text += 'H';
    if (attributes & FILE_ATTRIBUTE_SYSTEM) text += 'S';
    return text;
}

std::vector<std::string> MaskParts(const std::string& mask) {
    const size_t first = mask.find_first_not_of(' ');
    std::string trimmed = first == std::string::npos ? std::string() : mask.substr(first);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    if (trimmed.empty()) trimmed = "*.*";
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= trimmed.size()) {
        const size_t semicolon = trimmed.find(';', start);
        const size_t end = semicolon == std::string::npos ? trimmed.size() : semicolon;
        // An empty part ("*.jpg;") would search the folder's own name.
        if (end > start) parts.push_back(trimmed.substr(start, end - start));
        if (semicolon == std::string::npos) break;
        start = semicolon + 1;
    }
    return parts;
}

std::vector<FileEntry> ListFolder(const std::string& directory, const ListingOptions& options) {
    std::vector<FileEntry> entries;
    entries.reserve(kEntryCapacityStep);
    const std::string folder = AddSlash(directory);
    if (options.showFolders) appendSearch(entries, folder, "*.*", true, options);
    for (const std::string& part : MaskParts(options.mask)) appendSearch(entries, folder, part, false, options);
    return entries;
}

std::vector<FileEntry> ListDrives(TLanguage language) {
    std::vector<FileEntry> entries;
    const DWORD drives = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(drives & (1u << i))) continue;
        const char letter = static_cast<char>('A' + i);
        FileEntry entry;
        entry.Path = std::string(1, letter) + ":\\";
        entry.Kind = kKindDrive;
        entry.Name = DriveCaption(letter);
        const UINT type = DriveType(letter);
        entry.TypeName = DriveTypeText(type, language);
        SHFILEINFOW info{};
        if (SHGetFileInfoW(ui::widen(entry.Path).c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX))
            entry.IconIndex = info.iIcon;
        entry.Fetched = true;
        // Removable and CD drives would spin up (or ask for a disk) just to
        // show a size: they keep 0.
        if (type != DRIVE_REMOVABLE && type != DRIVE_CDROM) {
            entry.Size = GetDiskSizeKB(entry.Path);
            entry.FreeSpace = GetFreeSpaceKB(entry.Path);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

int CompareEntries(const FileEntry& a, const FileEntry& b, int column, bool reversed) {
    // The parent entry heads the list in every order. Left to the columns it
    // would tie with the other folders on size, type and so on while
    // standing before the files that those folders follow in reverse, and a
    // quicksort could then put it among the files.
    if (a.IsParent() != b.IsParent()) return a.IsParent() ? -1 : 1;
    int result = 0;
    if (a.Kind != b.Kind) {
        result = a.IsFolder() ? -1 : b.IsFolder() ? 1 : 0;
    }
    if (result == 0) {
        switch (column) {
            case scSize:
                result = compareNumbers(static_cast<uint64_t>(a.Size), static_cast<uint64_t>(b.Size));
                break;
            case scType:
                result = compareTypeNames(a.TypeName, b.TypeName);
                break;
            case scModified:
                result = compareNumbers(timeOf(a), timeOf(b));
                break;
            case scAttr:
                result = compareLocale(a.AttrText, b.AttrText, NORM_IGNORECASE);
                break;
            default:
                result = compareLocale(a.Name, b.Name, NORM_IGNORECASE);
                break;
        }
    }
    if (reversed) result = -result;
    return result;
}

void SortEntries(std::vector<FileEntry>& entries, int column, bool reversed) {
    if (entries.size() > 1) quickSort(entries, 0, static_cast<int>(entries.size()) - 1, column, reversed);
}

}  // namespace vorn
