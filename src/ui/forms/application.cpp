#include "ui/forms/application.h"

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <vector>

#include "ui/core/seams.h"
#include "ui/forms/form.h"
#include "ui/forms/thread.h"
#include "ui/menus/menu_dispatch.h"

namespace ui {

TApplication* Application = nullptr;
static TScreen g_screen;
TScreen* Screen = &g_screen;

namespace {

LRESULT CALLBACK applicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr) {
    Application = this;
    // The handlers go through the global, not this object: applications of
    // tests come and go in any order, and an error after the last one has
    // gone still gets its message box.
    SetExceptionHandler([](const std::exception& error) {
        if (Application)
            Application->ShowException(error);
        else
            ShowMessageBox(GetActiveWindow(), error.what(), ApplicationTitle(), MB_OK | MB_ICONERROR);
    });
    SetMenuHintHandler([](const std::string& hint) {
        if (Application) Application->SetHint(GetLongHint(hint));
    });
}

TApplication::~TApplication() {
    // The forms go first (they are owned components), while the application
    // still answers for them.
    while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
    if (window_) DestroyWindow(window_);
    if (Application == this) Application = nullptr;
    if (initialised_) CoUninitialize();
}

void TApplication::Initialize() {
    if (initialised_) return;
    initialised_ = true;
    // Workers' synchronised calls come to this thread, even when the first
    // worker is started by another one.
    TThread::MainThreadID();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof(controls),
                                  ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_USEREX_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
}

const std::string& TApplication::Title() const { return ApplicationTitle(); }
void TApplication::SetTitle(const std::string& title) { SetApplicationTitle(title); }

HWND TApplication::Handle() {
    if (!window_) {
        WNDCLASSW cls{};
        cls.lpfnWndProc = applicationProc;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = L"VornApplication";
        RegisterClassW(&cls);
        window_ = CreateWindowExW(0, L"VornApplication", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    }
    return window_;
}

void TApplication::SetShowHint(bool value) {
    if (showHint_ == value) return;
    showHint_ = value;
    if (!value) CancelHint();
}

void TApplication::CancelHint() { HintCancel(); }

void TApplication::SetHint(const std::string& hint) {
    if (hint_ == hint) return;
    hint_ = hint;
    fire(OnHint, this);
}

void TApplication::ShowException(const std::exception& error) {
    if (OnException) {
        OnException(this, error);
        return;
    }
    ShowMessageBox(GetActiveWindow(), error.what(), Title(), MB_OK | MB_ICONERROR);
}

bool TApplication::DispatchOne(MSG& msg) {
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return false;
    }
    // Keys go to the form first: Enter and Escape for its default and cancel
    // controls, everything when the form previews keys.
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
        HWND root = GetAncestor(msg.hwnd, GA_ROOT);
        if (auto* form = dynamic_cast<TForm*>(TWinControl::FromHandle(root))) {
            TMessage m{msg.message, msg.wParam, msg.lParam, 0};
            if (form->PreviewKey(m)) return true;
        }
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!DispatchOne(msg)) {
            // Leave the quit for the loop that runs the application.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
    }
}

void TApplication::Idle() {
    // A copy: an update may close a form.
    std::vector<TForm*> forms;
    for (int i = 0; i < Screen->FormCount(); ++i) forms.push_back(Screen->Forms(i));
    for (TForm* form : forms) {
        bool stillThere = false;
        for (int i = 0; i < Screen->FormCount() && !stillThere; ++i) stillThere = Screen->Forms(i) == form;
        if (!stillThere) continue;
        try {
            form->UpdateActions();
        } catch (const std::exception& error) {
            HandleException(error);
        }
    }
}

void TApplication::HandleMessage() {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) Idle();
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
        terminated_ = true;
        return;
    }
    DispatchOne(msg);
}

void TApplication::Run() {
    if (mainForm_ && showMainForm_ && !terminated_) mainForm_->Show();
    while (!terminated_) HandleMessage();
    // Terminate() posted a quit that the loop may not have reached; left in
    // the queue it would end the next modal loop (a message box at shutdown).
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

void TApplication::Terminate() {
    if (terminated_) return;
    terminated_ = true;
    PostQuitMessage(0);
}

// --- TScreen ---

RECT TScreen::WorkAreaRect() const {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

int TScreen::PixelsPerInch() const {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi;
}

void TScreen::SetCursor(TCursor cursor) {
    if (cursor_ == cursor) return;
    cursor_ = cursor;
    SetGlobalCursor(cursor);
    ::SetCursor(CursorHandle(cursor == crDefault ? crArrow : cursor));
}

TForm* TScreen::ActiveForm() const {
    HWND active = GetActiveWindow();
    for (TForm* form : forms_)
        if (form->HandleAllocated() && form->Handle() == active) return form;
    return nullptr;
}

THourGlass::THourGlass() : previous_(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
THourGlass::~THourGlass() { Screen->SetCursor(previous_); }

}  // namespace ui
