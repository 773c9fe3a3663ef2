// The lock that makes the library take one call at a time once a second
// thread calls GL (ogld_threads.h), and the words each thread keeps.
#include <linux/membarrier.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <ctime>

#include "ogld_lib.h"
#include "ogld_threads.h"

int OGLDmanyThreads = 0;
__thread int OGLDfirstThread __attribute__((tls_model("initial-exec"))) = 0;
int OGLDfreeCalls = 0;
__thread int OGLDlockDepth __attribute__((tls_model("initial-exec"))) = 0;
__thread int OGLDrealNext __attribute__((tls_model("initial-exec"))) = 0;
__thread int OGLDreentrant __attribute__((tls_model("initial-exec"))) = 0;

namespace {

// The words of one thread's current context that the library keeps in
// globals, swapped out when another thread takes the lock, and the state
// of the thread's call while it waits in its real call.
struct ThreadWords {
    int inBegin = 0;
    int beginMode = 65535;
    int compatContext = 1;
    GLenum keptError = GL_NO_ERROR;
    int initLevel = 0;   // 2 while the thread has a context bound to a drawable
    unsigned int displayListId = 0;   // the list the thread's context is defining
    // 1 while the thread is inside a real call with the lock given up: its
    // call's state is in the globals until the next thread takes the lock.
    int midCall = 0;
    int callSaved = 0;    // 1 when the call's state was put aside below
    size_t auxUsed = 0;   // bytes of auxLarge the call in its real call uses
};

// The block's fields of the call in progress: callId up to the large trace
// area, which is kept only as far as it is used.
constexpr size_t OGLD_CALL_FIRST = offsetof(OgldContext, callId);
constexpr size_t OGLD_CALL_SPAN = offsetof(OgldContext, auxLarge) - OGLD_CALL_FIRST;

struct CallArea {
    unsigned char block[OGLD_CALL_SPAN];
    unsigned char gate[OGLD_GATE_WORDS_ROOM];
    unsigned char rest[OGLD_TRACE_REST_ROOM];
    int annotate;
    unsigned char aux[OGLD_AUX_KEEP_ROOM];
};

// Threads beyond the table share its last record: their words may mix, but
// every call is still taken whole (the last record's calls make their real
// calls with the lock held).
constexpr int OGLD_THREAD_SLOTS = 16;
ThreadWords Slots[OGLD_THREAD_SLOTS];
CallArea Areas[OGLD_THREAD_SLOTS];
int SlotsUsed = 0;
// The record whose words are in the globals now.
int Holder = 0;

int FirstClaimed = 0;
// The first thread's re-entrancy word, read by a second thread while the
// first thread's call without the lock is in progress (the thread lives).
int *FirstReentrant = nullptr;
// 1 from a second thread's taking the lock while the first thread's call
// without it waits in its real call, until that call takes the lock.
int FirstTaken = 0;
pthread_mutex_t Lock = PTHREAD_MUTEX_INITIALIZER;
// This thread's record, and whether it is inside its real call now.
__thread int Slot __attribute__((tls_model("initial-exec"))) = -1;
__thread int InRealCall __attribute__((tls_model("initial-exec"))) = 0;

// How ogldThreadSuspend gave the call's hold up.
constexpr int OGLD_GAVE_LOCK = 1;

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

// Whether the first thread's call without the lock is in its real call.
bool FirstInRealCall()
{
    int *word = __atomic_load_n(&FirstReentrant, __ATOMIC_ACQUIRE);
    return word && __atomic_load_n(word, __ATOMIC_ACQUIRE) == OGLD_IN_REAL_CALL;
}

size_t AuxUsed();

// With the lock held, the first thread's call without it in its real call:
// its state is put aside as that of a call that gave the lock up.
bool TakeOver()
{
    size_t used = AuxUsed();
    if (used > OGLD_AUX_KEEP_ROOM)
        return false;
    ThreadWords &w = Slots[0];
    w.auxUsed = used;
    w.midCall = 1;
    __atomic_store_n(&FirstTaken, 1, __ATOMIC_RELEASE);
    return true;
}

// Take the lock once the calls the first thread began without it are done,
// or the one in progress waits in its real call: that real call may wait
// for something this thread holds (a display it has locked).
void LockAfterFreeCalls()
{
    if (OGLDfirstThread) {
        pthread_mutex_lock(&Lock);
        return;
    }
    for (int round = 0;; ++round) {
        if (__atomic_load_n(&OGLDfreeCalls, __ATOMIC_ACQUIRE) == 0 || __atomic_load_n(&FirstTaken, __ATOMIC_ACQUIRE) ||
            FirstInRealCall()) {
            pthread_mutex_lock(&Lock);
            if (__atomic_load_n(&OGLDfreeCalls, __ATOMIC_ACQUIRE) == 0 || FirstTaken)
                return;
            if (FirstInRealCall() && TakeOver())
                return;
            pthread_mutex_unlock(&Lock);
        }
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

// The state of the call the globals hold, put aside for its thread.
void KeepCall(ThreadWords &w, CallArea &a)
{
    if (OgldContext *c = OGLDcontext) {
        std::memcpy(a.block, reinterpret_cast<unsigned char *>(c) + OGLD_CALL_FIRST, OGLD_CALL_SPAN);
        if (w.auxUsed != 0)
            std::memcpy(a.aux, c->auxLarge, w.auxUsed);
    }
    size_t size;
    void *words = ogldGateWords(&size);
    std::memcpy(a.gate, words, size);
    words = ogldTraceRestWords(&size);
    std::memcpy(a.rest, words, size);
    a.annotate = OGLDhints[OGLD_HINT_ANNOTATE];
    w.callSaved = 1;
}

// Put a call's state back into the globals.
void PutCallBack(ThreadWords &w, const CallArea &a)
{
    if (OgldContext *c = OGLDcontext) {
        std::memcpy(reinterpret_cast<unsigned char *>(c) + OGLD_CALL_FIRST, a.block, OGLD_CALL_SPAN);
        if (w.auxUsed != 0)
            std::memcpy(c->auxLarge, a.aux, w.auxUsed);
    }
    size_t size;
    void *words = ogldGateWords(&size);
    std::memcpy(words, a.gate, size);
    ogldGateWordsBack();
    words = ogldTraceRestWords(&size);
    std::memcpy(words, a.rest, size);
    OGLDhints[OGLD_HINT_ANNOTATE] = a.annotate;
    w.callSaved = 0;
}

// With the lock held: put this thread's words into the globals, after the
// holder's (and the holder's call, if it waits in its real call) are put
// aside.
void TakeWords()
{
    int mine = MySlot();
    ThreadWords &in = Slots[mine];
    if (mine != Holder) {
        ThreadWords &out = Slots[Holder];
        out.inBegin = OGLDhints[OGLD_HINT_IN_BEGIN];
        out.beginMode = OGLDhints[OGLD_HINT_BEGIN_MODE];
        out.compatContext = OGLDcompatContext;
        out.keptError = ogldGLErrorExchange(GL_NO_ERROR);
        out.initLevel = OGLDinitLevel;
        if (OGLDcontext)
            out.displayListId = OGLDcontext->displayListId;
        if (out.midCall && !out.callSaved)
            KeepCall(out, Areas[Holder]);
        OGLDhints[OGLD_HINT_IN_BEGIN] = in.inBegin;
        OGLDhints[OGLD_HINT_BEGIN_MODE] = in.beginMode;
        OGLDcompatContext = in.compatContext;
        ogldGLErrorExchange(in.keptError);
        if (OGLDcontext)
            OGLDcontext->displayListId = in.displayListId;
        // The library is started once for all threads; whether a context is
        // current is the thread's own.
        if (in.initLevel == 2)
            OGLDinitLevel = 2;
        else if (OGLDinitLevel != 0 || in.initLevel != 0)
            OGLDinitLevel = 1;
        Holder = mine;
    }
    if (in.callSaved)
        PutCallBack(in, Areas[mine]);
    // A call of this thread's own from inside its real call (the system GL
    // calling an exported entry point) leaves the outer call waiting; so
    // does one from inside the first thread's call that was taken over.
    if (!InRealCall && !(mine == 0 && __atomic_load_n(&FirstTaken, __ATOMIC_RELAXED)))
        in.midCall = 0;
}

// The bytes of the large trace area the current call uses; 0 when it uses
// none, more than the room when it cannot be kept aside.
size_t AuxUsed()
{
    OgldContext *c = OGLDcontext;
    if (!c || !(c->callFlags & OGLD_FLAG_AUX_LARGE) || c->bufferSize <= 0)
        return 0;
    return strnlen(c->auxLarge, static_cast<size_t>(c->bufferSize)) + 1;
}

// Take the lock back after a real call: the call's state is put back if
// another thread's call was taken meanwhile.
void TakeBack()
{
    LockAfterFreeCalls();
    OGLDlockDepth = 1;
    InRealCall = 0;
    TakeWords();
}

// In a child made by fork the other threads are gone, perhaps in the middle
// of a call with the lock held: the child starts with a free lock.  It is
// not the program the debugger follows (the user interface knows one
// process, and the child would read its commands and write into its
// block): its calls go straight to GL, and so does its end.
void ForkChild()
{
    pthread_mutex_t fresh = PTHREAD_MUTEX_INITIALIZER;
    std::memcpy(&Lock, &fresh, sizeof Lock);
    OGLDfreeCalls = 0;
    FirstTaken = 0;
    OGLDlockDepth = 0;
    InRealCall = 0;
    OGLDrealNext = 0;
    if (OGLDcontext && !OGLDdetached) {
        OGLDdetached = 1;
        if (realOglCurPrimTablePtr)
            koruOglCurPrimTablePtr = realOglCurPrimTablePtr;
    }
}

__attribute__((constructor)) void ThreadsAtStart()
{
    pthread_atfork(nullptr, nullptr, ForkChild);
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
            __atomic_store_n(&FirstReentrant, &OGLDreentrant, __ATOMIC_RELEASE);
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
    if (OGLDlockDepth++ == 0) {
        // Not waiting with the lock held: the first thread's free call may
        // need it for a wrapper it reaches from inside.
        LockAfterFreeCalls();
        TakeWords();
    }
    return true;
}

void ogldThreadCatchUp()
{
    pthread_mutex_lock(&Lock);
    OGLDlockDepth = 1;   // given up at the end of the call
    __atomic_store_n(&OGLDfreeCalls, OGLDfreeCalls - 1, __ATOMIC_RELEASE);
    __atomic_store_n(&FirstTaken, 0, __ATOMIC_RELAXED);
    TakeWords();
}

void ogldThreadLeave()
{
    if (--OGLDlockDepth == 0)
        pthread_mutex_unlock(&Lock);
}

int ogldThreadSuspend()
{
    OGLDrealNext = 0;
    if (OGLDlockDepth == 1) {
        // The shared last record cannot keep two threads' calls apart.
        if (Slot < 0 || Slot == OGLD_THREAD_SLOTS - 1)
            return 0;
        size_t used = AuxUsed();
        if (used > OGLD_AUX_KEEP_ROOM)
            return 0;
        ThreadWords &w = Slots[Slot];
        w.auxUsed = used;
        w.midCall = 1;
        InRealCall = 1;
        OGLDlockDepth = 0;
        pthread_mutex_unlock(&Lock);
        return OGLD_GAVE_LOCK;
    }
    return 0;
}

void ogldThreadResume(int how)
{
    if (how == OGLD_GAVE_LOCK)
        TakeBack();
}

int ogldThreadCount()
{
    return OGLDmanyThreads ? SlotsUsed : (FirstClaimed ? 1 : 0);
}
