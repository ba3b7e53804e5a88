// The browser's texts in seventeen languages: every table complete and
// consistent with English, the language the system asks for, and the places
// of values in a text.
#include "controls/browser/texts/browser_texts.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/core/text.h"

using namespace vorn;

namespace {

// The name becomes the suffix gtest gives each instance of the parameterised suite, so it must
// work as an identifier part and has no spaces.
struct LanguageCase {
    TLanguage language;
    const char* name;
};

// Every language the table checks run for, English included; lnSysDefault is left out and is
// checked through ResolveLanguage below.
const LanguageCase kLanguages[] = {
    {lnEnglish, "English"},
    {lnChinese_Tra, "ChineseTraditional"},
    {lnChinese_Sim, "ChineseSimplified"},
    {lnDutch, "Dutch"},
    {lnFrench, "French"},
    {lnGerman, "German"},
    {lnItalian, "Italian"},
    {lnJapanese, "Japanese"},
    {lnPolish, "Polish"},
    {lnPortuguese, "Portuguese"},
    {lnSlovenian, "Slovenian"},
    {lnSlovak, "Slovak"},
    {lnSpanish, "Spanish"},
    {lnSwedish, "Swedish"},
    {lnKorean, "Korean"},
    {lnTurkish, "Turkish"},
};

// The texts of a table by id, as written (no English filled in).
std::map<int, std::string> written(TLanguage language) {
    // A null text becomes empty so that the emptiness check reports it. A duplicated id keeps its
    // later text here, which is why duplicates are counted from the raw table instead.
    std::map<int, std::string> texts;
    for (const BrowserTextEntry& entry : TextTableOf(language)) texts[entry.id] = entry.text ? entry.text : "";
    return texts;
}

// The items of each menu as they stand in it, so that no two share a key.
const std::vector<std::vector<TBrowserText>> kMenus = {
    {txMenuOpen, txMenuView, txMenuSendTo, txMenuCut, txMenuCopy, txMenuPaste, txMenuRename, txMenuDelete,
     txMenuProperties, txMenuNewFolder},
    {txTreeMenuNewFolder, txTreeMenuRenameFolder, txTreeMenuDeleteFolder, txMenuCut, txMenuCopy, txMenuPaste,
     txTreeMenuTreeSize, txTreeMenuFolderContents, txTreeMenuMapDrive, txTreeMenuDisconnectDrive, txTreeMenuProperty},
};

class LanguageTable : public testing::TestWithParam<LanguageCase> {};

}  // namespace

TEST_P(LanguageTable, HasEveryTextOnceNoneEmptyWithTheSamePlacesAsEnglish) {
    const TLanguage language = GetParam().language;
    const std::map<int, std::string> english = written(lnEnglish);
    // Occurrences per id, taken from the raw table because written() folds duplicates into one
    // entry.
    std::map<int, int> seen;
    for (const BrowserTextEntry& entry : TextTableOf(language)) {
        ASSERT_GE(entry.id, 0);
        ASSERT_LT(entry.id, txTextCount);
        ++seen[entry.id];
    }
    const std::map<int, std::string> texts = written(language);
    // English is treated as complete: at() throws on an id it lacks, which fails the test.
    for (int id = 0; id < txTextCount; ++id) {
        SCOPED_TRACE("text " + std::to_string(id) + ", English \"" + english.at(id) + "\"");
        EXPECT_EQ(seen[id], 1) << "missing or given twice";
        // A missing id is already reported by the count; skipping it avoids a second failure from
        // at().
        if (!texts.count(id)) continue;
        const std::string& text = texts.at(id);
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(ui::isValidUtf8(text));
        // PlaceholdersOf gives the place digits sorted, with repeats kept ("%2 takes %1" gives
        // "12", "%1 and %1" gives "11"). A translation may therefore reorder its values, but it
        // may not drop, add or repeat one differently from English.
        EXPECT_EQ(PlaceholdersOf(text), PlaceholdersOf(english.at(id)));
        // What the lookup hands out is the table's own text.
        EXPECT_EQ(LanguageText(language, static_cast<TBrowserText>(id)), text);
    }
}

