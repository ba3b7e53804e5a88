#include "controls/browser/parent_image.h"

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <commoncontrols.h>
#include <shellapi.h>

#include <cstring>
#include <vector>

#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"

namespace vorn {

namespace {

constexpr wchar_t kKey[] = L"Software\\Kormet\\ReViroRidorevi";
constexpr wchar_t kValue[] = L"ParentImgIdx";
constexpr ui::TColor kMaskColour = 0x00FF00FF;

// The picture for a list of `size`-pixel images: "Parent_L282" for large
// lists, "Parent_S282" for small ones, stretched when the list's size is
// another, on the mask colour.
void loadParentPicture(ui::TBitmap& bitmap, int size) {
    ui::TBitmap picture;
    picture.LoadFromResourceName(GetModuleHandleW(nullptr), size > 16 ? "Parent_L282" : "Parent_S282");
    if (picture.Width() == size && picture.Height() == size) {
        bitmap.Assign(picture);
        return;
    }
    bitmap.SetSize(size, size);
    bitmap.Canvas().StretchDraw({0, 0, size, size}, picture);
}

int appendPicture(HIMAGELIST list, int size) {
    ui::TBitmap bitmap;
    loadParentPicture(bitmap, size);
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

// Every image list of the shell's icon cache, the large one first. The
// shell adds each new icon to all of them and hands out the index it got in
// one of them, not necessarily the large or the small list.
class ShellImageLists {
public:
    ShellImageLists() {
        for (int kind = SHIL_LARGE; kind <= SHIL_LAST; ++kind) {
            IImageList* list = nullptr;
            if (FAILED(SHGetImageList(kind, __uuidof(IImageList), reinterpret_cast<void**>(&list))) || !list) break;
            lists_.push_back(list);
        }
    }
    ~ShellImageLists() {
        for (IImageList* list : lists_) list->Release();
    }
    ShellImageLists(const ShellImageLists&) = delete;
    ShellImageLists& operator=(const ShellImageLists&) = delete;
    // At least the large and the small list.
    bool Complete() const { return lists_.size() > SHIL_SMALL; }
    // The list of kind `i` (SHIL_LARGE ...).
    HIMAGELIST List(size_t i) const { return reinterpret_cast<HIMAGELIST>(lists_[i]); }
    size_t Count() const { return lists_.size(); }

private:
    std::vector<IImageList*> lists_;
};

int installPicture() {
    const ShellImageLists lists;
    if (!lists.Complete()) return -1;
    HIMAGELIST large = lists.List(SHIL_LARGE);
    int stored = -1;
    if (readStoredIndex(stored) && storedPictureIsOurs(large, stored)) return stored;
    // The picture goes into every list, so that they stay in step and the
    // shell's next icon lands after it in all of them. Added to the large and
    // the small list alone, the shell would give its next icon our index.
    int index = -1;
    for (size_t i = 0; i < lists.Count(); ++i) {
        int width = 0, height = 0;
        ImageList_GetIconSize(lists.List(i), &width, &height);
        const int added = appendPicture(lists.List(i), width);
        if (i == SHIL_LARGE) index = added;
    }
    if (index >= 0) writeStoredIndex(index);
    return index;
}

}  // namespace

int ParentImageIndex() {
    static const int index = installPicture();
    return index;
}

}  // namespace vorn
