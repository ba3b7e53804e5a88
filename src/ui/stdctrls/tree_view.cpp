/*
 * Wraps the tree-view window around the TTreeNodes model. It builds the window from the model on
 * each creation, turns the window's notifications into the control's events, and writes selection,
 * expansion and label edits back into the model. Requests from code and from the user reach the
 * same Can… and event methods. quiet_, deleting_ and expandingByCode_ mark notifications caused by
 * the control's own messages, so that events are not asked or fired twice. DestroyWnd saves the
 * top item and clears item handles; CreateWnd inserts every node again and restores expansion,
 * selection and scroll position. Texts and images are handed out on request through
 * TVN_GETDISPINFO.
 */
#include "ui/stdctrls/tree_view.h"

#include "ui/controls/drag.h"
#include "ui/core/text.h"
#include "ui/graphics/image_list_link.h"

namespace ui {

namespace {

// Reads the node pointer InsertItem stored; an item without lParam gives null.
TTreeNode* nodeOf(const TVITEMW& item) { return reinterpret_cast<TTreeNode*>(item.lParam); }

// Each platform bit that is set adds its own flags. Hits on the icon, label and state icon also
// add htOnItem, so TVHT_ONITEMLABEL gives htOnLabel | htOnItem.
THitTests hitTestsFromFlags(UINT flags) {
    struct Pair {
        UINT platform;
        THitTests ours;
    };
    static const Pair pairs[] = {
        {TVHT_ABOVE, htAbove},
        {TVHT_BELOW, htBelow},
        {TVHT_NOWHERE, htNowhere},
        {TVHT_ONITEMBUTTON, htOnButton},
        {TVHT_ONITEMICON, htOnIcon | htOnItem},
        {TVHT_ONITEMINDENT, htOnIndent},
        {TVHT_ONITEMLABEL, htOnLabel | htOnItem},
        {TVHT_ONITEMRIGHT, htOnRight},
        {TVHT_ONITEMSTATEICON, htOnStateIcon | htOnItem},
        {TVHT_TOLEFT, htToLeft},
        {TVHT_TORIGHT, htToRight},
    };
    THitTests result = 0;
    for (const Pair& p : pairs)
        if (flags & p.platform) result |= p.ours;
    return result;
}

}  // namespace

// The nodes object is created with this view as owner and lives as long as the view.
TTreeView::TTreeView(TComponent* owner) : TWinControl(owner), nodes_(std::make_unique<TTreeNodes>(this)) {
    SetBounds(0, 0, 121, 97);
    SetColor(clWindow);
    SetTabStop(true);
}

TTreeView::~TTreeView() {
    // The window goes while this is still a tree view, so its last
    // notifications meet DestroyWnd's guard and not half-destroyed nodes.
    DestroyHandle();
    // Clears both image list links after the window has gone.
    SetImages(nullptr);
    SetStateImages(nullptr);
}

// --- the window ---

void TTreeView::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.windowClass = WC_TREEVIEWW;
    if (showLines_) params.style |= TVS_HASLINES;
    if (showRoot_) params.style |= TVS_LINESATROOT;
    if (showButtons_) params.style |= TVS_HASBUTTONS;
    // Style bits are read only at creation; the setters recreate the window to change them. A
    // read-only tree leaves out TVS_EDITLABELS.
    if (!hideSelection_) params.style |= TVS_SHOWSELALWAYS;
    if (!readOnly_) params.style |= TVS_EDITLABELS;
    if (hotTrack_) params.style |= TVS_TRACKSELECT;
    if (rowSelect_) params.style |= TVS_FULLROWSELECT;
    if (!toolTips_) params.style |= TVS_NOTOOLTIPS;
    if (borderStyle_ == bsSingle) params.exStyle |= WS_EX_CLIENTEDGE;
}

