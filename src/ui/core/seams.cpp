/*
 * Holds each replaceable function in a function-local static with a platform default, set up on
 * first use. The Set functions swap in a replacement and return the old one, and the public
 * wrappers call whatever is current. HandleException routes errors through the handler and
 * swallows anything it throws.
 */
#include "ui/core/seams.h"

#include <shellapi.h>

#include <utility>

#include "ui/core/object.h"
#include "ui/core/text.h"

namespace ui {

namespace {

std::string& title() {
    static std::string text = "Application";
    return text;
}

MessageBoxFunction& messageBox() {
    static MessageBoxFunction function = [](HWND owner, const std::string& text, const std::string& caption,
                                            UINT flags) {
        return MessageBoxW(owner, widen(text).c_str(), widen(caption).c_str(), flags);
    };
    return function;
}

OpenFunction& opener() {
    static OpenFunction function = [](HWND owner, const std::string& operation, const std::string& target,
                                      const std::string& parameters, const std::string& folder, int show) {
        const std::wstring op = widen(operation);
        const std::wstring params = widen(parameters);
        const std::wstring dir = widen(folder);
        // Empty operation, parameters or folder become null so ShellExecuteW uses its defaults.
        // The wide strings live in locals so their pointers stay valid for the call.
        const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(owner, op.empty() ? nullptr : op.c_str(),
                                                                    widen(target).c_str(),
                                                                    params.empty() ? nullptr : params.c_str(),
                                                                    dir.empty() ? nullptr : dir.c_str(), show));
        // ShellExecuteW reports success with a value above 32; lower values are error codes.
        return result > 32;
    };
    return function;
}

ExceptionHandler& handler() {
    static ExceptionHandler function = [](const std::exception& error) {
        // Goes through ShowMessageBox, so a replaced message-box function also catches error
        // reports in tests.
        ShowMessageBox(GetActiveWindow(), error.what(), ApplicationTitle(), MB_OK | MB_ICONERROR);
    };
    return function;
}

}  // namespace

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function) {
    // Returning the previous function lets a test restore it afterwards.
    return std::exchange(messageBox(), std::move(function));
}
OpenFunction SetOpenFunction(OpenFunction function) { return std::exchange(opener(), std::move(function)); }
ExceptionHandler SetExceptionHandler(ExceptionHandler function) {
    return std::exchange(handler(), std::move(function));
}

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
    return messageBox()(owner, text, caption, flags);
}

bool OpenDocument(HWND owner, const std::string& operation, const std::string& target, const std::string& parameters,
                  const std::string& folder, int show) {
    return opener()(owner, operation, target, parameters, folder, show);
}

void HandleException(const std::exception& error) {
    try {
        handler()(error);
    } catch (...) {
        // The error handling itself must never throw into the platform.
    }
}

// Wraps the fixed text in an Exception so it takes the same handler path.
void HandleUnknownException() { HandleException(Exception("An unknown error occurred.")); }

const std::string& ApplicationTitle() { return title(); }
void SetApplicationTitle(const std::string& text) { title() = text; }

}  // namespace ui
