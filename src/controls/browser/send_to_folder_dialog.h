#pragma once
// TSendToFolderDialog: "Send to any folder" asks for the folder the selected
// files are copied into: a path typed in, or one picked with Browse.
#include <string>

#include "ui/forms/form.h"

namespace ui {
class TBitBtn;
class TEdit;
class TLabel;
}  // namespace ui

namespace vorn {

class TSendToFolderDialog : public ui::TForm {
public:
    // The result of the Browse button.
    static constexpr ui::TModalResult mrBrowse = 10;

    explicit TSendToFolderDialog(ui::TComponent* owner);

    ui::TEdit* PathEdit() const { return edit_; }
    ui::TBitBtn* OkButton() const { return ok_; }
    ui::TBitBtn* CancelButton() const { return cancel_; }
    ui::TBitBtn* BrowseButton() const { return browse_; }

    // Shows the dialog with `path` filled in and selected. True with the
    // folder typed in `path` after OK (a non-empty text); false after Cancel
    // or Esc. Browse lets the user pick a folder and asks again with it.
    static bool Ask(std::string& path);

private:
    ui::TLabel* label_ = nullptr;
    ui::TEdit* edit_ = nullptr;
    ui::TBitBtn* ok_ = nullptr;
    ui::TBitBtn* cancel_ = nullptr;
    ui::TBitBtn* browse_ = nullptr;
};

}  // namespace vorn
