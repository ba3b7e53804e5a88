/*
 * Runs Execute on a worker thread created suspended, lets the worker run code on the GUI thread
 * through Synchronize, and reports the thread's end there. A hidden message-only window, made on
 * the first TThread's thread, receives synchronised calls by SendMessage and the deletion of
 * self-freeing threads by PostMessage. Run executes Execute unless already terminated, then
 * reports any caught exception and OnTerminate on the GUI thread, then posts its own deletion when
 * freeOnTerminate_ is set. Destruction terminates, resumes and waits; on the GUI thread that wait
 * keeps answering sent messages, so a worker blocked in Synchronize can still finish.
 */
#include "ui/forms/thread.h"

#include "ui/core/seams.h"

namespace ui {

namespace {

constexpr UINT kSyncMessage = WM_APP + 1;
constexpr UINT kFreeMessage = WM_APP + 2;
constexpr wchar_t kSyncClass[] = L"VornThreadSync";

// One synchronised call, on the worker's stack while the GUI thread runs it.
struct SyncCall {
    const std::function<void()>* method;
    std::exception_ptr error;
    // Stays false when SendMessageW returns without syncProc having run, which Synchronize turns
    // into an exception.
    bool ran = false;
};

// Runs on the GUI thread, which owns the window; an exception from the method is stored in the
// worker's SyncCall instead of leaving the window procedure.
LRESULT CALLBACK syncProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kSyncMessage: {
        auto* call = reinterpret_cast<SyncCall*>(lParam);
        call->ran = true;
        try {
            (*call->method)();
        } catch (...) {
            call->error = std::current_exception();
        }
        return 0;
    }
    case kFreeMessage:
        try {
            // Deleting here, on the GUI thread, lets the destructor wait for the worker; Run has
            // already set finished_ and only returns after posting.
            delete reinterpret_cast<TThread*>(lParam);
        } catch (const std::exception& error) {
            HandleException(error);
        } catch (...) {
            HandleUnknownException();
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The hidden window of the GUI thread that synchronised calls are sent to,
// made by the first TThread (on the GUI thread) and kept for the program's
// life; its thread is the GUI thread.
struct SyncTarget {
    HWND window = nullptr;
    DWORD thread = 0;

    SyncTarget() {
        WNDCLASSW cls{};
        cls.lpfnWndProc = syncProc;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = kSyncClass;
        RegisterClassW(&cls);
        window = CreateWindowExW(0, kSyncClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                                 nullptr);
        if (!window) throw Exception("Cannot create the window for synchronised calls");
        thread = GetCurrentThreadId();
    }
    ~SyncTarget() {
        // DestroyWindow fails for another thread's window, and static destruction may happen on a
        // thread other than the creator.
        if (window && GetCurrentThreadId() == thread) DestroyWindow(window);
    }
};

const SyncTarget& syncTarget() {
    // Built once, on whichever thread calls first; that thread becomes MainThreadID.
    static const SyncTarget target;
    return target;
}

}  // namespace

DWORD TThread::MainThreadID() { return syncTarget().thread; }

TThread::TThread()
    : stopEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      resumeEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      handle_(CreateThread(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, &threadId_)) {
    // Forces the sync window to exist so the constructing thread is recorded as the GUI thread.
    syncTarget();
    if (!handle_ || !stopEvent_ || !resumeEvent_) {
        if (handle_) {
            // Never started: let it return without touching this object.
            abandoned_ = true;
            ResumeThread(handle_.get());
            WaitForSingleObject(handle_.get(), INFINITE);
        }
        throw Exception("Cannot create a thread");
    }
}

TThread::~TThread() {
    // Reached when a thread is deleted from its own Execute; waiting for itself would never end,
    // so it neither terminates nor waits.
    if (GetCurrentThreadId() == threadId_) return;  // can't wait for itself
    TerminateAndWait();
}

// True only when the worker was never resumed; the caller must then wait on the handle, since Run
// returns at once.
bool TThread::AbandonUnstarted() {
    std::lock_guard<std::mutex> lock(stateMutex_);
    if (started_) return false;
    // It never ran: it returns at once, without Execute or OnTerminate.
    abandoned_ = true;
    terminated_ = true;
    started_ = true;
    suspended_ = false;
    ResumeThread(handle_.get());
    return true;
}

DWORD WINAPI TThread::ThreadProc(void* parameter) { return static_cast<TThread*>(parameter)->Run(); }

DWORD TThread::Run() {
    // abandoned_ is set before the resume, so the worker returns without running Execute or
    // reporting its end.
    if (abandoned_) {
        finished_ = true;
        return 0;
    }
    if (!terminated_) {
        try {
            Execute();
        } catch (...) {
            fatalException_ = std::current_exception();
        }
    }
    try {
        // Blocks the worker until ReportEnd has run on the GUI thread, so OnTerminate sees the
        // thread before it ends.
        Synchronize([this] { ReportEnd(); });
    } catch (...) {
        // The GUI thread is gone; nobody is left to tell.
    }
    finished_ = true;
    // Read before the post, because the GUI thread may delete this object as soon as it is posted.
    const DWORD code = static_cast<DWORD>(returnValue_);
    // After this the object may be gone at any moment.
    if (freeOnTerminate_) PostToWindow(syncTarget().window, kFreeMessage, 0, reinterpret_cast<LPARAM>(this));
    return code;
}

void TThread::ReportEnd() {
    if (fatalException_) {
        try {
            std::rethrow_exception(fatalException_);
        } catch (const std::exception& error) {
            HandleException(error);
        } catch (...) {
            HandleUnknownException();
        }
    }
    try {
        fire(OnTerminate, this);
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        HandleUnknownException();
    }
}

void TThread::Suspend() {
    const bool self = GetCurrentThreadId() == threadId_;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        if (suspended_ || finished_) return;
        suspended_ = true;
        if (!self) {
            selfSuspended_ = false;
            SuspendThread(handle_.get());
            // SuspendThread only asks; reading the context waits until the
            // worker has really stopped.
            alignas(16) CONTEXT context{};
            context.ContextFlags = CONTEXT_CONTROL;
            GetThreadContext(handle_.get(), &context);
            return;
        }
        // Uses the manual-reset event instead of SuspendThread so the lock is released before
        // blocking; Resume sets it.
        selfSuspended_ = true;
        ResetEvent(resumeEvent_.get());
    }
    WaitForSingleObject(resumeEvent_.get(), INFINITE);
}

void TThread::Resume() {
    std::lock_guard<std::mutex> lock(stateMutex_);
    if (!suspended_) return;
    suspended_ = false;
    // Marks the thread as run, so AbandonUnstarted later returns false and the normal path is
    // taken.
    started_ = true;
    if (selfSuspended_) {
        selfSuspended_ = false;
        SetEvent(resumeEvent_.get());
    } else {
        ResumeThread(handle_.get());
    }
}

bool TThread::Suspended() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return suspended_;
}

