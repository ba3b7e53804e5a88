// The folder combo in a real window: its field and button, the floating
// tree it drops down, picks by mouse and keys that move the linked list,
// closing without a change (Esc, a click outside), the wheel, the list
// moving the combo, and the shell's news of folders.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

#include "browser_fixture.h"
#include "controls/browser/drop_button.h"
#include "controls/browser/folder_combo.h"
#include "controls/browser/folder_tree_view.h"
#include "controls/browser/shell_paths.h"
#include "harness/input.h"
#include "harness/pump.h"
#include "harness/screen.h"
#include "harness/wait.h"
#include "ui/graphics/bitmap.h"

using namespace vorn;
using namespace browser_test;

namespace {

// A form with a file list and a folder combo linked to it, as a program
// that uses the combo in place of the folder tree places them.
struct ComboForm {
    explicit ComboForm(int top = 40) {
        form = new ui::TForm(nullptr);
        form->SetBounds(40, top, 520, 360);
        combo = ui::Create<TFolderCombo>(form);
        combo->SetParent(form);
        combo->SetBounds(8, 8, 260, 21);
        list = ui::Create<TFileListView>(form);
        list->SetParent(form);
        list->SetBounds(8, 36, 480, 280);
        list->SetDirTreeCombo(combo);
        combo->OnPathChange = [this](ui::TObject* sender, const std::string& path) {
            changes.push_back({sender, path});
        };
        form->Show();
        harness::pumpFor(30);
        // The real mouse away from the form: the tree follows where it is.
        moveCursor({1, 1});
    }
    ~ComboForm() { delete form; }
    ComboForm(const ComboForm&) = delete;
    ComboForm& operator=(const ComboForm&) = delete;

