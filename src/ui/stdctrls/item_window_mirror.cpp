/*
 * Sends a list box or combo box window only the items that differ from what it last showed. shown_
 * copies the window's items in order, and each message sent to the window is matched by the same
 * edit to shown_. Fill rebuilds both from scratch. Update keeps the common head and tail, deletes
 * the old middle and inserts the new one. Changes larger than kQuietChangeSize run under a
 * RedrawLock, which repaints once at the end.
 */
#include "ui/stdctrls/item_window_mirror.h"

#include <algorithm>

#include "ui/core/text.h"

namespace ui {

namespace {

// Changes larger than this are made with the window's redrawing off, so the
// list doesn't flicker through every step.
constexpr size_t kQuietChangeSize = 8;

// Turns the window's redrawing off for its lifetime. Built with active false, it holds no window
// and does nothing, so callers can always make one.
class RedrawLock {
public:
    RedrawLock(HWND window, bool active) : window_(active ? window : nullptr) {
        if (window_) SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
    }
    // Redrawing comes back on, and the whole client area is invalidated, because the window
    // painted none of the changes made meanwhile.
    ~RedrawLock() {
        if (!window_) return;
        SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window_, nullptr, TRUE);
    }
    RedrawLock(const RedrawLock&) = delete;
    RedrawLock& operator=(const RedrawLock&) = delete;

private:
    HWND window_;
};

}  // namespace

void TItemWindowMirror::Insert(HWND window, int index, const std::string& text) {
    const std::wstring wide = widen(text);
    // A negative result throws before the caller adds the item to shown_, so shown_ never records
    // an item the window refused.
    const LRESULT result =
        SendMessageW(window, messages_.insert, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.c_str()));
    // LB_ERR / LB_ERRSPACE and their CB_ twins are negative.
    if (result < 0) throw Exception("Not enough memory for the items of a list");
}

void TItemWindowMirror::Fill(HWND window, const TStringList& items) {
    shown_.clear();
    RedrawLock lock(window, static_cast<size_t>(items.Count()) > kQuietChangeSize);
    SendMessageW(window, messages_.reset, 0, 0);
    for (int i = 0; i < items.Count(); ++i) {
        Insert(window, -1, items[i]);
        shown_.push_back(items[i]);
    }
}

void TItemWindowMirror::Update(HWND window, const TStringList& items) {
    const size_t oldCount = shown_.size();
    const size_t newCount = static_cast<size_t>(items.Count());
    // Example: shown A B C D and items A X D give head 1 (A) and tail 1 (D), so 2 are removed (B
    // C) and 1 is added (X).
    size_t head = 0;
    while (head < oldCount && head < newCount && shown_[head] == items[static_cast<int>(head)]) ++head;
    size_t tail = 0;
    // The tail is bounded by what the head left, so the two never overlap. With A A shown and A A
    // A in the list, head is 2, tail is 0, and one item is added.
    while (tail < oldCount - head && tail < newCount - head &&
           shown_[oldCount - 1 - tail] == items[static_cast<int>(newCount - 1 - tail)])
        ++tail;
    const size_t removed = oldCount - head - tail;
    const size_t added = newCount - head - tail;
    if (removed == 0 && added == 0) return;

    RedrawLock lock(window, removed + added > kQuietChangeSize);
    for (size_t i = 0; i < removed; ++i) {
        // Each deletion is at head, because the items after it move up one place.
        SendMessageW(window, messages_.remove, head, 0);
        shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(head));
    }
    for (size_t i = 0; i < added; ++i) {
        const size_t at = head + i;
        const std::string& text = items[static_cast<int>(at)];
        // Past the last shown item, the item is appended with -1.
        Insert(window, at == shown_.size() ? -1 : static_cast<int>(at), text);
        shown_.insert(shown_.begin() + static_cast<std::ptrdiff_t>(at), text);
    }
}

}  // namespace ui
