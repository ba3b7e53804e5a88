#pragma once
// TTreeView: the platform's tree-view control over a C++ model of nodes
// (tree_nodes.h), with lazy filling on expansion, label editing, images,
// sorting by text, hit testing and drag start.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "ui/controls/win_control.h"
#include "ui/forms/form.h"
#include "ui/stdctrls/list_view_sort.h"
#include "ui/stdctrls/tree_nodes.h"

namespace ui {

class TCustomImageList;

// Where a point lies relative to the tree's rows (TVM_HITTEST).
enum TTreeHitTest : unsigned {
    htAbove = 0x1,
    htBelow = 0x2,
    htNowhere = 0x4,
    htOnItem = 0x8,  // on the icon, the label or the state icon
    htOnButton = 0x10,
    htOnIcon = 0x20,
    htOnIndent = 0x40,
    htOnLabel = 0x80,
    htOnRight = 0x100,
    htOnStateIcon = 0x200,
    htToLeft = 0x400,
    htToRight = 0x800,
};
using THitTests = unsigned;

using TTVNodeEvent = std::function<void(TObject* sender, TTreeNode* node)>;
// `allow` starts true; clearing it refuses the expansion, collapse, change
// of selection or edit.
using TTVAllowEvent = std::function<void(TObject* sender, TTreeNode* node, bool& allow)>;
// `text` is what the user typed; the node takes it as it is on return.
using TTVEditedEvent = std::function<void(TObject* sender, TTreeNode* node, std::string& text)>;

class TTreeView : public TWinControl {
public:
    explicit TTreeView(TComponent* owner);
    ~TTreeView() override;

    TTreeNodes& Items() { return *nodes_; }
    const TTreeNodes& Items() const { return *nodes_; }
    TTreeNode* Selected() const { return selected_; }
    void SetSelected(TTreeNode* node);
    // The first node shown at the top of the client area.
    TTreeNode* TopItem() const;
    void SetTopItem(TTreeNode* node);

    // Images of the nodes and their state images; the lists are not owned.
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);
    TCustomImageList* StateImages() const { return stateImages_; }
    void SetStateImages(TCustomImageList* images);

