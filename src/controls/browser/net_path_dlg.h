#pragma once
// TNetPathDlg: the "Map Network Drive" dialog of the folder tree. The user
// picks a free drive letter, names the network path (or browses the network
// for it) and chooses whether the connection is made again at logon.
#include <string>
#include <vector>

#include "ui/core/component.h"

namespace ui {
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TForm;
}  // namespace ui

namespace vorn {

class TNetPathDlg : public ui::TComponent {
public:
    explicit TNetPathDlg(ui::TComponent* owner);
    ~TNetPathDlg() override;

    // Shows the dialog modally with the free letters of the computer.
    // True for OK; then Drive and Path hold what the user chose. Escape and
    // Cancel leave both as they were. Remember follows the check box either way.
    bool Execute();

    // The letter to map ("G:") and the share ("\\server\share").
    const std::string& Drive() const { return drive_; }
    void SetDrive(const std::string& drive) { drive_ = drive; }
    const std::string& Path() const { return path_; }
    void SetPath(const std::string& path) { path_ = path; }
    // "Reconnect at logon".
    bool Remember() const { return remember_; }
    // The letters offered and the one proposed, as of the last Execute.
    const std::vector<std::string>& FreeLetters() const { return letters_; }
    const std::string& DefaultDrive() const { return defaultDrive_; }

    // The dialog while Execute runs (null otherwise).
    ui::TForm* Form() const { return form_; }

private:
    void BuildForm();
    void Browse();

    std::string drive_;
    std::string path_;
    bool remember_ = true;
    std::vector<std::string> letters_;
    std::string defaultDrive_;
    ui::TForm* form_ = nullptr;
    ui::TComboBox* driveBox_ = nullptr;
    ui::TEdit* pathEdit_ = nullptr;
    ui::TCheckBox* reconnectBox_ = nullptr;
};

}  // namespace vorn
