#pragma once
// TListView: the platform's list-view control. Items are either C++ objects
// (list_view_items.h) or, in owner-data mode, supplied row by row by the
// owner through OnData when the window shows them, so a list of any length
// costs only what is on the screen. Columns and header arrows, image lists,
// selection, label editing, custom drawing, hit testing and drag start.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/win_control.h"
#include "ui/forms/form.h"
#include "ui/graphics/canvas.h"
#include "ui/stdctrls/list_view_columns.h"
#include "ui/stdctrls/list_view_items.h"
#include "ui/stdctrls/list_view_sort.h"

namespace ui {

class TCustomImageList;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

// What an owner-data search (type-ahead, FindCaption) looks for.
enum TItemFind { ifData, ifPartialString, ifExactString, ifNearest };
struct TListFindRequest {
    TItemFind find = ifExactString;
    std::string text;     // ifPartialString / ifExactString
    LPARAM data = 0;      // ifData
    POINT position{};     // ifNearest
    int startIndex = 0;   // the first row to look at
    bool wrap = false;    // go on from the top after the last row
};

// The state of what is drawn, for custom drawing (CDIS_* bits).
enum TCustomDrawStateFlag : unsigned {
    cdsSelected = 0x1,
    cdsGrayed = 0x2,
    cdsDisabled = 0x4,
    cdsChecked = 0x8,
    cdsFocused = 0x10,
    cdsDefault = 0x20,
    cdsHot = 0x40,
};
using TCustomDrawState = unsigned;

using TLVOwnerDataEvent = std::function<void(TObject* sender, TListItem* item)>;
// Sets `index` to the row found (it starts at -1: none).
using TLVOwnerDataFindEvent = std::function<void(TObject* sender, const TListFindRequest& request, int& index)>;
// Rows startIndex..endIndex changed their states at once (a range selection).
using TLVOwnerDataStateChangeEvent =
    std::function<void(TObject* sender, int startIndex, int endIndex, TItemStates oldStates, TItemStates newStates)>;
// The window is about to ask for rows startIndex..endIndex: a chance to load them together.
using TLVOwnerDataHintEvent = std::function<void(TObject* sender, int startIndex, int endIndex)>;
// `item` is null when every row changed at once.
using TLVSelectItemEvent = std::function<void(TObject* sender, TListItem* item, bool selected)>;
using TLVColumnEvent = std::function<void(TObject* sender, TListColumn* column)>;
using TLVEditingEvent = std::function<void(TObject* sender, TListItem* item, bool& allowEdit)>;
// `text` is what the user typed; an ordinary item takes it as it is on return.
using TLVEditedEvent = std::function<void(TObject* sender, TListItem* item, std::string& text)>;
// Custom drawing: Canvas() draws on the list now. Leaving defaultDraw true
// lets the list draw, in the canvas's font and colours (font colour = text,
// brush colour = text background); false means the handler drew it all.
using TLVCustomDrawEvent = std::function<void(TObject* sender, const RECT& rect, bool& defaultDraw)>;
using TLVCustomDrawItemEvent =
    std::function<void(TObject* sender, TListItem* item, TCustomDrawState state, bool& defaultDraw)>;
using TLVCustomDrawSubItemEvent =
    std::function<void(TObject* sender, TListItem* item, int subItem, TCustomDrawState state, bool& defaultDraw)>;

class TListView : public TWinControl {
public:
    explicit TListView(TComponent* owner);
    ~TListView() override;

    TListItems& Items() { return *items_; }
    TListColumns& Columns() { return *columns_; }

