#pragma once
// TPanel: a windowed container with a 3-D bevel, a border and a caption
// drawn in its middle. Aligned children are placed inside the bevels and the
// border.
#include <string>

#include "ui/controls/win_control.h"
#include "ui/stdctrls/alignment.h"

namespace ui {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* owner);

    // The outer bevel is drawn at the edge, then BorderWidth pixels of the
    // panel's colour, then the inner bevel.
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);
    // Where the caption sits across the panel; it is always centred vertically.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);

    // The area inside the bevels and the border, where aligned children go.
    RECT AlignArea() const override;

protected:
    void Paint() override;
    void TextChanged() override;

private:
    // The width the bevels and the border take from each side.
    int FrameWidth() const;
    void FrameChanged();

    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};

}  // namespace ui
