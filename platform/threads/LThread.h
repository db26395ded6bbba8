// The cooperative thread of the framework. One OS thread runs everything: a thread is an
// object whose Step() does one pass of its loop, up to where the loop would yield.
//
// Ownership: a thread is always made with new. Until Resume() the creator owns it. From
// Resume() on the scheduler runs it and owns it: when Step() returns false the scheduler
// deletes it. Anyone holding a live thread may still delete it at any time (also from
// inside a Step(), its own included); the destructor takes it out of the scheduler at once.
// Holders that must learn of a thread's end clear their pointer in the thread's destructor.
#pragma once

class ThreadScheduler;

class LThread {
public:
    LThread() = default;
    LThread(const LThread&) = delete;
    LThread& operator=(const LThread&) = delete;
    virtual ~LThread();

    // Hands the thread to the scheduler: it takes its first step at the next yield of the
    // main thread. Resuming a running thread does nothing.
    void Resume();

    // Whether the thread waits for work that an event pass gives it, so that the event loop
    // need not wake to step it; a thread with work of its own answers false.
    virtual bool IsWaiting() const { return false; }

protected:
    // One pass of the thread's loop; returns whether the thread goes on. A yield inside a
    // step runs no other thread and returns at once.
    virtual bool Step() = 0;

private:
    friend class ThreadScheduler;

    bool mResumed = false;
};
