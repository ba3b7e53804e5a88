#pragma once
// The shell's file operations as the browser calls them: copy, delete (to
// the Recycle Bin), move and rename with the shell's own confirmations and
// progress, and the check that a name is still free.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

namespace vorn {

// Operation codes by the index the browser controls keep: copy 0, delete 1,
// move 2, rename 3.
inline constexpr UINT FileOpTable[4] = {FO_COPY, FO_DELETE, FO_MOVE, FO_RENAME};

// Runs the shell operation on `source` into `target` (each one path or a
// NUL-separated list), undoable. True when it ran and nothing was aborted.
bool DoFileOperation(UINT operation, const std::string& source, const std::string& target);

// True when something of that name exists; then says so in an error box:
// "name" already exists !
bool FileDirExists(const std::string& path);

// Whether a name holds a character no file name may hold (\ / : * ? " < > |).
bool HasInvalidNameChar(const std::string& name);

}  // namespace vorn
