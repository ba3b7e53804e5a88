/*
 * Wraps a platform image list that Handle creates only when first needed, from the stored size,
 * colour depth, mask flag and background colour. SetSize, SetMasked and SetColorDepth drop the
 * existing list, so all images are lost and the next Handle makes an empty one; the other setters
 * keep it. Every change runs through Change, which is held back while updateCount_ is above zero,
 * and then calls each registered client before OnChange. Disabled images are drawn by drawDisabled
 * instead of the platform's own drawing.
 */
#include "ui/graphics/image_list.h"

#include <algorithm>
#include <cstring>

#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/icon.h"

namespace ui {

namespace {

// clNone and clDefault become the image list's special CLR_NONE and CLR_DEFAULT values; every
// other colour goes through ColorToRGB.
COLORREF listColour(TColor color) {
    if (color == clNone) return CLR_NONE;
    if (color == clDefault) return CLR_DEFAULT;
    return ColorToRGB(color);
}

UINT depthFlag(TColorDepth depth) {
    switch (depth) {
        case cdDeviceDependent: return ILC_COLORDDB;
        case cd4Bit: return ILC_COLOR4;
        case cd8Bit: return ILC_COLOR8;
        case cd16Bit: return ILC_COLOR16;
        case cd24Bit: return ILC_COLOR24;
        case cd32Bit: return ILC_COLOR32;
    }
    // Reached only by a value outside the enum, which then gets 24-bit colour.
    return ILC_COLOR24;
}

// Draws image `index` greyed: the image is drawn once on black and once on
// white, which gives both its colours and how much of each pixel it covers
// (mask and alpha alike); the grey of each colour is then laid over what the
// destination shows.
void drawDisabled(HIMAGELIST list, int index, HDC dest, int x, int y, int width, int height, UINT flags) {
    // Rows are read as 3 bytes a pixel in blue, green, red order, and the weights below follow
    // that order.
    TBitmap onBlack(width, height), onWhite(width, height), below(width, height);
    for (int row = 0; row < height; ++row) std::memset(onBlack.ScanLine(row), 0, static_cast<size_t>(width) * 3);
    ImageList_DrawEx(list, index, onBlack.Canvas().Handle(), 0, 0, width, height, CLR_NONE, CLR_NONE, flags);
    ImageList_DrawEx(list, index, onWhite.Canvas().Handle(), 0, 0, width, height, CLR_NONE, CLR_NONE, flags);
    // The destination's current pixels are copied out so the grey can be blended over them rather
    // than over a blank.
    BitBlt(below.Canvas().Handle(), 0, 0, width, height, dest, x, y, SRCCOPY);
    for (int row = 0; row < height; ++row) {
        const uint8_t* black = onBlack.ScanLine(row);
        const uint8_t* white = onWhite.ScanLine(row);
        uint8_t* out = below.ScanLine(row);
        for (int i = 0; i < width * 3; i += 3) {
            // Coverage: 1 where the image hides the background completely.
            const int shown = (white[i] - black[i]) + (white[i + 1] - black[i + 1]) + (white[i + 2] - black[i + 2]);
            const float coverage = 1.0f - std::clamp(shown / (3.0f * 255.0f), 0.0f, 1.0f);
            // Uncovered pixels keep the destination's colour, and skipping them also keeps
            // coverage from being a divisor of 0 below.
            if (coverage <= 0) continue;
            // The colour itself is the one drawn on black, undone from the coverage.
            const float luminance =
                (0.114f * black[i] + 0.587f * black[i + 1] + 0.299f * black[i + 2]) / coverage;
            // The luminance is lightened a third of the way to white, for example 90 becomes 90 +
            // 165 / 3 = 145; the cap matters because division by a small coverage can overshoot
            // 255.
            const float grey = std::min(255.0f, luminance + (255.0f - luminance) / 3.0f);
            for (int c = 0; c < 3; ++c)
                out[i + c] = static_cast<uint8_t>(out[i + c] * (1.0f - coverage) + grey * coverage + 0.5f);
        }
    }
    // Only the width x height box at x, y is written back, so nothing outside the image's cell
    // changes.
    BitBlt(dest, x, y, width, height, below.Canvas().Handle(), 0, 0, SRCCOPY);
}

}  // namespace

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

TCustomImageList::~TCustomImageList() {
    clients_.clear();
    FreeHandle();
}

void TCustomImageList::FreeHandle() {
    // A list is destroyed only when shareImages_ is false; a shared one is merely forgotten.
    if (list_ && !shareImages_) ImageList_Destroy(list_);
    list_ = nullptr;
}

// The background colour is applied only here at creation; SetBkColor applies later changes
// straight to an existing list.
HIMAGELIST TCustomImageList::Handle() {
    if (!list_) {
        const UINT flags = depthFlag(colorDepth_) | (masked_ ? ILC_MASK : 0);
        list_ = ImageList_Create(width_, height_, flags, allocBy_, allocBy_);
        if (!list_) throw Exception(Format("Can't create an image list of %d x %d images", width_, height_));
        ImageList_SetBkColor(list_, listColour(bkColor_));
    }
    return list_;
}

// The adopted list is owned from now on unless shareImages_ is set; if its icon size can't be
// read, the previous width_ and height_ stay.
void TCustomImageList::SetHandle(HIMAGELIST list) {
    if (list == list_) return;
    FreeHandle();
    list_ = list;
    if (list_) {
        int width = 0, height = 0;
        if (ImageList_GetIconSize(list_, &width, &height)) {
            width_ = width;
            height_ = height;
        }
    }
    Change();
}

void TCustomImageList::SetSize(int width, int height) {
    // Sizes below 1 throw before anything changes.
    if (width < 1 || height < 1) throw Exception(Format("Invalid image list size %d x %d", width, height));
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // A list of another size is a new list; a shared one is left alone.
    FreeHandle();
    Change();
}

void TCustomImageList::SetMasked(bool masked) {
    if (masked_ == masked) return;
    masked_ = masked;
    FreeHandle();
    Change();
}

void TCustomImageList::SetColorDepth(TColorDepth depth) {
    if (colorDepth_ == depth) return;
    colorDepth_ = depth;
    FreeHandle();
    Change();
}

void TCustomImageList::SetBkColor(TColor color) {
    if (bkColor_ == color) return;
    bkColor_ = color;
    // Without a list the colour waits until Handle creates one.
    if (list_) ImageList_SetBkColor(list_, listColour(color));
    Change();
}

void TCustomImageList::SetBlendColor(TColor color) {
    if (blendColor_ == color) return;
    // The blend colour is only used while drawing, so the list needs no update.
    blendColor_ = color;
    Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle style) {
    if (drawingStyle_ == style) return;
    drawingStyle_ = style;
    Change();
}

void TCustomImageList::SetImageType(TImageType type) {
    if (imageType_ == type) return;
    imageType_ = type;
    Change();
}

// Asking for the count never creates a list: without one it is 0.
int TCustomImageList::Count() const { return list_ ? ImageList_GetImageCount(list_) : 0; }

void TCustomImageList::CheckIndex(int index) const {
    // With no list every index is invalid, because Count is then 0.
    if (index < 0 || index >= Count()) throw Exception(Format("Invalid image list index %d", index));
}

int TCustomImageList::Add(TBitmap* image, TBitmap* mask) {
    if (!image || image->Empty()) throw Exception("An empty image can't be added to an image list");
    HIMAGELIST list = Handle();
    // An empty mask bitmap counts as no mask; the returned index is the new image's position, a
    // negative one meaning failure.
    const int index = ImageList_Add(list, image->Handle(), mask && !mask->Empty() ? mask->Handle() : nullptr);
    if (index < 0) throw Exception("Can't add the image to the image list");
    Change();
    return index;
}

int TCustomImageList::AddMasked(TBitmap& image, TColor maskColor) {
    if (image.Empty()) throw Exception("An empty image can't be added to an image list");
    HIMAGELIST list = Handle();
    // clDefault takes the colour of the first pixel of the last scan line, its bytes read as blue,
    // green, red.
    if (maskColor == clDefault) {
        const uint8_t* bottomLeft = image.ScanLine(image.Height() - 1);
        maskColor = RGBColor(bottomLeft[2], bottomLeft[1], bottomLeft[0]);
    }
    // The platform blackens the masked pixels of the bitmap it is given.
    TBitmap copy;
    copy.Assign(image);
    const int index = ImageList_AddMasked(list, copy.Handle(), ColorToRGB(maskColor));
    if (index < 0) throw Exception("Can't add the image to the image list");
    Change();
    return index;
}

int TCustomImageList::AddIcon(TIcon& icon) {
    if (icon.Empty()) throw Exception("An empty icon can't be added to an image list");
    // Index -1 makes the platform append the icon instead of replacing one.
    const int index = ImageList_ReplaceIcon(Handle(), -1, icon.Handle());
    if (index < 0) throw Exception("Can't add the icon to the image list");
    Change();
    return index;
}

void TCustomImageList::Replace(int index, TBitmap* image, TBitmap* mask) {
    CheckIndex(index);
    if (!image || image->Empty()) throw Exception("An empty image can't be put into an image list");
    // list_ is used directly since CheckIndex has already proved a list exists.
    if (!ImageList_Replace(list_, index, image->Handle(), mask && !mask->Empty() ? mask->Handle() : nullptr))
        throw Exception("Can't replace the image");
    Change();
}

void TCustomImageList::Delete(int index) {
    CheckIndex(index);
    // Images after the removed one move down one index.
    ImageList_Remove(list_, index);
    Change();
}

void TCustomImageList::Clear() {
    // An empty or missing list reports no change; index -1 removes every image.
    if (!list_ || Count() == 0) return;
    ImageList_Remove(list_, -1);
    Change();
}

UINT TCustomImageList::DrawFlags(TDrawingStyle style, TImageType type) const {
    UINT flags = ILD_NORMAL;
    switch (style) {
        case dsFocus: flags = ILD_FOCUS; break;
        case dsSelected: flags = ILD_SELECTED; break;
        case dsNormal: flags = ILD_NORMAL; break;
        case dsTransparent: flags = ILD_TRANSPARENT; break;
    }
    // itMask draws the image's mask instead of its colours.
    if (type == itMask) flags |= ILD_MASK;
    return flags;
}

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) {
    Draw(canvas, x, y, index, drawingStyle_, imageType_, enabled);
}

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, TDrawingStyle style, TImageType type,
                            bool enabled) {
    // Unlike CheckIndex, a bad index or missing list is ignored silently, so painting code never
    // throws.
    if (!list_ || index < 0 || index >= Count()) return;
    HDC dc = canvas.Handle();
    if (enabled) {
        const COLORREF background = style == dsTransparent ? CLR_NONE : listColour(bkColor_);
        // Width and height 0 draw the image at its own size; dsTransparent ignores the background
        // colour.
        ImageList_DrawEx(list_, index, dc, x, y, 0, 0, background, listColour(blendColor_), DrawFlags(style, type));
    } else {
        // Disabled images ignore the style and blend colour and are always drawn transparent at
        // width_ x height_.
        drawDisabled(list_, index, dc, x, y, width_, height_, DrawFlags(dsTransparent, type));
    }
    canvas.Drawn();
}

