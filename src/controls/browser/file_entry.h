#pragma once
// The rows of the file list as data: one FileEntry per folder, file or
// drive, how a folder or the drives are read into entries, and the order
// the columns sort them in. No window is involved, so all of it is tested
// directly.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/browser/browser_types.h"

namespace vorn {

inline const std::string kKindDir = "dir";
inline const std::string kKindFile = "file";
inline const std::string kKindDrive = "drv";

struct FileEntry {
    std::string Name;          // as found; for a drive its caption
    std::string Path;          // folder + Name; for a drive its root "C:\"
    std::string AttrText;      // "A", "R", "H", "S" in that order
    std::string ModifiedText;  // last-write time in the list's patterns
    std::string Kind;          // kKindDir, kKindFile or kKindDrive
    int64_t Size = 0;          // bytes; 0 for folders; KB for drives
    int64_t FreeSpace = 0;     // drives: KB
    std::string TimeKey;       // last-write file time as a decimal number
    DWORD Attributes = 0;
    // The shell was asked for the icon and the type name.
    bool Fetched = false;
    int IconIndex = -1;
    std::string TypeName;

    bool IsParent() const { return Name == ".."; }
    bool IsFolder() const { return Kind == kKindDir; }
};

// What a folder listing admits.
struct ListingOptions {
    TFileType fileType = kDefaultFileType;
    bool showFolders = true;
    bool parentDirEnabled = true;
    std::string mask = "*.*";
    std::string datePattern = "dd/MM/yyyy";
    std::string timePattern = "hh:nn";
};

// "A", "R", "H", "S" for the attribute bits that are set, in that order.
std::string AttributeText(DWORD attributes);
// The patterns of a Mask text: cut at each ";", "*.*" when only spaces.
std::vector<std::string> MaskParts(const std::string& mask);

// The sub-folders (first) and then the files of `directory` (with trailing
// backslash), one search per mask part, in the order the file system
// returns them. A folder that can't be read gives no entries.
std::vector<FileEntry> ListFolder(const std::string& directory, const ListingOptions& options);
// One entry per drive of the computer, in letter order, the drive types
// named in `language`.
std::vector<FileEntry> ListDrives(TLanguage language = lnEnglish);

// Sort columns of the folder view.
enum TSortColumn { scName = 0, scSize = 1, scType = 2, scModified = 3, scAttr = 4 };
// <0, 0, >0 as `a` sorts before, with or after `b`: folders before files,
// then by the column; reversed turns the order round. The parent entry
// ("..") comes first in every order.
int CompareEntries(const FileEntry& a, const FileEntry& b, int column, bool reversed);
// Sorts in place by CompareEntries.
void SortEntries(std::vector<FileEntry>& entries, int column, bool reversed);

}  // namespace vorn
