#pragma once
// TTrayIcon: the program's icon in the taskbar's notification area. It
// turns clicks on the icon into events and menus, hides the application to
// the notification area and brings it back, animates through the pictures of
// an image list and shows balloon tips.
//
// "The application" is the main form (the application's MainForm, or the
// icon's owner when it is a form and no main form is set yet): its window is
// what has the taskbar button, so hiding the application hides that window.
#include <windows.h>

#include <memory>
#include <string>

#include "controls/tray/notify_icon_record.h"
#include "controls/tray/tray_visibility.h"
#include "ui/controls/control_types.h"
#include "ui/core/component.h"
#include "ui/graphics/icon.h"

namespace ui {
class TCustomImageList;
class TForm;
class TPopupMenu;
class TWindowHook;
}  // namespace ui

namespace vorn {

class TrayMessageWindow;

using TAnimateEvent = std::function<void(ui::TObject* sender, int imageIndex)>;

class TTrayIcon : public ui::TComponent {
public:
    explicit TTrayIcon(ui::TComponent* owner);
    ~TTrayIcon() override;

    // --- properties ---
    // The icon is in the notification area. Set while the owner loads its
    // layout, it takes effect when loading ends.
    bool Active() const { return active_; }
    void SetActive(bool value);
    // Cycles through Icons every Delay ms while the icon shows.
    bool Animated() const { return animated_; }
    void SetAnimated(bool value);
    // The icon shown when no image of Icons applies; changes made to it
    // directly take effect at once.
    ui::TIcon& Icon() { return icon_; }
    // Shows a copy of `icon` (the caller keeps its own); null empties Icon.
    void SetIcon(HICON icon);
    void SetIcon(const ui::TIcon& icon);
    int IconIndex() const { return iconIndex_; }
    void SetIconIndex(int value);
    ui::TCustomImageList* Icons() const { return icons_; }
    void SetIcons(ui::TCustomImageList* images);
    // The tip; only the part before the first '|' is shown.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    // Opened by a left click.
    ui::TPopupMenu* DropDownMenu() const { return dropDownMenu_; }
    void SetDropDownMenu(ui::TPopupMenu* menu);
    // Opened by a right click or by selecting the icon with the keyboard.
    ui::TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(ui::TPopupMenu* menu);
    // The animation's interval in ms.
    unsigned Delay() const { return delay_; }
    void SetDelay(unsigned ms);
    // Hide the main form itself, not only its taskbar button, when hiding.
    bool Snap() const { return snap_; }
    void SetSnap(bool value) { snap_ = value; }
    TTrayVisibilities Visibility() const { return visibility_; }
    void SetVisibility(TTrayVisibilities value);

    // --- events ---
    TAnimateEvent OnAnimate;
    ui::TMouseEvent OnClick, OnDblClick, OnMouseDown, OnMouseUp;
    ui::TMouseMoveEvent OnMouseMove;
    ui::TNotifyEvent OnBalloonShow, OnBalloonHide, OnBalloonClick;
    // May report the event handled, which keeps PopupMenu closed.
    ui::TContextPopupEvent OnContextPopup;

    // --- operations ---
    // Hides the application to the notification area (no taskbar button).
    virtual void MinimizeToTray();
    // Shows the application again, restored and in front.
    virtual void RestoreFromTray();
    // A balloon over the icon (shell 5.0 and later); `hideFirst` removes the
    // balloons shown before. A time-out below 10 s is kept by a timer of ours.
    void ShowBalloon(const std::string& title, const std::string& text, TBalloonType type = btNone,
                     unsigned timeoutMs = 5000, bool hideFirst = false);
    void HideBalloons();

    // --- state, for callers that must know ---
    // The window that receives the icon's messages from the shell.
    HWND Handle() const;
    // The icon is in the notification area now.
    bool IconVisible() const { return shown_; }
    // The picture the notification area shows (owned by the component).
    HICON CurrentIcon() const { return current_.Handle(); }
    // The tip text as the shell gets it.
    std::wstring Tip() const { return record_.Data().szTip; }
    // The application is on screen: not hidden at start, its window visible
    // and not minimised.
    bool ApplicationVisible() const;

protected:
    void Loaded() override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;

private:
    // The timers of the icon's window.
    static constexpr UINT_PTR kAnimationTimer = 1;
    static constexpr UINT_PTR kBalloonTimer = 2;
    static constexpr UINT_PTR kClickTimer = 3;
    // Posted to the icon's window to hook the main form once it has a window.
    static constexpr UINT kHookLaterMessage = WM_APP + 1;
    // Posted when the main form was minimised some other way than by its
    // minimise command, to hide it from the message loop.
    static constexpr UINT kHideLaterMessage = WM_APP + 2;

    // Showing the icon (tray_icon.cpp).
    void Activate();
    void Deactivate();
    void ShowIcon();
    void RemoveIcon();
    void ChooseIcon();
    void StartAnimation();
    void StopAnimation();
    void AnimateStep();
    void ReferenceChanged(ui::TComponent* previous, ui::TComponent* component);

    // The icon's messages (tray_icon_events.cpp).
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void HandleCallback(UINT event);
    void ButtonUp(ui::TMouseButton button, ui::TShiftState shift, POINT at);
    void DoubleClick(ui::TMouseButton button, ui::TShiftState shift, POINT at);
    void PerformClick(ui::TMouseButton button, ui::TShiftState shift, POINT at);
    void ContextMenu(POINT at);
    void OpenMenu(ui::TPopupMenu* menu, POINT at);
    void BalloonTimedOut();

    // The application window (tray_application.cpp).
    ui::TForm* ApplicationForm() const;
    HWND ApplicationWindow() const;
    // Hooks the main form's window; without one yet, later from the message
    // loop, or at once creating it when `createWindow`.
    void HookApplication(bool createWindow = false);
    void UnhookApplication();
    bool HookedMessage(UINT message, WPARAM wParam, LRESULT& result);
    void HideMinimizedApplication();
    void AnimateCaption(bool toTray);
    void ApplyTaskList();

    bool active_ = false;
    bool animated_ = false;
    ui::TIcon icon_;
    ui::TIcon current_;
    int iconIndex_ = 0;
    ui::TCustomImageList* icons_ = nullptr;
    std::string hint_;
    ui::TPopupMenu* dropDownMenu_ = nullptr;
    ui::TPopupMenu* popupMenu_ = nullptr;
    unsigned delay_ = 100;
    bool snap_ = false;
    TTrayVisibilities visibility_{tvVisibleTaskBar, tvVisibleTaskList, tvAutoHide};

    NotifyIconRecord record_;
    std::unique_ptr<TrayMessageWindow> window_;
    std::unique_ptr<ui::TWindowHook> hook_;
    UINT taskbarCreated_ = 0;

    bool shown_ = false;
    bool animating_ = false;
    bool hintChanged_ = false;
    bool hiddenAtStart_ = false;
    bool pressed_ = false;
    bool minimizing_ = false;  // our own minimise is under way
    struct PendingClick {
        bool pending = false;
        ui::TMouseButton button = ui::mbLeft;
        ui::TShiftState shift = 0;
        POINT at{0, 0};
    } click_;
    int balloonCount_ = 0;
    DWORD balloonShownAt_ = 0;
    unsigned balloonTimeoutSeconds_ = 0;
};

}  // namespace vorn
