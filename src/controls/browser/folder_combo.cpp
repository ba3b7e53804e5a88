#include "controls/browser/folder_combo.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "controls/browser/component_link.h"
#include "controls/browser/drop_button.h"
#include "controls/browser/file_list_view.h"
#include "controls/browser/folder_tree_view.h"
#include "controls/browser/shell_change_watch.h"
#include "controls/browser/shell_paths.h"
#include "ui/controls/window_update_lock.h"
#include "ui/forms/application.h"

namespace vorn {

namespace {

// Space the icon takes at the left of the text, and where it is drawn.
constexpr int kIconRoom = 23;
constexpr int kIconLeft = 5;

// The folder itself when it exists, else its nearest parent that does;
// "My Computer" when none does (the drive went too).
std::string ExistingFolderOrParent(std::string path) {
    while (!path.empty() && !IsMyComputer(path) && !FolderExists(path)) {
        const std::string trimmed = DelSlash(path);
        const size_t slash = trimmed.find_last_of('\\');
        path = slash == std::string::npos ? std::string() : trimmed.substr(0, slash + 1);
    }
    return path.empty() ? kMyComputer : path;
}

}  // namespace

TFolderCombo::TFolderCombo(ui::TComponent* owner) : ui::TCustomEdit(owner) {
    SetBounds(0, 0, 216, 21);
    SetTabOrder(0);
    SetReadOnly(true);
    SetShowHint(true);
    SetCursor(ui::crArrow);
    btn_ = ui::Create<TDropButton>(this);
    btn_->SetParent(this);
    btn_->OnClick = [this](ui::TObject*) { DropDown(); };
    tree_ = ui::Create<TFolderTreeView>(this, this);
    shellWatch_ = std::make_unique<ShellChangeWatch>(ShellChangeWatch::kFolderAndDriveEventsWithoutMedia,
                                                     [this] { ShellChanged(); });
}

TFolderCombo::~TFolderCombo() {
    shellWatch_.reset();
    SetFileList(nullptr);
}

void TFolderCombo::CreateParams(ui::TCreateParams& params) {
    ui::TCustomEdit::CreateParams(params);
    // Multi-line only so that the text can be given its own rectangle
    // (EM_SETRECTNP); it stays one line.
    params.style |= ES_MULTILINE | WS_CLIPCHILDREN;
}

void TFolderCombo::CreateWnd() {
    ui::TCustomEdit::CreateWnd();
    PlaceButton();
    if (!tree_->RootNode()) tree_->Reload();
    SetExpandRoot(true);
    if (!tree_->Selected() && tree_->RootNode()) {
        tree_->SetSelected(tree_->RootNode());
        ShowSelectedNode();
        selectedPath_ = kMyComputer;
        tree_->SetCurrentPath(kMyComputer);
    } else {
        PlaceTextArea();
    }
    if (ui::Application) {
        ui::Application->SetHintColor(ui::clInfoBk);
        ui::Application->SetHintPause(500);
        ui::Application->SetHintShortPause(25);
        ui::Application->SetHintHidePause(10000);
    }
}

void TFolderCombo::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TCustomEdit::Notification(component, operation);
    if (operation != ui::opRemove) return;
    if (component == fileList_) fileList_ = nullptr;
    if (component == btn_) btn_ = nullptr;
    if (component == tree_) tree_ = nullptr;
}

// --- links ---

void TFolderCombo::LinkList(TFileListView* list) { RepointLink(this, fileList_, list); }

void TFolderCombo::SetFileList(TFileListView* list) {
    if (fileList_ == list) return;
    TFileListView* previous = fileList_;
    LinkList(list);
    if (previous && previous->DirTreeCombo() == this) previous->LinkCombo(nullptr);
    if (!list) return;
    list->LinkCombo(this);
    if (!selectedPath_.empty()) {
        list->SetDirectory(selectedPath_);
        list->Refresh();
    }
}

// --- properties ---

void TFolderCombo::SetExpandRoot(bool value) {
    expandRoot_ = value;
    if (value && tree_ && tree_->RootNode()) tree_->RootNode()->Expand(false);
}

bool TFolderCombo::HideSelection() const { return tree_->HideSelection(); }
void TFolderCombo::SetHideSelection(bool value) { tree_->SetHideSelection(value); }
ui::TBitmap& TFolderCombo::Glyph() { return btn_->Glyph(); }
void TFolderCombo::SetGlyph(const ui::TBitmap& glyph) { btn_->SetGlyph(glyph); }

// --- the field ---

