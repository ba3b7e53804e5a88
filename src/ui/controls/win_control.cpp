/*
 * Wraps native windows as controls and hosts windowless children inside them. Each window is tied
 * to its control by a window property that Attach sets. For the registered own class this happens
 * at WM_NCCREATE; for a subclassed standard control it happens right after creation. Both window
 * procedures funnel into WndProc, which handles painting, mouse, keys, focus, context menus and
 * dropped files, and reflects notifications to the sending child as CN_BASE messages. The parent
 * hit-tests windowless children, holds mouse capture for them, paints them into its own DC, and
 * lays out all children through Realign. TWindowHook lets a handler intercept messages of any
 * existing window.
 */
#include "ui/controls/win_control.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "ui/controls/drag.h"
#include "ui/controls/hint_info.h"
#include "ui/core/seams.h"
#include "ui/core/text.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/gdi_handles.h"
#include "ui/menus/menu_dispatch.h"

namespace ui {

namespace {

constexpr wchar_t kControlProperty[] = L"VornControl";
constexpr UINT_PTR kSubclassId = 0x564F524E;  // "VORN"

// Without an explicit name, the decimal class style is appended to a fixed prefix, so controls
// with equal styles share one registered class and styles 3 and 8 get two distinct classes.
std::wstring ownClassName(const TCreateParams& params) {
    return params.ownClassName.empty() ? L"VornWindow" + std::to_wstring(params.classStyle) : params.ownClassName;
}

void registerOwnClass(const TCreateParams& params, WNDPROC procedure) {
    const std::wstring name = ownClassName(params);
    const UINT classStyle = params.classStyle;
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    // A class already registered under this name is kept as it is, so the first registration's
    // style and procedure win for every later control using the name.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name.c_str(), &existing)) return;
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.style = classStyle;
    cls.lpfnWndProc = procedure;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hCursor = nullptr;  // WM_SETCURSOR sets the control's cursor
    cls.hbrBackground = nullptr;
    cls.lpszClassName = name.c_str();
    if (!RegisterClassExW(&cls)) throw Exception("Cannot register the window class");
}

// Must run right after the failing call, since GetLastError reads the calling thread's last error.
// With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text, which LocalFree then
// releases; if formatting fails, text stays null and a fixed message is used.
std::string lastErrorText() {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, GetLastError(), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::string message = text ? narrow(text) : "unknown error";
    if (text) LocalFree(text);
    return message;
}

// Covers client-area moves and left, right and middle presses, releases and double-clicks; the
// wheel and extra buttons fall outside this range and take the default path in WndProc.
bool isMouseMessage(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK && message != WM_MOUSEWHEEL);
}

}  // namespace

// The two window procedures: our own class, and standard controls we
// subclass. Both hand the message to the control's WndProc and keep
// exceptions on this side of the platform.
struct WindowDispatch {
    // Result starts at 0 and is returned even when the handler throws, so a failing handler
    // answers the platform with whatever it had set before the throw.
    static LRESULT Dispatch(TWinControl* control, UINT message, WPARAM wParam, LPARAM lParam) {
        TMessage m{message, wParam, lParam, 0};
        try {
            control->WndProc(m);
        } catch (const std::exception& error) {
            HandleException(error);
        } catch (...) {
            HandleUnknownException();
        }
        return m.Result;
    }

    static LRESULT CALLBACK OwnClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // lpCreateParams is the control passed to CreateWindowExW in CreateHandle; attaching here,
        // on the earliest message, lets WM_CREATE and later messages reach the control. Messages
        // arriving before it find no property and go to DefWindowProcW.
        if (message == WM_NCCREATE) {
            auto* control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            if (control) control->Attach(window);
        }
        TWinControl* control = TWinControl::FromHandle(window);
        if (!control) return DefWindowProcW(window, message, wParam, lParam);
        const LRESULT result = Dispatch(control, message, wParam, lParam);
        // Detached only after the control has seen WM_NCDESTROY; stray messages afterwards find no
        // property and fall to DefWindowProcW.
        if (message == WM_NCDESTROY) control->Detach();
        return result;
    }

    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR reference) {
        auto* control = reinterpret_cast<TWinControl*>(reference);
        // The subclass is removed before the standard control's own WM_NCDESTROY handling, and the
        // control's WndProc never sees this message; Detach then clears the control's handle.
        if (message == WM_NCDESTROY) {
            RemoveWindowSubclass(window, SubclassProc, kSubclassId);
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            control->Detach();
            return result;
        }
        return Dispatch(control, message, wParam, lParam);
    }
};

// --- construction and the window ---

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Existing comment aside: the loop ends only because SetParent(nullptr) takes the child out of
// controls_, after which DestroyHandle finds no windowed children left to destroy.
TWinControl::~TWinControl() {
    // Children that are owned elsewhere lose their parent, not their life.
    while (!controls_.empty()) controls_.back()->SetParent(nullptr);
    DestroyHandle();
}

