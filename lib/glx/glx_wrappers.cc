// The work of the GLX calls beyond their texts and the gate, as hooks of
// their wrappers, which are generated from the API table: starting the
// library, registering contexts, drawables, pixmaps, visuals and fonts with
// the user interface, raising the initialisation level at make-current,
// slow motion, and marking the frames.
#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>

#include <cstddef>
#include <cstdio>

#include "glx_calls.h"
#include "ogld_lib.h"
#include "ogld_textkeep.h"

namespace {

Display *lastMakeCurrentDisplay = nullptr;
// Slow motion: 1 while drawing is redirected into the front buffer.
int buffState = 0;
GLint prevBuffer = GL_BACK;

bool AnalysisOn(const OgldContext *c)
{
    return c->toggles[OGLD_TOG_NO_PERFORM] == 0;
}

bool SlowMotion(const OgldContext *c)
{
    return c->toggles[OGLD_TOG_SLOW_MOTION] == 1;
}

// Switch the drawing into the front buffer (slow motion) or back.
void FrontBufferOn()
{
    OgldReentrant guard;
    OGLD_REAL(glGetIntegerv)(GL_DRAW_BUFFER, &prevBuffer);
    OGLD_REAL(glDrawBuffer)(GL_FRONT);
    OGLD_REAL(glFinish)();
    buffState = 1;
}

void FrontBufferOff(bool finish)
{
    OgldReentrant guard;
    OGLD_REAL(glDrawBuffer)(static_cast<GLenum>(prevBuffer));
    if (finish)
        OGLD_REAL(glFinish)();
    buffState = 0;
}

// Whether the context just made current serves the whole of OpenGL 1.1: any
// version before 3.2, or a later one without the core-profile bit.  Neither
// query can raise a GL error.
bool CompatibilityContext()
{
    OgldReentrant guard;
    const char *version = reinterpret_cast<const char *>(OGLD_REAL(glGetString)(GL_VERSION));
    int major = 0, minor = 0;
    if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2)
        return true;
    if (major < 3 || (major == 3 && minor < 2))
        return true;
    constexpr GLenum contextProfileMask = 0x9126;   // GL_CONTEXT_PROFILE_MASK, OpenGL 3.2
    constexpr GLint coreProfileBit = 0x1;           // GL_CONTEXT_CORE_PROFILE_BIT
    GLint mask = 0;
    OGLD_REAL(glGetIntegerv)(contextProfileMask, &mask);
    return (mask & coreProfileBit) == 0;
}

// After the real make-current: the kind of context, slow motion, and the
// initialisation level, which rises (capturing the state defaults) when a
// context is bound to a drawable.  Answers false when binding failed.
bool MadeCurrent(OgldContext *c, GLXDrawable drawable, GLXContext ctx, Bool result)
{
    if (ctx && result)
        OGLDcompatContext = CompatibilityContext() ? 1 : 0;
    if (SlowMotion(c) && buffState == 0 && ctx && result)
        FrontBufferOn();
    if (drawable == 0) {
        OGLDinitLevel = 1;
    } else if (!result) {
        OGLDinitLevel = 1;
        return false;
    } else if (OGLDinitLevel == 1) {
        OGLDinitLevel = 2;
        if (c->toggles[OGLD_TOG_GLS] == 1)
            ogldGLSOn();
        ogldGLErrorTake();
        ogldStateInit();
        ogldGLErrorDrop();
    }
    return true;
}

}  // namespace

// Slow motion switched on in the middle of a frame: the rest of the frame
// goes into the front buffer at once rather than from the next swap on.
void ogldSlowMotionFront()
{
    if (SlowMotion(OGLDcontext) && buffState == 0)
        FrontBufferOn();
}

namespace {

// Whether the attribute list of the current glXChooseVisual gave a colour
// size (the hint after the call says so when it did not).
bool visualColorSize = false;

// The name of a value in a table, or null.
const char *GlxName(int value, const OgldEnum *table)
{
    for (const OgldEnum *e = table; e->value != OGLD_ENUM_END; ++e) {
        if (e->value == value)
            return e->name;
    }
    return nullptr;
}

// The buffer that holds an attribute list in the trace: its declaration,
// and its name for the call text.
void ListBufferName(OgldContext *c, char *name, size_t size)
{
    c->callFlags |= OGLD_FLAG_SMALL_DATA | OGLD_FLAG_DATA_LARGE | OGLD_FLAG_DECL0;
    if (c->traceFormat == 1) {
        OGLD_FORMAT(c->declText[0], "int buf[]");
        ogldFormat(name, size, "buf");
    } else {
        long long number = static_cast<long long>(c->bufferNumber++);
        OGLD_FORMAT(c->declText[0], "int buf%lld[]", number);
        ogldFormat(name, size, "buf%lld", number);
    }
}

}  // namespace

