/*
 * Holds the colour set of a task pane group and announces changes to it. Construction keeps the
 * built-in defaults and, only when visual styles are active, reads four explorer bar header
 * colours from the theme. Every setter goes through set, which calls Changed only when the value
 * really differs. Assign copies eight colours from another set through those setters, so each
 * colour that differs fires its own Changed.
 */
#include "controls/taskpane/task_group_colors.h"

#include <uxtheme.h>
#include <windows.h>

namespace vorn {

namespace {

// Theme property ids of the explorer bar's colours (vssym32.h).
constexpr int kFillColor = 3802;
constexpr int kEdgeFillColor = 3808;
constexpr int kGradientColor1 = 3810;
constexpr int kGradientColor2 = 3811;
constexpr int kHeaderBackgroundPart = 1;
constexpr int kNormalState = 1;

// Closes the theme data handle on every path.
class ThemeData {
public:
    // OpenThemeData gets no window, and theme_ may be null when the class is unavailable; the
    // destructor closes only a non-null handle.
    explicit ThemeData(const wchar_t* classList) : theme_(OpenThemeData(nullptr, classList)) {}
    ~ThemeData() {
        if (theme_) CloseThemeData(theme_);
    }
    // Copying is deleted so that one handle is never closed twice.
    ThemeData(const ThemeData&) = delete;
    ThemeData& operator=(const ThemeData&) = delete;
    HTHEME get() const { return theme_; }

private:
    HTHEME theme_;
};

}  // namespace

TTaskGroupColors::TTaskGroupColors() {
    if (IsThemeActive()) TakeVisualStyleColors();
}

void TTaskGroupColors::TakeVisualStyleColors() {
    ThemeData theme(L"EXPLORERBAR");
    // Without theme data all four colours keep their built-in defaults.
    if (!theme.get()) return;
    // The lambda writes the field directly, so no Changed fires during construction; a colour the
    // theme fails to supply keeps its default.
    auto take = [&](int property, ui::TColor& field) {
        COLORREF colour = 0;
        if (SUCCEEDED(GetThemeColor(theme.get(), kHeaderBackgroundPart, kNormalState, property, &colour)))
            field = colour;
    };
    take(kFillColor, bodyColor_);
    take(kGradientColor1, gradientFrom_);
    take(kGradientColor2, gradientTo_);
    take(kEdgeFillColor, separatorColor_);
}

void TTaskGroupColors::set(ui::TColor& field, ui::TColor value) {
    // An equal value returns before Changed, so listeners only hear of real changes.
    if (field == value) return;
    field = value;
    Changed();
}

void TTaskGroupColors::Assign(const ui::TPersistent& source) {
    // A source of another type goes to the base class Assign.
    const auto* other = dynamic_cast<const TTaskGroupColors*>(&source);
    if (!other) {
        ui::TPersistent::Assign(source);
        return;
    }
    SetCheckedColor(other->checkedColor_);
    SetFocusedColor(other->focusedColor_);
    SetCheckedFrameColor(other->checkedFrameColor_);
    SetFocusedFrameColor(other->focusedFrameColor_);
    SetBodyColor(other->bodyColor_);
    SetGradientTo(other->gradientTo_);
    SetGradientFrom(other->gradientFrom_);
    SetSeparatorColor(other->separatorColor_);
}

}  // namespace vorn
