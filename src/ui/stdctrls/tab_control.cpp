/*
 * Wraps the platform tab control. The tabs and the selection live in tabs_ and selectedTab_, and
 * FillWindow copies them into the window whenever a window is created or SetTabs changes them, so
 * they survive RecreateWnd. Tab notifications come back as CN_ messages: TCN_SELCHANGING asks
 * CanChange, and TCN_SELCHANGE records the new selection and calls the virtual Change.
 * TCM_ADJUSTRECT is intercepted to drop the strip when there are no tabs and to let
 * AdjustDisplayRect reshape the display area, which AlignArea hands to aligned children.
 * Owner-drawn tabs are drawn on canvas_, which is bound to the item's device context for one call.
 */
#include "ui/stdctrls/tab_control.h"

#include <algorithm>

#include "ui/core/text.h"
#include "ui/graphics/image_list.h"

namespace ui {

TCustomTabControl::TCustomTabControl(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

TCustomTabControl::~TCustomTabControl() {
    DestroyHandle();
    // Unregisters the change callback and the free notification, so the list keeps no pointer to
    // this control.
    SetImages(nullptr);
}

// --- the window ---

void TCustomTabControl::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.windowClass = WC_TABCONTROLW;
    if (tabPosition_ == tpBottom) params.style |= TCS_BOTTOM;
    if (ownerDraw_) params.style |= TCS_OWNERDRAWFIXED;
}

void TCustomTabControl::CreateWnd() {
    TWinControl::CreateWnd();
    ApplyImages();
    FillWindow();
}

void TCustomTabControl::FillWindow() {
    if (!HandleAllocated()) return;
    HWND window = Handle();
    const int shown = static_cast<int>(SendMessageW(window, TCM_GETITEMCOUNT, 0, 0));
    // With the same number of items, each item is overwritten in place; otherwise all items are
    // deleted and inserted again. E.g. 3 shown and 4 wanted: delete all, insert 4.
    const bool sameCount = shown == TabCount();
    if (!sameCount) SendMessageW(window, TCM_DELETEALLITEMS, 0, 0);
    for (int i = 0; i < TabCount(); ++i) {
        std::wstring text = widen(tabs_[static_cast<size_t>(i)].caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = text.data();
        item.iImage = tabs_[static_cast<size_t>(i)].imageIndex;
        SendMessageW(window, sameCount ? TCM_SETITEMW : TCM_INSERTITEMW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(window, TCM_SETCURSEL, static_cast<WPARAM>(selectedTab_), 0);
}

void TCustomTabControl::SetTabPosition(TTabPosition value) {
    if (tabPosition_ == value) return;
    tabPosition_ = value;
    // Style bits are read only when the window is created, so the window is rebuilt, and CreateWnd
    // refills its tabs.
    RecreateWnd();
}

void TCustomTabControl::SetOwnerDraw(bool value) {
    if (ownerDraw_ == value) return;
    ownerDraw_ = value;
    RecreateWnd();
}

void TCustomTabControl::SetImages(TCustomImageList* images) {
    if (images_ == images) return;
    if (images_) {
        images_->UnRegisterChanges(this);
        images_->RemoveFreeNotification(this);
    }
    images_ = images;
    if (images_) {
        images_->FreeNotification(this);
        // A list that changes size gets a new handle, and the tabs another height.
        images_->RegisterChanges(this, [this](TObject*) {
            ApplyImages();
            Realign();
        });
    }
    ApplyImages();
    Realign();
}

void TCustomTabControl::ApplyImages() {
    if (HandleAllocated())
        SendMessageW(Handle(), TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_ ? images_->Handle() : nullptr));
}

void TCustomTabControl::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == images_) {
        // The list is going away: the pointer is dropped without unregistering, and the window
        // loses the list.
        images_ = nullptr;
        ApplyImages();
    }
}

// --- tabs ---

void TCustomTabControl::SetTabs(const std::vector<TTabEntry>& tabs, int selected) {
    // An out-of-range selection becomes -1; e.g. 5 with 3 tabs selects none.
    selected = selected >= 0 && selected < static_cast<int>(tabs.size()) ? selected : -1;
    if (tabs == tabs_ && selected == selectedTab_) return;
    tabs_ = tabs;
    selectedTab_ = selected;
    FillWindow();
    // The display area changes when the strip appears, goes or wraps.
    Realign();
}

void TCustomTabControl::SelectTab(int index) {
    // Any value outside -1..TabCount()-1 is taken as -1.
    if (index < -1 || index >= TabCount()) index = -1;
    if (index == selectedTab_) return;
    selectedTab_ = index;
    // TCM_SETCURSEL sends no selection notifications, so a selection made from code fires no
    // events.
    if (HandleAllocated()) SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

RECT TCustomTabControl::TabRect(int index) {
    RECT rect{};
    if (!SendMessageW(Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)))
        return RECT{};
    return rect;
}

int TCustomTabControl::IndexOfTabAt(int x, int y) {
    TCHITTESTINFO info{};
    info.pt = {x, y};
    return static_cast<int>(SendMessageW(Handle(), TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
}

RECT TCustomTabControl::DisplayRect() {
    RECT rect = ClientRect();
    // Without a window, the whole client area is returned.
    if (HandleAllocated()) SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// const_cast because DisplayRect sends a message to the window and is not const.
RECT TCustomTabControl::AlignArea() const { return const_cast<TCustomTabControl*>(this)->DisplayRect(); }

// --- events ---

bool TCustomTabControl::CanChange() {
    bool allow = true;
    fire(OnChanging, this, allow);
    return allow;
}

void TCustomTabControl::Change() { fire(OnChange, this); }

void TCustomTabControl::DrawTab(int tabIndex, const RECT& rect, bool active) {
    if (OnDrawTab) {
        OnDrawTab(this, tabIndex, rect, active);
        return;
    }
    const TTabEntry& tab = tabs_.at(static_cast<size_t>(tabIndex));
    canvas_.Brush().SetColor(Color());
    canvas_.FillRect(rect);
    RECT text = rect;
    if (images_ && tab.imageIndex >= 0 && tab.imageIndex < images_->Count()) {
        // (top + bottom - height) / 2 centres the image; e.g. a rect from 0 to 20 and an image 16
        // high give a top of 2.
        images_->Draw(canvas_, rect.left + 4, (rect.top + rect.bottom - images_->Height()) / 2, tab.imageIndex);
        text.left += images_->Width() + 6;
    }
    canvas_.Brush().SetStyle(bsClear);
    canvas_.DrawText(tab.caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// --- messages ---

void TCustomTabControl::WndProc(TMessage& message) {
    switch (message.Msg) {
    case TCM_ADJUSTRECT:
        HandleAdjustRect(message);
        return;
    case CN_BASE + WM_DRAWITEM:
        HandleDrawItem(message);
        return;
    case CN_BASE + WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
        if (header->code == TCN_SELCHANGING) {
            // Answering TRUE to TCN_SELCHANGING keeps the current tab.
            message.Result = CanChange() ? FALSE : TRUE;
            return;
        }
        if (header->code == TCN_SELCHANGE) {
            // The selection is read back from the window, where the user changed it.
            selectedTab_ = static_cast<int>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0));
            Change();
            message.Result = 0;
            return;
        }
        break;
    }
    default:
        break;
    }
    TWinControl::WndProc(message);
}

void TCustomTabControl::HandleAdjustRect(TMessage& message) {
    auto& rect = *reinterpret_cast<RECT*>(message.LParam);
    const RECT window = rect;
    DefaultHandler(message);
    // A nonzero WParam asks for a window rectangle from a display rectangle; only the opposite
    // direction is adjusted here.
    if (message.WParam) return;  // display to window: left as the platform has it
    if (tabs_.empty()) {
        // No tabs, no strip: the border the platform leaves on the side
        // without tabs is the border on every side.
        if (tabPosition_ == tpTop) {
            // The inset on the side without tabs is used for both sides; e.g. a bottom inset of 4
            // and a top inset of 25 make top window.top + 4.
            const LONG border = window.bottom - rect.bottom;
            if (rect.top - window.top > border) rect.top = window.top + border;
        } else {
            const LONG border = rect.top - window.top;
            if (window.bottom - rect.bottom > border) rect.bottom = window.bottom - border;
        }
    }
    // Runs last, so a derived class sees the corrected area.
    AdjustDisplayRect(rect);
}

void TCustomTabControl::HandleDrawItem(TMessage& message) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    message.Result = TRUE;
    // Item IDs past the tabs draw nothing but are still reported as handled.
    if (item.itemID >= static_cast<UINT>(TabCount())) return;
    canvas_.SetHandle(item.hDC);
    canvas_.Font().Assign(Font());
    canvas_.Brush().SetColor(Color());
    // The canvas is unbound on every path, including an exception from DrawTab or OnDrawTab, so it
    // never keeps the item's DC afterwards.
    try {
        DrawTab(static_cast<int>(item.itemID), item.rcItem, (item.itemState & ODS_SELECTED) != 0);
    } catch (...) {
        canvas_.SetHandle(nullptr);
        throw;
    }
    canvas_.SetHandle(nullptr);
}

// --- TTabControl ---

TTabControl::TTabControl(TComponent* owner) : TCustomTabControl(owner) {
    // Any edit of the string list rebuilds the tabs.
    tabTexts_.OnChange = [this](TObject*) { TabsChanged(); };
}

void TTabControl::TabsChanged() {
    std::vector<TTabEntry> tabs;
    // Each tab's image index is its position in the list.
    for (int i = 0; i < tabTexts_.Count(); ++i) tabs.push_back({tabTexts_[i], i});
    int selected = SelectedTab();
    if (selected < 0 && !tabs.empty()) selected = 0;
    // Keeps the selection if it is still in range and clamps it to the last tab otherwise; with
    // tabs present and none selected, the first tab is chosen. E.g. tab 4 with the list shrunk to
    // 2 gives tab 1, and an emptied list gives -1.
    SetTabs(tabs, std::min(selected, static_cast<int>(tabs.size()) - 1));
}

}  // namespace ui
