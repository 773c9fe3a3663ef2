// The thread gate on its own: one thread takes no lock; from a second
// thread on, every call is taken whole, and each thread keeps its own
// begin/end, binding and kept-error words across the other's calls.
#include <gtest/gtest.h>

#include <thread>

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
