// TRbStyleManager: defaults, copying a look, and the list of themed controls
// that name it, kept right when either side is destroyed.
#include "controls/themed/rb_style_manager.h"

#include <gtest/gtest.h>

#include "controls/themed/rb_check_box.h"
#include "controls/themed/rb_splitter.h"
#include "ui/stdctrls/test_form.h"

using namespace vorn;
using stdctrls_test::TestForm;

// Checks a TRbStyleManager's defaults and its Assign, then the RegisteredControls list that themed
// controls join through SetRbStyleManager. The first test builds two managers with no owner,
// changes scalar settings, both colour sets and the font on one, and expects every change to
// appear on the other after Assign. The second test puts the managers and controls on a form and
// deletes them in a set order. The box goes while its manager lives, and the first manager goes
// while the splitter still names it.
TEST(RbStyleManager, DefaultsAndCopy) {
    TRbStyleManager source(nullptr), target(nullptr);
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

TEST(RbStyleManager, KeepsTheListOfControlsThatNameIt) {
    TestForm f;
    auto* first = new TRbStyleManager(f.form);
    auto* second = new TRbStyleManager(f.form);
    auto* box = ui::Create<TRbCheckBox>(f.form);
    auto* splitter = ui::Create<TRbSplitter>(f.form);
    // Naming the same manager a second time must not add a second entry, so the box counts once
    // and the splitter once.
    box->SetRbStyleManager(first);
    splitter->SetRbStyleManager(first);
    box->SetRbStyleManager(first);
    EXPECT_EQ(first->RegisteredControls().size(), 2u) << "named twice, listed once";

    // Moving the box to another manager takes it off the first list as well as putting it on the
    // second.
    box->SetRbStyleManager(second);
    EXPECT_EQ(first->RegisteredControls().size(), 1u);
    ASSERT_EQ(second->RegisteredControls().size(), 1u);
    EXPECT_EQ(second->RegisteredControls()[0], box);

    delete box;
    EXPECT_TRUE(second->RegisteredControls().empty()) << "a destroyed control leaves the list";
    // Only the splitter still names first at this point, so its pointer must be cleared rather
    // than left pointing at freed memory.
    delete first;
    EXPECT_EQ(splitter->RbStyleManager(), nullptr) << "a destroyed manager is forgotten";
}
