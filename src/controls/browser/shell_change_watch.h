#pragma once
// A registration with the shell for news of folders and drives (a folder
// made, removed or renamed, a drive or a disk added or removed), delivered
// to a hidden window of its own and passed on as a call.
#include <windows.h>

#include <functional>

namespace vorn {

class ShellChangeWatch {
public:
    // `changed` runs on this thread for every folder or drive event.
    explicit ShellChangeWatch(std::function<void()> changed);
    ~ShellChangeWatch();
    ShellChangeWatch(const ShellChangeWatch&) = delete;
    ShellChangeWatch& operator=(const ShellChangeWatch&) = delete;

    // The events watched (SHCNE_* bits).
    static constexpr LONG kEvents = 0x000201F8;

private:
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
    std::function<void()> changed_;
    HWND window_ = nullptr;
    ULONG registration_ = 0;
};

}  // namespace vorn
