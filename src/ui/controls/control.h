#pragma once
// TControl: what every control has, windowed or not: a parent, bounds with
// alignment, anchors and constraints, visibility and enabled state, font and
// colour (own or the parent's), hint, cursor, popup menu, mouse handling with
// click detection, and in-program drag and drop.
#include <windows.h>

#include <memory>
#include <string>

#include "ui/controls/control_types.h"
#include "ui/core/component.h"
#include "ui/core/persistent.h"
#include "ui/graphics/colors.h"
#include "ui/graphics/font.h"

namespace ui {

class TWinControl;
class TPopupMenu;
struct THintInfo;

// Minimum and maximum sizes of a control; 0 means no limit.
class TSizeConstraints : public TPersistent {
public:
    int MinWidth() const { return minWidth_; }
    int MinHeight() const { return minHeight_; }
    int MaxWidth() const { return maxWidth_; }
    int MaxHeight() const { return maxHeight_; }
    void SetMinWidth(int v) { set(minWidth_, v); }
    void SetMinHeight(int v) { set(minHeight_, v); }
    void SetMaxWidth(int v) { set(maxWidth_, v); }
    void SetMaxHeight(int v) { set(maxHeight_, v); }
    // Applies the limits to a proposed size.
    void Apply(int& width, int& height) const;

private:
    void set(int& field, int value);
    int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // --- parent and position ---
    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    // Moves and sizes the control (within its constraints), then realigns
    // the parent's other controls when this one is aligned.
    virtual void SetBounds(int left, int top, int width, int height);
    RECT BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    virtual RECT ClientRect() const { return {0, 0, width_, height_}; }
    int ClientWidth() const;
    int ClientHeight() const;
    virtual void SetClientSize(int width, int height);
    POINT ClientToScreen(POINT p) const;
    POINT ScreenToClient(POINT p) const;
    // The point of the parent's client area where this control's client (0,0) is.
    virtual POINT ClientOrigin() const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);
    TSizeConstraints& Constraints() { return constraints_; }

    // --- state ---
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and every parent up to the top visible too.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // --- looks ---
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const std::string& Text() const { return caption_; }
    void SetText(const std::string& text) { SetCaption(text); }
    TFont& Font() { return *font_; }
    const TFont& Font() const { return *font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    // --- hints and menus ---
    // "short|long": the short part shows in the hint window (ui/forms/hints.h).
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    // Whether the hint shows; with ParentShowHint the value follows the parent's.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value);
    // Called just before this control's hint shows: a control made of parts
    // sets the text and CursorRect of the part under info.CursorPos (an
    // empty text shows nothing).
    virtual void HintShowing(THintInfo& info) { (void)info; }
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    // --- painting ---
    // Asks for a repaint of the whole control at the next paint.
    virtual void Invalidate();
    // Paints now what is invalid.
    virtual void Update();
    void Repaint();
    // Moves the control to the top (or bottom) of its parent's z-order.
    void BringToFront();
    void SendToBack();

    // --- drag and drop between controls ---
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode mode) { dragMode_ = mode; }
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor cursor) { dragCursor_ = cursor; }
    // Starts dragging this control now, or once the mouse moves `threshold`
    // pixels with the left button held.
    void BeginDrag(bool immediate, int threshold = -1);
    bool Dragging() const;
    void EndDrag(bool drop);

    // --- events ---
    TNotifyEvent OnClick, OnDblClick, OnResize, OnMouseEnter, OnMouseLeave;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TStartDragEvent OnStartDrag;
    TEndDragEvent OnEndDrag;
    TContextPopupEvent OnContextPopup;

    // --- what the parent and the application call ---
    // Mouse input in this control's client coordinates. The framework's own
    // handling: a left press and release inside makes a click.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();
    // The mouse came over / left the control.
    virtual void MouseEnter();
    virtual void MouseLeave();
    // A key typed as an accelerator (Alt+letter, or a letter the focused
    // control doesn't take), offered to every control of the window whatever
    // has the focus: true when this control acted on it.
    virtual bool DialogChar(wchar_t key) {
        (void)key;
        return false;
    }
    // The application is idle: a control showing actions takes their values
    // again (a windowed control also asks the controls inside it).
    virtual void UpdateActions() {}
    // A windowless control that held the mouse capture lost it to another
    // window (Alt+Tab, a menu, a message box) before its button came up.
    virtual void MouseCaptureLost() {}
    // A right click or the menu key: shows PopupMenu unless handled.
    virtual void ContextPopup(POINT clientPos, bool& handled);
    // Drag target side: may this control take `source` at (x, y)?
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DragDrop(TObject* source, int x, int y);
    // Drag source side.
    virtual void DoStartDrag(TDragObject*& dragObject);
    virtual void DoEndDrag(TObject* target, int x, int y);

    // Notices, each called after the change: override to react.
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void TextChanged();
    virtual void EnabledChanged();
    virtual void VisibleChanged();
    virtual void ParentFontChanged();
    virtual void ParentColorChanged();
    virtual void Resize();
    virtual void Moved() {}
    virtual void HintChanged() {}

    // True for windowed controls.
    virtual bool IsWindowed() const { return false; }
    // The window painting this control: its own, or its parent's.
    virtual HWND PaintWindow() const;
    // Whether the mouse is over the control (between MouseEnter and MouseLeave).
    bool MouseInControl() const { return mouseInside_; }
    // Whether (x, y), in client coordinates, hits the control (windowless
    // controls may leave holes).
    virtual bool HitTest(int x, int y) const;

    // Called by the parent's alignment: sets the bounds without recording
    // them as the control's own placement for anchors.
    void SetAlignedBounds(int left, int top, int width, int height);
    // The distances to the parent's edges that anchors keep.
    void UpdateAnchorRules();
    // Places the control after its parent's client area changed size.
    void ApplyAnchors(int parentWidth, int parentHeight);

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // Moves the window (windowed controls) after the bounds changed.
    virtual void BoundsChanged(const RECT& oldBounds);
    // Windowed controls change the real window's caption here.
    virtual void CaptionToWindow() {}
    // Whether a left press happened inside, to make a click on release.
    bool pressedInside_ = false;

private:
    friend class TWinControl;
    void FontObjectChanged();
    void AdoptParentLooks();
    // Stores the ShowHint value and passes it on to the children that follow it.
    void ApplyShowHint(bool value);

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    TAnchors anchors_ = kDefaultAnchors;
    // Distances kept by anchors: right and bottom gaps at placement time.
    int anchorRight_ = 0, anchorBottom_ = 0;
    bool anchorsKnown_ = false;
    TSizeConstraints constraints_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    bool adjustingFont_ = false;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    TCursor cursor_ = crDefault;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TPopupMenu* popupMenu_ = nullptr;
    TDragMode dragMode_ = dmManual;
    TCursor dragCursor_ = crDrag;
    bool mouseInside_ = false;
};

}  // namespace ui
