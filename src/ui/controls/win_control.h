#pragma once
// TWinControl: a control with a window of its own. It creates, destroys and
// re-creates that window, holds child controls (windowed and windowless) in
// z-order, aligns them, paints the windowless ones after its own paint and
// feeds them the mouse messages that hit them, and handles focus and keys.
//
// Our own controls use one window class whose procedure dispatches to the
// C++ object; standard controls (buttons, edits, list-views) are created with
// their own class and subclassed, so both reach WndProc().
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/control.h"
#include "ui/graphics/gdi_handles.h"

namespace ui {

class TCanvas;

// Notifications a parent window receives from a child window (WM_COMMAND,
// WM_NOTIFY, WM_DRAWITEM, WM_CTLCOLOR*, scroll messages) are sent back to the
// child control as CN_BASE + the message, so each control handles its own.
constexpr UINT CN_BASE = 0xB000;

// What CreateParams fills in before the window is created.
struct TCreateParams {
    std::wstring windowClass;  // empty: our own class
    // The name our own class is registered under (empty: one name per class
    // style). Forms use their C++ class name, so other programs and tests can
    // find them by it.
    std::wstring ownClassName;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT classStyle = CS_DBLCLKS;
    HWND parentWindow = nullptr;
    std::wstring caption;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // --- the window ---
    HWND Handle();  // creates the window when needed
    bool HandleAllocated() const { return window_ != nullptr; }
    void HandleNeeded() { Handle(); }
    // Destroys the window (and those of the children); it is made again
    // when next needed, with the control's current properties.
    void DestroyHandle();
    void RecreateWnd();
    bool IsWindowed() const override { return true; }
    HWND PaintWindow() const override { return window_; }
    // The control whose window this is, or null.
    static TWinControl* FromHandle(HWND window);
    // Offers an accelerator key to this control and everything inside it,
    // visible controls only, in creation order, until one acts on it. The
    // window's root control (the form) is where every key typed in it goes.
    bool DispatchDialogChar(wchar_t key);
    void UpdateActions() override;

    // --- children, in z-order (first is bottom) ---
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<size_t>(index)); }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // The topmost visible, enabled child at (x, y) of the client area, or null.
    TControl* ControlAtPos(POINT p, bool allowDisabled = false, bool allowWindowed = false) const;
    bool ContainsControl(const TControl* control) const;

    // --- alignment ---
    void DisableAlign() { ++alignLock_; }
    void EnableAlign();
    // Places the aligned children: top ones first (in creation order), then
    // bottom, left, right and client; then applies anchors to the rest.
    virtual void Realign();
    // The area children are aligned in (the client rect, less borders).
    virtual RECT AlignArea() const { return ClientRect(); }

    // --- focus and keys ---
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int value) { tabOrder_ = value; }
    virtual bool CanFocus() const;
    virtual void SetFocus();
    bool Focused() const;
    TKeyEvent OnKeyDown, OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter, OnExit;
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(wchar_t& key);
    virtual void DoEnter();
    virtual void DoExit();

    // --- painting ---
    // Paints into a back buffer and copies it at once (no flicker).
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool value) { doubleBuffered_ = value; }
    // An opaque control paints every pixel itself: the background is never
    // erased first.
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool value) { opaque_ = value; }
    void Invalidate() override;
    void Update() override;
    // Paints the windowless children onto `dc` (the client area of this
    // control), in z-order, each clipped to its bounds.
    void PaintControls(HDC dc, const RECT& dirty);
    // Renders the whole client area (own paint and children) into `dc`.
    void PaintTo(HDC dc, int x, int y);

    // --- shell drops ---
    bool AcceptFiles() const { return acceptFiles_; }
    void SetAcceptFiles(bool value);
    TDropFilesEvent OnDropFiles;

    // --- the message handler ---
    // Every message of the window arrives here; call Inherited() (the
    // default handling) for what you don't handle completely.
    virtual void WndProc(TMessage& message);
    // The default handling: the standard control's own procedure, or the
    // platform's default window procedure.
    void DefaultHandler(TMessage& message);

    void SetBounds(int left, int top, int width, int height) override;
    RECT ClientRect() const override;
    POINT ClientOrigin() const override;
    void SetParent(TWinControl* parent) override;

