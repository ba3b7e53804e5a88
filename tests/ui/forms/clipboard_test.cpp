// The clipboard, checked against what the platform's own calls read and
// write: Unicode text, the shell's dropped-file list with the preferred drop
// effect, several formats at once, pictures, and a clipboard held by someone
// else.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ui/core/object.h"
#include "ui/core/text.h"
#include "ui/forms/clipboard.h"
#include "ui/graphics/gdi_handles.h"

using namespace ui;

namespace {

// What the platform itself finds on the clipboard.
std::wstring platformText() {
    // A failed open returns a marker text that can never equal an expected value, so the test
    // fails instead of seeing an empty clipboard.
    std::wstring text;
    if (!OpenClipboard(nullptr)) return L"<cannot open>";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // The block is a null-terminated wide string, copied into text while locked. The handle
        // stays the clipboard's and is not freed here.
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

std::vector<std::wstring> platformFiles() {
    std::vector<std::wstring> files;
    if (!OpenClipboard(nullptr)) return files;
    if (auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP))) {
        // An index of 0xFFFFFFFF makes DragQueryFileW return the number of files instead of
        // copying a name.
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            wchar_t name[MAX_PATH] = {};
            DragQueryFileW(drop, i, name, MAX_PATH);
            files.push_back(name);
        }
    }
    CloseClipboard();
    return files;
}

// Puts a block of `format` on the clipboard the way another program would.
void platformPut(UINT format, const void* bytes, size_t size) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Emptying first removes every format already there, so this block is the only one, as after a
    // copy in another program.
    EmptyClipboard();
    // After SetClipboardData the clipboard owns this memory, so it is not freed here.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(memory), bytes, size);
    GlobalUnlock(memory);
    SetClipboardData(format, memory);
    CloseClipboard();
}

class ClipboardTest : public ::testing::Test {
protected:
    // Clearing before and after keeps each test from seeing formats left by another test.
    void SetUp() override { Clipboard().Clear(); }
    void TearDown() override { Clipboard().Clear(); }
};

}  // namespace

TEST_F(ClipboardTest, TextGoesOnTheClipboardAsUnicode) {
    // Two-byte and three-byte UTF-8 sequences let the test tell a real UTF-8 to UTF-16 conversion
    // from a byte-wise copy.
    const std::string utf8 =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x82\xAC \xE2\x98\x83\r\nline two";  // Grüße € ☃
    Clipboard().SetAsText(utf8);
    EXPECT_TRUE(Clipboard().HasFormat(CF_UNICODETEXT));
    EXPECT_EQ(platformText(), L"Gr\u00FC\u00DFe \u20AC \u2603\r\nline two");
    EXPECT_EQ(Clipboard().AsText(), utf8);

    const wchar_t other[] = L"from another program \u00E9";
    // sizeof(other) includes the terminating null, so the block is a complete wide string.
    platformPut(CF_UNICODETEXT, other, sizeof(other));
    EXPECT_EQ(Clipboard().AsText(), narrow(other));

    Clipboard().Clear();
    EXPECT_FALSE(Clipboard().HasFormat(CF_UNICODETEXT));
    EXPECT_EQ(Clipboard().AsText(), "");
}

TEST_F(ClipboardTest, FilesGoOnTheClipboardAsTheShellsDroppedFileList) {
    const std::vector<std::string> files = {"C:\\Pictures\\one.jpg", "D:\\Caf\xC3\xA9\\two picture.bmp"};
    // The shell's list holds wide names, so the two-byte é must arrive as one UTF-16 character and
    // come back unchanged through GetFiles.
    Clipboard().SetFiles(files);
    EXPECT_TRUE(Clipboard().HasFormat(CF_HDROP));
    EXPECT_EQ(platformFiles(),
              (std::vector<std::wstring>{L"C:\\Pictures\\one.jpg", L"D:\\Caf\u00E9\\two picture.bmp"}));
    EXPECT_EQ(Clipboard().GetFiles(), files);

    struct Case {
        TFileDropEffect effect;
        DWORD platformValue;
    };
    // The preferred drop effect is a DWORD in its own registered format, next to CF_HDROP. deCopy
    // and deMove must map to DROPEFFECT_COPY and DROPEFFECT_MOVE.
    const UINT dropEffectFormat = RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT);
    for (const Case& c : {Case{deCopy, DROPEFFECT_COPY}, Case{deMove, DROPEFFECT_MOVE}}) {
        Clipboard().SetFiles(files, c.effect);
        EXPECT_EQ(Clipboard().FileDropEffect(), c.effect);
        const std::vector<uint8_t> raw = Clipboard().GetData(dropEffectFormat);
        ASSERT_GE(raw.size(), sizeof(DWORD));
        DWORD value = 0;
        std::memcpy(&value, raw.data(), sizeof(value));
        EXPECT_EQ(value, c.platformValue);
    }

    // Writing text replaces the file list. With no drop-effect block left, FileDropEffect is
    // expected to report deCopy.
    Clipboard().SetAsText("no files now");
    EXPECT_TRUE(Clipboard().GetFiles().empty());
    EXPECT_EQ(Clipboard().FileDropEffect(), deCopy);
}