    TFolderTreeView* tree() const { return combo->Tree(); }
    HWND treeWindow() const { return combo->Tree()->Handle(); }
    std::vector<std::string> captions() const {
        std::vector<std::string> result;
        for (int i = 0; i < list->ItemCount(); ++i) result.push_back(list->ItemCaption(i));
        return result;
    }
    // The child node of the tree's selection with this text.
    ui::TTreeNode* child(const std::string& text) const {
        ui::TTreeNode* node = tree()->Selected();
        for (int i = 0; node && i < node->Count(); ++i)
            if (node->Item(i)->Text() == text) return node->Item(i);
        return nullptr;
    }
    // Shows `folder` in the combo and drops the tree down.
    void openAt(const DiskFolder& folder) {
        // Away from where the tree will be: its selection follows the mouse.
        moveCursor({1, 1});
        combo->OpenPath(folder.path());
        list->SetDirectory(folder.path());
        changes.clear();
        dropDown();
    }
    // Drops the tree down on `folder` with the mouse over its child `name`
    // (selected by that); the child's node.
    ui::TTreeNode* openAndHover(const DiskFolder& folder, const std::string& name) {
        openAt(folder);
        ui::TTreeNode* node = child(name);
        if (node) hover(node);
        return node;
    }
    void dropDown() {
        combo->DropDown();
        harness::pumpPending();
    }
    // The mouse over a node's label (scrolled into view), as the system
    // reports a move there.
    void hover(ui::TTreeNode* node) const {
        node->MakeVisible();
        harness::pumpPending();
        const POINT p = labelOf(node);
        POINT screen = p;
        ClientToScreen(treeWindow(), &screen);
        moveCursor(screen);
        SendMessageW(treeWindow(), WM_MOUSEMOVE, 0, at(p));
        harness::pumpPending();
    }
    // The real mouse to `screen`. The display reports a jump of the pointer
    // as moves of its own, a little later, and the system's idea of where the
    // mouse is follows them: the pointer is put there until it stays.
    static void moveCursor(POINT screen) {
        auto there = [&] {
            POINT now{};
            GetCursorPos(&now);
            return now.x == screen.x && now.y == screen.y;
        };
        for (int tries = 0; tries < 25; ++tries) {
            SetCursorPos(screen.x, screen.y);
            harness::pumpFor(40);
            if (!there()) continue;
            harness::pumpFor(60);
            if (there()) return;
        }
    }
    static POINT labelOf(const ui::TTreeNode* node) {
        const RECT r = node->DisplayRect(true);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    struct Change {
        ui::TObject* sender;
        std::string path;
    };
    ui::TForm* form;
    TFolderCombo* combo;
    TFileListView* list;
    std::vector<Change> changes;
};

// A folder with the sub-folders "one" and "two", "two" holding a picture
// and a folder "deeper".
struct TwoFolders {
    TwoFolders() {
        folder.folder("one");
        folder.folder("two");
        folder.folder("two\\deeper");
        folder.file("two\\photo.jpg");
    }
    std::string path(const std::string& name) const { return folder.path() + name + "\\"; }
    DiskFolder folder;
};

RECT screenRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

}  // namespace

TEST(FolderComboField, AfterCreationItShowsTheComputerWithItsIconAndTheButtonAtTheRight) {
    ComboForm f;
    EXPECT_EQ(f.combo->SelectedPath(), "My Computer");
    ASSERT_NE(f.tree()->RootNode(), nullptr);
    EXPECT_EQ(f.combo->Text(), f.tree()->RootNode()->Text());
    EXPECT_TRUE(f.tree()->RootNode()->Expanded());
    EXPECT_GE(f.combo->IconIndex(), 0);
    EXPECT_EQ(f.list->Directory(), "My Computer");
    EXPECT_EQ(f.combo->About(), "Version 2.8.8.6");
    EXPECT_EQ(f.combo->TreeHeight(), 240);
    EXPECT_TRUE(f.combo->ReadOnly());
    EXPECT_FALSE(f.combo->DroppedDown());
    EXPECT_FALSE(f.tree()->Visible());

    // The button fills the right end of the field; the text starts right
    // of the icon and ends before the button.
    const RECT client = f.combo->ClientRect();
    EXPECT_EQ(f.combo->Btn()->Left() + f.combo->Btn()->Width(), client.right);
    EXPECT_EQ(f.combo->Btn()->Top(), 0);
    EXPECT_EQ(f.combo->Btn()->Height(), client.bottom);
    RECT text{};
    SendMessageW(f.combo->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    EXPECT_GE(text.left, 23);
    EXPECT_LT(text.left, 32);
    EXPECT_LE(text.right, f.combo->Btn()->Left());

    // The button's glyph is the system's combo arrow; another one assigned
    // is copied in.
    EXPECT_FALSE(f.combo->Glyph().Empty());
    {
        ui::TBitmap dots(7, 4);
        f.combo->SetGlyph(dots);
    }
    EXPECT_EQ(f.combo->Glyph().Width(), 7);
    EXPECT_EQ(f.combo->Btn()->Glyph().Height(), 4);

    // A fresh combo of its own has the default size.
    TFolderCombo* plain = ui::Create<TFolderCombo>(f.form);
    EXPECT_EQ(plain->Width(), 216);
    EXPECT_EQ(plain->Height(), 21);
}

TEST(FolderComboField, TheIconIsDrawnLeftOfTheTextAndTheArrowOnTheButton) {
    ComboForm f;
    const harness::Pixels field = harness::captureScreen(screenRect(f.combo->Handle()));
    ASSERT_FALSE(field.empty());
    // The computer's icon: something other than the white field in the
    // 16 x 16 square at (5 + border, middle - 8).
    const int border = (field.width - f.combo->ClientWidth()) / 2;
    int iconPixels = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (!harness::colourNear(field.at(border + 5 + x, border + f.combo->ClientHeight() / 2 - 8 + y),
                                     GetSysColor(COLOR_WINDOW), 16))
                ++iconPixels;
    EXPECT_GT(iconPixels, 20);
    // The button's glyph: dark pixels in the middle of the button.
    const int buttonLeft = border + f.combo->Btn()->Left();
    int dark = 0;
    for (int y = border; y < field.height - border; ++y)
        for (int x = buttonLeft; x < buttonLeft + f.combo->Btn()->Width(); ++x)
            if (harness::colourNear(field.at(x, y), RGB(0, 0, 0), 40)) ++dark;
    EXPECT_GT(dark, 3);
}

TEST(FolderComboLinks, LinkingFromEitherSideAndForgettingADestroyedPartner) {
    ui::TForm form(nullptr);
    auto* list = ui::Create<TFileListView>(&form);
    auto* combo = ui::Create<TFolderCombo>(&form);
    DiskFolder folder;
    folder.file("shown.jpg");
    combo->OpenPath(folder.path());
    // Linking shows the combo's folder in the list.
    combo->SetFileList(list);
    EXPECT_EQ(list->DirTreeCombo(), combo);
    EXPECT_EQ(list->Directory(), folder.path());
    list->SetDirTreeCombo(nullptr);
    EXPECT_EQ(combo->FileList(), nullptr);
    list->SetDirTreeCombo(combo);
    EXPECT_EQ(combo->FileList(), list);
    delete list;
    EXPECT_EQ(combo->FileList(), nullptr);
    combo->SetSelectedPath(folder.path());  // no list to move: no harm

    auto* other = ui::Create<TFileListView>(&form);
    other->SetDirTreeCombo(combo);
    delete combo;
    EXPECT_EQ(other->DirTreeCombo(), nullptr);
    const std::string inner = folder.folder("inner");
    other->SetDirectory(inner);
    other->GoUp();  // no combo to move: no harm
    EXPECT_EQ(other->Directory(), folder.path());
}

TEST(FolderComboDropDown, TheButtonDropsTheTreeBelowTheComboWithItsWidth) {
    ComboForm f;
    HWND button = f.combo->Btn()->Handle();
    harness::click(button, 8, 8);
    harness::pumpPending();
    ASSERT_TRUE(f.combo->DroppedDown());
    const RECT field = screenRect(f.combo->Handle());
    const RECT tree = screenRect(f.treeWindow());
    EXPECT_EQ(tree.left, field.left);
    EXPECT_EQ(tree.top, field.bottom);
    EXPECT_EQ(tree.right - tree.left, field.right - field.left);
    EXPECT_EQ(tree.bottom - tree.top, 240);
    EXPECT_TRUE(IsWindowVisible(f.treeWindow()));
    EXPECT_TRUE(IsWindowEnabled(f.treeWindow()));
    EXPECT_EQ(GetFocus(), f.treeWindow());
    EXPECT_EQ(GetCapture(), f.treeWindow());
    // The button never takes the focus from the field.
    EXPECT_NE(GetFocus(), button);

    // A click on the button again closes it, the focus back in the field. The
    // tree holds the mouse capture: the press comes to the tree.
    POINT press{8, 8};
    ClientToScreen(button, &press);
    ScreenToClient(f.treeWindow(), &press);
    clickAt(f.treeWindow(), press);
    EXPECT_FALSE(f.combo->DroppedDown());
    EXPECT_FALSE(IsWindowVisible(f.treeWindow()));
    EXPECT_EQ(GetFocus(), f.combo->Handle());
    EXPECT_NE(GetCapture(), f.treeWindow());
}

TEST(FolderComboDropDown, NearTheBottomOfTheScreenTheTreeOpensAboveTheCombo) {
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    ComboForm f(screenHeight - 120);
    f.dropDown();
    const RECT field = screenRect(f.combo->Handle());
    const RECT tree = screenRect(f.treeWindow());
    EXPECT_EQ(tree.bottom, field.top);
    EXPECT_EQ(tree.left, field.left);
}

TEST(FolderComboPicks, AClickOnAFolderShowsItInTheComboAndTheList) {
    ComboForm f;
    TwoFolders disk;
    // The selection follows the mouse over the labels.
    ui::TTreeNode* two = f.openAndHover(disk.folder, "two");
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(f.tree()->Hot());
    EXPECT_EQ(f.tree()->Selected(), two);
    EXPECT_NE(GetCapture(), f.treeWindow());             // over the tree: no capture needed
    EXPECT_EQ(f.list->Directory(), disk.folder.path());  // hovering picks nothing

    clickAt(f.treeWindow(), ComboForm::labelOf(two));
    EXPECT_FALSE(f.combo->DroppedDown());
    EXPECT_EQ(f.combo->SelectedPath(), disk.path("two"));
    EXPECT_EQ(f.combo->Text(), "two");
    EXPECT_EQ(f.list->Directory(), disk.path("two"));
    EXPECT_EQ(f.captions(), (std::vector<std::string>{" Up one level", "deeper", "photo.jpg"}));
    ASSERT_EQ(f.changes.size(), 1u);
    EXPECT_EQ(f.changes[0].sender, f.tree());
    EXPECT_EQ(f.changes[0].path, disk.path("two"));
    EXPECT_EQ(GetFocus(), f.combo->Handle());
}

TEST(FolderComboPicks, TheRootShowsTheDrivesInTheList) {
    ComboForm f;
    TwoFolders disk;
    f.openAt(disk.folder);
    ui::TTreeNode* root = f.tree()->RootNode();
    f.tree()->SetTopItem(root);
    f.hover(root);
    clickAt(f.treeWindow(), ComboForm::labelOf(root));
    EXPECT_EQ(f.combo->SelectedPath(), "My Computer");
    EXPECT_EQ(f.list->Directory(), "My Computer");
    EXPECT_TRUE(f.list->IsDrivesView());
}

TEST(FolderComboPicks, TheExpandButtonOpensAFolderAndKeepsTheTreeOpen) {
    ComboForm f;
    TwoFolders disk;
    ui::TTreeNode* two = f.openAndHover(disk.folder, "two");
    ASSERT_NE(two, nullptr);
    const RECT label = two->DisplayRect(true);
    const POINT button{label.left - 16 - f.tree()->Indent() / 2, (label.top + label.bottom) / 2};
    ASSERT_TRUE(f.tree()->GetHitTestInfoAt(button.x, button.y) & ui::htOnButton);
    clickAt(f.treeWindow(), button);
    EXPECT_TRUE(two->Expanded());
    EXPECT_TRUE(f.combo->DroppedDown());
    EXPECT_EQ(f.combo->SelectedPath(), disk.folder.path());
    EXPECT_TRUE(f.changes.empty());
}

TEST(FolderComboClose, EscAndAClickOutsideCloseWithoutAChange) {
    ComboForm f;
    TwoFolders disk;
    struct Case {
        const char* name;
        std::function<void(ComboForm&)> close;
    };
    const std::vector<Case> cases = {
        {"Esc in the tree", [](ComboForm& c) { key(c.treeWindow(), VK_ESCAPE); }},
        {"Esc in the field", [](ComboForm& c) { key(c.combo->Handle(), VK_ESCAPE); }},
        {"a click outside",
         [](ComboForm& c) {
             // The mouse left: the tree holds the capture, so the click
             // outside comes to it (at a point left of and above it).
             ComboForm::moveCursor({5, 5});
             SendMessageW(c.treeWindow(), WM_MOUSELEAVE, 0, 0);
             harness::pumpPending();
             EXPECT_FALSE(c.tree()->Hot());
             EXPECT_EQ(GetCapture(), c.treeWindow());
             clickAt(c.treeWindow(), {-30, -30});
         }},
        {"Esc in the list", [](ComboForm& c) { key(c.list->Handle(), VK_ESCAPE); }},
        {"the focus going to the list",
         [](ComboForm& c) {
             c.list->SetFocus();
             harness::pumpPending();
             EXPECT_EQ(GetFocus(), c.list->Handle());
         }},
    };
    for (const Case& test : cases) {
        ui::TTreeNode* two = f.openAndHover(disk.folder, "two");
        ASSERT_NE(two, nullptr);
        ASSERT_EQ(f.tree()->Selected(), two);
        ui::TTreeNode* shown = two->Parent();
        test.close(f);
        EXPECT_FALSE(f.combo->DroppedDown()) << test.name;
        EXPECT_FALSE(IsWindowVisible(f.treeWindow())) << test.name;
        EXPECT_NE(GetCapture(), f.treeWindow()) << test.name;
        EXPECT_EQ(f.combo->SelectedPath(), disk.folder.path()) << test.name;
        EXPECT_EQ(f.list->Directory(), disk.folder.path()) << test.name;
        EXPECT_TRUE(f.changes.empty()) << test.name;
        // The tree's selection is back on the folder shown, so a later
        // Enter picks nothing new.
        EXPECT_EQ(f.tree()->Selected(), shown) << test.name;
        key(f.combo->Handle(), VK_RETURN);
        EXPECT_EQ(f.list->Directory(), disk.folder.path()) << test.name;
    }
}

TEST(FolderComboClose, TheScrollBarOfTheTreeIsStillTheTree) {
    ComboForm f;
    TwoFolders disk;
    ASSERT_NE(f.openAndHover(disk.folder, "one"), nullptr);
    const DWORD style = GetWindowLongW(f.treeWindow(), GWL_STYLE);
    ASSERT_TRUE(style & WS_VSCROLL) << "the tree should be long enough to scroll";
    // From the labels onto the scroll bar: the mouse left the client area
    // but not the tree, which must not take the capture (the scroll bar
    // couldn't be used: every press would close the tree).
    const RECT outer = screenRect(f.treeWindow());
    ComboForm::moveCursor({outer.right - 4, (outer.top + outer.bottom) / 2});
    SendMessageW(f.treeWindow(), WM_MOUSELEAVE, 0, 0);
    harness::pumpPending();
    EXPECT_TRUE(f.tree()->Hot());
    EXPECT_NE(GetCapture(), f.treeWindow());
    EXPECT_TRUE(f.combo->DroppedDown());
    // Off the tree altogether: now the tree waits for the click outside.
    ComboForm::moveCursor({outer.right + 40, outer.top - 40});
    SendMessageW(f.treeWindow(), WM_NCMOUSELEAVE, 0, 0);
    harness::pumpPending();
    EXPECT_FALSE(f.tree()->Hot());
    EXPECT_EQ(GetCapture(), f.treeWindow());
}

TEST(FolderComboField, ARightClickOpensNoMenu) {
    ComboForm f;
    // Every WM_CONTEXTMENU the thread's windows are sent.
    static std::vector<HWND> menus;
    menus.clear();
    HHOOK hook = SetWindowsHookExW(
        WH_CALLWNDPROC,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
            if (code == HC_ACTION && call->message == WM_CONTEXTMENU) menus.push_back(call->hwnd);
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    // Should a menu open after all, it is closed again so the test goes on.
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
    for (HWND window : {f.combo->Handle(), f.combo->Btn()->Handle()}) {
        harness::click(window, 5, 5, harness::Button::Right);
        harness::pumpPending();
    }
    KillTimer(nullptr, timer);
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(menus.empty());
    EXPECT_FALSE(f.combo->DroppedDown());
}

TEST(FolderComboKeys, ArrowsMoveTheSelectionAndEnterPicksIt) {
    ComboForm f;
    TwoFolders disk;
    f.openAt(disk.folder);
    ui::TTreeNode* folderNode = f.tree()->Selected();
    ui::TTreeNode* one = f.child("one");
    ui::TTreeNode* two = f.child("two");
    ASSERT_TRUE(one && two);
    HWND tree = f.treeWindow();

    struct Step {
        UINT key;
        ui::TTreeNode* selected;
        bool expanded;  // of `two` afterwards
    };
    // Down goes into the open folder and on; Right opens "two", Left closes
    // it again and moves to the node before; Up moves back.
    const std::vector<Step> steps = {
        {VK_DOWN, one, false}, {VK_DOWN, two, false},      {VK_RIGHT, two, true},
        {VK_LEFT, one, false}, {VK_UP, folderNode, false},
    };
    for (const Step& step : steps) {
        key(tree, step.key);
        EXPECT_EQ(f.tree()->Selected(), step.selected) << step.key;
        EXPECT_EQ(two->Expanded(), step.expanded) << step.key;
        EXPECT_TRUE(f.combo->DroppedDown()) << step.key;
    }
    EXPECT_TRUE(f.changes.empty());

    // The same keys in the field while open, then Enter there picks.
    key(f.combo->Handle(), VK_DOWN);
    key(f.combo->Handle(), VK_DOWN);
    EXPECT_EQ(f.tree()->Selected(), two);
    key(f.combo->Handle(), VK_RETURN);
    EXPECT_FALSE(f.combo->DroppedDown());
    EXPECT_EQ(f.combo->SelectedPath(), disk.path("two"));
    EXPECT_EQ(f.list->Directory(), disk.path("two"));
    EXPECT_EQ(f.combo->Text(), "two");
    ASSERT_EQ(f.changes.size(), 1u);
    EXPECT_EQ(f.changes[0].sender, f.combo);
}

TEST(FolderComboKeys, DownAndF4OpenTheTreeAndUpStopsAtTheRoot) {
    ComboForm f;
    HWND field = f.combo->Handle();
    key(field, VK_DOWN);
    EXPECT_TRUE(f.combo->DroppedDown());
    EXPECT_EQ(GetFocus(), f.treeWindow());
    key(f.treeWindow(), VK_F4);
    EXPECT_FALSE(f.combo->DroppedDown());
    key(field, VK_F4);
    EXPECT_TRUE(f.combo->DroppedDown());
    // On the root, Up and Left go nowhere.
    ASSERT_EQ(f.tree()->Selected(), f.tree()->RootNode());
    key(field, VK_UP);
    key(field, VK_LEFT);
    EXPECT_EQ(f.tree()->Selected(), f.tree()->RootNode());
    // The first drive's Left doesn't go back to the root either.
    key(field, VK_RIGHT);
    key(field, VK_DOWN);
    ui::TTreeNode* drive = f.tree()->Selected();
    ASSERT_EQ(drive->Level(), 1);
    ASSERT_EQ(drive->Index(), 0);
    key(field, VK_LEFT);
    EXPECT_EQ(f.tree()->Selected(), drive);
}

TEST(FolderComboKeys, TheWheelMovesTheSelectionLikeTheArrowKeys) {
    ComboForm f;
    TwoFolders disk;
    f.combo->OpenPath(disk.folder.path());
    ui::TTreeNode* folderNode = f.tree()->Selected();
    HWND field = f.combo->Handle();
    auto wheel = [&](int delta) {
        SendMessageW(field, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))), 0);
        harness::pumpPending();
    };
    // Down while closed opens the tree; then each notch moves one node.
    wheel(-120);
    EXPECT_TRUE(f.combo->DroppedDown());
    EXPECT_EQ(f.tree()->Selected(), folderNode);
    wheel(-120);
    EXPECT_EQ(f.tree()->Selected()->Text(), "one");
    wheel(-120);
    EXPECT_EQ(f.tree()->Selected()->Text(), "two");
    wheel(120);
    EXPECT_EQ(f.tree()->Selected()->Text(), "one");
}

