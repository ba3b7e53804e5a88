/*
 * Keeps the group's list of visible items, sizes the control to them, runs the timer-driven roll
 * animation, and handles mouse, keyboard and hint input over the header and item rows. Items
 * report additions, removals and visibility changes, which update visibleItems_ and call
 * ResizeToMaxHeight. ComputedHeight uses rollOffset_ as the height of each row, so an animation
 * only has to step rollOffset_ between 0 and itemHeight_ for the control to shrink or grow.
 * SetCollapsed calls StartRun, each WM_TIMER tick calls RunStep until the goal is reached, and
 * FinishRun then sets collapsed_ and posts WM_TASKGROUP_AFTERROLL. When a grouped group expands,
 * it sends WM_TASKGROUP_GROUPEXPAND to its siblings so that other grouped groups collapse.
 */
#include "controls/taskpane/task_group.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "controls/taskpane/task_group_item_action_link.h"
#include "controls/taskpane/task_pane_drawing.h"
#include "ui/actions/action.h"
#include "ui/controls/hint_info.h"
#include "ui/core/text.h"
#include "ui/graphics/image_list.h"
#include "ui/graphics/image_list_link.h"

namespace vorn {

namespace {
// The animation's timer on the group's own window.
constexpr UINT_PTR kRollTimer = 1;
}  // namespace

TCustomTaskGroup::TCustomTaskGroup(ui::TComponent* owner)
    : TTaskPaneControl(owner), items_(std::make_unique<TTaskGroupItems>(this)) {
    SetRedrawTriggers(rfCaptionChanged | rfMouseEnter | rfMouseLeave);
    font_.SetColor(0x00840000);
    font_.SetSize(8);
    headerFont_.SetColor(0x00840000);
    headerFont_.SetSize(8);
    headerFont_.SetStyle(ui::fsBold);
    // Font changes go through FontsChanged, which turns ParentFont off unless the change came from
    // ParentFontChanged or from loading.
    font_.OnChange = [this](ui::TObject*) { FontsChanged(); };
    headerFont_.OnChange = [this](ui::TObject*) { FontsChanged(); };
    colors_.OnChange = [this](ui::TObject*) { InternalRedraw(); };
    // The group starts expanded, so each row counts a full itemHeight_ in ComputedHeight.
    rollOffset_ = itemHeight_;
    SetBounds(0, 0, 153, 46);
}

// The timer is killed first, while the handle can still exist. The items are then destroyed here,
// while visibleItems_ and the other members declared after items_ still exist; left to member
// destruction, items_ would go last.
TCustomTaskGroup::~TCustomTaskGroup() {
    StopRunTimer();
    ui::LinkImageList(this, imageList_, nullptr, nullptr);
    ui::LinkImageList(this, rollImages_, nullptr, nullptr);
    items_.reset();
}

// --- items ---

void TCustomTaskGroup::ItemAdded(TTaskGroupItem* item) {
    // Only visible items enter visibleItems_. The height is fixed before ItemsChanged sorts and
    // redraws.
    if (item->Visible()) visibleItems_.Add(item);
    ResizeToMaxHeight();
    ItemsChanged();
}

void TCustomTaskGroup::ItemRemoved(TTaskGroupItem* item) {
    // The item's image list stays watched: other items may show it too, and a
    // notice about a list nobody uses any more does no harm.
    visibleItems_.Delete(item);
    // Positions shift after a removal, so the old hover index could name a different item.
    hoverIndex_ = -1;
    ResizeToMaxHeight();
}

void TCustomTaskGroup::ItemVisibilityChanged(TTaskGroupItem* item) {
    if (item->Visible())
        visibleItems_.Add(item);
    else
        visibleItems_.Delete(item);
    hoverIndex_ = -1;
    ResizeToMaxHeight();
    InternalRedraw();
}

void TCustomTaskGroup::ItemsChanged() {
    visibleItems_.Sort();
    InternalRedraw();
}

// FreeNotification makes Notification receive opRemove when the list is destroyed.
void TCustomTaskGroup::WatchImageList(ui::TCustomImageList* list) {
    if (list) list->FreeNotification(this);
}

void TCustomTaskGroup::Notification(ui::TComponent* component, ui::TOperation operation) {
    TTaskPaneControl::Notification(component, operation);
    if (operation != ui::opRemove) return;
    ui::ForgetImageList(component, imageList_);
    ui::ForgetImageList(component, rollImages_);
    // items_ is null once the destructor has reset it; later notices only clear the group's own
    // pointers.
    if (!items_) return;
    for (int i = 0; i < items_->Count(); ++i) {
        TTaskGroupItem* item = items_->Items(i);
        if (item->imageList_ == component) item->imageList_ = nullptr;
    }
    InternalRedraw();
}

// --- fonts ---

void TCustomTaskGroup::FontsChanged() {
    // adjustingFonts_ is set while ParentFontChanged edits the fonts; without that check, those
    // edits would switch ParentFont off at once.
    if (!adjustingFonts_ && !Loading()) SetParentFont(false);
    InternalRedraw();
}

void TCustomTaskGroup::ParentFontChanged() {
    TTaskPaneControl::ParentFontChanged();
    if (!ParentFont() || !Parent()) return;
    constexpr ui::TColor kParentFollowingColor = 0x00E75100;
    const ui::TFont& parentFont = Parent()->Font();
    // Both fonts take the parent's name and a fixed colour and size 8. The item font also takes
    // the parent's style, while the header font stays bold.
    adjustingFonts_ = true;
    font_.BeginUpdate();
    font_.SetColor(kParentFollowingColor);
    font_.SetName(parentFont.Name());
    font_.SetStyle(parentFont.Style());
    font_.SetSize(8);
    font_.EndUpdate();
    headerFont_.BeginUpdate();
    headerFont_.SetColor(kParentFollowingColor);
    headerFont_.SetName(parentFont.Name());
    headerFont_.SetSize(8);
    headerFont_.SetStyle(ui::fsBold);
    headerFont_.EndUpdate();
    adjustingFonts_ = false;
}

// --- layout ---

int TCustomTaskGroup::ComputedHeight() const {
    // Example with 3 visible rows, rollOffset_ 20, headerHeight_ 28 and topSpace_ 5, at rest and
    // expanded: 60+28+15 = 103, no trim, 103+5-5 = 103. Collapsed at rest: rollOffset_ 0 gives 43,
    // the 8-pixel trim gives 35, and the result is 35.
    const int n = visibleItems_.Count();
    int h = n * rollOffset_ + headerHeight_ + 15;
    // animating_ stays true for a whole run while collapsed_ still holds the old value. The trim
    // therefore applies during a collapse run and at rest when collapsed, not during an expand
    // run. It also applies whenever there are no rows.
    if ((animating_ && !collapsed_) || (!animating_ && collapsed_) || n == 0) h -= 8;
    return h + topSpace_ - 5;
}

void TCustomTaskGroup::ResizeToMaxHeight() {
    // Nothing is done while locked; Unlocked catches up.
    if (IsLocked()) return;
    const int height = ComputedHeight();
    if (height != Height()) SetHeight(height);
}

void TCustomTaskGroup::Unlocked() { ResizeToMaxHeight(); }

void TCustomTaskGroup::Resize() {
    TTaskPaneControl::Resize();
    // The height belongs to the items: a layout that stretches the group
    // (anchors, constraints) is undone.
    if (Height() != ComputedHeight() && !IsLocked()) ResizeToMaxHeight();
}

void TCustomTaskGroup::Loaded() {
    TTaskPaneControl::Loaded();
    ResizeToMaxHeight();
}

RECT TCustomTaskGroup::HeaderRect() const { return {0, topSpace_, Width(), topSpace_ + headerHeight_}; }

// The button sits 24 pixels in from the right edge and is centred in the header. Example: with a
// 16-pixel glyph, headerHeight_ 28 and topSpace_ 5, top = 5 + 6 = 11.
RECT TCustomTaskGroup::RollButtonRect() const {
    const int rw = rollImages_ ? rollImages_->Width() : kRollGlyphSize;
    const int rh = rollImages_ ? rollImages_->Height() : kRollGlyphSize;
    const int left = Width() - 24;
    const int top = topSpace_ + (headerHeight_ - rh) / 2;
    return {left, top, left + rw, top + rh};
}

RECT TCustomTaskGroup::ItemRect(int index) const {
    // In rmShrink the rows move with the roll offset, so they slide together during a run; rmFixed
    // keeps itemHeight_ spacing. Example: index 2 at rest expanded gives top = 28+5+6+40 = 79.
    const int step = rollMode_ == rmShrink ? rollOffset_ : itemHeight_;
    const int top = headerHeight_ + topSpace_ + 6 + index * step;
    return {3, top, Width() - 3, top + itemHeight_};
}

TTaskGroupHitTest TCustomTaskGroup::HitTestAt(int x, int y) const {
    const POINT p{x, y};
    const RECT roll = RollButtonRect();
    // The roll button lies inside the header's rectangle, so it is tested first.
    if (PtInRect(&roll, p)) return htRollButton;
    const RECT header = HeaderRect();
    if (PtInRect(&header, p)) return htHeader;
    return htNone;
}

int TCustomTaskGroup::ItemIndexAt(int y) const {
    // This uses itemHeight_ even during a run, and a top one pixel below ItemRect's. Example: y =
    // 60 gives top 40 and index (60-40)/20 = 1. The itemHeight_ check avoids dividing by zero.
    const int top = headerHeight_ + topSpace_ + 7;
    if (y < top || y > Height() - 4 || itemHeight_ <= 0) return -1;
    const int index = (y - top) / itemHeight_;
    return index < visibleItems_.Count() ? index : -1;
}

RECT TCustomTaskGroup::AlignArea() const {
    RECT area = ClientRect();
    // The area starts below the header; the inset then moves the top down 4 more pixels and trims
    // each side by 4.
    area.top += headerHeight_ + 4;
    InflateRect(&area, -4, -4);
    return area;
}

// --- property setters ---

void TCustomTaskGroup::SetCollapsed(bool value) {
    if (collapsed_ == value) return;
    // With no parent, or while loading, there is no run: the offset jumps straight to its goal.
    if (Loading() || !Parent()) {
        collapsed_ = value;
        animating_ = true;
        SetRollOffset(value ? 0 : itemHeight_);
        animating_ = false;
        // The height computed during the change is that of a run under way;
        // the group at rest has its own.
        ResizeToMaxHeight();
        if (grouped_ && !value) BroadcastGroupExpand();
        InternalRedraw();
        return;
    }
    // Before and OnCollapsedChange fire while collapsed_ still holds the old value;
    // AfterCollapsedChange comes from AfterRoll when the run ends.
    ui::fire(BeforeCollapsedChange, this, value);
    StartRun(value);
    ui::fire(OnCollapsedChange, this, value);
}

void TCustomTaskGroup::SetGrouped(bool value) {
    if (grouped_ == value) return;
    grouped_ = value;
    // Turning Grouped on rolls up an expanded group.
    if (grouped_ && !collapsed_) SetCollapsed(true);
}

void TCustomTaskGroup::SetHeaderHeight(int value) {
    if (headerHeight_ == value) return;
    headerHeight_ = value;
    ResizeToMaxHeight();
    InternalRedraw();
}

void TCustomTaskGroup::SetHeaderRounded(bool value) {
    if (headerRounded_ == value) return;
    headerRounded_ = value;
    InternalRedraw();
}

void TCustomTaskGroup::SetAction(ui::TAction* action) { groupAction_.SetAction(action); }

void TCustomTaskGroup::UpdateItemActions() {
    for (int i = 0; i < items_->Count(); ++i) {
        TTaskGroupItem* item = items_->Items(i);
        // Only items that have both an action link and an action take its values again.
        if (item->actionLink_ && item->Action()) item->actionLink_->ApplyAll(false);
    }
}

void TCustomTaskGroup::UpdateActions() {
    UpdateItemActions();
    TTaskPaneControl::UpdateActions();
}

void TCustomTaskGroup::SetIcon(const ui::TIcon& icon) {
    icon_.Assign(icon);
    InternalRedraw();
}

void TCustomTaskGroup::SetHotTrack(bool value) {
    if (hotTrack_ == value) return;
    hotTrack_ = value;
    if (!Loading()) InternalRedraw();
}

void TCustomTaskGroup::SetHotTrackColor(ui::TColor value) {
    if (hotTrackColor_ == value) return;
    hotTrackColor_ = value;
    InternalRedraw();
}

void TCustomTaskGroup::SetItemHeight(int value) {
    // A negative height would give a roll run a goal it can never reach.
    value = std::max(0, value);
    if (itemHeight_ == value) return;
    itemHeight_ = value;
    // While collapsed, the offset stays 0; the new height shows on the next expand.
    if (!collapsed_) SetRollOffset(value);
    InternalRedraw();
}

void TCustomTaskGroup::SetImageList(ui::TCustomImageList* value) {
    if (!ui::LinkImageList(this, imageList_, value, [this] { InternalRedraw(); })) return;
    WatchAllImageLists();
    InternalRedraw();
}

void TCustomTaskGroup::SetRollImages(ui::TCustomImageList* value) {
    if (!ui::LinkImageList(this, rollImages_, value, [this] { InternalRedraw(); })) return;
    WatchAllImageLists();
    InternalRedraw();
}

void TCustomTaskGroup::WatchAllImageLists() {
    // Letting go of one list ends the destruction notice for every use of
    // it; the other references to it ask again.
    WatchImageList(imageList_);
    WatchImageList(rollImages_);
    for (int i = 0; i < items_->Count(); ++i) WatchImageList(items_->Items(i)->ImageList());
}

void TCustomTaskGroup::SetOwnerDraw(bool value) {
    if (ownerDraw_ == value) return;
    ownerDraw_ = value;
    Invalidate();
}

// Example: 0 becomes 1 and 500 becomes 200.
void TCustomTaskGroup::SetRollDelay(int value) { rollDelay_ = std::clamp(value, 1, 200); }

void TCustomTaskGroup::SetRollMode(TTaskGroupRollMode value) {
    if (rollMode_ == value) return;
    rollMode_ = value;
    InternalRedraw();
}

void TCustomTaskGroup::SetRollStep(int value) { rollStep_ = std::clamp(value, 1, 50); }

void TCustomTaskGroup::SetShowRollButton(bool value) {
    if (showRollButton_ == value) return;
    showRollButton_ = value;
    InternalRedraw();
}

void TCustomTaskGroup::SetShowItemFrame(bool value) {
    if (showItemFrame_ == value) return;
    showItemFrame_ = value;
    InternalRedraw();
}

void TCustomTaskGroup::SetRoundedItemFrame(int value) {
    if (roundedItemFrame_ == value) return;
    roundedItemFrame_ = value;
    InternalRedraw();
}

void TCustomTaskGroup::SetTopSpace(int value) {
    value = std::max(0, value);
    if (topSpace_ == value) return;
    topSpace_ = value;
    ResizeToMaxHeight();
    InternalRedraw();
}

// --- animation ---

void TCustomTaskGroup::SetRollOffset(int value) {
    // Each step of a run changes the height and repaints, so the resize is what the animation
    // shows.
    if (rollOffset_ == value) return;
    rollOffset_ = value;
    ResizeToMaxHeight();
    InternalRedraw();
}

void TCustomTaskGroup::StartRun(bool collapsing) {
    // Collapsed changes only when a run ends, so a second request arrives in
    // the direction of the run under way: it joins that run rather than
    // stepping the offset a second time.
    const bool running = runDirection_ != 0;
    runDirection_ = collapsing ? -1 : 1;
    if (running) return;
    // SetTimer returns 0 on failure; the run then completes at once at its goal.
    if (SetTimer(Handle(), kRollTimer, static_cast<UINT>(rollDelay_), nullptr) == 0) {
        SetRollOffset(collapsing ? 0 : itemHeight_);
        FinishRun();
        return;
    }
    // The first step is taken now rather than one delay later.
    RunStep();
}

void TCustomTaskGroup::RunStep() {
    animating_ = true;
    // Example expanding from 0 with rollStep_ 3 and itemHeight_ 20: the offset goes 3, 6, … 18,
    // then 21 clamped to 20, which equals the target. The next tick then calls FinishRun, so the
    // final frame stays up for one delay.
    const int target = runDirection_ < 0 ? 0 : std::max(0, itemHeight_);
    const int next = std::clamp(rollOffset_ + runDirection_ * rollStep_, 0, std::max(0, itemHeight_));
    SetRollOffset(next);
    runFinalStepDone_ = next == target;
}

void TCustomTaskGroup::FinishRun(bool postNotice) {
    StopRunTimer();
    const bool collapsing = runDirection_ < 0;
    animating_ = false;
    runDirection_ = 0;
    runFinalStepDone_ = false;
    // The direction of the run is what decides the new Collapsed value.
    collapsed_ = collapsing;
    InternalRedraw();
    // The notice is posted, so AfterCollapsedChange runs after the current timer message has
    // returned.
    if (postNotice && HandleAllocated())
        PostMessageW(Handle(), WM_TASKGROUP_AFTERROLL, collapsing ? 1 : 0, 0);
    else
        AfterRoll(collapsing);
}

void TCustomTaskGroup::DestroyWnd() {
    // The run's timer goes with the window: the run ends here, at its goal.
    if (runDirection_ != 0) {
        SetRollOffset(runDirection_ < 0 ? 0 : itemHeight_);
        // The window is going, so no message could arrive and the notice is given directly.
        FinishRun(false);
    }
    TTaskPaneControl::DestroyWnd();
}

void TCustomTaskGroup::StopRunTimer() {
    if (HandleAllocated()) KillTimer(Handle(), kRollTimer);
}

void TCustomTaskGroup::AfterRoll(bool collapsing) {
    ui::fire(AfterCollapsedChange, this, collapsing);
    if (grouped_ && !collapsed_) BroadcastGroupExpand();
}

void TCustomTaskGroup::BroadcastGroupExpand() {
    ui::TWinControl* parent = Parent();
    if (!parent) return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        // Only windowed controls with a handle receive the message. The sender is among them, and
        // WndProc ignores it by comparing wParam. SendMessageW handles each sibling before moving
        // on to the next.
        auto* sibling = dynamic_cast<ui::TWinControl*>(parent->Controls(i));
        if (sibling && sibling->HandleAllocated())
            SendMessageW(sibling->Handle(), WM_TASKGROUP_GROUPEXPAND, reinterpret_cast<WPARAM>(this), 0);
    }
}

