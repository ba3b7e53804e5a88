/*
 * Keeps a tree's nodes as an owned C++ hierarchy and mirrors each change into the tree-view window
 * when one exists. TTreeNodes owns an invisible root whose children are the top-level nodes; each
 * node owns its children through unique_ptr and keeps its slot number in index_, which Renumber
 * restores after every insert, delete and sort. Navigation reads only parent_, index_ and
 * children_, so it works with or without a window. Changes go to the model first and then to the
 * window: InsertNode places the node in its vector before InsertItem creates its item, and Delete
 * tells the tree view about each node before the vector frees it.
 */
#include "ui/stdctrls/tree_nodes.h"

#include <algorithm>
#include <cstring>

#include "ui/core/object.h"
#include "ui/stdctrls/list_view_sort.h"
#include "ui/stdctrls/tree_view.h"

namespace ui {

namespace {

// Counts the node and all its descendants, recursively. For a node with two children, one of which
// has a child of its own, the result is 1 + 1 + (1 + 1) = 4.
int subtreeSize(const TTreeNode* node) {
    int size = 1;
    for (int i = 0; i < node->Count(); ++i) size += subtreeSize(node->Item(i));
    return size;
}

// The window sorts a parent's items by the positions the model gave them.
int CALLBACK compareByPosition(LPARAM a, LPARAM b, LPARAM) {
    // The lParam values are the node pointers that InsertItem stored in each item. Because
    // SortChildren renumbers before it calls SortItems, the difference of the indexes puts the
    // window's items in the model's new order.
    return reinterpret_cast<TTreeNode*>(a)->Index() - reinterpret_cast<TTreeNode*>(b)->Index();
}

}  // namespace

// --- TTreeNode ---

TTreeNode::~TTreeNode() = default;

TTreeView* TTreeNode::TreeView() const { return owner_->Owner(); }

// Top-level nodes have the root as parent_, and the root is hidden from callers here. Code in this
// file that must reach the root reads parent_ directly.
TTreeNode* TTreeNode::Parent() const { return parent_ == &owner_->root_ ? nullptr : parent_; }

TTreeNode* TTreeNode::Item(int index) const {
    // Range-checked: an index below 0 or at Count() or beyond throws an Exception instead of
    // reading past the vector.
    if (index < 0 || index >= Count()) throw Exception(Format("Tree node index out of range (%d)", index));
    return children_[static_cast<size_t>(index)].get();
}

int TTreeNode::Level() const {
    int level = 0;
    // Parent() returns null at the top level, so a top-level node gets 0 and each of its children
    // gets 1.
    for (const TTreeNode* p = Parent(); p; p = p->Parent()) ++level;
    return level;
}

int TTreeNode::AbsoluteIndex() const {
    int index = 0;
    // Counts steps back along GetPrev until it returns null, so the cost grows with the index. The
    // first top-level node gives 0 because it has no previous sibling and Parent() is null.
    for (const TTreeNode* n = GetPrev(); n; n = n->GetPrev()) ++index;
    return index;
}

// Only ancestors count: the node itself is not its own parent, and a null ancestor gives false.
bool TTreeNode::HasAsParent(const TTreeNode* ancestor) const {
    if (!ancestor) return false;
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (p == ancestor) return true;
    return false;
}

TTreeNode* TTreeNode::GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
TTreeNode* TTreeNode::GetLastChild() const { return children_.empty() ? nullptr : children_.back().get(); }

TTreeNode* TTreeNode::GetNextSibling() const {
    // Top-level nodes point at the root here, so sibling steps work at the top level as well.
    const auto& siblings = parent_->children_;
    const size_t next = static_cast<size_t>(index_) + 1;
    return next < siblings.size() ? siblings[next].get() : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    return index_ > 0 ? parent_->children_[static_cast<size_t>(index_) - 1].get() : nullptr;
}

TTreeNode* TTreeNode::GetNext() const {
    // Pre-order. If there are no children, it climbs until some node on the path has a next
    // sibling. With A holding A1 and A2, followed by B, GetNext(A2) climbs to A and returns B. The
    // climb stops at the root, so the last node gives null.
    if (!children_.empty()) return children_.front().get();
    for (const TTreeNode* n = this; n && n != &owner_->root_; n = n->parent_)
        if (TTreeNode* sibling = n->GetNextSibling()) return sibling;
    return nullptr;
}

TTreeNode* TTreeNode::GetPrev() const {
    // Undoes GetNext: it goes to the deepest last descendant of the previous sibling, or to the
    // parent when there is no previous sibling. With the tree above, GetPrev(B) returns A2.
    TTreeNode* node = GetPrevSibling();
    if (!node) return Parent();
    while (!node->children_.empty()) node = node->children_.back().get();
    return node;
}

TTreeNode* TTreeNode::GetNextVisible() const {
    // A node under a collapsed ancestor has no row, so it has no next row either. Otherwise this
    // works like GetNext, but it only descends into expanded children.
    if (!IsVisible()) return nullptr;
    if (expanded_ && !children_.empty()) return children_.front().get();
    for (const TTreeNode* n = this; n && n != &owner_->root_; n = n->parent_)
        if (TTreeNode* sibling = n->GetNextSibling()) return sibling;
    return nullptr;
}

TTreeNode* TTreeNode::GetPrevVisible() const {
    if (!IsVisible()) return nullptr;
    TTreeNode* node = GetPrevSibling();
    if (!node) return Parent();
    while (node->expanded_ && !node->children_.empty()) node = node->children_.back().get();
    return node;
}

bool TTreeNode::IsVisible() const {
    // Reads only the model's expanded_ flags, not the window. Top-level nodes are always visible.
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (!p->expanded_) return false;
    return true;
}

void TTreeNode::UpdateItem(UINT mask) const {
    // Without an item or a window there is nothing to update. The model keeps the values, and
    // InsertItem sends them when the item is created.
    if (!item_ || !owner_->Window()) return;
    TVITEMW item{};
    // Every field is filled, but the window reads only those selected by the mask. TVIF_HANDLE
    // makes it look up hItem.
    item.mask = mask | TVIF_HANDLE;
    item.hItem = item_;
    // Texts and images stay callbacks; setting them again makes the window
    // ask anew and repaint the row.
    item.pszText = LPSTR_TEXTCALLBACKW;
    item.iImage = I_IMAGECALLBACK;
    item.iSelectedImage = I_IMAGECALLBACK;
    item.cChildren = hasChildren_ ? 1 : 0;
    item.stateMask = TVIS_STATEIMAGEMASK;
    // A state index of -1 becomes state image 0, which draws no state image.
    item.state = INDEXTOSTATEIMAGEMASK(stateIndex_ >= 0 ? stateIndex_ : 0);
    SendMessageW(owner_->Window(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void TTreeNode::SetText(const std::string& text) {
    if (text_ == text) return;
    text_ = text;
    UpdateItem(TVIF_TEXT);
    // In a text-sorted tree, the node's siblings are sorted again (not recursively), so the
    // renamed node moves to its new place. parent_ may be the root.
    if (TreeView()->SortType() == stText) owner_->SortChildren(parent_, false);
}

void TTreeNode::SetImageIndex(int index) {
    if (imageIndex_ == index) return;
    imageIndex_ = index;
    UpdateItem(TVIF_IMAGE);
}

void TTreeNode::SetSelectedIndex(int index) {
    if (selectedIndex_ == index) return;
    selectedIndex_ = index;
    UpdateItem(TVIF_SELECTEDIMAGE);
}

void TTreeNode::SetStateIndex(int index) {
    if (stateIndex_ == index) return;
    stateIndex_ = index;
    UpdateItem(TVIF_STATE);
}

void TTreeNode::SetHasChildren(bool value) {
    if (hasChildren_ == value) return;
    hasChildren_ = value;
    UpdateItem(TVIF_CHILDREN);
}

void TTreeNode::SetExpanded(bool value) {
    // Not recursive: only this node changes.
    if (value)
        Expand(false);
    else
        Collapse(false);
}

void TTreeNode::Expand(bool recurse) {
    // The tree view decides here: OnExpanding may refuse, or leave the node without children, and
    // then it stays closed. Recursion goes into the children either way.
    TreeView()->ExpandNode(this, true);
    if (!recurse) return;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
    // Children are collapsed first, deepest first, and this node last.
    if (recurse)
        for (auto& child : children_) child->Collapse(true);
    TreeView()->ExpandNode(this, false);
}

bool TTreeNode::Selected() const { return TreeView()->Selected() == this; }

void TTreeNode::SetSelected(bool value) {
    // Clearing only takes effect when this node is the selection; on any other node,
    // SetSelected(false) changes nothing.
    if (value)
        TreeView()->SetSelected(this);
    else if (Selected())
        TreeView()->SetSelected(nullptr);
}

void TTreeNode::MakeVisible() {
    // Expands the nearest ancestor first and moves outward. Each Expand asks OnExpanding, so an
    // ancestor can stay closed.
    for (TTreeNode* p = Parent(); p; p = p->Parent())
        if (!p->expanded_) p->Expand(false);
    HWND window = owner_->Window();
    if (item_ && window) SendMessageW(window, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item_));
    // Off screen, the tree may not have the size it will show with yet (or
    // no window at all): its first paint scrolls the node into view again.
    TreeView()->visibleOnShow_ = window && IsWindowVisible(window) ? nullptr : this;
}

RECT TTreeNode::DisplayRect(bool textOnly) const {
    RECT rect{};
    if (!item_ || !owner_->Window()) return rect;
    // TVM_GETITEMRECT takes the item in the rectangle it fills.
    static_assert(sizeof(RECT) >= sizeof(HTREEITEM));
    std::memcpy(&rect, &item_, sizeof(item_));
    // A zero result means the item has no row on screen (scrolled away or under a collapsed node).
    // The function then returns an empty RECT instead of the handle bytes still in rect.
    if (!SendMessageW(owner_->Window(), TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&rect))) return RECT{};
    return rect;
}

bool TTreeNode::EditText() {
    HWND window = owner_->Owner()->Handle();
    if (!item_) return false;
    SetFocus(window);
    // Focus moves to the tree first. TVM_EDITLABELW returns the edit control, or zero when
    // TVN_BEGINLABELEDIT refused (read-only or OnEditing), which gives false.
    return SendMessageW(window, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item_)) != 0;
}

void TTreeNode::EndEdit(bool cancel) { TreeView()->EndEditing(cancel); }

// Frees this node: the caller must not touch it afterwards.
void TTreeNode::Delete() { owner_->Delete(this); }

void TTreeNode::DeleteChildren() {
    // Deleting from the back means no remaining child changes index. The update bracket holds back
    // repainting until the last child is gone, and that last deletion clears hasChildren_ and
    // expanded_.
    if (children_.empty()) return;
    owner_->BeginUpdate();
    while (!children_.empty()) owner_->Delete(children_.back().get());
    owner_->EndUpdate();
}

void TTreeNode::AlphaSort(bool recurse) { owner_->SortChildren(this, recurse); }

// --- TTreeNodes ---

TTreeNodes::TTreeNodes(TTreeView* owner) : owner_(owner), root_(this) { root_.item_ = TVI_ROOT; }

TTreeNodes::~TTreeNodes() = default;

// Null until the handle exists, so model calls never create the window.
HWND TTreeNodes::Window() const { return owner_->HandleAllocated() ? owner_->Handle() : nullptr; }

TTreeNode* TTreeNodes::GetFirstNode() const { return root_.GetFirstChild(); }

TTreeNode* TTreeNodes::Item(int index) const {
    // Walks GetNext from the first node, so the cost is linear. The count_ check means the walk
    // never runs off the end: with A, A1, A2, B, Item(2) is A2.
    if (index < 0 || index >= count_) throw Exception(Format("Tree node index out of range (%d)", index));
    TTreeNode* node = GetFirstNode();
    while (index-- > 0) node = node->GetNext();
    return node;
}

TTreeNode* TTreeNodes::GetNode(HTREEITEM item) const {
    if (!item || !Window()) return nullptr;
    TVITEMW info{};
    info.mask = TVIF_HANDLE | TVIF_PARAM;
    info.hItem = item;
    // The item's lParam is its node pointer. Failure or no window gives null.
    if (!SendMessageW(Window(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info))) return nullptr;
    return reinterpret_cast<TTreeNode*>(info.lParam);
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) { return AddObject(sibling, text, nullptr); }

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const std::string& text, void* data) {
    // A null sibling means the top level. The node is appended at the end of the sibling's parent.
    TTreeNode* parent = sibling ? sibling->parent_ : &root_;
    return InsertNode(parent, parent->children_.size(), text, data);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const std::string& text) {
    return InsertNode(sibling ? sibling->parent_ : &root_, 0, text, nullptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
    return AddChildObject(parent, text, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text, void* data) {
    TTreeNode* p = parent ? parent : &root_;
    return InsertNode(p, p->children_.size(), text, data);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const std::string& text) {
    return InsertNode(parent ? parent : &root_, 0, text, nullptr);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const std::string& text) {
    if (!sibling) return InsertNode(&root_, root_.children_.size(), text, nullptr);
    // The sibling's own index as the position puts the new node just before it and moves the
    // sibling one slot on.
    return InsertNode(sibling->parent_, static_cast<size_t>(sibling->index_), text, nullptr);
}

TTreeNode* TTreeNodes::InsertNode(TTreeNode* parent, size_t position, const std::string& text, void* data) {
    // Nodes from another TTreeNodes are rejected, so parent_ and owner_ always stay within one
    // tree.
    if (parent->owner_ != this) throw Exception("The node belongs to another tree");
    auto& siblings = parent->children_;
    // In a sorted tree the computed place replaces the position the caller asked for. With
    // siblings "a", "b", "b", "c", a new "b" goes to position 3.
    if (owner_->SortType() == stText) {
        // After the siblings that sort equal, so equal texts keep their order.
        auto at = std::upper_bound(siblings.begin(), siblings.end(), text,
                                   [](const std::string& t, const std::unique_ptr<TTreeNode>& n) {
                                       return CompareCaptions(t, n->text_) < 0;
                                   });
        position = static_cast<size_t>(at - siblings.begin());
    }
    // Positions past the end are clamped: 10 with 3 siblings becomes 3.
    position = std::min(position, siblings.size());
    auto created = std::unique_ptr<TTreeNode>(new TTreeNode(this));
    TTreeNode* node = created.get();
    node->parent_ = parent;
    node->text_ = text;
    node->data_ = data;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), std::move(created));
    // InsertItem finds the previous sibling through index_, so the vector must hold the node and
    // be renumbered before the window item is made.
    Renumber(parent, position);
    ++count_;
    InsertItem(node);
    // The root is not a row and has no button. A real parent gets its expand button as soon as it
    // has a child.
    if (parent != &root_) parent->SetHasChildren(true);
    return node;
}

