/*
 * Holds a font's name, height, styles, charset, pitch and orientation, and makes the GDI font from
 * them on demand. Setters that change the GDI font go through Modified, which drops the cached
 * handle and reports the change; the colour only reports, since the canvas applies it. LogFont
 * builds the LOGFONTW that SharedHandle passes to CreateFontIndirectW, and AssignLogFont reads one
 * back. Sizes in points convert to pixel heights through the screen's pixels per inch, read once.
 */
#include "ui/graphics/font.h"

#include <algorithm>

#include "ui/core/text.h"

namespace ui {

// Read once; without a screen context, or with a non-positive answer, 96 is used.
int ScreenPixelsPerInch() {
    static const int pixelsPerInch = [] {
        WindowDC screen;
        const int value = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
        return value > 0 ? value : 96;
    }();
    return pixelsPerInch;
}

// The default is 8 points as a negative (character) height: at 96 pixels per inch MulDiv(8, 96,
// 72) rounds 10.67 to 11, giving -11.
TFont::TFont() : height_(-MulDiv(8, ScreenPixelsPerInch(), 72)) {}

void TFont::Modified() {
    handle_.reset();
    Changed();
}

void TFont::SetName(const std::string& name) {
    if (name_ == name) return;
    name_ = name;
    Modified();
}

// The reverse of SetSize: -MulDiv(-11, 72, 96) rounds -8.25 to -8, giving 8. A positive (cell)
// height gives a negative size.
int TFont::Size() const { return -MulDiv(height_, 72, ScreenPixelsPerInch()); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch(), 72)); }

void TFont::SetHeight(int pixels) {
    if (height_ == pixels) return;
    height_ = pixels;
    Modified();
}

void TFont::SetStyle(TFontStyles style) {
    // Bits outside the four styles are dropped, so they neither count as a change nor reach the
    // font.
    style &= fsBold | fsItalic | fsUnderline | fsStrikeOut;
    if (style_ == style) return;
    style_ = style;
    Modified();
}

void TFont::SetColor(TColor color) {
    if (color_ == color) return;
    color_ = color;
    // The colour is applied by the canvas, not part of the GDI font.
    Changed();
}

void TFont::SetCharset(BYTE charset) {
    if (charset_ == charset) return;
    charset_ = charset;
    Modified();
}

void TFont::SetPitch(TFontPitch pitch) {
    if (pitch_ == pitch) return;
    pitch_ = pitch;
    Modified();
}

void TFont::SetOrientation(int tenthsOfDegree) {
    if (orientation_ == tenthsOfDegree) return;
    orientation_ = tenthsOfDegree;
    Modified();
}

LOGFONTW TFont::LogFont() const {
    LOGFONTW logFont{};
    logFont.lfHeight = height_;
    logFont.lfEscapement = orientation_;
    logFont.lfOrientation = orientation_;
    logFont.lfWeight = HasStyle(fsBold) ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = HasStyle(fsItalic);
    logFont.lfUnderline = HasStyle(fsUnderline);
    logFont.lfStrikeOut = HasStyle(fsStrikeOut);
    logFont.lfCharSet = charset_;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    // Any pitch but fixed or variable becomes DEFAULT_PITCH.
    logFont.lfPitchAndFamily = pitch_ == fpFixed ? FIXED_PITCH : pitch_ == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    const std::wstring face = widen(name_);
    // Names longer than LF_FACESIZE - 1 characters are cut so the terminator fits.
    const size_t length = std::min<size_t>(face.size(), LF_FACESIZE - 1);
    std::copy_n(face.data(), length, logFont.lfFaceName);
    logFont.lfFaceName[length] = L'\0';
    return logFont;
}

SharedGdiObject TFont::SharedHandle() const {
    if (!handle_) {
        const LOGFONTW logFont = LogFont();
        HFONT font = CreateFontIndirectW(&logFont);
        if (!font) throw Exception(Format("Can't create the font \"%s\"", name_.c_str()));
        handle_ = shareGdiObject(font);
    }
    return handle_;
}

HFONT TFont::Handle() const { return static_cast<HFONT>(SharedHandle().get()); }

void TFont::AssignLogFont(const LOGFONTW& logFont) {
    // The colour is not part of a LOGFONTW and stays as it is.
    BeginUpdate();
    // A face name filling the whole array has no terminator, so its length is bounded by
    // LF_FACESIZE.
    SetName(narrow(std::wstring_view(logFont.lfFaceName, wcsnlen(logFont.lfFaceName, LF_FACESIZE))));
    SetHeight(logFont.lfHeight);
    TFontStyles style = 0;
    // Weights below FW_BOLD, such as a semibold 600, read as not bold.
    if (logFont.lfWeight >= FW_BOLD) style |= fsBold;
    if (logFont.lfItalic) style |= fsItalic;
    if (logFont.lfUnderline) style |= fsUnderline;
    if (logFont.lfStrikeOut) style |= fsStrikeOut;
    SetStyle(style);
    SetCharset(logFont.lfCharSet);
    // Only the low two bits hold the pitch; the family bits are ignored.
    const int pitch = logFont.lfPitchAndFamily & 0x03;
    SetPitch(pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault);
    // Only the escapement is read; LogFont writes the one value to both escapement and
    // orientation.
    SetOrientation(logFont.lfEscapement);
    EndUpdate();
}

void TFont::Assign(const TPersistent& source) {
    const auto* font = dynamic_cast<const TFont*>(&source);
    if (!font) return TPersistent::Assign(source);
    if (font == this) return;
    // Groups the setters' changes between BeginUpdate and EndUpdate; setters whose value is equal
    // change nothing.
    BeginUpdate();
    SetName(font->name_);
    SetHeight(font->height_);
    SetStyle(font->style_);
    SetColor(font->color_);
    SetCharset(font->charset_);
    SetPitch(font->pitch_);
    SetOrientation(font->orientation_);
    EndUpdate();
}

}  // namespace ui
