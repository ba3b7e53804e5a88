#pragma once
// TListBox: the platform's list box. Its items are a string list that is the
// truth: it works before the window exists and while the list box is hidden
// (a hidden list box serves well as a plain list of strings), and the window
// shows a copy kept in step with it.
#include <windows.h>

#include <vector>

#include "ui/controls/win_control.h"
#include "ui/core/string_list.h"
#include "ui/forms/form.h"
#include "ui/stdctrls/control_colors.h"
#include "ui/stdctrls/item_window_mirror.h"

namespace ui {

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);

    TStringList& Items() { return items_; }
    const TStringList& Items() const { return items_; }
    int Count() const { return items_.Count(); }
    void Clear() { items_.Clear(); }

    // The selected item (with MultiSelect: the item with the focus
    // rectangle), or -1. Setting it selects that item alone; an index
    // outside the items selects nothing.
    int ItemIndex() const;
    void SetItemIndex(int value);

    // Several items can be selected: a range with Shift, single items with
    // Ctrl (ExtendedSelect), or each click toggling an item (without it).
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value);
    bool ExtendedSelect() const { return extendedSelect_; }
    void SetExtendedSelect(bool value);
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    int SelCount() const;
    void ClearSelection();
    void SelectAll();

    // Keeps the items in alphabetical order (ignoring case): an item added
    // at the end moves to its place.
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);

    // The first item shown at the top.
    int TopIndex() const;
    void SetTopIndex(int value);
    // The item at a point of the client area, or -1.
    int ItemAtPos(POINT point) const;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    HWND ExistingWindow() const;
    void ItemsChanged();
    bool InOrder() const;
    void SortItems();
    // The selection kept while there is no window.
    void ApplySelection(HWND window);
    void CheckIndex(int index) const;

    TStringList items_;
    TItemWindowMirror mirror_;
    int itemIndex_ = -1;
    std::vector<bool> selected_;
    bool multiSelect_ = false;
    bool extendedSelect_ = true;
    bool sorted_ = false;
    bool sorting_ = false;
    int topIndex_ = 0;
    TFormBorderStyle borderStyle_ = bsSingle;
    TControlColors colors_;
};

}  // namespace ui
