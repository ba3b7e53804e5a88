// The item tree, its life cycle among components, and the HMENU built from it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/graphics/bitmap.h"
#include "ui/graphics/image_list.h"
#include "ui/menus/popup_menu.h"

using namespace ui;

namespace {

// A component that records the notices it gets.
class Recorder : public TComponent {
public:
    using TComponent::TComponent;
    // Every (component, operation) pair that reaches Notification, in arrival order; the tests
    // read the last pair or count removals from it.
    std::vector<std::pair<TComponent*, TOperation>> notices;
    // An item that was freed shows one opRemove notice for it, and an item that was only detached
    // shows none, so this count tells the two cases apart.
    int removals(const TComponent* component) const {
        int n = 0;
        for (const auto& [c, op] : notices) n += c == component && op == opRemove;
        return n;
    }

protected:
    // The base class runs first so TComponent's own handling of the notice still happens, and only
    // then is the notice recorded.
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        notices.emplace_back(component, operation);
    }
};

// The fields of one native menu entry as GetMenuItemInfoW reports them, so the tests can compare
// them with the item they came from.
struct Entry {
    UINT type = 0;
    UINT state = 0;
    UINT id = 0;
    ULONG_PTR data = 0;
    HMENU subMenu = nullptr;
    std::wstring text;
};

// The entry is looked up by position (the TRUE argument), so items left out of the handle, such as
// hidden ones, shift the positions of those after them.
Entry entryAt(HMENU menu, int position) {
    wchar_t buffer[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = buffer;
    // One less than the buffer's 256 characters, which leaves room for the terminating null.
    info.cch = 255;
    // EXPECT rather than ASSERT: a failed read is reported with its position, and the function
    // still returns an Entry built from the zeroed info.
    EXPECT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) << "entry " << position;
    Entry e;
    e.type = info.fType;
    e.state = info.fState;
    e.id = info.wID;
    e.data = info.dwItemData;
    e.subMenu = info.hSubMenu;
    // Text is only taken from entries that are neither owner-drawn nor separators, so for those
    // two kinds the text stays empty.
    if (!(info.fType & (MFT_OWNERDRAW | MFT_SEPARATOR))) e.text = buffer;
    return e;
}

// The form owns every component made with Create<...>(&form), so the menu and items are freed
// along with it; tests that delete the menu themselves set the pointer to null afterwards.
class MenuItemTest : public testing::Test {
protected:
    TComponent form{nullptr};
    TPopupMenu* menu = Create<TPopupMenu>(&form);

    // The item's owner is the form, while its place in the tree is under parent; the two are kept
    // apart, and the tests depend on that.
    TMenuItem* add(TMenuItem* parent, const std::string& caption) {
        auto* item = Create<TMenuItem>(&form);
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    }
};

TEST_F(MenuItemTest, ChildrenKeepTheirOrderAndKnowTheirParent) {
    TMenuItem* root = menu->Items();
    TMenuItem* a = add(root, "A");
    TMenuItem* c = add(root, "C");
    auto* b = Create<TMenuItem>(&form);
    // Inserting at index 1 puts b between a and c and moves c from index 1 to index 2.
    root->Insert(1, b);
    ASSERT_EQ(root->Count(), 3);
    EXPECT_EQ(root->Items(0), a);
    EXPECT_EQ(root->Items(1), b);
    EXPECT_EQ(root->Items(2), c);
    EXPECT_EQ(root->IndexOf(c), 2);
    EXPECT_EQ(b->Parent(), root);
    EXPECT_EQ(b->MenuIndex(), 1);
    // From b's parent, the root, the result is the TPopupMenu that the root belongs to.
    EXPECT_EQ(b->GetParentMenu(), menu);
    EXPECT_EQ(root->Find("a"), nullptr);  // exact apart from '&'
    c->SetCaption("&C");
    EXPECT_EQ(root->Find("C"), c);
}

