// Fonts: point size and pixel height convert through the screen's pixels per
// inch, the GDI font is made again after every change (and only then), and
// copies carry every attribute.
#include <gtest/gtest.h>

#include "ui/graphics/font.h"

using namespace ui;

namespace {

// Reads the screen's vertical pixels per inch straight from the platform, giving a check that is
// independent of the library's own ScreenPixelsPerInch. The screen DC is released before
// returning.
int screenPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return ppi;
}

// Asks GDI what the handle really holds, so the tests check the created font and not just TFont's
// fields. The zero-initialised struct stays empty if GetObjectW fails.
LOGFONTW handleDescription(HFONT font) {
    LOGFONTW logFont{};
    GetObjectW(font, sizeof(logFont), &logFont);
    return logFont;
}

}  // namespace

TEST(Font, DefaultsAreTahomaEightPoint) {
    TFont font;
    EXPECT_EQ(font.Name(), "Tahoma");
    EXPECT_EQ(font.Size(), 8);
    // A negative height asks GDI for the character height without internal leading. At 96 pixels
    // per inch, 8 points gives -MulDiv(8, 96, 72) = -11 after rounding.
    EXPECT_EQ(font.Height(), -MulDiv(8, screenPixelsPerInch(), 72));
    EXPECT_EQ(font.Style(), 0u);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(font.Pitch(), fpDefault);
}

TEST(Font, SizeAndHeightConvertThroughThePixelsPerInch) {
    const int ppi = screenPixelsPerInch();
    ASSERT_EQ(ScreenPixelsPerInch(), ppi);
    TFont font;
    const struct {
        int size;
    } sizes[] = {{8}, {10}, {12}, {35}};
    for (const auto& s : sizes) {
        font.SetSize(s.size);
        EXPECT_EQ(font.Height(), -MulDiv(s.size, ppi, 72));
        EXPECT_EQ(font.Size(), s.size);
    }
    // Going the other way at 96 pixels per inch, -11 gives MulDiv(11, 72, 96) = 8, because MulDiv
    // rounds 8.25 down.
    font.SetHeight(-11);
    EXPECT_EQ(font.Size(), MulDiv(11, 72, ppi));
    // A cell height (positive) reports a negative size.
    font.SetHeight(16);
    // At 96 pixels per inch this is -MulDiv(16, 72, 96) = -12.
    EXPECT_EQ(font.Size(), -MulDiv(16, 72, ppi));
}

TEST(Font, HandleIsMadeAgainOnlyAfterAChange) {
    TFont font;
    const HFONT first = font.Handle();
    EXPECT_EQ(font.Handle(), first);
    // Setting the height the font already has is not a change, so the cached handle must survive.
    font.SetHeight(font.Height());
    EXPECT_EQ(font.Handle(), first);

    font.SetName("Arial");
    const HFONT second = font.Handle();
    EXPECT_NE(second, first);
    // GetObjectType returns 0 for a handle that no longer names a GDI object, which shows the
    // replaced font was deleted rather than kept.
    EXPECT_EQ(GetObjectType(first), 0u);  // the old font was freed
    LOGFONTW description = handleDescription(second);
    EXPECT_STREQ(description.lfFaceName, L"Arial");

    font.SetStyle(fsBold | fsItalic | fsUnderline);
    description = handleDescription(font.Handle());
    // Each style flag maps to one LOGFONT field. Strike-out was not requested, so it must stay
    // off.
    EXPECT_EQ(description.lfWeight, FW_BOLD);
    EXPECT_TRUE(description.lfItalic);
    EXPECT_TRUE(description.lfUnderline);
    EXPECT_FALSE(description.lfStrikeOut);

    // The colour is not part of the GDI font.
    const HFONT styled = font.Handle();
    font.SetColor(clRed);
    EXPECT_EQ(font.Handle(), styled);
}

