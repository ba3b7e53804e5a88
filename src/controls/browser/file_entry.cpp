/*
 * Turns a row's kind and attribute bits into the short texts the list shows, and cuts a Mask text
 * into the patterns a folder is searched with.
 */
#include "controls/browser/file_entry.h"

namespace vorn {

const std::string& KindText(EntryKind kind) {
    static const std::string texts[] = {"dir", "file", "drv"};
    // The array is indexed by the enum's value (Folder 0, File 1, Drive 2), matching the order of
    // the texts.
    return texts[static_cast<int>(kind)];
}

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
    // A mask of only spaces, such as "   ", becomes "*.*".
    if (trimmed.empty()) trimmed = "*.*";
    std::vector<std::string> parts;
    size_t start = 0;
    // For example, " *.jpg;;*.png " trims to "*.jpg;;*.png" and gives "*.jpg" and "*.png", with
    // the empty middle part skipped.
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

}  // namespace vorn
