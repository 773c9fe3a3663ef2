// The registry of the application's GLX resources (contexts, windows, GLX
// pixmaps, visual attribute lists, fonts), filled from messages 18 to 24,
// and the trace file writer that turns it into the head, tail and header
// file of a trace program.  No widgets: vorkel_ui and vorkel_batch share it.
// X queries of the application's windows go through the front end's own
// connection to the application's display (OGLDinfoDisplay).
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ogld_context.h"

// A context record is the library's context layout and one word of the
// registry's own: the drawable made on a GLX 1.3 configuration (a pbuffer,
// a pixmap of glXCreatePixmap) it was first made current on (0: none), on
// whose configuration a replay makes it.  A GLX pixmap record is the pixmap
// layout with the configuration of such a drawable after it.
constexpr int OGLD_CTX_ON_CONFIG = 46;
constexpr int OGLD_CTX_WORDS = OGLD_CTX_ON_CONFIG + 1;
constexpr int OGLD_WIN_WORDS = 63;
constexpr int OGLD_PIX_WORDS = OGLD_RES_PIX_VALUES + 17;
static_assert(OGLD_CTX_WORDS <= OGLD_RESOURCE_WORDS && OGLD_PIX_WORDS <= OGLD_RESOURCE_WORDS,
              "a record is copied from the resource record");
constexpr int64_t OGLD_NOT_ASKED = 65535;

struct OgldCtxRecord { int64_t word[OGLD_CTX_WORDS]; };
struct OgldWinRecord { int64_t word[OGLD_WIN_WORDS]; };
struct OgldPixRecord { int64_t word[OGLD_PIX_WORDS]; };
struct OgldAttrRecord {
    int index;
    int64_t visualId;
    std::string text;
};
struct OgldFontRecord {
    int64_t id;   // a Font is an XID, as wide as unsigned long
    std::string name;
};

// The current drawable state; the indexes point into the tables, -1: none.
struct OgldCurrent {
    int64_t context;
    int64_t drawable;
    int kind;          // 1 window, 0 GLX pixmap, 65535 unknown
    int pseudoColor;
    int released;
    int colormapSize;
    int ctxIndex, winIndex, pixIndex;
    char displayName[OGLD_RES_NAME_SIZE];
};

struct OgldRegistry {
    std::vector<OgldCtxRecord> contexts;
    std::vector<OgldWinRecord> windows;
    std::vector<OgldPixRecord> pixmaps;
    std::vector<OgldAttrRecord> attributes;   // oldest first
    std::vector<OgldFontRecord> fonts;
    OgldCurrent current;
    int order;
    char label[256];
};
extern OgldRegistry OGLDregistry;
extern Display *OGLDinfoDisplay;   // opened on first need, or set by the front end
// Called before the registry closes its connection (the first window of a
// new application is on another display), for the front end to stop
// watching it.
extern void (*OGLDinfoDisplayClosing)(Display *display);

void ogldInfoInit();
void ogldInfoClean();
// Messages 18..24 from the control block's resource record, info value and
// info text.  For 18 the caller decides the selective trace afterwards.
void ogldInfoResource(int code, OgldContext *c);
void ogldInfoAddContext(const ResourceRecord &r);
void ogldInfoAddPixmap(const ResourceRecord &r);
bool ogldInfoAddWindow(const ResourceRecord &r);
bool ogldInfoMakeCurrent(const ResourceRecord &r);
void ogldInfoChooseVisual(int64_t visualId, const char *text);
void ogldInfoUseXFont(int64_t fontId, const char *name);
// Store a window record from the window's attributes: false (with a
// message) when the window cannot be queried.
bool ogldInfoStoreWindow(OgldWinRecord &w, Display *display);
int ogldInfoCtxAttrVal(int attribute, const OgldCtxRecord &ctx);
// The same from 17 configuration values in glXAttr order.
int ogldInfoAttrVal(int attribute, const int64_t *values);
// A GLX pixmap record that stands for a GLX 1.3 pbuffer.
bool ogldInfoIsPbuffer(const OgldPixRecord &p);
// What the record's drawable was made on: OGLD_CONFIG_NONE (a visual, GLX
// 1.2), OGLD_CONFIG_PIXMAP or OGLD_CONFIG_PBUFFER (a configuration).
int64_t ogldInfoConfigKind(const OgldPixRecord &p);

