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

// Append one of the marks with the call count.
void AppendMark(OgldTraceMark mark)
{
    Append(ogldTraceMarkText(mark, OGLDcontext->callCount).c_str());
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
    AppendMark(OGLD_MARK_STOPPED);
}

void ogldTraceRestart()
{
    AppendMark(OGLD_MARK_RESTARTED);
}

void ogldTimerStart()
{
    AppendMark(OGLD_MARK_TIMER_START);
}

void ogldTimerStop()
{
    AppendMark(OGLD_MARK_TIMER_STOP);
}

// Forget the window trees recorded for the trace.
void ogldDieKillGroup()
{
    ogldTraceTreesClean();
}
