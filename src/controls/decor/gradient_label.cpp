/*
 * Draws a label caption with layered GDI text passes: raised, recessed, pushed, shadowed or
 * volumetric copies, an optional outline, gradient strips, and a mask that puts a texture or the
 * surface beneath inside the letters. Setters and sub-object changes lead to AdjustSize, which
 * uses ComputeLayout(MeasureCaption()) to resize the control, and then to Invalidate or
 * RepaintText. Paint runs PaintOnSurface either directly or through buffer_, which is seeded from
 * the target first. active_ changes on mouse enter and leave, or through a window hook on the
 * focus control. While that control has focus, heldActive_ stops mouse events from changing the
 * state.
 */
#include "controls/decor/gradient_label.h"

#include <algorithm>

#include "ui/core/text.h"
#include "ui/graphics/canvas.h"

namespace vorn {

namespace {

// True for the two directions that rotate the caption by a quarter turn, so the width and height
// of the layout trade places.
bool vertical(TglLabelDir direction) { return direction == fldUpDown || direction == fldDownUp; }

// Escapement in tenths of a degree, as GDI's LOGFONT expects: 1800 turns the text upside down, and
// 900 or -900 stand it on end.
int escapementOf(TglLabelDir direction) {
    switch (direction) {
        case fldRightLeft:
            return 1800;
        case fldUpDown:
            return -900;
        case fldDownUp:
            return 900;
        default:
            return 0;
    }
}

// Tiles `picture` over a width x height area of `dc`.
void tile(HDC dc, ui::TBitmap& picture, int width, int height) {
    // An empty picture tiles nothing. The loops step by the picture's size from the origin, and
    // the last row and column are clipped by the area's edge.
    if (picture.Empty()) return;
    ui::MemoryDC source(dc);
    ui::SelectGuard select(source.get(), picture.Handle());
    for (int y = 0; y < height; y += picture.Height())
        for (int x = 0; x < width; x += picture.Width())
            BitBlt(dc, x, y, picture.Width(), picture.Height(), source.get(), 0, 0, SRCCOPY);
}

}  // namespace

// Where and how large the caption is drawn.
struct TGradientLabel::Layout {
    // Top-left corner where the text pass with no offset is drawn, in control coordinates.
    int x = 0, y = 0;
    int width = 0, height = 0;  // the caption's extent (unrotated)
    // w0 adds a hundredth of the width plus 2 pixels; h0 adds 2 pixels.
    int w0 = 0, h0 = 0;         // with a little room around it
    // Enlarged by ShadowDepth for shadow and volumetric styles, and by 2 for the outline.
    // AdjustSize uses these as the control's size.
    int w = 0, h = 0;           // plus room for shadows and the outline
};

// Default size 100 x 16. Style, colour and illumination changes may change the size, so they go
// through PartChanged. A gradient change only recolours the letters, so it goes through
// RepaintText.
TGradientLabel::TGradientLabel(ui::TComponent* owner) : ui::TGraphicControl(owner) {
    SetBounds(Left(), Top(), 100, 16);
    auto changed = [this](ui::TObject*) { PartChanged(); };
    textStyles_.OnChange = changed;
    colors_.OnChange = changed;
    illumination_.OnChange = changed;
    gradient_.OnChange = [this](ui::TObject*) { RepaintText(); };
    RebuildDrawingFont();
}

// The hook is released first, so no focus message reaches this object while its members are being
// destroyed.
TGradientLabel::~TGradientLabel() { focusHook_.reset(); }

void TGradientLabel::SetAlignment(ui::TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    Invalidate();
}

void TGradientLabel::SetAutoSize(bool value) {
    if (autoSize_ == value) return;
    autoSize_ = value;
    AdjustSize();
}

void TGradientLabel::SetTransparent(bool value) {
    if (transparent_ == value) return;
    transparent_ = value;
    Invalidate();
}

void TGradientLabel::SetDirection(TglLabelDir value) {
    if (direction_ == value) return;
    direction_ = value;
    RebuildDrawingFont();
    AdjustSize();
    Invalidate();
}

void TGradientLabel::SetOptions(TglLabelOptions value) {
    // The flag is added before the equality test. Passing floTransparentFont alone to a label that
    // already has both flags is therefore a no-op.
    if (value & floTransparentFont) value |= floBufferedDraw;
    if (options_ == value) return;
    options_ = value;
    // The automatic shadow and highlight follow the parent's colour, or the label's own colour
    // when it has no parent.
    colors_.UpdateAutoColors(Parent() ? Parent()->Color() : Color());
    EnsureFocusHook();
    Invalidate();
}

void TGradientLabel::SetFocusControl(ui::TWinControl* control) {
    // The old control stops notifying this label, and its hook goes with it. EnsureFocusHook then
    // hooks the new control's window if the options ask for it.
    if (focusControl_ == control) return;
    if (focusControl_) focusControl_->RemoveFreeNotification(this);
    focusHook_.reset();
    focusControl_ = control;
    if (focusControl_) focusControl_->FreeNotification(this);
    EnsureFocusHook();
}

void TGradientLabel::SetTexture(const ui::TBitmap& picture) {
    texture_.Assign(picture);
    Invalidate();
}

void TGradientLabel::SetBackground(const ui::TBitmap& picture) {
    background_.Assign(picture);
    Invalidate();
}

void TGradientLabel::SetTextureImage(ui::TImage* image) { SetImageReference(textureImage_, image); }
void TGradientLabel::SetBackgroundImage(ui::TImage* image) { SetImageReference(backgroundImage_, image); }

void TGradientLabel::SetImageReference(ui::TImage*& field, ui::TImage* image) {
    if (field == image) return;
    // The same picture control may serve as texture and as background.
    const ui::TImage* other = &field == &textureImage_ ? backgroundImage_ : textureImage_;
    // The free notification is removed only when the other picture field does not point at the
    // same image. That field still needs to hear about the image's removal.
    if (field && field != other) field->RemoveFreeNotification(this);
    field = image;
    if (field) field->FreeNotification(this);
    Invalidate();
}

ui::TBitmap* TGradientLabel::PictureToUse(ui::TBitmap& own, ui::TImage*& image, ui::TBitmap& copy) {
    // Priority: the label's own bitmap, then the image control's graphic, copied into `copy` so
    // the result is always a TBitmap.
    if (!own.Empty()) return &own;
    if (!image) return nullptr;
    ui::TGraphic* graphic = image->Picture().Graphic();
    if (!graphic || graphic->Empty()) {
        // The reference is cleared, so later paints skip this image until it is set again.
        image = nullptr;
        return nullptr;
    }
    copy.Assign(*graphic);
    return &copy;
}

void TGradientLabel::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TGraphicControl::Notification(component, operation);
    // Only removals matter: each pointer that names the departing component is nulled, and a focus
    // control also loses its hook.
    if (operation != ui::opRemove) return;
    if (component == focusControl_) {
        focusHook_.reset();
        focusControl_ = nullptr;
    }
    if (component == textureImage_) textureImage_ = nullptr;
    if (component == backgroundImage_) backgroundImage_ = nullptr;
}

