// The framework's own look of owner-drawn menu items, close to the platform's
// classic menus: a column for the check mark or picture on the leading side,
// the caption, the shortcut on the trailing side, a highlight bar for the
// selected item, greyed text for disabled items and an etched separator.
#include <algorithm>

#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/image_list.h"
#include "ui/menus/menu.h"
#include "ui/menus/menu_item.h"

namespace ui {

namespace {

constexpr int kMargin = 2;          // around the picture in its column
constexpr int kTextGap = 6;         // between the column and the caption
constexpr int kShortCutGap = 24;    // between the caption and the shortcut
constexpr int kTrailingSpace = 16;  // room for the sub-menu arrow
constexpr int kSeparatorHeight = 8;
constexpr int kBarPadding = 6;

// The image list whose picture the item shows, or null: the menu's list
// when the item has an ImageIndex (it wins over the item's own bitmap).
TCustomImageList* listImages(const TMenuItem& item) {
    const TMenu* menu = item.GetParentMenu();
    return menu && item.ImageIndex() >= 0 ? menu->Images() : nullptr;
}

// The size of the leading column's contents: the check mark's, or the
// picture's when larger.
SIZE glyphSize(const TMenuItem& item, const TBitmap* bitmap) {
    SIZE size{GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK)};
    SIZE picture{0, 0};
    if (const TCustomImageList* images = listImages(item))
        picture = {images->Width(), images->Height()};
    else if (bitmap && !bitmap->Empty())
        picture = {bitmap->Width(), bitmap->Height()};
    return {std::max(size.cx, picture.cx), std::max(size.cy, picture.cy)};
}

int columnWidth(const TMenuItem& item, const TBitmap* bitmap) { return glyphSize(item, bitmap).cx + 2 * kMargin; }

// Frames a picture of a checked item, as pressed in.
void framePicture(TCanvas& canvas, int x, int y, int width, int height) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FrameRect({x - 1, y - 1, x + width + 1, y + height + 1});
}

// A copy of the picture in grey, lighter, for a disabled item; the key
// colour keeps its value so the copy stays transparent.
void makeDisabledLook(TBitmap& bitmap) {
    const TColor key = bitmap.TransparentColor();
    const COLORREF keyRgb = key == clNone ? CLR_INVALID : ColorToRGB(key);
    for (int y = 0; y < bitmap.Height(); ++y) {
        uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            uint8_t* pixel = row + x * 3;
            if (RGB(pixel[2], pixel[1], pixel[0]) == keyRgb) continue;
            const int grey = (pixel[0] + pixel[1] + pixel[2]) / 3;
            const auto lighter = static_cast<uint8_t>(grey + (255 - grey) / 2);
            pixel[0] = pixel[1] = pixel[2] = lighter;
        }
    }
    bitmap.Modified();
}

void drawCheckMark(TCanvas& canvas, const RECT& box, bool radio, TColor color) {
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(color);
    if (radio) {
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(color);
        canvas.Ellipse(cx - 3, cy - 3, cx + 4, cy + 4);
        return;
    }
    // A tick three pixels thick: down-right from the left, then up to the
    // right.
    for (int offset = 0; offset < 3; ++offset) {
        canvas.MoveTo(cx - 4, cy - 1 + offset);
        canvas.LineTo(cx - 1, cy + 2 + offset);
        canvas.LineTo(cx + 5, cy - 4 + offset);
    }
}

}  // namespace

void TMenuItem::DrawItem(TCanvas& canvas, const RECT& rect, bool selected) {
    if (OnDrawItem)
        OnDrawItem(this, canvas, rect, selected);
    else
        DefaultDraw(canvas, rect, selected);
}

void TMenuItem::MeasureItem(TCanvas& canvas, int& width, int& height) {
    DefaultMeasure(canvas, width, height);
    fire(OnMeasureItem, this, canvas, width, height);
}

bool TMenuItem::HasImage() const { return listImages(*this) || HasBitmap(); }

void TMenuItem::DefaultMeasure(TCanvas& canvas, int& width, int& height) {
    if (IsLine()) {
        width = std::max(width, 0);
        height = std::max(height, kSeparatorHeight);
        return;
    }
    if (default_) canvas.Font().SetStyle(canvas.Font().Style() | fsBold);
    const SIZE text = canvas.TextExtent(StripHotkey(caption_.empty() ? std::string(" ") : caption_));
    if (IsBarItem()) {
        width = std::max<int>(width, text.cx + 2 * kBarPadding);
        height = std::max<int>(height, text.cy + 4);
        return;
    }
    int w = columnWidth(*this, bitmap_.get()) + kTextGap + text.cx + kTrailingSpace;
    const std::string shortCut = ShortCutToText(shortCut_);
    if (!shortCut.empty()) w += kShortCutGap + canvas.TextWidth(shortCut);
    const int h = std::max<int>(text.cy + 6, glyphSize(*this, bitmap_.get()).cy + 2 * kMargin);
    width = std::max(width, w);
    height = std::max(height, h);
}

