// The GLX wrappers with texts or work of their own, and the hooks of the
// GLX calls whose wrappers are generated from the API table.  Like the GL wrappers they pass
// the gate; beyond that they start the library, register contexts,
// drawables, pixmaps, visuals and fonts with the user interface, raise the
// initialisation level at make-current, and mark the frames.
#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

#include "glx_calls.h"
#include "ogld_lib.h"
#include "ogld_textring.h"
#include "ogld_threads.h"

#define OGLD_EXPORT __attribute__((visibility("default")))

namespace {

Display *lastMakeCurrentDisplay = nullptr;
// Slow motion: 1 while drawing is redirected into the front buffer.
int buffState = 0;
GLint prevBuffer = GL_BACK;

unsigned long Word(const void *p)
{
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p));
}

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

// The visual types of GLX_X_VISUAL_TYPE_EXT.
constexpr OgldEnum OGLDvisualTypes[] = {
    {GLX_TRUE_COLOR_EXT, "GLX_TRUE_COLOR_EXT"},     {GLX_DIRECT_COLOR_EXT, "GLX_DIRECT_COLOR_EXT"},
    {GLX_PSEUDO_COLOR_EXT, "GLX_PSEUDO_COLOR_EXT"}, {GLX_STATIC_COLOR_EXT, "GLX_STATIC_COLOR_EXT"},
    {GLX_GRAY_SCALE_EXT, "GLX_GRAY_SCALE_EXT"},     {GLX_STATIC_GRAY_EXT, "GLX_STATIC_GRAY_EXT"},
    {OGLD_ENUM_END, "end of list"},
};

// The attributes glXGetConfig is asked for.
constexpr OgldEnum OGLDconfigAttributes[] = {
    {GLX_USE_GL, "GLX_USE_GL"},
    {GLX_BUFFER_SIZE, "GLX_BUFFER_SIZE"},
    {GLX_LEVEL, "GLX_LEVEL"},
    {GLX_RGBA, "GLX_RGBA"},
    {GLX_DOUBLEBUFFER, "GLX_DOUBLEBUFFER"},
    {GLX_STEREO, "GLX_STEREO"},
    {GLX_AUX_BUFFERS, "GLX_AUX_BUFFERS"},
    {GLX_RED_SIZE, "GLX_RED_SIZE"},
    {GLX_GREEN_SIZE, "GLX_GREEN_SIZE"},
    {GLX_BLUE_SIZE, "GLX_BLUE_SIZE"},
    {GLX_ALPHA_SIZE, "GLX_ALPHA_SIZE"},
    {GLX_DEPTH_SIZE, "GLX_DEPTH_SIZE"},
    {GLX_STENCIL_SIZE, "GLX_STENCIL_SIZE"},
    {GLX_ACCUM_RED_SIZE, "GLX_ACCUM_RED_SIZE"},
    {GLX_ACCUM_GREEN_SIZE, "GLX_ACCUM_GREEN_SIZE"},
    {GLX_ACCUM_BLUE_SIZE, "GLX_ACCUM_BLUE_SIZE"},
    {GLX_ACCUM_ALPHA_SIZE, "GLX_ACCUM_ALPHA_SIZE"},
    {GLX_SAMPLES, "GLX_SAMPLES"},
    {GLX_SAMPLE_BUFFERS, "GLX_SAMPLE_BUFFERS"},
    {GLX_VISUAL_CAVEAT_EXT, "GLX_VISUAL_CAVEAT_EXT"},
    {GLX_X_VISUAL_TYPE_EXT, "GLX_X_VISUAL_TYPE_EXT"},
    {GLX_TRANSPARENT_TYPE_EXT, "GLX_TRANSPARENT_TYPE_EXT"},
    {GLX_TRANSPARENT_INDEX_VALUE_EXT, "GLX_TRANSPARENT_INDEX_VALUE_EXT"},
    {GLX_TRANSPARENT_RED_VALUE_EXT, "GLX_TRANSPARENT_RED_VALUE_EXT"},
    {GLX_TRANSPARENT_GREEN_VALUE_EXT, "GLX_TRANSPARENT_GREEN_VALUE_EXT"},
    {GLX_TRANSPARENT_BLUE_VALUE_EXT, "GLX_TRANSPARENT_BLUE_VALUE_EXT"},
    {GLX_TRANSPARENT_ALPHA_VALUE_EXT, "GLX_TRANSPARENT_ALPHA_VALUE_EXT"},
    {OGLD_ENUM_END, "end of list"},
};