void TCustomTaskGroup::WndProc(ui::TMessage& message) {
    switch (message.Msg) {
        case WM_TIMER:
            if (message.WParam != kRollTimer) break;
            // A tick that arrives after the run ended only stops the timer.
            if (runDirection_ == 0)
                StopRunTimer();
            else if (runFinalStepDone_)
                FinishRun();
            else
                RunStep();
            message.Result = 0;
            return;
        case WM_TASKGROUP_AFTERROLL:
            AfterRoll(message.WParam != 0);
            message.Result = 0;
            return;
        case WM_TASKGROUP_GROUPEXPAND:
            // wParam is only compared with this, never dereferenced. Groups that are not grouped
            // ignore the message.
            if (grouped_ && reinterpret_cast<TCustomTaskGroup*>(message.WParam) != this) SetCollapsed(true);
            message.Result = 0;
            return;
        default:
            break;
    }
    TTaskPaneControl::WndProc(message);
}

// --- mouse ---

TTaskDrawState TCustomTaskGroup::ItemRestingState(int index) const {
    const TTaskGroupItem* item = visibleItems_.Items(index);
    // A checked item rests with the clicked look; any other item, or a null one, gets state 0.
    return item && item->Checked() ? TTaskDrawState{dsClicked} : TTaskDrawState{0};
}