TEST_F(MenuItemTest, MisuseOfTheTreeIsRefused) {
    TMenuItem* root = menu->Items();
    TMenuItem* a = add(root, "A");
    TMenuItem* child = add(a, "child");
    // An index outside 0..Count()-1 throws rather than giving null; the root has one child here,
    // so 1 and -1 both fail.
    EXPECT_THROW(root->Items(1), Exception);
    EXPECT_THROW(root->Items(-1), Exception);
    EXPECT_THROW(root->Add(a), Exception);      // inserted twice
    EXPECT_THROW(child->Add(root), Exception);  // a menu's root
    auto* loose = Create<TMenuItem>(&form);
    // Count() is 1 at this point, so position 5 is out of range; Remove fails for an item that was
    // never added.
    EXPECT_THROW(root->Insert(5, loose), Exception);
    EXPECT_THROW(root->Remove(loose), Exception);
    root->Remove(a);
    // a has been detached but still holds child, so adding a under child would put a inside its
    // own subtree.
    EXPECT_THROW(child->Add(a), Exception);  // under its own child
    EXPECT_EQ(root->Count(), 0);
}

// Delete by index and Remove by item both take the item out of the tree, but the watcher gets no
// opRemove, which shows nothing was freed.
TEST_F(MenuItemTest, DeleteAndRemoveDetachWithoutFreeing) {
    TMenuItem* root = menu->Items();
    TMenuItem* a = add(root, "A");
    TMenuItem* b = add(root, "B");
    Recorder watcher(nullptr);
    // Registers the watcher to get an opRemove notice when the item is freed.
    a->FreeNotification(&watcher);
    b->FreeNotification(&watcher);
    root->Delete(0);
    root->Remove(b);
    EXPECT_EQ(root->Count(), 0);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(watcher.removals(a) + watcher.removals(b), 0);
    root->Add(a);  // a detached item can be used again
    EXPECT_EQ(a->Parent(), root);
    // The watcher is a local that goes at the end of this test, while the items live on with the
    // form, so they are unregistered here.
    a->RemoveFreeNotification(&watcher);
    b->RemoveFreeNotification(&watcher);
}

// Clear frees every descendant: "deep", a grandchild of sub, goes too, and each of the three gets
// exactly one removal notice.
TEST_F(MenuItemTest, ClearFreesChildrenAndTheirChildren) {
    TMenuItem* root = menu->Items();
    TMenuItem* sub = add(root, "Sub");
    TMenuItem* one = add(sub, "One");
    TMenuItem* deep = add(one, "Deep");
    TMenuItem* two = add(sub, "Two");
    Recorder watcher(nullptr);
    for (TMenuItem* item : {one, deep, two}) item->FreeNotification(&watcher);
    // The form's component count before Clear; one, deep and two belong to the form, so afterwards
    // there are three fewer.
    const int owned = form.ComponentCount();
    sub->Clear();
    EXPECT_EQ(sub->Count(), 0);
    EXPECT_EQ(watcher.removals(one), 1);
    EXPECT_EQ(watcher.removals(deep), 1);
    EXPECT_EQ(watcher.removals(two), 1);
    // sub itself stays in the root, because Clear only frees children.
    EXPECT_EQ(form.ComponentCount(), owned - 3);  // gone from their owner too
    EXPECT_EQ(root->Count(), 1);
}

TEST_F(MenuItemTest, DestroyedItemLeavesItsParentAndTheMenu) {
    TMenuItem* root = menu->Items();
    TMenuItem* a = add(root, "A");
    TMenuItem* b = add(root, "B");
    // The command is read before the delete, since a can't be used once it is gone.
    const UINT command = a->Command();
    ASSERT_EQ(GetMenuItemCount(menu->Handle()), 2);
    delete a;
    EXPECT_EQ(root->Count(), 1);
    EXPECT_EQ(root->Items(0), b);
    // After the delete, a lookup by a's old command no longer leads to any item.
    EXPECT_EQ(FindMenuItemByCommand(command), nullptr);
    EXPECT_EQ(GetMenuItemCount(menu->Handle()), 1);
    // The rebuilt handle keeps only B, now at position 0.
    EXPECT_EQ(entryAt(menu->Handle(), 0).text, L"B");
}

// Deleting a menu frees the items in its tree, so a gets one removal, but not loose, which only
// the form owns and which therefore gets none.
TEST_F(MenuItemTest, MenuFreesItsTreeAndOwnerFreesTheRest) {
    Recorder watcher(nullptr);
    TMenuItem* a = add(menu->Items(), "A");
    TMenuItem* loose = Create<TMenuItem>(&form);
    a->FreeNotification(&watcher);
    loose->FreeNotification(&watcher);
    delete menu;
    EXPECT_EQ(watcher.removals(a), 1);
    EXPECT_EQ(watcher.removals(loose), 0);
    // The menu is already freed, so the pointer is cleared to keep anything later from using it.
    menu = nullptr;
    auto* other = new TComponent(nullptr);
    auto* lastMenu = Create<TPopupMenu>(other);
    // b is owned by other and also sits in lastMenu's tree, so two paths could free it; the check
    // below expects exactly one removal notice.
    TMenuItem* b = Create<TMenuItem>(other);
    lastMenu->Items()->Add(b);
    b->FreeNotification(&watcher);
    delete other;  // owner frees menu and item in its own order, once each
    EXPECT_EQ(watcher.removals(b), 1);
    loose->RemoveFreeNotification(&watcher);
}