TEST(FolderComboKeys, F5ReadsTheFoldersAgain) {
    ComboForm f;
    TwoFolders disk;
    f.openAt(disk.folder);
    f.combo->CloseUp();
    disk.folder.folder("three");
    key(f.combo->Handle(), VK_F5);
    EXPECT_NE(f.child("three"), nullptr);
    EXPECT_EQ(f.combo->SelectedPath(), disk.folder.path());
    EXPECT_EQ(f.captions(), (std::vector<std::string>{" Up one level", "one", "three", "two"}));
}

TEST(FolderComboList, TheListMovesTheCombo) {
    ComboForm f;
    TwoFolders disk;
    f.combo->OpenPath(disk.folder.path());
    f.list->SetDirectory(disk.folder.path());
    HWND list = f.list->Handle();

    // Opening a folder row moves the combo into it.
    const int row = [&] {
        for (int i = 0; i < f.list->ItemCount(); ++i)
            if (f.list->ItemCaption(i) == "two") return i;
        return -1;
    }();
    ASSERT_GE(row, 0);
    f.list->SetSelectedIndex(row);
    key(list, VK_RETURN);
    EXPECT_EQ(f.list->Directory(), disk.path("two"));
    EXPECT_EQ(f.combo->SelectedPath(), disk.path("two"));
    EXPECT_EQ(f.combo->Text(), "two");
    EXPECT_EQ(f.tree()->Selected()->Text(), "two");

    // Backspace goes up, and so does the combo.
    key(list, VK_BACK);
    EXPECT_EQ(f.list->Directory(), disk.folder.path());
    EXPECT_EQ(f.combo->SelectedPath(), disk.folder.path());
    EXPECT_TRUE(SameText(AddSlash(f.tree()->NodePath(f.tree()->Selected())), disk.folder.path()));

    // Up from a drive root: the drives, and the combo on the computer.
    f.list->SetDirectory("C:\\");
    f.combo->OpenPath("C:\\");
    key(list, VK_BACK);
    EXPECT_EQ(f.list->Directory(), "My Computer");
    EXPECT_EQ(f.combo->Text(), "My Computer");
    EXPECT_EQ(f.combo->SelectedPath(), "My Computer");
    EXPECT_EQ(f.tree()->Selected(), f.tree()->RootNode());
    // With the combo on the computer, Backspace does nothing more.
    key(list, VK_BACK);
    EXPECT_EQ(f.list->Directory(), "My Computer");
}

