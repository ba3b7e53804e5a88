// The file list's file operations in a real window: copy, cut and paste
// through the clipboard, delete to the Recycle Bin, new folder, "Send to any
// folder", files dropped from the shell, Shift+Del and rename in place; and
// that nothing is lost when an operation can't be done.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser_fixture.h"
#include "controls/browser/file_list_popup.h"
#include "controls/browser/shell_paths.h"
#include "file_ops_fixture.h"
#include "harness/wait.h"
#include "ui/forms/application.h"
#include "ui/forms/clipboard.h"

using namespace vorn;
using namespace browser_test;

namespace {

std::string contents(const std::string& path) {
    // The path is widened so names outside the ANSI code page open. A file that can't be opened
    // yields an empty string, because the stream iterator range is then empty.
    std::ifstream in(std::filesystem::path(ui::widen(path)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write(const std::string& path, const std::string& text) {
    // The stream truncates any existing file, and binary mode writes the text without newline
    // translation.
    std::ofstream out(std::filesystem::path(ui::widen(path)), std::ios::binary);
    out << text;
}

}  // namespace

TEST(FileListClipboard, CopyThenPasteTwiceCopiesAgainFromTheClipboard) {
    BrowserForm f;
    DiskFolder from, to;
    f.listFiles(from, {"a.txt"});
    write(from.path() + "a.txt", "original");
    // The parent entry is selected along with a.txt to check that Ctrl+C leaves it out.
    selectRows(f, {"a.txt"});
    f.list->Items().Item(0)->SetSelected(true);  // the parent entry stays out
    keyDownWith(f.list->Handle(), VK_CONTROL, 'C');
    // Pending files are full paths. FileOpIndex 0 marks a copy; the cut tests below see 2.
    EXPECT_EQ(f.list->PendingFiles(), std::vector<std::string>{from.path() + "a.txt"});
    EXPECT_EQ(f.list->FileOpIndex(), 0);
    EXPECT_EQ(ui::Clipboard().GetFiles(), std::vector<std::string>{from.path() + "a.txt"});
    // The same file list goes on the clipboard as a file drop marked as a copy, so another list
    // can paste it.
    EXPECT_EQ(ui::Clipboard().FileDropEffect(), ui::deCopy);

    f.list->SetDirectory(to.path());
    // The paste copies into the folder the list now shows, then clears what was pending and
    // refreshes the rows.
    keyDownWith(f.list->Handle(), VK_CONTROL, 'V');
    EXPECT_EQ(contents(to.path() + "a.txt"), "original");
    EXPECT_TRUE(f.list->PendingFiles().empty());
    EXPECT_GE(f.row("a.txt"), 0);

    // The second paste takes the names from the clipboard; the shell asks
    // before it replaces the first copy.
    write(to.path() + "a.txt", "changed");
    // Answers Yes to the shell's replace question.
    MessageBoxRecorder boxes(IDYES);
    f.list->PasteFiles();
    EXPECT_EQ(boxes.texts.size(), 1u);
    // "changed" is overwritten by "original", so the second paste really copied from the source
    // named on the clipboard.
    EXPECT_EQ(contents(to.path() + "a.txt"), "original");
    EXPECT_EQ(contents(from.path() + "a.txt"), "original");
}

TEST(FileListClipboard, CutAndPasteElsewhereMovesAndLeavesNothingPending) {
    BrowserForm f;
    DiskFolder from, to;
    f.listFiles(from, {"a.txt", "b.txt", "stay.txt"});
    selectRows(f, {"a.txt", "b.txt"});
    keyDownWith(f.list->Handle(), VK_CONTROL, 'X');
    // Two rows are cut, and FileOpIndex 2 marks a cut.
    EXPECT_EQ(f.list->FileOpIndex(), 2);
    EXPECT_EQ(ui::Clipboard().FileDropEffect(), ui::deMove);

    f.list->SetDirectory(to.path());
    f.list->PasteFiles();
    EXPECT_TRUE(exists(to.path() + "a.txt"));
    EXPECT_TRUE(exists(to.path() + "b.txt"));
    EXPECT_FALSE(exists(from.path() + "a.txt"));
    EXPECT_TRUE(exists(from.path() + "stay.txt"));
    // The parent entry appears as " Up one level", followed by the two moved files.
    EXPECT_EQ(f.captions(), (std::vector<std::string>{" Up one level", "a.txt", "b.txt"}));
    // Nothing pending, and the clipboard no longer names the moved files.
    EXPECT_TRUE(f.list->PendingFiles().empty());
    // -1 means no operation is pending; after the move the clipboard no longer offers files
    // either.
    EXPECT_EQ(f.list->FileOpIndex(), -1);
    EXPECT_FALSE(f.list->CanPaste());
    MessageBoxRecorder boxes;
    f.list->PasteFiles();
    // With nothing pending and no files on the clipboard, a paste only shows this message.
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"No file(s) selected"});
}

TEST(FileListClipboard, NamesOutsideTheCodePageAndLongerThanOldBuffersSurvive) {
    BrowserForm f;
    DiskFolder from, to;
    // 中文 ž and a name of 150 characters.
    const std::string name = "\xE4\xB8\xAD\xE6\x96\x87 \xC5\xBE " + std::string(140, 'n') + ".txt";
    from.file(name, 3);
    f.list->SetDirectory(from.path());
    f.list->SetSelectedIndex(f.row(name));
    // Argument 0 copies, as Ctrl+C does; 2 cuts.
    f.list->CutOrCopySelected(0);
    // CF_HDROP data starts with a DROPFILES header; fWide set means the names follow as UTF-16, so
    // the name keeps its characters.
    const std::vector<uint8_t> raw = ui::Clipboard().GetData(CF_HDROP);
    ASSERT_GE(raw.size(), sizeof(DROPFILES));
    EXPECT_TRUE(reinterpret_cast<const DROPFILES*>(raw.data())->fWide);

    // A paste in another list, from the clipboard alone.
    BrowserForm other;
    other.list->SetDirectory(to.path());
    other.list->PasteFiles();
    EXPECT_TRUE(exists(to.path() + name));
}

TEST(FileListClipboard, AFailedPasteSaysSoAndLosesNothing) {
    BrowserForm f;
    DiskFolder from, to;
    f.listFiles(from, {"gone.txt", "kept.txt"});
    write(to.path() + "kept.txt", "theirs");
    write(from.path() + "kept.txt", "mine");

    // The source vanished after the cut.
    selectRows(f, {"gone.txt"});
    // Cuts gone.txt, then deletes it from disk before the paste.
    f.list->CutOrCopySelected(2);
    DeleteFileW(ui::widen(from.path() + "gone.txt").c_str());
    f.list->SetDirectory(to.path());
    MessageBoxRecorder boxes;
    f.list->PasteFiles();
    // The failed operation is reported once, and nothing appears in the target.
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"File operation failed"});
    EXPECT_FALSE(exists(to.path() + "gone.txt"));

    // The name is in use and the user keeps the file that is there.
    boxes.texts.clear();
    f.list->SetDirectory(from.path());
    selectRows(f, {"kept.txt"});
    f.list->CutOrCopySelected(2);
    f.list->SetDirectory(to.path());
    // Answers No, so the file already in the target is kept.
    boxes.answer = IDNO;
    f.list->PasteFiles();
    // The question names the file in quotes, with two carriage returns before the second sentence.
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"This folder already contains an item named \"kept.txt\".\r\rDo "
                                                    "you want to replace it?"});
    EXPECT_EQ(contents(to.path() + "kept.txt"), "theirs");
    // The source is also kept, so a declined move loses neither file.
    EXPECT_EQ(contents(from.path() + "kept.txt"), "mine");

    // Pasted into the folder it came from: a move has nothing to do.
    f.list->SetDirectory(from.path());
    selectRows(f, {"kept.txt"});
    // A cut pasted into the folder it came from; the file's contents must stay as they were.
    f.list->CutOrCopySelected(2);
    f.list->PasteFiles();
    EXPECT_EQ(contents(from.path() + "kept.txt"), "mine");
}

