#pragma once
// The picture of the file list's parent entry (" Up one level"): a folder
// with an arrow pointing up, appended to every image list of the shell's
// icon cache so that it shows beside the shell's own icons and no icon the
// shell adds later gets its index.
namespace vorn {

// The index of the parent picture in the system image lists, appended on
// first use. The index is remembered in the registry (HKCU
// Software\Kormet\ReViroRidorevi, ParentImgIdx) and reused when the picture
// found there is still ours.
int ParentImageIndex();

}  // namespace vorn
