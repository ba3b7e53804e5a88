// The notification-area icon's menu: rebuilt from the installed series and
// the browsed folder's pictures each time it opens, and its commands.
#include "app/form1.h"

#include <windows.h>

#include "app/path_rules.h"
#include "app/web_site.h"
#include "controls/browser/file_list_view.h"
#include "controls/navpane/nav_page_control.h"
#include "controls/navpane/nav_panel_button.h"
#include "controls/taskpane/task_group.h"
#include "controls/tray/tray_icon.h"
#include "ui/menus/menu_item.h"
#include "ui/menus/popup_menu.h"
#include "ui/stdctrls/page_control.h"

namespace vorn {

namespace {
constexpr char kBrowseCaption[] = "[ Browse ]";

ui::TMenuItem* addMenuItem(ui::TMenuItem* parent, const std::string& caption, const std::string& hint,
                           ui::TNotifyEvent onClick) {
    // Owned by the menu item above it, which deletes it at the next rebuild,
    // not by the window: every component the window owns hears of each one
    // that goes, and a folder of 10,000 pictures made each rebuild take
    // seconds.
    auto* item = new ui::TMenuItem(nullptr);
    item->SetCaption(caption);
    item->SetHint(hint);
    item->OnClick = std::move(onClick);
    parent->Add(item);
    return item;
}
}  // namespace

void TForm1::PopupMenu1Popup(ui::TObject*) {
    Quillmoor1->Clear();
    for (int i = 0; i < TaskGroup2->Items().Count(); ++i) {
        const std::string& caption = TaskGroup2->Items().Items(i)->Caption();
        addMenuItem(Quillmoor1, caption, caption, [this](ui::TObject* sender) { VORNMENUITEM1Click(sender); });
    }
    OtherWallpapers1->Clear();
    for (int i = 0; i < Filelist->ItemCount(); ++i) {
        const std::string caption = Filelist->ItemCaption(i);
        if (!IsBrowserPicture(caption)) continue;
        addMenuItem(OtherWallpapers1, caption, Filelist->Directory() + caption,
                    [this](ui::TObject* sender) { OTHERMENUITEM1Click(sender); });
    }
    addMenuItem(OtherWallpapers1, kBrowseCaption, "", [this](ui::TObject* sender) { OTHERMENUITEM1Click(sender); });
}

void TForm1::VORNMENUITEM1Click(ui::TObject* sender) {
    if (TaskGroup2->Items().Count() == 0) return;
    const std::string& wanted = static_cast<ui::TMenuItem*>(sender)->Hint();
    TTaskGroupItem* item = nullptr;
    for (int i = 0; i < TaskGroup2->Items().Count() && !item; ++i)
        if (TaskGroup2->Items().Items(i)->Caption() == wanted) item = TaskGroup2->Items().Items(i);
    if (!item) return;
    TaskGroup2Items0Click(item);
    if (CurrentName != wanted) {
        // A wallpaper without a preview can't be selected; its item sets its
        // own page, never whatever series wallpaper is selected now.
        const std::string page = AppFolder + "VORN\\" + wanted + "\\" + wanted + ".html";
        if (FileExists(page)) engine_->ApplyPage(page);
        return;
    }
    for (int round = 0; round < 10; ++round) {
        ProcessMessages();
        Sleep(10);
    }
    NavPanelButton1Click(NavPanelButton1);
}

void TForm1::OTHERMENUITEM1Click(ui::TObject* sender) {
    const std::string path = static_cast<ui::TMenuItem*>(sender)->Hint();
    if (path.empty()) {
        TrayIcon1->RestoreFromTray();
        NavPageControl1->SetActivePage(TabSheet1);
        return;
    }
    if (IsBrowserPicture(path)) SelectBrowsedFile(path);
    NavPanelButton2Click(NavPanelButton2);
}

void TForm1::OnlineForum1Click(ui::TObject*) { OpenWebPage(Handle(), kWebSiteForum); }
void TForm1::PurchaseSoftware1Click(ui::TObject*) { OpenWebPage(Handle(), kWebSitePurchase); }

void TForm1::About1Click(ui::TObject*) {
    TrayIcon1->RestoreFromTray();
    NavPageControl1->SetActivePage(TabSheet4);
}

void TForm1::CloseApplication1Click(ui::TObject*) { Close(); }

}  // namespace vorn
