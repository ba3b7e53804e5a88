#include "ui/menus/menu_dispatch.h"

#include <algorithm>
#include <vector>

#include "ui/core/text.h"
#include "ui/graphics/canvas.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/menu.h"
#include "ui/menus/menu_font.h"

namespace ui {

namespace {

TMenuHintHandler& hintHandler() {
    static TMenuHintHandler handler;
    return handler;
}

void showHint(const std::string& hint) { fire(hintHandler(), hint); }

// Windows whose menu bar loop runs. Kept by window so that a window destroyed
// in the middle of its loop (which then never reports the loop's end) does
// not hold the loop open for ever.
std::vector<HWND>& windowsInMenuLoop() {
    static std::vector<HWND> windows;
    return windows;
}

void menuLoopStarted(HWND window) {
    auto& windows = windowsInMenuLoop();
    if (std::find(windows.begin(), windows.end(), window) != windows.end()) return;
    windows.push_back(window);
    TMenu::EnterMenuLoop();
}

void menuLoopEnded(HWND window) {
    auto& windows = windowsInMenuLoop();
    const auto it = std::find(windows.begin(), windows.end(), window);
    if (it == windows.end()) return;
    windows.erase(it);
    TMenu::ExitMenuLoop();
}

class SavedDCState {
public:
    explicit SavedDCState(HDC dc) : dc_(dc), state_(SaveDC(dc)) {}
    ~SavedDCState() {
        if (state_) RestoreDC(dc_, state_);
    }
    SavedDCState(const SavedDCState&) = delete;
    SavedDCState& operator=(const SavedDCState&) = delete;

private:
    HDC dc_;
    int state_;
};

bool handleCommand(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (HIWORD(wParam) != 0 || lParam != 0) return false;
    TMenuItem* item = FindMenuItemByCommand(LOWORD(wParam));
    if (!item) return false;
    result = 0;
    item->Click();
    return true;
}

bool handleInitMenuPopup(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (HIWORD(lParam)) return false;  // the window menu
    const HMENU handle = reinterpret_cast<HMENU>(wParam);
    TMenu* menu = TMenu::MenuOfHandle(handle);
    if (!menu) return false;
    TMenuItem* item = menu->FindItemByHandle(handle);
    // The root's opening is the popup menu's own OnPopup, fired before.
    if (item && item->Parent()) item->Click();
    // The handler may have destroyed the menu itself.
    if (TMenu::MenuOfHandle(handle) == menu) menu->RefillSubMenu(handle);
    result = 0;
    return true;
}

bool handleMenuSelect(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const UINT flags = HIWORD(wParam);
    const HMENU handle = reinterpret_cast<HMENU>(lParam);
    if (flags == 0xFFFF && !handle) {
        showHint("");
        return false;
    }
    if (!TMenu::MenuOfHandle(handle)) return false;
    UINT command = LOWORD(wParam);
    if (flags & MF_POPUP) {
        // For an entry with a sub-menu the message carries its position.
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID;
        if (!GetMenuItemInfoW(handle, LOWORD(wParam), TRUE, &info)) return false;
        command = info.wID;
    }
    TMenuItem* item = FindMenuItemByCommand(command);
    showHint(item ? item->Hint() : std::string());
    result = 0;
    return true;
}

// Owner-drawn entries have no text the platform could search for their
// accelerator letters, so it asks the owner.
bool handleMenuChar(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const HMENU handle = reinterpret_cast<HMENU>(lParam);
    TMenu* menu = TMenu::MenuOfHandle(handle);
    TMenuItem* parent = menu ? menu->FindItemByHandle(handle) : nullptr;
    if (!parent) return false;
    wchar_t key = static_cast<wchar_t>(LOWORD(wParam));
    CharUpperBuffW(&key, 1);
    std::vector<int> matches;
    int highlighted = -1;
    int position = 0;
    for (int i = 0; i < parent->Count(); ++i) {
        const TMenuItem* item = parent->Items(i);
        if (!item->Visible()) continue;
        if (!item->IsLine() && AcceleratorOf(item->Caption()) == key) matches.push_back(position);
        if (GetMenuState(handle, static_cast<UINT>(position), MF_BYPOSITION) & MF_HILITE) highlighted = position;
        ++position;
    }
    if (matches.empty()) return false;
    if (matches.size() == 1) {
        result = MAKELRESULT(matches.front(), MNC_EXECUTE);
        return true;
    }
    // Several items share the letter: each press selects the next of them.
    int next = matches.front();
    for (int match : matches)
        if (match > highlighted) {
            next = match;
            break;
        }
    result = MAKELRESULT(next, MNC_SELECT);
    return true;
}

bool handleMeasureItem(LPARAM lParam, LRESULT& result) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (!measure || measure->CtlType != ODT_MENU) return false;
    TMenuItem* item = LiveMenuItem(measure->itemData);
    if (!item) return false;
    WindowDC screen;
    TCanvas canvas(screen.get());
    LoadMenuFont(canvas.Font());
    int width = 0;
    int height = 0;
    item->MeasureItem(canvas, width, height);
    measure->itemWidth = static_cast<UINT>(width < 0 ? 0 : width);
    measure->itemHeight = static_cast<UINT>(height < 0 ? 0 : height);
    result = TRUE;
    return true;
}

bool handleDrawItem(LPARAM lParam, LRESULT& result) {
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if (!draw || draw->CtlType != ODT_MENU) return false;
    TMenuItem* item = LiveMenuItem(draw->itemData);
    if (!item) return false;
    // The context goes back to the platform as it came, whatever the handler
    // selected into it.
    const SavedDCState saved(draw->hDC);
    TCanvas canvas(draw->hDC);
    LoadMenuFont(canvas.Font());
    item->DrawItem(canvas, draw->rcItem, (draw->itemState & ODS_SELECTED) != 0);
    result = TRUE;
    return true;
}

}  // namespace

bool HandleMenuMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_COMMAND: return handleCommand(wParam, lParam, result);
    case WM_INITMENUPOPUP: return handleInitMenuPopup(wParam, lParam, result);
    case WM_MENUSELECT: return handleMenuSelect(wParam, lParam, result);
    case WM_MENUCHAR: return handleMenuChar(wParam, lParam, result);
    case WM_MEASUREITEM: return handleMeasureItem(lParam, result);
    case WM_DRAWITEM: return handleDrawItem(lParam, result);
    case WM_ENTERMENULOOP:
        // Popup menus count their own loop (TPopupMenu::Popup).
        if (!wParam) menuLoopStarted(window);
        return false;
    case WM_EXITMENULOOP:
        if (!wParam) menuLoopEnded(window);
        return false;
    case WM_DESTROY:
        menuLoopEnded(window);
        TMainMenu::WindowDestroying(window);
        return false;
    default: return false;
    }
}

TMenuHintHandler SetMenuHintHandler(TMenuHintHandler handler) {
    TMenuHintHandler previous = std::move(hintHandler());
    hintHandler() = std::move(handler);
    return previous;
}

}  // namespace ui
