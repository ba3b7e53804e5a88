// The fuzz driver: feeds damaged pictures and history files through the
// program's own loaders, and counts crashes and hangs.
//
//   fuzz [--seed S] [--jpeg N] [--bmp N] [--ico N] [--wmf N] [--emf N]
//        [--walldat N] [--out FOLDER]
//
// Cases run in worker processes (this program started again with --worker),
// which report the case under way and their memory through a shared block.
// A worker that dies in a case is a crash: the case is saved to the output
// folder and a new worker goes on after it. A case that runs over 2 s is a
// hang; one that runs over 30 s is ended with its worker. Half the JPEG
// cases are loaded for the preview box, as the main window loads pictures,
// and half at full size. Prints fuzz_cases, fuzz_crashes, fuzz_hangs and the workers'
// peak working set; exits 1 when anything crashed or hung.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "ui/core/text.h"

namespace fuzz {
namespace {

constexpr DWORD kHangMs = 2000;
constexpr DWORD kGiveUpMs = 30000;

// What a worker tells its supervisor, in a block of shared memory.
struct WorkerReport {
    volatile LONG caseUnderWay;  // -1 between cases
    volatile LONG casesDone;
    volatile LONG64 peakWorkingSet;
    volatile LONG64 baseWorkingSet;
};

// Cases [first, last) of a kind, through one path.
struct Job {
    InputKind kind;
    PicturePath path;
    long first;
    long last;
    const char* name;
};

SIZE_T PeakWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

SIZE_T WorkingSet() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

// Ends the worker at once with the exception's code, where the system would
// start a debugger or show a box and keep the process alive.
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* exception) {
    TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

int RunWorker(InputKind kind, PicturePath path, long from, long to, uint64_t seed, const std::wstring& mapping,
              const std::string& folder) {
    HANDLE shared = OpenFileMappingW(FILE_MAP_WRITE, FALSE, mapping.c_str());
    if (!shared) return 3;
    auto* report = static_cast<WorkerReport*>(MapViewOfFile(shared, FILE_MAP_WRITE, 0, 0, sizeof(WorkerReport)));
    if (!report) return 3;
    // A crash must end the worker at once, without a dialog waiting for a user.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndOnCrash);
    Seeds(kind);  // made before the first case, outside its time
    report->baseWorkingSet = LONG64(WorkingSet());
    for (long i = from; i < to; ++i) {
        const Bytes input = MakeCase(seed, kind, uint64_t(i));
        report->caseUnderWay = i;
        RunCase(kind, path, input, folder);
        report->caseUnderWay = -1;
        report->casesDone = i + 1 - from;
        const LONG64 peak = LONG64(PeakWorkingSet());
        // Says which cases raise the peak much, to find what costs memory.
        if (peak > report->peakWorkingSet + (LONG64{32} << 20) && peak > report->baseWorkingSet + (LONG64{32} << 20))
            std::fprintf(stderr, "fuzz: %s%s case %ld raised the peak working set to %.0f MB\n", KindName(kind),
                         path == PicturePath::Full ? " (full size)" : "", i, double(peak) / (1 << 20));
        report->peakWorkingSet = std::max<LONG64>(LONG64(report->peakWorkingSet), peak);
    }
    return 0;
}

class Supervisor {
public:
    Supervisor(uint64_t seed, std::string folder) : seed_(seed), folder_(std::move(folder)) {}

    void Run(const Job& job) {
        long next = job.first;
        while (next < job.last) next = RunWorkerFrom(job, next);
        cases_ += job.last - job.first;
    }

    int Finish() const {
        std::printf("fuzz_cases: %ld\n", cases_);
        std::printf("fuzz_crashes: %ld\n", crashes_);
        std::printf("fuzz_hangs: %ld\n", hangs_);
        for (const auto& [name, peak] : peaks_)
            std::printf("fuzz_peak_working_set_mb_%s: %.1f\n", name.c_str(), double(peak) / (1 << 20));
        std::printf("fuzz_base_working_set_mb: %.1f\n", double(base_) / (1 << 20));
        std::printf("fuzz_peak_working_set_mb: %.1f\n", double(peak_) / (1 << 20));
        std::fflush(stdout);
        return crashes_ || hangs_ ? 1 : 0;
    }

private:
    // Runs a worker from case `from` until it ends; returns the case to go
    // on from.
    long RunWorkerFrom(const Job& job, long from) {
        const std::wstring mapping = L"vorn-fuzz-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                     std::to_wstring(++workers_);
        HANDLE shared = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(WorkerReport),
                                           mapping.c_str());
        auto* report = static_cast<WorkerReport*>(MapViewOfFile(shared, FILE_MAP_WRITE, 0, 0, sizeof(WorkerReport)));
        report->caseUnderWay = -1;

        wchar_t exe[MAX_PATH];
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring command = L"\"" + std::wstring(exe) + L"\" --worker " + std::to_wstring(int(job.kind)) + L" " +
                               std::to_wstring(int(job.path)) + L" " + std::to_wstring(from) + L" " +
                               std::to_wstring(job.last) + L" " + std::to_wstring(seed_) + L" " + mapping + L" \"" +
                               ui::widen(folder_) + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process)) {
            std::fprintf(stderr, "fuzz: can't start a worker (error %lu)\n", GetLastError());
            std::exit(2);
        }
        CloseHandle(process.hThread);

