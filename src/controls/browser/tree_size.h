#pragma once
// The size of a folder and everything below it, and the report the folder
// tree shows of it.
#include <string>
#include <vector>

namespace vorn {

struct TreeSize {
    // Bytes of every file in the folder and its sub-folders.
    double bytes = 0;
    // Folders whose entries could not be read (access denied, gone): their
    // files are not in `bytes`.
    std::vector<std::string> unreadable;
};

// Adds up the files below `folder`. Junctions and symbolic links to folders
// (reparse points) are not followed: they would count a folder twice, or
// for ever when one points above itself.
TreeSize MeasureTree(const std::string& folder);

// A number with the user's digit grouping and `decimals` places: "1,234.50".
std::string FormatGroupedNumber(double value, int decimals);

// The lines of the report: the subject ("Drive C:", "Folder "name""), the
// bytes and the size in KB (MB above 99999 KB), and the folders left out.
std::string TreeSizeReport(const std::string& subject, const TreeSize& size);

}  // namespace vorn