TEST(FileListDelete, DeleteSendsTheFilesToTheRecycleBinButNeverTheFolderAbove) {
    BrowserForm f;
    DiskFolder folder;
    // A unique name built from the tick count, so this run's file can be found among older Recycle
    // Bin entries.
    const std::string name = "vorn-recycled-" + std::to_string(GetTickCount()) + ".txt";
    f.listFiles(folder, {name.c_str(), "kept.txt"});
    selectRows(f, {name.c_str()});
    // Selects the parent row too; the folder it stands for must not be deleted.
    f.list->Items().Item(0)->SetSelected(true);
    {
        // Presses Yes on the shell's delete confirmation; exactly one dialog is expected.
        auto answerer = DialogAnswerer::pressing(IDYES);
        key(f.list->Handle(), VK_DELETE);
        EXPECT_EQ(answerer.answered(), 1);
    }
    EXPECT_FALSE(exists(folder.path() + name));
    EXPECT_TRUE(exists(folder.path() + "kept.txt"));
    EXPECT_TRUE(FolderExists(folder.path()));
    const std::vector<std::string> bin = recycleBinNames();
    // The file was recycled, not removed outright.
    EXPECT_NE(std::find(bin.begin(), bin.end(), name), bin.end());
    EXPECT_EQ(f.captions(), (std::vector<std::string>{" Up one level", "kept.txt"}));
}

