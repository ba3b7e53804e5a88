/*
 * Keeps one WH_GETMESSAGE hook per thread while at least one subscriber exists. Each Ctrl+Tab key
 * press removed from the queue is offered to the subscribers in the order they subscribed, and it
 * is swallowed once one of them accepts. Subscribers are keyed by owner pointer. The first
 * constructor installs the hook, and the destructor that empties the list removes it.
 */
#include "controls/navpane/global_tab_hook.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "ui/core/seams.h"

namespace vorn {

namespace {

struct Subscriber {
    void* owner;
    TGlobalTabHook::Handler handler;
};

// The hook of this (the GUI) thread and who listens to it.
struct HookState {
    HHOOK hook = nullptr;
    std::vector<Subscriber> subscribers;
};

HookState& State() {
    thread_local HookState state;
    return state;
}

bool OfferKey(HWND window, bool shiftHeld) {
    // Copies: a handler may switch pages, and a page may unsubscribe.
    const std::vector<Subscriber> subscribers = State().subscribers;
    for (const Subscriber& s : subscribers)
        if (s.handler(window, shiftHeld)) return true;
    return false;
}

LRESULT CALLBACK MessageHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    // Only PM_REMOVE counts, because a message that was merely peeked would be offered again when
    // it is finally removed.
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_KEYDOWN && message->wParam == VK_TAB &&
        GetKeyState(VK_CONTROL) < 0) {
        // Exceptions are reported here rather than left to escape a callback that the system
        // invokes.
        try {
            if (OfferKey(message->hwnd, GetKeyState(VK_SHIFT) < 0)) message->message = WM_NULL;
        } catch (const std::exception& error) {
            ui::HandleException(error);
        } catch (...) {
            ui::HandleUnknownException();
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TGlobalTabHook::TGlobalTabHook(void* owner, Handler handler) : owner_(owner) {
    HookState& state = State();
    state.subscribers.push_back({owner, std::move(handler)});
    // If installing fails, the hook stays null and the next subscriber tries again.
    if (!state.hook) state.hook = SetWindowsHookExW(WH_GETMESSAGE, MessageHook, nullptr, GetCurrentThreadId());
}

TGlobalTabHook::~TGlobalTabHook() {
    HookState& state = State();
    auto& list = state.subscribers;
    // Every subscriber registered with this owner is removed, not just one.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Subscriber& s) { return s.owner == owner_; }),
               list.end());
    if (list.empty() && state.hook) {
        UnhookWindowsHookEx(state.hook);
        state.hook = nullptr;
    }
}

}  // namespace vorn
