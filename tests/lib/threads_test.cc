// The thread gate on its own: one thread takes no lock; from a second
// thread on, every call is taken whole, and each thread keeps its own
// begin/end, binding and kept-error words across the other's calls; a
// call's real call goes on without the lock.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "ogld_lib.h"
#include "ogld_threads.h"

namespace {

// Shared by the calls, with no lock of its own: a lost update shows a call
// that was not taken whole.
long OGLDshared = 0;

// One call of thread `mine`: inside glBegin, with a context bound, and the
// words it finds are its own.
bool Call(int mine)
{
    OgldThreadGate gate;
    bool own = OGLDhints[OGLD_HINT_IN_BEGIN] == (mine == 0 ? 0 : 1) && OGLDinitLevel == (mine == 0 ? 2 : 1);
    long seen = OGLDshared;
    std::this_thread::yield();
    OGLDshared = seen + 1;
    return own;
}

}  // namespace

TEST(Threads, OneThreadTakesNoLockTwoTakeEveryCallWhole)
{
    OGLDinitLevel = 2;
    OGLDhints[OGLD_HINT_IN_BEGIN] = 0;
    for (int i = 0; i < 1000; ++i)
        Call(0);
    EXPECT_EQ(OGLDmanyThreads, 0);
    EXPECT_EQ(ogldThreadCount(), 1);
    EXPECT_EQ(OGLDfreeCalls, 0);

    // The second thread's words: inside glBegin, nothing bound.
    constexpr int calls = 20000;
    int wrong[2] = {0, 0};
    std::thread other([&] {
        {
            OgldThreadGate gate;
            OGLDhints[OGLD_HINT_IN_BEGIN] = 1;
            OGLDinitLevel = 1;
        }
        for (int i = 0; i < calls; ++i)
            wrong[1] += Call(1) ? 0 : 1;
    });
    for (int i = 0; i < calls; ++i)
        wrong[0] += Call(0) ? 0 : 1;
    other.join();
    EXPECT_EQ(OGLDmanyThreads, 1);
    EXPECT_EQ(ogldThreadCount(), 2);
    EXPECT_EQ(OGLDshared, 1000 + 2 * calls);
    // The first thread's calls before the second one's first may not see
    // the second's words yet: they are its own all the same.
    EXPECT_EQ(wrong[0], 0);
    EXPECT_EQ(wrong[1], 0);
}

// A call waiting in its real call gives the lock up: the other thread's
// calls are taken meanwhile (with their own words, not passed through), a
// call the waiting thread makes from inside its real call passes straight
// through, and the waiting call finds its own state again afterwards.
TEST(Threads, RealCallGivesTheLockUpAndKeepsTheCall)
{
    std::vector<unsigned char> segment(ogldSegmentSize(OGLD_MIN_BUFFER_SIZE));
    OgldContext *c = reinterpret_cast<OgldContext *>(segment.data());
    c->bufferSize = OGLD_MIN_BUFFER_SIZE;
    OGLDcontext = c;
    // Under the lock from here on: this thread's calls, then another's.
    {
        OgldThreadGate first;
    }
    std::thread([] { OgldThreadGate second; }).join();
    ASSERT_EQ(OGLDmanyThreads, 1);
    std::mutex m;
    std::condition_variable cv;
    int stage = 0;   // 1: the first thread is in its real call; 2: the other's calls are done
    constexpr int calls = 500;
    int passedThrough = 0, wrongWords = 0;
    bool seenNested = false, ownAfter = false;
    auto Await = [&](int want) {
        std::unique_lock<std::mutex> hold(m);
        // A hang detector, not a timing check: the other side never came.
        return cv.wait_for(hold, std::chrono::seconds(60), [&] { return stage >= want; });
    };
    auto Reach = [&](int to) {
        std::lock_guard<std::mutex> hold(m);
        stage = to;
        cv.notify_all();
    };
    std::thread waiting([&] {
        OgldThreadGate gate;
        c->callId = 7;
        c->callFlags = OGLD_FLAG_CALL | OGLD_FLAG_AUX_LARGE;
        std::snprintf(c->callText, sizeof c->callText, "glWaiting();");
        std::snprintf(c->auxLarge, OGLD_MIN_BUFFER_SIZE, "static GLfloat waiting[1] = {1.0f};");
        OGLDhints[OGLD_HINT_IN_BEGIN] = 1;
        OGLDrealNext = 1;
        {
            OgldReentrant realCall;
            Reach(1);
            EXPECT_TRUE(Await(2));
            {
                OgldThreadGate nested;
                seenNested = ogldPassThrough();
            }
        }
        ownAfter = c->callId == 7 && c->callFlags == (OGLD_FLAG_CALL | OGLD_FLAG_AUX_LARGE) &&
                   std::strcmp(c->callText, "glWaiting();") == 0 &&
                   std::strcmp(c->auxLarge, "static GLfloat waiting[1] = {1.0f};") == 0 &&
                   OGLDhints[OGLD_HINT_IN_BEGIN] == 1 && OGLDreentrant == 0;
    });
    std::thread other([&] {
        EXPECT_TRUE(Await(1));
        for (int i = 0; i < calls; ++i) {
            OgldThreadGate gate;
            passedThrough += ogldPassThrough() ? 1 : 0;
            wrongWords += OGLDhints[OGLD_HINT_IN_BEGIN] == 0 ? 0 : 1;
            c->callId = 9;
            c->callFlags = OGLD_FLAG_CALL | OGLD_FLAG_AUX_LARGE;
            std::snprintf(c->callText, sizeof c->callText, "glOther(%d);", i);
            std::snprintf(c->auxLarge, OGLD_MIN_BUFFER_SIZE, "static GLint other[2] = {%d, %d};", i, i);
        }
        Reach(2);
    });
    other.join();
    waiting.join();
    EXPECT_EQ(passedThrough, 0);
    EXPECT_EQ(wrongWords, 0);
    EXPECT_TRUE(seenNested) << "a call from inside the real call passes straight through";
    EXPECT_TRUE(ownAfter) << "the waiting call's state, after the other's calls";
    EXPECT_EQ(OGLDlockDepth, 0);
    OGLDcontext = nullptr;
}