void TMenuItem::DefaultDraw(TCanvas& canvas, const RECT& rect, bool selected) {
    const TMenu* menu = GetParentMenu();
    const bool rightToLeft = menu && menu->RightToLeft();
    const bool highlighted = selected && !IsLine();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(highlighted ? clHighlight : (IsBarItem() ? clMenuBar : clMenu));
    canvas.FillRect(rect);

    if (IsLine()) {
        const int y = (rect.top + rect.bottom) / 2 - 1;
        canvas.Pen().SetStyle(psSolid);
        canvas.Pen().SetWidth(1);
        canvas.Pen().SetColor(clBtnShadow);
        canvas.MoveTo(rect.left + 1, y);
        canvas.LineTo(rect.right - 1, y);
        canvas.Pen().SetColor(clBtnHighlight);
        canvas.MoveTo(rect.left + 1, y + 1);
        canvas.LineTo(rect.right - 1, y + 1);
        return;
    }

    const TColor textColor = !enabled_ ? clGrayText : (highlighted ? clHighlightText : clMenuText);
    if (default_) canvas.Font().SetStyle(canvas.Font().Style() | fsBold);
    canvas.Brush().SetStyle(bsClear);
    const std::string caption = caption_;
    const UINT readingOrder = rightToLeft ? DT_RTLREADING : 0;

    if (IsBarItem()) {
        RECT textRect = rect;
        canvas.Font().SetColor(textColor);
        canvas.DrawTextEx(caption, textRect, DT_SINGLELINE | DT_VCENTER | DT_CENTER | readingOrder);
        return;
    }

    // The leading column: picture, or the check mark when there is none.
    const int column = columnWidth(*this, bitmap_.get());
    RECT columnRect = rect;
    if (rightToLeft)
        columnRect.left = rect.right - column;
    else
        columnRect.right = rect.left + column;
    const int columnHeight = columnRect.bottom - columnRect.top;
    if (TCustomImageList* images = listImages(*this)) {
        const int x = columnRect.left + (column - images->Width()) / 2;
        const int y = columnRect.top + (columnHeight - images->Height()) / 2;
        if (checked_) framePicture(canvas, x, y, images->Width(), images->Height());
        images->Draw(canvas, x, y, imageIndex_, enabled_);
    } else if (HasBitmap()) {
        TBitmap picture;
        picture.Assign(*bitmap_);
        picture.SetTransparent(true);
        if (!enabled_) makeDisabledLook(picture);
        const int x = columnRect.left + (column - picture.Width()) / 2;
        const int y = columnRect.top + (columnHeight - picture.Height()) / 2;
        if (checked_) framePicture(canvas, x, y, picture.Width(), picture.Height());
        canvas.Draw(x, y, picture);
    } else if (checked_) {
        drawCheckMark(canvas, columnRect, radioItem_, textColor);
    }

    // Caption on the leading side, shortcut on the trailing side.
    canvas.Brush().SetStyle(bsClear);
    RECT textRect = rect;
    if (rightToLeft) {
        textRect.right = columnRect.left - kTextGap;
        textRect.left += kTrailingSpace;
    } else {
        textRect.left = columnRect.right + kTextGap;
        textRect.right -= kTrailingSpace;
    }
    const UINT lead = rightToLeft ? DT_RIGHT : DT_LEFT;
    const UINT trail = rightToLeft ? DT_LEFT : DT_RIGHT;
    const UINT format = DT_SINGLELINE | DT_VCENTER | readingOrder;
    if (!enabled_ && !highlighted) {
        // The classic engraved look: a light copy one pixel down and right.
        RECT shadow = textRect;
        OffsetRect(&shadow, 1, 1);
        canvas.Font().SetColor(clBtnHighlight);
        canvas.DrawTextEx(caption, shadow, format | lead);
        const std::string shortCut = ShortCutToText(shortCut_);
        if (!shortCut.empty()) canvas.DrawTextEx(shortCut, shadow, format | trail | DT_NOPREFIX);
    }
    canvas.Font().SetColor(textColor);
    canvas.DrawTextEx(caption, textRect, format | lead);
    const std::string shortCut = ShortCutToText(shortCut_);
    if (!shortCut.empty()) canvas.DrawTextEx(shortCut, textRect, format | trail | DT_NOPREFIX);
}

}  // namespace ui
