/*
 * Attaches the flat menu look to the owning form's menus and sizes their items for it. Activation
 * walks the form's components, and the menus that its controls own, and installs StylerDraw and
 * StylerMeasure handlers on each item. Deactivation removes only the handlers that lead back to
 * this styler. The handlers reach the styler through a weak link to self_, so they do nothing once
 * it is destroyed. Each DrawItem call refreshes colors_ through UpdateDrawColors and then calls
 * AdoptNewItems, so items added after activation get handlers too.
 */
#include "controls/menus/menu_styler.h"

#include <algorithm>
#include <memory>

#include "controls/menus/menu_styler_colors.h"
#include "ui/controls/control.h"
#include "ui/forms/form.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/image_list.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/menu.h"
#include "ui/menus/menu_font.h"
#include "ui/menus/menu_item.h"
#include "ui/menus/shortcut.h"

namespace vorn {

namespace {

// The styler's handlers as distinct types, so that an item's handler can be
// recognised as the styler's own (std::function::target). They reach the
// styler through a weak link: an item that left its menu keeps its handler,
// which must do nothing once the styler is gone.
struct StylerDraw {
    // lock() succeeds only while the styler's self_ (or another lock taken from it) is alive;
    // otherwise the call is skipped.
    std::weak_ptr<TMenuStyler*> styler;
    void operator()(ui::TObject* sender, ui::TCanvas& canvas, const RECT& rect, bool selected) const {
        if (const auto live = styler.lock()) (*live)->DrawItem(sender, canvas, rect, selected);
    }
};

struct StylerMeasure {
    std::weak_ptr<TMenuStyler*> styler;
    void operator()(ui::TObject* sender, ui::TCanvas& canvas, int& width, int& height) const {
        if (const auto live = styler.lock()) (*live)->MeasureItem(sender, canvas, width, height);
    }
};

// target<T>() is null when the std::function holds some other callable or nothing. A handler
// therefore counts as this styler's only if it has the right type and its weak link still resolves
// to this very styler; a handler from a destroyed styler or from a second styler does not match.
template <typename Handler>
bool isHandlerOf(const Handler* handler, const TMenuStyler* styler) {
    if (!handler) return false;
    const auto live = handler->styler.lock();
    return live && *live == styler;
}

bool drawsWith(const ui::TMenuItem& item, const TMenuStyler* styler) {
    return isHandlerOf(item.OnDrawItem.target<StylerDraw>(), styler);
}

bool measuresWith(const ui::TMenuItem& item, const TMenuStyler* styler) {
    return isHandlerOf(item.OnMeasureItem.target<StylerMeasure>(), styler);
}

// Strips spaces and tabs from both ends; an empty or all-blank string gives "". Example: "
// Ctrl+S\t" has first 2 and last 7, so the length is 6 and the result is "Ctrl+S".
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// This runs in the member initialiser, so a non-form owner throws before construction finishes,
// and form_ is never null afterwards.
ui::TForm* requireForm(ui::TComponent* owner) {
    auto* form = dynamic_cast<ui::TForm*>(owner);
    if (!form) throw ui::Exception("Invalid class typecast: the menu styler must be owned by a form");
    return form;
}

}  // namespace

// Every handler installed later takes its weak link from self_. selectFontColor_ starts as the
// loaded menu font's colour.
TMenuStyler::TMenuStyler(ui::TComponent* owner)
    : ui::TComponent(owner), form_(requireForm(owner)), self_(std::make_shared<TMenuStyler*>(this)) {
    LoadSystemMenuFont(font_);
    selectFontColor_ = font_.Color();
}

TMenuStyler::~TMenuStyler() {
    // Owner() is null once the form itself is being destroyed.
    if (Owner()) ApplyToForm(false);
}

void TMenuStyler::LoadSystemMenuFont(ui::TFont& font) {
    if (ui::LoadMenuFont(font) && font.Name() == "MS Sans Serif") font.SetName("Tahoma");
}

// --- properties ---

void TMenuStyler::SetFont(const ui::TFont& font) {
    // The font, the bar colour and UseSystemColors repaint the menu bar at once; the plain colour
    // setters in the header take effect only at the next item draw.
    font_.Assign(font);
    RedrawMenuBar();
}

void TMenuStyler::SetMenuBarColor(ui::TColor value) {
    menuBarColor_ = value;
    RedrawMenuBar();
}

void TMenuStyler::SetUseSystemColors(bool value) {
    useSystemColors_ = value;
    RedrawMenuBar();
}

// Re-running activation lets the new setting reach items that already have handlers; while
// inactive the value is only stored.
void TMenuStyler::SetOverrideOwnerDraw(bool value) {
    overrideOwnerDraw_ = value;
    if (active_) SetActive(true);
}

void TMenuStyler::SetActive(bool value) {
    active_ = value;
    // Off first: a second activation re-applies (OverrideOwnerDraw changed,
    // items added).
    ApplyToForm(false);
    if (value) ApplyToForm(true);
    RedrawMenuBar();
}

void TMenuStyler::RedrawMenuBar() {
    if (form_->HandleAllocated()) DrawMenuBar(form_->Handle());
}

// With AutoDetect, each menu item inserted on the form calls SetActive(true) and re-applies the
// look to every menu. This also switches on a styler that was inactive.
void TMenuStyler::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TComponent::Notification(component, operation);
    if (autoDetect_ && operation == ui::opInsert && dynamic_cast<ui::TMenuItem*>(component)) SetActive(true);
}

