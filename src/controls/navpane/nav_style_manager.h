#pragma once
// TNavPaneStyleManager: one colour set and font set shared by every header
// bar and flat button subscribed to it, with ready-made themes. A control
// subscribes through a TNavStyleLink and hears every change of theme,
// colours or fonts.
#include <vector>

#include "controls/navpane/nav_panel_colors.h"
#include "controls/navpane/nav_panel_fonts.h"
#include "ui/core/component.h"

namespace vorn {

enum TNavPanelTheme { nptStandard, nptXPBlue, nptXPSilver, nptXPOlive, nptCustom };

class TNavPaneStyleManager;

// A control's subscription: OnChange is called with the manager as sender.
class TNavStyleLink {
public:
    TNavStyleLink() = default;
    ~TNavStyleLink();
    TNavStyleLink(const TNavStyleLink&) = delete;
    TNavStyleLink& operator=(const TNavStyleLink&) = delete;

    // The manager subscribed to; null when none or when it was destroyed.
    TNavPaneStyleManager* Sender() const { return manager_; }
    // Moves the subscription to `manager` (null: ends it).
    void SetManager(TNavPaneStyleManager* manager);
    ui::TNotifyEvent OnChange;

private:
    friend class TNavPaneStyleManager;
    TNavPaneStyleManager* manager_ = nullptr;
};

class TNavPaneStyleManager : public ui::TComponent {
public:
    explicit TNavPaneStyleManager(ui::TComponent* owner);
    ~TNavPaneStyleManager() override;

    TNavPanelColors& Colors() { return colors_; }
    TNavPanelFonts& Fonts() { return fonts_; }
    TNavPanelTheme Theme() const { return theme_; }
    // Writes the theme's colours and font colours (nptCustom writes none),
    // then tells every subscriber.
    void SetTheme(TNavPanelTheme value);
    ui::TNotifyEvent OnThemeChange;

    void RegisterChanges(TNavStyleLink* link);
    void UnRegisterChanges(TNavStyleLink* link);
    int LinkCount() const { return static_cast<int>(links_.size()); }

private:
    void ApplyTheme(TNavPanelTheme theme);
    // A direct change of the colours or fonts makes the theme custom.
    void UserChanged();
    void NotifyLinks();

    TNavPanelColors colors_;
    TNavPanelFonts fonts_;
    TNavPanelTheme theme_ = nptCustom;
    std::vector<TNavStyleLink*> links_;
};

}  // namespace vorn
