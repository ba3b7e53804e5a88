#pragma once
// An icon: a picture with its own transparency mask, loaded from an .ico file
// or a module's resources, drawn at any size.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/graphics/graphic.h"

namespace ui {

class TIcon : public TGraphic {
public:
    TIcon();
    ~TIcon() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Empty() const override { return icon_ == nullptr; }

    // The icon (null while empty); the TIcon keeps owning it.
    HICON Handle() const { return icon_; }
    // Takes over an icon, which the TIcon then destroys; null empties it.
    void SetHandle(HICON icon);
    // Gives the icon up to the caller, leaving the TIcon empty.
    HICON ReleaseHandle();

    // Stretches the icon into `rect` through its mask.
    void Draw(TCanvas& canvas, const RECT& rect) override;

    // An .ico file holds several images; the one taken is the smallest that
    // covers the display box (SetDisplayBox), else the largest, and of equal
    // sizes the one with the most colours.
    void LoadFromFile(const std::string& path) override;
    void LoadFromStream(const std::vector<uint8_t>& stream);
    // An .ico file: the one the icon was loaded from, or one made from the
    // icon's bitmaps.
    void SaveToStream(std::vector<uint8_t>& stream) const override;

    // An icon resource (RT_GROUP_ICON) of the module, or with a null module a
    // system icon (IDI_APPLICATION and the like), at `size` x `size` pixels,
    // or the system's icon size when `size` is 0.
    void LoadFromResourceName(HINSTANCE instance, const std::string& name, int size = 0);
    void LoadFromResourceID(HINSTANCE instance, int id, int size = 0);

    // A copy of another icon.
    void Assign(const TPersistent& source) override;

private:
    void Load(const wchar_t* name, HINSTANCE instance, int size, const std::string& description);
    void Take(HICON icon, std::vector<uint8_t> fileBytes);

    HICON icon_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    // The .ico file the icon came from, kept for saving.
    std::vector<uint8_t> fileBytes_;
};

}  // namespace ui