TEST(Font, SettersReportOnlyRealChanges) {
    TFont font;
    int changes = 0;
    // The sender must be the font itself, so a listener shared by several fonts can tell them
    // apart.
    font.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &font);
        ++changes;
    };
    // These four calls repeat the defaults, so none of them may notify. Each of the seven calls
    // that follow changes one attribute and notifies once.
    font.SetName("Tahoma");
    font.SetSize(8);
    font.SetColor(clWindowText);
    font.SetStyle(0);
    EXPECT_EQ(changes, 0);
    font.SetName("Arial");
    font.SetSize(10);
    font.SetColor(clMaroon);
    font.SetStyle(fsBold);
    font.SetCharset(RUSSIAN_CHARSET);
    font.SetPitch(fpFixed);
    font.SetOrientation(900);
    EXPECT_EQ(changes, 7);
}

TEST(Font, AssignCopiesEveryAttributeWithOneNotice) {
    TFont source;
    source.SetName("Trebuchet MS");
    source.SetHeight(-35);
    source.SetStyle(fsBold | fsItalic | fsStrikeOut);
    source.SetColor(clMaroon);
    source.SetCharset(RUSSIAN_CHARSET);
    source.SetPitch(fpVariable);
    source.SetOrientation(-900);
    TFont copy;
    int changes = 0;
    copy.OnChange = [&](TObject*) { ++changes; };
    copy.Assign(source);
    // Assign copies every attribute but raises a single change notice, not one per attribute.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(copy.Name(), "Trebuchet MS");
    EXPECT_EQ(copy.Height(), -35);
    EXPECT_EQ(copy.Style(), fsBold | fsItalic | fsStrikeOut);
    EXPECT_EQ(copy.Color(), clMaroon);
    EXPECT_EQ(copy.Charset(), RUSSIAN_CHARSET);
    EXPECT_EQ(copy.Pitch(), fpVariable);
    EXPECT_EQ(copy.Orientation(), -900);

    TPersistent other;
    // Assign accepts only another TFont; a plain TPersistent is refused with an exception.
    EXPECT_THROW(copy.Assign(other), Exception);
}

TEST(Font, LogFontRoundTripsAndTakesSystemFonts) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    TFont menuFont;
    menuFont.SetColor(clMenuText);
    // The colour is set before AssignLogFont to show that taking a system font replaces the GDI
    // attributes but keeps the colour, which a LOGFONT does not carry.
    menuFont.AssignLogFont(metrics.lfMenuFont);
    EXPECT_EQ(menuFont.Height(), metrics.lfMenuFont.lfHeight);
    EXPECT_EQ(menuFont.Color(), clMenuText);
    const LOGFONTW back = menuFont.LogFont();
    EXPECT_STREQ(back.lfFaceName, metrics.lfMenuFont.lfFaceName);
    EXPECT_EQ(back.lfCharSet, metrics.lfMenuFont.lfCharSet);

    LOGFONTW bold = back;
    bold.lfWeight = FW_BOLD;
    bold.lfItalic = TRUE;
    bold.lfEscapement = 1800;
    bold.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    // The weight, italic flag, escapement and pitch bits of the LOGFONT are translated back into
    // Style, Orientation and Pitch.
    menuFont.AssignLogFont(bold);
    EXPECT_EQ(menuFont.Style(), fsBold | fsItalic);
    EXPECT_EQ(menuFont.Orientation(), 1800);
    EXPECT_EQ(menuFont.Pitch(), fpFixed);
}

TEST(Font, LongFaceNamesAreCutToWhatGdiHolds) {
    TFont font;
    font.SetName(std::string(40, 'x'));
    const LOGFONTW description = font.LogFont();
    // LF_FACESIZE counts the terminating null, so a 40-character name keeps only LF_FACESIZE - 1
    // characters, and a handle can still be made from it.
    EXPECT_EQ(wcslen(description.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
    EXPECT_NE(font.Handle(), nullptr);
}