// --- handlers on the items ---

bool TMenuStyler::IsStyled(const ui::TMenuItem& item) const {
    return drawsWith(item, this) && measuresWith(item, this);
}

void TMenuStyler::ApplyToForm(bool on) {
    if (Owner()) ApplyToMenusOf(*Owner(), on);
}

// Only the direct components are scanned. Controls are descended into; any other component that is
// not a menu is skipped together with whatever it owns.
void TMenuStyler::ApplyToMenusOf(ui::TComponent& owner, bool on) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        ui::TComponent* component = owner.Components(i);
        auto* menu = dynamic_cast<ui::TMenu*>(component);
        if (!menu) {
            // A control's own menu (the file list's context menu) is one of
            // the form's menus too.
            if (dynamic_cast<ui::TControl*>(component)) ApplyToMenusOf(*component, on);
            continue;
        }
        ui::TMenuItem* root = menu->Items();
        // A menu without items keeps its owner-draw setting.
        for (int j = 0; j < root->Count(); ++j) {
            menu->SetOwnerDraw(on);
            ApplyToItem(*root->Items(j), on);
        }
    }
}

void TMenuStyler::InstallHandlers(ui::TMenuItem& item) {
    // An empty std::function tests false, so an empty slot always gets the styler's handler. Draw
    // and measure are judged separately, so an item can end up with the program's draw handler and
    // the styler's measure handler.
    if (!item.OnDrawItem || overrideOwnerDraw_) item.OnDrawItem = StylerDraw{self_};
    if (!item.OnMeasureItem || overrideOwnerDraw_) item.OnMeasureItem = StylerMeasure{self_};
}

void TMenuStyler::ApplyToItem(ui::TMenuItem& item, bool on) {
    if (on) {
        InstallHandlers(item);
    } else {
        // Handlers that somebody else installed stay.
        if (drawsWith(item, this)) item.OnDrawItem = nullptr;
        if (measuresWith(item, this)) item.OnMeasureItem = nullptr;
    }
    for (int i = 0; i < item.Count(); ++i) ApplyToItem(*item.Items(i), on);
}

// Starts from the drawn item's parent, so it covers that item, its siblings and all their
// subtrees, but not the parent itself. Children are pushed in reverse, so the stack pops them in
// menu order. An item is re-installed whenever its draw handler is not this styler's, and
// InstallHandlers still keeps the program's handlers.
void TMenuStyler::AdoptNewItems(ui::TMenuItem& item) {
    ui::TMenuItem* parent = item.Parent();
    if (!parent) return;
    // Depth first over the siblings and everything below them.
    std::vector<ui::TMenuItem*> pending;
    for (int i = parent->Count() - 1; i >= 0; --i) pending.push_back(parent->Items(i));
    while (!pending.empty()) {
        ui::TMenuItem* next = pending.back();
        pending.pop_back();
        if (!drawsWith(*next, this)) InstallHandlers(*next);
        for (int i = next->Count() - 1; i >= 0; --i) pending.push_back(next->Items(i));
    }
}

// --- colours and sizes ---

ui::TColor TMenuStyler::ContrastTextColor(ui::TColor background, HDC dc) const {
    // A light background (mean of red and blue above 150, or green above 200) keeps the font
    // colour. Example: RGB(60,60,60) is dark, so each channel becomes 60 + round(195*90/100) = 60
    // + 176 = 236.
    const COLORREF rgb = ui::ColorToRGB(background);
    if ((GetRValue(rgb) + GetBValue(rgb)) / 2 > 150 || GetGValue(rgb) > 200) return font_.Color();
    return LightenColor(background, 90, dc);
}

