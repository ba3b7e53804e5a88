// TScrollText: the text's height from its lines, each direction's step and
// wrap, slowing down and speeding up, the worker pacing the steps only while
// active, dragging with wrap-around, and the text on screen.
#include "controls/decor/scroll_text.h"

#include <gtest/gtest.h>

#include "harness/input.h"
#include "harness/wait.h"
#include "ui/forms/application.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/stdctrls/test_form.h"

using namespace vorn;
using stdctrls_test::TestForm;

namespace {

struct ScrollTextFixture : ::testing::Test {
    TestForm f;
    TScrollText* scroll = nullptr;
    void SetUp() override {
        scroll = ui::Create<TScrollText>(f.form);
        scroll->SetParent(f.form);
        // The control is 232 x 256. The expected heights and positions in the tests below are
        // worked from these numbers.
        scroll->SetBounds(25, 32, 232, 256);
        scroll->Font().SetName("Arial");
        scroll->Font().SetHeight(-13);
        scroll->Font().SetColor(0x00583A12);
        scroll->SetBackgroundColor(ui::clWhite);
        scroll->SetWordWrap(true);
        // A worker that never wakes during a test step, unless a test wants it.
        scroll->SetDelay(100000);
        // This pump lets the windows be created and laid out before a test measures anything.
        harness::pumpFor(20);
    }
    // This measures with the inner text's own font on a throwaway 1 x 1 bitmap, so expected sizes
    // use the same font the control uses.
    SIZE extentOf(const std::string& text) {
        ui::TBitmap probe(1, 1);
        probe.Canvas().Font().Assign(scroll->InnerText().Font());
        return probe.Canvas().TextExtent(text);
    }
    int lineHeight() {
        ui::TBitmap probe(1, 1);
        probe.Canvas().Font().Assign(scroll->InnerText().Font());
        TEXTMETRICW metrics{};
        // tmHeight is the height one empty line adds to the text.
        GetTextMetricsW(probe.Canvas().Handle(), &metrics);
        return metrics.tmHeight;
    }
    // Steps are taken directly, not through the worker. Positions then depend only on the number
    // of calls, not on timing.
    void steps(int n) {
        for (int i = 0; i < n; ++i) scroll->ScrollStep();
    }
};

}  // namespace

TEST_F(ScrollTextFixture, TextHeightCountsWrappedAndEmptyLines) {
    const std::string longLine(60, 'W');
    const SIZE longExtent = extentOf(longLine);
    // The line must be wider than the control, or it would not wrap and the expected height would
    // not test wrapping.
    ASSERT_GT(longExtent.cx, 232);
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i) {
        lines.push_back(longLine);
        lines.push_back("");
    }
    scroll->SetItems(lines);
    const int expected = 12 * (longExtent.cy * (longExtent.cx / 232 + 1) + lineHeight());
    EXPECT_EQ(scroll->InnerText().Height(), expected);
    EXPECT_EQ(scroll->InnerText().Width(), 232);
    // 60 characters plus "\r\n" make 62, so the first line must be followed by a line break.
    EXPECT_EQ(scroll->InnerText().Caption().substr(0, 62), longLine + "\r\n");

    scroll->SetItems({});
    EXPECT_EQ(scroll->InnerText().Height(), 256) << "empty: as tall as the container";
    const int before = scroll->ScrollPosition();
    steps(1);
    EXPECT_NE(scroll->ScrollPosition(), before) << "and still scrolling";
}

TEST_F(ScrollTextFixture, ANewWidthMeasuresTheWrappedTextAgain) {
    const std::string longLine(60, 'W');
    const SIZE extent = extentOf(longLine);
    // Measured before the layout gave the control its width, as the main
    // window's About text is.
    scroll->SetBounds(25, 32, 0, 256);
    scroll->SetItems(std::vector<std::string>(12, longLine));
    // At width 0 the measured height falls back to the container's 256.
    EXPECT_EQ(scroll->InnerText().Height(), 256);
    steps(3);
    const int at = scroll->ScrollPosition();
    scroll->SetBounds(25, 32, 232, 256);
    // The wrapped height must exceed 256 so the next check can tell a new measurement from the 256
    // fallback.
    ASSERT_GT(12 * extent.cy * (extent.cx / 232 + 1), 256);
    EXPECT_EQ(scroll->InnerText().Height(), 12 * extent.cy * (extent.cx / 232 + 1)) << "no line cut off";
    EXPECT_EQ(scroll->InnerText().Width(), 232);
    EXPECT_EQ(scroll->ScrollPosition(), at) << "the crawl goes on where it was";
}

