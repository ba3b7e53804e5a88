/*
 * Stores text-object pairs in a vector. Every mutation goes through Changed(), which fires
 * OnChange at once or defers it while an update is open. SetText wraps its rebuild in its own
 * update, so it sends one notice.
 */
#include "ui/core/string_list.h"

namespace ui {

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw Exception(Format("List index out of bounds (%d)", index));
}

const std::string& TStringList::Strings(int index) const {
    CheckIndex(index);
    return items_[static_cast<size_t>(index)].text;
}

void TStringList::SetStrings(int index, const std::string& value) {
    CheckIndex(index);
    items_[static_cast<size_t>(index)].text = value;
    Changed();
}

TObject* TStringList::Objects(int index) const {
    CheckIndex(index);
    return items_[static_cast<size_t>(index)].object;
}

int TStringList::Add(const std::string& value, TObject* object) {
    items_.push_back({value, object});
    Changed();
    return Count() - 1;
}

void TStringList::Insert(int index, const std::string& value, TObject* object) {
    // Unlike CheckIndex, this allows index == Count(), which appends.
    if (index < 0 || index > Count()) throw Exception(Format("List index out of bounds (%d)", index));
    items_.insert(items_.begin() + index, {value, object});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list sends no notice.
    if (items_.empty()) return;
    items_.clear();
    Changed();
}

int TStringList::IndexOf(const std::string& value) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].text == value) return static_cast<int>(i);
    return -1;
}

std::string TStringList::Text() const {
    std::string text;
    // "a","b" gives "a\r\nb\r\n", and SetText of that gives back the same two items.
    for (const Item& item : items_) text += item.text + "\r\n";
    return text;
}

void TStringList::SetText(const std::string& text) {
    BeginUpdate();
    items_.clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // "a\r\nb\rc" gives a, b, c because CR LF counts as one break; "a\n\nb" gives a, an empty
        // line, b; a trailing break adds no empty last line.
        if (text[i] != '\r' && text[i] != '\n') continue;
        items_.push_back({text.substr(start, i - start), nullptr});
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) items_.push_back({text.substr(start), nullptr});
    // Called even when nothing differs, so SetText always ends with exactly one notice.
    Changed();
    EndUpdate();
}

void TStringList::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0 && pendingChange_) {
        pendingChange_ = false;
        fire(OnChange, this);
    }
}

void TStringList::Changed() {
    if (updateCount_ > 0) {
        pendingChange_ = true;
        return;
    }
    fire(OnChange, this);
}

}  // namespace ui