TEST(FolderComboList, F4InTheListDropsTheComboAndEscClosesIt) {
    ComboForm f;
    f.list->SetFocus();
    key(f.list->Handle(), VK_F4);
    EXPECT_TRUE(f.combo->DroppedDown());
    EXPECT_EQ(GetFocus(), f.treeWindow());
    key(f.list->Handle(), VK_ESCAPE);
    EXPECT_FALSE(f.combo->DroppedDown());
}

TEST(FolderComboList, AFolderMadeInTheListAppearsInTheCombosTree) {
    ComboForm f;
    TwoFolders disk;
    f.combo->OpenPath(disk.folder.path());
    f.list->SetDirectory(disk.folder.path());
    ASSERT_EQ(f.tree()->Selected()->Count(), 2);
    MessageBoxRecorder boxes;
    f.list->NewFolder();
    harness::pumpPending();
    // The combo is read again and shows the new folder, as the tree would.
    ui::TTreeNode* made = f.tree()->Selected();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Text(), "New Folder");
    EXPECT_EQ(made->Parent()->Count(), 3);
    EXPECT_EQ(f.combo->SelectedPath(), disk.path("New Folder"));
    EXPECT_EQ(f.list->Directory(), disk.folder.path());
    EXPECT_TRUE(boxes.texts.empty());
}

