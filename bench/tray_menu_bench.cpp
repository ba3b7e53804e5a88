// The tray menu with a big folder: the main window's tray menu, rebuilt at
// each opening from the browsed folder, opened over 10,000 pictures against
// a plain owner-drawn popup menu of the same 10,000 items; then 1,000
// openings over 100 pictures, for leaks. Prints:
//   traymenu_open_ms, plain_open_ms   medians of 5 openings, from the call
//                                     to the menu on screen
//   traymenu_over_plain: R
//   working_set_growth_kb: N          from the 10th to the 1,000th opening, and
//   private_bytes_growth_kb: N        the same for the memory the process owns
//   gdi_objects_after_10 / user_objects_after_10, with their growth the same way
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "bench_clock.h"
#include "controls/browser/file_list_view.h"
#include "ui/core/text.h"
#include "ui/menus/popup_menu.h"

namespace {

using bench::Median;
using bench::NowMs;

constexpr int kBigFolder = 10000;
constexpr int kSmallFolder = 100;
constexpr int kTimedOpenings = 5;
constexpr int kLeakOpenings = 1000;

// Opens a menu through `popup` and closes it as soon as it is on screen;
// returns the time from the call to then.
double shownAt = -1;
void CALLBACK CloseWhenShown(HWND, UINT, UINT_PTR, DWORD) {
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (!menu || !IsWindowVisible(menu)) return;
    if (shownAt < 0) shownAt = NowMs();
    EndMenu();
}

double OpenOnce(const std::function<void()>& popup) {
    shownAt = -1;
    const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, CloseWhenShown);
    const double start = NowMs();
    popup();
    KillTimer(nullptr, timer);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    return shownAt < 0 ? -1 : shownAt - start;
}

// A folder of `count` pictures (empty files: the menu only reads names).
void FillFolder(const std::wstring& folder, int count) {
    for (int i = 0; i < count; ++i) {
        wchar_t name[64];
        swprintf(name, 64, L"Picture %05d.jpg", i);
        HANDLE file = CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
}

// The baseline: a plain owner-drawn popup menu of the same captions, drawn
// with the menu font, text only.
class PlainMenu {
public:
    explicit PlainMenu(const std::vector<std::wstring>& captions) : captions_(captions) {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PlainMenuOwner";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, L"PlainMenuOwner", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), this);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        NONCLIENTMETRICSW metrics = {};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        font_ = CreateFontIndirectW(&metrics.lfMenuFont);
        measure_ = CreateCompatibleDC(nullptr);
        SelectObject(measure_, font_);
    }
    ~PlainMenu() {
        DeleteDC(measure_);
        DeleteObject(font_);
        DestroyWindow(window_);
    }

    void Popup(int x, int y) {
        HMENU menu = CreatePopupMenu();
        for (size_t i = 0; i < captions_.size(); ++i)
            AppendMenuW(menu, MF_OWNERDRAW, UINT_PTR(i + 1), reinterpret_cast<LPCWSTR>(&captions_[i]));
        SetForegroundWindow(window_);
        TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, x, y, window_, nullptr);
        DestroyMenu(menu);
    }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<PlainMenu*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && message == WM_MEASUREITEM) {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            const auto* caption = reinterpret_cast<const std::wstring*>(item->itemData);
            SIZE size = {};
            GetTextExtentPoint32W(self->measure_, caption->c_str(), int(caption->size()), &size);
            item->itemWidth = UINT(size.cx + 16);
            item->itemHeight = UINT(size.cy + 4);
            return TRUE;
        }
        if (self && message == WM_DRAWITEM) {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            const auto* caption = reinterpret_cast<const std::wstring*>(item->itemData);
            const bool selected = item->itemState & ODS_SELECTED;
            FillRect(item->hDC, &item->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
            SetBkMode(item->hDC, TRANSPARENT);
            SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
            HGDIOBJ old = SelectObject(item->hDC, self->font_);
            RECT text = item->rcItem;
            text.left += 8;
            DrawTextW(item->hDC, caption->c_str(), int(caption->size()), &text, DT_SINGLELINE | DT_VCENTER);
            SelectObject(item->hDC, old);
            return TRUE;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    std::vector<std::wstring> captions_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HDC measure_ = nullptr;
};

PROCESS_MEMORY_COUNTERS Memory() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

}  // namespace

int wmain() {
    SetProcessDPIAware();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&controls);

    apptest::Seams seams;
    apptest::Catalogue catalogue;
    catalogue.add("X", {{apptest::samplePreview(), "preview.jpg"}});
    std::unique_ptr<vorn::TForm1> form = apptest::makeForm(catalogue);
    const auto openTrayMenu = [&] { form->PopupMenu1->Popup(100, 100); };

    // The tray menu over 10,000 pictures against the plain menu of the
    // captions the tray menu shows (the pictures and "[ Browse ]").
    harness::TempFolder big;
    FillFolder(big.path(), kBigFolder);
    form->Filelist->SetDirectory(ui::narrow(big.path()));
    std::vector<std::wstring> captions;
    for (int i = 0; i < form->Filelist->ItemCount(); ++i) {
        const std::string caption = form->Filelist->ItemCaption(i);
        if (caption.size() > 4 && caption.compare(caption.size() - 4, 4, ".jpg") == 0) captions.push_back(ui::widen(caption));
    }
    captions.push_back(L"[ Browse ]");
    PlainMenu plain(captions);
    OpenOnce(openTrayMenu);  // once each first: fonts, shell and caches warm
    OpenOnce([&] { plain.Popup(100, 100); });
    std::vector<double> trayMs, plainMs;
    for (int i = 0; i < kTimedOpenings; ++i) {
        trayMs.push_back(OpenOnce(openTrayMenu));
        plainMs.push_back(OpenOnce([&] { plain.Popup(100, 100); }));
    }
    std::printf("traymenu_items: %zu\n", captions.size());
    std::printf("traymenu_open_ms: %.0f\n", Median(trayMs));
    std::printf("plain_open_ms: %.0f\n", Median(plainMs));
    std::printf("traymenu_over_plain: %.2f\n", Median(trayMs) / Median(plainMs));
    std::fflush(stdout);

    // Leaks: 1,000 openings over a small folder.
    harness::TempFolder small;
    FillFolder(small.path(), kSmallFolder);
    form->Filelist->SetDirectory(ui::narrow(small.path()));
    for (int i = 0; i < 10; ++i) OpenOnce(openTrayMenu);
    const PROCESS_MEMORY_COUNTERS before = Memory();
    const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const DWORD userBefore = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    for (int i = 10; i < kLeakOpenings; ++i) OpenOnce(openTrayMenu);
    const PROCESS_MEMORY_COUNTERS after = Memory();
    const auto kb = [](SIZE_T bytes) { return static_cast<long long>(bytes) / 1024; };
    std::printf("working_set_after_10_kb: %lld\n", kb(before.WorkingSetSize));
    std::printf("working_set_growth_kb: %lld\n", kb(after.WorkingSetSize) - kb(before.WorkingSetSize));
    std::printf("private_bytes_growth_kb: %lld\n", kb(after.PagefileUsage) - kb(before.PagefileUsage));
    // The platform may not count handles (then both counts are 0).
    std::printf("gdi_objects_after_10: %lu, growth: %ld\n", gdiBefore,
                long(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) - long(gdiBefore));
    std::printf("user_objects_after_10: %lu, growth: %ld\n", userBefore,
                long(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)) - long(userBefore));
    form.reset();
    CoUninitialize();
    return 0;
}
