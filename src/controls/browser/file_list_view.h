#pragma once
// TFileListView: the file list of the browser. It shows either the
// drives of the computer ("My Computer") or the sub-folders and files of one
// folder, with the shell's icons and type names, five report columns sorted
// by a click on their header, and the explorer's ways of moving around:
// double click or Enter opens, Backspace goes up, F5 reads again. The rows
// live in an array of entries; the list-view window runs in owner-data mode
// and asks for the rows it paints, so a folder of any size lists at once and
// the shell is asked about a file only when its row is first shown.
//
// A linked folder tree (TFolderTree) follows the list's moves and sets its
// Directory when the user picks a folder there.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/browser/browser_types.h"
#include "controls/browser/file_entry.h"
#include "controls/browser/file_list_shortcuts.h"
#include "controls/browser/file_listing.h"
#include "ui/graphics/colors.h"
#include "ui/graphics/gdi_handles.h"
#include "ui/stdctrls/list_view.h"

namespace ui {
class TImageList;
}

namespace ui {
class TWindowHook;
}

namespace vorn {

class TFileListPopUp;
class TFolderCombo;
class TFolderTree;

// Row colours by attribute, used with LItemColorByATTR.
class TListItemColors : public ui::TPersistent {
public:
    ui::TColor Attr_Archive() const { return archive_; }
    void SetAttr_Archive(ui::TColor colour) { Set(archive_, colour); }
    ui::TColor Attr_Hidden() const { return hidden_; }
    void SetAttr_Hidden(ui::TColor colour) { Set(hidden_, colour); }
    ui::TColor Attr_Readonly() const { return readOnly_; }
    void SetAttr_Readonly(ui::TColor colour) { Set(readOnly_, colour); }
    ui::TColor Attr_System() const { return system_; }
    void SetAttr_System(ui::TColor colour) { Set(system_, colour); }
    void Assign(const ui::TPersistent& source) override;
    // The colour of a row with these attributes; `fallback` when none of
    // the four is set. System wins over read-only over hidden over archive.
    ui::TColor ColourOf(DWORD attributes, ui::TColor fallback) const;

private:
    void Set(ui::TColor& field, ui::TColor colour);
    ui::TColor archive_ = 0x00000000;
    ui::TColor hidden_ = ui::clGrayText;
    ui::TColor readOnly_ = 0x00808000;
    ui::TColor system_ = 0x000000FF;
};

class TFileListView : public ui::TListView {
public:
    explicit TFileListView(ui::TComponent* owner);
    ~TFileListView() override;

    // --- the folder shown ---
    // The folder with a trailing backslash, or "My Computer".
    std::string Directory() const { return directory_; }
    // Lists the folder (or the drives for "My Computer"). The same folder
    // in any case, and a folder that doesn't exist, change nothing.
    void SetDirectory(const std::string& directory);
    // Reads the folder or the drives again.
    void Refresh();
    bool IsDrivesView() const { return drivesView_; }

    // --- rows ---
    int ItemCount() const { return static_cast<int>(listing_.Count()); }
    // The caption a row shows (the name, the parent caption, a drive's name).
    std::string ItemCaption(int index) const;
    // A copy of one row (std::out_of_range for a row that isn't there).
    FileEntry Entry(int index) const;
    // The first selected row, or -1; setting selects and focuses only it.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    // Selected rows; all rows when none is selected.
    int SelectedNumber();
    // Bytes of the selected rows; 0 when none is selected.
    int64_t SelectedSize();
    // The full path of the last clicked row.
    const std::string& SelectedItem() const { return selectedItem_; }
    void SetSelectedItem(const std::string& path) { selectedItem_ = path; }
    // Free KB of the drive of Directory.
    int64_t DriveFreeSpace() const;

    // --- links ---
    TFolderTree* DirTree() const { return dirTree_; }
    void SetDirTree(TFolderTree* tree);
    // A folder combo moved with the list as the tree is.
    TFolderCombo* DirTreeCombo() const { return dirTreeCombo_; }
    void SetDirTreeCombo(TFolderCombo* combo);

    // --- what is listed ---
    const std::string& Mask() const { return mask_; }
    void SetMask(const std::string& mask);
    TFileType FileType() const { return fileType_; }
    void SetFileType(TFileType type);
    bool ShowFolders() const { return showFolders_; }
    void SetShowFolders(bool value);
    bool ParentDirEnabled() const { return parentDirEnabled_; }
    void SetParentDirEnabled(bool value);
    // " Up one level"; a new text is trimmed and gets one leading space.
    const std::string& ParentDirCaption() const { return parentDirCaption_; }
    void SetParentDirCaption(const std::string& caption);

