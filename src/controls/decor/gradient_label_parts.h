/*
 * Declares the label's option flags and enumerations, and four value holders that the label owns
 * and reads while laying out and painting. Every setter goes through TGradientLabelPart::set, so a
 * notification fires only when the stored value actually changes. The label connects each holder's
 * OnChange to a resize and repaint, or for the gradient to a text-only repaint. The colours'
 * automatic shadow and highlight are recomputed only when the label calls UpdateAutoColors, not
 * through these setters.
 */
#pragma once
// The enumerations and owned sub-objects of the gradient label: its text
// styles per state, colours, illumination (shadow depth) and text gradient.
// Each sub-object reports a change to a different value through OnChange.
#include <cstdint>

#include "ui/core/persistent.h"
#include "ui/graphics/brush.h"
#include "ui/graphics/colors.h"

namespace vorn {

enum TglTextStyle { fstNone, fstRaised, fstRecessed, fstPushed, fstShadow, fstVolumetric };
enum TglLabelDir { fldLeftRight, fldRightLeft, fldUpDown, fldDownUp };
// Distinct bits, combined with | into the unsigned TglLabelOptions and tested with &.
enum TglLabelOption : unsigned {
    floActiveWhileControlFocused = 1,
    floBufferedDraw = 2,
    floDelineatedText = 4,
    floIgnoreMouse = 8,
    floTransparentFont = 16,
};
using TglLabelOptions = unsigned;
enum TglGradientDir {
    fgdHorizontal,
    fgdVertical,
    fgdLeftBias,
    fgdRightBias,
    fgdRectangle,
    fgdHorzConvergent,
    fgdVertConvergent
};
enum TFocusControlMethod { fcmOnMouseEnter, fcmOnMouseDown, fcmOnMouseUp };
enum TFontWeight {
    fwDONTCARE,
    fwTHIN,
    fwEXTRALIGHT,
    fwLIGHT,
    fwNORMAL,
    fwMEDIUM,
    fwSEMIBOLD,
    fwBOLD,
    fwEXTRABOLD,
    fwHEAVY
};

// Base of the sub-objects: a setter that stores only a changed value.
class TGradientLabelPart : public ui::TPersistent {
protected:
    template <typename T>
    void set(T& field, T value) {
        // An equal value returns before Changed, so setting a property to its current value
        // triggers no resize or repaint.
        if (field == value) return;
        field = value;
        Changed();
    }
};

class TGradientLabelTextStyles : public TGradientLabelPart {
public:
    TglTextStyle Passive() const { return passive_; }
    TglTextStyle Active() const { return active_; }
    TglTextStyle Disabled() const { return disabled_; }
    void SetPassive(TglTextStyle v) { set(passive_, v); }
    void SetActive(TglTextStyle v) { set(active_, v); }
    void SetDisabled(TglTextStyle v) { set(disabled_, v); }
    // The same style in all three states.
    void SetAll(TglTextStyle v);

private:
    // Defaults: raised while passive or active, and pushed when disabled.
    TglTextStyle passive_ = fstRaised, active_ = fstRaised, disabled_ = fstPushed;
};

class TGradientLabelColors : public TGradientLabelPart {
public:
    ui::TColor Text() const { return text_; }
    ui::TColor TextDisabled() const { return textDisabled_; }
    ui::TColor Delineate() const { return delineate_; }
    ui::TColor Highlight() const { return highlight_; }
    ui::TColor Shadow() const { return shadow_; }
    ui::TColor Background() const { return background_; }
    ui::TColor TextActive() const { return textActive_; }
    ui::TColor DelineateActive() const { return delineateActive_; }
    ui::TColor BackgroundActive() const { return backgroundActive_; }
    bool AutoHighlight() const { return autoHighlight_; }
    bool AutoShadow() const { return autoShadow_; }
    int ColorHighlightShift() const { return highlightShift_; }
    int ColorShadowShift() const { return shadowShift_; }
    void SetText(ui::TColor v) { set(text_, v); }
    void SetTextDisabled(ui::TColor v) { set(textDisabled_, v); }
    void SetDelineate(ui::TColor v) { set(delineate_, v); }
    void SetHighlight(ui::TColor v) { set(highlight_, v); }
    void SetShadow(ui::TColor v) { set(shadow_, v); }
    void SetBackground(ui::TColor v) { set(background_, v); }
    void SetTextActive(ui::TColor v) { set(textActive_, v); }
    void SetDelineateActive(ui::TColor v) { set(delineateActive_, v); }
    void SetBackgroundActive(ui::TColor v) { set(backgroundActive_, v); }
    void SetAutoHighlight(bool v) { set(autoHighlight_, v); }
    void SetAutoShadow(bool v) { set(autoShadow_, v); }
    void SetColorHighlightShift(int v) { set(highlightShift_, v); }
    void SetColorShadowShift(int v) { set(shadowShift_, v); }

