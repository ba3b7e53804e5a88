/*
 * Gives every control its shared behaviour: bounds kept within its size constraints, anchoring to
 * the parent's edges, and font, colour and show-hint settings inherited from the parent. It also
 * handles z-order within the parent's list and the default answers to mouse, context-menu and drag
 * events. Positions are kept in the parent's client coordinates, and a screen position is found by
 * adding up each parent's client origin. Changes that need repainting invalidate the control's
 * rectangle in the parent's window, once that window exists.
 */
#include "ui/controls/control.h"

#include <algorithm>

#include "ui/controls/drag.h"
#include "ui/controls/win_control.h"
#include "ui/menus/popup_menu.h"

namespace ui {

// --- TSizeConstraints ---

void TSizeConstraints::set(int& field, int value) {
    // Negative limits become 0, which Apply treats as no limit for the maxima.
    if (value < 0) value = 0;
    if (field == value) return;
    field = value;
    Changed();
}

void TSizeConstraints::Apply(int& width, int& height) const {
    // Maxima apply first and minima last, so the minimum wins when it exceeds the maximum: with
    // min 200 and max 150, a width of 300 becomes 150 and then 200.
    if (maxWidth_ > 0) width = std::min(width, maxWidth_);
    if (maxHeight_ > 0) height = std::min(height, maxHeight_);
    width = std::max(width, minWidth_);
    height = std::max(height, minHeight_);
}

// --- TControl ---

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
    font_->OnChange = [this](TObject*) { FontObjectChanged(); };
    // Any change of the constraints re-runs SetBounds with the current bounds, so they are clamped
    // again.
    constraints_.OnChange = [this](TObject*) { SetBounds(left_, top_, width_, height_); };
}

TControl::~TControl() {
    DragControl::Forget(this);
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent_ == parent) return;
    if (parent == this) throw Exception("A control cannot be its own parent");
    if (parent_) parent_->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Constraints apply before the negative check and the no-change test, so a request that clamps
    // to the current bounds does nothing.
    constraints_.Apply(width, height);
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    // The old rectangle is taken before the fields change, so BoundsChanged can repaint both the
    // place left and the place taken.
    const RECT old = BoundsRect();
    const bool resized = width != width_ || height != height_;
    const bool moved = left != left_ || top != top_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    BoundsChanged(old);
    // While the parent is aligning its children, the moves it makes neither re-record the anchor
    // distances nor start another Realign.
    if (parent_ && !parent_->aligning_) {
        UpdateAnchorRules();
        if (align_ != alNone) parent_->Realign();
    }
    // Moved and Resize fire last, after any realignment, and each fires only for the kind of
    // change that happened.
    if (moved) Moved();
    if (resized) Resize();
}

void TControl::SetAlignedBounds(int left, int top, int width, int height) {
    // Restores anchorsKnown_ afterwards, because the SetBounds call may set it to true through
    // UpdateAnchorRules.
    const bool keep = anchorsKnown_;
    SetBounds(left, top, width, height);
    anchorsKnown_ = keep;
}

void TControl::BoundsChanged(const RECT& oldBounds) {
    if (!parent_ || !parent_->HandleAllocated() || !visible_) return;
    InvalidateRect(parent_->Handle(), &oldBounds, FALSE);
    const RECT now = BoundsRect();
    InvalidateRect(parent_->Handle(), &now, FALSE);
}

void TControl::UpdateAnchorRules() {
    if (!parent_) return;
    const RECT area = parent_->ClientRect();
    // These are the distances from the control's right and bottom edges to the parent's client
    // edges: a client 400 wide and a control at left 300 with width 80 give anchorRight_ 20.
    anchorRight_ = area.right - (left_ + width_);
    anchorBottom_ = area.bottom - (top_ + height_);
    anchorsKnown_ = true;
}

void TControl::ApplyAnchors(int parentWidth, int parentHeight) {
    // Aligned controls, controls whose distances were never recorded and controls with the default
    // anchors stay where they are.
    if (align_ != alNone || !anchorsKnown_ || anchors_ == kDefaultAnchors) return;
    int left = left_, top = top_, width = width_, height = height_;
    if (anchors_ & akRight) {
        // Anchored on both sides, the control stretches: a parent 500 wide, anchorRight_ 20 and
        // left 300 give width 180. Anchored right only, it moves instead: width 80 gives left 400.
        if (anchors_ & akLeft)
            width = parentWidth - anchorRight_ - left;
        else
            left = parentWidth - anchorRight_ - width;
    }
    if (anchors_ & akBottom) {
        if (anchors_ & akTop)
            height = parentHeight - anchorBottom_ - top;
        else
            top = parentHeight - anchorBottom_ - height;
    }
    SetAlignedBounds(left, top, width, height);
}

