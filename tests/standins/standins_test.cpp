// The shell stand-ins of the project's prefix: the Active Desktop object and
// "Shell.Application" are ours and journal their calls, the browser records
// the address, and the desktop paints the wallpaper the registry names.
#include <windows.h>
#include <wininet.h>
#include <shlobj.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "harness/paths.h"
#include "harness/registry.h"
#include "harness/screen.h"
#include "harness/standins.h"
#include "harness/test_window.h"
#include "harness/wait.h"

using namespace harness;

namespace {

const CLSID kActiveDesktop = {0x75048700, 0xEF1F, 0x11D0, {0x98, 0x88, 0x00, 0x60, 0x97, 0xDE, 0xAC, 0xF9}};
const wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

// Every test here, the parameterised ones included, begins by emptying the journal.
class Standins : public testing::Test {
protected:
    void SetUp() override { clearJournal(); }
};

}  // namespace

TEST_F(Standins, ActiveDesktopCallsSucceedAndAreJournaledInOrder) {
    IActiveDesktop* desktop = nullptr;
    // Both in-process and local servers are allowed, so the test does not depend on how the class
    // is registered.
    ASSERT_EQ(CoCreateInstance(kActiveDesktop, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IActiveDesktop,
                               reinterpret_cast<void**>(&desktop)),
              S_OK);
    // 12 is the dwSize field, three 4-byte members; -1 is a true BOOL other than 1, and the
    // journal records it as -1.
    COMPONENTSOPT on{12, static_cast<BOOL>(-1), 0};
    COMPONENTSOPT off{12, 0, 0};
    EXPECT_EQ(desktop->SetDesktopItemOptions(&off, 0), S_OK);
    EXPECT_EQ(desktop->ApplyChanges(7), S_OK);
    EXPECT_EQ(desktop->SetDesktopItemOptions(&on, 0), S_OK);
    EXPECT_EQ(desktop->ApplyChanges(7), S_OK);
    // GetWallpaper answers E_NOTIMPL even with a null buffer and zero size.
    EXPECT_EQ(desktop->GetWallpaper(nullptr, 0, 0), E_NOTIMPL);
    desktop->Release();

    // Each SetDesktopItemOptions line holds the struct's three fields, then the flags argument.
    const std::vector<std::string> expected = {"SetDesktopItemOptions\t12\t0\t0\t0", "ApplyChanges\t7",
                                               "SetDesktopItemOptions\t12\t-1\t0\t0", "ApplyChanges\t7"};
    // Only these two names are picked out, so any other journaled call is ignored.
    EXPECT_EQ(journalCalls({"SetDesktopItemOptions", "ApplyChanges"}), expected);
}

