#pragma once
// A font description (name, size, style, colour, character set, pitch) with a
// GDI font made from it on demand and made again after any change.
#include <windows.h>

#include <string>

#include "ui/core/persistent.h"
#include "ui/graphics/colors.h"
#include "ui/graphics/gdi_handles.h"

namespace ui {

enum TFontStyle : unsigned {
    fsBold = 1u << 0,
    fsItalic = 1u << 1,
    fsUnderline = 1u << 2,
    fsStrikeOut = 1u << 3,
};
// A set of TFontStyle flags: `fsBold | fsItalic`.
using TFontStyles = unsigned;

enum TFontPitch { fpDefault, fpVariable, fpFixed };

// The screen's logical pixels per inch (vertical), through which point sizes
// and pixel heights are converted.
int ScreenPixelsPerInch();

class TFont : public TPersistent {
public:
    TFont();

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);

    // Size in points. A font given by its cell height (positive Height)
    // reports a negative size, as the conversion is defined on character
    // heights.
    int Size() const;
    void SetSize(int points);

    // Height in pixels: negative = character height (without internal
    // leading), positive = cell height.
    int Height() const { return height_; }
    void SetHeight(int pixels);

    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    bool HasStyle(TFontStyle style) const { return (style_ & style) != 0; }

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    BYTE Charset() const { return charset_; }
    void SetCharset(BYTE charset);

    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);

    // Angle of the text's base line in tenths of a degree, counter-clockwise.
    int Orientation() const { return orientation_; }
    void SetOrientation(int tenthsOfDegree);

    // The GDI font, created when first asked for after a change. It stays
    // valid until the next change of the description (or longer, while a
    // canvas still holds it through SharedHandle).
    HFONT Handle() const;
    SharedGdiObject SharedHandle() const;

    // The description as a LOGFONT, and taking one over (for the system's
    // menu or icon-title font). The colour is not part of it.
    LOGFONTW LogFont() const;
    void AssignLogFont(const LOGFONTW& logFont);

    void Assign(const TPersistent& source) override;

private:
    // Drops the GDI font and reports the change.
    void Modified();

    std::string name_ = "Tahoma";
    int height_;
    TFontStyles style_ = 0;
    TColor color_ = clWindowText;
    BYTE charset_ = DEFAULT_CHARSET;
    TFontPitch pitch_ = fpDefault;
    int orientation_ = 0;
    mutable SharedGdiObject handle_;
};

}  // namespace ui
