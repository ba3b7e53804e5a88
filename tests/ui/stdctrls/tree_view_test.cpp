// The tree view in a real window: lazy filling when a node opens (by the
// user and from code), the expand button of a node marked as having
// children, sorting by text as the platform compares, hit testing, the nodes
// surviving a new window, a node made visible before the tree shows,
// deleting nodes, selection and label editing, and the start of a drag.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/input.h"
#include "harness/screen.h"
#include "harness/wait.h"
#include "ui/controls/drag.h"
#include "ui/core/text.h"
#include "ui/forms/form.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/image_list.h"
#include "ui/stdctrls/tree_view.h"

using namespace ui;
using namespace harness;

namespace {

// A shown form holding a 300 × 300 tree view at (10, 10). It pumps messages once so the windows
// exist and have painted before a test starts. Deleting the form at the end takes the tree with
// it.
struct TreeForm {
    TreeForm() {
        form = new TForm(nullptr);
        form->SetBounds(80, 80, 360, 380);
        tree = new TTreeView(form);
        tree->SetParent(form);
        tree->SetBounds(10, 10, 300, 300);
        form->Show();
        pumpFor(30);
    }
    ~TreeForm() { delete form; }
    HWND window() { return tree->Handle(); }
    TForm* form;
    TTreeView* tree;
};

// Packs client coordinates into the lParam of a mouse message.
LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

// A click on a node's label or icon: the tree-view follows the mouse until
// the button comes up, taking the release from the queue itself, so the
// release waits in the queue before the press is handled.
void clickNode(HWND window, POINT p) {
    PostMessageW(window, WM_LBUTTONUP, 0, at(p.x, p.y));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(p.x, p.y));
    // Handles whatever the press left queued after the tree-view returns.
    pumpPending();
}

// DisplayRect(true) is the label's rectangle, so the point is the centre of the node's text.
POINT labelCentre(const TTreeNode* node) {
    const RECT r = node->DisplayRect(true);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The expand button of a node's row: the first point left of its label
// that the tree reports as on the button, or {-1, -1}.
POINT findButton(TTreeView* tree, const TTreeNode* node) {
    // Scans from x 0 along the label's vertical middle. The point returned is 2 pixels past the
    // first position the hit test calls a button.
    const RECT label = node->DisplayRect(true);
    const int y = (label.top + label.bottom) / 2;
    for (int x = 0; x < label.left; ++x)
        if (tree->GetHitTestInfoAt(x, y) & htOnButton) return {x + 2, y};
    return {-1, -1};
}

// Whether a node's row shows an expand button: the indent left of its label
// holds more than background (lines must be off). The platform's hit test
// can't tell: it names that place the button with or without one.
bool showsButton(TTreeView* tree, const TTreeNode* node) {
    const Pixels pixels = captureClient(tree->Handle());
    const RECT label = node->DisplayRect(true);
    // A pixel one in from the left edge of the row is taken as the background.
    const COLORREF background = pixels.at(1, label.top + 1);
    int ink = 0;
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = 0; x < label.left - 1; ++x)
            if (!colourNear(pixels.at(x, y), background, 16)) ++ink;
    // More than 5 pixels differing by over 16 from that background count as a drawn button, which
    // leaves room for stray anti-aliased pixels.
    return ink > 5;
}