// Create sends opInsert for the new item to the owner's other components, which is why the
// recorder, owned by the form, sees the item's insertion as its last notice.
TEST_F(MenuItemTest, CreateSendsTheInsertionNoticeAndPlainNewWorks) {
    auto* recorder = Create<Recorder>(&form);
    auto* item = Create<TMenuItem>(&form);
    ASSERT_FALSE(recorder->notices.empty());
    EXPECT_EQ(recorder->notices.back().first, item);
    EXPECT_EQ(recorder->notices.back().second, opInsert);
    const size_t before = recorder->notices.size();
    auto* plain = new TMenuItem(&form);  // no notice, but a full item
    EXPECT_EQ(recorder->notices.size(), before);
    EXPECT_EQ(plain->Owner(), &form);
    menu->Items()->Add(plain);
    EXPECT_EQ(GetMenuItemCount(menu->Handle()), 1);
    // An item with no owner lives only in the menu's tree.
    auto* free = new TMenuItem(nullptr);
    menu->Items()->Add(free);  // freed with the menu
}

TEST_F(MenuItemTest, CommandIdsAreUniqueAndLeadBackToTheItem) {
    std::set<UINT> seen;
    std::vector<TMenuItem*> items;
    // Fifty items are enough to show that each one gets its own command id.
    for (int i = 0; i < 50; ++i) items.push_back(add(menu->Items(), "x"));
    for (TMenuItem* item : items) {
        EXPECT_TRUE(seen.insert(item->Command()).second);
        EXPECT_GT(item->Command(), 0u);
        EXPECT_LE(item->Command(), 0xFFFFu);  // WM_COMMAND carries 16 bits
        EXPECT_EQ(FindMenuItemByCommand(item->Command()), item);
        // FindMenuItemByCommand looks in every menu, while menu->FindItem only looks in its own
        // tree, which is why a second, empty menu finds nothing.
        EXPECT_EQ(menu->FindItem(item->Command()), item);
    }
    TPopupMenu other(nullptr);
    EXPECT_EQ(other.FindItem(items[0]->Command()), nullptr);
    // LiveMenuItem turns a ULONG_PTR, such as an entry's item data, back into an item only when it
    // points at a live TMenuItem; the address of a menu gives null.
    EXPECT_EQ(LiveMenuItem(reinterpret_cast<ULONG_PTR>(items[3])), items[3]);
    EXPECT_EQ(LiveMenuItem(reinterpret_cast<ULONG_PTR>(&other)), nullptr);
}

// Checking a radio item unchecks the other radio items that share its GroupIndex; items in other
// groups, and group members that aren't radio items, keep their state.
TEST_F(MenuItemTest, CheckingARadioItemUnchecksItsGroupOnly) {
    TMenuItem* root = menu->Items();
    std::vector<TMenuItem*> group1, group2;
    for (int i = 0; i < 3; ++i) {
        group1.push_back(add(root, "one"));
        group1.back()->SetGroupIndex(1);
        group1.back()->SetRadioItem(true);
    }
    group2.push_back(add(root, "two"));
    group2[0]->SetGroupIndex(2);
    group2[0]->SetRadioItem(true);
    TMenuItem* plain = add(root, "plain");
    plain->SetGroupIndex(1);
    group2[0]->SetChecked(true);
    plain->SetChecked(true);
    group1[0]->SetChecked(true);
    // Checking group1[2] unchecks group1[0], which was checked the line before.
    group1[2]->SetChecked(true);
    EXPECT_FALSE(group1[0]->Checked());
    EXPECT_TRUE(group1[2]->Checked());
    EXPECT_TRUE(group2[0]->Checked());
    EXPECT_TRUE(plain->Checked());  // not a radio item
    // Making a checked item a radio item, or moving it into a group, also
    // turns the others off.
    group1[1]->SetRadioItem(false);
    // group1[1] is not a radio item at this moment, so checking it leaves group1[2] checked until
    // the next line makes it a radio item again.
    group1[1]->SetChecked(true);
    group1[1]->SetRadioItem(true);
    EXPECT_FALSE(group1[2]->Checked());
    // Moving the checked group2[0] into group 1 unchecks group1[1], while group2[0] stays checked.
    group2[0]->SetGroupIndex(1);
    EXPECT_FALSE(group1[1]->Checked());
    EXPECT_TRUE(group2[0]->Checked());
}

