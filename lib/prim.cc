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
