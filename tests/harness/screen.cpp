/*
 * Reads pixels back for tests. copyFromDc makes a 32-bit top-down DIB section in a memory DC and
 * fills it, either by BitBlt from a source DC or by sending WM_PRINT to a window. It then copies
 * the bits into a Pixels with the top byte cleared. captureScreen copies from the screen DC and
 * captureClient asks the window to print itself, while at, saveBmp and colourNear read, write and
 * compare the stored 0x00RRGGBB values.
 */
#include "harness/screen.h"

#include <cstdio>
#include <cstdlib>

namespace harness {

namespace {

// Copies `width` x `height` pixels of `source` at (x, y) into top-down rows.
Pixels copyFromDc(HDC source, int x, int y, int width, int height, bool printWindow, HWND window) {
    Pixels pixels;
    // Zero or negative sizes give an empty Pixels with width and height 0.
    if (width <= 0 || height <= 0) return pixels;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so its memory order matches rows, top row first.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        DeleteDC(memory);
        return pixels;
    }
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (printWindow)
        SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(memory),
                     PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
    else
        BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
    // GDI may still be batching the drawing into the section, so it is flushed before the bits are
    // read.
    GdiFlush();
    pixels.width = width;
    pixels.height = height;
    const auto* data = static_cast<const uint32_t*>(bits);
    pixels.rows.assign(data, data + static_cast<size_t>(width) * height);
    // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is cleared to keep values
    // comparable.
    for (uint32_t& p : pixels.rows) p &= 0x00FFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

}  // namespace

COLORREF Pixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    const uint32_t p = rows[static_cast<size_t>(y) * width + x];
    // For example 0x00C81414 becomes RGB(200, 20, 20).
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

Pixels captureScreen(const RECT& area) {
    HDC screen = GetDC(nullptr);
    Pixels pixels = copyFromDc(screen, area.left, area.top, area.right - area.left, area.bottom - area.top, false,
                               nullptr);
    ReleaseDC(nullptr, screen);
    return pixels;
}

Pixels captureScreen() {
    RECT all{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return captureScreen(all);
}

Pixels captureClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    HDC screen = GetDC(nullptr);
    Pixels pixels = copyFromDc(screen, 0, 0, client.right, client.bottom, true, window);
    ReleaseDC(nullptr, screen);
    return pixels;
}

bool saveBmp(const Pixels& pixels, const std::wstring& path) {
    // Each BMP row is padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to 16.
    const uint32_t stride = (static_cast<uint32_t>(pixels.width) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * pixels.height;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + imageSize;
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = pixels.width;
    info.biHeight = pixels.height;  // bottom-up
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = imageSize;
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out) return false;
    bool ok = fwrite(&file, sizeof(file), 1, out) == 1 && fwrite(&info, sizeof(info), 1, out) == 1;
    std::vector<uint8_t> row(stride, 0);
    // Rows go out bottom row first, as the positive height declares; the loop stops at the first
    // failed write, but the file is still closed.
    for (int y = pixels.height - 1; ok && y >= 0; --y) {
        for (int x = 0; x < pixels.width; ++x) {
            const uint32_t p = pixels.rows[static_cast<size_t>(y) * pixels.width + x];
            row[x * 3] = p & 0xFF;
            row[x * 3 + 1] = (p >> 8) & 0xFF;
            row[x * 3 + 2] = (p >> 16) & 0xFF;
        }
        ok = fwrite(row.data(), 1, stride, out) == stride;
    }
    return fclose(out) == 0 && ok;
}

bool colourNear(COLORREF a, COLORREF b, int tolerance) {
    // The channel bytes are promoted to int, so a difference can be negative before abs:
    // RGB(200,20,20) and RGB(206,18,20) are near at tolerance 8.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

}  // namespace harness
