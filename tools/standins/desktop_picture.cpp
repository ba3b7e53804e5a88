#include "desktop_picture.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace standins {

namespace {

struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg's error_exit must not return. The jpeg_error_mgr is the first member of JpegError, so
// info->err can be cast back to reach the jump buffer.
void onJpegError(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

HBITMAP createDib(int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top of the picture, matching the order in which libjpeg
    // hands out scanlines.
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

DesktopPicture loadJpeg(const std::wstring& path) {
    DesktopPicture picture;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file) return picture;
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    // Reached again through longjmp from a fatal decode error or a failed DIB. The decoder, the
    // file and any bitmap made so far are released, and an empty picture is returned.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        fclose(file);
        if (picture.bitmap) DeleteObject(picture.bitmap);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // BGRX gives four bytes per pixel in the same order as a 32-bit BI_RGB DIB, so scanlines can
    // be written straight into its bits.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    void* bits = nullptr;
    picture.bitmap = createDib(info.output_width, info.output_height, &bits);
    if (!picture.bitmap) longjmp(error.jump, 1);
    picture.width = info.output_width;
    picture.height = info.output_height;
    while (info.output_scanline < info.output_height) {
        // Rows of a 32-bit DIB need no padding, so each row starts width * 4 bytes after the last;
        // for a picture 1920 pixels wide, row 10 begins at byte 76800.
        JSAMPROW row = static_cast<JSAMPROW>(bits) + static_cast<size_t>(info.output_scanline) * picture.width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    fclose(file);
    return picture;
}

DesktopPicture loadBmp(const std::wstring& path) {
    DesktopPicture picture;
    picture.bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (picture.bitmap) {
        BITMAP info{};
        GetObjectW(picture.bitmap, sizeof(info), &info);
        picture.width = info.bmWidth;
        picture.height = info.bmHeight;
    }
    return picture;
}

}  // namespace

DesktopPicture loadDesktopPicture(const std::wstring& path) {
    const size_t dot = path.find_last_of(L'.');
    const std::wstring ext = dot == std::wstring::npos ? L"" : path.substr(dot);
    // The extension is taken from the last dot and compared case-insensitively; a path without a
    // dot gets an empty extension and matches no loader.
    if (lstrcmpiW(ext.c_str(), L".jpg") == 0 || lstrcmpiW(ext.c_str(), L".jpeg") == 0) return loadJpeg(path);
    if (lstrcmpiW(ext.c_str(), L".bmp") == 0) return loadBmp(path);
    return {};
}

}  // namespace standins
