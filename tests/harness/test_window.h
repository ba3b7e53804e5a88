#pragma once
// A plain top-level window on the virtual display for tests to draw into,
// click on and host controls in. It records the messages it receives.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace harness {

class TestWindow {
public:
    using Handler = std::function<bool(UINT message, WPARAM, LPARAM, LRESULT& result)>;

    // A visible window with a client area of `width` x `height` at (x, y).
    TestWindow(int width = 400, int height = 300, int x = 50, int y = 50, bool visible = true);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND handle() const { return window_; }
    // Called first for every message; return true to stop default handling.
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    // Paints the client area; called from WM_PAINT.
    void setPainter(std::function<void(HDC, const RECT&)> painter);

    const std::vector<UINT>& messages() const { return messages_; }
    int count(UINT message) const;

private:
    static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
    HWND window_ = nullptr;
    Handler handler_;
    std::function<void(HDC, const RECT&)> painter_;
    std::vector<UINT> messages_;
};

}  // namespace harness