// Rebuilds colors_ from the property fields on every call. With UseSystemColors it then overwrites
// most of them with shades of system colours and reloads font_ from the system menu font, which
// replaces a font given to SetFont. highColor means 16 or more bits per pixel; below that, fixed
// colours stand in for the computed shades.
void TMenuStyler::UpdateDrawColors(ui::TCanvas& canvas) {
    HDC dc = canvas.Handle();
    DrawColors& c = colors_;
    c.highColor = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) >= 16;
    c.item = color_;
    c.iconBack = iconBackColor_;
    c.select = selectColor_;
    if (c.highColor) {
        c.checkedArea = LightenColor(selectColor_, 75, dc);
        c.checkedAreaSelect = LightenColor(selectColor_, 50, dc);
        c.menuBorder = DarkenColor(ui::clBtnFace, 90, dc);
        c.menuShadow = DarkenColor(ui::clBtnFace, 76, dc);
    } else {
        c.checkedArea = ui::clWhite;
        c.checkedAreaSelect = ui::clSilver;
        c.menuBorder = c.menuShadow = ui::clBtnShadow;
    }
    c.selectBorder = selectBorderColor_;
    c.selectFont = selectFontColor_;
    c.menuBar = menuBarColor_;
    c.disabled = disabledColor_;
    c.checked = checkedColor_;
    c.separator = separatorColor_;
    if (!useSystemColors_) return;
    LoadSystemMenuFont(font_);
    c.selectFont = font_.Color();
    c.selectBorder = ui::clHighlight;
    c.checked = ui::clHighlight;
    if (c.highColor) {
        c.item = LightenColor(ui::clBtnFace, 86, dc);
        c.iconBack = LightenColor(ui::clBtnFace, 16, dc);
        c.select = LightenColor(ui::clHighlight, 68, dc);
        c.menuBar = ui::clMenu;
        c.disabled = LightenColor(ui::clBtnShadow, 10, dc);
        c.separator = LightenColor(ui::clBtnShadow, 25, dc);
        c.checkedArea = LightenColor(ui::clHighlight, 75, dc);
        c.checkedAreaSelect = LightenColor(ui::clHighlight, 50, dc);
    } else {
        c.item = ui::clWhite;
        c.iconBack = ui::clBtnFace;
        c.select = ui::clWhite;
        c.menuBar = ui::clBtnFace;
        c.disabled = ui::clBtnShadow;
        c.separator = ui::clBtnShadow;
        c.checkedArea = ui::clWhite;
        c.checkedAreaSelect = ui::clWhite;
    }
}

// A bar item of the main menu with an image index uses the main menu's list. A list on the item's
// own menu then overrides that choice, and an index of -1 then means no list. With no list, a
// non-empty item bitmap gives the size. Items off the bar are at least iconWidth_ wide, so every
// dropdown reserves the icon column.
SIZE TMenuStyler::ImageExtent(const ui::TMenuItem& item) const {
    const ui::TMenu* menu = item.GetParentMenu();
    const ui::TMainMenu* mainMenu = form_->Menu();
    const bool bar = mainMenu && item.Parent() == mainMenu->Items();
    ui::TCustomImageList* list = nullptr;
    if (bar && mainMenu->Images() && item.ImageIndex() != -1) list = mainMenu->Images();
    // The item's own menu decides when it has a list.
    if (menu && menu->Images()) list = item.ImageIndex() != -1 ? menu->Images() : nullptr;
    SIZE size{0, 0};
    if (list) {
        size = {list->Width(), list->Height()};
    } else if (item.HasBitmap()) {
        const ui::TBitmap& bitmap = const_cast<ui::TMenuItem&>(item).Bitmap();
        if (bitmap.Width() > 0) size = {bitmap.Width(), bitmap.Height()};
    }
    if (!bar) size.cx = std::max<LONG>(size.cx, iconWidth_);
    return size;
}

// Width and height arrive with the current values and are only raised, except for a separator,
// whose height is set to 4. Width is the text width, less one "&" width when the text contains
// one, plus the image width plus 10. Height is the larger of the text height plus three quarters
// of it and the image height plus 4. Example: a text height of 13 gives 13 + round(39/4) = 23.
void TMenuStyler::MeasureItem(ui::TObject* sender, ui::TCanvas& canvas, int& width, int& height) {
    auto* item = dynamic_cast<ui::TMenuItem*>(sender);
    if (!active_ || !item) return;
    // A caption of exactly "-" measures as empty text with no shortcut.
    const bool separator = item->Caption() == "-";
    std::string text = separator ? std::string() : item->Caption();
    const std::string shortCut = separator ? std::string() : trimmed(ui::ShortCutToText(item->ShortCut()));
    // "WWW" keeps a gap between the caption and the shortcut.
    if (!shortCut.empty()) text += shortCut + "WWW";
    canvas.SetFont(font_);
    int w = canvas.TextWidth(text);
    if (text.find('&') != std::string::npos) w -= canvas.TextWidth("&");
    const SIZE image = ImageExtent(*item);
    width = std::max(width, w + static_cast<int>(image.cx) + 10);
    if (separator) {
        height = 4;
        return;
    }
    const int t = canvas.TextHeight(text.empty() ? std::string("W") : text);
    const int h = std::max(t + RoundHalfEven(3LL * t, 4), static_cast<int>(image.cy) + 4);
    height = std::max(height, h);
}

}  // namespace vorn
