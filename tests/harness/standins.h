#pragma once
// The shell stand-ins of the project's Wine prefix, as the tests meet them:
// their journal, and the desktop stand-in's process.
#include <string>
#include <vector>

namespace harness {

// C:\vorn-standins\ in the project's prefix, with a trailing backslash.
std::wstring standinFolder();

// The journal's lines (UTF-8, without line ends); each is the call's name and
// its values separated by tabs.
std::vector<std::string> readJournal();
// Empties the journal, so that a test sees only its own calls.
void clearJournal();
// The journal lines that start with one of `names` followed by a tab or the
// end of the line, in order.
std::vector<std::string> journalCalls(const std::vector<std::string>& names);

// Starts the desktop stand-in unless it runs already, and waits for its window.
bool ensureDesktopStandin();

}  // namespace harness
