// TThemedStyleManager: defaults, copying a look, and the list of themed controls
// that name it, kept right when either side is destroyed.
#include "controls/themed/themed_style_manager.h"

#include <gtest/gtest.h>

#include "controls/themed/themed_check_box.h"
#include "controls/themed/themed_splitter.h"
#include "ui/stdctrls/test_form.h"

using namespace vorn;
using stdctrls_test::TestForm;

// Two managers without an owner. Assign must carry over the check colour, the fade speed, hot
// tracking, the button and splitter colours and the font.
TEST(ThemedStyleManager, DefaultsAndCopy) {
    TThemedStyleManager source(nullptr), target(nullptr);
    EXPECT_TRUE(source.ShowFocusRect());
    EXPECT_FALSE(source.HotTrack());
    EXPECT_EQ(source.CheckColor(), ui::clGreen);
    EXPECT_EQ(source.FadeSpeed(), fsMedium);
    EXPECT_EQ(source.PanelColor(), 0x00E3DFDFu);
    EXPECT_EQ(source.SplitterColors().DefaultFrom(), ui::clBtnFace);
    source.SetCheckColor(ui::clRed);
    source.SetFadeSpeed(fsVeryFast);
    source.SetHotTrack(true);
    source.Colors().SetClickedTo(ui::clBlue);
    source.SplitterColors().SetOverTo(ui::clYellow);
    source.Font().SetName("Tahoma");
    target.Assign(source);
    EXPECT_EQ(target.CheckColor(), ui::clRed);
    EXPECT_EQ(target.FadeSpeed(), fsVeryFast);
    EXPECT_TRUE(target.HotTrack());
    EXPECT_EQ(target.Colors().ClickedTo(), ui::clBlue);
    EXPECT_EQ(target.SplitterColors().OverTo(), ui::clYellow);
    EXPECT_EQ(target.Font().Name(), "Tahoma");
}

TEST(ThemedStyleManager, KeepsTheListOfControlsThatNameIt) {
    TestForm f;
    auto* first = new TThemedStyleManager(f.form);
    auto* second = new TThemedStyleManager(f.form);
    auto* box = ui::Create<TThemedCheckBox>(f.form);
    auto* splitter = ui::Create<TThemedSplitter>(f.form);
    box->SetThemedStyleManager(first);
    splitter->SetThemedStyleManager(first);
    // Naming the same manager a second time must not add a second entry.
    box->SetThemedStyleManager(first);
    EXPECT_EQ(first->RegisteredControls().size(), 2u) << "named twice, listed once";

    // Switching managers moves the control from the first list to the second.
    box->SetThemedStyleManager(second);
    EXPECT_EQ(first->RegisteredControls().size(), 1u);
    ASSERT_EQ(second->RegisteredControls().size(), 1u);
    EXPECT_EQ(second->RegisteredControls()[0], box);

    // Deleting the control empties the second manager's list, and deleting the first manager
    // clears the splitter's reference to it.
    delete box;
    EXPECT_TRUE(second->RegisteredControls().empty()) << "a destroyed control leaves the list";
    delete first;
    EXPECT_EQ(splitter->ThemedStyleManager(), nullptr) << "a destroyed manager is forgotten";
}
