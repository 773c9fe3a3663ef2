// The table of call names, compiled into both deliverables.
#pragma once

#include "ogld_context.h"

struct OgldCallName {
    int id;
    char name[80];
};

// Call ids by name, for code that names a call: OGLD_ID_glBegin and so on.
enum OgldCallId : int {
#define OGLD_CALL(id, name) OGLD_ID_##name = id,
#include "ogld_calls.def"
#undef OGLD_CALL
};

// The names in id order, the 359 and the calls beyond them; each entry's id
// equals its position.
extern const OgldCallName OGLDcallNames[OGLD_ALL_CALLS];

// The id of a call by name, or -1.
int ogldCallIdByName(const char *name);
