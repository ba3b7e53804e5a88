#pragma once
// TTaskGroupItemActionLink: ties a task pane item to an action. Linked, the
// item takes the action's caption, hint, image, checked, enabled, visible and
// auto-check values and runs the action when clicked; afterwards each change
// of the action reaches the item while the item still shows the action's
// previous value (a value the program set on the item itself stays).
#include "ui/actions/action.h"

namespace vorn {

class TTaskGroupItem;

class TTaskGroupItemActionLink : public ui::TActionLink {
public:
    explicit TTaskGroupItemActionLink(TTaskGroupItem& item) : item_(item) {}

    // Gives the item the action's values; with `onlyInitial` (while the form
    // loads) only where the item still has its initial value.
    void ApplyAll(bool onlyInitial);

    void CaptionChanged(const std::string& before, const std::string& value) override;
    void HintChanged(const std::string& before, const std::string& value) override;
    void ImageIndexChanged(int before, int value) override;
    void CheckedChanged(bool before, bool value) override;
    void EnabledChanged(bool before, bool value) override;
    void VisibleChanged(bool before, bool value) override;
    void AutoCheckChanged(bool before, bool value) override;
    void ActionDestroyed() override;

private:
    TTaskGroupItem& item_;
};

}  // namespace vorn
