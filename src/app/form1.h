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

class TJvGradient;
class TJvNavPanelButton;
class TJvNavPanelHeader;
class TJvPageControl;
class TJvScrollText;
class TJvSlider;
class TJvTrayIcon;
class TJvXPBar;
class TQdDirTree21;
class TQdFilelistView28;
class TRbCheckBox;
class TRbSplitter;
class TXPMenu;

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
    TJvNavPanelHeader* JvNavPanelHeader1 = nullptr;  // top bar with the web site's address
    ui::TListBox* prev = nullptr;                    // hidden: its items are the wallpaper history
    TJvXPBar* JvXPBar2 = nullptr;                    // the installed series wallpapers
    TJvXPBar* JvXPBar1 = nullptr;                    // "Other Wallpapers"
    TJvXPBar* JvXPBar3 = nullptr;                    // "Help"
    TJvGradient* JvGradient1 = nullptr;              // task pane footer
    ui::TImage* Image3 = nullptr;                    // footer picture
    TJvPageControl* JvPageControl1 = nullptr;
    ui::TTabSheet* TabSheet1 = nullptr;  // browser
    ui::TTabSheet* TabSheet2 = nullptr;  // series wallpaper
    ui::TTabSheet* TabSheet3 = nullptr;  // Advertise
    ui::TTabSheet* TabSheet4 = nullptr;  // About
    TJvNavPanelHeader* JvNavPanelHeader3 = nullptr;  // the series page's heading
    ui::TImage* Image1 = nullptr;                    // series preview
    ui::TImage* Image2 = nullptr;                    // browser preview
    ui::TComboBox* ComboBox1 = nullptr;              // series layout
    ui::TComboBox* ComboBox2 = nullptr;              // browser layout
    TJvNavPanelButton* JvNavPanelButton1 = nullptr;  // series "Set as Wallpaper"
    TJvNavPanelButton* JvNavPanelButton2 = nullptr;  // browser "Set as Wallpaper"
    TJvNavPanelButton* JvNavPanelButton3 = nullptr;  // browser "Return to Previous"
    TJvNavPanelButton* JvNavPanelButton4 = nullptr;  // series "Return to Previous"
    TRbCheckBox* RbCheckBox1 = nullptr;              // browser "minimize all on set"
    TRbCheckBox* RbCheckBox2 = nullptr;              // series "minimize all on set"
    TQdFilelistView28* Filelist = nullptr;
    TQdDirTree21* QdDirTree211 = nullptr;
    TRbSplitter* RbSplitter1 = nullptr;
    TRbSplitter* RbSplitter2 = nullptr;
    TJvSlider* JvSlider1 = nullptr;
    TJvScrollText* JvScrollText1 = nullptr;
    TJvTrayIcon* JvTrayIcon1 = nullptr;
    TXPMenu* XPMenu1 = nullptr;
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

    TWallpaperEngine& Engine() { return *engine_; }
    // The splash window shown while the window is created.
    ui::TForm* Splash() const { return splash_; }

    // --- start-up ---
    void FormCreate(ui::TObject* sender);
    void FormResize(ui::TObject* sender);

    // --- commands ---
    void JvXPBar2Items0Click(ui::TObject* sender);
    void JvNavPanelButton1Click(ui::TObject* sender);
    void FilelistClick(ui::TObject* sender);
    void JvNavPanelButton2Click(ui::TObject* sender);
    void JvNavPanelButton3Click(ui::TObject* sender);
    void JvXPBar1Items0Click(ui::TObject* sender);
    void JvXPBar3Items0Click(ui::TObject* sender);
    void JvXPBar3Items1Click(ui::TObject* sender);
    void JvXPBar3Items2Click(ui::TObject* sender);
    void JvXPBar3Items3Click(ui::TObject* sender);
    void PopupMenu1Popup(ui::TObject* sender);
    void VORNMENUITEM1Click(ui::TObject* sender);
    void OTHERMENUITEM1Click(ui::TObject* sender);
    void OnlineForum1Click(ui::TObject* sender);
    void PurchaseSoftware1Click(ui::TObject* sender);
    void About1Click(ui::TObject* sender);
    void CloseApplication1Click(ui::TObject* sender);
    void JvSlider1Changed(ui::TObject* sender);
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
    void BuildSetBar(ui::TWinControl* page, TRbCheckBox*& checkBox, TJvNavPanelButton*& returnButton,
                     TJvNavPanelButton*& setButton);
    void BuildTrayMenu();
    void ShowSplash();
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
