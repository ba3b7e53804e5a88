#pragma once
// An ordered list of UTF-8 strings, unsorted, duplicates allowed, each with an
// optional object. In update mode change notices wait until the update ends.
#include <string>
#include <vector>

#include "ui/core/object.h"

namespace ui {

class TStringList : public TObject {
public:
    TNotifyEvent OnChange;

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& Strings(int index) const;
    void SetStrings(int index, const std::string& value);
    const std::string& operator[](int index) const { return Strings(index); }
    TObject* Objects(int index) const;

    int Add(const std::string& value, TObject* object = nullptr);
    void Insert(int index, const std::string& value, TObject* object = nullptr);
    void Delete(int index);
    void Clear();
    // The first index of `value` compared exactly, or -1.
    int IndexOf(const std::string& value) const;

    // All strings, each followed by CR LF (the way a list is written to a file).
    std::string Text() const;
    // Replaces the list with the lines of `text`: CR, LF and CR LF each end a
    // line; text after the last line break is a last line.
    void SetText(const std::string& text);

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    bool Updating() const { return updateCount_ > 0; }

private:
    struct Item {
        std::string text;
        TObject* object;
    };
    void Changed();
    void CheckIndex(int index) const;

    std::vector<Item> items_;
    int updateCount_ = 0;
    bool pendingChange_ = false;
};

}  // namespace ui
