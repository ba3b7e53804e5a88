#pragma once
// The colour sets of the themed controls. A change to a different value
// reports OnChange, on which the owning control renders its faces again;
// the two colours that are not part of any face (HotTrack, TextShadow) only
// report OnRepaint.
#include "ui/core/persistent.h"
#include "ui/graphics/colors.h"

namespace vorn {

class TThemedCustomColors : public ui::TPersistent {
public:
    TThemedCustomColors() = default;

    ui::TColor DefaultFrom() const { return defaultFrom_; }
    ui::TColor DefaultTo() const { return defaultTo_; }
    ui::TColor OverFrom() const { return overFrom_; }
    ui::TColor OverTo() const { return overTo_; }
    void SetDefaultFrom(ui::TColor value) { setFace(defaultFrom_, value); }
    void SetDefaultTo(ui::TColor value) { setFace(defaultTo_, value); }
    void SetOverFrom(ui::TColor value) { setFace(overFrom_, value); }
    void SetOverTo(ui::TColor value) { setFace(overTo_, value); }

    // Takes the colours of another set: all that both kinds of set have.
    // Anything but a colour set can't be assigned (ui::Exception).
    void Assign(const ui::TPersistent& source) override;

protected:
    TThemedCustomColors(ui::TColor defaultFrom, ui::TColor defaultTo, ui::TColor overFrom, ui::TColor overTo)
        : defaultFrom_(defaultFrom), defaultTo_(defaultTo), overFrom_(overFrom), overTo_(overTo) {}
    void setFace(ui::TColor& field, ui::TColor value);
    // Copies the values of `source` without any notice.
    virtual void CopyFrom(const TThemedCustomColors& source);

private:
    ui::TColor defaultFrom_ = ui::clWhite;
    ui::TColor defaultTo_ = 0x00D1BEAF;
    ui::TColor overFrom_ = ui::clWhite;
    ui::TColor overTo_ = 0x00BE9476;
};

class TThemedControlColors : public TThemedCustomColors {
public:
    ui::TColor ClickedFrom() const { return clickedFrom_; }
    ui::TColor ClickedTo() const { return clickedTo_; }
    ui::TColor HotTrack() const { return hotTrack_; }
    ui::TColor BorderColor() const { return borderColor_; }
    ui::TColor TextShadow() const { return textShadow_; }
    void SetClickedFrom(ui::TColor value) { setFace(clickedFrom_, value); }
    void SetClickedTo(ui::TColor value) { setFace(clickedTo_, value); }
    void SetBorderColor(ui::TColor value) { setFace(borderColor_, value); }
    void SetHotTrack(ui::TColor value) { setLook(hotTrack_, value); }
    void SetTextShadow(ui::TColor value) { setLook(textShadow_, value); }

    // A change that needs a repaint but no new faces.
    ui::TNotifyEvent OnRepaint;

protected:
    void CopyFrom(const TThemedCustomColors& source) override;

private:
    void setLook(ui::TColor& field, ui::TColor value);
    ui::TColor clickedFrom_ = 0x00C6CFD6;
    ui::TColor clickedTo_ = 0x00EBF3F7;
    ui::TColor hotTrack_ = ui::clBlue;
    ui::TColor borderColor_ = ui::clGray;
    ui::TColor textShadow_ = ui::clWhite;
};

// The splitter's set: the normal face in the button-face colour.
class TThemedSplitterColors : public TThemedCustomColors {
public:
    TThemedSplitterColors() : TThemedCustomColors(ui::clBtnFace, ui::clBtnFace, ui::clWhite, 0x00BE9476) {}
};

}  // namespace vorn