// The nodes' texts in the order the window shows them under `parent`
// (the top level when null), read back through the window's items.
std::vector<std::string> windowOrder(TTreeView* tree, TTreeNode* parent) {
    // Starts from the window's first child of the parent's item (TVGN_CHILD) or its first root
    // (TVGN_ROOT), then follows TVGN_NEXT siblings. Only one level is listed, and texts longer
    // than 255 characters are cut at the buffer size.
    HWND window = tree->Handle();
    std::vector<std::string> texts;
    auto item = reinterpret_cast<HTREEITEM>(
        parent ? SendMessageW(window, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent->ItemId()))
               : SendMessageW(window, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (; item; item = reinterpret_cast<HTREEITEM>(
                     SendMessageW(window, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        wchar_t buffer[256] = {};
        TVITEMW info{};
        info.mask = TVIF_TEXT | TVIF_HANDLE;
        info.hItem = item;
        info.pszText = buffer;
        info.cchTextMax = 256;
        SendMessageW(window, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info));
        texts.push_back(narrow(info.pszText));
    }
    return texts;
}

// The same one-level listing from the model side, so the tests can compare the model's order with
// the window's.
std::vector<std::string> modelOrder(const TTreeNodes& nodes, TTreeNode* parent) {
    std::vector<std::string> texts;
    for (TTreeNode* n = parent ? parent->GetFirstChild() : nodes.GetFirstNode(); n; n = n->GetNextSibling())
        texts.push_back(n->Text());
    return texts;
}

// TVM_GETCOUNT counts the window's items at every level, collapsed or not.
int windowCount(TTreeView* tree) { return static_cast<int>(SendMessageW(tree->Handle(), TVM_GETCOUNT, 0, 0)); }

// Reads TVIS_EXPANDED from the window itself, to check it against the model's Expanded().
bool windowExpanded(TTreeView* tree, const TTreeNode* node) {
    return (SendMessageW(tree->Handle(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(node->ItemId()), TVIS_EXPANDED) &
            TVIS_EXPANDED) != 0;
}

// A 16 x 16 image list holding one plain-coloured image per colour.
TImageList* colourImages(TComponent* owner, std::initializer_list<TColor> colours) {
    // Each image is a 16 × 16 bitmap filled with one colour and added without a mask. The list's
    // index follows the order of `colours`.
    auto* images = new TImageList(owner);
    for (TColor colour : colours) {
        TBitmap bitmap(16, 16);
        bitmap.Canvas().Brush().SetColor(colour);
        bitmap.Canvas().FillRect({0, 0, 16, 16});
        images->Add(&bitmap, nullptr);
    }
    return images;
}

// How many pixels of `colour` a node's row shows left of its label (its icon).
int iconPixels(TTreeView* tree, const TTreeNode* node, COLORREF colour) {
    // Looks at a strip up to 24 pixels wide just left of the label, clamped at x 0. A 16 × 16 icon
    // fills up to 256 pixels, so the tests expect more than 100 of its colour.
    const Pixels pixels = captureClient(tree->Handle());
    const RECT label = node->DisplayRect(true);
    int n = 0;
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = std::max(0L, label.left - 24); x < label.left; ++x)
            if (colourNear(pixels.at(x, y), colour, 16)) ++n;
    return n;
}

}  // namespace

TEST(TreeViewExpanding, ChildrenAreFilledWhenTheUserOpensANode) {
    TreeForm f;
    TTreeNode* root = f.tree->Items().AddChild(nullptr, "Root");
    root->SetHasChildren(true);
    int asked = 0;
    // OnExpanding fills the node only while it has no children, so a second opening finds it
    // filled.
    f.tree->OnExpanding = [&](TObject*, TTreeNode* node, bool& allow) {
        ++asked;
        EXPECT_TRUE(allow);
        if (node->Count() == 0)
            for (const char* name : {"A", "B", "C"}) f.tree->Items().AddChild(node, name);
    };
    std::vector<std::string> expanded;
    f.tree->OnExpanded = [&](TObject*, TTreeNode* node) { expanded.push_back(node->Text()); };
    EXPECT_EQ(root->Count(), 0);

    // The root has no children yet, only the mark, and still needs a button to click.
    const POINT button = findButton(f.tree, root);
    ASSERT_GE(button.x, 0) << "a node marked as having children shows a button";
    click(f.window(), button.x, button.y);
    EXPECT_EQ(asked, 1);
    // The three children added inside OnExpanding are there by the time the click returns.
    ASSERT_EQ(root->Count(), 3);
    EXPECT_TRUE(root->Expanded());
    EXPECT_TRUE(windowExpanded(f.tree, root));
    EXPECT_EQ(expanded, std::vector<std::string>{"Root"});
    // The new children have rows below their parent.
    const RECT childRow = root->Item(2)->DisplayRect(false);
    EXPECT_GT(childRow.top, root->DisplayRect(false).top);

    // The first click closes the node; the second opens it again and asks OnExpanding once more.
    click(f.window(), button.x, button.y);
    EXPECT_FALSE(root->Expanded());
    click(f.window(), button.x, button.y);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(root->Count(), 3) << "a filled node is not filled twice";
}

TEST(TreeViewExpanding, ANodeEmptiedAndMarkedAgainIsFilledAgainFromCode) {
    TreeForm f;
    TTreeNode* root = f.tree->Items().AddChild(nullptr, "Root");
    root->SetHasChildren(true);
    int fills = 0;
    // Adds one child named after the fill count on each call that finds the node empty.
    f.tree->OnExpanding = [&](TObject*, TTreeNode* node, bool&) {
        if (node->Count() > 0) return;
        ++fills;
        f.tree->Items().AddChild(node, "child " + std::to_string(fills));
    };
    root->Expand();
    EXPECT_EQ(fills, 1);
    EXPECT_TRUE(windowExpanded(f.tree, root));

    // The window would not ask again for a node it opened once; the tree asks.
    root->Collapse();
    // Deleting the children clears the mark as well, so it has to be set again before Expand can
    // ask for a fill.
    root->DeleteChildren();
    EXPECT_FALSE(root->HasChildren());
    root->SetHasChildren(true);
    root->Expand();
    EXPECT_EQ(fills, 2);
    ASSERT_EQ(root->Count(), 1);
    // "child 2" shows that the second fill ran, and that the first child is gone.
    EXPECT_EQ(root->Item(0)->Text(), "child 2");
    EXPECT_TRUE(windowExpanded(f.tree, root));
}

TEST(TreeViewExpanding, RefusedExpansionKeepsTheNodeClosed) {
    TreeForm f;
    TTreeNode* root = f.tree->Items().AddChild(nullptr, "Root");
    f.tree->Items().AddChild(root, "A");
    // Refuses every opening, both from Expand and from a click on the button.
    f.tree->OnExpanding = [](TObject*, TTreeNode*, bool& allow) { allow = false; };
    root->Expand();
    EXPECT_FALSE(root->Expanded());
    // The root has a real child, so its button is there to click.
    const POINT button = findButton(f.tree, root);
    ASSERT_GE(button.x, 0);
    click(f.window(), button.x, button.y);
    EXPECT_FALSE(root->Expanded());
    EXPECT_FALSE(windowExpanded(f.tree, root));
}

TEST(TreeViewHasChildren, TheMarkShowsAButtonWithoutChildren) {
    TreeForm f;
    // Lines off, so the only ink left of a label is the expand button.
    f.tree->SetShowLines(false);
    TTreeNode* marked = f.tree->Items().AddChild(nullptr, "Marked");
    marked->SetHasChildren(true);
    TTreeNode* plain = f.tree->Items().AddChild(nullptr, "Plain");
    // Lets the tree paint before showsButton captures the screen.
    pumpFor(30);

    EXPECT_EQ(marked->Count(), 0);
    EXPECT_TRUE(showsButton(f.tree, marked));
    EXPECT_FALSE(showsButton(f.tree, plain));

    // Adding a child sets the mark; deleting the last one clears it.
    f.tree->Items().AddChild(plain, "child");
    EXPECT_TRUE(plain->HasChildren());
    EXPECT_TRUE(showsButton(f.tree, plain));
    plain->Item(0)->Delete();
    EXPECT_FALSE(plain->HasChildren());
    EXPECT_FALSE(showsButton(f.tree, plain));
    marked->SetHasChildren(false);
    EXPECT_FALSE(showsButton(f.tree, marked));
}

TEST(TreeViewSort, NodesAreOrderedByTextIgnoringCase) {
    struct Case {
        std::vector<std::string> added;
        std::vector<std::string> sorted;
    };
    const Case cases[] = {
        {{"banana", "Apple", "cherry"}, {"Apple", "banana", "cherry"}},
        {{"Zeta", "alpha", "Mu", "beta"}, {"alpha", "beta", "Mu", "Zeta"}},
        // Equal texts but for case keep the order they were added in.
        {{"b", "B", "a", "A"}, {"a", "A", "b", "B"}},
        // Digits compare as characters, not as numbers.
        {{"item10", "item9", "Item1"}, {"Item1", "item10", "item9"}},
        {{"b", "", "a"}, {"", "a", "b"}},
        {{"WINDOWS", "Web", "wallpaper"}, {"wallpaper", "Web", "WINDOWS"}},
    };
    TreeForm f;
    for (const Case& c : cases) {
        // Labels failures with the first sorted text of the case.
        SCOPED_TRACE(c.sorted.front() + "...");
        f.tree->Items().Clear();
        for (const std::string& text : c.added) f.tree->Items().AddChild(nullptr, text);
        // "zzz parent" follows every text of the cases ignoring case, so it ends the top level
        // after sorting.
        TTreeNode* parent = f.tree->Items().AddChild(nullptr, "zzz parent");
        for (const std::string& text : c.added) f.tree->Items().AddChild(parent, text);

        // The argument makes the sort reach the parent's children as well, which the checks on
        // `parent` rely on.
        f.tree->AlphaSort(true);
        std::vector<std::string> top = c.sorted;
        top.push_back("zzz parent");
        EXPECT_EQ(modelOrder(f.tree->Items(), nullptr), top);
        EXPECT_EQ(windowOrder(f.tree, nullptr), top);
        EXPECT_EQ(modelOrder(f.tree->Items(), parent), c.sorted);
        EXPECT_EQ(windowOrder(f.tree, parent), c.sorted);
        // Sorting renumbers the indexes to match the new order.
        for (int i = 0; i < parent->Count(); ++i) EXPECT_EQ(parent->Item(i)->Index(), i);
    }

    // A sorted tree puts new nodes and renamed nodes in their place.
    f.tree->Items().Clear();
    // With stText, nodes are placed by text as they are added or renamed, not only when AlphaSort
    // is called.
    f.tree->SetSortType(stText);
    for (const std::string& text : cases[1].added) f.tree->Items().AddChild(nullptr, text);
    EXPECT_EQ(windowOrder(f.tree, nullptr), cases[1].sorted);
    // The first node, "alpha", becomes "omega" and moves between "Mu" and "Zeta".
    f.tree->Items().GetFirstNode()->SetText("omega");
    EXPECT_EQ(modelOrder(f.tree->Items(), nullptr), (std::vector<std::string>{"beta", "Mu", "omega", "Zeta"}));
    EXPECT_EQ(windowOrder(f.tree, nullptr), (std::vector<std::string>{"beta", "Mu", "omega", "Zeta"}));
}

TEST(TreeViewHitTest, PointsAreMappedToNodesAndParts) {
    TreeForm f;
    std::vector<TTreeNode*> nodes;
    for (const char* text : {"first", "second", "third"}) nodes.push_back(f.tree->Items().AddChild(nullptr, text));
    for (TTreeNode* node : nodes) {
        SCOPED_TRACE(node->Text());
        const POINT centre = labelCentre(node);
        EXPECT_EQ(f.tree->GetNodeAt(centre.x, centre.y), node);
        // The label's centre is both on the label and on the item.
        EXPECT_EQ(f.tree->GetHitTestInfoAt(centre.x, centre.y) & (htOnLabel | htOnItem), htOnLabel | htOnItem);
        const RECT label = node->DisplayRect(true);
        // A point 20 pixels right of the label is htOnRight, yet GetNodeAt still returns that
        // row's node.
        EXPECT_TRUE(f.tree->GetHitTestInfoAt(label.right + 20, centre.y) & htOnRight);
        EXPECT_EQ(f.tree->GetNodeAt(label.right + 20, centre.y), node);
    }
    const RECT last = nodes.back()->DisplayRect(false);
    // 30 pixels below the last row there is no node, and the hit test says htNowhere.
    EXPECT_EQ(f.tree->GetNodeAt(20, last.bottom + 30), nullptr);
    EXPECT_TRUE(f.tree->GetHitTestInfoAt(20, last.bottom + 30) & htNowhere);
    // A point above the client area (y −5) or right of it (client width + 5) is reported as such.
    EXPECT_TRUE(f.tree->GetHitTestInfoAt(20, -5) & htAbove);
    EXPECT_TRUE(f.tree->GetHitTestInfoAt(f.tree->ClientWidth() + 5, 5) & htToRight);
}

TEST(TreeViewWindow, NodesStateAndSelectionSurviveANewWindow) {
    TreeForm f;
    TTreeNodes& items = f.tree->Items();
    TTreeNode* root = items.AddChild(nullptr, "Root");
    TTreeNode* a = items.AddChild(root, "A");
    items.AddChild(a, "A1");
    TTreeNode* a2 = items.AddChild(a, "A2");
    TTreeNode* b = items.AddChild(root, "B");
    items.AddChild(b, "B1");
    items.AddChild(nullptr, "C");
    // Data and image index are kept by the node and must be carried into the new window.
    int data = 7;
    a2->SetData(&data);
    a2->SetImageIndex(3);
    root->Expand();
    a->Expand();
    f.tree->SetSelected(a2);
    ASSERT_EQ(f.tree->Selected(), a2);

    // The handlers are set only after the tree is built, so they count nothing but what the
    // rebuild raises.
    int events = 0;
    f.tree->OnChange = [&](TObject*, TTreeNode*) { ++events; };
    f.tree->OnExpanding = [&](TObject*, TTreeNode*, bool&) { ++events; };
    HWND before = f.window();
    f.tree->SetShowLines(false);  // a style of the window: it is made again
    HWND after = f.window();
    // A new handle, with the old window destroyed, shows the window was made again.
    ASSERT_NE(before, after);
    EXPECT_FALSE(IsWindow(before));

    EXPECT_EQ(items.Count(), 7);
    // All 7 items, at every level, are back in the new window.
    EXPECT_EQ(windowCount(f.tree), 7);
    EXPECT_EQ(windowOrder(f.tree, nullptr), (std::vector<std::string>{"Root", "C"}));
    EXPECT_EQ(windowOrder(f.tree, root), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(windowOrder(f.tree, a), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_TRUE(windowExpanded(f.tree, root));
    EXPECT_TRUE(windowExpanded(f.tree, a));
    EXPECT_FALSE(windowExpanded(f.tree, b));
    // The window's caret item (TVGN_CARET), mapped back through GetNode, is the node selected
    // before the rebuild.
    EXPECT_EQ(items.GetNode(reinterpret_cast<HTREEITEM>(SendMessageW(after, TVM_GETNEXTITEM, TVGN_CARET, 0))), a2);
    EXPECT_EQ(f.tree->Selected(), a2);
    EXPECT_EQ(a2->Data(), &data);
    EXPECT_EQ(a2->ImageIndex(), 3);
    EXPECT_EQ(events, 0) << "rebuilding the window is not the user's doing";
}

TEST(TreeViewWindow, TheScrollPositionSurvivesANewWindow) {
    TreeForm f;
    for (int i = 0; i < 60; ++i) f.tree->Items().AddChild(nullptr, "node " + std::to_string(i));
    TTreeNode* top = f.tree->Items()[25];
    // With 60 nodes in a 300-pixel tree, node 25 can be scrolled to the top.
    f.tree->SetTopItem(top);
    ASSERT_EQ(f.tree->TopItem(), top);
    // HotTrack changes a window style, as the style test shows. TopItem must still be node 25
    // afterwards.
    f.tree->SetHotTrack(true);
    EXPECT_EQ(f.tree->TopItem(), top);
}

// A node made visible while the tree is hidden, and sized for a layout it
// doesn't show with yet, is in view once the tree shows; one deleted before
// that moves nothing.
TEST(TreeViewWindow, ANodeMadeVisibleWhileHiddenIsInViewWhenShown) {
    // Each pass uses a new form, with the node kept in one pass and deleted in the other.
    for (const bool deleteFirst : {false, true}) {
        TreeForm f;
        f.tree->Hide();
        for (int i = 0; i < 60; ++i) f.tree->Items().AddChild(nullptr, "node " + std::to_string(i));
        // At 40 pixels high the node is placed for a short view. The height then grows to 300
        // before the tree shows.
        f.tree->SetHeight(40);
        TTreeNode* node = f.tree->Items()[40];
        node->MakeVisible();
        f.tree->SetHeight(300);
        // The top item is set back to the first node after MakeVisible. When the node is kept, it
        // must still be in view once shown; when it is deleted, this top item stays.
        f.tree->SetTopItem(f.tree->Items()[0]);
        if (deleteFirst) node->Delete();
        f.tree->Show();
        // Lets the tree show and lay out before the node's rectangle is read.
        pumpFor(50);
        if (deleteFirst) {
            EXPECT_EQ(f.tree->TopItem(), f.tree->Items()[0]);
            continue;
        }
        const RECT shown = node->DisplayRect(true);
        EXPECT_GT(shown.bottom, shown.top);
        EXPECT_GE(shown.top, 0);
        // The label must lie fully within the client height.
        EXPECT_LE(shown.bottom, f.tree->ClientHeight());
    }
}

TEST(TreeViewWindow, PropertiesReachTheWindowStyle) {
    struct Case {
        const char* name;
        // A setter of TTreeView, called through a member pointer with `value`.
        void (TTreeView::*set)(bool);
        bool value;
        DWORD style;
    };
    const Case cases[] = {
        {"ShowLines", &TTreeView::SetShowLines, false, TVS_HASLINES},
        {"ShowRoot", &TTreeView::SetShowRoot, false, TVS_LINESATROOT},
        {"ShowButtons", &TTreeView::SetShowButtons, false, TVS_HASBUTTONS},
        {"HideSelection", &TTreeView::SetHideSelection, false, TVS_SHOWSELALWAYS},
        {"ReadOnly", &TTreeView::SetReadOnly, true, TVS_EDITLABELS},
        {"HotTrack", &TTreeView::SetHotTrack, true, TVS_TRACKSELECT},
        {"RowSelect", &TTreeView::SetRowSelect, true, TVS_FULLROWSELECT},
        {"ToolTips", &TTreeView::SetToolTips, false, TVS_NOTOOLTIPS},
    };
    TreeForm f;
    f.tree->Items().AddChild(nullptr, "node");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each value in the table differs from the property's setting at the form's start, so the
        // masked style bit must change.
        const DWORD before = GetWindowLongW(f.window(), GWL_STYLE) & c.style;
        (f.tree->*c.set)(c.value);
        const DWORD after = GetWindowLongW(f.window(), GWL_STYLE) & c.style;
        EXPECT_NE(before, after);
        // Changing a style keeps the single node in the window.
        EXPECT_EQ(windowCount(f.tree), 1);
    }
    EXPECT_TRUE(GetWindowLongW(f.window(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    f.tree->SetBorderStyle(bsNone);
    EXPECT_FALSE(GetWindowLongW(f.window(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // 19 is the indent the window reports before SetIndent.
    EXPECT_EQ(SendMessageW(f.window(), TVM_GETINDENT, 0, 0), 19);
    f.tree->SetIndent(25);
    EXPECT_EQ(SendMessageW(f.window(), TVM_GETINDENT, 0, 0), 25);
}

TEST(TreeViewDelete, DeletedNodesGoFromModelAndWindowAndTheSelectionMoves) {
    TreeForm f;
    f.tree->SetShowLines(false);
    TTreeNodes& items = f.tree->Items();
    TTreeNode* root = items.AddChild(nullptr, "Root");
    TTreeNode* a = items.AddChild(root, "A");
    TTreeNode* a1 = items.AddChild(a, "A1");
    TTreeNode* b = items.AddChild(root, "B");
    // The argument opens the whole subtree, so A1 has a row and can be selected.
    root->Expand(true);
    f.tree->SetSelected(a1);

    std::vector<std::string> deleted;
    f.tree->OnDeletion = [&](TObject*, TTreeNode* node) { deleted.push_back(node->Text()); };
    std::vector<TTreeNode*> changes;
    f.tree->OnChange = [&](TObject*, TTreeNode* node) { changes.push_back(node); };

    a->Delete();
    // Children are reported before their parent.
    EXPECT_EQ(deleted, (std::vector<std::string>{"A1", "A"}));
    EXPECT_EQ(items.Count(), 2);
    EXPECT_EQ(windowCount(f.tree), 2);
    EXPECT_EQ(windowOrder(f.tree, root), std::vector<std::string>{"B"});
    EXPECT_EQ(b->Index(), 0);
    // The selection moved to a living node, reported once.
    TTreeNode* selected = f.tree->Selected();
    // Any living node, or no selection at all, is accepted. The point is one OnChange naming
    // whatever is now selected.
    EXPECT_TRUE(selected == root || selected == b || selected == nullptr);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], selected);

    // Deleting the last child clears the root's mark, closes it and removes its button.
    b->Delete();
    EXPECT_FALSE(root->HasChildren());
    EXPECT_FALSE(root->Expanded());
    EXPECT_FALSE(showsButton(f.tree, root));

    deleted.clear();
    items.AddChild(root, "again");
    items.Clear();
    // Clear also reports each child before its parent.
    EXPECT_EQ(deleted, (std::vector<std::string>{"again", "Root"}));
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(windowCount(f.tree), 0);
    EXPECT_EQ(f.tree->Selected(), nullptr);
    EXPECT_EQ(items.GetFirstNode(), nullptr);
}

TEST(TreeViewSelection, AClickAsksAndReportsAndCanBeRefused) {
    TreeForm f;
    TTreeNode* first = f.tree->Items().AddChild(nullptr, "first");
    TTreeNode* second = f.tree->Items().AddChild(nullptr, "second");
    std::vector<std::string> log;
    bool allow = true;
    // Logs each request and answers it with `allow`, which the test flips to refuse a click.
    f.tree->OnChanging = [&](TObject*, TTreeNode* node, bool& ok) {
        log.push_back("changing " + node->Text());
        ok = allow;
    };
    f.tree->OnChange = [&](TObject*, TTreeNode* node) { log.push_back("change " + node->Text()); };
    int clicks = 0;
    f.tree->OnClick = [&](TObject*) { ++clicks; };
    // A tree-view taking the focus without a selection selects its first node.
    f.tree->SetFocus();
    pumpPending();
    EXPECT_EQ(f.tree->Selected(), first);
    log.clear();

    // The click asks OnChanging, then reports OnChange, and raises one OnClick.
    clickNode(f.window(), labelCentre(second));
    EXPECT_EQ(f.tree->Selected(), second);
    EXPECT_TRUE(second->Selected());
    EXPECT_EQ(log, (std::vector<std::string>{"changing second", "change second"}));
    EXPECT_EQ(clicks, 1);

    log.clear();
    allow = false;
    clickNode(f.window(), labelCentre(first));
    EXPECT_EQ(f.tree->Selected(), second);
    // A refused change keeps the old selection and is not reported by OnChange.
    EXPECT_EQ(log, std::vector<std::string>{"changing first"});

    // Selecting from code asks and reports as well.
    allow = true;
    log.clear();
    f.tree->SetSelected(first);
    EXPECT_EQ(log, (std::vector<std::string>{"changing first", "change first"}));
}

TEST(TreeViewSelection, RightClickSelectTakesTheNodeUnderTheMouse) {
    TreeForm f;
    f.tree->Items().AddChild(nullptr, "first");
    TTreeNode* second = f.tree->Items().AddChild(nullptr, "second");
    f.tree->SetRightClickSelect(true);
    const POINT p = labelCentre(second);
    POINT screen = p;
    ClientToScreen(f.window(), &screen);
    // Moves the cursor over the node as well as putting its point in the message.
    SetCursorPos(screen.x, screen.y);
    // The release is posted before the press is sent, as in clickNode, so the tree-view finds it
    // while following the mouse.
    PostMessageW(f.window(), WM_RBUTTONUP, 0, at(p.x, p.y));
    SendMessageW(f.window(), WM_RBUTTONDOWN, MK_RBUTTON, at(p.x, p.y));
    pumpPending();
    EXPECT_EQ(f.tree->Selected(), second);
}

TEST(TreeViewSelection, ADoubleClickIsReportedOnce) {
    TreeForm f;
    TTreeNode* node = f.tree->Items().AddChild(nullptr, "node");
    int clicks = 0, doubleClicks = 0;
    f.tree->OnClick = [&](TObject*) { ++clicks; };
    f.tree->OnDblClick = [&](TObject*) { ++doubleClicks; };
    const POINT p = labelCentre(node);
    clickNode(f.window(), p);
    PostMessageW(f.window(), WM_LBUTTONUP, 0, at(p.x, p.y));
    SendMessageW(f.window(), WM_LBUTTONDBLCLK, MK_LBUTTON, at(p.x, p.y));
    pumpPending();
    EXPECT_EQ(doubleClicks, 1);
    // The double click must raise OnDblClick once. The single clicks around it may be counted once
    // or twice.
    EXPECT_GE(clicks, 1);
    EXPECT_LE(clicks, 2);
}

TEST(TreeViewSelection, ARightClickAsksForTheContextMenu) {
    TreeForm f;
    TTreeNode* node = f.tree->Items().AddChild(nullptr, "node");
    std::vector<POINT> asked;
    // Records each request and marks it handled.
    f.tree->OnContextPopup = [&](TObject*, POINT p, bool& handled) {
        asked.push_back(p);
        handled = true;
    };
    const POINT p = labelCentre(node);
    PostMessageW(f.window(), WM_RBUTTONUP, 0, at(p.x, p.y));
    SendMessageW(f.window(), WM_RBUTTONDOWN, MK_RBUTTON, at(p.x, p.y));
    pumpPending();
    ASSERT_EQ(asked.size(), 1u);
    // The point reported is the click's position in the tree's client coordinates.
    EXPECT_EQ(asked[0].x, p.x);
    EXPECT_EQ(asked[0].y, p.y);
}

TEST(TreeViewEditing, AnEditedLabelIsTakenRefusedOrCancelled) {
    TreeForm f;
    TTreeNode* node = f.tree->Items().AddChild(nullptr, "old name");
    std::string seen;
    bool keepOld = false;
    // Records the text that was typed. With keepOld, it writes the old name back, which refuses
    // the change.
    f.tree->OnEdited = [&](TObject*, TTreeNode* n, std::string& text) {
        seen = text;
        if (keepOld) text = n->Text();
    };

    // Accepted: typed and confirmed with Enter.
    ASSERT_TRUE(node->EditText());
    ASSERT_TRUE(f.tree->IsEditing());
    SetWindowTextW(f.tree->EditHandle(), L"new name");
    keyPress(f.tree->EditHandle(), VK_RETURN);
    // The edit ends through messages after Enter, so the test waits up to 2 seconds for it.
    WAIT_UNTIL(!f.tree->IsEditing(), 2000);
    EXPECT_EQ(seen, "new name");
    EXPECT_EQ(node->Text(), "new name");
    EXPECT_EQ(windowOrder(f.tree, nullptr), std::vector<std::string>{"new name"});

    // Refused by OnEdited: the text stays.
    keepOld = true;
    ASSERT_TRUE(node->EditText());
    SetWindowTextW(f.tree->EditHandle(), L"other");
    // EndEdit(false) ends the edit keeping the typed text, so OnEdited is asked and here refuses
    // it.
    node->EndEdit(false);
    EXPECT_EQ(seen, "other");
    EXPECT_EQ(node->Text(), "new name");
    EXPECT_EQ(windowOrder(f.tree, nullptr), std::vector<std::string>{"new name"});

    // Cancelled with Escape or from code: OnEdited isn't asked.
    seen.clear();
    ASSERT_TRUE(node->EditText());
    SetWindowTextW(f.tree->EditHandle(), L"escaped");
    keyPress(f.tree->EditHandle(), VK_ESCAPE);
    WAIT_UNTIL(!f.tree->IsEditing(), 2000);
    EXPECT_EQ(seen, "");
    EXPECT_EQ(node->Text(), "new name");
    ASSERT_TRUE(node->EditText());
    SetWindowTextW(f.tree->EditHandle(), L"cancelled");
    // EndEdit(true) cancels, as Escape does, and OnEdited is not called.
    node->EndEdit(true);
    EXPECT_EQ(seen, "");
    EXPECT_EQ(node->Text(), "new name");

    // Refused by OnEditing, or by a read-only tree: no edit starts.
    f.tree->OnEditing = [](TObject*, TTreeNode*, bool& allow) { allow = false; };
    EXPECT_FALSE(node->EditText());
    EXPECT_FALSE(f.tree->IsEditing());
    f.tree->OnEditing = nullptr;
    // A read-only tree refuses the edit even with no OnEditing handler.
    f.tree->SetReadOnly(true);
    EXPECT_FALSE(node->EditText());
    EXPECT_FALSE(f.tree->IsEditing());
}

TEST(TreeViewDrag, DraggingANodeStartsADragOfTheTree) {
    TreeForm f;
    f.tree->Items().AddChild(nullptr, "first");
    TTreeNode* second = f.tree->Items().AddChild(nullptr, "second");
    f.tree->SetDragMode(dmAutomatic);
    int starts = 0;
    f.tree->OnStartDrag = [&](TObject*, TDragObject*&) { ++starts; };
    int ends = 0;
    f.tree->OnEndDrag = [&](TObject*, TObject*, int, int) { ++ends; };

    // A plain click starts nothing.
    clickNode(f.window(), labelCentre(second));
    // The mouse moves with no button held, so no drag starts.
    mouseMove(f.window(), 200, 200);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(f.tree->Dragging());

    // Pressed and moved past the drag distance: the tree-view reports the
    // drag, and the tree is dragged until the release.
    const POINT p = labelCentre(second);
    // The move with the button held, 40 pixels away, is queued before the press so the tree-view
    // finds it while tracking the mouse after the press.
    PostMessageW(f.window(), WM_MOUSEMOVE, MK_LBUTTON, at(p.x + 40, p.y + 40));
    SendMessageW(f.window(), WM_LBUTTONDOWN, MK_LBUTTON, at(p.x, p.y));
    pumpPending();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(f.tree->Dragging());
    // The tree stays in a drag until the release, which ends it and raises OnEndDrag once.
    mouseMove(f.window(), p.x + 60, p.y + 60, MK_LBUTTON);
    mouseUp(f.window(), p.x + 60, p.y + 60);
    EXPECT_FALSE(f.tree->Dragging());
    EXPECT_EQ(ends, 1);
}

TEST(TreeViewNodes, NavigationFollowsTreeOrderAndVisibility) {
    TreeForm f;
    TTreeNodes& items = f.tree->Items();
    TTreeNode* a = items.AddChild(nullptr, "A");
    TTreeNode* a1 = items.AddChild(a, "A1");
    TTreeNode* a1x = items.AddChild(a1, "A1x");
    // A0 goes before A1 among A's children.
    TTreeNode* a2 = items.AddChildFirst(a, "A0");
    // Add puts B after A at A's level; AddFirst then puts "first" at the start of that level, and
    // Insert puts "before B" just before B.
    TTreeNode* b = items.Add(a, "B");
    TTreeNode* first = items.AddFirst(b, "first");
    TTreeNode* before = items.Insert(b, "before B");

    std::vector<std::string> order;
    for (TTreeNode* n = items.GetFirstNode(); n; n = n->GetNext()) order.push_back(n->Text());
    // Depth-first order: each node is followed by its children before its next sibling.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "A", "A0", "A1", "A1x", "before B", "B"}));
    for (int i = 0; i < items.Count(); ++i) EXPECT_EQ(items[i]->Text(), order[static_cast<size_t>(i)]);
    EXPECT_EQ(b->GetPrev(), before);
    // In depth-first order, the node before "before B" is the deepest last descendant of A, which
    // is A1x.
    EXPECT_EQ(before->GetPrev(), a1x);
    EXPECT_EQ(a1x->Level(), 2);
    // A1x is fifth in depth-first order (first, A, A0, A1, A1x), so its absolute index is 4.
    EXPECT_EQ(a1x->AbsoluteIndex(), 4);
    EXPECT_TRUE(a1x->HasAsParent(a));
    EXPECT_EQ(a2->GetNextSibling(), a1);
    EXPECT_EQ(first->Parent(), nullptr);

    // Collapsed nodes hide their children from the visible order.
    EXPECT_EQ(a->GetNextVisible(), before);
    a->Expand();
    EXPECT_EQ(a->GetNextVisible(), a2);
    // A1 is still collapsed, so A1x is skipped.
    EXPECT_EQ(a1->GetNextVisible(), before);
    EXPECT_EQ(before->GetPrevVisible(), a1);
    // Making A1x visible opens its parent A1.
    a1x->MakeVisible();
    EXPECT_TRUE(a1->Expanded());
    EXPECT_TRUE(a1x->IsVisible());
    // windowOrder lists only the top level, which is unchanged.
    EXPECT_EQ(windowOrder(f.tree, nullptr), (std::vector<std::string>{"first", "A", "before B", "B"}));
}

TEST(TreeViewImages, NodesShowTheirImagesAndAListThatGoesIsForgotten) {
    TreeForm f;
    TImageList* images = colourImages(f.form, {clRed, clBlue});
    f.tree->SetImages(images);
    TTreeNode* a = f.tree->Items().AddChild(nullptr, "A");
    a->SetImageIndex(0);
    a->SetSelectedIndex(1);
    TTreeNode* b = f.tree->Items().AddChild(nullptr, "B");
    b->SetImageIndex(0);
    // Switches B to the blue image when the tree asks for its image.
    f.tree->OnGetImageIndex = [](TObject*, TTreeNode* node) {
        if (node->Text() == "B") node->SetImageIndex(1);
    };
    f.tree->Update();
    EXPECT_GT(iconPixels(f.tree, a, RGB(255, 0, 0)), 100);
    // B was given the red image, so blue shows that OnGetImageIndex's choice was used.
    EXPECT_GT(iconPixels(f.tree, b, RGB(0, 0, 255)), 100) << "OnGetImageIndex chose the image";

    f.tree->SetSelected(a);
    f.tree->Update();
    // A selected node shows its selected image (blue, index 1) instead of its normal image.
    EXPECT_GT(iconPixels(f.tree, a, RGB(0, 0, 255)), 100) << "the selected image";
    EXPECT_EQ(iconPixels(f.tree, a, RGB(255, 0, 0)), 0);

    // Images survive a new window; a list that goes is let go.
    f.tree->SetShowRoot(false);
    EXPECT_EQ(SendMessageW(f.window(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0), reinterpret_cast<LRESULT>(images->Handle()));
    // Deleting the list clears Images() and takes the list off the window.
    delete images;
    EXPECT_EQ(f.tree->Images(), nullptr);
    EXPECT_EQ(SendMessageW(f.window(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0), 0);
    f.tree->Invalidate();
    f.tree->Update();
    // After a full repaint, B's row shows no blue icon.
    EXPECT_EQ(iconPixels(f.tree, b, RGB(0, 0, 255)), 0);
}
