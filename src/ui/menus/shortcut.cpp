/*
 * Converts menu shortcuts between a packed 16-bit value, a virtual key with a shift state, and
 * English text. The key sits in the low byte and the modifiers in the top three bits. keyName is
 * the one source of names and is used both ways: ShortCutToText looks up a single key, while
 * TextToShortCut strips the modifier prefixes and then searches every key code for a name that
 * matches the rest.
 */
#include "ui/menus/shortcut.h"

#include <array>
#include <string_view>

#include "ui/core/object.h"
#include "ui/core/text.h"

namespace ui {

namespace {

struct KeyName {
    WORD key;
    const char* name;
};

// Named keys; letters, digits, F-keys and the number pad are built below.
constexpr std::array<KeyName, 22> kKeyNames{{
    {VK_BACK, "BkSp"},    {VK_TAB, "Tab"},        {VK_RETURN, "Enter"}, {VK_PAUSE, "Pause"},    {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},  {VK_PRIOR, "PgUp"},     {VK_NEXT, "PgDn"},    {VK_END, "End"},        {VK_HOME, "Home"},
    {VK_LEFT, "Left"},    {VK_UP, "Up"},          {VK_RIGHT, "Right"},  {VK_DOWN, "Down"},      {VK_INSERT, "Ins"},
    {VK_DELETE, "Del"},   {VK_MULTIPLY, "Num *"}, {VK_ADD, "Num +"},    {VK_SUBTRACT, "Num -"}, {VK_DECIMAL, "Num ."},
    {VK_DIVIDE, "Num /"}, {VK_APPS, "Menu"},
}};

// Returns the key's name, or an empty string when it has none; an empty name makes ShortCutToText
// return empty and is skipped by TextToShortCut. F-keys and number-pad digits are counted from
// their first code, so VK_F1 + 4 gives "F5".
std::string keyName(WORD key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F24) return Format("F%d", key - VK_F1 + 1);
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return Format("Num %d", key - VK_NUMPAD0);
    for (const KeyName& entry : kKeyNames)
        if (entry.key == key) return entry.name;
    // Punctuation keys show the character they type on this keyboard layout.
    if (key >= VK_OEM_1 && key <= VK_OEM_102) {
        // The top bit of the result marks a dead key and is masked off; codes up to space are
        // control characters or blank, so they get no name.
        const UINT character = MapVirtualKeyW(key, MAPVK_VK_TO_CHAR) & 0x7FFF;
        if (character >= 0x21) return narrow(std::wstring(1, static_cast<wchar_t>(character)));
    }
    return {};
}

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool sameTextAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    return true;
}

// Removes `prefix` from the front of `text` when it is there (ASCII case
// ignored).
bool takePrefix(std::string_view& text, std::string_view prefix) {
    // At least one character must remain after the prefix, so "Ctrl+" alone is not stripped and is
    // later looked up as a key name instead.
    if (text.size() <= prefix.size() || !sameTextAscii(text.substr(0, prefix.size()), prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

}  // namespace

TShortCut MakeShortCut(WORD key, TShiftState shift) {
    // A key above 0xFF can't be stored, since only the low byte holds the key.
    if (key == 0 || (key & 0xFF00) != 0) return scNone;
    TShortCut result = key;
    if (shift & ssShift) result |= scShift;
    if (shift & ssCtrl) result |= scCtrl;
    if (shift & ssAlt) result |= scAlt;
    return result;
}

void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift) {
    key = shortCut & 0xFF;
    shift = 0;
    if (shortCut & scShift) shift |= ssShift;
    if (shortCut & scCtrl) shift |= ssCtrl;
    if (shortCut & scAlt) shift |= ssAlt;
}

std::string ShortCutToText(TShortCut shortCut) {
    const std::string name = keyName(shortCut & 0xFF);
    if (name.empty()) return {};
    std::string text;
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    return text + name;
}

TShortCut TextToShortCut(const std::string& text) {
    std::string_view rest = text;
    TShortCut modifiers = 0;
    // Repeats until no prefix is taken, so modifiers may come in any order or more than once:
    // "alt+CTRL+f5" yields scCtrl | scAlt and leaves "f5".
    for (bool found = true; found;) {
        found = false;
        if (takePrefix(rest, "Shift+")) modifiers |= scShift, found = true;
        if (takePrefix(rest, "Ctrl+")) modifiers |= scCtrl, found = true;
        if (takePrefix(rest, "Alt+")) modifiers |= scAlt, found = true;
    }
    if (rest.empty()) return scNone;
    // The first code whose name matches wins; for "f5" that is VK_F5, so the example gives VK_F5 |
    // scCtrl | scAlt.
    for (WORD key = 1; key <= 0xFE; ++key) {
        const std::string name = keyName(key);
        if (!name.empty() && sameTextAscii(name, rest)) return static_cast<TShortCut>(key | modifiers);
    }
    return scNone;
}

}  // namespace ui
