#pragma once
// The product web site and the pages the program opens in the default browser.
#include <windows.h>

#include <string>

namespace vorn {

inline constexpr char kWebSiteHome[] = "http://www.quillmoor.example/";
inline constexpr char kWebSiteForum[] = "http://www.quillmoor.example/forum/index.php";
inline constexpr char kWebSitePurchase[] = "http://www.quillmoor.example/nonmember.php?merchant=1";
// What the top bar shows.
inline constexpr char kWebSiteDisplayed[] = "www.quillmoor.example  ";

// Opens the address with the shell's "open" verb; the default browser shows
// it. Whether that worked is not reported.
void OpenWebPage(HWND owner, const std::string& address);

}  // namespace vorn