void TCustomTaskGroup::ApplyCursor(ui::TCursor cursor) {
    SetCursor(cursor);
    // When the pointer is inside, the system cursor is set at once as well. crDefault is shown as
    // the arrow.
    if (MouseInControl()) ::SetCursor(ui::CursorHandle(cursor == ui::crDefault ? ui::crArrow : cursor));
}

void TCustomTaskGroup::MouseMove(ui::TShiftState shift, int x, int y) {
    const TTaskGroupHitTest zone = HitTestAt(x, y);
    // The header is repainted only when the zone under the pointer changes.
    if (zone != hitTest_) {
        hitTest_ = zone;
        if (HandleAllocated()) {
            const RECT header = HeaderRect();
            InvalidateRect(Handle(), &header, FALSE);
        }
        if (showLinkCursor_) ApplyCursor(zone != htNone ? ui::crHandPoint : ui::crDefault);
    }

    const int position = ItemIndexAt(y);
    if (position < 0) {
        // "|" in savedHint_ means no hint is saved. Entering a row saves the control's own hint,
        // and leaving the rows restores it.
        if (savedHint_ != "|") SetHint(savedHint_);
        savedHint_ = "|";
    } else {
        if (savedHint_ == "|") savedHint_ = Hint();
        const ui::TAction* own = groupAction_.Action();
        // The group's action, when set, supplies the hint for every row.
        SetHint(own ? own->Hint() : visibleItems_.Items(position)->Hint());
    }

    if (position != hoverIndex_) {
        // The row being left returns to its resting look, so a checked row keeps dsClicked.
        if (hoverIndex_ >= 0) DrawItemNow(hoverIndex_, ItemRestingState(hoverIndex_));
        hoverIndex_ = position;
        const TTaskGroupItem* item = visibleItems_.Items(position);
        // Leaving an item for the header keeps the header's link cursor.
        ui::TCursor cursor = hitTest_ != htNone ? ui::crHandPoint : ui::crDefault;
        if (item && item->Enabled()) {
            DrawItemNow(position, dsFocused);
            cursor = ui::crHandPoint;
        }
        if (showLinkCursor_) ApplyCursor(cursor);
    }
    TTaskPaneControl::MouseMove(shift, x, y);
}

