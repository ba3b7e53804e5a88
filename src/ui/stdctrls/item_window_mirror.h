#pragma once
// Keeps the items of a list box or combo box window in step with the string
// list that holds them. The list is the truth: it works before the window
// exists and while it is hidden; the window shows a copy. After a change
// only the items that differ are sent (the common head and tail stay), so
// adding items one by one costs one message each, not a refill.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/core/string_list.h"

namespace ui {

class TItemWindowMirror {
public:
    // The window's messages for inserting at an index (-1 = at the end),
    // deleting at an index and removing everything (LB_* or CB_*).
    struct Messages {
        UINT insert;
        UINT remove;
        UINT reset;
    };
    explicit TItemWindowMirror(Messages messages) : messages_(messages) {}

    // Fills a new window with every item.
    void Fill(HWND window, const TStringList& items);
    // Brings the window from what it shows to the list's items.
    void Update(HWND window, const TStringList& items);
    // The window is gone; the next one starts empty.
    void Forget() { shown_.clear(); }

private:
    void Insert(HWND window, int index, const std::string& text);

    Messages messages_;
    std::vector<std::string> shown_;
};

}  // namespace ui
