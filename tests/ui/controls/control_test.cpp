// The control core in real windows: windowless children get enter, leave,
// capture and clicks; alignment follows size changes; windowless children
// paint over their parent; errors in handlers are shown and the program goes
// on; drag and drop; shell drops.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "harness/input.h"
#include "harness/screen.h"
#include "harness/wait.h"
#include "ui/controls/win_control.h"
#include "ui/core/seams.h"
#include "ui/forms/form.h"
#include "ui/graphics/canvas.h"

using namespace ui;
using namespace harness;

namespace {

// A windowless control that paints itself in one colour and logs its mouse life.
class Probe : public TGraphicControl {
public:
    explicit Probe(TComponent* owner, TColor fill = clRed) : TGraphicControl(owner), fill_(fill) {}
    // Down and up entries carry client coordinates; moves go to lastMove instead, which stays at
    // -999, -999 until the first one.
    std::vector<std::string> log;
    void MouseEnter() override {
        log.push_back("enter");
        TGraphicControl::MouseEnter();
    }
    void MouseLeave() override {
        log.push_back("leave");
        TGraphicControl::MouseLeave();
    }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        TGraphicControl::MouseDown(b, s, x, y);
    }
    void MouseMove(TShiftState s, int x, int y) override {
        lastMove = {x, y};
        TGraphicControl::MouseMove(s, x, y);
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
        log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
        TGraphicControl::MouseUp(b, s, x, y);
    }
    POINT lastMove{-999, -999};

protected:
    void Paint() override {
        Canvas().Brush().SetColor(fill_);
        Canvas().FillRect(ClientRect());
    }

private:
    TColor fill_;
};

// A windowed control that fills its client area with its colour.
class Panel : public TCustomControl {
public:
    explicit Panel(TComponent* owner, TColor color = clBtnFace) : TCustomControl(owner) { SetColor(color); }

protected:
    void Paint() override {
        Canvas().Brush().SetColor(Color());
        Canvas().FillRect(ClientRect());
    }
};

struct TestForm {
    TestForm() {
        form = new TForm(nullptr);
        form->SetBounds(60, 60, 420, 320);
        form->SetColor(clBlue);
        form->Show();
        // The pump lets the shown form handle its first messages before a test starts.
        pumpFor(50);
    }
    ~TestForm() { delete form; }
    HWND window() { return form->Handle(); }
    TForm* form;
};

}  // namespace

TEST(WindowlessControl, ReceivesEnterLeaveCaptureAndClick) {
    TestForm f;
    auto* probe = new Probe(f.form);
    probe->SetBounds(10, 10, 50, 30);
    probe->SetParent(f.form);
    int clicks = 0;
    probe->OnClick = [&](TObject*) { ++clicks; };

    // The probe sits at (10, 10), so form point (20, 20) is probe point (10, 10), and (200, 200)
    // is outside it.
    mouseMove(f.window(), 20, 20);
    mouseMove(f.window(), 200, 200);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enter", "leave"}));
    probe->log.clear();

    // Pressed inside, the probe keeps the mouse until the release, even
    // outside its bounds, and a release outside makes no click.
    mouseDown(f.window(), 20, 20);
    mouseMove(f.window(), 200, 200, MK_LBUTTON);
    // 190, 190 is (200, 200) in probe coordinates, outside its 50 x 30 bounds, so only capture can
    // deliver it.
    EXPECT_EQ(probe->lastMove.x, 190);
    EXPECT_EQ(probe->lastMove.y, 190);
    mouseUp(f.window(), 200, 200);
    EXPECT_EQ(clicks, 0);
    // enter comes first again because the earlier leave ended the hover.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enter", "down 10,10", "up 190,190", "leave"}));

    // (25, 15) lies inside the probe, so a press and release there make one click.
    click(f.window(), 25, 15);
    EXPECT_EQ(clicks, 1);
}

TEST(WindowlessControl, IsPaintedOverItsParentInZOrder) {
    TestForm f;
    auto* lower = new Probe(f.form, clRed);
    lower->SetBounds(10, 10, 60, 40);
    lower->SetParent(f.form);
    auto* upper = new Probe(f.form, clLime);
    upper->SetBounds(40, 20, 60, 40);
    upper->SetParent(f.form);
    // The lower probe covers 10..70 x 10..50 and the upper one 40..100 x 20..60, so (50, 30) is in
    // both.
    Pixels p = captureClient(f.window());
    EXPECT_EQ(p.at(5, 5), RGB(0, 0, 255));     // the form's own paint
    EXPECT_EQ(p.at(15, 15), RGB(255, 0, 0));   // lower only
    EXPECT_EQ(p.at(50, 30), RGB(0, 255, 0));   // both: the upper one wins
    // Sent to the back, the lime probe drops under the red one in the overlap.
    upper->SendToBack();
    p = captureClient(f.window());
    EXPECT_EQ(p.at(50, 30), RGB(255, 0, 0));
    upper->SetVisible(false);
    p = captureClient(f.window());
    // (90, 50) lies only in the hidden probe's area, so the form's blue shows there.
    EXPECT_EQ(p.at(90, 50), RGB(0, 0, 255));
}

