/*
 * Box-filter resampling of 24-bit bitmaps in two separable passes. For each target pixel along one
 * axis, spans works out the first source pixel it covers and the share each covered source pixel
 * takes. resampleArea uses the column spans to narrow every source row into floats. It then uses
 * the row spans to mix those float rows into the target, rounding and clamping the results to
 * bytes. Both passes read and write three bytes per pixel.
 */
#include "ui/graphics/resample.h"

#include <algorithm>
#include <vector>

#include "ui/graphics/bitmap.h"

namespace ui {

namespace {

// The source pixels one target pixel covers along an axis, each with the
// share of the target pixel it fills (the shares add up to 1).
struct Span {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Span> spans(int sourceLength, int targetLength) {
    std::vector<Span> result(static_cast<size_t>(targetLength));
    // Scaling 5 to 2 gives a scale of 2.5: target pixel 0 covers [0,2.5) with weights 0.4, 0.4 and
    // 0.2, and pixel 1 covers [2.5,5) starting at source pixel 2 with weights 0.2, 0.4 and 0.4.
    const double scale = static_cast<double>(sourceLength) / targetLength;
    for (int i = 0; i < targetLength; ++i) {
        const double start = i * scale;
        const double end = (i + 1) * scale;
        Span& span = result[static_cast<size_t>(i)];
        // The clamp keeps first inside the source when start reaches sourceLength through
        // rounding.
        span.first = std::min(static_cast<int>(start), sourceLength - 1);
        for (int j = span.first; j < sourceLength && j < end; ++j) {
            const double overlap = std::min<double>(end, j + 1) - std::max<double>(start, j);
            if (overlap > 0) span.weights.push_back(static_cast<float>(overlap / scale));
        }
        // When enlarging, a target pixel lies inside one source pixel: 2 to 5 gives a scale of
        // 0.4, and target pixel 1 covers [0.4,0.8) of source pixel 0, an overlap of 0.4 over the
        // scale of 0.4, which is weight 1. The fallback gives weight 1 to a span that rounding
        // left with no positive overlap.
        if (span.weights.empty()) span.weights.push_back(1.0f);
    }
    return result;
}

}  // namespace

void resampleArea(const TBitmap& source, TBitmap& target) {
    if (source.Empty() || target.Empty()) return;
    const int sourceWidth = source.Width(), sourceHeight = source.Height();
    const int width = target.Width(), height = target.Height();
    const std::vector<Span> columns = spans(sourceWidth, width);
    const std::vector<Span> rows = spans(sourceHeight, height);

    // Horizontal pass into floating-point rows, then the vertical pass.
    std::vector<float> narrowed(static_cast<size_t>(width) * 3 * static_cast<size_t>(sourceHeight));
    // narrowed holds sourceHeight rows, each of width pixels with three floats per pixel, so the
    // vertical pass can address a row as span.first + k.
    for (int y = 0; y < sourceHeight; ++y) {
        const uint8_t* in = source.ScanLine(y);
        float* out = narrowed.data() + static_cast<size_t>(y) * 3 * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            const Span& span = columns[static_cast<size_t>(x)];
            float sum[3] = {0, 0, 0};
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const uint8_t* pixel = in + 3 * (span.first + static_cast<int>(k));
                for (int c = 0; c < 3; ++c) sum[c] += span.weights[k] * pixel[c];
            }
            std::copy(sum, sum + 3, out + 3 * x);
        }
    }
    const size_t rowFloats = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        const Span& span = rows[static_cast<size_t>(y)];
        uint8_t* out = target.ScanLine(y);
        for (size_t i = 0; i < rowFloats; ++i) {
            float sum = 0;
            for (size_t k = 0; k < span.weights.size(); ++k)
                sum += span.weights[k] * narrowed[(static_cast<size_t>(span.first) + k) * rowFloats + i];
            // Adding 0.5 rounds to the nearest value, and the clamp keeps float error from
            // wrapping: 255.4 becomes 255.9, is clamped to 255 and stays 255.
            out[i] = static_cast<uint8_t>(std::clamp(sum + 0.5f, 0.0f, 255.0f));
        }
    }
    // The pixels were written through ScanLine, so the bitmap is told of the change afterwards.
    target.Modified();
}

}  // namespace ui