TEST(FolderComboShellNews, AFolderMadeElsewhereAppearsInTheComboAndTheList) {
    ComboForm f;
    TwoFolders disk;
    f.combo->OpenPath(disk.folder.path());
    f.list->SetDirectory(disk.folder.path());
    ASSERT_EQ(f.tree()->Selected()->Count(), 2);
    const std::string made = disk.folder.folder("made");
    SHChangeNotify(SHCNE_MKDIR, SHCNF_PATHW | SHCNF_FLUSH, ui::widen(DelSlash(made)).c_str(), nullptr);
    WAIT_UNTIL(f.tree()->Selected() && f.tree()->Selected()->Count() == 3, 3000);
    EXPECT_EQ(f.combo->SelectedPath(), disk.folder.path());
    EXPECT_EQ(f.combo->Text(), LastPathComponent(disk.folder.path()));
    EXPECT_EQ(f.captions(), (std::vector<std::string>{" Up one level", "made", "one", "two"}));
}

TEST(FolderComboShellNews, TheFolderShownRemovedElsewhereGivesWayToItsParent) {
    ComboForm f;
    TwoFolders disk;
    // The combo in a folder the list isn't in (the list keeps the folder it
    // shows as the current one, which no program can remove).
    const std::string gone = disk.path("two") + "deeper\\";
    f.combo->OpenPath(gone);
    f.list->SetDirectory(disk.path("two"));
    ASSERT_EQ(f.combo->Text(), "deeper");
    ASSERT_TRUE(RemoveDirectoryW(ui::widen(gone).c_str()));
    SHChangeNotify(SHCNE_RMDIR, SHCNF_PATHW | SHCNF_FLUSH, ui::widen(DelSlash(gone)).c_str(), nullptr);
    WAIT_UNTIL(f.combo->SelectedPath() == disk.path("two"), 3000);
    EXPECT_EQ(f.combo->Text(), "two");
    EXPECT_EQ(f.tree()->Selected()->Text(), "two");
    EXPECT_EQ(f.tree()->Selected()->Count(), 0);
    EXPECT_EQ(f.list->Directory(), disk.path("two"));
    EXPECT_EQ(f.captions(), (std::vector<std::string>{" Up one level", "photo.jpg"}));
}

