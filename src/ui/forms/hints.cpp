#include "ui/forms/hints.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ui/core/seams.h"
#include "ui/core/text.h"
#include "ui/forms/application.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/gdi_handles.h"

namespace ui {

std::string GetShortHint(const std::string& hint) {
    const size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string GetLongHint(const std::string& hint) {
    const size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

// --- THintWindow ---

namespace {

constexpr UINT kHintTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

// The system's font for tool tips (the status font of the non-client metrics).
LOGFONTW hintLogFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return metrics.lfStatusFont;
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    return font;
}

}  // namespace

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
    SetVisible(false);
    SetColor(clInfoBk);
    Font().AssignLogFont(hintLogFont());
    Font().SetColor(clInfoText);
}

void THintWindow::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.style = WS_POPUP | WS_BORDER;
    params.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    params.classStyle = CS_SAVEBITS | CS_DROPSHADOW;
    params.parentWindow = nullptr;
}

void THintWindow::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_NCHITTEST:
        // The mouse goes through to the control below, which keeps its
        // hover state; the hint never steals a click.
        message.Result = HTTRANSPARENT;
        return;
    case WM_MOUSEACTIVATE:
        message.Result = MA_NOACTIVATE;
        return;
    }
    TCustomControl::WndProc(message);
}

RECT THintWindow::CalcHintRect(int maxWidth, const std::string& text) {
    MemoryDC dc(nullptr);
    SelectGuard font(dc.get(), Font().Handle());
    const std::wstring wide = widen(text);
    RECT r{0, 0, std::max(1, maxWidth), 0};
    DrawTextW(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &r, kHintTextFormat | DT_CALCRECT);
    const int border = 2 * GetSystemMetrics(SM_CXBORDER);
    return {0, 0, r.right + 2 * kMarginX + border, r.bottom + 2 * kMarginY + border};
}

void THintWindow::ActivateHint(const RECT& screenRect, const std::string& text) {
    HandleNeeded();
    SetCaption(text);
    SetBounds(screenRect.left, screenRect.top, screenRect.right - screenRect.left, screenRect.bottom - screenRect.top);
    SetVisible(true);
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
    Update();
}

void THintWindow::ReleaseHint() { SetVisible(false); }

bool THintWindow::IsShowing() const {
    return const_cast<THintWindow*>(this)->HandleAllocated() &&
           IsWindowVisible(const_cast<THintWindow*>(this)->Handle());
}

void THintWindow::Paint() {
    TCanvas& canvas = Canvas();
    const RECT client = ClientRect();
    canvas.Brush().SetColor(Color());
    canvas.FillRect(client);
    canvas.Font().Assign(Font());
    RECT text{client.left + kMarginX, client.top + kMarginY, client.right - kMarginX, client.bottom - kMarginY};
    canvas.DrawText(Caption(), text, kHintTextFormat);
}

// --- the hint manager ---

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kHideTimer = 2;
constexpr UINT_PTR kReshowTimer = 3;
constexpr wchar_t kTimerClass[] = L"VornHintTimers";

struct HintSettings {
    bool show = true;
    int pause = 500;
    int shortPause = 50;
    int hidePause = 2500;
    TColor color = clInfoBk;
};

// The application's settings; the defaults while there is no application.
HintSettings currentSettings() {
    HintSettings s;
    if (!Application) return s;
    s.show = Application->ShowHint();
    s.pause = Application->HintPause();
    s.shortPause = Application->HintShortPause();
    s.hidePause = Application->HintHidePause();
    s.color = Application->HintColor();
    return s;
}

// The control's Hint, or that of the nearest parent that has one (a part of
// a compound control speaks for the whole).
std::string effectiveHint(const TControl* control) {
    for (const TControl* c = control; c; c = c->Parent())
        if (!c->Hint().empty()) return c->Hint();
    return {};
}

