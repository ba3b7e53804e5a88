#pragma once
// The record through which the shell is told about the notification-area
// icon (NOTIFYICONDATAW), kept filled between calls, and the texts it
// carries, cut and cleaned the way the shell of each version accepts them.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

namespace vorn {

// The shell's version as major x 65536 + minor, from the file version of
// shell32.dll; read once per process.
DWORD ShellVersion();
// Balloons, the 127-character tip and the version handshake came with 5.0.
constexpr DWORD kShellVersion5 = 0x50000;

// The tip the icon shows for `hint`: the text before the first '|', with
// every CR LF turned into " - " before shell 5.0 (older shells show one line
// only), cut to 63 characters (127 from 5.0).
std::wstring TrayTipText(const std::string& hint, DWORD shellVersion);
// `text` in UTF-16, cut to at most `maxChars` characters without splitting a
// surrogate pair.
std::wstring CutText(const std::string& text, size_t maxChars);

// The balloon's kind, giving the shell's icon in it.
enum TBalloonType { btNone, btError, btInfo, btWarning };
// The NIIF_* flags of a balloon type.
DWORD BalloonFlags(TBalloonType type);

class NotifyIconRecord {
public:
    // The icon's id under its owner window; one icon per component.
    static constexpr UINT kIconId = 1;
    // The message the shell sends the owner window about the icon.
    static constexpr UINT kCallbackMessage = WM_USER + 1;

    explicit NotifyIconRecord(DWORD shellVersion);

    void SetOwner(HWND window) { data_.hWnd = window; }
    void SetIcon(HICON icon) { data_.hIcon = icon; }
    void SetTip(const std::wstring& tip);
    void SetBalloon(const std::string& title, const std::string& text, UINT timeoutMs, DWORD flags);
    bool HasBalloonText() const { return data_.szInfo[0] != 0 || data_.szInfoTitle[0] != 0; }

    // Shell_NotifyIcon with NIM_* `command`, for the parts named by the NIF_*
    // `flags`; returns the shell's answer.
    bool Send(DWORD command, UINT flags);

    const NOTIFYICONDATAW& Data() const { return data_; }
    bool Modern() const { return shellVersion_ >= kShellVersion5; }

private:
    DWORD shellVersion_;
    NOTIFYICONDATAW data_{};
};

}  // namespace vorn
