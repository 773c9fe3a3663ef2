// The user-interface side of the control block, without any window: what both
// front ends (the Motif debugger and the headless vorkel_batch) share.
#pragma once

#include <cstddef>

#include "ogld_calls.h"
#include "ogld_comm.h"
#include "ogld_context.h"

// Create the block as the first process (the application is started later).
void InitUi2Lib();
// Attach to the block the library created (library-first start).
void InitLib2Ui();

// Toggles as the user interface starts: all 0, then 17, 18 and 19 set to 1
// (display-list saving, analysis and state queries off).
void ogldFillToggles(OgldContext *c);

// Call records: no breaks or skips, every call traced, names copied from
// table.  A table whose ids differ from their positions is reported (after
// the whole table has been copied) and the process exits with status 1.
void ogldFillCallTable(OgldContext *c, const OgldCallName *table = OGLDcallNames);

// State records: the compiled table's fields and defaults (also as the
// current and previous values), every item selected, and the label
// ("glGetLight(GL_LIGHT0, GL_AMBIENT)").  An entry of an unknown query kind
// is reported as "Unknown state." and the user interface quits (OGLDquit);
// false then.
struct OgldStateEntry;
bool ogldFillStateTable(OgldContext *c, const OgldStateEntry *table);
bool ogldFillStateTable(OgldContext *c);
// The label of a compiled entry; false (and an empty text) for an unknown kind.
bool ogldStateLabel(char *out, size_t size, const OgldStateEntry &entry);

// Everything the user interface fills before it builds a window or starts
// the application: toggles, call table, state table, and GLS set to "not
// chosen".
void ogldFillBlock(OgldContext *c);
