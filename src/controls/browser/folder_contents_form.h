#pragma once
// TFolderContentsForm: the small window of the folder tree that lists the
// files of one folder over the tree. A double click opens a file; OK hands
// the selected file back to the tree and closes the window.
#include <functional>
#include <string>

#include "ui/forms/form.h"

namespace ui {
class TBitBtn;
class TImageList;
class TListView;
}  // namespace ui

namespace vorn {

class TFolderTree;

class TFolderContentsForm : public ui::TForm {
public:
    // Called once when the user is done: the full path of the selected
    // file, empty when none was selected.
    using TDoneEvent = std::function<void(const std::string& selectedFile)>;

    // Lists the files of `folder` (with trailing backslash); `suffix` ends
    // the title "Files in ...".
    TFolderContentsForm(TFolderTree* tree, const std::string& folder, const std::string& suffix);

    const std::string& Folder() const { return folder_; }
    // The rows: file names, sorted.
    ui::TListView& List() { return *list_; }
    ui::TBitBtn& OkButton() { return *ok_; }
    // The full path of a row.
    std::string PathOf(int row) const;
    // Places the window over the tree and shows it.
    void ShowOver(const ui::TControl& tree);
    // What OK does: reports the selected file and closes the window.
    void Finish();

    TDoneEvent OnDone;

protected:
    void CreateParams(ui::TCreateParams& params) override;

private:
    void FillRows();
    void OpenRow();

    std::string folder_;
    ui::TListView* list_ = nullptr;
    ui::TBitBtn* ok_ = nullptr;
    ui::TImageList* images_ = nullptr;
    bool done_ = false;
};

}  // namespace vorn
