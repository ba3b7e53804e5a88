// TThemedSplitter: dragging resizes the neighbour on each edge, within MinSize
// and the room left, snapping shut with AutoSnap; Escape and a missing
// neighbour leave sizes alone; the grip follows the alignment; the faces,
// grip dots and the hover fade are painted as set.
#include "controls/themed/themed_splitter.h"

#include <gtest/gtest.h>

#include <memory>

#include "harness/input.h"
#include "harness/wait.h"
#include "ui/graphics/bitmap_pixels.h"
#include "ui/stdctrls/panel.h"
#include "ui/stdctrls/test_form.h"

using namespace vorn;
using graphics_test::pixelOf;
using stdctrls_test::TestForm;

namespace {

// Each test builds its controls through build(), or by hand. The loop over alignments calls
// clear() between cases so that each build starts on an empty form. moved counts the OnMoved calls
// since the last reset.
struct SplitterFixture : ::testing::Test {
    TestForm f;
    ui::TPanel* neighbour = nullptr;
    ui::TPanel* rest = nullptr;
    TThemedSplitter* splitter = nullptr;
    int moved = 0;

    // The square bounds give the panel `size` pixels on whichever axis its alignment uses, so one
    // call serves left, right, top and bottom edges.
    ui::TPanel* panel(ui::TAlign align, int size) {
        auto* p = new ui::TPanel(f.form);
        p->SetBevelOuter(ui::bvNone);
        p->SetBounds(0, 0, size, size);
        p->SetAlign(align);
        p->SetParent(f.form);
        return p;
    }
    // A neighbour of 100 pixels on `align`'s edge, the splitter beside it and
    // a panel filling the rest.
    void build(ui::TAlign align) {
        neighbour = panel(align, 100);
        splitter = ui::Create<TThemedSplitter>(f.form);
        // A 5 by 5 splitter is 5 pixels thick on either axis. With the neighbour's 100 this gives
        // the 105 that the size tests subtract from the client extent.
        splitter->SetBounds(0, 0, 5, 5);
        splitter->SetAlign(align);
        splitter->SetParent(f.form);
        splitter->OnMoved = [this](ui::TObject*) { ++moved; };
        // The client panel is created last, so it takes whatever the neighbour and the splitter
        // leave.
        rest = panel(ui::alClient, 10);
        // Pending messages run here so that the alignment has placed every control before a test
        // reads positions.
        harness::pumpFor(20);
    }
    // A left- or right-aligned splitter moves along x; top and bottom ones move along y.
    bool horizontal() const { return splitter->Align() == ui::alLeft || splitter->Align() == ui::alRight; }
    // Drags the splitter by `delta` pixels along its axis (towards the right
    // or the bottom when positive).
    void dragBy(int delta, bool release = true) {
        // Pressing 2 pixels in from the splitter's corner lands inside its 5-pixel thickness
        // whatever the alignment.
        const int x = splitter->Left() + 2, y = splitter->Top() + 2;
        const int dx = horizontal() ? delta : 0, dy = horizontal() ? 0 : delta;
        harness::mouseMove(f.window(), x, y);
        harness::mouseDown(f.window(), x, y);
        // The pointer travels in two steps with the left button held, so a delta of 50 passes
        // through 25 before reaching 50.
        harness::mouseMove(f.window(), x + dx / 2, y + dy / 2, MK_LBUTTON);
        harness::mouseMove(f.window(), x + dx, y + dy, MK_LBUTTON);
        // With release false the drag stays open, for the tests that end it with Escape or by
        // losing the capture.
        if (release) harness::mouseUp(f.window(), x + dx, y + dy);
    }
    int clientExtent() {
        RECT r{};
        GetClientRect(f.window(), &r);
        // The client width or height along the drag axis is what both the room-left case and the
        // client panel's size are computed from.
        return horizontal() ? r.right : r.bottom;
    }
    int extent(const ui::TControl* c) const { return horizontal() ? c->Width() : c->Height(); }
    // The pointers are not reset to null, so build() must run again before the fixture's controls
    // are used.
    void clear() {
        delete rest;
        delete splitter;
        delete neighbour;
        moved = 0;
    }
    // The splitter paints into an offscreen bitmap of its own size, so pixels can be read without
    // the screen.
    std::unique_ptr<ui::TBitmap> render() {
        auto bitmap = std::make_unique<ui::TBitmap>(splitter->Width(), splitter->Height());
        splitter->PaintOn(bitmap->Canvas().Handle());
        return bitmap;
    }
};

}  // namespace

