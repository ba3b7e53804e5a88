#include "app/wallpaper_engine.h"

#include <utility>

#include "app/path_rules.h"
#include "app/wallpaper_history.h"
#include "ui/core/text.h"

namespace vorn {

TWallpaperEngine::TWallpaperEngine(TDesktopPlatform& platform, ui::TStringList& history, std::string historyFile,
                                   std::function<bool()> shouldMinimizeAll, std::function<void()> processMessages)
    : platform_(platform),
      history_(history),
      historyFile_(std::move(historyFile)),
      shouldMinimizeAll_(std::move(shouldMinimizeAll)),
      processMessages_(std::move(processMessages)) {}

void TWallpaperEngine::SwitchActiveDesktop(bool enable) {
    const auto desktop = platform_.CreateActiveDesktop();
    desktop->SetDesktopItemOptions({kComponentsOptionsSize, enable ? kPlatformTrue : 0, 0}, 0);
    desktop->ApplyChanges(kApplyAll);
}

void TWallpaperEngine::ApplyWallpaper(const std::string& path, bool tile, bool stretch, bool record) {
    {
        const auto key = platform_.OpenDesktopKey();
        if (record) RecordReplacedWallpaper(*key, path);
        key->WriteString("Wallpaper", path);
        key->WriteString("TileWallpaper", tile ? "1" : "0");
        key->WriteString("WallpaperStyle", stretch ? "2" : "0");
    }
    platform_.RefreshDesktopWallpaper();
    if (shouldMinimizeAll_ && shouldMinimizeAll_()) platform_.CreateShellApplication()->CallMethod("MinimizeAll");
}

// The system writes ConvertedWallpaper when it had to convert the picture
// the user chose; that value then names the user's own file, so it wins.
void TWallpaperEngine::RecordReplacedWallpaper(TDesktopKey& key, const std::string& path) {
    EnsureHistoryRead();
    std::string current = key.ReadString("ConvertedWallpaper");
    if (current.empty()) current = key.ReadString("Wallpaper");
    if (TrimBlanks(current).empty() || ui::SameText(current, path)) return;
    if (history_.Count() > 0 && ui::SameText(history_[history_.Count() - 1], current)) return;
    history_.Add(current);
    SaveHistory();
}

// Switching the components off and on again around the pump makes the shell
// drop the page it shows before it is given the new one.
void TWallpaperEngine::ApplyPage(const std::string& path) {
    SwitchActiveDesktop(false);
    ProcessMessages();
    SwitchActiveDesktop(true);
    ProcessMessages();
    ApplyWallpaper(path, false, false, true);
    ProcessMessages();
    SwitchActiveDesktop(true);
}

void TWallpaperEngine::ApplyPicture(const std::string& path, bool tile, bool stretch) {
    const bool needs = NeedsActiveDesktop(path);
    SwitchActiveDesktop(false);
    ApplyWallpaper(path, tile, stretch, true);
    SwitchActiveDesktop(needs);
    platform_.RefreshDesktopWallpaper();
}

void TWallpaperEngine::ReturnToPrevious() {
    EnsureHistoryRead();
    if (history_.Count() == 0) return;
    const std::string last = history_[history_.Count() - 1];
    if (!FileExists(last)) {
        history_.Delete(history_.Count() - 1);
        SaveHistory();
        return;
    }
    const bool needs = NeedsActiveDesktop(last);
    SwitchActiveDesktop(false);
    ApplyWallpaper(last, false, true, false);
    SwitchActiveDesktop(needs);
    history_.Delete(history_.Count() - 1);
    SaveHistory();
    platform_.RefreshDesktopWallpaper();
}

void TWallpaperEngine::LoadHistory() {
    if (!FileExists(historyFile_)) {
        historyRead_ = true;
        return;
    }
    try {
        LoadHistoryFile(historyFile_, history_);
        historyRead_ = true;
    } catch (const std::exception&) {
        // A history that can't be read is no reason to stop the program; the
        // user just has nothing to return to. The file is kept as it is.
    }
}

// Start-up may have stopped before the history was read, or the file was
// locked then: read it now, so that a save appends to what the file holds
// instead of replacing it. Entries recorded meanwhile come after the file's.
void TWallpaperEngine::EnsureHistoryRead() {
    if (historyRead_) return;
    if (!FileExists(historyFile_)) {
        historyRead_ = true;
        return;
    }
    ui::TStringList fromFile;
    try {
        LoadHistoryFile(historyFile_, fromFile);
    } catch (const std::exception&) {
        return;
    }
    for (int i = 0; i < history_.Count(); ++i) fromFile.Add(history_[i]);
    history_.BeginUpdate();
    history_.Clear();
    for (int i = 0; i < fromFile.Count(); ++i) history_.Add(fromFile[i]);
    history_.EndUpdate();
    historyRead_ = true;
}

void TWallpaperEngine::SaveHistory() {
    EnsureHistoryRead();
    if (!historyRead_) {
        // Saving now would replace a history the user still has on disk.
        if (!unreadableReported_ && OnWarning) OnWarning(kHistoryUnreadableMessage);
        unreadableReported_ = true;
        return;
    }
    SaveHistoryFile(historyFile_, history_);
}

void TWallpaperEngine::ProcessMessages() {
    if (processMessages_) processMessages_();
}

}  // namespace vorn
