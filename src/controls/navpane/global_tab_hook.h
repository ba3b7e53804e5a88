#pragma once
// Ctrl+Tab anywhere in a window, for the page controls that switch pages on
// it: a message hook of the GUI thread, installed while at least one page
// control asks for it, offers every Ctrl+Tab key press to the page controls
// of the window it was typed in.
#include <windows.h>

#include <functional>

namespace vorn {

class TGlobalTabHook {
public:
    // Offered a Ctrl+Tab typed into `window`; true when it was taken.
    using Handler = std::function<bool(HWND window, bool shiftHeld)>;

    TGlobalTabHook(void* owner, Handler handler);
    ~TGlobalTabHook();
    TGlobalTabHook(const TGlobalTabHook&) = delete;
    TGlobalTabHook& operator=(const TGlobalTabHook&) = delete;

private:
    void* owner_;
};

}  // namespace vorn