// glXGetConfig writes a value for exactly the attributes it knows, those of
// the visual attributes' table.
bool ogldGlxConfigHasValue(int attribute)
{
    return GlxName(attribute, OGLDtab_glxConfigQueries) != nullptr;
}

// The attribute list of glXChooseVisual: the buffer, and the list as text
// into the info text.  Marks whether a colour size was given, and a visual
// request for alpha planes.
void ogldGlxVisualListBuffer(OgldContext *c, const int *list, const OgldEnum *flags, const OgldEnum *sizes,
                             const OgldGlxNamed *named, char *name, size_t size)
{
    ListBufferName(c, name, size);
    char *out = c->dataLarge;
    size_t room = sizeof c->dataLarge;
    size_t used = 0;
    bool colorSize = false;
    out[0] = '\0';
    auto add = [&](const char *format, auto... args) {
        if (used < room)
            used += ogldFormat(out + used, room - used, format, args...);
    };
    // An unterminated list is not followed past a sensible length.
    for (int i = 0; list && list[i] != None && i < 4096;) {
        int attribute = list[i];
        const OgldGlxNamed *byName = named;
        while (byName->values && byName->attribute != attribute)
            ++byName;
        if (const char *flag = GlxName(attribute, flags)) {
            add("%s, ", flag);
            i += 1;
        } else if (const char *sized = GlxName(attribute, sizes)) {
            if (attribute == GLX_RED_SIZE || attribute == GLX_GREEN_SIZE || attribute == GLX_BLUE_SIZE)
                colorSize = true;
            if (attribute == GLX_ALPHA_SIZE || attribute == GLX_ACCUM_ALPHA_SIZE)
                OGLDhints[OGLD_HINT_ALPHA] = 0;
            add("%s, %d, ", sized, list[i + 1]);
            i += 2;
        } else if (byName->values) {
            add("%s, %s, ", ogldEnumName(static_cast<unsigned int>(attribute), OGLDtab_glxVisualAttribs),
                ogldEnumName(static_cast<unsigned int>(list[i + 1]), byName->values));
            i += 2;
        } else {
            add("%d, ", attribute);
            c->callFlags |= OGLD_FLAG_ERROR;
            OGLD_FORMAT(c->errorText, "Bad enum");
            i += 1;
        }
    }
    add("None");
    visualColorSize = colorSize;
}

void ogldGlxPost_glXChooseVisual(OgldContext *block, const OgldGlx_glXChooseVisual &, XVisualInfo *result)
{
    if (result)
        ogldSetInfoValue(block, static_cast<int64_t>(result->visualid));
    if (AnalysisOn(block) && !visualColorSize)
        ogldPerformAddHint("- No color sizes have been specified in glXChooseVisual. A visual with the "
                           "shallowest color depth will be returned.\n");
}

// The visual is registered once the call is through the gate.
void ogldGlxAfter_glXChooseVisual(OgldContext *, const OgldGlx_glXChooseVisual &, XVisualInfo *result)
{
    if (result)
        ogldInfoChooseVisual();
}

bool ogldGlxPassThrough()
{
    if (OGLDreentrant != 0 || OGLDdetached)
        return true;
    if (OGLDinitLevel == 0) {
        ogldInit();
        OGLDinitLevel = 1;
    }
    return OGLDcontext == nullptr;
}

void ogldGlxInit()
{
    buffState = 0;
    prevBuffer = GL_BACK;
}