void TGradientLabel::PartChanged() {
    // Shared by all three parts that can change the size: auto colours first, then size, then a
    // full repaint.
    colors_.UpdateAutoColors(Parent() ? Parent()->Color() : Color());
    AdjustSize();
    Invalidate();
}

void TGradientLabel::FontChanged() {
    ui::TGraphicControl::FontChanged();
    RebuildDrawingFont();
    AdjustSize();
}

void TGradientLabel::TextChanged() {
    ui::TGraphicControl::TextChanged();
    AdjustSize();
    Invalidate();
}

void TGradientLabel::EnabledChanged() {
    ui::TGraphicControl::EnabledChanged();
    Invalidate();
}

void TGradientLabel::RebuildDrawingFont() {
    LOGFONTW font = Font().LogFont();
    // The weight comes only from the bold style, so any other weight in the LOGFONT becomes
    // normal. The escapement and orientation are both set so the glyphs turn with the baseline.
    font.lfWeight = Font().HasStyle(ui::fsBold) ? FW_BOLD : FW_NORMAL;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfEscapement = font.lfOrientation = escapementOf(direction_);
    // A face named "Default" is replaced with a concrete face before the font is created.
    if (std::wstring(font.lfFaceName) == L"Default") wcscpy(font.lfFaceName, L"MS Sans Serif");
    drawingFont_.reset(CreateFontIndirectW(&font));
}