TEST(FileListNewFolder, TakesTheFirstFreeNumberAndStartsNamingIt) {
    BrowserForm f;
    DiskFolder folder;
    // "New Folder" and "New Folder(2)" are taken, so the first free name is "New Folder(3)": a
    // number in brackets with no space before it.
    folder.folder("New Folder");
    folder.folder("New Folder(2)");
    f.list->SetDirectory(folder.path());
    // The tree is opened at the folder so it can select the new subfolder.
    f.tree->OpenPath(folder.path());
    keyDownWith(f.list->Handle(), VK_CONTROL, 'N');
    EXPECT_TRUE(FolderExists(folder.path() + "New Folder(3)"));
    ASSERT_TRUE(f.list->IsEditing());
    EXPECT_EQ(f.list->SelectedIndex(), f.row("New Folder(3)"));
    // The tree shows the new folder at once.
    EXPECT_TRUE(SameText(f.tree->SelectedPath(), folder.path() + "New Folder(3)\\"));
    // Typing a name and pressing Enter renames the new folder on disk.
    typeAndEnter(f.list->EditHandle(), "Named");
    EXPECT_TRUE(FolderExists(folder.path() + "Named"));
    EXPECT_FALSE(FolderExists(folder.path() + "New Folder(3)"));
}

TEST(FileListSendTo, AnyFolderCopiesOnOkAndEscCancels) {
    // Creates an application object for the lifetime of this test.
    ui::TApplication application;
    BrowserForm f;
    DiskFolder folder, target;
    f.listFiles(folder, {"a.txt"});
    selectRows(f, {"a.txt"});
    // Captured by reference below, so changing it later changes what the next answer types.
    std::string typed = target.path();
    // Types `typed` into the dialog, then presses `key` in its edit box.
    auto answerWith = [&](UINT key) {
        return DialogAnswerer([&typed, key](HWND dialog) {
            // Walks the dialog's child windows until it finds the first one whose class is "Edit".
            HWND edit = FindWindowExW(dialog, nullptr, nullptr, nullptr);
            while (edit) {
                wchar_t name[32] = {};
                GetClassNameW(edit, name, 32);
                if (std::wstring(name) == L"Edit") break;
                edit = FindWindowExW(dialog, edit, nullptr, nullptr);
            }
            SetWindowTextW(edit, ui::widen(typed).c_str());
            SetFocus(edit);
            // Posted rather than sent, so the dialog handles the key from its own message loop.
            PostMessageW(edit, WM_KEYDOWN, key, 1);
        });
    };
    {
        // Esc closes the dialog and nothing is copied.
        auto answerer = answerWith(VK_ESCAPE);
        f.list->SendToAnyFolder();
        EXPECT_EQ(answerer.answered(), 1);
    }
    EXPECT_FALSE(exists(target.path() + "a.txt"));
    {
        auto answerer = answerWith(VK_RETURN);
        f.list->SendToAnyFolder();
        EXPECT_EQ(answerer.answered(), 1);
    }
    EXPECT_TRUE(exists(target.path() + "a.txt"));
    // Send To copies, so the source stays in place.
    EXPECT_TRUE(exists(folder.path() + "a.txt"));

    // A folder that isn't there is named, and nothing is copied.
    typed = target.path() + "missing\\";
    MessageBoxRecorder boxes;
    {
        auto answerer = answerWith(VK_RETURN);
        f.list->SendToAnyFolder();
    }
    // The error text is "Error - Folder not found", a carriage return, then the path exactly as
    // typed.
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Error - Folder not found\r" + typed});
    EXPECT_FALSE(exists(typed));
}

