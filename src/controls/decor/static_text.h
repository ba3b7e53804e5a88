#pragma once
// TStaticText: a text control on the platform's static window class in
// owner-draw mode, so that it paints its text itself: aligned, laid out
// vertically, wrapped, inside margins and an optional border.
#include <memory>

#include "ui/controls/win_control.h"
#include "ui/graphics/font.h"
#include "ui/stdctrls/alignment.h"

namespace vorn {

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

class TStaticText : public ui::TWinControl {
public:
    explicit TStaticText(ui::TComponent* owner);
    ~TStaticText() override;

    ui::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(ui::TAlignment value);
    ui::TTextLayout Layout() const { return layout_; }
    void SetLayout(ui::TTextLayout value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool value);
    TStaticBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TStaticBorderStyle value);
    POINT TextMargins() const { return margins_; }
    void SetTextMargins(POINT value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool value);
    ui::TFont& HotTrackFont() { return hotTrackFont_; }
    // The control its "&" letter focuses (with ShowAccelChar).
    ui::TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(ui::TWinControl* control);
    // Right-to-left reading: the text runs from the right, and left and
    // right alignment change places.
    bool RightToLeftReading() const { return rightToLeft_; }
    void SetRightToLeftReading(bool value);

    bool DialogChar(wchar_t key) override;

    // The DrawText flags the text is measured and drawn with.
    UINT TextFlags() const;
    // Paints the whole control on `dc` (what the owner-draw request does).
    void PaintText(HDC dc);

protected:
    void CreateParams(ui::TCreateParams& params) override;
    void WndProc(ui::TMessage& message) override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;
    void TextChanged() override;
    void FontChanged() override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    template <typename T>
    void setAndRepaint(T& field, T value);
    void AdjustSize();
    // The alignment the text is drawn with: left and right swapped for
    // right-to-left reading.
    ui::TAlignment DrawnAlignment() const;

    ui::TAlignment alignment_ = ui::taLeftJustify;
    ui::TTextLayout layout_ = ui::tlTop;
    bool wordWrap_ = false;
    bool showAccelChar_ = true;
    TStaticBorderStyle borderStyle_ = sbsNone;
    POINT margins_{0, 0};
    bool autoSize_ = false;
    bool hotTrack_ = false;
    ui::TFont hotTrackFont_;
    ui::TWinControl* focusControl_ = nullptr;
    bool rightToLeft_ = false;
};

}  // namespace vorn