SIZE TGradientLabel::MeasureCaption() const {
    // Measured on a screen DC with the rotated drawing font. The result is the unrotated extent,
    // which ComputeLayout turns into the layout.
    const std::wstring text = ui::widen(Caption());
    ui::WindowDC screen;
    ui::SelectGuard select(screen.get(), drawingFont_.get());
    SIZE extent{0, 0};
    GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    return extent;
}

TglTextStyle TGradientLabel::CurrentStyle() const {
    // Disabled takes precedence over active.
    if (!Enabled()) return textStyles_.Disabled();
    return active_ ? textStyles_.Active() : textStyles_.Passive();
}

TGradientLabel::Layout TGradientLabel::ComputeLayout(SIZE extent) const {
    Layout l;
    l.width = extent.cx;
    l.height = extent.cy;
    // Example: a 250 x 13 extent gives w0 = 250 + 2 + 2 = 254 and h0 = 15. With the shadow style,
    // depth 2 and the outline, w = 258 and h = 19.
    l.w0 = l.width + l.width / 100 + 2;
    l.h0 = l.height + 2;
    l.w = l.w0;
    l.h = l.h0;
    const TglTextStyle style = CurrentStyle();
    if (style == fstShadow || style == fstVolumetric) {
        l.w += illumination_.ShadowDepth();
        l.h += illumination_.ShadowDepth();
    }
    if (options_ & floDelineatedText) {
        l.w += 2;
        l.h += 2;
    }
    const int lw = Width(), lh = Height();
    const bool left = alignment_ == ui::taLeftJustify, right = alignment_ == ui::taRightJustify;
    switch (direction_) {
        case fldLeftRight:
            // Example: a label 100 wide with l.w 60, centred, gives x = (100 - 60) / 2 = 20.
            // Right-justified gives x = 40.
            l.x = left ? 0 : right ? lw - l.w : (lw - l.w) / 2;
            l.y = 0;
            break;
        case fldRightLeft:
            // Upside-down text is anchored at its far end, so x is the right edge of the caption
            // and y is l.h0, below it.
            l.x = left ? lw - (l.w - l.w0) - 2 : right ? l.w0 : (lw + l.w) / 2;
            l.y = l.h0;
            break;
        case fldUpDown:
            // Rotated text extends along y. Here l.w measures the vertical run and l.h0 is the
            // horizontal offset of the baseline.
            l.x = l.h0;
            l.y = left ? 1 : right ? lh - l.w : (lh - l.w) / 2;
            break;
        case fldDownUp:
            l.x = 0;
            l.y = left ? lh - (l.h - l.h0) - 2 : right ? l.w0 - 4 : (lh + l.w0 - (l.h - l.h0)) / 2;
            break;
    }
    return l;
}

void TGradientLabel::AdjustSize() {
    // No resize when auto size is off, when alignment controls the bounds, or when there is no
    // caption, which measures as zero.
    if (!autoSize_ || Align() != ui::alNone || Caption().empty()) return;
    const Layout l = ComputeLayout(MeasureCaption());
    if (vertical(direction_))
        SetBounds(Left(), Top(), l.h, l.w);
    else
        SetBounds(Left(), Top(), l.w, l.h);
}

// --- active state ---

void TGradientLabel::SetActiveState(bool active) {
    if (active_ == active) return;
    // The style is taken before active_ flips, so a change between the active and passive styles
    // can be detected.
    const TglTextStyle before = CurrentStyle();
    active_ = active;
    const bool backgroundDiffers = !transparent_ && colors_.Background() != colors_.BackgroundActive();
    // A new style or background needs a full repaint. In buffered mode Update paints it at once
    // rather than waiting for the next paint cycle.
    if (before != CurrentStyle() || backgroundDiffers) {
        Invalidate();
        if (options_ & floBufferedDraw) Update();
    } else if ((options_ & floDelineatedText) && colors_.Delineate() != colors_.DelineateActive()) {
        Invalidate();
    } else if (colors_.Text() != colors_.TextActive()) {
        RepaintText();
    }
}

void TGradientLabel::MouseEnter() {
    // heldActive_ is set while the focus control has focus. The pointer then neither activates nor
    // deactivates the label.
    if (Enabled() && !(options_ & floIgnoreMouse) && !heldActive_) {
        SetActiveState(true);
        if (focusMethod_ == fcmOnMouseEnter) FocusTheControl();
    }
    ui::TGraphicControl::MouseEnter();
}

