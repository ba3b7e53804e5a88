#include "app/about_text.h"

namespace vorn {

std::vector<std::string> AboutText() {
    // Short lines, so that the About column shows each on a line of its
    // own at the window's first size; a wider window leaves them as they are.
    return {
        "Vezorovad Ovedovi v.2.1",
        "",
        "The wallpaper manager of the",
        "Quillmoor series.",
        "",
        "Quillmoor is a series of 3-D",
        "wallpapers: amber tides, glass",
        "orchards, iron lanterns and moss",
        "engines, made for your desktop.",
        "",
        "Pick a wallpaper on the left and",
        "press \"Set as Wallpaper\", or",
        "browse for any picture of yours.",
        "",
        "\"Return to Previous\" brings back",
        "the wallpapers you had before.",
        "",
        "Right-click the tray icon to",
        "switch wallpapers from there.",
        "",
        "Thank you for choosing Quillmoor.",
        "(c) Kormet Studio",
    };
}

}  // namespace vorn
