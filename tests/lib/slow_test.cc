// The slow-motion wait on a clock of the test's own: how long it waits, in
// what slices, and what cuts it short.  No real time passes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ogld_lib.h"

namespace {

// A clock that moves only when the wait sleeps, and a script of what
// happens to the block at given moments.
struct FakeClock {
    OgldContext *block = nullptr;
    int64_t now = 1000000;
    std::vector<int64_t> slices;
    int64_t commandAt = -1;     // a command is written at this time
    int64_t sliderAt = -1;      // the slider moves at this time ...
    int sliderValue = 0;        // ... to this value
    int64_t offAt = -1;         // the toggle is switched off at this time

    void Happen()
    {
        if (sliderAt >= 0 && now >= sliderAt)
            block->slowMotion = sliderValue;
        if (offAt >= 0 && now >= offAt)
            block->toggles[OGLD_TOG_SLOW_MOTION] = 0;
    }
    static int64_t Now(void *d) { return static_cast<FakeClock *>(d)->now; }
    static void Sleep(void *d, int64_t micros)
    {
        auto *f = static_cast<FakeClock *>(d);
        f->slices.push_back(micros);
        f->now += micros;
        f->Happen();
    }
    static bool Command(void *d)
    {
        auto *f = static_cast<FakeClock *>(d);
        return f->commandAt >= 0 && f->now >= f->commandAt;
    }
    OgldSlowClock Clock() { return {Now, Sleep, Command, this}; }
};

class SlowWait : public testing::Test {
protected:
    std::unique_ptr<char[]> memory{new char[sizeof(OgldContext)]()};
    OgldContext *c = reinterpret_cast<OgldContext *>(memory.get());
    FakeClock f;
    int64_t start = f.now;

    void SetUp() override
    {
        f.block = c;
        c->toggles[OGLD_TOG_SLOW_MOTION] = 1;
    }
    int Wait() { return ogldSlowWait(c, f.Clock()); }
    int64_t Waited() const { return f.now - start; }
};

}  // namespace

// The whole delay is waited, in slices no longer than one slice, the last
// one only what is left; the delay is taken within the slider's range.
TEST_F(SlowWait, WaitsTheDelayInSlices)
{
    c->slowMotion = 25;   // 0.25 s
    EXPECT_EQ(Wait(), OGLD_SLOW_DONE);
    EXPECT_EQ(Waited(), 250000);
    ASSERT_EQ(f.slices.size(), 25u);
    for (int64_t s : f.slices)
        EXPECT_LE(s, OGLD_SLOW_SLICE_US);

    struct Case {
        int slowMotion;
        int64_t waited;
    };
    for (Case k : {Case{3, 30000}, Case{0, 0}, Case{-5, 0}, Case{100000, 3000000}}) {
        FakeClock g;
        g.block = c;
        c->slowMotion = k.slowMotion;
        EXPECT_EQ(ogldSlowWait(c, g.Clock()), OGLD_SLOW_DONE);
        EXPECT_EQ(g.now - 1000000, k.waited) << k.slowMotion;
    }
}

// A command (Halt, Step, the debugger gone) ends the wait at the slice in
// which it arrives, long before the delay of 3 s; one already waiting means
// no wait at all.  Switching slow motion off ends it the same way.
TEST_F(SlowWait, CommandOrSwitchCutsTheWait)
{
    c->slowMotion = 300;
    f.commandAt = start + 45000;
    EXPECT_EQ(Wait(), OGLD_SLOW_COMMAND);
    EXPECT_EQ(Waited(), 50000);   // the end of the slice the command came in
    f.slices.clear();
    EXPECT_EQ(Wait(), OGLD_SLOW_COMMAND);
    EXPECT_TRUE(f.slices.empty());

    FakeClock g;
    g.block = c;
    g.offAt = 1000000 + 20000;
    EXPECT_EQ(ogldSlowWait(c, g.Clock()), OGLD_SLOW_OFF);
    EXPECT_EQ(g.now - 1000000, 20000);
}

// The slider counts at once: moved down during a long wait, the wait ends
// as soon as the new delay has passed; moved up, it goes on to the new one.
TEST_F(SlowWait, SliderCountsAtOnce)
{
    c->slowMotion = 300;
    f.sliderAt = start + 100000;
    f.sliderValue = 5;   // 0.05 s, already passed
    EXPECT_EQ(Wait(), OGLD_SLOW_DONE);
    EXPECT_EQ(Waited(), 100000);

    FakeClock g;
    g.block = c;
    c->slowMotion = 10;
    g.sliderAt = 1000000 + 50000;
    g.sliderValue = 20;
    EXPECT_EQ(ogldSlowWait(c, g.Clock()), OGLD_SLOW_DONE);
    EXPECT_EQ(g.now - 1000000, 200000);
}
