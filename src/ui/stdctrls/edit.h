#pragma once
// TCustomEdit: the platform's edit control, with its text kept in step with
// Text() both ways (typing updates Text, setting Text updates the window),
// OnChange once for every change of the text, the length limit, read-only
// state, the selection, the clipboard and its own colours. TEdit is the
// one-line edit box; TMemo (memo.h) the multi-line one.
//
// Selection positions are byte offsets into the UTF-8 Text(), so
// Text().substr(SelStart(), SelLength()) is the selected text.
#include <string>

#include "ui/controls/win_control.h"
#include "ui/forms/form.h"
#include "ui/stdctrls/control_colors.h"

namespace ui {

class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* owner);

    // The most characters the user can type (UTF-16 units, as the platform
    // counts); 0 = no limit. Text set by the program is not cut.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    // Select the whole text when the focus arrives by the keyboard.
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool value) { autoSelect_ = value; }
    // bsSingle: a sunken border; bsNone: none.
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);
    // Whether the user changed the text since the flag was last cleared.
    bool Modified() const;
    void SetModified(bool value);

    int SelStart() const;
    void SetSelStart(int value);  // also empties the selection
    int SelLength() const;
    void SetSelLength(int value);
    std::string SelText() const;
    // Replaces the selection (inserts at the caret when nothing is selected).
    void SetSelText(const std::string& text);
    void SelectAll();
    void ClearSelection() { SetSelText(""); }
    void Clear() { SetText(""); }

    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    bool CanUndo() const;
    void Undo();

    TNotifyEvent OnChange;

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void CaptionToWindow() override;
    void TextChanged() override;
    void DoEnter() override;
    // Fires OnChange; called once for every change of Text().
    virtual void Change();
    // The window's text as Text() holds it.
    virtual std::string WindowText() const;
    // Gives the window the length limit.
    virtual void ApplyMaxLength();
    // Whether the window counts a line break as one character (a rich edit)
    // where Text() has CR LF.
    virtual bool LineBreakIsOneCharacter() const { return false; }
    // Answers the reflected colour messages; the rich edit has none.
    virtual bool HandleColorMessage(TMessage& message);
    // Takes the window's text into Text() after the window changed it.
    void SyncTextFromWindow();
    // The window, or null while there is none (never creates it).
    HWND ExistingWindow() const;

private:
    struct Selection {
        int start;
        int length;
    };
    // The selection in UTF-16 units of the window, and in bytes of Text().
    Selection WindowSelection() const;
    Selection ByteSelection() const;
    void SetByteSelection(int start, int length);

    int maxLength_ = 0;
    bool readOnly_ = false;
    bool autoSelect_ = true;
    TFormBorderStyle borderStyle_ = bsSingle;
    // Kept while there is no window, applied when it is made.
    Selection selection_{0, 0};
    bool modified_ = false;
    // Set while Text() takes over the window's text, so it isn't written back.
    bool takingWindowText_ = false;
    // The text OnChange last reported: a change reached by two paths (the
    // window's notice and the setter) is reported once.
    std::string reported_;
    TControlColors colors_;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* owner);
};

}  // namespace ui
