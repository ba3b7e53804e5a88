#pragma once
// A registration with the shell for news of folders and drives (a folder
// made, removed or renamed, a drive or a disk added or removed), delivered
// to a hidden window of its own and passed on as a call.
#include <windows.h>

#include <functional>

namespace vorn {

class ShellChangeWatch {
public:
    // `changed` runs on this thread for every event of `events` (SHCNE_* bits).
    ShellChangeWatch(LONG events, std::function<void()> changed);
    ~ShellChangeWatch();
    ShellChangeWatch(const ShellChangeWatch&) = delete;
    ShellChangeWatch& operator=(const ShellChangeWatch&) = delete;

    // Folders made, removed or renamed, drives and disks added or removed:
    // what the folder tree rebuilds for.
    static constexpr LONG kFolderAndDriveEvents = 0x000201F8;
    // The same without the disk (media) events.
    static constexpr LONG kFolderAndDriveEventsWithoutMedia = 0x00020198;

private:
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
    LONG events_;
    std::function<void()> changed_;
    HWND window_ = nullptr;
    ULONG registration_ = 0;
};

}  // namespace vorn
