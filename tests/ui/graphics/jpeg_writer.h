#pragma once
// JPEG files made for tests and benchmarks with libjpeg's compression
// interface, and byte surgery on them (declared size, precision, truncation,
// repeated scans) to make damaged and hostile files.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// After <cstdio>: jpeglib.h needs FILE and size_t.
#include <jpeglib.h>

namespace jpegtest {

struct JpegParams {
    int width = 16;
    int height = 16;
    // The pixels handed to libjpeg: JCS_RGB (3 bytes a pixel), JCS_GRAYSCALE
    // (1) or JCS_CMYK (4).
    J_COLOR_SPACE input = JCS_RGB;
    // The colour space stored in the file (JCS_YCbCr, JCS_RGB, JCS_GRAYSCALE,
    // JCS_CMYK, JCS_YCCK).
    J_COLOR_SPACE stored = JCS_YCbCr;
    // Whether CMYK and YCCK files carry Adobe's APP14 marker.
    bool adobeMarker = true;
    bool progressive = false;
    bool arithmetic = false;
    bool fullChroma = false;  // 4:4:4 instead of libjpeg's 4:2:0
    int quality = 90;
    int restartRows = 0;
    // Fills row y: width pixels of `input`.
    std::function<void(int y, uint8_t* row)> fillRow;
};

inline int componentsOf(J_COLOR_SPACE space) { return space == JCS_GRAYSCALE ? 1 : space == JCS_CMYK ? 4 : 3; }

namespace detail {

struct EncoderState {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    unsigned char* output;
    unsigned long size;
};

[[noreturn]] inline void onError(j_common_ptr cinfo) {
    auto* state = static_cast<EncoderState*>(cinfo->client_data);
    cinfo->err->format_message(cinfo, state->message);
    std::longjmp(state->jump, 1);
}

inline void onOutput(j_common_ptr) {}

// The whole compression runs in this frame, which holds nothing with a
// destructor, so libjpeg's error exit may jump back into it.
inline bool encodeGuarded(EncoderState* s, const JpegParams* params, uint8_t* row) {
    if (setjmp(s->jump)) return false;
    jpeg_create_compress(&s->cinfo);
    jpeg_mem_dest(&s->cinfo, &s->output, &s->size);
    s->cinfo.image_width = JDIMENSION(params->width);
    s->cinfo.image_height = JDIMENSION(params->height);
    s->cinfo.input_components = componentsOf(params->input);
    s->cinfo.in_color_space = params->input;
    jpeg_set_defaults(&s->cinfo);
    jpeg_set_colorspace(&s->cinfo, params->stored);
    if (params->stored == JCS_CMYK || params->stored == JCS_YCCK) s->cinfo.write_Adobe_marker = params->adobeMarker;
    jpeg_set_quality(&s->cinfo, params->quality, TRUE);
    if (params->fullChroma) s->cinfo.comp_info[0].h_samp_factor = s->cinfo.comp_info[0].v_samp_factor = 1;
    if (params->progressive) jpeg_simple_progression(&s->cinfo);
    s->cinfo.arith_code = params->arithmetic;
    s->cinfo.restart_in_rows = params->restartRows;
    jpeg_start_compress(&s->cinfo, TRUE);
    while (s->cinfo.next_scanline < s->cinfo.image_height) {
        params->fillRow(int(s->cinfo.next_scanline), row);
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&s->cinfo, rows, 1);
    }
    jpeg_finish_compress(&s->cinfo);
    return true;
}

}  // namespace detail

inline std::vector<uint8_t> encodeJpeg(const JpegParams& params) {
    auto state = std::make_unique<detail::EncoderState>();
    state->cinfo.err = jpeg_std_error(&state->errors);
    state->errors.error_exit = detail::onError;
    state->errors.output_message = detail::onOutput;
    state->cinfo.client_data = state.get();
    std::vector<uint8_t> row(size_t(params.width) * size_t(componentsOf(params.input)));
    const bool ok = detail::encodeGuarded(state.get(), &params, row.data());
    std::vector<uint8_t> file;
    if (ok) file.assign(state->output, state->output + state->size);
    jpeg_destroy_compress(&state->cinfo);
    std::free(state->output);
    if (!ok) throw std::runtime_error(std::string("libjpeg: ") + state->message);
    return file;
}

// A picture of one colour: `pixel` holds the bytes of one pixel of `input`.
inline JpegParams solidParams(int width, int height, std::vector<uint8_t> pixel, J_COLOR_SPACE input = JCS_RGB) {
    JpegParams params;
    params.width = width;
    params.height = height;
    params.input = input;
    params.stored = input == JCS_RGB ? JCS_YCbCr : input;
    params.fillRow = [width, pixel](int, uint8_t* row) {
        for (int x = 0; x < width; ++x) std::memcpy(row + size_t(x) * pixel.size(), pixel.data(), pixel.size());
    };
    return params;
}

// The offset of the first marker `code` (the 0xFF byte) before the scan
// data, or SIZE_MAX.
inline size_t findMarker(const std::vector<uint8_t>& jpeg, uint8_t code) {
    size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        if (jpeg[at + 1] == code) return at;
        if (jpeg[at + 1] == 0xDA) break;
        at += 2 + (size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
    }
    return SIZE_MAX;
}

// The frame header (SOF0, SOF1 or SOF2), or SIZE_MAX.
inline size_t findFrameHeader(const std::vector<uint8_t>& jpeg) {
    static const uint8_t codes[] = {0xC0, 0xC1, 0xC2, 0xC9, 0xCA};
    for (uint8_t code : codes) {
        const size_t at = findMarker(jpeg, code);
        if (at != SIZE_MAX) return at;
    }
    return SIZE_MAX;
}

// Rewrites the size the frame header declares.
inline void setDeclaredSize(std::vector<uint8_t>& jpeg, int width, int height) {
    const size_t sof = findFrameHeader(jpeg);
    jpeg[sof + 5] = uint8_t(height >> 8);
    jpeg[sof + 6] = uint8_t(height);
    jpeg[sof + 7] = uint8_t(width >> 8);
    jpeg[sof + 8] = uint8_t(width);
}

// The offset of the last start-of-scan marker.
inline size_t findLastScan(const std::vector<uint8_t>& jpeg) {
    size_t last = SIZE_MAX;
    for (size_t at = 0; at + 1 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA) last = at;
    return last;
}

// The offset just past the header of the first scan: where the entropy-coded
// data starts.
inline size_t scanDataStart(const std::vector<uint8_t>& jpeg) {
    size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const size_t length = size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (jpeg[at + 1] == 0xDA) return at + 2 + length;
        at += 2 + length;
    }
    return SIZE_MAX;
}

}  // namespace jpegtest
