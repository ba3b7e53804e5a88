#pragma once
// The wallpaper history on disk: wall.dat, one full path per line, every line
// ended by CR LF, oldest first. Written as UTF-8; lines that are not valid
// UTF-8 come from older versions and are read in the ANSI code page.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/core/string_list.h"

namespace vorn {

// The history file's name; it lies in the program's folder.
constexpr char kHistoryFileName[] = "wall.dat";

// Replaces `history` with the lines of `file`. CR, LF and CR LF end a line,
// an empty line is an entry, and text after the last line break is a last
// entry. Each line is decoded on its own (UTF-8 when valid, else the ANSI
// code page), so one damaged line costs no other. Throws ui::Exception with
// the platform's text when the file can't be read; `history` is then left
// as it was.
void LoadHistoryFile(const std::string& file, ui::TStringList& history);

// Writes `history` to `file` as UTF-8, CR LF after every line (an empty
// history gives an empty file), without ever leaving a half-written file.
void SaveHistoryFile(const std::string& file, const ui::TStringList& history);

// The bytes of wall.dat for `history`.
std::string HistoryFileBytes(const ui::TStringList& history);

// Writes one block of bytes to an open file, as WriteFile does; returns false
// with the thread's last error set when it fails.
using TFileWriter = std::function<bool(HANDLE file, const char* data, DWORD size, DWORD* written)>;

// Puts `bytes` into `file` through a temporary file beside it, which replaces
// the old file only after it was fully written and flushed; on any failure
// the temporary file is removed, the old file stays as it was, and
// ui::Exception with the platform's text is thrown. `writer` (WriteFile when
// empty) lets a test make the write fail part way.
void ReplaceFileContents(const std::string& file, const std::string& bytes, const TFileWriter& writer = {});

}  // namespace vorn