void TTreeView::CreateWnd() {
    TWinControl::CreateWnd();
    // Cleared so that the new window's notifications are handled again.
    windowGoing_ = false;
    HWND window = Handle();
    // quiet_ makes the rebuild's expansion and selection notifications only update the model,
    // without asking or firing events. Redrawing stays off until all items exist.
    ++quiet_;
    nodes_->BeginUpdate();
    try {
        ApplyColors();
        ApplyImageLists();
        SendMessageW(window, TVM_SETINDENT, static_cast<WPARAM>(indent_), 0);
        for (auto& node : nodes_->Root()->children_) nodes_->InsertSubtree(node.get());
        nodes_->RestoreExpanded(nodes_->Root());
        // The window reports this selection with TVN_SELCHANGED, and under quiet_ that only stores
        // selected_.
        if (selected_) SendMessageW(window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(selected_->item_));
    } catch (...) {
        nodes_->EndUpdate();
        --quiet_;
        throw;
    }
    nodes_->EndUpdate();
    // Scrolling works only with drawing on.
    if (savedTopItem_)
        SendMessageW(window, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(savedTopItem_->item_));
    --quiet_;
}

void TTreeView::DestroyWnd() {
    // TopItem needs the live window, so it is saved before item handles are cleared.
    savedTopItem_ = TopItem();
    // From here on HandleNotify answers every notification with 0, because the nodes no longer
    // have items.
    windowGoing_ = true;
    nodes_->ForgetItems(nodes_->Root());
    TWinControl::DestroyWnd();
}

void TTreeView::SetStyleFlag(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    // The model survives; CreateWnd rebuilds the items with the new style.
    RecreateWnd();
}

void TTreeView::SetBorderStyle(TFormBorderStyle value) {
    if (borderStyle_ == value) return;
    borderStyle_ = value;
    RecreateWnd();
}

void TTreeView::SetIndent(int value) {
    if (indent_ == value) return;
    indent_ = value;
    // Unlike the style flags, the indent can be changed on a live window without recreating it.
    if (HandleAllocated()) SendMessageW(Handle(), TVM_SETINDENT, static_cast<WPARAM>(value), 0);
}

void TTreeView::SetSortType(TSortType value) {
    if (sortType_ == value) return;
    sortType_ = value;
    // Switching to stText sorts the whole tree at once. Switching away keeps the current order.
    if (value == stText) AlphaSort(true);
}

void TTreeView::ApplyColors() {
    if (!HandleAllocated()) return;
    SendMessageW(Handle(), TVM_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
    SendMessageW(Handle(), TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Font().Color())));
}

void TTreeView::ColorChanged() {
    ApplyColors();
    TWinControl::ColorChanged();
}

void TTreeView::FontChanged() {
    TWinControl::FontChanged();
    ApplyColors();
}

// --- image lists ---

void TTreeView::SetImages(TCustomImageList* images) { SetImageList(images_, images); }
void TTreeView::SetStateImages(TCustomImageList* images) { SetImageList(stateImages_, images); }

void TTreeView::SetImageList(TCustomImageList*& field, TCustomImageList* images) {
    // A list that changes size gets a new handle: the window takes it.
    if (LinkImageList(this, field, images, [this] { ApplyImageLists(); })) ApplyImageLists();
}

void TTreeView::ApplyImageLists() {
    if (!HandleAllocated()) return;
    SendMessageW(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL,
                 reinterpret_cast<LPARAM>(images_ ? images_->Handle() : nullptr));
    SendMessageW(Handle(), TVM_SETIMAGELIST, TVSIL_STATE,
                 reinterpret_cast<LPARAM>(stateImages_ ? stateImages_->Handle() : nullptr));
}

void TTreeView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != opRemove) return;
    // Both checks run: one list may serve as both.
    const bool first = ForgetImageList(component, images_);
    const bool second = ForgetImageList(component, stateImages_);
    if (first || second) ApplyImageLists();
}

// --- selection and position ---

void TTreeView::SetSelected(TTreeNode* node) {
    // Selecting the current node again does nothing.
    if (node == selected_) return;
    if (node && node->owner_ != nodes_.get()) throw Exception("The node belongs to another tree");
    // Without a window there are no notifications, so OnChanging and OnChange are called directly.
    if (!HandleAllocated()) {
        if (!CanChange(node)) return;
        selected_ = node;
        Change(node);
        return;
    }
    // The window asks (TVN_SELCHANGING) and reports (TVN_SELCHANGED); the
    // events fire there, as for a selection by the user.
    if (node) node->MakeVisible();
    // A null node clears the window's selection.
    SendMessageW(Handle(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node ? node->item_ : nullptr));
}

