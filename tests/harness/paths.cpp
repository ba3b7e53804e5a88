/*
 * Gives the folder the build laid the program out in, and fresh per-test temporary folders named
 * after the process id and a counter.
 */
#include "harness/paths.h"

#include <windows.h>

#include <filesystem>

namespace harness {

std::wstring distFolder() {
    std::wstring path = VORN_DIST_FOLDER;  // set by the build
    if (path.back() != L'\\') path += L'\\';
    return path;
}

TempFolder::TempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    static unsigned counter = 0;
    // The counter is raised and the name tried again until CreateDirectoryW makes a new folder, so
    // folders left behind are skipped.
    for (;;) {
        path_ = std::wstring(base) + L"vorn-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++counter) + L"\\";
        if (CreateDirectoryW(path_.c_str(), nullptr)) break;
    }
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(std::filesystem::path(path_), ignored);
}

}  // namespace harness
