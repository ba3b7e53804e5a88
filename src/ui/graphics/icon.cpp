#include "ui/graphics/icon.h"

#include <algorithm>
#include <cstring>

#include "ui/core/text.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/file_bytes.h"
#include "ui/graphics/gdi_handles.h"
#include "ui/graphics/little_endian.h"

namespace ui {

namespace {

constexpr size_t iconDirSize = 6;
constexpr size_t iconEntrySize = 16;

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

[[noreturn]] void invalid() { throw Exception("Icon image is not valid"); }

// The size of an icon, from its mask (which is twice as high when the icon
// has no colour bitmap: the AND mask above the XOR mask).
SIZE iconSize(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return SIZE{0, 0};
    UniqueBitmap mask(info.hbmMask), colour(info.hbmColor);
    BITMAP description{};
    GetObjectW(mask.get(), sizeof(description), &description);
    return SIZE{description.bmWidth, colour ? description.bmHeight : description.bmHeight / 2};
}

struct IconEntry {
    int width;
    int height;
    int bitCount;
    const uint8_t* data;
    size_t size;
};

// An icon image in the DIB form: a BITMAPINFOHEADER whose height covers the
// colour rows and the mask rows, then its colour table, colour rows and mask
// rows, all inside the image's bytes. The platform reads the rows by the
// header's sizes alone, so a header that lies must never reach it.
void checkIconImage(const uint8_t* data, size_t size) {
    const uint32_t headerSize = u32(data);
    const int32_t width = static_cast<int32_t>(u32(data + 4));
    const int32_t doubleHeight = static_cast<int32_t>(u32(data + 8));
    const uint16_t bitCount = u16(data + 14);
    const uint32_t compression = u32(data + 16);
    const uint32_t colours = u32(data + 32);
    if (headerSize < 40 || headerSize > size || width <= 0 || width > 1024 || doubleHeight <= 0 ||
        doubleHeight > 2048 || compression != BI_RGB)
        invalid();
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        invalid();
    const uint64_t tableEntries = bitCount <= 8 ? (colours ? colours : uint64_t{1} << bitCount) : colours;
    if (bitCount <= 8 && tableEntries > (uint64_t{1} << bitCount)) invalid();
    const uint64_t height = static_cast<uint64_t>(doubleHeight) / 2;
    const uint64_t colourStride = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
    const uint64_t maskStride = (static_cast<uint64_t>(width) + 31) / 32 * 4;
    if (headerSize + tableEntries * 4 + (colourStride + maskStride) * height > size) invalid();
}

// The directory of an .ico file, every entry checked to lie inside the file.
std::vector<IconEntry> readDirectory(const std::vector<uint8_t>& file) {
    if (file.size() < iconDirSize || u16(file.data()) != 0 || u16(file.data() + 2) != 1) invalid();
    const size_t count = u16(file.data() + 4);
    if (count == 0 || iconDirSize + count * iconEntrySize > file.size()) invalid();
    std::vector<IconEntry> entries;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = file.data() + iconDirSize + i * iconEntrySize;
        const size_t size = u32(entry + 8);
        const size_t offset = u32(entry + 12);
        if (offset > file.size() || size > file.size() - offset || size < 40) invalid();
        const uint8_t* data = file.data() + offset;
        static const uint8_t png[] = {0x89, 'P', 'N', 'G'};
        int bitCount = u16(entry + 6);
        // The image's own header is more reliable than the directory's.
        if (std::memcmp(data, png, 4) != 0) {
            checkIconImage(data, size);
            bitCount = u16(data + 14);
        }
        entries.push_back({entry[0] ? entry[0] : 256, entry[1] ? entry[1] : 256, bitCount, data, size});
    }
    return entries;
}

// The entry to show in a box of `box` pixels (0: no box known).
const IconEntry& chooseEntry(const std::vector<IconEntry>& entries, int box) {
    const IconEntry* best = &entries.front();
    auto better = [box](const IconEntry& a, const IconEntry& b) {
        const bool aCovers = box > 0 && a.width >= box, bCovers = box > 0 && b.width >= box;
        if (aCovers != bCovers) return aCovers;
        if (a.width != b.width) return aCovers ? a.width < b.width : a.width > b.width;
        return a.bitCount > b.bitCount;
    };
    for (const IconEntry& entry : entries)
        if (better(entry, *best)) best = &entry;
    return *best;
}

// Rows of a bitmap as a bottom-up DIB of `bitCount` bits per pixel.
std::vector<uint8_t> dibRows(HBITMAP bitmap, int width, int height, int bitCount) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bitCount);
    const size_t stride = ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
    std::vector<uint8_t> rows(stride * static_cast<size_t>(height));
    WindowDC screen;
    if (GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(height), rows.data(),
                  reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) != height)
        throw Exception("Can't read the icon's bitmaps");
    return rows;
}

