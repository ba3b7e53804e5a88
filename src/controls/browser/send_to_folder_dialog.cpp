/*
 * Builds the "Send to any folder" form in code and runs it in a loop. Each round shows a fresh
 * modal dialog holding the current path. Browse closes the dialog with its own result, so the
 * folder picker runs between rounds and its choice seeds the next round.
 */
#include "controls/browser/send_to_folder_dialog.h"

#include <memory>

#include "controls/browser/shell_paths.h"
#include "ui/stdctrls/bit_btn.h"
#include "ui/stdctrls/edit.h"
#include "ui/stdctrls/label.h"

namespace vorn {

TSendToFolderDialog::TSendToFolderDialog(ui::TComponent* owner) : ui::TForm(owner) {
    SetBorderStyle(ui::bsDialog);
    SetPosition(ui::poScreenCenter);
    SetCaption("Send to any folder");
    SetClientSize(333, 135);
    label_ = ui::Create<ui::TLabel>(this);
    label_->SetParent(this);
    label_->SetBounds(20, 12, 293, 16);
    label_->SetCaption("Please enter the send_to path");
    edit_ = ui::Create<ui::TEdit>(this);
    edit_->SetParent(this);
    edit_->SetBounds(20, 32, 293, 21);
    edit_->SetMaxLength(285);
    auto button = [this](int left, ui::TBitBtnKind kind, const char* caption) {
        auto* b = ui::Create<ui::TBitBtn>(this);
        b->SetParent(this);
        b->SetKind(kind);
        b->SetCaption(caption);
        b->SetBounds(left, 80, 75, 25);
        return b;
    };
    ok_ = button(37, ui::bkOK, "OK");
    // Only Cancel answers Esc: a key that means "no" never copies files.
    ok_->SetCancel(false);
    cancel_ = button(129, ui::bkCancel, "Cancel");
    browse_ = button(221, ui::bkHelp, "Browse");
    // Browse closes the form with mrBrowse, which Ask reads as "pick a folder, then ask again".
    // Default and cancel are cleared so that neither Enter nor Esc lands on it.
    browse_->SetModalResult(mrBrowse);
    browse_->SetDefault(false);
    browse_->SetCancel(false);
    ok_->SetDefault(true);
    cancel_->SetCancel(true);
}

bool TSendToFolderDialog::Ask(std::string& path) {
    for (;;) {
        ui::TModalResult result;
        {
            // A new dialog each round, destroyed at the end of the block before the picker opens.
            // The edit text is read back whatever button closed it.
            auto dialog = std::make_unique<TSendToFolderDialog>(nullptr);
            dialog->PathEdit()->SetText(path);
            dialog->SetActiveControl(dialog->PathEdit());
            result = dialog->ShowModal();
            path = dialog->PathEdit()->Text();
        }
        if (result == ui::mrOk) return !path.empty();
        if (result != mrBrowse) return false;
        std::string picked;
        // Root kind 1 starts the tree at the desktop. Cancelling the picker ends Ask with false
        // instead of showing the dialog again.
        if (!BrowseForDir(BrowserBoxOwner(), picked, 1, false)) return false;
        path = picked;
    }
}

}  // namespace vorn
