// The twenty GLX 1.2 wrappers.  Like the GL wrappers they pass the gate;
// beyond that they start the library, register contexts, drawables,
// pixmaps, visuals and fonts with the user interface, raise the
// initialisation level at make-current, and mark the frames.
#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

#include "ogld_lib.h"
#include "ogld_threads.h"

#define OGLD_EXPORT __attribute__((visibility("default")))

namespace {

Display *lastMakeCurrentDisplay = nullptr;
// Slow motion: 1 while drawing is redirected into the front buffer.
int buffState = 0;
GLint prevBuffer = GL_BACK;

// The re-entrancy test, then the lazy start of the library.  Answers
// whether the call must pass straight through.
bool GlxPassThrough()
{
    if (OGLDhints[OGLD_HINT_REENTRANT] != 0 || OGLDdetached)
        return true;
    if (OGLDinitLevel == 0) {
        ogldInit();
        OGLDinitLevel = 1;
    }
    return OGLDcontext == nullptr;
}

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

// The comment form of a call in the trace, from its call text: "/* ... */".
void CommentTrace(OgldContext *c)
{
    c->callFlags |= OGLD_FLAG_EMPTY_SMALL;
    OGLD_FORMAT(c->traceText, "/* %s */", c->callText);
}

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
    if (GlxPassThrough())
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
    if (GlxPassThrough())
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
    if (GlxPassThrough())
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

OGLD_EXPORT GLXPixmap glXCreateGLXPixmap(Display *dpy, XVisualInfo *vis, Pixmap pixmap)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXCreateGLXPixmap);
    if (GlxPassThrough())
        return real(dpy, vis, pixmap);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXCreateGLXPixmap);
    OGLD_FORMAT(c->callText, "%s(display, vi, %#lx);", c->calls[OGLD_ID_glXCreateGLXPixmap].name, pixmap);
    CommentTrace(c);
    if (ogldCheckPreCall())
        return 0;
    GLXPixmap glxPixmap;
    {
        OgldReentrant guard;
        glxPixmap = real(dpy, vis, pixmap);
    }
    ogldInfoCreateGLXPixmap(glxPixmap, dpy, vis, pixmap, &c->resource);
    ogldCheckPostCall();
    return glxPixmap;
}

OGLD_EXPORT void glXDestroyContext(Display *dpy, GLXContext ctx)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXDestroyContext);
    if (GlxPassThrough())
        return real(dpy, ctx);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXDestroyContext);
    OGLD_FORMAT(c->callText, "%s(display, %#lx);", c->calls[OGLD_ID_glXDestroyContext].name, Word(ctx));
    CommentTrace(c);
    if (ogldCheckPreCall())
        return;
    {
        OgldReentrant guard;
        real(dpy, ctx);
    }
    ogldInfoDestroyContext(dpy, ctx, &c->resource);
    ogldCheckPostCall();
}

OGLD_EXPORT void glXDestroyGLXPixmap(Display *dpy, GLXPixmap pix)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXDestroyGLXPixmap);
    if (GlxPassThrough())
        return real(dpy, pix);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXDestroyGLXPixmap);
    OGLD_FORMAT(c->callText, "%s(display, %#lx);", c->calls[OGLD_ID_glXDestroyGLXPixmap].name, pix);
    CommentTrace(c);
    if (ogldCheckPreCall())
        return;
    {
        OgldReentrant guard;
        real(dpy, pix);
    }
    ogldInfoDestroyGLXPixmap(dpy, pix, &c->resource);
    ogldCheckPostCall();
}

OGLD_EXPORT const char *glXGetClientString(Display *dpy, int name)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXGetClientString);
    if (GlxPassThrough())
        return real(dpy, name);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXGetClientString);
    OGLD_FORMAT(c->callText, "%s(display, %d);", c->calls[OGLD_ID_glXGetClientString].name, name);
    CommentTrace(c);
    return Through<const char *>(nullptr, [&] { return real(dpy, name); });
}

OGLD_EXPORT int glXGetConfig(Display *dpy, XVisualInfo *vis, int attrib, int *value)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXGetConfig);
    if (GlxPassThrough())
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

OGLD_EXPORT GLXContext glXGetCurrentContext(void)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXGetCurrentContext);
    if (GlxPassThrough())
        return real();
    OgldContext *c = ogldCallBegin(OGLD_ID_glXGetCurrentContext);
    OGLD_FORMAT(c->callText, "%s();", c->calls[OGLD_ID_glXGetCurrentContext].name);
    CommentTrace(c);
    return Through<GLXContext>(nullptr, [&] { return real(); });
}