    // --- modes and looks ---
    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle style);
    // Rows supplied by OnData; switching drops the ordinary items.
    bool OwnerData() const { return ownerData_; }
    void SetOwnerData(bool value);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value) { SetStyleFlag(multiSelect_, value); }
    // Whether captions can't be edited in place.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { SetStyleFlag(readOnly_, value); }
    // Whether the selection is hidden while the list hasn't the focus.
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value) { SetStyleFlag(hideSelection_, value); }
    bool ShowColumnHeaders() const { return showColumnHeaders_; }
    void SetShowColumnHeaders(bool value) { SetStyleFlag(showColumnHeaders_, value); }
    // Whether column headers are buttons (OnColumnClick).
    bool ColumnClick() const { return columnClick_; }
    void SetColumnClick(bool value) { SetStyleFlag(columnClick_, value); }
    // The item under the mouse is highlighted and selected after a pause.
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool value) { SetExtendedFlag(hotTrack_, value); }
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool value) { SetExtendedFlag(gridLines_, value); }
    // Report view: the whole row is selected and highlighted.
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool value) { SetExtendedFlag(rowSelect_, value); }
    // bsNone or bsSingle (a sunken edge).
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);
    // stText keeps ordinary items ordered by caption.
    TSortType SortType() const { return sortType_; }
    void SetSortType(TSortType value);

    // Image lists for the icon view and for the other views. Not owned; a
    // shared system list is never destroyed by the list.
    TCustomImageList* LargeImages() const { return largeImages_; }
    void SetLargeImages(TCustomImageList* images);
    TCustomImageList* SmallImages() const { return smallImages_; }
    void SetSmallImages(TCustomImageList* images);

    // --- selection ---
    // The first selected item, or null; setting selects only that item.
    TListItem* Selected();
    void SetSelected(TListItem* item);
    int SelCount();
    // The index of the first selected item, or -1; setting selects and
    // focuses only that row (-1 clears the selection).
    int ItemIndex();
    void SetItemIndex(int index);
    TListItem* ItemFocused();
    void SetItemFocused(TListItem* item);
    void SelectAll();
    void ClearSelection();
    // The next row after `start` (-1: from the top) with all of `states`, or -1.
    int GetNextItem(int start, TItemStates states);

    // --- position ---
    // The item at (x, y), client coordinates, or null.
    TListItem* GetItemAt(int x, int y);
    int TopIndex();
    // How many rows fit in the client area (list and report views).
    int VisibleRowCount();
    void Scroll(int dx, int dy);
    // The first row at or after `start` whose caption is `text` (or starts
    // with it, with partial), or -1. Owner-data lists answer through OnDataFind.
    int FindCaption(int start, const std::string& text, bool partial, bool wrap);
    // Repaints rows first..last, asking OnData for them again.
    void UpdateItems(int first, int last);
    // Ordinary items by caption, or by a comparison of two items (<0, 0, >0).
    void AlphaSort();
    void CustomSort(const std::function<int(TListItem*, TListItem*)>& compare);

    // --- editing ---
    bool IsEditing() const;
    HWND EditHandle() const;
    // The header window of the report view (null without window).
    HWND HeaderHandle() const;
    // The column the report view highlights (LVM_SETSELECTEDCOLUMN), -1 for none.
    int SelectedColumn() const { return selectedColumn_; }
    void SetSelectedColumn(int index);

    // The canvas custom-draw handlers draw on.
    TCanvas& Canvas() { return canvas_; }

    // --- events ---
    TLVOwnerDataEvent OnData;
    TLVOwnerDataFindEvent OnDataFind;
    TLVOwnerDataStateChangeEvent OnDataStateChange;
    TLVOwnerDataHintEvent OnDataHint;
    TLVSelectItemEvent OnSelectItem;
    TLVColumnEvent OnColumnClick;
    // After the user dragged a column divider.
    TLVColumnEvent OnColumnResize;
    TLVEditingEvent OnEditing;
    TLVEditedEvent OnEdited;
    TLVCustomDrawEvent OnCustomDraw;
    TLVCustomDrawItemEvent OnCustomDrawItem;
    TLVCustomDrawSubItemEvent OnCustomDrawSubItem;

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    void ColorChanged() override;
    void FontChanged() override;
    // Clicks and drags are what the list-view window reports (NM_CLICK,
    // LVN_BEGINDRAG): it may keep the button release to itself.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

    // What the notifications call; the defaults fire the events.
    virtual void OwnerDataFetch(TListItem* item);
    virtual int OwnerDataFind(const TListFindRequest& request);
    virtual void OwnerDataStateChange(int startIndex, int endIndex, TItemStates oldStates, TItemStates newStates);
    virtual void SelectItem(TListItem* item, bool selected);
    virtual void ColClick(TListColumn* column);
    virtual void ColumnResized(TListColumn* column);
    virtual bool CanEdit(TListItem* item);
    virtual void Edit(TListItem* item, std::string& text);

private:
    friend class TListItem;
    friend class TListItems;
    friend class TListColumn;
    friend class TListColumns;
    void SetStyleFlag(bool& flag, bool value);
    void SetExtendedFlag(bool& flag, bool value);
    DWORD ViewStyleBits() const;
    void ApplyExtendedStyle();
    void RestoreTopIndex();
    void ApplyColors();
    void ApplyImageLists();
    void SetImageList(TCustomImageList*& field, TCustomImageList* images);
    void HandleNotify(TMessage& message);
    void HandleDispInfo(NMLVDISPINFOW& info);
    void HandleItemChanged(const NMLISTVIEW& info);
    void HandleFindItem(NMLVFINDITEMW& info, TMessage& message);
    void HandleEndLabelEdit(NMLVDISPINFOW& info, TMessage& message);
    void HandleCustomDraw(NMLVCUSTOMDRAW& draw, TMessage& message);
    // Runs a custom-draw handler on the canvas and passes what it chose to
    // the window; the result for the notification.
    LRESULT CustomDrawItem(NMLVCUSTOMDRAW& draw, int subItem);
    void RestoreControlFont(HDC dc);
    TCustomDrawState DrawStateOf(const NMLVCUSTOMDRAW& draw);
    // Sorts ordinary items with `less` and makes the window follow.
    void SortItems(const std::function<bool(TListItem*, TListItem*)>& less);
    TListItem* ItemAtIndex(int index);
    // The item of row `index` for a question of the window that ends with
    // it: owner-data rows are filled into `scratch`.
    TListItem* RowForWindow(int index, std::unique_ptr<TListItem>& scratch);

    std::unique_ptr<TListItems> items_;
    std::unique_ptr<TListColumns> columns_;
    TCanvas canvas_;
    TViewStyle viewStyle_ = vsIcon;
    bool ownerData_ = false;
    bool multiSelect_ = false;
    bool readOnly_ = false;
    bool hideSelection_ = true;
    bool showColumnHeaders_ = true;
    bool columnClick_ = true;
    bool hotTrack_ = false;
    bool gridLines_ = false;
    bool rowSelect_ = false;
    TFormBorderStyle borderStyle_ = bsSingle;
    TSortType sortType_ = stNone;
    TCustomImageList* largeImages_ = nullptr;
    TCustomImageList* smallImages_ = nullptr;
    int selectedColumn_ = -1;
    // The top row, kept over a re-creation of the window.
    int savedTop_ = 0;
    // Notifications the window sends while we rebuild it are not the user's.
    int quiet_ = 0;
    bool windowGoing_ = false;
    std::unique_ptr<TListItem> paintRow_, drawRow_;
    // A font a custom-draw handler chose, selected into the list's DC.
    SharedGdiObject customFont_;
    UINT columnResizedMessage_;
};

}  // namespace ui
