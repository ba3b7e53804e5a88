#pragma once
// Fonts of the navigation-pane controls: how a button's hot-track font
// follows its normal font, the screen's icon font they start from, and the
// font set a style manager hands out.
#include "ui/core/persistent.h"
#include "ui/graphics/font.h"

namespace vorn {

enum THotTrackFontOption : unsigned {
    hoFollowFont = 1u << 0,
    hoPreserveCharSet = 1u << 1,
    hoPreserveColor = 1u << 2,
    hoPreserveHeight = 1u << 3,
    hoPreserveName = 1u << 4,
    hoPreservePitch = 1u << 5,
    hoPreserveStyle = 1u << 6,
};
using THotTrackFontOptions = unsigned;
constexpr THotTrackFontOptions kDefaultHotTrackFontOptions = hoFollowFont | hoPreserveColor | hoPreserveStyle;

// With hoFollowFont, `hot` takes each attribute of `font` whose preserve
// option is not set.
void FollowFont(ui::TFont& hot, const ui::TFont& font, THotTrackFontOptions options);

// The screen's icon-title font (the platform's default UI font).
void AssignIconFont(ui::TFont& font);

class TNavPanelFonts : public ui::TPersistent {
public:
    TNavPanelFonts();

    ui::TFont& HeaderFont() { return headerFont_; }
    ui::TFont& DividerFont() { return dividerFont_; }
    ui::TFont& NavPanelFont() { return navPanelFont_; }
    ui::TFont& NavPanelHotTrackFont() { return navPanelHotTrackFont_; }
    const ui::TFont& HeaderFont() const { return headerFont_; }
    const ui::TFont& DividerFont() const { return dividerFont_; }
    const ui::TFont& NavPanelFont() const { return navPanelFont_; }
    const ui::TFont& NavPanelHotTrackFont() const { return navPanelHotTrackFont_; }
    THotTrackFontOptions NavPanelHotTrackFontOptions() const { return options_; }
    void SetNavPanelHotTrackFontOptions(THotTrackFontOptions value);

    // Copies the panel, divider and header fonts.
    void Assign(const ui::TPersistent& source) override;

private:
    ui::TFont headerFont_, dividerFont_, navPanelFont_, navPanelHotTrackFont_;
    THotTrackFontOptions options_ = kDefaultHotTrackFontOptions;
};

}  // namespace vorn