int TControl::ClientWidth() const {
    const RECT r = ClientRect();
    return r.right - r.left;
}

int TControl::ClientHeight() const {
    const RECT r = ClientRect();
    return r.bottom - r.top;
}

// The difference between outer and client size is kept: bounds 100 wide with a client 96 wide,
// asked for a client of 200, give a width of 204.
void TControl::SetClientSize(int width, int height) {
    const RECT client = ClientRect();
    SetBounds(left_, top_, width_ + width - (client.right - client.left),
              height_ + height - (client.bottom - client.top));
}

POINT TControl::ClientOrigin() const {
    // Without a parent, the control's own left and top are taken as its origin.
    if (!parent_) return {left_, top_};
    const POINT origin = parent_->ClientOrigin();
    return {origin.x + left_, origin.y + top_};
}

POINT TControl::ClientToScreen(POINT p) const {
    const POINT origin = ClientOrigin();
    return {origin.x + p.x, origin.y + p.y};
}

POINT TControl::ScreenToClient(POINT p) const {
    const POINT origin = ClientOrigin();
    return {p.x - origin.x, p.y - origin.y};
}

void TControl::SetAlign(TAlign align) {
    if (align_ == align) return;
    align_ = align;
    if (parent_) parent_->Realign();
}

void TControl::SetAnchors(TAnchors anchors) {
    if (anchors_ == anchors) return;
    anchors_ = anchors;
    UpdateAnchorRules();
}

void TControl::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    VisibleChanged();
    if (parent_ && align_ != alNone) parent_->Realign();
}

bool TControl::Showing() const {
    if (!visible_) return false;
    return parent_ ? parent_->Showing() : true;
}

void TControl::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    EnabledChanged();
}

void TControl::SetCaption(const std::string& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    CaptionToWindow();
    TextChanged();
}

void TControl::FontObjectChanged() {
    // Only font changes made outside AdoptParentLooks stop the control following the parent's
    // font.
    if (!adjustingFont_) parentFont_ = false;
    FontChanged();
}

void TControl::SetParentFont(bool value) {
    if (parentFont_ == value) return;
    parentFont_ = value;
    if (value) AdoptParentLooks();
}

void TControl::SetColor(TColor color) {
    // Setting the colour the control already has still stops it following the parent's colour.
    if (color_ == color) {
        parentColor_ = false;
        return;
    }
    color_ = color;
    parentColor_ = false;
    ColorChanged();
}

void TControl::SetParentColor(bool value) {
    if (parentColor_ == value) return;
    parentColor_ = value;
    if (value) AdoptParentLooks();
}

void TControl::AdoptParentLooks() {
    if (!parent_) return;
    if (parentFont_) {
        adjustingFont_ = true;
        font_->Assign(parent_->Font());
        adjustingFont_ = false;
    }
    if (parentColor_ && color_ != parent_->Color()) {
        color_ = parent_->Color();
        ColorChanged();
    }
}

void TControl::ParentFontChanged() {
    if (parentFont_) AdoptParentLooks();
}

void TControl::ParentColorChanged() {
    if (parentColor_) AdoptParentLooks();
}

void TControl::SetCursor(TCursor cursor) { cursor_ = cursor; }

void TControl::SetHint(const std::string& hint) {
    if (hint_ == hint) return;
    hint_ = hint;
    HintChanged();
}

void TControl::SetShowHint(bool value) {
    // An explicit value stops inheritance; ApplyShowHint then passes the value on to the children
    // that still inherit it.
    parentShowHint_ = false;
    ApplyShowHint(value);
}

void TControl::SetParentShowHint(bool value) {
    parentShowHint_ = value;
    if (value && parent_) ApplyShowHint(parent_->ShowHint());
}

