// Filling the control block as the user interface does at its start.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ogld_front.h"
#include "ogld_report.h"

// Create the block as the first process.
void InitUi2Lib()
{
    if (!ogldCreateBlock(false)) {
        std::fprintf(stderr, "No debugger block could be made: the application is not started.\n");
        std::exit(2);
    }
}

// Attach to the block the library created.
void InitLib2Ui()
{
    ogldAttachBlock();
}

// The toggles as the user interface starts.
void ogldFillToggles(OgldContext *c)
{
    for (int &t : c->toggles)
        t = 0;
    c->toggles[OGLD_TOG_NO_OUTPUT] = 1;
    c->toggles[OGLD_TOG_NO_PERFORM] = 1;
    c->toggles[OGLD_TOG_NO_STATE] = 1;
}

// The call records: no breaks or skips, all traced, names from the table.
void ogldFillCallTable(OgldContext *c, const OgldCallName *table)
{
    bool misordered = false;
    for (int id = 0; id < OGLD_ALL_CALLS; ++id) {
        OgldCallRecord &r = c->calls[id];
        r.breakOn = 0;
        r.skipOn = 0;
        r.traceCall = 1;
        std::snprintf(r.name, sizeof r.name, "%s", table[id].name);
        if (table[id].id != id)
            misordered = true;
    }
    if (misordered) {
        OGLD_REPORT("Files \"api_index.dat\" and \"init_api.dat\" are not IDENTICALLY ordered");
        std::exit(1);
    }
}

// Everything filled before a window is built or the application started.
void ogldFillBlock(OgldContext *c)
{
    ogldFillToggles(c);
    ogldFillCallTable(c);
    ogldFillStateTable(c);
    c->toggles[OGLD_TOG_GLS] = 65535;
    c->traceFormat = 2;
}
