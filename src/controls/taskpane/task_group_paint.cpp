// Painting of the task pane group: body, header with its dithered gradient,
// frame, rounded corners, roll button, separator and caption, then the items.
#include <algorithm>

#include "controls/taskpane/task_group.h"
#include "controls/taskpane/task_pane_drawing.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/image_list.h"

namespace vorn {

namespace {
// The band count given to BuildDitheredGradient for the header.
constexpr int kGradientBands = 32;
constexpr ui::TColor kDisabledItemColor = 0x00808080;
}  // namespace

void TCustomTaskGroup::Paint() {
    ui::TCanvas& canvas = Canvas();
    // PaintBody moves r.top below the top space and header; stepping back by headerHeight_ gives
    // the header band. For example, with topSpace_ 4 and headerHeight_ 25, the body starts at 29
    // and the header spans 4 to 29.
    RECT r = ClientRect();
    PaintBody(r);
    r.top -= headerHeight_;
    r.bottom = r.top + headerHeight_;
    PaintHeader(r);

    const int width = Width();
    // The separator is the line directly under the header, from x 1 to width - 1.
    canvas.Pen().SetColor(colors_.SeparatorColor());
    canvas.MoveTo(1, r.top + headerHeight_);
    canvas.LineTo(width - 1, r.top + headerHeight_);

    // PaintHeader already moved r.left by 22, or 38 with an icon. With an icon the caption starts
    // at 44; without one, 22 - 16 puts it at 6.
    if (!icon_.Empty()) {
        canvas.Draw(2, 1, icon_);
        r.left += 6;
    } else {
        r.left -= 16;
    }
    PaintCaption(r);

    canvas.Brush().SetColor(colors_.BodyColor());
    // A collapsed group that is not animating paints no items.
    if (collapsed_ && !Animating()) return;
    // The hot item stays hot through full repaints (the one that entering
    // the control asks for comes after the item was drawn hot).
    const TTaskGroupItem* hot = MouseInControl() ? visibleItems_.Items(hoverIndex_) : nullptr;
    for (int i = 0; i < visibleItems_.Count(); ++i)
        DrawItem(canvas, i,
                 hot && hot->Enabled() && i == hoverIndex_ ? TTaskDrawState{dsFocused} : ItemRestingState(i));
}

void TCustomTaskGroup::PaintBody(RECT& r) {
    ui::TCanvas& canvas = Canvas();
    canvas.Brush().SetStyle(ui::bsSolid);
    canvas.Brush().SetColor(colors_.BodyColor());
    // Everything above the header belongs to the panel behind the group.
    const ui::TColor parentColor = Parent() ? Parent()->Color() : Color();
    if (topSpace_ > 0) {
        canvas.Brush().SetColor(parentColor);
        // The top strip runs from r.top down to topSpace_, which is an absolute y.
        canvas.FillRect({r.left, r.top, r.right, topSpace_});
        canvas.Brush().SetColor(colors_.BodyColor());
    }
    r.top += topSpace_ + headerHeight_;
    // In owner draw, the handler gets the body rectangle below the header and nothing else is
    // drawn.
    if (ownerDraw_) {
        ui::fire(OnDrawBackground, this, canvas, r);
        return;
    }
    // The outlined body leaves the bottom row outside its rectangle; it is
    // filled first so that no stale pixels of the back buffer show there.
    canvas.FillRect(r);
    // The outline is drawn only when expanded and only when the border colour differs from the
    // fill.
    if (!collapsed_ && colors_.BodyColor() != colors_.BodyBorderColor()) {
        canvas.Pen().SetColor(colors_.BodyBorderColor());
        canvas.Rectangle(r.left, r.top, r.right, r.bottom - 1);
    }
}

void TCustomTaskGroup::PaintHeader(RECT& r) {
    ui::TCanvas& canvas = Canvas();
    const int width = Width();
    if (ownerDraw_) {
        canvas.Brush().SetColor(colors_.BorderColor());
        ui::fire(OnDrawHeader, this, canvas, r);
    } else {
        // The header bitmap is rebuilt on every paint from the current gradient colours.
        BuildDitheredGradient(width, headerHeight_, colors_.GradientFrom(), colors_.GradientTo(), kGradientBands,
                              ddLeft, true, headerBitmap_);
        if (!headerBitmap_.Empty()) canvas.Draw(0, r.top, headerBitmap_);
        canvas.Brush().SetColor(colors_.BorderColor());
        canvas.FrameRect(r);
        if (headerRounded_) {
            const ui::TColor parentColor = Parent() ? Parent()->Color() : Color();
            const ui::TColor border = colors_.BorderColor();
            // At each top corner, three outer pixels take the parent colour and one inner pixel
            // takes the border colour, which rounds the corners.
            for (POINT p : {POINT{0, r.top}, POINT{0, r.top + 1}, POINT{1, r.top}, POINT{width - 1, r.top},
                            POINT{width - 2, r.top}, POINT{width - 1, r.top + 1}})
                canvas.SetPixels(p.x, p.y, parentColor);
            canvas.SetPixels(1, r.top + 1, border);
            canvas.SetPixels(width - 2, r.top + 1, border);
        }
        // The roll button is drawn only when the group is at least 115 pixels wide.
        if (showRollButton_ && width >= 115) PaintRollButton(r);
    }
    // The caption margins are set in owner draw too; 25 is taken off the right whether or not a
    // button was drawn.
    r.left += 22;
    if (!icon_.Empty()) {
        canvas.Draw(2, 0, icon_);
        r.left += 16;
    }
    r.right -= 25;
}

void TCustomTaskGroup::PaintRollButton(RECT& r) {
    ui::TCanvas& canvas = Canvas();
    const TTaskDrawState state = DrawState();
    const bool overButton = hitTest_ == htRollButton;
    const bool hot = overButton && (state & dsHighlight);
    const bool pressed = hot && (state & dsClicked);
    if (rollImages_) {
        // The image index is 0 normal, 2 hot or 4 pressed, plus 1 when expanded; a list that is
        // too short falls back to 0 or 1. For example, expanded and pressed gives 5, and with 4
        // images that becomes 1.
        int index = pressed ? 4 : hot ? 2 : 0;
        if (!collapsed_) index += 1;
        if (index >= rollImages_->Count()) index = collapsed_ ? 0 : 1;
        const int y = r.top + (headerHeight_ - rollImages_->Height()) / 2;
        // A list still too short for the fallback index draws nothing.
        if (index < rollImages_->Count()) rollImages_->Draw(canvas, r.right - 24, y, index);
    } else {
        ui::TBitmap& glyph = RollGlyph(collapsed_ ? rgExpand : rgCollapse, pressed ? 2 : hot ? 1 : 0);
        canvas.Draw(r.right - 24, r.top + (headerHeight_ - kRollGlyphSize) / 2, glyph);
    }
    r.right -= 25;
}

void TCustomTaskGroup::PaintCaption(RECT r) {
    ui::TCanvas& canvas = Canvas();
    canvas.Brush().SetStyle(ui::bsClear);
    canvas.SetFont(headerFont_);
    // The caption takes the hot track colour only when hot tracking is on, the mouse is over some
    // part and the colour is not clNone.
    if (hotTrack_ && (DrawState() & dsHighlight) && hitTest_ != htNone && hotTrackColor_ != ui::clNone)
        canvas.Font().SetColor(hotTrackColor_);
    r.bottom = r.top + headerHeight_;
    r.right -= 3;
    canvas.DrawText(Caption(), r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    canvas.Brush().SetStyle(ui::bsSolid);
}

void TCustomTaskGroup::DrawItemNow(int index, TTaskDrawState state) {
    // Draws straight to the window outside WM_PAINT; it is skipped without a handle, while locked,
    // or for an index outside the visible list.
    if (!HandleAllocated() || IsLocked() || !visibleItems_.Items(index)) return;
    if (collapsed_ && !Animating()) return;
    ui::WindowDC dc(Handle());
    ui::TCanvas canvas(dc.get());
    DrawItem(canvas, index, state);
    // The canvas lets go of the DC before dc leaves scope.
    canvas.SetHandle(nullptr);
}

void TCustomTaskGroup::DrawItem(ui::TCanvas& canvas, int index, TTaskDrawState state) {
    TTaskGroupItem* item = visibleItems_.Items(index);
    if (!item) return;
    RECT rect = ItemRect(index);
    ui::TCustomImageList* images = item->Images();
    // An image counts only when ImageIndex lies inside the list.
    const bool hasImage = images && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count();

    if (ownerDraw_) {
        ui::TBitmap bitmap;
        // Without an image the handler gets an empty bitmap.
        if (hasImage) {
            bitmap.SetSize(images->Width(), images->Height());
            images->Draw(bitmap.Canvas(), 0, 0, item->ImageIndex());
            bitmap.SetTransparent(true);
        }
        ui::fire(OnDrawItem, this, canvas, rect, state, item, bitmap);
        return;
    }

    canvas.SetFont(Font());
    canvas.Brush().SetStyle(ui::bsSolid);
    canvas.Brush().SetColor(colors_.BodyColor());
    // Without frames, the whole rectangle is cleared to the body colour first.
    if (!showItemFrame_) canvas.FillRect(rect);

    auto framed = [&](ui::TColor fill, ui::TColor frame) {
        if (!showItemFrame_) return;
        canvas.Brush().SetColor(fill);
        if (roundedItemFrame_ >= 1) {
            DrawRoundedFrame(canvas, rect, frame, roundedItemFrame_);
        } else {
            canvas.FillRect(rect);
            DrawFrame3D(canvas, rect, frame, frame);
        }
    };
    // A disabled item gets grey text; the extra fill is needed only with frames, since otherwise
    // the rectangle was already cleared.
    if (!item->Enabled()) {
        if (showItemFrame_) canvas.FillRect(rect);
        canvas.Font().SetColor(kDisabledItemColor);
    } else if (state & dsFocused) {
        if (hotTrack_) {
            if (hotTrackColor_ != ui::clNone) canvas.Font().SetColor(hotTrackColor_);
            canvas.Font().SetStyle(canvas.Font().Style() | ui::fsUnderline);
        }
        framed(colors_.FocusedColor(), colors_.FocusedFrameColor());
    } else if (!(state & dsClicked)) {
        canvas.Brush().SetColor(colors_.BodyColor());
        canvas.FillRect(rect);
    } else {
        if (showItemFrame_) framed(colors_.CheckedColor(), colors_.CheckedFrameColor());
    }

    // An item with images but no picture of its own (ImageIndex -1) keeps
    // its text in line with its siblings' texts.
    if (images) {
        if (hasImage)
            images->Draw(canvas, rect.left + 1, rect.top + (itemHeight_ - images->Height()) / 2, item->ImageIndex(),
                         item->Enabled());
        rect.left += images->Width() + 4;
    } else {
        rect.left += 4;
    }

    std::string text = item->Caption();
    // An empty caption in a group without child controls shows a placeholder with the collection
    // index; for example, the third item shows "(untitled 2)".
    if (text.empty() && ControlCount() == 0) text = ui::Format("(%s %d)", "untitled", item->Index());
    canvas.Brush().SetStyle(ui::bsClear);
    canvas.DrawText(text, rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    canvas.Brush().SetStyle(ui::bsSolid);
}

}  // namespace vorn