TEST_F(ScrollTextFixture, EachDirectionStepsAndWraps) {
    scroll->SetItems({"one", "two"});  // the inner text is as large as the container: 232 x 256
    struct Case {
        TScrollTextDirection direction;
        int afterReset;
        int afterFirstStep;
        int afterSecondStep;  // the text has just left: it wraps to the other side
    };
    // Each direction starts one container size outside on its own side. One default step of 1
    // pixel moves it just past that edge, and the next step wraps it to the opposite side.
    const Case cases[] = {
        {drFromBottom, -256, -257, 256},
        {drFromTop, 256, 256 + 1, -256},
        {drFromLeft, -232, -233, 232},
        {drFromRight, 232, 233, -232},
    };
    for (const Case& c : cases) {
        scroll->SetScrollDirection(c.direction);
        EXPECT_EQ(scroll->InnerText().Left(), 0);
        EXPECT_EQ(scroll->InnerText().Top(), 0) << "a new direction starts from the corner";
        EXPECT_EQ(scroll->ScrollPosition(), c.afterReset) << "direction " << c.direction;
        steps(1);
        EXPECT_EQ(scroll->ScrollPosition(), c.afterFirstStep) << "direction " << c.direction;
        steps(1);
        EXPECT_EQ(scroll->ScrollPosition(), c.afterSecondStep) << "direction " << c.direction;
        const bool horizontal = c.direction == drFromLeft || c.direction == drFromRight;
        // The position is the inner text's Left for horizontal directions and its Top for vertical
        // ones.
        EXPECT_EQ(horizontal ? scroll->InnerText().Left() : scroll->InnerText().Top(), c.afterSecondStep);
    }
    scroll->SetScrollDirection(drFromBottom);
    // Two steps from the bottom bring the text back to 256. The next step, with ScrollPixels 5,
    // gives 256 - 5 = 251.
    steps(2);
    scroll->SetScrollPixels(5);
    steps(1);
    EXPECT_EQ(scroll->ScrollPosition(), 251) << "ScrollPixels per step";
}

TEST_F(ScrollTextFixture, PauseSlowsDownToAStopAndUnpauseSpeedsUp) {
    scroll->SetItems({"text"});
    scroll->SetScrollPixels(3);
    steps(2);  // out at the top, in at the bottom: 256
    scroll->Pause();
    EXPECT_EQ(scroll->ScrollPosition(), 256) << "Pause does nothing while inactive";
    scroll->SetActive(true);
    // Pausing while active slows the speed by 1 each step, from 3 to 2 to 1. Then the text stops
    // and the control becomes inactive.
    scroll->Pause();
    const int speeds[] = {3, 2, 1};
    int at = scroll->ScrollPosition();
    for (int speed : speeds) {
        steps(1);
        EXPECT_EQ(at - scroll->ScrollPosition(), speed);
        at = scroll->ScrollPosition();
    }
    steps(1);
    EXPECT_EQ(scroll->ScrollPosition(), at) << "stopped";
    EXPECT_FALSE(scroll->Active());

    scroll->Unpause();
    EXPECT_TRUE(scroll->Active());
    EXPECT_EQ(scroll->ScrollPosition(), at) << "going on from where it stopped";
    // After Unpause the first step moves 0 pixels. The speed then climbs by 1 each step back to
    // ScrollPixels and stays there.
    for (int speed : {0, 1, 2, 3, 3}) {
        steps(1);
        EXPECT_EQ(at - scroll->ScrollPosition(), speed);
        at = scroll->ScrollPosition();
    }
    scroll->Unpause();
    steps(1);
    EXPECT_EQ(at - scroll->ScrollPosition(), 3) << "Unpause while active does nothing";
}

TEST_F(ScrollTextFixture, TheWorkerStepsOnlyWhileActive) {
    scroll->SetItems({"text"});
    scroll->SetDelay(10);
    steps(2);  // in at the bottom: 256
    const int start = scroll->ScrollPosition();
    // 150 ms is fifteen times the 10 ms delay, long enough for the worker to have stepped if it
    // ran while inactive.
    harness::pumpFor(150);
    EXPECT_EQ(scroll->ScrollPosition(), start) << "inactive: no steps";
    scroll->SetActive(true);
    WAIT_UNTIL(scroll->ScrollPosition() <= start - 5, 3000);
    scroll->SetActive(false);
    // This short pump lets anything already handed to the GUI thread finish before the stopped
    // position is taken.
    harness::pumpFor(30);
    const int stopped = scroll->ScrollPosition();
    harness::pumpFor(150);
    EXPECT_EQ(scroll->ScrollPosition(), stopped);
}