void TFolderCombo::PlaceButton() {
    if (!btn_ || !HandleAllocated()) return;
    const RECT client = ClientRect();
    btn_->SetBounds(client.right - btn_->Width(), 0, btn_->Width(), client.bottom);
}

void TFolderCombo::PlaceTextArea() {
    if (!HandleAllocated()) return;
    const RECT client = ClientRect();
    const int right = client.right - (btn_ ? btn_->Width() : 0) - 2;
    RECT text{iconIndex_ >= 0 ? kIconRoom : 0, 0, right, client.bottom + 1};
    SendMessageW(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&text));
    Invalidate();
}

void TFolderCombo::SetIconIndex(int index) {
    const HIMAGELIST images = SystemImageList(true);
    if (index >= ImageList_GetImageCount(images)) index = -1;
    if (index < 0) index = -1;
    if (iconIndex_ == index) return;
    iconIndex_ = index;
    PlaceTextArea();
}

void TFolderCombo::PaintIcon(HDC dc) {
    if (iconIndex_ < 0 || !HandleAllocated()) return;
    const bool own = dc == nullptr;
    if (own) dc = GetDC(Handle());
    ImageList_Draw(SystemImageList(true), iconIndex_, dc, kIconLeft, ClientHeight() / 2 - 8, ILD_TRANSPARENT);
    if (own) ReleaseDC(Handle(), dc);
}

void TFolderCombo::ShowSelectedNode() {
    ui::TTreeNode* node = tree_ ? tree_->Selected() : nullptr;
    if (!node) return;
    tree_->FetchIcons(node);
    SetIconIndex(node->ImageIndex());
    SetText(node->Text());
    Invalidate();
}

void TFolderCombo::ShowComputer() {
    ui::TTreeNode* node = tree_->Selected();
    if (node && node->Expanded()) node->Collapse(false);
    if (ui::TTreeNode* root = tree_->RootNode()) {
        tree_->SetSelected(root);
        tree_->FetchIcons(root);
        SetIconIndex(root->ImageIndex());
    }
    SetText(kMyComputer);
    selectedPath_ = kMyComputer;
    tree_->SetCurrentPath(kMyComputer);
}

// --- the folder shown ---

void TFolderCombo::SetSelectedPath(const std::string& path) {
    if (!SameText(path, selectedPath_)) selectedPath_ = path;
    if (fileList_) fileList_->SetDirectory(path);
}

void TFolderCombo::OpenPath(const std::string& path) {
    if (path.size() <= 1 || !FolderExists(path)) return;
    const std::string folder = AddSlash(path);
    tree_->Locate(folder);
    tree_->SetCurrentPath(folder);
    ShowSelectedNode();
    if (!SameText(folder, selectedPath_)) selectedPath_ = folder;
    ui::fire(OnPathChange, this, folder);
}

void TFolderCombo::Refresh() { tree_->Reload(); }

void TFolderCombo::ShellChanged() {
    // Locked rather than only held from repainting: the rebuild moves the
    // selection and the field's text, which would flicker.
    ui::WindowUpdateLock lock(HandleAllocated() ? Handle() : nullptr);
    Refresh();
    if (tree_->RootNode() && !tree_->RootNode()->Expanded()) tree_->RootNode()->Expand(false);
    if (selectedPath_.empty()) return;
    // The folder shown may be the one removed: the nearest folder still there
    // takes its place, rather than a field and a list naming what is gone.
    const std::string path = ExistingFolderOrParent(selectedPath_);
    if (IsMyComputer(path))
        ShowComputer();
    else
        OpenPath(path);
    if (fileList_) {
        fileList_->SetDirectory(path);
        fileList_->Refresh();
    }
}

// --- the drop-down ---

bool TFolderCombo::DroppedDown() const { return tree_ && tree_->IsOpen(); }

void TFolderCombo::DropDown() {
    // Asked before the focus moves: the focus leaving the tree may close it.
    const bool open = tree_->IsOpen();
    if (CanFocus()) SetFocus();
    // Below the combo, or above it when the screen ends before the tree would.
    RECT outer{};
    GetWindowRect(Handle(), &outer);
    POINT corner{outer.left, outer.bottom};
    HMONITOR monitor = MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    if (corner.y + treeHeight_ > info.rcMonitor.bottom) corner.y = outer.top - treeHeight_;
    if (open) {
        CloseUp();
        return;
    }
    // The hint of the field would cover the tree.
    SetShowHint(false);
    if (ui::Application) ui::Application->CancelHint();
    tree_->Open({corner.x, corner.y, outer.right, corner.y + treeHeight_});
}

