// Colour values: system colours resolve through the platform, plain ones are
// taken as they are, whatever their top byte.
#include <gtest/gtest.h>

#include "ui/graphics/colors.h"

using namespace ui;

// Each system colour constant must be flagged as a system colour and must convert to exactly what
// the platform reports for its index, so the result follows the current theme rather than a fixed
// value.
TEST(Colors, SystemColoursResolveToThePlatformsColours) {
    const struct {
        TColor colour;
        int index;
    } cases[] = {
        {clScrollBar, COLOR_SCROLLBAR},
        {clBackground, COLOR_BACKGROUND},
        {clActiveCaption, COLOR_ACTIVECAPTION},
        {clMenu, COLOR_MENU},
        {clWindow, COLOR_WINDOW},
        {clWindowText, COLOR_WINDOWTEXT},
        {clMenuText, COLOR_MENUTEXT},
        {clHighlight, COLOR_HIGHLIGHT},
        {clHighlightText, COLOR_HIGHLIGHTTEXT},
        {clBtnFace, COLOR_BTNFACE},
        {clBtnShadow, COLOR_BTNSHADOW},
        {clGrayText, COLOR_GRAYTEXT},
        {clBtnText, COLOR_BTNTEXT},
        {clBtnHighlight, COLOR_BTNHIGHLIGHT},
        {cl3DDkShadow, COLOR_3DDKSHADOW},
        {cl3DLight, COLOR_3DLIGHT},
        {clInfoText, COLOR_INFOTEXT},
        {clInfoBk, COLOR_INFOBK},
        {clHotLight, COLOR_HOTLIGHT},
        {clGradientActiveCaption, COLOR_GRADIENTACTIVECAPTION},
        {clMenuHighlight, COLOR_MENUHILIGHT},
        {clMenuBar, COLOR_MENUBAR},
    };
    for (const auto& c : cases) {
        // Tags any failure with the platform index, since every case in the loop would otherwise
        // be reported at the same line.
        SCOPED_TRACE(c.index);
        EXPECT_TRUE(IsSystemColor(c.colour));
        EXPECT_EQ(ColorToRGB(c.colour), GetSysColor(c.index));
    }
    // The values the window layouts store.
    EXPECT_EQ(clHighlight, 0xFF00000Du);
    // The top byte 0xFF marks a system colour and the low byte is the platform index:
    // COLOR_BTNFACE is 15, so clBtnFace is 0xFF00000F. Changing this encoding would change what
    // stored layouts mean.
    EXPECT_EQ(clBtnFace, 0xFF00000Fu);
    EXPECT_EQ(clBackground, 0xFF000001u);
}

TEST(Colors, PlainColoursAndMarkers) {
    // A plain colour keeps red in its low byte, so it passes through unchanged.
    EXPECT_EQ(ColorToRGB(0x00E0AA8F), 0x00E0AA8Fu);
    EXPECT_EQ(ColorToRGB(clMaroon), RGB(128, 0, 0));
    EXPECT_EQ(ColorToRGB(clNavy), RGB(0, 0, 128));
    EXPECT_EQ(ColorToRGB(clFuchsia), RGB(255, 0, 255));
    // Neither marker is a system colour; converted, they lose their flag byte.
    EXPECT_FALSE(IsSystemColor(clNone));
    EXPECT_FALSE(IsSystemColor(clDefault));
    // clNone keeps its low three bytes and has its top byte cleared. In the same way 0x02123456
    // drops its 0x02, so a top byte that does not mark a system colour is stripped rather than
    // rejected.
    EXPECT_EQ(ColorToRGB(clNone), 0x00FFFFFFu);
    EXPECT_EQ(ColorToRGB(0x02123456), 0x00123456u);
}

TEST(Colors, ChannelsOfPlainAndSystemColours) {
    // Channels are packed with red lowest: 0x8F, 0xAA and 0xE0 become 0x00E0AA8F, the same layout
    // as RGB().
    const TColor c = RGBColor(0x8F, 0xAA, 0xE0);
    EXPECT_EQ(c, 0x00E0AA8Fu);
    EXPECT_EQ(RedOf(c), 0x8F);
    EXPECT_EQ(GreenOf(c), 0xAA);
    EXPECT_EQ(BlueOf(c), 0xE0);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // The channel accessors resolve a system colour first, so they report the theme's current
    // highlight rather than bytes of the 0xFF00000D code.
    EXPECT_EQ(RedOf(clHighlight), GetRValue(highlight));
    EXPECT_EQ(BlueOf(clHighlight), GetBValue(highlight));
}