TEST(Alignment, TopAlignedStackFollowsAHeightChangeAndClientTakesTheRest) {
    TestForm f;
    std::vector<Panel*> stack;
    for (int height : {20, 30, 40}) {
        auto* panel = new Panel(f.form);
        panel->SetHeight(height);
        panel->SetAlign(alTop);
        panel->SetParent(f.form);
        stack.push_back(panel);
    }
    auto* rest = new Panel(f.form);
    rest->SetAlign(alClient);
    rest->SetParent(f.form);
    auto* left = new Panel(f.form);
    left->SetWidth(25);
    left->SetAlign(alLeft);
    left->SetParent(f.form);

    // Each top is the sum of the heights above it: 0, 20 and 50 for heights 20, 30 and 40.
    EXPECT_EQ(stack[1]->Top(), 20);
    EXPECT_EQ(stack[2]->Top(), 50);
    stack[0]->SetHeight(50);
    EXPECT_EQ(stack[1]->Top(), 50);
    EXPECT_EQ(stack[2]->Top(), 80);
    EXPECT_EQ(stack[2]->Width(), f.form->ClientWidth());
    // The top stack now ends at 50 + 30 + 40 = 120; the left panel starts there, and the client
    // panel takes what is right of it and below.
    EXPECT_EQ(left->Top(), 120);
    EXPECT_EQ(rest->Left(), 25);
    EXPECT_EQ(rest->Top(), 120);
    EXPECT_EQ(rest->Height(), f.form->ClientHeight() - 120);
    stack[1]->SetVisible(false);
    // A hidden panel takes no space: 50 is just below the first panel.
    EXPECT_EQ(stack[2]->Top(), 50);

    // The window grows: aligned controls follow.
    f.form->SetBounds(60, 60, 500, 400);
    pumpFor(20);
    EXPECT_EQ(stack[0]->Width(), f.form->ClientWidth());
    // With the middle panel hidden, the stack is 50 + 40 = 90 high.
    EXPECT_EQ(rest->Height(), f.form->ClientHeight() - 90);
}

TEST(Alignment, AnchorsKeepTheDistanceToTheRightAndBottomEdges) {
    TestForm f;
    auto* button = new Panel(f.form);
    button->SetParent(f.form);
    const int right = f.form->ClientWidth() - 10;
    // The button's right edge is 10 from the client's right edge; anchored right, it keeps that
    // gap and its width.
    button->SetBounds(right - 50, 10, 50, 20);
    button->SetAnchors(akRight | akTop);
    auto* wide = new Panel(f.form);
    wide->SetParent(f.form);
    // This leaves margins of 10 on the left, right and bottom; anchored on all sides, the panel
    // stretches to keep them.
    wide->SetBounds(10, 40, f.form->ClientWidth() - 20, f.form->ClientHeight() - 50);
    wide->SetAnchors(akLeft | akTop | akRight | akBottom);

    f.form->SetBounds(60, 60, 520, 360);
    pumpFor(20);
    EXPECT_EQ(button->Left() + button->Width(), f.form->ClientWidth() - 10);
    EXPECT_EQ(button->Width(), 50);
    EXPECT_EQ(wide->Width(), f.form->ClientWidth() - 20);
    EXPECT_EQ(wide->Top() + wide->Height(), f.form->ClientHeight() - 10);
}

TEST(ErrorHandling, AnErrorInAClickHandlerIsShownAndTheProgramGoesOn) {
    std::vector<std::string> shown;
    // Message boxes go to this recorder, which answers IDOK, so no modal box blocks the test; the
    // returned function is set back after the clicks.
    auto previous = SetMessageBoxFunction([&](HWND, const std::string& text, const std::string&, UINT) {
        shown.push_back(text);
        return IDOK;
    });
    TestForm f;
    auto* panel = new Panel(f.form);
    panel->SetBounds(0, 0, 100, 100);
    panel->SetParent(f.form);
    int clicks = 0;
    panel->OnClick = [&](TObject*) {
        ++clicks;
        throw Exception("The picture could not be loaded");
    };
    // The clicks go to the panel's own window, in its coordinates; the second click shows that
    // handling went on after the first error.
    click(panel->Handle(), 10, 10);
    click(panel->Handle(), 10, 10);
    SetMessageBoxFunction(previous);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"The picture could not be loaded", "The picture could not be loaded"}));
    EXPECT_TRUE(IsWindow(panel->Handle()));
}

