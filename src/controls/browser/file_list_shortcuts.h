#pragma once
// The keyboard shortcuts of the file list: one shortcut per action and the
// set of actions that are switched on.
#include "ui/core/persistent.h"
#include "ui/menus/shortcut.h"

namespace vorn {

enum TFileListAction {
    vaCopy,
    vaPaste,
    vaCut,
    vaOpen,
    vaView,
    vaNewFolder,
    vaSelectAll,
    vaDelete,
    vaBack,
    vaRename,
    vaFindFile,
    vaRefresh
};
inline constexpr int kListViewActionCount = vaRefresh + 1;
// A set of actions: bit (1 << action).
using TFileListActions = unsigned;
inline constexpr TFileListActions kAllListViewActions = (1u << kListViewActionCount) - 1;
inline constexpr TFileListActions ActionBit(TFileListAction action) { return 1u << action; }

class TFileListShortCuts : public ui::TPersistent {
public:
    TFileListShortCuts();

    // The shortcut of an action and whether the action is enabled.
    ui::TShortCut ShortCut(TFileListAction action) const { return shortCuts_[action]; }
    void SetShortCut(TFileListAction action, ui::TShortCut shortCut);
    TFileListActions Actions() const { return actions_; }
    void SetActions(TFileListActions actions);
    bool Enabled(TFileListAction action) const { return (actions_ & ActionBit(action)) != 0; }
    // The action whose shortcut `shortCut` is and that is enabled; false
    // when there is none.
    bool ActionOf(ui::TShortCut shortCut, TFileListAction& action) const;

    ui::TShortCut scCopy() const { return ShortCut(vaCopy); }
    ui::TShortCut scPaste() const { return ShortCut(vaPaste); }
    ui::TShortCut scCut() const { return ShortCut(vaCut); }
    ui::TShortCut scOpen() const { return ShortCut(vaOpen); }
    ui::TShortCut scView() const { return ShortCut(vaView); }
    ui::TShortCut scNewFolder() const { return ShortCut(vaNewFolder); }
    ui::TShortCut scSelectAll() const { return ShortCut(vaSelectAll); }
    ui::TShortCut scDelete() const { return ShortCut(vaDelete); }
    ui::TShortCut scBack() const { return ShortCut(vaBack); }
    ui::TShortCut scRename() const { return ShortCut(vaRename); }
    ui::TShortCut scFindFile() const { return ShortCut(vaFindFile); }
    ui::TShortCut scRefresh() const { return ShortCut(vaRefresh); }

    // Copies the twelve shortcuts and the action set.
    void Assign(const ui::TPersistent& source) override;

private:
    ui::TShortCut shortCuts_[kListViewActionCount];
    TFileListActions actions_ = kAllListViewActions;
};

}  // namespace vorn