TEST(FolderComboHints, TheHintNamesThePathWhileTheTreeIsClosed) {
    ComboForm f;
    TwoFolders disk;
    f.combo->OpenPath(disk.folder.path());
    f.combo->MouseEnter();
    EXPECT_EQ(f.combo->Hint(), "SelectedPath =\r" + disk.folder.path());
    EXPECT_TRUE(f.combo->ShowHint());
    f.combo->MouseLeave();
    EXPECT_FALSE(f.combo->ShowHint());
    f.dropDown();
    f.combo->MouseEnter();
    EXPECT_FALSE(f.combo->ShowHint());
}

TEST(FolderComboTree, EveryFolderIsListedWhateverItsAttributes) {
    ComboForm f;
    DiskFolder folder;
    folder.folder("plain");
    folder.folder("hidden", FILE_ATTRIBUTE_HIDDEN);
    folder.folder("system", FILE_ATTRIBUTE_SYSTEM);
    folder.folder("system\\inner", FILE_ATTRIBUTE_HIDDEN);
    folder.file("file.txt");
    f.combo->OpenPath(folder.path());
    ui::TTreeNode* node = f.tree()->Selected();
    ASSERT_EQ(node->Count(), 3);
    EXPECT_EQ(node->Item(0)->Text(), "hidden");
    EXPECT_EQ(node->Item(1)->Text(), "plain");
    EXPECT_EQ(node->Item(2)->Text(), "system");
    EXPECT_TRUE(node->Item(2)->HasChildren());
    EXPECT_FALSE(node->Item(1)->HasChildren());
    // A path that isn't there changes nothing.
    f.combo->OpenPath(folder.path() + "missing");
    EXPECT_EQ(f.combo->SelectedPath(), folder.path());
    EXPECT_EQ(f.tree()->Selected(), node);
}
