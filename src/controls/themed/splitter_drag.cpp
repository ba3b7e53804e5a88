/*
 * Runs one splitter drag from start to finish. The constructor records the neighbour's size,
 * computes the largest size allowed and opens a cached DC on the parent for the line (rsLine and
 * rsPattern only). It also hooks the focused window so Escape cancels, then shows the line. MoveTo
 * clamps each pointer position, offers the result to OnCanResize and redraws the line by inverting
 * it twice. rsUpdate resizes the neighbour live as the pointer moves. Apply or Cancel ends the
 * drag, and the destructor erases the line and releases the DC.
 */
#include "controls/themed/splitter_drag.h"

#include <algorithm>

#include "controls/themed/themed_splitter.h"

namespace vorn {

namespace {

// A brush of alternating black and white pixels: inverting with it shows a
// half-tone line over anything and erases it when done again.
ui::UniqueBrush halftoneBrush() {
    static const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    // The monochrome bitmap is needed only to build the brush and is released when the function
    // returns.
    ui::UniqueBitmap bits(CreateBitmap(8, 8, 1, 1, rows));
    return ui::UniqueBrush(CreatePatternBrush(bits.get()));
}

}  // namespace

int SplitterDrag::ExtentOf(const ui::TControl& control, ui::TAlign align) {
    // Left and right alignment work on width; every other alignment uses height.
    return align == ui::alLeft || align == ui::alRight ? control.Width() : control.Height();
}

SplitterDrag::SplitterDrag(TThemedSplitter& splitter, ui::TControl& neighbour, int along)
    : splitter_(splitter),
      neighbour_(neighbour),
      align_(splitter.Align()),
      downAt_(along),
      oldSize_(ExtentOf(neighbour, splitter.Align())),
      newSize_(oldSize_) {
    ComputeMaxSize();
    // The splitter must have a parent when a drag starts.
    parentWindow_ = splitter.Parent()->Handle();
    if (splitter.ResizeStyle() == rsLine || splitter.ResizeStyle() == rsPattern) {
        // With other resize styles lineDc_ stays null, so ToggleLine does nothing.
        lineDc_ = GetDCEx(parentWindow_, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
        if (splitter.ResizeStyle() == rsPattern) pattern_ = halftoneBrush();
    }
    // Escape cancels the drag, wherever the keyboard focus is.
    if (HWND focus = GetFocus()) {
        escapeHook_ =
            std::make_unique<ui::TWindowHook>(focus, [this](HWND, UINT message, WPARAM key, LPARAM, LRESULT& result) {
                if (message != WM_KEYDOWN || key != VK_ESCAPE) return false;
                result = 0;
                splitter_.CancelDrag();
                return true;
            });
    }
    // split_ is still 0, so the first line covers the splitter where it stands.
    ToggleLine();
}

SplitterDrag::~SplitterDrag() {
    if (lineShown_) ToggleLine();
    if (lineDc_) ReleaseDC(parentWindow_, lineDc_);
}

bool SplitterDrag::Horizontal() const { return align_ == ui::alLeft || align_ == ui::alRight; }

void SplitterDrag::ComputeMaxSize() {
    ui::TWinControl& parent = *splitter_.Parent();
    const RECT client = parent.ClientRect();
    // Starts from the client extent minus MinSize, then subtracts every visible control aligned on
    // the same axis, the neighbour included. For example, take a client 500 wide, MinSize 30, and
    // only the neighbour (100) and the splitter (3) aligned left or right. Then size = 500 - 30 -
    // 103 = 367 and maxSize_ = 467.
    int size = (Horizontal() ? client.right - client.left : client.bottom - client.top) - splitter_.MinSize();
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const ui::TControl& c = *parent.Controls(i);
        if (!c.Visible()) continue;
        const ui::TAlign a = c.Align();
        const bool sameAxis =
            Horizontal() ? (a == ui::alLeft || a == ui::alRight) : (a == ui::alTop || a == ui::alBottom);
        if (sameAxis) size -= ExtentOf(c, align_);
    }
    maxSize_ = size + oldSize_;
}

void SplitterDrag::MoveTo(int along) {
    if (cancelled_) return;
    int travel = along - downAt_;
    // For right and bottom alignment, moving the pointer toward the near edge grows the neighbour,
    // so the sign flips.
    if (align_ == ui::alRight || align_ == ui::alBottom) travel = -travel;
    int size =
        std::clamp(oldSize_ + travel, std::min(splitter_.MinSize(), maxSize_), std::max(splitter_.MinSize(), maxSize_));
    int split = size - oldSize_;
    // split_ is the line's offset from the splitter in screen direction, so it flips back for
    // right and bottom.
    if (align_ == ui::alRight || align_ == ui::alBottom) split = -split;
    bool accept = true;
    ui::fire(splitter_.OnCanResize, &splitter_, size, accept);
    // If the handler clears accept, the line, newSize_ and split_ all stay as they were.
    if (!accept) return;
    // The snap to 0 comes after OnCanResize, so the handler sees the clamped size, not 0.
    if (size <= splitter_.MinSize() && splitter_.AutoSnap()) size = 0;
    // The old line is erased before split_ changes, because inverting the same rectangle again is
    // what removes it.
    if (lineShown_) ToggleLine();
    newSize_ = size;
    split_ = split;
    if (splitter_.ResizeStyle() == rsUpdate) ApplySize(newSize_);
    ToggleLine();
}

void SplitterDrag::ToggleLine() {
    if (!lineDc_) return;
    RECT r = splitter_.BoundsRect();
    OffsetRect(&r, Horizontal() ? split_ : 0, Horizontal() ? 0 : split_);
    if (pattern_) {
        ui::SelectGuard select(lineDc_, pattern_.get());
        PatBlt(lineDc_, r.left, r.top, r.right - r.left, r.bottom - r.top, PATINVERT);
    } else {
        PatBlt(lineDc_, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
    }
    // Two PATINVERT or DSTINVERT passes over the same rectangle restore the original pixels, so
    // this flag records which state the screen is in.
    lineShown_ = !lineShown_;
}

void SplitterDrag::Apply() {
    if (cancelled_) return;
    if (lineShown_) ToggleLine();
    ApplySize(newSize_);
}

void SplitterDrag::Cancel() {
    // A second Cancel does nothing.
    if (cancelled_) return;
    cancelled_ = true;
    if (lineShown_) ToggleLine();
    // A live resize already moved the neighbour: put it back.
    if (splitter_.ResizeStyle() == rsUpdate) ApplySize(oldSize_);
}

void SplitterDrag::ApplySize(int size) {
    ui::TControl& c = neighbour_;
    ui::TWinControl& parent = *splitter_.Parent();
    switch (align_) {
        case ui::alLeft:
            // For left and top alignment the near edge stays in place, so setting width or height
            // is enough.
            c.SetWidth(size);
            break;
        case ui::alTop:
            c.SetHeight(size);
            break;
        case ui::alRight:
        case ui::alBottom: {
            // Moving the far edge: keep the outer edge where it is, so place and
            // size change together before the parent realigns.
            parent.DisableAlign();
            if (align_ == ui::alRight)
                c.SetBounds(c.Left() + c.Width() - size, c.Top(), size, c.Height());
            else
                c.SetBounds(c.Left(), c.Top() + c.Height() - size, c.Width(), size);
            parent.EnableAlign();
            break;
        }
        // Other alignments leave the neighbour unchanged.
        default:
            break;
    }
}

}  // namespace vorn