TEST_F(SplitterFixture, DraggingResizesTheNeighbourOnEachEdge) {
    struct Case {
        ui::TAlign align;
        int delta;  // pointer travel that grows the neighbour by 50
    };
    // On the right and bottom edges the neighbour lies beyond the splitter, so travel towards the
    // left or top (negative) widens it.
    for (const Case& c : {Case{ui::alLeft, 50}, Case{ui::alRight, -50}, Case{ui::alTop, 50}, Case{ui::alBottom, -50}}) {
        SCOPED_TRACE(c.align);
        build(c.align);
        EXPECT_EQ(splitter->FindNeighbour(), neighbour);
        dragBy(c.delta);
        EXPECT_FALSE(splitter->Dragging());
        EXPECT_EQ(extent(neighbour), 150);
        EXPECT_EQ(moved, 1);
        if (c.align == ui::alRight) EXPECT_EQ(neighbour->Left() + neighbour->Width(), clientExtent());
        if (c.align == ui::alBottom) EXPECT_EQ(neighbour->Top() + neighbour->Height(), clientExtent());
        // The client panel gets the client extent less 150 for the neighbour and 5 for the
        // splitter.
        EXPECT_EQ(horizontal() ? rest->Width() : rest->Height(), clientExtent() - 155) << "the rest realigns";
        clear();
    }
}

TEST_F(SplitterFixture, SizesStayWithinMinSizeAndTheRoomLeft) {
    struct Case {
        bool autoSnap;
        int delta;
        int expected;
    };
    build(ui::alLeft);
    // With a client width of 400 the room is 400 - 30 - 105 + 100 = 365: the neighbour may grow
    // until only MinSize is left for the client panel.
    const int room = clientExtent() - 30 - 105 + 100;  // less MinSize and the left-aligned controls, plus the neighbour
    // From 100: -75 gives 25, which is under the MinSize of 30; -70 gives exactly 30; -60 gives
    // 40.
    const Case cases[] = {
        {true, -75, 0},                        // 25 is below MinSize: snapped shut
        {false, -75, 30},                      // held at MinSize
        {false, -70, 30},                      // exactly MinSize
        {true, -60, 40},  {true, 1000, room},  // no further than the room left
    };
    for (const Case& c : cases) {
        // Every case starts from a neighbour of 100, so each delta is measured from the same
        // width; the splitter realigns beside it.
        neighbour->SetWidth(100);
        splitter->SetAutoSnap(c.autoSnap);
        dragBy(c.delta);
        EXPECT_EQ(neighbour->Width(), c.expected) << "delta " << c.delta << " autosnap " << c.autoSnap;
    }
}

TEST_F(SplitterFixture, OnCanResizeMayRefuseOrChangeTheSize) {
    build(ui::alLeft);
    // The handler rounds the proposed size down to tens and refuses anything above 140.
    splitter->OnCanResize = [](ui::TObject*, int& size, bool& accept) {
        if (size > 140) accept = false;
        size = size / 10 * 10;
    };
    // 100 + 33 = 133, rounded to 130 and accepted.
    dragBy(33);
    EXPECT_EQ(neighbour->Width(), 130);
    // 130 + 30 = 160 is over 140: refused, so the width stays at 130.
    dragBy(30);
    EXPECT_EQ(neighbour->Width(), 130) << "refused";
}