// Whether glXGetConfig returns a value for the attribute into its buffer.
bool ConfigHasValue(int attribute)
{
    return (attribute >= 1 && attribute <= 17) || attribute == 32 || (attribute >= 34 && attribute <= 40) ||
           attribute == GLX_SAMPLES || attribute == GLX_SAMPLE_BUFFERS;
}

// The attribute list of glXChooseVisual as text, into the info text.
// Answers whether a colour size was given.
bool AttributeText(OgldContext *c, const int *list)
{
    char *out = c->dataLarge;
    size_t size = sizeof c->dataLarge;
    size_t used = 0;
    bool colorSize = false;
    out[0] = '\0';
    auto add = [&](const char *format, auto... args) {
        if (used < size)
            used += ogldFormat(out + used, size - used, format, args...);
    };
    // An unterminated list is not followed past a sensible length.
    for (int i = 0; list && list[i] != None && i < 4096;) {
        int attribute = list[i];
        switch (attribute) {
        case GLX_USE_GL:
        case GLX_RGBA:
        case GLX_DOUBLEBUFFER:
        case GLX_STEREO:
            add("%s, ", ogldEnumName(attribute, OGLDconfigAttributes));
            i += 1;
            break;
        case GLX_RED_SIZE:
        case GLX_GREEN_SIZE:
        case GLX_BLUE_SIZE:
            colorSize = true;
            [[fallthrough]];
        case GLX_ALPHA_SIZE:
        case GLX_ACCUM_ALPHA_SIZE:
        case GLX_BUFFER_SIZE:
        case GLX_LEVEL:
        case GLX_AUX_BUFFERS:
        case GLX_DEPTH_SIZE:
        case GLX_STENCIL_SIZE:
        case GLX_ACCUM_RED_SIZE:
        case GLX_ACCUM_GREEN_SIZE:
        case GLX_ACCUM_BLUE_SIZE:
        case GLX_SAMPLES:
        case GLX_SAMPLE_BUFFERS:
            if (attribute == GLX_ALPHA_SIZE || attribute == GLX_ACCUM_ALPHA_SIZE)
                OGLDhints[OGLD_HINT_ALPHA] = 0;
            add("%s, %d, ", ogldEnumName(attribute, OGLDconfigAttributes), list[i + 1]);
            i += 2;
            break;
        case GLX_X_VISUAL_TYPE_EXT:
            add("GLX_X_VISUAL_TYPE_EXT, %s, ", ogldEnumName(static_cast<unsigned int>(list[i + 1]), OGLDvisualTypes));
            i += 2;
            break;
        default:
            add("%d, ", attribute);
            c->callFlags |= OGLD_FLAG_ERROR;
            OGLD_FORMAT(c->errorText, "Bad enum");
            i += 1;
            break;
        }
    }
    add("None");
    return colorSize;
}

// Pass the gate and make the real call with the re-entrancy flag raised; a
// skipped call answers skipped.
template <typename R, typename Call>
R Through(R skipped, Call call)
{
    if (ogldCheckPreCall())
        return skipped;
    R result;
    {
        OgldReentrant guard;
        result = call();
    }
    ogldCheckPostCall();
    return result;
}

template <typename Call>
void Through(Call call)
{
    if (ogldCheckPreCall())
        return;
    {
        OgldReentrant guard;
        call();
    }
    ogldCheckPostCall();
}

}  // namespace

