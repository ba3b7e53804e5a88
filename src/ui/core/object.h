#pragma once
// The roots every class of the framework shares: a polymorphic object, the
// notify callback that carries its sender, and the error type.
#include <functional>
#include <stdexcept>
#include <string>

namespace ui {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// Events are callbacks with the sender first.
using TNotifyEvent = std::function<void(TObject* sender)>;

// Errors are exceptions with a text for the user. Raised inside an event
// handler, they end that handler and are shown by the application's default
// error handling; the program goes on.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// printf-style formatting for error texts ("Unknown picture file extension (.%s)").
std::string Format(const char* pattern, ...);

// Calls an event when it is set.
template <typename Event, typename... Args>
void fire(const Event& event, Args&&... args) {
    if (event) event(std::forward<Args>(args)...);
}

}  // namespace ui