void TGradientLabel::MouseLeave() {
    if (Enabled() && !(options_ & floIgnoreMouse) && !heldActive_) SetActiveState(false);
    ui::TGraphicControl::MouseLeave();
}

void TGradientLabel::MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    ui::TGraphicControl::MouseDown(button, shift, x, y);
    if (button == ui::mbLeft && Enabled() && focusMethod_ == fcmOnMouseDown) FocusTheControl();
}

void TGradientLabel::MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    ui::TGraphicControl::MouseUp(button, shift, x, y);
    if (button == ui::mbLeft && Enabled() && focusMethod_ == fcmOnMouseUp) FocusTheControl();
}

void TGradientLabel::FocusTheControl() {
    if (focusControl_ && focusControl_->CanFocus()) focusControl_->SetFocus();
}

void TGradientLabel::EnsureFocusHook() {
    // With the option off or no focus control, any hook is dropped.
    if (!(options_ & floActiveWhileControlFocused) || !focusControl_) {
        focusHook_.reset();
        return;
    }
    // Without a window yet, nothing is hooked now. The next call, at the latest the next Paint,
    // tries again.
    if (!focusControl_->HandleAllocated()) return;
    const HWND window = focusControl_->Handle();
    // The existing hook is kept only when it is fresh and on the control's current window.
    // Otherwise it is replaced.
    if (focusHook_ && !focusHookStale_ && focusHook_->Window() == window) return;
    focusHookStale_ = false;
    focusHook_ = std::make_unique<ui::TWindowHook>(window, [this](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
        switch (message) {
            case WM_SETFOCUS:
                // heldActive_ is set after activation, so the pointer leaving while focus stays
                // does not deactivate the label.
                heldActive_ = false;
                SetActiveState(true);
                heldActive_ = true;
                break;
            case WM_KILLFOCUS:
                heldActive_ = false;
                SetActiveState(false);
                break;
            case WM_DESTROY:
                // A new window for the control gets the hook at the next paint.
                focusHookStale_ = true;
                break;
        }
        // Returns false for every message, so the hook itself never supplies the result.
        return false;
    });
}

// --- painting ---

void TGradientLabel::Paint() {
    if (Caption().empty()) return;
    // The focus hook and the size are checked at each paint, so a recreated focus-control window
    // or a pending resize is picked up here.
    EnsureFocusHook();
    AdjustSize();
    HDC target = Canvas().Handle();
    const int w = Width(), h = Height();
    if (options_ & (floBufferedDraw | floTransparentFont)) {
        buffer_.SetSize(w, h);
        // A zero-sized control yields an empty buffer, and nothing is drawn.
        if (buffer_.Empty()) return;
        HDC buffer = buffer_.Canvas().Handle();
        // What lies under the label (the parent and the siblings below it)
        // is already on the target: start from it.
        BitBlt(buffer, 0, 0, w, h, target, 0, 0, SRCCOPY);
        // The surface under the label is copied into the buffer first, so transparent areas and
        // the transparent-font mask see what lies beneath.
        PaintOnSurface(buffer, false);
        BitBlt(target, 0, 0, w, h, buffer, 0, 0, SRCCOPY);
    } else {
        PaintOnSurface(target, false);
    }
}

void TGradientLabel::RepaintText() {
    // Letters filled with a texture come from the mask, which only a whole
    // paint draws: a textured label repaints whole.
    const bool direct = !(options_ & (floBufferedDraw | floTransparentFont)) && background_.Empty() &&
                        !backgroundImage_ && texture_.Empty() && !textureImage_ && Parent() &&
                        Parent()->HandleAllocated() && Showing() && !Caption().empty();
    // Any condition that needs the mask, buffering or a picture falls back to a full invalidate.
    if (!direct) {
        Invalidate();
        return;
    }
    ui::WindowDC dc(Parent()->Handle());
    const int saved = SaveDC(dc.get());
    // Draws on the parent's DC with the origin moved to the label's corner and clipped to its
    // bounds. SaveDC and RestoreDC undo both.
    SetViewportOrgEx(dc.get(), Left(), Top(), nullptr);
    IntersectClipRect(dc.get(), 0, 0, Width(), Height());
    // textOnly skips the background and the effect layers, so only the main caption pass is
    // redrawn over what is already on screen.
    PaintOnSurface(dc.get(), true);
    RestoreDC(dc.get(), saved);
}