        long watched = -1;
        DWORD started = 0;
        bool counted = false;
        long resumeAt = job.last;
        for (;;) {
            const DWORD wait = WaitForSingleObject(process.hProcess, 20);
            const long current = report->caseUnderWay;
            if (current != watched) {
                watched = current;
                started = GetTickCount();
                counted = false;
            }
            if (wait == WAIT_OBJECT_0) {
                DWORD code = 0;
                GetExitCodeProcess(process.hProcess, &code);
                if (code != 0 || current >= 0) {
                    const long at = current >= 0 ? current : from + report->casesDone;
                    ++crashes_;
                    Save(job, at, "crash");
                    std::fprintf(stderr, "fuzz: %s case %ld crashed (exit code 0x%08lX)\n", job.name, at, code);
                    resumeAt = at + 1;
                }
                break;
            }
            if (current >= 0 && GetTickCount() - started > kHangMs && !counted) {
                counted = true;
                ++hangs_;
                Save(job, current, "hang");
                std::fprintf(stderr, "fuzz: %s case %ld ran over %lu ms\n", job.name, current, kHangMs);
            }
            if (current >= 0 && GetTickCount() - started > kGiveUpMs) {
                TerminateProcess(process.hProcess, 1);
                WaitForSingleObject(process.hProcess, INFINITE);
                resumeAt = current + 1;
                break;
            }
        }
        const LONG64 peak = report->peakWorkingSet;
        peaks_[job.name] = std::max<LONG64>(peaks_[job.name], peak);
        peak_ = std::max<LONG64>(peak_, peak);
        base_ = std::max<LONG64>(base_, LONG64(report->baseWorkingSet));
        CloseHandle(process.hProcess);
        UnmapViewOfFile(report);
        CloseHandle(shared);
        return resumeAt;
    }

    // Keeps the input of a crash or hang for a regression fixture.
    void Save(const Job& job, long index, const char* what) const {
        const Bytes input = MakeCase(seed_, job.kind, uint64_t(index));
        const std::string path = folder_ + "\\" + what + "-" + job.name + "-" + std::to_string(index) +
                                 (job.kind == InputKind::History ? ".dat" : KindExtension(job.kind));
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(input.data()),
                                                    std::streamsize(input.size()));
    }

    uint64_t seed_;
    std::string folder_;
    long cases_ = 0, crashes_ = 0, hangs_ = 0, workers_ = 0;
    LONG64 peak_ = 0, base_ = 0;
    std::map<std::string, LONG64> peaks_;
};

std::string DefaultFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::string folder = ui::narrow(temp) + "vorn-fuzz-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryW(ui::widen(folder).c_str(), nullptr);
    return folder;
}

}  // namespace
}  // namespace fuzz

int wmain(int argc, wchar_t** argv) {
    using namespace fuzz;
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(ui::narrow(argv[i]));
    if (args.size() == 9 && args[1] == "--worker")
        return RunWorker(InputKind(std::stoi(args[2])), PicturePath(std::stoi(args[3])), std::stol(args[4]),
                         std::stol(args[5]), std::stoull(args[6]), ui::widen(args[7]), args[8]);

    uint64_t seed = 1;
    long counts[kInputKinds] = {2000, 500, 500, 500, 500, 2000};
    std::string folder;
    for (size_t i = 1; i + 1 < args.size(); i += 2) {
        const std::string& option = args[i];
        if (option == "--seed") {
            seed = std::stoull(args[i + 1]);
        } else if (option == "--out") {
            folder = args[i + 1];
        } else {
            bool known = false;
            for (int k = 0; k < kInputKinds; ++k) {
                if (option == std::string("--") + KindName(InputKind(k))) {
                    counts[k] = std::stol(args[i + 1]);
                    known = true;
                }
            }
            if (!known) {
                std::fprintf(stderr, "fuzz: unknown option %s\n", option.c_str());
                return 2;
            }
        }
    }
    if (folder.empty()) folder = DefaultFolder();
    CreateDirectoryW(ui::widen(folder).c_str(), nullptr);

    Supervisor supervisor(seed, folder);
    // Half the JPEG cases are loaded for the preview box, the other half at
    // full size; the other pictures as the main window loads them.
    const long jpeg = counts[int(InputKind::Jpeg)];
    supervisor.Run({InputKind::Jpeg, PicturePath::Preview, 0, jpeg / 2, "jpeg_preview"});
    supervisor.Run({InputKind::Jpeg, PicturePath::Full, jpeg / 2, jpeg, "jpeg_full"});
    for (InputKind kind : {InputKind::Bmp, InputKind::Ico, InputKind::Wmf, InputKind::Emf})
        supervisor.Run({kind, PicturePath::Preview, 0, counts[int(kind)], KindName(kind)});
    supervisor.Run({InputKind::History, PicturePath::Preview, 0, counts[int(InputKind::History)], "walldat"});
    return supervisor.Finish();
}