void TFolderCombo::CloseUp(bool refocus) {
    if (!tree_ || !tree_->IsOpen()) return;
    if (refocus && CanFocus()) SetFocus();
    tree_->Close();
    // Closed without a pick (Esc, a click outside): the selection the mouse
    // or the keys moved goes back to the folder shown, so that a later Enter
    // or drop-down starts from there.
    if (!SameText(tree_->SelectedNodePath(), tree_->CurrentPath())) tree_->Locate(tree_->CurrentPath());
}

void TFolderCombo::PickSelected(ui::TObject* sender) {
    // A drive without a disk isn't taken: the tree went back to the folder
    // shown, and nothing changes.
    if (tree_->TakeSelection()) {
        const std::string path = tree_->CurrentPath();
        SetSelectedPath(path);
        ui::fire(OnPathChange, sender, path);
    }
    CloseUp();
    ShowSelectedNode();
}

// --- keys ---

void TFolderCombo::MoveSelection(WORD key) {
    ui::TTreeNode* root = tree_->RootNode();
    if (!root) return;
    ui::TTreeNode* node = tree_->Selected();
    if (!node) {
        tree_->SetSelected(root);
        root->Expand(false);
        node = root;
    }
    switch (key) {
        case VK_RIGHT:
            node->Expand(false);
            break;
        case VK_LEFT: {
            if (node->Expanded()) node->Collapse(false);
            ui::TTreeNode* previous = node->GetPrevVisible();
            if (node != root && node->GetPrevSibling() != root && previous && previous != root)
                tree_->SetSelected(previous);
            break;
        }
        case VK_DOWN: {
            ui::TTreeNode* next = node->Expanded() ? node->GetNext() : node->GetNextVisible();
            if (next) tree_->SetSelected(next);
            break;
        }
        case VK_UP:
            if (node != root) {
                if (ui::TTreeNode* previous = node->GetPrevVisible()) tree_->SetSelected(previous);
            }
            break;
        default:
            break;
    }
    if (tree_->Selected()) tree_->Selected()->MakeVisible();
}

void TFolderCombo::KeyDown(WORD& key, ui::TShiftState shift) {
    ui::TCustomEdit::KeyDown(key, shift);
    switch (key) {
        case VK_RETURN:
            PickSelected(this);
            break;
        case VK_ESCAPE:
            CloseUp();
            break;
        case VK_DOWN:
            if (!DroppedDown()) {
                DropDown();
                break;
            }
            MoveSelection(key);
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
            MoveSelection(key);
            break;
        case VK_F4:
            DropDown();
            break;
        case VK_F5:
            Refresh();
            OpenPath(selectedPath_);
            if (fileList_) fileList_->Refresh();
            break;
        default:
            break;
    }
}

// --- the mouse and the window ---

void TFolderCombo::MouseEnter() {
    ui::TCustomEdit::MouseEnter();
    if (DroppedDown()) {
        SetShowHint(false);
        return;
    }
    const bool selected = tree_ && tree_->Selected();
    SetHint(selected ? "SelectedPath =\r" + selectedPath_ : "Selected = nil");
    SetShowHint(true);
    if (ui::Application) ui::Application->SetShowHint(true);
}

void TFolderCombo::MouseLeave() {
    ui::TCustomEdit::MouseLeave();
    SetShowHint(false);
}

void TFolderCombo::WndProc(ui::TMessage& message) {
    switch (message.Msg) {
        case WM_MOUSEWHEEL:
            // The wheel moves the drop-down's selection as the arrow keys do.
            SendMessageW(Handle(), WM_KEYDOWN, GET_WHEEL_DELTA_WPARAM(message.WParam) <= 0 ? VK_DOWN : VK_UP, 1);
            message.Result = 0;
            return;
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU:
            // No context menu (the edit control's own would offer to paste).
            message.Result = 0;
            return;
        case WM_PAINT:
        case WM_PRINTCLIENT:
            ui::TCustomEdit::WndProc(message);
            HideCaret(Handle());
            // Drawn after the edit control's own painting, over the room left for it.
            PaintIcon(reinterpret_cast<HDC>(message.WParam));
            return;
        case WM_SETFOCUS:
            ui::TCustomEdit::WndProc(message);
            HideCaret(Handle());
            return;
        case WM_KILLFOCUS:
            ui::TCustomEdit::WndProc(message);
            if (DroppedDown() && tree_->HandleAllocated() && reinterpret_cast<HWND>(message.WParam) != tree_->Handle())
                CloseUp(false);
            return;
        case WM_SIZE:
            ui::TCustomEdit::WndProc(message);
            PlaceButton();
            PlaceTextArea();
            return;
        default:
            ui::TCustomEdit::WndProc(message);
            return;
    }
}

}  // namespace vorn
