#include "ui/stdctrls/rich_edit.h"

#include <richedit.h>

#include <cstring>
#include <vector>

#include "ui/core/text.h"
#include "ui/graphics/file_bytes.h"

namespace ui {

namespace {

// The rich edit library is loaded once and stays for the life of the
// process: its window class must outlive every window made from it, and
// windows may be destroyed as late as the process ends.
const wchar_t* loadRichEditClass() {
    if (LoadLibraryW(L"msftedit.dll")) return MSFTEDIT_CLASS;
    if (LoadLibraryW(L"riched20.dll")) return RICHEDIT_CLASSW;
    throw Exception("The rich edit control is not available (msftedit.dll, riched20.dll)");
}

struct StreamSource {
    const std::vector<uint8_t>* bytes;
    size_t position;
};

DWORD CALLBACK readChunk(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    const size_t left = source->bytes->size() - source->position;
    const size_t count = std::min(left, static_cast<size_t>(size));
    if (count) std::memcpy(buffer, source->bytes->data() + source->position, count);
    source->position += count;
    *read = static_cast<LONG>(count);
    return 0;
}

bool isRichText(const std::vector<uint8_t>& bytes) {
    static constexpr char kSignature[] = "{\\rtf";
    return bytes.size() >= 5 && std::memcmp(bytes.data(), kSignature, 5) == 0;
}

// A text file's content as UTF-8: UTF-8 when it is valid UTF-8 (a byte order
// mark is dropped), else text in the ANSI code page.
std::string decodeText(const std::vector<uint8_t>& bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return isValidUtf8(text) ? std::string(text) : ansiToUtf8(text);
}

}  // namespace

const wchar_t* TRichEdit::WindowClassName() {
    static const wchar_t* const name = loadRichEditClass();
    return name;
}

TRichEdit::TRichEdit(TComponent* owner) : TCustomMemo(owner) {}

void TRichEdit::CreateParams(TCreateParams& params) {
    TCustomMemo::CreateParams(params);
    params.windowClass = WindowClassName();
    // The text mode can only change while the control is empty: the text
    // follows in CreateWnd.
    params.caption.clear();
}

void TRichEdit::CreateWnd() {
    HWND window = ExistingWindow();
    // The mode can't change while the control has undo steps, and taking
    // the font made one.
    SendMessageW(window, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageW(window, EM_SETTEXTMODE, (plainText_ ? TM_PLAINTEXT : TM_RICHTEXT) | TM_MULTILEVELUNDO, 0);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
    SendMessageW(window, EM_SETTARGETDEVICE, 0, WordWrap() ? 0 : 1);
    ApplyColors();
    SetWindowTextW(window, widen(Caption()).c_str());
    SendMessageW(window, EM_SETEVENTMASK, 0, ENM_CHANGE);
    TCustomMemo::CreateWnd();
    SyncTextFromWindow();
}

void TRichEdit::SetPlainText(bool value) {
    if (plainText_ == value) return;
    plainText_ = value;
    RecreateWnd();
}

void TRichEdit::ApplyMaxLength() {
    // EM_SETLIMITTEXT caps a rich edit at 64K characters; EM_EXLIMITTEXT
    // takes any size.
    const LPARAM limit = MaxLength() > 0 ? MaxLength() : 0x7FFFFFFE;
    SendMessageW(ExistingWindow(), EM_EXLIMITTEXT, 0, limit);
}

void TRichEdit::ApplyColors() {
    HWND window = ExistingWindow();
    if (!window) return;
    if (Color() != clNone && Color() != clDefault)
        SendMessageW(window, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
    const TColor text = Font().Color();
    if (text == clNone || text == clDefault) return;
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.crTextColor = ColorToRGB(text);
    // New text takes the font's colour; plain text is all one format.
    SendMessageW(window, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    if (plainText_) SendMessageW(window, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
}

void TRichEdit::ColorChanged() {
    ApplyColors();
    TCustomMemo::ColorChanged();
}

void TRichEdit::FontChanged() {
    TCustomMemo::FontChanged();
    ApplyColors();
}

std::string TRichEdit::WindowText() const {
    // The control keeps a line break as a lone CR; Text() has CR LF like
    // every other edit.
    const std::string raw = TCustomMemo::WindowText();
    std::string text;
    text.reserve(raw.size() + raw.size() / 16);
    for (size_t i = 0; i < raw.size(); ++i) {
        text += raw[i];
        if (raw[i] == '\r' && (i + 1 == raw.size() || raw[i + 1] != '\n')) text += '\n';
    }
    return text;
}

void TRichEdit::LoadFromFile(const std::string& path) {
    const std::vector<uint8_t> bytes = readFileBytes(path);
    if (plainText_ || !isRichText(bytes)) {
        SetText(decodeText(bytes));
        return;
    }
    HWND window = Handle();
    StreamSource source{&bytes, 0};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, readChunk};
    SendMessageW(window, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    if (stream.dwError) throw Exception(Format("Cannot load the rich text of \"%s\"", path.c_str()));
    SyncTextFromWindow();
}

}  // namespace ui
