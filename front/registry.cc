// The registry of the application's GLX resources, kept from the library's
// registration messages and the front end's own X queries.
#include <GL/glx.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ogld_registry.h"
#include "ogld_comm.h"
#include "ogld_report.h"
#include "ogld_setup_hints.h"
#include "ogld_trace.h"

// Keeps a registry of the application's GLX contexts, windows, pixmaps, chosen visuals and X
// fonts, filled from the registration messages that ogldInfoResource dispatches and from the front
// end's own X queries on OGLDinfoDisplay. A make-current message first adds its window, then marks
// the current record in each list and rewrites the label. ogldInfoPollEvents drains the connection
// and hands each structure event to the registry and then to the trace writer. The format
// functions turn records into fixed-label text for the panels, and ogldInfoSelectiveTrace keeps
// one trace decision per context. Each change reports the touched panels through the
// OGLDinfoChanged hook, and ogldInfoClean empties everything before the next application.
OgldRegistry OGLDregistry;
// The one connection the registry queries and selects events on. InfoDisplay opens it on first
// need and keeps it across applications; it is closed only when a new application names a
// different display.
Display *OGLDinfoDisplay = nullptr;
// Receives an OR of OGLD_INFO_* bits naming the panels to redraw; when null, no one is told.
void (*OGLDinfoChanged)(int panels) = nullptr;
// Called with the old connection just before InfoDisplay closes it, so anything holding that
// connection can let go of it first.
void (*OGLDinfoDisplayClosing)(Display *display) = nullptr;

namespace {

// Every function that changes the registry ends here; the call does nothing while no hook is set.
void Changed(int panels)
{
    if (OGLDinfoChanged)
        OGLDinfoChanged(panels);
}

// Handles and XIDs as the "%#lx" of the texts.
unsigned long Hex(int64_t word)
{
    // The cast keeps the bit pattern, so a negative word prints as a large hex number under
    // "%#lx".
    return static_cast<unsigned long>(word);
}

// The 17 glXGetConfig attributes, in the order in which a context record stores its configuration
// values from word 29 on. ogldInfoAttrVal and the static_assert below rely on this order.
constexpr int GLX_ATTRIBUTES[17] = {
    GLX_USE_GL,         GLX_BUFFER_SIZE,      GLX_RED_SIZE,         GLX_GREEN_SIZE,      GLX_BLUE_SIZE,
    GLX_ALPHA_SIZE,     GLX_RGBA,             GLX_DOUBLEBUFFER,     GLX_STEREO,          GLX_DEPTH_SIZE,
    GLX_STENCIL_SIZE,   GLX_ACCUM_RED_SIZE,   GLX_ACCUM_GREEN_SIZE, GLX_ACCUM_BLUE_SIZE, GLX_ACCUM_ALPHA_SIZE,
    GLX_AUX_BUFFERS,    GLX_LEVEL,
};

// Number of X errors since the current QuietX began; its constructor resets it.
int XErrors = 0;
// Counts the error and returns 0, so Xlib carries on instead of ending the process.
int CountXError(Display *, XErrorEvent *)
{
    ++XErrors;
    return 0;
}

// Queries of windows that may be gone count their errors instead of
// ending the front end.
struct QuietX {
    Display *display;
    int (*previous)(Display *, XErrorEvent *);
    // The first XSync flushes older requests, so their errors are not counted here. Only then is
    // the counter zeroed and the counting handler installed; the previous handler is kept for the
    // destructor.
    explicit QuietX(Display *d) : display(d)
    {
        XSync(display, False);
        XErrors = 0;
        previous = XSetErrorHandler(CountXError);
    }
    // Syncs before restoring the previous handler, so errors from this scope's requests still
    // reach the counter and not the old handler.
    ~QuietX()
    {
        XSync(display, False);
        XSetErrorHandler(previous);
    }
    // Syncs so that every request sent so far has been answered. The counter is not reset, so
    // after one error every later Failed in the same scope is true.
    bool Failed()
    {
        XSync(display, False);
        return XErrors != 0;
    }
};

// Kind 65535 is the value ogldInfoMakeCurrent tests for "neither window nor pixmap", and index -1
// means no record.
void ResetCurrent()
{
    OgldCurrent &cur = OGLDregistry.current;
    cur = OgldCurrent{};
    cur.kind = 65535;
    cur.ctxIndex = cur.winIndex = cur.pixIndex = -1;
}

// Linear search on word 0, the context handle. The first match wins; -1 when there is none.
int FindContext(int64_t handle)
{
    auto &v = OGLDregistry.contexts;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].word[0] == handle)
            return static_cast<int>(i);
    return -1;
}

// The live record of a window.  The server gives the XID of a destroyed
// window to a new one in time: the destroyed record stays in the list (it
// is what the application had), and the new window gets a record of its own.
int FindWindow(int64_t xid)
{
    // Searches from the end, so that when an XID has been reused the newest live record is found;
    // destroyed records are skipped.
    auto &v = OGLDregistry.windows;
    for (size_t i = v.size(); i-- > 0;)
        if (v[i].word[1] == xid && !(v[i].word[35] & OGLD_WIN_DESTROYED))
            return static_cast<int>(i);
    return -1;
}

// Matches word 1 whether or not word 31 marks the pixmap destroyed, so a destroyed pixmap's id is
// still found.
int FindPixmap(int64_t id)
{
    auto &v = OGLDregistry.pixmaps;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].word[1] == id)
            return static_cast<int>(i);
    return -1;
}

void CopyName(char *to, const ResourceRecord &r)
{
    // Copies at most OGLD_RES_NAME_SIZE-1 bytes of the display name and always terminates the
    // copy.
    std::snprintf(to, OGLD_RES_NAME_SIZE, "%.*s", OGLD_RES_NAME_SIZE - 1, ogldResourceDisplayName(&r));
}

