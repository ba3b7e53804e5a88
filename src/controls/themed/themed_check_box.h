#pragma once
// TThemedCheckBox: a two-state check box with a 13 x 13 gradient box that fades
// into its hover face under the pointer and into its pressed face while the
// left button is held, a check mark tinted in CheckColor, and the caption
// beside the box with an optional one-pixel shadow.
#include <string>

#include "controls/themed/themed_colors.h"
#include "controls/themed/themed_custom_control.h"
#include "ui/graphics/bitmap.h"

namespace vorn {

class TThemedCheckBox : public TThemedCustomControl {
public:
    explicit TThemedCheckBox(ui::TComponent* owner);
    ~TThemedCheckBox() override;

    bool Checked() const { return checked_; }
    // Repaints; does not fire OnClick.
    void SetChecked(bool value);
    TThemedControlColors& Colors() { return colors_; }
    ui::TColor CheckColor() const { return checkColor_; }
    void SetCheckColor(ui::TColor value);
    TBorderLines BorderLines() const { return borderLines_; }
    void SetBorderLines(TBorderLines value);
    ui::TColor BorderLinesColor() const { return borderLinesColor_; }
    void SetBorderLinesColor(ui::TColor value);
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool value);
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);
    bool ShowFocusRect() const { return showFocusRect_; }
    void SetShowFocusRect(bool value);
    bool GradientBorder() const { return gradientBorder_; }
    void SetGradientBorder(bool value);

    // The box's place in the client area: 13 x 13 at (1, (height - 13) / 4).
    RECT BoxRect() const;

    // The click action: Checked flips, then OnClick fires.
    void ToggleChecked();

protected:
    void UpdateBitmaps() override;
    void Click() override;
    void Paint() override;
    void FocusChanged() override;
    void Resized() override;
    void MouseEntered() override;
    void MouseLeft() override;
    void LeftButtonDown() override;
    void LeftButtonUp() override;

private:
    template <typename T>
    void setAndRepaint(T& field, T value);
    void DrawCaption(const RECT& client);
    void DrawBorderLines(const RECT& client);

    bool checked_ = false;
    TThemedControlColors colors_;
    ui::TColor checkColor_ = ui::clGreen;
    TBorderLines borderLines_ = 0;
    ui::TColor borderLinesColor_ = ui::clGray;
    bool hotTrack_ = false;
    int spacing_ = 3;
    bool showFocusRect_ = true;
    bool gradientBorder_ = true;
    ui::TBitmap normalFace_{13, 13}, hoverFace_{13, 13}, pressedFace_{13, 13};
    ui::TBitmap work_;
};

}  // namespace vorn