void TGradientLabel::PaintOnSurface(HDC dc, bool textOnly) {
    // The layout is recomputed for every surface, so the drawing follows the current size,
    // alignment and style.
    const Layout layout = ComputeLayout(MeasureCaption());
    const TglTextStyle style = CurrentStyle();
    ui::TColor outline = colors_.Delineate(), text = colors_.Text();
    if (!Enabled())
        text = colors_.TextDisabled();
    else if (active_) {
        outline = colors_.DelineateActive();
        text = colors_.TextActive();
    }
    const RECT client{0, 0, Width(), Height()};
    if (!textOnly) {
        if (!transparent_) {
            ui::UniqueBrush fill(
                CreateSolidBrush(ui::ColorToRGB(active_ ? colors_.BackgroundActive() : colors_.Background())));
            FillRect(dc, &client, fill.get());
        }
        if (ui::TBitmap* picture = PictureToUse(background_, backgroundImage_, backgroundCopy_))
            tile(dc, *picture, client.right, client.bottom);
    }
    // The gradient is suppressed while active if the active text colour differs from the passive
    // one, so the colour change stays visible.
    const bool gradient = gradient_.Active() && Enabled() && !(active_ && colors_.TextActive() != colors_.Text());

    ui::TBitmap* texture = PictureToUse(texture_, textureImage_, textureCopy_);
    const bool masked = texture || (options_ & floTransparentFont);
    bool maskReady = false;
    if (masked && !textOnly) {
        DrawMask(dc, layout, style, texture, maskReady);
        // The letters are drawn black, so ORing the mask on afterwards leaves exactly the mask's
        // contents inside them.
        text = ui::clBlack;
    }
    DrawText3D(dc, layout, style, text, outline, gradient, textOnly);
    // The pushed style has no black main pass, so the mask is not ORed on.
    if (maskReady && style != fstPushed) {
        HDC mask = mask_.Canvas().Handle();
        // SRCPAINT ORs the mask on: black outside the letters leaves the surface as it is, and the
        // filled letters replace the black text.
        BitBlt(dc, 0, 0, client.right, client.bottom, mask, 0, 0, SRCPAINT);
    }
}

// The letters in white on black, then filled with what should show inside
// them: the texture, or (transparent font) what lies under the label.
void TGradientLabel::DrawMask(HDC surface, const Layout& layout, TglTextStyle style, ui::TBitmap* texture,
                              bool& maskReady) {
    const int w = Width(), h = Height();
    mask_.SetSize(w, h);
    if (mask_.Empty()) return;
    HDC mask = mask_.Canvas().Handle();
    PatBlt(mask, 0, 0, w, h, BLACKNESS);
    // The offset equals where the main pass lands. Examples: plain and undelineated gives 0;
    // raised and delineated gives 2, which is k = 1 plus the outline's 1.
    const int g = (options_ & floDelineatedText) ? 4 : 2;
    const bool plain = style == fstNone || style == fstShadow;
    const int offset = plain ? g / 2 - 1 : g / 2;
    TextAt(mask, layout.x + offset, layout.y + offset, ui::clWhite);
    if ((options_ & floTransparentFont) || !texture) {
        // ANDing keeps the surface's pixels only under the white letters. Here the surface is the
        // background just drawn, or the buffered copy of what lies beneath.
        BitBlt(mask, 0, 0, w, h, surface, 0, 0, SRCAND);
    } else {
        // The texture is first tiled onto a full-size bitmap, so the AND fills every letter,
        // wherever it falls.
        ui::TBitmap tiles(w, h);
        HDC tilesDc = tiles.Canvas().Handle();
        tile(tilesDc, *texture, w, h);
        BitBlt(mask, 0, 0, w, h, tilesDc, 0, 0, SRCAND);
    }
    maskReady = true;
}