// Set by ogldInfoClean: the next application may draw on another display.
bool OGLDinfoNewApplication = true;

// The registry's connection to the application's display.  It stays open
// from one application to the next, unless the next one draws on another
// display: the connection then follows it (once per application, so that
// two spellings of one display never drop the windows' event selections).
Display *InfoDisplay(const ResourceRecord &r)
{
    char name[OGLD_RES_NAME_SIZE];
    CopyName(name, r);
    // The flag is used up on the first call, so only the first registration after ogldInfoClean
    // can move the connection to another display.
    bool fresh = OGLDinfoNewApplication;
    OGLDinfoNewApplication = false;
    // Closes only when a connection is open, this is the application's first call, the name is not
    // empty and it differs as text from the open connection's name. An empty name keeps whatever
    // is open.
    if (OGLDinfoDisplay && fresh && name[0] && std::strcmp(DisplayString(OGLDinfoDisplay), name) != 0) {
        if (OGLDinfoDisplayClosing)
            OGLDinfoDisplayClosing(OGLDinfoDisplay);
        XCloseDisplay(OGLDinfoDisplay);
        OGLDinfoDisplay = nullptr;
    }
    if (!OGLDinfoDisplay) {
        // An empty name opens the display given by the DISPLAY environment variable. On failure
        // the result is null, callers fail, and the next call tries again.
        OGLDinfoDisplay = XOpenDisplay(name[0] ? name : nullptr);
        if (!OGLDinfoDisplay)
            std::fprintf(stderr, "KORU_Vorkel: Unable to open display %s\n", name);
    }
    return OGLDinfoDisplay;
}

// The parent chain up to the root (at most 8) and the first 8 children.
void GetRelatives(OgldWinRecord &w, Display *d)
{
    // Layout: word 45 holds the parent count, 46-53 the parents, 54 the child count and 55-62 the
    // children. Both counts are zeroed first, so a failed query leaves them at 0.
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    w.word[45] = 0;
    w.word[54] = 0;
    if (!XQueryTree(d, static_cast<Window>(w.word[1]), &root, &parent, &children, &count))
        return;
    // Keeps the server's full child count even when it is above 8; only the first 8 XIDs are
    // stored.
    w.word[54] = count;
    for (unsigned int i = 0; i < count && i < 8; ++i)
        w.word[55 + i] = static_cast<int64_t>(children[i]);
    if (children)
        XFree(children);
    int n = 0;
    // Walks up the tree by querying each stored parent until one equals the root, a query fails,
    // or 8 are stored. Example: window, frame, root gives n=1 for the frame, then one query stores
    // the root, so n=2. The root is included in the count, and the root window itself gets 0.
    w.word[46] = static_cast<int64_t>(parent);
    n = parent ? 1 : 0;
    while (n > 0 && n < 8 && static_cast<Window>(w.word[46 + n - 1]) != root) {
        Window r2 = 0, p2 = 0, *c2 = nullptr;
        unsigned int k = 0;
        if (!XQueryTree(d, static_cast<Window>(w.word[46 + n - 1]), &r2, &p2, &c2, &k))
            break;
        if (c2)
            XFree(c2);
        w.word[46 + n] = static_cast<int64_t>(p2);
        ++n;
    }
    w.word[45] = n;
}

}  // namespace

// Initialising is the same as cleaning.
void ogldInfoInit()
{
    ogldInfoClean();
}

// Does not touch OGLDinfoDisplay. Instead it marks the next application as new, so InfoDisplay may
// switch displays once, and it redraws all panels and the label.
void ogldInfoClean()
{
    OgldRegistry &g = OGLDregistry;
    g.contexts.clear();
    g.windows.clear();
    g.pixmaps.clear();
    g.attributes.clear();
    g.fonts.clear();
    g.order = 0;
    OGLDinfoNewApplication = true;
    std::snprintf(g.label, sizeof g.label, "%s", OGLD_INFO_LABEL_NONE);
    ResetCurrent();
    Changed(OGLD_INFO_CONTEXTS | OGLD_INFO_WINDOWS | OGLD_INFO_PIXMAPS | OGLD_INFO_LABEL);
}

// Any word other than the two known configuration kinds counts as OGLD_CONFIG_NONE.
int64_t ogldInfoConfigKind(const OgldPixRecord &p)
{
    const int64_t kind = p.word[OGLD_RES_PIX_CONFIG];
    return kind == OGLD_CONFIG_PIXMAP || kind == OGLD_CONFIG_PBUFFER ? kind : OGLD_CONFIG_NONE;
}

bool ogldInfoIsPbuffer(const OgldPixRecord &p)
{
    return ogldInfoConfigKind(p) == OGLD_CONFIG_PBUFFER;
}

// values is indexed in GLX_ATTRIBUTES order; for example GLX_DEPTH_SIZE is at index 9. An
// attribute not in the table is reported and gives 0.
int ogldInfoAttrVal(int attribute, const int64_t *values)
{
    for (int i = 0; i < 17; ++i)
        if (GLX_ATTRIBUTES[i] == attribute)
            return static_cast<int>(values[i]);
    OGLD_REPORT("Context attribute not found");
    return 0;
}

// A context's configuration values start at word 29, so GLX_DEPTH_SIZE is read from word 38.
int ogldInfoCtxAttrVal(int attribute, const OgldCtxRecord &ctx)
{
    return ogldInfoAttrVal(attribute, &ctx.word[29]);
}

// A duplicate handle keeps the first record. Either way the context becomes current with no
// drawable, and its index is looked up again after the push. OGLD_CTX_ON_CONFIG starts at 0 so
// that the first make-current on a configured drawable can set it.
void ogldInfoAddContext(const ResourceRecord &r)
{
    OgldRegistry &g = OGLDregistry;
    if (FindContext(r.word[0]) < 0) {
        OgldCtxRecord rec{};
        std::memcpy(rec.word, r.word, sizeof rec.word);
        rec.word[OGLD_CTX_ON_CONFIG] = 0;
        g.contexts.push_back(rec);
    }
    ResetCurrent();
    g.current.context = r.word[0];
    CopyName(g.current.displayName, r);
    g.current.ctxIndex = FindContext(r.word[0]);
    Changed(OGLD_INFO_CONTEXTS);
}

