#pragma once
// TCustomTabControl: the platform's tab control (a strip of tabs over a
// display area), the base of TTabControl (tabs from a string list, one shared
// content area) and TPageControl (one child page per tab). It keeps its tabs
// in C++ and puts them into each new window, asks before the user changes the
// tab and reports after, lets a derived class adjust the display area, draws
// tabs itself when owner-drawn, and leaves no strip when there are no tabs.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/controls/win_control.h"
#include "ui/core/string_list.h"
#include "ui/graphics/canvas.h"

namespace ui {

class TCustomImageList;
class TCustomTabControl;

enum TTabPosition { tpTop, tpBottom };

// `allowChange` starts true; clearing it keeps the current tab.
using TTabChangingEvent = std::function<void(TObject* sender, bool& allowChange)>;
// Draws one owner-drawn tab on the control's Canvas().
using TDrawTabEvent = std::function<void(TCustomTabControl* control, int tabIndex, const RECT& rect, bool active)>;

// A tab as the control shows it.
struct TTabEntry {
    std::string caption;
    int imageIndex = -1;
    bool operator==(const TTabEntry&) const = default;
};

class TCustomTabControl : public TWinControl {
public:
    explicit TCustomTabControl(TComponent* owner);
    ~TCustomTabControl() override;

    TTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition value);
    // Images for the tabs; not owned.
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);
    // Tabs drawn by DrawTab / OnDrawTab instead of the platform.
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool value);

    // The tabs shown, their rectangles and hit testing (client coordinates).
    int TabCount() const { return static_cast<int>(tabs_.size()); }
    const TTabEntry& Tab(int index) const { return tabs_.at(static_cast<size_t>(index)); }
    RECT TabRect(int index);
    // The tab at (x, y), or -1.
    int IndexOfTabAt(int x, int y);
    // The area below (or above) the tabs where the content goes: the
    // platform's, then AdjustDisplayRect's.
    RECT DisplayRect();
    // Children aligned in the control fill the display area.
    RECT AlignArea() const override;

    TCanvas& Canvas() { return canvas_; }

    // Before / after the user picks another tab (not when code does).
    TTabChangingEvent OnChanging;
    TNotifyEvent OnChange;
    TDrawTabEvent OnDrawTab;

    void WndProc(TMessage& message) override;
    // Asks OnChanging whether the current tab may change; fires OnChange.
    virtual bool CanChange();
    virtual void Change();

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    // Changes the display area the platform computed from the client area.
    virtual void AdjustDisplayRect(RECT& rect) {}
    // Draws an owner-drawn tab on Canvas(); the default fires OnDrawTab, or
    // draws the tab's image and caption when that isn't set.
    virtual void DrawTab(int tabIndex, const RECT& rect, bool active);

    // The tabs of a derived control, and the one selected (-1: none).
    void SetTabs(const std::vector<TTabEntry>& tabs, int selected);
    int SelectedTab() const { return selectedTab_; }
    void SelectTab(int index);

private:
    void FillWindow();
    void ApplyImages();
    void HandleAdjustRect(TMessage& message);
    void HandleDrawItem(TMessage& message);

    TTabPosition tabPosition_ = tpTop;
    TCustomImageList* images_ = nullptr;
    bool ownerDraw_ = false;
    std::vector<TTabEntry> tabs_;
    int selectedTab_ = -1;
    TCanvas canvas_;
};

// A tab strip whose tabs are the strings of Tabs(); the children share the
// display area.
class TTabControl : public TCustomTabControl {
public:
    explicit TTabControl(TComponent* owner);
    TStringList& Tabs() { return tabTexts_; }
    // The selected tab, -1 for none. Setting it fires no events.
    int TabIndex() const { return SelectedTab(); }
    void SetTabIndex(int index) { SelectTab(index); }

private:
    void TabsChanged();
    TStringList tabTexts_;
};

}  // namespace ui
