#pragma once
// An owned sub-object (font, pen, colour set) that tells its owner about
// changes through OnChange. BeginUpdate/EndUpdate gather several changes into
// one notice.
#include "ui/core/object.h"

namespace ui {

class TPersistent : public TObject {
public:
    TNotifyEvent OnChange;

    // Copies the values of `source`; the base accepts nothing.
    virtual void Assign(const TPersistent& source);

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

protected:
    // Reports a change now, or once at the end of the update.
    void Changed();

private:
    int updateCount_ = 0;
    bool changedDuringUpdate_ = false;
};

}  // namespace ui
