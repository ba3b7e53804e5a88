/*
 * Maps a drive letter to a network share through a replaceable connect function and lists the
 * letters a new mapping may take. MapNetworkDrive converts both names to wide strings, fills a
 * disk NETRESOURCEW and calls the function held by netConnect. That function is
 * WNetAddConnection3W unless SetNetConnectFunction swapped it. On failure with reportErrors, it
 * shows connectErrorText in a message box.
 */
#include "controls/browser/network_drive.h"

#include <utility>

#include "controls/browser/texts/browser_texts.h"
#include "ui/core/seams.h"
#include "ui/core/text.h"

namespace vorn {

namespace {

NetConnectFunction& netConnect() {
    // A function-local static, so a replacement stays in force for every later call; the copy
    // gives the platform call the non-const pointer it takes.
    static NetConnectFunction function = [](HWND owner, const NETRESOURCEW& resource, DWORD flags) {
        NETRESOURCEW copy = resource;
        return WNetAddConnection3W(owner, &copy, nullptr, nullptr, flags);
    };
    return function;
}

// The system's text for a connection error; the provider's own for the
// errors it reports itself.
std::string connectErrorText(DWORD error) {
    // An empty provider message falls through to the system text; when the system has none either,
    // a numbered message is used.
    if (error == ERROR_EXTENDED_ERROR) {
        DWORD providerError = 0;
        wchar_t text[512] = {}, provider[256] = {};
        if (WNetGetLastErrorW(&providerError, text, 512, provider, 256) == NO_ERROR && text[0]) return ui::narrow(text);
    }
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = length && buffer ? ui::narrow(buffer) : BrowserMessage(txErrorNumber, {std::to_string(error)});
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

NetConnectFunction SetNetConnectFunction(NetConnectFunction function) {
    return std::exchange(netConnect(), std::move(function));
}

DWORD MapNetworkDrive(HWND owner, const std::string& localName, const std::string& remoteName, bool reportErrors,
                      bool remember) {
    std::wstring local = ui::widen(localName);
    std::wstring remote = ui::widen(remoteName);
    NETRESOURCEW resource{};
    resource.dwType = RESOURCETYPE_DISK;
    // An empty local name passes null, which makes a connection with no drive letter.
    resource.lpLocalName = local.empty() ? nullptr : local.data();
    resource.lpRemoteName = remote.data();
    // Remembering is what the profile flag does: without it the drive is
    // gone at the next logon whatever the box said.
    const DWORD flags = remember ? CONNECT_UPDATE_PROFILE : CONNECT_INTERACTIVE;
    const DWORD result = netConnect()(owner, resource, flags);
    if (result != NO_ERROR && reportErrors)
        ui::ShowMessageBox(owner, BrowserMessage(txConnectError, {connectErrorText(result)}),
                           BrowserMessage(txConnectErrorTitle), MB_OK | MB_ICONERROR);
    return result;
}

std::vector<std::string> FreeDriveLetters(DWORD logicalDrives) {
    int highest = -1;
    for (int i = 0; i < 26; ++i)
        if (logicalDrives & (1u << i)) highest = i;
    std::vector<std::string> letters;
    // Example: drives A:, C: and D: (bits 0, 2, 3) give highest 3, so E: to Z:; with no drives at
    // all, A: to Z:.
    for (int i = highest + 1; i < 26; ++i) letters.push_back(std::string(1, static_cast<char>('A' + i)) + ":");
    // Only when Z: is in use: C: and Z: give D: to Y:, skipping A:, B: and any letter in use.
    if (letters.empty())
        for (int i = 3; i < 26; ++i)
            if (!(logicalDrives & (1u << i))) letters.push_back(std::string(1, static_cast<char>('A' + i)) + ":");
    return letters;
}

}  // namespace vorn