bool ogldGlxPassThrough()
{
    if (OGLDhints[OGLD_HINT_REENTRANT] != 0 || OGLDdetached)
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

extern "C" {

OGLD_EXPORT XVisualInfo *glXChooseVisual(Display *dpy, int screen, int *attribList)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXChooseVisual);
    if (ogldGlxPassThrough())
        return real(dpy, screen, attribList);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXChooseVisual);
    c->callFlags = OGLD_FLAG_SMALL_DATA | OGLD_FLAG_DATA_LARGE | OGLD_FLAG_DECL0 | OGLD_FLAG_CALL;
    bool colorSize = AttributeText(c, attribList);
    const char *name = c->calls[OGLD_ID_glXChooseVisual].name;
    if (c->traceFormat == 1) {
        OGLD_FORMAT(c->declText[0], "int buf[]");
        OGLD_FORMAT(c->callText, "%s(display, %d, buf);", name, screen);
    } else {
        long long number = static_cast<long long>(c->bufferNumber++);
        OGLD_FORMAT(c->declText[0], "int buf%lld[]", number);
        OGLD_FORMAT(c->callText, "%s(display, %d, buf%lld);", name, screen, number);
    }
    OGLD_FORMAT(c->traceText, "/* %s(display, %d, attribList); */", name, screen);
    if (ogldCheckPreCall())
        return nullptr;
    XVisualInfo *visual;
    {
        OgldReentrant guard;
        visual = real(dpy, screen, attribList);
    }
    if (visual)
        ogldSetInfoValue(c, static_cast<int64_t>(visual->visualid));
    if (AnalysisOn(c) && !colorSize)
        ogldPerformAddHint("- No color sizes have been specified in glXChooseVisual. A visual with the "
                           "shallowest color depth will be returned.\n");
    ogldCheckPostCall();
    if (visual)
        ogldInfoChooseVisual();
    return visual;
}

OGLD_EXPORT void glXCopyContext(Display *dpy, GLXContext src, GLXContext dst, unsigned long mask)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXCopyContext);
    if (ogldGlxPassThrough())
        return real(dpy, src, dst, mask);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXCopyContext);
    const char *name = c->calls[OGLD_ID_glXCopyContext].name;
    OGLD_FORMAT(c->callText, "%s(display, srcContext, destContext, %d);", name, static_cast<int>(mask));
    c->callFlags |= OGLD_FLAG_EMPTY_SMALL;
    OGLD_FORMAT(c->traceText, "/* %s(display, %#lx, %#lx, %d); */", name, Word(src), Word(dst),
                static_cast<int>(mask));
    Through([&] { real(dpy, src, dst, mask); });
}

OGLD_EXPORT GLXContext glXCreateContext(Display *dpy, XVisualInfo *vis, GLXContext shareList, Bool direct)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXCreateContext);
    if (ogldGlxPassThrough())
        return real(dpy, vis, shareList, direct);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXCreateContext);
    const char *name = c->calls[OGLD_ID_glXCreateContext].name;
    OGLD_FORMAT(c->callText, "%s(display, vi, %#lx, %d);", name, Word(shareList), direct);
    if (ogldCheckPreCall())
        return nullptr;
    GLXContext context;
    {
        OgldReentrant guard;
        context = real(dpy, vis, shareList, direct);
    }
    c->callFlags |= OGLD_FLAG_EMPTY_SMALL;
    OGLD_FORMAT(c->traceText, "CreateContext( %#lx ); /* replaces  %s(display, vi, %#lx, %d) */", Word(context),
                name, Word(shareList), direct);
    ogldInfoCreateContext(dpy, vis, shareList, direct, context, &c->resource);
    if (!context) {
        c->callFlags |= OGLD_FLAG_ERROR;
        OGLD_FORMAT(c->errorText, "Context creation failed");
    }
    // The hint goes with the call, before the post-call check delivers it.
    if (AnalysisOn(c) && !direct)
        ogldPerformAddHint("- Use a direct rendering context for faster performance.\n");
    ogldCheckPostCall();
    if (c->traceOn == 1 && c->toggles[OGLD_TOG_TRACE] == 0)
        ogldTraceOutput();
    return context;
}