namespace {

// Written to the trace after the post-call check when the trace is open but
// the toggle that writes every call is off.
void TraceAnyway(OgldContext *block)
{
    if (block->traceOn == 1 && block->toggles[OGLD_TOG_TRACE] == 0)
        ogldTraceOutput();
}

// After any make-current: the binding (slow motion, the initialisation
// level and the state defaults) and the make-current message, with the X
// window behind a GLX one.
void Bound(OgldContext *block, Display *dpy, GLXDrawable drawable, GLXContext ctx, Bool result)
{
    if (!MadeCurrent(block, drawable, ctx, result)) {
        block->callFlags |= OGLD_FLAG_ERROR;
        OGLD_FORMAT(block->errorText, "Context error");
    }
    ogldInfoMakeCurrent(dpy, ogldGlxXDrawable(drawable), ctx, &block->resource);
}

// After any context creation: the failure, and the direct-rendering hint
// (which goes with the call, before the post-call check delivers it).
void Created(OgldContext *block, GLXContext ctx, Bool direct)
{
    if (!ctx) {
        block->callFlags |= OGLD_FLAG_ERROR;
        OGLD_FORMAT(block->errorText, "Context creation failed");
    }
    if (AnalysisOn(block) && !direct)
        ogldPerformAddHint("- Use a direct rendering context for faster performance.\n");
}

}  // namespace

// The context is registered whether or not one was made.
void ogldGlxPost_glXCreateContext(OgldContext *block, const OgldGlx_glXCreateContext &a, GLXContext result)
{
    ogldInfoCreateContext(a.dpy, a.vis, a.shareList, a.direct, result, &block->resource);
    Created(block, result, a.direct);
}

void ogldGlxAfter_glXCreateContext(OgldContext *block, const OgldGlx_glXCreateContext &, GLXContext)
{
    TraceAnyway(block);
}

// The display of the latest make-current is the one the fonts are asked of,
// even for a call that passes straight through.
void ogldGlxFirst_glXMakeCurrent(const OgldGlx_glXMakeCurrent &a)
{
    lastMakeCurrentDisplay = a.dpy;
}

// Slow motion leaves the old context's front buffer before the binding.
void ogldGlxBefore_glXMakeCurrent(OgldContext *block, const OgldGlx_glXMakeCurrent &)
{
    if (SlowMotion(block) && buffState == 1)
        FrontBufferOff(false);
}

void ogldGlxPost_glXMakeCurrent(OgldContext *block, const OgldGlx_glXMakeCurrent &a, Bool result)
{
    Bound(block, a.dpy, a.drawable, a.ctx, result);
}

void ogldGlxAfter_glXMakeCurrent(OgldContext *block, const OgldGlx_glXMakeCurrent &, Bool)
{
    TraceAnyway(block);
}

// In slow motion the drawing is already in the front buffer: it is
// finished instead of swapped.
void ogldGlxReal_glXSwapBuffers(void (*real)(Display *, GLXDrawable), const OgldGlx_glXSwapBuffers &a)
{
    if (buffState == 0)
        real(a.dpy, a.drawable);
    else
        OGLD_REAL(glFinish)();
}

// The frame boundary: the check hints only while analysis is on, and always
// starts the next frame's counts afresh.  Slow motion goes on or off here
// when the toggle changed.
void ogldGlxPost_glXSwapBuffers(OgldContext *block, const OgldGlx_glXSwapBuffers &)
{
    ogldPerformCheckFrame();
    ogldFrameEnd();
    if (SlowMotion(block) && buffState == 0)
        FrontBufferOn();
    else if (!SlowMotion(block) && buffState == 1)
        FrontBufferOff(true);
}

// While a trace is open the font is registered for the replay's header,
// by its name on the display of the latest make-current.
void ogldGlxAfter_glXUseXFont(OgldContext *block, const OgldGlx_glXUseXFont &a)
{
    if (block->traceOn != 1)
        return;
    ogldSetInfoValue(block, static_cast<int64_t>(a.font));
    char *fontName = GetFontName(lastMakeCurrentDisplay, a.font);
    OGLD_FORMAT(block->dataLarge, "%s", fontName ? fontName : "DEFAULT_FONT");
    if (fontName)
        XFree(fontName);
    ogldInfoUseXFont();
}

// ---------------------------------------------------------------------------
// Argument texts, and the hooks of the GLX 1.3 and 1.4 calls.

void ogldGlxHandleText(char *out, size_t size, unsigned long word, const char *none)
{
    if (word == 0)
        ogldFormat(out, size, "%s", none);
    else
        ogldFormat(out, size, "%#lx", word);
}

void ogldGlxEnumText(char *out, size_t size, int value, const OgldEnum *table)
{
    if (const char *name = GlxName(value, table))
        ogldFormat(out, size, "%s", name);
    else
        ogldFormat(out, size, "%#x", static_cast<unsigned int>(value));
}

