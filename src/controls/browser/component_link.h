#pragma once
// The link between the file list and the folder tree: each keeps a pointer
// to the other and hears of the other's destruction.
#include "ui/core/component.h"

namespace vorn {

// Points `field` (a member of `holder`) at `target`, moving the destruction
// notice from the old target to the new one.
template <typename T>
void RepointLink(ui::TComponent* holder, T*& field, T* target) {
    if (field == target) return;
    if (field) field->RemoveFreeNotification(holder);
    field = target;
    if (target) target->FreeNotification(holder);
}

}  // namespace vorn
