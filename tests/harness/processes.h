#pragma once
// Starting other programs (vorn.exe, the stand-ins) and finding their windows.
#include <windows.h>

#include <string>

namespace harness {

class Process {
public:
    Process() = default;
    explicit Process(PROCESS_INFORMATION info);
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    bool valid() const { return process_ != nullptr; }
    DWORD id() const { return id_; }
    HANDLE handle() const { return process_; }
    // Waits for the process to end (pumping this thread's messages meanwhile);
    // returns its exit code, or STILL_ACTIVE after the time-out.
    DWORD waitForExit(int timeoutMs);
    void kill();

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// Starts `commandLine`; an invalid Process when it can't be started.
Process startProcess(const std::wstring& commandLine, const std::wstring& folder = L"");

// A visible top-level window of process `processId` with the window class
// `className` (any class when empty), or null.
HWND findTopWindow(DWORD processId, const std::wstring& className = L"", bool visibleOnly = true);

// The text of a window (its caption).
std::wstring windowText(HWND window);

}  // namespace harness