// Each item's state ends up as flags on its native entry; the hidden item is left out, so the
// positions are 0 Open, 1 Disabled, 2 Checked, 3 Radio, 4 separator and 5 Sub.
TEST_F(MenuItemTest, ItemStateShowsInTheHandle) {
    TMenuItem* root = menu->Items();
    TMenuItem* open = add(root, "&Open");
    open->SetShortCut(scCtrl | 'O');
    open->SetDefault(true);
    TMenuItem* disabled = add(root, "Disabled");
    disabled->SetEnabled(false);
    TMenuItem* hidden = add(root, "Hidden");
    hidden->SetVisible(false);
    TMenuItem* checked = add(root, "Checked");
    checked->SetChecked(true);
    TMenuItem* radio = add(root, "Radio");
    radio->SetRadioItem(true);
    radio->SetChecked(true);
    // A caption of "-" makes the item a separator.
    add(root, "-");
    TMenuItem* sub = add(root, "Sub");
    add(sub, "In sub");
    add(sub, "In sub 2");

    HMENU handle = menu->Handle();
    ASSERT_EQ(GetMenuItemCount(handle), 6);  // the hidden one is left out
    const Entry e0 = entryAt(handle, 0);
    // The shortcut's text follows the caption after a tab; the '&' stays in the entry for the
    // platform's own use.
    EXPECT_EQ(e0.text, L"&Open\tCtrl+O");
    EXPECT_EQ(e0.id, open->Command());
    EXPECT_EQ(e0.data, reinterpret_cast<ULONG_PTR>(open));
    EXPECT_TRUE(e0.state & MFS_DEFAULT);
    EXPECT_FALSE(e0.state & (MFS_DISABLED | MFS_CHECKED));
    EXPECT_TRUE(entryAt(handle, 1).state & MFS_DISABLED);
    EXPECT_TRUE(entryAt(handle, 2).state & MFS_CHECKED);
    // A plain checked item gets the check state without the radio type.
    EXPECT_FALSE(entryAt(handle, 2).type & MFT_RADIOCHECK);
    EXPECT_TRUE(entryAt(handle, 3).type & MFT_RADIOCHECK);
    EXPECT_TRUE(entryAt(handle, 3).state & MFS_CHECKED);
    EXPECT_TRUE(entryAt(handle, 4).type & MFT_SEPARATOR);
    const Entry e5 = entryAt(handle, 5);
    ASSERT_NE(e5.subMenu, nullptr);
    EXPECT_EQ(GetMenuItemCount(e5.subMenu), 2);
    EXPECT_EQ(entryAt(e5.subMenu, 1).text, L"In sub 2");
    // FindItemByHandle leads from a sub-menu's HMENU back to its item, and from the menu's own
    // handle to the root; MenuOfHandle leads from any handle in the tree to the menu.
    EXPECT_EQ(menu->FindItemByHandle(e5.subMenu), sub);
    EXPECT_EQ(TMenu::MenuOfHandle(e5.subMenu), menu);
    EXPECT_EQ(menu->FindItemByHandle(handle), root);

    // Changes rebuild the same handle.
    disabled->SetEnabled(true);
    hidden->SetVisible(true);
    checked->SetChecked(false);
    EXPECT_EQ(menu->Handle(), handle);
    // Now that Hidden shows, the handle has seven entries; Hidden takes position 2 and moves
    // Checked to 3.
    ASSERT_EQ(GetMenuItemCount(handle), 7);
    EXPECT_FALSE(entryAt(handle, 1).state & MFS_DISABLED);
    EXPECT_EQ(entryAt(handle, 2).text, L"Hidden");
    EXPECT_FALSE(entryAt(handle, 3).state & MFS_CHECKED);
}

