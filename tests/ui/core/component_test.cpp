// Components: ownership, destruction notices, insertion notices, loading,
// and the string list the program keeps its lists in.
#include <gtest/gtest.h>

#include "ui/core/component.h"
#include "ui/core/string_list.h"

using namespace ui;

namespace {

// Records every notice it gets and keeps one reference, like a control that
// refers to an image list.
class Watcher : public TComponent {
public:
    explicit Watcher(TComponent* owner) : TComponent(owner) {}
    void Refer(TComponent* other) {
        referred = other;
        other->FreeNotification(this);
    }
    TComponent* referred = nullptr;
    std::vector<std::pair<TComponent*, TOperation>> notices;
    int loaded = 0;

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        notices.emplace_back(component, operation);
        if (operation == opRemove && component == referred) referred = nullptr;
    }
    void Loaded() override { ++loaded; }
};

}  // namespace

TEST(Component, ReferenceIsClearedWhenTheReferredComponentIsDestroyed) {
    TComponent form(nullptr);
    auto* watcher = new Watcher(&form);
    auto* list = new TComponent(nullptr);  // owned elsewhere, as a shared image list would be
    watcher->Refer(list);
    delete list;
    EXPECT_EQ(watcher->referred, nullptr);
}

TEST(Component, AWatcherDestroyedFirstIsNotToldLater) {
    auto* target = new TComponent(nullptr);
    auto* watcher = new Watcher(nullptr);
    watcher->Refer(target);
    delete watcher;
    delete target;  // must not call into the deleted watcher
    SUCCEED();
}

TEST(Component, OwnerFreesOwnedComponentsAndSiblingsHearOfRemovals) {
    auto* form = new TComponent(nullptr);
    auto* watcher = new Watcher(form);
    auto* other = new TComponent(form);
    other->SetName("Other");
    EXPECT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(form->FindComponent("OTHER"), other);
    delete other;
    EXPECT_EQ(form->ComponentCount(), 1);
    ASSERT_FALSE(watcher->notices.empty());
    EXPECT_EQ(watcher->notices.back(), std::make_pair(other, opRemove));
    delete form;  // frees the watcher too; a leak or double free shows under the checks of the runtime
}

TEST(Component, InsertionNoticeReachesEveryComponentOfTheOwnerWithTheFinishedObject) {
    TComponent form(nullptr);
    auto* first = new Watcher(&form);
    auto* second = Create<Watcher>(&form);
    ASSERT_EQ(first->notices.size(), 1u);
    EXPECT_EQ(first->notices[0].first, second);
    EXPECT_EQ(first->notices[0].second, opInsert);
    // The notice comes after construction, so the receiver sees the real type.
    EXPECT_NE(dynamic_cast<Watcher*>(first->notices[0].first), nullptr);
}

TEST(Component, LoadedRunsOnceOnEveryComponentWhenLoadingEnds) {
    Watcher form(nullptr);
    auto* a = new Watcher(&form);
    auto* b = new Watcher(a);
    form.BeginLoading();
    EXPECT_TRUE(b->Loading());
    form.EndLoading();
    EXPECT_FALSE(b->Loading());
    EXPECT_EQ(form.loaded, 1);
    EXPECT_EQ(a->loaded, 1);
    EXPECT_EQ(b->loaded, 1);
}

TEST(StringList, KeepsOrderAndDuplicatesAndWritesCrLfAfterEveryLine) {
    TStringList list;
    list.Add("b");
    list.Add("a");
    list.Add("b");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.IndexOf("b"), 0);
    EXPECT_EQ(list.Text(), "b\r\na\r\nb\r\n");
    list.Delete(0);
    EXPECT_EQ(list.Text(), "a\r\nb\r\n");
    EXPECT_THROW(list.Strings(5), Exception);
}

TEST(StringList, ReadsEveryKindOfLineEnd) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\r\r\n", {"a", ""}},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetText(c.text);
        std::vector<std::string> got;
        for (int i = 0; i < list.Count(); ++i) got.push_back(list[i]);
        EXPECT_EQ(got, c.lines) << "text: " << testing::PrintToString(c.text);
    }
}

TEST(StringList, UpdateModeGathersChangeNotices) {
    TStringList list;
    int notices = 0;
    list.OnChange = [&](TObject*) { ++notices; };
    list.BeginUpdate();
    list.Add("x");
    list.Add("y");
    EXPECT_EQ(notices, 0);
    list.EndUpdate();
    EXPECT_EQ(notices, 1);
    list.Add("z");
    EXPECT_EQ(notices, 2);
}