// An .ico file with the one image of `icon`: 32 bits per pixel with its AND
// mask, or 1 bit for a monochrome icon.
std::vector<uint8_t> iconFile(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) throw Exception("Can't read the icon's bitmaps");
    UniqueBitmap mask(info.hbmMask), colour(info.hbmColor);
    BITMAP description{};
    GetObjectW(mask.get(), sizeof(description), &description);
    const int width = description.bmWidth;
    const int height = colour ? description.bmHeight : description.bmHeight / 2;
    const int bitCount = colour ? 32 : 1;

    std::vector<uint8_t> image;
    AppendLE32(image, 40);
    AppendLE32(image, static_cast<uint32_t>(width));
    AppendLE32(image, static_cast<uint32_t>(height * 2));
    AppendLE16(image, 1);
    AppendLE16(image, static_cast<uint32_t>(bitCount));
    image.resize(40, 0);
    if (colour) {
        const std::vector<uint8_t> xorRows = dibRows(colour.get(), width, height, 32);
        const std::vector<uint8_t> andRows = dibRows(mask.get(), width, height, 1);
        image.insert(image.end(), xorRows.begin(), xorRows.end());
        image.insert(image.end(), andRows.begin(), andRows.end());
    } else {
        // Bottom-up, the double-height mask gives the XOR rows, then the AND
        // rows: the order of an icon image.
        image.insert(image.end(), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0});
        const std::vector<uint8_t> rows = dibRows(mask.get(), width, height * 2, 1);
        image.insert(image.end(), rows.begin(), rows.end());
    }

    std::vector<uint8_t> file;
    AppendLE16(file, 0);
    AppendLE16(file, 1);
    AppendLE16(file, 1);
    file.push_back(static_cast<uint8_t>(width >= 256 ? 0 : width));
    file.push_back(static_cast<uint8_t>(height >= 256 ? 0 : height));
    file.push_back(colour ? 0 : 2);
    file.push_back(0);
    AppendLE16(file, 1);
    AppendLE16(file, static_cast<uint32_t>(bitCount));
    AppendLE32(file, static_cast<uint32_t>(image.size()));
    AppendLE32(file, static_cast<uint32_t>(iconDirSize + iconEntrySize));
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

}  // namespace

TIcon::TIcon() { SetTransparent(true); }

TIcon::~TIcon() {
    if (icon_) DestroyIcon(icon_);
}

void TIcon::Take(HICON icon, std::vector<uint8_t> fileBytes) {
    const SIZE size = icon ? iconSize(icon) : SIZE{0, 0};
    if (icon_) DestroyIcon(icon_);
    icon_ = icon;
    width_ = size.cx;
    height_ = size.cy;
    fileBytes_ = std::move(fileBytes);
    Changed();
}

void TIcon::SetHandle(HICON icon) {
    if (icon == icon_) return;
    Take(icon, {});
}

HICON TIcon::ReleaseHandle() {
    HICON icon = icon_;
    icon_ = nullptr;
    width_ = height_ = 0;
    fileBytes_.clear();
    Changed();
    return icon;
}

void TIcon::Draw(TCanvas& canvas, const RECT& rect) {
    if (!icon_) return;
    DrawIconEx(canvas.Handle(), rect.left, rect.top, icon_, rect.right - rect.left, rect.bottom - rect.top, 0,
               nullptr, DI_NORMAL);
    canvas.Drawn();
}

void TIcon::LoadFromFile(const std::string& path) { LoadFromStream(readFileBytes(path)); }

void TIcon::LoadFromStream(const std::vector<uint8_t>& stream) {
    const std::vector<IconEntry> entries = readDirectory(stream);
    const IconEntry& entry = chooseEntry(entries, std::max(DisplayBoxWidth(), DisplayBoxHeight()));
    // The image bytes are only read by the platform; the copy keeps them
    // apart from the file that is kept for saving.
    std::vector<uint8_t> image(entry.data, entry.data + entry.size);
    HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, 0x00030000,
                                          entry.width, entry.height, LR_DEFAULTCOLOR);
    if (!icon) invalid();
    Take(icon, stream);
}

void TIcon::SaveToStream(std::vector<uint8_t>& stream) const {
    if (!icon_) throw Exception("An empty icon can't be saved");
    stream = fileBytes_.empty() ? iconFile(icon_) : fileBytes_;
}

void TIcon::Load(const wchar_t* name, HINSTANCE instance, int size, const std::string& description) {
    // System icons are shared and must not be destroyed: keep a copy.
    const UINT flags = (size == 0 ? LR_DEFAULTSIZE : 0) | (instance ? 0 : LR_SHARED);
    HICON loaded = static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, size, size, flags));
    if (!loaded) throw Exception(Format("Icon resource %s not found", description.c_str()));
    if (!instance) {
        loaded = CopyIcon(loaded);
        if (!loaded) throw Exception(Format("Icon resource %s can't be copied", description.c_str()));
    }
    Take(loaded, {});
}

void TIcon::LoadFromResourceName(HINSTANCE instance, const std::string& name, int size) {
    Load(widen(name).c_str(), instance, size, "\"" + name + "\"");
}

void TIcon::LoadFromResourceID(HINSTANCE instance, int id, int size) {
    Load(MAKEINTRESOURCEW(id), instance, size, std::to_string(id));
}

void TIcon::Assign(const TPersistent& source) {
    const auto* icon = dynamic_cast<const TIcon*>(&source);
    if (!icon) return TGraphic::Assign(source);
    if (icon == this) return;
    HICON copy = nullptr;
    if (icon->icon_) {
        copy = static_cast<HICON>(CopyImage(icon->icon_, IMAGE_ICON, 0, 0, 0));
        if (!copy) throw Exception("Can't copy the icon");
    }
    Take(copy, icon->fileBytes_);
}

}  // namespace ui