TEST(FileListDrop, FilesDroppedOnTheWindowAreCopiedIntoTheFolderShown) {
    BrowserForm f;
    DiskFolder source, shown;
    const std::string dropped = source.file("dropped.txt", 4);
    // A cut pending in the list stays pending.
    f.listFiles(shown, {"pending.txt"});
    selectRows(f, {"pending.txt"});
    // A cut is left pending before the drop.
    f.list->CutOrCopySelected(2);
    // Files dropped on the form go into the folder the list shows, as a copy.
    dropFiles(f.form->Handle(), {dropped});
    EXPECT_TRUE(exists(shown.path() + "dropped.txt"));
    EXPECT_TRUE(exists(dropped));
    EXPECT_GE(f.row("dropped.txt"), 0);
    // The drop does not touch the pending cut: FileOpIndex is still 2.
    EXPECT_EQ(f.list->FileOpIndex(), 2);

    // On the drives there is no folder to copy into.
    DeleteFileW(ui::widen(shown.path() + "dropped.txt").c_str());
    // "My Computer" shows the drives, so a drop there copies nothing.
    f.list->SetDirectory("My Computer");
    dropFiles(f.form->Handle(), {dropped});
    EXPECT_FALSE(exists(shown.path() + "dropped.txt"));
}

TEST(FileListKeys, ShiftDelDeletesWhatWasSelectedWhenAskedAndReportsAFailure) {
    BrowserForm f;
    DiskFolder folder;
    f.listFiles(folder, {"b.txt", "c.txt", "d.txt"});
    selectRows(f, {"b.txt", "d.txt"});
    std::vector<std::string> asked;
    int questions = 0;
    // Replaces the message box with a recorder that answers Yes; the old function is put back at
    // the end.
    ui::MessageBoxFunction previous =
        ui::SetMessageBoxFunction([&](HWND, const std::string& text, const std::string&, UINT) {
            asked.push_back(text);
            // A shell notice reads the folder again while the first question
            // is open, with a new file listed first.
            if (++questions == 1) {
                folder.file("a.txt");
                f.list->Refresh();
            }
            return IDYES;
        });
    keyDownWith(f.list->Handle(), VK_SHIFT, VK_DELETE);
    // One question per selected file, in order; c.txt and the new a.txt are left alone.
    EXPECT_EQ(asked, (std::vector<std::string>{"Are you sure you want to permanently delete file\r  \"b.txt\"?",
                                               "Are you sure you want to permanently delete file\r  \"d.txt\"?"}));
    EXPECT_TRUE(exists(folder.path() + "a.txt"));
    EXPECT_TRUE(exists(folder.path() + "c.txt"));
    EXPECT_FALSE(exists(folder.path() + "b.txt"));
    EXPECT_FALSE(exists(folder.path() + "d.txt"));

    // A file that can't be deleted is named.
    asked.clear();
    // Set to 1 so the refresh in the callback does not run again.
    questions = 1;
    const std::string locked = folder.file("locked.txt");
    // Share mode 0 keeps the file open exclusively, so deleting it fails until the handle is
    // closed.
    HANDLE open = CreateFileW(ui::widen(locked).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    f.list->Refresh();
    selectRows(f, {"locked.txt"});
    keyDownWith(f.list->Handle(), VK_SHIFT, VK_DELETE);
    CloseHandle(open);
    // Two boxes: the question, then the error that names the file.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], "Error - Can't delete file\r  \"locked.txt\"");
    EXPECT_TRUE(exists(locked));
    ui::SetMessageBoxFunction(previous);
}

TEST(FileListRename, TheSameNameDoesNothingACaseChangeRenamesAndHiddenExtensionsStay) {
    BrowserForm f;
    DiskFolder folder;
    f.listFiles(folder, {"Photo.jpg", "other.jpg"});
    MessageBoxRecorder boxes;

    ASSERT_TRUE(f.list->Items().Item(f.row("Photo.jpg"))->EditCaption());
    // Entering the same name shows no message and changes nothing.
    typeAndEnter(f.list->EditHandle(), "Photo.jpg");
    EXPECT_TRUE(boxes.texts.empty());

    ASSERT_TRUE(f.list->Items().Item(f.row("Photo.jpg"))->EditCaption());
    // A change of case alone still renames the file on disk.
    typeAndEnter(f.list->EditHandle(), "photo.jpg");
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_GE(f.row("photo.jpg"), 0);
    EXPECT_EQ(f.row("Photo.jpg"), -1);

    // With extensions hidden the caption is "other"; the typed name gets ".jpg" added back.
    f.list->SetHideFileExt(true);
    ASSERT_TRUE(f.list->Items().Item(f.row("other"))->EditCaption());
    typeAndEnter(f.list->EditHandle(), "renamed");
    EXPECT_TRUE(exists(folder.path() + "renamed.jpg"));
    EXPECT_FALSE(exists(folder.path() + "renamed"));
    EXPECT_TRUE(boxes.texts.empty());

    // A read-only file is not renamed from the menu or F2.
    folder.file("locked.jpg", 0, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    f.list->Refresh();
    f.list->SetSelectedIndex(f.row("locked"));
    // F2 on a read-only file refuses to edit and says why.
    key(f.list->Handle(), VK_F2);
    EXPECT_FALSE(f.list->IsEditing());
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"It's ReadOnly"});
}

TEST(FileListMessages, TheBrowsersBoxesAreOwnedByTheMainWindow) {
    ui::TApplication application;
    BrowserForm f;
    application.SetMainForm(f.form);
    DiskFolder folder;
    f.list->SetDirectory(folder.path());
    // Text on the clipboard and nothing pending, so the paste can only report an error box.
    ui::Clipboard().SetAsText("no files");
    HWND owner = nullptr;
    ui::MessageBoxFunction previous =
        ui::SetMessageBoxFunction([&](HWND window, const std::string&, const std::string&, UINT) {
            owner = window;
            return IDOK;
        });
    f.list->PasteFiles();
    ui::SetMessageBoxFunction(previous);
    // Clears the main form before the form goes out of scope.
    application.SetMainForm(nullptr);
    // The box was owned by the main form's window.
    EXPECT_EQ(owner, f.form->Handle());
}
