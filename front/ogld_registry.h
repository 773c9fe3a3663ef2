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

constexpr int OGLD_CTX_WORDS = 46;
constexpr int OGLD_WIN_WORDS = 63;
constexpr int OGLD_PIX_WORDS = 32;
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
    uint32_t id;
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

// The trace file writer.  Each appends to the trace file by name ("stdout":
// the standard output); false when the file or a template cannot be used.
bool ogldTraceWriteHead(const char *traceFile, uint64_t callCount);
bool ogldTraceWriteTail(const char *traceFile, uint64_t callCount);
bool ogldTraceWriteHeader(const char *traceFile);
std::string ogldTraceVisualAttributes(const OgldCtxRecord &ctx);
// Why the last of the three writers above failed ("" when it did not).
const char *ogldTraceFailure();
// The template by its override variable, else the installed file.
std::string ogldTraceTemplate(const char *variable, const char *file);
