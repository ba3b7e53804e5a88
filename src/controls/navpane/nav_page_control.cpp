/*
 * Extends the platform page control with several features: hiding every tab, a configurable border
 * round the pages, ignoring presses on disabled tabs, selecting a tab by right click, Ctrl+Tab
 * from anywhere in the window through TGlobalTabHook, a choice of hint source, and destroying a
 * page's window once it is left. TTabControlPainter owner-draws the tabs of the controls
 * registered with it. Each side holds the other's pointer, and free notification clears that
 * pointer when either is destroyed. Switches made here go through SwitchTo so that the page left
 * can be released.
 */
#include "controls/navpane/nav_page_control.h"

#include <windowsx.h>

#include <algorithm>

#include "controls/navpane/global_tab_hook.h"
#include "ui/controls/hint_info.h"
#include "ui/forms/form.h"

namespace vorn {

namespace {
// The display margin the platform's tab control leaves round the pages.
constexpr int kPlatformBorder = 4;
// Posted to ourselves when a tab arrived while all tabs are hidden.
constexpr UINT kHideNewTabs = WM_APP + 0x3A1;
}  // namespace

// --- TTabControlPainter ---

TTabControlPainter::TTabControlPainter(ui::TComponent* owner) : ui::TComponent(owner) {}

TTabControlPainter::~TTabControlPainter() {
    // Iterates over a copy, because SetTabPainter(nullptr) unregisters the control and erases it
    // from controls_.
    for (TNavPageControl* control : std::vector<TNavPageControl*>(controls_)) control->SetTabPainter(nullptr);
}

// Draws nothing here; the control passes in the page's image index, caption, tab rectangle, active
// state and enabled state.
void TTabControlPainter::DrawTab(TNavPageControl*, ui::TCanvas&, ui::TCustomImageList*, int, const std::string&,
                                 const RECT&, bool, bool) {}

void TTabControlPainter::Change() {
    // Repaints every control using this painter once its look has changed.
    for (TNavPageControl* control : controls_) control->Invalidate();
}

void TTabControlPainter::RegisterControl(TNavPageControl* control) {
    // A control registered twice still appears only once in the list.
    if (std::find(controls_.begin(), controls_.end(), control) != controls_.end()) return;
    controls_.push_back(control);
    control->FreeNotification(this);
}

void TTabControlPainter::UnRegisterControl(TNavPageControl* control) {
    const auto found = std::find(controls_.begin(), controls_.end(), control);
    if (found == controls_.end()) return;
    controls_.erase(found);
    control->RemoveFreeNotification(this);
}

void TTabControlPainter::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TComponent::Notification(component, operation);
    // Any removed component is erased; one that is not in the list matches nothing.
    if (operation == ui::opRemove)
        controls_.erase(std::remove(controls_.begin(), controls_.end(), component), controls_.end());
}

// --- TNavPageControl ---

TNavPageControl::TNavPageControl(ui::TComponent* owner) : ui::TPageControl(owner) {
    SetColor(ui::clWindow);
    SetParentColor(true);
}

TNavPageControl::~TNavPageControl() {
    // The hook's handler captures this, so the hook goes first, before anything else is torn down.
    globalTabHook_.reset();
    if (!tabPainter_) return;
    tabPainter_->UnRegisterControl(this);
    tabPainter_->RemoveFreeNotification(this);
}

void TNavPageControl::SetHideAllTabs(bool value) {
    if (hideAllTabs_ == value) return;
    hideAllTabs_ = value;
    // While loading, Loaded applies the setting once all pages exist.
    if (!Loading()) ApplyHideAllTabs();
}

void TNavPageControl::ApplyHideAllTabs() {
    ui::TTabSheet* active = ActivePage();
    // With the flag set every tab is hidden; with it clear each tab keeps the visibility it
    // already has.
    for (int i = 0; i < PageCount(); ++i) Pages(i)->SetTabVisible(Pages(i)->TabVisible() && !hideAllTabs_);
    // Puts back the page that was active before the tabs changed.
    SetActivePage(active);
    if (hideAllTabs_ && active) active->SetTabStop(false);
}

void TNavPageControl::Loaded() {
    ui::TPageControl::Loaded();
    ApplyHideAllTabs();
}

void TNavPageControl::CreateWnd() {
    ui::TPageControl::CreateWnd();
    // Pages added since the tabs were hidden show no tab either, from the
    // first display on.
    if (hideAllTabs_) ApplyHideAllTabs();
}

