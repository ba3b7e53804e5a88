/*
 * Keeps a process-wide list of named start-up steps with their times, and writes it to a file only
 * when the environment variable names one.
 */
#include "app/startup_timeline.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vorn::startup {

namespace {

struct Note {
    // Only the pointer is kept, so the text must outlive the list.
    const char* step;
    double ms;
};

std::vector<Note>& notes() {
    static std::vector<Note> list;
    return list;
}

ULONGLONG asNumber(const FILETIME& time) { return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

double msSinceProcessCreation() {
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    // FILETIME counts 100-nanosecond units, so 25,000,000 units divided by 10000 gives 2500 ms.
    return double(asNumber(now) - asNumber(created)) / 10000.0;
}

}  // namespace

void Mark(const char* step) { notes().push_back({step, msSinceProcessCreation()}); }

void WriteWhenAsked() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(kTimesVariable, path, MAX_PATH);
    // A length of 0 means the variable is unset, and a length of MAX_PATH or more means the path
    // did not fit.
    if (length == 0 || length >= MAX_PATH) return;
    FILE* file = _wfopen(path, L"w");
    if (!file) return;
    for (const Note& note : notes()) std::fprintf(file, "%s %.1f\n", note.step, note.ms);
    std::fclose(file);
}

}  // namespace vorn::startup
