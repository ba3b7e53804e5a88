/*
 * Lists either the drives or one folder into `listing_` and shows it in an owner-data list-view,
 * so row texts are built only when the window asks for a row. SetDirectory and Refresh read the
 * listing, BuildColumns lays out the five columns for the current mode, and SortByColumn orders
 * `listing_` and resets the item count so every row is fetched again through OwnerDataFetch. Fetch
 * asks the shell for a row's icon lazily and caches it in the listing. `drivesView_`,
 * `sortColumn_` and `sortReversed_` are shared by listing, sorting, arrows and clicks, and Refresh
 * sets `drivesView_` from `directory_` each time.
 */
#include "controls/browser/file_list_view.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <stdexcept>

#include "controls/browser/component_link.h"
#include "controls/browser/file_list_popup.h"
#include "controls/browser/folder_combo.h"
#include "controls/browser/folder_tree.h"
#include "controls/browser/parent_image.h"
#include "controls/browser/shell_paths.h"
#include "controls/browser/texts/browser_texts.h"
#include "ui/controls/win_control.h"
#include "ui/core/text.h"
#include "ui/forms/application.h"
#include "ui/graphics/image_list.h"

namespace vorn {

namespace {

// A width of 0 means BuildColumns takes the width from `colWidths_` at the same index. Every
// folder column uses that, while every drive column has a fixed width.
struct ColumnLayout {
    TBrowserText caption;
    int width;  // 0: the folder view's width property
    ui::TAlignment alignment;
};

// Each table has five entries, matching `colWidths_` and the fixed loop count in BuildColumns.
const ColumnLayout kFolderColumns[5] = {{txColName, 0, ui::taLeftJustify},
                                        {txColSize, 0, ui::taRightJustify},
                                        {txColType, 0, ui::taLeftJustify},
                                        {txColModified, 0, ui::taLeftJustify},
                                        {txColAttr, 0, ui::taLeftJustify}};
const ColumnLayout kDriveColumns[5] = {{txColName, 160, ui::taLeftJustify},
                                       {txColType, 110, ui::taLeftJustify},
                                       {txColDiskSize, 90, ui::taRightJustify},
                                       {txColFreeSpace, 90, ui::taRightJustify},
                                       {txColAttr, 40, ui::taLeftJustify}};

// A name without its last extension; a name without one stays whole.
std::string withoutExtension(const std::string& name) {
    // A dot at position 0 keeps the name whole, so ".profile" stays as it is, while "a.tar.gz"
    // becomes "a.tar".
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Only spaces are trimmed, not tabs. Text made only of spaces gives an empty string, and "  Up  "
// gives "Up".
std::string trimSpaces(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The handle is the shell's system image list, so the wrapper is marked as sharing its images
// before it takes the handle.
ui::TImageList* systemListWrapper(ui::TComponent* owner, bool small) {
    auto* list = ui::Create<ui::TImageList>(owner);
    list->SetShareImages(true);
    list->SetHandle(SystemImageList(small));
    return list;
}

}  // namespace

// --- row colours ---

void TListItemColors::Set(ui::TColor& field, ui::TColor colour) {
    // An equal colour returns early, so Changed, and through it the list's Invalidate, runs only
    // on a real change.
    if (field == colour) return;
    field = colour;
    Changed();
}

void TListItemColors::Assign(const ui::TPersistent& source) {
    // A source of another type goes to the base Assign instead.
    const auto* other = dynamic_cast<const TListItemColors*>(&source);
    if (!other) {
        ui::TPersistent::Assign(source);
        return;
    }
    archive_ = other->archive_;
    hidden_ = other->hidden_;
    readOnly_ = other->readOnly_;
    system_ = other->system_;
    Changed();
}

// Later tests overwrite earlier ones. For example, ARCHIVE|SYSTEM gives `system_`, and attributes
// with none of the four bits give `fallback`.
ui::TColor TListItemColors::ColourOf(DWORD attributes, ui::TColor fallback) const {
    ui::TColor colour = fallback;
    if (attributes & FILE_ATTRIBUTE_ARCHIVE) colour = archive_;
    if (attributes & FILE_ATTRIBUTE_HIDDEN) colour = hidden_;
    if (attributes & FILE_ATTRIBUTE_READONLY) colour = readOnly_;
    if (attributes & FILE_ATTRIBUTE_SYSTEM) colour = system_;
    return colour;
}

// --- construction ---

TFileListView::TFileListView(ui::TComponent* owner)
    : ui::TListView(owner),
      itemColors_(std::make_unique<TListItemColors>()),
      shortCuts_(std::make_unique<TFileListShortCuts>()) {
    // If a resource is missing, LoadImageW returns null, so that arrow holds no bitmap.
    auto loadArrow = [](const wchar_t* name) {
        return ui::UniqueBitmap(static_cast<HBITMAP>(
            LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT)));
    };
    sortUp_ = loadArrow(L"Bmp_Up28");
    sortDown_ = loadArrow(L"Bmp_Down28");
    // Owner-data mode is what makes the window call OwnerDataFetch and OwnerDataFind instead of
    // holding items itself.
    SetOwnerData(true);
    SetMultiSelect(true);
    SetReadOnly(false);
    SetHideSelection(false);
    SetShowColumnHeaders(true);
    SetViewStyle(ui::vsReport);
    // The patterns are built from the default formats before the first listing, because
    // ModifiedText reads `timeStampPattern_`.
    datePattern_ = DatePattern(dateFormat_);
    timePattern_ = TimePattern(timeFormat_);
    timeStampPattern_ = datePattern_ + " " + timePattern_;
    dateSeparator_ = DateSeparator();
    largeList_ = systemListWrapper(this, false);
    smallList_ = systemListWrapper(this, true);
    SetLargeImages(largeList_);
    SetSmallImages(smallList_);
    // A colour change through the setters repaints the list.
    itemColors_->OnChange = [this](ui::TObject*) { Invalidate(); };
    OnCustomDrawItem = [this](ui::TObject*, ui::TListItem* item, ui::TCustomDrawState state, bool& defaultDraw) {
        RowColour(item, state, defaultDraw);
    };
    // The menu exists before Refresh, which switches its AutoPopup off in the drives view.
    popUp_ = new TFileListPopUp(this);
    SetPopupMenu(popUp_);
    // While the component is loading, Refresh returns at once, and Loaded calls it again.
    Refresh();
}

TFileListView::~TFileListView() {
    // File drops are switched off only while the owner's window still exists; then the hook is
    // released.
    if (ownerHook_ && IsWindow(ownerHook_->Window())) DragAcceptFiles(ownerHook_->Window(), FALSE);
    ownerHook_.reset();
    // Both links are cleared so the tree and combo stop pointing back at this list.
    SetDirTree(nullptr);
    SetDirTreeCombo(nullptr);
}

// The drop hook is installed each time the window is created, once a handle exists.
void TFileListView::CreateWnd() {
    ui::TListView::CreateWnd();
    HookOwnerDrops();
}

void TFileListView::Loaded() {
    ui::TListView::Loaded();
    Refresh();
}

void TFileListView::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TListView::Notification(component, operation);
    // The pointers are cleared when the tree or combo is destroyed, so no stale link remains.
    if (operation == ui::opRemove && component == dirTree_) dirTree_ = nullptr;
    if (operation == ui::opRemove && component == dirTreeCombo_) dirTreeCombo_ = nullptr;
}

// --- links ---

void TFileListView::LinkTree(TFolderTree* tree) { RepointLink(this, dirTree_, tree); }

// The previous tree is unlinked only if it still names this list, and the new tree is told to link
// back, so both sides agree.
void TFileListView::SetDirTree(TFolderTree* tree) {
    if (dirTree_ == tree) return;
    TFolderTree* previous = dirTree_;
    LinkTree(tree);
    if (previous && previous->FileList() == this) previous->LinkList(nullptr);
    if (tree) tree->LinkList(this);
}

// --- the folder shown ---

void TFileListView::SetDirectory(const std::string& directory) {
    // From a folder this switches to the drives; in the drives view it does nothing.
    if (IsMyComputer(directory)) {
        if (drivesView_) return;
        directory_ = kMyComputer;
        Refresh();
        return;
    }
    // "C:\Data" becomes "C:\Data\" and matches "c:\data\" case-insensitively, so it does not list
    // again. In the drives view no such match applies, so any folder is listed.
    const std::string folder = AddSlash(directory);
    if (folder.empty() || (!drivesView_ && SameText(folder, directory_))) return;
    if (!FolderExists(folder)) return;
    directory_ = folder;
    // The process's current directory follows the list; its result is not checked.
    SetCurrentDirectoryW(ui::widen(folder).c_str());
    Refresh();
}

void TFileListView::Refresh() {
    if (Loading()) return;
    {
        // The hourglass lasts only for the reading, not for the focusing and painting after it.
        ui::THourGlass hourGlass;
        // The count goes to 0 first, so the window asks for no row while `listing_` is replaced.
        Items().SetCount(0);
        drivesView_ = IsMyComputer(directory_);
        // The drives have no context menu.
        if (popUp_) popUp_->SetAutoPopup(!drivesView_);
        // The old rows go before the new ones are read: a big folder listed
        // again doesn't hold both at once.
        listing_ = FileListing();
        if (drivesView_) {
            listing_ = ListDrives(language_);
        } else {
            ListingOptions options;
            options.fileType = fileType_;
            options.showFolders = showFolders_;
            options.parentDirEnabled = parentDirEnabled_;
            options.mask = mask_;
            listing_ = ListFolder(directory_, options);
        }
        // The locale is asked once per listing, not for every row shown.
        dateSeparator_ = DateSeparator();
        BuildColumns(drivesView_);
        // A fresh listing comes out by name: ascending when it was sorted by
        // name before, else descending, as a click on the Name header would.
        sortReversed_ = true;
        SortByColumn(0);
    }
    // With no selection the first row gets the focus; an empty listing focuses nothing.
    if (!listing_.Empty() && SelectedIndex() < 0) Items().Item(0)->SetFocused(true);
    // The new rows paint now. Not while the control is still being built:
    // its owner isn't complete yet.
    if (ui::Application && HandleAllocated()) ui::Application->ProcessMessages();
}

void TFileListView::BuildColumns(bool drives) {
    // Columns are rebuilt only the first time or when the mode changes, so widths the user dragged
    // survive a refresh.
    if (columnsBuilt_ && columnsForDrives_ == drives) return;
    columnsBuilt_ = true;
    columnsForDrives_ = drives;
    Columns().Clear();
    const ColumnLayout* layout = drives ? kDriveColumns : kFolderColumns;
    for (int i = 0; i < 5; ++i) {
        ui::TListColumn* column = Columns().Add();
        column->SetCaption(LanguageText(language_, layout[i].caption));
        column->SetWidth(layout[i].width ? layout[i].width : colWidths_[i]);
        column->SetAlignment(layout[i].alignment);
    }
}

// The width is always stored, but it reaches a live column only while folder columns are shown.
void TFileListView::SetColumnWidth(int column, int width) {
    if (colWidths_[column] == width) return;
    colWidths_[column] = width;
    if (columnsBuilt_ && !columnsForDrives_ && column < Columns().Count()) Columns().Item(column)->SetWidth(width);
}

// In the drives view these options are only stored and apply to the next folder listed.
void TFileListView::SetMask(const std::string& mask) { SetListingOption(mask_, mask); }
void TFileListView::SetFileType(TFileType type) { SetListingOption(fileType_, type); }
void TFileListView::SetShowFolders(bool value) { SetListingOption(showFolders_, value); }
void TFileListView::SetParentDirEnabled(bool value) { SetListingOption(parentDirEnabled_, value); }

// Trimmed texts are compared case-insensitively, so "up one level " against " Up one level"
// changes nothing.
void TFileListView::SetParentDirCaption(const std::string& caption) {
    const std::string trimmed = trimSpaces(caption);
    if (SameText(trimmed, trimSpaces(parentDirCaption_))) return;
    parentDirCaption_ = " " + trimmed;
    Invalidate();
}

void TFileListView::SetHideFileExt(bool value) {
    if (hideFileExt_ == value) return;
    hideFileExt_ = value;
    Invalidate();
}

void TFileListView::SetFileSize(TFileSize value) {
    if (fileSize_ == value) return;
    fileSize_ = value;
    Invalidate();
}

// No repaint is asked here; the new pattern is used for rows fetched afterwards.
void TFileListView::SetDateFormat(TDtFormat format) {
    dateFormat_ = format;
    datePattern_ = DatePattern(format);
    timeStampPattern_ = datePattern_ + " " + timePattern_;
}

void TFileListView::SetTimeFormat(TTmFormat format) {
    timeFormat_ = format;
    timePattern_ = TimePattern(format);
    timeStampPattern_ = datePattern_ + " " + timePattern_;
}

void TFileListView::SetLItemColorByATTR(bool value) {
    if (colorByAttr_ == value) return;
    colorByAttr_ = value;
    Invalidate();
}

// --- rows ---

namespace {

// Every public row accessor goes through this check, so a bad index throws instead of reading
// outside `listing_`.
size_t checkedRow(int index, int count) {
    if (index < 0 || index >= count) throw std::out_of_range("no such row in the file list");
    return static_cast<size_t>(index);
}

}  // namespace

FileEntry TFileListView::Entry(int index) const { return listing_.Entry(checkedRow(index, ItemCount())); }

std::string TFileListView::ItemCaption(int index) const {
    const size_t row = checkedRow(index, ItemCount());
    // Drive names and the parent entry are never shortened; only files lose their extension.
    if (listing_.Kind(row) == kKindDrive) return std::string(listing_.Name(row));
    if (listing_.IsParent(row)) return parentDirCaption_;
    if (hideFileExt_ && !listing_.IsFolder(row)) return withoutExtension(std::string(listing_.Name(row)));
    return std::string(listing_.Name(row));
}

int TFileListView::SelectedIndex() const {
    // Reading the selection asks the window, which the list-view's own
    // accessors do without changing anything.
    return const_cast<TFileListView*>(this)->ItemIndex();
}

void TFileListView::SetSelectedIndex(int index) {
    SetItemIndex(index);
    if (index >= 0 && index < ItemCount() && HandleAllocated()) Items().Item(index)->MakeVisible(false);
}

// For example, 40 rows with none selected give 40.
int TFileListView::SelectedNumber() {
    const int selected = SelCount();
    return selected > 0 ? selected : ItemCount();
}

// GetNextItem starting at -1 walks the selected rows in order. The bound check keeps an index the
// window still holds from reading past `listing_`.
int64_t TFileListView::SelectedSize() {
    int64_t total = 0;
    for (int i = -1; (i = GetNextItem(i, ui::isSelected)) >= 0;)
        if (i < ItemCount()) total += listing_.Size(static_cast<size_t>(i));
    return total;
}

int64_t TFileListView::DriveFreeSpace() const { return GetFreeSpaceKB(directory_); }

// A row is asked about once; later calls return at once. A failed shell call stores -1, and the
// index refers to the system image list set up in the constructor.
void TFileListView::Fetch(size_t row) {
    if (listing_.Fetched(row)) return;
    SHFILEINFOW info{};
    const bool found =
        SHGetFileInfoW(ui::widen(listing_.Path(row)).c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX) != 0;
    listing_.SetIcon(row, found ? info.iIcon : -1);
}

// LastWrite packs a FILETIME: its low 32 bits are dwLowDateTime and its high 32 bits are
// dwHighDateTime.
std::string TFileListView::ModifiedText(size_t row) const {
    const uint64_t time = listing_.LastWrite(row);
    FILETIME fileTime{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    return FormatFileTime(fileTime, timeStampPattern_, dateSeparator_);
}

// Sub-items must come in column order: Type, Disk size, Free space, Attr for drives, and Size,
// Type, Modified, Attr for folders.
void TFileListView::OwnerDataFetch(ui::TListItem* item) {
    // The texts of a row are made here, for the rows the list-view shows.
    const int index = item->Index();
    if (index < 0 || index >= ItemCount()) return;
    const auto row = static_cast<size_t>(index);
    ui::TStringList& sub = item->SubItems();
    item->SetCaption(ItemCaption(index));
    const EntryKind kind = listing_.Kind(row);
    if (kind == kKindDrive) {
        item->SetImageIndex(listing_.IconIndex(row));
        sub.Add(listing_.KnownTypeName(row));
        sub.Add(FormatSizeMB(listing_.Size(row)));
        sub.Add(FormatSizeMB(listing_.FreeSpace(row)));
        // A single space stands for an empty Attr cell.
        sub.Add(" ");
        return;
    }
    const std::string& kindText = KindText(kind);
    const int64_t size = listing_.Size(row);
    sub.Add(fileSize_ == fsKB ? FormatSizeKB(kindText, size) : FormatSizeBytes(kindText, size));
    if (listing_.IsParent(row)) {
        item->SetImageIndex(ParentImageIndex());
        sub.Add(" ");
        sub.Add(" ");
        sub.Add(" ");
    } else {
        // Here, and only for rows the window shows, is the shell asked for the icon.
        Fetch(row);
        item->SetImageIndex(listing_.IconIndex(row));
        sub.Add(listing_.TypeName(row, ShellTypeName));
        sub.Add(ModifiedText(row));
        sub.Add(AttributeText(listing_.Attributes(row)));
    }
    // These three sub-items go past the five columns, so they are not shown. They carry the path,
    // the kind text and the raw write time with the row.
    sub.Add(listing_.Path(row));
    sub.Add(kindText);
    sub.Add(std::to_string(listing_.LastWrite(row)));
}

int TFileListView::OwnerDataFind(const ui::TListFindRequest& request) {
    // Only string searches (type-ahead) are answered; any other kind returns -1.
    if (request.find != ui::ifPartialString && request.find != ui::ifExactString) return -1;
    const int count = ItemCount();
    const std::string wanted = UpperAscii(request.text);
    // An empty listing skips the loop, so `index % count` never divides by zero.
    for (int step = 0; step < count; ++step) {
        const int index = request.startIndex + step;
        if (index >= count && !request.wrap) break;
        // With 10 rows, starting at 8, step 3 gives index 11. That is row 1 when wrapping; without
        // wrapping the search stops at index 10.
        const int row = index % count;
        // Captions are trimmed, so typing "UP" finds " Up one level". `rfind(wanted, 0)` tests for
        // a prefix.
        const std::string caption = UpperAscii(trimSpaces(ItemCaption(row)));
        const bool match = request.find == ui::ifExactString ? caption == wanted : caption.rfind(wanted, 0) == 0;
        if (match) return row;
    }
    return -1;
}

void TFileListView::RowColour(ui::TListItem* item, ui::TCustomDrawState state, bool& defaultDraw) {
    (void)state;
    defaultDraw = true;
    // Only list and report views get attribute colours; other styles draw as default.
    if (ViewStyle() != ui::vsList && ViewStyle() != ui::vsReport) return;
    const int index = item->Index();
    if (index < 0 || index >= ItemCount()) return;
    const ui::TColor colour =
        colorByAttr_ ? itemColors_->ColourOf(listing_.Attributes(static_cast<size_t>(index)), Font().Color())
                     : ui::clWindowText;
    Canvas().Font().SetColor(colour);
}

// --- sorting ---

void TFileListView::SortByColumn(int column) {
    // A click on the same column flips the order, and a new column starts with `sortReversed_`
    // true.
    if (column == sortColumn_) {
        sortReversed_ = !sortReversed_;
    } else {
        sortColumn_ = column;
        sortReversed_ = true;
    }
    // The drives keep their letter order whatever the folders were sorted by.
    if (!drivesView_) listing_.Sort(sortColumn_, sortReversed_, ShellTypeName);
    // Every row is asked for again.
    Items().SetCount(0);
    Items().SetCount(ItemCount());
    ShowSortArrows();
}

void TFileListView::ShowSortArrows() {
    // With visual styles the header draws its own arrow; without them the
    // column shows our arrow picture at the right of its caption.
    const bool themed = ThemesActive();
    // The header sort arrow is used only with themes; otherwise a bitmap is set, and it is null
    // for unsorted columns.
    for (int i = 0; i < Columns().Count(); ++i) {
        ui::TSortArrow arrow = ui::saNone;
        if (i == sortColumn_ && !drivesView_) arrow = sortReversed_ ? ui::saDown : ui::saUp;
        Columns().Item(i)->SetSortArrow(themed ? arrow : ui::saNone);
        HBITMAP picture = themed || arrow == ui::saNone ? nullptr : (arrow == ui::saDown ? sortDown_ : sortUp_).get();
        Columns().Item(i)->SetHeaderBitmap(picture, true);
    }
    // With visual styles the sorted column is shaded too.
    if (ThemesActive()) SetSelectedColumn(drivesView_ ? -1 : sortColumn_);
}

void TFileListView::ColClick(ui::TListColumn* column) {
    // The base handler runs first, then the sort.
    ui::TListView::ColClick(column);
    // Drives stay in letter order.
    if (!drivesView_) SortByColumn(column->Index());
}

void TFileListView::ColumnResized(ui::TListColumn* column) {
    // Only folder-view widths are remembered; drive columns keep their fixed widths, and arrows
    // are set again after every resize.
    if (!drivesView_ && column->Index() < 5) colWidths_[column->Index()] = column->Width();
    ShowSortArrows();
    ui::TListView::ColumnResized(column);
}

int TFileListView::RowOfFolder(const std::string& path) const { return listing_.RowOfPath(path); }

}  // namespace vorn
