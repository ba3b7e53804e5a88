// Listing a big folder: the real file list on a hidden window lists a folder
// of 100,000 files and 500 folders (made by make_listing_folder.sh beside
// this program) against a raw FindFirstFileW / FindNextFileW loop over the
// same folder, 9 rounds, each timing both (in turn first), every read of the
// big folder starting after a read of another one. Prints, from the medians:
//   listing_over_enum: R                      listing and sorting by name, from
//                                             the Directory change until it
//                                             returns, over the raw loop of the
//                                             same round
//   resort_by_name_ms_per_100k_over_enum: R   a click on the Name header (sorts
//                                             again), per 100,000 rows, over the
//                                             raw loop's time per 100,000
//   listing_bytes_per_file: N                 working set growth from an empty
//                                             folder's listing to the big one's,
//                                             beyond the growth a raw read of the
//                                             folder brings (the platform's
//                                             buffers), per row
// and where the listing's time goes: the folder read into rows alone (the
// file system, names and sort keys), the sort keys alone, the sort alone.
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <objbase.h>
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "controls/browser/file_list_view.h"
#include "controls/browser/file_listing.h"
#include "controls/browser/shell_paths.h"
#include "harness/paths.h"
#include "ui/core/text.h"
#include "ui/forms/form.h"

namespace {

using bench::Median;
using bench::NowMs;

constexpr int kRounds = 9;

std::wstring ExeFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

// The baseline: every name of the folder, as a program that only counts them
// would read it.
size_t RawEnumeration(const std::wstring& folder, std::vector<std::wstring>* names = nullptr) {
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((folder + L"*.*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return 0;
    size_t count = 0, characters = 0;
    do {
        ++count;
        characters += wcslen(data.cFileName);
        if (names) names->push_back(data.cFileName);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return characters > 0 ? count : 0;
}

SIZE_T WorkingSet() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

}  // namespace

int wmain() {
    SetProcessDPIAware();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    const std::wstring big = ExeFolder() + L"listing_folder\\";
    const size_t found = RawEnumeration(big);
    if (found < 100000) {
        std::fprintf(stderr, "listing_bench: %ls holds %zu entries; make_listing_folder.sh makes it\n", big.c_str(),
                     found);
        return 1;
    }
    const std::string bigFolder = ui::narrow(big);
    harness::TempFolder empty, small;
    for (int i = 0; i < 50; ++i) {
        const std::wstring name = small.path() + L"File " + std::to_wstring(i) + (i % 2 ? L".jpg" : L".txt");
        CloseHandle(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    }

    // The list as the main window has it, on a window never shown.
    auto* form = new ui::TForm(nullptr);
    form->SetBounds(0, 0, 640, 480);
    auto* list = ui::Create<vorn::TFileListView>(form);
    list->SetParent(form);
    list->SetBounds(0, 0, 600, 440);
    list->HandleNeeded();

    // Memory first, before the big folder has been through the heap. A
    // small folder warms the code and the shell. The platform keeps buffers
    // of the folder read last (under Wine about 180 bytes a name, given back
    // when another folder is read): a raw read of the big folder from the
    // empty one shows how much, and the listing's own growth is what it
    // adds beyond that.
    list->SetDirectory(ui::narrow(small.path()));
    list->SetDirectory(ui::narrow(empty.path()));
    SIZE_T before = WorkingSet();
    RawEnumeration(big);
    const SIZE_T enumGrowth = WorkingSet() - before;
    list->SetDirectory(ui::narrow(small.path()));
    list->SetDirectory(ui::narrow(empty.path()));
    before = WorkingSet();
    list->SetDirectory(bigFolder);
    const SIZE_T listingGrowth = WorkingSet() - before;
    const size_t rows = static_cast<size_t>(list->ItemCount());

    // The platform keeps what it read of the folder read last: each timed
    // read of the big folder follows a read of the empty one, so neither the
    // raw loop nor the listing finds the other's work done.
    std::vector<double> enumMs, listingMs, ratios, resortMs;
    for (int round = 0; round < kRounds; ++round) {
        list->SetDirectory(ui::narrow(empty.path()));
        auto timeEnumeration = [&] {
            RawEnumeration(empty.path());
            const double start = NowMs();
            RawEnumeration(big);
            enumMs.push_back(NowMs() - start);
        };
        auto timeListing = [&] {
            RawEnumeration(empty.path());
            const double start = NowMs();
            list->SetDirectory(bigFolder);
            listingMs.push_back(NowMs() - start);
        };
        if (round % 2 == 0) {
            timeEnumeration();
            timeListing();
        } else {
            timeListing();
            timeEnumeration();
        }
        ratios.push_back(listingMs.back() / enumMs.back());
        const double start = NowMs();
        list->SortByColumn(0);
        resortMs.push_back(NowMs() - start);
    }

    // Where the time goes, each part alone.
    std::vector<double> readMs, keysMs, sortMs;
    size_t ownBytes = 0;
    std::vector<std::wstring> names;
    RawEnumeration(big, &names);
    for (int round = 0; round < kRounds; ++round) {
        double start = NowMs();
        vorn::FileListing listing = vorn::ListFolder(bigFolder, vorn::ListingOptions{});
        readMs.push_back(NowMs() - start);
        ownBytes = listing.BytesUsed();
        start = NowMs();
        size_t keyBytes = 0;
        for (const std::wstring& name : names) keyBytes += vorn::NameSortKey(name).size();
        keysMs.push_back(keyBytes > 0 ? NowMs() - start : 0);
        start = NowMs();
        listing.Sort(vorn::scName, round % 2 == 0, vorn::ShellTypeName);
        sortMs.push_back(NowMs() - start);
    }

    const double enumPer100k = Median(enumMs) * 100000.0 / double(found);
    const double resortPer100k = Median(resortMs) * 100000.0 / double(rows);
    std::printf("listing_rows: %zu\n", rows);
    std::printf("enum_ms: %.0f\n", Median(enumMs));
    std::printf("listing_ms: %.0f\n", Median(listingMs));
    std::printf("  read_into_rows_ms: %.0f\n", Median(readMs));
    std::printf("  of_which_sort_keys_ms: %.0f\n", Median(keysMs));
    std::printf("  sort_by_name_ms: %.0f\n", Median(sortMs));
    std::printf("resort_by_name_ms: %.0f\n", Median(resortMs));
    std::printf("listing_over_enum: %.2f\n", Median(ratios));
    std::printf("resort_by_name_ms_per_100k_over_enum: %.2f\n", resortPer100k / enumPer100k);
    std::printf("listing_bytes_per_file: %.0f\n", (double(listingGrowth) - double(enumGrowth)) / double(rows));
    std::printf("  working_set_growth_kb: listing %lld, raw enumeration %lld\n", (long long)listingGrowth / 1024,
                (long long)enumGrowth / 1024);
    std::printf("  rows_own_bytes_per_file: %.0f\n", double(ownBytes) / double(rows));
    std::fflush(stdout);
    delete form;
    CoUninitialize();
    return 0;
}
