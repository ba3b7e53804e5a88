// The tour that `make run` takes without a display: it starts the program in
// the project's Wine prefix, saves screenshots of what a user would see, and
// closes it again.
//   tour.exe DIST_FOLDER SCREENSHOT_FOLDER
#include <windows.h>

#include <cstdio>
#include <string>

#include "harness/processes.h"
#include "harness/pump.h"
#include "harness/screen.h"
#include "harness/standins.h"

namespace {

std::wstring withSlash(std::wstring folder) {
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return folder;
}

bool screenshot(const std::wstring& folder, const wchar_t* name) {
    const std::wstring path = folder + name + L".bmp";
    const bool saved = harness::saveBmp(harness::captureScreen(), path);
    std::wprintf(L"%ls %ls\n", saved ? L"screenshot" : L"FAILED to save", path.c_str());
    return saved;
}

int fail(const wchar_t* what) {
    std::wprintf(L"tour failed: %ls\n", what);
    std::fflush(stdout);
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return fail(L"usage: tour.exe DIST_FOLDER SCREENSHOT_FOLDER");
    const std::wstring dist = withSlash(argv[1]);
    const std::wstring shots = withSlash(argv[2]);

    if (!harness::ensureDesktopStandin()) return fail(L"the desktop stand-in did not start");
    harness::Process program = harness::startProcess(L"\"" + dist + L"vorn.exe\"", dist);
    if (!program.valid()) return fail(L"vorn.exe could not be started");

    HWND main = nullptr;
    harness::pumpUntil([&] { return (main = harness::findTopWindow(program.id(), L"TForm1")) != nullptr; }, 30000);
    if (!main) return fail(L"the main window did not appear");
    harness::pumpFor(1000);
    bool ok = screenshot(shots, L"main-window");

    PostMessageW(main, WM_CLOSE, 0, 0);
    const DWORD exitCode = program.waitForExit(15000);
    std::wprintf(L"vorn.exe exit code: %lu\n", exitCode);
    std::fflush(stdout);
    if (exitCode == STILL_ACTIVE) {
        program.kill();
        return fail(L"the program did not close");
    }
    return ok && exitCode == 0 ? 0 : 1;
}
