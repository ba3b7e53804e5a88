/*
 * Runs the notification-area icon component. Property setters record state and, once the component
 * is active and loaded, add, change or delete the shell icon through the kept record. A hidden
 * message window owns the icon and the timers and forwards their messages to HandleMessage. The
 * icon shown comes from the image list, else from the component's own icon, else from the
 * application's. Animation steps through the image list on a timer, and balloons are counted so
 * that as many empty balloons, plus one, can clear them.
 */
#include "controls/tray/tray_icon.h"

#include <algorithm>

#include "controls/tray/tray_message_window.h"
#include "ui/controls/win_control.h"
#include "ui/forms/application.h"
#include "ui/graphics/image_list.h"
#include "ui/menus/popup_menu.h"

namespace vorn {

namespace {

// The application's icon when it has one, else the system's default application icon.
HICON applicationIcon() {
    if (ui::Application && ui::Application->IconHandle()) return ui::Application->IconHandle();
    return LoadIconW(nullptr, IDI_APPLICATION);
}

}  // namespace

TTrayIcon::TTrayIcon(ui::TComponent* owner) : ui::TComponent(owner), record_(ShellVersion()) {
    window_ = std::make_unique<TrayMessageWindow>([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        return HandleMessage(message, wParam, lParam, result);
    });
    record_.SetOwner(window_->Handle());
    // The shell broadcasts this registered message when the taskbar is recreated.
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    icon_.OnChange = [this](ui::TObject*) { ChooseIcon(); };
    // Created while the owner applies its layout: Active and the rest take
    // effect together in Loaded.
    if (owner && owner->Loading()) BeginLoading();
}

TTrayIcon::~TTrayIcon() {
    HWND window = window_->Handle();
    // The timers are stopped first, so none fires into a half-destroyed component.
    KillTimer(window, kClickTimer);
    KillTimer(window, kBalloonTimer);
    if (active_) Deactivate();
    // Cleared so that a change to icon_ while members are destroyed does not call ChooseIcon.
    icon_.OnChange = nullptr;
    if (icons_) icons_->UnRegisterChanges(this);
}

HWND TTrayIcon::Handle() const { return window_->Handle(); }

// --- properties ---

void TTrayIcon::SetActive(bool value) {
    if (active_ == value) return;
    active_ = value;
    // While loading, only the flag is kept; Loaded activates.
    if (Loading()) return;
    if (value)
        Activate();
    else
        Deactivate();
}

void TTrayIcon::SetAnimated(bool value) {
    if (animated_ == value) return;
    animated_ = value;
    // An animation starts only while the icon is shown; otherwise ShowIcon starts it later.
    if (value && shown_)
        StartAnimation();
    else
        StopAnimation();
}

// The handle is copied, so the caller still owns and frees its own handle.
void TTrayIcon::SetIcon(HICON icon) { icon_.SetHandle(icon ? CopyIcon(icon) : nullptr); }

void TTrayIcon::SetIcon(const ui::TIcon& icon) { icon_.Assign(icon); }

void TTrayIcon::SetIconIndex(int value) {
    if (iconIndex_ == value) return;
    iconIndex_ = value;
    ChooseIcon();
}

void TTrayIcon::SetIcons(ui::TCustomImageList* images) {
    if (icons_ == images) return;
    ui::TCustomImageList* previous = icons_;
    if (previous) previous->UnRegisterChanges(this);
    icons_ = images;
    ReferenceChanged(previous, images);
    // Changes to the new list choose the icon again.
    if (images) images->RegisterChanges(this, [this](ui::TObject*) { ChooseIcon(); });
    ChooseIcon();
}

void TTrayIcon::SetHint(const std::string& hint) {
    if (hint_ == hint) return;
    hint_ = hint;
    record_.SetTip(TrayTipText(hint, ShellVersion()));
    // The shell gets it when the mouse next rests on the icon.
    hintChanged_ = true;
}

void TTrayIcon::SetDropDownMenu(ui::TPopupMenu* menu) {
    ui::TComponent* previous = dropDownMenu_;
    dropDownMenu_ = menu;
    ReferenceChanged(previous, menu);
}

void TTrayIcon::SetPopupMenu(ui::TPopupMenu* menu) {
    ui::TComponent* previous = popupMenu_;
    popupMenu_ = menu;
    ReferenceChanged(previous, menu);
}

// Moves the destruction notice from the component a field referred to onto
// the one it refers to now (unless another field still refers to the old one).
void TTrayIcon::ReferenceChanged(ui::TComponent* previous, ui::TComponent* component) {
    // The fields are already updated here, so an old component that another field still holds
    // keeps its notice.
    if (previous == component) return;
    if (previous && previous != dropDownMenu_ && previous != popupMenu_ && previous != icons_)
        previous->RemoveFreeNotification(this);
    if (component) component->FreeNotification(this);
}

void TTrayIcon::SetDelay(unsigned ms) {
    if (delay_ == ms) return;
    delay_ = ms;
    // A running timer is restarted so that it takes the new interval.
    if (animating_) {
        StopAnimation();
        StartAnimation();
    }
}

void TTrayIcon::SetVisibility(TTrayVisibilities value) {
    if (visibility_ == value) return;
    const TTrayVisibilities old = visibility_;
    visibility_ = value;
    // When inactive or loading, the value is only stored; Activate and Loaded act on it later.
    if (!active_ || Loading()) return;
    auto added = [&](TTrayVisibility option) { return value.Contains(option) && !old.Contains(option); };
    auto removed = [&](TTrayVisibility option) { return !value.Contains(option) && old.Contains(option); };
    ApplyTaskList();
    if (added(tvAutoHide) && !ApplicationVisible()) MinimizeToTray();
    if (added(tvVisibleTaskBar))
        RestoreFromTray();
    else if (removed(tvVisibleTaskBar))
        MinimizeToTray();
    HWND application = ApplicationWindow();
    // The icon is shown or removed at once only when the application window is not minimised.
    if ((added(tvAutoHideIcon) || removed(tvAutoHideIcon)) && !(application && IsIconic(application))) {
        if (visibility_.Contains(tvAutoHideIcon))
            RemoveIcon();
        else
            ShowIcon();
    }
}

// --- life cycle ---

void TTrayIcon::Loaded() {
    ui::TComponent::Loaded();
    ChooseIcon();
    if (!active_) return;
    Activate();
    if (!visibility_.Contains(tvVisibleTaskBar)) {
        // The application starts in the notification area: its main form
        // is not shown until the icon restores it.
        if (ui::Application) ui::Application->SetShowMainForm(false);
        hiddenAtStart_ = true;
    }
}

void TTrayIcon::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TComponent::Notification(component, operation);
    if (operation != ui::opRemove) return;
    if (component == dropDownMenu_) dropDownMenu_ = nullptr;
    if (component == popupMenu_) popupMenu_ = nullptr;
    if (component == icons_) {
        // The list is on its way out: only forget it.
        icons_ = nullptr;
        ChooseIcon();
    }
}