OGLD_EXPORT GLXDrawable glXGetCurrentDrawable(void)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXGetCurrentDrawable);
    if (GlxPassThrough())
        return real();
    OgldContext *c = ogldCallBegin(OGLD_ID_glXGetCurrentDrawable);
    OGLD_FORMAT(c->callText, "%s();", c->calls[OGLD_ID_glXGetCurrentDrawable].name);
    CommentTrace(c);
    return Through<GLXDrawable>(0, [&] { return real(); });
}

OGLD_EXPORT Bool glXIsDirect(Display *dpy, GLXContext ctx)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXIsDirect);
    if (GlxPassThrough())
        return real(dpy, ctx);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXIsDirect);
    OGLD_FORMAT(c->callText, "%s(display, %#lx);", c->calls[OGLD_ID_glXIsDirect].name, Word(ctx));
    CommentTrace(c);
    return Through<Bool>(False, [&] { return real(dpy, ctx); });
}

OGLD_EXPORT Bool glXMakeCurrent(Display *dpy, GLXDrawable drawable, GLXContext ctx)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXMakeCurrent);
    lastMakeCurrentDisplay = dpy;
    if (GlxPassThrough())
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

OGLD_EXPORT Bool glXQueryExtension(Display *dpy, int *errorBase, int *eventBase)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXQueryExtension);
    if (GlxPassThrough())
        return real(dpy, errorBase, eventBase);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXQueryExtension);
    OGLD_FORMAT(c->callText, "%s(display, &errorBase, &eventBase);", c->calls[OGLD_ID_glXQueryExtension].name);
    CommentTrace(c);
    return Through<Bool>(False, [&] { return real(dpy, errorBase, eventBase); });
}

OGLD_EXPORT const char *glXQueryExtensionsString(Display *dpy, int screen)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXQueryExtensionsString);
    if (GlxPassThrough())
        return real(dpy, screen);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXQueryExtensionsString);
    OGLD_FORMAT(c->callText, "%s(display, %d);", c->calls[OGLD_ID_glXQueryExtensionsString].name, screen);
    CommentTrace(c);
    return Through<const char *>(nullptr, [&] { return real(dpy, screen); });
}

OGLD_EXPORT const char *glXQueryServerString(Display *dpy, int screen, int name)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXQueryServerString);
    if (GlxPassThrough())
        return real(dpy, screen, name);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXQueryServerString);
    OGLD_FORMAT(c->callText, "%s(display, %d, %d);", c->calls[OGLD_ID_glXQueryServerString].name, screen, name);
    CommentTrace(c);
    return Through<const char *>(nullptr, [&] { return real(dpy, screen, name); });
}

OGLD_EXPORT Bool glXQueryVersion(Display *dpy, int *major, int *minor)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXQueryVersion);
    if (GlxPassThrough())
        return real(dpy, major, minor);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXQueryVersion);
    OGLD_FORMAT(c->callText, "%s(display, &major, &minor);", c->calls[OGLD_ID_glXQueryVersion].name);
    CommentTrace(c);
    return Through<Bool>(False, [&] { return real(dpy, major, minor); });
}

OGLD_EXPORT void glXSwapBuffers(Display *dpy, GLXDrawable drawable)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXSwapBuffers);
    if (GlxPassThrough())
        return real(dpy, drawable);
    OgldContext *c = ogldCallBegin(OGLD_ID_glXSwapBuffers);
    const char *name = c->calls[OGLD_ID_glXSwapBuffers].name;
    OGLD_FORMAT(c->callText, "%s(display, %#lx );", name, drawable);
    c->callFlags |= OGLD_FLAG_EMPTY_SMALL;
    OGLD_FORMAT(c->traceText, "%s(display, GetDrawable(%#lx) );", name, drawable);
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
    if (GlxPassThrough())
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

OGLD_EXPORT void glXWaitGL(void)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXWaitGL);
    if (GlxPassThrough())
        return real();
    OgldContext *c = ogldCallBegin(OGLD_ID_glXWaitGL);
    OGLD_FORMAT(c->callText, "%s();", c->calls[OGLD_ID_glXWaitGL].name);
    CommentTrace(c);
    Through([&] { real(); });
}

OGLD_EXPORT void glXWaitX(void)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glXWaitX);
    if (GlxPassThrough())
        return real();
    OgldContext *c = ogldCallBegin(OGLD_ID_glXWaitX);
    OGLD_FORMAT(c->callText, "%s();", c->calls[OGLD_ID_glXWaitX].name);
    CommentTrace(c);
    Through([&] { real(); });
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

GLXDrawable XDrawable(GLXDrawable drawable)
{
    for (const GlxWindowRecord &w : glxWindows) {
        if (drawable != 0 && w.glxWindow == drawable)
            return w.window;
    }
    return drawable;
}
}  // namespace

