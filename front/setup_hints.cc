// The trace dialog's hints, kept here so that the registry and the trace
// writer read them without knowing which front end set them.
#include "ogld_setup_hints.h"

namespace {
int OGLDpseudocolorHint = OGLD_COLORMAP_FIRST_MAKECURRENT;
int OGLDselectiveHint = 0;
}

int ogldSetupTracePseudocolorVisualHint()
{
    return OGLDpseudocolorHint;
}

int ogldSetupTraceSelectiveTraceHint()
{
    return OGLDselectiveHint;
}

void ogldSetupTraceSetHints(int pseudocolorVisual, int selectiveTrace)
{
    if (pseudocolorVisual == OGLD_COLORMAP_FIRST_MAKECURRENT || pseudocolorVisual == OGLD_COLORMAP_EVERY_MAKECURRENT)
        OGLDpseudocolorHint = pseudocolorVisual;
    if (selectiveTrace == 0 || selectiveTrace == 1)
        OGLDselectiveHint = selectiveTrace;
}
