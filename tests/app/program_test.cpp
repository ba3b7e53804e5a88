// The real vorn.exe, started as a user starts it: splash, main window, single
// instance, empty catalogue, and wallpapers set through its window against the
// stand-in shell.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/startup_timeline.h"

#include "harness/input.h"
#include "harness/paths.h"
#include "harness/processes.h"
#include "harness/pump.h"
#include "harness/registry.h"
#include "harness/standins.h"
#include "harness/wait.h"
#include "main_window_points.h"

using namespace harness;

namespace {

// The registry key under HKEY_CURRENT_USER whose Wallpaper, TileWallpaper, WallpaperStyle and
// ConvertedWallpaper values the wallpaper test saves, changes and reads back.
const wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

// A copy of the program in a folder of its own, with a catalogue made by the test.
class Installation {
public:
    // Copies vorn.exe from the distribution folder into a fresh temporary folder and creates an
    // empty VORN catalogue beside it, so each test decides exactly which wallpaper folders the
    // program will find; a failed copy is reported, but construction still goes on.
    Installation() {
        EXPECT_TRUE(CopyFileW((distFolder() + L"vorn.exe").c_str(), exe().c_str(), FALSE));
        CreateDirectoryW(catalogue().c_str(), nullptr);
    }
    std::wstring folder() const { return folder_.path(); }
    std::wstring exe() const { return folder_.path() + L"vorn.exe"; }
    // folder(), exe() and catalogue() are built by plain concatenation, so folder_.path() must
    // already end with a separator.
    std::wstring catalogue() const { return folder_.path() + L"VORN\\"; }
    // A wallpaper folder holding copies of sample files under new names.
    void addWallpaper(const std::wstring& name, const std::vector<std::pair<std::wstring, std::wstring>>& files) {
        // Each pair names a sample under the distribution's own VORN folder and the name its copy
        // gets here, so a test can rename an HTML page to match its new folder's name.
        CreateDirectoryW((catalogue() + name).c_str(), nullptr);
        for (const auto& [sample, target] : files)
            EXPECT_TRUE(CopyFileW((distFolder() + L"VORN\\" + sample).c_str(),
                                  (catalogue() + name + L"\\" + target).c_str(), FALSE));
    }
    // Quotes the exe path for the command line and starts the program with its own folder as the
    // working folder, so it reads this catalogue and writes its wall.dat here.
    Process start() const { return startProcess(L"\"" + exe() + L"\"", folder()); }

private:
    TempFolder folder_;
};

// Ends a process the test started, whatever the test's outcome.
struct Running {
    Process& process;
    // Kills the process only if it is still running when the scope ends. A test that already
    // closed the program cleanly is left alone, while an ASSERT that returned early leaves no copy
    // behind that would make the next start show the already-running message.
    ~Running() {
        if (process.valid() && process.waitForExit(0) == STILL_ACTIVE) process.kill();
    }
};

// Pumps this thread's messages while polling for a top-level window of the class owned by the
// process; returns null once the timeout passes, which callers check with ASSERT_NE.
HWND waitForWindow(const Process& process, const wchar_t* className, int timeoutMs = 30000) {
    HWND window = nullptr;
    pumpUntil([&] { return (window = findTopWindow(process.id(), className)) != nullptr; }, timeoutMs);
    return window;
}

// Reads the text of the box's child with id 0xFFFF, which the tests compare with the program's
// message text.
std::wstring messageBoxText(HWND box) { return windowText(GetDlgItem(box, 0xFFFF)); }

// Clicks at a point inside main, then pumps for 300 ms so the program handles the click before the
// next step.
void clickAt(HWND main, POINT point) {
    clickChildAt(main, point.x, point.y);
    pumpFor(300);
}

}  // namespace

