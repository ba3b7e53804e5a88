#pragma once
// TMenuItem: one entry of a main or popup menu, and the parent of a sub-menu
// when it has items of its own.
//
// Items form a tree under the root item of a TMenu (TMenu::Items()). An item
// is a component like any other: its owner (usually the form) frees it, and
// so does its parent item; destroying an item takes it out of its parent.
// Every item has a command id of its own, unique in the process, through
// which WM_COMMAND finds it again (FindMenuItemByCommand).
//
// Any change of a property that the platform's menu shows makes the menu
// rebuild its HMENU (at once for a main menu on a window, before the next
// opening for a popup menu).
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/component.h"
#include "ui/menus/shortcut.h"

namespace ui {

class TBitmap;
class TCanvas;
class TMenu;
class TMenuItem;

// Owner drawing: the draw handler paints the whole item rectangle; the
// measure handler adjusts the proposed size of the item (in/out).
using TMenuDrawItemEvent = std::function<void(TObject* sender, TCanvas& canvas, const RECT& rect, bool selected)>;
using TMenuMeasureItemEvent = std::function<void(TObject* sender, TCanvas& canvas, int& width, int& height)>;

// The caption without its accelerator marks: "&Open" -> "Open", "R&&D" -> "R&D".
std::string StripHotkey(const std::string& caption);

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    // --- what the item shows ---
    // UTF-8; "-" makes a separator line; '&' marks the accelerator letter.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool IsLine() const { return caption_ == "-"; }
    // The text shown on a status line while the item is selected.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool Checked() const { return checked_; }
    // Checking a radio item unchecks the radio items of its group among its
    // siblings.
    void SetChecked(bool value);
    // A radio item shows a bullet instead of a check mark and is exclusive in
    // its GroupIndex.
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    // The default item is shown in bold.
    bool Default() const { return default_; }
    void SetDefault(bool value);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut value);
    // Index into the menu's image list; -1 for none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    // The item's own picture, made on first use; HasBitmap() asks without
    // making it.
    TBitmap& Bitmap();
    bool HasBitmap() const;
    void SetBitmap(const TBitmap& bitmap);

    // --- the tree ---
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    // Delete and Remove take an item out of this one without freeing it;
    // Clear frees all of them.
    void Delete(int index);
    void Remove(TMenuItem* item);
    void Clear();
    int IndexOf(const TMenuItem* item) const;
    // The item this one hangs under; null for a root item and a free item.
    TMenuItem* Parent() const { return parent_; }
    // The position among the parent's items; -1 without a parent.
    int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }
    // The menu whose tree holds this item, or null.
    TMenu* GetParentMenu() const;
    // The first direct child whose caption matches without its accelerator
    // marks (exact comparison otherwise), or null.
    TMenuItem* Find(const std::string& caption) const;

    // --- commands ---
    UINT Command() const { return command_; }
    TNotifyEvent OnClick;
    // Fires OnClick when the item is enabled (for an item with a sub-menu
    // this happens when the sub-menu opens, so it can be filled then).
    virtual void Click();

    // --- owner drawing ---
    TMenuDrawItemEvent OnDrawItem;
    TMenuMeasureItemEvent OnMeasureItem;
    // Paints the item into `rect` of the canvas: the draw handler when there
    // is one, otherwise the framework's look (text, shortcut, check or radio
    // mark, image, greyed when disabled, a line for a separator).
    virtual void DrawItem(TCanvas& canvas, const RECT& rect, bool selected);
    // The item's size: the framework's measure of text and image, then the
    // measure handler's adjustment.
    virtual void MeasureItem(TCanvas& canvas, int& width, int& height);
    // Whether the menu shows this item owner-drawn: the menu's OwnerDraw is
    // on, the item has a draw or measure handler, or it shows a picture.
    bool IsOwnerDrawn() const;
    // A top-level item of a main menu (shown on the menu bar).
    bool IsBarItem() const;

protected:
    // Tells the menu that the item must be shown anew.
    void MenuChanged();

private:
    friend class TMenu;
    void InsertChecked(int index, TMenuItem* item);
    void Detach(int index);
    void TurnSiblingsOff();
    bool HasImage() const;
    void DefaultDraw(TCanvas& canvas, const RECT& rect, bool selected);
    void DefaultMeasure(TCanvas& canvas, int& width, int& height);

    std::string caption_;
    std::string hint_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    bool default_ = false;
    TShortCut shortCut_ = scNone;
    int imageIndex_ = -1;
    std::unique_ptr<TBitmap> bitmap_;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr;  // set on root items only
    UINT command_ = 0;
};

// The live item with this command id, or null (the item may be gone by the
// time a posted WM_COMMAND arrives).
TMenuItem* FindMenuItemByCommand(UINT command);
// The item when `pointer` is a live menu item (owner-draw requests carry the
// item's address in itemData), else null.
TMenuItem* LiveMenuItem(ULONG_PTR pointer);

}  // namespace ui
