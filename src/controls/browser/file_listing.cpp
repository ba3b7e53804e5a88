#include "controls/browser/file_listing.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "controls/browser/shell_paths.h"
#include "ui/core/text.h"

namespace vorn {

namespace {

static_assert(sizeof(wchar_t) == 2, "names cross to the platform as UTF-16");

// Type slots that no extension can name (extensions start with '.').
const std::string kFolderTypeKey = "<folder>";
const std::string kNoTypeKey = "<none>";
const std::string kDriveTypeKey = "<drive>";
const std::string kEmpty;

// UTF-16 to UTF-8 at the end of `out`; most names are plain ASCII and are
// copied byte by byte.
void appendUtf8(std::string& out, std::wstring_view name) {
    const size_t start = out.size();
    out.resize(start + name.size());
    size_t i = 0;
    for (; i < name.size() && name[i] < 0x80; ++i) out[start + i] = static_cast<char>(name[i]);
    if (i == name.size()) return;
    out.resize(start);
    out += ui::narrow(name);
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

// Type names compare lower-cased; equal texts tie, an empty one comes first,
// otherwise the locale decides.
int compareTypeNames(const std::string& a, const std::string& b) {
    const std::string la = lowerAscii(a), lb = lowerAscii(b);
    if (la == lb) return 0;
    if (la.empty()) return -1;
    if (lb.empty()) return 1;
    return compareLocale(la, lb, 0);
}

// Ranks that order `count` values as `compare` does, equal values sharing one.
template <typename Compare>
std::vector<uint32_t> ranksOf(size_t count, Compare compare) {
    std::vector<uint32_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = static_cast<uint32_t>(i);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
    std::vector<uint32_t> ranks(count);
    uint32_t rank = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && compare(order[i - 1], order[i]) != 0) ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}

// The four attribute letters' bits as 0..15.
unsigned attributeIndex(DWORD attributes) {
    return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) |
           ((attributes & FILE_ATTRIBUTE_ARCHIVE) ? 8u : 0u);
}

DWORD attributesOfIndex(unsigned index) { return (index & 7u) | ((index & 8u) ? FILE_ATTRIBUTE_ARCHIVE : 0u); }

// The first 8 bytes of a key as a number that orders as they do.
uint64_t keyHead(const char* key, size_t length) {
    uint64_t head = 0;
    for (size_t i = 0; i < 8; ++i) head = (head << 8) | (i < length ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

bool isDriveRoot(const std::string& folder) { return folder.size() == 3 && folder[1] == ':'; }

// One entry of a folder as it was found.
struct Found {
    std::wstring_view name;
    DWORD attributes;
    uint64_t size;
    uint64_t lastWrite;
    bool IsFolder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
};

uint64_t joined(DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; }

// FindFirstFile / FindNextFile over one pattern, closing the search on
// every path. The short 8.3 names are not asked for.
class FileSearch {
public:
    explicit FileSearch(const std::string& pattern)
        : handle_(FindFirstFileExW(ui::widen(pattern).c_str(), FindExInfoBasic, &data_, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH)) {}
    ~FileSearch() {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    FileSearch(const FileSearch&) = delete;
    FileSearch& operator=(const FileSearch&) = delete;
    bool Found() const { return handle_ != INVALID_HANDLE_VALUE && !done_; }
    vorn::Found Data() const {
        return {data_.cFileName, data_.dwFileAttributes, joined(data_.nFileSizeHigh, data_.nFileSizeLow),
                joined(data_.ftLastWriteTime.dwHighDateTime, data_.ftLastWriteTime.dwLowDateTime)};
    }
    void Next() { done_ = !FindNextFileW(handle_, &data_); }

private:
    WIN32_FIND_DATAW data_{};
    HANDLE handle_;
    bool done_ = false;
};

// Every entry of a folder, read straight from the file system in large
// blocks and without the short 8.3 names that FindNextFile makes for each:
// about a tenth quicker on a big folder. False when the folder can't be
// opened so (the caller then searches it the usual way).
template <typename Visit>
bool readWholeFolder(const std::string& folder, Visit visit) {
    // The layout of the file system's FileDirectoryInformation records.
    struct DirectoryRecord {
        ULONG nextEntryOffset;
        ULONG fileIndex;
        LARGE_INTEGER creationTime, lastAccessTime, lastWriteTime, changeTime, endOfFile, allocationSize;
        ULONG fileAttributes;
        ULONG fileNameLength;  // bytes
        WCHAR fileName[1];
    };
    struct StatusBlock {
        union {
            LONG status;
            PVOID pointer;
        };
        ULONG_PTR information;
    };
    using QueryDirectory =
        LONG(NTAPI*)(HANDLE, HANDLE, PVOID, PVOID, StatusBlock*, PVOID, ULONG, int, BOOLEAN, PVOID, BOOLEAN);
    constexpr int kFileDirectoryInformation = 1;
    static const auto query = reinterpret_cast<QueryDirectory>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryDirectoryFile")));
    if (!query) return false;
    const HANDLE handle = CreateFileW(ui::widen(folder).c_str(), FILE_LIST_DIRECTORY,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    struct Closer {
        HANDLE handle;
        ~Closer() { CloseHandle(handle); }
    } closer{handle};
    // DirectoryRecord holds 64-bit fields: the buffer is aligned for them.
    std::vector<uint64_t> buffer((1u << 20) / sizeof(uint64_t));
    for (bool first = true;; first = false) {
        StatusBlock status{};
        const LONG result = query(handle, nullptr, nullptr, nullptr, &status, buffer.data(),
                                  static_cast<ULONG>(buffer.size() * sizeof(uint64_t)), kFileDirectoryInformation,
                                  FALSE, nullptr, first);
        // Any failure, the end of the folder included, ends the reading.
        if (result < 0 || status.information == 0) return true;
        for (auto* bytes = reinterpret_cast<const char*>(buffer.data());;) {
            const auto* record = reinterpret_cast<const DirectoryRecord*>(bytes);
            visit(vorn::Found{std::wstring_view(record->fileName, record->fileNameLength / sizeof(WCHAR)),
                              record->fileAttributes, static_cast<uint64_t>(record->endOfFile.QuadPart),
                              static_cast<uint64_t>(record->lastWriteTime.QuadPart)});
            if (record->nextEntryOffset == 0) break;
            bytes += record->nextEntryOffset;
        }
    }
}

// Whether a found entry passes the attribute filter and the rules for "."
// and "..". Which pass (folders or files) takes it is the caller's choice.
bool admitted(const Found& found, const ListingOptions& options, bool driveRoot) {
    const DWORD attributes = found.attributes;
    if ((attributes & FILE_ATTRIBUTE_READONLY) && !(options.fileType & ftReadOnly)) return false;
    if ((attributes & FILE_ATTRIBUTE_HIDDEN) && !(options.fileType & ftHidden)) return false;
    if ((attributes & FILE_ATTRIBUTE_SYSTEM) && !(options.fileType & ftSystem)) return false;
    if (found.name == L".") return false;
    // A drive root has no parent to go up to, whatever the file system
    // reports there.
    if (found.name == L".." && (!options.parentDirEnabled || driveRoot)) return false;
    return true;
}

bool matchesEverything(const std::string& part) { return part == "*.*" || part == "*"; }

}  // namespace

namespace {

constexpr DWORD kSortKeyFlags = LCMAP_SORTKEY | NORM_IGNORECASE;

// The sort key of `name` into `buffer`; its length, or 0 when it doesn't fit.
int sortKeyInto(std::wstring_view name, char* buffer, int size) {
    if (name.empty()) return 0;
    return LCMapStringEx(LOCALE_NAME_USER_DEFAULT, kSortKeyFlags, name.data(), static_cast<int>(name.size()),
                         reinterpret_cast<LPWSTR>(buffer), size, nullptr, nullptr, 0);
}

}  // namespace

std::string NameSortKey(std::wstring_view name) {
    char buffer[2048];
    int size = sortKeyInto(name, buffer, sizeof(buffer));
    if (size > 0) return std::string(buffer, static_cast<size_t>(size));
    size = sortKeyInto(name, nullptr, 0);
    if (size <= 0) return {};
    std::string key(static_cast<size_t>(size), '\0');
    sortKeyInto(name, key.data(), size);
    return key;
}

namespace {

// Appends the sort key of `name`; most fit the buffer, so there is no
// allocation per name.
void appendSortKey(std::string& keys, std::wstring_view name) {
    char buffer[2048];
    const int length = sortKeyInto(name, buffer, sizeof(buffer));
    if (length > 0)
        keys.append(buffer, static_cast<size_t>(length));
    else
        keys += NameSortKey(name);
}

}  // namespace

// --- building ---

void FileListing::Add(std::wstring_view name, EntryKind kind, uint64_t size, uint64_t lastWrite, DWORD attributes) {
    Record record{};
    record.size = size;
    record.time = lastWrite;
    record.attributes = attributes;
    record.icon = -1;
    record.type = kNoType;
    record.kind = kind;
    record.name = static_cast<uint32_t>(names_.size());
    appendUtf8(names_, name);
    record.nameLength = static_cast<uint16_t>(names_.size() - record.name);
    record.key = static_cast<uint32_t>(keys_.size());
    appendSortKey(keys_, name);
    record.keyLength = static_cast<uint16_t>(keys_.size() - record.key);
    records_.push_back(record);
}

void FileListing::AddDrive(const std::string& root, const std::string& caption, const std::string& typeText,
                           int iconIndex, int64_t sizeKB, int64_t freeKB) {
    Record record{};
    record.size = static_cast<uint64_t>(sizeKB);
    record.time = static_cast<uint64_t>(freeKB);
    record.icon = iconIndex;
    record.fetched = true;
    record.kind = kKindDrive;
    // The root ("C:\") goes just before the caption, where Path finds it.
    names_ += root.substr(0, 3);
    names_.append(3 - std::min<size_t>(root.size(), 3), '\\');
    record.name = static_cast<uint32_t>(names_.size());
    names_ += caption;
    record.nameLength = static_cast<uint16_t>(caption.size());
    record.key = static_cast<uint32_t>(keys_.size());
    record.type = InternType(kDriveTypeKey + typeText, [&] { return typeText; });
    records_.push_back(record);
}

void FileListing::Arrange(const std::vector<uint32_t>& rows) {
    std::vector<Record> arranged;
    arranged.reserve(rows.size());
    for (uint32_t row : rows) arranged.push_back(records_[row]);
    records_ = std::move(arranged);
}

size_t FileListing::BytesUsed() const {
    size_t bytes = records_.capacity() * sizeof(Record) + names_.capacity() + keys_.capacity();
    for (const TypeSlot& slot : types_) bytes += sizeof(TypeSlot) + slot.key.capacity() + slot.name.capacity();
    return bytes + directory_.capacity();
}

// --- one row ---

std::string FileListing::Path(size_t row) const {
    const Record& record = records_[row];
    if (record.kind == kKindDrive) return names_.substr(record.name - 3, 3);
    std::string path;
    path.reserve(directory_.size() + record.nameLength);
    path += directory_;
    path += Name(row);
    return path;
}

bool FileListing::IsParent(size_t row) const { return IsFolder(row) && Name(row) == ".."; }

int64_t FileListing::FreeSpace(size_t row) const {
    return records_[row].kind == kKindDrive ? static_cast<int64_t>(records_[row].time) : 0;
}

uint64_t FileListing::LastWrite(size_t row) const { return records_[row].kind == kKindDrive ? 0 : records_[row].time; }

void FileListing::SetIcon(size_t row, int icon) {
    records_[row].icon = icon;
    records_[row].fetched = true;
}

void FileListing::SetDriveTypeText(size_t row, const std::string& typeText) {
    if (records_[row].kind == kKindDrive)
        records_[row].type = InternType(kDriveTypeKey + typeText, [&] { return typeText; });
}

uint16_t FileListing::InternType(const std::string& key, const std::function<std::string()>& name) {
    const auto found = typeByKey_.find(key);
    if (found != typeByKey_.end()) return found->second;
    // More kinds of file than a row can number: the rest share no type.
    if (types_.size() >= kNoType) return kNoType;
    const auto slot = static_cast<uint16_t>(types_.size());
    types_.push_back({key, name()});
    typeByKey_.emplace(key, slot);
    return slot;
}

uint16_t FileListing::TypeOf(size_t row, const TypeNameLookup& lookup) {
    Record& record = records_[row];
    if (record.type != kNoType) return record.type;
    if (IsParent(row)) {
        record.type = InternType(kNoTypeKey, [] { return std::string(); });
    } else if (record.kind == kKindDir) {
        record.type = InternType(kFolderTypeKey, [&] { return lookup(std::string(), true); });
    } else {
        const std::string_view name = Name(row);
        const size_t dot = name.find_last_of('.');
        const std::string extension =
            dot == std::string_view::npos ? std::string() : UpperAscii(std::string(name.substr(dot)));
        record.type = InternType(extension, [&] { return lookup(extension, false); });
    }
    return record.type;
}

const std::string& FileListing::TypeName(size_t row, const TypeNameLookup& lookup) {
    const uint16_t type = TypeOf(row, lookup);
    return type == kNoType ? kEmpty : types_[type].name;
}

const std::string& FileListing::KnownTypeName(size_t row) const {
    const uint16_t type = records_[row].type;
    return type == kNoType ? kEmpty : types_[type].name;
}

FileEntry FileListing::Entry(size_t row) const {
    FileEntry entry;
    entry.Name = std::string(Name(row));
    entry.Path = Path(row);
    entry.Kind = Kind(row);
    entry.Attributes = Attributes(row);
    entry.AttrText = AttributeText(entry.Attributes);
    entry.Size = Size(row);
    entry.FreeSpace = FreeSpace(row);
    entry.LastWrite = LastWrite(row);
    entry.Fetched = Fetched(row);
    entry.IconIndex = IconIndex(row);
    entry.TypeName = KnownTypeName(row);
    return entry;
}

int FileListing::RowOfPath(const std::string& path) const {
    // Compared as paths are, ASCII upper-cased, with a trailing backslash:
    // the folder part once, then only the names, without a path per row.
    const std::string wanted = UpperAscii(AddSlash(path));
    const std::string folder = UpperAscii(directory_);
    const bool inFolder = wanted.size() > folder.size() && wanted.compare(0, folder.size(), folder) == 0;
    const std::string_view name =
        inFolder ? std::string_view(wanted).substr(folder.size(), wanted.size() - folder.size() - 1)
                 : std::string_view();
    for (size_t row = 0; row < records_.size(); ++row) {
        if (records_[row].kind == kKindDrive) {
            if (UpperAscii(Path(row)) == wanted) return static_cast<int>(row);
            continue;
        }
        if (!inFolder || records_[row].nameLength != name.size()) continue;
        if (UpperAscii(std::string(Name(row))) == name) return static_cast<int>(row);
    }
    return -1;
}

// --- order ---

std::vector<uint32_t> FileListing::TypeRanks() const {
    return ranksOf(types_.size(),
                   [&](uint32_t a, uint32_t b) { return compareTypeNames(types_[a].name, types_[b].name); });
}

void FileListing::Sort(int column, bool reversed, const TypeNameLookup& lookup) {
    if (records_.size() < 2) return;
    std::vector<uint32_t> typeRanks;
    if (column == scType) {
        for (size_t row = 0; row < records_.size(); ++row) TypeOf(row, lookup);
        typeRanks = TypeRanks();
    }
    std::vector<uint32_t> attributeRanks;
    if (column == scAttr)
        attributeRanks = ranksOf(16, [](uint32_t a, uint32_t b) {
            return compareLocale(AttributeText(attributesOfIndex(a)), AttributeText(attributesOfIndex(b)),
                                 NORM_IGNORECASE);
        });

    // Small records move, not the rows: numbers that decide most
    // comparisons (for names their key's first 16 bytes), where the rest of a
    // name's key is, the row, and whether it is a folder.
    struct Item {
        uint64_t head[2];
        uint32_t key;
        uint32_t row;
        uint16_t keyLength;
        uint16_t group;  // 0 folders, 1 the rest
    };
    const bool byName = column != scSize && column != scType && column != scModified && column != scAttr;
    std::vector<uint32_t> parents;
    std::vector<Item> items;
    items.reserve(records_.size());
    for (size_t row = 0; row < records_.size(); ++row) {
        if (IsParent(row)) {
            parents.push_back(static_cast<uint32_t>(row));
            continue;
        }
        const Record& record = records_[row];
        Item item{};
        item.key = record.key;
        item.row = static_cast<uint32_t>(row);
        item.keyLength = record.keyLength;
        item.group = record.kind == kKindDir ? 0 : 1;
        switch (column) {
            case scSize:
                item.head[0] = record.size;
                break;
            case scType:
                item.head[0] = record.type == kNoType ? 0 : typeRanks[record.type];
                break;
            case scModified:
                item.head[0] = record.time;
                break;
            case scAttr:
                item.head[0] = attributeRanks[attributeIndex(record.attributes)];
                break;
            default:
                item.head[0] = keyHead(keys_.data() + record.key, record.keyLength);
                if (record.keyLength > 8) item.head[1] = keyHead(keys_.data() + record.key + 8, record.keyLength - 8u);
                break;
        }
        items.push_back(item);
    }
    // Beyond the heads, names compare by the rest of their keys. Rows that
    // compare equal keep the order they had (the row number decides last),
    // in either direction.
    auto compare = [&](const Item& a, const Item& b) {
        if (a.group != b.group) return a.group < b.group ? -1 : 1;
        for (int i = 0; i < 2; ++i)
            if (a.head[i] != b.head[i]) return a.head[i] < b.head[i] ? -1 : 1;
        if (!byName) return 0;
        const size_t common = std::min(a.keyLength, b.keyLength);
        const int bytes =
            common > 16 ? std::memcmp(keys_.data() + a.key + 16, keys_.data() + b.key + 16, common - 16) : 0;
        if (bytes != 0) return bytes;
        return a.keyLength == b.keyLength ? 0 : a.keyLength < b.keyLength ? -1 : 1;
    };
    const int direction = reversed ? -1 : 1;
    auto less = [&](const Item& a, const Item& b) {
        const int order = compare(a, b);
        return order != 0 ? order * direction < 0 : a.row < b.row;
    };
    std::sort(items.begin(), items.end(), less);

    // The parent entry heads the list in every order.
    std::vector<uint32_t> rows = std::move(parents);
    rows.reserve(records_.size());
    for (const Item& item : items) rows.push_back(item.row);
    Arrange(rows);
}

// --- reading a folder or the drives ---

FileListing ListFolder(const std::string& directory, const ListingOptions& options) {
    const std::string folder = AddSlash(directory);
    FileListing listing(folder);
    if (folder.empty()) return listing;
    const bool driveRoot = isDriveRoot(folder);
    const std::vector<std::string> parts = MaskParts(options.mask);
    const bool sharedPass = std::any_of(parts.begin(), parts.end(), matchesEverything);

    // Folders come first, then the files of each mask part in turn. One pass
    // over the whole folder finds the folders and, when a part matches
    // everything, that part's files too; the other parts search on their own.
    std::vector<uint32_t> folders, everyFile, order;
    auto add = [&](const Found& found, std::vector<uint32_t>& rows) {
        rows.push_back(static_cast<uint32_t>(listing.Count()));
        listing.Add(found.name, found.IsFolder() ? kKindDir : kKindFile, found.IsFolder() ? 0 : found.size,
                    found.lastWrite, found.attributes);
    };
    if (options.showFolders || sharedPass) {
        auto visit = [&](const Found& found) {
            if (found.IsFolder() ? !options.showFolders : !sharedPass) return;
            if (admitted(found, options, driveRoot)) add(found, found.IsFolder() ? folders : everyFile);
        };
        if (!readWholeFolder(folder, visit))
            for (FileSearch search(folder + "*.*"); search.Found(); search.Next()) visit(search.Data());
    }
    order = std::move(folders);
    for (const std::string& part : parts) {
        if (matchesEverything(part)) {
            order.insert(order.end(), everyFile.begin(), everyFile.end());
            continue;
        }
        for (FileSearch search(folder + part); search.Found(); search.Next()) {
            const Found found = search.Data();
            if (!found.IsFolder() && admitted(found, options, driveRoot)) add(found, order);
        }
    }
    listing.Arrange(order);
    return listing;
}

FileListing ListDrives(TLanguage language) {
    FileListing listing;
    const DWORD drives = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(drives & (1u << i))) continue;
        const char letter = static_cast<char>('A' + i);
        const std::string root = std::string(1, letter) + ":\\";
        const UINT type = DriveType(letter);
        SHFILEINFOW info{};
        const int icon =
            SHGetFileInfoW(ui::widen(root).c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX) ? info.iIcon : -1;
        int64_t size = 0, freeSpace = 0;
        // Removable and CD drives would spin up (or ask for a disk) just to
        // show a size: they keep 0.
        if (type != DRIVE_REMOVABLE && type != DRIVE_CDROM) {
            size = GetDiskSizeKB(root);
            freeSpace = GetFreeSpaceKB(root);
        }
        listing.AddDrive(root, DriveCaption(letter), DriveTypeText(type, language), icon, size, freeSpace);
    }
    return listing;
}

}  // namespace vorn