void TCustomImageList::GetBitmap(int index, TBitmap& image) {
    CheckIndex(index);
    image.SetSize(0, 0);
    image.SetSize(width_, height_);
    // clNone and clDefault leave the bitmap unfilled; the image is then drawn transparent over
    // whatever fill there is.
    if (bkColor_ != clNone && bkColor_ != clDefault) {
        image.Canvas().Brush().SetStyle(bsSolid);
        image.Canvas().Brush().SetColor(bkColor_);
        image.Canvas().FillRect(RECT{0, 0, width_, height_});
    }
    ImageList_DrawEx(list_, index, image.Canvas().Handle(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
    // The image was drawn straight on the bitmap's device context, so its change is reported here.
    image.Modified();
}

void TCustomImageList::GetIcon(int index, TIcon& icon) {
    CheckIndex(index);
    HICON handle = ImageList_GetIcon(list_, index, ILD_NORMAL);
    if (!handle) throw Exception(Format("Can't make an icon of image %d", index));
    // The new icon is handed to the TIcon, which owns and destroys it from then on.
    icon.SetHandle(handle);
}

void TCustomImageList::RegisterChanges(TObject* client, TNotifyEvent handler) {
    // Each client has at most one entry: registering again replaces its earlier handler.
    UnRegisterChanges(client);
    clients_.emplace_back(client, std::move(handler));
}

void TCustomImageList::UnRegisterChanges(TObject* client) {
    clients_.erase(std::remove_if(clients_.begin(), clients_.end(),
                                  [client](const auto& entry) { return entry.first == client; }),
                   clients_.end());
}

void TCustomImageList::EndUpdate() {
    // An unmatched call with the count at 0 does nothing; only the outermost end reports, once,
    // however many changes were held back.
    if (updateCount_ > 0 && --updateCount_ == 0 && changedDuringUpdate_) {
        changedDuringUpdate_ = false;
        Change();
    }
}

void TCustomImageList::Change() {
    if (updateCount_ > 0) {
        changedDuringUpdate_ = true;
        return;
    }
    // A handler may unregister clients (itself or others); those are not
    // called any more.
    const auto clients = clients_;
    for (const auto& [client, handler] : clients) {
        auto isThisClient = [client = client](const auto& entry) { return entry.first == client; };
        if (std::any_of(clients_.begin(), clients_.end(), isThisClient)) fire(handler, this);
    }
    // OnChange fires only after every still-registered client has been called.
    fire(OnChange, this);
}

}  // namespace ui
