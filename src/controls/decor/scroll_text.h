#pragma once
// TScrollText: a block of text that crawls through the control like film
// credits, wraps around once it has left, and can be dragged with the mouse.
// One inner text control holds the whole text; scrolling only moves it, so
// the text is never drawn again for a step. A worker thread paces the steps
// and has each one run on the GUI thread.
#include <memory>
#include <string>
#include <vector>

#include "controls/decor/image_draw_thread.h"
#include "controls/decor/static_text.h"
#include "ui/controls/win_control.h"

namespace vorn {

enum TScrollTextDirection { drFromLeft, drFromRight, drFromTop, drFromBottom };

class TScrollText : public ui::TCustomControl {
public:
    explicit TScrollText(ui::TComponent* owner);
    ~TScrollText() override;

    const std::vector<std::string>& Items() const { return items_; }
    // The lines, shown joined with line breaks.
    void SetItems(const std::vector<std::string>& lines);
    bool Active() const { return active_; }
    void SetActive(bool value);
    int Delay() const { return delay_; }
    void SetDelay(int ms);
    int ScrollPixels() const { return scrollPixels_; }
    void SetScrollPixels(int value) { scrollPixels_ = value; }
    TScrollTextDirection ScrollDirection() const { return direction_; }
    void SetScrollDirection(TScrollTextDirection value);
    ui::TColor BackgroundColor() const { return inner_->Color(); }
    void SetBackgroundColor(ui::TColor value);
    ui::TAlignment Alignment() const { return inner_->Alignment(); }
    void SetAlignment(ui::TAlignment value) { inner_->SetAlignment(value); }
    bool WordWrap() const { return inner_->WordWrap(); }
    void SetWordWrap(bool value);

    // Slows the text down one pixel per step until it stops (then Active
    // goes off); Unpause starts it again from speed 0 up to ScrollPixels.
    void Pause();
    void Unpause();
    // Puts the text at the start position of its direction (it moves there
    // at the next step).
    void Reset();

    // One scroll step, as the worker thread has it run.
    void ScrollStep();
    // The inner text's edge along the scrolling axis.
    int ScrollPosition() const { return position_; }
    TStaticText& InnerText() { return *inner_; }
    bool Dragging() const { return dragging_; }

protected:
    void Paint() override;
    void Resize() override;
    void FontChanged() override;

private:
    enum TPauseState { psRunning, psSlowingDown, psSpeedingUp };
    bool Horizontal() const { return direction_ == drFromLeft || direction_ == drFromRight; }
    std::string JoinedItems() const;
    // The inner text's height from the lines at the current width, then the
    // crawl starts again.
    void UpdateTextHeight();
    // The height alone, the crawl going on where it is.
    void MeasureText();
    void MoveInner();
    void AttachStep();
    int Wrapped(int position) const;
    void DragStart(int x, int y);
    void DragMove(int x, int y);
    void DragEnd();

    std::vector<std::string> items_;
    bool active_ = false;
    int delay_ = 50;
    int scrollPixels_ = 1;
    TScrollTextDirection direction_ = drFromBottom;
    TStaticText* inner_ = nullptr;
    int position_ = 0;
    // The width the text's height was measured at.
    int measuredWidth_ = -1;
    TPauseState pauseState_ = psRunning;
    int currentSpeed_ = 0;
    bool dragging_ = false;
    int lastPointer_ = 0;
    // The application's hint delay before this control changed it; given back
    // when the control goes.
    int savedHintPause_ = 0;
    std::unique_ptr<TImageDrawThread> thread_;
};

}  // namespace vorn
