// A task pane item tied to an action: it takes the action's values, follows
// its later changes unless the program changed the item itself, runs the
// action when clicked (with the action as sender), takes its picture from the
// action list's images, and forgets an action that is destroyed.
#include "controls/taskpane/task_group_item_action_link.h"

#include <gtest/gtest.h>

#include "harness/input.h"
#include "task_group_fixture.h"
#include "ui/actions/action.h"
#include "ui/graphics/image_list.h"

using namespace taskpane_test;
using vorn::TTaskGroup;
using vorn::TTaskGroupItem;

namespace {
int itemY(int i) { return 28 + 7 + i * 26 + 13; }
}  // namespace

TEST(TaskGroupItemAction, TheItemTakesTheActionsValuesAndFollowsItsChanges) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"Own", "Other"});
    auto* action = ui::Create<ui::TAction>(f.form);
    action->SetCaption("  Quillmoor Online");
    action->SetHint("Opens the web site");
    action->SetImageIndex(4);
    action->SetEnabled(false);
    TTaskGroupItem* item = bar->Items().Items(0);
    item->SetAction(action);
    EXPECT_EQ(item->Action(), action);
    EXPECT_EQ(item->Caption(), "  Quillmoor Online");
    EXPECT_EQ(item->Hint(), "Opens the web site");
    EXPECT_EQ(item->ImageIndex(), 4);
    EXPECT_FALSE(item->Enabled());

    action->SetEnabled(true);
    action->SetCaption("Online");
    EXPECT_TRUE(item->Enabled());
    EXPECT_EQ(item->Caption(), "Online");
    item->SetCaption("Mine");  // the program's own caption stays
    action->SetCaption("Later");
    EXPECT_EQ(item->Caption(), "Mine");
    action->SetVisible(false);
    EXPECT_EQ(bar->VisibleItems().Count(), 1);
    action->SetVisible(true);

    item->SetCaption("Mine again");
    f.form->UpdateActions();  // what the application does when it is idle
    EXPECT_EQ(item->Caption(), "Later") << "at idle time the item takes all of its action's values";
    EXPECT_EQ(bar->Items().Items(1)->Action(), nullptr) << "only the linked item";
}

TEST(TaskGroupItemAction, AClickRunsTheActionWithTheActionAsSender) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A"});
    auto* action = ui::Create<ui::TAction>(f.form);
    action->SetAutoCheck(true);
    std::vector<ui::TObject*> senders;
    action->SetOnExecute([&](ui::TObject* sender) { senders.push_back(sender); });
    TTaskGroupItem* item = bar->Items().Items(0);
    item->SetAction(action);
    int groupClicks = 0;
    bar->OnClick = [&](ui::TObject*) { ++groupClicks; };
    harness::click(bar->Handle(), 60, itemY(0));
    EXPECT_EQ(senders, std::vector<ui::TObject*>{action});
    EXPECT_TRUE(action->Checked()) << "the action checks itself";
    EXPECT_TRUE(item->Checked()) << "and the item follows, toggled once";
    EXPECT_EQ(groupClicks, 0);

    action->SetEnabled(false);
    harness::click(bar->Handle(), 60, itemY(0));
    EXPECT_EQ(senders.size(), 1u) << "a disabled action's item can't be clicked";
}

TEST(TaskGroupItemAction, ImagesComeFromTheActionListAndADestroyedActionIsForgotten) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A"});
    auto* list = ui::Create<ui::TActionList>(f.form);
    auto* images = ui::Create<ui::TImageList>(f.form);
    list->SetImages(images);
    auto* action = ui::Create<ui::TAction>(f.form);
    action->SetActionList(list);
    TTaskGroupItem* item = bar->Items().Items(0);
    item->SetAction(action);
    EXPECT_EQ(item->Images(), images);
    int clicks = 0;
    action->SetOnExecute([&](ui::TObject*) { ++clicks; });

    delete action;
    EXPECT_EQ(item->Action(), nullptr);
    EXPECT_EQ(item->Images(), nullptr);
    harness::click(bar->Handle(), 60, itemY(0));  // must not reach the freed action
    EXPECT_EQ(clicks, 0);

    // An item that goes first leaves the action with no link to it.
    auto* second = ui::Create<ui::TAction>(f.form);
    bar->Items().Items(0)->SetAction(second);
    EXPECT_EQ(second->LinkCount(), 1);
    bar->Items().Clear();
    EXPECT_EQ(second->LinkCount(), 0);
    second->SetCaption("no item to tell");
}

TEST(TaskGroupItemAction, ActionsOfOneGroupIndexUncheckEachOther) {
    ui::TActionList list(nullptr);
    ui::TAction a(nullptr), b(nullptr);
    for (ui::TAction* action : {&a, &b}) {
        action->SetActionList(&list);
        action->SetGroupIndex(1);
    }
    a.SetChecked(true);
    b.SetChecked(true);
    EXPECT_FALSE(a.Checked());
    EXPECT_TRUE(b.Checked());
    EXPECT_EQ(list.ActionCount(), 2);
}