void TTreeView::SelectQuietly(TTreeNode* node) {
    // selected_ is set first. Under quiet_ the window's notifications neither ask OnChanging nor
    // fire OnChange.
    selected_ = node;
    if (!HandleAllocated()) return;
    ++quiet_;
    SendMessageW(Handle(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node ? node->item_ : nullptr));
    --quiet_;
}

TTreeNode* TTreeView::TopItem() const {
    // Without a window, the top item saved by DestroyWnd or SetTopItem is returned.
    if (!HandleAllocated()) return savedTopItem_;
    HWND window = const_cast<TTreeView*>(this)->Handle();
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(window, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
    return nodes_->GetNode(item);
}

void TTreeView::SetTopItem(TTreeNode* node) {
    if (!HandleAllocated()) {
        // Kept until CreateWnd scrolls to it.
        savedTopItem_ = node;
        return;
    }
    if (node && node->item_)
        SendMessageW(Handle(), TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(node->item_));
}

void TTreeView::BeginDeletion() {
    // Nested deletions record the selection only at the outermost call.
    if (deleting_++ == 0) selectedBeforeDeletion_ = selected_;
}

void TTreeView::EndDeletion() {
    if (--deleting_ > 0) return;
    // Fires once for the whole deletion. Deleting the selected node leaves selected_ null, so
    // OnChange receives null.
    if (selected_ != selectedBeforeDeletion_) Change(selected_);
    selectedBeforeDeletion_ = nullptr;
}

// --- expanding ---

void TTreeView::ExpandNode(TTreeNode* node, bool expand) {
    // Already in the requested state: no events.
    if (expand == node->expanded_) return;
    if (expand ? !CanExpand(node) : !CanCollapse(node)) return;
    // The expanding handler may have filled the node, or left it empty.
    if (expand && node->children_.empty()) return;
    node->expanded_ = expand;
    if (HandleAllocated() && node->item_) {
        // The previous value is saved and restored, so a nested ExpandNode from an event handler
        // leaves the outer one's marker intact. The window's notifications for this node are
        // ignored, because the events fire below.
        TTreeNode* const outer = expandingByCode_;
        expandingByCode_ = node;
        SendMessageW(Handle(), TVM_EXPAND, expand ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(node->item_));
        expandingByCode_ = outer;
    }
    if (expand)
        Expand(node);
    else
        Collapse(node);
}

void TTreeView::AlphaSort(bool recurse) { nodes_->SortChildren(nodes_->Root(), recurse); }

void TTreeView::FullExpand() {
    // Each top-level node expands with all its descendants.
    for (TTreeNode* node = nodes_->GetFirstNode(); node; node = node->GetNextSibling()) node->Expand(true);
}

void TTreeView::FullCollapse() {
    for (TTreeNode* node = nodes_->GetFirstNode(); node; node = node->GetNextSibling()) node->Collapse(true);
}

// --- hit testing and editing ---

THitTests TTreeView::GetHitTestInfoAt(int x, int y) {
    TVHITTESTINFO info{};
    info.pt = {x, y};
    // x and y are client coordinates of the tree.
    SendMessageW(Handle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
    return hitTestsFromFlags(info.flags);
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) {
    TVHITTESTINFO info{};
    info.pt = {x, y};
    const auto item =
        reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    return nodes_->GetNode(item);
}

HWND TTreeView::EditHandle() const {
    if (!HandleAllocated()) return nullptr;
    // The label editor's window; null when no label is being edited.
    return reinterpret_cast<HWND>(SendMessageW(const_cast<TTreeView*>(this)->Handle(), TVM_GETEDITCONTROL, 0, 0));
}

bool TTreeView::IsEditing() const { return EditHandle() != nullptr; }

void TTreeView::EndEditing(bool cancel) {
    if (!IsEditing()) return;
    // Wine's tree-view reports the typed text even when told to cancel.
    cancellingEdit_ = cancel;
    // The message is handled synchronously, so the flag is set only while HandleEndLabelEdit can
    // read it.
    SendMessageW(Handle(), TVM_ENDEDITLABELNOW, cancel, 0);
    cancellingEdit_ = false;
}

// --- what the notifications call ---

bool TTreeView::CanExpand(TTreeNode* node) {
    // allow starts out true, so without a handler the change goes ahead. The Can… methods return
    // what the handler leaves in allow.
    bool allow = true;
    fire(OnExpanding, this, node, allow);
    return allow;
}
void TTreeView::Expand(TTreeNode* node) { fire(OnExpanded, this, node); }
bool TTreeView::CanCollapse(TTreeNode* node) {
    bool allow = true;
    fire(OnCollapsing, this, node, allow);
    return allow;
}
void TTreeView::Collapse(TTreeNode* node) { fire(OnCollapsed, this, node); }
bool TTreeView::CanChange(TTreeNode* node) {
    bool allow = true;
    fire(OnChanging, this, node, allow);
    return allow;
}
void TTreeView::Change(TTreeNode* node) { fire(OnChange, this, node); }
bool TTreeView::CanEdit(TTreeNode* node) {
    bool allow = true;
    fire(OnEditing, this, node, allow);
    return allow;
}
void TTreeView::Edit(TTreeNode* node, std::string& text) { fire(OnEdited, this, node, text); }
void TTreeView::Delete(TTreeNode* node) { fire(OnDeletion, this, node); }
void TTreeView::GetImageIndex(TTreeNode* node) { fire(OnGetImageIndex, this, node); }
void TTreeView::GetSelectedIndex(TTreeNode* node) { fire(OnGetSelectedIndex, this, node); }

// --- messages ---

void TTreeView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    // rightClickPoint_ is recorded because NM_RCLICK does not carry the point of the click.
    pressedInside_ = false;
    // The drag the control core holds ready in automatic mode would wait
    // for a release it never sees; the window's TVN_BEGINDRAG starts it.
    if (button == mbLeft && DragMode() == dmAutomatic && DragControl::Active() && !Dragging())
        DragControl::Finish(false);
    if (button == mbRight) rightClickPoint_ = {x, y};
}

void TTreeView::WndProc(TMessage& message) {
    // WM_NOTIFY reflected back from the parent is handled completely here and never reaches the
    // base class.
    if (message.Msg == CN_BASE + WM_NOTIFY) {
        HandleNotify(message);
        return;
    }
    if (message.Msg == WM_PAINT && visibleOnShow_) {
        // Shown now, at the size it has on screen.
        TTreeNode* node = visibleOnShow_;
        visibleOnShow_ = nullptr;
        node->MakeVisible();
    }
    TWinControl::WndProc(message);
}

void TTreeView::HandleNotify(TMessage& message) {
    auto* header = reinterpret_cast<NMHDR*>(message.LParam);
    // While DestroyWnd runs, items have no nodes, so every notification is answered without
    // touching the model.
    if (windowGoing_) {
        message.Result = 0;
        return;
    }
    switch (header->code) {
    case TVN_GETDISPINFOW:
        HandleDispInfo(*reinterpret_cast<NMTVDISPINFOW*>(header));
        return;
    case TVN_ITEMEXPANDINGW:
        HandleExpanding(*reinterpret_cast<NMTREEVIEWW*>(header), message);
        return;
    case TVN_ITEMEXPANDEDW: {
        auto& info = *reinterpret_cast<NMTREEVIEWW*>(header);
        TTreeNode* node = nodeOf(info.itemNew);
        message.Result = 0;
        // When the change came from ExpandNode, the model and events were handled there.
        if (!node || node == expandingByCode_) return;
        const bool expanded = (info.action & TVE_EXPAND) != 0;
        // An expanded node that has no children is kept as not expanded in the model.
        node->expanded_ = expanded && !node->children_.empty();
        if (quiet_) return;
        if (expanded)
            Expand(node);
        else
            Collapse(node);
        return;
    }
    case TVN_SELCHANGINGW:
        HandleSelChanging(*reinterpret_cast<NMTREEVIEWW*>(header), message);
        return;
    case TVN_SELCHANGEDW:
        HandleSelChanged(*reinterpret_cast<NMTREEVIEWW*>(header));
        message.Result = 0;
        return;
    case TVN_BEGINLABELEDITW: {
        const TVITEMW& item = reinterpret_cast<NMTVDISPINFOW*>(header)->item;
        // The notification may not carry lParam, so the item handle is looked up instead.
        // Answering TRUE cancels the edit.
        TTreeNode* node = item.lParam ? nodeOf(item) : nodes_->GetNode(item.hItem);
        message.Result = (node && !readOnly_ && CanEdit(node)) ? FALSE : TRUE;
        return;
    }
    case TVN_ENDLABELEDITW:
        HandleEndLabelEdit(*reinterpret_cast<NMTVDISPINFOW*>(header), message);
        return;
    case TVN_DELETEITEMW:
        // The model deletes its nodes itself, before or after the window's items.
        message.Result = 0;
        return;
    case TVN_BEGINDRAGW:
        // Starts the automatic drag unless one is already running.
        if (DragMode() == dmAutomatic && !DragControl::Active()) BeginDrag(true);
        message.Result = 0;
        return;
    case NM_CLICK:
        Click();
        message.Result = 0;
        return;
    case NM_RCLICK: {
        if (rightClickSelect_)
            if (TTreeNode* node = GetNodeAt(rightClickPoint_.x, rightClickPoint_.y)) SetSelected(node);
        // Wine's tree-view doesn't follow a right click with WM_CONTEXTMENU
        // (Windows does unless this is answered nonzero): ask for the menu
        // here, at the point clicked, and answer nonzero.
        POINT screen = rightClickPoint_;
        ::ClientToScreen(Handle(), &screen);
        SendMessageW(Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Handle()),
                     MAKELPARAM(static_cast<short>(screen.x), static_cast<short>(screen.y)));
        message.Result = 1;
        return;
    }
    default:
        DefaultHandler(message);
        return;
    }
}