void TControl::ApplyShowHint(bool value) {
    if (showHint_ == value) return;
    showHint_ = value;
    // Only windowed controls have children, and the cast relies on IsWindowed meaning the object
    // is a TWinControl.
    if (!IsWindowed()) return;
    for (TControl* child : static_cast<TWinControl*>(this)->controls_)
        if (child->parentShowHint_) child->ApplyShowHint(value);
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (popupMenu_ == menu) return;
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TControl::Invalidate() {
    if (!parent_ || !parent_->HandleAllocated()) return;
    const RECT bounds = BoundsRect();
    InvalidateRect(parent_->Handle(), &bounds, FALSE);
}

void TControl::Update() {
    if (parent_) parent_->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

HWND TControl::PaintWindow() const { return parent_ ? parent_->PaintWindow() : nullptr; }

void TControl::BringToFront() {
    if (!parent_) return;
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
    // The parent's controls_ order changes first; a control with its own window is then also moved
    // to the top of the window z-order, without activating it.
    if (IsWindowed() && static_cast<TWinControl*>(this)->HandleAllocated())
        SetWindowPos(static_cast<TWinControl*>(this)->Handle(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Invalidate();
}

void TControl::SendToBack() {
    if (!parent_) return;
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Works like BringToFront, but moves the control to the front of the list and the bottom of
    // the window order.
    list.insert(list.begin(), this);
    if (IsWindowed() && static_cast<TWinControl*>(this)->HandleAllocated())
        SetWindowPos(static_cast<TWinControl*>(this)->Handle(), HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Invalidate();
}

bool TControl::HitTest(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

// --- mouse ---

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        pressedInside_ = true;
        // A double-click press never begins an automatic drag.
        if (dragMode_ == dmAutomatic && !(shift & ssDouble))
            DragControl::Begin(this, false, -1, ClientToScreen({x, y}));
    }
    fire(OnMouseDown, this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) { fire(OnMouseMove, this, shift, x, y); }

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && pressedInside_) {
        pressedInside_ = false;
        // A click needs a left press inside and a left release within the control's bounds;
        // pressedInside_ is cleared even when the release lands outside.
        if (x >= 0 && y >= 0 && x < width_ && y < height_) Click();
    }
    fire(OnMouseUp, this, button, shift, x, y);
}

void TControl::Click() { fire(OnClick, this); }
void TControl::DblClick() { fire(OnDblClick, this); }

void TControl::MouseEnter() {
    mouseInside_ = true;
    fire(OnMouseEnter, this);
}

void TControl::MouseLeave() {
    mouseInside_ = false;
    fire(OnMouseLeave, this);
}

void TControl::ContextPopup(POINT clientPos, bool& handled) {
    fire(OnContextPopup, this, clientPos, handled);
    // A handler that sets handled, or a menu with AutoPopup off, keeps the control's menu closed;
    // the point is turned from client into screen coordinates for Popup.
    if (handled || !popupMenu_ || !popupMenu_->AutoPopup()) return;
    const POINT screen = ClientToScreen(clientPos);
    popupMenu_->SetPopupComponent(this);
    popupMenu_->Popup(screen.x, screen.y);
    handled = true;
}

// --- drag and drop ---

void TControl::BeginDrag(bool immediate, int threshold) {
    POINT cursor{};
    GetCursorPos(&cursor);
    DragControl::Begin(this, immediate, threshold, cursor);
}
bool TControl::Dragging() const { return DragControl::Source() == this; }
void TControl::EndDrag(bool drop) {
    if (Dragging()) DragControl::Finish(drop);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    // Accepting defaults to true only when an OnDragOver handler is set, and the handler may
    // change it.
    accept = static_cast<bool>(OnDragOver);
    fire(OnDragOver, this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) { fire(OnDragDrop, this, source, x, y); }
void TControl::DoStartDrag(TDragObject*& dragObject) { fire(OnStartDrag, this, dragObject); }
void TControl::DoEndDrag(TObject* target, int x, int y) { fire(OnEndDrag, this, target, x, y); }

// --- notices ---

void TControl::FontChanged() { Invalidate(); }
void TControl::ColorChanged() { Invalidate(); }
void TControl::TextChanged() { Invalidate(); }
void TControl::EnabledChanged() { Invalidate(); }

void TControl::VisibleChanged() {
    // Hiding or showing repaints only the area the control covers in the parent's window, and only
    // once that window exists.
    if (!parent_ || !parent_->HandleAllocated()) return;
    const RECT bounds = BoundsRect();
    InvalidateRect(parent_->Handle(), &bounds, FALSE);
}

void TControl::Resize() { fire(OnResize, this); }

}  // namespace ui
