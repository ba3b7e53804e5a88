/*
 * Process owns one process handle, closes it on destruction and hands it over on move.
 * startProcess wraps CreateProcessW and returns an invalid Process on failure. findTopWindow fills
 * a WindowSearch and lets EnumWindows call matchWindow on each top-level window until the first
 * match.
 */
#include "harness/processes.h"

#include <utility>
#include <vector>

#include "harness/pump.h"

namespace harness {

Process::Process(PROCESS_INFORMATION info) : process_(info.hProcess), id_(info.dwProcessId) {
    // The thread handle is not needed, so it is closed at once and only the process handle is
    // owned.
    CloseHandle(info.hThread);
}

Process::Process(Process&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)), id_(std::exchange(other.id_, 0)) {}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        if (process_) CloseHandle(process_);
        process_ = std::exchange(other.process_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Process::~Process() {
    if (process_) CloseHandle(process_);
}

DWORD Process::waitForExit(int timeoutMs) {
    // An invalid Process reports STILL_ACTIVE, the same as a time-out.
    if (!process_) return STILL_ACTIVE;
    // Polls with a zero wait while pumping, so this thread's windows keep working while the child
    // ends; the exit code, not the pump result, tells the caller what happened.
    pumpUntil([this] { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }, timeoutMs);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
}

void Process::kill() {
    if (process_ && WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process_, 1);
        // Waits up to 5 s for the termination to take effect.
        WaitForSingleObject(process_, 5000);
    }
}

Process startProcess(const std::wstring& commandLine, const std::wstring& folder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // CreateProcessW can write into the command line, so it gets a writable, NUL-terminated copy.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(0);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info))
        return {};
    return Process(info);
}

namespace {

struct WindowSearch {
    DWORD processId;
    const std::wstring* className;
    bool visibleOnly;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Returning TRUE goes on to the next window; returning FALSE below stops the enumeration at
    // the first match.
    if (owner != search->processId) return TRUE;
    if (search->visibleOnly && !IsWindowVisible(window)) return TRUE;
    if (!search->className->empty()) {
        wchar_t name[256];
        // Class names longer than 255 characters are cut off, and then fail the comparison.
        GetClassNameW(window, name, 256);
        if (*search->className != name) return TRUE;
    }
    search->found = window;
    return FALSE;
}

}  // namespace

HWND findTopWindow(DWORD processId, const std::wstring& className, bool visibleOnly) {
    WindowSearch search{processId, &className, visibleOnly, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One extra element for the terminating NUL that GetWindowTextW writes; the resize below drops
    // it.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace harness
