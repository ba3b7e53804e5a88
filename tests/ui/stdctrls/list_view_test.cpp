// The list view in a real window: owner-data rows fetched only when shown,
// type-ahead and range selection answered by the owner, ordinary items kept
// sorted and kept over a new window, selection events with several rows,
// column clicks and header arrows, column resizing, label editing, custom
// drawing read back from the screen, hit testing, clicks and drag start.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "harness/input.h"
#include "harness/screen.h"
#include "harness/wait.h"
#include "ui/core/text.h"
#include "ui/forms/form.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/image_list.h"
#include "ui/stdctrls/list_view.h"

using namespace ui;
using namespace harness;

namespace {

// Each list-view test gets a shown form at 80,80 (460 × 380) holding a 400 × 300 report-style list
// view with the form as owner. The 30 ms pump lets the window be created and laid out before the
// test starts.
struct ListForm {
    ListForm() {
        form = new TForm(nullptr);
        form->SetBounds(80, 80, 460, 380);
        list = new TListView(form);
        list->SetParent(form);
        list->SetBounds(10, 10, 400, 300);
        list->SetViewStyle(vsReport);
        form->Show();
        pumpFor(30);
    }
    // Deleting the form ends the test's windows; the list view was created with the form as its
    // owner.
    ~ListForm() { delete form; }
    HWND window() { return list->Handle(); }
    // Each column is 110 px wide, so column 0's header item ends at x = 110. The resize test
    // builds its expected width from that.
    void addColumns(std::initializer_list<const char*> captions) {
        for (const char* caption : captions) {
            TListColumn* column = list->Columns().Add();
            column->SetCaption(caption);
            column->SetWidth(110);
        }
    }
    TForm* form;
    TListView* list;
};

// MAKELPARAM packs x in the low word and y in the high word, as mouse messages expect.
LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

// A click as the system delivers it: the release already waits in the queue
// when the press is handled, for a control that follows the mouse itself.
void clickAt(HWND window, POINT p, WPARAM keys = 0) {
    // The release is posted before the press is sent, so it is already queued while the list view
    // handles the press. pumpPending then handles whatever the click left queued.
    PostMessageW(window, WM_LBUTTONUP, keys, at(p.x, p.y));
    SendMessageW(window, WM_LBUTTONDOWN, keys | MK_LBUTTON, at(p.x, p.y));
    pumpPending();
}

POINT rowPoint(TListItem* item) {
    // Five pixels into the label rectangle and half way down it hits the row's text rather than a
    // gap or the icon.
    const RECT r = item->DisplayRect(drLabel);
    return {r.left + 5, (r.top + r.bottom) / 2};
}

// The text the window shows for a row and column (through its callbacks).
std::string windowText(TListView* list, int row, int column = 0) {
    // The zeroed buffer turns an empty answer into "". cchTextMax caps the text at 256 wide
    // characters, terminator included.
    wchar_t buffer[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 256;
    // LVM_GETITEMTEXTW takes the row in wParam and the column in iSubItem. For owner-data rows the
    // answer comes through OnData.
    SendMessageW(list->Handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return narrow(buffer);
}

std::vector<std::string> windowCaptions(TListView* list) {
    std::vector<std::string> captions;
    const int count = static_cast<int>(SendMessageW(list->Handle(), LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) captions.push_back(windowText(list, i));
    return captions;
}

std::vector<int> selectedRows(TListView* list) {
    std::vector<int> rows;
    // GetNextItem from -1 with isSelected returns each selected index in turn, ending with -1,
    // which stops the loop.
    for (int i = -1; (i = list->GetNextItem(i, isSelected)) >= 0;) rows.push_back(i);
    return rows;
}

// An owner-data list of `count` rows "Row i" whose OnData records what it is asked.
struct OwnerDataList : ListForm {
    explicit OwnerDataList(int count) {
        addColumns({"Name", "Size"});
        list->SetOwnerData(true);
        list->OnData = [this](TObject*, TListItem* item) {
            // Every index the list asks for goes into `asked`, so tests can tell which rows were
            // fetched.
            asked.insert(item->Index());
            item->SetCaption(captions.empty() ? "Row " + std::to_string(item->Index())
                                              : captions[static_cast<size_t>(item->Index())]);
            item->SubItems().Add(std::to_string(item->Index() * 10));
        };
        // The count is set after OnData is in place. Update plus the pump paints the first screen,
        // so its rows are already fetched when a test starts.
        list->Items().SetCount(count);
        list->Update();
        pumpFor(30);
    }
    std::set<int> asked;
    std::vector<std::string> captions;
};

// One solid square per colour, added without a mask (nullptr), so image index i has the i-th
// colour. The image list is owned by `owner`.
TImageList* colourImages(TComponent* owner, int size, std::initializer_list<TColor> colours) {
    auto* images = new TImageList(owner);
    images->SetSize(size, size);
    for (TColor colour : colours) {
        TBitmap bitmap(size, size);
        bitmap.Canvas().Brush().SetColor(colour);
        bitmap.Canvas().FillRect({0, 0, size, size});
        images->Add(&bitmap, nullptr);
    }
    return images;
}

int pixelsIn(const Pixels& pixels, const RECT& r, COLORREF colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (colourNear(pixels.at(x, y), colour, 16)) ++n;
    return n;
}

}  // namespace

TEST(ListViewOwnerData, OnlyTheRowsOnTheScreenAreAskedFor) {
    OwnerDataList f(0);
    std::vector<std::pair<int, int>> hints;
    // The hint handler is installed before the count grows, so hints cover the very first paint.
    f.list->OnDataHint = [&](TObject*, int from, int to) { hints.emplace_back(from, to); };
    f.list->Items().SetCount(10000);
    f.list->Update();
    pumpFor(30);
    // The owner heard beforehand which rows would be asked for.
    ASSERT_FALSE(hints.empty());
    // Every row asked for must lie within some hinted range, both ends included.
    for (int row : f.asked)
        EXPECT_TRUE(std::any_of(hints.begin(), hints.end(), [&](auto h) { return row >= h.first && row <= h.second; }))
            << row;
    const int perPage = f.list->VisibleRowCount();
    ASSERT_GT(perPage, 5);
    ASSERT_FALSE(f.asked.empty());
    // Out of 10000 rows only a page, plus two partly shown, may be fetched, and none beyond row
    // perPage + 1.
    EXPECT_LE(static_cast<int>(f.asked.size()), perPage + 2);
    EXPECT_LE(*f.asked.rbegin(), perPage + 1);
    EXPECT_EQ(f.list->Items().Count(), 10000);
    EXPECT_EQ(SendMessageW(f.window(), LVM_GETITEMCOUNT, 0, 0), 10000);
    EXPECT_EQ(windowText(f.list, 5), "Row 5");
    EXPECT_EQ(windowText(f.list, 5, 1), "50");

    // Scrolled to the end, the rows there are asked for, none in between.
    f.asked.clear();
    // Making row 9999 visible scrolls to the end. The rows fetched there start no earlier than
    // 9999 - perPage - 2.
    f.list->Items().Item(9999)->MakeVisible();
    f.list->Update();
    pumpFor(30);
    ASSERT_FALSE(f.asked.empty());
    EXPECT_TRUE(f.asked.count(9999));
    EXPECT_GE(*f.asked.begin(), 9999 - perPage - 2);
    EXPECT_GE(f.list->TopIndex(), 9999 - perPage);

    // A smaller count refetches what is shown.
    // Scrolled from code by rows' worth of pixels.
    const RECT row = f.list->Items().Item(9990)->DisplayRect(drBounds);
    // Scrolling up by five rows' worth of pixels moves the top row up by five. With perPage 20 the
    // top goes from 9980 (last row at the bottom) to 9975.
    f.list->Scroll(0, -5 * (row.bottom - row.top));
    EXPECT_EQ(f.list->TopIndex(), 9999 - perPage + 1 - 5);

    f.asked.clear();
    // Shrinking to 3 rows sends the top back to 0, and exactly rows 0, 1 and 2 are asked for
    // again.
    f.list->Items().SetCount(3);
    f.list->Update();
    pumpFor(30);
    EXPECT_EQ(f.asked, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(f.list->TopIndex(), 0);
}

TEST(ListViewOwnerData, EveryViewAsksOnlyForWhatItShows) {
    // Each view style gets its own fresh list. SCOPED_TRACE puts the style into any failure
    // message.
    for (TViewStyle style : {vsIcon, vsSmallIcon, vsList, vsReport}) {
        SCOPED_TRACE(style);
        OwnerDataList f(0);
        f.list->SetViewStyle(style);
        f.list->Items().SetCount(10000);
        f.list->Update();
        pumpFor(30);
        // Wine lays out the list and small-icon views by measuring every
        // caption once after the count changed; from then on, and in the
        // other views from the start, only what is shown is asked for.
        if (style == vsIcon || style == vsReport) {
            EXPECT_LT(f.asked.size(), 300u);
        }
        f.asked.clear();
        // A full repaint after that must fetch fewer than 300 rows, all near the top, in every
        // style.
        f.list->Invalidate();
        f.list->Update();
        pumpFor(30);
        ASSERT_FALSE(f.asked.empty());
        EXPECT_LT(f.asked.size(), 300u);
        EXPECT_LT(*f.asked.rbegin(), 300);
        // Row 9876 is far off screen, yet reading its text still goes through OnData and returns
        // the owner's caption.
        EXPECT_EQ(windowText(f.list, 9876), "Row 9876");
    }
}

TEST(ListViewOwnerData, TypingAskesTheOwnerToFindTheRow) {
    OwnerDataList f(200);
    std::vector<TListFindRequest> requests;
    // The handler records each request and sets `index` for two known texts. For any other text it
    // leaves `index` as it came.
    f.list->OnDataFind = [&](TObject*, const TListFindRequest& request, int& index) {
        requests.push_back(request);
        if (request.text == "k") index = 42;
        if (request.text == "Row 7") index = 7;
    };
    f.list->SetFocus();
    // A typed 'k' reaches the list as WM_CHAR. The window's type-ahead becomes a partial-string
    // request, and the owner's answer 42 becomes both focused and selected.
    SendMessageW(f.window(), WM_CHAR, L'k', 1);
    pumpPending();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().find, ifPartialString);
    EXPECT_EQ(requests.back().text, "k");
    EXPECT_EQ(f.list->ItemFocused()->Index(), 42);
    EXPECT_EQ(f.list->ItemIndex(), 42);

    // As the recorded requests show, the third argument false gives an exact search and the fourth
    // true asks for wrap-around. "nothing" matches no row, so the result is -1.
    EXPECT_EQ(f.list->FindCaption(0, "Row 7", false, true), 7);
    EXPECT_EQ(requests.back().find, ifExactString);
    EXPECT_TRUE(requests.back().wrap);
    EXPECT_EQ(f.list->FindCaption(0, "nothing", false, false), -1);
}

TEST(ListViewOwnerData, ARangeSelectionIsReportedAsARange) {
    OwnerDataList f(50);
    f.list->SetMultiSelect(true);
    int firstReported = -1, lastReported = -1;
    // The handler keeps the range of the last report that sets isSelected.
    f.list->OnDataStateChange = [&](TObject*, int from, int to, TItemStates, TItemStates now) {
        if (now & isSelected) {
            firstReported = from;
            lastReported = to;
        }
    };
    clickAt(f.window(), rowPoint(f.list->Items().Item(2)));
    // A Shift-click from row 2 to row 6 selects five rows, and the selection report covers 2..6.
    clickAt(f.window(), rowPoint(f.list->Items().Item(6)), MK_SHIFT);
    EXPECT_EQ(f.list->SelCount(), 5);
    EXPECT_EQ(selectedRows(f.list), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(firstReported, 2);
    EXPECT_EQ(lastReported, 6);
    // The rows handed out for the selection carry the owner's data.
    EXPECT_EQ(f.list->Selected()->Caption(), "Row 2");
}

TEST(ListViewOwnerData, SelectionAndScrollSurviveANewWindow) {
    OwnerDataList f(500);
    f.list->SetMultiSelect(true);
    f.list->Items().Item(300)->MakeVisible();
    f.list->Items().Item(300)->SetSelected(true);
    // Row 302 gets both states in one call, so it is the focused row as well as selected.
    f.list->Items().Item(302)->SetState(isSelected | isFocused, true);
    const int top = f.list->TopIndex();
    HWND before = f.window();
    // Grid lines are an extended style, applied to the existing window. Hide-selection changes a
    // window style, which brings a new HWND.
    f.list->SetGridLines(true);  // an extended style: same window
    EXPECT_EQ(f.window(), before);
    f.list->SetHideSelection(false);  // a style: a new window
    ASSERT_NE(f.window(), before);
    // Selection, focus, top row and row count must all come through the new window.
    EXPECT_EQ(selectedRows(f.list), (std::vector<int>{300, 302}));
    EXPECT_EQ(f.list->ItemFocused()->Index(), 302);
    EXPECT_EQ(f.list->TopIndex(), top);
    EXPECT_EQ(f.list->Items().Count(), 500);
}

TEST(ListViewItems, OrdinaryItemsAreKeptSortedAndShownWithTheirSubItems) {
    ListForm f;
    f.addColumns({"Name", "Kind"});
    // stText sorts by caption regardless of case. "Alpha" and "ALPHA" compare equal and keep their
    // add order, and Index() must match each item's sorted position.
    f.list->SetSortType(stText);
    for (const char* name : {"charlie", "Alpha", "bravo", "ALPHA"}) {
        TListItem* item = f.list->Items().Add();
        item->SetCaption(name);
        item->SubItems().Add(std::string("kind of ") + name);
    }
    const std::vector<std::string> sorted{"Alpha", "ALPHA", "bravo", "charlie"};
    std::vector<std::string> model;
    for (int i = 0; i < f.list->Items().Count(); ++i) model.push_back(f.list->Items()[i]->Caption());
    EXPECT_EQ(model, sorted);
    EXPECT_EQ(windowCaptions(f.list), sorted);
    EXPECT_EQ(windowText(f.list, 3, 1), "kind of charlie");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.list->Items()[i]->Index(), i);

    // A renamed item moves; a changed sub-item shows.
    f.list->Items()[0]->SetCaption("delta");
    EXPECT_EQ(windowCaptions(f.list), (std::vector<std::string>{"ALPHA", "bravo", "charlie", "delta"}));
    f.list->Items()[1]->SubItems().SetStrings(0, "changed");
    EXPECT_EQ(windowText(f.list, 1, 1), "changed");

    // Many changes at once are sorted once, at the end.
    f.list->Items().BeginUpdate();
    f.list->Items().Add()->SetCaption("zulu");
    f.list->Items().Add()->SetCaption("echo");
    EXPECT_EQ(f.list->Items()[4]->Caption(), "zulu");
    f.list->Items().EndUpdate();
    EXPECT_EQ(windowCaptions(f.list),
              (std::vector<std::string>{"ALPHA", "bravo", "charlie", "delta", "echo", "zulu"}));
    // Index 5 is deleted before 4 so the first deletion does not shift the second: "zulu", then
    // "echo".
    f.list->Items().Delete(5);
    f.list->Items().Delete(4);

    // Deleting keeps model and window in step.
    f.list->Items().Delete(0);
    EXPECT_EQ(windowCaptions(f.list), (std::vector<std::string>{"bravo", "charlie", "delta"}));
    EXPECT_EQ(f.list->Items()[0]->Index(), 0);
    // The item can also delete itself; the window loses the row just as with Items().Delete.
    f.list->Items()[2]->Delete();
    EXPECT_EQ(windowCaptions(f.list), (std::vector<std::string>{"bravo", "charlie"}));
}

TEST(ListViewItems, CustomSortOrdersByTheGivenComparisonAndSelectionFollows) {
    ListForm f;
    f.addColumns({"Name", "Size"});
    for (int size : {30, 10, 20}) {
        TListItem* item = f.list->Items().Add();
        item->SetCaption("size " + std::to_string(size));
        item->SubItems().Add(std::to_string(size));
    }
    f.list->Items()[0]->SetSelected(true);
    // The comparison returns a signed int: b − a sorts sizes descending, a − b ascending. The item
    // selected first ("size 30") ends at row 2 in ascending order.
    f.list->CustomSort([](TListItem* a, TListItem* b) {
        return std::stoi(b->SubItems()[0]) - std::stoi(a->SubItems()[0]);
    });
    EXPECT_EQ(windowCaptions(f.list), (std::vector<std::string>{"size 30", "size 20", "size 10"}));
    f.list->CustomSort([](TListItem* a, TListItem* b) {
        return std::stoi(a->SubItems()[0]) - std::stoi(b->SubItems()[0]);
    });
    EXPECT_EQ(windowCaptions(f.list), (std::vector<std::string>{"size 10", "size 20", "size 30"}));
    EXPECT_EQ(selectedRows(f.list), std::vector<int>{2}) << "the selection moves with its item";
    EXPECT_EQ(f.list->Selected()->Caption(), "size 30");
    EXPECT_EQ(windowText(f.list, 0, 1), "10");
}

TEST(ListViewItems, ItemsStatesAndColumnsSurviveANewWindow) {
    ListForm f;
    f.addColumns({"Name", "Path"});
    f.list->SetMultiSelect(true);
    int data = 5;
    for (int i = 0; i < 6; ++i) {
        TListItem* item = f.list->Items().Add();
        item->SetCaption("item " + std::to_string(i));
        item->SubItems().Add("path " + std::to_string(i));
        // Only item 4 carries a Data pointer, to a local the test compares against after the
        // rebuild.
        if (i == 4) item->SetData(&data);
    }
    f.list->Items()[1]->SetSelected(true);
    f.list->Items()[4]->SetState(isSelected | isFocused, true);
    f.list->Columns()[1]->SetWidth(77);
    int events = 0;
    f.list->OnSelectItem = [&](TObject*, TListItem*, bool) { ++events; };

    // Hiding and showing the headers toggles a window style. Captions, sub-items, selection,
    // focus, Data, and column width 77 in both model and window must come through.
    f.list->SetShowColumnHeaders(false);
    f.list->SetShowColumnHeaders(true);
    EXPECT_EQ(windowCaptions(f.list),
              (std::vector<std::string>{"item 0", "item 1", "item 2", "item 3", "item 4", "item 5"}));
    EXPECT_EQ(windowText(f.list, 4, 1), "path 4");
    EXPECT_EQ(selectedRows(f.list), (std::vector<int>{1, 4}));
    EXPECT_EQ(f.list->ItemFocused(), f.list->Items()[4]);
    EXPECT_EQ(f.list->Items()[4]->Data(), &data);
    EXPECT_EQ(f.list->Columns()[1]->Width(), 77);
    EXPECT_EQ(SendMessageW(f.window(), LVM_GETCOLUMNWIDTH, 1, 0), 77);
    // A rebuild from code must not raise OnSelectItem, even though selected rows are restored.
    EXPECT_EQ(events, 0) << "rebuilding the window is not the user's doing";
}

// A list view that has no window keeps items and selection on its own. Being single-select,
// selecting row 1 after row 2 leaves only row 1.
TEST(ListViewItems, ItemsAddedBeforeTheWindowAppearInIt) {
    TForm* form = new TForm(nullptr);
    auto* list = new TListView(form);
    list->SetViewStyle(vsList);
    for (const char* name : {"one", "two", "three"}) list->Items().Add()->SetCaption(name);
    list->Items()[2]->SetSelected(true);
    list->Items()[1]->SetSelected(true);  // a single-selection list keeps one
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_EQ(list->ItemIndex(), 1);
    list->SetParent(form);
    form->Show();
    pumpFor(30);
    EXPECT_EQ(windowCaptions(list), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(selectedRows(list), std::vector<int>{1});
    delete form;
}

TEST(ListViewSelection, ClicksReportSelectionChangesAndSeveralRowsCanBeSelected) {
    ListForm f;
    f.addColumns({"Name"});
    f.list->SetMultiSelect(true);
    for (int i = 0; i < 5; ++i) f.list->Items().Add()->SetCaption("row " + std::to_string(i));
    std::vector<std::string> log;
    // A null item stands for a change to all rows and is logged as "all".
    f.list->OnSelectItem = [&](TObject*, TListItem* item, bool selected) {
        log.push_back((item ? item->Caption() : std::string("all")) + (selected ? " on" : " off"));
    };
    int clicks = 0;
    f.list->OnClick = [&](TObject*) { ++clicks; };

    // A plain click selects row 1, logs one event and one OnClick.
    clickAt(f.window(), rowPoint(f.list->Items()[1]));
    EXPECT_EQ(log, std::vector<std::string>{"row 1 on"});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.list->Selected(), f.list->Items()[1]);

    log.clear();
    // A Ctrl-click adds row 3 without touching row 1.
    clickAt(f.window(), rowPoint(f.list->Items()[3]), MK_CONTROL);
    EXPECT_EQ(log, std::vector<std::string>{"row 3 on"});
    EXPECT_EQ(f.list->SelCount(), 2);
    EXPECT_EQ(selectedRows(f.list), (std::vector<int>{1, 3}));
    EXPECT_EQ(clicks, 2);

    log.clear();
    clickAt(f.window(), rowPoint(f.list->Items()[0]));
    // A plain click on row 0 gives three events whose order is not pinned, so the log is sorted
    // before comparing.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"row 0 on", "row 1 off", "row 3 off"}));
    EXPECT_EQ(selectedRows(f.list), std::vector<int>{0});

    // From code: ItemIndex selects and focuses one row, SelectAll all rows.
    f.list->SetItemIndex(4);
    EXPECT_EQ(selectedRows(f.list), std::vector<int>{4});
    EXPECT_EQ(f.list->ItemFocused()->Index(), 4);
    f.list->SelectAll();
    EXPECT_EQ(f.list->SelCount(), 5);
    // ClearSelection leaves Selected() null and ItemIndex at -1.
    f.list->ClearSelection();
    EXPECT_EQ(f.list->SelCount(), 0);
    EXPECT_EQ(f.list->Selected(), nullptr);
    EXPECT_EQ(f.list->ItemIndex(), -1);
}

TEST(ListViewSelection, ASingleSelectionListKeepsOneRow) {
    ListForm f;
    f.addColumns({"Name"});
    for (int i = 0; i < 3; ++i) f.list->Items().Add()->SetCaption("row " + std::to_string(i));
    clickAt(f.window(), rowPoint(f.list->Items()[0]));
    // In single-select mode a Ctrl-click replaces the selection instead of adding to it, and
    // SelectAll leaves one row.
    clickAt(f.window(), rowPoint(f.list->Items()[2]), MK_CONTROL);
    EXPECT_EQ(selectedRows(f.list), std::vector<int>{2});
    f.list->SelectAll();
    EXPECT_EQ(f.list->SelCount(), 1);
}

TEST(ListViewColumns, AHeaderClickReportsItsColumn) {
    ListForm f;
    f.addColumns({"Name", "Size", "Type"});
    std::vector<int> clicked;
    f.list->OnColumnClick = [&](TObject*, TListColumn* column) { clicked.push_back(column->Index()); };
    HWND header = f.list->HeaderHandle();
    ASSERT_NE(header, nullptr);
    for (int column : {2, 0, 1}) {
        RECT r{};
        SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&r));
        // Each header item is clicked at its centre, using HDM_GETITEMRECT. OnColumnClick must
        // report the columns in click order, 2, 0, 1.
        click(header, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    EXPECT_EQ(clicked, (std::vector<int>{2, 0, 1}));

    f.list->SetColumnClick(false);
    clicked.clear();
    RECT r{};
    // The header handle is read again: SetColumnClick(false) gives a new window, as the test below
    // notes. With column clicks off, no event is reported.
    SendMessageW(f.list->HeaderHandle(), HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    click(f.list->HeaderHandle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_TRUE(clicked.empty());
}

TEST(ListViewColumns, SortArrowsStayThroughCaptionChangesAndNewWindows) {
    ListForm f;
    f.addColumns({"Name", "Size"});
    // Returns the HDF_ flags of a header item as the header window holds them.
    auto format = [&](int column) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        SendMessageW(f.list->HeaderHandle(), HDM_GETITEMW, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&item));
        return item.fmt;
    };
    f.list->Columns()[1]->SetAlignment(taRightJustify);
    // The arrow and right alignment are set on column 1 only. Column 0 must show no arrow.
    f.list->Columns()[1]->SetSortArrow(saDown);
    EXPECT_TRUE(format(1) & HDF_SORTDOWN);
    EXPECT_FALSE(format(0) & (HDF_SORTDOWN | HDF_SORTUP));
    EXPECT_EQ(format(1) & HDF_JUSTIFYMASK, HDF_RIGHT);

    f.list->Columns()[1]->SetCaption("Bytes");
    EXPECT_TRUE(format(1) & HDF_SORTDOWN);
    // Both the sort arrow and the alignment must survive a caption change and then a new window.
    f.list->SetColumnClick(false);  // a new window
    EXPECT_TRUE(format(1) & HDF_SORTDOWN);
    EXPECT_EQ(format(1) & HDF_JUSTIFYMASK, HDF_RIGHT);

    // Each column's arrow is set on its own: clearing column 1 and setting column 0 to up leaves
    // one arrow, on column 0.
    f.list->Columns()[1]->SetSortArrow(saNone);
    f.list->Columns()[0]->SetSortArrow(saUp);
    EXPECT_FALSE(format(1) & (HDF_SORTDOWN | HDF_SORTUP));
    EXPECT_TRUE(format(0) & HDF_SORTUP);

    // A header bitmap on the right of the caption.
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
    f.list->Columns()[0]->SetHeaderBitmap(bitmap, true);
    EXPECT_TRUE(format(0) & HDF_BITMAP);
    EXPECT_TRUE(format(0) & HDF_BITMAP_ON_RIGHT);
    f.list->Columns()[0]->SetHeaderBitmap(nullptr, false);
    EXPECT_FALSE(format(0) & HDF_BITMAP);
    DeleteObject(bitmap);
}

TEST(ListViewColumns, DraggingADividerReportsTheResizedColumn) {
    ListForm f;
    f.addColumns({"Name", "Size"});
    std::vector<int> resized;
    f.list->OnColumnResize = [&](TObject*, TListColumn* column) { resized.push_back(column->Width()); };
    HWND header = f.list->HeaderHandle();
    RECT r{};
    SendMessageW(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    const int y = (r.top + r.bottom) / 2;
    // The cursor first moves over the divider at x = 109, then the press drags it 30 px right, to
    // 139. Column 0 grows from 110 to 140.
    mouseMove(header, r.right - 1, y);
    mouseDown(header, r.right - 1, y);
    mouseMove(header, r.right + 29, y, MK_LBUTTON);
    mouseUp(header, r.right + 29, y);
    // The resize report may come through queued messages, so the test pumps until it arrives or
    // 2000 ms pass; exactly one report, with width 140, is expected.
    WAIT_UNTIL(!resized.empty(), 2000);
    EXPECT_EQ(resized, std::vector<int>{140});
    EXPECT_EQ(f.list->Columns()[0]->Width(), 140);
}

TEST(ListViewEditing, AnEditedCaptionIsTakenOrRefused) {
    ListForm f;
    f.addColumns({"Name"});
    TListItem* item = f.list->Items().Add();
    item->SetCaption("old");
    f.list->Items().Add()->SetCaption("other");
    std::string seen;
    bool keepOld = false;
    // OnEdited gets the edited text by reference. Writing the old caption back refuses the change,
    // while `seen` keeps what the user typed.
    f.list->OnEdited = [&](TObject*, TListItem* edited, std::string& text) {
        seen = text;
        if (keepOld) text = edited->Caption();
    };

    // EditCaption returns whether editing began. EditHandle() is the in-place edit window whose
    // text the test sets directly.
    ASSERT_TRUE(item->EditCaption());
    ASSERT_TRUE(f.list->IsEditing());
    SetWindowTextW(f.list->EditHandle(), L"new");
    // Enter ends editing and applies the text; IsEditing turns false once the edit window is gone.
    keyPress(f.list->EditHandle(), VK_RETURN);
    WAIT_UNTIL(!f.list->IsEditing(), 2000);
    EXPECT_EQ(seen, "new");
    EXPECT_EQ(item->Caption(), "new");
    EXPECT_EQ(windowText(f.list, 0), "new");

    keepOld = true;
    ASSERT_TRUE(item->EditCaption());
    SetWindowTextW(f.list->EditHandle(), L"refused");
    keyPress(f.list->EditHandle(), VK_RETURN);
    WAIT_UNTIL(!f.list->IsEditing(), 2000);
    EXPECT_EQ(seen, "refused");
    EXPECT_EQ(item->Caption(), "new");
    EXPECT_EQ(windowText(f.list, 0), "new");

    seen.clear();
    ASSERT_TRUE(item->EditCaption());
    SetWindowTextW(f.list->EditHandle(), L"escaped");
    // Escape cancels: OnEdited is not called (`seen` stays empty) and the caption keeps "new".
    keyPress(f.list->EditHandle(), VK_ESCAPE);
    WAIT_UNTIL(!f.list->IsEditing(), 2000);
    EXPECT_EQ(seen, "");
    EXPECT_EQ(item->Caption(), "new");

    // OnEditing can forbid an edit per item. Here the item captioned "new" is refused while row 1
    // ("other") still may be edited, then escaped.
    f.list->OnEditing = [](TObject*, TListItem* edited, bool& allow) { allow = edited->Caption() != "new"; };
    EXPECT_FALSE(item->EditCaption());
    EXPECT_FALSE(f.list->IsEditing());
    EXPECT_TRUE(f.list->Items()[1]->EditCaption());
    keyPress(f.list->EditHandle(), VK_ESCAPE);
    WAIT_UNTIL(!f.list->IsEditing(), 2000);

    // Read-only refuses editing even with no OnEditing handler.
    f.list->SetReadOnly(true);
    f.list->OnEditing = nullptr;
    EXPECT_FALSE(item->EditCaption());
}

TEST(ListViewEditing, AnOwnerDataRowIsRenamedByItsOwner) {
    OwnerDataList f(3);
    f.captions = {"a", "b", "c"};
    // For owner-data rows the owner keeps the caption. OnEdited stores the new text in `captions`,
    // and the window reads "renamed" back through OnData.
    f.list->OnEdited = [&](TObject*, TListItem* item, std::string& text) {
        f.captions[static_cast<size_t>(item->Index())] = text;
    };
    ASSERT_TRUE(f.list->Items().Item(1)->EditCaption());
    SetWindowTextW(f.list->EditHandle(), L"renamed");
    keyPress(f.list->EditHandle(), VK_RETURN);
    WAIT_UNTIL(!f.list->IsEditing(), 2000);
    EXPECT_EQ(f.captions[1], "renamed");
    EXPECT_EQ(windowText(f.list, 1), "renamed");
}

TEST(ListViewCustomDraw, TheHookColoursTextAndBackgroundOrDrawsTheRow) {
    ListForm f;
    f.addColumns({"Name", "Size"});
    for (int i = 0; i < 5; ++i) {
        TListItem* item = f.list->Items().Add();
        item->SetCaption("WWWWWWWW " + std::to_string(i));
        item->SubItems().Add("MMMM");
    }
    // The hook draws on the list's Canvas. Row 1 gets a red font, row 3 a lime background. Row 2
    // is filled blue and defaultDraw is false, so the list draws nothing over it.
    f.list->OnCustomDrawItem = [&](TObject*, TListItem* item, TCustomDrawState, bool& defaultDraw) {
        TCanvas& canvas = f.list->Canvas();
        if (item->Index() == 1) canvas.Font().SetColor(clRed);
        if (item->Index() == 2) {
            canvas.Brush().SetColor(clBlue);
            canvas.FillRect(item->DisplayRect(drBounds));
            defaultDraw = false;
        }
        if (item->Index() == 3) canvas.Brush().SetColor(clLime);
    };
    // Invalidate followed by Update paints before the capture, so the hook has run for every row.
    f.list->Invalidate();
    f.list->Update();
    const Pixels pixels = captureClient(f.window());
    // Counts pixels within 40 of the colour inside a row's label rectangle.
    auto count = [&](int row, COLORREF colour) {
        const RECT r = f.list->Items()[row]->DisplayRect(drLabel);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (colourNear(pixels.at(x, y), colour, 40)) ++n;
        return n;
    };
    EXPECT_GT(count(1, RGB(255, 0, 0)), 20) << "row 1 is written in red";
    // Rows 0 and 4 keep no red or lime, so a colour set for one row must not carry to later rows.
    EXPECT_EQ(count(0, RGB(255, 0, 0)), 0);
    EXPECT_EQ(count(4, RGB(255, 0, 0)), 0);
    const RECT blue = f.list->Items()[2]->DisplayRect(drBounds);
    EXPECT_TRUE(colourNear(pixels.at((blue.left + blue.right) / 2, (blue.top + blue.bottom) / 2), RGB(0, 0, 255)));
    // Row 2 has no black text pixels, since the hook alone drew it.
    EXPECT_EQ(count(2, RGB(0, 0, 0)), 0) << "the hook drew row 2 alone";
    EXPECT_GT(count(3, RGB(0, 255, 0)), 50) << "row 3's text sits on lime";
    EXPECT_EQ(count(4, RGB(0, 255, 0)), 0);
}

TEST(ListViewCustomDraw, SubItemHookColoursOneCell) {
    ListForm f;
    f.addColumns({"Name", "Size"});
    for (int i = 0; i < 2; ++i) {
        TListItem* item = f.list->Items().Add();
        item->SetCaption("WWWWWW");
        item->SubItems().Add("WWWWWW");
    }
    f.list->OnCustomDrawSubItem = [&](TObject*, TListItem* item, int subItem, TCustomDrawState, bool&) {
        if (item->Index() == 1 && subItem == 1) f.list->Canvas().Font().SetColor(clRed);
    };
    f.list->Invalidate();
    f.list->Update();
    const Pixels pixels = captureClient(f.window());
    auto redIn = [&](int row, int column) {
        RECT r{};
        // LVM_GETSUBITEMRECT takes the column in `top` and the rectangle part (LVIR_LABEL) in
        // `left`, and returns the rectangle in the same struct.
        r.top = column;
        r.left = LVIR_LABEL;
        SendMessageW(f.window(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (colourNear(pixels.at(x, y), RGB(255, 0, 0), 40)) ++n;
        return n;
    };
    // Only the cell at row 1, column 1 turns red: not row 1's caption, not row 0's sub-item.
    EXPECT_GT(redIn(1, 1), 20);
    EXPECT_EQ(redIn(1, 0), 0);
    EXPECT_EQ(redIn(0, 1), 0);
}

TEST(ListViewMouse, ADoubleClickIsReportedOnce) {
    ListForm f;
    f.addColumns({"Name"});
    f.list->Items().Add()->SetCaption("row");
    int clicks = 0, doubleClicks = 0;
    f.list->OnClick = [&](TObject*) { ++clicks; };
    f.list->OnDblClick = [&](TObject*) { ++doubleClicks; };
    const POINT p = rowPoint(f.list->Items()[0]);
    clickAt(f.window(), p);
    // The second press comes as WM_LBUTTONDBLCLK, again with its release queued first, as the
    // system delivers a double click.
    PostMessageW(f.window(), WM_LBUTTONUP, 0, at(p.x, p.y));
    SendMessageW(f.window(), WM_LBUTTONDBLCLK, MK_LBUTTON, at(p.x, p.y));
    pumpPending();
    EXPECT_EQ(doubleClicks, 1);
    // OnDblClick must fire exactly once; one or two OnClick calls are both accepted.
    EXPECT_GE(clicks, 1);
    EXPECT_LE(clicks, 2);
}

TEST(ListViewMouse, ARightClickAsksForTheContextMenu) {
    ListForm f;
    f.addColumns({"Name"});
    f.list->Items().Add()->SetCaption("row");
    std::vector<POINT> asked;
    f.list->OnContextPopup = [&](TObject*, POINT p, bool& handled) {
        asked.push_back(p);
        // Setting `handled` tells the list the handler dealt with the request.
        handled = true;
    };
    // The list-view asks for the menu where the mouse is.
    const POINT p = rowPoint(f.list->Items()[0]);
    POINT screen = p;
    ClientToScreen(f.window(), &screen);
    SetCursorPos(screen.x, screen.y);
    // The display may move the cursor a moment later; the menu is asked
    // for where the cursor is when the click arrives.
    harness::pumpUntil([&] {
        POINT now{};
        GetCursorPos(&now);
        return now.x == screen.x && now.y == screen.y;
    }, 2000);
    // The right button uses the same pattern as clickAt: release posted, press sent, queue pumped.
    PostMessageW(f.window(), WM_RBUTTONUP, 0, at(p.x, p.y));
    SendMessageW(f.window(), WM_RBUTTONDOWN, MK_RBUTTON, at(p.x, p.y));
    pumpPending();
    ASSERT_EQ(asked.size(), 1u);
    // The reported point is in client coordinates and equals the row point the click used.
    EXPECT_EQ(asked[0].x, p.x);
    EXPECT_EQ(asked[0].y, p.y);
}

TEST(ListViewHitTest, PointsAreMappedToItems) {
    ListForm f;
    f.addColumns({"Name"});
    for (int i = 0; i < 4; ++i) f.list->Items().Add()->SetCaption("row " + std::to_string(i));
    for (int i = 0; i < 4; ++i) {
        const POINT p = rowPoint(f.list->Items()[i]);
        // Each row's own text point maps back to that row.
        EXPECT_EQ(f.list->GetItemAt(p.x, p.y), f.list->Items()[i]);
    }
    const RECT last = f.list->Items()[3]->DisplayRect(drBounds);
    // 40 px below the last row no item is hit, and GetItemAt returns null.
    EXPECT_EQ(f.list->GetItemAt(10, last.bottom + 40), nullptr);
}

TEST(ListViewDrag, DraggingARowStartsADragOfTheList) {
    ListForm f;
    f.addColumns({"Name"});
    for (int i = 0; i < 3; ++i) f.list->Items().Add()->SetCaption("row " + std::to_string(i));
    // With dmAutomatic the list starts a drag on its own once a pressed mouse moves far enough.
    f.list->SetDragMode(dmAutomatic);
    int starts = 0;
    f.list->OnStartDrag = [&](TObject*, TDragObject*&) { ++starts; };

    // A full click (press and release) followed by a move with no button held starts no drag.
    clickAt(f.window(), rowPoint(f.list->Items()[1]));
    mouseMove(f.window(), 300, 250);
    EXPECT_EQ(starts, 0) << "a plain click starts nothing";
    EXPECT_FALSE(f.list->Dragging());

    const POINT p = rowPoint(f.list->Items()[1]);
    // A move 40 px away is queued instead of a release, so the press is followed by movement with
    // the button down.
    PostMessageW(f.window(), WM_MOUSEMOVE, MK_LBUTTON, at(p.x + 40, p.y + 40));
    SendMessageW(f.window(), WM_LBUTTONDOWN, MK_LBUTTON, at(p.x, p.y));
    pumpPending();
    // Further movement with the button held starts the drag once. mouseUp then ends it.
    mouseMove(f.window(), p.x + 50, p.y + 50, MK_LBUTTON);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(f.list->Dragging());
    mouseMove(f.window(), p.x + 60, p.y + 60, MK_LBUTTON);
    mouseUp(f.window(), p.x + 60, p.y + 60);
    EXPECT_FALSE(f.list->Dragging());
}

TEST(ListViewLooks, ViewStyleAndExtendedStylesReachTheWindow) {
    ListForm f;
    struct Case {
        TViewStyle style;
        DWORD bits;
    };
    // Each view style must show as its LVS_ value under LVS_TYPEMASK, switched on the same list
    // one after another.
    for (const Case& c : {Case{vsIcon, LVS_ICON}, Case{vsSmallIcon, LVS_SMALLICON}, Case{vsList, LVS_LIST},
                          Case{vsReport, LVS_REPORT}}) {
        f.list->SetViewStyle(c.style);
        EXPECT_EQ(GetWindowLongW(f.window(), GWL_STYLE) & LVS_TYPEMASK, static_cast<LONG>(c.bits));
    }
    // RowSelect maps to LVS_EX_FULLROWSELECT, GridLines to LVS_EX_GRIDLINES, and HotTrack to
    // LVS_EX_TRACKSELECT. Each can be set and cleared on its own.
    f.list->SetRowSelect(true);
    f.list->SetGridLines(true);
    const auto extended = SendMessageW(f.window(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    EXPECT_TRUE(extended & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(extended & LVS_EX_GRIDLINES);
    EXPECT_FALSE(extended & LVS_EX_TRACKSELECT);
    f.list->SetRowSelect(false);
    f.list->SetHotTrack(true);
    EXPECT_FALSE(SendMessageW(f.window(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(SendMessageW(f.window(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_TRACKSELECT);
    // This list has no columns until now, so one is added for index 0 to exist before it is marked
    // as the selected column.
    f.list->Columns().Add();
    f.list->SetSelectedColumn(0);
    EXPECT_EQ(SendMessageW(f.window(), LVM_GETSELECTEDCOLUMN, 0, 0), 0);
    // The list never owns its image lists.
    EXPECT_TRUE(GetWindowLongW(f.window(), GWL_STYLE) & LVS_SHAREIMAGELISTS);
}

TEST(ListViewImages, RowsShowTheirImagesInEachViewAndTheListsAreNeverDestroyedByTheList) {
    ListForm f;
    f.addColumns({"Name"});
    // Report view draws from the 16 px list (red, blue) and icon view from the 32 px list (lime).
    // Both image lists are owned by the form, not by the list view.
    TImageList* small = colourImages(f.form, 16, {clRed, clBlue});
    TImageList* large = colourImages(f.form, 32, {clLime});
    f.list->SetSmallImages(small);
    f.list->SetLargeImages(large);
    for (int i = 0; i < 2; ++i) {
        TListItem* item = f.list->Items().Add();
        item->SetCaption("row " + std::to_string(i));
        item->SetImageIndex(i);
    }
    f.list->Update();
    Pixels pixels = captureClient(f.window());
    // More than 150 of a 16 × 16 icon's 256 pixels must carry the image's colour.
    EXPECT_GT(pixelsIn(pixels, f.list->Items()[0]->DisplayRect(drIcon), RGB(255, 0, 0)), 150);
    EXPECT_GT(pixelsIn(pixels, f.list->Items()[1]->DisplayRect(drIcon), RGB(0, 0, 255)), 150);

    f.list->SetViewStyle(vsIcon);
    f.list->Items()[1]->SetImageIndex(0);
    f.list->Update();
    pixels = captureClient(f.window());
    // In icon view a 32 × 32 icon has 1024 pixels; over 600 must be lime after row 1 switches to
    // image 0.
    EXPECT_GT(pixelsIn(pixels, f.list->Items()[1]->DisplayRect(drIcon), RGB(0, 255, 0)), 600);

    // The window leaves both lists alone when it goes.
    HIMAGELIST smallHandle = small->Handle();
    // A new window gets the same small image list handle back.
    f.list->RecreateWnd();
    EXPECT_EQ(SendMessageW(f.window(), LVM_GETIMAGELIST, LVSIL_SMALL, 0), reinterpret_cast<LRESULT>(smallHandle));
    // Deleting the list view destroys its window. The image lists must still hold 2 and 1 images
    // afterwards.
    delete f.list;
    EXPECT_EQ(ImageList_GetImageCount(smallHandle), 2);
    EXPECT_EQ(ImageList_GetImageCount(large->Handle()), 1);
}

TEST(ListViewImages, AnImageListThatGoesIsLetGo) {
    ListForm f;
    TImageList* small = colourImages(f.form, 16, {clRed});
    f.list->SetSmallImages(small);
    f.list->Items().Add()->SetImageIndex(0);
    EXPECT_NE(SendMessageW(f.window(), LVM_GETIMAGELIST, LVSIL_SMALL, 0), 0);
    // Deleting the image list clears SmallImages() and the window's small list, so the repaint
    // that follows does not use it.
    delete small;
    EXPECT_EQ(f.list->SmallImages(), nullptr);
    EXPECT_EQ(SendMessageW(f.window(), LVM_GETIMAGELIST, LVSIL_SMALL, 0), 0);
    f.list->Invalidate();
    f.list->Update();
}
