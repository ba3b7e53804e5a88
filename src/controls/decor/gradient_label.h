#pragma once
// TGradientLabel: a windowless label that draws its caption with 3-D effects
// (raised, recessed, pushed, shadowed, volumetric), an optional one-pixel
// outline, gradient letters, a texture inside the letters and a tiled
// background picture. It looks passive, active (pointer over it, or its
// focus control focused) or disabled.
#include <windows.h>

#include <memory>
#include <string>

#include "controls/decor/gradient_label_parts.h"
#include "ui/controls/win_control.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/gdi_handles.h"
#include "ui/stdctrls/alignment.h"
#include "ui/stdctrls/image.h"

namespace vorn {

class TGradientLabel : public ui::TGraphicControl {
public:
    explicit TGradientLabel(ui::TComponent* owner);
    ~TGradientLabel() override;

    TGradientLabelTextStyles& TextStyles() { return textStyles_; }
    TGradientLabelColors& Colors() { return colors_; }
    TLabelIllumination& Illumination() { return illumination_; }
    TLabelGradient& Gradient() { return gradient_; }

    ui::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(ui::TAlignment value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TglLabelDir Direction() const { return direction_; }
    void SetDirection(TglLabelDir value);
    TFontWeight FontWeight() const { return fontWeight_; }
    void SetFontWeight(TFontWeight value) { fontWeight_ = value; }
    TglLabelOptions Options() const { return options_; }
    // floTransparentFont brings floBufferedDraw with it.
    void SetOptions(TglLabelOptions value);
    ui::TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(ui::TWinControl* control);
    TFocusControlMethod FocusControlMethod() const { return focusMethod_; }
    void SetFocusControlMethod(TFocusControlMethod value) { focusMethod_ = value; }
    // Pictures: a texture shown inside the letters, a background tiled over
    // the label. An empty bitmap means none.
    ui::TBitmap& Texture() { return texture_; }
    void SetTexture(const ui::TBitmap& picture);
    ui::TBitmap& Background() { return background_; }
    void SetBackground(const ui::TBitmap& picture);
    // Picture controls whose pictures serve when the label's own are empty.
    ui::TImage* TextureImage() const { return textureImage_; }
    void SetTextureImage(ui::TImage* image);
    ui::TImage* BackgroundImage() const { return backgroundImage_; }
    void SetBackgroundImage(ui::TImage* image);

    // The look in use: pointer over the label, or its focus control focused.
    bool IsActive() const { return active_; }
    // The text style, outline and text colour of the current state.
    TglTextStyle CurrentStyle() const;

protected:
    void Paint() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void FontChanged() override;
    void TextChanged() override;
    void EnabledChanged() override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;

private:
    struct Layout;
    void PartChanged();
    void RebuildDrawingFont();
    void AdjustSize();
    SIZE MeasureCaption() const;
    Layout ComputeLayout(SIZE extent) const;
    void SetActiveState(bool active);
    void FocusTheControl();
    void EnsureFocusHook();
    void PaintOnSurface(HDC dc, bool textOnly);
    void DrawText3D(HDC dc, const Layout& layout, TglTextStyle style, ui::TColor text, ui::TColor outline,
                    bool gradient, bool textOnly);
    void DrawMainText(HDC dc, int x, int y, ui::TColor text, ui::TColor outline, bool gradient, bool textOnly);
    void DrawGradientText(HDC dc, int x, int y);
    void TextAt(HDC dc, int x, int y, ui::TColor color);
    void DrawMask(HDC surface, const Layout& layout, TglTextStyle style, ui::TBitmap* texture, bool& maskReady);
    // The label's own picture, else its picture control's (copied into
    // `copy`), else null. A picture control without a usable picture is
    // forgotten.
    ui::TBitmap* PictureToUse(ui::TBitmap& own, ui::TImage*& image, ui::TBitmap& copy);
    void SetImageReference(ui::TImage*& field, ui::TImage* image);
    // Repaints only the main text over what is on screen (a colour change).
    void RepaintText();

    TGradientLabelTextStyles textStyles_;
    TGradientLabelColors colors_;
    TLabelIllumination illumination_;
    TLabelGradient gradient_;
    ui::TAlignment alignment_ = ui::taLeftJustify;
    bool autoSize_ = true;
    bool transparent_ = true;
    TglLabelDir direction_ = fldLeftRight;
    TFontWeight fontWeight_ = fwDONTCARE;
    TglLabelOptions options_ = floActiveWhileControlFocused;
    ui::TWinControl* focusControl_ = nullptr;
    TFocusControlMethod focusMethod_ = fcmOnMouseDown;
    ui::TBitmap texture_, background_;
    ui::TImage* textureImage_ = nullptr;
    ui::TImage* backgroundImage_ = nullptr;
    ui::TBitmap textureCopy_, backgroundCopy_;

    bool active_ = false;
    bool heldActive_ = false;
    ui::UniqueFont drawingFont_;
    ui::TBitmap buffer_, mask_;
    std::unique_ptr<ui::TWindowHook> focusHook_;
    bool focusHookStale_ = false;
};

}  // namespace vorn
