// TCheckBox: Checked and State kept in the window and over a new one,
// OnClick once for each change (the program's or the user's), the user's
// cycle with and without the grayed state, and the caption side.
#include <windows.h>

#include <gtest/gtest.h>

#include "harness/input.h"
#include "harness/screen.h"
#include "test_form.h"
#include "ui/stdctrls/check_box.h"

using namespace ui;
using namespace harness;
using stdctrls_test::TestForm;

namespace {

// Each test gets a fresh fixture, so clicks starts at zero and the box sits on its own form.
// OnClick also checks that the sender is the box.
struct CheckBoxFixture : ::testing::Test {
    TestForm f;
    TCheckBox* box = nullptr;
    int clicks = 0;
    void SetUp() override {
        box = new TCheckBox(f.form);
        box->SetBounds(10, 10, 150, 20);
        box->SetCaption("minimize all on set");
        box->OnClick = [this](TObject* sender) {
            EXPECT_EQ(sender, box);
            ++clicks;
        };
        box->SetParent(f.form);
    }
    // Reads the check straight from the window, so tests can compare the control's property with
    // what the window holds.
    LRESULT windowCheck() { return SendMessageW(box->Handle(), BM_GETCHECK, 0, 0); }
};

}  // namespace

TEST_F(CheckBoxFixture, CheckedRoundTripsAndFiresOnClickOncePerChange) {
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(windowCheck(), BST_UNCHECKED);
    box->SetChecked(true);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(windowCheck(), BST_CHECKED);
    EXPECT_EQ(clicks, 1);
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1) << "no change, no click";

    // A user click at the box's left end toggles it and counts as a change, like the program's
    // SetChecked.
    click(box->Handle(), 5, 10);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(windowCheck(), BST_UNCHECKED);
    EXPECT_EQ(clicks, 2);
    keyPress(box->Handle(), VK_SPACE);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 3);

    // A new window (the caption on the other side) keeps the state.
    box->SetAlignment(taLeftJustify);
    // BS_LEFTTEXT in the style shows the rebuilt window got the new alignment; the checked state
    // carried over, and rebuilding fired no OnClick.
    EXPECT_TRUE(GetWindowLongW(box->Handle(), GWL_STYLE) & BS_LEFTTEXT);
    EXPECT_EQ(windowCheck(), BST_CHECKED);
    EXPECT_EQ(clicks, 3);
}

TEST_F(CheckBoxFixture, UserClicksCycleThroughGrayedOnlyWhenAllowed) {
    struct Case {
        bool allowGrayed;
        std::vector<TCheckBoxState> cycle;
        std::vector<LRESULT> window;
    };
    const Case cases[] = {
        {false, {cbChecked, cbUnchecked, cbChecked}, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {true, {cbChecked, cbGrayed, cbUnchecked, cbChecked}, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED}},
    };
    for (const Case& c : cases) {
        // Each case starts unchecked. clicks is zeroed after SetState, so any OnClick from the
        // reset is not counted.
        box->SetState(cbUnchecked);
        box->SetAllowGrayed(c.allowGrayed);
        clicks = 0;
        for (size_t i = 0; i < c.cycle.size(); ++i) {
            SendMessageW(box->Handle(), BM_CLICK, 0, 0);
            // Without AllowGrayed clicks alternate; with it, the order is checked, grayed,
            // unchecked. The window shows grayed as BST_INDETERMINATE.
            EXPECT_EQ(box->State(), c.cycle[i]) << "allow grayed " << c.allowGrayed << ", click " << i;
            EXPECT_EQ(windowCheck(), c.window[i]) << "allow grayed " << c.allowGrayed << ", click " << i;
        }
        // Exactly one OnClick for each BM_CLICK.
        EXPECT_EQ(clicks, static_cast<int>(c.cycle.size()));
    }
}

TEST_F(CheckBoxFixture, ProgramCanShowGrayedEvenWhenTheUserCannot) {
    // AllowGrayed is left at its default here. Grayed still reaches the window and reads as not
    // checked, and the next user click gives unchecked.
    box->SetState(cbGrayed);
    EXPECT_EQ(windowCheck(), BST_INDETERMINATE);
    EXPECT_FALSE(box->Checked());
    SendMessageW(box->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(box->State(), cbUnchecked);
}

// With no window yet, SetChecked fires OnClick at once. Creating the window later passes the state
// on without firing it again.
TEST(CheckBox, StateSetBeforeTheWindowExistsReachesIt) {
    TestForm f;
    auto* box = new TCheckBox(f.form);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    box->SetParent(f.form);
    EXPECT_EQ(SendMessageW(box->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(clicks, 1);
}

TEST(CheckBox, TakesItsParentsColourAndItsFontColour) {
    constexpr TColor kBar = RGBColor(0x0D, 0x53, 0xC8);
    TestForm f(420, 320, kBar);
    auto* box = new TCheckBox(f.form);
    box->SetBounds(10, 10, 160, 24);
    box->SetCaption("WWWW");
    box->Font().SetColor(clWhite);
    box->SetParent(f.form);
    const Pixels p = f.screenOf(box->Handle());
    // A pixel near the right edge, away from the caption, shows the form's colour behind the box.
    EXPECT_EQ(p.at(p.width - 3, p.height / 2), ColorToRGB(kBar));
    EXPECT_GT(stdctrls_test::countColour(p, {20, 0, p.width, p.height}, RGB(255, 255, 255), 24), 10);
}