void TGradientLabel::TextAt(HDC dc, int x, int y, ui::TColor color) {
    const std::wstring text = ui::widen(Caption());
    ui::SelectGuard select(dc, drawingFont_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ui::ColorToRGB(color));
    const RECT client{0, 0, Width(), Height()};
    // ETO_CLIPPED with the client rectangle keeps offset copies from drawing outside the control.
    ExtTextOutW(dc, x, y, ETO_CLIPPED, &client, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

void TGradientLabel::DrawText3D(HDC dc, const Layout& layout, TglTextStyle style, ui::TColor text, ui::TColor outline,
                                bool gradient, bool textOnly) {
    const int x = layout.x, y = layout.y;
    int g = (options_ & floDelineatedText) ? 4 : 2;
    // Raised, recessed and pushed use a 1-pixel offset (2 when delineated). None and shadow reduce
    // it to 0 (1 when delineated).
    if (style == fstNone || style == fstShadow) g = g / 2 - 1;
    const int depth = illumination_.ShadowDepth();
    // A text-only repaint draws only the main pass, except for the pushed style, whose caption
    // consists of the effect layers.
    const bool layers = !textOnly || style == fstPushed;
    int k = 0;
    switch (style) {
        case fstNone:
            break;
        case fstRaised:
            if (layers) {
                TextAt(dc, x, y, colors_.Highlight());
                TextAt(dc, x + g, y + g, colors_.Shadow());
            }
            // The main text moves one pixel down-right, between the two offset layers.
            k = 1;
            break;
        case fstRecessed:
            if (layers) {
                TextAt(dc, x, y, colors_.Shadow());
                TextAt(dc, x + g, y + g, colors_.Highlight());
            }
            k = 1;
            break;
        case fstPushed:
            TextAt(dc, x + 1, y + 1, colors_.Highlight());
            TextAt(dc, x, y, colors_.Shadow());
            return;  // the shadow is the caption: no pass in the text colour
        case fstShadow:
            // The shadow falls at ShadowDepth beyond the base offset. Example: delineated, depth 2
            // gives x + 1 + 2.
            if (layers) TextAt(dc, x + g + depth, y + g + depth, colors_.Shadow());
            break;
        case fstVolumetric:
            if (layers)
                for (int i = 1; i <= depth; ++i) TextAt(dc, x + i, y + i, colors_.Shadow());
            break;
    }
    DrawMainText(dc, x + k, y + k, text, outline, gradient, textOnly);
}

void TGradientLabel::DrawMainText(HDC dc, int x, int y, ui::TColor text, ui::TColor outline, bool gradient,
                                  bool textOnly) {
    // The outline is made from four copies at the corners of a 2-pixel square. The main text then
    // sits at its centre, one pixel in.
    if (options_ & floDelineatedText) {
        if (!textOnly) {
            TextAt(dc, x, y, outline);
            TextAt(dc, x + 2, y + 2, outline);
            TextAt(dc, x, y + 2, outline);
            TextAt(dc, x + 2, y, outline);
        }
        ++x;
        ++y;
    }
    // Gradient text needs at least 16 bits per pixel. On fewer colours the plain text colour is
    // used.
    if (gradient && GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) >= 16)
        DrawGradientText(dc, x, y);
    else
        TextAt(dc, x, y, text);
}

void TGradientLabel::DrawGradientText(HDC dc, int x, int y) {
    // fgdVertical varies along x, one column per strip. Every other orientation varies along y,
    // one row per strip.
    const bool columns = gradient_.Orientation() == fgdVertical;
    const int span = columns ? Width() : Height();
    // Example: height 16 at 100 percent gives 16 * 100 / 100 + 0.5 = 16.5, which truncates to 16,
    // plus 1 makes 17 strips (rows 0 to 16). At 50 percent, rows 0 to 8 are drawn.
    const int strips = static_cast<int>(span * gradient_.PercentFilling() / 100.0 + 0.5) + 1;
    for (int i = 0; i < strips; ++i) {
        // Each strip draws the whole caption clipped to a one-pixel line. SaveDC and RestoreDC
        // drop the clip before the next strip.
        const int saved = SaveDC(dc);
        if (columns)
            IntersectClipRect(dc, i, 0, i + 1, Height());
        else
            IntersectClipRect(dc, 0, i, Width(), i + 1);
        TextAt(dc, x, y, gradient_.StripColor(i, span));
        RestoreDC(dc, saved);
    }
}

}  // namespace vorn