TWinControl* TWinControl::FromHandle(HWND window) {
    // Returns null for windows this code did not attach, including any window created outside it.
    return window ? static_cast<TWinControl*>(GetPropW(window, kControlProperty)) : nullptr;
}

HWND TWinControl::Handle() {
    // Lazily creates the window, and through CreateParams its parents' windows; this can throw
    // when no parent window exists.
    if (!window_) CreateHandle();
    return window_;
}

// Defaults for a child of the parent's window; an override can set windowClass to wrap a standard
// control, or drop WS_CHILD for a window without a parent. Calling Parent()->Handle() creates the
// parent chain's windows first.
void TWinControl::CreateParams(TCreateParams& params) {
    params.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (Visible()) params.style |= WS_VISIBLE;
    if (!Enabled()) params.style |= WS_DISABLED;
    if (tabStop_) params.style |= WS_TABSTOP;
    params.caption = widen(Caption());
    if (Parent()) params.parentWindow = Parent()->Handle();
}

void TWinControl::CreateHandle() {
    if (window_) return;
    TCreateParams params;
    CreateParams(params);
    if ((params.style & WS_CHILD) && !params.parentWindow)
        throw Exception(Format("Control '%s' has no parent window", Name().c_str()));
    // One counter shared by all controls, so child IDs start at 100 and stay distinct across the
    // process; ReflectToChild relies on them for WM_MEASUREITEM. A window without WS_CHILD gets no
    // ID because that parameter would name a menu.
    static UINT nextId = 100;
    const HMENU id = (params.style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nextId++)) : nullptr;
    HWND window;
    if (params.windowClass.empty()) {
        registerOwnClass(params, WindowDispatch::OwnClassProc);
        window = CreateWindowExW(params.exStyle, ownClassName(params).c_str(), params.caption.c_str(),
                                 params.style, Left(), Top(), Width(), Height(), params.parentWindow, id,
                                 GetModuleHandleW(nullptr), this);
    } else {
        // A standard class gets no creation parameter, so its creation messages never reach the
        // control; it is attached and subclassed only once CreateWindowExW returns.
        window = CreateWindowExW(params.exStyle, params.windowClass.c_str(), params.caption.c_str(), params.style,
                                 Left(), Top(), Width(), Height(), params.parentWindow, id, GetModuleHandleW(nullptr),
                                 nullptr);
        if (window) {
            Attach(window);
            subclassed_ = true;
            SetWindowSubclass(window, WindowDispatch::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
        }
    }
    if (!window) throw Exception("Error creating window: " + lastErrorText());
    // Only standard controls get the font as a message; own-class windows draw with the control's
    // font through their canvas.
    if (subclassed_) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
    if (acceptFiles_) DragAcceptFiles(window, TRUE);
    // CreateWnd runs once the window exists and before child windows are created. The children are
    // iterated on a copy so that changes to controls_ during creation cannot invalidate the loop,
    // and Realign runs last because the real client size is known only now.
    CreateWnd();
    for (TControl* child : std::vector<TControl*>(controls_))
        if (child->IsWindowed()) static_cast<TWinControl*>(child)->CreateHandle();
    Realign();
}

void TWinControl::CreateWnd() {}

void TWinControl::Attach(HWND window) {
    window_ = window;
    SetPropW(window, kControlProperty, this);
}

// Clearing the mouse and capture children here keeps the next window from inheriting pointers that
// belong to the destroyed one.
void TWinControl::Detach() {
    if (window_) RemovePropW(window_, kControlProperty);
    window_ = nullptr;
    subclassed_ = false;
    mouseControl_ = nullptr;
    captureControl_ = nullptr;
}

void TWinControl::DestroyHandle() {
    // destroyingHandle_ turns a nested call, such as one made from a destroy handler, into a
    // no-op; child windows go first, then the DestroyWnd hook, and only then the window itself.
    if (!window_ || destroyingHandle_) return;
    destroyingHandle_ = true;
    for (TControl* child : controls_)
        if (child->IsWindowed()) static_cast<TWinControl*>(child)->DestroyHandle();
    DestroyWnd();
    HWND window = window_;
    if (window) DestroyWindow(window);
    // WM_NCDESTROY normally detaches through the window procedures; this covers a window that did
    // not, and leaves alone a handle attached while it was being destroyed.
    if (window_ == window) Detach();
    destroyingHandle_ = false;
}

void TWinControl::RecreateWnd() {
    // Does nothing without a window; otherwise rebuilds it, and through CreateHandle its child
    // windows, with whatever CreateParams returns now, such as a changed style.
    if (!window_) return;
    DestroyHandle();
    CreateHandle();
}

// --- children ---