TEST_F(ClipboardTest, FilesPutThereByAnAnsiProgramAreRead) {
    // DROPFILES with ANSI names, as older programs (and a copy made by hand)
    // leave them.
    const char names[] = "C:\\old\\a.jpg\0C:\\old\\b.gif\0";
    // The block is a DROPFILES header followed by the names, and pFiles gives their offset. The
    // list ends in a double null: the explicit last \0 plus the literal's own terminator.
    std::vector<uint8_t> block(sizeof(DROPFILES) + sizeof(names));
    auto* header = reinterpret_cast<DROPFILES*>(block.data());
    header->pFiles = sizeof(DROPFILES);
    header->fWide = FALSE;
    std::memcpy(block.data() + sizeof(DROPFILES), names, sizeof(names));
    platformPut(CF_HDROP, block.data(), block.size());
    EXPECT_EQ(Clipboard().GetFiles(), (std::vector<std::string>{"C:\\old\\a.jpg", "C:\\old\\b.gif"}));
    EXPECT_EQ(Clipboard().FileDropEffect(), deCopy);
}

TEST_F(ClipboardTest, InsideALockSeveralFormatsGoOnTogether) {
    {
        // While the lock lives, the writes are expected to add formats to the same clipboard
        // content, so both the text and the files can be read afterwards.
        TClipboardLock lock;
        Clipboard().SetAsText("C:\\a.jpg");
        Clipboard().SetFiles({"C:\\a.jpg"});
    }
    EXPECT_EQ(Clipboard().AsText(), "C:\\a.jpg");
    EXPECT_EQ(Clipboard().GetFiles(), std::vector<std::string>{"C:\\a.jpg"});

    // Without the lock each write replaces what was there.
    Clipboard().SetAsText("text");
    Clipboard().SetFiles({"C:\\b.jpg"});
    EXPECT_FALSE(Clipboard().HasFormat(CF_UNICODETEXT));
    EXPECT_TRUE(Clipboard().HasFormat(CF_HDROP));
}

TEST_F(ClipboardTest, APictureGoesOnAsACopy) {
    WindowDC screen;
    // A 4 by 3 bitmap filled red lets both the copy's size and one inner pixel be checked.
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), 4, 3));
    {
        // The inner scope ends the selection and deletes the memory DC before the bitmap is handed
        // to the clipboard.
        MemoryDC dc(screen.get());
        SelectGuard select(dc.get(), bitmap.get());
        GdiObject<HBRUSH> red(CreateSolidBrush(RGB(255, 0, 0)));
        RECT all{0, 0, 4, 3};
        FillRect(dc.get(), &all, red.get());
    }
    Clipboard().SetBitmap(bitmap.get());
    EXPECT_TRUE(Clipboard().HasFormat(CF_BITMAP));

    ASSERT_TRUE(OpenClipboard(nullptr));
    auto copy = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    // A different handle shows SetBitmap copied the bitmap rather than handing over the caller's
    // own.
    EXPECT_NE(copy, bitmap.get());
    BITMAP info{};
    ASSERT_TRUE(GetObjectW(copy, sizeof(info), &info));
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 3);
    {
        MemoryDC dc(screen.get());
        SelectGuard select(dc.get(), copy);
        // Pixel (2,1) lies inside the 4 by 3 area, so red there shows the contents were copied as
        // well as the size.
        EXPECT_EQ(GetPixel(dc.get(), 2, 1), RGB(255, 0, 0));
    }
    CloseClipboard();

    // The clipboard owns its copy; ours stays ours after the clipboard is emptied.
    Clipboard().Clear();
    BITMAP still{};
    // GetObjectW succeeding shows the original handle is still valid after the clipboard dropped
    // its copy.
    EXPECT_TRUE(GetObjectW(bitmap.get(), sizeof(still), &still));
}

TEST_F(ClipboardTest, AClipboardHeldBrieflyIsWaitedForAndOneHeldLongIsAnError) {
    struct Case {
        const char* what;
        DWORD holdMs;
        bool succeeds;
    };
    // SetAsText is expected to wait out a hold of 150 ms but give up with an Exception when the
    // hold lasts 2500 ms.
    for (const Case& c : {Case{"held briefly", 150, true}, Case{"held for long", 2500, false}}) {
        SCOPED_TRACE(c.what);
        Clipboard().Clear();
        // The main thread spins until the other thread has opened the clipboard or failed, so
        // SetAsText only runs while the clipboard is really held.
        std::atomic<int> state{0};  // 1 holding, -1 could not open
        std::thread other([&] {
            if (!OpenClipboard(nullptr)) {
                state = -1;
                return;
            }
            state = 1;
            Sleep(c.holdMs);
            CloseClipboard();
        });
        while (state == 0) Sleep(1);
        ASSERT_EQ(state.load(), 1) << "the other thread could not open the clipboard";
        bool threw = false;
        try {
            Clipboard().SetAsText(c.what);
        } catch (const Exception&) {
            threw = true;
        }
        // Joining first means the other thread has closed the clipboard. AsText then reads the
        // final state: the written text on success, or the empty clipboard that this case started
        // with.
        other.join();
        EXPECT_EQ(threw, !c.succeeds);
        EXPECT_EQ(Clipboard().AsText(), c.succeeds ? c.what : "");
    }
}
