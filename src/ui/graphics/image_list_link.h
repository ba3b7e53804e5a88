#pragma once
// A control's reference to an image list it shows: the control hears when the
// list is destroyed (its Notification) and when the list changes (a new size
// gives the list a new handle, which the control's window must take).
#include <functional>

#include "ui/graphics/image_list.h"

namespace ui {

// Points `field` at `images` for `client`, moving the subscriptions from the
// old list to the new one; `changed` runs after every change of the new list.
// False when `field` already pointed there.
bool LinkImageList(TComponent* client, TCustomImageList*& field, TCustomImageList* images,
                   std::function<void()> changed);

// For the client's Notification: clears `field` when `gone` is its list.
// True when it did.
bool ForgetImageList(TComponent* gone, TCustomImageList*& field);

}  // namespace ui
