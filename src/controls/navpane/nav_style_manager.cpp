/*
 * Holds the shared colours and fonts and a list of TNavStyleLink objects to tell when they change.
 * A link joins or leaves through SetManager, and RegisterChanges and UnRegisterChanges keep the
 * link's manager_ in step with links_. Picking a theme writes a row of the theme table into the
 * colours without per-colour notices, while editing the colours or fonts directly marks the theme
 * custom. Either way each link's OnChange fires, then OnThemeChange.
 */
#include "controls/navpane/nav_style_manager.h"

#include <algorithm>
#include <array>

namespace vorn {

namespace {

// The colours a theme writes, in the order of the theme table.
struct ThemeColors {
    // The rows of kThemes fill these fields by position, so the field order must match the
    // columns.
    ui::TColor buttonFrom, buttonTo, selectedFrom, selectedTo, frame, hotFrom, hotTo, dividerFrom, dividerTo,
        headerFrom, headerTo, splitterFrom, splitterTo;
};

// One row per built-in theme, indexed by the theme value. ApplyTheme returns before indexing for
// nptCustom.
constexpr std::array<ThemeColors, 4> kThemes = {{
    {0x00FFFFFF, 0x00BDBEBD, 0x00DECFCE, 0x00DECFCE, 0x00848484, 0x00C68284, 0x00C68284, 0x00EFF3EF, 0x00C6C3C6,
     0x00848284, 0x00848284, 0x00C6C3C6, 0x008C8E8C},
    {0x00F7E2CD, 0x00F3A080, 0x00BBE2EA, 0x00389FDD, 0x006F2F0C, 0x00DBFBFF, 0x005FC8FB, 0x00FFDBBC, 0x00F2C0A4,
     0x00D0835C, 0x00903B09, 0x00B78676, 0x00A03D09},
    {0x00F4E2E1, 0x00B09494, 0x00BBE2EA, 0x00389FDD, 0x00527D92, 0x00DBFBFF, 0x005FC8FB, 0x00F8F3F4, 0x00EADADB,
     0x00BAA8BA, 0x00917275, 0x00B8ABA9, 0x0081767E},
    {0x00D6F3E3, 0x0093BFB2, 0x00BBE2EA, 0x00389FDD, 0x005A7972, 0x00DBFBFF, 0x005FC8FB, 0x00D2F4EE, 0x00B5DFD8,
     0x0094BFB4, 0x00427665, 0x00758D81, 0x003A584D},
}};

}  // namespace

// Leaves the manager first, so its links_ no longer points at this link once the link is gone.
TNavStyleLink::~TNavStyleLink() { SetManager(nullptr); }

// Does not set manager_ itself; RegisterChanges and UnRegisterChanges do that. A null argument
// only leaves the current manager.
void TNavStyleLink::SetManager(TNavPaneStyleManager* manager) {
    if (manager_ == manager) return;
    if (manager_) manager_->UnRegisterChanges(this);
    if (manager) manager->RegisterChanges(this);
}

// The change handlers are attached after the first theme is applied.
TNavPaneStyleManager::TNavPaneStyleManager(ui::TComponent* owner) : ui::TComponent(owner) {
    SetTheme(nptStandard);
    colors_.OnChange = [this](ui::TObject*) { UserChanged(); };
    fonts_.OnChange = [this](ui::TObject*) { UserChanged(); };
}

// Clears each link's manager_, so a link destroyed later does not call back into this manager.
TNavPaneStyleManager::~TNavPaneStyleManager() {
    for (TNavStyleLink* link : links_) link->manager_ = nullptr;
    links_.clear();
}

void TNavPaneStyleManager::SetTheme(TNavPanelTheme value) {
    if (theme_ == value) return;
    // The handlers are set aside while the theme is written. Otherwise each setter call would
    // reach UserChanged and mark the theme custom. They are restored before the links are told
    // once.
    const auto colorsChange = std::move(colors_.OnChange);
    const auto fontsChange = std::move(fonts_.OnChange);
    colors_.OnChange = nullptr;
    fonts_.OnChange = nullptr;
    ApplyTheme(value);
    colors_.OnChange = colorsChange;
    fonts_.OnChange = fontsChange;
    theme_ = value;
    NotifyLinks();
    ui::fire(OnThemeChange, this);
}

void TNavPaneStyleManager::ApplyTheme(TNavPanelTheme theme) {
    if (theme == nptCustom) return;
    const ThemeColors& t = kThemes[static_cast<size_t>(theme)];
    TNavPanelColors& c = colors_;
    c.SetButtonColorFrom(t.buttonFrom);
    c.SetButtonColorTo(t.buttonTo);
    c.SetButtonSelectedColorFrom(t.selectedFrom);
    c.SetButtonSelectedColorTo(t.selectedTo);
    c.SetFrameColor(t.frame);
    c.SetButtonHotColorFrom(t.hotFrom);
    c.SetButtonHotColorTo(t.hotTo);
    c.SetDividerColorFrom(t.dividerFrom);
    c.SetDividerColorTo(t.dividerTo);
    c.SetHeaderColorFrom(t.headerFrom);
    c.SetHeaderColorTo(t.headerTo);
    c.SetSplitterColorFrom(t.splitterFrom);
    c.SetSplitterColorTo(t.splitterTo);
    c.SetButtonSeparatorColor(ui::clGray);
    c.SetToolPanelColorFrom(ui::clWindow);
    c.SetToolPanelColorTo(ui::clWindow);
    c.SetToolPanelHeaderColorFrom(t.buttonFrom);
    c.SetToolPanelHeaderColorTo(t.buttonTo);
    fonts_.HeaderFont().SetColor(ui::clWindow);
    fonts_.NavPanelFont().SetColor(ui::clWindowText);
    fonts_.DividerFont().SetColor(ui::clWindowText);
    // The hot-track text takes the window colour only in the standard theme.
    fonts_.NavPanelHotTrackFont().SetColor(theme == nptStandard ? ui::clWindow : ui::clWindowText);
}

void TNavPaneStyleManager::UserChanged() {
    theme_ = nptCustom;
    NotifyLinks();
    ui::fire(OnThemeChange, this);
}

// Loops over a copy of the list, since a handler may register or unregister links while it runs.
void TNavPaneStyleManager::NotifyLinks() {
    for (TNavStyleLink* link : std::vector<TNavStyleLink*>(links_)) ui::fire(link->OnChange, this);
}

// A null or already-registered link is ignored. A link held by another manager leaves that manager
// first.
void TNavPaneStyleManager::RegisterChanges(TNavStyleLink* link) {
    if (!link || std::find(links_.begin(), links_.end(), link) != links_.end()) return;
    if (link->manager_) link->manager_->UnRegisterChanges(link);
    link->manager_ = this;
    links_.push_back(link);
}

void TNavPaneStyleManager::UnRegisterChanges(TNavStyleLink* link) {
    const auto found = std::find(links_.begin(), links_.end(), link);
    if (found == links_.end()) return;
    links_.erase(found);
    link->manager_ = nullptr;
}

}  // namespace vorn