OGLD_EXPORT int glXGetConfig(Display *dpy, XVisualInfo *vis, int attrib, int *value)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXGetConfig);
    if (ogldGlxPassThrough())
        return real(dpy, vis, attrib, value);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXGetConfig);
    char bufName[OGLD_BUF_NAME], auxName[OGLD_BUF_NAME];
    if (ConfigHasValue(attrib) && value)
        ogldTraceEmptyBuffer1(1, GL_INT, c, bufName, auxName);
    else
        ogldNullName(bufName, auxName);
    const char *attribute = ogldEnumName(static_cast<unsigned int>(attrib), OGLDconfigAttributes);
    const char *name = c->calls[OGLD_ID_glXGetConfig].name;
    OGLD_FORMAT(c->callText, "%s(display, vi, %s, %s);", name, attribute, bufName);
    // The trace keeps the call as a comment (its value buffer is of no use
    // to the replay).
    c->callFlags |= OGLD_FLAG_EMPTY_SMALL | OGLD_FLAG_TRACE_TEXT;
    OGLD_FORMAT(c->traceText, "/* %s(display, vi, %s, %s); */", name, attribute, auxName);
    return Through<int>(0, [&] { return real(dpy, vis, attrib, value); });
}

OGLD_EXPORT Bool glXMakeCurrent(Display *dpy, GLXDrawable drawable, GLXContext ctx)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXMakeCurrent);
    lastMakeCurrentDisplay = dpy;
    if (ogldGlxPassThrough())
        return real(dpy, drawable, ctx);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXMakeCurrent);
    char drawableText[32], contextText[32];
    if (drawable)
        OGLD_FORMAT(drawableText, "%#lx", drawable);
    else
        OGLD_FORMAT(drawableText, "None");
    if (ctx)
        OGLD_FORMAT(contextText, "%#lx", Word(ctx));
    else
        OGLD_FORMAT(contextText, "NULL");
    const char *name = c->calls[OGLD_ID_glXMakeCurrent].name;
    OGLD_FORMAT(c->callText, "%s(display, %s, %s);", name, drawableText, contextText);
    c->callFlags |= OGLD_FLAG_EMPTY_SMALL;
    OGLD_FORMAT(c->traceText, "MakeCurrent(%s, %s); /* replaces %s */", drawableText, contextText, name);
    if (ogldCheckPreCall())
        return False;
    if (SlowMotion(c) && buffState == 1)
        FrontBufferOff(false);
    Bool result;
    {
        OgldReentrant guard;
        result = real(dpy, drawable, ctx);
    }
    if (!MadeCurrent(c, drawable, ctx, result)) {
        c->callFlags |= OGLD_FLAG_ERROR;
        OGLD_FORMAT(c->errorText, "Context error");
    }
    ogldInfoMakeCurrent(dpy, drawable, ctx, &c->resource);
    ogldCheckPostCall();
    if (c->traceOn == 1 && c->toggles[OGLD_TOG_TRACE] == 0)
        ogldTraceOutput();
    return result;
}

namespace {

// glXSwapBuffers' call and trace texts.
void SwapText(OgldContext *c, const void *args)
{
    GLXDrawable drawable;
    std::memcpy(&drawable, args, sizeof drawable);
    const char *name = c->calls[OGLD_ID_glXSwapBuffers].name;
    OGLD_FORMAT(c->callText, "%s(display, %#lx );", name, drawable);
    c->callFlags |= OGLD_FLAG_EMPTY_SMALL;
    // The replay knows the X window behind a GLX 1.3 one.
    OGLD_FORMAT(c->traceText, "%s(display, GetDrawable(%#lx) );", name, ogldGlxXDrawable(drawable));
}

// The length of its call text, "NAME(display, %#lx );".
size_t SwapTextLength(const OgldContext *c, GLXDrawable drawable)
{
    size_t digits = drawable == 0 ? 1 : 2 + static_cast<size_t>(64 - __builtin_clzl(drawable) + 3) / 4;
    return std::strlen(c->calls[OGLD_ID_glXSwapBuffers].name) + 10 + digits + 3;
}

}  // namespace

