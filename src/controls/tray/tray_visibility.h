#pragma once
// The options that say how the notification-area icon and the application
// it stands for show themselves, and a small set type to hold them.
#include <initializer_list>

namespace vorn {

// In bit order (tvVisibleTaskBar is bit 0).
enum TTrayVisibility {
    tvVisibleTaskBar,   // the application is shown (taskbar button and windows)
    tvVisibleTaskList,  // the process stays in the system's task list
    tvAutoHide,         // minimising the application hides it to the notification area
    tvAutoHideIcon,     // the icon shows only while the application is hidden
    tvVisibleDesign,    // the icon also shows inside a form designer (never the case here)
    tvRestoreClick,     // a left click restores the hidden application
    tvRestoreDbClick,   // a left double click restores it
    tvMinimizeClick,    // a left click hides the shown application
    tvMinimizeDbClick,  // a left double click hides it
    tvAnimateToTray,    // hiding and restoring animate the caption to and from the notification area
};

// A set of TTrayVisibility options, stored as bits.
class TTrayVisibilities {
public:
    constexpr TTrayVisibilities() = default;
    constexpr TTrayVisibilities(std::initializer_list<TTrayVisibility> options) {
        for (TTrayVisibility option : options) bits_ |= bit(option);
    }
    static constexpr TTrayVisibilities FromBits(unsigned bits) {
        TTrayVisibilities set;
        set.bits_ = bits & kAll;
        return set;
    }

    constexpr bool Contains(TTrayVisibility option) const { return (bits_ & bit(option)) != 0; }
    constexpr void Include(TTrayVisibility option) { bits_ |= bit(option); }
    constexpr void Exclude(TTrayVisibility option) { bits_ &= ~bit(option); }
    constexpr unsigned Bits() const { return bits_; }
    constexpr bool Empty() const { return bits_ == 0; }

    constexpr bool operator==(const TTrayVisibilities& other) const { return bits_ == other.bits_; }
    constexpr bool operator!=(const TTrayVisibilities& other) const { return bits_ != other.bits_; }
    constexpr TTrayVisibilities operator+(TTrayVisibility option) const { return FromBits(bits_ | bit(option)); }
    constexpr TTrayVisibilities operator-(TTrayVisibility option) const { return FromBits(bits_ & ~bit(option)); }

private:
    static constexpr unsigned bit(TTrayVisibility option) { return 1u << static_cast<unsigned>(option); }
    static constexpr unsigned kAll = (1u << (tvAnimateToTray + 1)) - 1;
    unsigned bits_ = 0;
};

}  // namespace vorn
