#pragma once
// The columns of a list view's report view, with their header items: caption,
// width, alignment, and the header's sort arrow or bitmap. The columns are
// kept in C++ and put into each new window.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/stdctrls/alignment.h"

namespace ui {

class TListView;
class TListColumns;

// The arrow a column header shows beside its caption.
enum TSortArrow { saNone, saUp, saDown };

class TListColumn {
public:
    TListColumns* Owner() const { return owner_; }
    int Index() const { return index_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // Width in pixels; while the window exists it is the width the user
    // left it at.
    int Width() const;
    void SetWidth(int width);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    TSortArrow SortArrow() const { return sortArrow_; }
    void SetSortArrow(TSortArrow arrow);
    // A bitmap in the header item, left or right of the caption; null for
    // none. Not owned: it must live while the column shows it.
    HBITMAP HeaderBitmap() const { return headerBitmap_; }
    bool BitmapOnRight() const { return bitmapOnRight_; }
    void SetHeaderBitmap(HBITMAP bitmap, bool onRight);

private:
    friend class TListColumns;
    friend class TListView;
    TListColumn(TListColumns* owner, int index) : owner_(owner), index_(index) {}
    // Puts the column and its header format into the window.
    void Apply() const;
    void ApplyHeaderFormat() const;

    TListColumns* owner_;
    int index_;
    std::string caption_;
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
    TSortArrow sortArrow_ = saNone;
    HBITMAP headerBitmap_ = nullptr;
    bool bitmapOnRight_ = false;
};

class TListColumns {
public:
    explicit TListColumns(TListView* owner) : owner_(owner) {}
    TListColumns(const TListColumns&) = delete;
    TListColumns& operator=(const TListColumns&) = delete;

    TListView* Owner() const { return owner_; }
    int Count() const { return static_cast<int>(columns_.size()); }
    TListColumn* Item(int index) const;
    TListColumn* operator[](int index) const { return Item(index); }
    TListColumn* Add();
    void Delete(int index);
    void Clear();

private:
    friend class TListColumn;
    friend class TListView;
    HWND Window() const;
    // Inserts every column into a new window.
    void InsertAll() const;
    void InsertColumn(const TListColumn* column) const;
    // Remembers the widths the user gave the columns, before the window goes.
    void SaveWidths();

    TListView* owner_;
    std::vector<std::unique_ptr<TListColumn>> columns_;
};

}  // namespace ui
