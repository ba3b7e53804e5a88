#pragma once
// Small types the file list and the folder tree share: the attribute filter
// of a listing, the size and date display choices, the interface language
// and the events the browser controls report.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/core/object.h"

namespace vorn {

// File attributes a listing may admit. Each member is a bit so that a set
// of them (TFileType) is a plain mask.
enum TFileAttr : unsigned {
    ftReadOnly = 0x01,
    ftHidden = 0x02,
    ftSystem = 0x04,
    ftVolumeID = 0x08,
    ftDirectory = 0x10,
    ftArchive = 0x20,
    ftNormal = 0x40,
};
using TFileType = unsigned;
inline constexpr TFileType kDefaultFileType = ftReadOnly | ftHidden | ftSystem | ftArchive;

enum TFileSize { fsKB, fsByte };
enum TDtFormat {
    df_MMddyyyy,
    df_MMddyy,
    df_ddMMyyyy,
    df_ddMMyy_GB,
    df_ddMMyy_DE,
    df_ddMMyy_IT,
    df_yyyyMMdd,
    df_yyMMdd,
    df_Customize
};
enum TTmFormat { tfLongFormat, tfShortFormat, tfCustomize };
enum TLanguage {
    lnSysDefault,
    lnEnglish,
    lnChinese_Tra,
    lnChinese_Sim,
    lnDutch,
    lnFrench,
    lnGerman,
    lnItalian,
    lnJapanese,
    lnPolish,
    lnPortuguese,
    lnSlovenian,
    lnSlovak,
    lnSpanish,
    lnSwedish,
    lnKorean,
    lnTurkish
};

// The path the user picked (a file of the list, a folder of the tree).
using TSelItemChangeEvent = std::function<void(ui::TObject* sender, const std::string& selectedItem)>;
using TDirChangeEvent = std::function<void(ui::TObject* sender, const std::string& selectedPath)>;
using TFileChangeEvent = std::function<void(ui::TObject* sender, const std::string& selectedFile)>;

// The pseudo-folder that stands for the list of drives.
inline const std::string kMyComputer = "My Computer";

}  // namespace vorn
