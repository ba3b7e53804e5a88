/*
 * Implements how a hot-track font follows a normal font, the icon-font lookup, and the style
 * manager's font set. Each font in the set reports its changes through the set's OnChange.
 */
#include "controls/navpane/nav_panel_fonts.h"

#include <windows.h>

namespace vorn {

// With the default options (follow, keep colour, keep style), hot takes the charset, height, name
// and pitch from font and keeps its own colour and style. Without hoFollowFont nothing is copied.
void FollowFont(ui::TFont& hot, const ui::TFont& font, THotTrackFontOptions options) {
    if (!(options & hoFollowFont)) return;
    hot.BeginUpdate();
    if (!(options & hoPreserveCharSet)) hot.SetCharset(font.Charset());
    if (!(options & hoPreserveColor)) hot.SetColor(font.Color());
    if (!(options & hoPreserveHeight)) hot.SetHeight(font.Height());
    if (!(options & hoPreserveName)) hot.SetName(font.Name());
    if (!(options & hoPreservePitch)) hot.SetPitch(font.Pitch());
    if (!(options & hoPreserveStyle)) hot.SetStyle(font.Style());
    hot.EndUpdate();
}

void AssignIconFont(ui::TFont& font) {
    LOGFONTW logFont{};
    // If the system call fails, the font is left as it was.
    if (SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(logFont), &logFont, 0)) font.AssignLogFont(logFont);
}

TNavPanelFonts::TNavPanelFonts() {
    headerFont_.SetName("Arial");
    headerFont_.SetSize(12);
    headerFont_.SetStyle(ui::fsBold);
    headerFont_.SetColor(ui::clWhite);
    AssignIconFont(dividerFont_);
    AssignIconFont(navPanelFont_);
    navPanelFont_.SetStyle(ui::fsBold);
    // The copy is made after the bold style is set, so the hot-track font starts bold too. The
    // change handlers are attached last, so construction raises no Changed.
    navPanelHotTrackFont_.Assign(navPanelFont_);
    for (ui::TFont* font : {&headerFont_, &dividerFont_, &navPanelFont_, &navPanelHotTrackFont_})
        font->OnChange = [this](ui::TObject*) { Changed(); };
}

void TNavPanelFonts::SetNavPanelHotTrackFontOptions(THotTrackFontOptions value) {
    if (options_ == value) return;
    options_ = value;
    Changed();
}

void TNavPanelFonts::Assign(const ui::TPersistent& source) {
    const auto* other = dynamic_cast<const TNavPanelFonts*>(&source);
    if (!other) {
        ui::TPersistent::Assign(source);
        return;
    }
    navPanelFont_.Assign(other->navPanelFont_);
    dividerFont_.Assign(other->dividerFont_);
    headerFont_.Assign(other->headerFont_);
}

}  // namespace vorn