// The first thread's call began before there was a second thread, so it
// goes without the lock; while it waits in its real call (perhaps for a
// display the second thread holds), the second thread's calls go on, and
// the first call, back from GL, takes the lock and finds its own state.
TEST(Threads, SecondThreadDoesNotWaitForTheFirstThreadsCallInGL)
{
    std::vector<unsigned char> segment(ogldSegmentSize(OGLD_MIN_BUFFER_SIZE));
    OgldContext *c = reinterpret_cast<OgldContext *>(segment.data());
    c->bufferSize = OGLD_MIN_BUFFER_SIZE;
    OGLDcontext = c;
    std::mutex m;
    std::condition_variable cv;
    bool otherDone = false, caughtUp = false, ownAfter = false;
    std::thread other;
    {
        OgldThreadGate first;
        ASSERT_EQ(OGLDlockDepth, 0);
        c->callId = 7;
        c->callFlags = OGLD_FLAG_CALL;
        std::snprintf(c->callText, sizeof c->callText, "glWaiting();");
        OGLDhints[OGLD_HINT_IN_BEGIN] = 1;
        {
            OgldRealCall realCall;
            other = std::thread([&] {
                for (int i = 0; i < 100; ++i) {
                    OgldThreadGate gate;
                    OGLDhints[OGLD_HINT_IN_BEGIN] = 0;
                    c->callId = 9;
                    std::snprintf(c->callText, sizeof c->callText, "glOther(%d);", i);
                }
                std::lock_guard<std::mutex> hold(m);
                otherDone = true;
                cv.notify_all();
            });
            std::unique_lock<std::mutex> hold(m);
            // A hang detector, not a timing check: the other thread's calls
            // never ended.
            EXPECT_TRUE(cv.wait_for(hold, std::chrono::seconds(60), [&] { return otherDone; }));
        }
        caughtUp = OGLDlockDepth == 1;
        ownAfter = c->callId == 7 && std::strcmp(c->callText, "glWaiting();") == 0 &&
                   OGLDhints[OGLD_HINT_IN_BEGIN] == 1 && OGLDreentrant == 0;
    }
    other.join();
    EXPECT_TRUE(caughtUp);
    EXPECT_TRUE(ownAfter);
    EXPECT_EQ(OGLDlockDepth, 0);
    EXPECT_EQ(OGLDfreeCalls, 0);
    EXPECT_EQ(ogldThreadCount(), 2);
    OGLDcontext = nullptr;
}
