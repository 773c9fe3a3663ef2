// The lock that makes the library take one call at a time once a second
// thread calls GL (ogld_threads.h), and the words each thread keeps.
#include <linux/membarrier.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ctime>

#include "ogld_lib.h"
#include "ogld_threads.h"

int OGLDmanyThreads = 0;
__thread int OGLDfirstThread __attribute__((tls_model("initial-exec"))) = 0;
int OGLDfreeCalls = 0;

namespace {

// The words of one thread's current context that the library keeps in
// globals, swapped out when another thread takes the lock.
struct ThreadWords {
    int inBegin = 0;
    int beginMode = 65535;
    int compatContext = 1;
    GLenum keptError = GL_NO_ERROR;
    int initLevel = 0;   // 2 while the thread has a context bound to a drawable
};

// Threads beyond the table share its last record: their words may mix, but
// every call is still taken whole.
constexpr int OGLD_THREAD_SLOTS = 16;
ThreadWords Slots[OGLD_THREAD_SLOTS];
int SlotsUsed = 0;
// The record whose words are in the globals now.
int Holder = 0;

int FirstClaimed = 0;
pthread_mutex_t Lock = PTHREAD_MUTEX_INITIALIZER;
// Lock depth of this thread (a wrapper reached from inside a call, for
// instance by the real GL calling an exported entry point), and its record.
__thread int LockDepth __attribute__((tls_model("initial-exec"))) = 0;
__thread int Slot __attribute__((tls_model("initial-exec"))) = -1;

// Make every running thread of the process pass a full memory barrier.
void BarrierAll()
{
    static int registered = 0;
    if (!registered)
        registered = syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0) == 0 ? 1 : -1;
    if (registered == 1 && syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0) == 0)
        return;
    if (syscall(SYS_membarrier, MEMBARRIER_CMD_GLOBAL, 0) == 0)
        return;
    // No membarrier: the first thread's counter store is seen at the latest
    // when its core drains its store buffer, microseconds from now.
    __atomic_thread_fence(__ATOMIC_SEQ_CST);
    timespec pause{0, 2000000};
    nanosleep(&pause, nullptr);
}

// Wait until the calls the first thread began without the lock are done.
void WaitFreeCalls()
{
    for (int round = 0; __atomic_load_n(&OGLDfreeCalls, __ATOMIC_ACQUIRE) != 0; ++round) {
        if (round < 100) {
            sched_yield();
        } else {
            timespec pause{0, 1000000};
            nanosleep(&pause, nullptr);
        }
    }
}

// This thread's record, given at its first locked call.
int MySlot()
{
    if (Slot < 0) {
        if (OGLDfirstThread) {
            Slot = 0;   // the first thread's words are in the globals
        } else {
            if (SlotsUsed == 0)
                SlotsUsed = 1;
            Slot = SlotsUsed < OGLD_THREAD_SLOTS ? SlotsUsed++ : OGLD_THREAD_SLOTS - 1;
        }
        if (SlotsUsed == 0)
            SlotsUsed = 1;
    }
    return Slot;
}

// With the lock held: put this thread's words into the globals.
void TakeWords()
{
    int mine = MySlot();
    if (mine == Holder)
        return;
    ThreadWords &out = Slots[Holder];
    out.inBegin = OGLDhints[OGLD_HINT_IN_BEGIN];
    out.beginMode = OGLDhints[OGLD_HINT_BEGIN_MODE];
    out.compatContext = OGLDcompatContext;
    out.keptError = ogldGLErrorExchange(GL_NO_ERROR);
    out.initLevel = OGLDinitLevel;
    const ThreadWords &in = Slots[mine];
    OGLDhints[OGLD_HINT_IN_BEGIN] = in.inBegin;
    OGLDhints[OGLD_HINT_BEGIN_MODE] = in.beginMode;
    OGLDcompatContext = in.compatContext;
    ogldGLErrorExchange(in.keptError);
    // The library is started once for all threads; whether a context is
    // current is the thread's own.
    if (in.initLevel == 2)
        OGLDinitLevel = 2;
    else if (OGLDinitLevel != 0 || in.initLevel != 0)
        OGLDinitLevel = 1;
    Holder = mine;
}

}  // namespace

bool ogldThreadEnter()
{
    if (__atomic_load_n(&OGLDmanyThreads, __ATOMIC_ACQUIRE) == 0) {
        int expected = 0;
        if (!OGLDfirstThread &&
            __atomic_compare_exchange_n(&FirstClaimed, &expected, 1, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST)) {
            // The very first call: this thread goes without the lock.
            OGLDfirstThread = 1;
            __atomic_store_n(&OGLDfreeCalls, OGLDfreeCalls + 1, __ATOMIC_RELAXED);
            __atomic_signal_fence(__ATOMIC_SEQ_CST);
            if (__atomic_load_n(&OGLDmanyThreads, __ATOMIC_RELAXED) == 0)
                return false;
            __atomic_store_n(&OGLDfreeCalls, OGLDfreeCalls - 1, __ATOMIC_RELAXED);
        } else if (!OGLDfirstThread) {
            // A second thread: from now on every call takes the lock.
            __atomic_store_n(&OGLDmanyThreads, 1, __ATOMIC_SEQ_CST);
            BarrierAll();
        }
    }
    if (LockDepth++ == 0) {
        // Not while holding the lock: the first thread's free call may need
        // it for a wrapper it reaches from inside.
        if (!OGLDfirstThread)
            WaitFreeCalls();
        pthread_mutex_lock(&Lock);
        TakeWords();
    }
    return true;
}

void ogldThreadLeave()
{
    if (--LockDepth == 0)
        pthread_mutex_unlock(&Lock);
}

int ogldThreadCount()
{
    return OGLDmanyThreads ? SlotsUsed : (FirstClaimed ? 1 : 0);
}
