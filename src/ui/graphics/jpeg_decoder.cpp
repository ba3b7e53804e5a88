#include "ui/graphics/jpeg_decoder.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <optional>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "ui/core/object.h"

namespace ui {

namespace {

// Real pictures have a few dozen scans at most; a file with thousands makes
// libjpeg pass over all its coefficients thousands of times.
constexpr int kMaxScans = 1000;
// What libjpeg itself puts where data is missing (all coefficients zero).
constexpr uint8_t kMissingGrey = 128;
// More than any libjpeg output row group (at most 4 rows per call).
constexpr int kRowBatch = 16;
// File reads of this size let libjpeg's Huffman decoder take its fast path
// (which needs a few kilobytes ahead in the buffer) nearly all the time.
constexpr size_t kFileChunk = 256 * 1024;

// ---------------------------------------------------------------------------
// The C side. libjpeg reports a fatal error by calling error_exit, which must
// not return; ours jumps (longjmp) back into the guarded call that entered
// libjpeg. The jump skips only libjpeg's C frames and the callbacks below,
// none of which holds an object with a destructor, so it is sound; a C++
// exception thrown through libjpeg's frames would not be.
// ---------------------------------------------------------------------------

struct Session {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int messageCode;
    char warning[JMSG_LENGTH_MAX];
    bool endOfData;  // the source ran out (libjpeg then supplies an end marker)
    bool hitMarker;  // the entropy decoder met a marker inside the data
};

Session& sessionOf(j_common_ptr cinfo) { return *static_cast<Session*>(cinfo->client_data); }

[[noreturn]] void onError(j_common_ptr cinfo) {
    Session& session = sessionOf(cinfo);
    session.messageCode = cinfo->err->msg_code;
    cinfo->err->format_message(cinfo, session.message);
    std::longjmp(session.jump, 1);
}

// Warnings (level -1) are kept, the first one's text for the caller; trace
// messages are dropped. Nothing is ever printed.
void onMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    Session& session = sessionOf(cinfo);
    if (cinfo->err->msg_code == JWRN_JPEG_EOF) session.endOfData = true;
    if (cinfo->err->msg_code == JWRN_HIT_MARKER) session.hitMarker = true;
    if (cinfo->err->num_warnings++ == 0) cinfo->err->format_message(cinfo, session.warning);
}

void onOutput(j_common_ptr) {}

void onProgress(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxScans) return;
    Session& session = sessionOf(cinfo);
    session.messageCode = -1;
    std::snprintf(session.message, sizeof session.message, "The file has more than %d scans", kMaxScans);
    std::longjmp(session.jump, 1);
}

// A source reading a file in large chunks into a buffer the caller owns.
struct FileSource {
    jpeg_source_mgr pub;  // first: libjpeg sees a jpeg_source_mgr*
    std::FILE* file;
    JOCTET* buffer;
    bool started;
};

void fileSourceInit(j_decompress_ptr cinfo) { reinterpret_cast<FileSource*>(cinfo->src)->started = false; }

boolean fileSourceFill(j_decompress_ptr cinfo) {
    auto* source = reinterpret_cast<FileSource*>(cinfo->src);
    size_t count = std::fread(source->buffer, 1, kFileChunk, source->file);
    if (count == 0) {
        if (std::ferror(source->file)) ERREXIT(cinfo, JERR_FILE_READ);
        if (!source->started) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // Like libjpeg's own sources: warn, and end the data with an end
        // marker so that decoding finishes with what arrived.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        count = 2;
    }
    source->started = true;
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = count;
    return TRUE;
}

void fileSourceSkip(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr* source = cinfo->src;
    while (count > long(source->bytes_in_buffer)) {
        count -= long(source->bytes_in_buffer);
        fileSourceFill(cinfo);
    }
    if (count > 0) {
        source->next_input_byte += count;
        source->bytes_in_buffer -= size_t(count);
    }
}

void fileSourceTerm(j_decompress_ptr) {}

// Runs one libjpeg call; false when libjpeg reported an error (its text is
// in the session). Never inlined: a function that calls setjmp can't be.
template <typename Call>
bool guarded(Session& session, const Call& call) {
    if (setjmp(session.jump)) return false;
    call();
    return true;
}

// ---------------------------------------------------------------------------

