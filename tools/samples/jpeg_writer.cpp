#include "jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

// jpeglib.h uses FILE and size_t without declaring them, so it comes after <cstdio>.
#include <jpeglib.h>

namespace {

// libjpeg reports fatal errors through error_exit and expects it not to return.
// We jump back to encodeJpeg, which turns the message into an exception; only
// libjpeg's own C frames lie between, so no destructor is skipped.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf resume;
    char message[JMSG_LENGTH_MAX];
};

void onFatalError(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->resume, 1);
}

struct CompressorGuard {
    jpeg_compress_struct* cinfo;
    ~CompressorGuard() { jpeg_destroy_compress(cinfo); }
};

struct OutputBuffer {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    ~OutputBuffer() { std::free(data); }
};

}  // namespace

std::vector<uint8_t> encodeJpeg(const Image& image, const JpegSettings& settings) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3)
        throw std::invalid_argument("JPEG encoder: picture has no pixels or a wrong buffer size");

    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    OutputBuffer output;
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onFatalError;
    jpeg_create_compress(&cinfo);
    CompressorGuard guard{&cinfo};
    if (setjmp(errors.resume)) throw std::runtime_error(std::string("JPEG encoder: ") + errors.message);

    jpeg_mem_dest(&cinfo, &output.data, &output.size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, settings.quality, TRUE);
    cinfo.optimize_coding = TRUE;
    if (settings.progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto* row = const_cast<JSAMPLE*>(image.pixel(0, static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return std::vector<uint8_t>(output.data, output.data + output.size);
}
