/*
 * Runs a top-level window whose static procedure finds its TestWindow through GWLP_USERDATA: the
 * constructor passes this through CreateWindowExW, and WM_NCCREATE stores it. From then on each
 * message is recorded and offered to the handler. WM_PAINT and WM_PRINTCLIENT then go to the
 * painter, and anything else goes to DefWindowProcW. The destructor clears the pointer before
 * destroying the window, so messages sent during destruction never touch the object.
 */
#include "harness/test_window.h"

#include <algorithm>

namespace harness {

namespace {
constexpr wchar_t kClassName[] = L"VornHarnessWindow";
}

TestWindow::TestWindow(int width, int height, int x, int y, bool visible) {
    // The class is registered once per process; later windows reuse it.
    static const bool registered = [] {
        WNDCLASSW cls{};
        cls.style = CS_DBLCLKS;
        cls.lpfnWndProc = procedure;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        cls.lpszClassName = kClassName;
        return RegisterClassW(&cls) != 0;
    }();
    (void)registered;
    RECT bounds{0, 0, width, height};
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    // Grows the requested client size to the outer size for this style, so the client area is
    // exactly width x height.
    AdjustWindowRect(&bounds, style, FALSE);
    window_ = CreateWindowExW(0, kClassName, L"Test", style, x, y, bounds.right - bounds.left,
                              bounds.bottom - bounds.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (visible) {
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
    }
}

TestWindow::~TestWindow() {
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void TestWindow::setPainter(std::function<void(HDC, const RECT&)> painter) {
    painter_ = std::move(painter);
    InvalidateRect(window_, nullptr, TRUE);
}

int TestWindow::count(UINT message) const {
    return static_cast<int>(std::count(messages_.begin(), messages_.end(), message));
}

LRESULT CALLBACK TestWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before WM_NCCREATE find no pointer and are neither recorded nor
    // handled.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    self->messages_.push_back(message);
    LRESULT result = 0;
    if (self->handler_ && self->handler_(message, wParam, lParam, result)) return result;
    if (message == WM_PAINT && self->painter_) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT client;
        GetClientRect(window, &client);
        self->painter_(dc, client);
        EndPaint(window, &ps);
        return 0;
    }
    // DefWindowProcW answers WM_PRINT with PRF_CLIENT by sending WM_PRINTCLIENT, so captureClient
    // gets the painter's output.
    if (message == WM_PRINTCLIENT && self->painter_) {
        RECT client;
        GetClientRect(window, &client);
        self->painter_(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace harness
