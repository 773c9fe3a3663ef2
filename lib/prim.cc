// The immediate-mode table.  Applications may draw through the system GL's
// primitive table instead of the exported entry points; the library owns the
// dispatch pointer, keeps its own table of forwarders in it between calls,
// and gives the system's table back for the length of every real call.
#include "ogld_lib.h"

#define OGLD_EXPORT_DATA __attribute__((visibility("default")))

// The dispatch pointer and the context word are shared with the application
// and the system GL: they must stay interposable data, never bound locally.
extern "C" {
OGLD_EXPORT_DATA void *koruOglCurPrimTablePtr = nullptr;
OGLD_EXPORT_DATA void *realOglCurPrimTablePtr = nullptr;
OGLD_EXPORT_DATA void *koruOglCurrentContext = nullptr;
OGLD_EXPORT_DATA void *koruVorkelPrimTable[118] = {};
}

// Before a real call: the system's own table, if it ever installed one.
// Once a second thread calls, the one pointer serves every thread, and the
// others' fast-path calls made during this thread's real call must still
// come through the wrappers: the library's table stays (a call the system
// GL makes through it from inside its own work reaches a wrapper, which
// passes it straight to the real entry point).
void ogldPrimTableRestoreReal()
{
    if (realOglCurPrimTablePtr && __atomic_load_n(&OGLDmanyThreads, __ATOMIC_RELAXED) == 0)
        koruOglCurPrimTablePtr = realOglCurPrimTablePtr;
}

// After a real call: remember whatever table the system installed, and put
// ours back so that fast-path calls come through the wrappers.
void ogldPrimTableTakeBack()
{
    if (koruOglCurPrimTablePtr != static_cast<void *>(koruVorkelPrimTable)) {
        realOglCurPrimTablePtr = koruOglCurPrimTablePtr;
        koruOglCurPrimTablePtr = koruVorkelPrimTable;
    }
}
