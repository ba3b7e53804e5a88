#pragma once
#include <string>
#include <vector>

#include "text_art.h"

// A 24-bit BMP file; transparent pixels are written in `transparentColour`
// (0xRRGGBB), which the program then treats as the key colour.
void writeBmp(const std::string& path, const ArtImage& image, uint32_t transparentColour);

// An icon file with one 32-bit image (with alpha and mask) per art image.
void writeIco(const std::string& path, const std::vector<ArtImage>& images);
