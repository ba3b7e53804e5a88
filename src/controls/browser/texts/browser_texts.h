#pragma once
// Every text the browser controls show, in seventeen languages: column
// captions, drive types, the captions of the two context menus and the
// messages of the file and folder operations. Each language keeps its own
// table in a source file of this folder; the English one is the reference
// that the others are checked against.
//
// Captions of the columns, the drive types and the menus follow the
// language of the control that shows them. Messages come from one table
// that all browser controls share: the control whose language changed last
// decides it.
//
// Texts that take values hold the places for them as %1, %2 ... A
// translation may move them to where its grammar wants them but keeps the
// same set.
#include <windows.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "controls/browser/browser_types.h"

namespace vorn {

enum TBrowserText : int {
    // --- column captions: the folder view and the drives view ---
    txColName,
    txColSize,
    txColType,
    txColModified,
    txColAttr,
    txColDiskSize,
    txColFreeSpace,
    // --- drive types, in the order of GetDriveType's results ---
    txDriveUnknown,
    txDriveNoRoot,
    txDriveRemovable,
    txDriveFixed,
    txDriveRemote,
    txDriveCdRom,
    txDriveRamDisk,
    // --- the file list's menu (cut, copy and paste serve the tree's too) ---
    txMenuOpen,
    txMenuView,
    txMenuSendTo,
    txMenuCut,
    txMenuCopy,
    txMenuPaste,
    txMenuRename,
    txMenuDelete,
    txMenuProperties,
    txMenuNewFolder,
    txMenuSendAnyFolder,
    txMenuSendClipboardContents,
    txMenuSendClipboardFileName,
    txMenuSendDesktopShortcut,
    // --- the folder tree's menu ---
    txTreeMenuNewFolder,
    txTreeMenuRenameFolder,
    txTreeMenuDeleteFolder,
    txTreeMenuTreeSize,
    txTreeMenuFolderContents,
    txTreeMenuMapDrive,
    txTreeMenuDisconnectDrive,
    txTreeMenuProperty,
    // --- messages of the file list ---
    txNewFolderName,
    txOperationFailed,
    txNoFilesSelected,
    txReadOnly,
    txConfirmDeleteForGood,
    txCantDeleteFile,
    txInvalidFileName,
    txConfirmReplace,
    txCantCreateFolder,
    txFolderNotFound,
    txShortcutFailed,
    txAlreadyExists,
    // --- messages of the folder tree ---
    txInvalidFolderName,
    txConfirmRenameFolder,
    txCantAddDrives,
    txInvalidFolderChars,
    txCantCreateFolderIn,
    txNotFound,
    txTreeSizeReport,
    txTreeSizeDrive,
    txTreeSizeFolder,
    txTreeSizeKB,
    txTreeSizeMB,
    txTreeSizeUnreadable,
    txTreeSizeMore,
    txFilesInTitle,
    txFilesInHint,
    // --- messages of the shell and disk helpers ---
    txInvalidDrive,
    txNoDisk,
    txCantExecute,
    txShellFileNotFound,
    txShellPathNotFound,
    txShellAccessDenied,
    txShellOutOfMemory,
    txShellSharingViolation,
    txShellNoAssociation,
    txShellDdeFailed,
    txShellDllNotFound,
    txShellCancelled,
    txBrowseFolderTitle,
    txConnectError,
    txConnectErrorTitle,
    txErrorNumber,
    txTextCount
};

struct BrowserTextEntry {
    TBrowserText id;
    const char* text;
};
using BrowserTextTable = std::span<const BrowserTextEntry>;

// The table of one language as written in its source file (lnSysDefault has
// none of its own: an empty table).
BrowserTextTable TextTableOf(TLanguage language);

// The language the system's default language identifier asks for: the
// primary language in the low 10 bits, the sub-language above them. Chinese
// of mainland China and of Singapore write simplified characters; every
// other Chinese traditional ones. A language without a table is English.
TLanguage LanguageForLangId(LANGID id);
// lnSysDefault resolved by the system's default language; others unchanged.
TLanguage ResolveLanguage(TLanguage language);

// A text of `language` (lnSysDefault resolved). A text a table lacks comes
// in English.
const std::string& LanguageText(TLanguage language, TBrowserText id);

// --- the message table all browser controls share ---
// Reloads the messages in `language` (lnSysDefault resolved).
void LoadBrowserMessages(TLanguage language);
// The language the messages are in now (English at start).
TLanguage BrowserMessagesLanguage();
const std::string& BrowserMessage(TBrowserText id);
// The message with %1, %2 ... replaced by the values, in order.
std::string BrowserMessage(TBrowserText id, std::initializer_list<std::string_view> values);

// `pattern` with %1 ... %9 replaced by values[0] ... values[8]; "%%" is a
// single "%". A place without a value stays as written.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> values);
// The digits of the places a text holds, sorted ("%2 ... %1" gives "12").
std::string PlaceholdersOf(std::string_view text);

}  // namespace vorn
