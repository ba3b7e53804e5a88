#pragma once
// The registry of the test prefix, read and written as the tests need it.
#include <windows.h>

#include <optional>
#include <string>

namespace harness {

// A string value, or nothing when the key or the value is missing.
std::optional<std::wstring> readRegString(HKEY root, const std::wstring& key, const std::wstring& name);
bool writeRegString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& value);
bool deleteRegValue(HKEY root, const std::wstring& key, const std::wstring& name);

// Remembers a value at construction and puts it back (or deletes it) when the
// test ends, so tests leave the prefix as they found it.
class SavedRegValue {
public:
    SavedRegValue(HKEY root, std::wstring key, std::wstring name);
    ~SavedRegValue();
    SavedRegValue(const SavedRegValue&) = delete;
    SavedRegValue& operator=(const SavedRegValue&) = delete;

private:
    HKEY root_;
    std::wstring key_;
    std::wstring name_;
    std::optional<std::wstring> saved_;
};

}  // namespace harness
