/*
 * Holds the file list's keyboard shortcuts, one per action, together with the set of actions
 * currently enabled. The setters raise Changed only when a value really changes, while Assign
 * raises it on every copy. ActionOf maps a pressed shortcut back to the first enabled action bound
 * to it.
 */
#include "controls/browser/file_list_shortcuts.h"

#include <algorithm>

namespace vorn {

// The defaults are listed in action order, because the array index is the action; reordering this
// list rebinds keys.
TFileListShortCuts::TFileListShortCuts()
    : shortCuts_{ui::scCtrl | 'C',
                 ui::scCtrl | 'V',
                 ui::scCtrl | 'X',
                 ui::scCtrl | 'O',
                 ui::scCtrl | 'F',
                 ui::scCtrl | 'N',
                 ui::scCtrl | 'A',
                 VK_DELETE,
                 VK_BACK,
                 VK_F2,
                 VK_F3,
                 VK_F5} {}

void TFileListShortCuts::SetShortCut(TFileListAction action, ui::TShortCut shortCut) {
    if (shortCuts_[action] == shortCut) return;
    shortCuts_[action] = shortCut;
    Changed();
}

void TFileListShortCuts::SetActions(TFileListActions actions) {
    // Bits outside kAllListViewActions are dropped before the comparison, so a change in those
    // bits alone raises no Changed.
    actions &= kAllListViewActions;
    if (actions_ == actions) return;
    actions_ = actions;
    Changed();
}

bool TFileListShortCuts::ActionOf(ui::TShortCut shortCut, TFileListAction& action) const {
    // scNone means unbound and never matches, even when several actions carry it.
    if (shortCut == ui::scNone) return false;
    for (int i = 0; i < kListViewActionCount; ++i) {
        const auto candidate = static_cast<TFileListAction>(i);
        if (shortCuts_[i] == shortCut && Enabled(candidate)) {
            action = candidate;
            return true;
        }
    }
    return false;
}

void TFileListShortCuts::Assign(const ui::TPersistent& source) {
    const auto* other = dynamic_cast<const TFileListShortCuts*>(&source);
    if (!other) {
        ui::TPersistent::Assign(source);
        return;
    }
    // A copy from another TFileListShortCuts calls Changed even when nothing differs, while any
    // other source goes to the base Assign.
    std::copy(std::begin(other->shortCuts_), std::end(other->shortCuts_), std::begin(shortCuts_));
    actions_ = other->actions_;
    Changed();
}

}  // namespace vorn