TEST_F(ScrollTextFixture, AStepWaitingForTheGuiThreadDoesNotRunAfterDeactivation) {
    scroll->SetItems({"text"});
    scroll->SetDelay(10);
    scroll->SetActive(true);
    // The GUI thread is busy: the worker wakes and waits to hand it a step.
    Sleep(80);
    const int at = scroll->ScrollPosition();
    scroll->SetActive(false);
    // The step that was waiting for the GUI thread is delivered during this pump. It must not move
    // the text now that the control is inactive.
    harness::pumpFor(150);
    EXPECT_EQ(scroll->ScrollPosition(), at);
}

TEST(ScrollTextHints, TheDelaySetsTheApplicationsHintDelayUntilTheControlGoes) {
    ui::TApplication application;
    TestForm f;
    application.SetHintPause(500);
    struct Case {
        int delay, hintPause;
    };
    {
        auto* scroll = ui::Create<TScrollText>(f.form);
        // Each case pairs a delay with the hint pause it leaves. For example, 55 gives 45, 10
        // gives 9, 0 gives 1, and 900 gives 500, the value set before.
        for (const Case& c : {Case{55, 45}, Case{8, 7}, Case{10, 9}, Case{0, 1}, Case{500, 490}, Case{900, 500}}) {
            scroll->SetDelay(c.delay);
            EXPECT_EQ(application.HintPause(), c.hintPause) << "delay " << c.delay;
        }
        // Setting 55 here makes the hint pause 45, so the 500 checked after deletion proves a
        // restore and not the last case's value.
        scroll->SetDelay(55);
        delete scroll;
    }
    EXPECT_EQ(application.HintPause(), 500) << "given back when the control goes";
}

TEST_F(ScrollTextFixture, DraggingMovesTheTextAndWrapsAtTheEdges) {
    scroll->SetItems({"text"});
    scroll->SetDelay(10);
    scroll->SetActive(true);
    // The text must be partly inside the control before the drag starts, so the 30-pixel move
    // stays in range.
    WAIT_UNTIL(scroll->ScrollPosition() > 0 && scroll->ScrollPosition() < 250, 3000);
    HWND inner = scroll->InnerText().Handle();
    harness::mouseDown(inner, 20, 20);
    EXPECT_TRUE(scroll->Dragging());
    const int at = scroll->ScrollPosition();
    harness::pumpFor(100);
    EXPECT_EQ(scroll->ScrollPosition(), at) << "the worker leaves a dragged text alone";
    harness::mouseMove(inner, 20, 20 - 30, MK_LBUTTON);
    EXPECT_EQ(scroll->ScrollPosition(), at - 30);
    // Dragged above the top by more than its height: it comes back at the bottom.
    harness::mouseMove(inner, 20, 20 - 30 - (at - 30) - 257, MK_LBUTTON);
    EXPECT_EQ(scroll->ScrollPosition(), 256);
    harness::mouseUp(inner, 20, 20);
    EXPECT_FALSE(scroll->Dragging());
    // After release, the worker moves the text again.
    WAIT_UNTIL(scroll->ScrollPosition() < 250, 3000);
}

TEST_F(ScrollTextFixture, TheTextShowsInItsFontColourOnTheBackground) {
    scroll->SetItems({"Quillmoor series", "", "wallpapers of a world"});
    scroll->InnerText().SetBounds(0, 0, 232, 256);
    harness::Pixels pixels = f.screenOf(scroll->Handle());
    int text = 0, background = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            // 0x00583A12 is the font colour as a COLORREF, whose low byte is red. The tolerance
            // allows for anti-aliased edges.
            if (harness::colourNear(pixels.at(x, y), RGB(0x12, 0x3A, 0x58), 24)) ++text;
            if (pixels.at(x, y) == RGB(255, 255, 255)) ++background;
        }
    EXPECT_GT(text, 30);
    EXPECT_GT(background, pixels.width * pixels.height / 2);
}

TEST_F(ScrollTextFixture, AFontChangeReachesTheTextAndItsHeight) {
    scroll->SetItems({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r"});
    const int before = scroll->InnerText().Height();
    scroll->Font().SetHeight(-30);
    EXPECT_EQ(scroll->InnerText().Font().Height(), -30);
    EXPECT_GT(scroll->InnerText().Height(), before);
    // All 18 one-letter lines are single rows, so the height is 18 rows of the new font.
    EXPECT_EQ(scroll->InnerText().Height(), 18 * extentOf("a").cy);
    scroll->SetBackgroundColor(ui::clYellow);
    EXPECT_EQ(scroll->InnerText().Color(), ui::clYellow);
    EXPECT_EQ(scroll->Color(), ui::clYellow);
}
