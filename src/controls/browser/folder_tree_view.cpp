#include "controls/browser/folder_tree_view.h"

#include <windows.h>
#include <windowsx.h>

#include "controls/browser/folder_combo.h"
#include "controls/browser/shell_paths.h"

namespace vorn {

TFolderTreeView::TFolderTreeView(ui::TComponent* owner, TFolderCombo* combo) : TCustomFolderTree(owner), combo_(combo) {
    SetBorderStyle(ui::bsNone);
    SetReadOnly(true);
    SetVisible(false);
    SetEnabled(false);
}

void TFolderTreeView::CreateParams(ui::TCreateParams& params) {
    TCustomFolderTree::CreateParams(params);
    // A pop-up above every window, with a plain border. It is owned by the
    // combo's top-level window: the tree-view tells that window of its
    // changes (expanding, texts asked for), which hands them back to the tree.
    params.style = (params.style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP | WS_BORDER;
    params.exStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    params.parentWindow = combo_->HandleAllocated() ? GetAncestor(combo_->Handle(), GA_ROOT) : nullptr;
}

bool TFolderTreeView::IsListedFolder(const WIN32_FIND_DATAW& data) const {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    const std::wstring name = data.cFileName;
    return name != L"." && name != L"..";
}

// --- paths ---

void TFolderTreeView::SetCurrentPath(const std::string& path) {
    currentPath_ = path;
    previousPath_ = path;
}

bool TFolderTreeView::Locate(const std::string& path) {
    if (IsMyComputer(path)) {
        if (!RootNode()) Reload();
        SetSelected(RootNode());
        return true;
    }
    if (path.size() <= 1 || !FolderExists(path)) return false;
    bool complete = false;
    SelectAlong(AddSlash(path), complete);
    return complete;
}

std::string TFolderTreeView::SelectedNodePath() const {
    const ui::TTreeNode* node = Selected();
    if (!node) return "";
    return node->Level() == 0 ? kMyComputer : AddSlash(NodePath(node));
}

bool TFolderTreeView::TakeSelection() {
    ui::TTreeNode* node = Selected();
    if (!node) return false;
    const std::string path = SelectedNodePath();
    if (node->Level() == 1) {
        const char letter = path[0];
        const UINT type = DriveType(letter);
        if ((type == DRIVE_REMOVABLE || type == DRIVE_CDROM) && !DiskInDrive(letter, true)) {
            Locate(previousPath_);
            currentPath_ = previousPath_;
            return false;
        }
    }
    SetCurrentPath(path);
    return true;
}

// --- opening and closing ---

void TFolderTreeView::Open(const RECT& screenBounds) {
    SetBounds(screenBounds.left, screenBounds.top, screenBounds.right - screenBounds.left,
              screenBounds.bottom - screenBounds.top);
    // Wherever the mouse is, it is outside until a move says otherwise.
    hot_ = false;
    SetEnabled(true);
    SetVisible(true);
    HWND window = Handle();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    if (Selected()) Selected()->MakeVisible();
    SetCapture(window);
    ::SetFocus(window);
}

void TFolderTreeView::Close() {
    // Disabled first: the capture's release below is no longer a reason to close.
    SetEnabled(false);
    hot_ = false;
    if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
    SetVisible(false);
}

// --- keys ---

void TFolderTreeView::KeyDown(WORD& key, ui::TShiftState shift) {
    // One set of keys for the combo and its drop-down, whichever has the focus.
    combo_->KeyDown(key, shift);
    switch (key) {
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_F4:
        case VK_F5:
            key = 0;
            break;
        default:
            break;
    }
}

// --- the mouse ---

int TFolderTreeView::PlaceOf(POINT screen) const {
    if (!HandleAllocated() || !IsOpen()) return 0;
    HWND window = const_cast<TFolderTreeView*>(this)->Handle();
    // The window the system finds there, as its own tracking of the mouse does.
    if (WindowFromPoint(screen) != window) return 0;
    POINT client = screen;
    ::ScreenToClient(window, &client);
    RECT inner{};
    GetClientRect(window, &inner);
    return PtInRect(&inner, client) ? 2 : 1;
}

POINT TFolderTreeView::CursorPos() {
    POINT p{};
    GetCursorPos(&p);
    return p;
}

void TFolderTreeView::TrackLeave(bool client) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | (client ? 0u : TME_NONCLIENT), Handle(), 0};
    TrackMouseEvent(&track);
}