void TCustomTaskGroup::MouseEnter() {
    TTaskPaneControl::MouseEnter();
    // On re-entry, the remembered hover row is drawn focused again.
    if (visibleItems_.Items(hoverIndex_)) DrawItemNow(hoverIndex_, dsFocused);
}

void TCustomTaskGroup::MouseLeave() {
    TTaskPaneControl::MouseLeave();
    const TTaskGroupItem* item = visibleItems_.Items(hoverIndex_);
    // A checked row keeps its clicked look when the pointer leaves.
    if (item && !item->Checked()) DrawItemNow(hoverIndex_, 0);
}

void TCustomTaskGroup::MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    TTaskPaneControl::MouseDown(button, shift, x, y);
    if (button == ui::mbLeft && hitTest_ == htRollButton && HandleAllocated()) {
        const RECT roll = RollButtonRect();
        InvalidateRect(Handle(), &roll, FALSE);
    }
}

void TCustomTaskGroup::Click() {
    // A click in the header or on the roll button rolls the group only while the roll button is
    // shown. The item check below then uses hoverIndex_.
    if (showRollButton_ && hitTest_ != htNone) SetCollapsed(!collapsed_);
    TTaskGroupItem* item = visibleItems_.Items(hoverIndex_);
    if (!item || !item->Enabled()) {
        TTaskPaneControl::Click();
        return;
    }
    // A handler may clear the items, and with them this item: nothing
    // further touches it once it is gone.
    const std::weak_ptr<int> alive = item->LifeToken();
    bool allowChange = true;
    const auto canChange = OnCanChange;
    ui::fire(canChange, this, item, allowChange);
    // OnCanChange may veto the click by clearing allowChange.
    if (!allowChange || alive.expired()) return;
    if (item->AutoCheck() && !item->ActionGovernsAutoCheck()) item->SetChecked(!item->Checked());
    if (item->Checked())
        AddDrawState(dsClicked);
    else
        RemoveDrawState(dsClicked);
    // This is decided before the handlers run, so handlers that change during them do not alter
    // whether the base Click runs.
    const bool handled = static_cast<bool>(OnItemClick) || static_cast<bool>(item->OnClick);
    // Copies: a handler may replace itself.
    const auto itemClick = OnItemClick;
    const auto click = item->OnClick;
    ui::fire(itemClick, this, item);
    if (!alive.expired()) ui::fire(click, item->ClickSender());
    // This does nothing if the group is already expanded.
    SetCollapsed(false);
    InternalRedraw();
    if (!handled) TTaskPaneControl::Click();
}