// Same pattern as for contexts: a duplicate id keeps its old record, and the pixmap becomes the
// current drawable with kind 0.
void ogldInfoAddPixmap(const ResourceRecord &r)
{
    OgldRegistry &g = OGLDregistry;
    if (FindPixmap(r.word[1]) < 0) {
        OgldPixRecord rec{};
        std::memcpy(rec.word, r.word, sizeof rec.word);
        g.pixmaps.push_back(rec);
    }
    ResetCurrent();
    g.current.drawable = r.word[1];
    g.current.kind = 0;
    CopyName(g.current.displayName, r);
    g.current.pixIndex = FindPixmap(r.word[1]);
    Changed(OGLD_INFO_PIXMAPS);
}

// Refreshes a window record from the server. Returns false for an XID of 0 or less, or when the
// attributes cannot be read. One QuietX covers every query, so an error in a later query (say the
// window vanished) also gives false, with the record only partly refreshed.
bool ogldInfoStoreWindow(OgldWinRecord &w, Display *d)
{
    if (w.word[1] <= 0) {
        OGLD_REPORT("Invalid window XID");
        return false;
    }
    QuietX quiet(d);
    Window window = static_cast<Window>(w.word[1]);
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, window, &a) || quiet.Failed()) {
        OGLD_REPORT("XGetWindowAttributes failed");
        return false;
    }
    w.word[35] = (w.word[35] & ~((1LL << 31) | (1LL << 30) | (1LL << 29) | (1LL << 28) | (1LL << 26))) | (1LL << 27);
    // Each store, a re-store included, takes the next creation order number. ogldInfoClean
    // restarts the count, so the first window after a clean gets 1.
    w.word[34] = ++OGLDregistry.order;
    w.word[23] = 0;
    w.word[24] = -1;
    w.word[22] = static_cast<int64_t>(XVisualIDFromVisual(a.visual));
    w.word[29] = a.width;
    w.word[30] = a.height;
    w.word[31] = a.depth;
    w.word[25] = a.x;
    w.word[26] = a.y;
    w.word[32] = static_cast<int64_t>(a.root);
    w.word[33] = a.map_state != IsUnmapped ? 1 : 0;
    // Selected on the registry's connection, so ogldInfoPollEvents receives this window's destroy,
    // map, unmap, reparent and configure events.
    XSelectInput(d, window, StructureNotifyMask);
    int rx = 0, ry = 0;
    Window child = 0;
    // The result is not checked here; any error it raises shows in the final Failed.
    XTranslateCoordinates(d, window, a.root, 0, 0, &rx, &ry, &child);
    w.word[27] = rx;
    w.word[28] = ry;
    GetRelatives(w, d);
    // Words 38-44 keep a copy of the geometry read now: origin in the parent, origin on the root,
    // size, and the first parent.
    w.word[37] = 0;
    w.word[38] = w.word[25];
    w.word[39] = w.word[26];
    w.word[40] = w.word[27];
    w.word[41] = w.word[28];
    w.word[42] = w.word[29];
    w.word[43] = w.word[30];
    w.word[44] = w.word[46];
    return !quiet.Failed();
}

bool ogldInfoAddWindow(const ResourceRecord &r)
{
    // Both words zero is a release and names no window.
    if (r.word[0] == 0 && r.word[1] == 0)
        return true;
    // A drawable already known as a pixmap or as a live window is not queried again.
    if (FindPixmap(r.word[1]) >= 0 || FindWindow(r.word[1]) >= 0)
        return true;
    Display *d = InfoDisplay(r);
    if (!d)
        return false;
    OgldWinRecord w{};
    w.word[0] = r.word[0];
    w.word[1] = r.word[1];
    // Copies the 20 words (160 bytes) of the display-name area as they are.
    std::memcpy(&w.word[OGLD_RES_DISPLAY_NAME], &r.word[OGLD_RES_DISPLAY_NAME], 20 * sizeof(int64_t));
    if (!ogldInfoStoreWindow(w, d))
        return false;
    // Only a fully successful store is appended, so a window that failed its queries has no
    // record.
    OGLDregistry.windows.push_back(w);
    Changed(OGLD_INFO_WINDOWS);
    return true;
}

