#pragma once
// The places where the program meets the user or the shell in ways tests must
// not meet for real: message boxes, opening documents or web pages, and the
// handling of errors. Each goes through one replaceable function.
#include <windows.h>

#include <exception>
#include <functional>
#include <string>

namespace ui {

// Shows a message box and returns the button chosen (IDOK, IDYES ...).
// `flags` are the platform's MB_* flags.
using MessageBoxFunction = std::function<int(HWND owner, const std::string& text, const std::string& caption, UINT flags)>;
// Opens a document, folder or web address with its associated program
// (`operation` as for ShellExecute: "open", "explore" ... or empty); returns
// whether it could be started.
using OpenFunction = std::function<bool(HWND owner, const std::string& operation, const std::string& target,
                                        const std::string& parameters, const std::string& folder, int show)>;
using ExceptionHandler = std::function<void(const std::exception& error)>;

// Replace these in tests; each returns the one it replaced.
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function);
OpenFunction SetOpenFunction(OpenFunction function);
ExceptionHandler SetExceptionHandler(ExceptionHandler handler);

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags);
bool OpenDocument(HWND owner, const std::string& operation, const std::string& target,
                  const std::string& parameters = "", const std::string& folder = "", int show = SW_SHOWNORMAL);

// The application's default error handling: a message box with the error's
// text (unless replaced). Called wherever an exception would otherwise cross a
// Win32 callback.
void HandleException(const std::exception& error);
// For `catch (...)`: an error that isn't a std::exception.
void HandleUnknownException();

// The title of message boxes (the application's title).
const std::string& ApplicationTitle();
void SetApplicationTitle(const std::string& title);

}  // namespace ui
