#include "ui/stdctrls/list_view_sort.h"

#include <windows.h>

#include "ui/core/text.h"

namespace ui {

int CompareCaptions(const std::string& a, const std::string& b) {
    return lstrcmpiW(widen(a).c_str(), widen(b).c_str());
}

}  // namespace ui