// --- the icon ---

void TTrayIcon::Activate() {
    // Chosen afresh: the application's icon may have been set since.
    ChooseIcon();
    record_.SetTip(TrayTipText(hint_, ShellVersion()));
    HookApplication();
    ApplyTaskList();
    ShowIcon();
}

void TTrayIcon::Deactivate() {
    StopAnimation();
    UnhookApplication();
    RemoveIcon();
}

void TTrayIcon::ShowIcon() {
    if (shown_ || !active_ || Loading()) return;
    // With tvAutoHideIcon, the icon appears only while the application is hidden.
    if (visibility_.Contains(tvAutoHideIcon) && ApplicationVisible()) return;
    shown_ = true;
    hintChanged_ = false;
    record_.Send(NIM_ADD, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    // Sent after NIM_ADD, since the version is set on an icon that already exists.
    if (record_.Modern()) record_.Send(NIM_SETVERSION, 0);
    if (animated_) StartAnimation();
}

void TTrayIcon::RemoveIcon() {
    if (!shown_) return;
    shown_ = false;
    StopAnimation();
    record_.Send(NIM_DELETE, 0);
}

void TTrayIcon::ChooseIcon() {
    HICON chosen = nullptr;
    // The choice goes to a valid image-list entry first, then to the component's own icon, then to
    // the application's; each choice is a fresh handle that current_ then owns.
    if (icons_ && iconIndex_ >= 0 && iconIndex_ < icons_->Count()) {
        ui::TIcon picture;
        icons_->GetIcon(iconIndex_, picture);
        chosen = picture.ReleaseHandle();
    } else if (!icon_.Empty()) {
        chosen = CopyIcon(icon_.Handle());
    } else {
        chosen = CopyIcon(applicationIcon());
    }
    // The old picture stays alive until the shell has the new one.
    ui::TIcon previous;
    previous.SetHandle(current_.ReleaseHandle());
    current_.SetHandle(chosen);
    record_.SetIcon(current_.Handle());
    // Before the icon is shown, only the record changes; NIM_ADD carries the icon later.
    if (shown_) record_.Send(NIM_MODIFY, NIF_ICON);
}

// --- animation ---

void TTrayIcon::StartAnimation() {
    if (!animated_ || !shown_) return;
    animating_ = true;
    // A delay of 0 becomes 1 ms.
    SetTimer(window_->Handle(), kAnimationTimer, std::max(1u, delay_), nullptr);
}

void TTrayIcon::StopAnimation() {
    if (!animating_) return;
    animating_ = false;
    KillTimer(window_->Handle(), kAnimationTimer);
}

void TTrayIcon::AnimateStep() {
    if (!icons_ || icons_->Count() == 0) return;
    // Wraps round, so with 4 images index 3 goes to 0, and a negative index starts at 0;
    // SetIconIndex then updates the shown icon.
    SetIconIndex(iconIndex_ < 0 ? 0 : (iconIndex_ + 1) % icons_->Count());
    fire(OnAnimate, this, iconIndex_);
}

// --- balloons ---

void TTrayIcon::ShowBalloon(const std::string& title, const std::string& text, TBalloonType type, unsigned timeoutMs,
                            bool hideFirst) {
    // Balloons exist only from shell 5.0; older shells get nothing.
    if (!record_.Modern()) return;
    // The empty balloons that hide the old ones go through here too: the new
    // balloon's time is taken after them, or it would be theirs.
    if (hideFirst) HideBalloons();
    balloonShownAt_ = GetTickCount();
    balloonTimeoutSeconds_ = timeoutMs / 1000;
    record_.SetBalloon(title, text, timeoutMs, BalloonFlags(type));
    if (shown_) record_.Send(NIM_MODIFY, NIF_INFO);
    // A balloon with a title or text adds one to the count; an empty one takes one away, never
    // going below 0.
    if (!title.empty() || !text.empty())
        ++balloonCount_;
    else
        balloonCount_ = std::max(0, balloonCount_ - 1);
    // Only balloons with text and a time-out under 10 seconds start the balloon timer.
    if (timeoutMs < 10000 && !text.empty()) SetTimer(window_->Handle(), kBalloonTimer, timeoutMs, nullptr);
    fire(OnBalloonShow, this);
}

void TTrayIcon::HideBalloons() {
    // One empty balloon takes away one shown balloon; one more makes sure.
    for (int i = balloonCount_ + 1; i > 0; --i) ShowBalloon("", "", btNone, 5000, false);
}

void TTrayIcon::BalloonTimedOut() {
    // DWORD subtraction stays correct across a tick-count wrap. Integer division means a 5000 ms
    // time-out hides the balloons only once 6000 ms or more have passed.
    if ((GetTickCount() - balloonShownAt_) / 1000 > balloonTimeoutSeconds_) HideBalloons();
}

}  // namespace vorn
