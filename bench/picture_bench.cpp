// Preview loading against two baselines measured in the same run:
//   (a) our preview: a 6000 x 4000 photo loaded into a 190 x 127 box;
//   (b) libjpeg-turbo alone decoding the same file at the scale (a) chose,
//       rows read into a plain buffer, nothing else (through libjpeg's stdio
//       source, and again from the whole file in memory);
//   (c) the plain way: the whole photo decoded into a bitmap, then stretched
//       into the box.
// Goals: a/b at most 1.2 (our work around libjpeg costs little), c/a at least
// 3 (decoding for the box pays).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// After <cstdio>: jpeglib.h needs FILE and size_t.
#include <jpeglib.h>

#include "ui/core/text.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/jpeg_image.h"
#include "ui/graphics/jpeg_writer.h"

namespace {

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;
constexpr int kBoxWidth = 190;
constexpr int kBoxHeight = 127;

// A photo file in a temporary folder, both removed at the end.
class TempPhoto {
public:
    TempPhoto(const std::vector<uint8_t>& bytes, const std::wstring& name) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"vorn-picture-bench-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder_.c_str(), nullptr);
        path_ = folder_ + L"\\" + name;
        FILE* file = _wfopen(path_.c_str(), L"wb");
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            std::fprintf(stderr, "can't write %s\n", ui::narrow(path_).c_str());
            std::exit(1);
        }
        std::fclose(file);
    }
    ~TempPhoto() {
        DeleteFileW(path_.c_str());
        RemoveDirectoryW(folder_.c_str());
    }
    TempPhoto(const TempPhoto&) = delete;
    TempPhoto& operator=(const TempPhoto&) = delete;

    const std::wstring& path() const { return path_; }

private:
    std::wstring folder_, path_;
};

// Smooth random texture: random values on a grid of `cell` pixels,
// interpolated between the grid points; -128..127.
class ValueNoise {
public:
    ValueNoise(int cell, uint32_t seed)
        : cell_(cell), columns_(kPhotoWidth / cell + 2), values_(size_t(columns_) * size_t(kPhotoHeight / cell + 2)) {
        for (int& value : values_) {
            seed = seed * 1664525u + 1013904223u;
            value = int(seed >> 24) - 128;
        }
    }
    int at(int x, int y) const {
        const int gx = x / cell_, gy = y / cell_, fx = x % cell_, fy = y % cell_;
        const int* top = &values_[size_t(gy) * size_t(columns_) + size_t(gx)];
        const int* bottom = top + columns_;
        const int upper = top[0] * (cell_ - fx) + top[1] * fx;
        const int lower = bottom[0] * (cell_ - fx) + bottom[1] * fx;
        return (upper * (cell_ - fy) + lower * fy) / (cell_ * cell_);
    }

private:
    int cell_, columns_;
    std::vector<int> values_;
};