// libjpeg's state for one picture, destroyed on every path.
class Decompressor {
public:
    Decompressor() : session_(std::make_unique<Session>()) {
        Session& s = *session_;
        s.cinfo.err = jpeg_std_error(&s.errors);
        s.errors.error_exit = onError;
        s.errors.emit_message = onMessage;
        s.errors.output_message = onOutput;
        s.cinfo.client_data = &s;
        if (!guarded(s, [&] { jpeg_create_decompress(&s.cinfo); })) Fail();
        s.progress.progress_monitor = onProgress;
        s.cinfo.progress = &s.progress;
    }
    ~Decompressor() { jpeg_destroy_decompress(&session_->cinfo); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    Session& session() { return *session_; }
    jpeg_decompress_struct& cinfo() { return session_->cinfo; }

    template <typename Call>
    void Run(const Call& call) {
        if (!guarded(*session_, call)) Fail();
    }

    [[noreturn]] void Fail() const {
        const Session& s = *session_;
        if (s.messageCode == JERR_OUT_OF_MEMORY || s.messageCode == JERR_NO_BACKING_STORE)
            throw Exception(Format("The JPEG picture is too large to load (%u x %u pixels): %s", s.cinfo.image_width,
                                   s.cinfo.image_height, s.message));
        throw Exception(Format("JPEG error: %s", s.message));
    }

private:
    std::unique_ptr<Session> session_;
};

uint8_t multiply255(int a, int b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// CMYK to blue, green, red. Adobe's programs write CMYK inverted (255 means
// no ink) and mark such files with their APP14 marker; others write ink.
void cmykToBgr(const uint8_t* cmyk, uint8_t* bgr, int width, bool inverted) {
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        bgr[0] = multiply255(y, k);
        bgr[1] = multiply255(m, k);
        bgr[2] = multiply255(c, k);
    }
}

void checkBitmapSize(TJpegSize size, TJpegSize image, uint64_t maxBytes) {
    const uint64_t stride = (uint64_t(size.width) * 3 + 3) & ~uint64_t{3};
    if (stride * uint64_t(size.height) > maxBytes)
        throw Exception(Format("The JPEG picture is too large to load (%d x %d pixels)", image.width, image.height));
}

// Whether the scan's data has ended: the decoder stands at a marker that is
// no restart marker, having run out of data (a Huffman decoder warns when it
// meets a marker too early; an arithmetic one only notices the end of the
// file). A complete file gets here only at its last rows.
bool dataEnded(const Session& session, const jpeg_decompress_struct& c) {
    const int marker = c.unread_marker;
    const bool restart = marker >= JPEG_RST0 && marker <= JPEG_RST0 + 7;
    return (session.hitMarker || session.endOfData) && marker >= 0xC0 && !restart;
}

// Reads the scanlines into the target, straight into its rows when no
// conversion or shrinking is needed. Returns false when the data ended early
// and decoding stopped with the rest filled grey.
bool readRows(Decompressor& jpeg, const TJpegDecodeResult& result, TJpegRowTarget& target) {
    jpeg_decompress_struct& c = jpeg.cinfo();
    const int width = result.scaled.width;
    const int height = result.scaled.height;
    const bool cmyk = c.out_color_space == JCS_CMYK;
    const bool shrink = result.size != result.scaled;
    const bool direct = !cmyk && !shrink;

    std::optional<TBoxShrinker> shrinker;
    if (shrink) shrinker.emplace(result.scaled, result.size, target);
    std::vector<uint8_t> scratch;
    std::vector<uint8_t> bgr(cmyk ? size_t(width) * 3 : 0);
    std::vector<JSAMPROW> rows(kRowBatch);
    const size_t scratchStride = size_t(width) * size_t(c.output_components);
    if (!direct) {
        scratch.resize(scratchStride * kRowBatch);
        for (int i = 0; i < kRowBatch; ++i) rows[i] = scratch.data() + scratchStride * i;
    }

    // When the data of a single-scan file ends early, every row after the end
    // is grey filler, and decoding it would only cost time: a few hundred
    // bytes can declare 65,000 x 65,000 pixels. Rows decoded shortly after
    // the end may still hold data libjpeg had buffered, so a few row groups
    // are kept before the rest is filled.
    const bool canStopEarly = !jpeg_has_multiple_scans(&c);
    const int rowsPerGroup = c.max_v_samp_factor * c.min_DCT_scaled_size;
    const Session& session = jpeg.session();
    long stopAt = -1;

    while (c.output_scanline < c.output_height) {
        const int first = int(c.output_scanline);
        const int batch = std::min(kRowBatch, height - first);
        if (direct)
            for (int i = 0; i < batch; ++i) rows[i] = target.Row(first + i);
        JDIMENSION got = 0;
        jpeg.Run([&] { got = jpeg_read_scanlines(&c, rows.data(), JDIMENSION(batch)); });
        if (got == 0) throw Exception("JPEG error: the decoder returned no rows");
        if (!direct) {
            for (JDIMENSION i = 0; i < got; ++i) {
                const uint8_t* row = rows[i];
                if (cmyk) {
                    cmykToBgr(row, bgr.data(), width, c.saw_Adobe_marker);
                    row = bgr.data();
                }
                if (shrinker)
                    shrinker->AddRow(row);
                else
                    std::memcpy(target.Row(first + int(i)), row, size_t(width) * 3);
            }
        }
        if (canStopEarly && stopAt < 0 && dataEnded(session, c)) stopAt = long(c.output_scanline) + 3L * rowsPerGroup;
        if (stopAt >= 0 && long(c.output_scanline) >= stopAt && c.output_scanline < c.output_height) {
            if (shrinker) {
                shrinker->FillRest(kMissingGrey);
            } else {
                for (int y = int(c.output_scanline); y < height; ++y)
                    std::memset(target.Row(y), kMissingGrey, size_t(width) * 3);
            }
            return false;
        }
    }
    return true;
}

// Reads a progressive file's scans until every component's DC coefficients
// are complete (or the data ends).
void consumeUntilDcComplete(Decompressor& jpeg) {
    jpeg_decompress_struct& c = jpeg.cinfo();
    for (;;) {
        int status = JPEG_SUSPENDED;
        jpeg.Run([&] { status = jpeg_consume_input(&c); });
        if (status == JPEG_REACHED_EOI || status == JPEG_SUSPENDED) return;
        // libjpeg's progress monitor, which guards the scan count elsewhere,
        // isn't called while input is consumed this way.
        if (c.input_scan_number > kMaxScans)
            throw Exception(Format("JPEG error: The file has more than %d scans", kMaxScans));
        if (status != JPEG_SCAN_COMPLETED) continue;
        bool complete = true;
        for (int i = 0; i < c.num_components; ++i) complete = complete && c.coef_bits[i][0] == 0;
        if (complete) return;
    }
}

TJpegDecodeResult decode(Decompressor& jpeg, const TJpegDecodeOptions& options, TJpegRowTarget& target) {
    jpeg_decompress_struct& c = jpeg.cinfo();
    jpeg.Run([&] { jpeg_read_header(&c, TRUE); });

    TJpegDecodeResult result;
    result.image = {int(c.image_width), int(c.image_height)};
    const TJpegSize wanted = JpegTargetSize(result.image, options.boxWidth, options.boxHeight);
    result.scale = JpegScaleFor(result.image, wanted);

    // libjpeg-turbo writes blue, green, red straight into bitmap rows; CMYK
    // and YCCK come out as CMYK and are converted here.
    const bool cmyk = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
    c.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    c.scale_num = unsigned(result.scale);
    c.scale_denom = 8;
    jpeg.Run([&] { jpeg_calc_output_dimensions(&c); });
    result.scaled = {int(c.output_width), int(c.output_height)};
    result.size = {std::min(wanted.width, result.scaled.width), std::min(wanted.height, result.scaled.height)};
    checkBitmapSize(result.size, result.image, options.maxBytes);

    // Limits what libjpeg may take for whole-picture buffers (a progressive
    // picture's coefficients); beyond it libjpeg fails instead of allocating.
    c.mem->max_memory_to_use = long(std::min<uint64_t>(options.maxBytes, LONG_MAX));

    // At 1/8 each block shows only its DC coefficient. A progressive file
    // sends the rest of the coefficients in later scans, usually most of the
    // file, so its picture is read scan by scan and shown as soon as the DC
    // coefficients are complete: the same pixels, without the rest.
    const bool dcOnly = c.progressive_mode && result.scale == 1;
    if (dcOnly) {
        c.buffered_image = TRUE;
        c.do_block_smoothing = FALSE;  // it would only guess coefficients 1/8 ignores
    }
    jpeg.Run([&] { jpeg_start_decompress(&c); });
    if (dcOnly) {
        consumeUntilDcComplete(jpeg);
        jpeg.Run([&] { jpeg_start_output(&c, c.input_scan_number); });
    }

    target.SetSize(result.size.width, result.size.height);
    const bool complete = readRows(jpeg, result, target);
    Session& session = jpeg.session();
    result.truncated = session.endOfData || !complete;
    // The picture is whole once every row is read; a fault after the last
    // row (damaged trailing markers) is only worth a warning. The scans a
    // DC-only decode leaves unread are never looked at.
    if (complete && !dcOnly && !guarded(session, [&] { jpeg_finish_decompress(&c); }) && c.err->num_warnings++ == 0)
        std::memcpy(session.warning, session.message, sizeof session.warning);
    if (c.err->num_warnings > 0) result.warning = session.warning;
    return result;
}

}  // namespace

