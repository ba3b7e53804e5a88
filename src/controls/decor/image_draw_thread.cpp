#include "controls/decor/image_draw_thread.h"

namespace vorn {

TImageDrawThread::TImageDrawThread() { Start(); }

TImageDrawThread::~TImageDrawThread() { Stop(); }

void TImageDrawThread::SetRunning(bool running) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = running;
    }
    wake_.notify_all();
}

bool TImageDrawThread::Running() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_;
}

void TImageDrawThread::Stop() {
    task_ = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ && Finished()) return;
        stopping_ = true;
    }
    wake_.notify_all();
    TerminateAndWait();
}

void TImageDrawThread::Execute() {
    while (!Terminated()) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return running_ || stopping_; });
            if (stopping_) return;
        }
        if (!SleepFor(delay_)) return;
        // The step may have waited for the GUI thread while it was paused:
        // a paused worker runs no step, however late the pause came.
        Synchronize([this] {
            if (task_ && !Terminated() && Running()) task_();
        });
    }
}

}  // namespace vorn