void TTreeNodes::Renumber(TTreeNode* parent, size_t from) {
    // Slots before `from` did not move, so only the ones from there on are renumbered.
    for (size_t i = from; i < parent->children_.size(); ++i) parent->children_[i]->index_ = static_cast<int>(i);
}

void TTreeNodes::Delete(TTreeNode* node) {
    // Null, foreign and root nodes are ignored. BeginDeletion records the selection so that
    // EndDeletion fires OnChange at most once, whatever the window reports on the way.
    if (!node || node->owner_ != this || node == &root_) return;
    owner_->BeginDeletion();
    try {
        // OnDeletion runs for the whole subtree while the nodes are still intact. On an exception
        // the deletion counter is rebalanced and the node stays in place.
        NotifyDeletion(node);
        if (node->item_ && Window()) SendMessageW(Window(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node->item_));
    } catch (...) {
        owner_->EndDeletion();
        throw;
    }
    // The erase below frees the whole subtree, so the view's pointers into it are cleared first.
    if (owner_->selected_ == node || (owner_->selected_ && owner_->selected_->HasAsParent(node)))
        owner_->selected_ = nullptr;
    if (owner_->savedTopItem_ == node || (owner_->savedTopItem_ && owner_->savedTopItem_->HasAsParent(node)))
        owner_->savedTopItem_ = nullptr;
    if (owner_->visibleOnShow_ == node || (owner_->visibleOnShow_ && owner_->visibleOnShow_->HasAsParent(node)))
        owner_->visibleOnShow_ = nullptr;
    TTreeNode* parent = node->parent_;
    const size_t position = static_cast<size_t>(node->index_);
    // Counted before the erase, which frees the subtree.
    count_ -= subtreeSize(node);
    parent->children_.erase(parent->children_.begin() + static_cast<std::ptrdiff_t>(position));
    Renumber(parent, position);
    // A parent left empty loses its button and its expanded flag directly, without any events.
    if (parent != &root_ && parent->children_.empty()) {
        parent->expanded_ = false;
        parent->SetHasChildren(false);
    }
    owner_->EndDeletion();
}

