// The trace dialog's two hints, read by the registry's make-current step and
// by the trace writer.  The trace setup dialog (vorkel_ui) and the
// configuration reader (both front ends) set them.
#pragma once

constexpr int OGLD_COLORMAP_FIRST_MAKECURRENT = 2;   // store the colormap at the first glXMakeCurrent
constexpr int OGLD_COLORMAP_EVERY_MAKECURRENT = 3;   // ... at every glXMakeCurrent

int ogldSetupTracePseudocolorVisualHint();          // 2 or 3
int ogldSetupTraceSelectiveTraceHint();             // 0 or 1
// Values outside the ranges above are ignored (the hint keeps its value).
void ogldSetupTraceSetHints(int pseudocolorVisual, int selectiveTrace);
