// Image lists: masked images are drawn through their masks, disabled ones in
// greys, images come back out as bitmaps and icons, changes are reported, and
// a wrapped system image list outlives the wrapper.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "bitmap_pixels.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/icon.h"
#include "ui/graphics/image_list.h"

using namespace ui;
using graphics_test::countColour;
using graphics_test::fill;
using graphics_test::pixelOf;
using graphics_test::rowText;

namespace {

constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF yellow = RGB(255, 255, 0);
constexpr COLORREF fuchsia = RGB(255, 0, 255);

// A 16 x 16 glyph: fuchsia background, a blue 8 x 8 square at (4, 4).
void drawGlyph(TBitmap& glyph) {
    glyph.SetSize(16, 16);
    fill(glyph, clFuchsia);
    glyph.Canvas().Brush().SetColor(clBlue);
    glyph.Canvas().FillRect(RECT{4, 4, 12, 12});
}

// An owned list with the glyph added masked on fuchsia, drawn on yellow.
class ImageListTest : public testing::Test {
protected:
    // Passing nullptr gives the list no owner. The glyph and the yellow target are prepared again
    // for each test.
    ImageListTest() : list(nullptr), target(24, 24) {
        drawGlyph(glyph);
        fill(target, clYellow);
    }
    // Maps each known colour to a character so that a pixel row can be compared as text.
    std::string row(int y) { return rowText(target, y, {{yellow, '.'}, {blue, 'b'}, {fuchsia, 'f'}}); }
    TImageList list;
    TBitmap glyph;
    TBitmap target;
};

}  // namespace

TEST_F(ImageListTest, MaskedImageIsDrawnThroughItsMask) {
    // AddMasked returns the new image's index, which is 0 for the first image.
    EXPECT_EQ(list.AddMasked(glyph, clFuchsia), 0);
    EXPECT_EQ(list.Count(), 1);
    // The glyph the caller gave is left as it was.
    EXPECT_EQ(pixelOf(glyph, 0, 0), fuchsia);

    list.Draw(target.Canvas(), 4, 4, 0);
    EXPECT_EQ(row(4), "........................");
    // Drawn at (4, 4), the square from (4, 4) to (12, 12) lands on columns and rows 8 to 15. Row 4
    // is therefore all background, and row 8 has 8 blue pixels.
    EXPECT_EQ(row(8), "........bbbbbbbb........");
    // No fuchsia reaches the target, so every fuchsia pixel was made transparent. The 64 blue
    // pixels are the 8 x 8 square.
    EXPECT_EQ(countColour(target, RECT{0, 0, 24, 24}, fuchsia), 0);
    EXPECT_EQ(countColour(target, RECT{0, 0, 24, 24}, blue), 64);
}

TEST_F(ImageListTest, DefaultMaskColourIsTheBottomLeftPixel) {
    // clDefault takes the bottom-left pixel, which is fuchsia here, so the result matches an
    // explicit fuchsia mask.
    list.AddMasked(glyph, clDefault);
    list.Draw(target.Canvas(), 0, 0, 0);
    EXPECT_EQ(countColour(target, RECT{0, 0, 24, 24}, fuchsia), 0);
    EXPECT_EQ(countColour(target, RECT{0, 0, 24, 24}, blue), 64);
}

TEST_F(ImageListTest, MaskBitmapWhitePixelsAreTransparent) {
    TBitmap mask(16, 16);
    fill(mask, clWhite);
    mask.Canvas().Brush().SetColor(clBlack);
    mask.Canvas().FillRect(RECT{0, 0, 16, 8});  // only the top half shows
    // Black mask pixels show and white ones hide. Fuchsia is not treated as transparent, because
    // this image is masked only by the bitmap.
    list.Add(&glyph, &mask);
    list.Draw(target.Canvas(), 0, 0, 0);
    EXPECT_EQ(rowText(target, 2, {{yellow, '.'}, {fuchsia, 'f'}}), "ffffffffffffffff........");
    // Row 6 lies in the visible top half and crosses the blue square, which spans columns 4 to 11.
    EXPECT_EQ(rowText(target, 6, {{yellow, '.'}, {fuchsia, 'f'}, {blue, 'b'}}), "ffffbbbbbbbbffff........");
    EXPECT_EQ(rowText(target, 10, {{yellow, '.'}}), "........................");

    // Without a mask the whole image shows.
    list.Add(&glyph, nullptr);
    // The unmasked copy is index 1. All 256 of its pixels show: 192 fuchsia and 64 blue.
    list.Draw(target.Canvas(), 0, 0, 1);
    EXPECT_EQ(countColour(target, RECT{0, 0, 16, 16}, fuchsia), 256 - 64);
}

