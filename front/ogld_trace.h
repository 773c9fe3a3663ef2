// The trace writer's window trees: at every make-current during a trace
// the tree of X windows around the current window is recorded, so that the
// replay recreates children under their parents, and the structure events
// of the windows in it are copied into the trace.  No widgets; the X
// queries go through the front end's connection (OGLDinfoDisplay).
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

// One window of a recorded tree.  Words: 0 XID, 1 parent, 2 visual id,
// 3-4 width and height, 5 depth, 6-7 origin in root coordinates, 8-9 origin
// in the parent, 10 level (0 the top), 11 0, 12 type (0 not needed, 1 a
// registered GL window, 2 its ancestor), 13 destroyed, 14 index of the
// parent node (-1 for the top).
struct OgldTreeNode {
    int64_t word[15];
};
// A tree: its top window and its nodes, each before its children.
struct OgldTreeBranch {
    int64_t top;
    std::vector<OgldTreeNode> nodes;
};
struct OgldTraceTrees {
    std::vector<OgldTreeBranch> branches;
    std::vector<uint64_t> watched;   // windows whose structure events are traced
    std::vector<uint64_t> colormapsWritten;
};
extern OgldTraceTrees OGLDtraceTrees;

// The make-current step of a trace, after the registry took the message:
// the pending window events, the current window's tree, the colormap of a
// PseudoColor window.
void ogldTraceMakeCurrent(const char *traceFile);
// Whether a make-current of the PseudoColor window writes its colormap: at
// every one, or (the trace dialog's hint) only at the window's first.
bool ogldTraceColormapDue(uint64_t window);
// Copy the structure events of the traced windows that are waiting on the
// front end's connection into the trace; answers how many were written.
// The registry's reader (ogldInfoPollEvents) hands every event it reads to
// ogldTraceWindowEvent, which writes the records of the traced windows into
// the file set by ogldTraceEventsTo (null: none; the head sets it, the tail
// clears it).
int ogldTraceWindowEvents(const char *traceFile);
void ogldTraceWindowEvent(const XEvent &event);
void ogldTraceEventsTo(const char *traceFile);
bool ogldTraceWatching(uint64_t window);
void ogldTraceTreesClean();

// The marks the front end appends to the trace while it runs, with the
// call count: suspended, resumed, and the timer blocks around a stretch of
// calls (the replay prints the time it took).
enum OgldTraceMark { OGLD_MARK_STOPPED, OGLD_MARK_RESTARTED, OGLD_MARK_TIMER_START, OGLD_MARK_TIMER_STOP };
std::string ogldTraceMarkText(OgldTraceMark mark, uint64_t callCount);

// The texts of the records (also for the tests).
std::string ogldTraceConfigureText(uint64_t window, int width, int height, int x, int y, int rootX, int rootY);
std::string ogldTraceColormapText(uint64_t window, const XColor *colors, int count);
// Record a tree built elsewhere (the tests): classify its nodes against the
// registry as the make-current step does, and keep it.
void ogldTraceAddBranch(OgldTreeBranch branch);