TEST(Program, ShowsTheSplashAloneThenTheMainWindowAndEndsWithZero) {
    // Asked for, the program notes down its start-up steps.
    TempFolder notes;
    const std::wstring timesFile = notes.path() + L"times.txt";
    // Set only around startProcess, so the child inherits it at start and copies started by other
    // tests write no timings.
    SetEnvironmentVariableW(vorn::startup::kTimesVariable, timesFile.c_str());
    Process program = startProcess(L"\"" + distFolder() + L"vorn.exe\"", distFolder());
    SetEnvironmentVariableW(vorn::startup::kTimesVariable, nullptr);
    ASSERT_TRUE(program.valid());
    Running running{program};
    // TForm3 is the splash's class and TForm1 the main window's; while the splash shows, no main
    // window may exist yet.
    HWND splash = waitForWindow(program, L"TForm3");
    ASSERT_NE(splash, nullptr) << "no splash window";
    EXPECT_EQ(findTopWindow(program.id(), L"TForm1"), nullptr) << "the main window shows with the splash";
    RECT bounds;
    GetWindowRect(splash, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 362);
    EXPECT_EQ(bounds.bottom - bounds.top, 195) << "the splash has no frame";
    // The tolerance of 1 allows the halving of an odd screen or window size to round either way.
    EXPECT_NEAR((bounds.left + bounds.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1) << "centred";
    EXPECT_NEAR((bounds.top + bounds.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1) << "centred";

    // The main window appears only after the splash, which must be hidden by then.
    HWND main = waitForWindow(program, L"TForm1");
    ASSERT_NE(main, nullptr) << "no main window";
    EXPECT_FALSE(IsWindowVisible(splash));
    EXPECT_EQ(windowText(main), L"Quillmoor Vezorovad Ovedovi v.2.1");
    // WM_CLOSE closes the main window as a user would, after which the program must exit with code
    // 0.
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.waitForExit(15000), 0u);

    // Each entry in the timings file is a step name followed by a time; reading stops at the first
    // pair that doesn't parse.
    std::ifstream in(timesFile.c_str());
    std::vector<std::string> steps;
    std::string step;
    double at = 0, previous = 0;
    while (in >> step >> at) {
        steps.push_back(step);
        // Times may repeat but never go back, and the names must come in exactly the listed order,
        // with none missing or added.
        EXPECT_GE(at, previous) << step;
        previous = at;
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"loaded", "splash_built", "splash_shown", "window_built",
                                               "controls_loaded", "catalogue", "first_preview", "folder_tree",
                                               "file_list", "history", "splash_wait", "image_window"}));
}

TEST(Program, ASecondCopyShowsItsMessageAndEnds) {
    Process first = startProcess(L"\"" + distFolder() + L"vorn.exe\"", distFolder());
    Running runningFirst{first};
    HWND main = waitForWindow(first, L"TForm1");
    ASSERT_NE(main, nullptr);

    // Both copies start from the distribution folder. The second must detect the first and show
    // only a message box (class #32770), never the splash or the main window.
    Process second = startProcess(L"\"" + distFolder() + L"vorn.exe\"", distFolder());
    Running runningSecond{second};
    HWND box = waitForWindow(second, L"#32770", 15000);
    ASSERT_NE(box, nullptr) << "the second copy showed no message";
    EXPECT_EQ(messageBoxText(box), L"Vezorovad Ovedovi is Already running.");
    EXPECT_EQ(windowText(box), L"Vezorovad Ovedovi") << "the box carries the program's title";
    EXPECT_EQ(findTopWindow(second.id(), L"TForm3", false), nullptr);
    EXPECT_EQ(findTopWindow(second.id(), L"TForm1", false), nullptr);
    // Posting IDOK dismisses the box as pressing OK would; the second copy must then exit with 0.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(second.waitForExit(10000), 0u);
    // waitForExit(0) returns STILL_ACTIVE for a live process, so this checks that the first copy
    // kept running.
    EXPECT_EQ(first.waitForExit(0), static_cast<DWORD>(STILL_ACTIVE)) << "the running copy was touched";

    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.waitForExit(15000), 0u);
}

