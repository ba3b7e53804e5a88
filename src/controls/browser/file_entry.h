#pragma once
// One row of the file list as plain values (a folder, a file or a drive),
// what a folder listing admits, and the small texts made from a row's bits.
// The rows themselves are kept compactly by FileListing; a FileEntry is a
// copy of one of them for callers that hold on to it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/browser/browser_types.h"

namespace vorn {

enum class EntryKind : uint8_t { Folder, File, Drive };
inline constexpr EntryKind kKindDir = EntryKind::Folder;
inline constexpr EntryKind kKindFile = EntryKind::File;
inline constexpr EntryKind kKindDrive = EntryKind::Drive;
// "dir", "file" or "drv": how a kind is written in the list's hidden columns.
const std::string& KindText(EntryKind kind);

struct FileEntry {
    std::string Name;      // as found; for a drive its caption
    std::string Path;      // folder + Name; for a drive its root "C:\"
    std::string AttrText;  // "A", "R", "H", "S" in that order
    EntryKind Kind = kKindFile;
    int64_t Size = 0;        // bytes; 0 for folders; KB for drives
    int64_t FreeSpace = 0;   // drives: KB
    uint64_t LastWrite = 0;  // last-write file time (UTC)
    DWORD Attributes = 0;
    // The shell was asked for the icon.
    bool Fetched = false;
    int IconIndex = -1;
    std::string TypeName;  // as far as known

    bool IsParent() const { return Name == ".."; }
    bool IsFolder() const { return Kind == kKindDir; }
};

// What a folder listing admits.
struct ListingOptions {
    TFileType fileType = kDefaultFileType;
    bool showFolders = true;
    bool parentDirEnabled = true;
    std::string mask = "*.*";
};

// "A", "R", "H", "S" for the attribute bits that are set, in that order.
std::string AttributeText(DWORD attributes);
// The patterns of a Mask text: cut at each ";", "*.*" when only spaces.
std::vector<std::string> MaskParts(const std::string& mask);

// Sort columns of the folder view.
enum TSortColumn { scName = 0, scSize = 1, scType = 2, scModified = 3, scAttr = 4 };

}  // namespace vorn