TEST_F(ImageListTest, DisabledImageIsGreyAndKeepsTheBackground) {
    list.AddMasked(glyph, clFuchsia);
    // Passing false draws the image disabled. The masked part still keeps the yellow; only the 64
    // square pixels change.
    list.Draw(target.Canvas(), 4, 4, 0, false);
    EXPECT_EQ(countColour(target, RECT{0, 0, 24, 24}, yellow), 24 * 24 - 64);
    const COLORREF grey = pixelOf(target, 12, 12);
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));
    // Lighter than the blue's own luminance (29), so it reads as disabled.
    EXPECT_GT(GetRValue(grey), 29);
    // The whole square, drawn at columns and rows 8 to 15, takes a single grey.
    EXPECT_EQ(countColour(target, RECT{8, 8, 16, 16}, grey), 64);
}

TEST_F(ImageListTest, BackgroundColourFillsTheMaskedPartUnlessDrawnTransparent) {
    list.AddMasked(glyph, clFuchsia);
    // A background colour fills the transparent pixels in a normal draw, giving 256 - 64 red
    // pixels.
    list.SetBkColor(clRed);
    list.Draw(target.Canvas(), 0, 0, 0);
    EXPECT_EQ(countColour(target, RECT{0, 0, 16, 16}, red), 256 - 64);
    fill(target, clYellow);
    // dsTransparent draws through the mask and ignores the background colour.
    list.Draw(target.Canvas(), 0, 0, 0, dsTransparent, itImage);
    EXPECT_EQ(countColour(target, RECT{0, 0, 16, 16}, red), 0);
    EXPECT_EQ(countColour(target, RECT{0, 0, 16, 16}, yellow), 256 - 64);
}

TEST_F(ImageListTest, IndexesOutsideTheListDrawNothingAndFailElsewhere) {
    list.AddMasked(glyph, clFuchsia);
    // Indexes 1 and -1 are outside a one-image list, and Draw ignores them silently.
    list.Draw(target.Canvas(), 0, 0, 1);
    list.Draw(target.Canvas(), 0, 0, -1);
    EXPECT_EQ(countColour(target, RECT{0, 0, 24, 24}, yellow), 24 * 24);
    TBitmap out;
    // The other operations throw on bad indexes, and an empty bitmap cannot be added. None of
    // these failures changes the count.
    EXPECT_THROW(list.GetBitmap(1, out), Exception);
    EXPECT_THROW(list.Delete(5), Exception);
    EXPECT_THROW(list.Replace(-1, &glyph, nullptr), Exception);
    TBitmap empty;
    EXPECT_THROW(list.Add(&empty, nullptr), Exception);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(ImageListTest, ImagesComeBackAsBitmapsAndIcons) {
    list.AddMasked(glyph, clFuchsia);
    TBitmap out;
    list.GetBitmap(0, out);
    ASSERT_EQ(out.Width(), 16);
    // The transparent part comes back white. Row 8 crosses the square's columns 4 to 11.
    EXPECT_EQ(rowText(out, 8, {{RGB(255, 255, 255), '.'}, {blue, 'b'}}), "....bbbbbbbb....");
    // Two copies of the same image give the same file bytes.
    list.AddMasked(glyph, clFuchsia);
    TBitmap second;
    list.GetBitmap(1, second);
    std::vector<uint8_t> a, b;
    out.SaveToStream(a);
    second.SaveToStream(b);
    // Identical images must save to identical bytes, so nothing but the image content may go into
    // a bitmap from GetBitmap.
    EXPECT_EQ(a, b);

    TIcon icon;
    // GetIcon keeps the mask, so when the icon is drawn on yellow the transparent pixels stay
    // yellow.
    list.GetIcon(0, icon);
    EXPECT_EQ(icon.Width(), 16);
    target.Canvas().Draw(0, 0, icon);
    EXPECT_EQ(countColour(target, RECT{0, 0, 16, 16}, blue), 64);
    EXPECT_EQ(countColour(target, RECT{0, 0, 16, 16}, yellow), 256 - 64);

    // Adding the icon back gives index 2, after the two glyphs, and it draws with the same mask.
    EXPECT_EQ(list.AddIcon(icon), 2);
    fill(target, clYellow);
    list.Draw(target.Canvas(), 0, 0, 2);
    EXPECT_EQ(countColour(target, RECT{0, 0, 16, 16}, blue), 64);
}

TEST_F(ImageListTest, StripsAddSeveralImagesAndEditsKeepTheOrder) {
    TBitmap strip(48, 16);
    fill(strip, clRed);
    strip.Canvas().Brush().SetColor(clBlue);
    strip.Canvas().FillRect(RECT{16, 0, 32, 16});
    // A strip 48 pixels wide, added to a list 16 pixels wide, splits into three images. Add
    // returns the index of the first one.
    EXPECT_EQ(list.Add(&strip, nullptr), 0);
    EXPECT_EQ(list.Count(), 3);
    TBitmap out;
    list.GetBitmap(1, out);
    EXPECT_EQ(pixelOf(out, 5, 5), blue);

    // Deleting shifts the later images down, so the blue image moves from index 1 to 0.
    list.Delete(0);
    EXPECT_EQ(list.Count(), 2);
    list.GetBitmap(0, out);
    EXPECT_EQ(pixelOf(out, 5, 5), blue);

    // Replace keeps the position and swaps in the new image.
    list.Replace(0, &glyph, nullptr);
    list.GetBitmap(0, out);
    EXPECT_EQ(pixelOf(out, 0, 0), fuchsia);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ImageListTest, ChangesReachOnChangeAndEveryRegisteredClient) {
    int notices = 0, first = 0, second = 0;
    TObject clientA, clientB;
    list.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &list);
        ++notices;
    };
    // Clients register with a callback. Each change reaches OnChange and every client still
    // registered.
    list.RegisterChanges(&clientA, [&](TObject*) { ++first; });
    // clientB unregisters itself from inside its own callback, which the list must survive while
    // it is notifying. As a result clientB hears only the first change.
    list.RegisterChanges(&clientB, [&](TObject*) {
        ++second;
        list.UnRegisterChanges(&clientB);
    });
    list.AddMasked(glyph, clFuchsia);
    list.AddMasked(glyph, clFuchsia);
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);

    // The changes made between BeginUpdate and EndUpdate give a single notice at EndUpdate, so
    // notices goes from 2 to 3.
    list.BeginUpdate();
    list.Delete(0);
    list.SetBkColor(clRed);
    list.SetBkColor(clRed);
    list.EndUpdate();
    EXPECT_EQ(notices, 3);

    // A new size is a new, empty list.
    list.SetSize(24, 24);
    // SetSize empties the list and notifies once.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(notices, 4);
    list.UnRegisterChanges(&clientA);
    list.Clear();
    // clientA was unregistered before Clear, so it stays at 4: two adds, the batch and the resize.
    EXPECT_EQ(first, 4);
}

