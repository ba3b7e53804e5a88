#include "controls/decor/scroll_text.h"

#include <cstdlib>

#include "ui/core/text.h"
#include "ui/forms/application.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"

namespace vorn {

TScrollText::TScrollText(ui::TComponent* owner) : ui::TCustomControl(owner) {
    SetBounds(Left(), Top(), 200, 150);
    inner_ = new TStaticText(this);
    inner_->SetParent(this);
    inner_->SetBounds(0, 0, 200, 150);
    inner_->SetTabStop(false);
    inner_->SetParentFont(true);
    SetColor(inner_->Color());
    // The container takes the inner text's mouse: pressing on the text drags it.
    inner_->OnMouseDown = [this](ui::TObject*, ui::TMouseButton button, ui::TShiftState, int x, int y) {
        if (button == ui::mbLeft) DragStart(x, y);
    };
    inner_->OnMouseMove = [this](ui::TObject*, ui::TShiftState, int x, int y) { DragMove(x, y); };
    inner_->OnMouseUp = [this](ui::TObject*, ui::TMouseButton button, ui::TShiftState, int, int) {
        if (button == ui::mbLeft) DragEnd();
    };
    if (ui::Application) savedHintPause_ = ui::Application->HintPause();
    thread_ = std::make_unique<TImageDrawThread>();
    thread_->SetDelay(static_cast<DWORD>(delay_));
    AttachStep();
}

TScrollText::~TScrollText() {
    // The worker may be waiting to run a step: stop it before the control goes.
    thread_->Stop();
    if (ui::Application) ui::Application->SetHintPause(savedHintPause_);
}

void TScrollText::AttachStep() {
    thread_->SetTask([this] { ScrollStep(); });
}

void TScrollText::SetItems(const std::vector<std::string>& lines) {
    items_ = lines;
    inner_->SetCaption(JoinedItems());
    UpdateTextHeight();
}

std::string TScrollText::JoinedItems() const {
    std::string text;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i) text += "\r\n";
        text += items_[i];
    }
    return text;
}

void TScrollText::SetActive(bool value) {
    // Lines changed behind the control's back are shown now; the same lines
    // again leave the text where it is, so that Unpause goes on from there.
    if (inner_->Caption() != JoinedItems()) SetItems(items_);
    active_ = value;
    thread_->SetRunning(value);
}

void TScrollText::SetDelay(int ms) {
    delay_ = std::max(0, ms);
    // Hints come up a little faster than the text steps, so that one can be
    // read over the crawling text; a slower crawl leaves the usual delay.
    if (ui::Application) {
        if (savedHintPause_ >= delay_)
            ui::Application->SetHintPause(delay_ > 10 ? delay_ - 10 : std::abs(delay_ - 1));
        else
            ui::Application->SetHintPause(savedHintPause_);
    }
    thread_->SetDelay(static_cast<DWORD>(delay_));
}

void TScrollText::SetScrollDirection(TScrollTextDirection value) {
    direction_ = value;
    inner_->SetBounds(0, 0, inner_->Width(), inner_->Height());
    Reset();
}

void TScrollText::SetBackgroundColor(ui::TColor value) {
    inner_->SetColor(value);
    SetColor(value);
    Invalidate();
}

void TScrollText::SetWordWrap(bool value) {
    inner_->SetWordWrap(value);
    UpdateTextHeight();
}

void TScrollText::FontChanged() {
    ui::TCustomControl::FontChanged();
    inner_->Font().Assign(Font());
    UpdateTextHeight();
    // Switching the alignment away and back makes the text lay itself out anew.
    const ui::TAlignment alignment = inner_->Alignment();
    inner_->SetAlignment(alignment == ui::taLeftJustify ? ui::taCenter : ui::taLeftJustify);
    inner_->SetAlignment(alignment);
}

void TScrollText::Resize() {
    ui::TCustomControl::Resize();
    if (!inner_) return;
    // The lines wrap at the new width: a text measured at another width (or
    // none, before the layout placed the control) would be cut off.
    if (Width() != measuredWidth_) {
        MeasureText();
        return;
    }
    inner_->SetBounds(inner_->Left(), inner_->Top(), Width(), std::max(inner_->Height(), Height()));
}

