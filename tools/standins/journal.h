#pragma once
// Every stand-in appends one line per call to a journal beside its own
// executable: the call's name and its values, separated by tabs, UTF-8, CR LF.
// Tests read the journal to see exactly which calls happened, in order.
#include <windows.h>

#include <string>
#include <vector>

namespace standins {

// The folder holding the module that contains `address` (a function or
// variable of that module), with a trailing backslash.
std::wstring moduleFolder(const void* address);

// Appends `name` and `values` as one line. Several processes may write at
// once; a named mutex keeps their lines whole.
void journal(const std::wstring& name, const std::vector<std::wstring>& values = {});

}  // namespace standins
