#pragma once
// TComboBox: the platform's combo box. Its items are a string list that
// works before the window exists and is kept in step with it; Text() follows
// the edit part as the user types or picks an item. The edit part and the
// list are painted in the control's own Color and Font (colour included).
#include <windows.h>

#include <memory>
#include <string>

#include "ui/controls/win_control.h"
#include "ui/core/string_list.h"
#include "ui/stdctrls/control_colors.h"
#include "ui/stdctrls/item_window_mirror.h"

namespace ui {

// csDropDown: editable text with a drop-down list; csSimple: editable text
// over an always open list; csDropDownList: a drop-down list whose text is
// always one of the items (or empty).
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle value);

    TStringList& Items() { return items_; }
    const TStringList& Items() const { return items_; }
    // The selected item, or -1. Setting it shows the item's text (an index
    // outside the items selects nothing and empties the text).
    int ItemIndex() const;
    void SetItemIndex(int value);

    // How many items the drop-down list shows before it scrolls.
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int value);
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    // The most characters the user can type into the edit part; 0 = no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value);
    void SelectAll();

    // Flat (the drop-down styles): instead of the sunken 3-D edge, a soft
    // one-pixel bevel (shadow above and left, highlight below and right)
    // around a ring in the control's own colour.
    bool Flat() const { return flat_; }
    void SetFlat(bool value);

    // The edit part's window (csDropDown, csSimple), or null.
    HWND EditWindow() const;

    // OnChange: the user changed the text (typing, or picking an item that
    // has another text). OnSelect: the user picked an item. OnClick fires
    // with OnSelect, as for a list.
    TNotifyEvent OnChange, OnSelect, OnDropDown, OnCloseUp;

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void CaptionToWindow() override;
    void BoundsChanged(const RECT& oldBounds) override;
    void ColorChanged() override;
    void FontChanged() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();

private:
    HWND ExistingWindow() const;
    void ItemsChanged();
    void HandleNotification(WORD code);
    // Takes `text` into Text() without writing it back to the window.
    void TakeText(const std::string& text);
    // Takes the window's text; true when Text() changed.
    bool TakeWindowText();
    std::string WindowText() const;
    // Paints the flat edge over the one the platform drew.
    void PaintFlatEdge();
    // The height the window has while the list is dropped down.
    int DroppedHeight() const;
    void PlaceWindow();
    // Repaints the combo with its edit part and list.
    void RedrawAll();
    void HookEditKeys();
    bool AnswerColor(TMessage& message);

    TComboBoxStyle style_ = csDropDown;
    TStringList items_;
    TItemWindowMirror mirror_;
    int itemIndex_ = -1;
    int dropDownCount_ = 8;
    int maxLength_ = 0;
    bool takingText_ = false;
    TControlColors colors_;
    // Keys typed into the edit part reach KeyDown / KeyPress of the combo.
    std::unique_ptr<TWindowHook> editHook_;
    bool flat_ = false;
};

}  // namespace ui
