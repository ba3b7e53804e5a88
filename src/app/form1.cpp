/*
 * Builds the main window and runs its start-up. It lays out the controls and creates the wallpaper
 * engine on the given desktop platform, with the hidden history list as the engine's store. On
 * creation it fills the task pane from the catalogue folder, opens the browser on the system
 * wallpaper folder, loads the history and keeps the splash up for its set time. The globals Form1
 * and Form3 point at the live windows and are cleared here when this window goes. It also handles
 * the transparency slider and a window message that restores the window from the notification
 * area.
 */
#include "app/form1.h"

#include <windows.h>

#include "app/catalogue.h"
#include "app/form3.h"
#include "app/startup_timeline.h"
#include "controls/browser/file_list_view.h"
#include "controls/browser/folder_tree.h"
#include "controls/browser/shell_paths.h"
#include "controls/decor/slider.h"
#include "controls/taskpane/task_group.h"
#include "controls/tray/tray_icon.h"
#include "ui/core/seams.h"
#include "ui/forms/application.h"
#include "ui/forms/timer.h"
#include "ui/stdctrls/list_box.h"
#include "ui/stdctrls/panel.h"

namespace vorn {

TForm1* Form1 = nullptr;

namespace {
constexpr char kNoWallpapersMessage[] = "No Quillmoor Wallpapers installed!";
}  // namespace

TForm1::TForm1(ui::TComponent* owner) : TForm1(owner, TForm1Setup{}) {}

TForm1::TForm1(ui::TComponent* owner, TForm1Setup setup)
    : TForm(owner), AppFolder(std::move(setup.appFolder)), splashRounds_(setup.splashRounds),
      platform_(std::move(setup.platform)) {
    // Defaults are filled in only for what the setup left empty, so tests can replace either one.
    if (!platform_) platform_ = CreateWindowsDesktopPlatform();
    if (AppFolder.empty()) AppFolder = ExecutableFolder();
    // Code that runs from the creation handler may already reach the window.
    Form1 = this;
    // The layout must exist before the engine is made, since the engine is handed the items of the
    // prev list box.
    BuildLayout();
    startup::Mark("window_built");
    engine_ = std::make_unique<TWallpaperEngine>(
        *platform_, prev->Items(), AppFolder + "wall.dat", [this] { return MinimizeAllOnSet(); }, [this] { ProcessMessages(); });
    engine_->OnWarning = [this](const std::string& text) {
        ui::ShowMessageBox(Handle(), text, ui::ApplicationTitle(), MB_OK | MB_ICONWARNING);
    };
    OnCreate = [this](ui::TObject* sender) { FormCreate(sender); };
    OnResize = [this](ui::TObject* sender) { FormResize(sender); };
    FinishCreate();
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
    // Form3 is cleared only when this window is its owner.
    if (Form3 && Form3->Owner() == this) Form3 = nullptr;
}

void TForm1::ProcessMessages() {
    if (ui::Application) ui::Application->ProcessMessages();
}

void TForm1::FormCreate(ui::TObject*) {
    // An error here ends the start-up steps, is shown, and the window opens
    // all the same.
    try {
        startup::Mark("controls_loaded");
        ui::TStringList folders;
        // Only direct sub-folders of VORN count; each becomes one task item captioned with its
        // last path component.
        FindDirs(AppFolder + "VORN\\", folders, false);
        TaskGroup2->Items().Clear();
        if (folders.Count() == 0) {
            HideSplash();
            ui::ShowMessageBox(Handle(), kNoWallpapersMessage, ui::ApplicationTitle(), MB_OK);
            // The window is never shown and the program ends with exit code 0.
            TrayIcon1->SetActive(false);
            if (ui::Application) ui::Application->Terminate();
            return;
        }
        for (int i = 0; i < folders.Count(); ++i) {
            TTaskGroupItem* item = TaskGroup2->Items().Add();
            item->SetCaption(LastPathComponent(folders[i]));
            item->OnClick = [this](ui::TObject* sender) { TaskGroup2Items0Click(sender); };
        }
        startup::Mark("catalogue");
        // Calling the first item's handler shows its preview as if the user had chosen it.
        TaskGroup2Items0Click(TaskGroup2->Items().Items(0));
        startup::Mark("first_preview");

        FolderTree1->OpenPath(SystemWallpaperFolder());
        startup::Mark("folder_tree");
        // The file list follows whichever folder the tree ended up selecting.
        Filelist->SetDirectory(FolderTree1->SelectedPath());
        startup::Mark("file_list");

        engine_->LoadHistory();
        startup::Mark("history");
        ShowSplash();
        startup::Mark("splash_wait");
    } catch (const std::exception& error) {
        HideSplash();
        ui::HandleException(error);
    }
}

void TForm1::ShowSplash() {
    if (!Form3) Form3 = new TForm3(this);
    splash_ = Form3;
    if (!Form3->Visible()) Form3->ShowAtOnce();
    // The program shows the splash before it builds this window; the rounds
    // that took are not waited again, so the splash keeps its own 3 s.
    const int roundsShown = static_cast<int>((GetTickCount() - Form3->ShownTick()) / 30);
    for (int round = roundsShown; round < splashRounds_; ++round) {
        ProcessMessages();
        // Messages are handled on both sides of each sleep so the splash keeps painting.
        Sleep(30);
        ProcessMessages();
    }
    ProcessMessages();
    Form3->Hide();
}

void TForm1::HideSplash() {
    if (Form3 && Form3->Visible()) Form3->Hide();
}

void TForm1::FormResize(ui::TObject*) {
    if (!Panel19 || !Panel20 || !Panel21 || !Panel23 || !Panel24) return;
    Panel20->SetHeight(Panel19->Height() / 2);
    Panel21->SetWidth(Panel20->Width() / 2);
    Panel24->SetWidth(Panel23->Width() / 2);
}

void TForm1::Slider1Changed(ui::TObject*) {
    // The slider position is transparency in percent. Position 0 gives alpha 255 (opaque), 40
    // gives 60*255/100 = 153, and 100 gives 0.
    const BYTE alpha = static_cast<BYTE>((100 - Slider1->Position()) * 255 / 100);
    HWND window = Handle();
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    // A zero result is a failure only when the system says so: the previous
    // style may well have been zero.
    SetLastError(ERROR_SUCCESS);
    // SetLayeredWindowAttributes acts only on a window that has the layered style, so the style is
    // added first.
    const LONG_PTR previous = SetWindowLongPtrW(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
    if (previous == 0 && GetLastError() != ERROR_SUCCESS) return;
    SetLayeredWindowAttributes(window, 0, alpha, LWA_ALPHA);
}

void TForm1::WndProc(ui::TMessage& message) {
    if (message.Msg == kShowRequestMessage) {
        // The restore is left to Timer2 instead of being done inside the message handler.
        Timer2->SetEnabled(true);
        message.Result = 0;
        return;
    }
    TForm::WndProc(message);
}

void TForm1::Timer2Timer(ui::TObject*) {
    // Disabled first, so the timer fires only once for each request.
    Timer2->SetEnabled(false);
    TrayIcon1->RestoreFromTray();
    BringWindowToTop(Handle());
}

void TForm1::CreateParams(ui::TCreateParams& params) {
    TForm::CreateParams(params);
    params.ownClassName = L"TForm1";
}

}  // namespace vorn
