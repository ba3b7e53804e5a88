/*
 * Base behaviour of sub-objects: Assign always throws, and change notices are held while an update
 * is open.
 */
#include "ui/core/persistent.h"

#include <typeinfo>

namespace ui {

void TPersistent::Assign(const TPersistent& source) {
    throw Exception(Format("Cannot assign a %s to a %s", typeid(source).name(), typeid(*this).name()));
}

void TPersistent::EndUpdate() {
    // An unmatched EndUpdate at count zero does nothing.
    if (updateCount_ > 0 && --updateCount_ == 0 && changedDuringUpdate_) {
        changedDuringUpdate_ = false;
        fire(OnChange, this);
    }
}

void TPersistent::Changed() {
    if (updateCount_ > 0) {
        changedDuringUpdate_ = true;
        return;
    }
    fire(OnChange, this);
}

}  // namespace ui
