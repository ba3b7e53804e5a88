/*
 * A graphic-control splitter that paints a gradient face with an optional row of embossed grip
 * dots and cross-fades to a hover face on a TTimer while the pointer is over it. Both faces are
 * rebuilt when a colour or the size changes, or when Paint finds them sized differently from the
 * control; Paint then copies the normal face and blends the hover face by fadeLevel_. A left press
 * looks for the neighbour on the aligned side and hands the drag to a SplitterDrag, which follows
 * the pointer. The drag is applied on release or cancelled when capture is lost, and OnMoved fires
 * on an apply or on the first cancel.
 */
#include "controls/themed/themed_splitter.h"

#include "controls/themed/splitter_drag.h"
#include "controls/themed/themed_style_manager.h"
#include "ui/graphics/canvas.h"

namespace vorn {

namespace {

// One embossed grip dot: 3 x 3 pixels from (x, y); 0 leaves a pixel alone.
constexpr ui::TColor kDot[3][3] = {
    {ui::clWhite, ui::clGray, 0},
    {ui::clGray, ui::clGray, ui::clWhite},
    {0, ui::clSilver, ui::clWhite},
};

// Every pixel is checked, since grip dots near the ends can fall outside a short splitter.
void putPixel(ui::TBitmap& bitmap, int x, int y, ui::TColor color) {
    if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height()) return;
    uint8_t* pixel = bitmap.ScanLine(y) + x * 3;
    pixel[0] = ui::BlueOf(color);
    pixel[1] = ui::GreenOf(color);
    pixel[2] = ui::RedOf(color);
}

}  // namespace

TThemedSplitter::TThemedSplitter(ui::TComponent* owner) : ui::TGraphicControl(owner) {
    // The default size is 5 x 100 at the current position; this is the override, so it also runs
    // FollowAlignment.
    SetBounds(Left(), Top(), 5, 100);
    SetAlign(ui::alLeft);
    SetCursor(alignCursor_);
    // Any colour change rebuilds both faces and repaints.
    colors_.OnChange = [this](ui::TObject*) { RebuildFaces(); };
    // The timer has no owner and lives in the unique_ptr; it stays disabled until the pointer
    // enters.
    fadeTimer_ = std::make_unique<ui::TTimer>(nullptr);
    fadeTimer_->SetEnabled(false);
    fadeTimer_->OnTimer = [this](ui::TObject*) {
        // A failing step only spoils the fade; it must not raise an error box per tick.
        try {
            FadeTick();
        } catch (...) {
        }
    };
}

TThemedSplitter::~TThemedSplitter() {
    // The drag, which was made with a reference to this splitter, is destroyed before the rest of
    // the splitter is torn down.
    drag_.reset();
    SetThemedStyleManager(nullptr);
}

void TThemedSplitter::SetThemedStyleManager(TThemedStyleManager* manager) {
    SwitchStyleManager(styleManager_, manager, this);
}

void TThemedSplitter::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TGraphicControl::Notification(component, operation);
    if (operation == ui::opRemove && component == styleManager_) styleManager_ = nullptr;
}

void TThemedSplitter::SetBounds(int left, int top, int width, int height) {
    ui::TGraphicControl::SetBounds(left, top, width, height);
    FollowAlignment();
}

void TThemedSplitter::SetParent(ui::TWinControl* parent) {
    ui::TGraphicControl::SetParent(parent);
    // The fade repaints the splitter many times a second; a double-buffered
    // parent shows that without flicker.
    if (parent) parent->SetDoubleBuffered(true);
    // Grip direction and cursor are worked out again for the new parent.
    FollowAlignment();
}

void TThemedSplitter::Loaded() {
    ui::TGraphicControl::Loaded();
    if (Parent()) Parent()->SetDoubleBuffered(true);
}

