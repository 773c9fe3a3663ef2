// One call at a time once a program calls GL from a second thread.
//
// Every exported wrapper opens with an OgldThreadGate.  While only one
// thread has called, the gate is a compare and a counter in that thread:
// no lock, no atomic read-modify-write.  The first call from any other
// thread switches the library to a lock taken around the library's work of
// every call (call text, gate, post-call work), so that the control block,
// the text buffer, the counts and the history see one call after another.
//
// The real call runs with the lock given up (ogldThreadSuspend): a real
// call may wait for something another thread holds while that thread
// waits for the lock (XLockDisplay around a program's own X and GLX calls,
// while the real call in this thread needs the same display).  The state
// of the call in progress (its texts and data in the block, the gate's
// words of it) stays in place; the next thread to take the lock puts it
// aside first and the call's own thread takes it back before its
// post-call work, so every call is still written and counted whole.  The
// words that belong to a thread's current context (between glBegin and
// glEnd, the kind of context, the GL error kept for the program, whether
// a context is bound, the display list being defined, the re-entrancy
// word) are exchanged whenever the lock passes from one thread to another.
#pragma once

// 0 until a second thread has called; never goes back.
extern int OGLDmanyThreads;
// 1 in the thread that made the library's first call.
extern __thread int OGLDfirstThread __attribute__((tls_model("initial-exec")));
// Calls in progress in the first thread without the lock.
extern int OGLDfreeCalls;
// How deep this thread holds the lock: 0 in a call without it.
extern __thread int OGLDlockDepth __attribute__((tls_model("initial-exec")));
// 1 from the gate's "perform the call" to the real call: the next
// re-entrancy guard is the real call's, which runs without the lock.
extern __thread int OGLDrealNext __attribute__((tls_model("initial-exec")));
// The thread's re-entrancy word: 0 in the program's own call, 1 while the
// library calls GL itself, OGLD_IN_REAL_CALL during a wrapper's real call.
extern __thread int OGLDreentrant __attribute__((tls_model("initial-exec")));
constexpr int OGLD_IN_REAL_CALL = 2;

// The slow side of the gate: claim the first thread, or take the lock.
// Answers whether the lock was taken.
bool ogldThreadEnter();
void ogldThreadLeave();

// Its two halves are always inlined: they are on the path of every call,
// and a large unit of wrappers must not leave them as calls.
struct OgldThreadGate {
    [[gnu::always_inline]] OgldThreadGate()
    {
        if (__builtin_expect(OGLDfirstThread != 0 && __atomic_load_n(&OGLDmanyThreads, __ATOMIC_RELAXED) == 0, 1)) {
            __atomic_store_n(&OGLDfreeCalls, OGLDfreeCalls + 1, __ATOMIC_RELAXED);
            // The second thread raises the word, then makes every thread pass
            // a memory barrier before it reads the counter (ogldThreadEnter):
            // either it sees this call or this thread sees the word.
            __atomic_signal_fence(__ATOMIC_SEQ_CST);
            if (__builtin_expect(__atomic_load_n(&OGLDmanyThreads, __ATOMIC_RELAXED) == 0, 1))
                return;
            __atomic_store_n(&OGLDfreeCalls, OGLDfreeCalls - 1, __ATOMIC_RELAXED);
        }
        ogldThreadEnter();
    }
    // The depth says whether the call holds the lock.
    [[gnu::always_inline]] ~OgldThreadGate()
    {
        if (__builtin_expect(OGLDlockDepth != 0, 0))
            ogldThreadLeave();
        else
            __atomic_store_n(&OGLDfreeCalls, OGLDfreeCalls - 1, __ATOMIC_RELEASE);
    }
    OgldThreadGate(const OgldThreadGate &) = delete;
    OgldThreadGate &operator=(const OgldThreadGate &) = delete;
};

// Around the real call of a call under the lock (the re-entrancy guard
// after the gate said "perform it"): give the lock up, so that other
// threads' calls go on meanwhile; answers how to take it back (0: nothing
// was given up).  The first thread's calls before the second thread's
// first one are not under the lock: the second waits until the one in
// progress has ended, or the one in progress is in its real call.
int ogldThreadSuspend();
void ogldThreadResume(int how);

// A second thread that finds the first thread's free call waiting in its
// real call (perhaps for a display the second thread has locked) takes the
// lock without waiting for it: the first thread, back from its real call,
// takes the lock here before its post-call work.
void ogldThreadCatchUp();

// The number of threads that have called GL through the library (tests).
int ogldThreadCount();

// Room kept per thread for a call's words of other modules while the call
// waits in its real call (the gate's, the trace data's).
constexpr unsigned OGLD_GATE_WORDS_ROOM = 64;
constexpr unsigned OGLD_TRACE_REST_ROOM = 1024;
// The most of the large trace area a call keeps aside; a call whose data
// is larger makes its real call with the lock held.
constexpr unsigned OGLD_AUX_KEEP_ROOM = 65536;
