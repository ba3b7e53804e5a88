#pragma once
// A picture of some kind (bitmap, icon, metafile, JPEG) that can be drawn on a
// canvas, loaded from a file, and told how large a box it will be shown in.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/persistent.h"

namespace ui {

class TCanvas;

class TGraphic : public TPersistent {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const = 0;

    // Draws the picture stretched into `rect` of the canvas.
    virtual void Draw(TCanvas& canvas, const RECT& rect) = 0;

    // Replaces the picture with the file's; throws ui::Exception with a clear
    // text when the file can't be read or isn't of this kind.
    virtual void LoadFromFile(const std::string& path) = 0;

    // Writes the picture in its file format; the base can't.
    virtual void SaveToStream(std::vector<uint8_t>& stream) const;

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);

    // The size of the box the picture will be shown in, when known (0 x 0
    // when not). Decoders may use it to decode no more pixels than the box
    // needs. Set before loading.
    void SetDisplayBox(int width, int height) {
        boxWidth_ = width;
        boxHeight_ = height;
    }
    int DisplayBoxWidth() const { return boxWidth_; }
    int DisplayBoxHeight() const { return boxHeight_; }

private:
    bool transparent_ = false;
    int boxWidth_ = 0;
    int boxHeight_ = 0;
};

}  // namespace ui
