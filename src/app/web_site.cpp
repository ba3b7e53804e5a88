/*
 * Passes an address to the shell's open verb with SW_HIDE as the show command.
 */
#include "app/web_site.h"

#include "ui/core/seams.h"

namespace vorn {

void OpenWebPage(HWND owner, const std::string& address) {
    ui::OpenDocument(owner, "open", address, "", "", SW_HIDE);
}

}  // namespace vorn