TJpegSize JpegTargetSize(TJpegSize image, int boxWidth, int boxHeight) {
    if (boxWidth <= 0 || boxHeight <= 0 || image.width <= boxWidth || image.height <= boxHeight) return image;
    const int64_t w = image.width, h = image.height;
    // The side that fits the box exactly is the one where the picture is
    // relatively shorter; the other side overhangs, rounded up.
    if (w * boxHeight >= h * boxWidth) return {int((w * boxHeight + h - 1) / h), boxHeight};
    return {boxWidth, int((h * boxWidth + w - 1) / w)};
}

int JpegScaleFor(TJpegSize image, TJpegSize target) {
    for (int k = 1; k < 8; ++k) {
        const int64_t w = (int64_t(image.width) * k + 7) / 8;
        const int64_t h = (int64_t(image.height) * k + 7) / 8;
        if (w >= target.width && h >= target.height) return k;
    }
    return 8;
}

TJpegDecodeResult DecodeJpeg(const uint8_t* data, size_t size, const TJpegDecodeOptions& options,
                             TJpegRowTarget& target) {
    if (size > ULONG_MAX) throw Exception("The JPEG picture is too large to load");
    Decompressor jpeg;
    jpeg.Run([&] { jpeg_mem_src(&jpeg.cinfo(), data, static_cast<unsigned long>(size)); });
    return decode(jpeg, options, target);
}

