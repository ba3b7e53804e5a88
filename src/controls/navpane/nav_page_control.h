#pragma once
// TNavPageControl: the platform's page control with the tabs of all pages
// optionally hidden (pages are then switched from code), a narrower border
// round the pages, tabs of disabled pages closed to the mouse, optional
// right-click selection, per-tab hints, a mode that lets go of the window of
// the page being left, and an optional external tab painter.
#include <memory>
#include <vector>

#include "ui/stdctrls/page_control.h"

namespace ui {
struct THintInfo;
}

namespace vorn {

class TNavPageControl;
class TGlobalTabHook;

enum THintSource { hsDefault, hsForceMain, hsForceChildren, hsPreferMain, hsPreferChildren };

// Draws the tabs of the page controls that use it. This one draws nothing:
// a painter of a particular look overrides DrawTab.
class TTabControlPainter : public ui::TComponent {
public:
    explicit TTabControlPainter(ui::TComponent* owner);
    ~TTabControlPainter() override;

    virtual void DrawTab(TNavPageControl* control, ui::TCanvas& canvas, ui::TCustomImageList* images, int imageIndex,
                         const std::string& caption, const RECT& rect, bool active, bool enabled);
    // Repaints every control that uses the painter (after its looks changed).
    void Change();

    void RegisterControl(TNavPageControl* control);
    void UnRegisterControl(TNavPageControl* control);
    int ControlCount() const { return static_cast<int>(controls_.size()); }

protected:
    void Notification(ui::TComponent* component, ui::TOperation operation) override;

private:
    std::vector<TNavPageControl*> controls_;
};

class TNavPageControl : public ui::TPageControl {
public:
    explicit TNavPageControl(ui::TComponent* owner);
    ~TNavPageControl() override;

    // Hides the tab of every page; turning it off again shows none of them
    // until each page's TabVisible is set again.
    bool HideAllTabs() const { return hideAllTabs_; }
    void SetHideAllTabs(bool value);
    // Margin between the control's edge and the pages (4 is the platform's).
    int ClientBorderWidth() const { return clientBorderWidth_; }
    void SetClientBorderWidth(int value);
    // Lets go of the window of the page being left.
    bool ReduceMemoryUse() const { return reduceMemoryUse_; }
    void SetReduceMemoryUse(bool value) { reduceMemoryUse_ = value; }
    // Ctrl+Tab anywhere in the window (unless its form previews keys) moves
    // to the next page with a tab, Ctrl+Shift+Tab to the previous, skipping
    // disabled pages.
    bool HandleGlobalTab() const { return globalTabHook_ != nullptr; }
    void SetHandleGlobalTab(bool value);
    // The page switch of Ctrl+Tab (backward with Shift); true when it moved.
    bool SelectGlobalTabPage(bool shiftHeld);
    bool RightClickSelect() const { return rightClickSelect_; }
    void SetRightClickSelect(bool value) { rightClickSelect_ = value; }
    THintSource HintSource() const { return hintSource_; }
    void SetHintSource(THintSource value) { hintSource_ = value; }
    // clDefault and clNone leave the application's hint colour.
    ui::TColor HintColor() const { return hintColor_; }
    void SetHintColor(ui::TColor value) { hintColor_ = value; }
    TTabControlPainter* TabPainter() const { return tabPainter_; }
    void SetTabPainter(TTabControlPainter* value);

    ui::TNotifyEvent OnParentColorChange;

    void WndProc(ui::TMessage& message) override;
    void Change() override;
    void HintShowing(ui::THintInfo& info) override;

protected:
    void AdjustDisplayRect(RECT& rect) override;
    void DrawTab(int tabIndex, const RECT& rect, bool active) override;
    void CreateWnd() override;
    void Loaded() override;
    void ParentColorChanged() override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;

private:
    friend class TTabControlPainter;
    void ApplyHideAllTabs();
    // The page whose tab is under (x, y) when the point is on its icon or label.
    ui::TTabSheet* PageOnTabLabel(int x, int y);
    bool HandleRightClickSelect(int x, int y);
    // Makes `page` active as a user's choice: the change notice fires and,
    // with ReduceMemoryUse, the page left lets go of its window.
    void SwitchTo(ui::TTabSheet* page);
    void ReleasePageLeft(ui::TTabSheet* previous);
    // Whether a Ctrl+Tab typed into `window` is ours to handle.
    bool OwnsGlobalTab(HWND window);

    bool hideAllTabs_ = false;
    int clientBorderWidth_ = 4;
    bool reduceMemoryUse_ = false;
    bool rightClickSelect_ = false;
    THintSource hintSource_ = hsDefault;
    ui::TColor hintColor_ = ui::clDefault;
    TTabControlPainter* tabPainter_ = nullptr;
    std::unique_ptr<TGlobalTabHook> globalTabHook_;
};

}  // namespace vorn
