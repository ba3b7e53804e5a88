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

// What a shell operation came to: the shell's result (0 when it ran) and
// whether the user stopped some of it (declined a replace, cancelled).
struct FileOpOutcome {
    int result = 0;
    bool aborted = false;
    // The shell could not do what was asked (not the user's choice).
    bool Failed() const { return result != 0 && !aborted; }
};

// Runs the shell operation on `source` into `target` (each one path or a
// NUL-separated list), undoable. True when it ran and nothing was aborted;
// `outcome`, when given, tells a failure from the user's own stop;
// `extraFlags` add to FOF_ALLOWUNDO (FOF_NOCONFIRMATION once the user agreed).
bool DoFileOperation(UINT operation, const std::string& source, const std::string& target,
                     FileOpOutcome* outcome = nullptr, FILEOP_FLAGS extraFlags = 0);

// True when something of that name exists; then says so in an error box:
// "name" already exists !
bool FileDirExists(const std::string& path);

// Whether a name holds a character no file name may hold (\ / : * ? " < > |).
bool HasInvalidNameChar(const std::string& name);

}  // namespace vorn
