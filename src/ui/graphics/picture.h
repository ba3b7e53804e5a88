#pragma once
// A picture of whichever kind a file holds: it owns one TGraphic (a bitmap,
// icon, metafile or JPEG picture) and chooses its class by the file's
// extension when loading. Changes of the picture, or of the graphic inside
// it, are reported through OnChange.
#include <memory>
#include <string>

#include "ui/core/persistent.h"
#include "ui/graphics/graphic.h"

namespace ui {

class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;

    // The graphic, or null while the picture is empty.
    TGraphic* Graphic() const { return graphic_.get(); }
    // Takes the graphic (null empties the picture).
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // From another picture or from a graphic: a copy of its graphic.
    void Assign(const TPersistent& source) override;

    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }
    bool Empty() const { return !graphic_ || graphic_->Empty(); }

    // Loads the file (a UTF-8 path) into a new graphic of the class its
    // extension names, compared without regard to case: "bmp", "ico",
    // "wmf" and "emf", "jpg" and "jpeg". Any other extension fails with
    // "Unknown picture file extension (.ext)". A failed load leaves the
    // picture as it was.
    void LoadFromFile(const std::string& path);

    // The box the picture will be shown in, handed to each graphic before it
    // loads (a JPEG picture then decodes no more pixels than the box needs);
    // 0 x 0 when unknown.
    void SetDisplayBox(int width, int height);
    int DisplayBoxWidth() const { return boxWidth_; }
    int DisplayBoxHeight() const { return boxHeight_; }

private:
    void Adopt(std::unique_ptr<TGraphic> graphic);

    std::unique_ptr<TGraphic> graphic_;
    int boxWidth_ = 0;
    int boxHeight_ = 0;
};

// The extension of a file name as written, without the dot ("" for none).
std::string PictureFileExtension(const std::string& path);

// A new, empty graphic of the class the file's extension names; throws
// "Unknown picture file extension (.ext)" for any other extension.
std::unique_ptr<TGraphic> NewGraphicForFile(const std::string& path);

// A copy of the graphic, of the same class.
std::unique_ptr<TGraphic> CopyGraphic(const TGraphic& graphic);

}  // namespace ui