// How far below the hot spot the visible part of the current cursor reaches,
// so that the hint doesn't cover it.
int cursorHeightMargin() {
    constexpr int kFallback = 20;
    ICONINFO info{};
    HCURSOR cursor = GetCursor();
    if (!cursor) cursor = LoadCursorW(nullptr, IDC_ARROW);
    if (!GetIconInfo(cursor, &info)) return kFallback;
    GdiObject<HBITMAP> mask(info.hbmMask);
    GdiObject<HBITMAP> colour(info.hbmColor);
    BITMAP bm{};
    if (!GetObjectW(mask.get(), sizeof(bm), &bm) || bm.bmWidth <= 0) return kFallback;
    // A monochrome cursor's mask holds the AND mask over the XOR mask.
    const int height = colour ? bm.bmHeight : bm.bmHeight / 2;
    struct MonoInfo {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } bi{};
    bi.header.biSize = sizeof(BITMAPINFOHEADER);
    bi.header.biWidth = bm.bmWidth;
    bi.header.biHeight = -bm.bmHeight;  // top row first
    bi.header.biPlanes = 1;
    bi.header.biBitCount = 1;
    bi.header.biCompression = BI_RGB;
    const int stride = ((bm.bmWidth + 31) / 32) * 4;
    std::vector<BYTE> bits(static_cast<size_t>(stride) * static_cast<size_t>(bm.bmHeight));
    WindowDC screen;
    if (!GetDIBits(screen.get(), mask.get(), 0, static_cast<UINT>(bm.bmHeight), bits.data(),
                   reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS))
        return kFallback;
    // The last row of the AND mask with a visible (0) pixel.
    int lastRow = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < bm.bmWidth; ++x)
            if (!(bits[static_cast<size_t>(y * stride + x / 8)] & (0x80 >> (x % 8)))) {
                lastRow = y;
                break;
            }
    if (lastRow < 0) return kFallback;
    return std::max(1, lastRow + 1 - static_cast<int>(info.yHotspot));
}

// The rectangle a window of `size` takes at `position`, kept inside the work
// area of the monitor there; a hint that would run off the bottom goes above
// the cursor instead.
RECT placeOnScreen(POINT position, const RECT& size, POINT cursor) {
    const int width = size.right - size.left;
    const int height = size.bottom - size.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    RECT r{position.x, position.y, position.x + width, position.y + height};
    if (r.bottom > area.bottom) OffsetRect(&r, 0, cursor.y - height - 2 - r.top);
    if (r.right > area.right) OffsetRect(&r, area.right - r.right, 0);
    if (r.left < area.left) OffsetRect(&r, area.left - r.left, 0);
    if (r.top < area.top) OffsetRect(&r, 0, area.top - r.top);
    return r;
}

// Follows the mouse over the program's controls and shows their hints. A
// component, so that a control destroyed while the manager refers to it
// clears the reference (FreeNotification).
class HintManager : public TComponent {
public:
    HintManager() : TComponent(nullptr) {}

    ~HintManager() override {
        if (timers_) DestroyWindow(timers_);
        Forget();
    }

    static HintManager& Instance() {
        static HintManager manager;
        return manager;
    }

    void MouseMoved(TControl* control, POINT screen) {
        if (dynamic_cast<THintWindow*>(control)) return;
        mouse_ = screen;
        const bool changed = control != control_;
        if (changed) {
            LeaveControl();
            control_ = control;
            control_->FreeNotification(this);
            if (Application) Application->SetHint(GetLongHint(effectiveHint(control)));
        }
        const HintSettings settings = currentSettings();
        if (!settings.show || !control->ShowHint()) {
            HideAndStop();
            cursorRect_ = {};
            return;
        }
        const POINT p = control->ScreenToClient(screen);
        if (!changed && PtInRect(&cursorRect_, p)) return;
        // A new control or another part of it: whatever showed goes, and the
        // wait starts again, shorter while the user goes from hint to hint.
        const bool browsing = shown_ || GetTickCount64() < browseUntil_;
        if (shown_) browseUntil_ = GetTickCount64() + static_cast<ULONGLONG>(std::max(0, settings.pause));
        HideAndStop();
        cursorRect_ = control->ClientRect();
        StartTimer(kShowTimer, browsing ? settings.shortPause : settings.pause);
    }

    void MouseLeft(TControl* control) {
        if (control != control_) return;
        if (shown_) browseUntil_ = GetTickCount64() + static_cast<ULONGLONG>(std::max(0, currentSettings().pause));
        LeaveControl();
        if (Application) Application->SetHint("");
    }

    // The hint goes and stays away while the mouse stays in its rectangle.
    void Cancel() {
        browseUntil_ = 0;
        HideAndStop();
    }

    THintWindow* Shown() const { return shown_ ? shownWindow_ : nullptr; }

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation != opRemove) return;
        if (component == control_) {
            control_ = nullptr;
            HideAndStop();
        }
    }

