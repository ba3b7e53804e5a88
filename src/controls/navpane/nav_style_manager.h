#pragma once
// TJvNavPaneStyleManager: one colour set and font set shared by every header
// bar and flat button subscribed to it, with ready-made themes. A control
// subscribes through a TJvNavStyleLink and hears every change of theme,
// colours or fonts.
#include <vector>

#include "controls/navpane/nav_panel_colors.h"
#include "controls/navpane/nav_panel_fonts.h"
#include "ui/core/component.h"

namespace vorn {

enum TJvNavPanelTheme { nptStandard, nptXPBlue, nptXPSilver, nptXPOlive, nptCustom };

class TJvNavPaneStyleManager;

// A control's subscription: OnChange is called with the manager as sender.
class TJvNavStyleLink {
public:
    TJvNavStyleLink() = default;
    ~TJvNavStyleLink();
    TJvNavStyleLink(const TJvNavStyleLink&) = delete;
    TJvNavStyleLink& operator=(const TJvNavStyleLink&) = delete;

    // The manager subscribed to; null when none or when it was destroyed.
    TJvNavPaneStyleManager* Sender() const { return manager_; }
    // Moves the subscription to `manager` (null: ends it).
    void SetManager(TJvNavPaneStyleManager* manager);
    ui::TNotifyEvent OnChange;

private:
    friend class TJvNavPaneStyleManager;
    TJvNavPaneStyleManager* manager_ = nullptr;
};

class TJvNavPaneStyleManager : public ui::TComponent {
public:
    explicit TJvNavPaneStyleManager(ui::TComponent* owner);
    ~TJvNavPaneStyleManager() override;

    TJvNavPanelColors& Colors() { return colors_; }
    TJvNavPanelFonts& Fonts() { return fonts_; }
    TJvNavPanelTheme Theme() const { return theme_; }
    // Writes the theme's colours and font colours (nptCustom writes none),
    // then tells every subscriber.
    void SetTheme(TJvNavPanelTheme value);
    ui::TNotifyEvent OnThemeChange;

    void RegisterChanges(TJvNavStyleLink* link);
    void UnRegisterChanges(TJvNavStyleLink* link);
    int LinkCount() const { return static_cast<int>(links_.size()); }

private:
    void ApplyTheme(TJvNavPanelTheme theme);
    // A direct change of the colours or fonts makes the theme custom.
    void UserChanged();
    void NotifyLinks();

    TJvNavPanelColors colors_;
    TJvNavPanelFonts fonts_;
    TJvNavPanelTheme theme_ = nptCustom;
    std::vector<TJvNavStyleLink*> links_;
};

}  // namespace vorn
