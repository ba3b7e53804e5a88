/*
 * Declares one accessor per language, each returning that language's id and text entries as a
 * span. TextTableOf maps a TLanguage to the matching call, and the English table fills any gaps.
 */
#pragma once
// The tables of the seventeen languages, one source file each.
#include "controls/browser/texts/browser_texts.h"

namespace vorn::texts {

BrowserTextTable EnglishTexts();
BrowserTextTable ChineseTraditionalTexts();
BrowserTextTable ChineseSimplifiedTexts();
BrowserTextTable DutchTexts();
BrowserTextTable FrenchTexts();
BrowserTextTable GermanTexts();
BrowserTextTable ItalianTexts();
BrowserTextTable JapaneseTexts();
BrowserTextTable PolishTexts();
BrowserTextTable PortugueseTexts();
BrowserTextTable SlovenianTexts();
BrowserTextTable SlovakTexts();
BrowserTextTable SpanishTexts();
BrowserTextTable SwedishTexts();
BrowserTextTable KoreanTexts();
BrowserTextTable TurkishTexts();

}  // namespace vorn::texts
