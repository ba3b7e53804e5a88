#pragma once
// TPageControl and TTabSheet: a tab control holding one child page per tab.
// The active page fills the display area and is the only one shown; pages
// may hide their tab (then only code switches to them), and with every tab
// hidden the pages get the whole area.
#include <vector>

#include "ui/stdctrls/tab_control.h"

namespace ui {

class TPageControl;

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;

    // The page control the sheet is a page of (its parent).
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* pageControl);
    // The position among the pages; setting it moves the page and its tab.
    int PageIndex() const;
    void SetPageIndex(int index);
    // Whether the page has a tab; a page without one is reached from code only.
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool value);
    // The position of its tab among the tabs shown, -1 without tab.
    int TabIndex() const;
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);

    // The page was shown as the active page / hidden when another became active.
    TNotifyEvent OnShow, OnHide;

    void SetParent(TWinControl* parent) override;

protected:
    // The caption is the tab's text.
    void TextChanged() override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    int imageIndex_ = -1;
};

class TPageControl : public TCustomTabControl {
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const { return pages_.at(static_cast<size_t>(index)); }
    // The page shown. Setting it from code fires neither OnChanging nor
    // OnChange; those report the user's choices.
    TTabSheet* ActivePage() const { return activePage_; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // The page of a tab (tabs count visible tabs only), or null.
    TTabSheet* PageForTab(int tabIndex) const;
    // The page after (or before) `current` in page order, wrapping round,
    // optionally only among pages with a visible tab; null when none.
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
    // Moves to the next page as the user would: asks CanChange, fires Change.
    void SelectNextPage(bool goForward, bool checkTabVisible = true);

    // The user chose another tab: its page becomes active, then OnChange.
    void Change() override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    // Rebuilds the tabs from the pages with a visible tab.
    void UpdateTabs();
    // Shows the active page and hides the others.
    void ShowActivePage(TTabSheet* previous);

    std::vector<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
};

}  // namespace ui
