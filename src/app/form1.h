#pragma once
// The main window: the task pane with the installed series wallpapers and the
// help links, the pages (browser, series wallpaper, Advertise, About), the
// transparency slider, the notification-area icon with its menu, and every
// command the user gives through them.
#include <memory>
#include <string>

#include "app/desktop_platform.h"
#include "app/wallpaper_engine.h"
#include "ui/forms/form.h"

namespace ui {
class TComboBox;
class TWinControl;
class TImage;
class TLabel;
class TListBox;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TTabSheet;
class TTimer;
}  // namespace ui

namespace vorn {

class TGradient;
class TNavPanelButton;
class TNavPanelHeader;
class TNavPageControl;
class TScrollText;
class TSlider;
class TTrayIcon;
class TTaskGroup;
class TFolderTree;
class TFileListView;
class TThemedCheckBox;
class TThemedSplitter;
class TMenuStyler;

// The window message that restores the program from the notification area
// and brings it to the front half a second later.
inline constexpr UINT kShowRequestMessage = WM_APP + 200;

// What the main window is built with. The program uses the defaults; tests
// give their own catalogue folder, platform or a shorter splash.
struct TForm1Setup {
    std::string appFolder;                      // empty: the executable's folder
    std::unique_ptr<TDesktopPlatform> platform; // null: the Windows desktop
    int splashRounds = 100;                     // rounds of 30 ms the splash stays
};

class TForm1 : public ui::TForm {
public:
    explicit TForm1(ui::TComponent* owner);
    TForm1(ui::TComponent* owner, TForm1Setup setup);
    ~TForm1() override;

    // --- selection state ---
    std::string AppFolder;
    std::string CurrentName;
    std::string CurrentFile;

    // --- the window's elements, named as in its layout ---
    TNavPanelHeader* NavPanelHeader1 = nullptr;      // top bar with the web site's address
    ui::TListBox* prev = nullptr;                    // hidden: its items are the wallpaper history
    TTaskGroup* TaskGroup2 = nullptr;                // the installed series wallpapers
    TTaskGroup* TaskGroup1 = nullptr;                // "Other Wallpapers"
    TTaskGroup* TaskGroup3 = nullptr;                // "Help"
    TGradient* Gradient1 = nullptr;                  // task pane footer
    ui::TImage* Image3 = nullptr;                    // footer picture
    TNavPageControl* NavPageControl1 = nullptr;
    ui::TTabSheet* TabSheet1 = nullptr;  // browser
    ui::TTabSheet* TabSheet2 = nullptr;  // series wallpaper
    ui::TTabSheet* TabSheet3 = nullptr;  // Advertise
    ui::TTabSheet* TabSheet4 = nullptr;  // About
    TNavPanelHeader* NavPanelHeader3 = nullptr;      // the series page's heading
    ui::TImage* Image1 = nullptr;                    // series preview
    ui::TImage* Image2 = nullptr;                    // browser preview
    ui::TComboBox* ComboBox1 = nullptr;              // series layout
    ui::TComboBox* ComboBox2 = nullptr;              // browser layout
    TNavPanelButton* NavPanelButton1 = nullptr;      // series "Set as Wallpaper"
    TNavPanelButton* NavPanelButton2 = nullptr;      // browser "Set as Wallpaper"
    TNavPanelButton* NavPanelButton3 = nullptr;      // browser "Return to Previous"
    TNavPanelButton* NavPanelButton4 = nullptr;      // series "Return to Previous"
    TThemedCheckBox* ThemedCheckBox1 = nullptr;      // browser "minimize all on set"
    TThemedCheckBox* ThemedCheckBox2 = nullptr;      // series "minimize all on set"
    TFileListView* Filelist = nullptr;
    TFolderTree* FolderTree1 = nullptr;
    TThemedSplitter* ThemedSplitter1 = nullptr;  // between the folder tree and the preview
    TThemedSplitter* ThemedSplitter2 = nullptr;  // between the file list and the right column
    TSlider* Slider1 = nullptr;
    TScrollText* ScrollText1 = nullptr;
    TTrayIcon* TrayIcon1 = nullptr;
    TMenuStyler* MenuStyler1 = nullptr;
    ui::TPopupMenu* PopupMenu1 = nullptr;
    ui::TMenuItem* Quillmoor1 = nullptr;
    ui::TMenuItem* OtherWallpapers1 = nullptr;
    ui::TMenuItem* Support1 = nullptr;
    ui::TMenuItem* OnlineForum1 = nullptr;
    ui::TMenuItem* PurchaseSoftware1 = nullptr;
    ui::TMenuItem* About1 = nullptr;
    ui::TMenuItem* CloseApplication1 = nullptr;
    ui::TTimer* Timer2 = nullptr;
    ui::TPanel* Panel19 = nullptr;  // Advertise page: the white area
    ui::TPanel* Panel20 = nullptr;  // its top row
    ui::TPanel* Panel21 = nullptr;  // the top row's left quarter
    ui::TPanel* Panel23 = nullptr;  // its bottom row
    ui::TPanel* Panel24 = nullptr;  // the bottom row's left quarter

