#include "harness/standins.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness/pump.h"
#include "harness/processes.h"

namespace harness {

std::wstring standinFolder() { return L"C:\\vorn-standins\\"; }

std::vector<std::string> readJournal() {
    std::vector<std::string> lines;
    std::ifstream in(std::filesystem::path(standinFolder() + L"journal.log"), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode leaves the CR of CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void clearJournal() { DeleteFileW((standinFolder() + L"journal.log").c_str()); }

std::vector<std::string> journalCalls(const std::vector<std::string>& names) {
    std::vector<std::string> calls;
    for (const std::string& line : readJournal())
        for (const std::string& name : names)
            if (line.rfind(name, 0) == 0 && (line.size() == name.size() || line[name.size()] == '\t')) {
                calls.push_back(line);
                break;
            }
    return calls;
}

bool ensureDesktopStandin() {
    if (FindWindowW(L"VornDesktopStandin", nullptr)) return true;
    Process desktop = startProcess(L"\"" + standinFolder() + L"desktop.exe\"");
    if (!desktop.valid()) return false;
    return pumpUntil([] { return FindWindowW(L"VornDesktopStandin", nullptr) != nullptr; }, 15000);
}

}  // namespace harness