TEST_F(Standins, ShellApplicationMinimizeAllIsJournaledAndMinimisesWindows) {
    TestWindow window(200, 100);
    ASSERT_FALSE(IsIconic(window.handle()));

    CLSID shellApplication{};
    ASSERT_EQ(CLSIDFromProgID(L"Shell.Application", &shellApplication), S_OK);
    IDispatch* shell = nullptr;
    ASSERT_EQ(CoCreateInstance(shellApplication, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&shell)),
              S_OK);
    LPOLESTR name = const_cast<LPOLESTR>(L"MinimizeAll");
    DISPID id = 0;
    // Late-bound: the method is reached by name through IDispatch, as a script would reach it.
    ASSERT_EQ(shell->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    DISPPARAMS none{};
    EXPECT_EQ(shell->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              S_OK);
    LPOLESTR unknown = const_cast<LPOLESTR>(L"Explore");
    EXPECT_EQ(shell->GetIDsOfNames(IID_NULL, &unknown, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
    shell->Release();

    EXPECT_EQ(journalCalls({"MinimizeAll"}), std::vector<std::string>{"MinimizeAll"});
    // Minimising is not checked at once; the wait pumps messages until the window is iconic.
    WAIT_UNTIL(IsIconic(window.handle()), 3000);
}

TEST_F(Standins, BrowserRecordsTheAddressItIsAskedToOpen) {
    const wchar_t* address = L"http://quillmoor.test/forum/index.php";
    ASSERT_GT(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", address, nullptr, nullptr, SW_SHOWNORMAL)),
              32);
    // The journal line may appear after ShellExecuteW returns, so the test polls for it.
    WAIT_UNTIL(!journalCalls({"OpenUrl"}).empty(), 15000);
    EXPECT_EQ(journalCalls({"OpenUrl"}), std::vector<std::string>{"OpenUrl\thttp://quillmoor.test/forum/index.php"});
}

namespace {

// A picture of 40 x 30 pixels: left half `left`, right half `right`.
Pixels twoColourPicture(COLORREF left, COLORREF right) {
    Pixels p;
    p.width = 40;
    p.height = 30;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const COLORREF c = x < 20 ? left : right;
            // Stored as 0x00RRGGBB, as Pixels expects: RGB(200, 20, 20) becomes 0x00C81414.
            p.rows.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
        }
    return p;
}

enum class Layout { Stretch, Center, Tile };

struct LayoutCase {
    const wchar_t* tile;
    const wchar_t* style;
    Layout layout;
};

// Where a stretched picture's halves meet, the smoothing blends them.
constexpr COLORREF kBlended = 0xFF000000;

// The colour the screen should show at (x, y) for the 40 x 30 picture, or
// CLR_INVALID where it shows the desktop's own background.
COLORREF expectedAt(Layout layout, int x, int y, int width, int height, COLORREF left, COLORREF right) {
    switch (layout) {
    case Layout::Stretch:
        // On a screen 1024 wide the band runs from x 489 to 535, which holds both centre probes,
        // so stretch skips them.
        if (std::abs(x - width / 2) < width / 40) return kBlended;
        return x < width / 2 ? left : right;
    case Layout::Tile:
        // Tiles repeat every 40 pixels from the left: x 45 gives 5, the left half, and x 65 gives
        // 25, the right half.
        return x % 40 < 20 ? left : right;
    case Layout::Center: {
        // On 1024 x 768 the picture starts at (492, 369), so x 502 is left, x 522 is right, and
        // the corner probes fall outside.
        const int px = x - (width - 40) / 2;
        const int py = y - (height - 30) / 2;
        if (px < 0 || py < 0 || px >= 40 || py >= 30) return CLR_INVALID;
        return px < 20 ? left : right;
    }
    }
    return CLR_INVALID;
}

class DesktopStandin : public Standins, public testing::WithParamInterface<LayoutCase> {};

}  // namespace

TEST_P(DesktopStandin, PaintsThePictureTheRegistryNamesAfterTheShellRefresh) {
    ASSERT_TRUE(ensureDesktopStandin());
    // These are saved before the writes below, so each value is restored or removed when the test
    // ends.
    SavedRegValue wallpaper(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper");
    SavedRegValue tile(HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper");
    SavedRegValue style(HKEY_CURRENT_USER, kDesktopKey, L"WallpaperStyle");

    TempFolder folder;
    const COLORREF red = RGB(200, 20, 20);
    const COLORREF green = RGB(20, 180, 40);
    const std::wstring picture = folder.path() + L"pattern.bmp";
    ASSERT_TRUE(saveBmp(twoColourPicture(red, green), picture));

    const LayoutCase& c = GetParam();
    ASSERT_TRUE(writeRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper", picture));
    ASSERT_TRUE(writeRegString(HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper", c.tile));
    ASSERT_TRUE(writeRegString(HKEY_CURRENT_USER, kDesktopKey, L"WallpaperStyle", c.style));
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, nullptr, SPIF_SENDWININICHANGE);

    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // The probes cover both sides of the centre, a point in the left part, the first tile's two
    // halves near the top, and a point near the right edge.
    const POINT probes[] = {{width / 2 - 10, height / 2}, {width / 2 + 10, height / 2}, {width / 4, height / 3},
                            {45, 5}, {65, 5}, {width - 30, height / 2 + 3}};
    std::string mismatch;
    auto matches = [&] {
        const Pixels screen = captureScreen();
        for (POINT p : probes) {
            const COLORREF want = expectedAt(c.layout, p.x, p.y, width, height, red, green);
            const COLORREF got = screen.at(p.x, p.y);
            if (want == kBlended) continue;
            // Where the background should show, neither picture colour may appear; elsewhere the
            // expected colour must.
            if (want == CLR_INVALID ? colourNear(got, red) || colourNear(got, green) : !colourNear(got, want)) {
                char text[100];
                snprintf(text, sizeof text, "at %ld,%ld: want %06lX, got %06lX", p.x, p.y, want, got);
                mismatch = text;
                return false;
            }
        }
        return true;
    };
    // The last failing probe's text is added to the wait's message.
    WAIT_UNTIL(matches(), 10000) << mismatch;

    const auto shown = journalCalls({"DesktopShows"});
    ASSERT_FALSE(shown.empty());
    // The tail is ASCII, so copying it char by char gives its journal bytes; the last DesktopShows
    // line must contain the picture name, tile and style.
    const std::wstring tail = std::wstring(L"pattern.bmp\t") + c.tile + L"\t" + c.style;
    EXPECT_NE(shown.back().find(std::string(tail.begin(), tail.end())), std::string::npos) << shown.back();
}

// TileWallpaper 1 tiles; with 0, WallpaperStyle 2 stretches and 0 centres.
INSTANTIATE_TEST_SUITE_P(Layouts, DesktopStandin,
                         testing::Values(LayoutCase{L"0", L"2", Layout::Stretch}, LayoutCase{L"0", L"0", Layout::Center},
                                         LayoutCase{L"1", L"0", Layout::Tile}));