TEST_P(LanguageTable, MenuCaptionsKeepTheirKeysAndNoTwoItemsOfAMenuShareOne) {
    const TLanguage language = GetParam().language;
    for (const std::vector<TBrowserText>& menu : kMenus) {
        // A fresh set for each menu, because Cut, Copy and Paste sit in both menus, and items of
        // different menus may share a key.
        std::set<wchar_t> keys;
        for (TBrowserText id : menu) {
            const std::string& caption = LanguageText(language, id);
            const wchar_t key = ui::AcceleratorOf(caption);
            // AcceleratorOf returns 0 when a caption has no & key.
            EXPECT_NE(key, 0) << caption << " has no key";
            // The English captions are the program's as they always were,
            // Paste and Properties both on P among them; the translations
            // give every item a key of its own.
            if (language != lnEnglish) {
                EXPECT_TRUE(keys.insert(key).second) << caption << " takes a key another item has";
            }
        }
    }
}

// Each instance is named after its LanguageCase name, so a failure shows which language's table
// broke.
INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageTable, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

TEST(BrowserTexts, EnglishCaptionsAndMessagesAreTheProgramsOwn) {
    // A few that other tests and users' habits rely on, word for word.
    EXPECT_EQ(LanguageText(lnEnglish, txColModified), "Modified");
    EXPECT_EQ(LanguageText(lnEnglish, txColFreeSpace), "Free Space");
    EXPECT_EQ(LanguageText(lnEnglish, txMenuNewFolder), "&New Folder...");
    EXPECT_EQ(LanguageText(lnEnglish, txTreeMenuDisconnectDrive), "Dis&Connect Network Drive");
    // The path goes straight before "not found" with nothing in between, so the folder path's
    // trailing backslash separates the two.
    EXPECT_EQ(FormatText(LanguageText(lnEnglish, txNotFound), {"C:\\Gone\\"}), "C:\\Gone\\not found");
    // %1 takes the first value and %2 the second.
    EXPECT_EQ(FormatText(LanguageText(lnEnglish, txCantExecute), {"Open", "notes.txt"}),
              "ERROR - Can't Open file notes.txt");
}

TEST(BrowserTexts, SystemLanguageChoosesTheTable) {
    struct Case {
        LANGID id;
        TLanguage expected;
    };
    // Chinese is split by sublanguage: simplified and Singapore give the simplified table, while
    // traditional, Hong Kong and Macau give the traditional one. Other languages with a table
    // match on the primary language whatever the sublanguage, as Swiss German, Mexican Spanish and
    // Canadian French show. English variants, neighbours without a table of their own, and neutral
    // all give English.
    const Case cases[] = {
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), lnChinese_Sim},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SINGAPORE), lnChinese_Sim},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL), lnChinese_Tra},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_HONGKONG), lnChinese_Tra},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_MACAU), lnChinese_Tra},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), lnGerman},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_SWISS), lnGerman},
        {MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MEXICAN), lnSpanish},
        {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN), lnFrench},
        {MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN), lnItalian},
        {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), lnJapanese},
        {MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN), lnKorean},
        {MAKELANGID(LANG_DUTCH, SUBLANG_DUTCH_BELGIAN), lnDutch},
        {MAKELANGID(LANG_POLISH, SUBLANG_DEFAULT), lnPolish},
        {MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN), lnPortuguese},
        {MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE), lnPortuguese},
        {MAKELANGID(LANG_SLOVAK, SUBLANG_DEFAULT), lnSlovak},
        {MAKELANGID(LANG_SWEDISH, SUBLANG_SWEDISH_FINLAND), lnSwedish},
        {MAKELANGID(LANG_TURKISH, SUBLANG_DEFAULT), lnTurkish},
        {MAKELANGID(LANG_SLOVENIAN, SUBLANG_DEFAULT), lnSlovenian},
        // Languages without a table of their own, close neighbours included.
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), lnEnglish},
        {MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT), lnEnglish},
        {MAKELANGID(LANG_CROATIAN, SUBLANG_DEFAULT), lnEnglish},
        {MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), lnEnglish},
        {MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), lnEnglish},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageForLangId(c.id), c.expected) << "language id " << c.id;

    // lnSysDefault goes through the system's language id both when it is resolved and when its
    // texts are looked up, while each concrete language resolves to itself.
    EXPECT_EQ(ResolveLanguage(lnSysDefault), LanguageForLangId(GetSystemDefaultLangID()));
    EXPECT_EQ(LanguageText(lnSysDefault, txColName),
              LanguageText(LanguageForLangId(GetSystemDefaultLangID()), txColName));
    for (const LanguageCase& c : kLanguages) EXPECT_EQ(ResolveLanguage(c.language), c.language);
}

