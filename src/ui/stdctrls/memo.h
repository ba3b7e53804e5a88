#pragma once
// TCustomMemo / TMemo: the multi-line edit box. Its text is also a list of
// lines (Lines), kept in step both ways: changing the lines rewrites the
// window's text, and typing re-reads the lines.
#include <string>

#include "ui/core/string_list.h"
#include "ui/stdctrls/edit.h"

namespace ui {

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TCustomMemo : public TCustomEdit {
public:
    explicit TCustomMemo(TComponent* owner);

    // The lines of Text(), without their line breaks. Wrap many changes in
    // BeginUpdate / EndUpdate: the window is rewritten once, at the end.
    TStringList& Lines() { return lines_; }
    const TStringList& Lines() const { return lines_; }

    // Long lines break at the right edge (no horizontal scrolling).
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    // Enter starts a new line (else it goes to the form's default button).
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool value) { wantReturns_ = value; }
    // Tab types a tab character (else the memo leaves Tab to the form).
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool value) { wantTabs_ = value; }

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void TextChanged() override;

private:
    void LinesChanged();

    TStringList lines_;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = ssNone;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    // Set while the text and the lines copy one into the other.
    bool syncingLines_ = false;
};

class TMemo : public TCustomMemo {
public:
    explicit TMemo(TComponent* owner);
};

}  // namespace ui
