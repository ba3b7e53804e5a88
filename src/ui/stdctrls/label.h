#pragma once
// TLabel: a windowless caption. It can size itself to its text, wrap words,
// sit its text left, right or centred and at the top, middle or bottom, and
// leave its parent visible behind the text (Transparent).
#include <windows.h>

#include "ui/controls/win_control.h"
#include "ui/stdctrls/alignment.h"

namespace ui {

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout value);
    // Breaks the caption into lines at word boundaries to fit the width.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    // Without a background of its own the parent shows through.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    // Keeps the label as large as its caption: width and height, or only the
    // height when words wrap. A right-aligned label keeps its right edge.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    // "&x" underlines x (and "&&" shows "&"), as in menus and buttons.
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool value);

    // The size the caption needs in the current font: for a word-wrapped
    // label within the current width.
    SIZE TextSize() const;

protected:
    void Paint() override;
    void TextChanged() override;
    void FontChanged() override;
    void Resize() override;

private:
    UINT DrawFlags() const;
    void AdjustBounds();

    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool wordWrap_ = false;
    bool transparent_ = false;
    bool autoSize_ = true;
    bool showAccelChar_ = true;
    bool adjusting_ = false;
};

}  // namespace ui
