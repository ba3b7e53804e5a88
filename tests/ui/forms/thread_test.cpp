// Worker threads: steps synchronised onto the GUI thread, suspending and
// resuming, stopping, the end reported on the GUI thread, errors shown there,
// and waiting for a worker that synchronises without dead-locking.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness/test_window.h"
#include "harness/wait.h"
#include "ui/core/seams.h"
#include "ui/forms/thread.h"

using namespace ui;
using namespace harness;

namespace {

// A worker whose job is given as a function (of the thread itself); the
// test's own classes below reach the protected helpers through it.
class Worker : public TThread {
public:
    using Job = std::function<void(Worker&)>;
    // A Worker starts suspended; a test calls Start. The destructor terminates it and waits, so a
    // worker on the stack stops before the locals its job captured go away, as long as those
    // locals were declared before it.
    explicit Worker(Job job) : job_(std::move(job)) {}
    ~Worker() override { TerminateAndWait(); }

    // This returns false once the thread is terminated, as the Terminate test shows, so loops use
    // it as their keep-going test.
    bool Sleep(DWORD ms) { return SleepFor(ms); }
    // The value set here is the one WaitFor returns, 42 in the first test.
    void Return(int value) { SetReturnValue(value); }

protected:
    // The job receives the thread itself, so it can sleep, synchronise and set its return value.
    void Execute() override { job_(*this); }

private:
    Job job_;
};

// Replaces the message box for one test and records what it was asked to show.
class MessageBoxRecorder {
public:
    MessageBoxRecorder() {
        // Each call records the text and the calling thread and answers IDOK without showing
        // anything. The previous function is kept so the destructor can put it back.
        previous_ = SetMessageBoxFunction([this](HWND, const std::string& text, const std::string&, UINT) {
            texts.push_back(text);
            threads.push_back(GetCurrentThreadId());
            return IDOK;
        });
    }
    ~MessageBoxRecorder() { SetMessageBoxFunction(std::move(previous_)); }
    std::vector<std::string> texts;
    std::vector<DWORD> threads;

private:
    MessageBoxFunction previous_;
};

// A step counter advanced on the GUI thread, as a scrolling text advances.
struct Stepper {
    // steps is changed only inside Synchronize, so only the GUI thread writes it.
    int steps = 0;
    std::vector<DWORD> threads;
    std::function<void(int)> onStep;

    // Each round sleeps and then synchronises one step; the loop ends when Sleep reports
    // termination. The job captures this, so the Stepper must outlive the worker.
    Worker::Job loop(DWORD sleepMs = 5) {
        return [this, sleepMs](Worker& worker) {
            while (worker.Sleep(sleepMs)) {
                worker.Synchronize([this] {
                    ++steps;
                    threads.push_back(GetCurrentThreadId());
                    if (onStep) onStep(steps);
                });
            }
        };
    }
};

}  // namespace

TEST(Thread, TenStepsRunInOrderOnTheGuiThread) {
    const DWORD gui = GetCurrentThreadId();
    std::vector<int> order;
    std::vector<DWORD> stepThreads;
    // This is atomic because the worker writes it and the test thread reads it.
    std::atomic<DWORD> workerThread{0};
    Worker worker([&](Worker& self) {
        workerThread = GetCurrentThreadId();
        for (int i = 0; i < 10; ++i) {
            self.Sleep(2);
            // i is captured by value so each step records its own index.
            self.Synchronize([&, i] {
                order.push_back(i);
                stepThreads.push_back(GetCurrentThreadId());
            });
        }
        self.Return(42);
    });
    EXPECT_TRUE(worker.Suspended());
    pumpFor(50);
    // The 50 ms of pumping shows that the worker did not run before Start.
    EXPECT_TRUE(order.empty()) << "a worker built suspended ran";

    worker.Start();
    WAIT_UNTIL(worker.Finished(), 5000);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (DWORD thread : stepThreads) EXPECT_EQ(thread, gui);
    EXPECT_NE(workerThread.load(), gui);
    EXPECT_EQ(workerThread.load(), worker.ThreadID());
    EXPECT_EQ(worker.WaitFor(), 42);
}

TEST(Thread, WaitingOnTheGuiThreadRunsTheWorkersSynchronisedCalls) {
    // The GUI thread waits without pumping; the worker's calls and its end
    // still get through (a plain wait would dead-lock here).
    const DWORD gui = GetCurrentThreadId();
    int steps = 0;
    DWORD terminateThread = 0;
    Worker worker([&](Worker& self) {
        // The worker does not sleep between calls, so all ten Synchronize calls must be answered
        // inside WaitFor.
        for (int i = 0; i < 10; ++i) self.Synchronize([&] { ++steps; });
    });
    worker.OnTerminate = [&](TObject* sender) {
        EXPECT_EQ(sender, &worker);
        terminateThread = GetCurrentThreadId();
    };
    worker.Start();
    worker.WaitFor();
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(terminateThread, gui);
    EXPECT_TRUE(worker.Finished());
}

