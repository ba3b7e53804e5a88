// The main window's commands: choosing a series wallpaper or a browsed file,
// setting it, returning to the previous wallpaper, and the page and link
// commands of the task pane.
#include "app/form1.h"

#include "app/path_rules.h"
#include "app/web_site.h"
#include "controls/browser/file_list_view.h"
#include "controls/navpane/nav_page_control.h"
#include "controls/navpane/nav_panel_button.h"
#include "controls/navpane/nav_panel_header.h"
#include "controls/taskpane/task_group.h"
#include "controls/themed/themed_check_box.h"
#include "controls/tray/tray_icon.h"
#include "ui/core/seams.h"
#include "ui/stdctrls/combo_box.h"
#include "ui/stdctrls/image.h"
#include "ui/stdctrls/page_control.h"

namespace vorn {

namespace {
constexpr char kSetCaption[] = "   Set as Wallpaper";
constexpr char kGetCaption[] = "   Get Wallpaper";
}  // namespace

void TForm1::TaskGroup2Items0Click(ui::TObject* sender) {
    const std::string name = static_cast<TTaskGroupItem*>(sender)->Caption();
    const std::string folder = AppFolder + "VORN\\" + name + "\\";
    std::string page = folder + name + ".html";
    std::string preview = folder + "preview.jpg";
    if (!FileExists(page) && !FileExists(preview)) {
        // A picture without a page or a preview is its own preview.
        const std::string picture = folder + name + ".jpg";
        if (FileExists(picture)) page = preview = picture;
    }
    if (!FileExists(preview)) return;
    // A preview that can't be loaded ends the command here, before anything
    // of the selection changes.
    Image1->Picture().LoadFromFile(preview);
    const bool hasPage = FileExists(page);
    NavPanelHeader3->SetCaption("  \"" + name + "\"" + (hasPage ? "" : " - preview only"));
    CurrentFile = page;
    CurrentName = name;
    NavPanelButton1->SetCaption(hasPage ? kSetCaption : kGetCaption);
    NavPageControl1->SetActivePage(TabSheet2);
}

void TForm1::NavPanelButton1Click(ui::TObject*) {
    if (NavPanelButton1->Caption() != kSetCaption) {
        OpenWebPage(Handle(), kWebSitePurchase);
        return;
    }
    if (CurrentName.empty() || CurrentFile.empty() || !FileExists(CurrentFile)) return;
    const TWallpaperLayout layout = LayoutFromText(ComboBox1->Text());
    if (UpperExtension(CurrentFile) == ".HTML")
        engine_->ApplyPage(CurrentFile);
    else
        engine_->ApplyPicture(CurrentFile, layout.Tile, layout.Stretch);
}

void TForm1::SelectBrowsedFile(const std::string& path) {
    CurrentFile = path;
    CurrentName.clear();
    try {
        Image2->Picture().LoadFromFile(path);
    } catch (const std::exception&) {
        // Pictures the preview can't show (GIF, HTML) can't be set from the
        // browser either; the preview keeps the previous picture.
        CurrentFile.clear();
    }
}

void TForm1::FilelistClick(ui::TObject*) {
    const int selected = Filelist->SelectedIndex();
    if (selected < 0) return;
    const std::string name = Filelist->ItemCaption(selected);
    if (!IsBrowserPicture(name)) return;
    SelectBrowsedFile(Filelist->Directory() + name);
}

void TForm1::NavPanelButton2Click(ui::TObject*) {
    if (!CurrentName.empty() || CurrentFile.empty()) return;
    // The file may have been deleted or moved since it was clicked; the
    // desktop must not be pointed at a file that isn't there.
    if (!FileExists(CurrentFile)) {
        ui::ShowMessageBox(Handle(), "The picture \"" + CurrentFile + "\" no longer exists.", ui::ApplicationTitle(),
                           MB_OK | MB_ICONWARNING);
        return;
    }
    const TWallpaperLayout layout = LayoutFromText(ComboBox2->Text());
    engine_->ApplyPicture(CurrentFile, layout.Tile, layout.Stretch);
}

void TForm1::NavPanelButton3Click(ui::TObject*) { engine_->ReturnToPrevious(); }

bool TForm1::MinimizeAllOnSet() const {
    const ui::TTabSheet* page = NavPageControl1->ActivePage();
    return (page == TabSheet1 && ThemedCheckBox1->Checked()) || (page == TabSheet2 && ThemedCheckBox2->Checked());
}

void TForm1::TaskGroup1Items0Click(ui::TObject*) { NavPageControl1->SetActivePage(TabSheet1); }
void TForm1::TaskGroup3Items0Click(ui::TObject*) { OpenWebPage(Handle(), kWebSiteHome); }
void TForm1::TaskGroup3Items1Click(ui::TObject*) { OpenWebPage(Handle(), kWebSiteForum); }
void TForm1::TaskGroup3Items2Click(ui::TObject*) { NavPageControl1->SetActivePage(TabSheet3); }
void TForm1::TaskGroup3Items3Click(ui::TObject*) { NavPageControl1->SetActivePage(TabSheet4); }

}  // namespace vorn
