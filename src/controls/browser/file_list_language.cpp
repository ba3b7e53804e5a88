// The file list's language: the captions of its columns and its context
// menu, the names of the drive types, and the browser's shared messages.
#include "controls/browser/file_list_popup.h"
#include "controls/browser/file_list_view.h"
#include "controls/browser/shell_paths.h"
#include "controls/browser/texts/browser_texts.h"

namespace vorn {

void TFileListView::SetLanguage(TLanguage language) {
    if (language_ == language) return;
    language_ = language;
    LoadBrowserMessages(language);
    // The drives listed keep their rows; only the names of their types change.
    for (size_t row = 0; row < listing_.Count(); ++row)
        if (listing_.Kind(row) == kKindDrive)
            listing_.SetDriveTypeText(row, DriveTypeText(DriveType(listing_.Path(row)[0]), language));
    RebuildPopUp();
    if (columnsBuilt_) {
        columnsBuilt_ = false;
        BuildColumns(columnsForDrives_);
        ShowSortArrows();
    }
    // A new window shows the new captions; the rows, their selection and the
    // scroll position go over to it.
    const bool hadFocus = HandleAllocated() && Focused();
    RecreateWnd();
    if (hadFocus) SetFocus();
}

void TFileListView::RebuildPopUp() {
    TFileListPopUp* old = popUp_;
    popUp_ = nullptr;
    SetPopupMenu(nullptr);
    delete old;
    popUp_ = new TFileListPopUp(this);
    // The drives view has no context menu.
    popUp_->SetAutoPopup(!drivesView_);
    popUpMenuEnabled_ = true;
    SetPopupMenu(popUp_);
}

}  // namespace vorn
