// JPEG encoding through libjpeg's compression interface.
#pragma once

#include "image.h"

#include <cstdint>
#include <vector>

struct JpegSettings {
    int quality = 88;
    bool progressive = false;  // several scans, coarse to fine, as web pictures often are
};

// Encodes the picture as a baseline (or progressive) JFIF file held in memory.
std::vector<uint8_t> encodeJpeg(const Image& image, const JpegSettings& settings);