void ogldGlxNameText(char *out, size_t size, const GLubyte *name)
{
    if (name)
        ogldFormat(out, size, "\"%.*s\"", OGLD_GLX_NAME - 4, reinterpret_cast<const char *>(name));
    else
        ogldFormat(out, size, "NULL");
}

void ogldGlxListBuffer(OgldContext *c, const int *list, const OgldEnum *table, char *name, size_t size)
{
    if (!list) {
        ogldFormat(name, size, "NULL");
        return;
    }
    ListBufferName(c, name, size);
    char *out = c->dataLarge;
    size_t room = sizeof c->dataLarge;
    size_t used = 0;
    out[0] = '\0';
    auto add = [&](const char *format, auto... args) {
        if (used < room)
            used += ogldFormat(out + used, room - used, format, args...);
    };
    // Every attribute has its value; the list is read up to its None, as
    // GLX reads it, and an unterminated one no further than a sensible length.
    for (int i = 0; list[i] != None && i < 4096; i += 2) {
        if (const char *attribute = GlxName(list[i], table))
            add("%s, ", attribute);
        else
            add("%#x, ", static_cast<unsigned int>(list[i]));
        const char *value = nullptr;
        if (list[i] == GLX_X_VISUAL_TYPE)
            value = GlxName(list[i + 1], OGLDtab_glxVisualTypes);
        else if (list[i] == GLX_RENDER_TYPE && list[i + 1] == GLX_RGBA_TYPE)
            value = "GLX_RGBA_TYPE";
        if (list[i + 1] == static_cast<int>(GLX_DONT_CARE))
            value = "GLX_DONT_CARE";
        if (value)
            add("%s, ", value);
        else
            add("%d, ", list[i + 1]);
    }
    add("None");
}

// GLX 1.3 windows stand for X windows; the registry knows the X window.
// The table is small and fixed: a window beyond it is shown by its own id.
namespace {
struct GlxWindowRecord {
    GLXWindow glxWindow;
    Window window;
};
constexpr int OGLD_GLX_WINDOWS = 64;
GlxWindowRecord glxWindows[OGLD_GLX_WINDOWS] = {};
}  // namespace

GLXDrawable ogldGlxXDrawable(GLXDrawable drawable)
{
    for (const GlxWindowRecord &w : glxWindows) {
        if (drawable != 0 && w.glxWindow == drawable)
            return w.window;
    }
    return drawable;
}

void ogldGlxPost_glXCreateWindow(OgldContext *, const OgldGlx_glXCreateWindow &a, GLXWindow result)
{
    for (GlxWindowRecord &w : glxWindows) {
        if (result != 0 && w.glxWindow == 0) {
            w = {result, a.win};
            break;
        }
    }
}

void ogldGlxPost_glXDestroyWindow(OgldContext *, const OgldGlx_glXDestroyWindow &a)
{
    for (GlxWindowRecord &w : glxWindows) {
        if (a.window != 0 && w.glxWindow == a.window)
            w = {0, 0};
    }
}

// glXMakeContextCurrent binds like glXMakeCurrent: slow motion, the
// initialisation level and the state defaults, the make-current message
// with the X window behind a GLX one, and the trace.
void ogldGlxFirst_glXMakeContextCurrent(const OgldGlx_glXMakeContextCurrent &a)
{
    lastMakeCurrentDisplay = a.dpy;
}

void ogldGlxBefore_glXMakeContextCurrent(OgldContext *block, const OgldGlx_glXMakeContextCurrent &)
{
    if (SlowMotion(block) && buffState == 1)
        FrontBufferOff(false);
}

void ogldGlxPost_glXMakeContextCurrent(OgldContext *block, const OgldGlx_glXMakeContextCurrent &a, Bool result)
{
    Bound(block, a.dpy, a.draw, a.ctx, result);
}

