// Mapping a network drive from the folder tree: the letters offered, the
// dialog's answers (Escape cancels), and what reaches the platform.
#include "controls/browser/net_path_dlg.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "controls/browser/network_drive.h"
#include "folder_tree_fixture.h"
#include "harness/pump.h"
#include "ui/forms/application.h"
#include "ui/forms/form.h"
#include "ui/stdctrls/combo_box.h"

using namespace vorn;
using namespace browser_test;

namespace {

// Records the connections asked for instead of making them.
struct ConnectionRecorder {
    // One asked-for connection, with names narrowed from the wide strings in NETRESOURCEW.
    struct Call {
        std::string local, remote;
        DWORD type, flags;
    };
    explicit ConnectionRecorder(DWORD result = NO_ERROR) : result(result) {
        // Installs the hook and keeps the one before it, which the destructor puts back.
        previous = SetNetConnectFunction([this](HWND, const NETRESOURCEW& r, DWORD flags) {
            calls.push_back(
                {r.lpLocalName ? ui::narrow(r.lpLocalName) : "", ui::narrow(r.lpRemoteName), r.dwType, flags});
            // Read through this at each call, so a test can change the result after construction.
            return this->result;
        });
    }
    ~ConnectionRecorder() { SetNetConnectFunction(previous); }
    // Copying is deleted because the installed hook captures this.
    ConnectionRecorder(const ConnectionRecorder&) = delete;
    ConnectionRecorder& operator=(const ConnectionRecorder&) = delete;
    DWORD result;
    std::vector<Call> calls;
    NetConnectFunction previous;
};

// Runs `act` on the dialog once it shows (from inside its modal loop).
struct WhenDialogShows {
    // The timer callback is a plain function pointer and can capture nothing, so the action lives
    // in a static.
    static inline std::function<void(HWND)> act;
    explicit WhenDialogShows(std::function<void(HWND)> action) {
        act = std::move(action);
        // A thread timer with no window, polled every 50 ms; its WM_TIMER is also dispatched by
        // the dialog's modal loop.
        timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
            HWND dialog = FindWindowW(nullptr, L"Map Network Drive");
            // Waits until the dialog is both found by its title and visible.
            if (!dialog || !IsWindowVisible(dialog) || !act) return;
            // The timer is killed and the action moved out before it runs, so it runs only once
            // even if it starts a nested loop.
            KillTimer(nullptr, id);
            auto run = std::move(act);
            act = nullptr;
            run(dialog);
        });
    }
    // Kills the timer if the dialog never showed and drops the action, so no later test sees it.
    ~WhenDialogShows() {
        KillTimer(nullptr, timer);
        act = nullptr;
    }
    UINT_PTR timer;
};

// Posted rather than sent, so the key passes through the message loop the dialog's keys come from;
// lParam 1 is a repeat count of one.
void pressKey(HWND window, UINT key) { PostMessageW(window, WM_KEYDOWN, key, 1); }

}  // namespace

// GetLogicalDrives sets bit 0 for A:, bit 1 for B:, and so on up to bit 25 for Z:.
TEST(NetworkDrive, TheFreeLettersFollowTheHighestInUse) {
    struct Case {
        DWORD drives;
        std::string first, last;
        size_t count;
    };
    // 0x3F sets bits 0 to 5, A: to F:, so the free letters are G: to Z:, which makes 20.
    const DWORD upToF = 0x3F, upToZ = 0x3FFFFFF;
    const Case cases[] = {
        {upToF, "G:", "Z:", 20},
        {0x4 | 0x8 | 0x400, "L:", "Z:", 15},  // C:, D: and K: in use
        {0x4 | (1u << 25), "D:", "Y:", 22},   // Z: in use: the unused letters from D:
        {upToZ, "", "", 0},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> letters = FreeDriveLetters(c.drives);
        ASSERT_EQ(letters.size(), c.count) << std::hex << c.drives;
        // With every letter in use the list is empty, and front() and back() must not be called.
        if (c.count == 0) continue;
        EXPECT_EQ(letters.front(), c.first);
        EXPECT_EQ(letters.back(), c.last);
    }
}

