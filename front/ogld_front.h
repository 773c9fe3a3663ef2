// The user-interface side of the control block, without any window: what both
// front ends (the Motif debugger and the headless vorkel_batch) share.
#pragma once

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

// Everything the user interface fills before it builds a window or starts
// the application: toggles, call table, and GLS set to "not chosen".
void ogldFillBlock(OgldContext *c);
