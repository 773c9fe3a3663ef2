// The user interface's part of the trace file: the marks where the trace
// begins, ends, is suspended and resumed, and the timer blocks.  The head,
// tail and header file, the window trees and the window-event records are
// the trace writer's (front/trace_file.cc), shared with vorkel_batch.
#include <X11/Xlib.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "ogld_registry.h"
#include "ogld_trace.h"
#include "ogld_report.h"
#include "ogld_ui.h"


namespace {

// Append text to the trace file by name (the library appends to it too).
void Append(const char *text)
{
    OgldContext *c = OGLDcontext;
    FILE *file = ogldFileOpen(c->traceFile, 0);
    if (!file)
        return;
    std::fputs(text, file);
    ogldFileClose(file, c->traceFile);
}

// Append one line formatted with the call count.
void AppendCount(const char *format)
{
    char text[512];
    std::snprintf(text, sizeof text, format, ogldNumber(OGLDcontext->callCount));
    Append(text);
}


}  // namespace

// The head of the trace program, from its template, and the start mark.
void ogldTraceBegin()
{
    OgldContext *c = OGLDcontext;
    ogldSetupTraceWindowLockPanel(False);
    if (!ogldTraceWriteHead(c->traceFile, c->callCount))
        ogldWarning("%s", ogldTraceFailure());
}

// The end mark, the tail from its template, then the header file.
void ogldTraceEnd()
{
    OgldContext *c = OGLDcontext;
    // A tail that cannot be written leaves the trace corrupted: no header,
    // and the dialog's format and hints stay as the trace had them.
    if (!ogldTraceWriteTail(c->traceFile, c->callCount)) {
        ogldWarning("%s", ogldTraceFailure());
        return;
    }
    if (!ogldTraceWriteHeader(c->traceFile))
        ogldWarning("%s", ogldTraceFailure());
    ogldSetupTraceWindowLockPanel(True);
}

void ogldTraceStop()
{
    AppendCount("/*\n** trace stopped at call count:   %s\n*/\n");
}

void ogldTraceRestart()
{
    AppendCount("/*\n** trace restarted at call count: %s\n*/\n");
}

void ogldTimerStart()
{
    AppendCount("\n#ifndef TIMER_AT_CALL_COUNT\n#define TIMER_AT_CALL_COUNT\n#endif\n#ifdef TIMER_AT_CALL_COUNT\n"
                "printf(\" ** Timer started at call count: %5s;\\n\");\nStopWatch(0);\n#endif\n\n");
}

void ogldTimerStop()
{
    AppendCount("\n#ifdef TIMER_AT_CALL_COUNT\nprintf(\"                    stopped at call count: %5s;   "
                "Elaspe time: %%f\\n\", StopWatch(1) );\n#endif\n\n");
}


// Forget the window trees recorded for the trace.
void ogldDieKillGroup()
{
    ogldTraceTreesClean();
}