void TFolderTreeView::MouseArrived(bool client) {
    hot_ = true;
    if (GetCapture() == Handle()) ReleaseCapture();
    TrackLeave(client);
}

void TFolderTreeView::MouseWentAway() {
    hot_ = false;
    if (IsOpen()) SetCapture(Handle());
}

void TFolderTreeView::LeftButtonDown(ui::TMessage& message) {
    const int x = GET_X_LPARAM(message.LParam), y = GET_Y_LPARAM(message.LParam);
    POINT screen{x, y};
    ::ClientToScreen(Handle(), &screen);
    if (PlaceOf(screen) == 0) {
        // A click outside, which came to the tree for its capture: it only closes.
        combo_->CloseUp();
        return;
    }
    // Where the press went, before the tree-view's own handling opens or
    // scrolls anything.
    const ui::THitTests hit = GetHitTestInfoAt(x, y);
    ui::TTreeNode* node = GetNodeAt(x, y);
    TCustomFolderTree::WndProc(message);
    if (!IsOpen()) return;
    // The expand button opens or closes the folder and leaves the tree open,
    // so that the user can go down to a folder not shown yet.
    if (hit & ui::htOnButton) return;
    if (hit & (ui::htOnIcon | ui::htOnLabel)) {
        if (node) SetSelected(node);
        combo_->PickSelected(this);
        return;
    }
    combo_->CloseUp();
}

void TFolderTreeView::WndProc(ui::TMessage& message) {
    switch (message.Msg) {
        case WM_MOUSEMOVE: {
            POINT screen{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
            ::ClientToScreen(Handle(), &screen);
            const int place = PlaceOf(screen);
            // Only where the mouse is now: a move reported late (the display
            // catching up) doesn't bring it back.
            if (!hot_ && place != 0 && PlaceOf(CursorPos()) != 0) MouseArrived(place == 2);
            if (hot_ && IsOpen()) {
                // The selection follows the mouse over the labels.
                const int x = GET_X_LPARAM(message.LParam), y = GET_Y_LPARAM(message.LParam);
                if (GetHitTestInfoAt(x, y) & ui::htOnLabel) {
                    ui::TTreeNode* node = GetNodeAt(x, y);
                    if (node && node != Selected()) SetSelected(node);
                }
            }
            break;
        }
        case WM_NCMOUSEMOVE:
            if (!hot_ && PlaceOf(CursorPos()) != 0) MouseArrived(false);
            break;
        case WM_MOUSELEAVE:
        case WM_NCMOUSELEAVE: {
            // Moving between the client area and the scroll bars leaves one and
            // enters the other: still over the tree.
            const int place = PlaceOf(CursorPos());
            if (place != 0)
                TrackLeave(place == 2);
            else if (hot_)
                MouseWentAway();
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            LeftButtonDown(message);
            return;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            POINT screen{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
            ::ClientToScreen(Handle(), &screen);
            if (PlaceOf(screen) == 0) {
                combo_->CloseUp();
                return;
            }
            break;
        }
        case WM_CAPTURECHANGED:
            // Another window took the mouse (a menu, a message box, a switch to
            // another program) while the tree was waiting for a click: it closes.
            if (IsOpen() && !hot_ && reinterpret_cast<HWND>(message.LParam) != Handle()) combo_->CloseUp(false);
            break;
        case WM_KILLFOCUS:
            // The focus went elsewhere than to the combo: the tree closes.
            if (IsOpen() && reinterpret_cast<HWND>(message.WParam) != combo_->Handle()) combo_->CloseUp(false);
            break;
        case WM_MOUSEACTIVATE:
            message.Result = MA_NOACTIVATE;
            return;
        default:
            break;
    }
    TCustomFolderTree::WndProc(message);
}

}  // namespace vorn
