/*
 * Checks the bytes of enhanced and Windows metafiles before the platform plays them, throwing
 * ui::Exception at the first thing out of place. Each walker steps through the records by the size
 * each one declares, requires the header to come first and an end record before the bytes run out,
 * and passes every record to a check for its type. Those checks read counts and offsets through
 * Record, which throws on any field or array lying outside the record. CheckDib, CheckRegion and
 * CheckEmrText check the bitmaps, regions and text that records point to, and object indexes are
 * held to the count in the file's header.
 */
#include "ui/graphics/metafile_records.h"

#include <cstddef>

#include "ui/core/object.h"

namespace ui {

namespace {

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

[[noreturn]] void invalid() { throw Exception("Metafile is not valid"); }

// A record type the platform plays that its headers don't name.
constexpr uint32_t kEmrSmallTextOut = 108;

// One record, and the checks every kind of record shares: a field read at
// an offset must lie inside the record, and so must an array that a count
// or an offset names.
class Record {
public:
    // Only a view: the caller keeps the bytes alive and guarantees `size` of them.
    Record(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t Size() const { return size_; }
    // Takes 64 bits so that an offset plus a width can't wrap around in size_t.
    void Need(uint64_t bytes) const {
        if (bytes > size_) invalid();
    }
    uint32_t U32(size_t offset) const {
        Need(uint64_t(offset) + 4);
        return u32(data_ + offset);
    }
    uint16_t U16(size_t offset) const {
        Need(uint64_t(offset) + 2);
        return u16(data_ + offset);
    }
    // `count` items of `itemSize` bytes at `offset`.
    void NeedArray(uint64_t offset, uint64_t count, uint64_t itemSize) const {
        // The tests run in an order that keeps the arithmetic in range: count is capped by size_
        // before the product, and the subtraction happens only once offset <= size_. For example,
        // 3 items of 8 bytes at offset 20 need a record of at least 44 bytes.
        if (count > size_ || offset > size_ || count * itemSize > size_ - offset) invalid();
    }

private:
    const uint8_t* data_;
    size_t size_;
};

// A packed DIB (BITMAPINFO then bits) held in a record: the header, the
// colour table and, for uncompressed pictures, every row must lie in the
// bytes the record gives them.
void CheckDib(const Record& r, uint64_t infoOffset, uint64_t infoBytes, uint64_t bitsOffset, uint64_t bitsBytes) {
    // Both sizes zero means there is no bitmap; if only one is zero, the checks below still run
    // and refuse it.
    if (infoBytes == 0 && bitsBytes == 0) return;  // no picture
    r.NeedArray(infoOffset, infoBytes, 1);
    r.NeedArray(bitsOffset, bitsBytes, 1);
    // The 12-byte core header is the smallest accepted; the header's own size field picks which
    // layout is read.
    if (infoBytes < sizeof(BITMAPCOREHEADER)) invalid();
    const uint32_t headerSize = r.U32(size_t(infoOffset));
    if (headerSize > infoBytes) invalid();
    uint64_t width, height, bitCount, compression = BI_RGB, colours = 0;
    // A core header holds 16-bit width, height and bit count, no compression, and colour-table
    // entries of 3 bytes.
    if (headerSize == sizeof(BITMAPCOREHEADER)) {
        width = r.U16(size_t(infoOffset + 4));
        height = r.U16(size_t(infoOffset + 6));
        bitCount = r.U16(size_t(infoOffset + 10));
    } else {
        if (headerSize < sizeof(BITMAPINFOHEADER)) invalid();
        const int32_t w = int32_t(r.U32(size_t(infoOffset + 4)));
        const int32_t h = int32_t(r.U32(size_t(infoOffset + 8)));
        // A negative height marks a top-down picture and counts by its magnitude; a negative width
        // and INT32_MIN are refused.
        if (w < 0 || h == INT32_MIN) invalid();
        width = uint64_t(w);
        height = uint64_t(h < 0 ? -int64_t(h) : h);
        bitCount = r.U16(size_t(infoOffset + 14));
        compression = r.U32(size_t(infoOffset + 16));
        colours = r.U32(size_t(infoOffset + 32));
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        invalid();
    // Caps each side at 65535, which also keeps stride * height far inside 64 bits.
    if (width > 65535 || height > 65535) invalid();
    // At 8 bits or fewer, a colour count of 0 means the full table, and more than the full table
    // is refused. Example: a 40-byte header at 8 bits with count 0 needs 40 + 256 * 4 = 1064 bytes
    // of info.
    const uint64_t tableEntries = bitCount <= 8 ? (colours ? colours : uint64_t(1) << bitCount) : colours;
    if (bitCount <= 8 && tableEntries > (uint64_t(1) << bitCount)) invalid();
    // The 12 bytes of masks follow only a 40-byte header with BI_BITFIELDS; larger headers get no
    // extra bytes here.
    const uint64_t masks = compression == BI_BITFIELDS && headerSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    const uint64_t entrySize = headerSize == sizeof(BITMAPCOREHEADER) ? 3 : 4;
    if (headerSize + masks + tableEntries * entrySize > infoBytes) invalid();
    if (compression == BI_RGB || compression == BI_BITFIELDS) {
        // Rows are padded to 4 bytes: width 10 at 24 bits gives ((240 + 31) / 32) * 4 = 32 bytes a
        // row, so 5 rows need 160 bytes. RLE bits are not measured against the size, and any other
        // compression is refused.
        const uint64_t stride = ((width * bitCount + 31) / 32) * 4;
        if (stride * height > bitsBytes) invalid();
    } else if (compression != BI_RLE8 && compression != BI_RLE4) {
        invalid();
    }
}

// A region's data (RGNDATA) of `bytes` bytes at `offset`.
void CheckRegion(const Record& r, uint64_t offset, uint64_t bytes) {
    // The header must fit, then nCount rectangles of 16 bytes after it; 3 rectangles need 48 bytes
    // beyond the header.
    r.NeedArray(offset, bytes, 1);
    if (bytes < sizeof(RGNDATAHEADER)) invalid();
    const uint32_t rects = r.U32(size_t(offset + offsetof(RGNDATAHEADER, nCount)));
    if (uint64_t(rects) * sizeof(RECT) > bytes - sizeof(RGNDATAHEADER)) invalid();
}

// The text of an EMRTEXT at `offset`: `charSize` bytes a character, and the
// spacing array (one or two values a character).
void CheckEmrText(const Record& r, size_t offset, uint64_t charSize) {
    // The whole EMRTEXT must fit before its fields are read. offString and offDx count from the
    // record's start, and with zero characters neither is looked at.
    r.Need(uint64_t(offset) + sizeof(EMRTEXT));
    const uint32_t chars = r.U32(offset + offsetof(EMRTEXT, nChars));
    if (chars == 0) return;
    r.NeedArray(r.U32(offset + offsetof(EMRTEXT, offString)), chars, charSize);
    const uint32_t spacing = r.U32(offset + offsetof(EMRTEXT, offDx));
    const uint32_t options = r.U32(offset + offsetof(EMRTEXT, fOptions));
    // With ETO_PDY each character has an x and a y spacing value (8 bytes), otherwise 4 bytes.
    if (spacing != 0) r.NeedArray(spacing, chars, (options & ETO_PDY) ? 8 : 4);
}

// An object index of a record: one of the file's handle slots, or a stock
// object where `stockAllowed`.
void CheckObjectIndex(uint32_t index, uint32_t handles, bool stockAllowed) {
    // A set high bit marks a stock object, accepted without a lookup where allowed. Otherwise the
    // index must lie between 1 and handles - 1, so slot 0 never passes.
    if (stockAllowed && (index & 0x80000000u)) return;
    if (index == 0 || index >= handles) invalid();
}

// Every offsetof counts from the record's start, including its 8-byte type and size; types with no
// case pass with only their size checked.
void CheckEnhancedRecord(uint32_t type, const Record& r, uint32_t handles) {
    switch (type) {
        case EMR_POLYBEZIER:
        case EMR_POLYGON:
        case EMR_POLYLINE:
        case EMR_POLYBEZIERTO:
        case EMR_POLYLINETO:
            // cptl points of 8 bytes each, starting at aptl.
            r.NeedArray(offsetof(EMRPOLYLINE, aptl), r.U32(offsetof(EMRPOLYLINE, cptl)), sizeof(POINTL));
            break;
        case EMR_POLYBEZIER16:
        case EMR_POLYGON16:
        case EMR_POLYLINE16:
        case EMR_POLYBEZIERTO16:
        case EMR_POLYLINETO16:
            r.NeedArray(offsetof(EMRPOLYLINE16, apts), r.U32(offsetof(EMRPOLYLINE16, cpts)), sizeof(POINTS));
            break;
        case EMR_POLYPOLYLINE:
        case EMR_POLYPOLYGON:
        case EMR_POLYPOLYLINE16:
        case EMR_POLYPOLYGON16: {
            // All four types read their counts at EMRPOLYPOLYLINE's offsets; only the point size
            // differs.
            const bool small = type == EMR_POLYPOLYLINE16 || type == EMR_POLYPOLYGON16;
            const uint32_t polys = r.U32(offsetof(EMRPOLYPOLYLINE, nPolys));
            const uint32_t points = r.U32(offsetof(EMRPOLYPOLYLINE, cptl));
            const size_t counts = offsetof(EMRPOLYPOLYLINE, aPolyCounts);
            // The polygon counts come first and the points right after them. The counts must sum
            // to at most cptl: polygons of 3 and 4 points need cptl of 7 or more, and the 64-bit
            // total can't wrap.
            r.NeedArray(counts, polys, 4);
            r.NeedArray(counts + uint64_t(polys) * 4, points, small ? sizeof(POINTS) : sizeof(POINTL));
            uint64_t total = 0;
            for (uint32_t i = 0; i < polys; ++i) total += r.U32(counts + size_t(i) * 4);
            if (total > points) invalid();
            break;
        }
        case EMR_POLYDRAW:
        case EMR_POLYDRAW16: {
            const uint32_t points = r.U32(offsetof(EMRPOLYDRAW, cptl));
            const uint64_t pointSize = type == EMR_POLYDRAW16 ? sizeof(POINTS) : sizeof(POINTL);
            // Each point also has a type byte, making 9 bytes an item, or 5 for the 16-bit form.
            r.NeedArray(offsetof(EMRPOLYDRAW, aptl), points, pointSize + 1);
            break;
        }
        case EMR_EXTTEXTOUTA:
        case EMR_EXTTEXTOUTW:
            CheckEmrText(r, offsetof(EMREXTTEXTOUTW, emrtext), type == EMR_EXTTEXTOUTW ? 2 : 1);
            break;
        case EMR_POLYTEXTOUTA:
        case EMR_POLYTEXTOUTW: {
            const uint32_t strings = r.U32(offsetof(EMRPOLYTEXTOUTW, cStrings));
            // The EMRTEXT headers are checked as one array first, then each one's string and
            // spacing.
            r.NeedArray(offsetof(EMRPOLYTEXTOUTW, aemrtext), strings, sizeof(EMRTEXT));
            for (uint32_t i = 0; i < strings; ++i)
                CheckEmrText(r, offsetof(EMRPOLYTEXTOUTW, aemrtext) + size_t(i) * sizeof(EMRTEXT),
                             type == EMR_POLYTEXTOUTW ? 2 : 1);
            break;
        }
        case kEmrSmallTextOut: {
            // x, y, characters, options, graphics mode, two scales, then the
            // clip rectangle unless ETO_NO_RECT, then the text (bytes with
            // ETO_SMALL_CHARS, else UTF-16).
            const uint32_t chars = r.U32(16);
            const uint32_t options = r.U32(20);
            // The fixed part is 36 bytes (the record head plus seven 4-byte fields), and the text
            // starts at 36, or at 52 after a rectangle: 5 UTF-16 characters after a rectangle need
            // 62 bytes.
            const size_t text = 36 + ((options & 0x100) ? 0 : sizeof(RECTL));
            r.NeedArray(text, chars, (options & 0x200) ? 1 : 2);
            break;
        }
        case EMR_BITBLT:
            // Each blit's source bitmap is checked at the offsets and sizes its own struct gives;
            // MASKBLT and PLGBLT check their mask bitmap too.
            CheckDib(r, r.U32(offsetof(EMRBITBLT, offBmiSrc)), r.U32(offsetof(EMRBITBLT, cbBmiSrc)),
                     r.U32(offsetof(EMRBITBLT, offBitsSrc)), r.U32(offsetof(EMRBITBLT, cbBitsSrc)));
            break;
        case EMR_STRETCHBLT:
            CheckDib(r, r.U32(offsetof(EMRSTRETCHBLT, offBmiSrc)), r.U32(offsetof(EMRSTRETCHBLT, cbBmiSrc)),
                     r.U32(offsetof(EMRSTRETCHBLT, offBitsSrc)), r.U32(offsetof(EMRSTRETCHBLT, cbBitsSrc)));
            break;
        case EMR_MASKBLT:
            CheckDib(r, r.U32(offsetof(EMRMASKBLT, offBmiSrc)), r.U32(offsetof(EMRMASKBLT, cbBmiSrc)),
                     r.U32(offsetof(EMRMASKBLT, offBitsSrc)), r.U32(offsetof(EMRMASKBLT, cbBitsSrc)));
            CheckDib(r, r.U32(offsetof(EMRMASKBLT, offBmiMask)), r.U32(offsetof(EMRMASKBLT, cbBmiMask)),
                     r.U32(offsetof(EMRMASKBLT, offBitsMask)), r.U32(offsetof(EMRMASKBLT, cbBitsMask)));
            break;
        case EMR_PLGBLT:
            CheckDib(r, r.U32(offsetof(EMRPLGBLT, offBmiSrc)), r.U32(offsetof(EMRPLGBLT, cbBmiSrc)),
                     r.U32(offsetof(EMRPLGBLT, offBitsSrc)), r.U32(offsetof(EMRPLGBLT, cbBitsSrc)));
            CheckDib(r, r.U32(offsetof(EMRPLGBLT, offBmiMask)), r.U32(offsetof(EMRPLGBLT, cbBmiMask)),
                     r.U32(offsetof(EMRPLGBLT, offBitsMask)), r.U32(offsetof(EMRPLGBLT, cbBitsMask)));
            break;
        case EMR_SETDIBITSTODEVICE:
            CheckDib(r, r.U32(offsetof(EMRSETDIBITSTODEVICE, offBmiSrc)),
                     r.U32(offsetof(EMRSETDIBITSTODEVICE, cbBmiSrc)), r.U32(offsetof(EMRSETDIBITSTODEVICE, offBitsSrc)),
                     r.U32(offsetof(EMRSETDIBITSTODEVICE, cbBitsSrc)));
            break;
        case EMR_STRETCHDIBITS:
            CheckDib(r, r.U32(offsetof(EMRSTRETCHDIBITS, offBmiSrc)), r.U32(offsetof(EMRSTRETCHDIBITS, cbBmiSrc)),
                     r.U32(offsetof(EMRSTRETCHDIBITS, offBitsSrc)), r.U32(offsetof(EMRSTRETCHDIBITS, cbBitsSrc)));
            break;
        case EMR_ALPHABLEND:
        case EMR_TRANSPARENTBLT:  // laid out as EMRALPHABLEND
            CheckDib(r, r.U32(offsetof(EMRALPHABLEND, offBmiSrc)), r.U32(offsetof(EMRALPHABLEND, cbBmiSrc)),
                     r.U32(offsetof(EMRALPHABLEND, offBitsSrc)), r.U32(offsetof(EMRALPHABLEND, cbBitsSrc)));
            break;
        case EMR_CREATEMONOBRUSH:
        case EMR_CREATEDIBPATTERNBRUSHPT:
            // A creation record must name a real slot; stock indexes are refused.
            CheckObjectIndex(r.U32(offsetof(EMRCREATEDIBPATTERNBRUSHPT, ihBrush)), handles, false);
            CheckDib(r, r.U32(offsetof(EMRCREATEDIBPATTERNBRUSHPT, offBmi)),
                     r.U32(offsetof(EMRCREATEDIBPATTERNBRUSHPT, cbBmi)),
                     r.U32(offsetof(EMRCREATEDIBPATTERNBRUSHPT, offBits)),
                     r.U32(offsetof(EMRCREATEDIBPATTERNBRUSHPT, cbBits)));
            break;
        case EMR_EXTCREATEPEN:
            CheckObjectIndex(r.U32(offsetof(EMREXTCREATEPEN, ihPen)), handles, false);
            // The user style entries run from elpStyleEntry, 4 bytes each, followed by the pen's
            // pattern bitmap if there is one.
            r.NeedArray(offsetof(EMREXTCREATEPEN, elp.elpStyleEntry),
                        r.U32(offsetof(EMREXTCREATEPEN, elp.elpNumEntries)), 4);
            CheckDib(r, r.U32(offsetof(EMREXTCREATEPEN, offBmi)), r.U32(offsetof(EMREXTCREATEPEN, cbBmi)),
                     r.U32(offsetof(EMREXTCREATEPEN, offBits)), r.U32(offsetof(EMREXTCREATEPEN, cbBits)));
            break;
        case EMR_CREATEPEN:
            // Records with no arrays need their whole fixed struct to lie inside the record.
            r.Need(sizeof(EMRCREATEPEN));
            CheckObjectIndex(r.U32(offsetof(EMRCREATEPEN, ihPen)), handles, false);
            break;
        case EMR_CREATEBRUSHINDIRECT:
            r.Need(sizeof(EMRCREATEBRUSHINDIRECT));
            CheckObjectIndex(r.U32(offsetof(EMRCREATEBRUSHINDIRECT, ihBrush)), handles, false);
            break;
        case EMR_EXTCREATEFONTINDIRECTW:
            // Only the LOGFONTW part of the larger struct has to be present.
            r.Need(offsetof(EMREXTCREATEFONTINDIRECTW, elfw) + sizeof(LOGFONTW));
            CheckObjectIndex(r.U32(offsetof(EMREXTCREATEFONTINDIRECTW, ihFont)), handles, false);
            break;
        case EMR_CREATEPALETTE:
            CheckObjectIndex(r.U32(offsetof(EMRCREATEPALETTE, ihPal)), handles, false);
            r.NeedArray(offsetof(EMRCREATEPALETTE, lgpl.palPalEntry),
                        r.U16(offsetof(EMRCREATEPALETTE, lgpl.palNumEntries)), sizeof(PALETTEENTRY));
            break;
        case EMR_SETPALETTEENTRIES:
            CheckObjectIndex(r.U32(offsetof(EMRSETPALETTEENTRIES, ihPal)), handles, false);
            r.NeedArray(offsetof(EMRSETPALETTEENTRIES, aPalEntries), r.U32(offsetof(EMRSETPALETTEENTRIES, cEntries)),
                        sizeof(PALETTEENTRY));
            break;
        case EMR_RESIZEPALETTE:
            CheckObjectIndex(r.U32(offsetof(EMRRESIZEPALETTE, ihPal)), handles, false);
            break;
        case EMR_SELECTOBJECT:
        case EMR_DELETEOBJECT:
        case EMR_SELECTPALETTE:
            // Select records accept stock objects; delete records don't.
            CheckObjectIndex(r.U32(offsetof(EMRSELECTOBJECT, ihObject)), handles, type != EMR_DELETEOBJECT);
            break;
        case EMR_GDICOMMENT:
            r.NeedArray(offsetof(EMRGDICOMMENT, Data), r.U32(offsetof(EMRGDICOMMENT, cbData)), 1);
            break;
        case EMR_EXTSELECTCLIPRGN: {
            const uint32_t bytes = r.U32(offsetof(EMREXTSELECTCLIPRGN, cbRgnData));
            // A zero size carries no region data and is skipped; fill, frame, invert and paint
            // always check theirs.
            if (bytes != 0) CheckRegion(r, offsetof(EMREXTSELECTCLIPRGN, RgnData), bytes);
            break;
        }
        case EMR_FILLRGN:
            CheckObjectIndex(r.U32(offsetof(EMRFILLRGN, ihBrush)), handles, true);
            CheckRegion(r, offsetof(EMRFILLRGN, RgnData), r.U32(offsetof(EMRFILLRGN, cbRgnData)));
            break;
        case EMR_FRAMERGN:
            CheckObjectIndex(r.U32(offsetof(EMRFRAMERGN, ihBrush)), handles, true);
            CheckRegion(r, offsetof(EMRFRAMERGN, RgnData), r.U32(offsetof(EMRFRAMERGN, cbRgnData)));
            break;
        case EMR_INVERTRGN:
        case EMR_PAINTRGN:
            CheckRegion(r, offsetof(EMRINVERTRGN, RgnData), r.U32(offsetof(EMRINVERTRGN, cbRgnData)));
            break;
        case EMR_GRADIENTFILL: {
            const uint32_t vertices = r.U32(offsetof(EMRGRADIENTFILL, nVer));
            const uint32_t shapes = r.U32(offsetof(EMRGRADIENTFILL, nTri));
            const uint32_t mode = r.U32(offsetof(EMRGRADIENTFILL, ulMode));
            const size_t first = offsetof(EMRGRADIENTFILL, Ver);
            r.NeedArray(first, vertices, sizeof(TRIVERTEX));
            const uint64_t indexes = first + uint64_t(vertices) * sizeof(TRIVERTEX);
            const uint32_t perShape = mode == GRADIENT_FILL_TRIANGLE ? 3 : 2;
            // Triangle mode has 3 vertex indexes per shape and other modes 2, each 4 bytes after
            // the vertices. Every index must name a vertex, so two triangles need 6 indexes below
            // nVer; the 64-bit loop bound can't wrap.
            r.NeedArray(indexes, shapes, perShape * 4);
            for (uint64_t i = 0; i < uint64_t(shapes) * perShape; ++i)
                if (r.U32(size_t(indexes + i * 4)) >= vertices) invalid();
            break;
        }
        default:
            break;
    }
}

// The header's frame and reference device map the picture onto the box it
// is played into; absurd values make the player draw shapes of millions of
// pixels (seen to take a gigabyte and seconds for one small file).
void CheckEnhancedHeader(const uint8_t* data) {
    constexpr int32_t kLimit = 1 << 24;  // 0.01 mm: 167 m; pixels: 16 million
    const auto inRange = [](int32_t value, int32_t low) { return value >= low && value <= kLimit; };
    const auto at = [data](size_t offset) { return static_cast<int32_t>(u32(data + offset)); };
    const size_t frame = offsetof(ENHMETAHEADER, rclFrame);
    // Corners may go as low as -kLimit, and right and bottom must lie between left or top and
    // kLimit: an empty frame passes, a reversed one doesn't.
    const int32_t left = at(frame), top = at(frame + 4), right = at(frame + 8), bottom = at(frame + 12);
    if (!inRange(left, -kLimit) || !inRange(top, -kLimit) || !inRange(right, left) || !inRange(bottom, top))
        invalid();
    const size_t device = offsetof(ENHMETAHEADER, szlDevice), millimetres = offsetof(ENHMETAHEADER, szlMillimeters);
    // The reference device's size, in pixels and in millimetres, must each be between 1 and
    // kLimit.
    if (!inRange(at(device), 1) || !inRange(at(device + 4), 1) || !inRange(at(millimetres), 1) ||
        !inRange(at(millimetres + 4), 1))
        invalid();
}

}  // namespace

void CheckEnhancedMetafileRecords(const uint8_t* data, size_t bytes) {
    // The header struct must fit before its frame and handle count are read.
    if (bytes < sizeof(ENHMETAHEADER)) invalid();
    CheckEnhancedHeader(data);
    const uint32_t handles = u32(data + offsetof(ENHMETAHEADER, nHandles));
    for (size_t offset = 0;;) {
        // The loop ends only at EMR_EOF; running out of bytes before it throws.
        if (offset + 8 > bytes) invalid();
        const uint32_t type = u32(data + offset);
        const size_t recordBytes = u32(data + offset + 4);
        // Sizes must be whole 4-byte multiples of at least 8 and lie inside the bytes left, so
        // offset moves forward each time and stays inside.
        if (recordBytes < 8 || recordBytes % 4 != 0 || recordBytes > bytes - offset) invalid();
        // The header must be the first record and must appear nowhere else.
        if ((offset == 0) != (type == EMR_HEADER)) invalid();
        if (offset == 0 && recordBytes < 88) invalid();  // the smallest header there is
        if (type == EMR_EOF) break;
        // EMR_EOF ends the loop above and is never passed to the per-type check.
        CheckEnhancedRecord(type, Record(data + offset, recordBytes), handles);
        offset += recordBytes;
    }
}

namespace {

// Windows metafile records: their parameters are 16-bit words after the
// record's size (4 bytes) and function (2 bytes).
constexpr size_t kParams = 6;

uint16_t Word(const Record& r, size_t index) { return r.U16(kParams + index * 2); }

// A DIB that starts at parameter word `word` and runs to the record's end.
void CheckWindowsDib(const Record& r, size_t word) {
    // Word 8, for example, starts at byte 6 + 16 = 22.
    const uint64_t offset = kParams + uint64_t(word) * 2;
    // Only headers of 40 bytes or more pass here, while CheckDib alone would also take the core
    // header.
    r.Need(offset + sizeof(BITMAPINFOHEADER));
    const uint32_t headerSize = r.U32(size_t(offset));
    if (headerSize < sizeof(BITMAPINFOHEADER) || headerSize > r.Size() - offset) invalid();
    const uint16_t bitCount = r.U16(size_t(offset + 14));
    const uint32_t colours = r.U32(size_t(offset + 32));
    const uint64_t entries = bitCount <= 8 ? (colours ? colours : uint64_t(1) << bitCount) : colours;
    const uint32_t compression = r.U32(size_t(offset + 16));
    const uint64_t masks = compression == BI_BITFIELDS ? 12 : 0;
    // The info part is sized here from header, masks and table, and the rest of the record is
    // taken as the bits; CheckDib then runs its full checks on that split. A 40-byte header at 4
    // bits with count 0 gives 40 + 16 * 4 = 104 info bytes.
    const uint64_t info = headerSize + masks + entries * 4;
    if (info > r.Size() - offset) invalid();
    CheckDib(r, offset, info, offset + info, r.Size() - offset - info);
}

void CheckWindowsRecord(uint16_t function, const Record& r, uint16_t objects) {
    // Indexes must be below the header's object count; 0 is accepted here.
    const auto objectIndex = [&](size_t word) {
        if (Word(r, word) >= objects) invalid();
    };
    switch (function) {
        case META_TEXTOUT: {
            const uint16_t chars = Word(r, 0);
            // The string is padded to a whole word; y and x follow it.
            r.NeedArray(kParams + 2, (uint64_t(chars) + 1) / 2 + 2, 2);
            break;
        }
        case META_EXTTEXTOUT: {
            const uint16_t chars = Word(r, 2);
            const uint16_t options = Word(r, 3);
            // The words are y, x, count and options; a 4-word rectangle follows only with
            // ETO_OPAQUE or ETO_CLIPPED, then the string of 1-byte characters.
            const size_t text = kParams + 8 + ((options & (ETO_OPAQUE | ETO_CLIPPED)) ? 8 : 0);
            r.NeedArray(text, chars, 1);
            break;  // the spacing array is optional and is read only when present
        }
        case META_POLYGON:
        case META_POLYLINE:
            // Each point is two 16-bit words, 4 bytes.
            r.NeedArray(kParams + 2, Word(r, 0), 4);
            break;
        case META_POLYPOLYGON: {
            const uint16_t polys = Word(r, 0);
            r.NeedArray(kParams + 2, polys, 2);
            uint64_t points = 0;
            // The counts array was checked above, so each read stays inside; the sum is kept in 64
            // bits.
            for (uint16_t i = 0; i < polys; ++i) points += Word(r, 1 + i);
            r.NeedArray(kParams + 2 + uint64_t(polys) * 2, points, 4);
            break;
        }
        case META_CREATEPALETTE:
            // Word 1 gives the entry count; the 4-byte entries follow the first two words.
            r.NeedArray(kParams + 4, Word(r, 1), 4);
            break;
        case META_SETPALENTRIES:
        case META_ANIMATEPALETTE:
            r.NeedArray(kParams + 4, Word(r, 1), 4);
            break;
        case META_ESCAPE:
            // Word 1 gives the byte count of the data that follows.
            r.NeedArray(kParams + 4, Word(r, 1), 1);
            break;
        case META_SELECTOBJECT:
        case META_DELETEOBJECT:
        case META_SELECTPALETTE:
        case META_SELECTCLIPREGION:
        case META_INVERTREGION:
        case META_PAINTREGION:
            objectIndex(0);
            break;
        case META_FILLREGION:
            objectIndex(0);
            // Both the region and the brush index must be below the object count.
            objectIndex(1);
            break;
        case META_FRAMEREGION:
            objectIndex(0);
            objectIndex(1);
            break;
        case META_DIBBITBLT:
            // Without a source the record is 8 parameters and no DIB.
            if (r.Size() > kParams + 9 * 2) CheckWindowsDib(r, 8);
            break;
        case META_DIBSTRETCHBLT:
            if (r.Size() > kParams + 11 * 2) CheckWindowsDib(r, 10);
            break;
        case META_STRETCHDIB:
            CheckWindowsDib(r, 11);
            break;
        case META_SETDIBTODEV:
            CheckWindowsDib(r, 9);
            break;
        case META_DIBCREATEPATTERNBRUSH:
            CheckWindowsDib(r, 2);
            break;
        case META_CREATEREGION: {
            // A region object: a header of 11 words, then its scans, each a
            // count of x values, top, bottom, the values and the count again.
            size_t word = 11;
            // Two scans of 2 values each give 11 + 6 + 6 = 23 words, so 46 bytes after the record
            // head. Each Word read is bounds-checked, so a count that runs past the record throws
            // midway.
            for (uint16_t scans = Word(r, 5); scans > 0; --scans) word += 4 + Word(r, word);
            r.NeedArray(kParams, word, 2);
            break;
        }
        case META_BITBLT:
        case META_STRETCHBLT:
        case META_CREATEPATTERNBRUSH:
            // Old device-dependent bitmap records, never written since
            // 16-bit Windows: refused rather than trusted.
            invalid();
        default:
            break;
    }
}

}  // namespace

void CheckWindowsMetafileRecords(const uint8_t* data, size_t bytes, size_t headerBytes) {
    // At least 12 header bytes, so the object count at offset 10 lies inside the header.
    if (bytes < headerBytes || headerBytes < 12) invalid();
    const uint16_t objects = u16(data + 10);
    for (size_t offset = headerBytes;;) {
        // The loop ends only at the end record; running out of bytes before it throws.
        if (offset + kParams > bytes) invalid();
        // The size counts 16-bit words; at least 6 bytes keeps offset moving forward.
        const size_t recordBytes = static_cast<size_t>(u32(data + offset)) * 2;
        if (recordBytes < kParams || recordBytes > bytes - offset) invalid();
        const uint16_t function = u16(data + offset + 4);
        // Nothing after the end record is read.
        if (function == 0) break;  // the end record
        CheckWindowsRecord(function, Record(data + offset, recordBytes), objects);
        offset += recordBytes;
    }
}

}  // namespace ui
