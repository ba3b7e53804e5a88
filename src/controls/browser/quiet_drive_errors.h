#pragma once
// QuietDriveErrors: keeps the system's critical-error boxes ("There is no
// disk in the drive") away while the browser asks a drive or searches a
// folder, and brings the previous mode back when it goes out of scope.
#include <windows.h>

namespace vorn {

class QuietDriveErrors {
public:
    QuietDriveErrors() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~QuietDriveErrors() { SetErrorMode(previous_); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    UINT previous_;
};

}  // namespace vorn