void TTreeView::HandleDispInfo(NMTVDISPINFOW& info) {
    TTreeNode* node = nodeOf(info.item);
    if (!node) return;
    // Copies at most cchTextMax characters, counting the terminator.
    if ((info.item.mask & TVIF_TEXT) && info.item.pszText && info.item.cchTextMax > 0)
        lstrcpynW(info.item.pszText, widen(node->text_).c_str(), info.item.cchTextMax);
    if (info.item.mask & TVIF_IMAGE) {
        // OnGetImageIndex runs before imageIndex_ is read, so a handler can set the image for each
        // request.
        GetImageIndex(node);
        info.item.iImage = node->imageIndex_;
    }
    if (info.item.mask & TVIF_SELECTEDIMAGE) {
        GetSelectedIndex(node);
        // A node without an image of its own for the selected state keeps
        // its normal image rather than losing its icon when selected.
        info.item.iSelectedImage = node->selectedIndex_ >= 0 ? node->selectedIndex_ : node->imageIndex_;
    }
}

void TTreeView::HandleExpanding(NMTREEVIEWW& info, TMessage& message) {
    message.Result = FALSE;
    TTreeNode* node = nodeOf(info.itemNew);
    // Notifications caused by the control itself pass through without asking, as does a state the
    // model already has.
    if (!node || quiet_ || node == expandingByCode_) return;
    const bool expand = (info.action & TVE_EXPAND) != 0;
    if (expand == node->expanded_) return;
    const bool allow = expand ? CanExpand(node) : CanCollapse(node);
    // TRUE stops the window from expanding or collapsing.
    message.Result = allow ? FALSE : TRUE;
}

