#include "ui/stdctrls/image.h"

#include <algorithm>
#include <cstdint>

#include "ui/graphics/canvas.h"

namespace ui {

namespace {

// a * b / c rounded to the nearest whole number, without overflow.
int scaled(int a, int b, int c) {
    return static_cast<int>((int64_t{a} * b * 2 + c) / (int64_t{c} * 2));
}

}  // namespace

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
    SetBounds(0, 0, 105, 105);
    picture_->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() { picture_->OnChange = nullptr; }

RECT TImage::PlacePicture(SIZE picture, SIZE box, bool stretch, bool proportional, bool center) {
    if (picture.cx <= 0 || picture.cy <= 0) return {0, 0, 0, 0};
    int width = picture.cx;
    int height = picture.cy;
    const bool tooLarge = width > box.cx || height > box.cy;
    if (proportional && (stretch || tooLarge)) {
        // The largest size of the picture's proportions that fits the box:
        // the side that meets the box first decides.
        if (int64_t{width} * box.cy >= int64_t{height} * box.cx) {
            height = scaled(height, box.cx, width);
            width = box.cx;
        } else {
            width = scaled(width, box.cy, height);
            height = box.cy;
        }
    } else if (stretch) {
        width = box.cx;
        height = box.cy;
    }
    RECT place{0, 0, width, height};
    if (center) OffsetRect(&place, (box.cx - width) / 2, (box.cy - height) / 2);
    return place;
}

RECT TImage::DestRect() const {
    return PlacePicture({picture_->Width(), picture_->Height()}, {Width(), Height()}, stretch_, proportional_,
                        center_);
}

void TImage::UpdateDisplayBox() {
    // A picture shown at its own size needs all its pixels; a scaled one
    // only as many as the control has.
    if (stretch_ || proportional_)
        picture_->SetDisplayBox(Width(), Height());
    else
        picture_->SetDisplayBox(0, 0);
}

void TImage::AdjustSize() {
    if (autoSize_ && !picture_->Empty()) SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
}

void TImage::PictureChanged() {
    if (TGraphic* graphic = picture_->Graphic(); graphic && graphic->Transparent() != transparent_) {
        // Reported again as a change of the picture, which lands here.
        graphic->SetTransparent(transparent_);
        return;
    }
    AdjustSize();
    Invalidate();
}

void TImage::SetStretch(bool value) {
    if (stretch_ == value) return;
    stretch_ = value;
    UpdateDisplayBox();
    Invalidate();
}

void TImage::SetProportional(bool value) {
    if (proportional_ == value) return;
    proportional_ = value;
    UpdateDisplayBox();
    Invalidate();
}

void TImage::SetCenter(bool value) {
    if (center_ == value) return;
    center_ = value;
    Invalidate();
}

void TImage::SetTransparent(bool value) {
    if (transparent_ == value) return;
    transparent_ = value;
    if (TGraphic* graphic = picture_->Graphic())
        graphic->SetTransparent(value);
    else
        Invalidate();
}

void TImage::SetAutoSize(bool value) {
    if (autoSize_ == value) return;
    autoSize_ = value;
    AdjustSize();
}

void TImage::Resize() {
    UpdateDisplayBox();
    TGraphicControl::Resize();
}

void TImage::Paint() {
    TGraphic* graphic = picture_->Graphic();
    if (!graphic || graphic->Empty()) return;
    Canvas().StretchDraw(DestRect(), *graphic);
}

}  // namespace ui
