/*
 * Keeps a component's image-list pointer matched to its subscriptions: linking moves change and
 * destruction notices to the new list, and forgetting clears the pointer of a destroyed list.
 */
#include "ui/graphics/image_list_link.h"

namespace ui {

bool LinkImageList(TComponent* client, TCustomImageList*& field, TCustomImageList* images,
                   std::function<void()> changed) {
    if (field == images) return false;
    if (field) {
        field->UnRegisterChanges(client);
        field->RemoveFreeNotification(client);
    }
    field = images;
    if (field) {
        field->FreeNotification(client);
        field->RegisterChanges(client, [changed](TObject*) { changed(); });
    }
    return true;
}

bool ForgetImageList(TComponent* gone, TCustomImageList*& field) {
    // A null `gone` never matches, even when `field` is already null.
    if (!gone || gone != field) return false;
    field = nullptr;
    return true;
}

}  // namespace ui
