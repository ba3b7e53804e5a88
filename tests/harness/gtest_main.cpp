// The entry of every test program: COM, common controls and DPI awareness set
// up as the program itself has them.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include "harness/standins.h"

int main(int argc, char** argv) {
    SetProcessDPIAware();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&controls);
    // The desktop stand-in is the bottom of every screen a test reads back;
    // it must be up before the first test window appears.
    if (!harness::ensureDesktopStandin()) {
        fprintf(stderr, "The desktop stand-in of the Wine prefix did not start.\n");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    CoUninitialize();
    return result;
}
