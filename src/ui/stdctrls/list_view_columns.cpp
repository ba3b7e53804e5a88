/*
 * Keeps each list-view column's caption, width, alignment, sort arrow and header bitmap in C++
 * fields, and mirrors every change into the report-view window while it exists. A setter stores
 * the value and, unless it is unchanged, calls Apply for the column text and format, then
 * ApplyHeaderFormat for the header item's flags. TListColumns owns the columns in index order and
 * inserts them all into a new window through InsertAll. SaveWidths copies the user's widths back
 * before the window goes. Deleting a column renumbers the later ones, so index_ stays equal to the
 * vector position.
 */
#include "ui/stdctrls/list_view_columns.h"

#include <commctrl.h>

#include "ui/core/object.h"
#include "ui/core/text.h"
#include "ui/stdctrls/list_view.h"

namespace ui {

namespace {

// taLeftJustify, and any value not listed, gives LVCFMT_LEFT.
int columnFormat(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return LVCFMT_RIGHT;
    case taCenter:
        return LVCFMT_CENTER;
    default:
        return LVCFMT_LEFT;
    }
}

}  // namespace

// --- TListColumn ---

void TListColumn::SetCaption(const std::string& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    Apply();
}

// While the window exists, its own width is returned, which can differ from width_ after the user
// drags a divider.
int TListColumn::Width() const {
    if (HWND window = owner_->Window())
        return static_cast<int>(SendMessageW(window, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index_), 0));
    return width_;
}

// width_ is stored even when there is a window, so a window created later starts at this width
// too.
void TListColumn::SetWidth(int width) {
    width_ = width;
    if (HWND window = owner_->Window())
        SendMessageW(window, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index_), MAKELPARAM(width, 0));
}

void TListColumn::SetAlignment(TAlignment alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    Apply();
}

void TListColumn::SetSortArrow(TSortArrow arrow) {
    if (sortArrow_ == arrow) return;
    sortArrow_ = arrow;
    ApplyHeaderFormat();
}

void TListColumn::SetHeaderBitmap(HBITMAP bitmap, bool onRight) {
    if (headerBitmap_ == bitmap && bitmapOnRight_ == onRight) return;
    headerBitmap_ = bitmap;
    bitmapOnRight_ = onRight;
    ApplyHeaderFormat();
}

// Only LVCF_TEXT and LVCF_FMT are sent, so the user's width in the window is left alone; text must
// outlive the call because pszText points into it.
void TListColumn::Apply() const {
    HWND window = owner_->Window();
    if (!window) return;
    const std::wstring text = widen(caption_);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = columnFormat(alignment_);
    column.pszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(window, LVM_SETCOLUMNW, static_cast<WPARAM>(index_), reinterpret_cast<LPARAM>(&column));
    // Setting the column rewrites the header item's format: the arrow and
    // bitmap go back on.
    ApplyHeaderFormat();
}

// The current format is read first and only the arrow and bitmap bits are cleared, so the header's
// other flags survive; if the item can't be read, nothing is written. HDF_STRING is set so the
// caption still shows beside a bitmap.
void TListColumn::ApplyHeaderFormat() const {
    HWND header = owner_->owner_->HeaderHandle();
    if (!header) return;
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    if (!SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index_), reinterpret_cast<LPARAM>(&item))) return;
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN | HDF_BITMAP | HDF_BITMAP_ON_RIGHT);
    if (sortArrow_ == saUp) item.fmt |= HDF_SORTUP;
    if (sortArrow_ == saDown) item.fmt |= HDF_SORTDOWN;
    if (headerBitmap_) {
        item.mask |= HDI_BITMAP;
        item.hbm = headerBitmap_;
        item.fmt |= HDF_BITMAP | (bitmapOnRight_ ? HDF_BITMAP_ON_RIGHT : 0);
    }
    item.fmt |= HDF_STRING;
    SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(index_), reinterpret_cast<LPARAM>(&item));
}

// --- TListColumns ---

HWND TListColumns::Window() const { return owner_->HandleAllocated() ? owner_->Handle() : nullptr; }

// With 3 columns, indexes 0 to 2 pass and Item(3) or Item(-1) throws.
TListColumn* TListColumns::Item(int index) const {
    if (index < 0 || index >= Count()) throw Exception(Format("Column index out of bounds (%d)", index));
    return columns_[static_cast<size_t>(index)].get();
}

// The new column always goes last, so its index is the count before the push.
TListColumn* TListColumns::Add() {
    const int index = Count();
    columns_.push_back(std::unique_ptr<TListColumn>(new TListColumn(this, index)));
    TListColumn* column = columns_.back().get();
    if (Window()) {
        InsertColumn(column);
        // Ordinary rows ask for the new column's text like for the others.
        TListItems& items = owner_->Items();
        // In owner-data mode the loop is skipped, which also keeps items.Item(i) from fetching
        // every row through the owner.
        if (!owner_->OwnerData())
            for (int i = 0; i < items.Count(); ++i) items.SetSubItemCallbacks(items.Item(i), index);
    }
    return column;
}

// Item(index) is called only for its bounds check, so a bad index throws before anything changes.
// Deleting column 1 of 4 renumbers the old columns 2 and 3 to 1 and 2.
void TListColumns::Delete(int index) {
    Item(index);
    if (HWND window = Window()) SendMessageW(window, LVM_DELETECOLUMN, static_cast<WPARAM>(index), 0);
    columns_.erase(columns_.begin() + index);
    for (size_t i = static_cast<size_t>(index); i < columns_.size(); ++i) columns_[i]->index_ = static_cast<int>(i);
}

// Deleting from the end means no later column has to be renumbered at each step.
void TListColumns::Clear() {
    while (!columns_.empty()) Delete(Count() - 1);
}

// Unlike Apply, this also sends the width and the sub-item number (the column's index), since a
// fresh column has neither. A negative reply throws. The header format is applied afterwards
// because the header item exists only once the column is inserted.
void TListColumns::InsertColumn(const TListColumn* column) const {
    HWND window = Window();
    if (!window) return;
    const std::wstring text = widen(column->caption_);
    LVCOLUMNW entry{};
    entry.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
    entry.fmt = columnFormat(column->alignment_);
    entry.cx = column->width_;
    entry.iSubItem = column->index_;
    entry.pszText = const_cast<wchar_t*>(text.c_str());
    if (SendMessageW(window, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column->index_), reinterpret_cast<LPARAM>(&entry)) <
        0)
        throw Exception("Cannot add a column to the list view");
    column->ApplyHeaderFormat();
}

// Inserting in vector order makes each column's index_ a valid insertion position.
void TListColumns::InsertAll() const {
    for (const auto& column : columns_) InsertColumn(column.get());
}

// Each Width() call reads the live width from the window, so this must run while the window still
// exists.
void TListColumns::SaveWidths() {
    for (auto& column : columns_) column->width_ = column->Width();
}

}  // namespace ui
