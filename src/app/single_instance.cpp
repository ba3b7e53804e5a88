#include "app/single_instance.h"

#include <windows.h>

#include "ui/core/seams.h"
#include "ui/core/text.h"

namespace vorn {

namespace {
// Never closed: the system releases it when the process ends.
HANDLE instanceMutex = nullptr;
}  // namespace

bool AlreadyRunning() {
    const std::wstring name = ui::widen(kInstanceMutexName);
    instanceMutex = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, name.c_str());
    bool running = instanceMutex != nullptr;
    if (!running) {
        instanceMutex = CreateMutexW(nullptr, FALSE, name.c_str());
        // Two copies started at the same moment both find no mutex to open;
        // the second one to create it learns here that the first has it.
        running = instanceMutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
    }
    if (running) ui::ShowMessageBox(nullptr, kAlreadyRunningMessage, ui::ApplicationTitle(), MB_OK);
    return running;
}

}  // namespace vorn
