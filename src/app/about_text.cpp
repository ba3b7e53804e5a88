#include "app/about_text.h"

namespace vorn {

std::vector<std::string> AboutText() {
    return {
        "Vezorovad Ovedovi v.2.1",
        "",
        "The wallpaper manager of the Quillmoor series.",
        "",
        "Quillmoor is a series of 3-D wallpapers: quiet",
        "places of amber tides, glass orchards, iron",
        "lanterns and moss engines, each rendered in",
        "full detail for your desktop.",
        "",
        "Pick a wallpaper of the series on the left, look",
        "at its preview and press \"Set as Wallpaper\".",
        "Browse your own folders for any other picture.",
        "",
        "\"Return to Previous\" brings back the wallpaper",
        "you had before, as far back as you like.",
        "",
        "Right-click the icon in the notification area to",
        "switch wallpapers without opening this window.",
        "",
        "Thank you for choosing Quillmoor.",
        "",
        "(c) Kormet Studio",
    };
}

}  // namespace vorn