private:
    void LeaveControl() {
        HideAndStop();
        Forget();
        cursorRect_ = {};
    }

    void Forget() {
        if (control_) control_->RemoveFreeNotification(this);
        control_ = nullptr;
    }

    void HideAndStop() {
        if (timers_) {
            KillTimer(timers_, kShowTimer);
            KillTimer(timers_, kHideTimer);
            KillTimer(timers_, kReshowTimer);
        }
        if (shownWindow_) shownWindow_->ReleaseHint();
        shown_ = false;
    }

    void StartTimer(UINT_PTR id, int ms) { SetTimer(Timers(), id, static_cast<UINT>(std::max(1, ms)), nullptr); }

    HWND Timers() {
        if (timers_) return timers_;
        static const bool registered = [] {
            WNDCLASSW cls{};
            cls.lpfnWndProc = TimerProc;
            cls.hInstance = GetModuleHandleW(nullptr);
            cls.lpszClassName = kTimerClass;
            return RegisterClassW(&cls) != 0;
        }();
        (void)registered;
        timers_ = CreateWindowExW(0, kTimerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                                  nullptr);
        if (!timers_) throw Exception("Cannot create the hint timer window");
        return timers_;
    }

    static LRESULT CALLBACK TimerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_TIMER) return DefWindowProcW(window, message, wParam, lParam);
        HintManager& manager = Instance();
        try {
            KillTimer(window, wParam);
            switch (wParam) {
            case kShowTimer:
            case kReshowTimer:
                manager.Activate();
                break;
            case kHideTimer:
                // Timed out: gone until the mouse moves to another part.
                manager.HideAndStop();
                break;
            }
        } catch (const std::exception& error) {
            HandleException(error);
        } catch (...) {
            HandleUnknownException();
        }
        return 0;
    }

    // The mouse has rested long enough: ask the control and the application,
    // then show what they agreed on.
    void Activate() {
        HideAndStop();
        shownWindow_ = nullptr;
        const HintSettings settings = currentSettings();
        if (!control_ || !settings.show || !control_->ShowHint() || !control_->Showing()) return;
        TControl* control = control_;
        THintInfo info;
        info.HintControl = control;
        info.CursorPos = control->ScreenToClient(mouse_);
        info.CursorRect = control->ClientRect();
        info.HintPos = {mouse_.x, mouse_.y + cursorHeightMargin()};
        info.HintMaxWidth = GetSystemMetrics(SM_CXSCREEN);
        info.HintColor = settings.color;
        info.HintStr = GetShortHint(effectiveHint(control));
        info.HideTimeout = settings.hidePause;
        control->HintShowing(info);
        if (control_ != control) return;  // the control went away meanwhile
        bool canShow = true;
        if (Application && Application->OnShowHint) Application->OnShowHint(info.HintStr, canShow, info);
        if (control_ != control) return;
        cursorRect_ = info.CursorRect;
        if (!canShow || info.HintStr.empty()) return;

        THintWindow& window = WindowFor(info);
        window.SetColor(info.HintColor == clNone || info.HintColor == clDefault ? settings.color : info.HintColor);
        const RECT size = window.CalcHintRect(info.HintMaxWidth, info.HintStr);
        window.ActivateHint(placeOnScreen(info.HintPos, size, mouse_), info.HintStr);
        shownWindow_ = &window;
        shown_ = true;
        if (info.HideTimeout > 0) StartTimer(kHideTimer, info.HideTimeout);
        if (info.ReshowTimeout > 0) StartTimer(kReshowTimer, info.ReshowTimeout);
    }

    // The window for this hint: one the hint asks for, else the standard one.
    THintWindow& WindowFor(const THintInfo& info) {
        if (info.HintWindowClass) {
            if (std::unique_ptr<THintWindow> made = info.HintWindowClass()) {
                customWindow_ = std::move(made);
                return *customWindow_;
            }
        }
        customWindow_.reset();
        if (!standardWindow_) standardWindow_ = std::make_unique<THintWindow>(nullptr);
        return *standardWindow_;
    }

    HWND timers_ = nullptr;
    TControl* control_ = nullptr;  // the control under the mouse
    POINT mouse_{};                // where it was last reported, screen
    RECT cursorRect_{};            // the hint's part of control_, client coordinates
    bool shown_ = false;
    ULONGLONG browseUntil_ = 0;  // until then the next hint takes the short pause
    std::unique_ptr<THintWindow> standardWindow_;
    std::unique_ptr<THintWindow> customWindow_;
    THintWindow* shownWindow_ = nullptr;
};

}  // namespace

void HintMouseMoved(TControl* control, POINT screen) {
    if (control) HintManager::Instance().MouseMoved(control, screen);
}

void HintMouseLeft(TControl* control) { HintManager::Instance().MouseLeft(control); }

void HintCancel() { HintManager::Instance().Cancel(); }

THintWindow* ShownHintWindow() { return HintManager::Instance().Shown(); }

}  // namespace ui
