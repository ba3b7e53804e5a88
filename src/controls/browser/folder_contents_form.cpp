/*
 * Builds a stay-on-top tool window that lists the plain files of one folder over a folder tree,
 * each with its system small icon and with its full path kept beside the name. The constructor
 * reads the folder once, through filesOf and FillRows. A double click opens the selected file
 * through the shell. OK runs Finish, which reports the selected path through OnDone once and then
 * releases the window.
 */
#include "controls/browser/folder_contents_form.h"

#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "controls/browser/folder_search.h"
#include "controls/browser/folder_tree.h"
#include "controls/browser/shell_paths.h"
#include "controls/browser/texts/browser_texts.h"
#include "ui/core/text.h"
#include "ui/graphics/image_list.h"
#include "ui/stdctrls/bit_btn.h"
#include "ui/stdctrls/list_view.h"
#include "ui/stdctrls/panel.h"

namespace vorn {

namespace {

// One file found: its name, and its index in the system's small icon list, or -1 when the shell
// gave none.
struct FileRow {
    std::string name;
    int icon = -1;
};

std::vector<FileRow> filesOf(const std::string& folder) {
    std::vector<FileRow> rows;
    ForEachEntry(folder, [&](const WIN32_FIND_DATAW& data) {
        // Folders are passed over. Returning true keeps the enumeration going, so every file is
        // still read.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
        FileRow row;
        row.name = ui::narrow(data.cFileName);
        SHFILEINFOW info{};
        // The folder must end in a backslash for this join to make a path, and the constructor's
        // AddSlash makes sure it does.
        if (SHGetFileInfoW(ui::widen(folder + row.name).c_str(), 0, &info, sizeof(info),
                           SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
            row.icon = info.iIcon;
        rows.push_back(row);
        return true;
    });
    // Sorted on the upper-cased names, so b.txt and A.txt come out as A.txt, then b.txt.
    std::sort(rows.begin(), rows.end(),
              [](const FileRow& a, const FileRow& b) { return UpperAscii(a.name) < UpperAscii(b.name); });
    return rows;
}

}  // namespace

TFolderContentsForm::TFolderContentsForm(TFolderTree* tree, const std::string& folder, const std::string& suffix)
    : ui::TForm(nullptr), folder_(AddSlash(folder)) {
    SetBorderStyle(ui::bsSizeToolWin);
    SetFormStyle(ui::fsStayOnTop);
    SetCaption(BrowserMessage(txFilesInTitle, {suffix}));

    auto* bottom = ui::Create<ui::TPanel>(this);
    bottom->SetParent(this);
    bottom->SetAlign(ui::alBottom);
    bottom->SetHeight(22);
    bottom->SetBevelOuter(ui::bvNone);
    auto* corner = ui::Create<ui::TPanel>(this);
    corner->SetParent(bottom);
    corner->SetAlign(ui::alRight);
    corner->SetBounds(0, 0, 80, 22);
    corner->SetBevelOuter(ui::bvNone);
    ok_ = ui::Create<ui::TBitBtn>(this);
    ok_->SetParent(corner);
    ok_->SetKind(ui::bkOK);
    // mrNone keeps a click from closing the form by itself. OnClick runs Finish instead, which
    // reports the choice before the window goes.
    ok_->SetModalResult(ui::mrNone);
    ok_->SetCaption("&OK");
    ok_->SetBounds(1, 1, 60, 22);
    ok_->OnClick = [this](ui::TObject*) { Finish(); };

    images_ = ui::Create<ui::TImageList>(this);
    images_->SetShareImages(true);
    // The list draws from the system's small icons, so the indices that filesOf got index straight
    // into it.
    images_->SetHandle(SystemImageList(true));
    list_ = ui::Create<ui::TListView>(this);
    list_->SetParent(this);
    list_->SetAlign(ui::alClient);
    list_->SetViewStyle(ui::vsList);
    list_->SetColor(tree->Color());
    list_->Font().SetColor(tree->Font().Color());
    list_->SetSortType(ui::stText);
    list_->SetHideSelection(false);
    list_->SetReadOnly(true);
    list_->SetSmallImages(images_);
    list_->SetHint(BrowserMessage(txFilesInHint));
    list_->SetShowHint(true);
    list_->OnDblClick = [this](ui::TObject*) { OpenRow(); };
    FillRows();
    SetActiveControl(list_);
}

void TFolderContentsForm::CreateParams(ui::TCreateParams& params) {
    ui::TForm::CreateParams(params);
    // A tool window without a system menu (and so without a close box): the
    // OK button is the way out, which also hands the choice to the tree.
    params.style &= ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
}

void TFolderContentsForm::FillRows() {
    for (const FileRow& row : filesOf(folder_)) {
        ui::TListItem* item = list_->Items().Add();
        item->SetCaption(row.name);
        item->SetImageIndex(row.icon);
        // The first subitem holds the full path, and PathOf, OpenRow and Finish all read it from
        // there.
        item->SubItems().Add(folder_ + row.name);
    }
    if (list_->Items().Count() > 0) list_->Items().Item(0)->SetFocused(true);
}

std::string TFolderContentsForm::PathOf(int row) const {
    // A row out of range, including -1, gives an empty path.
    if (row < 0 || row >= list_->Items().Count()) return {};
    return list_->Items().Item(row)->SubItems().Strings(0);
}

void TFolderContentsForm::ShowOver(const ui::TControl& tree) {
    const POINT origin = tree.ClientToScreen({0, 0});
    // The window is never smaller than 160 by 120. A tree 100 wide and 300 high gets a window 160
    // by 300, placed at the tree's client origin.
    SetBounds(origin.x, origin.y, std::max(tree.Width(), 160), std::max(tree.Height(), 120));
    Show();
}

void TFolderContentsForm::OpenRow() {
    ui::TListItem* item = list_->Selected();
    if (!item) return;
    const std::string path = item->SubItems().Strings(0);
    // Out of the way of the program that opens, which may come up under a
    // window that stays on top.
    Hide();
    // The file name alone is run, with the file's own folder as the working folder.
    ExecuteFile("Open", LastPathComponent(path), "", folder_, SW_SHOW);
    Show();
}

void TFolderContentsForm::Finish() {
    // A second call does nothing, so OnDone runs only once.
    if (done_) return;
    done_ = true;
    ui::TListItem* item = list_->Selected();
    const std::string chosen = item ? item->SubItems().Strings(0) : std::string();
    Hide();
    if (OnDone) OnDone(chosen);
    Release();
}

}  // namespace vorn