TEST(BrowserTexts, ValuesGoToTheirPlacesInAnyOrder) {
    struct Case {
        const char* pattern;
        std::vector<std::string> values;
        const char* expected;
        const char* places;
    };
    const Case cases[] = {
        {"From %1 to %2", {"a", "b"}, "From a to b", "12"},
        {"%2 takes %1", {"a", "b"}, "b takes a", "12"},
        {"%1not found", {"C:\\x\\"}, "C:\\x\\not found", "1"},
        {"100%% of %1", {"it"}, "100% of it", "1"},
        {"%1 and %1", {"x"}, "x and x", "11"},
        {"nothing here", {}, "nothing here", ""},
        // A place without a value, and a lone % at the end, stay as written.
        {"%1 %3 %", {"a", "b"}, "a %3 %", "13"},
        // A value holding a place is not read again.
        {"%1 %2", {"%2", "b"}, "%2 b", "12"},
    };
    for (const Case& c : cases) {
        // The views point into c.values, which lives for the whole loop step.
        std::vector<std::string_view> views(c.values.begin(), c.values.end());
        std::string text;
        // FormatText takes a braced list, so the values are spread by their count; no case has
        // more than two.
        switch (views.size()) {
            case 0:
                text = FormatText(c.pattern, {});
                break;
            case 1:
                text = FormatText(c.pattern, {views[0]});
                break;
            default:
                text = FormatText(c.pattern, {views[0], views[1]});
                break;
        }
        EXPECT_EQ(text, c.expected) << c.pattern;
        EXPECT_EQ(PlaceholdersOf(c.pattern), c.places) << c.pattern;
    }
}

// The shared messages are global state, and each load replaces them. With values, BrowserMessage
// formats the loaded text, so the German not-found message puts the path first, followed by a
// space.
TEST(BrowserTexts, TheSharedMessagesFollowTheLanguageLoadedLast) {
    LoadBrowserMessages(lnGerman);
    EXPECT_EQ(BrowserMessagesLanguage(), lnGerman);
    EXPECT_EQ(BrowserMessage(txNoFilesSelected), "Keine Datei(en) ausgewählt");
    EXPECT_EQ(BrowserMessage(txNotFound, {"C:\\x"}), "C:\\x wurde nicht gefunden");
    LoadBrowserMessages(lnJapanese);
    EXPECT_EQ(BrowserMessage(txNoFilesSelected), LanguageText(lnJapanese, txNoFilesSelected));
    LoadBrowserMessages(lnSysDefault);
    EXPECT_EQ(BrowserMessagesLanguage(), ResolveLanguage(lnSysDefault));
    // English is loaded last because this state outlives the test, and other tests expect the
    // English texts.
    LoadBrowserMessages(lnEnglish);
    EXPECT_EQ(BrowserMessage(txNoFilesSelected), "No file(s) selected");
}