TEST(NetworkDrive, TheDialogOffersTheFreeLettersAndEscapeCancels) {
    ui::TApplication application;  // whose loop gives the dialog its keys
    BrowserForm f;
    ConnectionRecorder connections;
    OwnedBoxes boxes;
    TNetPathDlg& dialog = *f.tree->NetPathDlg();
    dialog.SetPath("\\\\server\\share");
    std::vector<std::string> offered;
    std::string shown;
    WhenDialogShows escape([&](HWND window) {
        // The letter combo is expected to hold the focus when the dialog opens; if it does not,
        // offered stays empty and the check below fails.
        auto* box = dynamic_cast<ui::TComboBox*>(dialog.Form()->ActiveControl());
        if (box) {
            for (int i = 0; i < box->Items().Count(); ++i) offered.push_back(box->Items().Strings(i));
            shown = box->Text();
        }
        pressKey(window, VK_ESCAPE);
    });
    f.tree->MapNetworkDrive();
    // The dialog offers exactly the free letters, in order, with the first one showing.
    EXPECT_EQ(offered, FreeDriveLetters(GetLogicalDrives()));
    EXPECT_EQ(shown, FreeDriveLetters(GetLogicalDrives()).front());
    // Escape closes the dialog with no connection made and no error box shown.
    EXPECT_TRUE(connections.calls.empty());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(NetworkDrive, OKMapsAndReconnectAtLogonGoesIntoTheProfile) {
    ui::TApplication application;
    BrowserForm f;
    TNetPathDlg& dialog = *f.tree->NetPathDlg();
    for (bool reconnect : {true, false}) {
        // A fresh recorder on each pass, so each pass sees only its own call.
        ConnectionRecorder connections;
        dialog.SetPath("\\\\server\\share");
        WhenDialogShows ok([&](HWND window) {
            if (!reconnect) {
                HWND box = FindWindowExW(window, nullptr, nullptr, L"Reconnect at logon");
                // "Reconnect at logon" starts checked here; clicking it turns it off.
                SendMessageW(box, BM_CLICK, 0, 0);
            }
            pressKey(window, VK_RETURN);
        });
        f.tree->MapNetworkDrive();
        ASSERT_EQ(connections.calls.size(), 1u) << reconnect;
        const ConnectionRecorder::Call& call = connections.calls[0];
        EXPECT_EQ(call.local, dialog.DefaultDrive());
        EXPECT_EQ(call.remote, "\\\\server\\share");
        EXPECT_EQ(call.type, static_cast<DWORD>(RESOURCETYPE_DISK));
        // A checked box asks for CONNECT_UPDATE_PROFILE; without it the flag is
        // CONNECT_INTERACTIVE.
        EXPECT_EQ(call.flags,
                  reconnect ? static_cast<DWORD>(CONNECT_UPDATE_PROFILE) : static_cast<DWORD>(CONNECT_INTERACTIVE));
        EXPECT_EQ(dialog.Remember(), reconnect);
    }
}

TEST(NetworkDrive, AFailedConnectionSaysWhyAndLeavesTheTree) {
    ui::TApplication application;
    BrowserForm f;
    DiskFolder folder;
    f.tree->OpenPath(folder.path());
    // Every connection asked for fails with ERROR_BAD_NET_NAME.
    ConnectionRecorder connections(ERROR_BAD_NET_NAME);
    OwnedBoxes boxes;
    f.tree->NetPathDlg()->SetPath("\\\\nowhere\\share");
    WhenDialogShows ok([](HWND window) { pressKey(window, VK_RETURN); });
    f.tree->MapNetworkDrive();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The box starts with a fixed 36-character line, and the reason for the failure follows it.
    EXPECT_EQ(boxes.boxes[0].text.substr(0, 36), "An error occured while connecting:\r\n");
    EXPECT_GT(boxes.boxes[0].text.size(), 36u);
    // A failed mapping leaves the selection and the list where they were.
    EXPECT_EQ(f.tree->SelectedPath(), folder.path());
    EXPECT_EQ(f.list->Directory(), folder.path());
}