    // The splash window shown while the window is created.
    ui::TForm* Splash() const { return splash_; }

    // --- start-up ---
    void FormCreate(ui::TObject* sender);
    void FormResize(ui::TObject* sender);

    // --- commands ---
    void TaskGroup2Items0Click(ui::TObject* sender);
    void NavPanelButton1Click(ui::TObject* sender);
    void FilelistClick(ui::TObject* sender);
    void NavPanelButton2Click(ui::TObject* sender);
    void NavPanelButton3Click(ui::TObject* sender);
    void TaskGroup1Items0Click(ui::TObject* sender);
    void TaskGroup3Items0Click(ui::TObject* sender);
    void TaskGroup3Items1Click(ui::TObject* sender);
    void TaskGroup3Items2Click(ui::TObject* sender);
    void TaskGroup3Items3Click(ui::TObject* sender);
    void PopupMenu1Popup(ui::TObject* sender);
    void VORNMENUITEM1Click(ui::TObject* sender);
    void OTHERMENUITEM1Click(ui::TObject* sender);
    void OnlineForum1Click(ui::TObject* sender);
    void PurchaseSoftware1Click(ui::TObject* sender);
    void About1Click(ui::TObject* sender);
    void CloseApplication1Click(ui::TObject* sender);
    void Slider1Changed(ui::TObject* sender);
    void Timer2Timer(ui::TObject* sender);

    void WndProc(ui::TMessage& message) override;

protected:
    void CreateParams(ui::TCreateParams& params) override;

private:
    void BuildLayout();
    void BuildTopBar();
    void BuildBottomBar();
    void BuildTaskPane();
    void BuildPages();
    void BuildBrowserPage();
    void BuildSeriesPage();
    void BuildAdvertisePage();
    void BuildAboutPage();
    // The bar under the browser and series pages: "minimize all on set" and
    // the two buttons.
    void BuildSetBar(ui::TWinControl* page, TThemedCheckBox*& checkBox, TNavPanelButton*& returnButton,
                     TNavPanelButton*& setButton);
    void BuildTrayMenu();
    void ShowSplash();
    // Hides a splash shown before this window was built, when the start-up
    // steps end early.
    void HideSplash();
    // Loads a browsed picture into the browser's preview and selects it, or
    // empties the selection when it can't be shown.
    void SelectBrowsedFile(const std::string& path);
    // Whether a set command should minimise all windows afterwards.
    bool MinimizeAllOnSet() const;
    void ProcessMessages();

    int splashRounds_;
    std::unique_ptr<TDesktopPlatform> platform_;
    std::unique_ptr<TWallpaperEngine> engine_;
    ui::TForm* splash_ = nullptr;
};

// The main window, set before its creation handler runs.
extern TForm1* Form1;

}  // namespace vorn
