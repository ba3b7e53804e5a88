#pragma once
// TThread: a worker thread that waits, sleeps and hands its work to the GUI
// thread. Everything a worker changes that belongs to a control is changed
// inside Synchronize, which runs a function on the GUI thread and waits for
// it; the worker's end (OnTerminate) is reported there too.
//
// The worker is a platform thread (CreateThread), so Suspend and Resume stop
// and continue it where it is. It exists, suspended, from construction on;
// Start() lets it run. (It can't start inside the constructor: Execute of the
// derived class must not run before that class is fully built. StartThread
// below builds and starts in one step.)
//
// Lifetime. Deleting a thread tells it to stop, lets a suspended one go on
// and waits for it. A derived class whose Execute uses its own members must
// stop the worker in its own destructor (TerminateAndWait), before those
// members go. With FreeOnTerminate the object deletes itself on the GUI
// thread once the worker is done; nobody may delete or wait for it then.
//
// Errors. An exception that leaves Execute ends the worker and is handed to
// ui::HandleException on the GUI thread (before OnTerminate). An exception
// raised by a synchronised function is raised again in the worker, from the
// Synchronize call, as if the function had run there.
//
// Suspend with care: a thread suspended from outside stops wherever it is,
// possibly holding a lock (the heap's, inside an allocation). Suspending it
// from inside one of its synchronised calls, or from the worker itself, is
// always safe: it is then at a known point.
#include <windows.h>

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <utility>

#include "ui/core/object.h"

namespace ui {

// A kernel handle (thread, event), closed with CloseHandle.
class KernelHandle {
public:
    KernelHandle() = default;
    explicit KernelHandle(HANDLE handle) : handle_(handle) {}
    KernelHandle(const KernelHandle&) = delete;
    KernelHandle& operator=(const KernelHandle&) = delete;
    ~KernelHandle() {
        if (handle_) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HANDLE handle_ = nullptr;
};

class TThread : public TObject {
public:
    TThread();
    ~TThread() override;

    // Lets a thread created suspended run (the same as Resume).
    void Start() { Resume(); }
    // Stops the worker where it is / lets it continue. Not counted: one
    // Resume undoes any number of Suspend calls.
    void Suspend();
    void Resume();
    bool Suspended() const;

    // Asks the worker to stop; Execute looks at Terminated() and returns.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Execute has returned and OnTerminate has run.
    bool Finished() const { return finished_; }

    // Waits for the worker to end and returns ReturnValue(). On the GUI
    // thread the worker's synchronised calls (and OnTerminate) run meanwhile,
    // so waiting for a worker that synchronises doesn't dead-lock; no other
    // message is handled. Not for a suspended worker, a FreeOnTerminate one,
    // or from the worker itself (each raises an Exception).
    int WaitFor();
    // Terminate, let a suspended worker go on, and wait for it (also when it
    // frees itself). A worker never started ends without running Execute or
    // OnTerminate.
    void TerminateAndWait();

    bool FreeOnTerminate() const { return freeOnTerminate_; }
    void SetFreeOnTerminate(bool value) { freeOnTerminate_ = value; }
    // Runs on the GUI thread when the worker has finished.
    TNotifyEvent OnTerminate;

    HANDLE Handle() const { return handle_.get(); }
    DWORD ThreadID() const { return threadId_; }
    int ReturnValue() const { return returnValue_; }
    // The error that ended Execute, if any.
    std::exception_ptr FatalException() const { return fatalException_; }

    // Runs `method` on the GUI thread and waits for it (at once when called
    // on the GUI thread). Its exception is raised again here.
    void Synchronize(const std::function<void()>& method);

    // The GUI thread: the one that created the first TThread.
    static DWORD MainThreadID();

protected:
    // The worker's job; runs on the worker thread.
    virtual void Execute() = 0;
    void SetReturnValue(int value) { returnValue_ = value; }
    // Sleeps `ms` milliseconds, waking at once when the thread is told to
    // stop; returns !Terminated().
    bool SleepFor(DWORD ms);

private:
    static DWORD WINAPI ThreadProc(void* parameter);
    DWORD Run();
    // On the GUI thread at the end: the error, then OnTerminate.
    void ReportEnd();
    // Lets a worker that was never started end without running; false when
    // it has been started.
    bool AbandonUnstarted();
    void WaitForEnd();

    KernelHandle stopEvent_;    // set by Terminate (wakes SleepFor)
    KernelHandle resumeEvent_;  // wakes a worker that suspended itself
    DWORD threadId_ = 0;        // before handle_: CreateThread fills it in
    KernelHandle handle_;
    mutable std::mutex stateMutex_;
    bool suspended_ = true;
    bool selfSuspended_ = false;
    bool started_ = false;
    std::atomic<bool> abandoned_{false};  // deleted before it ever ran
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> freeOnTerminate_{false};
    int returnValue_ = 0;
    std::exception_ptr fatalException_;
};

// Builds a T (a TThread) with `args` and starts it.
template <typename T, typename... Args>
T* StartThread(Args&&... args) {
    T* thread = new T(std::forward<Args>(args)...);
    thread->Start();
    return thread;
}

// Posts a message to a window from any thread (a worker reporting its end to
// a control). False when the window is gone; a full message queue is retried
// for a moment.
bool PostToWindow(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace ui
