/*
 * Builds the shell's notification-icon record and the texts put into it, choosing sizes and limits
 * by the shell version read from shell32.dll. The tip and balloon setters cut text to fit the
 * fixed buffers, and Send hands a copy of the kept record to Shell_NotifyIconW.
 */
#include "controls/tray/notify_icon_record.h"

#include <algorithm>
#include <vector>

#include "ui/core/text.h"

namespace vorn {

namespace {

DWORD readShellVersion() {
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    // A length of zero means failure; the 16 spare characters leave room for the file name
    // appended below.
    if (length == 0 || length >= MAX_PATH - 16) return 0;
    std::wstring file = std::wstring(path, length) + L"\\shell32.dll";
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return 0;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data())) return 0;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &infoSize) || !info) return 0;
    return info->dwFileVersionMS;  // major in the high word, minor in the low one
}

template <size_t N>
void copyInto(wchar_t (&field)[N], const std::wstring& text) {
    // Copies at most N-1 characters and always ends with a terminator, so a 200-character text in
    // a 128-slot field keeps 127.
    const size_t count = std::min(text.size(), N - 1);
    std::copy_n(text.begin(), count, field);
    field[count] = 0;
}

}  // namespace

DWORD ShellVersion() {
    // A function-local static, so the file is read once per process; any failure gives 0, which
    // every version check treats as older than 5.0.
    static const DWORD version = readShellVersion();
    return version;
}

std::wstring CutText(const std::string& text, size_t maxChars) {
    std::wstring wide = ui::widen(text);
    if (wide.size() <= maxChars) return wide;
    size_t end = maxChars;
    // Don't leave half of a surrogate pair at the end.
    if (end > 0 && wide[end - 1] >= 0xD800 && wide[end - 1] <= 0xDBFF) --end;
    wide.resize(end);
    return wide;
}

std::wstring TrayTipText(const std::string& hint, DWORD shellVersion) {
    std::string tip = hint.substr(0, hint.find('|'));
    const bool modern = shellVersion >= kShellVersion5;
    if (!modern) {
        // The search resumes 3 characters on, just past the inserted " - ", so "a\r\nb\r\nc"
        // becomes "a - b - c" with each pair replaced once.
        for (size_t at = tip.find("\r\n"); at != std::string::npos; at = tip.find("\r\n", at + 3))
            tip.replace(at, 2, " - ");
    }
    return CutText(tip, modern ? 127 : 63);
}

DWORD BalloonFlags(TBalloonType type) {
    switch (type) {
        case btError:
            return NIIF_ERROR;
        case btInfo:
            return NIIF_INFO;
        case btWarning:
            return NIIF_WARNING;
        case btNone:
            break;
    }
    // btNone, and any value outside the enum, gives NIIF_NONE.
    return NIIF_NONE;
}

NotifyIconRecord::NotifyIconRecord(DWORD shellVersion) : shellVersion_(shellVersion) {
    // The record size tells the shell which layout to read; the larger one, with the balloon
    // fields, is used only from 5.0.
    data_.cbSize = Modern() ? NOTIFYICONDATAW_V2_SIZE : NOTIFYICONDATAW_V1_SIZE;
    data_.uID = kIconId;
    data_.uCallbackMessage = kCallbackMessage;
    if (Modern()) data_.uVersion = NOTIFYICON_VERSION;
}

void NotifyIconRecord::SetTip(const std::wstring& tip) { copyInto(data_.szTip, tip.substr(0, Modern() ? 127 : 63)); }

void NotifyIconRecord::SetBalloon(const std::string& title, const std::string& text, UINT timeoutMs, DWORD flags) {
    copyInto(data_.szInfoTitle, CutText(title, 63));
    copyInto(data_.szInfo, CutText(text, 255));
    data_.uTimeout = timeoutMs;
    data_.dwInfoFlags = flags;
}

bool NotifyIconRecord::Send(DWORD command, UINT flags) {
    data_.uFlags = flags;
    // A copy is sent so that the version does not overwrite the kept record's balloon time-out.
    NOTIFYICONDATAW copy = data_;
    // The version travels in the same field as the balloon time-out.
    if (command == NIM_SETVERSION) copy.uVersion = NOTIFYICON_VERSION;
    return Shell_NotifyIconW(command, &copy) != FALSE;
}

}  // namespace vorn
