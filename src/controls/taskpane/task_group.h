#pragma once
// TTaskGroup: a task pane group. A header (caption, optional icon and roll
// button) over a list of clickable text items; clicking the header rolls
// the group up or down in a short animation, and the control's height always
// follows its visible items, so that groups stacked at the top of a panel
// push and pull each other.
#include <functional>
#include <memory>

#include "controls/taskpane/task_group_colors.h"
#include "controls/taskpane/task_group_items.h"
#include "controls/taskpane/task_pane_control.h"
#include "ui/actions/action.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/font.h"
#include "ui/graphics/icon.h"

namespace ui {
class TCustomImageList;
}

namespace vorn {

enum TTaskGroupRollMode { rmFixed, rmShrink };
enum TTaskGroupHitTest { htNone, htHeader, htRollButton };

// Posted to the group when an animation run ends (wParam 1 after a
// collapse, 0 after an expand), and sent to the siblings of a grouped group
// that expanded (wParam the group).
constexpr UINT WM_TASKGROUP_AFTERROLL = 0x052F;
constexpr UINT WM_TASKGROUP_GROUPEXPAND = 0x0530;

using TTaskGroupOnCollapsedChangeEvent = std::function<void(ui::TObject* sender, bool collapsing)>;
using TTaskGroupOnCanChangeEvent = std::function<void(ui::TObject* sender, TTaskGroupItem* item, bool& allowChange)>;
using TTaskGroupOnItemClickEvent = std::function<void(ui::TObject* sender, TTaskGroupItem* item)>;
using TTaskGroupOnDrawItemEvent = std::function<void(ui::TObject* sender, ui::TCanvas& canvas, const RECT& rect,
                                                     TTaskDrawState state, TTaskGroupItem* item, ui::TBitmap& bitmap)>;
using TTaskGroupOwnerDrawEvent = std::function<void(ui::TObject* sender, ui::TCanvas& canvas, RECT& rect)>;

class TCustomTaskGroup : public TTaskPaneControl {
public:
    explicit TCustomTaskGroup(ui::TComponent* owner);
    ~TCustomTaskGroup() override;

    TTaskGroupItems& Items() { return *items_; }
    void SetItems(const TTaskGroupItems& items) { items_->Assign(items); }
    const TTaskGroupVisibleItems& VisibleItems() const { return visibleItems_; }

    TTaskGroupColors& Colors() { return colors_; }
    void SetColors(const TTaskGroupColors& colors) { colors_.Assign(colors); }
    // The items' font: the group's own, apart from the font the control
    // inherits (while ParentFont, a change of the parent's font gives both
    // fonts its name and style in the group's own colour and size).
    ui::TFont& Font() { return font_; }
    const ui::TFont& Font() const { return font_; }
    void SetFont(const ui::TFont& font) { font_.Assign(font); }
    // The header's font.
    ui::TFont& HeaderFont() { return headerFont_; }
    void SetHeaderFont(const ui::TFont& font) { headerFont_.Assign(font); }

