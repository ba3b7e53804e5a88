#pragma once
// TMenu: what main menus and popup menus share: the tree of items under a
// root item, the image list the items' ImageIndex points into, the owner-draw
// switch, and the platform menu (HMENU) built from the items.
//
// The HMENU keeps its value for the menu's whole life; after a change of the
// items its entries are rebuilt in place (at once when the menu is on show
// as a menu bar, otherwise when it is next needed). While a menu loop runs
// (a menu is open), rebuilding waits until it ends, except that every
// sub-menu is filled anew from its item just before it opens.
#include <windows.h>

#include <memory>
#include <unordered_map>

#include "ui/core/component.h"
#include "ui/menus/menu_item.h"

namespace ui {

class TCustomImageList;

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    // The root item; its children are the menu's top-level items.
    TMenuItem* Items() const { return items_.get(); }

    // The pictures the items' ImageIndex points into; cleared when the list
    // is destroyed.
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);

    // All items are drawn through their DrawItem/MeasureItem (WM_DRAWITEM
    // and WM_MEASUREITEM) instead of by the platform.
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool value);

    // Right-to-left reading order for the menu's items.
    bool RightToLeft() const { return rightToLeft_; }
    void SetRightToLeft(bool value);

    // The platform menu, made on first use and brought up to date with the
    // items when they changed (unless a menu loop is running).
    HMENU Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }

    // The item of this menu with the command id, or null.
    TMenuItem* FindItem(UINT command) const;
    // The item whose sub-menu (or, for the root, whose whole menu) is `menu`.
    TMenuItem* FindItemByHandle(HMENU menu) const;
    // The menu of the thread that `menu` is a handle of, or null.
    static TMenu* MenuOfHandle(HMENU menu);

    // Runs the click of the enabled, visible item with this shortcut (its
    // parents enabled and visible too), and says whether there was one.
    bool IsShortCut(TShortCut shortCut);

    // A main menu's top-level items sit on a menu bar.
    virtual bool IsMenuBar() const { return false; }

    // Items report changes here.
    void ItemsChanged();
    // Fills the entries of `menu` (this menu's handle or one of its
    // sub-menus) anew from its item; done just before a sub-menu opens.
    void RefillSubMenu(HMENU menu);

    // Menu loops (a menu on show) delay rebuilding; counted per thread.
    static void EnterMenuLoop();
    static void ExitMenuLoop();
    static bool InMenuLoop();

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // The kind of platform menu: a bar (CreateMenu) or a popup.
    virtual HMENU CreateMenuObject() { return CreatePopupMenu(); }
    // After the entries were rebuilt (a menu bar is redrawn here).
    virtual void HandleRebuilt() {}
    // Whether a change should rebuild at once rather than when next needed.
    virtual bool RebuildsAtOnce() const { return false; }
    void Rebuild();
    // The handle as it is, without making or rebuilding it.
    HMENU CurrentHandle() const { return handle_; }

private:
    void Fill(HMENU menu, TMenuItem* parent);
    void Forget(HMENU menu);

    std::unique_ptr<TMenuItem> items_;
    TCustomImageList* images_ = nullptr;
    bool ownerDraw_ = false;
    bool rightToLeft_ = false;
    HMENU handle_ = nullptr;
    bool dirty_ = true;
    // Every HMENU of this menu (its own and its sub-menus), with the command
    // id of the item whose children it shows: an item destroyed while the
    // menu is open is then simply not found.
    std::unordered_map<HMENU, UINT> subMenus_;
};

}  // namespace ui
