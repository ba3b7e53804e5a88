#pragma once
// The nodes of a tree view. The nodes are a C++ model (texts, images, marks,
// children, expanded state) that lives as long as the tree view; the
// tree-view window shows it while the window exists and is rebuilt from it
// whenever the window is re-created. Window items carry their node in lParam
// and ask for texts and images through callbacks, so the model is the only
// copy of them.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace ui {

class TTreeView;
class TTreeNodes;

class TTreeNode {
public:
    ~TTreeNode();
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    TTreeNodes* Owner() const { return owner_; }
    TTreeView* TreeView() const;
    // The window's item for this node, or null while the window doesn't exist.
    HTREEITEM ItemId() const { return item_; }

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    // Image list indexes; -1 shows no image. SelectedIndex is shown while the
    // node is selected, StateIndex from the state image list beside it.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int index);
    // Whether the node shows an expand button. Adding a child sets it;
    // deleting the last child clears it; a node may set it without children
    // to be filled when it is first expanded.
    bool HasChildren() const { return hasChildren_; }
    void SetHasChildren(bool value);
    void* Data() const { return data_; }
    void SetData(void* data) { data_ = data; }

    // --- position in the tree ---
    // The parent node; null for a top-level node.
    TTreeNode* Parent() const;
    int Count() const { return static_cast<int>(children_.size()); }
    TTreeNode* Item(int index) const;
    // The position among its siblings.
    int Index() const { return index_; }
    // 0 for top-level nodes, 1 for their children ...
    int Level() const;
    // The position in the whole tree, counted in tree order.
    int AbsoluteIndex() const;
    bool HasAsParent(const TTreeNode* ancestor) const;

    TTreeNode* GetFirstChild() const;
    TTreeNode* GetLastChild() const;
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // Tree order: a node, then its children (depth first), then its next sibling.
    TTreeNode* GetNext() const;
    TTreeNode* GetPrev() const;
    // Like GetNext/GetPrev, skipping the children of collapsed nodes.
    TTreeNode* GetNextVisible() const;
    TTreeNode* GetPrevVisible() const;
    // Whether every ancestor is expanded (the node has a row in the tree).
    bool IsVisible() const;

    // --- state ---
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool value);
    // Expanding asks the tree (OnExpanding, which may fill the children)
    // first; the node opens when it then has children.
    void Expand(bool recurse = false);
    void Collapse(bool recurse = false);
    bool Selected() const;
    void SetSelected(bool value);
    // Scrolls the node into view, expanding its ancestors.
    void MakeVisible();
    // The node's row, or only its label with textOnly, in the tree's client
    // coordinates; empty when the node has no row on the screen now.
    RECT DisplayRect(bool textOnly) const;
    // Starts editing the label in place; false when the tree refused.
    bool EditText();
    void EndEdit(bool cancel);

    // --- changes ---
    // Deletes the node and its children (the node object is freed).
    void Delete();
    void DeleteChildren();
    // Orders the children by text, as the platform compares captions.
    void AlphaSort(bool recurse = false);

private:
    friend class TTreeNodes;
    friend class TTreeView;
    explicit TTreeNode(TTreeNodes* owner) : owner_(owner) {}
    // The window item's fields that follow the model.
    void UpdateItem(UINT mask) const;

    TTreeNodes* owner_;
    TTreeNode* parent_ = nullptr;  // the invisible root node for top-level nodes
    std::vector<std::unique_ptr<TTreeNode>> children_;
    int index_ = 0;
    std::string text_;
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
    int stateIndex_ = -1;
    bool hasChildren_ = false;
    bool expanded_ = false;
    void* data_ = nullptr;
    HTREEITEM item_ = nullptr;
};

class TTreeNodes {
public:
    explicit TTreeNodes(TTreeView* owner);
    ~TTreeNodes();
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;

    TTreeView* Owner() const { return owner_; }
    // All nodes, at every level.
    int Count() const { return count_; }
    // The node at `index` in tree order.
    TTreeNode* Item(int index) const;
    TTreeNode* operator[](int index) const { return Item(index); }
    TTreeNode* GetFirstNode() const;
    // The node of a window item, or null.
    TTreeNode* GetNode(HTREEITEM item) const;

    // New nodes. With a sorted tree (SortType stText) a new node takes its
    // place among its siblings by text instead.
    // As last sibling of `sibling` (top level when null).
    TTreeNode* Add(TTreeNode* sibling, const std::string& text);
    TTreeNode* AddObject(TTreeNode* sibling, const std::string& text, void* data);
    // As first sibling of `sibling` (top level when null).
    TTreeNode* AddFirst(TTreeNode* sibling, const std::string& text);
    // As last / first child of `parent` (top level when null).
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
    TTreeNode* AddChildObject(TTreeNode* parent, const std::string& text, void* data);
    TTreeNode* AddChildFirst(TTreeNode* parent, const std::string& text);
    // Before `sibling` (at the end of the top level when null).
    TTreeNode* Insert(TTreeNode* sibling, const std::string& text);

    void Delete(TTreeNode* node);
    void Clear();

    // Holds back repainting while many nodes change; nests.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updateCount_ > 0; }

private:
    friend class TTreeNode;
    friend class TTreeView;
    TTreeNode* Root() { return &root_; }
    // Puts a new node under `parent` at `position` (or its sorted place).
    TTreeNode* InsertNode(TTreeNode* parent, size_t position, const std::string& text, void* data);
    void Renumber(TTreeNode* parent, size_t from);
    void SortChildren(TTreeNode* parent, bool recurse);
    // Window mirroring, each a no-op while the window doesn't exist.
    HWND Window() const;
    void InsertItem(TTreeNode* node) const;
    void InsertSubtree(TTreeNode* node) const;
    void RestoreExpanded(TTreeNode* node) const;
    void ForgetItems(TTreeNode* node);
    void SortItems(TTreeNode* parent) const;
    // Tells the tree about every node of a subtree going, children first.
    void NotifyDeletion(TTreeNode* node);

    TTreeView* owner_;
    TTreeNode root_;
    int count_ = 0;
    int updateCount_ = 0;
};

}  // namespace ui