void TScrollText::UpdateTextHeight() {
    MeasureText();
    Reset();
}

void TScrollText::MeasureText() {
    measuredWidth_ = Width();
    int total = 0;
    if (Width() > 0) {
        ui::TBitmap probe(1, 1);
        ui::TCanvas& canvas = probe.Canvas();
        canvas.Font().Assign(inner_->Font());
        TEXTMETRICW metrics{};
        GetTextMetricsW(canvas.Handle(), &metrics);
        for (const std::string& line : items_) {
            if (line.empty()) {
                total += metrics.tmHeight;
                continue;
            }
            const SIZE extent = canvas.TextExtent(line);
            total += extent.cy * (extent.cx / Width() + 1);
        }
    }
    if (total <= 0) total = Height();
    inner_->SetBounds(inner_->Left(), inner_->Top(), Width(), std::max(total, Height()));
}

void TScrollText::Reset() {
    switch (direction_) {
        case drFromLeft:
            position_ = -Width();
            break;
        case drFromRight:
            position_ = Width();
            break;
        case drFromTop:
            position_ = Height();
            break;
        case drFromBottom:
            position_ = -inner_->Height();
            break;
    }
}

void TScrollText::Pause() {
    if (!active_) return;
    currentSpeed_ = scrollPixels_;
    pauseState_ = psSlowingDown;
}

void TScrollText::Unpause() {
    if (active_) return;
    currentSpeed_ = 0;
    pauseState_ = psSpeedingUp;
    SetActive(true);
}

void TScrollText::ScrollStep() {
    int speed = scrollPixels_;
    if (pauseState_ == psSlowingDown) {
        if (currentSpeed_ <= 0) {
            SetActive(false);
            pauseState_ = psRunning;
            return;
        }
        speed = currentSpeed_--;
    } else if (pauseState_ == psSpeedingUp) {
        if (currentSpeed_ < scrollPixels_) {
            speed = currentSpeed_++;
        } else {
            pauseState_ = psRunning;
            speed = scrollPixels_;
        }
    }
    const int W = Width(), H = Height(), w = inner_->Width(), h = inner_->Height();
    switch (direction_) {
        case drFromLeft:
            position_ = w < -position_ ? W : position_ - speed;
            break;
        case drFromRight:
            position_ = W < position_ ? -W : position_ + speed;
            break;
        case drFromTop:
            position_ = H < position_ ? -h : position_ + speed;
            break;
        case drFromBottom:
            position_ = h < -position_ ? H : position_ - speed;
            break;
    }
    MoveInner();
}

void TScrollText::MoveInner() {
    if (Horizontal())
        inner_->SetBounds(position_, inner_->Top(), inner_->Width(), inner_->Height());
    else
        inner_->SetBounds(inner_->Left(), position_, inner_->Width(), inner_->Height());
}

int TScrollText::Wrapped(int position) const {
    const int extent = Horizontal() ? inner_->Width() : inner_->Height();
    const int room = Horizontal() ? Width() : Height();
    if (position < -extent) return room;
    if (position > room) return -extent;
    return position;
}

void TScrollText::DragStart(int x, int y) {
    const POINT screen = inner_->ClientToScreen({x, y});
    lastPointer_ = Horizontal() ? screen.x : screen.y;
    thread_->SetTask(nullptr);
    dragging_ = true;
    // Keep the pointer's moves coming while it is outside the text.
    SetCapture(inner_->Handle());
}

void TScrollText::DragMove(int x, int y) {
    if (!dragging_) return;
    const POINT screen = inner_->ClientToScreen({x, y});
    const int now = Horizontal() ? screen.x : screen.y;
    position_ = Wrapped(position_ + now - lastPointer_);
    lastPointer_ = now;
    MoveInner();
}

void TScrollText::DragEnd() {
    if (!dragging_) return;
    AttachStep();
    dragging_ = false;
    if (GetCapture() == inner_->Handle()) ReleaseCapture();
}

void TScrollText::Paint() {
    // The strip a step uncovers shows the background.
    Canvas().Brush().SetStyle(ui::bsSolid);
    Canvas().Brush().SetColor(Color());
    Canvas().FillRect(ClientRect());
}

}  // namespace vorn
