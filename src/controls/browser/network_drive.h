#pragma once
// Mapping a drive letter to a network share and the letters free for it.
#include <windows.h>
// After windows.h, which it needs.
#include <winnetwk.h>

#include <functional>
#include <string>
#include <vector>

namespace vorn {

// Connects `localName` ("Z:") to the share `remoteName` ("\\server\share")
// for the user, owned by `owner`. With `remember` the connection is kept in
// the user's profile and made again at the next logon. A failure with
// `reportErrors` says why in a box "Error while connecting!". Returns the
// platform's result (NO_ERROR on success).
DWORD MapNetworkDrive(HWND owner, const std::string& localName, const std::string& remoteName, bool reportErrors,
                      bool remember);

// The drive letters a new connection may take, as "G:" ...: every letter
// after the highest one in use; when that is Z:, the unused letters from D:.
std::vector<std::string> FreeDriveLetters(DWORD logicalDrives);

// The platform call that makes the connection, replaceable by tests (which
// must not meet the network). Returns the one it replaced.
using NetConnectFunction = std::function<DWORD(HWND owner, const NETRESOURCEW& resource, DWORD flags)>;
NetConnectFunction SetNetConnectFunction(NetConnectFunction function);

}  // namespace vorn