TEST(SharedImageList, WrappedSystemListIsNeverDestroyed) {
    SHFILEINFOW info{};
    HIMAGELIST system = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    // SHGFI_SYSICONINDEX returns the system's small-icon image list and stores the index of the
    // drive's icon in info.iIcon.
    ASSERT_NE(system, nullptr);
    const int count = ImageList_GetImageCount(system);
    ASSERT_GT(count, 0);
    int width = 0, height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(system, &width, &height));

    auto* list = new TImageList(nullptr);
    // Sharing is switched on before the handle is attached, so the wrapper treats the system list
    // as borrowed from the start.
    list->SetShareImages(true);
    list->SetHandle(system);
    EXPECT_EQ(list->Width(), width);
    EXPECT_EQ(list->Count(), count);
    TBitmap target(width, height);
    list->Draw(target.Canvas(), 0, 0, info.iIcon);
    // Resizing lets go of the shared list instead of emptying it.
    list->SetSize(48, 48);
    EXPECT_EQ(ImageList_GetImageCount(system), count);
    // Wrapping the list again and then deleting the wrapper checks that destruction, too, leaves
    // the system list alone.
    list->SetHandle(system);
    delete list;

    // The system list still works after its wrapper is gone.
    int afterWidth = 0, afterHeight = 0;
    // The system list must still answer with the same icon size and count after its wrapper is
    // destroyed.
    EXPECT_TRUE(ImageList_GetIconSize(system, &afterWidth, &afterHeight));
    EXPECT_EQ(afterWidth, width);
    EXPECT_EQ(ImageList_GetImageCount(system), count);
    HICON icon = ImageList_GetIcon(system, info.iIcon, ILD_NORMAL);
    EXPECT_NE(icon, nullptr);
    // ImageList_GetIcon returns a new icon that the caller owns, so it is destroyed here.
    DestroyIcon(icon);
}

TEST(SharedImageList, ComponentsReferringToAListAreToldOfItsEnd) {
    // A minimal component that keeps a raw pointer to an image list and must drop that pointer
    // when the list is destroyed.
    struct Viewer : TComponent {
        using TComponent::TComponent;
        TCustomImageList* images = nullptr;
        void SetImages(TCustomImageList* list) {
            images = list;
            // FreeNotification asks the list to call Notification on this component when the list
            // is destroyed.
            list->FreeNotification(this);
        }
        void Notification(TComponent* component, TOperation operation) override {
            // The base call runs first. The pointer is cleared only when the removed component is
            // the watched list.
            TComponent::Notification(component, operation);
            if (operation == opRemove && component == images) images = nullptr;
        }
    };
    TComponent owner(nullptr);
    auto* list = new TImageList(&owner);
    Viewer viewer(nullptr);
    viewer.SetImages(list);
    // Deleting the list directly also removes it from its owner, so the owner's count drops to 0
    // and the viewer's pointer is cleared.
    delete list;
    EXPECT_EQ(viewer.images, nullptr);
    EXPECT_EQ(owner.ComponentCount(), 0);
}
