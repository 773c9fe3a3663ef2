// The cost of the data dumpers inside an intercepted call.  Not a test: run
// it by hand (bin/tracedata_bench) from a Release build for numbers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "ogld_lib.h"

namespace {

struct Free {
    void operator()(OgldContext *p) const { std::free(p); }
};

// A block with the default buffer size and the given output switches.
std::unique_ptr<OgldContext, Free> Block(bool history, bool trace)
{
    std::unique_ptr<OgldContext, Free> b(
        static_cast<OgldContext *>(std::calloc(1, ogldSegmentSize(OGLD_DEFAULT_BUFFER_SIZE))));
    b->bufferSize = OGLD_DEFAULT_BUFFER_SIZE;
    b->traceFormat = 2;
    b->bufferNumber = 1;
    b->toggles[OGLD_TOG_NO_OUTPUT] = 1;
    b->toggles[OGLD_TOG_HISTORY] = history ? 1 : 0;
    b->toggles[OGLD_TOG_TRACE] = trace ? 1 : 0;
    OGLDcontext = b.get();
    return b;
}

// One dump of a float array of state.range(0) elements, as a wrapper does it.
void DumpFloats(benchmark::State &state, bool history, bool trace)
{
    auto block = Block(history, trace);
    std::vector<GLfloat> data(static_cast<size_t>(state.range(0)), 0.123456f);
    char name[OGLD_BUF_NAME], aux[OGLD_BUF_NAME];
    for (auto _ : state) {
        block->callFlags = OGLD_FLAG_CALL;
        ogldTraceDump1(static_cast<int>(data.size()), GL_FLOAT, data.data(), block.get(), name, aux);
        benchmark::DoNotOptimize(block->dataLarge[0]);
    }
    OGLDcontext = nullptr;
}

// Every output off and display lists not saved: only the text buffer shows
// the list, which is cut after 80 characters.
void BM_DumpOnlyShown(benchmark::State &state)
{
    DumpFloats(state, false, false);
}
BENCHMARK(BM_DumpOnlyShown)->Arg(16)->Arg(1000)->Arg(100000);

// The history on: the whole list up to its 8 KiB and the trace statements.
void BM_DumpHistory(benchmark::State &state)
{
    DumpFloats(state, true, false);
}
BENCHMARK(BM_DumpHistory)->Arg(16)->Arg(1000);

void BM_Size(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Size(GL_POST_COLOR_MATRIX_ALPHA_BIAS));
}
BENCHMARK(BM_Size);

}  // namespace

BENCHMARK_MAIN();
