// The user interface's part of the trace file: the marks where the trace
// begins, ends, is suspended and resumed, the timer blocks, the window-event
// records, and the window trees recorded for the replay.
//
// The head and tail templates and the header file of tables are added by
// the trace writer proper; until then a trace holds the library's call
// lines between its start and end marks.
#include <X11/Xlib.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "ogld_registry.h"
#include "ogld_trace.h"
#include "ogld_report.h"
#include "ogld_ui.h"

OgldList traceWindowList;
OgldList windowBranchList;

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

// Append one record naming a window; a window of 0 writes nothing.
void AppendWindow(const char *format, unsigned long window)
{
    if (!window)
        return;
    char text[64];
    std::snprintf(text, sizeof text, format, window);
    Append(text);
}

int EqualXid(const void *data, const void *key)
{
    return ogldListEqualId(data, key);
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
    // A tail that cannot be written leaves the trace without its header.
    if (!ogldTraceWriteTail(c->traceFile, c->callCount) || !ogldTraceWriteHeader(c->traceFile))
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

// A window's geometry as the replay recreates it.  A window that has gone
// already (its event arrived after it was destroyed) writes nothing.
void ogldTraceConfigureEvent(unsigned long window)
{
    // The registry's connection is the one that watches the windows.
    Display *display = appDisplay ? appDisplay : OGLDinfoDisplay;
    if (!window || !display)
        return;
    XWindowAttributes a{};
    int rootX = 0, rootY = 0;
    if (!ogldInfoWindowGeometry(display, window, &a, &rootX, &rootY)) {
        std::fprintf(stderr, "KORU_Vorkel: XGetWindowAttributes failed for window %#lx\n", window);
        return;
    }
    char text[256];
    std::snprintf(text, sizeof text, "ConfigureEvent( %#lx, %4d, %4d, %4d, %4d, %4d, %4d );\n", window, a.width,
                  a.height, a.x, a.y, rootX, rootY);
    Append(text);
}

void ogldTraceMapEvent(unsigned long window)
{
    AppendWindow("MapEvent  ( %#lx );\n", window);
}

void ogldTraceUnmapEvent(unsigned long window)
{
    AppendWindow("UnmapEvent( %#lx );\n", window);
}

bool ogldTraceWatches(unsigned long window)
{
    auto id = static_cast<int64_t>(window);
    return ogldListSearchList(&traceWindowList, &id, EqualXid) == 1;
}

// Every node of every recorded tree that holds the window is destroyed,
// and its events are no longer copied.
void ogldTraceWindowDestroyed(unsigned long window)
{
    for (OgldListNode *b = windowBranchList.head; b; b = b->next) {
        auto *branch = static_cast<OgldWindowBranch *>(b->data);
        for (OgldListNode *n = branch->nodes.head; n; n = n->next) {
            auto *node = static_cast<OgldWindowNode *>(n->data);
            if (static_cast<unsigned long>(node->word[0]) == window)
                node->word[13] = 1;
        }
    }
    auto id = static_cast<int64_t>(window);
    while (ogldListSearchList(&traceWindowList, &id, EqualXid) == 1)
        ogldListDeleteItem(&traceWindowList);
}

// Free the recorded trees (each tree's nodes, then the trees) and the
// list of watched windows.
void ogldDieKillGroup()
{
    for (OgldListNode *b = windowBranchList.head; b; b = b->next)
        ogldListDeleteList(&static_cast<OgldWindowBranch *>(b->data)->nodes);
    ogldListDeleteList(&windowBranchList);
    ogldListDeleteList(&traceWindowList);
    ogldTraceTreesClean();
}