TEST(Program, AnEmptyCatalogueShowsItsMessageAndEndsWithZero) {
    Installation installation;
    // Neither a file nor a hidden folder counts as an installed wallpaper.
    HANDLE file = CreateFileW((installation.catalogue() + L"notes.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    // With only this file and the hidden folder in the catalogue, the program shows the
    // no-wallpapers message and never builds the main window.
    CloseHandle(file);
    const std::wstring hidden = installation.catalogue() + L"Hidden";
    CreateDirectoryW(hidden.c_str(), nullptr);
    SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);

    Process program = installation.start();
    Running running{program};
    HWND box = waitForWindow(program, L"#32770");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box), L"No Quillmoor Wallpapers installed!");
    EXPECT_EQ(findTopWindow(program.id(), L"TForm1"), nullptr);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program.waitForExit(10000), 0u);
    // The attribute is cleared after the program has exited.
    SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Program, SetsASeriesPageAndAPictureThroughTheShell) {
    Installation installation;
    installation.addWallpaper(L"Page", {{L"Amber Tide\\preview.jpg", L"preview.jpg"},
                                        {L"Amber Tide\\Amber Tide.html", L"Page.html"}});
    installation.addWallpaper(L"Picture", {{L"Glass Orchard\\Glass Orchard.jpg", L"Picture.jpg"}});
    // Takes the program's own listing order of the catalogue's folders, so the test finds which
    // row holds Page rather than assuming one.
    const std::vector<std::wstring> order = apptest::listedWallpaperFolders(installation.catalogue());
    ASSERT_EQ(order.size(), 2u);
    // For example, an order of {"Picture", "Page"} gives pageIndex 1, so the picture sits at row
    // 0, which is 1 - pageIndex.
    const int pageIndex = order[0] == L"Page" ? 0 : 1;
    SavedRegValue wallpaper(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper");
    SavedRegValue tile(HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper");
    SavedRegValue style(HKEY_CURRENT_USER, kDesktopKey, L"WallpaperStyle");
    SavedRegValue converted(HKEY_CURRENT_USER, kDesktopKey, L"ConvertedWallpaper");
    // Removing ConvertedWallpaper and writing a known Wallpaper makes C:\before.bmp the value the
    // first set replaces, which the wall.dat check at the end relies on.
    deleteRegValue(HKEY_CURRENT_USER, kDesktopKey, L"ConvertedWallpaper");
    writeRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper", L"C:\\before.bmp");

    Process program = installation.start();
    Running running{program};
    HWND main = waitForWindow(program, L"TForm1");
    ASSERT_NE(main, nullptr);
    // Gives the main window time to finish loading before the first click.
    pumpFor(500);

    // One components switch appears in the journal as two tab-separated entries:
    // SetDesktopItemOptions with its values, then ApplyChanges.
    const std::vector<std::string> kOff = {"SetDesktopItemOptions\t12\t0\t0\t0", "ApplyChanges\t7"};
    const std::vector<std::string> kOn = {"SetDesktopItemOptions\t12\t-1\t0\t0", "ApplyChanges\t7"};
    // Keeps only the SetDesktopItemOptions and ApplyChanges entries of the journal, so no other
    // shell calls enter the comparison.
    auto components = [] { return journalCalls({"SetDesktopItemOptions", "ApplyChanges"}); };
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };

    // A page: components off, on, the wallpaper written, on again; both
    // layout values "0" whatever the drop-down says.
    const std::wstring page = installation.catalogue() + L"Page\\Page.html";
    // The journal is cleared first, so only calls made by this set are counted.
    clearJournal();
    clickAt(main, apptest::seriesItemPoint(pageIndex));
    clickAt(main, apptest::setButtonPoint(main));
    // Waits for six entries, three switches of two calls each, because the clicks return before
    // the program has finished setting the wallpaper.
    WAIT_UNTIL(components().size() >= 6, 10000);
    EXPECT_EQ(components(), join({kOff, kOn, kOn}));
    EXPECT_EQ(readRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper"), page);
    EXPECT_EQ(readRegString(HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper"), L"0");
    EXPECT_EQ(readRegString(HKEY_CURRENT_USER, kDesktopKey, L"WallpaperStyle"), L"0");

    // A picture: components off, the wallpaper written stretched, on for a JPEG.
    const std::wstring picture = installation.catalogue() + L"Picture\\Picture.jpg";
    clearJournal();
    clickAt(main, apptest::seriesItemPoint(1 - pageIndex));
    clickAt(main, apptest::setButtonPoint(main));
    // A JPEG needs only two switches here, off then on, so four entries.
    WAIT_UNTIL(components().size() >= 4, 10000);
    EXPECT_EQ(components(), join({kOff, kOn}));
    EXPECT_EQ(readRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper"), picture);
    EXPECT_EQ(readRegString(HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper"), L"0");
    // The picture is written stretched, giving WallpaperStyle "2"; the page above kept "0" for
    // both values.
    EXPECT_EQ(readRegString(HKEY_CURRENT_USER, kDesktopKey, L"WallpaperStyle"), L"2");

    // The history: what each set replaced, one path a line.
    HANDLE file = CreateFileW((installation.folder() + L"wall.dat").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char bytes[4096];
    DWORD read = 0;
    ReadFile(file, bytes, sizeof bytes, &read, nullptr);
    CloseHandle(file);
    // Copying each wchar_t into a char gives the right bytes only because the path is ASCII.
    const std::string pageUtf8(page.begin(), page.end());  // the test folder's path is ASCII
    // Two lines: C:\before.bmp, which the page replaced, then the page, which the picture
    // replaced; the current picture is not in the history.
    EXPECT_EQ(std::string(bytes, read), "C:\\before.bmp\r\n" + pageUtf8 + "\r\n");

    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.waitForExit(15000), 0u);
}
