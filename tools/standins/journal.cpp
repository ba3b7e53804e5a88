/*
 * Appends journal lines as UTF-8 to journal.log, in the folder of the module that holds this code.
 * A named mutex serialises writers across processes.
 */
#include "journal.h"

namespace standins {

namespace {

std::string toUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    // The first call only measures the UTF-8 length; the second fills a string of exactly that
    // size.
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

std::wstring moduleFolder(const void* address) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(address), &module);
    wchar_t path[MAX_PATH * 4];
    DWORD length = GetModuleFileNameW(module, path, MAX_PATH * 4);
    std::wstring folder(path, length);
    // Keeps everything up to and including the last backslash, so C:\dist\standins.dll gives
    // C:\dist\. With no backslash, npos + 1 wraps to 0 and the result is empty.
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

void journal(const std::wstring& name, const std::vector<std::wstring>& values) {
    std::wstring line = name;
    for (const std::wstring& v : values) line += L"\t" + v;
    line += L"\r\n";
    const std::string bytes = toUtf8(line);

    HANDLE mutex = CreateMutexW(nullptr, FALSE, L"VornStandinJournal");
    // The write goes ahead even when the five-second wait runs out.
    if (mutex) WaitForSingleObject(mutex, 5000);
    // The address of journal itself picks the module, so each executable or DLL linked with this
    // code writes beside its own file.
    const std::wstring path = moduleFolder(reinterpret_cast<const void*>(&journal)) + L"journal.log";
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        SetFilePointer(file, 0, nullptr, FILE_END);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    if (mutex) {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
}

}  // namespace standins
