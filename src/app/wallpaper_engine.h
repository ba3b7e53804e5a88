#pragma once
// Sets a file as the desktop wallpaper with a layout, keeps the history of
// the wallpapers it replaced (in memory and in wall.dat) and returns to the
// most recent of them. Every step that fails throws ui::Exception and ends
// the command there; the steps already done stay done.
#include <functional>
#include <string>

#include "app/desktop_platform.h"
#include "ui/core/string_list.h"

namespace vorn {

class TWallpaperEngine {
public:
    // `history` (oldest first) is kept in step with `historyFile`.
    // `shouldMinimizeAll` answers whether setting a wallpaper minimises every
    // window afterwards; `processMessages` lets the window breathe between
    // the steps of the page sequence. Either may be empty.
    TWallpaperEngine(TDesktopPlatform& platform, ui::TStringList& history, std::string historyFile,
                     std::function<bool()> shouldMinimizeAll, std::function<void()> processMessages);

    // Switches the shell's Active Desktop components on or off (Active
    // Desktop itself always off) and has the shell apply it.
    void SwitchActiveDesktop(bool enable);
    // Writes `path` and the layout into the desktop settings, first recording
    // the wallpaper it replaces when `record` is set, then has the shell
    // reload them and minimises all windows when asked to.
    void ApplyWallpaper(const std::string& path, bool tile, bool stretch, bool record);
    // Sets an HTML page: components off and on again around the message
    // pump, the page with both layout values "0", components on.
    void ApplyPage(const std::string& path);
    // Sets a picture with a layout, components on only for the formats that
    // need them.
    void ApplyPicture(const std::string& path, bool tile, bool stretch);
    // Sets the most recent wallpaper of the history again, stretched, and
    // drops it from the history. A history entry whose file is gone is
    // dropped instead, one per call, and nothing is set.
    void ReturnToPrevious();
    // Reads `historyFile` into the history when it exists; a failing read
    // leaves whatever it produced.
    void LoadHistory();
    // Whether the history in memory holds what wall.dat holds (the file was
    // read, or there is none). Until then the history is read before it is
    // first used, and a file that can't be read is never saved over.
    bool HistoryRead() const { return historyRead_; }
    // Tells the user something went wrong that does not stop the command
    // (the history can't be saved). Empty: nothing is shown.
    std::function<void(const std::string& text)> OnWarning;

private:
    void RecordReplacedWallpaper(TDesktopKey& key, const std::string& path);
    void EnsureHistoryRead();
    void SaveHistory();
    void ProcessMessages();

    TDesktopPlatform& platform_;
    ui::TStringList& history_;
    std::string historyFile_;
    std::function<bool()> shouldMinimizeAll_;
    std::function<void()> processMessages_;
    bool historyRead_ = false;
    bool unreadableReported_ = false;
};

// Shown once when wall.dat exists but can't be read, so the set command
// leaves it alone.
inline constexpr char kHistoryUnreadableMessage[] =
    "The wallpaper history (wall.dat) can't be read, so it is left as it is: "
    "the wallpaper was set, but this change is not remembered.";

}  // namespace vorn