// The label of the three panels before any make-current.
constexpr const char *OGLD_INFO_LABEL_NONE = " Current Context:  none\n Current Drawable: none";
// The panels the registry's last change concerns, for the front end's refresh.
constexpr int OGLD_INFO_CONTEXTS = 1, OGLD_INFO_WINDOWS = 2, OGLD_INFO_PIXMAPS = 4, OGLD_INFO_LABEL = 8;
// Called after each change with the panels it concerns (null: nobody shows them).
extern void (*OGLDinfoChanged)(int panels);

// The information text of one record: one line per field, each the prefix,
// the label, a blank, the value and "\n", appended to out (bounded by size,
// always terminated).  Returns the length of the text in out.
size_t ogldInfoFormatContext(const OgldCtxRecord &ctx, const char *prefix, char *out, size_t size);
size_t ogldInfoFormatWindow(const OgldWinRecord &w, const char *prefix, char *out, size_t size);
size_t ogldInfoFormatPixmap(const OgldPixRecord &p, const char *prefix, char *out, size_t size);

// What a panel shows: each record (contexts and pixmaps not destroyed, all
// windows) with its information text and whether it is the current one.
struct OgldInfoEntry {
    std::string text;
    bool current;
};
std::vector<OgldInfoEntry> ogldInfoPanelEntries(int panel);
// The panel's text as its Save writes it: the label, an empty line, the
// text ("\n", then each record's text and "\n"), and "\n".
std::string ogldInfoPanelReport(int panel);

// The selective-trace step of a make-current while a trace is open.  ask
// puts the question "OK to Trace OpenGL Context %#lx (XID = %#lx)?" (its
// text is given) and returns 1 (trace) or 0; it is only called when the
// trace dialog's selective-trace hint is on and the context has no decision
// yet.  Sets the decision and traceWindow; a released context changes
// nothing.  Returns the decision, or -1 when there was no context.
int ogldInfoSelectiveTrace(OgldContext *c, int (*ask)(const OgldCtxRecord &ctx, const char *question));

// The X structure events of registered windows, read from the registry's
// own connection (OGLDinfoDisplay).  ogldInfoWindowEvent applies one event
// to the record of its window (false when the window is not registered);
// ogldInfoPollEvents reads and applies what is pending and hands each event
// to also (when not null), for the trace writer.  Returns the count read.
bool ogldInfoWindowEvent(const XEvent &event);
// A window's attributes and its origin on the root, asked so that a window
// that is gone is a false answer, never an X error that ends the front end.
bool ogldInfoWindowGeometry(Display *display, Window window, XWindowAttributes *a, int *rootX, int *rootY);
int ogldInfoPollEvents(void (*also)(const XEvent *event));
// A window's record by XID (null when not registered).
OgldWinRecord *ogldInfoFindWindow(int64_t xid);
// The record changes of the events, without asking the server.
void ogldInfoConfigureWindow(OgldWinRecord &w, int width, int height, int x, int y, int rootX, int rootY);
void ogldInfoMapWindow(OgldWinRecord &w, bool mapped);
void ogldInfoDestroyWindow(OgldWinRecord &w);
// Destroyed: bit 26 of the change flags.
constexpr int64_t OGLD_WIN_CHANGED = 1LL << 31, OGLD_WIN_NEW_ORIGIN = 1LL << 30, OGLD_WIN_NEW_SIZE = 1LL << 29,
                  OGLD_WIN_MAP_STATE = 1LL << 28, OGLD_WIN_REGISTERED = 1LL << 27, OGLD_WIN_DESTROYED = 1LL << 26;

// The trace file writer.  Each appends to the trace file by name ("stdout":
// the standard output); false when the file or a template cannot be used.
bool ogldTraceWriteHead(const char *traceFile, uint64_t callCount);
bool ogldTraceWriteTail(const char *traceFile, uint64_t callCount);
bool ogldTraceWriteHeader(const char *traceFile);
std::string ogldTraceVisualAttributes(const OgldCtxRecord &ctx);
// The glXChooseFBConfig attribute list of a configuration like that of a
// drawable made on one (its record's configuration words and values), for
// the replay to make the drawable, and its contexts, on it.
std::string ogldTraceConfigAttributes(const OgldPixRecord &drawable);
// Why the last of the three writers above failed ("" when it did not).
const char *ogldTraceFailure();
// The template by its override variable, else the installed file.
std::string ogldTraceTemplate(const char *variable, const char *file);