protected:
    virtual void CreateParams(TCreateParams& params);
    // After the window exists (children are created next).
    virtual void CreateWnd();
    // Before the window is destroyed.
    virtual void DestroyWnd() {}
    // Paints the control's own surface (before windowless children). The
    // base fills it with Color().
    virtual void PaintWindow(HDC dc, const RECT& dirty);
    void BoundsChanged(const RECT& oldBounds) override;
    void CaptionToWindow() override;
    void VisibleChanged() override;
    void EnabledChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    void Resize() override;

private:
    friend class TControl;
    friend struct WindowDispatch;
    void CreateHandle();
    void Attach(HWND window);
    void Detach();
    void HandleMouse(TMessage& message);
    void HandleSetCursor(TMessage& message);
    void HandlePaint(TMessage& message);
    void HandleDropFiles(TMessage& message);
    void UpdateMouseControl(TControl* control);
    void SyncBoundsFromWindow();
    static bool DispatchKeyDown(TWinControl* control, TMessage& message);
    // The accelerator goes to the window's root control, which offers it to
    // every control in it.
    bool DialogCharToRoot(wchar_t key);
    // Whether the focused window takes typed characters as text (an edit, a
    // list that searches as one types).
    static bool FocusedWantsChars(const TMessage& message);
    bool ReflectToChild(TMessage& message);

    HWND window_ = nullptr;
    bool subclassed_ = false;   // a standard control: default = its own procedure
    bool destroyingHandle_ = false;
    std::vector<TControl*> controls_;
    int alignLock_ = 0;
    bool alignPending_ = false;
    bool tabStop_ = false;
    int tabOrder_ = 0;
    bool doubleBuffered_ = false;
    bool opaque_ = false;
    bool acceptFiles_ = false;
    bool aligning_ = false;
    // Cleared by DefaultHandler when a reflected notification went unhandled.
    bool reflectHandled_ = false;
    // The windowless child under the mouse, and the one holding the capture.
    TControl* mouseControl_ = nullptr;
    TControl* captureControl_ = nullptr;
    // Back buffer for double-buffered painting, reused between paints.
};

// TCustomControl: a windowed control that paints itself on its Canvas in
// Paint(). TGraphicControl: a windowless control painted by its parent.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;
    TCanvas& Canvas() { return *canvas_; }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc, const RECT& dirty) override;

private:
    std::unique_ptr<TCanvas> canvas_;
};

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;
    TCanvas& Canvas() { return *canvas_; }
    // Called by the parent with `dc` set so that (0, 0) is this control's
    // top-left corner, clipped to its bounds.
    void PaintOn(HDC dc);

protected:
    virtual void Paint() {}

private:
    std::unique_ptr<TCanvas> canvas_;
};

// The full paths of a dropped-file list (a drop, the clipboard's file names),
// of any length. The list stays the caller's to free.
std::vector<std::string> DroppedFileNames(HDROP drop);

// Replaces a window's procedure for as long as the object lives (removed in
// the destructor), for a control that must see another window's messages.
class TWindowHook {
public:
    // Return true from the handler when the message is handled completely
    // (then `result` is the answer); false passes it on.
    using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT& result)>;
    TWindowHook(HWND window, Handler handler);
    ~TWindowHook();
    TWindowHook(const TWindowHook&) = delete;
    TWindowHook& operator=(const TWindowHook&) = delete;
    HWND Window() const { return window_; }
    // Passes a message on to the procedure that was there before.
    static LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    HWND window_;
    Handler handler_;
};

}  // namespace ui