// Word 23 marks exactly the current record in each list and clears it everywhere else. The pixmap
// lookup runs after the window lookup, so a pixmap match wins and kind 0 overrides 1. When the
// drawable or the context is unknown, false is returned after the current fields and marks have
// already been updated.
bool ogldInfoMakeCurrent(const ResourceRecord &r)
{
    OgldRegistry &g = OGLDregistry;
    OgldCurrent &cur = g.current;
    CopyName(cur.displayName, r);
    cur.context = r.word[0];
    cur.drawable = r.word[1];
    cur.ctxIndex = FindContext(r.word[0]);
    for (size_t i = 0; i < g.contexts.size(); ++i)
        g.contexts[i].word[23] = static_cast<int>(i) == cur.ctxIndex ? 1 : 0;
    cur.kind = 65535;
    cur.winIndex = FindWindow(r.word[1]);
    for (size_t i = 0; i < g.windows.size(); ++i)
        g.windows[i].word[23] = static_cast<int>(i) == cur.winIndex ? 1 : 0;
    if (cur.winIndex >= 0)
        cur.kind = 1;
    cur.pixIndex = FindPixmap(r.word[1]);
    for (size_t i = 0; i < g.pixmaps.size(); ++i)
        g.pixmaps[i].word[23] = static_cast<int>(i) == cur.pixIndex ? 1 : 0;
    if (cur.pixIndex >= 0)
        cur.kind = 0;
    cur.pseudoColor = 0;
    cur.colormapSize = 0;
    // Release: every context mark is cleared as well, whatever the context lookup found.
    if (r.word[0] == 0 && r.word[1] == 0) {
        cur.released = 1;
        for (auto &c : g.contexts)
            c.word[23] = 0;
        std::snprintf(g.label, sizeof g.label, " Current Context : none, context released\n Current Drawable: none");
        Changed(OGLD_INFO_CONTEXTS | OGLD_INFO_WINDOWS | OGLD_INFO_PIXMAPS | OGLD_INFO_LABEL);
        return true;
    }
    cur.released = 0;
    if (cur.kind == 65535) {
        OGLD_REPORT("Drawable not found in either window or pixmap list");
        return false;
    }
    if (cur.ctxIndex < 0) {
        OGLD_REPORT("Context not found");
        return false;
    }
    // A replay makes such a context on a configuration like the drawable's.
    if (cur.kind == 0 && ogldInfoConfigKind(g.pixmaps[cur.pixIndex]) != OGLD_CONFIG_NONE &&
        g.contexts[cur.ctxIndex].word[OGLD_CTX_ON_CONFIG] == 0)
        g.contexts[cur.ctxIndex].word[OGLD_CTX_ON_CONFIG] = cur.drawable;
    // Only for a window, and only with a connection. Exactly one visual must match the stored id;
    // when it is PseudoColor, pseudoColor is set and colormapSize holds its colormap size.
    if (cur.kind == 1 && OGLDinfoDisplay) {
        XVisualInfo want{};
        want.visualid = static_cast<VisualID>(g.windows[cur.winIndex].word[22]);
        int n = 0;
        XVisualInfo *vi = XGetVisualInfo(OGLDinfoDisplay, VisualIDMask, &want, &n);
        if (vi && n == 1 && vi->c_class == PseudoColor) {
            cur.pseudoColor = 1;
            cur.colormapSize = vi->colormap_size;
        }
        if (vi)
            XFree(vi);
    }
    // The drawable is left-aligned in 13 columns. Kind 1 prints "Window", and anything else
    // reaching here is a pixmap.
    std::snprintf(g.label, sizeof g.label, " Current Context : %#lx\n Current Drawable: %-#13lx %s",
                  static_cast<unsigned long>(cur.context), static_cast<unsigned long>(cur.drawable),
                  cur.kind == 1 ? "Window" : "GLXPixmap");
    Changed(OGLD_INFO_CONTEXTS | OGLD_INFO_WINDOWS | OGLD_INFO_PIXMAPS | OGLD_INFO_LABEL);
    return true;
}

// Duplicates are found by text, not by visual id. Entries are numbered from 1 in the order they
// were added.
void ogldInfoChooseVisual(int64_t visualId, const char *text)
{
    auto &v = OGLDregistry.attributes;
    for (const auto &a : v)
        if (a.text == text)
            return;
    v.push_back({static_cast<int>(v.size()) + 1, visualId, text});
}

// Duplicates are found by id, and the first name seen is kept.
void ogldInfoUseXFont(int64_t fontId, const char *name)
{
    auto &v = OGLDregistry.fonts;
    for (const auto &f : v)
        if (f.id == fontId)
            return;
    v.push_back({fontId, name});
}

