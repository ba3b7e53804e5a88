#pragma once
// A list of same-sized images with masks, over a common-controls image list
// (HIMAGELIST), as menus, list views, tree views and the task pane draw them.
//
// The list owns its HIMAGELIST unless ShareImages is set: a list that wraps
// one of the system's image lists (SHGetFileInfo with SHGFI_SYSICONINDEX)
// sets it, and the system list is then never destroyed.
//
// Controls that show the images subscribe with RegisterChanges and, being
// components, ask for FreeNotification to learn of the list's destruction.
#include <windows.h>
#include <commctrl.h>

#include <utility>
#include <vector>

#include "ui/core/component.h"
#include "ui/graphics/colors.h"

namespace ui {

class TBitmap;
class TCanvas;
class TIcon;

enum TDrawingStyle {
    dsFocus,        // blended 25 % with BlendColor
    dsSelected,     // blended 50 % with BlendColor
    dsNormal,       // on BkColor (transparent when BkColor is clNone)
    dsTransparent,  // always through the mask
};
enum TImageType { itImage, itMask };
enum TColorDepth { cdDeviceDependent, cd4Bit, cd8Bit, cd16Bit, cd24Bit, cd32Bit };

class TCustomImageList : public TComponent {
public:
    explicit TCustomImageList(TComponent* owner);
    ~TCustomImageList() override;

    // The image size; a change empties the list.
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }
    void SetSize(int width, int height);

    int Count() const;

    // Whether images have masks, and the colour depth; a change empties the list.
    bool Masked() const { return masked_; }
    void SetMasked(bool masked);
    TColorDepth ColorDepth() const { return colorDepth_; }
    void SetColorDepth(TColorDepth depth);

    // The background images are drawn on (clNone: transparent, through the mask).
    TColor BkColor() const { return bkColor_; }
    void SetBkColor(TColor color);
    // The colour dsFocus and dsSelected blend with (clNone: the system highlight).
    TColor BlendColor() const { return blendColor_; }
    void SetBlendColor(TColor color);
    TDrawingStyle DrawingStyle() const { return drawingStyle_; }
    void SetDrawingStyle(TDrawingStyle style);
    TImageType ImageType() const { return imageType_; }
    void SetImageType(TImageType type);
    // How many image places the list grows by.
    int AllocBy() const { return allocBy_; }
    void SetAllocBy(int count) { allocBy_ = count < 1 ? 1 : count; }

    // True: the HIMAGELIST belongs to someone else and is never destroyed here.
    bool ShareImages() const { return shareImages_; }
    void SetShareImages(bool share) { shareImages_ = share; }

    // The HIMAGELIST, created on demand.
    HIMAGELIST Handle();
    bool HandleAllocated() const { return list_ != nullptr; }
    // Wraps an existing image list (its image size becomes this list's). The
    // previous one is destroyed unless ShareImages is set.
    void SetHandle(HIMAGELIST list);

    // Adds the image (several, when it is a multiple of Width wide) and
    // returns the index of the first. The white pixels of `mask` are the
    // transparent ones; without a mask the image is opaque.
    int Add(TBitmap* image, TBitmap* mask);
    // Adds the image with the pixels of `maskColor` transparent (clDefault:
    // the colour of its bottom-left pixel). The bitmap is left as it was.
    int AddMasked(TBitmap& image, TColor maskColor);
    int AddIcon(TIcon& icon);
    // Replaces image `index` (which must exist).
    void Replace(int index, TBitmap* image, TBitmap* mask);
    void Delete(int index);
    void Clear();

    // Draws image `index` with its top-left corner at (x, y) in DrawingStyle
    // and ImageType; a disabled image is drawn in lightened greys. An index
    // outside the list draws nothing.
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true);
    void Draw(TCanvas& canvas, int x, int y, int index, TDrawingStyle style, TImageType type, bool enabled = true);

    // Image `index` as a bitmap of the image size: the image drawn through its
    // mask on BkColor, or on white when BkColor is clNone.
    void GetBitmap(int index, TBitmap& image);
    // Image `index` as an icon.
    void GetIcon(int index, TIcon& icon);

    // Change notices: OnChange, and every registered client's handler.
    TNotifyEvent OnChange;
    void RegisterChanges(TObject* client, TNotifyEvent handler);
    void UnRegisterChanges(TObject* client);
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

protected:
    void Change();

private:
    void FreeHandle();
    void CheckIndex(int index) const;
    UINT DrawFlags(TDrawingStyle style, TImageType type) const;

    HIMAGELIST list_ = nullptr;
    int width_ = 16;
    int height_ = 16;
    bool masked_ = true;
    TColorDepth colorDepth_ = cd24Bit;
    TColor bkColor_ = clNone;
    TColor blendColor_ = clNone;
    TDrawingStyle drawingStyle_ = dsNormal;
    TImageType imageType_ = itImage;
    int allocBy_ = 4;
    bool shareImages_ = false;
    int updateCount_ = 0;
    bool changedDuringUpdate_ = false;
    std::vector<std::pair<TObject*, TNotifyEvent>> clients_;
};

class TImageList : public TCustomImageList {
public:
    using TCustomImageList::TCustomImageList;
};

}  // namespace ui