// Something that compresses like a photograph: a sky with soft clouds over a
// hilly, textured ground, a scatter of sharp-edged textured objects, and a
// little sensor noise.
std::vector<uint8_t> makePhoto(bool progressive) {
    struct Disc {
        int x, y, r;
        int colour[3];
    };
    uint32_t seed = 12345;
    auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    std::vector<Disc> discs;
    for (int i = 0; i < 60; ++i)
        discs.push_back({int(random() % kPhotoWidth),
                         int(random() % kPhotoHeight),
                         int(40 + random() % 300),
                         {int(random() % 256), int(random() % 256), int(random() % 256)}});
    std::vector<int> horizon(kPhotoWidth);
    for (int x = 0; x < kPhotoWidth; ++x)
        horizon[x] = int(kPhotoHeight * 0.45 + 300 * std::sin(x * 0.0011) + 80 * std::sin(x * 0.013));
    const ValueNoise fine(3, 1), small(11, 2), medium(47, 3), large(211, 4);

    std::vector<int> line(size_t(kPhotoWidth) * 3);
    jpegtest::JpegParams params;
    params.width = kPhotoWidth;
    params.height = kPhotoHeight;
    params.quality = 90;
    params.progressive = progressive;
    params.fillRow = [&](int y, uint8_t* row) {
        for (int x = 0; x < kPhotoWidth; ++x) {
            int* p = &line[size_t(x) * 3];
            const int clouds = medium.at(x, y) / 4 + large.at(x, y) / 3;
            if (y < horizon[x]) {  // sky, lighter towards the horizon, soft clouds
                const int t = y * 255 / kPhotoHeight;
                p[0] = 90 + t / 2 + clouds, p[1] = 140 + t / 3 + clouds, p[2] = 230 - t / 6 + clouds / 2;
            } else {  // ground: grass and soil, detailed at every scale
                const int t = (y - horizon[x]) * 255 / kPhotoHeight;
                const int texture = fine.at(x, y) / 3 + small.at(x, y) / 3 + medium.at(x, y) / 4 + clouds / 2;
                p[0] = 70 + t / 3 + texture, p[1] = 110 - t / 4 + texture + large.at(x, y) / 6,
                p[2] = 40 + t / 5 + texture / 2;
            }
        }
        for (const Disc& d : discs) {
            const int dy = y - d.y;
            if (dy * dy >= d.r * d.r) continue;
            const int half = int(std::sqrt(double(d.r * d.r - dy * dy)));
            for (int x = std::max(0, d.x - half); x < std::min(kPhotoWidth, d.x + half); ++x) {
                const int texture = small.at(x, y) / 4 + fine.at(x, y) / 6;
                for (int c = 0; c < 3; ++c)
                    line[size_t(x) * 3 + c] = (line[size_t(x) * 3 + c] + 2 * d.colour[c]) / 3 + texture;
            }
        }
        for (int x = 0; x < kPhotoWidth; ++x, row += 3) {
            const int* p = &line[size_t(x) * 3];
            const int noise = int(random() % 7) - 3;
            for (int c = 0; c < 3; ++c) row[c] = uint8_t(std::clamp(p[c] + noise, 0, 255));
        }
    };
    return jpegtest::encodeJpeg(params);
}

// ---------------------------------------------------------------------------
// libjpeg-turbo alone. Its error exit jumps back into decodeGuarded, whose
// frame holds nothing with a destructor.