TEST(Thread, SuspendStopsTheStepsAndResumeContinuesThem) {
    Stepper stepper;
    Worker worker(stepper.loop());
    worker.Start();
    WAIT_UNTIL(stepper.steps >= 3, 5000);

    worker.Suspend();
    EXPECT_TRUE(worker.Suspended());
    // A step already on its way may still arrive, so the count is taken only after this.
    pumpFor(50);  // a call already on its way may still arrive
    const int held = stepper.steps;
    pumpFor(300);
    EXPECT_EQ(stepper.steps, held);

    worker.Resume();
    EXPECT_FALSE(worker.Suspended());
    WAIT_UNTIL(stepper.steps >= held + 3, 5000);
}

TEST(Thread, SuspendingFromInsideAStepOrFromTheWorkerItselfStopsItThere) {
    struct Case {
        const char* what;
        bool fromWorker;
    };
    // In one case the Suspend call comes from the GUI thread inside step 5; in the other, the
    // worker suspends itself after step 5. Both must stop at exactly 5 steps.
    for (const Case& c : {Case{"from a synchronised step", false}, Case{"by the worker itself", true}}) {
        SCOPED_TRACE(c.what);
        Stepper stepper;
        Worker* self = nullptr;
        Worker worker([&](Worker& w) {
            while (w.Sleep(2)) {
                w.Synchronize([&] {
                    ++stepper.steps;
                    if (stepper.onStep) stepper.onStep(stepper.steps);
                });
                // The check comes after Synchronize returns, so step 5 is already counted before
                // the worker suspends itself.
                if (c.fromWorker && stepper.steps == 5) w.Suspend();
            }
        });
        // self is set before Start, the first moment the step handler can run.
        self = &worker;
        if (!c.fromWorker)
            stepper.onStep = [&](int steps) {
                if (steps == 5) self->Suspend();
            };
        worker.Start();
        WAIT_UNTIL(worker.Suspended(), 5000);
        pumpFor(200);
        EXPECT_EQ(stepper.steps, 5);
        worker.Resume();
        WAIT_UNTIL(stepper.steps >= 8, 5000);
        // Suspended again, a worker can still be deleted: it is let go and
        // stopped (the destructor below).
        worker.Suspend();
    }
}

TEST(Thread, TerminateWakesASleepingWorkerAndEndsItsLoop) {
    std::atomic<int> rounds{0};
    Worker worker([&](Worker& self) {
        // Only Terminate can end this sleep.
        while (self.Sleep(INFINITE)) ++rounds;
    });
    DWORD terminateThread = 0;
    worker.OnTerminate = [&](TObject*) { terminateThread = GetCurrentThreadId(); };
    worker.Start();
    pumpFor(50);
    EXPECT_FALSE(worker.Finished());
    worker.Terminate();
    EXPECT_TRUE(worker.Terminated());
    worker.WaitFor();
    EXPECT_EQ(rounds.load(), 0);
    // OnTerminate runs on the test's own thread even though the test only waits with WaitFor.
    EXPECT_EQ(terminateThread, GetCurrentThreadId());
}

TEST(Thread, AnErrorInExecuteIsShownOnTheGuiThreadBeforeOnTerminate) {
    MessageBoxRecorder boxes;
    std::vector<std::string> events;
    Worker worker([](Worker&) { throw Exception("The scroll step failed"); });
    // The text records how many boxes had been shown when OnTerminate ran, so "terminate after 1"
    // proves the box came first.
    worker.OnTerminate = [&](TObject*) { events.push_back("terminate after " + std::to_string(boxes.texts.size())); };
    worker.Start();
    worker.WaitFor();
    ASSERT_EQ(boxes.texts, std::vector<std::string>{"The scroll step failed"});
    EXPECT_EQ(boxes.threads[0], GetCurrentThreadId());
    EXPECT_EQ(events, std::vector<std::string>{"terminate after 1"});
    EXPECT_TRUE(worker.FatalException() != nullptr);
}