void TWinControl::InsertControl(TControl* control) {
    // Leaving the old parent first keeps a control in exactly one parent's list.
    if (control->parent_) control->parent_->RemoveControl(control);
    controls_.push_back(control);
    control->parent_ = this;
    control->AdoptParentLooks();
    if (control->parentShowHint_) control->ApplyShowHint(ShowHint());
    // Anchor rules are taken against the new parent; the control's window is created at once only
    // if this parent already has one, and a full realign runs only for an aligned control.
    control->UpdateAnchorRules();
    if (window_ && control->IsWindowed()) static_cast<TWinControl*>(control)->CreateHandle();
    if (control->Align() != alNone) Realign();
    control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
    auto it = std::find(controls_.begin(), controls_.end(), control);
    // A control not in the list, including one removed twice, is ignored.
    if (it == controls_.end()) return;
    // Invalidated while still parented, so the area it covered in this control gets repainted.
    control->Invalidate();
    if (mouseControl_ == control) mouseControl_ = nullptr;
    if (captureControl_ == control) {
        captureControl_ = nullptr;
        // The capture was taken by this window on the child's behalf, so it is released here
        // together with the child.
        if (window_ && GetCapture() == window_) ReleaseCapture();
    }
    if (control->IsWindowed()) static_cast<TWinControl*>(control)->DestroyHandle();
    controls_.erase(it);
    control->parent_ = nullptr;
    if (control->Align() != alNone) Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const {
    // Walks up from the given control, so the result is true for this control itself and for any
    // descendant.
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(POINT p, bool allowDisabled, bool allowWindowed) const {
    // Searched from the last child back, so the one inserted last, which also paints last, wins
    // where children overlap. HitTest gets child-relative coordinates: a child at (10,20) tested
    // at (15,25) gets HitTest(5,5).
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (!c->Visible() || (!allowDisabled && !c->Enabled())) continue;
        if (c->IsWindowed() && !allowWindowed) continue;
        if (c->HitTest(p.x - c->Left(), p.y - c->Top())) return c;
    }
    return nullptr;
}

// --- alignment ---

void TWinControl::EnableAlign() {
    // Decrements the lock; reaching zero runs one Realign if any was asked for meanwhile. At zero
    // the call does nothing, so the lock never goes negative.
    if (alignLock_ > 0 && --alignLock_ == 0 && alignPending_) Realign();
}

void TWinControl::Realign() {
    if (alignLock_ > 0) {
        alignPending_ = true;
        return;
    }
    // SetAlignedBounds can resize a child and call back into Realign; the guard turns that nested
    // call into a no-op instead of marking it pending.
    if (aligning_) return;
    alignPending_ = false;
    aligning_ = true;
    RECT area = AlignArea();
    auto place = [&](TAlign which) {
        for (TControl* c : std::vector<TControl*>(controls_)) {
            if (c->Align() != which || !c->Visible()) continue;
            const int width = area.right - area.left;
            const int height = area.bottom - area.top;
            switch (which) {
            case alTop:
                c->SetAlignedBounds(area.left, area.top, width, c->Height());
                area.top += c->Height();
                break;
            case alBottom:
                c->SetAlignedBounds(area.left, area.bottom - c->Height(), width, c->Height());
                area.bottom -= c->Height();
                break;
            case alLeft:
                c->SetAlignedBounds(area.left, area.top, c->Width(), height);
                area.left += c->Width();
                break;
            case alRight:
                c->SetAlignedBounds(area.right - c->Width(), area.top, c->Width(), height);
                area.right -= c->Width();
                break;
            case alClient:
                c->SetAlignedBounds(area.left, area.top, std::max(0L, area.right - area.left),
                                    std::max(0L, area.bottom - area.top));
                break;
            default:
                break;
            }
        }
    };
    // Each pass takes space from the remaining area. Area 200x100, an alTop child 20 high gets
    // (0,0,200,20) and the area top moves to 20; an alLeft child 50 wide gets (0,20,50,80); an
    // alClient child then gets (50,20,150,80).
    place(alTop);
    place(alBottom);
    place(alLeft);
    place(alRight);
    place(alClient);
    // Unaligned children are anchored against the whole client size, not the area left after
    // alignment.
    const RECT client = ClientRect();
    for (TControl* c : std::vector<TControl*>(controls_))
        if (c->Align() == alNone) c->ApplyAnchors(client.right - client.left, client.bottom - client.top);
    aligning_ = false;
}

// --- bounds ---

POINT TWinControl::ClientOrigin() const {
    // Screen position of client (0,0); before a window exists the base computation is used.
    if (!window_) return TControl::ClientOrigin();
    POINT origin{0, 0};
    ::ClientToScreen(window_, &origin);
    return origin;
}

RECT TWinControl::ClientRect() const {
    if (window_) {
        RECT r{};
        GetClientRect(window_, &r);
        return r;
    }
    return TControl::ClientRect();
}

// Only forwards; BoundsChanged moves the real window, and the WM_MOVE and WM_SIZE that follow end
// early in SyncBoundsFromWindow because the values already match.
void TWinControl::SetBounds(int left, int top, int width, int height) { TControl::SetBounds(left, top, width, height); }

void TWinControl::BoundsChanged(const RECT&) {
    // SWP_NOZORDER and SWP_NOACTIVATE move and size the window without changing its stacking order
    // or activating it.
    if (window_)
        SetWindowPos(window_, nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::Resize() {
    // Children are placed before the base handling runs, so they already fit the new size by then.
    Realign();
    TControl::Resize();
}

void TWinControl::SyncBoundsFromWindow() {
    if (!window_) return;
    RECT r{};
    GetWindowRect(window_, &r);
    POINT topLeft{r.left, r.top};
    // A child window's position is converted to its parent's client coordinates; a window without
    // WS_CHILD keeps screen coordinates.
    if (HWND parent = GetParent(window_); parent && (GetWindowLongW(window_, GWL_STYLE) & WS_CHILD))
        ::ScreenToClient(parent, &topLeft);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (topLeft.x == Left() && topLeft.y == Top() && width == Width() && height == Height()) return;
    const bool resized = width != Width() || height != Height();
    // The fields are written directly rather than through SetBounds, so the window is not moved
    // again in response to its own move; only a size change triggers Resize.
    left_ = topLeft.x;
    top_ = topLeft.y;
    width_ = width;
    height_ = height;
    if (resized) Resize();
}

void TWinControl::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    // The window goes before reparenting; InsertControl creates it again under a new parent that
    // has a window.
    if (window_) DestroyHandle();
    TControl::SetParent(parent);
}

// --- state notices ---

void TWinControl::CaptionToWindow() {
    if (window_) SetWindowTextW(window_, widen(Caption()).c_str());
}

void TWinControl::VisibleChanged() {
    // SW_SHOWNA shows the window without activating it.
    if (window_) ShowWindow(window_, Visible() ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::EnabledChanged() {
    if (window_) EnableWindow(window_, Enabled());
    Invalidate();
}

void TWinControl::FontChanged() {
    if (window_ && subclassed_) SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
    for (TControl* c : std::vector<TControl*>(controls_)) c->ParentFontChanged();
    Invalidate();
}

void TWinControl::ColorChanged() {
    for (TControl* c : std::vector<TControl*>(controls_)) c->ParentColorChanged();
    Invalidate();
}

// --- focus and keys ---

void TWinControl::SetTabStop(bool value) {
    // Applied to a live window's style too; otherwise the flag takes effect only through
    // CreateParams at creation.
    if (tabStop_ == value) return;
    tabStop_ = value;
    if (window_) {
        LONG style = GetWindowLongW(window_, GWL_STYLE);
        SetWindowLongW(window_, GWL_STYLE, value ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

bool TWinControl::CanFocus() const {
    // This control and every ancestor must be both visible and enabled.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

// Handle() creates the window first if needed.
void TWinControl::SetFocus() {
    if (!CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
    ::SetFocus(Handle());
}

bool TWinControl::Focused() const { return window_ && GetFocus() == window_; }

void TWinControl::KeyDown(WORD& key, TShiftState shift) { fire(OnKeyDown, this, key, shift); }
void TWinControl::KeyUp(WORD& key, TShiftState shift) { fire(OnKeyUp, this, key, shift); }
void TWinControl::KeyPress(wchar_t& key) { fire(OnKeyPress, this, key); }
void TWinControl::DoEnter() { fire(OnEnter, this); }
void TWinControl::DoExit() { fire(OnExit, this); }

// --- painting ---

void TWinControl::Invalidate() {
    // Opaque controls skip the erase, since they paint every pixel themselves.
    if (window_) InvalidateRect(window_, nullptr, !opaque_);
}

void TWinControl::Update() {
    if (window_) UpdateWindow(window_);
}

void TWinControl::PaintWindow(HDC dc, const RECT& dirty) {
    // clNone leaves the area unfilled, so whatever is underneath shows through.
    if (Color() == clNone) return;
    GdiObject<HBRUSH> brush(CreateSolidBrush(ColorToRGB(Color())));
    FillRect(dc, &dirty, brush.get());
}

void TWinControl::PaintControls(HDC dc, const RECT& dirty) {
    // Children outside the dirty rectangle are skipped. For each other one the DC is clipped to
    // its bounds and the origin shifted, so a child at (10,20) paints from its own (0,0);
    // RestoreDC undoes both afterwards.
    for (TControl* c : std::vector<TControl*>(controls_)) {
        if (c->IsWindowed() || !c->Visible()) continue;
        const RECT bounds = c->BoundsRect();
        RECT overlap{};
        if (!IntersectRect(&overlap, &bounds, &dirty)) continue;
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
        POINT origin{};
        GetViewportOrgEx(dc, &origin);
        SetViewportOrgEx(dc, origin.x + bounds.left, origin.y + bounds.top, nullptr);
        static_cast<TGraphicControl*>(c)->PaintOn(dc);
        RestoreDC(dc, saved);
    }
}

// Draws this control and all its visible children into any DC at (x,y); windowed children follow
// the windowless ones at their own offsets, so they end up on top.
void TWinControl::PaintTo(HDC dc, int x, int y) {
    const int saved = SaveDC(dc);
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    SetViewportOrgEx(dc, origin.x + x, origin.y + y, nullptr);
    const RECT client = ClientRect();
    IntersectClipRect(dc, 0, 0, client.right, client.bottom);
    PaintWindow(dc, client);
    PaintControls(dc, client);
    for (TControl* c : std::vector<TControl*>(controls_))
        if (c->IsWindowed() && c->Visible()) static_cast<TWinControl*>(c)->PaintTo(dc, c->Left(), c->Top());
    RestoreDC(dc, saved);
}

void TWinControl::HandlePaint(TMessage& message) {
    PAINTSTRUCT ps;
    // A DC in WParam (WM_PRINTCLIENT) gets the whole client area painted and no BeginPaint or
    // EndPaint; otherwise only the invalid rectangle is painted.
    HDC target = message.WParam ? reinterpret_cast<HDC>(message.WParam) : BeginPaint(window_, &ps);
    RECT dirty = message.WParam ? ClientRect() : ps.rcPaint;
    if (doubleBuffered_ && !message.WParam) {
        const RECT client = ClientRect();
        // The buffer lives for this paint only: kept by every buffered
        // control, they would hold a window's worth of pixels each.
        UniqueBitmap buffer(CreateCompatibleBitmap(target, std::max(1L, client.right), std::max(1L, client.bottom)));
        MemoryDC memory(target);
        SelectGuard select(memory.get(), buffer.get());
        IntersectClipRect(memory.get(), dirty.left, dirty.top, dirty.right, dirty.bottom);
        PaintWindow(memory.get(), dirty);
        PaintControls(memory.get(), dirty);
        BitBlt(target, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, memory.get(),
               dirty.left, dirty.top, SRCCOPY);
    } else {
        PaintWindow(target, dirty);
        PaintControls(target, dirty);
    }
    if (!message.WParam) EndPaint(window_, &ps);
    message.Result = 0;
}

// --- mouse ---

void TWinControl::UpdateMouseControl(TControl* control) {
    // Null and this both mean no child is under the mouse; the child left gets MouseLeave and the
    // hint is told, and the new one gets MouseEnter. The control's own enter and leave go through
    // mouseInside_ instead.
    if (control == mouseControl_) return;
    TControl* left = mouseControl_;
    mouseControl_ = control;
    if (left && left != this) {
        left->MouseLeave();
        HintMouseLeft(left);
    }
    if (control && control != this) control->MouseEnter();
}

void TWinControl::HandleMouse(TMessage& message) {
    const POINT client{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    POINT screen = client;
    ::ClientToScreen(window_, &screen);
    // An active drag sees moves and left releases first and may consume them before any control
    // does.
    if (DragControl::Active()) {
        if (message.Msg == WM_MOUSEMOVE && DragControl::MouseMove(screen)) return;
        if (message.Msg == WM_LBUTTONUP && DragControl::MouseUp(screen)) return;
    }

    // The windowless child the message is for: the one holding the capture,
    // else the one under the mouse.
    TControl* target = captureControl_ ? captureControl_ : ControlAtPos(client);
    if (!target) target = this;
    // TrackMouseEvent is one-shot: it is armed on the first move after entering and yields a
    // single WM_MOUSELEAVE, after which the next move arms it again.
    if (!mouseInside_ && message.Msg == WM_MOUSEMOVE) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
        TrackMouseEvent(&track);
        MouseEnter();
    }
    // While a child holds the capture, the child under the mouse is not updated, so other children
    // get no enter or leave.
    if (!captureControl_) UpdateMouseControl(target == this ? nullptr : target);

    const int x = client.x - (target == this ? 0 : target->Left());
    const int y = client.y - (target == this ? 0 : target->Top());
    const TShiftState shift = ShiftFromMouseKeys(message.WParam);
    // Pressing over a windowless child captures the mouse for it, so moves and the release reach
    // it even outside its bounds. A left press on the control itself focuses it only if it is a
    // tab stop that can take focus. A double-click adds ssDouble and then calls DblClick.
    auto down = [&](TMouseButton button, bool dbl) {
        if (target != this) {
            captureControl_ = target;
            SetCapture(window_);
        } else if (button == mbLeft && tabStop_ && !Focused() && CanFocus()) {
            ::SetFocus(window_);
        }
        target->MouseDown(button, dbl ? shift | ssDouble : shift, x, y);
        if (dbl) target->DblClick();
    };
    auto up = [&](TMouseButton button) {
        // Capture ends only when no button is still held: with left and right both down, releasing
        // left leaves MK_RBUTTON set and keeps the capture.
        const bool releasing = captureControl_ && !(message.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON));
        if (releasing) {
            captureControl_ = nullptr;
            if (GetCapture() == window_) ReleaseCapture();
        }
        target->MouseUp(button, shift, x, y);
        // The mouse may have left the child while captured, so the child under it is looked up
        // again.
        if (releasing) UpdateMouseControl(ControlAtPos(client));
    };
    if (message.Msg != WM_MOUSEMOVE) HintCancel();
    switch (message.Msg) {
    case WM_MOUSEMOVE:
        target->MouseMove(shift, x, y);
        // After the control's own handling, so that a control made of parts
        // knows the part under the mouse when its hint is asked for.
        HintMouseMoved(target, screen);
        break;
    case WM_LBUTTONDOWN: down(mbLeft, false); break;
    case WM_RBUTTONDOWN: down(mbRight, false); break;
    case WM_MBUTTONDOWN: down(mbMiddle, false); break;
    case WM_LBUTTONDBLCLK: down(mbLeft, true); break;
    case WM_RBUTTONDBLCLK: down(mbRight, true); break;
    case WM_MBUTTONDBLCLK: down(mbMiddle, true); break;
    case WM_LBUTTONUP: up(mbLeft); break;
    case WM_RBUTTONUP: up(mbRight); break;
    case WM_MBUTTONUP: up(mbMiddle); break;
    }
}

void TWinControl::HandleSetCursor(TMessage& message) {
    // Non-client areas such as resize borders, and messages bubbling up from child windows, keep
    // the default cursor handling.
    if (LOWORD(message.LParam) != HTCLIENT || reinterpret_cast<HWND>(message.WParam) != window_) {
        DefaultHandler(message);
        return;
    }
    POINT p{};
    GetCursorPos(&p);
    ::ScreenToClient(window_, &p);
    TControl* over = captureControl_ ? captureControl_ : ControlAtPos(p);
    TCursor cursor = over ? over->Cursor() : Cursor();
    // A global cursor overrides every control's. An own-class window has no class cursor, so its
    // default becomes the arrow, while a standard control's default lets that control pick.
    if (GlobalCursor() != crDefault) cursor = GlobalCursor();
    if (cursor == crDefault && !subclassed_) cursor = crArrow;
    if (cursor == crDefault) {
        DefaultHandler(message);
        return;
    }
    ::SetCursor(CursorHandle(cursor));
    // TRUE tells the system the cursor is set, which stops further processing.
    message.Result = TRUE;
}

void TWinControl::SetAcceptFiles(bool value) {
    // Stored so that CreateHandle applies it to a window created later.
    acceptFiles_ = value;
    if (window_) DragAcceptFiles(window_, value);
}

void TWinControl::HandleDropFiles(TMessage& message) {
    HDROP drop = reinterpret_cast<HDROP>(message.WParam);
    const std::vector<std::string> files = DroppedFileNames(drop);
    POINT at{};
    DragQueryPoint(drop, &at);
    // DragFinish releases the drop handle, so names and point are read first and the event never
    // sees the handle; the point is in this window's client coordinates.
    DragFinish(drop);
    fire(OnDropFiles, this, files, at);
}

// --- the message handler ---

bool TWinControl::DispatchDialogChar(wchar_t key) {
    // Depth first in child order over visible children; the first control to take the key ends the
    // search.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (!control->Visible()) continue;
        if (control->DialogChar(key)) return true;
        if (auto* windowed = dynamic_cast<TWinControl*>(control); windowed && windowed->DispatchDialogChar(key))
            return true;
    }
    return false;
}

void TWinControl::UpdateActions() {
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->UpdateActions();
}

bool TWinControl::DialogCharToRoot(wchar_t key) {
    // The key goes to the top-level window of this window when that window belongs to a control,
    // else to this control; the root tries it itself before any descendant.
    TWinControl* root = HandleAllocated() ? FromHandle(GetAncestor(window_, GA_ROOT)) : nullptr;
    if (!root) root = this;
    if (root->DialogChar(key)) return true;
    return root->DispatchDialogChar(key);
}

bool TWinControl::FocusedWantsChars(const TMessage& message) {
    HWND focus = GetFocus();
    if (!focus) return false;
    MSG msg{focus, message.Msg, message.WParam, message.LParam, 0, {0, 0}};
    // A focused window answering DLGC_WANTCHARS, such as an edit, takes letters as text, so
    // WM_CHAR does not treat them as accelerators.
    return (SendMessageW(focus, WM_GETDLGCODE, message.WParam, reinterpret_cast<LPARAM>(&msg)) & DLGC_WANTCHARS) != 0;
}

bool TWinControl::DispatchKeyDown(TWinControl* control, TMessage& message) {
    WORD key = static_cast<WORD>(message.WParam);
    // Escape during a drag cancels the drag and goes no further.
    if (DragControl::Active() && key == VK_ESCAPE) {
        DragControl::Finish(false);
        return true;
    }
    control->KeyDown(key, ShiftFromKeyboard());
    // A KeyDown handler swallows the key by setting it to 0.
    return key == 0;
}

void TWinControl::WndProc(TMessage& message) {
    // Menu messages are offered first and end processing when taken.
    if (HandleMenuMessage(window_, message.Msg, message.WParam, message.LParam, message.Result)) return;
    switch (message.Msg) {
    case WM_PAINT:
        if (subclassed_) break;
        HandlePaint(message);
        return;
    case WM_PRINTCLIENT:
        if (subclassed_) break;
        HandlePaint(message);
        return;
    case WM_ERASEBKGND:
        // Own-class windows never erase, since WM_PAINT fills the background; standard controls
        // erase themselves unless the control is marked opaque.
        if (subclassed_ && !opaque_) break;
        message.Result = 1;  // painted with the rest in WM_PAINT
        return;
    case WM_SETCURSOR:
        HandleSetCursor(message);
        return;
    case WM_MOUSELEAVE:
        UpdateMouseControl(nullptr);
        if (mouseInside_) MouseLeave();
        HintMouseLeft(this);
        break;
    case WM_CAPTURECHANGED:
        // LParam names the window gaining the capture. ReleaseCapture in HandleMouse also sends
        // this message, but it clears captureControl_ first, so MouseCaptureLost fires only when
        // another window takes the capture.
        if (reinterpret_cast<HWND>(message.LParam) != window_ && captureControl_) {
            TControl* lost = std::exchange(captureControl_, nullptr);
            lost->MouseCaptureLost();
        }
        break;
    case WM_SIZE:
    case WM_MOVE:
        DefaultHandler(message);
        SyncBoundsFromWindow();
        // A window that changes size keeps its old pixels and is asked to
        // paint only what it gained, and our windows never erase: a picture
        // that depends on the size (a gradient, a right-aligned caption)
        // would keep stale parts. The standard controls repaint themselves.
        if (message.Msg == WM_SIZE && !subclassed_) TWinControl::Invalidate();
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        HintCancel();
        if (DispatchKeyDown(this, message)) return;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        WORD key = static_cast<WORD>(message.WParam);
        KeyUp(key, ShiftFromKeyboard());
        if (key == 0) return;
        break;
    }
    case WM_CHAR: {
        wchar_t key = static_cast<wchar_t>(message.WParam);
        KeyPress(key);
        if (key == 0) return;
        // A KeyPress handler may replace the character; writing it back makes the default handling
        // use the new one.
        message.WParam = key;
        // A letter the focused control doesn't take as text may be an accelerator.
        if (key >= L' ' && !FocusedWantsChars(message) && DialogCharToRoot(key)) {
            message.Result = 0;
            return;
        }
        break;
    }
    case WM_SYSCHAR:
        // Alt with a letter is always offered as an accelerator.
        if (DialogCharToRoot(static_cast<wchar_t>(message.WParam))) {
            message.Result = 0;
            return;
        }
        break;
    case WM_SETFOCUS:
        DefaultHandler(message);
        DoEnter();
        return;
    case WM_KILLFOCUS:
        DefaultHandler(message);
        DoExit();
        return;
    case WM_CONTEXTMENU: {
        POINT screen{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
        // (-1,-1) means a keyboard request, so the menu is placed at the client origin; a
        // windowless child under that point is asked first, then this control.
        if (screen.x == -1 && screen.y == -1) {
            screen = {0, 0};
            ::ClientToScreen(window_, &screen);
        }
        POINT client = screen;
        ::ScreenToClient(window_, &client);
        TControl* target = ControlAtPos(client);
        bool handled = false;
        if (target)
            target->ContextPopup({client.x - target->Left(), client.y - target->Top()}, handled);
        if (!handled) ContextPopup(client, handled);
        if (handled) return;
        break;
    }
    case WM_DROPFILES:
        HandleDropFiles(message);
        return;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Each of these is forwarded to the child control that sent it, as a CN_BASE message.
        if (ReflectToChild(message)) return;
        break;
    default:
        if (isMouseMessage(message.Msg)) {
            HandleMouse(message);
            if (subclassed_) break;  // the standard control handles its mouse too
            DefaultHandler(message);
            return;
        }
        break;
    }
    DefaultHandler(message);
}

void TWinControl::DefaultHandler(TMessage& message) {
    // A reflected message reaching the default means the child did not handle it, so the flag
    // tells ReflectToChild to let the parent handle the original.
    if (message.Msg >= CN_BASE && message.Msg < CN_BASE + 0x400) {
        reflectHandled_ = false;
        return;
    }
    if (!window_) return;
    // Standard controls pass on to their own procedure through the subclass chain; own-class
    // windows get the system default.
    message.Result = subclassed_ ? DefSubclassProc(window_, message.Msg, message.WParam, message.LParam)
                                 : DefWindowProcW(window_, message.Msg, message.WParam, message.LParam);
}

bool TWinControl::ReflectToChild(TMessage& message) {
    HWND child = nullptr;
    switch (message.Msg) {
    case WM_COMMAND:
        child = reinterpret_cast<HWND>(message.LParam);
        break;
    case WM_NOTIFY:
        child = reinterpret_cast<NMHDR*>(message.LParam)->hwndFrom;
        break;
    case WM_DRAWITEM:
        child = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam)->hwndItem;
        break;
    case WM_MEASUREITEM:
        // WM_MEASUREITEM carries only the control ID, which the window is found by, as assigned in
        // CreateHandle.
        child = GetDlgItem(window_, reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam)->CtlID);
        break;
    default:
        // The WM_CTLCOLOR messages and scroll messages carry the child's window in LParam; a
        // window's own scroll bars send null, which finds no control, so the message is not
        // reflected.
        child = reinterpret_cast<HWND>(message.LParam);
        break;
    }
    TWinControl* control = FromHandle(child);
    if (!control || control == this) return false;
    TMessage reflected{CN_BASE + message.Msg, message.WParam, message.LParam, 0};
    // Set before the call; DefaultHandler clears it when the child leaves the message unhandled,
    // which returns false to the caller.
    control->reflectHandled_ = true;
    control->WndProc(reflected);
    if (!control->reflectHandled_) return false;
    message.Result = reflected.Result;
    return true;
}

// --- TCustomControl and TGraphicControl ---

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), canvas_(std::make_unique<TCanvas>()) {}
TCustomControl::~TCustomControl() = default;

// The canvas holds the DC only during Paint; Paint draws the whole control and the paint clipping
// limits it to the dirty part.
void TCustomControl::PaintWindow(HDC dc, const RECT&) {
    canvas_->SetHandle(dc);
    canvas_->Font().Assign(Font());
    canvas_->Brush().SetColor(Color());
    Paint();
    canvas_->SetHandle(nullptr);
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(std::make_unique<TCanvas>()) {}
TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::PaintOn(HDC dc) {
    canvas_->SetHandle(dc);
    canvas_->Font().Assign(Font());
    canvas_->Brush().SetColor(Color());
    // Rethrows after unbinding, so the canvas never keeps a DC that is released once painting
    // ends.
    try {
        Paint();
    } catch (...) {
        canvas_->SetHandle(nullptr);
        throw;
    }
    canvas_->SetHandle(nullptr);
}

std::vector<std::string> DroppedFileNames(HDROP drop) {
    std::vector<std::string> files;
    // Index 0xFFFFFFFF asks for the number of files; the length reported excludes the terminator,
    // so the buffer gets one extra character that is then trimmed.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring name(length + 1, L'\0');
        DragQueryFileW(drop, i, name.data(), length + 1);
        name.resize(length);
        files.push_back(narrow(name));
    }
    return files;
}

// --- TWindowHook ---

TWindowHook::TWindowHook(HWND window, Handler handler) : window_(window), handler_(std::move(handler)) {
    // The hook's own address serves as both subclass ID and reference, so several hooks on one
    // window stay distinct.
    SetWindowSubclass(window_, Procedure, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this));
}

TWindowHook::~TWindowHook() {
    // Removed only while the window exists; after WM_NCDESTROY, Procedure has already removed it.
    if (IsWindow(window_)) RemoveWindowSubclass(window_, Procedure, reinterpret_cast<UINT_PTR>(this));
}

// Lets a handler call the next procedure in the chain itself.
LRESULT TWindowHook::CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK TWindowHook::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR reference) {
    auto* hook = reinterpret_cast<TWindowHook*>(reference);
    // Removed before the handler runs, so no message reaches this hook once the window is gone. A
    // handler returning true supplies the result; an exception is handled here and answered with
    // 0; otherwise the message passes on down the chain.
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, Procedure, reinterpret_cast<UINT_PTR>(hook));
    LRESULT result = 0;
    try {
        if (hook->handler_ && hook->handler_(window, message, wParam, lParam, result)) return result;
    } catch (const std::exception& error) {
        HandleException(error);
        return 0;
    } catch (...) {
        HandleUnknownException();
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace ui