void TNavPageControl::SetClientBorderWidth(int value) {
    if (clientBorderWidth_ == value) return;
    clientBorderWidth_ = value;
    if (HandleAllocated()) RecreateWnd();
}

void TNavPageControl::AdjustDisplayRect(RECT& rect) {
    // Example: a width of 0 gives widen 4, so the pages grow 4 pixels each way into the platform
    // margin; a width of 6 gives -2, so they shrink by 2.
    const int widen = kPlatformBorder - clientBorderWidth_;
    if (widen == 0) return;
    InflateRect(&rect, widen, widen);
    // However narrow the border, the pages stay inside the control.
    const RECT client = ClientRect();
    rect.left = std::max(rect.left, client.left);
    rect.top = std::max(rect.top, client.top);
    rect.right = std::min(rect.right, client.right);
    rect.bottom = std::min(rect.bottom, client.bottom);
}

ui::TTabSheet* TNavPageControl::PageOnTabLabel(int x, int y) {
    TCHITTESTINFO info{};
    info.pt = {x, y};
    const int tab = static_cast<int>(SendMessageW(Handle(), TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    // TCM_HITTEST returns -1 when the point is off every tab, and a hit must also fall on the
    // tab's icon or label.
    if (tab < 0 || !(info.flags & (TCHT_ONITEMICON | TCHT_ONITEMLABEL))) return nullptr;
    return PageForTab(tab);
}

bool TNavPageControl::HandleRightClickSelect(int x, int y) {
    const POINT p{x, y};
    for (int tab = 0; tab < TabCount(); ++tab) {
        const RECT r = TabRect(tab);
        if (!PtInRect(&r, p)) continue;
        // Tab and page numbers differ once a page before this one hides its tab.
        ui::TTabSheet* page = PageForTab(tab);
        if (page && page != ActivePage() && CanChange()) SwitchTo(page);
        // Returns true for any hit on a tab, even when no switch follows.
        return true;
    }
    return false;
}

void TNavPageControl::SwitchTo(ui::TTabSheet* page) {
    ui::TTabSheet* previous = ActivePage();
    SetActivePage(page);
    // Calls the tab control's Change by qualified name, skipping this class's Change, because the
    // page is already set and the page left is held here.
    ui::TCustomTabControl::Change();
    ReleasePageLeft(previous);
}

void TNavPageControl::ReleasePageLeft(ui::TTabSheet* previous) {
    // With reduceMemoryUse_ set, the page left loses its window handle; the active page never
    // does.
    if (reduceMemoryUse_ && previous && previous != ActivePage() && previous->HandleAllocated())
        previous->DestroyHandle();
}

void TNavPageControl::WndProc(ui::TMessage& message) {
    switch (message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (ui::TTabSheet* page = PageOnTabLabel(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
                page && !page->Enabled()) {
                // A press on the tab of a disabled page is eaten before the base class can select
                // it.
                message.Result = 0;
                return;
            }
            break;
        case TCM_INSERTITEMW:
            // A page added while every tab is hidden: its tab goes too, once the
            // page control has finished taking the page in.
            if (hideAllTabs_ && !Loading()) PostMessageW(Handle(), kHideNewTabs, 0, 0);
            break;
        case kHideNewTabs:
            // By the time this posted message arrives the new page is in the control, so the hide
            // reaches its tab as well.
            if (hideAllTabs_) ApplyHideAllTabs();
            message.Result = 0;
            return;
        case WM_RBUTTONDOWN:
            // The base class still receives the press after the selection.
            if (rightClickSelect_) HandleRightClickSelect(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
            break;
        default:
            break;
    }
    ui::TPageControl::WndProc(message);
}

void TNavPageControl::SetHandleGlobalTab(bool value) {
    if (value == HandleGlobalTab()) return;
    if (!value) {
        globalTabHook_.reset();
        return;
    }
    // The handler declines unless the key was typed into this control's own top-level window and a
    // page switch actually happens.
    globalTabHook_ = std::make_unique<TGlobalTabHook>(
        this, [this](HWND window, bool shiftHeld) { return OwnsGlobalTab(window) && SelectGlobalTabPage(shiftHeld); });
}

bool TNavPageControl::OwnsGlobalTab(HWND window) {
    if (!HandleAllocated() || !window) return false;
    const HWND root = GetAncestor(Handle(), GA_ROOT);
    if (GetAncestor(window, GA_ROOT) != root) return false;
    const auto* form = dynamic_cast<const ui::TForm*>(ui::TWinControl::FromHandle(root));
    // A form with KeyPreview on is left to handle Ctrl+Tab itself.
    return !form || !form->KeyPreview();
}

bool TNavPageControl::SelectGlobalTabPage(bool shiftHeld) {
    ui::TTabSheet* start = ActivePage();
    // The walk takes at most PageCount steps, skipping disabled pages, and stops when it wraps
    // back to the start or finds no page.
    ui::TTabSheet* page = start;
    // As on every tab control: Ctrl+Tab goes to the next page and
    // Ctrl+Shift+Tab to the previous one.
    for (int step = 0; step < PageCount(); ++step) {
        page = FindNextPage(page, !shiftHeld, true);
        if (!page || page == start || page->Enabled()) break;
    }
    // Declining leaves the key to later subscribers; this happens when no other enabled page was
    // found or CanChange refuses.
    if (!page || page == start || !page->Enabled() || !CanChange()) return false;
    SwitchTo(page);
    return true;
}

void TNavPageControl::Change() {
    // Read before the base Change moves to the new page, so the page left can be released
    // afterwards.
    ui::TTabSheet* previous = ActivePage();
    ui::TPageControl::Change();
    ReleasePageLeft(previous);
}

void TNavPageControl::HintShowing(ui::THintInfo& info) {
    ui::TPageControl::HintShowing(info);
    // With clDefault or clNone, the hint colour chosen by the base class stays.
    if (hintColor_ != ui::clDefault && hintColor_ != ui::clNone) info.HintColor = hintColor_;
    if (hintSource_ == hsDefault || !HandleAllocated()) return;
    const int tab = IndexOfTabAt(info.CursorPos.x, info.CursorPos.y);
    ui::TTabSheet* page = tab >= 0 ? PageForTab(tab) : nullptr;
    // The short hint is the text before '|': "Open|Opens a file" gives "Open", and without a '|'
    // the whole text is used.
    auto shortHint = [](const std::string& hint) { return hint.substr(0, hint.find('|')); };
    const std::string mainHint = shortHint(Hint());
    // hsForceMain always shows the control's hint; hsPreferMain does so only when that hint is not
    // empty.
    if (hintSource_ == hsForceMain || (hintSource_ == hsPreferMain && !mainHint.empty())) {
        info.HintStr = mainHint;
        return;
    }
    if (!page) return;
    const std::string pageHint = shortHint(page->Hint());
    // The page's hint is used when forced, when preferred and not empty, or when the main hint was
    // preferred but is empty.
    if (hintSource_ == hsForceChildren || (hintSource_ == hsPreferChildren && !pageHint.empty()) ||
        (hintSource_ == hsPreferMain && mainHint.empty())) {
        info.HintStr = pageHint;
        // Limiting the hint to the tab's rectangle means moving to another tab asks for a new
        // hint.
        info.CursorRect = TabRect(tab);
    }
}

void TNavPageControl::SetTabPainter(TTabControlPainter* value) {
    if (tabPainter_ == value) return;
    if (tabPainter_) {
        tabPainter_->UnRegisterControl(this);
        tabPainter_->RemoveFreeNotification(this);
    }
    tabPainter_ = value;
    if (tabPainter_) {
        tabPainter_->RegisterControl(this);
        tabPainter_->FreeNotification(this);
    }
    // While the control is being destroyed, only the links are updated and nothing is redrawn.
    if (!Destroying()) {
        SetOwnerDraw(tabPainter_ != nullptr);
        Invalidate();
    }
}

void TNavPageControl::DrawTab(int tabIndex, const RECT& rect, bool active) {
    ui::TTabSheet* page = tabPainter_ ? PageForTab(tabIndex) : nullptr;
    // Without a painter, or with no page for the tab, the base class draws the tab.
    if (!page) {
        ui::TPageControl::DrawTab(tabIndex, rect, active);
        return;
    }
    tabPainter_->DrawTab(this, Canvas(), Images(), page->ImageIndex(), page->Caption(), rect, active, page->Enabled());
}

void TNavPageControl::ParentColorChanged() {
    ui::TPageControl::ParentColorChanged();
    // Fires OnParentColorChange after the base class has handled the change.
    ui::fire(OnParentColorChange, this);
}

void TNavPageControl::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TPageControl::Notification(component, operation);
    // Clears the painter pointer when the painter is destroyed first.
    if (operation == ui::opRemove && component == tabPainter_) tabPainter_ = nullptr;
}

}  // namespace vorn
