#pragma once
// TMenuStyler: gives every main menu and popup menu of its form a flat look. While
// active it measures and draws their items itself: a tinted icon column, a
// flat selection rectangle with a one-pixel border, check and radio marks as
// framed boxes, icons faded when idle, lifted with a shadow when hot and greyed
// when disabled; optionally a gradient background and a flat popup frame.
//
// It installs its own draw and measure handlers on the items (leaving
// handlers the program set alone, unless OverrideOwnerDraw) and picks up
// items added later: when one of their siblings is drawn, and, with
// AutoDetect, whenever a menu item is created on the form.
#include <windows.h>

#include <memory>
#include <string>

#include "ui/core/component.h"
#include "ui/graphics/colors.h"
#include "ui/graphics/font.h"

namespace ui {
class TBitmap;
class TCanvas;
class TComponent;
class TForm;
class TMenuItem;
}  // namespace ui

namespace vorn {

class TMenuStyler : public ui::TComponent {
public:
    // `owner` must be a form; anything else is refused with an error.
    explicit TMenuStyler(ui::TComponent* owner);
    ~TMenuStyler() override;

    // --- properties (the colours are ignored while UseSystemColors) ---
    const ui::TFont& Font() const { return font_; }
    void SetFont(const ui::TFont& font);
    ui::TColor Color() const { return color_; }
    void SetColor(ui::TColor value) { color_ = value; }
    ui::TColor IconBackColor() const { return iconBackColor_; }
    void SetIconBackColor(ui::TColor value) { iconBackColor_ = value; }
    ui::TColor MenuBarColor() const { return menuBarColor_; }
    void SetMenuBarColor(ui::TColor value);
    ui::TColor SelectColor() const { return selectColor_; }
    void SetSelectColor(ui::TColor value) { selectColor_ = value; }
    ui::TColor SelectBorderColor() const { return selectBorderColor_; }
    void SetSelectBorderColor(ui::TColor value) { selectBorderColor_ = value; }
    ui::TColor SelectFontColor() const { return selectFontColor_; }
    void SetSelectFontColor(ui::TColor value) { selectFontColor_ = value; }
    ui::TColor DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(ui::TColor value) { disabledColor_ = value; }
    ui::TColor SeparatorColor() const { return separatorColor_; }
    void SetSeparatorColor(ui::TColor value) { separatorColor_ = value; }
    ui::TColor CheckedColor() const { return checkedColor_; }
    void SetCheckedColor(ui::TColor value) { checkedColor_ = value; }
    // The width of the icon column in pixels.
    int IconWidth() const { return iconWidth_; }
    void SetIconWidth(int value) { iconWidth_ = value; }
    // The selected item is drawn with the selection rectangle.
    bool DrawSelect() const { return drawSelect_; }
    void SetDrawSelect(bool value) { drawSelect_ = value; }
    // Colours and font come from the system's, not from the properties.
    bool UseSystemColors() const { return useSystemColors_; }
    void SetUseSystemColors(bool value);
    // Replace draw and measure handlers the program set on items too.
    bool OverrideOwnerDraw() const { return overrideOwnerDraw_; }
    void SetOverrideOwnerDraw(bool value);
    // A gradient across items, from the icon column's colour to white.
    bool Gradient() const { return gradient_; }
    void SetGradient(bool value) { gradient_ = value; }
    // A flat frame around popup menus.
    bool FlatMenu() const { return flatMenu_; }
    void SetFlatMenu(bool value) { flatMenu_ = value; }
    // A menu item created on the form switches the styler on.
    bool AutoDetect() const { return autoDetect_; }
    void SetAutoDetect(bool value) { autoDetect_ = value; }
    bool Active() const { return active_; }
    // Applies the look to the form's menus (again, when already active).
    void SetActive(bool value);

    // --- the handlers it installs on items ---
    void DrawItem(ui::TObject* sender, ui::TCanvas& canvas, const RECT& rect, bool selected);
    void MeasureItem(ui::TObject* sender, ui::TCanvas& canvas, int& width, int& height);
    // Whether the item's handlers are this styler's.
    bool IsStyled(const ui::TMenuItem& item) const;

    // --- the colours of the last item drawn ---
    struct DrawColors {
        bool highColor = true;
        ui::TColor item = 0, iconBack = 0, select = 0, selectBorder = 0, selectFont = 0, menuBar = 0, disabled = 0,
                   separator = 0, checked = 0, checkedArea = 0, checkedAreaSelect = 0, menuBorder = 0, menuShadow = 0;
    };
    const DrawColors& Colors() const { return colors_; }

    // The text colour for a hot bar item on `background`.
    ui::TColor ContrastTextColor(ui::TColor background, HDC dc = nullptr) const;

protected:
    void Notification(ui::TComponent* component, ui::TOperation operation) override;

private:
    void ApplyToForm(bool on);
    // The menus `owner` holds, and those of the controls it holds.
    void ApplyToMenusOf(ui::TComponent& owner, bool on);
    void ApplyToItem(ui::TMenuItem& item, bool on);
    // The styler's handlers on the item, where it has none (or always, with
    // OverrideOwnerDraw).
    void InstallHandlers(ui::TMenuItem& item);
    void AdoptNewItems(ui::TMenuItem& item);
    void RedrawMenuBar();
    void UpdateDrawColors(ui::TCanvas& canvas);
    SIZE ImageExtent(const ui::TMenuItem& item) const;
    // Loads the system menu font, with Tahoma for the old MS Sans Serif.
    static void LoadSystemMenuFont(ui::TFont& font);

    // Painting (menu_styler_paint.cpp).
    struct ItemPaint;
    void DrawHotBarItem(ui::TCanvas& canvas, const ItemPaint& paint, const RECT& r);
    void DrawCheckMark(ui::TCanvas& canvas, const ItemPaint& paint, const RECT& box);
    void DrawItemIcon(ui::TCanvas& canvas, const ItemPaint& paint, ui::TBitmap& bitmap, const RECT& column);
    void DrawItemText(ui::TCanvas& canvas, const ItemPaint& paint, RECT textRect);
    void FillGradient(ui::TCanvas& canvas, const RECT& r, bool rightToLeft);
    void DrawFlatFrame(HWND menuWindow, bool rightToLeft);

    ui::TForm* form_;
    // What the handlers on the items hold on to; gone with the styler.
    std::shared_ptr<TMenuStyler*> self_;
    ui::TFont font_;
    ui::TColor color_ = ui::clBtnFace;
    ui::TColor iconBackColor_ = ui::clBtnFace;
    ui::TColor menuBarColor_ = ui::clBtnFace;
    ui::TColor selectColor_ = ui::clHighlight;
    ui::TColor selectBorderColor_ = ui::clHighlight;
    ui::TColor selectFontColor_ = ui::clMenuText;
    ui::TColor disabledColor_ = ui::clInactiveCaption;
    ui::TColor separatorColor_ = ui::clBtnFace;
    ui::TColor checkedColor_ = ui::clHighlight;
    int iconWidth_ = 24;
    bool drawSelect_ = true;
    bool useSystemColors_ = true;
    bool overrideOwnerDraw_ = false;
    bool gradient_ = false;
    bool flatMenu_ = false;
    bool autoDetect_ = false;
    bool active_ = false;
    DrawColors colors_;
};

}  // namespace vorn