OGLD_EXPORT void glXSwapBuffers(Display *dpy, GLXDrawable drawable)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXSwapBuffers);
    if (ogldGlxPassThrough())
        return real(dpy, drawable);
    // A frame's end is no reason to form the frame's calls: while nothing
    // reads the text, the swap is kept unformed like the calls before it.
    OgldContext *c = ogldCallStart(OGLD_ID_glXSwapBuffers);
    if (ogldTextQuiet(c, OGLD_ID_glXSwapBuffers)) {
        ogldTextDefer(OGLD_ID_glXSwapBuffers, &SwapText, drawable, SwapTextLength(c, drawable));
    } else {
        ogldTextCatchUp();
        SwapText(c, &drawable);
    }
    if (ogldCheckPreCall())
        return;
    {
        OgldReentrant guard;
        if (buffState == 0)
            real(dpy, drawable);
        else
            OGLD_REAL(glFinish)();   // the drawing is already in the front buffer
    }
    // The frame boundary: the check hints only while analysis is on, and
    // always starts the next frame's counts afresh.
    ogldPerformCheckFrame();
    ogldFrameEnd();
    if (SlowMotion(c) && buffState == 0)
        FrontBufferOn();
    else if (!SlowMotion(c) && buffState == 1)
        FrontBufferOff(true);
    ogldCheckPostCall();
}

OGLD_EXPORT void glXUseXFont(Font font, int first, int count, int listBase)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXUseXFont);
    if (ogldGlxPassThrough())
        return real(font, first, count, listBase);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXUseXFont);
    OGLD_FORMAT(c->callText, "%s(%#lx, %d, %d, %d);", c->calls[OGLD_ID_glXUseXFont].name, font, first, count,
                listBase);
    c->callFlags |= OGLD_FLAG_EMPTY_SMALL;
    OGLD_FORMAT(c->traceText, "%s(%#lx, %d, %d, %d);/* replaces %s */", "UseXFont", font, first, count, listBase,
                c->callText);
    if (ogldCheckPreCall())
        return;
    {
        OgldReentrant guard;
        real(font, first, count, listBase);
    }
    ogldCheckPostCall();
    if (c->traceOn == 1) {
        ogldSetInfoValue(c, static_cast<int64_t>(font));
        char *fontName = GetFontName(lastMakeCurrentDisplay, font);
        OGLD_FORMAT(c->dataLarge, "%s", fontName ? fontName : "DEFAULT_FONT");
        if (fontName)
            XFree(fontName);
        ogldInfoUseXFont();
    }
}

}  // extern "C"

// ---------------------------------------------------------------------------
// The later GLX calls: argument texts and hooks.

void ogldGlxHandleText(char *out, size_t size, unsigned long word, const char *none)
{
    if (word == 0)
        ogldFormat(out, size, "%s", none);
    else
        ogldFormat(out, size, "%#lx", word);
}

namespace {
const char *GlxName(int value, const OgldEnum *table)
{
    for (const OgldEnum *e = table; e->value != OGLD_ENUM_END; ++e) {
        if (e->value == value)
            return e->name;
    }
    return nullptr;
}
}  // namespace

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
    c->callFlags |= OGLD_FLAG_SMALL_DATA | OGLD_FLAG_DATA_LARGE | OGLD_FLAG_DECL0;
    if (c->traceFormat == 1) {
        OGLD_FORMAT(c->declText[0], "int buf[]");
        ogldFormat(name, size, "buf");
    } else {
        long long number = static_cast<long long>(c->bufferNumber++);
        OGLD_FORMAT(c->declText[0], "int buf%lld[]", number);
        ogldFormat(name, size, "buf%lld", number);
    }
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
            value = GlxName(list[i + 1], OGLDvisualTypes);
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
    if (!MadeCurrent(block, a.draw, a.ctx, result)) {
        block->callFlags |= OGLD_FLAG_ERROR;
        OGLD_FORMAT(block->errorText, "Context error");
    }
    ogldInfoMakeCurrent(a.dpy, ogldGlxXDrawable(a.draw), a.ctx, &block->resource);
}

namespace {
// Written to the trace after the post-call check when the trace is open but
// the toggle that writes every call is off, as glXCreateContext does.
void TraceAnyway(OgldContext *block)
{
    if (block->traceOn == 1 && block->toggles[OGLD_TOG_TRACE] == 0)
        ogldTraceOutput();
}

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
// without one, its own values; failure and the
// direct-rendering hint as there.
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
    } else {
        block->callFlags |= OGLD_FLAG_ERROR;
        OGLD_FORMAT(block->errorText, "Context creation failed");
    }
    if (AnalysisOn(block) && !direct)
        ogldPerformAddHint("- Use a direct rendering context for faster performance.\n");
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