void TCustomTaskGroup::DblClick() {
    if (TTaskGroupItem* item = visibleItems_.Items(hoverIndex_); item && item->Enabled()) {
        const auto dblClick = item->OnDblClick;
        ui::fire(dblClick, item);
    }
    TTaskPaneControl::DblClick();
}

bool TCustomTaskGroup::DialogChar(wchar_t key) {
    // A group that cannot take focus answers no accelerator. A collapsed group answers only its
    // caption's.
    if (!CanFocus()) return false;
    if (ui::IsAccelerator(key, Caption())) {
        SetCollapsed(!collapsed_);
        return true;
    }
    if (collapsed_) return false;
    for (int i = 0; i < visibleItems_.Count(); ++i) {
        const TTaskGroupItem* item = visibleItems_.Items(i);
        if (!item->Enabled() || !ui::IsAccelerator(key, item->Caption())) continue;
        // The row becomes the hover row and the hit zone is cleared, so Click handles the item
        // without rolling the group.
        hoverIndex_ = i;
        hitTest_ = htNone;
        Click();
        return true;
    }
    return false;
}

void TCustomTaskGroup::HintShowing(ui::THintInfo& info) {
    std::string text;
    if (const TTaskGroupItem* item = visibleItems_.Items(hoverIndex_)) {
        // CursorRect limits the hint to the row or the header under the pointer.
        info.CursorRect = ItemRect(hoverIndex_);
        text = item->Action() ? item->Action()->Hint() : item->Hint();
    } else if (visibleItems_.Count() > 0 && !collapsed_) {
        info.CursorRect = HeaderRect();
    }
    const std::string& fallback = savedHint_ != "|" ? savedHint_ : Hint();
    if (text.empty()) text = fallback;
    // Only the text before the first "|" is shown. Example: "Open|Opens a file" shows "Open".
    info.HintStr = text.substr(0, text.find('|'));
}

TTaskGroup::TTaskGroup(ui::TComponent* owner) : TCustomTaskGroup(owner) {}

}  // namespace vorn