void TTreeView::HandleSelChanging(NMTREEVIEWW& info, TMessage& message) {
    message.Result = FALSE;
    // During a rebuild or deletion, the change is allowed without asking OnChanging.
    if (quiet_ || deleting_) return;
    message.Result = CanChange(nodeOf(info.itemNew)) ? FALSE : TRUE;
}

void TTreeView::HandleSelChanged(NMTREEVIEWW& info) {
    TTreeNode* node = info.itemNew.hItem ? nodeOf(info.itemNew) : nullptr;
    // selected_ always follows the window, but during a deletion OnChange waits for EndDeletion.
    selected_ = node;
    if (quiet_ || deleting_) return;
    Change(node);
}

void TTreeView::HandleEndLabelEdit(NMTVDISPINFOW& info, TMessage& message) {
    // The model keeps the text; the window's item keeps asking for it.
    message.Result = FALSE;
    TTreeNode* node = nodeOf(info.item);
    if (!node) node = nodes_->GetNode(info.item.hItem);
    // A null pszText means the window cancelled the edit. cancellingEdit_ covers a cancel from
    // EndEditing.
    if (!node || !info.item.pszText || cancellingEdit_) return;  // cancelled
    std::string text = narrow(info.item.pszText);
    // OnEdited may change the text before it is stored. SetText then repaints the item and, in a
    // sorted tree, moves the node.
    Edit(node, text);
    node->SetText(text);
}

}  // namespace ui