void TThread::Terminate() {
    terminated_ = true;
    SetEvent(stopEvent_.get());
}

bool TThread::SleepFor(DWORD ms) {
    // The manual-reset stopEvent_ stays signalled after Terminate, so every later sleep returns at
    // once; false means terminated.
    WaitForSingleObject(stopEvent_.get(), ms);
    return !terminated_;
}

int TThread::WaitFor() {
    if (GetCurrentThreadId() == threadId_) throw Exception("A thread cannot wait for itself");
    if (freeOnTerminate_) throw Exception("Cannot wait for a thread that frees itself");
    // A suspended worker never ends, so the wait would hang.
    if (Suspended()) throw Exception("Cannot wait for a suspended thread");
    WaitForEnd();
    return returnValue_;
}

void TThread::TerminateAndWait() {
    if (AbandonUnstarted()) {
        WaitForSingleObject(handle_.get(), INFINITE);
        return;
    }
    Terminate();
    // Does nothing unless suspended; otherwise a suspended worker could never reach its end.
    Resume();
    WaitForEnd();
}

void TThread::WaitForEnd() {
    HANDLE thread = handle_.get();
    if (GetCurrentThreadId() != MainThreadID()) {
        WaitForSingleObject(thread, INFINITE);
        return;
    }
    // The worker may be sending us a synchronised call (or its end): answer
    // sent messages while waiting, and nothing else.
    for (;;) {
        MSG msg;
        // Dispatches pending sent messages, such as a SyncCall, without removing posted ones;
        // MWMO_INPUTAVAILABLE then wakes for sent messages already queued.
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        const DWORD result = MsgWaitForMultipleObjectsEx(1, &thread, INFINITE, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
        // WAIT_OBJECT_0 + 1 means a sent message arrived, so the loop answers it; the thread's end
        // or a failure returns.
        if (result != WAIT_OBJECT_0 + 1) return;
    }
}

void TThread::Synchronize(const std::function<void()>& method) {
    if (GetCurrentThreadId() == MainThreadID()) {
        // On the GUI thread the method runs directly and its exceptions propagate unchanged.
        method();
        return;
    }
    SyncCall call{&method, nullptr};
    // Blocks until the GUI thread has handled the message, so the stack-held call stays valid
    // throughout.
    SendMessageW(syncTarget().window, kSyncMessage, 0, reinterpret_cast<LPARAM>(&call));
    if (!call.ran) throw Exception("The GUI thread no longer runs synchronised calls");
    if (call.error) std::rethrow_exception(call.error);
}

bool PostToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Retries only a full message queue, up to 50 times 10 ms apart, about half a second in all; a
    // vanished window or other error gives false.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (!IsWindow(window)) return false;
        if (PostMessageW(window, message, wParam, lParam)) return true;
        if (GetLastError() != ERROR_NOT_ENOUGH_QUOTA) return false;
        Sleep(10);
    }
    return false;
}

}  // namespace ui
