#pragma once
// Sorting shared by the list view and the tree view: the sort modes and the
// caption comparison both use, which is the platform's own (lstrcmpi: the
// user's locale, case ignored), so our order matches what the user sees in
// other programs' lists.
#include <string>

namespace ui {

// stNone keeps items where they were added; stText keeps them ordered by
// caption (text), new items taking their place as they are added.
enum TSortType { stNone, stText };

// <0, 0 or >0 as `a` sorts before, together with or after `b`.
int CompareCaptions(const std::string& a, const std::string& b);

}  // namespace ui
