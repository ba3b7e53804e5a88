#pragma once
// A drawing surface over a device context, with the pen, brush and font it
// draws with. Changes to those take effect at the next drawing call: the GDI
// objects are selected only when a call needs them and they changed.
//
// A canvas either borrows a device context (SetHandle: a control's canvas
// gets the paint DC for the length of a paint) or makes its own on demand
// (subclasses override CreateHandle, as a bitmap's canvas does). Before the
// context goes away the owner calls SetHandle(nullptr), which puts back the
// objects the context had before.
//
// Coordinates are logical pixels; text is UTF-8.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/core/persistent.h"
#include "ui/graphics/brush.h"
#include "ui/graphics/font.h"
#include "ui/graphics/gdi_handles.h"
#include "ui/graphics/pen.h"

namespace ui {

class TGraphic;

class TCanvas : public TPersistent {
public:
    TCanvas();
    explicit TCanvas(HDC borrowed);
    ~TCanvas() override;

    // The device context; a canvas without one asks CreateHandle for it and
    // throws when it still has none.
    HDC Handle();
    // Attaches another (borrowed) device context, or none. The objects this
    // canvas selected into the previous one are deselected first.
    void SetHandle(HDC dc);
    bool HandleAllocated() const { return dc_ != nullptr; }

    TFont& Font() { return font_; }
    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    const TFont& Font() const { return font_; }
    const TPen& Pen() const { return pen_; }
    const TBrush& Brush() const { return brush_; }
    // Copies the values of the given object (the canvas keeps its own).
    void SetFont(const TFont& font) { font_.Assign(font); }
    void SetPen(const TPen& pen) { pen_.Assign(pen); }
    void SetBrush(const TBrush& brush) { brush_.Assign(brush); }

    // Lines. A line is drawn from the pen position up to, but not including,
    // its end point; the end point becomes the new pen position.
    POINT PenPos();
    void SetPenPos(POINT point) { MoveTo(point.x, point.y); }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Connected lines through the points; like LineTo, the last point is not
    // drawn. The pen position doesn't move.
    void Polyline(const std::vector<POINT>& points);
    // A closed shape through the points, outlined with the pen and filled
    // with the brush.
    void Polygon(const std::vector<POINT>& points);

    // Shapes over (left, top) to (right, bottom), outlined with the pen and
    // filled with the brush; like GDI, the right column and bottom row are
    // outside the shape.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const RECT& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const RECT& rect) { Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
    // A rectangle with corners rounded by an ellipse of cornerWidth x cornerHeight.
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);

    // Fills the rectangle with the brush, without outline (nothing with a
    // clear brush).
    void FillRect(const RECT& rect);
    // A one-pixel frame inside the rectangle, in the brush.
    void FrameRect(const RECT& rect);
    // The dotted focus rectangle; drawing it again at the same place removes it.
    void DrawFocusRect(const RECT& rect);

    // Pixels; setting clNone leaves the pixel as it is. Reading outside the
    // clipping region gives CLR_INVALID.
    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);

    // Text at (x, y) (its top-left corner) in the font; the background is the
    // brush colour, or left as it is with a clear brush. The pen position
    // moves to the end of the text.
    void TextOut(int x, int y, const std::string& text);
    // Text at (x, y) clipped to `rect`; with an opaque brush the whole
    // rectangle is filled with it first.
    void TextRect(const RECT& rect, int x, int y, const std::string& text);
    SIZE TextExtent(const std::string& text);
    int TextWidth(const std::string& text) { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) { return TextExtent(text).cy; }
    // Formatted text (DrawTextEx, DT_* flags) in the font, background as for
    // TextOut. Returns the height of the text; with DT_CALCRECT nothing is
    // drawn and `rect` is widened or narrowed to the text.
    int DrawTextEx(const std::string& text, RECT& rect, UINT format, DRAWTEXTPARAMS* params = nullptr);
    int DrawText(const std::string& text, RECT& rect, UINT format) { return DrawTextEx(text, rect, format); }

    // Pictures: at their own size with the top-left corner at (x, y), or
    // stretched into a rectangle.
    void Draw(int x, int y, TGraphic& graphic);
    void StretchDraw(const RECT& rect, TGraphic& graphic);

    // Copies (stretching when the sizes differ) a rectangle of another canvas
    // with the raster operation CopyMode.
    void CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect);
    DWORD CopyMode() const { return copyMode_; }
    void SetCopyMode(DWORD rop) { copyMode_ = rop; }

    // The bounding box of the area that drawing reaches (the clipping region).
    RECT ClipRect();

    // Forgets which objects are selected, putting back the context's own;
    // needed after outside code selected other objects into Handle().
    void Refresh();

    // Selects the pen, brush and font (and their modes and colours) into the
    // context; the drawing calls do this themselves, outside code drawing on
    // Handle() with the canvas's objects calls it first.
    enum : unsigned { needPen = 1, needBrush = 2, needFont = 4 };
    void RequiredState(unsigned needs);
    // Reports a drawing call through OnChange (a bitmap passes it on as a
    // change of its picture); code that draws on Handle() directly calls it
    // when done.
    void Drawn() { Changed(); }

protected:
    // Gives a canvas without a device context one: subclasses that own their
    // context make it here and attach it with SetHandle.
    virtual void CreateHandle() {}

private:
    void DeselectObjects();

    HDC dc_ = nullptr;
    TFont font_;
    TPen pen_;
    TBrush brush_;
    DWORD copyMode_ = SRCCOPY;

    // What is selected now, held so that it outlives replacement in the
    // pen, brush or font, and what the context held before.
    SharedGdiObject selectedPen_, selectedBrush_, selectedFont_;
    HGDIOBJ originalPen_ = nullptr, originalBrush_ = nullptr, originalFont_ = nullptr;
};

}  // namespace ui
