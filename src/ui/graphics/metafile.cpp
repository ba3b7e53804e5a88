/*
 * Loads a metafile's bytes in one of three layouts (enhanced, Windows with a placeable header, or
 * plain Windows). Before the platform parses the records, metafile_records.cpp checks every one of
 * them, and the result becomes an owned enhanced-metafile handle. Every change of picture ends in
 * Take, which frees the old handle, stores the new one with its size in screen pixels and the
 * bytes it came from, and calls Changed. A load that fails throws before Take, so the earlier
 * picture stays. Saving returns the loaded bytes, or the enhanced metafile's own bytes when there
 * are none.
 */
#include "ui/graphics/metafile.h"

#include <cstdlib>
#include <cstring>

#include "ui/graphics/canvas.h"
#include "ui/graphics/file_bytes.h"
#include "ui/graphics/font.h"
#include "ui/graphics/gdi_handles.h"
#include "ui/graphics/metafile_records.h"

namespace ui {

namespace {

constexpr uint32_t placeableKey = 0x9AC6CDD7;
// The Windows metafile header starts right after these 22 bytes.
constexpr size_t placeableHeaderSize = 22;
// Nine 16-bit words; windowsMetafileSize refuses any other header length.
constexpr size_t metaHeaderSize = 18;
constexpr uint16_t metaSetWindowExt = 0x020C;

// Little-endian reads; each caller has checked that the bytes lie inside the data.
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int16_t i16(const uint8_t* p) { return static_cast<int16_t>(u16(p)); }
uint32_t u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

[[noreturn]] void invalid() { throw Exception("Metafile is not valid"); }

// Falls back to 96 when no screen device context is available or it reports no resolution, so the
// MulDiv that divides by this value never gets zero.
int horizontalPixelsPerInch() {
    WindowDC screen;
    const int value = screen ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
    return value > 0 ? value : 96;
}

// The size in screen pixels of an enhanced metafile's frame (0.01 mm units).
SIZE frameSize(HENHMETAFILE metafile) {
    // rclFrame is in 0.01 mm, 2540 to the inch: a frame 21000 units wide at 96 pixels per inch
    // gives MulDiv(21000, 96, 2540) = 794 pixels. A header that can't be read gives 0 x 0.
    ENHMETAHEADER header{};
    if (!GetEnhMetaFileHeader(metafile, sizeof(header), &header)) return SIZE{0, 0};
    return SIZE{MulDiv(header.rclFrame.right - header.rclFrame.left, horizontalPixelsPerInch(), 2540),
                MulDiv(header.rclFrame.bottom - header.rclFrame.top, ScreenPixelsPerInch(), 2540)};
}

// The records of a Windows metafile (after any placeable header), checked:
// a header of 9 words, a total size inside the data, and records that
// every one lie inside it (metafile_records.h).
size_t windowsMetafileSize(const uint8_t* data, size_t available) {
    if (available < metaHeaderSize) invalid();
    const uint16_t type = u16(data);
    const uint16_t headerWords = u16(data + 2);
    // The size field counts 16-bit words, hence the doubling; the total may be shorter than the
    // data but never longer.
    const size_t bytes = static_cast<size_t>(u32(data + 6)) * 2;
    if ((type != 1 && type != 2) || headerWords != 9 || bytes < metaHeaderSize || bytes > available) invalid();
    CheckWindowsMetafileRecords(data, bytes, metaHeaderSize);
    return bytes;
}

// The window extent a plain Windows metafile sets, if it sets one.
bool findWindowExtent(const uint8_t* data, size_t size, SIZE& extent) {
    size_t offset = metaHeaderSize;
    // The first SetWindowExt record decides. A record smaller than 6 bytes or running past the
    // end, the end record, or a zero extent all give false rather than throwing.
    while (offset + 6 <= size) {
        const size_t recordBytes = static_cast<size_t>(u32(data + offset)) * 2;
        const uint16_t function = u16(data + offset + 4);
        if (recordBytes < 6 || recordBytes > size - offset) return false;
        if (function == metaSetWindowExt && recordBytes >= 10) {
            // The parameters are stored in reverse order: y, then x.
            extent = SIZE{std::abs(i16(data + offset + 8)), std::abs(i16(data + offset + 6))};
            return extent.cx > 0 && extent.cy > 0;
        }
        if (function == 0) return false;  // the end record
        offset += recordBytes;
    }
    return false;
}

HENHMETAFILE convertWindowsMetafile(const uint8_t* data, size_t size, const METAFILEPICT* picture) {
    WindowDC screen;
    // A null picture leaves the sizing to the platform; a failed conversion throws, and a returned
    // handle belongs to the caller.
    HENHMETAFILE metafile = SetWinMetaFileBits(static_cast<UINT>(size), data, screen.get(), picture);
    if (!metafile) invalid();
    return metafile;
}

}  // namespace

// Transparent, since Draw plays only what the metafile draws and leaves the rest of the rectangle
// as it was.
TMetafile::TMetafile() { SetTransparent(true); }

TMetafile::~TMetafile() {
    if (metafile_) DeleteEnhMetaFile(metafile_);
}

// The one place the handle changes hands: the old handle is deleted first, and the new one is
// owned until the next Take or the destructor.
void TMetafile::Take(HENHMETAFILE metafile, int width, int height, std::vector<uint8_t> fileBytes) {
    if (metafile_) DeleteEnhMetaFile(metafile_);
    metafile_ = metafile;
    width_ = width;
    height_ = height;
    fileBytes_ = std::move(fileBytes);
    Changed();
}

void TMetafile::SetHandle(HENHMETAFILE metafile) {
    // Without this, Take would delete the very handle it is about to keep.
    if (metafile == metafile_) return;
    const SIZE size = metafile ? frameSize(metafile) : SIZE{0, 0};
    // Empty file bytes make SaveToStream write the enhanced metafile's own bytes; a null handle
    // empties the picture.
    Take(metafile, size.cx, size.cy, {});
}

void TMetafile::Draw(TCanvas& canvas, const RECT& rect) {
    if (!metafile_) return;
    PlayEnhMetaFile(canvas.Handle(), metafile_, &rect);
    canvas.Drawn();
}

void TMetafile::LoadFromFile(const std::string& path) { LoadFromStream(readFileBytes(path)); }

void TMetafile::LoadFromStream(const std::vector<uint8_t>& stream) {
    const uint8_t* data = stream.data();
    const size_t size = stream.size();
    // An enhanced file has EMR_HEADER at offset 0, the signature at 40 and its byte count at 48;
    // bytes past that count are ignored.
    if (size >= sizeof(ENHMETAHEADER) && u32(data) == EMR_HEADER && u32(data + 40) == ENHMETA_SIGNATURE) {
        const size_t bytes = u32(data + 48);
        if (bytes > size || bytes < sizeof(ENHMETAHEADER)) invalid();
        // Checking comes before SetEnhMetaFileBits, so the platform parses only records that
        // passed.
        CheckEnhancedMetafileRecords(data, bytes);
        HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes), data);
        if (!metafile) invalid();
        const SIZE frame = frameSize(metafile);
        Take(metafile, frame.cx, frame.cy, stream);
        return;
    }
    if (size >= placeableHeaderSize && u32(data) == placeableKey) {
        // With 1440 units per inch and a box 2880 units wide, the METAFILEPICT width is
        // MulDiv(2880, 2540, 1440) = 5080 (0.01 mm, two inches), and Width() at 96 pixels per inch
        // is 192.
        const int left = i16(data + 6), top = i16(data + 8), right = i16(data + 10), bottom = i16(data + 12);
        const int unitsPerInch = u16(data + 14);
        // A zero unit count would divide by zero, and an empty box gives no size to scale by.
        if (unitsPerInch == 0 || right == left || bottom == top) invalid();
        const uint8_t* records = data + placeableHeaderSize;
        const size_t bytes = windowsMetafileSize(records, size - placeableHeaderSize);
        const int unitsWide = std::abs(right - left), unitsHigh = std::abs(bottom - top);
        METAFILEPICT picture{MM_ANISOTROPIC, MulDiv(unitsWide, 2540, unitsPerInch),
                             MulDiv(unitsHigh, 2540, unitsPerInch), nullptr};
        HENHMETAFILE metafile = convertWindowsMetafile(records, bytes, &picture);
        Take(metafile, MulDiv(unitsWide, horizontalPixelsPerInch(), unitsPerInch),
             MulDiv(unitsHigh, ScreenPixelsPerInch(), unitsPerInch), stream);
        return;
    }
    const size_t bytes = windowsMetafileSize(data, size);
    SIZE extent{};
    if (findWindowExtent(data, bytes, extent)) {
        // The extent is taken as pixels and turned into 0.01 mm at the screen resolution: 960
        // units at 96 pixels per inch gives 25400, and Width() stays 960.
        METAFILEPICT picture{MM_ANISOTROPIC, MulDiv(extent.cx, 2540, horizontalPixelsPerInch()),
                             MulDiv(extent.cy, 2540, ScreenPixelsPerInch()), nullptr};
        Take(convertWindowsMetafile(data, bytes, &picture), extent.cx, extent.cy, stream);
    } else {
        // Without an extent the platform fits the picture to the screen.
        HENHMETAFILE metafile = convertWindowsMetafile(data, bytes, nullptr);
        const SIZE frame = frameSize(metafile);
        Take(metafile, frame.cx, frame.cy, stream);
    }
}

void TMetafile::SaveToStream(std::vector<uint8_t>& stream) const {
    if (!metafile_) throw Exception("An empty metafile can't be saved");
    // Loaded bytes come back unchanged, placeable header included.
    if (!fileBytes_.empty()) {
        stream = fileBytes_;
        return;
    }
    // The first call asks for the size and the second fills the buffer; a zero size or a short
    // copy throws.
    const UINT size = GetEnhMetaFileBits(metafile_, 0, nullptr);
    stream.resize(size);
    if (size == 0 || GetEnhMetaFileBits(metafile_, size, stream.data()) != size)
        throw Exception("Can't read the metafile");
}

void TMetafile::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TMetafile*>(&source);
    if (!other) return TGraphic::Assign(source);
    if (other == this) return;
    HENHMETAFILE copy = nullptr;
    if (other->metafile_) {
        // Copies into a new memory metafile (no file name), so each TMetafile deletes only its own
        // handle; an empty source leaves copy null and empties this one.
        copy = CopyEnhMetaFileW(other->metafile_, nullptr);
        if (!copy) throw Exception("Can't copy the metafile");
    }
    Take(copy, other->width_, other->height_, other->fileBytes_);
}

}  // namespace ui
