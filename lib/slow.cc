// Slow motion: the application's drawing is held back so that a person can
// watch each frame being built.
//
// The choice: the hold comes after every drawing call, the calls that put
// pixels into the frame buffer (glEnd, glDrawArrays, glDrawElements,
// glCallList, glCallLists, glBitmap, glDrawPixels, glCopyPixels, glClear,
// glRect*, glEvalMesh*; which ones is declared in the API table).  While
// slow motion is on the library has made the application draw into the
// front buffer (glx_wrappers.cc), so a real glFlush after the call shows
// the frame as far as it is; then the library waits the slider's delay.
// The wait is cut into slices of OGLD_SLOW_SLICE_US, and before each slice
// it looks again at the delay (a new slider position counts at once), at
// the switch, and at the command channel, so that Halt and Step are
// answered at the next slice, by the gate at the call that follows.
//
// No wait while a list is being compiled, between glBegin and glEnd, or
// while the application is halted (each step already shows one call).
#include <time.h>

#include "ogld_lib.h"

namespace {

constexpr int OGLD_SLOW_MOST = 300;   // the slider's range: 0 to 3.00 s

int64_t Now(void *)
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void Sleep(void *, int64_t micros)
{
    timespec t{static_cast<time_t>(micros / 1000000), static_cast<long>(micros % 1000000) * 1000};
    // An interrupted sleep simply ends the slice early; the loop looks again.
    nanosleep(&t, nullptr);
}

// A byte on the pipe: a command, or the end of file of a front end that
// died, which the gate then notices.  The pipe itself is asked, once a
// slice: the front end's word may still be set for a command the gate has
// already read while halted.
bool CommandWaits(void *data)
{
    const OgldContext *c = static_cast<const OgldContext *>(data);
    return OGLDdetached || ogldCommPending(c->libChannel) != 0;
}

// The delay in microseconds, as the slider stands now.
int64_t Delay(const OgldContext *c)
{
    int hundredths = __atomic_load_n(&c->slowMotion, __ATOMIC_RELAXED);
    if (hundredths < 0)
        hundredths = 0;
    if (hundredths > OGLD_SLOW_MOST)
        hundredths = OGLD_SLOW_MOST;
    return static_cast<int64_t>(hundredths) * 10000;
}

}  // namespace

int ogldSlowWait(const OgldContext *c, const OgldSlowClock &clock)
{
    int64_t start = clock.now(clock.data);
    for (;;) {
        if (__atomic_load_n(&c->toggles[OGLD_TOG_SLOW_MOTION], __ATOMIC_RELAXED) != 1)
            return OGLD_SLOW_OFF;
        if (clock.commandWaits(clock.data))
            return OGLD_SLOW_COMMAND;
        int64_t left = Delay(c) - (clock.now(clock.data) - start);
        if (left <= 0)
            return OGLD_SLOW_DONE;
        clock.sleep(clock.data, left < OGLD_SLOW_SLICE_US ? left : OGLD_SLOW_SLICE_US);
    }
}

void ogldSlowMotionDraw()
{
    OgldContext *c = OGLDcontext;
    if (!c || OGLDdetached || c->toggles[OGLD_TOG_SLOW_MOTION] != 1 || c->slowMotion <= 0 || c->runState != 2)
        return;
    if (OGLDinitLevel != 2 || c->displayListId != 0 || OGLDhints[OGLD_HINT_IN_BEGIN] != 0)
        return;
    ogldSlowMotionFront();
    {
        OgldReentrant guard;
        OGLD_REAL(glFlush)();
    }
    OgldSlowClock clock{Now, Sleep, CommandWaits, c};
    ogldSlowWait(c, clock);
}
