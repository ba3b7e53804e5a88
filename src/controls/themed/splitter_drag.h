#pragma once
// One drag of a splitter: the neighbour it resizes, the size limits, the
// line that shows the new edge on the parent (drawn and erased by
// inversion), Escape to cancel, and applying the size at the end.
#include <windows.h>

#include <memory>

#include "ui/controls/win_control.h"
#include "ui/graphics/gdi_handles.h"

namespace vorn {

class TThemedSplitter;

class SplitterDrag {
public:
    // Starts at the pointer position `along` (the parent's coordinate on the
    // splitter's axis) and shows the line.
    SplitterDrag(TThemedSplitter& splitter, ui::TControl& neighbour, int along);
    // Erases the line and lets go of the device context and the key hook.
    ~SplitterDrag();
    SplitterDrag(const SplitterDrag&) = delete;
    SplitterDrag& operator=(const SplitterDrag&) = delete;

    // The pointer moved to `along`: the size it asks for, limited, and
    // offered to OnCanResize.
    void MoveTo(int along);
    // Gives the neighbour its new size (nothing after Cancel).
    void Apply();
    // Erases the line; the neighbour keeps its size and further moves are
    // ignored. The session itself ends at the button's release.
    void Cancel();
    bool Cancelled() const { return cancelled_; }

    int NewSize() const { return newSize_; }
    int MaxSize() const { return maxSize_; }
    ui::TControl& Neighbour() const { return neighbour_; }

    // The extent of a control along a splitter's axis.
    static int ExtentOf(const ui::TControl& control, ui::TAlign align);

private:
    bool Horizontal() const;  // the splitter moves left-right
    void ComputeMaxSize();
    void ToggleLine();
    void ApplySize(int size);

    TThemedSplitter& splitter_;
    ui::TControl& neighbour_;
    ui::TAlign align_;
    int downAt_;
    int oldSize_;
    int newSize_;
    int maxSize_ = 0;
    int split_ = 0;
    bool lineShown_ = false;
    bool cancelled_ = false;
    HWND parentWindow_ = nullptr;
    HDC lineDc_ = nullptr;
    ui::UniqueBrush pattern_;
    std::unique_ptr<ui::TWindowHook> escapeHook_;
};

}  // namespace vorn
