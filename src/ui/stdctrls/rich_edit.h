#pragma once
// TRichEdit: the platform's rich edit control (RICHEDIT50W of msftedit.dll,
// or RichEdit20W of riched20.dll where that is all there is). Text() and
// Lines() give its plain text; a file of rich text loads with its formatting.
#include <string>

#include "ui/stdctrls/memo.h"

namespace ui {

class TRichEdit : public TCustomMemo {
public:
    explicit TRichEdit(TComponent* owner);

    // Plain text only (no formatting can be loaded or pasted).
    bool PlainText() const { return plainText_; }
    void SetPlainText(bool value);

    // Replaces the content with the file's: rich text when the file is rich
    // text and PlainText is off, else its text (UTF-8 when it is valid UTF-8,
    // else the ANSI code page). Throws ui::Exception when it can't be read.
    // Needs the window (and so a parent).
    void LoadFromFile(const std::string& path);

    // The window class in use: the newest rich edit the system has.
    static const wchar_t* WindowClassName();

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void ColorChanged() override;
    void FontChanged() override;
    void ApplyMaxLength() override;
    std::string WindowText() const override;
    bool LineBreakIsOneCharacter() const override { return true; }
    // The rich edit takes its colours by message, not from WM_CTLCOLOR*.
    bool HandleColorMessage(TMessage&) override { return false; }

private:
    void ApplyColors();

    bool plainText_ = false;
};

}  // namespace ui
