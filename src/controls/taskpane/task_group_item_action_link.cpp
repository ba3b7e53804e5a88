/*
 * Carries an action's values onto one task group item. ApplyAll copies them when the link is set,
 * and each Changed callback then forwards a single property afterwards.
 */
#include "controls/taskpane/task_group_item_action_link.h"

#include "controls/taskpane/task_group_items.h"

namespace vorn {

void TTaskGroupItemActionLink::ApplyAll(bool onlyInitial) {
    const ui::TAction* action = Action();
    if (!action) return;
    TTaskGroupItem& item = item_;
    // With onlyInitial, the caption is replaced only when it is empty or equal to the item's Name;
    // for example, an item named "Item1" with caption "Item1" takes the action's caption, while
    // one with caption "Save" keeps it.
    if (!onlyInitial || item.Caption().empty() || item.Caption() == item.Name()) item.SetCaption(action->Caption());
    // Each test matches the item's initial value: unchecked, enabled, no hint, ImageIndex -1,
    // visible, no auto-check. A value already moved away from it is kept while loading.
    if (!onlyInitial || !item.Checked()) item.SetChecked(action->Checked());
    if (!onlyInitial || item.Enabled()) item.SetEnabled(action->Enabled());
    if (!onlyInitial || item.Hint().empty()) item.SetHint(action->Hint());
    if (!onlyInitial || item.ImageIndex() == -1) item.SetImageIndex(action->ImageIndex());
    if (!onlyInitial || item.Visible()) item.SetVisible(action->Visible());
    if (!onlyInitial || !item.AutoCheck()) item.SetAutoCheck(action->AutoCheck());
    // While loading, an OnClick that is already set survives; otherwise it is replaced by a run of
    // the action.
    if (!onlyInitial || !item.OnClick) item.ClickRunsAction();
}

void TTaskGroupItemActionLink::CaptionChanged(const std::string& before, const std::string& value) {
    // The item follows only while it still shows the action's old value; a caption set on the item
    // itself differs from `before` and stays.
    if (item_.Caption() == before) item_.SetCaption(value);
}

void TTaskGroupItemActionLink::HintChanged(const std::string& before, const std::string& value) {
    if (item_.Hint() == before) item_.SetHint(value);
}

void TTaskGroupItemActionLink::ImageIndexChanged(int before, int value) {
    if (item_.ImageIndex() == before) item_.SetImageIndex(value);
}

void TTaskGroupItemActionLink::CheckedChanged(bool before, bool value) {
    if (item_.Checked() == before) item_.SetChecked(value);
}

void TTaskGroupItemActionLink::EnabledChanged(bool before, bool value) {
    if (item_.Enabled() == before) item_.SetEnabled(value);
}

void TTaskGroupItemActionLink::VisibleChanged(bool before, bool value) {
    if (item_.Visible() == before) item_.SetVisible(value);
}

void TTaskGroupItemActionLink::AutoCheckChanged(bool before, bool value) {
    if (item_.AutoCheck() == before) item_.SetAutoCheck(value);
}

// The item drops its OnClick and redraws.
void TTaskGroupItemActionLink::ActionDestroyed() { item_.ActionGone(); }

}  // namespace vorn