TJpegDecodeResult DecodeJpeg(std::FILE* file, const TJpegDecodeOptions& options, TJpegRowTarget& target) {
    std::vector<JOCTET> buffer(kFileChunk);
    FileSource source{};
    source.pub.init_source = fileSourceInit;
    source.pub.fill_input_buffer = fileSourceFill;
    source.pub.skip_input_data = fileSourceSkip;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = fileSourceTerm;
    source.file = file;
    source.buffer = buffer.data();
    Decompressor jpeg;
    jpeg.cinfo().src = &source.pub;
    return decode(jpeg, options, target);
}

// ---------------------------------------------------------------------------

TBoxShrinker::TBoxShrinker(TJpegSize source, TJpegSize target, TJpegRowTarget& output)
    : source_(source),
      target_(target),
      output_(output),
      columnOf_(size_t(source.width)),
      columnsIn_(size_t(target.width)),
      rowsIn_(size_t(target.height)),
      sums_(size_t(target.width) * 3) {
    // Source pixel x falls in target pixel x * target / source; with a target
    // no larger than the source every target pixel gets at least one.
    for (int x = 0; x < source.width; ++x) {
        columnOf_[x] = int(int64_t(x) * target.width / source.width);
        ++columnsIn_[columnOf_[x]];
    }
    for (int y = 0; y < source.height; ++y) ++rowsIn_[size_t(int64_t(y) * target.height / source.height)];
}

void TBoxShrinker::AddRow(const uint8_t* row) {
    if (targetRow_ >= target_.height) return;
    uint64_t* sums = sums_.data();
    const int* columnOf = columnOf_.data();
    for (int x = 0; x < source_.width; ++x, row += 3) {
        uint64_t* sum = sums + columnOf[x] * 3;
        sum[0] += row[0];
        sum[1] += row[1];
        sum[2] += row[2];
    }
    ++sourceRow_;
    if (++rowsSummed_ == rowsIn_[size_t(targetRow_)]) EmitRow();
}

void TBoxShrinker::FillRest(uint8_t grey) {
    while (targetRow_ < target_.height) {
        const uint64_t missing = uint64_t(rowsIn_[size_t(targetRow_)] - rowsSummed_);
        for (int x = 0; x < target_.width; ++x)
            for (int i = 0; i < 3; ++i) sums_[size_t(x) * 3 + i] += grey * missing * uint64_t(columnsIn_[x]);
        EmitRow();
    }
    sourceRow_ = source_.height;
}

void TBoxShrinker::EmitRow() {
    uint8_t* out = output_.Row(targetRow_);
    const uint64_t rows = uint64_t(rowsIn_[size_t(targetRow_)]);
    for (int x = 0; x < target_.width; ++x) {
        const uint64_t count = uint64_t(columnsIn_[x]) * rows;
        for (int i = 0; i < 3; ++i) out[x * 3 + i] = uint8_t((sums_[size_t(x) * 3 + i] + count / 2) / count);
    }
    std::fill(sums_.begin(), sums_.end(), uint64_t{0});
    rowsSummed_ = 0;
    ++targetRow_;
}

}  // namespace ui