void ogldInfoResource(int code, OgldContext *c)
{
    const ResourceRecord &r = c->resource;
    // strnlen never reads past dataLarge, even when it has no terminator.
    std::string text(c->dataLarge, strnlen(c->dataLarge, sizeof c->dataLarge));
    switch (code) {
    // The window is added first so that the make-current can find it. If adding it failed, the
    // make-current reports that the drawable was not found.
    case OGLD_MSG_MAKE_CURRENT:
        ogldInfoAddWindow(r);
        ogldInfoMakeCurrent(r);
        break;
    case OGLD_MSG_PIXMAP:
        ogldInfoAddPixmap(r);
        break;
    case OGLD_MSG_CONTEXT:
        ogldInfoAddContext(r);
        break;
    // Word 28 hides the context from the contexts panel. The record stays, so FindContext still
    // finds its handle.
    case OGLD_MSG_DESTROY_CONTEXT: {
        int i = FindContext(r.word[0]);
        if (i >= 0)
            OGLDregistry.contexts[i].word[28] = 1;
        Changed(OGLD_INFO_CONTEXTS);
        break;
    }
    // Word 31 hides the pixmap from the pixmaps panel; the record stays.
    case OGLD_MSG_DESTROY_PIXMAP: {
        int i = FindPixmap(r.word[1]);
        if (i >= 0)
            OGLDregistry.pixmaps[i].word[31] = 1;
        Changed(OGLD_INFO_PIXMAPS);
        break;
    }
    case OGLD_MSG_VISUAL:
        ogldInfoChooseVisual(ogldInfoValue(c), text.c_str());
        break;
    case OGLD_MSG_FONT:
        ogldInfoUseXFont(ogldInfoValue(c), text.c_str());
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Information text.

namespace {

// The kinds of the rows of glXAttr.
enum AttrKind { ATTR_NONE = 0, ATTR_BOOLEAN = 1, ATTR_NUMBER = 2, ATTR_FOUR = 3, ATTR_LEVEL = 7 };

// attribute is the glXGetConfig attribute, label is the panel text, and kind is an AttrKind that
// chooses the row's format.
struct AttrRow {
    int attribute;
    const char *label;
    int kind;
};

// The rows in the order of the context record's 17 configuration values.
constexpr AttrRow glXAttr[17] = {
    {GLX_USE_GL, "Visual supports OpenGL ..........", ATTR_BOOLEAN},
    {GLX_BUFFER_SIZE, "Color buffer size ...............", ATTR_NUMBER},
    {GLX_RED_SIZE, "Color (RGBA) ....................", ATTR_FOUR},
    {GLX_GREEN_SIZE, "not used", ATTR_NONE},
    {GLX_BLUE_SIZE, "not used", ATTR_NONE},
    {GLX_ALPHA_SIZE, "not used", ATTR_NONE},
    {GLX_RGBA, "Direct color visual .............", ATTR_BOOLEAN},
    {GLX_DOUBLEBUFFER, "Double buffered .................", ATTR_BOOLEAN},
    {GLX_STEREO, "Stereo support ..................", ATTR_BOOLEAN},
    {GLX_DEPTH_SIZE, "Depth buffer ....................", ATTR_NUMBER},
    {GLX_STENCIL_SIZE, "Stencil buffer ..................", ATTR_NUMBER},
    {GLX_ACCUM_RED_SIZE, "Accumulation Buffer(RGBA)........", ATTR_FOUR},
    {GLX_ACCUM_GREEN_SIZE, "not used", ATTR_NONE},
    {GLX_ACCUM_BLUE_SIZE, "not used", ATTR_NONE},
    {GLX_ACCUM_ALPHA_SIZE, "not used", ATTR_NONE},
    {GLX_AUX_BUFFERS, "Number of Auxiliary buffers .....", ATTR_NUMBER},
    {GLX_LEVEL, "Buffer level", ATTR_LEVEL},
};

// The record's configuration values are the library's glXGetConfig answers
// in this same order.
constexpr bool SameOrder()
{
    // A four-number row reads its own value and the next three, as at index 2 (values 2-5) and
    // index 11 (values 11-14). The following row must be ATTR_NONE, which prints nothing.
    for (int i = 0; i < 17; ++i)
        if (glXAttr[i].attribute != GLX_ATTRIBUTES[i])
            return false;
    // A four-number row takes its value and the next three.
    for (int i = 0; i < 17; ++i)
        if (glXAttr[i].kind == ATTR_FOUR && (i + 3 >= 17 || glXAttr[i + 1].kind != ATTR_NONE))
            return false;
    return true;
}
static_assert(SameOrder(), "glXAttr follows the configuration values of the context record");

// Indices into glXAttrDesc, in the order the context text prints them.
enum { CTX_GLX_CONTEXT, CTX_ID, CTX_DISPLAY, CTX_VISUAL, CTX_SHARE, CTX_DIRECT, CTX_TRACE };
constexpr const char *glXAttrDesc[] = {
    "GLX Context .....................", "GLX Context ID ..................", "Display name ....................",
    "Visual ID .......................", "Sharelist .......................", "Direct or indirect rendering ....",
    "Trace this context? .............",
};

// Indices into WindowAttrDesc; the last two entries are printf formats that take a number.
enum {
    WIN_ORDER, WIN_WINDOW, WIN_DISPLAY, WIN_VISUAL, WIN_ROOT_ORIGIN, WIN_PARENT_ORIGIN, WIN_SIZE, WIN_DEPTH,
    WIN_MAP_STATE, WIN_CHANGE, WIN_ROOT, WIN_PARENTS, WIN_CHILDREN, WIN_PARENT_N, WIN_CHILD_N,
};
constexpr const char *WindowAttrDesc[] = {
    "Window creation order ...........", "Window ..........................", "Display name ....................",
    "Visual ID .......................", "Origin x,y relative to root .....", "Origin x,y relative to parent ...",
    "Size (width,height) .............", "Depth ...........................", "Map state .......................",
    "Change status ...................", "Root window .....................", "Number of parent windows ........",
    "Number of children windows ......", "Parent window %2d ................", "Child  window %2d ................",
};

// Indices into GLXPixmapAttrDesc.
enum { PIX_GLX_PIXMAP, PIX_DISPLAY, PIX_VISUAL, PIX_X_PIXMAP, PIX_SIZE, PIX_DEPTH };
constexpr const char *GLXPixmapAttrDesc[] = {
    "GLX Pixmap ......................", "Display name ....................", "Visual ID .......................",
    "X Pixmap ........................", "Size (width,height) .............", "Depth ...........................",
};

// Appends to a bounded buffer; what does not fit is cut, the text stays
// terminated.
struct Text {
    // Start of the caller's buffer; when null, every Add does nothing.
    char *out;
    // Size of the buffer, the terminator included.
    size_t size;
    // Length of the text written so far, never above size-1.
    size_t length;
    // Starts after any text already in the buffer, capped at size-1, and terminates there, so Add
    // appends instead of overwriting.
    Text(char *o, size_t s) : out(o), size(s), length(o && s ? strnlen(o, s - 1) : 0)
    {
        if (out && size)
            out[length] = '\0';
    }
    // vsnprintf truncates and terminates, and n is the length it wanted, so length is clamped.
    // Example: size 10, length 5, 8 chars wanted: 4 are written, length becomes 9, and later Adds
    // stop.
    void Add(const char *format, ...) __attribute__((format(printf, 2, 3)))
    {
        if (!out || length + 1 >= size)
            return;
        va_list args;
        va_start(args, format);
        int n = std::vsnprintf(out + length, size - length, format, args);
        va_end(args);
        if (n > 0)
            length = std::min(size - 1, length + static_cast<size_t>(n));
    }
};

// The display name held in words 2 to 21, never read past its 80 bytes.
template <size_t N>
std::string NameOf(const int64_t (&word)[N])
{
    // Words 2 to 21 read as bytes, cut at the first NUL or at OGLD_RES_NAME_SIZE bytes.
    const char *name = reinterpret_cast<const char *>(&word[OGLD_RES_DISPLAY_NAME]);
    return std::string(name, strnlen(name, OGLD_RES_NAME_SIZE));
}

}  // namespace

// Prints words 0, 1, 22, 25, 26 and 24, then one row per non-NONE configuration value from word 29
// on. The return value is the text's length. The trace row is left out while no decision has been
// taken.
size_t ogldInfoFormatContext(const OgldCtxRecord &ctx, const char *prefix, char *out, size_t size)
{
    Text t(out, size);
    const int64_t *w = ctx.word;
    const char *p = prefix ? prefix : "";
    t.Add("%s%s %#lx\n", p, glXAttrDesc[CTX_GLX_CONTEXT], Hex(w[0]));
    t.Add("%s%s %#lx\n", p, glXAttrDesc[CTX_ID], Hex(w[1]));
    t.Add("%s%s %s\n", p, glXAttrDesc[CTX_DISPLAY], NameOf(ctx.word).c_str());
    t.Add("%s%s %#lx\n", p, glXAttrDesc[CTX_VISUAL], Hex(w[22]));
    // Share list: OGLD_NOT_ASKED prints "XID Only", any other nonzero word prints as hex, and 0
    // prints "None".
    if (w[25] == OGLD_NOT_ASKED)
        t.Add("%s%s XID Only\n", p, glXAttrDesc[CTX_SHARE]);
    else if (w[25] != 0)
        t.Add("%s%s %#lx\n", p, glXAttrDesc[CTX_SHARE], Hex(w[25]));
    else
        t.Add("%s%s None\n", p, glXAttrDesc[CTX_SHARE]);
    t.Add("%s%s %s\n", p, glXAttrDesc[CTX_DIRECT], w[26] ? "Direct" : "Indirect");
    if (w[24] != OGLD_NOT_ASKED)
        t.Add("%s%s %s\n", p, glXAttrDesc[CTX_TRACE], w[24] ? "Yes" : "No");
    for (int i = 0; i < 17; ++i) {
        const AttrRow &row = glXAttr[i];
        const int64_t *v = &w[29 + i];
        switch (row.kind) {
        case ATTR_BOOLEAN: t.Add("%s%s %s\n", p, row.label, v[0] ? "True" : "False"); break;
        case ATTR_NUMBER: t.Add("%s%s %d\n", p, row.label, static_cast<int>(v[0])); break;
        case ATTR_FOUR:
            t.Add("%s%s %d,%d,%d,%d\n", p, row.label, static_cast<int>(v[0]), static_cast<int>(v[1]),
                  static_cast<int>(v[2]), static_cast<int>(v[3]));
            break;
        // Level 0 is normal, a positive level is overlay and a negative one is underlay; for
        // example -1 prints "underlay (level=-1)".
        case ATTR_LEVEL:
            t.Add("%s%s: %s (level=%d)\n", p, row.label, v[0] == 0 ? "normal" : v[0] > 0 ? "overlay" : "underlay",
                  static_cast<int>(v[0]));
            break;
        default: break;
        }
    }
    return t.length;
}

// Prints the window record fields in WindowAttrDesc order, with words 25-26 as the parent origin
// and 27-28 as the root origin.
size_t ogldInfoFormatWindow(const OgldWinRecord &win, const char *prefix, char *out, size_t size)
{
    Text t(out, size);
    const int64_t *w = win.word;
    const char *p = prefix ? prefix : "";
    auto I = [](int64_t v) { return static_cast<int>(v); };
    t.Add("%s%s %d\n", p, WindowAttrDesc[WIN_ORDER], I(w[34]));
    t.Add("%s%s %#lx\n", p, WindowAttrDesc[WIN_WINDOW], Hex(w[1]));
    t.Add("%s%s %s\n", p, WindowAttrDesc[WIN_DISPLAY], NameOf(win.word).c_str());
    t.Add("%s%s %#lx\n", p, WindowAttrDesc[WIN_VISUAL], Hex(w[22]));
    t.Add("%s%s %d,%d\n", p, WindowAttrDesc[WIN_ROOT_ORIGIN], I(w[27]), I(w[28]));
    t.Add("%s%s %d,%d\n", p, WindowAttrDesc[WIN_PARENT_ORIGIN], I(w[25]), I(w[26]));
    t.Add("%s%s %d,%d\n", p, WindowAttrDesc[WIN_SIZE], I(w[29]), I(w[30]));
    t.Add("%s%s %d\n", p, WindowAttrDesc[WIN_DEPTH], I(w[31]));
    t.Add("%s%s %s\n", p, WindowAttrDesc[WIN_MAP_STATE], w[33] ? "Mapped" : "Unmapped");
    std::string change;
    int64_t flags = w[35];
    // Destroyed replaces every other word. Otherwise "None" is printed only without CHANGED, and
    // the other flags are appended whatever CHANGED says; CHANGED with NEW_SIZE prints "NewSize ".
    if (flags & OGLD_WIN_DESTROYED) {
        change = "Destroyed";
    } else {
        if (!(flags & OGLD_WIN_CHANGED))
            change += "None";
        if (flags & OGLD_WIN_NEW_ORIGIN)
            change += "NewOrigin ";
        if (flags & OGLD_WIN_NEW_SIZE)
            change += "NewSize ";
        if (flags & OGLD_WIN_MAP_STATE)
            change += "MapState";
    }
    t.Add("%s%s %s\n", p, WindowAttrDesc[WIN_CHANGE], change.c_str());
    t.Add("%s%s %#lx\n", p, WindowAttrDesc[WIN_ROOT], Hex(w[32]));
    t.Add("%s%s %d\n", p, WindowAttrDesc[WIN_PARENTS], I(w[45]));
    t.Add("%s%s %d\n", p, WindowAttrDesc[WIN_CHILDREN], I(w[54]));
    // Only 8 of each are kept, whatever the counts say.
    char label[64];
    // Clamped because word 54 holds the full child count, which may be above 8, while at most 8
    // XIDs are stored.
    for (int i = 0; i < std::clamp(I(w[45]), 0, 8); ++i) {
        std::snprintf(label, sizeof label, WindowAttrDesc[WIN_PARENT_N], i + 1);
        t.Add("%s%s %#lx\n", p, label, Hex(w[46 + i]));
    }
    for (int i = 0; i < std::clamp(I(w[54]), 0, 8); ++i) {
        std::snprintf(label, sizeof label, WindowAttrDesc[WIN_CHILD_N], i + 1);
        t.Add("%s%s %#lx\n", p, label, Hex(w[55 + i]));
    }
    return t.length;
}

// Prints the pixmap's words 1, 22 and 30, the size from words 27-28 and the depth from word 29.
size_t ogldInfoFormatPixmap(const OgldPixRecord &pix, const char *prefix, char *out, size_t size)
{
    Text t(out, size);
    const int64_t *w = pix.word;
    const char *p = prefix ? prefix : "";
    t.Add("%s%s %#lx\n", p, GLXPixmapAttrDesc[PIX_GLX_PIXMAP], Hex(w[1]));
    t.Add("%s%s %s\n", p, GLXPixmapAttrDesc[PIX_DISPLAY], NameOf(pix.word).c_str());
    t.Add("%s%s %#lx\n", p, GLXPixmapAttrDesc[PIX_VISUAL], Hex(w[22]));
    t.Add("%s%s %#lx\n", p, GLXPixmapAttrDesc[PIX_X_PIXMAP], Hex(w[30]));
    t.Add("%s%s %d,%d\n", p, GLXPixmapAttrDesc[PIX_SIZE], static_cast<int>(w[27]), static_cast<int>(w[28]));
    t.Add("%s%s %d\n", p, GLXPixmapAttrDesc[PIX_DEPTH], static_cast<int>(w[29]));
    return t.length;
}

// Each entry is formatted into 8192 bytes and cut beyond that. Destroyed contexts and pixmaps are
// skipped, but destroyed windows are listed with their "Destroyed" status. Word 23 marks the
// current entry, and an unknown panel gives an empty list.
std::vector<OgldInfoEntry> ogldInfoPanelEntries(int panel)
{
    std::vector<OgldInfoEntry> entries;
    char text[8192];
    const OgldRegistry &g = OGLDregistry;
    if (panel == OGLD_INFO_CONTEXTS) {
        for (const OgldCtxRecord &r : g.contexts) {
            if (r.word[28])
                continue;
            text[0] = '\0';
            ogldInfoFormatContext(r, " ", text, sizeof text);
            entries.push_back({text, r.word[23] == 1});
        }
    } else if (panel == OGLD_INFO_WINDOWS) {
        for (const OgldWinRecord &r : g.windows) {
            text[0] = '\0';
            ogldInfoFormatWindow(r, " ", text, sizeof text);
            entries.push_back({text, r.word[23] == 1});
        }
    } else if (panel == OGLD_INFO_PIXMAPS) {
        for (const OgldPixRecord &r : g.pixmaps) {
            if (r.word[31])
                continue;
            text[0] = '\0';
            ogldInfoFormatPixmap(r, " ", text, sizeof text);
            entries.push_back({text, r.word[23] == 1});
        }
    }
    return entries;
}

// The label, a blank gap, then each entry of the panel on its own line.
std::string ogldInfoPanelReport(int panel)
{
    std::string report = OGLDregistry.label;
    report += "\n\n\n";
    for (const OgldInfoEntry &e : ogldInfoPanelEntries(panel))
        report += e.text + "\n";
    report += "\n";
    return report;
}

// ---------------------------------------------------------------------------
// The selective trace.

int ogldInfoSelectiveTrace(OgldContext *c, int (*ask)(const OgldCtxRecord &ctx, const char *question))
{
    // Returns -1 for no decision, else the decision (0 or 1). c->traceWindow is set only when a
    // decision is returned.
    OgldCurrent &cur = OGLDregistry.current;
    // A released context (or one the registry never saw) has no decision to
    // take: its calls go where the last decision sent them.
    if (cur.released || cur.ctxIndex < 0 || cur.ctxIndex >= static_cast<int>(OGLDregistry.contexts.size()))
        return -1;
    OgldCtxRecord &ctx = OGLDregistry.contexts[cur.ctxIndex];
    int64_t &decision = ctx.word[24];
    // Without the selective hint, any context not yet asked is traced and traceWindow is always 1.
    // The return value is still the stored decision, which keeps an earlier answer.
    if (!ogldSetupTraceSelectiveTraceHint()) {
        if (decision == OGLD_NOT_ASKED) {
            decision = 1;
            Changed(OGLD_INFO_CONTEXTS);
        }
        c->traceWindow = 1;
        return static_cast<int>(decision);
    }
    // Asked once per context, and later make-currents reuse the answer. A null ask, or any answer
    // other than 1, stores 0.
    if (decision == OGLD_NOT_ASKED) {
        char question[128];
        std::snprintf(question, sizeof question, "OK to Trace OpenGL Context %#lx (XID = %#lx)?", Hex(ctx.word[0]),
                      Hex(ctx.word[1]));
        decision = ask && ask(ctx, question) == 1 ? 1 : 0;
        Changed(OGLD_INFO_CONTEXTS);
    }
    c->traceWindow = decision == 1 ? 1 : 0;
    return c->traceWindow;
}

// ---------------------------------------------------------------------------
// Structure events of the registered windows.

OgldWinRecord *ogldInfoFindWindow(int64_t xid)
{
    // The pointer points into the vector, so any later push_back to the windows list can
    // invalidate it.
    int i = FindWindow(xid);
    return i < 0 ? nullptr : &OGLDregistry.windows[i];
}

// Clears the change bits, then sets NEW_SIZE or NEW_ORIGIN only for what differs; the parent
// origin is updated only when the root origin changed. Example: 100x100 at root 10,10 receiving
// 120x100 at 10,10 gets NEW_SIZE and CHANGED. CHANGED is set even when nothing differs.
void ogldInfoConfigureWindow(OgldWinRecord &w, int width, int height, int x, int y, int rootX, int rootY)
{
    w.word[35] &= ~(OGLD_WIN_CHANGED | OGLD_WIN_NEW_ORIGIN | OGLD_WIN_NEW_SIZE | OGLD_WIN_MAP_STATE);
    if (w.word[29] != width || w.word[30] != height) {
        w.word[35] |= OGLD_WIN_NEW_SIZE;
        w.word[29] = width;
        w.word[30] = height;
    }
    if (w.word[27] != rootX || w.word[28] != rootY) {
        w.word[35] |= OGLD_WIN_NEW_ORIGIN;
        w.word[25] = x;
        w.word[26] = y;
        w.word[27] = rootX;
        w.word[28] = rootY;
    }
    w.word[35] |= OGLD_WIN_CHANGED;
    Changed(OGLD_INFO_WINDOWS);
}

void ogldInfoMapWindow(OgldWinRecord &w, bool mapped)
{
    w.word[35] &= ~(OGLD_WIN_CHANGED | OGLD_WIN_NEW_ORIGIN | OGLD_WIN_NEW_SIZE | OGLD_WIN_MAP_STATE);
    // MAP_STATE is set only when the state actually flips; a repeated map event leaves just
    // CHANGED.
    if ((w.word[33] != 0) != mapped)
        w.word[35] |= OGLD_WIN_MAP_STATE;
    w.word[33] = mapped ? 1 : 0;
    w.word[35] |= OGLD_WIN_CHANGED;
    Changed(OGLD_INFO_WINDOWS);
}

// A destroyed window keeps the map state it had last (the server unmaps a
// mapped window before destroying it, and says so first).
void ogldInfoDestroyWindow(OgldWinRecord &w)
{
    // Clears the change bits and sets DESTROYED; FindWindow skips the record from now on, so a
    // reused XID gets a new one.
    w.word[35] &= ~(OGLD_WIN_CHANGED | OGLD_WIN_NEW_ORIGIN | OGLD_WIN_NEW_SIZE | OGLD_WIN_MAP_STATE);
    w.word[35] |= OGLD_WIN_DESTROYED | OGLD_WIN_CHANGED;
    Changed(OGLD_INFO_WINDOWS);
}

bool ogldInfoWindowGeometry(Display *d, Window window, XWindowAttributes *a, int *rootX, int *rootY)
{
    // Both queries run under one QuietX; an error in either gives false.
    QuietX quiet(d);
    Window child = 0;
    if (!XGetWindowAttributes(d, window, a) || quiet.Failed())
        return false;
    return XTranslateCoordinates(d, window, a->root, 0, 0, rootX, rootY, &child) && !quiet.Failed();
}

// Returns false for other event types and for windows that are not registered or already
// destroyed. Returns true when the event was handled, the case where the geometry query failed
// included.
bool ogldInfoWindowEvent(const XEvent &event)
{
    Window window = 0;
    switch (event.type) {
    case DestroyNotify: window = event.xdestroywindow.window; break;
    case UnmapNotify: window = event.xunmap.window; break;
    case MapNotify: window = event.xmap.window; break;
    case ReparentNotify: window = event.xreparent.window; break;
    case ConfigureNotify: window = event.xconfigure.window; break;
    default: return false;
    }
    OgldWinRecord *w = ogldInfoFindWindow(static_cast<int64_t>(window));
    if (!w || (w->word[35] & OGLD_WIN_DESTROYED))
        return false;
    Display *d = event.xany.display;
    switch (event.type) {
    case DestroyNotify: ogldInfoDestroyWindow(*w); break;
    case UnmapNotify: ogldInfoMapWindow(*w, false); break;
    case MapNotify: ogldInfoMapWindow(*w, true); break;
    case ReparentNotify:
        // The relatives are refreshed under QuietX. When the query fails they are left at 0,
        // because GetRelatives zeroes the counts first.
        if (d) {
            QuietX quiet(d);
            GetRelatives(*w, d);
            Changed(OGLD_INFO_WINDOWS);
        }
        break;
    case ConfigureNotify: {
        const XConfigureEvent &e = event.xconfigure;
        // Starts from the stored root origin. Without a display only the event's values are used,
        // so the root origin stays as it was and NEW_ORIGIN is never set.
        int rootX = static_cast<int>(w->word[27]), rootY = static_cast<int>(w->word[28]);
        int x = e.x, y = e.y, width = e.width, height = e.height;
        // The event's x, y may be the window manager's (send_event); the
        // server's own attributes and root coordinates are the truth.
        if (d) {
            XWindowAttributes a{};
            if (!ogldInfoWindowGeometry(d, window, &a, &rootX, &rootY)) {
                // Gone between the event and the query: its DestroyNotify follows.
                std::fprintf(stderr, "KORU_Vorkel: XGetWindowAttributes failed for window %#lx\n", window);
                return true;
            }
            x = a.x;
            y = a.y;
            width = a.width;
            height = a.height;
        }
        ogldInfoConfigureWindow(*w, width, height, x, y, rootX, rootY);
        break;
    }
    default: break;
    }
    return true;
}

// Drains only events already waiting, so XNextEvent does not block. Each event goes to the
// registry, then the trace writer, then the optional callback, so the registry is up to date
// before the others see it. Returns the number of events read, 0 when there is no connection.
int ogldInfoPollEvents(void (*also)(const XEvent *event))
{
    Display *d = OGLDinfoDisplay;
    if (!d)
        return 0;
    int count = 0;
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        ++count;
        ogldInfoWindowEvent(event);
        ogldTraceWindowEvent(event);
        if (also)
            also(&event);
    }
    return count;
}