namespace {
// The configuration's visual, or null (a configuration for pbuffers only).
XVisualInfo *ConfigVisual(Display *dpy, GLXFBConfig config)
{
    auto real = OGLD_REAL(glXGetVisualFromFBConfig);
    if (!real || !config)
        return nullptr;
    OgldReentrant guard;
    return real(dpy, config);
}

// A context made from a configuration is registered like one of
// glXCreateContext, with the configuration's visual or, for a configuration
// without one, its own values; failure and the direct-rendering hint as
// there.
void ConfigContextMade(OgldContext *block, Display *dpy, GLXFBConfig config, GLXContext share, Bool direct,
                       GLXContext ctx)
{
    if (ctx) {
        if (XVisualInfo *visual = ConfigVisual(dpy, config)) {
            ogldInfoCreateContext(dpy, visual, share, direct, ctx, &block->resource);
            XFree(visual);
        } else {
            ogldInfoCreateConfigContext(dpy, config, share, ctx, &block->resource);
        }
    }
    Created(block, ctx, direct);
}
}  // namespace

void ogldGlxAfter_glXMakeContextCurrent(OgldContext *block, const OgldGlx_glXMakeContextCurrent &, Bool)
{
    TraceAnyway(block);
}

void ogldGlxPost_glXCreateNewContext(OgldContext *block, const OgldGlx_glXCreateNewContext &a, GLXContext result)
{
    ConfigContextMade(block, a.dpy, a.config, a.share, a.direct, result);
}

void ogldGlxAfter_glXCreateNewContext(OgldContext *block, const OgldGlx_glXCreateNewContext &, GLXContext)
{
    TraceAnyway(block);
}

void ogldGlxPost_glXCreateContextAttribsARB(OgldContext *block, const OgldGlx_glXCreateContextAttribsARB &a,
                                            GLXContext result)
{
    ConfigContextMade(block, a.dpy, a.config, a.share, a.direct, result);
}

void ogldGlxAfter_glXCreateContextAttribsARB(OgldContext *block, const OgldGlx_glXCreateContextAttribsARB &,
                                             GLXContext)
{
    TraceAnyway(block);
}

// GLX 1.3 pixmaps are registered like those of glXCreateGLXPixmap.
void ogldGlxPost_glXCreatePixmap(OgldContext *block, const OgldGlx_glXCreatePixmap &a, GLXPixmap result)
{
    if (result == 0)
        return;
    if (XVisualInfo *visual = ConfigVisual(a.dpy, a.config)) {
        ogldInfoCreateGLXPixmap(result, a.dpy, visual, a.pixmap, &block->resource, a.config);
        XFree(visual);
    }
}

// GLX 1.2 pixmaps and the destroy calls tell the user interface.
void ogldGlxPost_glXCreateGLXPixmap(OgldContext *block, const OgldGlx_glXCreateGLXPixmap &a, GLXPixmap result)
{
    ogldInfoCreateGLXPixmap(result, a.dpy, a.vis, a.pixmap, &block->resource);
}

void ogldGlxPost_glXDestroyContext(OgldContext *block, const OgldGlx_glXDestroyContext &a)
{
    ogldInfoDestroyContext(a.dpy, a.ctx, &block->resource);
}

void ogldGlxPost_glXDestroyGLXPixmap(OgldContext *block, const OgldGlx_glXDestroyGLXPixmap &a)
{
    ogldInfoDestroyGLXPixmap(a.dpy, a.pix, &block->resource);
}

void ogldGlxPost_glXDestroyPixmap(OgldContext *block, const OgldGlx_glXDestroyPixmap &a)
{
    ogldInfoDestroyGLXPixmap(a.dpy, a.pixmap, &block->resource);
}

// A pbuffer is followed like a GLX pixmap of its size (the attribute list's,
// 0 when it names none, as GLX takes it).
void ogldGlxPost_glXCreatePbuffer(OgldContext *block, const OgldGlx_glXCreatePbuffer &a, GLXPbuffer result)
{
    if (result == 0)
        return;
    int width = 0, height = 0;
    for (int i = 0; a.attribList && a.attribList[i] != None && i < 4096; i += 2) {
        if (a.attribList[i] == GLX_PBUFFER_WIDTH)
            width = a.attribList[i + 1];
        else if (a.attribList[i] == GLX_PBUFFER_HEIGHT)
            height = a.attribList[i + 1];
    }
    XVisualInfo *visual = ConfigVisual(a.dpy, a.config);
    ogldInfoCreatePbuffer(result, a.dpy, a.config, visual, width, height, &block->resource);
    if (visual)
        XFree(visual);
}

void ogldGlxPost_glXDestroyPbuffer(OgldContext *block, const OgldGlx_glXDestroyPbuffer &a)
{
    ogldInfoDestroyGLXPixmap(a.dpy, a.pbuf, &block->resource);
}