TEST(Thread, AnErrorInASynchronisedCallIsRaisedInTheWorker) {
    struct Case {
        const char* what;
        bool workerCatches;
        std::vector<std::string> shown;
        int stepsAfter;
    };
    const Case cases[] = {
        {"not caught: ends the worker, shown once", false, {"Bad step"}, 0},
        {"caught by the worker: it goes on, nothing shown", true, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageBoxRecorder boxes;
        int stepsAfter = 0;
        std::string caught;
        Worker worker([&](Worker& self) {
            try {
                // An exception thrown in the synchronised call comes back out of Synchronize on
                // the worker thread.
                self.Synchronize([] { throw Exception("Bad step"); });
            } catch (const Exception& error) {
                // Rethrown, the error leaves Execute and is shown as in the previous test, and the
                // second step never runs.
                if (!c.workerCatches) throw;
                caught = error.what();
            }
            self.Synchronize([&] { ++stepsAfter; });
        });
        worker.Start();
        worker.WaitFor();
        EXPECT_EQ(boxes.texts, c.shown);
        EXPECT_EQ(stepsAfter, c.stepsAfter);
        EXPECT_EQ(caught, c.workerCatches ? "Bad step" : "");
    }
}

TEST(Thread, FreeOnTerminateDeletesTheThreadOnTheGuiThread) {
    // A local class cannot capture, so the destructor writes a static atomic instead. It is reset
    // below because a static keeps its value between runs.
    static std::atomic<DWORD> deletedOn{0};
    class SelfFreeing : public TThread {
    public:
        SelfFreeing() { SetFreeOnTerminate(true); }
        ~SelfFreeing() override { deletedOn = GetCurrentThreadId(); }

    protected:
        void Execute() override { SleepFor(20); }
    };
    deletedOn = 0;
    auto* thread = StartThread<SelfFreeing>();
    // WaitFor on a FreeOnTerminate thread is expected to throw.
    EXPECT_THROW(thread->WaitFor(), Exception);
    WAIT_UNTIL(deletedOn != 0, 5000);
    EXPECT_EQ(deletedOn.load(), GetCurrentThreadId());
}

TEST(Thread, DeletingAThreadNeverStartedOrStillRunningEndsIt) {
    bool ran = false;
    bool terminated = false;
    {
        // Never started: Execute never runs and OnTerminate is not called.
        Worker never([&](Worker&) { ran = true; });
        never.OnTerminate = [&](TObject*) { terminated = true; };
    }
    EXPECT_FALSE(ran);
    EXPECT_FALSE(terminated);

    Stepper stepper;
    auto running = std::make_unique<Worker>(stepper.loop());
    running->Start();
    WAIT_UNTIL(stepper.steps >= 2, 5000);
    // The final count is taken after reset; the 100 ms of pumping then shows that no step arrives
    // after deletion.
    running.reset();  // waits, answering the steps still under way
    const int final = stepper.steps;
    pumpFor(100);
    EXPECT_EQ(stepper.steps, final);
}

TEST(Thread, WaitingIsRefusedWhereItCouldNeverEnd) {
    Worker suspended([](Worker& self) { self.Sleep(INFINITE); });
    // A thread that is created suspended and never started could never finish, so waiting on it is
    // refused.
    EXPECT_THROW(suspended.WaitFor(), Exception);  // created suspended, never started

    std::string fromWorker;
    Worker* me = nullptr;
    Worker selfWaiter([&](Worker&) {
        try {
            me->WaitFor();
        } catch (const Exception& error) {
            fromWorker = error.what();
        }
    });
    // me is set before Start, and the job reads it only on the worker thread.
    me = &selfWaiter;
    selfWaiter.Start();
    selfWaiter.WaitFor();
    EXPECT_FALSE(fromWorker.empty());
}

TEST(Thread, AWorkerPostsItsEndToAWindow) {
    constexpr UINT kDone = WM_APP + 200;
    TestWindow window;
    DWORD receivedOn = 0;
    WPARAM received = 0;
    window.setHandler([&](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        if (message != kDone) return false;
        receivedOn = GetCurrentThreadId();
        received = wParam;
        return true;
    });
    HWND target = window.handle();
    std::atomic<bool> posted{false};
    // posted is atomic because the worker writes it.
    Worker worker([&](Worker&) { posted = PostToWindow(target, kDone, 1, 0); });
    worker.Start();
    worker.WaitFor();
    EXPECT_TRUE(posted.load());
    WAIT_UNTIL(received == 1, 2000);
    EXPECT_EQ(receivedOn, GetCurrentThreadId());

    HWND gone;
    {
        TestWindow temporary;
        gone = temporary.handle();
    }
    // A handle whose window has been destroyed makes PostToWindow return false.
    EXPECT_FALSE(PostToWindow(gone, kDone));
}
