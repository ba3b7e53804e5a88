#pragma once
// Where the start-up time goes. The program notes when each step of its
// start ends; when the environment variable VORN_STARTUP_TIMES names a file,
// the notes are written there, one "step milliseconds" line each, counted
// from the creation of the process. The start-up benchmark reads them.
namespace vorn::startup {

inline constexpr wchar_t kTimesVariable[] = L"VORN_STARTUP_TIMES";

// Notes that `step` (a fixed text) ends now.
void Mark(const char* step);
// Writes the notes when asked for; nothing otherwise.
void WriteWhenAsked();

}  // namespace vorn::startup