    // --- how rows look ---
    bool HideFileExt() const { return hideFileExt_; }
    void SetHideFileExt(bool value);
    TFileSize FileSize() const { return fileSize_; }
    void SetFileSize(TFileSize value);
    TDtFormat DateFormat() const { return dateFormat_; }
    void SetDateFormat(TDtFormat format);
    TTmFormat TimeFormat() const { return timeFormat_; }
    void SetTimeFormat(TTmFormat format);
    bool LItemColorByATTR() const { return colorByAttr_; }
    void SetLItemColorByATTR(bool value);
    TListItemColors& LItemColors() { return *itemColors_; }
    // The language of the columns, the drive types and the context menu;
    // a change reloads the browser's messages in it too.
    TLanguage Language() const { return language_; }
    void SetLanguage(TLanguage language);
    std::string About() const { return "Version 2.8.8.6"; }
    void SetAbout(const std::string&) {}

    // Folder-view column widths.
    int ColWidth_Name() const { return colWidths_[0]; }
    void SetColWidth_Name(int width) { SetColumnWidth(0, width); }
    int ColWidth_Size() const { return colWidths_[1]; }
    void SetColWidth_Size(int width) { SetColumnWidth(1, width); }
    int ColWidth_Type() const { return colWidths_[2]; }
    void SetColWidth_Type(int width) { SetColumnWidth(2, width); }
    int ColWidth_Mod() const { return colWidths_[3]; }
    void SetColWidth_Mod(int width) { SetColumnWidth(3, width); }
    int ColWidth_Attr() const { return colWidths_[4]; }
    void SetColWidth_Attr(int width) { SetColumnWidth(4, width); }

    // --- sorting ---
    int SortColumn() const { return sortColumn_; }
    bool SortReversed() const { return sortReversed_; }
    // What a click on the header of `column` does in the folder view.
    void SortByColumn(int column);

    // --- navigation ---
    bool OpenByDblClick() const { return openByDblClick_; }
    void SetOpenByDblClick(bool value) { openByDblClick_ = value; }
    bool OpenByEnter() const { return openByEnter_; }
    void SetOpenByEnter(bool value) { openByEnter_ = value; }
    TFileListShortCuts& ShortCuts() { return *shortCuts_; }
    // Opens the first selected row: a file with the shell, a folder or a
    // drive in the list, the parent entry by going up.
    void OpenSelected();
    // Goes to the parent folder (from a drive root to the drives).
    void GoUp();
    // Shift+Del: deletes the selected files for good, each after a yes from
    // the user; stops at the first folder. The folder is read again after.
    void DeleteSelectedPermanently();

    // --- the context menu and the file operations it runs ---
    TFileListPopUp* PopUp() const { return popUp_; }
    // Whether a right click opens the context menu (never in the drives view).
    bool PopUpMenuEnabled() const { return popUpMenuEnabled_; }
    void SetPopUpMenuEnabled(bool value);
    // The rows an operation works on: the selected files and folders, never
    // the parent entry nor a drive. Full paths, in row order.
    std::vector<std::string> SelectedFilePaths();
    // The files cut or copied last and the operation a paste does with them
    // (0 copy, 2 move; -1 while nothing is pending). The list's own: the
    // folder tree keeps its own pending folder.
    const std::vector<std::string>& PendingFiles() const { return pendingFiles_; }
    int FileOpIndex() const { return fileOpIndex_; }
    // Remembers the selection for a paste (2 moves, 0 copies) and puts the
    // names on the clipboard as the shell's dropped-file list.
    void CutOrCopySelected(int operationIndex);
    // Whether a paste has something to paste: pending files, or file names
    // on the clipboard.
    bool CanPaste();
    // Copies or moves the pending files (else the clipboard's) into the
    // folder shown.
    void PasteFiles();
    // Copies files into the folder shown (a drop from the shell).
    void CopyIntoFolder(const std::vector<std::string>& paths);
    // Sends the selection to the Recycle Bin, after the shell's question.
    void DeleteSelected();
    void ShowSelectedProperties();
    // Makes "New Folder" (or "New Folder(2)" ...) and starts naming it.
    void NewFolder();
    // Opens the selected files in the viewer of the first one's type.
    void ViewSelected();
    // Starts renaming the first selected row ("It's ReadOnly" for a
    // read-only file or list).
    void StartRename();
    // Send To: a folder asked for, a given folder, the clipboard (contents
    // of one file, or the names), a desktop shortcut, a SendTo entry.
    void SendToAnyFolder();
    void SendToFolder(const std::string& target);
    void SendToClipboardAsContents();
    void SendToClipboardAsFileNames();
    void SendToDesktopAsShortCut();
    void SendToEntry(const std::string& entry);

    // Click behaviour: OnClick, then OnItemChange with the first selected row.
    TSelItemChangeEvent OnItemChange;

