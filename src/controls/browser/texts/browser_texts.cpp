/*
 * Builds, once, a full text array for every language and hands texts out by language and id.
 * Column, drive and menu captions are asked for with an explicit language through LanguageText.
 * Messages go through BrowserMessage, which reads the one language that LoadBrowserMessages last
 * stored for every caller. FormatText fills the %1 to %9 places, and PlaceholdersOf lists which
 * places a text uses.
 */
#include "controls/browser/texts/browser_texts.h"

#include <algorithm>
#include <array>

#include "controls/browser/texts/language_tables.h"

namespace vorn {

namespace {

constexpr int kLanguageCount = lnTurkish + 1;

using TextArray = std::array<std::string, txTextCount>;

// Every language's texts indexed by id, English filling what a table lacks.
// Made once, on first use.
const std::array<TextArray, kLanguageCount>& allTexts() {
    // A function-local static, so the tables are built on the first call and the build runs only
    // once, even when several threads call at the same time.
    static const std::array<TextArray, kLanguageCount> texts = [] {
        std::array<TextArray, kLanguageCount> result;
        TextArray english;
        // An entry whose id lies outside 0..txTextCount-1, or whose text is null, is skipped,
        // while an empty English text is kept as empty. When an id repeats, the later entry wins.
        for (const BrowserTextEntry& entry : texts::EnglishTexts())
            if (entry.id >= 0 && entry.id < txTextCount && entry.text) english[entry.id] = entry.text;
        for (int language = 0; language < kLanguageCount; ++language) {
            // Starting each language from a copy of English means any id its own table lacks reads
            // as English.
            result[language] = english;
            // Unlike the English pass, an empty translation is skipped here and leaves the English
            // text in place. A language whose TextTableOf is empty stays all English.
            for (const BrowserTextEntry& entry : TextTableOf(static_cast<TLanguage>(language)))
                if (entry.id >= 0 && entry.id < txTextCount && entry.text && *entry.text)
                    result[language][entry.id] = entry.text;
        }
        return result;
    }();
    return texts;
}

// Holds English until LoadBrowserMessages runs, and is only ever set to an already resolved
// language, never lnSysDefault.
TLanguage messagesLanguage = lnEnglish;

}  // namespace

BrowserTextTable TextTableOf(TLanguage language) {
    switch (language) {
        case lnEnglish:
            return texts::EnglishTexts();
        case lnChinese_Tra:
            return texts::ChineseTraditionalTexts();
        case lnChinese_Sim:
            return texts::ChineseSimplifiedTexts();
        case lnDutch:
            return texts::DutchTexts();
        case lnFrench:
            return texts::FrenchTexts();
        case lnGerman:
            return texts::GermanTexts();
        case lnItalian:
            return texts::ItalianTexts();
        case lnJapanese:
            return texts::JapaneseTexts();
        case lnPolish:
            return texts::PolishTexts();
        case lnPortuguese:
            return texts::PortugueseTexts();
        case lnSlovenian:
            return texts::SlovenianTexts();
        case lnSlovak:
            return texts::SlovakTexts();
        case lnSpanish:
            return texts::SpanishTexts();
        case lnSwedish:
            return texts::SwedishTexts();
        case lnKorean:
            return texts::KoreanTexts();
        case lnTurkish:
            return texts::TurkishTexts();
        default:
            return {};
    }
}

TLanguage LanguageForLangId(LANGID id) {
    // A LANGID packs the primary language into bits 0-9 and the sub-language into bits 10-15. For
    // example, 0x0804 gives primary 0x04 (LANG_CHINESE) and sub 2 (SUBLANG_CHINESE_SIMPLIFIED), so
    // simplified Chinese.
    const int primary = id & 0x3FF;
    const int sub = id >> 10;
    switch (primary) {
        // Any other Chinese sub-language reads as traditional, such as Hong Kong's 0x0C04 with sub
        // 3.
        case LANG_CHINESE:
            // Singapore writes simplified characters as the mainland does.
            return sub == SUBLANG_CHINESE_SIMPLIFIED || sub == SUBLANG_CHINESE_SINGAPORE ? lnChinese_Sim
                                                                                         : lnChinese_Tra;
        case LANG_GERMAN:
            return lnGerman;
        case LANG_SPANISH:
            return lnSpanish;
        case LANG_FRENCH:
            return lnFrench;
        case LANG_ITALIAN:
            return lnItalian;
        case LANG_JAPANESE:
            return lnJapanese;
        case LANG_KOREAN:
            return lnKorean;
        case LANG_DUTCH:
            return lnDutch;
        case LANG_POLISH:
            return lnPolish;
        case LANG_PORTUGUESE:
            return lnPortuguese;
        case LANG_SLOVAK:
            return lnSlovak;
        case LANG_SWEDISH:
            return lnSwedish;
        case LANG_TURKISH:
            return lnTurkish;
        case LANG_SLOVENIAN:
            return lnSlovenian;
        default:
            return lnEnglish;
    }
}

TLanguage ResolveLanguage(TLanguage language) {
    // Only values strictly between lnSysDefault and the language count pass through unchanged.
    // lnSysDefault and any out-of-range value go to the system's default language.
    if (language > lnSysDefault && language < kLanguageCount) return language;
    return LanguageForLangId(GetSystemDefaultLangID());
}

const std::string& LanguageText(TLanguage language, TBrowserText id) {
    // The id is clamped, so an out-of-range id returns the first or last text rather than reading
    // outside the array. The reference stays valid for the life of the program because the tables
    // are static.
    return allTexts()[ResolveLanguage(language)][std::clamp<int>(id, 0, txTextCount - 1)];
}

void LoadBrowserMessages(TLanguage language) { messagesLanguage = ResolveLanguage(language); }

TLanguage BrowserMessagesLanguage() { return messagesLanguage; }

const std::string& BrowserMessage(TBrowserText id) { return LanguageText(messagesLanguage, id); }

std::string BrowserMessage(TBrowserText id, std::initializer_list<std::string_view> values) {
    return FormatText(BrowserMessage(id), values);
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(pattern.size() + 64);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            if (next == '%') {
                text += '%';
                ++i;
                continue;
            }
            const size_t index = static_cast<size_t>(next - '1');
            // Example: "%2 of %1" with {"a", "b"} gives "b of a". With "%3" and two values, or
            // with "%0", the '%' is copied and the next character is handled on the next pass.
            // Substituted values are not scanned again.
            if (next >= '1' && next <= '9' && index < values.size()) {
                text += *(values.begin() + index);
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

std::string PlaceholdersOf(std::string_view text) {
    std::string digits;
    // "%%" is skipped as a pair, so "%%1" yields no place. Repeated places are kept, so "%1 %1"
    // gives "11".
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (text[i + 1] == '%') {
            ++i;
        } else if (text[i + 1] >= '1' && text[i + 1] <= '9') {
            digits += text[++i];
        }
    }
    // Sorting makes the result independent of where a translation puts its places.
    std::sort(digits.begin(), digits.end());
    return digits;
}

}  // namespace vorn
