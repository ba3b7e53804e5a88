// The notification-area icon's hold on the application: hiding it to the
// notification area and restoring it, the minimise button turned into a
// hide, the caption animation between the window and the notification area,
// and the process's entry in the system's task list.
#include "controls/tray/tray_icon.h"
#include "controls/tray/tray_message_window.h"
#include "ui/controls/win_control.h"
#include "ui/forms/application.h"
#include "ui/forms/form.h"

namespace vorn {

ui::TForm* TTrayIcon::ApplicationForm() const {
    if (ui::Application && ui::Application->MainForm()) return ui::Application->MainForm();
    // The main window builds its icon before the application knows it as
    // the main form.
    return dynamic_cast<ui::TForm*>(Owner());
}

HWND TTrayIcon::ApplicationWindow() const {
    ui::TForm* form = ApplicationForm();
    return form && form->HandleAllocated() ? form->Handle() : nullptr;
}

bool TTrayIcon::ApplicationVisible() const {
    if (hiddenAtStart_) return false;
    if (!ApplicationForm()) return true;
    HWND window = ApplicationWindow();
    return window && IsWindowVisible(window) && !IsIconic(window);
}

void TTrayIcon::HookApplication(bool createWindow) {
    ui::TForm* form = ApplicationForm();
    if (!form) return;
    if (!form->HandleAllocated() && !createWindow) {
        // Hooked from the message loop, once the form has its window.
        PostMessageW(window_->Handle(), kHookLaterMessage, 0, 0);
        return;
    }
    HWND window = form->Handle();
    if (hook_ && hook_->Window() == window) return;
    hook_ =
        std::make_unique<ui::TWindowHook>(window, [this](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
            return HookedMessage(message, wParam, result);
        });
}

void TTrayIcon::UnhookApplication() { hook_.reset(); }

bool TTrayIcon::HookedMessage(UINT message, WPARAM wParam, LRESULT& result) {
    if (message == WM_SIZE && wParam == SIZE_MINIMIZED && !minimizing_ && visibility_.Contains(tvAutoHide)) {
        // Minimised without the minimise command (by the program, or from
        // outside): hidden too, once the minimising is over.
        PostMessageW(window_->Handle(), kHideLaterMessage, 0, 0);
        return false;
    }
    if (message != WM_SYSCOMMAND || (wParam & 0xFFF0) != SC_MINIMIZE || !visibility_.Contains(tvAutoHide)) return false;
    MinimizeToTray();
    // Passed on, the command would show the hidden window again, minimised.
    result = 0;
    return true;
}

void TTrayIcon::MinimizeToTray() {
    ui::TForm* form = ApplicationForm();
    if (ApplicationVisible()) {
        if (snap_ || visibility_.Contains(tvAnimateToTray)) {
            if (form) {
                if (visibility_.Contains(tvAnimateToTray)) AnimateCaption(true);
                form->Hide();
            }
            if (ui::Application) ui::Application->SetShowMainForm(false);
        }
        HWND window = ApplicationWindow();
        if (window && IsWindowVisible(window)) {
            minimizing_ = true;
            ShowWindow(window, SW_MINIMIZE);
            minimizing_ = false;
        }
    }
    // Hidden, the window has no taskbar button.
    if (HWND window = ApplicationWindow()) ShowWindow(window, SW_HIDE);
    visibility_.Exclude(tvVisibleTaskBar);
    if (visibility_.Contains(tvAutoHideIcon)) ShowIcon();
}

void TTrayIcon::HideMinimizedApplication() {
    HWND window = ApplicationWindow();
    if (active_ && window && IsIconic(window) && IsWindowVisible(window) && visibility_.Contains(tvAutoHide))
        MinimizeToTray();
}

void TTrayIcon::RestoreFromTray() {
    ui::TForm* form = ApplicationForm();
    if (hiddenAtStart_ && !snap_ && !visibility_.Contains(tvAnimateToTray) && ui::Application)
        ui::Application->SetShowMainForm(true);
    visibility_.Include(tvVisibleTaskBar);
    // The taskbar button comes back first, with the window still minimised.
    HWND window = ApplicationWindow();
    if (form && form->Visible() && window) ShowWindow(window, SW_SHOWNA);
    if (form && !ApplicationVisible()) {
        if (visibility_.Contains(tvAnimateToTray)) AnimateCaption(false);
        window = form->Handle();
        if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
        form->Show();
        SetForegroundWindow(window);
    }
    hiddenAtStart_ = false;
    if (visibility_.Contains(tvAutoHideIcon)) RemoveIcon();
}

void TTrayIcon::AnimateCaption(bool toTray) {
    HWND window = ApplicationWindow();
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    HWND notificationArea = taskbar ? FindWindowExW(taskbar, nullptr, L"TrayNotifyWnd", nullptr) : nullptr;
    if (!window || !notificationArea) return;
    RECT windowRect{}, areaRect{};
    GetWindowRect(window, &windowRect);
    GetWindowRect(notificationArea, &areaRect);
    if (toTray)
        DrawAnimatedRects(window, IDANI_CAPTION, &windowRect, &areaRect);
    else
        DrawAnimatedRects(window, IDANI_CAPTION, &areaRect, &windowRect);
}

void TTrayIcon::ApplyTaskList() {
    // Only the old Windows family could take a process off the task list;
    // elsewhere the function doesn't exist and the process stays listed.
    using RegisterServiceProcessFunction = DWORD(WINAPI*)(DWORD processId, DWORD type);
    static const auto registerServiceProcess = reinterpret_cast<RegisterServiceProcessFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "RegisterServiceProcess")));
    if (registerServiceProcess) registerServiceProcess(0, visibility_.Contains(tvVisibleTaskList) ? 0 : 1);
}

}  // namespace vorn
