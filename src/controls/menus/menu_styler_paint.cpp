// How the menu styler paints one item: background and icon column, the
// selection rectangle, check and radio marks, the icon with its hot and
// disabled looks, caption and shortcut, separators, hot bar items with their
// soft shadow, the gradient background and the flat popup frame.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "controls/menus/menu_styler.h"
#include "controls/menus/menu_styler_colors.h"
#include "ui/forms/form.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/image_list.h"
#include "ui/menus/menu.h"
#include "ui/menus/menu_item.h"
#include "ui/menus/shortcut.h"

namespace vorn {

namespace {

// Set as the font charset whenever an item is drawn right to left.
constexpr BYTE kArabicCharset = 178;

// The brush is made solid each time, because outline() leaves it clear.
void fill(ui::TCanvas& canvas, const RECT& r, ui::TColor colour) {
    canvas.Brush().SetStyle(ui::bsSolid);
    canvas.Brush().SetColor(colour);
    canvas.FillRect(r);
}

// Width and style are reset too, so a pen left from earlier drawing cannot change these lines.
void usePen(ui::TCanvas& canvas, ui::TColor colour) {
    canvas.Pen().SetStyle(ui::psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(colour);
}

// A rectangle's outline in the pen colour, nothing filled.
void outline(ui::TCanvas& canvas, const RECT& r, ui::TColor colour) {
    usePen(canvas, colour);
    canvas.Brush().SetStyle(ui::bsClear);
    canvas.Rectangle(r);
}

// A line through the points; its last point is left out, as always.
void line(ui::TCanvas& canvas, ui::TColor colour, std::initializer_list<POINT> points) {
    usePen(canvas, colour);
    canvas.Polyline(std::vector<POINT>(points));
}

// The device context of a whole window, frame included.
class WholeWindowDC {
public:
    // GetWindowDC may return null; only a context actually obtained is released, and copying is
    // deleted so it is released once.
    explicit WholeWindowDC(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
    ~WholeWindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WholeWindowDC(const WholeWindowDC&) = delete;
    WholeWindowDC& operator=(const WholeWindowDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// The part of a popup menu's window its items cover, in screen coordinates:
// the union of the first and the last item's rectangles, or the client area
// when the menu can't be asked (Windows frames menus outside the client
// area, Wine inside it, so the items are the one sure measure).
RECT itemsArea(HWND menuWindow) {
    RECT area{};
    GetClientRect(menuWindow, &area);
    // A null target window maps the two client corners to screen coordinates, the same space
    // GetMenuItemRect reports in.
    MapWindowPoints(menuWindow, nullptr, reinterpret_cast<POINT*>(&area), 2);
    // A zero menu, or a menu with no items, leaves the client area as the result.
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    const int count = menu ? GetMenuItemCount(menu) : 0;
    RECT first{}, last{};
    if (count > 0 && GetMenuItemRect(nullptr, menu, 0, &first) && GetMenuItemRect(nullptr, menu, count - 1, &last))
        UnionRect(&area, &first, &last);
    return area;
}

}  // namespace

// The facts about one item that DrawItem gathers once and passes to each painting helper.
struct TMenuStyler::ItemPaint {
    ui::TMenuItem* item = nullptr;
    bool selected = false;
    bool enabled = true;
    bool checked = false;
    bool radio = false;
    bool isDefault = false;
    bool bar = false;
    bool separator = false;
    bool rightToLeft = false;
    bool hasImage = false;
    std::string caption;
    std::string shortCut;
};

// Paints in layers, each over the last: background, selection, check mark, icon, text, then the
// popup frame. UpdateDrawColors runs first so that colors_ matches the current properties.
// AdoptNewItems runs last and gives handlers to siblings added since activation.
void TMenuStyler::DrawItem(ui::TObject* sender, ui::TCanvas& canvas, const RECT& rect, bool selected) {
    auto* item = dynamic_cast<ui::TMenuItem*>(sender);
    if (!active_ || !item) return;
    UpdateDrawColors(canvas);
    const ui::TMenu* menu = item->GetParentMenu();
    ItemPaint p;
    p.item = item;
    p.selected = selected;
    p.enabled = item->Enabled();
    p.checked = item->Checked();
    p.radio = item->RadioItem();
    p.isDefault = item->Default();
    p.separator = item->Caption() == "-";
    // Only a top-level item of a menu bar counts as a bar item; popup and submenu items do not.
    p.bar = menu && menu->IsMenuBar() && item->Parent() == menu->Items();
    p.rightToLeft = menu && menu->RightToLeft();
    p.hasImage = menu && menu->Images() && item->ImageIndex() != -1;
    // The leading space is drawn as part of the caption, a one-space gap before its text.
    p.caption = " " + item->Caption();
    p.shortCut = ui::ShortCutToText(item->ShortCut());
    const bool rtl = p.rightToLeft;

    canvas.SetFont(font_);
    if (rtl) canvas.Font().SetCharset(kArabicCharset);
    RECT r = rect;
    r.bottom += 1;
    ui::TBitmap bitmap;
    // The item's picture goes into a local bitmap, which DrawItemIcon then lightens or greys in
    // place.
    if (item->HasBitmap() && item->Bitmap().Width() > 0) bitmap.Assign(item->Bitmap());

    // The icon column, the check box in it, and the text's room.
    const RECT column =
        rtl ? RECT{r.right - iconWidth_, r.top, r.right, r.bottom} : RECT{r.left, r.top, r.left + iconWidth_, r.bottom};
    RECT box;
    // With an image the box nearly fills the column, behind the icon; without one it is a 10x10
    // square centred in the column. Example: iconWidth_ 24 and height 22 at the origin give
    // {7,6,17,16}.
    if (p.hasImage) {
        box = {column.left + 1, column.top + 2, column.right - 3, column.bottom - 2};
    } else {
        const int left = column.left + (column.right - column.left - 10) / 2;
        const int top = column.top + (column.bottom - column.top - 10) / 2;
        box = {left, top, left + 10, top + 10};
    }
    // A bitmap wider than the column pushes the text 4 pixels past the bitmap instead of past the
    // column.
    const bool wideBitmap = bitmap.Width() > iconWidth_;
    RECT text = r;
    if (rtl)
        text.right = wideBitmap ? r.right - bitmap.Width() - 4 : r.right - iconWidth_;
    else
        text.left = wideBitmap ? r.left + bitmap.Width() + 4 : r.left + iconWidth_;
    // Bar items have no icon column. Without an image the text takes the whole rectangle; with one
    // it moves 5 pixels back toward the image.
    if (p.bar) {
        if (!p.hasImage)
            text = r;
        else if (rtl)
            text.right += 5;
        else
            text.left -= 5;
    }

    // Background.
    if (p.bar) {
        fill(canvas, r, colors_.menuBar);
    } else if (colors_.highColor && gradient_) {
        RECT wider = r;
        wider.right += 2;
        FillGradient(canvas, wider, rtl);
    } else if (p.enabled || !p.selected) {
        fill(canvas, r, colors_.item);
        fill(canvas, column, colors_.iconBack);
    }

    // Bar items get the hot look whether or not they are enabled; disabled dropdown items get no
    // selection rectangle.
    if (p.selected && drawSelect_) {
        if (p.bar) {
            DrawHotBarItem(canvas, p, r);
        } else if (p.enabled) {
            RECT s = r;
            s.top += 1;
            s.bottom -= 1;
            if (flatMenu_) s.right -= 1;
            fill(canvas, s, colors_.select);
            outline(canvas, s, colors_.selectBorder);
        }
    }

    DrawCheckMark(canvas, p, box);

    // An image-list icon takes the place of any item bitmap. The bitmap is resized and filled with
    // the icon column colour before the image is drawn, so that colour shows wherever the image is
    // transparent.
    if (p.hasImage) {
        ui::TCustomImageList* images = menu->Images();
        bitmap.SetSize(images->Width(), images->Height());
        fill(bitmap.Canvas(), {0, 0, images->Width(), images->Height()}, colors_.iconBack);
        images->Draw(bitmap.Canvas(), 0, 0, item->ImageIndex());
    }
    if (!bitmap.Empty()) DrawItemIcon(canvas, p, bitmap, column);

    if (p.separator) {
        // The middle of the text rectangle, rounded half to even. Example: top 0, bottom 9 gives
        // round(4.5) = 4.
        const int y = text.top + RoundHalfEven(text.bottom - text.top, 2);
        usePen(canvas, colors_.separator);
        canvas.MoveTo(rtl ? text.left : text.left + 7, y);
        canvas.LineTo(rtl ? text.right - 7 : text.right, y);
    } else {
        // The 5-pixel indent applies only to captions; the separator used the unindented
        // rectangle.
        if (rtl)
            text.right -= 5;
        else
            text.left += 5;
        DrawItemText(canvas, p, text);
    }

    // The popup's window is found from the canvas; the form's own window is never given a flat
    // frame.
    if (flatMenu_ && !p.bar) {
        HWND menuWindow = WindowFromDC(canvas.Handle());
        if (menuWindow && !(form_->HandleAllocated() && menuWindow == form_->Handle())) DrawFlatFrame(menuWindow, rtl);
    }
    AdoptNewItems(*item);
}

// The raised look of a selected bar item, drawn over the icon-column colour with an open bottom.
// Right to left, or on a low-colour device, the shadow is a plain 2-pixel strip. Otherwise it
// fills the 7 rightmost pixels with bands of the bar colour darkened by 10, 30, 60 and 100, and
// lines in the bar colour round off its top.
void TMenuStyler::DrawHotBarItem(ui::TCanvas& canvas, const ItemPaint& p, const RECT& r) {
    HDC dc = canvas.Handle();
    const int L = r.left, T = r.top, Rt = r.right, B = r.bottom;
    fill(canvas, r, colors_.iconBack);
    if (p.rightToLeft || !colors_.highColor) {
        line(canvas, colors_.menuBorder, {{L, B - 1}, {L, T}, {Rt - 3, T}, {Rt - 3, B}});
        fill(canvas, {Rt - 2, T + 2, Rt, B}, colors_.menuShadow);
        return;
    }
    line(canvas, colors_.menuBorder, {{L, B - 1}, {L, T}, {Rt - 8, T}, {Rt - 8, B}});
    // A soft shadow on the right, darker toward the inside.
    const ui::TColor m = colors_.menuBar;
    auto d = [&](int n) { return DarkenColor(m, n, dc); };
    fill(canvas, {Rt - 7, T, Rt, B}, d(10));
    fill(canvas, {Rt - 7, T + 3, Rt - 2, B}, d(30));
    fill(canvas, {Rt - 7, T + 5, Rt - 3, B}, d(60));
    fill(canvas, {Rt - 7, T + 6, Rt - 5, B}, d(100));
    line(canvas, m, {{Rt - 5, T + 1}, {Rt - 1, T + 1}, {Rt - 1, T + 6}});
    line(canvas, m, {{Rt - 3, T + 2}, {Rt - 2, T + 2}, {Rt - 2, T + 3}, {Rt - 3, T + 3}});
    line(canvas, d(10), {{Rt - 6, T + 3}, {Rt - 3, T + 3}, {Rt - 3, T + 6}, {Rt - 4, T + 6}, {Rt - 4, T + 3}});
    line(canvas, d(30), {{Rt - 5, T + 5}, {Rt - 4, T + 5}, {Rt - 4, T + 9}});
    line(canvas, d(40), {{Rt - 6, T + 5}, {Rt - 6, T + 7}});
}

// Rectangle, RoundRect and Ellipse fill with the brush set here. Radio items get a round box, or a
// rounded rectangle around an image. A check with an image gets a plain framed box behind the
// icon; only a check without an image gets the black tick.
void TMenuStyler::DrawCheckMark(ui::TCanvas& canvas, const ItemPaint& p, const RECT& box) {
    if (!p.checked) return;
    canvas.Brush().SetStyle(ui::bsSolid);
    canvas.Brush().SetColor(p.selected ? colors_.checkedAreaSelect : colors_.checkedArea);
    if (p.radio) {
        usePen(canvas, colors_.selectBorder);
        if (p.hasImage)
            canvas.RoundRect(box.left, box.top, box.right, box.bottom, 6, 6);
        else
            canvas.Ellipse(box);
        return;
    }
    if (p.hasImage) {
        usePen(canvas, colors_.selectBorder);
        canvas.Rectangle(box);
        return;
    }
    usePen(canvas, colors_.checked);
    canvas.Rectangle(box);
    // The tick: three short strokes down, two long ones up; the long one
    // reaches out of the box.
    const int L = box.left, T = box.top, Rt = box.right, B = box.bottom;
    const POINT strokes[][2] = {{{L + 1, T + 5}, {L + 4, B - 2}},
                                {{L + 2, T + 5}, {L + 4, B - 3}},
                                {{L + 2, T + 4}, {L + 5, B - 3}},
                                {{L + 4, B - 3}, {Rt + 2, T - 1}},
                                {{L + 4, B - 2}, {Rt - 2, T + 3}}};
    // Example: with box {7,6,17,16} the long stroke runs from (11,13) to (19,5).
    usePen(canvas, ui::clBlack);
    for (const auto& stroke : strokes) {
        canvas.MoveTo(stroke[0].x, stroke[0].y);
        canvas.LineTo(stroke[1].x, stroke[1].y);
    }
}

// An icon no wider than the column is centred one pixel left of centre; a wider one sits 2 pixels
// in from the column's outer edge. Example: a 16-pixel icon in a 24-pixel column at 0 gives x = 4
// - 1 = 3. A hot dropdown icon moves up and left by one pixel and casts its shadow 2 pixels down
// and right.
void TMenuStyler::DrawItemIcon(ui::TCanvas& canvas, const ItemPaint& p, ui::TBitmap& bitmap, const RECT& column) {
    int x = column.left;
    int y = column.top + 4;
    if (bitmap.Width() <= iconWidth_)
        x = column.left + (iconWidth_ - bitmap.Width()) / 2 - 1;
    else
        x = p.rightToLeft ? column.right - bitmap.Width() - 2 : column.left + 2;
    const bool hot = p.selected && p.enabled && !p.checked;
    if (hot && !p.bar) {
        --x;
        --y;
    }
    if (!p.selected && p.enabled && !p.checked && colors_.highColor) LightenBitmap(bitmap, 30);
    if (!p.enabled) GrayBitmap(bitmap, 90);
    if (hot) DrawBitmapShadow(bitmap, canvas, x + 2, y + 2, DarkenColor(colors_.select, 50, canvas.Handle()));
    // A selected disabled item shows no icon; the greyed bitmap is not drawn.
    if (p.selected && !p.enabled) return;
    bitmap.SetTransparentMode(ui::tmAuto);  // keyed on the bottom-left pixel
    bitmap.SetTransparent(true);
    canvas.Draw(x, y, bitmap);
}

// The colour is decided in order: font colour, then the select colour when selected, then the
// disabled colour when disabled. A hot bar item gets a contrast colour against the icon-column
// fill behind it. Vertical centring uses the height of "W".
void TMenuStyler::DrawItemText(ui::TCanvas& canvas, const ItemPaint& p, RECT text) {
    HDC dc = canvas.Handle();
    canvas.SetFont(font_);
    if (p.rightToLeft) canvas.Font().SetCharset(kArabicCharset);
    ui::TColor colour = font_.Color();
    if (p.selected) colour = colors_.selectFont;
    if (!p.enabled) colour = colors_.disabled;
    if (p.selected && p.bar) colour = ContrastTextColor(colors_.iconBack, dc);

    text.top += (text.bottom - text.top - canvas.TextHeight("W")) / 2;
    canvas.Brush().SetStyle(ui::bsClear);
    const UINT format = DT_SINGLELINE | (p.rightToLeft ? DT_RIGHT | DT_RTLREADING : DT_LEFT);

    if (p.isDefault && p.enabled) {
        // Embossed: four passes, each a shade darker than what lies under it.
        struct Pass {
            int left, top, right, darken;
        };
        const Pass passes[] = {{1, 0, 0, 30}, {1, 2, 1, 30}, {0, 1, 0, 40}, {1, 1, 1, 60}};
        for (const Pass& pass : passes) {
            RECT shifted{text.left + pass.left, text.top + pass.top, text.right + pass.right, text.bottom};
            // Each pass darkens the pixel under its shifted top-left corner; an unreadable pixel
            // (CLR_INVALID) falls back to the text colour.
            const ui::TColor under = canvas.Pixels(shifted.left, shifted.top);
            canvas.Font().SetColor(DarkenColor(under == CLR_INVALID ? colour : under, pass.darken, dc));
            canvas.DrawTextEx(p.caption, shifted, format);
        }
    }
    // Skipped only for a disabled selected item, which shows no caption, just as it shows no icon.
    if (p.enabled || !p.selected) {
        canvas.Font().SetColor(colour);
        RECT captionRect = text;
        canvas.DrawTextEx(p.caption, captionRect, format);
    }
    if (p.shortCut.empty()) return;
    // On high-colour devices the shortcut is lighter: DarkenColor with -40 adds 40, and 42 to
    // green. It sits 10 pixels in from the far edge, and DT_NOPREFIX keeps an "&" in it literal.
    canvas.Font().SetColor(colors_.highColor ? DarkenColor(colour, -40, dc) : colour);
    RECT shortCutRect = text;
    UINT shortCutFormat = DT_SINGLELINE | DT_NOPREFIX;
    if (p.rightToLeft) {
        shortCutRect.left += 10;
        shortCutFormat |= DT_LEFT | DT_RTLREADING;
    } else {
        shortCutRect.right -= 10;
        shortCutFormat |= DT_RIGHT;
    }
    canvas.DrawTextEx(p.shortCut + " ", shortCutRect, shortCutFormat);
}

// Draws one vertical line per column, each lighter than the last: 3 percent per step across the
// icon column plus 5 pixels, 1 percent after that, capped at 96. Example: with r.left 0 and
// iconWidth_ 24, x=0 gets 1%, x=28 gets 85% and x=29 gets 86%.
void TMenuStyler::FillGradient(ui::TCanvas& canvas, const RECT& r, bool rightToLeft) {
    HDC dc = canvas.Handle();
    const int columns = r.right - r.left + 1;
    int percent = 0;
    for (int i = 0; i < columns; ++i) {
        const int x = rightToLeft ? r.right - 1 - i : r.left + i;
        // Fast across the icon column, slowly after it.
        const bool fast =
            rightToLeft ? (r.right - iconWidth_ + 5 < x && x < r.right) : (r.left < x && x < r.left + iconWidth_ + 5);
        percent = std::min(96, percent + (fast ? 3 : 1));
        fill(canvas, {x, r.top, x + 1, r.bottom}, LightenColor(colors_.iconBack, percent, dc));
    }
}

void TMenuStyler::DrawFlatFrame(HWND menuWindow, bool rightToLeft) {
    // Painted through the menu window's own whole-window context rather than
    // the screen's: a screen context (the desktop's) is clipped to the parts
    // of the screen no window covers on some platforms, the menu included.
    RECT window{};
    GetWindowRect(menuWindow, &window);
    RECT items = itemsArea(menuWindow);
    // Moved into window-relative coordinates, the origin of the whole-window DC.
    OffsetRect(&items, -window.left, -window.top);
    const RECT w{0, 0, window.right - window.left, window.bottom - window.top};
    WholeWindowDC frame(menuWindow);
    if (!frame.get()) return;
    // Only the frame: the items inside are left alone.
    ExcludeClipRect(frame.get(), items.left, items.top, items.right, items.bottom);
    ui::TCanvas canvas(frame.get());
    const int L = w.left, T = w.top, Rt = w.right, B = w.bottom;
    // The border stops 2 pixels short of the right and bottom edges, leaving room for the shadow
    // outlines drawn last. The two corners the shadow skips, bottom left and top right, get the
    // icon colour.
    outline(canvas, {L, T, Rt - 2, B - 2}, colors_.menuBorder);
    // Right to left the icon column lies on the right, so its lines move there. Left to right with
    // a gradient, the top band in the item colour is left out.
    if (rightToLeft) {
        outline(canvas, {L + 1, T + 1, Rt - 4, T + 3}, colors_.item);
        line(canvas, colors_.item, {{L + 2, T + 2}, {L + 2, B - 4}});
        line(canvas, colors_.iconBack, {{Rt - 4, T + 2}, {Rt - 4, B - 4}});
        line(canvas, colors_.iconBack, {{Rt - 4, T + 2}, {Rt - 3 - iconWidth_, T + 2}});
    } else {
        if (!gradient_) {
            outline(canvas, {L + 1, T + 1, Rt - 4, T + 3}, colors_.item);
            line(canvas, colors_.iconBack, {{L + 1, T + 2}, {L + 2 + iconWidth_, T + 2}});
        }
        line(canvas, colors_.iconBack, {{L + 1, T + 1}, {L + 1, B - 4}});
    }
    outline(canvas, {L + 2, B - 2, Rt, B}, colors_.menuShadow);
    outline(canvas, {Rt - 2, T + 2, Rt, B}, colors_.menuShadow);
    outline(canvas, {L, B - 2, L + 2, B}, colors_.iconBack);
    outline(canvas, {Rt - 2, T, Rt, T + 2}, colors_.iconBack);
}

}  // namespace vorn
