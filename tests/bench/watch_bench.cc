// The cost of the watchers after a call: the post-call check with "Query
// GL State" off and on, after glLineWidth (which changes one item, and only
// that one is asked again) and after glCallList (which may change any, and
// all 376 are asked), and the cheap performance checks.  The counter
// "glGetFloatv" is the number of real glGetFloatv calls per check, so that
// the off case shows it asks nothing.
#include <benchmark/benchmark.h>

#include "gl_window.h"
#include "test_block.h"

namespace {

long OGLDgetCount = 0;
void (*OGLDrealGetFloatv)(GLenum, GLfloat *) = nullptr;

// Counts the queries and passes them on.
void CountingGetFloatv(GLenum pname, GLfloat *values)
{
    ++OGLDgetCount;
    OGLDrealGetFloatv(pname, values);
}

// The post-call check of a GL call, with state queries on or off.
void PostCallCheck(benchmark::State &state)
{
    GlWindow window(300, 200);
    if (!window.Ok()) {
        state.SkipWithError("no GLX context on DISPLAY");
        return;
    }
    TestBlock block;
    FillStates(block.c);
    OGLDinitLevel = 2;
    OGLDrealGetFloatv = OGLD_REAL(glGetFloatv);
    OGLDreal[OGLD_ID_glGetFloatv] = reinterpret_cast<OgldEntry>(CountingGetFloatv);
    ogldStateInit();
    block.c->toggles[OGLD_TOG_NO_STATE] = state.range(0) ? 0 : 1;
    block.c->countPending = 1;
    OGLDgetCount = 0;
    int id = state.range(0) == 2 ? OGLD_ID_glCallList : OGLD_ID_glLineWidth;
    for (auto _ : state) {
        ogldCallBegin(id);
        ogldCheckPostCall();
    }
    state.counters["glGetFloatv"] =
        benchmark::Counter(static_cast<double>(OGLDgetCount), benchmark::Counter::kAvgIterations);
    OGLDreal[OGLD_ID_glGetFloatv] = reinterpret_cast<OgldEntry>(OGLDrealGetFloatv);
    OGLDinitLevel = 0;
}
BENCHMARK(PostCallCheck)->ArgName("query")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A glBegin, four colours and vertices, glEnd: the analysis words move
// whatever the switch; with analysis on the end-of-primitive checks run.
void PerformPrimitive(benchmark::State &state)
{
    TestBlock block;
    block.c->toggles[OGLD_TOG_NO_PERFORM] = state.range(0) ? 0 : 1;
    for (auto _ : state) {
        block.c->hintText[0] = '\0';
        ogldPerformBegin(GL_TRIANGLE_FAN);
        for (int i = 0; i < 4; ++i) {
            ogldPerformColor();
            ogldPerformVertex();
        }
        ogldPerformEnd();
    }
}
BENCHMARK(PerformPrimitive)->ArgName("analysis")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
