#pragma once
// TImage: a windowless control showing a picture (bitmap, icon, metafile or
// JPEG), at its own size or stretched to the control, optionally keeping
// its proportions and centred. It tells its picture the size of the box it
// will be shown in before a file loads, so a large JPEG is decoded to about
// that size instead of every pixel.
#include <windows.h>

#include <memory>

#include "ui/controls/win_control.h"
#include "ui/graphics/picture.h"

namespace ui {

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;

    // Load a file with Picture().LoadFromFile(path); any change of the
    // picture repaints the control.
    TPicture& Picture() { return *picture_; }
    const TPicture& Picture() const { return *picture_; }
    void SetPicture(const TPicture& picture) { picture_->Assign(picture); }

    // Stretch: the picture fills the control. Proportional: it keeps its
    // proportions, shrunk to fit when larger than the control (and enlarged
    // to fit when also stretched). Center: it sits in the middle (else at
    // the top-left corner).
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool value);
    bool Center() const { return center_; }
    void SetCenter(bool value);
    // The picture's transparent parts let the parent show through.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    // The control takes the picture's size.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);

    // Where the picture is drawn, in client coordinates.
    RECT DestRect() const;
    // The placement rule: a picture of `picture` pixels in a box of `box`.
    static RECT PlacePicture(SIZE picture, SIZE box, bool stretch, bool proportional, bool center);

protected:
    void Paint() override;
    void Resize() override;

private:
    void PictureChanged();
    void UpdateDisplayBox();
    void AdjustSize();

    std::unique_ptr<TPicture> picture_;
    bool stretch_ = false;
    bool proportional_ = false;
    bool center_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
};

}  // namespace ui