void TTreeNodes::Clear() {
    // Works like Delete, but for every top-level node at once. TVI_ROOT removes all items from the
    // window in one message.
    if (root_.children_.empty()) return;
    owner_->BeginDeletion();
    BeginUpdate();
    try {
        for (auto& node : root_.children_) NotifyDeletion(node.get());
        if (Window()) SendMessageW(Window(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    } catch (...) {
        EndUpdate();
        owner_->EndDeletion();
        throw;
    }
    owner_->selected_ = nullptr;
    owner_->savedTopItem_ = nullptr;
    owner_->visibleOnShow_ = nullptr;
    root_.children_.clear();
    count_ = 0;
    EndUpdate();
    owner_->EndDeletion();
}

void TTreeNodes::NotifyDeletion(TTreeNode* node) {
    // Children come first, so a child's OnDeletion always fires before its parent's.
    for (auto& child : node->children_) NotifyDeletion(child.get());
    owner_->Delete(node);
}

void TTreeNodes::BeginUpdate() {
    // The count goes up even without a window. Only the outermost call turns redrawing off.
    if (updateCount_++ == 0 && Window()) SendMessageW(Window(), WM_SETREDRAW, FALSE, 0);
}

void TTreeNodes::EndUpdate() {
    // An extra EndUpdate at count 0 is ignored. The call that brings the count to 0 turns
    // redrawing back on and invalidates the whole client area.
    if (updateCount_ == 0 || --updateCount_ > 0) return;
    if (HWND window = Window()) {
        SendMessageW(window, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window, nullptr, TRUE);
    }
}

void TTreeNodes::SortChildren(TTreeNode* parent, bool recurse) {
    auto& children = parent->children_;
    // stable_sort keeps nodes with equal texts in their previous order.
    std::stable_sort(children.begin(), children.end(),
                     [](const std::unique_ptr<TTreeNode>& a, const std::unique_ptr<TTreeNode>& b) {
                         return CompareCaptions(a->text_, b->text_) < 0;
                     });
    // Indexes are renumbered before SortItems, because the window's comparison reads them.
    Renumber(parent, 0);
    SortItems(parent);
    if (recurse)
        for (auto& child : children) SortChildren(child.get(), true);
}

// --- the window's items ---

void TTreeNodes::InsertItem(TTreeNode* node) const {
    HWND window = Window();
    // Items are created only under a parent that already has one. The root always has TVI_ROOT.
    if (!window || !node->parent_->item_) return;
    TTreeNode* previous = node->GetPrevSibling();
    TVINSERTSTRUCTW insert{};
    insert.hParent = node->parent_->item_;
    // The previous sibling's item must already exist. InsertSubtree and InsertNode both keep that
    // true.
    insert.hInsertAfter = previous ? previous->item_ : TVI_FIRST;
    TVITEMW& item = insert.item;
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN | TVIF_STATE;
    item.pszText = LPSTR_TEXTCALLBACKW;
    item.iImage = I_IMAGECALLBACK;
    item.iSelectedImage = I_IMAGECALLBACK;
    item.cChildren = node->hasChildren_ ? 1 : 0;
    // The node pointer stored here is what nodeOf and GetNode read back.
    item.lParam = reinterpret_cast<LPARAM>(node);
    item.stateMask = TVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(node->stateIndex_ >= 0 ? node->stateIndex_ : 0);
    node->item_ =
        reinterpret_cast<HTREEITEM>(SendMessageW(window, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    // A refused insert throws an Exception and leaves item_ null.
    if (!node->item_) throw Exception("Cannot add a node to the tree view");
}

void TTreeNodes::InsertSubtree(TTreeNode* node) const {
    // Parents go before their children, and siblings in order, so every hInsertAfter names an
    // existing item.
    InsertItem(node);
    for (auto& child : node->children_) InsertSubtree(child.get());
}

void TTreeNodes::RestoreExpanded(TTreeNode* node) const {
    // Replays the model's expanded flags on a rebuilt window. The root's expanded_ is never set,
    // so the walk only descends past it.
    if (node->expanded_ && node->item_)
        SendMessageW(Window(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node->item_));
    for (auto& child : node->children_) RestoreExpanded(child.get());
}

void TTreeNodes::ForgetItems(TTreeNode* node) {
    // The root keeps TVI_ROOT, which is the same for every window.
    if (node != &root_) node->item_ = nullptr;
    for (auto& child : node->children_) ForgetItems(child.get());
}

void TTreeNodes::SortItems(TTreeNode* parent) const {
    HWND window = Window();
    // Only reorders the window's items. The model has already been sorted and renumbered.
    if (!window || !parent->item_ || parent->children_.empty()) return;
    TVSORTCB sort{};
    sort.hParent = parent->item_;
    sort.lpfnCompare = compareByPosition;
    SendMessageW(window, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

}  // namespace ui
