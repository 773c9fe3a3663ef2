// The registry of the application's GLX resources, kept from the library's
// registration messages and the front end's own X queries.
#include <GL/glx.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

#include "ogld_registry.h"
#include "ogld_comm.h"
#include "ogld_report.h"

OgldRegistry OGLDregistry;
Display *OGLDinfoDisplay = nullptr;

namespace {

constexpr int GLX_ATTRIBUTES[17] = {
    GLX_USE_GL,         GLX_BUFFER_SIZE,      GLX_RED_SIZE,         GLX_GREEN_SIZE,      GLX_BLUE_SIZE,
    GLX_ALPHA_SIZE,     GLX_RGBA,             GLX_DOUBLEBUFFER,     GLX_STEREO,          GLX_DEPTH_SIZE,
    GLX_STENCIL_SIZE,   GLX_ACCUM_RED_SIZE,   GLX_ACCUM_GREEN_SIZE, GLX_ACCUM_BLUE_SIZE, GLX_ACCUM_ALPHA_SIZE,
    GLX_AUX_BUFFERS,    GLX_LEVEL,
};

int XErrors = 0;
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
    explicit QuietX(Display *d) : display(d)
    {
        XSync(display, False);
        XErrors = 0;
        previous = XSetErrorHandler(CountXError);
    }
    ~QuietX()
    {
        XSync(display, False);
        XSetErrorHandler(previous);
    }
    bool Failed()
    {
        XSync(display, False);
        return XErrors != 0;
    }
};

void ResetCurrent()
{
    OgldCurrent &cur = OGLDregistry.current;
    cur = OgldCurrent{};
    cur.kind = 65535;
    cur.ctxIndex = cur.winIndex = cur.pixIndex = -1;
}

int FindContext(int64_t handle)
{
    auto &v = OGLDregistry.contexts;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].word[0] == handle)
            return static_cast<int>(i);
    return -1;
}

int FindWindow(int64_t xid)
{
    auto &v = OGLDregistry.windows;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].word[1] == xid)
            return static_cast<int>(i);
    return -1;
}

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
    std::snprintf(to, OGLD_RES_NAME_SIZE, "%.*s", OGLD_RES_NAME_SIZE - 1, ogldResourceDisplayName(&r));
}

Display *InfoDisplay(const ResourceRecord &r)
{
    if (!OGLDinfoDisplay) {
        char name[OGLD_RES_NAME_SIZE];
        CopyName(name, r);
        OGLDinfoDisplay = XOpenDisplay(name[0] ? name : nullptr);
        if (!OGLDinfoDisplay)
            std::fprintf(stderr, "KORU_Vorkel: Unable to open display %s\n", name);
    }
    return OGLDinfoDisplay;
}

// The parent chain up to the root (at most 8) and the first 8 children.
void GetRelatives(OgldWinRecord &w, Display *d)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    w.word[45] = 0;
    w.word[54] = 0;
    if (!XQueryTree(d, static_cast<Window>(w.word[1]), &root, &parent, &children, &count))
        return;
    w.word[54] = count;
    for (unsigned int i = 0; i < count && i < 8; ++i)
        w.word[55 + i] = static_cast<int64_t>(children[i]);
    if (children)
        XFree(children);
    int n = 0;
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

void ogldInfoInit()
{
    ogldInfoClean();
}

void ogldInfoClean()
{
    OgldRegistry &g = OGLDregistry;
    g.contexts.clear();
    g.windows.clear();
    g.pixmaps.clear();
    g.attributes.clear();
    g.fonts.clear();
    g.order = 0;
    g.label[0] = '\0';
    ResetCurrent();
}

int ogldInfoCtxAttrVal(int attribute, const OgldCtxRecord &ctx)
{
    for (int i = 0; i < 17; ++i)
        if (GLX_ATTRIBUTES[i] == attribute)
            return static_cast<int>(ctx.word[29 + i]);
    OGLD_REPORT("Context attribute not found");
    return 0;
}

void ogldInfoAddContext(const ResourceRecord &r)
{
    OgldRegistry &g = OGLDregistry;
    if (FindContext(r.word[0]) < 0) {
        OgldCtxRecord rec{};
        std::memcpy(rec.word, r.word, sizeof rec.word);
        g.contexts.push_back(rec);
    }
    ResetCurrent();
    g.current.context = r.word[0];
    CopyName(g.current.displayName, r);
    g.current.ctxIndex = FindContext(r.word[0]);
}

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
}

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
    XSelectInput(d, window, StructureNotifyMask);
    int rx = 0, ry = 0;
    Window child = 0;
    XTranslateCoordinates(d, window, a.root, 0, 0, &rx, &ry, &child);
    w.word[27] = rx;
    w.word[28] = ry;
    GetRelatives(w, d);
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
    if (r.word[0] == 0 && r.word[1] == 0)
        return true;
    if (FindPixmap(r.word[1]) >= 0 || FindWindow(r.word[1]) >= 0)
        return true;
    Display *d = InfoDisplay(r);
    if (!d)
        return false;
    OgldWinRecord w{};
    w.word[0] = r.word[0];
    w.word[1] = r.word[1];
    std::memcpy(&w.word[OGLD_RES_DISPLAY_NAME], &r.word[OGLD_RES_DISPLAY_NAME], 20 * sizeof(int64_t));
    if (!ogldInfoStoreWindow(w, d))
        return false;
    OGLDregistry.windows.push_back(w);
    return true;
}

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
    if (r.word[0] == 0 && r.word[1] == 0) {
        cur.released = 1;
        for (auto &c : g.contexts)
            c.word[23] = 0;
        std::snprintf(g.label, sizeof g.label, " Current Context : none, context released\n Current Drawable: none");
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
    std::snprintf(g.label, sizeof g.label, " Current Context : %#lx\n Current Drawable: %-#13lx %s",
                  static_cast<unsigned long>(cur.context), static_cast<unsigned long>(cur.drawable),
                  cur.kind == 1 ? "Window" : "GLXPixmap");
    return true;
}

void ogldInfoChooseVisual(int64_t visualId, const char *text)
{
    auto &v = OGLDregistry.attributes;
    for (const auto &a : v)
        if (a.text == text)
            return;
    v.push_back({static_cast<int>(v.size()) + 1, visualId, text});
}

void ogldInfoUseXFont(int64_t fontId, const char *name)
{
    auto &v = OGLDregistry.fonts;
    for (const auto &f : v)
        if (f.id == static_cast<uint32_t>(fontId))
            return;
    v.push_back({static_cast<uint32_t>(fontId), name});
}

void ogldInfoResource(int code, OgldContext *c)
{
    const ResourceRecord &r = c->resource;
    std::string text(c->dataLarge, strnlen(c->dataLarge, sizeof c->dataLarge));
    switch (code) {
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
    case OGLD_MSG_DESTROY_CONTEXT: {
        int i = FindContext(r.word[0]);
        if (i >= 0)
            OGLDregistry.contexts[i].word[28] = 1;
        break;
    }
    case OGLD_MSG_DESTROY_PIXMAP: {
        int i = FindPixmap(r.word[1]);
        if (i >= 0)
            OGLDregistry.pixmaps[i].word[31] = 1;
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
