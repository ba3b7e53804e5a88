// Stands in for the default web browser: records the address it was asked to
// open and exits.
#include <windows.h>
#include <shellapi.h>

#include "journal.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    standins::journal(L"OpenUrl", {count > 1 ? args[1] : L""});
    LocalFree(args);
    return 0;
}