    // Rolled up: only the header shows. Setting it runs the animation; the
    // value changes when the run ends.
    bool Collapsed() const { return collapsed_; }
    void SetCollapsed(bool value);
    // Whether a roll animation is under way.
    bool Animating() const { return animating_ || runDirection_ != 0; }
    bool Grouped() const { return grouped_; }
    void SetGrouped(bool value);
    int HeaderHeight() const { return headerHeight_; }
    void SetHeaderHeight(int value);
    bool HeaderRounded() const { return headerRounded_; }
    void SetHeaderRounded(bool value);
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool value);
    ui::TColor HotTrackColor() const { return hotTrackColor_; }
    void SetHotTrackColor(ui::TColor value);
    // The group's own action: while the pointer is over an item, the group's
    // hint is the action's. Not owned; forgotten when the action goes.
    ui::TAction* Action() const { return groupAction_.Action(); }
    void SetAction(ui::TAction* action);
    // Every item that has an action takes all of that action's values again.
    void UpdateItemActions();
    // At idle time, as above.
    void UpdateActions() override;
    // Drawn at the header's left.
    const ui::TIcon& Icon() const { return icon_; }
    void SetIcon(const ui::TIcon& icon);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);
    // Images for items without a list of their own, and replacements for
    // the roll-button glyphs; neither is owned.
    ui::TCustomImageList* ImageList() const { return imageList_; }
    void SetImageList(ui::TCustomImageList* value);
    ui::TCustomImageList* RollImages() const { return rollImages_; }
    void SetRollImages(ui::TCustomImageList* value);
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool value);
    int RollDelay() const { return rollDelay_; }
    void SetRollDelay(int value);  // 1 .. 200 ms
    TTaskGroupRollMode RollMode() const { return rollMode_; }
    void SetRollMode(TTaskGroupRollMode value);
    int RollStep() const { return rollStep_; }
    void SetRollStep(int value);  // 1 .. 50 pixels
    bool ShowLinkCursor() const { return showLinkCursor_; }
    void SetShowLinkCursor(bool value) { showLinkCursor_ = value; }
    bool ShowRollButton() const { return showRollButton_; }
    void SetShowRollButton(bool value);
    bool ShowItemFrame() const { return showItemFrame_; }
    void SetShowItemFrame(bool value);
    int RoundedItemFrame() const { return roundedItemFrame_; }
    void SetRoundedItemFrame(int value);
    int TopSpace() const { return topSpace_; }
    void SetTopSpace(int value);  // negative becomes 0

    // Geometry, in client coordinates.
    RECT HeaderRect() const;
    RECT RollButtonRect() const;
    // The rectangle of visible position `index` at the current roll offset.
    RECT ItemRect(int index) const;
    // Roll button, header or nothing at the point.
    TTaskGroupHitTest HitTestAt(int x, int y) const;
    // The visible position under row y, or -1.
    int ItemIndexAt(int y) const;
    // The height that the items, the header and the roll offset give.
    int ComputedHeight() const;
    int RollOffset() const { return rollOffset_; }
    int HoverIndex() const { return hoverIndex_; }
    TTaskGroupHitTest HitZone() const { return hitTest_; }

    // Alt+letter (or a letter the focused control doesn't take): the caption's
    // "&" letter rolls the group, an item's clicks it. True when handled.
    bool DialogChar(wchar_t key) override;

    // Draws visible position `index` in `state` straight onto the window.
    void DrawItemNow(int index, TTaskDrawState state);

    TTaskGroupOnCollapsedChangeEvent BeforeCollapsedChange, OnCollapsedChange, AfterCollapsedChange;
    TTaskGroupOnCanChangeEvent OnCanChange;
    TTaskGroupOnItemClickEvent OnItemClick;
    TTaskGroupOnDrawItemEvent OnDrawItem;
    TTaskGroupOwnerDrawEvent OnDrawBackground, OnDrawHeader;

    void MouseMove(ui::TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void Click() override;
    void DblClick() override;
    void HintShowing(ui::THintInfo& info) override;
    void WndProc(ui::TMessage& message) override;
    RECT AlignArea() const override;

protected:
    void Paint() override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;
    void Unlocked() override;
    void DestroyWnd() override;
    void Resize() override;
    void Loaded() override;
    void ParentFontChanged() override;

private:
    friend class TTaskGroupItem;
    friend class TTaskGroupItems;
    // Called by the items.
    void ItemAdded(TTaskGroupItem* item);
    void ItemRemoved(TTaskGroupItem* item);
    void ItemVisibilityChanged(TTaskGroupItem* item);
    void ItemsChanged();
    void WatchImageList(ui::TCustomImageList* list);
    void WatchAllImageLists();

    void ResizeToMaxHeight();
    void SetRollOffset(int value);
    // Animation: one step of the run under way, and its end.
    void StartRun(bool collapsing);
    void RunStep();
    // Ends the run: Collapsed takes its new value; the after-roll notice is
    // posted, or given at once when the window is going.
    void FinishRun(bool postNotice = true);
    void StopRunTimer();
    void AfterRoll(bool collapsing);
    void BroadcastGroupExpand();
    TTaskDrawState ItemRestingState(int index) const;
    void ApplyCursor(ui::TCursor cursor);
    void FontsChanged();

    // Painting (task_group_paint.cpp).
    void PaintBody(RECT& rect);
    void PaintHeader(RECT& rect);
    void PaintRollButton(RECT& rect);
    void PaintCaption(RECT rect);
    void DrawItem(ui::TCanvas& canvas, int index, TTaskDrawState state);

    std::unique_ptr<TTaskGroupItems> items_;
    TTaskGroupVisibleItems visibleItems_;
    TTaskGroupColors colors_;
    ui::TFont font_;
    ui::TFont headerFont_;
    // Set while the group adjusts its fonts to the parent's.
    bool adjustingFonts_ = false;
    ui::TIcon icon_;
    ui::TBitmap headerBitmap_;
    bool collapsed_ = false;
    bool grouped_ = false;
    int headerHeight_ = 28;
    bool headerRounded_ = true;
    bool hotTrack_ = true;
    ui::TColor hotTrackColor_ = 0x00FF7C35;
    int itemHeight_ = 20;
    ui::TCustomImageList* imageList_ = nullptr;
    ui::TCustomImageList* rollImages_ = nullptr;
    bool ownerDraw_ = false;
    int rollDelay_ = 25;
    TTaskGroupRollMode rollMode_ = rmShrink;
    int rollStep_ = 3;
    bool showLinkCursor_ = true;
    bool showRollButton_ = true;
    bool showItemFrame_ = false;
    int roundedItemFrame_ = 0;
    int topSpace_ = 5;

    TTaskGroupHitTest hitTest_ = htNone;
    int hoverIndex_ = -1;
    int rollOffset_ = 20;
    bool animating_ = false;
    // The run under way: +1 expanding, -1 collapsing, 0 none.
    int runDirection_ = 0;
    bool runFinalStepDone_ = false;
    std::string savedHint_ = "|";
    ui::TActionLink groupAction_;
};

class TTaskGroup : public TCustomTaskGroup {
public:
    explicit TTaskGroup(ui::TComponent* owner);
};

}  // namespace vorn