TEST_F(SplitterFixture, EscapeCancelsTheDragAndLeavesTheSize) {
    build(ui::alLeft);
    for (TResizeStyle style : {rsPattern, rsLine, rsUpdate, rsNone}) {
        moved = 0;
        splitter->SetResizeStyle(style);
        // The form window takes the focus so that the Escape sent to GetFocus() reaches this form.
        SetFocus(f.window());
        dragBy(60, false);
        EXPECT_TRUE(splitter->Dragging());
        EXPECT_EQ(neighbour->Width(), style == rsUpdate ? 160 : 100) << "only a live resize moves at once";
        harness::keyPress(GetFocus(), VK_ESCAPE);
        EXPECT_EQ(moved, 1) << "OnMoved reports the end of the drag";
        // Had the drag survived the Escape, this move and release at Left() + 80 would change the
        // width.
        harness::mouseMove(f.window(), splitter->Left() + 80, 20, MK_LBUTTON);
        harness::mouseUp(f.window(), splitter->Left() + 80, 20);
        EXPECT_FALSE(splitter->Dragging());
        EXPECT_EQ(neighbour->Width(), 100) << "style " << style;
        EXPECT_EQ(moved, 1);
    }
}

TEST_F(SplitterFixture, LosingTheCaptureMidDragEndsItAsEscapeDoes) {
    build(ui::alLeft);
    for (TResizeStyle style : {rsPattern, rsUpdate}) {
        moved = 0;
        splitter->SetResizeStyle(style);
        SetFocus(f.window());
        dragBy(60, false);
        ASSERT_TRUE(splitter->Dragging());
        // Another window takes the mouse (Alt+Tab, a menu opening).
        ReleaseCapture();
        harness::pumpFor(20);
        EXPECT_FALSE(splitter->Dragging()) << "the drag, its device context and its key hook are gone";
        EXPECT_EQ(neighbour->Width(), 100) << "style " << style;
        EXPECT_EQ(moved, 1);
        // The Escape and mouse sequence of the previous test is repeated here, with no drag left
        // for it to act on.
        harness::keyPress(GetFocus(), VK_ESCAPE);
        harness::mouseMove(f.window(), splitter->Left() + 80, 20, MK_LBUTTON);
        harness::mouseUp(f.window(), splitter->Left() + 80, 20);
        EXPECT_EQ(neighbour->Width(), 100);
        EXPECT_EQ(moved, 1) << "nothing of the old drag is left to report";
    }
}

TEST_F(SplitterFixture, WithoutANeighbourDraggingDoesNothing) {
    // Only the splitter is placed on the form, so there is no control beside it to resize.
    splitter = ui::Create<TThemedSplitter>(f.form);
    splitter->SetAlign(ui::alLeft);
    splitter->SetParent(f.form);
    splitter->OnMoved = [this](ui::TObject*) { ++moved; };
    harness::pumpFor(20);
    EXPECT_EQ(splitter->FindNeighbour(), nullptr);
    dragBy(50, false);
    EXPECT_FALSE(splitter->Dragging());
    // The release comes at 2 + 50 = 52, where dragBy left the pointer.
    harness::mouseUp(f.window(), 52, 10);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(splitter->Left(), 0);
}

TEST_F(SplitterFixture, ACollapsedNeighbourIsStillFound) {
    build(ui::alLeft);
    // At width 0 the neighbour and the splitter share left edge 0, yet the neighbour is still
    // found.
    neighbour->SetWidth(0);
    EXPECT_EQ(splitter->Left(), 0);
    EXPECT_EQ(splitter->FindNeighbour(), neighbour);
    dragBy(70);
    EXPECT_EQ(neighbour->Width(), 70);
}

TEST_F(SplitterFixture, GripAndCursorFollowTheAlignment) {
    build(ui::alLeft);
    EXPECT_EQ(splitter->GripAlign(), gaVertical);
    EXPECT_EQ(splitter->Cursor(), ui::crHSplit);
    splitter->SetAlign(ui::alTop);
    EXPECT_EQ(splitter->GripAlign(), gaHorizontal);
    EXPECT_EQ(splitter->Cursor(), ui::crVSplit);
    // A cursor set by the program stops the alignment from swapping cursors.
    splitter->SetCursor(ui::crHandPoint);
    splitter->SetAlign(ui::alRight);
    EXPECT_EQ(splitter->GripAlign(), gaVertical);
    EXPECT_EQ(splitter->Cursor(), ui::crHandPoint) << "a cursor the program chose stays";
}