TEST(Looks, ChildrenFollowTheParentFontUntilGivenTheirOwn) {
    TestForm f;
    auto* child = new Panel(f.form);
    child->SetParent(f.form);
    f.form->Font().SetName("Arial");
    f.form->Font().SetSize(10);
    EXPECT_EQ(child->Font().Name(), "Arial");
    EXPECT_EQ(child->Font().Size(), 10);
    // Setting a font property of its own turns ParentFont off, so the form's later change does not
    // reach the child.
    child->Font().SetSize(14);
    EXPECT_FALSE(child->ParentFont());
    f.form->Font().SetSize(9);
    EXPECT_EQ(child->Font().Size(), 14);
    // With ParentColor on, the child takes the form's colour as it changes.
    child->SetParentColor(true);
    f.form->SetColor(clYellow);
    EXPECT_EQ(child->Color(), clYellow);
}

TEST(Window, RecreatedWindowKeepsCaptionBoundsAndChildren) {
    TestForm f;
    auto* panel = new Panel(f.form);
    panel->SetBounds(5, 6, 70, 80);
    panel->SetParent(f.form);
    f.form->SetCaption("Before");
    HWND before = f.form->Handle();
    // The form gets a new handle; caption, child and bounds must carry over to it.
    f.form->RecreateWnd();
    HWND after = f.form->Handle();
    EXPECT_NE(before, after);
    EXPECT_FALSE(IsWindow(before));
    wchar_t caption[32];
    GetWindowTextW(after, caption, 32);
    EXPECT_STREQ(caption, L"Before");
    ASSERT_TRUE(panel->HandleAllocated());
    EXPECT_EQ(GetParent(panel->Handle()), after);
    RECT r{};
    GetWindowRect(panel->Handle(), &r);
    // Two points convert both corners of the screen rectangle into the new form's client
    // coordinates.
    MapWindowPoints(nullptr, after, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.bottom - r.top, 80);
    // The new handle still leads back to the same form object.
    EXPECT_EQ(TWinControl::FromHandle(after), f.form);
}

TEST(DragAndDrop, DroppingOneControlOnAnotherAfterTheThreshold) {
    TestForm f;
    auto* source = new Probe(f.form, clRed);
    source->SetBounds(10, 10, 40, 40);
    source->SetParent(f.form);
    // Automatic mode starts a drag from a press on the control once the mouse moves past the
    // threshold.
    source->SetDragMode(dmAutomatic);
    auto* target = new Panel(f.form, clWhite);
    target->SetBounds(200, 100, 100, 100);
    target->SetParent(f.form);
    TObject* dropped = nullptr;
    TObject* endedOn = nullptr;
    int clicks = 0;
    source->OnClick = [&](TObject*) { ++clicks; };
    // Only the source control is accepted as a drop here.
    target->OnDragOver = [&](TObject*, TObject* s, int, int, TDragState, bool& accept) { accept = s == source; };
    target->OnDragDrop = [&](TObject*, TObject* s, int, int) { dropped = s; };
    source->OnEndDrag = [&](TObject*, TObject* t, int, int) { endedOn = t; };

    // A press and release without moving is a click, not a drag.
    click(f.window(), 20, 20);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dropped, nullptr);

    mouseDown(f.window(), 20, 20);
    mouseMove(f.window(), 21, 21, MK_LBUTTON);  // under the threshold
    EXPECT_FALSE(source->Dragging());
    // (250, 150) lies in the target at 200..300 x 100..200, so releasing there drops on it.
    mouseMove(f.window(), 250, 150, MK_LBUTTON);
    EXPECT_TRUE(source->Dragging());
    mouseUp(f.window(), 250, 150);
    EXPECT_EQ(dropped, source);
    EXPECT_EQ(endedOn, target);
    EXPECT_FALSE(source->Dragging());
    // The release that ends a drag makes no click.
    EXPECT_EQ(clicks, 1);
}

TEST(ShellDrop, DroppedFilesArriveAsUtf8Paths) {
    TestForm f;
    f.form->SetAcceptFiles(true);
    std::vector<std::string> files;
    f.form->OnDropFiles = [&](TObject*, const std::vector<std::string>& dropped, POINT) { files = dropped; };

    // A wide file list: names separated by NULs and ended by an extra NUL, all counted in size().
    const std::wstring names = std::wstring(L"C:\\a.jpg") + L'\0' + L"C:\\Пейзаж.bmp" + L'\0' + L'\0';
    // GHND gives movable, zeroed memory; pFiles is the offset of the list after the header, and
    // fWide marks the list as UTF-16.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = {30, 40};
    drop->fWide = TRUE;
    memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    SendMessageW(f.window(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    // The second expected path is the UTF-8 form of the wide name above, written as bytes.
    EXPECT_EQ(files, (std::vector<std::string>{"C:\\a.jpg", "C:\\\xD0\x9F\xD0\xB5\xD0\xB9\xD0\xB7\xD0\xB0\xD0\xB6.bmp"}));
}