    // --- looks and behaviour (changing one re-creates the window) ---
    bool ShowLines() const { return showLines_; }
    void SetShowLines(bool value) { SetStyleFlag(showLines_, value); }
    bool ShowRoot() const { return showRoot_; }
    void SetShowRoot(bool value) { SetStyleFlag(showRoot_, value); }
    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool value) { SetStyleFlag(showButtons_, value); }
    // Whether the selection is hidden while the tree hasn't the focus.
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value) { SetStyleFlag(hideSelection_, value); }
    // Whether labels can't be edited in place.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { SetStyleFlag(readOnly_, value); }
    // Underlines the node under the mouse.
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool value) { SetStyleFlag(hotTrack_, value); }
    // Highlights the whole row of the selected node (without lines).
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool value) { SetStyleFlag(rowSelect_, value); }
    // Shows the full text of a cut-off label in a tip.
    bool ToolTips() const { return toolTips_; }
    void SetToolTips(bool value) { SetStyleFlag(toolTips_, value); }
    // bsNone or bsSingle (a sunken edge).
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);
    // A right click selects the node under the mouse.
    bool RightClickSelect() const { return rightClickSelect_; }
    void SetRightClickSelect(bool value) { rightClickSelect_ = value; }
    // Pixels each level is indented by.
    int Indent() const { return indent_; }
    void SetIndent(int value);
    // stText keeps every level ordered by text; switching it on sorts now.
    TSortType SortType() const { return sortType_; }
    void SetSortType(TSortType value);

    // --- operations ---
    void AlphaSort(bool recurse = true);
    void FullExpand();
    void FullCollapse();
    // The node whose row holds (x, y), client coordinates; null below the last row.
    TTreeNode* GetNodeAt(int x, int y);
    THitTests GetHitTestInfoAt(int x, int y);
    bool IsEditing() const;
    // Ends the label edit in progress: keeping the text, or cancelled.
    void EndEditing(bool cancel);
    // The edit control of the label being edited, or null.
    HWND EditHandle() const;

    // --- events ---
    // Before a node opens: the place to fill its children.
    TTVAllowEvent OnExpanding;
    TTVNodeEvent OnExpanded;
    TTVAllowEvent OnCollapsing;
    TTVNodeEvent OnCollapsed;
    // Before and after the selection moves (node is the new selection, may be null).
    TTVAllowEvent OnChanging;
    TTVNodeEvent OnChange;
    TTVAllowEvent OnEditing;
    TTVEditedEvent OnEdited;
    // Asked when a node's image is drawn: may set its ImageIndex / SelectedIndex.
    TTVNodeEvent OnGetImageIndex;
    TTVNodeEvent OnGetSelectedIndex;
    // A node is about to be deleted (its children first).
    TTVNodeEvent OnDeletion;

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    void ColorChanged() override;
    void FontChanged() override;
    // Clicks and drags are what the tree-view window reports (NM_CLICK,
    // TVN_BEGINDRAG): it keeps the button release to itself.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

    // What the notifications call; the defaults fire the events.
    virtual bool CanExpand(TTreeNode* node);
    virtual void Expand(TTreeNode* node);
    virtual bool CanCollapse(TTreeNode* node);
    virtual void Collapse(TTreeNode* node);
    virtual bool CanChange(TTreeNode* node);
    virtual void Change(TTreeNode* node);
    virtual bool CanEdit(TTreeNode* node);
    virtual void Edit(TTreeNode* node, std::string& text);
    virtual void Delete(TTreeNode* node);
    virtual void GetImageIndex(TTreeNode* node);
    virtual void GetSelectedIndex(TTreeNode* node);

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    void SetStyleFlag(bool& flag, bool value);
    void HandleNotify(TMessage& message);
    void HandleExpanding(NMTREEVIEWW& info, TMessage& message);
    void HandleSelChanging(NMTREEVIEWW& info, TMessage& message);
    void HandleSelChanged(NMTREEVIEWW& info);
    void HandleEndLabelEdit(NMTVDISPINFOW& info, TMessage& message);
    void HandleDispInfo(NMTVDISPINFOW& info);
    void ApplyColors();
    void ApplyImageLists();
    void SetImageList(TCustomImageList*& field, TCustomImageList* images);
    // Expands or collapses a node from code, with the events fired here (the
    // window alone sends them only the first time a node opens).
    void ExpandNode(TTreeNode* node, bool expand);
    // Selects in the window without events (rebuilding, deletion).
    void SelectQuietly(TTreeNode* node);
    // Deletion of nodes (Delete / Clear): the window's own selection moves
    // are followed quietly, and one OnChange reports the outcome.
    void BeginDeletion();
    void EndDeletion();

    std::unique_ptr<TTreeNodes> nodes_;
    TTreeNode* selected_ = nullptr;
    TTreeNode* savedTopItem_ = nullptr;
    // A node made visible while the tree was not on screen; the tree's
    // first paint scrolls it into view.
    TTreeNode* visibleOnShow_ = nullptr;
    TCustomImageList* images_ = nullptr;
    TCustomImageList* stateImages_ = nullptr;
    bool showLines_ = true;
    bool showRoot_ = true;
    bool showButtons_ = true;
    bool hideSelection_ = true;
    bool readOnly_ = false;
    bool hotTrack_ = false;
    bool rowSelect_ = false;
    bool toolTips_ = true;
    bool rightClickSelect_ = false;
    TFormBorderStyle borderStyle_ = bsSingle;
    int indent_ = 19;
    TSortType sortType_ = stNone;
    // Notifications the window sends while we change it ourselves are not
    // the user's: these counters say whose they are.
    int quiet_ = 0;
    int deleting_ = 0;
    TTreeNode* selectedBeforeDeletion_ = nullptr;
    TTreeNode* expandingByCode_ = nullptr;
    // Between DestroyWnd and the window's end: its notifications are ignored.
    bool windowGoing_ = false;
    // EndEdit(true) in progress: the edit ends without a text whatever the
    // window reports.
    bool cancellingEdit_ = false;
    // Where the right button went down, for RightClickSelect.
    POINT rightClickPoint_{};
};

}  // namespace ui
