// The main window's layout: every control it shows, where it sits, and its
// colours and fonts. Built once, when the window is created.
#include "app/about_text.h"
#include "app/form1.h"
#include "app/header_bar.h"
#include "app/web_site.h"
#include "controls/browser/file_list_view.h"
#include "controls/browser/folder_tree.h"
#include "controls/decor/gradient.h"
#include "controls/decor/scroll_text.h"
#include "controls/decor/slider.h"
#include "controls/menus/menu_styler.h"
#include "controls/navpane/nav_page_control.h"
#include "controls/navpane/nav_panel_button.h"
#include "controls/navpane/nav_panel_header.h"
#include "controls/taskpane/task_group.h"
#include "controls/themed/themed_check_box.h"
#include "controls/themed/themed_splitter.h"
#include "controls/tray/tray_icon.h"
#include "ui/forms/timer.h"
#include "ui/graphics/icon.h"
#include "ui/menus/menu_item.h"
#include "ui/menus/popup_menu.h"
#include "ui/stdctrls/combo_box.h"
#include "ui/stdctrls/image.h"
#include "ui/stdctrls/label.h"
#include "ui/stdctrls/list_box.h"
#include "ui/stdctrls/page_control.h"
#include "ui/stdctrls/panel.h"

namespace vorn {

namespace {

// Shared by the top bar's caption, the slider's label and both pages' Layout bars, so changing it
// recolours all four.
constexpr ui::TColor kHeaderText = 0x00E0AA8F;   // light blue captions on the dark bars
constexpr ui::TColor kPaneColor = 0x00D69170;    // the left pane
constexpr ui::TColor kComboColor = 0x00D0835C;
constexpr ui::TColor kComboText = 0x00793F22;
constexpr ui::TColor kCheckBoxColor = 0x00C8530D;
constexpr ui::TColor kScrollTextColor = 0x00583A12;
constexpr char kMakerLine[] = "Quillmoor 3-D Wallpapers - Kormet Studio";
constexpr char kOtherProducts[] = "  More nice products for life from Kormet Studio";

// Sets name, size, style and colour in one call; a style of 0 gives a plain font, as the task
// bars' item font and the about text use.
void setFont(ui::TFont& font, const char* name, int points, ui::TFontStyles style, ui::TColor color) {
    font.SetName(name);
    font.SetSize(points);
    font.SetStyle(style);
    font.SetColor(color);
}

// A plain panel without bevels, used to hold and place other controls.
ui::TPanel* addPanel(ui::TWinControl* parent, ui::TAlign align, int size, ui::TColor color) {
    // The panel belongs to the parent's owner when the parent has one, so panels nested in panels
    // still belong to the window; a parent with no owner owns the panel itself.
    auto* panel = new ui::TPanel(parent->Owner() ? parent->Owner() : parent);
    panel->SetParent(parent);
    panel->SetBevelOuter(ui::bvNone);
    panel->SetColor(color);
    panel->SetAlign(align);
    // The size becomes the height for top and bottom alignment and the width for left and right;
    // for alClient it is ignored, which is why those callers pass 0.
    if (align == ui::alTop || align == ui::alBottom) panel->SetHeight(size);
    if (align == ui::alLeft || align == ui::alRight) panel->SetWidth(size);
    return panel;
}

}  // namespace

// The tray menu is built before the bars because the top bar's header takes PopupMenu1 as its
// popup menu, and after SetCaption because the tray icon's hint copies the caption.
void TForm1::BuildLayout() {
    SetCaption("Quillmoor Vezorovad Ovedovi v.2.1");
    SetBounds(0, 0, 623, 441);
    SetPosition(ui::poScreenCenter);
    SetIconHandle(LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"));
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    // Created disabled: Timer2Timer runs every 500 ms only once something enables the timer.
    Timer2 = new ui::TTimer(this);
    Timer2->SetEnabled(false);
    Timer2->SetInterval(500);
    Timer2->OnTimer = [this](ui::TObject* sender) { Timer2Timer(sender); };
    BuildTrayMenu();
    // Alignment follows creation order: the bars first, then the left pane,
    // then the pages take what is left.
    BuildTopBar();
    // Each 6-pixel white strip is created just after the bar with the same alignment, so it lands
    // on the inner side of that bar as a gap before the pages.
    addPanel(this, ui::alTop, 6, ui::clWhite);
    BuildBottomBar();
    addPanel(this, ui::alBottom, 6, ui::clWhite);
    BuildTaskPane();
    addPanel(this, ui::alLeft, 6, ui::clWhite);
    BuildPages();
    // Again, for the menus the controls built since own (the file list's).
    MenuStyler1->SetActive(true);
}

void TForm1::BuildTrayMenu() {
    MenuStyler1 = new TMenuStyler(this);
    PopupMenu1 = new ui::TPopupMenu(this);
    PopupMenu1->SetOwnerDraw(true);
    PopupMenu1->OnPopup = [this](ui::TObject* sender) { PopupMenu1Popup(sender); };
    // Items belong to the window; a null handler leaves OnClick unset, as for the three parent
    // items: PopupMenu1Popup refills the first two at each opening, while Support1 gets its three
    // fixed items here.
    auto add = [this](ui::TMenuItem* parent, const std::string& caption, void (TForm1::*handler)(ui::TObject*)) {
        auto* item = new ui::TMenuItem(this);
        item->SetCaption(caption);
        if (handler) item->OnClick = [this, handler](ui::TObject* sender) { (this->*handler)(sender); };
        parent->Add(item);
        return item;
    };
    Quillmoor1 = add(PopupMenu1->Items(), "Quillmoor", nullptr);
    OtherWallpapers1 = add(PopupMenu1->Items(), "Other Wallpapers", nullptr);
    Support1 = add(PopupMenu1->Items(), "Support", nullptr);
    OnlineForum1 = add(Support1, "Online Forum", &TForm1::OnlineForum1Click);
    PurchaseSoftware1 = add(Support1, "Purchase Vezorovad Ovedovi", &TForm1::PurchaseSoftware1Click);
    About1 = add(Support1, "About...", &TForm1::About1Click);
    CloseApplication1 = add(PopupMenu1->Items(), "Close Application", &TForm1::CloseApplication1Click);
    ui::TFont menuFont;
    menuFont.SetName("Tahoma");
    menuFont.SetHeight(-11);
    menuFont.SetColor(0x00963F0A);
    MenuStyler1->SetFont(menuFont);
    MenuStyler1->SetColor(0x00F5965C);
    MenuStyler1->SetIconBackColor(0x00FDE8DB);
    MenuStyler1->SetMenuBarColor(0x00F9BC97);
    MenuStyler1->SetSelectColor(ui::clWhite);
    MenuStyler1->SetSelectBorderColor(ui::clHighlight);
    MenuStyler1->SetSelectFontColor(0x00666666);
    MenuStyler1->SetDisabledColor(ui::clInactiveCaption);
    MenuStyler1->SetSeparatorColor(0x00F17225);
    MenuStyler1->SetCheckedColor(ui::clHighlight);
    MenuStyler1->SetIconWidth(24);
    MenuStyler1->SetDrawSelect(true);
    MenuStyler1->SetUseSystemColors(true);
    MenuStyler1->SetAutoDetect(true);
    MenuStyler1->SetActive(true);

    TrayIcon1 = new TTrayIcon(this);
    TrayIcon1->SetIcon(LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"));
    TrayIcon1->SetHint(Caption());
    TrayIcon1->SetPopupMenu(PopupMenu1);
    TrayIcon1->SetVisibility({tvVisibleTaskBar, tvVisibleTaskList, tvAutoHide, tvRestoreClick, tvMinimizeClick});
    TrayIcon1->SetActive(true);
}

void TForm1::BuildTopBar() {
    ui::TPanel* bar = addPanel(this, ui::alTop, 32, ui::clWhite);
    // The list box is parented to the bar but made invisible, so it never shows in the layout.
    prev = new ui::TListBox(this);
    prev->SetVisible(false);
    prev->SetParent(bar);
    // Fills the whole top bar; a click runs TaskGroup3Items0Click, which opens kWebSiteHome, and a
    // right click opens the same PopupMenu1 as the tray icon.
    NavPanelHeader1 = AddHeaderBar(bar, ui::alClient, 0, kWebSiteDisplayed, 10, kHeaderText);
    NavPanelHeader1->SetAlignment(ui::taRightJustify);
    NavPanelHeader1->SetCursor(ui::crHandPoint);
    NavPanelHeader1->SetPopupMenu(PopupMenu1);
    NavPanelHeader1->OnClick = [this](ui::TObject* sender) { TaskGroup3Items0Click(sender); };
}

void TForm1::BuildBottomBar() {
    ui::TPanel* bar = addPanel(this, ui::alBottom, 32, ui::clWhite);
    // The 222-pixel header on the right holds the label and slider at positions relative to it;
    // the maker line, created after it, fills the width left over.
    TNavPanelHeader* slider = AddHeaderBar(bar, ui::alRight, 222, "", 8);
    AddHeaderBar(bar, ui::alClient, 0, kMakerLine, 8);
    auto* label = new ui::TLabel(this);
    label->SetParent(slider);
    label->SetCaption("Transparency level");
    setFont(label->Font(), "Arial", 8, ui::fsBold, kHeaderText);
    label->SetTransparent(true);
    label->SetBounds(67, 1, 120, 14);
    Slider1 = new TSlider(this);
    Slider1->SetParent(slider);
    Slider1->SetAutoSize(false);
    Slider1->SetBounds(23, 17, 191, 8);
    // Slider1Changed receives every change; the highest position is 80.
    Slider1->SetMaximum(80);
    Slider1->OnChanged = [this](ui::TObject* sender) { Slider1Changed(sender); };
}

void TForm1::BuildTaskPane() {
    ui::TPanel* pane = addPanel(this, ui::alLeft, 193, kPaneColor);
    // Every group is aligned to the top, so the groups stack down the pane in the order they are
    // made: series, other wallpapers, help.
    auto addBar = [this, pane](const std::string& caption) {
        auto* bar = new TTaskGroup(this);
        bar->SetParent(pane);
        bar->SetAlign(ui::alTop);
        bar->SetCaption(caption);
        TTaskGroupColors& colors = bar->Colors();
        colors.SetBodyColor(0x00FDF9F7);
        colors.SetBodyBorderColor(ui::clWhite);
        colors.SetGradientFrom(0x00F5965C);
        colors.SetGradientTo(ui::clWhite);
        colors.SetSeparatorColor(ui::clGray);
        setFont(bar->Font(), "MS Sans Serif", 8, 0, 0x00623100);
        setFont(bar->HeaderFont(), "MS Sans Serif", 8, ui::fsBold, 0x00903B09);
        bar->SetHotTrackColor(ui::clMaroon);
        bar->SetItemHeight(26);
        bar->SetShowItemFrame(false);
        bar->SetRoundedItemFrame(0);
        bar->SetTopSpace(0);
        return bar;
    };
    // The handler must be non-null: unlike the tray menu's add, this lambda binds it without a
    // check.
    auto addItem = [this](TTaskGroup* bar, const std::string& caption, void (TForm1::*handler)(ui::TObject*)) {
        TTaskGroupItem* item = bar->Items().Add();
        item->SetCaption(caption);
        item->OnClick = [this, handler](ui::TObject* sender) { (this->*handler)(sender); };
        return item;
    };
    // Sample items of the layout; the installed wallpapers replace them at start.
    TaskGroup2 = addBar("  Quillmoor");
    addItem(TaskGroup2, "  Amber Tide", &TForm1::TaskGroup2Items0Click);
    TaskGroup1 = addBar("  Other Wallpapers");
    // This group has no items; with its roll button hidden, a click on the group itself opens the
    // browser page through TaskGroup1Items0Click.
    TaskGroup1->SetShowRollButton(false);
    TaskGroup1->OnClick = [this](ui::TObject* sender) { TaskGroup1Items0Click(sender); };
    TaskGroup3 = addBar("  Help");
    addItem(TaskGroup3, "  Quillmoor Online", &TForm1::TaskGroup3Items0Click);
    addItem(TaskGroup3, "  Visit the Forum", &TForm1::TaskGroup3Items1Click);
    // Hidden, though its handler would still show the advertise page, TabSheet3.
    addItem(TaskGroup3, "  More Nice products for Life...", &TForm1::TaskGroup3Items2Click)->SetVisible(false);
    addItem(TaskGroup3, "  About...", &TForm1::TaskGroup3Items3Click);

    // Gradient and icon both fill the space below the groups; the icon is transparent, so the
    // gradient shows around it.
    Gradient1 = new TGradient(this);
    Gradient1->SetParent(pane);
    Gradient1->SetAlign(ui::alClient);
    Gradient1->SetStyle(grEllipse);
    Gradient1->SetStartColor(0x00FACBAF);
    Gradient1->SetEndColor(ui::clWhite);
    Image3 = new ui::TImage(this);
    Image3->SetParent(pane);
    Image3->SetAlign(ui::alClient);
    Image3->SetTransparent(true);
    Image3->SetCenter(true);
    Image3->SetStretch(true);
    Image3->SetProportional(true);
    ui::TIcon icon;
    icon.LoadFromResourceName(GetModuleHandleW(nullptr), "MAINICON", 48);
    // Assigned only when the 48-pixel load produced a handle, so without the resource the gradient
    // shows alone.
    if (icon.Handle()) Image3->Picture().Assign(icon);
}

void TForm1::BuildPages() {
    NavPageControl1 = new TNavPageControl(this);
    NavPageControl1->SetParent(this);
    NavPageControl1->SetAlign(ui::alClient);
    NavPageControl1->SetTabPosition(ui::tpBottom);
    // With the tabs hidden here and on each page, the pages change through SetActivePage calls
    // from the task pane and tray menu commands.
    NavPageControl1->SetHideAllTabs(true);
    NavPageControl1->SetClientBorderWidth(0);
    auto addPage = [this](const std::string& caption) {
        auto* page = new ui::TTabSheet(this);
        page->SetPageControl(NavPageControl1);
        page->SetCaption(caption);
        page->SetTabVisible(false);
        return page;
    };
    // The four pages must exist before the Build calls below, which parent controls to them; the
    // captions never show, as the tabs are hidden.
    TabSheet1 = addPage("VORN Wall2");
    TabSheet2 = addPage("VORN Hands");
    TabSheet3 = addPage("Advertise");
    TabSheet4 = addPage("About");
    BuildBrowserPage();
    BuildSeriesPage();
    BuildAdvertisePage();
    BuildAboutPage();
    // The window opens on the about page.
    NavPageControl1->SetActivePage(TabSheet4);
}

namespace {

// The heading of the browser and series pages: a caption, and at its right
// the "Layout" bar with the layout drop-down.
TNavPanelHeader* addPageHeader(ui::TWinControl* page, const std::string& caption, ui::TComboBox*& combo) {
    ui::TPanel* bar = addPanel(page, ui::alTop, 28, ui::clWhite);
    TNavPanelHeader* layout = AddHeaderBar(bar, ui::alRight, 172, "Layout", 10, kHeaderText);
    // The combo belongs to the page's owner, the window, not to the page; its text, not its index,
    // is what the set commands pass to LayoutFromText.
    combo = new ui::TComboBox(page->Owner());
    combo->SetParent(layout);
    combo->SetBounds(56, 4, 113, 21);
    // csDropDown lets the user type, so the text reaching LayoutFromText need not be one of the
    // three items.
    combo->SetStyle(ui::csDropDown);
    for (const char* text : {"Stretch", "Center", "Tile"}) combo->Items().Add(text);
    combo->SetText("Stretch");
    combo->SetColor(kComboColor);
    combo->SetFlat(true);
    setFont(combo->Font(), "Arial", 10, ui::fsBold, kComboText);
    // Created after the Layout bar so it fills the width left of it; the series page keeps this
    // header to show the selected wallpaper's name.
    return AddHeaderBar(bar, ui::alClient, 0, caption, 10);
}

}  // namespace

void TForm1::BuildSetBar(ui::TWinControl* page, TThemedCheckBox*& checkBox, TNavPanelButton*& returnButton,
                         TNavPanelButton*& setButton) {
    // One bar serves both the browser and series pages; only the return button's click is wired
    // here, since the set button runs a different command on each page.
    ui::TPanel* bar = addPanel(page, ui::alBottom, 32, ui::clWhite);
    TNavPanelHeader* buttons = AddHeaderBar(bar, ui::alRight, 270, "", 8);
    TNavPanelHeader* caption = AddHeaderBar(bar, ui::alClient, 0, "       minimize all on set", 8);
    // The box is too narrow for its own caption: only the box shows, beside
    // the bar's caption.
    checkBox = new TThemedCheckBox(this);
    checkBox->SetParent(caption);
    checkBox->SetBounds(4, 8, 16, 14);
    checkBox->SetColor(kCheckBoxColor);
    checkBox->SetCheckColor(ui::clGreen);
    checkBox->SetCaption("minimize all on set");
    auto addButton = [this, buttons](int left, const std::string& text) {
        auto* button = new TNavPanelButton(this);
        button->SetParent(buttons);
        // The buttons sit at 23 and 146, each 118 wide: the first ends at 141, a 5-pixel gap
        // follows, and the second ends at 264, inside the 270-pixel bar.
        button->SetBounds(left, 3, 118, 23);
        button->SetCaption(text);
        setFont(button->Font(), "Tahoma", 8, ui::fsBold, ui::clMaroon);
        setFont(button->HotTrackFont(), "Tahoma", 8, ui::fsBold, ui::clWindowText);
        return button;
    };
    returnButton = addButton(23, " Return to Previous");
    // This text must equal kSetCaption exactly, leading spaces included: NavPanelButton1Click
    // compares the caption with it and opens the purchase page on any other text.
    setButton = addButton(146, "   Set as Wallpaper");
    // Both pages' return buttons run NavPanelButton3Click, which asks the engine for the previous
    // wallpaper.
    returnButton->OnClick = [this](ui::TObject* sender) { NavPanelButton3Click(sender); };
}

void TForm1::BuildBrowserPage() {
    addPageHeader(TabSheet1, "  Other Wallpapers browser", ComboBox2);
    BuildSetBar(TabSheet1, ThemedCheckBox1, NavPanelButton3, NavPanelButton2);
    NavPanelButton2->OnClick = [this](ui::TObject* sender) { NavPanelButton2Click(sender); };

    // The right column is made before the splitter and the file list, so it sits at the far right
    // with the splitter to its left and the list filling the rest.
    ui::TPanel* column = addPanel(TabSheet1, ui::alRight, 192, ui::clWhite);
    Image2 = new ui::TImage(this);
    Image2->SetParent(column);
    // The preview is made before its splitter, both bottom-aligned, so it takes the bottom 127
    // pixels with the splitter above it and the folder tree above that.
    Image2->SetAlign(ui::alBottom);
    Image2->SetHeight(127);
    Image2->SetCenter(true);
    Image2->SetStretch(true);
    Image2->SetProportional(true);
    ThemedSplitter1 = new TThemedSplitter(this);
    ThemedSplitter1->SetParent(column);
    ThemedSplitter1->SetAlign(ui::alBottom);
    ThemedSplitter1->SetHeight(5);
    ThemedSplitter1->Colors().SetDefaultFrom(ui::clWhite);
    ThemedSplitter1->Colors().SetDefaultTo(0x00F0CAA6);
    FolderTree1 = new TFolderTree(this);
    FolderTree1->SetParent(column);
    FolderTree1->SetAlign(ui::alClient);
    FolderTree1->SetBorderStyle(ui::bsNone);

    ThemedSplitter2 = new TThemedSplitter(this);
    ThemedSplitter2->SetParent(TabSheet1);
    ThemedSplitter2->SetAlign(ui::alRight);
    ThemedSplitter2->SetWidth(5);
    ThemedSplitter2->Colors().SetDefaultFrom(ui::clWhite);
    ThemedSplitter2->Colors().SetDefaultTo(0x00F0CAA6);
    Filelist = new TFileListView(this);
    Filelist->SetParent(TabSheet1);
    Filelist->SetAlign(ui::alClient);
    Filelist->SetViewStyle(ui::vsIcon);
    Filelist->SetBorderStyle(ui::bsNone);
    // Hidden and system files are not the user's pictures: they stay out.
    Filelist->SetFileType(ftReadOnly | ftArchive | ftNormal);
    // Linked both ways; the list's Directory() is what FilelistClick and the tray menu put before
    // a clicked caption to form the full path.
    Filelist->SetDirTree(FolderTree1);
    FolderTree1->SetFileList(Filelist);
    Filelist->OnClick = [this](ui::TObject* sender) { FilelistClick(sender); };
}

void TForm1::BuildSeriesPage() {
    // The header starts empty; TaskGroup2Items0Click writes the selected name into it and switches
    // NavPanelButton1 between its set and get captions.
    NavPanelHeader3 = addPageHeader(TabSheet2, "", ComboBox1);
    BuildSetBar(TabSheet2, ThemedCheckBox2, NavPanelButton4, NavPanelButton1);
    NavPanelButton1->OnClick = [this](ui::TObject* sender) { NavPanelButton1Click(sender); };
    Image1 = new ui::TImage(this);
    Image1->SetParent(TabSheet2);
    Image1->SetAlign(ui::alClient);
    Image1->SetStretch(true);
}

void TForm1::BuildAdvertisePage() {
    AddHeaderBar(TabSheet3, ui::alTop, 24, kOtherProducts, 10);
    AddHeaderBar(TabSheet3, ui::alBottom, 24, "", 10);
    Panel19 = addPanel(TabSheet3, ui::alClient, 0, ui::clWhite);
    // Each split uses the parent's size at the moment of this call, so the halves are fixed pixel
    // values and don't follow later resizing.
    Panel20 = addPanel(Panel19, ui::alTop, Panel19->Height() / 2, ui::clWhite);
    // Panel21 is the left half of the top half; Panel23 then fills the bottom half, and Panel24
    // takes its left half.
    Panel21 = addPanel(Panel20, ui::alLeft, Panel20->Width() / 2, ui::clWhite);
    Panel23 = addPanel(Panel19, ui::alClient, 0, ui::clWhite);
    Panel24 = addPanel(Panel23, ui::alLeft, Panel23->Width() / 2, ui::clWhite);
}

void TForm1::BuildAboutPage() {
    AddHeaderBar(TabSheet4, ui::alTop, 24, "  About ...", 10);
    AddHeaderBar(TabSheet4, ui::alBottom, 24, "", 10);
    // A 25-pixel margin on the left and a 159-pixel column on the right leave the scroll text the
    // middle.
    addPanel(TabSheet4, ui::alLeft, 25, ui::clWhite);
    ui::TPanel* column = addPanel(TabSheet4, ui::alRight, 159, ui::clWhite);
    // Padding inside the column leaves the icon an area 139 pixels wide, 159 less 10 on each side,
    // with 14 above and 16 below.
    addPanel(column, ui::alLeft, 10, ui::clWhite);
    addPanel(column, ui::alRight, 10, ui::clWhite);
    addPanel(column, ui::alTop, 14, ui::clWhite);
    addPanel(column, ui::alBottom, 16, ui::clWhite);
    auto* picture = new ui::TImage(this);
    picture->SetParent(column);
    picture->SetAlign(ui::alClient);
    picture->SetCenter(true);
    picture->SetStretch(true);
    picture->SetProportional(true);
    ui::TIcon icon;
    icon.LoadFromResourceName(GetModuleHandleW(nullptr), "MAINICON", 128);
    if (icon.Handle()) picture->Picture().Assign(icon);

    ScrollText1 = new TScrollText(this);
    ScrollText1->SetParent(TabSheet4);
    ScrollText1->SetAlign(ui::alClient);
    ScrollText1->SetDelay(55);
    ScrollText1->SetBackgroundColor(ui::clWhite);
    ScrollText1->SetAlignment(ui::taLeftJustify);
    ScrollText1->SetWordWrap(true);
    setFont(ScrollText1->Font(), "Arial", 10, 0, kScrollTextColor);
    ScrollText1->SetItems(AboutText());
    ScrollText1->SetActive(true);
}

}  // namespace vorn
