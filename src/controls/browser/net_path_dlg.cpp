/*
 * Runs the Map Network Drive dialog. Execute finds the free drive letters, builds a fresh form for
 * the call and shows it modally until it closes with anything other than the Browse result. Each
 * Browse press runs the folder browser and puts the pick into the path box before the form is
 * shown again. The form is owned by a local unique_ptr, and form_ and the control pointers refer
 * into it only while Execute runs; form_ is set back to null on return and when an exception
 * passes through.
 */
#include "controls/browser/net_path_dlg.h"

#include <windows.h>

#include <memory>

#include "controls/browser/network_drive.h"
#include "controls/browser/shell_paths.h"
#include "ui/forms/form.h"
#include "ui/stdctrls/button.h"
#include "ui/stdctrls/check_box.h"
#include "ui/stdctrls/combo_box.h"
#include "ui/stdctrls/edit.h"
#include "ui/stdctrls/label.h"

namespace vorn {

namespace {

// Browse answers with this result, so the dialog keeps running.
constexpr ui::TModalResult kBrowseResult = 10;

template <typename T>
T* place(ui::TForm* form, int left, int top, int width, int height) {
    // The form owns the control, and as its parent the control is drawn on it.
    T* control = ui::Create<T>(form);
    control->SetParent(form);
    control->SetBounds(left, top, width, height);
    return control;
}

ui::TButton* button(ui::TForm* form, const char* caption, int left, int top) {
    auto* b = place<ui::TButton>(form, left, top, 75, 23);
    b->SetCaption(caption);
    return b;
}

}  // namespace

TNetPathDlg::TNetPathDlg(ui::TComponent* owner) : ui::TComponent(owner) {}

TNetPathDlg::~TNetPathDlg() = default;

void TNetPathDlg::BuildForm() {
    // No owner: the unique_ptr in Execute frees the form and its controls.
    form_ = new ui::TForm(nullptr);
    form_->SetBorderStyle(ui::bsDialog);
    form_->SetColor(ui::clBtnFace);
    form_->SetClientSize(382, 160);
    form_->SetPosition(ui::poScreenCenter);
    form_->SetCaption("Map Network Drive");

    auto* intro = place<ui::TLabel>(form_, 28, 8, 326, 26);
    intro->SetWordWrap(true);
    intro->SetCaption(
        "Specify an avilable Drive Letter in My Computer for the connection \r"
        "and the path to the Network Computer that you want to connect to:");
    place<ui::TLabel>(form_, 28, 56, 25, 13)->SetCaption("Drive");
    place<ui::TLabel>(form_, 28, 88, 25, 13)->SetCaption("Path");

    driveBox_ = place<ui::TComboBox>(form_, 60, 52, 189, 21);
    for (const std::string& letter : letters_) driveBox_->Items().Add(letter);
    pathEdit_ = place<ui::TEdit>(form_, 60, 84, 189, 21);

    // OK and Enter map; only Cancel answers Escape, so that a user backing
    // out of the dialog never maps a drive.
    ui::TButton* ok = button(form_, "OK", 272, 52);
    ok->SetModalResult(ui::mrOk);
    ok->SetDefault(true);
    ui::TButton* cancel = button(form_, "Cancel", 272, 116);
    cancel->SetModalResult(ui::mrCancel);
    cancel->SetCancel(true);
    ui::TButton* browse = button(form_, "Browse", 272, 84);
    browse->SetModalResult(kBrowseResult);

    reconnectBox_ = place<ui::TCheckBox>(form_, 60, 116, 141, 21);
    reconnectBox_->SetCaption("Reconnect at logon");
    reconnectBox_->SetChecked(true);
    form_->SetActiveControl(driveBox_);
}

void TNetPathDlg::Browse() {
    std::string picked;
    if (!BrowseForDir(BrowserBoxOwner(), picked, 6, false)) return;
    // The trailing backslash is removed before the path is kept and shown.
    path_ = DelSlash(picked);
    pathEdit_->SetText(path_);
}

bool TNetPathDlg::Execute() {
    letters_ = FreeDriveLetters(GetLogicalDrives());
    // The first free letter, or empty when none is free.
    defaultDrive_ = letters_.empty() ? std::string() : letters_.front();
    std::unique_ptr<ui::TForm> keep;
    BuildForm();
    keep.reset(form_);
    driveBox_->SetText(defaultDrive_);
    pathEdit_->SetText(path_);
    ui::TModalResult result;
    // A Browse press ends ShowModal; the loop shows the form again with the updated path box.
    try {
        while ((result = form_->ShowModal()) == kBrowseResult) Browse();
    } catch (...) {
        form_ = nullptr;
        throw;
    }
    // Taken for OK, Cancel and Escape alike.
    remember_ = reconnectBox_->Checked();
    if (result == ui::mrOk) {
        // Drive and path are read from the boxes only on OK.
        drive_ = driveBox_->Text();
        path_ = pathEdit_->Text();
    }
    form_ = nullptr;
    return result == ui::mrOk;
}

}  // namespace vorn
