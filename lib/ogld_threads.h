// One call at a time once a program calls GL from a second thread.
//
// Every exported wrapper opens with an OgldThreadGate.  While only one
// thread has called, the gate is a compare and a counter in that thread:
// no lock, no atomic read-modify-write.  The first call from any other
// thread switches the library to a lock taken around the whole of every
// call (call text, gate, real call, post-call work), so that the control
// block, the text buffer, the counts and the history see one call after
// another.  The real call stays inside the lock: the library's state
// around it (the re-entrancy word, the fast-path table, the kept GL error)
// belongs to the call in progress.  The words that belong to a thread's
// current context (between glBegin and glEnd, the kind of context, the GL
// error kept for the program, whether a context is bound) are exchanged
// when the lock passes from one thread to another.
#pragma once

// 0 until a second thread has called; never goes back.
extern int OGLDmanyThreads;
// 1 in the thread that made the library's first call.
extern __thread int OGLDfirstThread __attribute__((tls_model("initial-exec")));
// Calls in progress in the first thread without the lock.
extern int OGLDfreeCalls;

// The slow side of the gate: claim the first thread, or take the lock.
// Answers whether the lock was taken.
bool ogldThreadEnter();
void ogldThreadLeave();

struct OgldThreadGate {
    bool locked;
    OgldThreadGate()
    {
        if (__builtin_expect(OGLDfirstThread != 0 && __atomic_load_n(&OGLDmanyThreads, __ATOMIC_RELAXED) == 0, 1)) {
            __atomic_store_n(&OGLDfreeCalls, OGLDfreeCalls + 1, __ATOMIC_RELAXED);
            // The second thread raises the word, then makes every thread pass
            // a memory barrier before it reads the counter (ogldThreadEnter):
            // either it sees this call or this thread sees the word.
            __atomic_signal_fence(__ATOMIC_SEQ_CST);
            if (__builtin_expect(__atomic_load_n(&OGLDmanyThreads, __ATOMIC_RELAXED) == 0, 1)) {
                locked = false;
                return;
            }
            __atomic_store_n(&OGLDfreeCalls, OGLDfreeCalls - 1, __ATOMIC_RELAXED);
        }
        locked = ogldThreadEnter();
    }
    ~OgldThreadGate()
    {
        if (__builtin_expect(locked, 0))
            ogldThreadLeave();
        else
            __atomic_store_n(&OGLDfreeCalls, OGLDfreeCalls - 1, __ATOMIC_RELEASE);
    }
    OgldThreadGate(const OgldThreadGate &) = delete;
    OgldThreadGate &operator=(const OgldThreadGate &) = delete;
};

// The number of threads that have called GL through the library (tests).
int ogldThreadCount();