OGLD_EXPORT GLXWindow glXCreateWindow(Display *dpy, GLXFBConfig config, Window win, const int *attribList)
{
    OgldThreadGate threads;
    using Real = GLXWindow (*)(Display *, GLXFBConfig, Window, const int *);
    static Real real = reinterpret_cast<Real>(ogldRealSymbol("glXCreateWindow"));
    if (!real)
        return 0;
    GLXWindow glxWindow;
    {
        OgldReentrant guard;
        glxWindow = real(dpy, config, win, attribList);
    }
    for (GlxWindowRecord &w : glxWindows) {
        if (glxWindow != 0 && w.glxWindow == 0) {
            w = {glxWindow, win};
            break;
        }
    }
    return glxWindow;
}

OGLD_EXPORT void glXDestroyWindow(Display *dpy, GLXWindow glxWindow)
{
    OgldThreadGate threads;
    using Real = void (*)(Display *, GLXWindow);
    static Real real = reinterpret_cast<Real>(ogldRealSymbol("glXDestroyWindow"));
    for (GlxWindowRecord &w : glxWindows) {
        if (glxWindow != 0 && w.glxWindow == glxWindow)
            w = {0, 0};
    }
    if (!real)
        return;
    OgldReentrant guard;
    real(dpy, glxWindow);
}

// GLX 1.3's make-current, as freeglut uses it.  It has no place in the
// call table yet, so it is not shown, counted or held; but the context it
// binds is known to the library as one bound by glXMakeCurrent (level,
// state defaults, slow motion, the make-current message), so that the GL
// calls that follow are followed.
OGLD_EXPORT Bool glXMakeContextCurrent(Display *dpy, GLXDrawable draw, GLXDrawable read, GLXContext ctx)
{
    OgldThreadGate threads;
    using Real = Bool (*)(Display *, GLXDrawable, GLXDrawable, GLXContext);
    static Real real = reinterpret_cast<Real>(ogldRealSymbol("glXMakeContextCurrent"));
    if (!real)
        return False;
    lastMakeCurrentDisplay = dpy;
    if (GlxPassThrough())
        return real(dpy, draw, read, ctx);
    OgldContext *c = OGLDcontext;
    if (SlowMotion(c) && buffState == 1)
        FrontBufferOff(false);
    Bool result;
    {
        OgldReentrant guard;
        result = real(dpy, draw, read, ctx);
    }
    MadeCurrent(c, draw, ctx, result);
    ogldInfoMakeCurrent(dpy, XDrawable(draw), ctx, &c->resource);
    return result;
}

// Contexts made from a GLX 1.3 configuration are registered with the user
// interface like those of glXCreateContext, with the configuration's visual.
// Like glXMakeContextCurrent these calls are not yet in the call table.
namespace {
void RegisterConfigContext(Display *dpy, GLXFBConfig config, GLXContext share, Bool direct, GLXContext ctx)
{
    if (!ctx || !config)
        return;
    XVisualInfo *visual;
    {
        OgldReentrant guard;
        using Real = XVisualInfo *(*)(Display *, GLXFBConfig);
        static Real real = reinterpret_cast<Real>(ogldRealSymbol("glXGetVisualFromFBConfig"));
        visual = real ? real(dpy, config) : nullptr;
    }
    // A configuration without a visual (pbuffers only) has no attributes to show.
    if (!visual)
        return;
    ogldInfoCreateContext(dpy, visual, share, direct, ctx, &OGLDcontext->resource);
    XFree(visual);
}
}  // namespace

OGLD_EXPORT GLXContext glXCreateNewContext(Display *dpy, GLXFBConfig config, int renderType, GLXContext share,
                                           Bool direct)
{
    OgldThreadGate threads;
    using Real = GLXContext (*)(Display *, GLXFBConfig, int, GLXContext, Bool);
    static Real real = reinterpret_cast<Real>(ogldRealSymbol("glXCreateNewContext"));
    if (!real)
        return nullptr;
    if (GlxPassThrough())
        return real(dpy, config, renderType, share, direct);
    GLXContext ctx;
    {
        OgldReentrant guard;
        ctx = real(dpy, config, renderType, share, direct);
    }
    RegisterConfigContext(dpy, config, share, direct, ctx);
    return ctx;
}

OGLD_EXPORT GLXContext glXCreateContextAttribsARB(Display *dpy, GLXFBConfig config, GLXContext share, Bool direct,
                                                  const int *attribList)
{
    OgldThreadGate threads;
    using Real = GLXContext (*)(Display *, GLXFBConfig, GLXContext, Bool, const int *);
    static Real real = reinterpret_cast<Real>(ogldRealProc("glXCreateContextAttribsARB"));
    if (!real)
        return nullptr;
    if (GlxPassThrough())
        return real(dpy, config, share, direct, attribList);
    GLXContext ctx;
    {
        OgldReentrant guard;
        ctx = real(dpy, config, share, direct, attribList);
    }
    RegisterConfigContext(dpy, config, share, direct, ctx);
    return ctx;
}

}  // extern "C"
