#pragma once
// FileListing: the rows of one folder (or of the drives) kept compactly, so
// that a folder of 100,000 files lists at about the speed the file system
// enumerates it and costs well under 200 bytes a file.
//
// Every row is a 40-byte record of numbers (size, last-write time,
// attributes, icon, type, kind). Names live once, back to back, in one text
// pool, and beside them the locale's sort key of each name, made once when
// the row is added; sorting by name then compares bytes instead of asking the
// locale two million times. Type names are shared per extension. Texts a row
// shows (its path, size, time, attribute letters) are made when it is shown.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "controls/browser/file_entry.h"

namespace vorn {

// The sort key of a name: bytes that order like the locale's case-blind
// comparison of names (CompareString with NORM_IGNORECASE) when compared
// with memcmp, a shorter key first when one is the start of the other.
std::string NameSortKey(std::wstring_view name);

// Looks up the type name the shell gives files of an extension (".JPG",
// "" for none) or, with `folder`, folders.
using TypeNameLookup = std::function<std::string(const std::string& extension, bool folder)>;

class FileListing {
public:
    FileListing() = default;
    // The rows of `directory` (with trailing backslash); empty for the drives.
    explicit FileListing(std::string directory) : directory_(std::move(directory)) {}

    const std::string& Directory() const { return directory_; }
    size_t Count() const { return records_.size(); }
    bool Empty() const { return records_.empty(); }
    // Bytes held for the rows, their names, sort keys and types.
    size_t BytesUsed() const;

    // --- building ---
    // A folder or file found in the directory, by its parts.
    void Add(std::wstring_view name, EntryKind kind, uint64_t size, uint64_t lastWrite, DWORD attributes);
    // A drive: its root ("C:\"), caption, type text, icon and sizes in KB.
    void AddDrive(const std::string& root, const std::string& caption, const std::string& typeText, int iconIndex,
                  int64_t sizeKB, int64_t freeKB);
    // Puts the rows in the order `rows` names them (a row may be named twice,
    // or not at all); the names stay where they are.
    void Arrange(const std::vector<uint32_t>& rows);

    // --- one row ---
    std::string_view Name(size_t row) const { return {names_.data() + records_[row].name, records_[row].nameLength}; }
    // Folder + name; a drive's root.
    std::string Path(size_t row) const;
    EntryKind Kind(size_t row) const { return records_[row].kind; }
    bool IsFolder(size_t row) const { return records_[row].kind == EntryKind::Folder; }
    bool IsParent(size_t row) const;
    // Bytes (total KB for a drive).
    int64_t Size(size_t row) const { return static_cast<int64_t>(records_[row].size); }
    // Free KB of a drive; 0 for others.
    int64_t FreeSpace(size_t row) const;
    // Last-write file time (UTC, 100 ns since 1601); 0 for drives.
    uint64_t LastWrite(size_t row) const;
    DWORD Attributes(size_t row) const { return records_[row].kind == EntryKind::Drive ? 0 : records_[row].attributes; }
    // The icon asked of the shell when the row was first shown.
    bool Fetched(size_t row) const { return records_[row].fetched; }
    int IconIndex(size_t row) const { return records_[row].icon; }
    void SetIcon(size_t row, int icon);
    // Names a drive's type anew (in another language).
    void SetDriveTypeText(size_t row, const std::string& typeText);
    // The type name of the row, looked up per extension on first need; ""
    // for the parent entry.
    const std::string& TypeName(size_t row, const TypeNameLookup& lookup);
    // The type name known so far, without asking.
    const std::string& KnownTypeName(size_t row) const;
    // All of it as one value (for callers that keep it across a listing).
    FileEntry Entry(size_t row) const;
    // The first row whose path is `path` (compared as paths are), or -1.
    int RowOfPath(const std::string& path) const;

    // --- order ---
    // Folders before files, then by column; `reversed` turns the whole order
    // round except the parent entry, which stays first. Rows that compare
    // equal keep their order. A sort by type first looks up every row's type.
    void Sort(int column, bool reversed, const TypeNameLookup& lookup);

private:
    // 40 bytes, no padding. A drive's root ("C:\") stands in names_ just
    // before its caption.
    struct Record {
        uint64_t size;  // bytes; drives: total KB
        uint64_t time;  // last-write time; drives: free KB
        uint32_t name;  // offset into names_
        uint32_t key;   // offset into keys_
        uint32_t attributes;
        int32_t icon;  // -1 until fetched
        uint16_t nameLength;
        uint16_t keyLength;
        uint16_t type;  // index into types_; kNoType until looked up
        EntryKind kind;
        bool fetched;
    };
    static_assert(sizeof(Record) == 40, "a row's record holds no padding");
    static constexpr uint16_t kNoType = 0xFFFF;
    struct TypeSlot {
        std::string key;  // upper-cased extension, or a key no extension has
        std::string name;
    };

    uint16_t TypeOf(size_t row, const TypeNameLookup& lookup);
    uint16_t InternType(const std::string& key, const std::function<std::string()>& name);
    std::vector<uint32_t> TypeRanks() const;

    std::string directory_;
    std::vector<Record> records_;
    std::string names_;
    std::string keys_;
    std::vector<TypeSlot> types_;
    std::unordered_map<std::string, uint16_t> typeByKey_;
};

// The sub-folders (first) and then the files of `directory` (with trailing
// backslash), one search per mask part, in the order the file system
// returns them. A folder that can't be read gives no rows. Mask parts that
// match everything share one pass over the folder with the folders.
FileListing ListFolder(const std::string& directory, const ListingOptions& options);
// One row per drive of the computer, in letter order, the drive types
// named in `language`.
FileListing ListDrives(TLanguage language = lnEnglish);

}  // namespace vorn
