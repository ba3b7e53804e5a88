#pragma once
// TDropButton: the drop-down button of the folder combo. A small push button
// with a glyph (the system's combo-box arrow unless another is assigned)
// that never takes the focus: the keyboard stays with the combo. It shows
// pressed while the left button is held on it and clicks when the button is
// let go over it; a right click does nothing at all (no context menu).
#include <memory>

#include "ui/controls/win_control.h"
#include "ui/graphics/bitmap.h"

namespace vorn {

class TDropButton : public ui::TCustomControl {
public:
    explicit TDropButton(ui::TComponent* owner);
    ~TDropButton() override;

    // The picture drawn in the middle of the face; its bottom-left pixel's
    // colour is left out. Assigning copies the bitmap.
    ui::TBitmap& Glyph() { return *glyph_; }
    void SetGlyph(const ui::TBitmap& glyph);
    // Whether the face shows pressed (the left button is held on it).
    bool Down() const { return down_; }

    void WndProc(ui::TMessage& message) override;

protected:
    void Paint() override;

private:
    void SetDown(bool value);
    std::unique_ptr<ui::TBitmap> glyph_;
    bool down_ = false;
    bool pressed_ = false;
};

// The system's combo-box arrow bitmap (empty when the system has none).
void LoadComboArrow(ui::TBitmap& bitmap);

}  // namespace vorn