// An OnDrawItem handler makes that one item owner-drawn even while the menu is not;
// SetOwnerDraw(true) then makes every entry owner-drawn, the separator included.
TEST_F(MenuItemTest, OwnerDrawnEntriesCarryTheirItem) {
    TMenuItem* root = menu->Items();
    TMenuItem* plain = add(root, "Plain");
    TMenuItem* drawn = add(root, "Drawn");
    drawn->OnDrawItem = [](TObject*, TCanvas&, const RECT&, bool) {};
    TMenuItem* line = add(root, "-");
    EXPECT_FALSE(entryAt(menu->Handle(), 0).type & MFT_OWNERDRAW);
    EXPECT_TRUE(entryAt(menu->Handle(), 1).type & MFT_OWNERDRAW);
    // An owner-drawn entry carries its item's address as its item data.
    EXPECT_EQ(entryAt(menu->Handle(), 1).data, reinterpret_cast<ULONG_PTR>(drawn));
    menu->SetOwnerDraw(true);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(entryAt(menu->Handle(), i).type & MFT_OWNERDRAW) << i;
    // An owner-drawn separator still can't be chosen.
    EXPECT_TRUE(entryAt(menu->Handle(), 2).type & MFT_SEPARATOR);
    // After the switch for the whole menu, IsOwnerDrawn is also true for items that have no
    // handler of their own.
    EXPECT_TRUE(plain->IsOwnerDrawn() && line->IsOwnerDrawn());
}

// An image index alone does not make an entry owner-drawn; once the menu has an image list it
// does, and freeing the list clears Images() and turns the entry back into plain text.
TEST_F(MenuItemTest, ImageListReferenceIsClearedWhenTheListIsDestroyed) {
    auto* images = Create<TImageList>(&form);
    TBitmap picture(16, 16);
    images->Add(&picture, nullptr);
    TMenuItem* item = add(menu->Items(), "Picture");
    item->SetImageIndex(0);
    EXPECT_FALSE(item->IsOwnerDrawn());  // no list yet: nothing to show
    menu->SetImages(images);
    EXPECT_EQ(menu->Images(), images);
    EXPECT_TRUE(entryAt(menu->Handle(), 0).type & MFT_OWNERDRAW);
    delete images;
    EXPECT_EQ(menu->Images(), nullptr);
    EXPECT_FALSE(entryAt(menu->Handle(), 0).type & MFT_OWNERDRAW);
    EXPECT_EQ(entryAt(menu->Handle(), 0).text, L"Picture");
    // A menu going first leaves the list without a dangling client.
    auto* kept = Create<TImageList>(&form);
    menu->SetImages(kept);
    delete menu;
    menu = nullptr;
    // Add returns 0 here because the picture is the first image in kept.
    EXPECT_EQ(kept->Add(&picture, nullptr), 0);  // tells its clients about the change
}

// IsShortCut finds the item by its shortcut and first clicks each item on the way down (here
// edit), so that its handler can update the sub-menu; it then clicks the item itself only if it is
// still enabled, and returns whether the item ran.
TEST_F(MenuItemTest, ShortCutRunsTheItemAfterOpeningItsSubMenus) {
    TMenuItem* edit = add(menu->Items(), "Edit");
    TMenuItem* copy = add(edit, "Copy");
    copy->SetShortCut(scCtrl | 'C');
    std::vector<std::string> calls;
    bool allowCopy = true;
    edit->OnClick = [&](TObject*) {
        calls.push_back("edit");
        copy->SetEnabled(allowCopy);
    };
    copy->OnClick = [&](TObject*) { calls.push_back("copy"); };
    EXPECT_TRUE(menu->IsShortCut(scCtrl | 'C'));
    EXPECT_EQ(calls, (std::vector<std::string>{"edit", "copy"}));
    calls.clear();
    allowCopy = false;  // the sub-menu's handler disables the item
    EXPECT_FALSE(menu->IsShortCut(scCtrl | 'C'));
    EXPECT_EQ(calls, (std::vector<std::string>{"edit"}));
    EXPECT_FALSE(menu->IsShortCut(scCtrl | 'V'));
    // scNone matches no item, including items that have no shortcut.
    EXPECT_FALSE(menu->IsShortCut(scNone));
}

// Click passes the item as sender and does nothing while the item is disabled.
TEST_F(MenuItemTest, DisabledItemIgnoresClick) {
    TMenuItem* item = add(menu->Items(), "x");
    int clicks = 0;
    item->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, item);
        ++clicks;
    };
    item->Click();
    item->SetEnabled(false);
    item->Click();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
