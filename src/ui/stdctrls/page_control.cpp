/*
 * Keeps a tab control's tabs in step with its child pages. A sheet joins or leaves the page list
 * when its parent changes, and each change to the list, or to a page's tab visibility, image or
 * caption, rebuilds the tabs through UpdateTabs. The control holds the page order in pages_ and
 * one active page; ShowActivePage shows that page, hides the others and fires OnHide and OnShow.
 * Tab indices count only pages with a visible tab, so PageForTab and TabIndex translate between
 * tabs and pages. User tab clicks arrive through Change, and switches made from code arrive
 * through SetActivePage.
 */
#include "ui/stdctrls/page_control.h"

#include <algorithm>

namespace ui {

// --- TTabSheet ---

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    // Hidden until its page control shows it; it fills the display area.
    SetVisible(false);
    SetAlign(alClient);
}

TTabSheet::~TTabSheet() {
    // Takes the sheet out of the control's list so no pointer to it is left behind; if it was the
    // active page, RemovePage picks another.
    if (pageControl_) pageControl_->RemovePage(this);
    pageControl_ = nullptr;
}

void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

void TTabSheet::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    if (pageControl_) {
        TPageControl* old = pageControl_;
        // Cleared before RemovePage, so the sheet no longer belongs to the old control while it is
        // taken out.
        pageControl_ = nullptr;
        old->RemovePage(this);
    }
    TWinControl::SetParent(parent);
    // Only a TPageControl parent makes the sheet a page; any other parent leaves pageControl_
    // null. The window parent is set before InsertPage, which may make the sheet active and show
    // it.
    if (auto* pageControl = dynamic_cast<TPageControl*>(parent)) {
        pageControl_ = pageControl;
        pageControl->InsertPage(this);
    }
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    const auto& pages = pageControl_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
    if (pageControl_) pageControl_->MovePage(this, index);
}

int TTabSheet::TabIndex() const {
    if (!pageControl_ || !tabVisible_) return -1;
    int index = 0;
    // Counts the visible tabs before this page; e.g. with pages A, B (tab hidden), C, page C gets
    // tab index 1.
    for (TTabSheet* page : pageControl_->pages_) {
        if (page == this) return index;
        if (page->tabVisible_) ++index;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool value) {
    if (tabVisible_ == value) return;
    tabVisible_ = value;
    if (pageControl_) pageControl_->UpdateTabs();
}

void TTabSheet::SetImageIndex(int index) {
    if (imageIndex_ == index) return;
    imageIndex_ = index;
    if (pageControl_) pageControl_->UpdateTabs();
}

void TTabSheet::TextChanged() {
    TWinControl::TextChanged();
    if (pageControl_) pageControl_->UpdateTabs();
}

// --- TPageControl ---

TPageControl::TPageControl(TComponent* owner) : TCustomTabControl(owner) {}

TPageControl::~TPageControl() {
    // The pages outlive their control when someone else owns them: they
    // only lose it (the base then takes them off as children).
    for (TTabSheet* page : pages_) page->pageControl_ = nullptr;
    pages_.clear();
    activePage_ = nullptr;
}

void TPageControl::InsertPage(TTabSheet* page) {
    pages_.push_back(page);
    UpdateTabs();
    // The first page inserted becomes active; later ones are added at the end without being shown.
    if (!activePage_) SetActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    if (page == activePage_) {
        // Searches all pages, wrapping round and ignoring tab visibility; with a single page the
        // search returns that page itself, which leaves no page active.
        TTabSheet* next = FindNextPage(page, true, false);
        activePage_ = next == page ? nullptr : next;
    }
    pages_.erase(it);
    UpdateTabs();
    // Null as previous: the removed page gets no OnHide, and any new active page gets OnShow
    // because it differs from null.
    ShowActivePage(nullptr);
}

void TPageControl::MovePage(TTabSheet* page, int index) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    pages_.erase(it);
    // Clamped after the erase; e.g. with 4 pages, index 9 becomes 3 and the page goes last.
    index = std::clamp(index, 0, static_cast<int>(pages_.size()));
    pages_.insert(pages_.begin() + index, page);
    UpdateTabs();
}

void TPageControl::UpdateTabs() {
    std::vector<TTabEntry> tabs;
    for (TTabSheet* page : pages_)
        if (page->tabVisible_) tabs.push_back({page->Caption(), page->imageIndex_});
    // The selected tab follows the active page; an active page without a tab leaves no tab
    // selected (-1).
    SetTabs(tabs, activePage_ ? activePage_->TabIndex() : -1);
}

int TPageControl::ActivePageIndex() const {
    if (!activePage_) return -1;
    return static_cast<int>(std::find(pages_.begin(), pages_.end(), activePage_) - pages_.begin());
}

void TPageControl::SetActivePageIndex(int index) {
    SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->pageControl_ != this) return;
    if (page == activePage_) return;
    TTabSheet* previous = activePage_;
    activePage_ = page;
    ShowActivePage(previous);
}

void TPageControl::ShowActivePage(TTabSheet* previous) {
    if (activePage_) {
        // A page whose window was let go (to save memory) gets a new one.
        if (HandleAllocated()) activePage_->HandleNeeded();
        activePage_->SetVisible(true);
        activePage_->BringToFront();
    }
    // The focus leaves a page that is hidden.
    HWND focus = GetFocus();
    for (TTabSheet* page : pages_) {
        if (page == activePage_ || !page->Visible()) continue;
        if (page->HandleAllocated() && focus && IsChild(page->Handle(), focus) && HandleAllocated())
            ::SetFocus(Handle());
        page->SetVisible(false);
        if (page == previous) fire(page->OnHide, page);
    }
    SelectTab(activePage_ ? activePage_->TabIndex() : -1);
    if (activePage_ && activePage_ != previous) fire(activePage_->OnShow, activePage_);
}

TTabSheet* TPageControl::PageForTab(int tabIndex) const {
    if (tabIndex < 0) return nullptr;
    for (TTabSheet* page : pages_)
        if (page->tabVisible_ && tabIndex-- == 0) return page;
    return nullptr;
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
    if (pages_.empty()) return nullptr;
    const int count = PageCount();
    auto it = std::find(pages_.begin(), pages_.end(), current);
    // An unknown current starts at the far end, so the first step lands on an end: forward,
    // count-1 plus 1 wraps to 0.
    int start = it == pages_.end() ? (goForward ? count - 1 : 0) : static_cast<int>(it - pages_.begin());
    int i = start;
    for (int step = 0; step < count; ++step) {
        // Adding count-1 modulo count steps back by one without going negative.
        i = (i + (goForward ? 1 : count - 1)) % count;
        TTabSheet* page = pages_[static_cast<size_t>(i)];
        if (!checkTabVisible || page->tabVisible_) return page;
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
    TTabSheet* page = FindNextPage(activePage_, goForward, checkTabVisible);
    if (!page || page == activePage_ || !CanChange()) return;
    SetActivePage(page);
    // Only the base Change, which fires OnChange: the page is already active, so the override's
    // tab lookup has nothing to do.
    TCustomTabControl::Change();
}

void TPageControl::Change() {
    TTabSheet* page = PageForTab(SelectedTab());
    if (page && page != activePage_) {
        TTabSheet* previous = activePage_;
        activePage_ = page;
        ShowActivePage(previous);
    }
    TCustomTabControl::Change();
}

}  // namespace ui
