#pragma once
// Where the build put the things tests need, as Windows paths in the prefix.
#include <string>

namespace harness {

// The laid-out program (vorn.exe and VORN\), with a trailing backslash.
std::wstring distFolder();

// A fresh, empty folder for one test, removed by the destructor.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // With a trailing backslash.
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

}  // namespace harness
