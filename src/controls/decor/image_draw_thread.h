#pragma once
// TImageDrawThread: the pacing worker of the scrolling text. While
// running it sleeps Delay milliseconds and then has its task run on the GUI
// thread; while paused it waits without waking. The task is set and cleared
// on the GUI thread, and the worker reads it only inside the synchronised
// call, so no lock guards it.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "ui/forms/thread.h"

namespace vorn {

class TImageDrawThread : public ui::TThread {
public:
    TImageDrawThread();
    // Stops the worker and waits for it.
    ~TImageDrawThread() override;

    // The step run on the GUI thread after each pause; empty: nothing.
    void SetTask(std::function<void()> task) { task_ = std::move(task); }
    bool HasTask() const { return static_cast<bool>(task_); }
    DWORD Delay() const { return delay_; }
    void SetDelay(DWORD ms) { delay_ = ms; }
    // Lets the worker pace steps, or makes it wait.
    void SetRunning(bool running);
    bool Running() const;
    // Tells the worker to stop and waits for it.
    void Stop();

protected:
    void Execute() override;

private:
    std::function<void()> task_;
    std::atomic<DWORD> delay_{50};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool running_ = false;
    bool stopping_ = false;
};

}  // namespace vorn
