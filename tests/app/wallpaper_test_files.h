#pragma once
// Files of the wallpaper tests: raw bytes in and out, a temporary folder as a
// UTF-8 path, and the history as a plain vector for comparisons.
#include <cstdint>
#include <string>
#include <vector>

#include "harness/paths.h"
#include "ui/core/string_list.h"
#include "ui/core/text.h"
#include "ui/graphics/file_bytes.h"

namespace wallpaper_test {

inline void writeBytes(const std::string& path, const std::string& bytes) {
    ui::writeFileBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

inline std::string readBytes(const std::string& path) {
    const std::vector<uint8_t> bytes = ui::readFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

inline std::vector<std::string> entries(const ui::TStringList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
    return out;
}

inline void setEntries(ui::TStringList& list, const std::vector<std::string>& values) {
    list.Clear();
    for (const std::string& value : values) list.Add(value);
}

// A fresh folder for one test, its path in UTF-8 with a trailing backslash.
class Folder {
public:
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }
    // Creates `name` in the folder with a few bytes and returns its path.
    std::string touch(const std::string& name) const {
        writeBytes(path_ + name, "x");
        return path_ + name;
    }

private:
    harness::TempFolder temp_;
    std::string path_ = ui::narrow(temp_.path());
};

}  // namespace wallpaper_test
