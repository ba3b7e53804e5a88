// The parent entry's picture in the system image lists: the shell's own
// icons, asked for after the picture was added, get indices of their own
// and keep their own pictures, in the large and in the small list.
#include "controls/browser/parent_image.h"

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "browser_fixture.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"

using namespace vorn;

namespace {

HIMAGELIST systemList(UINT size) {
    SHFILEINFOW info{};
    return reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(L"", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | size));
}

int shellIcon(const std::string& path, UINT flags) {
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(ui::widen(path).c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX | flags)) return -1;
    return info.iIcon;
}

// How many pixels of image `index` show the parent picture's green arrow.
int arrowPixels(HIMAGELIST list, int index) {
    int width = 0, height = 0;
    ImageList_GetIconSize(list, &width, &height);
    ui::TBitmap bitmap(width, height);
    bitmap.Canvas().Brush().SetColor(ui::clWhite);
    bitmap.Canvas().FillRect({0, 0, width, height});
    ImageList_Draw(list, index, bitmap.Canvas().Handle(), 0, 0, ILD_NORMAL);
    GdiFlush();
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (bitmap.Canvas().Pixels(x, y) == 0x0000B000) ++count;
    return count;
}

}  // namespace

TEST(ParentImage, TheShellsLaterIconsNeverTakeItsPlace) {
    browser_test::DiskFolder folder;
    const std::string sub = folder.folder("Wallpaper");
    const std::string picture = folder.file("Dunes.jpg");
    const std::string text = folder.file("notes.txt");

    // First thing in this program: nothing has asked the shell for an open
    // folder's icon yet.
    const int parent = ParentImageIndex();
    ASSERT_GE(parent, 0);
    EXPECT_EQ(ParentImageIndex(), parent) << "added once";

    struct Asked {
        const char* what;
        std::string path;
        UINT flags;
    };
    const Asked asked[] = {
        {"open folder, small", sub, SHGFI_SMALLICON | SHGFI_OPENICON},
        {"open folder, large", sub, SHGFI_OPENICON},
        {"folder, small", sub, SHGFI_SMALLICON},
        {"picture, small", picture, SHGFI_SMALLICON},
        {"text file, large", text, 0},
    };
    for (const Asked& a : asked) {
        const int icon = shellIcon(a.path, a.flags);
        ASSERT_GE(icon, 0) << a.what;
        EXPECT_NE(icon, parent) << a.what;
        const HIMAGELIST list = systemList(a.flags & SHGFI_SMALLICON);
        EXPECT_EQ(arrowPixels(list, icon), 0) << a.what << " shows the parent picture";
    }
    for (const UINT size : {0u, static_cast<UINT>(SHGFI_SMALLICON)})
        EXPECT_GT(arrowPixels(systemList(size), parent), 0) << "the parent picture stays in list " << size;
}