    void WndProc(ui::TMessage& message) override;

protected:
    void CreateWnd() override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;
    void Loaded() override;
    void Click() override;
    void DblClick() override;
    void KeyDown(WORD& key, ui::TShiftState shift) override;
    void OwnerDataFetch(ui::TListItem* item) override;
    int OwnerDataFind(const ui::TListFindRequest& request) override;
    void ColClick(ui::TListColumn* column) override;
    void ColumnResized(ui::TListColumn* column) override;
    // Renaming in place: files and folders only, while vaRename is on.
    bool CanEdit(ui::TListItem* item) override;
    void Edit(ui::TListItem* item, std::string& text) override;

private:
    friend class TFolderTree;
    friend class TFolderCombo;
    // The links from the tree's and the combo's side (no call back).
    void LinkTree(TFolderTree* tree);
    void LinkCombo(TFolderCombo* combo);
    void BuildColumns(bool drives);
    // A new context menu in the list's language in place of the old one.
    void RebuildPopUp();
    void SetColumnWidth(int column, int width);
    // Stores a changed choice of what is listed and lists the folder again.
    template <typename T>
    void SetListingOption(T& field, const T& value) {
        if (field == value) return;
        field = value;
        if (!drivesView_) Refresh();
    }
    // Asks the shell for the icon of a row about to be shown.
    void Fetch(size_t row);
    // The text of a row's Modified column.
    std::string ModifiedText(size_t row) const;
    void ShowSortArrows();
    // The row (index) whose path names folder `path`, or -1.
    int RowOfFolder(const std::string& path) const;
    void RowColour(ui::TListItem* item, ui::TCustomDrawState state, bool& defaultDraw);
    // Renames the row edited last, once the list-view is done with the edit
    // (the rows are read again, which the edit's own row mustn't outlive).
    void RenameEdited();
    // Runs operation `operationIndex` (FileOpTable) on each path into the
    // folder shown; the folder is read again and the tree brought up to date.
    void TransferInto(const std::vector<std::string>& paths, int operationIndex);
    // Reloads the linked tree and shows `path` in it.
    void RefreshTreeSide(const std::string& path);
    // Files dropped on the owner window from the shell.
    void HookOwnerDrops();
    bool OwnerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Says that the shell couldn't do an operation.
    void ReportFailure();

    FileListing listing_;
    std::string directory_ = kMyComputer;
    bool drivesView_ = true;
    bool columnsForDrives_ = false;
    bool columnsBuilt_ = false;
    std::string selectedItem_;
    TFolderTree* dirTree_ = nullptr;
    TFolderCombo* dirTreeCombo_ = nullptr;
    std::string mask_ = "*.*";
    TFileType fileType_ = kDefaultFileType;
    bool showFolders_ = true;
    bool parentDirEnabled_ = true;
    std::string parentDirCaption_ = " Up one level";
    bool hideFileExt_ = false;
    TFileSize fileSize_ = fsKB;
    TDtFormat dateFormat_ = df_Customize;
    TTmFormat timeFormat_ = tfShortFormat;
    std::string datePattern_, timePattern_;
    // Date + time pattern and the locale's date separator, taken once per
    // listing for every row shown.
    std::string timeStampPattern_, dateSeparator_;
    bool colorByAttr_ = false;
    std::unique_ptr<TListItemColors> itemColors_;
    // The header arrows of a list without visual styles: "Bmp_Up28" and
    // "Bmp_Down28" of the program's resources, the key grey mapped to the
    // button face.
    ui::UniqueBitmap sortUp_, sortDown_;
    TLanguage language_ = lnEnglish;
    int colWidths_[5] = {165, 75, 95, 125, 40};
    int sortColumn_ = 0;
    bool sortReversed_ = true;
    bool openByDblClick_ = true;
    bool openByEnter_ = true;
    std::unique_ptr<TFileListShortCuts> shortCuts_;
    ui::TImageList* largeList_ = nullptr;
    ui::TImageList* smallList_ = nullptr;
    // A double click runs its command once the list-view has finished with
    // the click, so the new listing doesn't meet the rest of that click.
    bool inDoubleClick_ = false;
    bool doubleClickPending_ = false;
    // The row being renamed in place, and the name typed.
    std::string editPath_;
    bool editWasFolder_ = false;
    bool renamePending_ = false;
    std::string renameText_;
    // Context menu and pending cut/copy.
    TFileListPopUp* popUp_ = nullptr;
    bool popUpMenuEnabled_ = true;
    std::vector<std::string> pendingFiles_;
    int fileOpIndex_ = -1;
    // The folder "Send to any folder" offered last.
    std::string sendToFolder_;
    std::unique_ptr<ui::TWindowHook> ownerHook_;
};

}  // namespace vorn