TEST_F(SplitterFixture, FacesGripDotsAndTheBandOfDrawAll) {
    build(ui::alRight);
    splitter->Colors().SetDefaultFrom(ui::clWhite);
    splitter->Colors().SetDefaultTo(0x00F0CAA6);
    splitter->SetColor(ui::clRed);
    // Both controls are taken out of alignment so that SetBounds keeps the 5 by 256 size.
    neighbour->SetAlign(ui::alNone);
    splitter->SetAlign(ui::alNone);
    splitter->SetBounds(0, 0, 5, 256);
    auto face = render();
    // The gradient runs across the 5-pixel width.
    EXPECT_EQ(pixelOf(*face, 0, 10), RGB(255, 255, 255));
    // A 5 by 1 strip drawn with the same gradient supplies the expected colour of each column.
    ui::TBitmap expected(5, 1);
    DrawGradient(expected, {0, 0, 5, 1}, ui::clWhite, gtHorizontal, 0x00F0CAA6);
    EXPECT_EQ(pixelOf(*face, 4, 10), pixelOf(expected, 4, 0));
    // The first grip dot: cx = (5 - 3) / 2 = 1, cy - 40 = 88.
    const COLORREF white = RGB(255, 255, 255), grey = RGB(128, 128, 128), silver = RGB(192, 192, 192);
    EXPECT_EQ(pixelOf(*face, 1, 88), white);
    EXPECT_EQ(pixelOf(*face, 2, 88), grey);
    EXPECT_EQ(pixelOf(*face, 3, 88), pixelOf(expected, 3, 0)) << "left unchanged";
    EXPECT_EQ(pixelOf(*face, 1, 89), grey);
    EXPECT_EQ(pixelOf(*face, 3, 89), white);
    EXPECT_EQ(pixelOf(*face, 2, 90), silver);
    EXPECT_EQ(pixelOf(*face, 1, 91), white) << "the next dot three pixels on";
    EXPECT_EQ(pixelOf(*face, 1, 87 + 81), pixelOf(expected, 1, 0)) << "27 dots end at cy + 38 + 2";

    // Without DrawAll only an 80-row band starting at row 88 (128 - 40) gets the gradient; the
    // rows outside it get Color.
    splitter->SetDrawAll(false);
    splitter->SetShowGrip(false);
    auto band = render();
    EXPECT_EQ(pixelOf(*band, 2, 87), RGB(255, 0, 0)) << "outside the 80-pixel band: Color";
    EXPECT_EQ(pixelOf(*band, 2, 169), RGB(255, 0, 0));
    EXPECT_EQ(pixelOf(*band, 0, 88), RGB(255, 255, 255)) << "inside the band";
    EXPECT_EQ(pixelOf(*band, 2, 167), pixelOf(expected, 2, 0));
}

TEST_F(SplitterFixture, HoverFadesInAndLeavingReversesFromTheCurrentLevel) {
    build(ui::alLeft);
    // Both hover colours are yellow and the grip is off, so a fully faded-in face is yellow at any
    // pixel.
    splitter->Colors().SetOverFrom(ui::clYellow);
    splitter->Colors().SetOverTo(ui::clYellow);
    splitter->SetShowGrip(false);
    harness::mouseMove(f.window(), splitter->Left() + 2, 10);
    WAIT_UNTIL(!splitter->FadeRunning(), 3000);
    EXPECT_EQ(splitter->FadeLevel(), 100);
    EXPECT_EQ(pixelOf(*render(), 2, 10), RGB(255, 255, 0));

    // The slow speed keeps the fade-out running long enough to be interrupted.
    splitter->SetFadeSpeed(fsSlow);
    // Left() + 50 is off the 5-pixel splitter, which starts the fade-out.
    harness::mouseMove(f.window(), splitter->Left() + 50, 10);
    EXPECT_TRUE(splitter->FadeRunning());
    WAIT_UNTIL(splitter->FadeLevel() < 100, 3000);
    // Coming back mid-fade must climb from the level reached, not restart from 0.
    harness::mouseMove(f.window(), splitter->Left() + 2, 10);
    const int reached = splitter->FadeLevel();
    EXPECT_GT(reached, 0);
    WAIT_UNTIL(!splitter->FadeRunning(), 3000);
    EXPECT_EQ(splitter->FadeLevel(), 100) << "back up from " << reached;
}
