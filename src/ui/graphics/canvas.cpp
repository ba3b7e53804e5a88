/*
 * Draws on a device context through GDI, selecting the pen, brush and font only when a call needs
 * them. Each drawing call first calls RequiredState, which gets the context through Handle
 * (creating it with CreateHandle when needed), selects whatever changed and sets the modes; then
 * it draws on dc_ and reports through Drawn. The first selection of each kind remembers the
 * context's own object, and DeselectObjects puts those back when the context changes, on Refresh
 * and in the destructor.
 */
#include "ui/graphics/canvas.h"

#include "ui/core/text.h"
#include "ui/graphics/graphic.h"

namespace ui {

TCanvas::TCanvas() = default;

TCanvas::TCanvas(HDC borrowed) { SetHandle(borrowed); }

// The context itself is not deleted here; only the objects this canvas selected are put back.
TCanvas::~TCanvas() { DeselectObjects(); }

HDC TCanvas::Handle() {
    // CreateHandle attaches its context through SetHandle; when it attaches none, the throw
    // follows.
    if (!dc_) CreateHandle();
    if (!dc_) throw Exception("Canvas does not allow drawing");
    return dc_;
}

void TCanvas::SetHandle(HDC dc) {
    // Reattaching the same context keeps the selection state instead of deselecting and selecting
    // again.
    if (dc_ == dc) return;
    // Must run before dc_ changes, because the originals go back into the old context.
    DeselectObjects();
    dc_ = dc;
    // GDI's default stretch mode merges rows with AND, which darkens colour
    // pictures when they shrink.
    if (dc_) SetStretchBltMode(dc_, COLORONCOLOR);
}

void TCanvas::DeselectObjects() {
    if (dc_) {
        if (originalPen_) SelectObject(dc_, originalPen_);
        if (originalBrush_) SelectObject(dc_, originalBrush_);
        if (originalFont_) SelectObject(dc_, originalFont_);
    }
    // Cleared even without a context, so the next RequiredState selects afresh and remembers the
    // new context's originals.
    originalPen_ = originalBrush_ = originalFont_ = nullptr;
    // The selected objects are let go only after the originals are back in the context.
    selectedPen_.reset();
    selectedBrush_.reset();
    selectedFont_.reset();
}

void TCanvas::Refresh() { DeselectObjects(); }

// Selects `wanted` unless it is the object selected already; the first
// selection remembers what the context held before.
static void selectIfChanged(HDC dc, const SharedGdiObject& wanted, SharedGdiObject& selected, HGDIOBJ& original) {
    // The pen, brush and font keep their shared handle until they change, so repeated drawing
    // calls skip SelectObject; a change gives a new handle, which is selected.
    if (selected == wanted) return;
    HGDIOBJ previous = SelectObject(dc, wanted.get());
    // Only the first selection returns the context's own object; later ones return objects this
    // canvas selected.
    if (!original) original = previous;
    selected = wanted;
}

void TCanvas::RequiredState(unsigned needs) {
    HDC dc = Handle();
    if (needs & needPen) {
        selectIfChanged(dc, pen_.SharedHandle(), selectedPen_, originalPen_);
        SetROP2(dc, pen_.RasterOperation());
    }
    // The font needs the brush too, because the text background mode and colour follow the brush.
    if (needs & (needBrush | needFont)) {
        selectIfChanged(dc, brush_.SharedHandle(), selectedBrush_, originalBrush_);
        // Text backgrounds and the gaps of hatches and dashes follow the
        // brush: opaque in a solid brush's colour, transparent otherwise.
        if (brush_.Style() == bsSolid && !brush_.IsClear()) {
            SetBkColor(dc, ColorToRGB(brush_.Color()));
            SetBkMode(dc, OPAQUE);
        } else {
            SetBkMode(dc, TRANSPARENT);
        }
        POINT origin;
        // Hatches and bitmap patterns tile from the context's origin; the previous origin is not
        // used.
        SetBrushOrgEx(dc, 0, 0, &origin);
    }
    if (needs & needFont) {
        selectIfChanged(dc, font_.SharedHandle(), selectedFont_, originalFont_);
        const TColor color = font_.Color();
        // clNone and clDefault carry no colour, so their text is black.
        SetTextColor(dc, color == clNone || color == clDefault ? 0 : ColorToRGB(color));
    }
}

POINT TCanvas::PenPos() {
    POINT point{};
    GetCurrentPositionEx(Handle(), &point);
    return point;
}

void TCanvas::MoveTo(int x, int y) { MoveToEx(Handle(), x, y, nullptr); }

void TCanvas::LineTo(int x, int y) {
    RequiredState(needPen | needBrush);
    ::LineTo(dc_, x, y);
    Drawn();
}

void TCanvas::Polyline(const std::vector<POINT>& points) {
    if (points.empty()) return;
    RequiredState(needPen | needBrush);
    ::Polyline(dc_, points.data(), static_cast<int>(points.size()));
    Drawn();
}

void TCanvas::Polygon(const std::vector<POINT>& points) {
    if (points.empty()) return;
    RequiredState(needPen | needBrush);
    ::Polygon(dc_, points.data(), static_cast<int>(points.size()));
    Drawn();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    RequiredState(needPen | needBrush);
    ::Rectangle(dc_, left, top, right, bottom);
    Drawn();
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    RequiredState(needPen | needBrush);
    ::Ellipse(dc_, left, top, right, bottom);
    Drawn();
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    RequiredState(needPen | needBrush);
    ::RoundRect(dc_, left, top, right, bottom, cornerWidth, cornerHeight);
    Drawn();
}

void TCanvas::FillRect(const RECT& rect) {
    // A clear brush returns before anything is selected, and no change is reported.
    if (brush_.IsClear()) return;
    RequiredState(needBrush);
    ::FillRect(dc_, &rect, brush_.Handle());
    Drawn();
}

void TCanvas::FrameRect(const RECT& rect) {
    if (brush_.IsClear()) return;
    RequiredState(needBrush);
    ::FrameRect(dc_, &rect, brush_.Handle());
    Drawn();
}

void TCanvas::DrawFocusRect(const RECT& rect) {
    RequiredState(needBrush);
    // The dots are an inverting pattern made from the text and background
    // colours; black on white inverts the dots and keeps the gaps.
    const COLORREF text = SetTextColor(dc_, RGB(0, 0, 0));
    const COLORREF background = SetBkColor(dc_, RGB(255, 255, 255));
    ::DrawFocusRect(dc_, &rect);
    SetTextColor(dc_, text);
    SetBkColor(dc_, background);
    Drawn();
}

TColor TCanvas::Pixels(int x, int y) { return GetPixel(Handle(), x, y); }

void TCanvas::SetPixels(int x, int y, TColor color) {
    // Returns without reporting a change, since nothing is drawn.
    if (color == clNone) return;
    SetPixelV(Handle(), x, y, ColorToRGB(color));
    Drawn();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    RequiredState(needFont | needBrush);
    const std::wstring wide = widen(text);
    ExtTextOutW(dc_, x, y, 0, nullptr, wide.data(), static_cast<UINT>(wide.size()), nullptr);
    SIZE extent{};
    GetTextExtentPoint32W(dc_, wide.data(), static_cast<int>(wide.size()), &extent);
    // ExtTextOutW leaves the current position alone here, so the pen moves by the measured width:
    // text 40 pixels wide at x = 10 leaves it at (50, y).
    MoveToEx(dc_, x + extent.cx, y, nullptr);
    Drawn();
}

void TCanvas::TextRect(const RECT& rect, int x, int y, const std::string& text) {
    RequiredState(needFont | needBrush);
    UINT options = ETO_CLIPPED;
    // The background colour set by RequiredState fills the whole rectangle, not just the text
    // cells.
    if (brush_.Style() == bsSolid && !brush_.IsClear()) options |= ETO_OPAQUE;
    const std::wstring wide = widen(text);
    ExtTextOutW(dc_, x, y, options, &rect, wide.data(), static_cast<UINT>(wide.size()), nullptr);
    Drawn();
}

SIZE TCanvas::TextExtent(const std::string& text) {
    RequiredState(needFont);
    const std::wstring wide = widen(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc_, wide.data(), static_cast<int>(wide.size()), &extent);
    return extent;
}

int TCanvas::DrawTextEx(const std::string& text, RECT& rect, UINT format, DRAWTEXTPARAMS* params) {
    RequiredState(needFont | needBrush);
    // DT_MODIFYSTRING may write up to four more characters (the ellipsis)
    // into the buffer, which is therefore our own and large enough.
    std::wstring buffer = widen(text);
    // The length is taken before padding, so DrawTextExW sees only the text: "abc" gives length 3
    // in a buffer of 7.
    const int length = static_cast<int>(buffer.size());
    buffer.resize(buffer.size() + 4, L'\0');
    const int height = ::DrawTextExW(dc_, buffer.data(), length, &rect, format, params);
    // DT_CALCRECT only measures, so no change is reported.
    if (!(format & DT_CALCRECT)) Drawn();
    return height;
}

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
    if (graphic.Empty()) return;
    // A 16 x 16 picture at (4, 4) is drawn into (4, 4) to (20, 20).
    graphic.Draw(*this, RECT{x, y, x + graphic.Width(), y + graphic.Height()});
}

void TCanvas::StretchDraw(const RECT& rect, TGraphic& graphic) {
    if (graphic.Empty()) return;
    graphic.Draw(*this, rect);
}

void TCanvas::CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect) {
    // The source's context is fetched first, so when it can't be had this canvas is not changed
    // before the throw.
    HDC from = source.Handle();
    // Copy modes that combine with the pattern use the brush selected here.
    RequiredState(needBrush);
    StretchBlt(dc_, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, from, sourceRect.left,
               sourceRect.top, sourceRect.right - sourceRect.left, sourceRect.bottom - sourceRect.top, copyMode_);
    Drawn();
}

RECT TCanvas::ClipRect() {
    RECT box{};
    GetClipBox(Handle(), &box);
    return box;
}

}  // namespace ui