void TThemedSplitter::FollowAlignment() {
    const ui::TAlign align = Align();
    // alLeft and alRight get a vertical grip and crHSplit. alTop and alBottom get a horizontal
    // grip and crVSplit. Any other alignment changes neither.
    const bool across = align == ui::alLeft || align == ui::alRight;
    const bool along = align == ui::alTop || align == ui::alBottom;
    if (!across && !along) return;
    SetGripAlign(across ? gaVertical : gaHorizontal);
    // The resize cursor follows the alignment unless the program chose another.
    const ui::TCursor wanted = across ? ui::crHSplit : ui::crVSplit;
    if (Cursor() == alignCursor_ || Cursor() == ui::crDefault) SetCursor(wanted);
    // Remembering the cursor set here tells it apart from one the program chose: after
    // SetCursor(crHandPoint), a switch to alTop keeps the hand.
    alignCursor_ = wanted;
}

void TThemedSplitter::Resize() {
    RebuildFaces();
    ui::TGraphicControl::Resize();
}

void TThemedSplitter::DrawFace(ui::TBitmap& face, ui::TColor from, ui::TColor to, int cx, int cy) {
    const int w = Width(), h = Height();
    // The face follows the control's size; a zero-size face gets no drawing.
    face.SetSize(w, h);
    if (face.Empty()) return;
    ui::TCanvas& canvas = face.Canvas();
    canvas.Brush().SetStyle(ui::bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect({0, 0, w, h});
    RECT band{0, 0, w, h};
    // Without drawAll_, the gradient covers only an 80-pixel band centred on the grip, and the
    // rest keeps Color(); DrawGradient clips the band to the face.
    if (!drawAll_) {
        if (gripAlign_ == gaVertical)
            band = {0, cy - 40, w, cy + 40};
        else
            band = {cx - 40, 0, cx + 40, h};
    }
    DrawGradient(face, band, from, gradientType_, to);
    if (showGrip_) {
        // That is 27 dots, 3 pixels apart from -40 to 38, so each 3 x 3 dot touches the next.
        for (int d = -40; d <= 38; d += 3) {
            const int x = gripAlign_ == gaVertical ? cx : cx + d;
            const int y = gripAlign_ == gaVertical ? cy + d : cy;
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    if (kDot[row][column]) putPixel(face, x + column, y + row, kDot[row][column]);
        }
    }
    face.Modified();
}

void TThemedSplitter::RebuildFaces() {
    // The 3-pixel dot width is taken off across the strip so the dots sit centred: a width of 5
    // gives cx 1, and the dots cover columns 1 to 3.
    const int cx = gripAlign_ == gaVertical ? (Width() - 3) / 2 : Width() / 2;
    const int cy = gripAlign_ == gaVertical ? Height() / 2 : (Height() - 3) / 2;
    DrawFace(normalFace_, colors_.DefaultFrom(), colors_.DefaultTo(), cx, cy);
    DrawFace(hoverFace_, colors_.OverFrom(), colors_.OverTo(), cx, cy);
    Invalidate();
}

void TThemedSplitter::Paint() {
    ui::TCanvas& canvas = Canvas();
    const RECT client{0, 0, Width(), Height()};
    canvas.Brush().SetStyle(ui::bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(client);
    // A size change that did not come through Resize still gets fresh faces before drawing.
    if (normalFace_.Height() != Height() || normalFace_.Width() != Width()) RebuildFaces();
    if (normalFace_.Empty()) return;
    work_.SetSize(Width(), Height());
    // fadeLevel_ 0 shows only the normal face and 100 only the hover face.
    CopyAndBlend(work_, normalFace_, hoverFace_, 0, client, fadeLevel_);
    canvas.Draw(0, 0, work_);
}

void TThemedSplitter::StartFade(bool in) {
    fadingIn_ = in;
    // Disabling and re-enabling restarts the interval, so a reversed fade waits a full interval
    // before its first step.
    fadeTimer_->SetEnabled(false);
    fadeTimer_->SetInterval(FadeInterval(fadeSpeed_));
    fadeTimer_->SetEnabled(true);
}

void TThemedSplitter::FadeTick() {
    // Fading in adds 10 per tick and stops at 100. Fading out from 100 takes 10 ticks to reach 0,
    // and the eleventh tick stops the timer.
    if (fadingIn_) {
        fadeLevel_ = std::min(100, fadeLevel_ + 10);
        if (fadeLevel_ >= 100) fadeTimer_->SetEnabled(false);
    } else if (fadeLevel_ <= 0) {
        fadeLevel_ = 0;
        fadeTimer_->SetEnabled(false);
    } else {
        fadeLevel_ -= 10;
    }
    Invalidate();
}

void TThemedSplitter::MouseEnter() {
    ui::TGraphicControl::MouseEnter();
    StartFade(true);
}

void TThemedSplitter::MouseLeave() {
    ui::TGraphicControl::MouseLeave();
    StartFade(false);
}

ui::TControl* TThemedSplitter::FindNeighbour() const {
    ui::TWinControl* parent = Parent();
    if (!parent) return nullptr;
    // The probe is the first pixel just outside the splitter on its aligned side, level with its
    // top-left corner: Left() - 1 for alLeft, Left() + Width() for alRight.
    POINT probe{};
    switch (Align()) {
        case ui::alLeft:
            probe = {Left() - 1, Top()};
            break;
        case ui::alRight:
            probe = {Left() + Width(), Top()};
            break;
        case ui::alTop:
            probe = {Left(), Top() - 1};
            break;
        case ui::alBottom:
            probe = {Left(), Top() + Height()};
            break;
        default:
            return nullptr;
    }
    for (int i = 0; i < parent->ControlCount(); ++i) {
        ui::TControl* c = parent->Controls(i);
        // Hidden and disabled controls are skipped; the first match in Controls order wins.
        if (c == this || !c->Visible() || !c->Enabled()) continue;
        RECT r = c->BoundsRect();
        // A collapsed neighbour still counts: one pixel on the side facing the splitter.
        if (r.right == r.left) {
            if (Align() == ui::alLeft) --r.left;
            if (Align() == ui::alRight) ++r.right;
        }
        if (r.bottom == r.top) {
            if (Align() == ui::alTop) --r.top;
            if (Align() == ui::alBottom) ++r.bottom;
        }
        // PtInRect leaves out the right and bottom edges, which is why collapsed rects were
        // widened above.
        if (PtInRect(&r, probe)) return c;
    }
    return nullptr;
}

int TThemedSplitter::PointerAlong(int x, int y) const {
    // In the parent's coordinates: a live resize moves the splitter itself.
    return Align() == ui::alLeft || Align() == ui::alRight ? Left() + x : Top() + y;
}

void TThemedSplitter::MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    ui::TGraphicControl::MouseDown(button, shift, x, y);
    // Only the left button starts a drag, and never while one is running.
    if (button != ui::mbLeft || drag_) return;
    ui::TControl* neighbour = FindNeighbour();
    if (!neighbour) return;
    // The drag begins at the pointer's position along the drag axis.
    drag_ = std::make_unique<SplitterDrag>(*this, *neighbour, PointerAlong(x, y));
}

void TThemedSplitter::MouseMove(ui::TShiftState shift, int x, int y) {
    ui::TGraphicControl::MouseMove(shift, x, y);
    // The drag moves only while the left button is still held.
    if (!drag_ || !(shift & ui::ssLeft)) return;
    drag_->MoveTo(PointerAlong(x, y));
}

void TThemedSplitter::MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    ui::TGraphicControl::MouseUp(button, shift, x, y);
    if (button == ui::mbLeft && drag_) FinishDrag(true);
}

void TThemedSplitter::FinishDrag(bool apply) {
    // Moving the drag out first leaves drag_ empty before Apply and OnMoved run; the local pointer
    // destroys it on every return path.
    std::unique_ptr<SplitterDrag> drag = std::move(drag_);
    // A cancelled drag is neither applied nor reported here; CancelDrag already fired OnMoved.
    if (!apply || drag->Cancelled()) return;
    drag->Apply();
    drag.reset();
    Invalidate();
    ui::fire(OnMoved, this);
}

void TThemedSplitter::MouseCaptureLost() {
    ui::TGraphicControl::MouseCaptureLost();
    if (!drag_) return;
    // As Escape does, and the drag ends here: no button-up will come.
    CancelDrag();
    drag_.reset();
}

void TThemedSplitter::CancelDrag() {
    // OnMoved fires once per drag, and a second cancel does nothing.
    if (!drag_ || drag_->Cancelled()) return;
    drag_->Cancel();
    ui::fire(OnMoved, this);
}

}  // namespace vorn
