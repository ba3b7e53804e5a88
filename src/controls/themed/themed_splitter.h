#pragma once
// TThemedSplitter: a thin windowless bar aligned to an edge of its parent that
// the user drags to resize the neighbouring control aligned to the same edge.
// It shows a gradient face with a row of embossed grip dots and fades into a
// hover face while the pointer is over it.
#include <functional>
#include <memory>

#include "controls/themed/themed_colors.h"
#include "controls/themed/themed_drawing.h"
#include "ui/controls/win_control.h"
#include "ui/forms/timer.h"
#include "ui/graphics/bitmap.h"

namespace vorn {

class TThemedStyleManager;
class SplitterDrag;

// How a drag is shown: not at all, an inverted line, a live resize, or a
// line in a 50 % pattern.
enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };

// May the neighbour take `newSize`? The handler may change the size.
using TCanResizeEvent = std::function<void(ui::TObject* sender, int& newSize, bool& accept)>;

class TThemedSplitter : public ui::TGraphicControl {
public:
    explicit TThemedSplitter(ui::TComponent* owner);
    ~TThemedSplitter() override;

    TGradientType GradientType() const { return gradientType_; }
    void SetGradientType(TGradientType value) { setAndRebuild(gradientType_, value); }
    TGripAlign GripAlign() const { return gripAlign_; }
    void SetGripAlign(TGripAlign value) { setAndRebuild(gripAlign_, value); }
    bool ShowGrip() const { return showGrip_; }
    void SetShowGrip(bool value) { setAndRebuild(showGrip_, value); }
    bool DrawAll() const { return drawAll_; }
    void SetDrawAll(bool value) { setAndRebuild(drawAll_, value); }
    TFadeSpeed FadeSpeed() const { return fadeSpeed_; }
    void SetFadeSpeed(TFadeSpeed value) { fadeSpeed_ = value; }
    TThemedSplitterColors& Colors() { return colors_; }
    TThemedStyleManager* ThemedStyleManager() const { return styleManager_; }
    void SetThemedStyleManager(TThemedStyleManager* manager);

    // The smallest size the neighbour keeps (below it, AutoSnap collapses it).
    int MinSize() const { return minSize_; }
    void SetMinSize(int value) { minSize_ = value; }
    bool AutoSnap() const { return autoSnap_; }
    void SetAutoSnap(bool value) { autoSnap_ = value; }
    TResizeStyle ResizeStyle() const { return resizeStyle_; }
    void SetResizeStyle(TResizeStyle value) { resizeStyle_ = value; }

    TCanResizeEvent OnCanResize;
    ui::TNotifyEvent OnMoved;

    // The hover fade level, 0..100.
    int FadeLevel() const { return fadeLevel_; }
    bool FadeRunning() const { return fadeTimer_->Enabled(); }
    bool Dragging() const { return drag_ != nullptr; }
    // The control the splitter resizes: the first visible, enabled sibling
    // just outside its leading edge, or null.
    ui::TControl* FindNeighbour() const;
    // Ends a drag without resizing (Escape does this).
    void CancelDrag();

    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(ui::TWinControl* parent) override;

protected:
    void Paint() override;
    void Resize() override;
    void Loaded() override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void MouseMove(ui::TShiftState shift, int x, int y) override;
    void MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void MouseCaptureLost() override;

private:
    friend class SplitterDrag;
    template <typename T>
    void setAndRebuild(T& field, T value) {
        if (field == value) return;
        field = value;
        RebuildFaces();
    }
    void RebuildFaces();
    void DrawFace(ui::TBitmap& face, ui::TColor from, ui::TColor to, int cx, int cy);
    void FollowAlignment();
    void FadeTick();
    void StartFade(bool in);
    void FinishDrag(bool apply);
    // The pointer's position along the splitter's axis, in the parent.
    int PointerAlong(int x, int y) const;

    TGradientType gradientType_ = gtHorizontal;
    TGripAlign gripAlign_ = gaVertical;
    bool showGrip_ = true;
    bool drawAll_ = true;
    TFadeSpeed fadeSpeed_ = fsMedium;
    TThemedSplitterColors colors_;
    TThemedStyleManager* styleManager_ = nullptr;
    int minSize_ = 30;
    bool autoSnap_ = true;
    TResizeStyle resizeStyle_ = rsPattern;
    ui::TCursor alignCursor_ = ui::crHSplit;

    ui::TBitmap normalFace_, hoverFace_, work_;
    int fadeLevel_ = 0;
    bool fadingIn_ = true;
    std::unique_ptr<ui::TTimer> fadeTimer_;
    std::unique_ptr<SplitterDrag> drag_;
};

}  // namespace vorn