    // Derives the automatic shadow and highlight from the colour the label
    // stands on (without a change notice: the label calls this on changes).
    void UpdateAutoColors(ui::TColor parentColor);

private:
    ui::TColor text_ = ui::clBlack, textDisabled_ = ui::clGray, delineate_ = ui::clWhite;
    ui::TColor highlight_ = ui::clBtnHighlight, shadow_ = ui::clBtnShadow, background_ = ui::clBtnFace;
    ui::TColor textActive_ = ui::clBlack, delineateActive_ = ui::clWhite, backgroundActive_ = ui::clBtnFace;
    // Off by default, so shadow_ and highlight_ keep their set values until an automatic flag is
    // turned on.
    bool autoHighlight_ = false, autoShadow_ = false;
    // Amounts added to (highlight) or subtracted from (shadow) each channel of the parent colour.
    int highlightShift_ = 40, shadowShift_ = 60;
};

class TLabelIllumination : public TGradientLabelPart {
public:
    int ShadowDepth() const { return shadowDepth_; }
    // Negative depths become 0.
    void SetShadowDepth(int v) { set(shadowDepth_, v < 0 ? 0 : v); }

private:
    int shadowDepth_ = 2;
};

class TLabelGradient : public TGradientLabelPart {
public:
    bool Active() const { return active_; }
    void SetActive(bool v) { set(active_, v); }
    TglGradientDir Orientation() const { return orientation_; }
    void SetOrientation(TglGradientDir v) { set(orientation_, v); }
    int PercentFilling() const { return percentFilling_; }
    // Not clamped: the label turns it directly into the number of strips, relative to the
    // control's height or width.
    void SetPercentFilling(int v) { set(percentFilling_, v); }
    ui::TColor FromColor() const { return fromColor_; }
    void SetFromColor(ui::TColor v) { set(fromColor_, v); }
    ui::TColor ToColor() const { return toColor_; }
    void SetToColor(ui::TColor v) { set(toColor_, v); }
    int Steps() const { return steps_; }
    // 1..255.
    void SetSteps(int v) { set(steps_, v < 1 ? 1 : (v > 255 ? 255 : v)); }
    bool BufferedDraw() const { return bufferedDraw_; }
    void SetBufferedDraw(bool v) { set(bufferedDraw_, v); }
    ui::TBrushStyle BrushStyle() const { return brushStyle_; }
    void SetBrushStyle(ui::TBrushStyle v) { set(brushStyle_, v); }

    // The colour of strip i of `span` strips: each channel moves from
    // FromColor towards ToColor, truncated.
    ui::TColor StripColor(int i, int span) const;

private:
    bool active_ = false;
    TglGradientDir orientation_ = fgdHorizontal;
    // 100 percent gives one strip per pixel row or column of the control, plus one.
    int percentFilling_ = 100;
    ui::TColor fromColor_ = ui::clGray, toColor_ = ui::clBlack;
    int steps_ = 255;
    bool bufferedDraw_ = false;
    ui::TBrushStyle brushStyle_ = ui::bsSolid;
};

}  // namespace vorn
