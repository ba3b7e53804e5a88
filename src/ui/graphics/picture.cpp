/*
 * Chooses, copies and owns the graphic inside a TPicture. The file's extension picks a new, empty
 * graphic class. That graphic gets the display box and loads the file, and it is adopted only
 * after the load succeeds, so a failing load throws before the picture changes. Copies are made by
 * testing the source against the four graphic classes and assigning into a new object of the
 * matching class. Adopt points the graphic's OnChange at the picture's Changed, so a change inside
 * the graphic is reported as a change of the picture.
 */
#include "ui/graphics/picture.h"

#include <typeinfo>

#include "ui/core/object.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/icon.h"
#include "ui/graphics/jpeg_image.h"
#include "ui/graphics/metafile.h"

namespace ui {

namespace {

// Only ASCII letters are raised, so the extension comparison does not depend on the locale.
std::string asciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

}  // namespace

std::string PictureFileExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t separator = path.find_last_of("\\/:");
    // A dot before the last separator belongs to a folder name: "C:\a.b\file" gives "", while
    // "file.tar.gz" gives "gz".
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return "";
    return path.substr(dot + 1);
}

std::unique_ptr<TGraphic> NewGraphicForFile(const std::string& path) {
    const std::string extension = PictureFileExtension(path);
    const std::string upper = asciiUpper(extension);
    if (upper == "BMP") return std::make_unique<TBitmap>();
    if (upper == "ICO") return std::make_unique<TIcon>();
    if (upper == "WMF" || upper == "EMF") return std::make_unique<TMetafile>();
    if (upper == "JPG" || upper == "JPEG") return std::make_unique<TJPEGImage>();
    throw Exception(Format("Unknown picture file extension (.%s)", extension.c_str()));
}

std::unique_ptr<TGraphic> CopyGraphic(const TGraphic& graphic) {
    std::unique_ptr<TGraphic> copy;
    // The tests run in this order, so an object of a class derived from one of the four is copied
    // as that base class.
    if (dynamic_cast<const TBitmap*>(&graphic))
        copy = std::make_unique<TBitmap>();
    else if (dynamic_cast<const TIcon*>(&graphic))
        copy = std::make_unique<TIcon>();
    else if (dynamic_cast<const TMetafile*>(&graphic))
        copy = std::make_unique<TMetafile>();
    else if (dynamic_cast<const TJPEGImage*>(&graphic))
        copy = std::make_unique<TJPEGImage>();
    else
        throw Exception(Format("Cannot copy a %s", typeid(graphic).name()));
    copy->Assign(graphic);
    return copy;
}

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Adopt(std::unique_ptr<TGraphic> graphic) {
    // The handler captures this; it lives as long as the graphic, which the picture owns.
    if (graphic) graphic->OnChange = [this](TObject*) { Changed(); };
    graphic_ = std::move(graphic);
    Changed();
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) { Adopt(std::move(graphic)); }

void TPicture::Assign(const TPersistent& source) {
    if (&source == this) return;
    if (const auto* picture = dynamic_cast<const TPicture*>(&source)) {
        // An empty source picture leaves this picture empty too.
        Adopt(picture->graphic_ ? CopyGraphic(*picture->graphic_) : nullptr);
        return;
    }
    if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
        Adopt(CopyGraphic(*graphic));
        return;
    }
    TPersistent::Assign(source);
}

void TPicture::LoadFromFile(const std::string& path) {
    std::unique_ptr<TGraphic> graphic = NewGraphicForFile(path);
    // The box is set before LoadFromFile so that the graphic can use it while it decodes.
    graphic->SetDisplayBox(boxWidth_, boxHeight_);
    graphic->LoadFromFile(path);
    Adopt(std::move(graphic));
}

void TPicture::SetDisplayBox(int width, int height) {
    boxWidth_ = width;
    boxHeight_ = height;
}

}  // namespace ui
