/*
 * Reads, writes and deletes string values under a key path. SavedRegValue captures a value when it
 * is built and puts it back in its destructor, or deletes the value if there was none.
 */
#include "harness/registry.h"

#include <utility>
#include <vector>

namespace harness {

std::optional<std::wstring> readRegString(HKEY root, const std::wstring& key, const std::wstring& name) {
    DWORD size = 0;
    DWORD type = 0;
    // The first call, with a null buffer, only asks for the size in bytes; a missing value or one
    // that is not a string gives nullopt.
    if (RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type,
                     nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    // One extra zeroed wchar_t keeps the buffer NUL-terminated even if the stored data lacks a
    // terminator.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type,
                     buffer.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The string ends at the first NUL in the buffer.
    return std::wstring(buffer.data());
}

bool writeRegString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& value) {
    // The size is in bytes and includes the terminating NUL: "abc" gives (3 + 1) * 2 = 8.
    return RegSetKeyValueW(root, key.c_str(), name.c_str(), REG_SZ, value.c_str(),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool deleteRegValue(HKEY root, const std::wstring& key, const std::wstring& name) {
    const LSTATUS status = RegDeleteKeyValueW(root, key.c_str(), name.c_str());
    // A value that is already missing counts as success, so restoring an absent value is harmless.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

SavedRegValue::SavedRegValue(HKEY root, std::wstring key, std::wstring name)
    : root_(root), key_(std::move(key)), name_(std::move(name)), saved_(readRegString(root_, key_, name_)) {}

SavedRegValue::~SavedRegValue() {
    // Writes back the saved string, or removes a value that did not exist before.
    if (saved_)
        writeRegString(root_, key_, name_, *saved_);
    else
        deleteRegValue(root_, key_, name_);
}

}  // namespace harness
