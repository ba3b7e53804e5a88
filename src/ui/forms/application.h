#pragma once
// TApplication: the program's message loop, its main form, title and icon,
// hint settings and error handling. TScreen: the screen's size, the forms,
// and the cursor shown over all of them (the hourglass during long work).
#include <windows.h>

#include <memory>
#include <vector>

#include "ui/controls/control_types.h"
#include "ui/controls/hint_info.h"
#include "ui/core/component.h"
#include "ui/graphics/colors.h"

namespace ui {

class TForm;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Common controls, COM; call once before the first form.
    void Initialize();
    // Builds a form owned by the application; the first becomes MainForm.
    template <typename T>
    T* CreateForm() {
        T* form = new T(this);
        if (!mainForm_) mainForm_ = form;
        return form;
    }
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* form) { mainForm_ = form; }
    // Shows the main form (when ShowMainForm) and runs the message loop until
    // the application is terminated.
    void Run();
    // Handles every message waiting now, then returns.
    void ProcessMessages();
    // Waits for one message and handles it; when none is waiting, the
    // application is idle first.
    void HandleMessage();
    // Idle time: every form's controls take the values of their actions again.
    void Idle();
    void Terminate();
    bool Terminated() const { return terminated_; }
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool value) { showMainForm_ = value; }

    const std::string& Title() const;
    void SetTitle(const std::string& title);
    // The program's icon (from its resources; not owned).
    HICON IconHandle() const { return icon_; }
    void SetIconHandle(HICON icon) { icon_ = icon; }
    // A hidden window of the application's own (timers, synchronised calls).
    HWND Handle();

    // Hints (ui/forms/hints.h): shown after HintPause ms over a control with
    // ShowHint, after HintShortPause ms when another hint was just showing,
    // and hidden after HintHidePause ms. Turning ShowHint off hides a hint.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    int HintPause() const { return hintPause_; }
    void SetHintPause(int ms) { hintPause_ = ms; }
    int HintShortPause() const { return hintShortPause_; }
    void SetHintShortPause(int ms) { hintShortPause_ = ms; }
    int HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(int ms) { hintHidePause_ = ms; }
    TColor HintColor() const { return hintColor_; }
    void SetHintColor(TColor color) { hintColor_ = color; }
    // Hides a hint showing now.
    void CancelHint();
    // The long hint of the control under the mouse (or of the menu item
    // being selected); OnHint fires when it changes.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    TNotifyEvent OnHint;
    // Asked before a hint shows: may change its text and the details in
    // `info`, or refuse it with canShow = false.
    std::function<void(std::string& hintText, bool& canShow, THintInfo& info)> OnShowHint;

    // The default error handling: OnException when set, else a message box.
    std::function<void(TObject* sender, const std::exception& error)> OnException;
    void ShowException(const std::exception& error);

    // Whether the program runs inside a form designer: never.
    static constexpr bool DesignTime() { return false; }

private:
    bool DispatchOne(MSG& msg);
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool showMainForm_ = true;
    bool initialised_ = false;
    bool showHint_ = true;
    int hintPause_ = 500;
    int hintShortPause_ = 50;
    int hintHidePause_ = 2500;
    TColor hintColor_ = clInfoBk;
    std::string hint_;
    HICON icon_ = nullptr;
    HWND window_ = nullptr;
};

class TScreen : public TObject {
public:
    int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
    RECT WorkAreaRect() const;
    int PixelsPerInch() const;

    // A cursor shown over every window of the program while it is not
    // crDefault (crHourGlass during long operations).
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    int FormCount() const { return static_cast<int>(forms_.size()); }
    TForm* Forms(int index) const { return forms_.at(static_cast<size_t>(index)); }
    TForm* ActiveForm() const;

private:
    friend class TForm;
    TCursor cursor_ = crDefault;
    std::vector<TForm*> forms_;
};

// The program's one application and screen.
extern TApplication* Application;
extern TScreen* Screen;

// Keeps the hourglass over the program for the object's lifetime.
class THourGlass {
public:
    THourGlass();
    ~THourGlass();

private:
    TCursor previous_;
};

}  // namespace ui