struct PlainDecoder {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void plainError(j_common_ptr cinfo) {
    auto* decoder = static_cast<PlainDecoder*>(cinfo->client_data);
    cinfo->err->format_message(cinfo, decoder->message);
    std::longjmp(decoder->jump, 1);
}

// Reads from the file through libjpeg's own stdio source, or from the whole
// file held in memory when `memory` is given.
bool decodeGuarded(PlainDecoder* d, FILE* file, const std::vector<uint8_t>* memory, int scale,
                   std::vector<uint8_t>* pixels) {
    if (setjmp(d->jump)) return false;
    jpeg_create_decompress(&d->cinfo);
    if (memory)
        jpeg_mem_src(&d->cinfo, memory->data(), static_cast<unsigned long>(memory->size()));
    else
        jpeg_stdio_src(&d->cinfo, file);
    jpeg_read_header(&d->cinfo, TRUE);
    d->cinfo.out_color_space = JCS_EXT_BGR;
    d->cinfo.scale_num = unsigned(scale);
    d->cinfo.scale_denom = 8;
    jpeg_start_decompress(&d->cinfo);
    const size_t stride = size_t(d->cinfo.output_width) * 3;
    pixels->resize(stride * d->cinfo.output_height);
    while (d->cinfo.output_scanline < d->cinfo.output_height) {
        JSAMPROW rows[4];
        const JDIMENSION count = std::min<JDIMENSION>(4, d->cinfo.output_height - d->cinfo.output_scanline);
        for (JDIMENSION i = 0; i < count; ++i) rows[i] = pixels->data() + stride * (d->cinfo.output_scanline + i);
        jpeg_read_scanlines(&d->cinfo, rows, count);
    }
    jpeg_finish_decompress(&d->cinfo);
    return true;
}

void libjpegScaledDecode(const std::wstring& path, int scale, bool fromMemory) {
    static std::vector<uint8_t> pixels;
    PlainDecoder decoder{};
    decoder.cinfo.err = jpeg_std_error(&decoder.errors);
    decoder.errors.error_exit = plainError;
    decoder.cinfo.client_data = &decoder;
    FILE* file = _wfopen(path.c_str(), L"rb");
    std::vector<uint8_t> memory;
    if (file && fromMemory) {
        std::fseek(file, 0, SEEK_END);
        memory.resize(size_t(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        if (std::fread(memory.data(), 1, memory.size(), file) != memory.size()) memory.clear();
    }
    const bool ok = file && decodeGuarded(&decoder, file, fromMemory ? &memory : nullptr, scale, &pixels);
    jpeg_destroy_decompress(&decoder.cinfo);
    if (file) std::fclose(file);
    if (!ok) {
        std::fprintf(stderr, "libjpeg: %s\n", decoder.message);
        std::exit(1);
    }
}

// ---------------------------------------------------------------------------

// Times each piece of work `runs` times, taking turns so that whatever else
// the machine does weighs on all alike; returns the median of each.
std::vector<double> medianMs(int runs, const std::vector<std::function<void()>>& work) {
    std::vector<std::vector<double>> times(work.size());
    for (const auto& piece : work) piece();  // warm the file cache and the allocator
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i < work.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            work[i]();
            times[i].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::vector<double> medians;
    for (auto& t : times) {
        std::sort(t.begin(), t.end());
        medians.push_back(t[t.size() / 2]);
    }
    return medians;
}

}  // namespace

// The preview and the plain way for one photo file; returns their medians.
std::vector<double> previewAndPlain(const std::string& path, int runs, const std::vector<std::function<void()>>& more) {
    std::vector<std::function<void()>> work = {
        [&] {
            ui::TJPEGImage image;
            image.SetDisplayBox(kBoxWidth, kBoxHeight);
            image.LoadFromFile(path);
        },
        [&] {
            ui::TJPEGImage image;
            image.LoadFromFile(path);
            ui::TBitmap box(kBoxWidth, kBoxHeight);
            image.Draw(box.Canvas(), RECT{0, 0, kBoxWidth, kBoxHeight});
            GdiFlush();
        },
    };
    work.insert(work.end(), more.begin(), more.end());
    return medianMs(runs, work);
}

int main() {
    const std::vector<uint8_t> photo = makePhoto(false);
    const TempPhoto file(photo, L"photo.jpg");
    const std::string path = ui::narrow(file.path());
    std::printf("photo: %d x %d baseline, %zu bytes, %.2f bits per pixel\n", kPhotoWidth, kPhotoHeight, photo.size(),
                photo.size() * 8.0 / (double(kPhotoWidth) * kPhotoHeight));

    int scale = 8;
    {
        ui::TJPEGImage image;
        image.SetDisplayBox(kBoxWidth, kBoxHeight);
        image.LoadFromFile(path);
        scale = image.Scale();
        std::printf("preview: box %d x %d, decoded at %d/8, bitmap %d x %d\n", kBoxWidth, kBoxHeight, scale,
                    image.Width(), image.Height());
    }
    // libjpeg reading the file through its own 4 KB stdio source is the plain
    // way; the whole file read into memory first is the fastest libjpeg gets.
    const std::vector<double> ms = previewAndPlain(path, 9,
                                                   {
                                                       [&] { libjpegScaledDecode(file.path(), scale, false); },
                                                       [&] { libjpegScaledDecode(file.path(), scale, true); },
                                                   });
    const double preview = ms[0], plain = ms[1], scaled = ms[2], scaledInMemory = ms[3];
    std::printf("preview_load_ms: %.1f\n", preview);
    std::printf("libjpeg_scaled_decode_ms: %.1f\n", scaled);
    std::printf("libjpeg_scaled_decode_from_memory_ms: %.1f\n", scaledInMemory);
    std::printf("plain_full_decode_and_stretch_ms: %.1f\n", plain);
    std::printf("preview_over_scaled_decode: %.2f\n", preview / scaled);
    std::printf("preview_over_scaled_decode_from_memory: %.2f\n", preview / scaledInMemory);
    std::printf("plain_over_preview: %.2f\n", plain / preview);

    // The same photo saved progressive, as pictures on the web often are: its
    // preview stops reading once the DC coefficients are complete.
    const std::vector<uint8_t> progressive = makePhoto(true);
    const TempPhoto progressiveFile(progressive, L"progressive.jpg");
    const std::vector<double> progressiveMs = previewAndPlain(ui::narrow(progressiveFile.path()), 5, {});
    std::printf("progressive_preview_load_ms: %.1f\n", progressiveMs[0]);
    std::printf("progressive_plain_full_decode_and_stretch_ms: %.1f\n", progressiveMs[1]);
    std::printf("progressive_plain_over_preview: %.2f\n", progressiveMs[1] / progressiveMs[0]);
    return 0;
}
