#pragma once
// One copy of the program at a time, through a named mutex held until the
// process ends.
namespace vorn {

// The application's title, the caption of its message boxes.
inline constexpr char kProgramTitle[] = "Vezorovad Ovedovi";
inline constexpr char kInstanceMutexName[] = "VORNWALLPAPERMANAGER02001Mutex";
inline constexpr char kAlreadyRunningMessage[] = "Vezorovad Ovedovi is Already running.";

// True when another copy holds the mutex; the user is told so. Otherwise this
// process now holds it.
bool AlreadyRunning();

}  // namespace vorn
