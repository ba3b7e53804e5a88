// Start-up: the real vorn.exe (the sample series installed, an empty Windows
// wallpaper folder) against a minimal program that only shows one window,
// started alternately 5 times each. Prints, from the medians:
//   splash_over_minimal: R          time to the splash on screen over the
//                                   minimal program's time to its window
//   working_set_over_minimal_mb: D  working set once the main window shows,
//                                   less the minimal program's
//   main_after_splash_ms: N         from the splash hiding to the main window
//                                   shown, painted and waiting for the user
//   startup_step_<step>_ms: N       how long each step of the program's start
//                                   took, from the times it notes down
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/startup_timeline.h"

#include "bench_clock.h"
#include "harness/paths.h"
#include "harness/processes.h"

namespace {

using bench::Median;
using bench::NowMs;

constexpr int kRounds = 5;
constexpr double kGiveUpMs = 30000;

double WorkingSetMb(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(process, &counters, sizeof counters);
    return double(counters.WorkingSetSize) / (1 << 20);
}

// Polls until `condition` holds; the time it first held, or -1.
template <typename Condition>
double WaitFor(double start, Condition condition) {
    while (NowMs() - start < kGiveUpMs) {
        if (condition()) return NowMs();
        Sleep(1);
    }
    return -1;
}

void Close(harness::Process& process, HWND window) {
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    if (process.waitForExit(10000) == STILL_ACTIVE) process.kill();
}

struct Run {
    double firstWindowMs = 0;  // the splash, or the minimal program's window
    double mainAfterSplashMs = 0;
    double workingSetMb = 0;
};

// The file the program notes its start-up steps in.
std::wstring StepTimesFile() {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"vorn-startup-times.txt";
}

// Each step's duration, in the order the program took them.
std::vector<std::pair<std::string, double>> ReadStepTimes(const std::wstring& file) {
    std::vector<std::pair<std::string, double>> steps;
    std::ifstream in(file.c_str());
    std::string step;
    double at = 0, previous = 0;
    while (in >> step >> at) {
        steps.emplace_back(step, at - previous);
        previous = at;
    }
    return steps;
}

Run RunMinimal(const std::wstring& exe) {
    const double start = NowMs();
    harness::Process process = harness::startProcess(L"\"" + exe + L"\"");
    HWND window = nullptr;
    const double shown =
        WaitFor(start, [&] { return (window = harness::findTopWindow(process.id(), L"VornMinimalWindow")); });
    Run run;
    run.firstWindowMs = shown - start;
    run.workingSetMb = WorkingSetMb(process.handle());
    Close(process, window);
    return run;
}

Run RunProgram(const std::wstring& exe) {
    const double start = NowMs();
    harness::Process process = harness::startProcess(L"\"" + exe + L"\"");
    HWND splash = nullptr, main = nullptr;
    const double splashShown =
        WaitFor(start, [&] { return (splash = harness::findTopWindow(process.id(), L"TForm3")) != nullptr; });
    const double splashHidden = WaitFor(start, [&] { return !IsWindowVisible(splash); });
    const double mainShown =
        WaitFor(start, [&] { return (main = harness::findTopWindow(process.id(), L"TForm1")) != nullptr; });
    // Shown is not yet seen: the window counts once the program has painted
    // it and waits for the user.
    WaitForInputIdle(process.handle(), DWORD(kGiveUpMs));
    const double mainReady = NowMs();
    Run run;
    run.firstWindowMs = splashShown - start;
    run.mainAfterSplashMs = mainReady - splashHidden;
    run.workingSetMb = WorkingSetMb(process.handle());
    if (splashShown < 0 || splashHidden < 0 || mainShown < 0)
        std::fprintf(stderr, "startup_bench: a window never came\n");
    Close(process, main);
    return run;
}

// Empties the Windows wallpaper folder for the run, into a folder beside it,
// and puts everything back afterwards (also after a run that was killed).
class EmptyWallpaperFolder {
public:
    EmptyWallpaperFolder() {
        wchar_t windows[MAX_PATH];
        GetWindowsDirectoryW(windows, MAX_PATH);
        folder_ = std::wstring(windows) + L"\\Web\\Wallpaper";
        aside_ = folder_ + L".startup-bench";
        Restore();
        if (MoveFileW(folder_.c_str(), aside_.c_str())) CreateDirectoryW(folder_.c_str(), nullptr);
    }
    ~EmptyWallpaperFolder() { Restore(); }

private:
    void Restore() {
        if (GetFileAttributesW(aside_.c_str()) == INVALID_FILE_ATTRIBUTES) return;
        RemoveDirectoryW(folder_.c_str());
        MoveFileW(aside_.c_str(), folder_.c_str());
    }
    std::wstring folder_, aside_;
};

}  // namespace

int wmain() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring minimal = self;
    minimal = minimal.substr(0, minimal.find_last_of(L'\\') + 1) + L"minimal_window.exe";
    const std::wstring program = harness::distFolder() + L"vorn.exe";

    EmptyWallpaperFolder emptyFolder;
    const std::wstring stepTimes = StepTimesFile();
    SetEnvironmentVariableW(vorn::startup::kTimesVariable, stepTimes.c_str());
    // One start of each first, so that both meet a warm Wine and disk cache.
    RunMinimal(minimal);
    RunProgram(program);
    std::vector<double> minimalMs, minimalMb, splashMs, programMb, mainAfterMs;
    std::vector<std::string> stepOrder;
    std::map<std::string, std::vector<double>> stepMs;
    for (int round = 0; round < kRounds; ++round) {
        const Run m = RunMinimal(minimal);
        DeleteFileW(stepTimes.c_str());
        const Run p = RunProgram(program);
        for (const auto& [step, ms] : ReadStepTimes(stepTimes)) {
            if (stepMs.find(step) == stepMs.end()) stepOrder.push_back(step);
            stepMs[step].push_back(ms);
        }
        minimalMs.push_back(m.firstWindowMs);
        minimalMb.push_back(m.workingSetMb);
        splashMs.push_back(p.firstWindowMs);
        programMb.push_back(p.workingSetMb);
        mainAfterMs.push_back(p.mainAfterSplashMs);
    }
    std::printf("minimal_first_window_ms: %.0f\n", Median(minimalMs));
    std::printf("splash_shown_ms: %.0f\n", Median(splashMs));
    std::printf("splash_over_minimal: %.2f\n", Median(splashMs) / Median(minimalMs));
    std::printf("working_set_minimal_mb: %.1f\n", Median(minimalMb));
    std::printf("working_set_main_window_mb: %.1f\n", Median(programMb));
    std::printf("working_set_over_minimal_mb: %.1f\n", Median(programMb) - Median(minimalMb));
    std::printf("main_after_splash_ms: %.0f\n", Median(mainAfterMs));
    for (const std::string& step : stepOrder) std::printf("startup_step_%s_ms: %.1f\n", step.c_str(), Median(stepMs[step]));
    DeleteFileW(stepTimes.c_str());
    return 0;
}
