#include "controls/browser/parent_image.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstring>
#include <vector>

#include "controls/browser/shell_paths.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"

namespace vorn {

namespace {

constexpr wchar_t kKey[] = L"Software\\Kormet\\ReViroRidorevi";
constexpr wchar_t kValue[] = L"ParentImgIdx";
constexpr ui::TColor kMaskColour = 0x00FF00FF;

// A yellow folder with a green arrow pointing up, `size` pixels square, on
// the mask colour.
void drawParentPicture(ui::TBitmap& bitmap, int size) {
    bitmap.SetSize(size, size);
    ui::TCanvas& canvas = bitmap.Canvas();
    canvas.Brush().SetColor(kMaskColour);
    canvas.FillRect({0, 0, size, size});
    const int u = size / 16;  // one unit of the 16-pixel design
    canvas.Pen().SetColor(0x00007F9F);
    canvas.Brush().SetColor(0x0040D0F8);
    canvas.Polygon(
        {{1 * u, 3 * u}, {6 * u, 3 * u}, {7 * u, 5 * u}, {14 * u, 5 * u}, {14 * u, 14 * u}, {1 * u, 14 * u}});
    canvas.Pen().SetColor(0x00006000);
    canvas.Brush().SetColor(0x0000B000);
    canvas.Polygon({{8 * u, 6 * u},
                    {12 * u, 10 * u},
                    {10 * u, 10 * u},
                    {10 * u, 13 * u},
                    {6 * u, 13 * u},
                    {6 * u, 10 * u},
                    {4 * u, 10 * u}});
}

int appendPicture(HIMAGELIST list, int size) {
    ui::TBitmap bitmap;
    drawParentPicture(bitmap, size);
    return ImageList_AddMasked(list, bitmap.Handle(), kMaskColour);
}

// The pixels of image `index` drawn on white.
std::vector<uint8_t> picturePixels(HIMAGELIST list, int index) {
    int width = 0, height = 0;
    ImageList_GetIconSize(list, &width, &height);
    ui::TBitmap bitmap(width, height);
    bitmap.Canvas().Brush().SetColor(0x00FFFFFF);
    bitmap.Canvas().FillRect({0, 0, width, height});
    ImageList_Draw(list, index, bitmap.Canvas().Handle(), 0, 0, ILD_NORMAL);
    GdiFlush();
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = bitmap.ScanLine(y);
        pixels.insert(pixels.end(), row, row + width * 3);
    }
    return pixels;
}

bool readStoredIndex(int& index) {
    DWORD value = 0, size = sizeof(value), type = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    const bool found =
        RegQueryValueExW(key, kValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
        type == REG_DWORD;
    RegCloseKey(key);
    index = static_cast<int>(value);
    return found;
}

void writeStoredIndex(int index) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    const DWORD value = static_cast<DWORD>(index);
    RegSetValueExW(key, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(key);
}

// Whether image `index` of the large list is our picture: compared with a
// fresh copy, which is removed again.
bool storedPictureIsOurs(HIMAGELIST large, int index) {
    if (index < 0 || index >= ImageList_GetImageCount(large)) return false;
    int width = 0, height = 0;
    ImageList_GetIconSize(large, &width, &height);
    const int fresh = appendPicture(large, width);
    if (fresh < 0) return false;
    const bool same = picturePixels(large, index) == picturePixels(large, fresh);
    ImageList_Remove(large, fresh);
    return same;
}

int installPicture() {
    HIMAGELIST large = SystemImageList(false);
    HIMAGELIST small = SystemImageList(true);
    if (!large || !small) return -1;
    int stored = -1;
    if (readStoredIndex(stored) && storedPictureIsOurs(large, stored)) return stored;
    int width = 0, height = 0;
    ImageList_GetIconSize(large, &width, &height);
    const int index = appendPicture(large, width);
    ImageList_GetIconSize(small, &width, &height);
    appendPicture(small, width);
    if (index >= 0) writeStoredIndex(index);
    return index;
}

}  // namespace

int ParentImageIndex() {
    static const int index = installPicture();
    return index;
}

}  // namespace vorn
