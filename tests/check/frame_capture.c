/*
 * Test library, preloaded into a GL program: at every glXSwapBuffers it reads
 * the finished back buffer of the swapped drawable and writes it as a binary
 * PPM to the file named by KORU_TEST_FRAME, so that the file holds the last
 * frame.  With KORU_TEST_FRAME_SWAP=n only the n-th swap is written.  The
 * comment line "# swap n" of the file tells which swap it shows.  With
 * KORU_TEST_FRAME_SUMS=path every swap adds a line to that file: "swap n
 * window k WxH sum h state s", k the drawable's number in the order of
 * their first swap, h a checksum of the frame and s one of the bits of
 * floating-point state the program set (clear colour, matrices, current
 * colour, normal and texture coordinate, fog, point and line size), so that
 * two runs can be compared frame by frame, down to values too small to
 * change a pixel, without keeping every frame.
 *
 * The frame is read from the drawable the context draws into: a context
 * bound to separate draw and read drawables is bound to its draw drawable
 * alone for the read, and bound back.
 *
 * A program that opens libGL itself and finds glXSwapBuffers with dlsym on
 * that handle, or with glXGetProcAddress[ARB] (SDL does both), gets this
 * library's swap too.  Preloaded after the debugger's library, this one is
 * the "real" swap the debugger's wrapper calls; preloaded before it, it
 * passes every look-up it does not answer itself on to the next dlsym and
 * glXGetProcAddress, so that the debugger's wrappers are still found.
 *
 * The GL calls it makes are looked up in libGL itself with the C library's
 * dlsym, so that a debugger preloaded beside it does not see them as the
 * program's calls.
 */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef void *(*DlsymProc)(void *, const char *);
typedef __GLXextFuncPtr (*LookupProc)(const GLubyte *);
typedef void (*SwapProc)(Display *, GLXDrawable);

static DlsymProc SystemDlsym, NextDlsym;
static pthread_once_t DlsymOnce = PTHREAD_ONCE_INIT;

/* The C library's dlsym, for our own look-ups, and the next one in the
 * search order after us (the debugger's, when it is preloaded after us),
 * for the program's.  Both are asked from here, so RTLD_NEXT means the
 * objects after this library. */
static void FindDlsym(void)
{
    void *libc = dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (libc) {
        SystemDlsym = (DlsymProc)dlvsym(libc, "dlsym", "GLIBC_2.34");
        if (!SystemDlsym)
            SystemDlsym = (DlsymProc)dlvsym(libc, "dlsym", "GLIBC_2.2.5");
    }
    if (!SystemDlsym) {
        fprintf(stderr, "frame_capture: no dlsym in the C library\n");
        return;
    }
    NextDlsym = (DlsymProc)SystemDlsym(RTLD_NEXT, "dlsym");
    if (!NextDlsym)
        NextDlsym = SystemDlsym;
}

static void *Lookup(void *handle, const char *name)
{
    pthread_once(&DlsymOnce, FindDlsym);
    return SystemDlsym ? SystemDlsym(handle, name) : NULL;
}

/* libGL, opened by us (the program may have opened it privately or not at
 * all). */
static void *SystemGL(void)
{
    static void *gl;
    if (!gl)
        gl = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    return gl;
}

/* A function of libGL by name, or null with a message. */
static void *CaptureLookup(const char *name)
{
    void *gl = SystemGL();
    void *entry = gl ? Lookup(gl, name) : NULL;
    if (!entry)
        fprintf(stderr, "frame_capture: no %s in libGL.so.1\n", name);
    return entry;
}

/* The definition of name after this library in the search order (the
 * debugger's wrapper, or libGL's when the program linked it), else
 * libGL's own. */
static void *NextSymbol(const char *name)
{
    void *entry = Lookup(RTLD_NEXT, name);
    return entry ? entry : CaptureLookup(name);
}

static int Swaps;

/* Bind the current context to its draw drawable alone when it reads from
 * another one and draws into the swapped drawable, so that the frame is read
 * from where it was drawn.  Sets *readOut to the read drawable to bind back
 * (0: nothing to undo). */
static void BindDrawForRead(GLXDrawable swapped, GLXDrawable *drawOut, GLXDrawable *readOut)
{
    GLXContext (*currentContext)(void) = (GLXContext(*)(void))CaptureLookup("glXGetCurrentContext");
    GLXDrawable (*currentDrawable)(void) = (GLXDrawable(*)(void))CaptureLookup("glXGetCurrentDrawable");
    GLXDrawable (*currentRead)(void) = (GLXDrawable(*)(void))CaptureLookup("glXGetCurrentReadDrawable");
    Display *(*currentDisplay)(void) = (Display * (*)(void)) CaptureLookup("glXGetCurrentDisplay");
    Bool (*makeContextCurrent)(Display *, GLXDrawable, GLXDrawable, GLXContext) =
        (Bool(*)(Display *, GLXDrawable, GLXDrawable, GLXContext))CaptureLookup("glXMakeContextCurrent");
    *readOut = 0;
    if (!currentContext || !currentDrawable || !currentRead || !currentDisplay || !makeContextCurrent)
        return;
    GLXContext context = currentContext();
    GLXDrawable draw = currentDrawable(), read = currentRead();
    Display *dpy = currentDisplay();
    /* A swap of a drawable the context does not draw into leaves the
     * frame where the context's read drawable is. */
    if (!context || !dpy || draw != swapped || read == draw)
        return;
    if (!makeContextCurrent(dpy, draw, draw, context)) {
        fprintf(stderr, "frame_capture: cannot bind the draw drawable %#lx for reading\n", (unsigned long)draw);
        return;
    }
    *drawOut = draw;
    *readOut = read;
}

/* Undo BindDrawForRead. */
static void BindBack(GLXDrawable draw, GLXDrawable read)
{
    if (!read)
        return;
    GLXContext (*currentContext)(void) = (GLXContext(*)(void))CaptureLookup("glXGetCurrentContext");
    Display *(*currentDisplay)(void) = (Display * (*)(void)) CaptureLookup("glXGetCurrentDisplay");
    Bool (*makeContextCurrent)(Display *, GLXDrawable, GLXDrawable, GLXContext) =
        (Bool(*)(Display *, GLXDrawable, GLXDrawable, GLXContext))CaptureLookup("glXMakeContextCurrent");
    if (!makeContextCurrent(currentDisplay(), draw, read, currentContext()))
        fprintf(stderr, "frame_capture: cannot bind the read drawable %#lx again\n", (unsigned long)read);
}

/* Read the back buffer of the swapped drawable (through the current
 * context), the size of the viewport, rows bottom first, into a new array
 * (freed by the caller); null with a message when it cannot. */
static unsigned char *ReadFrame(GLXDrawable swapped, int *widthOut, int *heightOut)
{
    void (*getIntegerv)(GLenum, GLint *) = (void (*)(GLenum, GLint *))CaptureLookup("glGetIntegerv");
    void (*readBuffer)(GLenum) = (void (*)(GLenum))CaptureLookup("glReadBuffer");
    void (*pixelStorei)(GLenum, GLint) = (void (*)(GLenum, GLint))CaptureLookup("glPixelStorei");
    void (*readPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void *) =
        (void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void *))CaptureLookup("glReadPixels");
    if (!getIntegerv || !readBuffer || !pixelStorei || !readPixels)
        return NULL;

    GLint viewport[4] = {0, 0, 0, 0}, oldBuffer = GL_BACK, oldAlignment = 4;
    getIntegerv(GL_VIEWPORT, viewport);
    int width = viewport[2], height = viewport[3];
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        fprintf(stderr, "frame_capture: odd viewport %d x %d\n", width, height);
        return NULL;
    }
    unsigned char *pixels = malloc((size_t)width * height * 3);
    if (!pixels)
        return NULL;
    GLXDrawable draw = 0, read = 0;
    BindDrawForRead(swapped, &draw, &read);
    getIntegerv(GL_READ_BUFFER, &oldBuffer);
    getIntegerv(GL_PACK_ALIGNMENT, &oldAlignment);
    readBuffer(GL_BACK);
    pixelStorei(GL_PACK_ALIGNMENT, 1);
    readPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    pixelStorei(GL_PACK_ALIGNMENT, oldAlignment);
    readBuffer((GLenum)oldBuffer);
    BindBack(draw, read);
    *widthOut = width;
    *heightOut = height;
    return pixels;
}

/* Write the back buffer of the swapped drawable to path, bottom row last;
 * the file appears whole (written aside, then renamed). */
static void CaptureFrame(const char *path, int swap, GLXDrawable drawable)
{
    int width = 0, height = 0;
    unsigned char *pixels = ReadFrame(drawable, &width, &height);
    if (!pixels)
        return;
    char tmp[4096];
    snprintf(tmp, sizeof tmp, "%s.part", path);
    FILE *file = fopen(tmp, "wb");
    if (!file) {
        fprintf(stderr, "frame_capture: cannot write %s\n", tmp);
        free(pixels);
        return;
    }
    fprintf(file, "P6\n# swap %d\n%d %d\n255\n", swap, width, height);
    for (int row = height - 1; row >= 0; row--)
        fwrite(pixels + (size_t)row * width * 3, 3, (size_t)width, file);
    int failed = ferror(file);
    if (fclose(file) != 0 || failed || rename(tmp, path) != 0)
        fprintf(stderr, "frame_capture: cannot write %s\n", path);
    free(pixels);
}

/* The number of a drawable in the order of their first swap (from 1), the
 * same in a program and in its replay, whose XIDs differ. */
static int DrawableNumber(GLXDrawable drawable)
{
    static GLXDrawable seen[256];
    static int count;
    for (int i = 0; i < count; i++)
        if (seen[i] == drawable)
            return i + 1;
    if (count == (int)(sizeof seen / sizeof seen[0]))
        return 0;
    seen[count++] = drawable;
    return count;
}

/* Fold n bytes into a 64-bit FNV-1a checksum. */
static unsigned long long Fold(unsigned long long sum, const unsigned char *bytes, size_t n)
{
    for (size_t i = 0; i < n; i++)
        sum = (sum ^ bytes[i]) * 1099511628211ULL;
    return sum;
}

/* A checksum of the bits of the floating-point state a program sets with
 * its own numbers. */
static unsigned long long StateSum(void)
{
    static const GLenum names[] = {GL_COLOR_CLEAR_VALUE, GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX,
                                   GL_TEXTURE_MATRIX,    GL_CURRENT_COLOR,    GL_CURRENT_NORMAL,
                                   GL_CURRENT_TEXTURE_COORDS, GL_FOG_COLOR,   GL_FOG_DENSITY,
                                   GL_POINT_SIZE,        GL_LINE_WIDTH,       GL_DEPTH_CLEAR_VALUE};
    void (*getFloatv)(GLenum, GLfloat *) = (void (*)(GLenum, GLfloat *))CaptureLookup("glGetFloatv");
    unsigned long long sum = 14695981039346656037ULL;
    if (!getFloatv)
        return 0;
    for (size_t i = 0; i < sizeof names / sizeof names[0]; i++) {
        GLfloat values[16] = {0};
        getFloatv(names[i], values);
        sum = Fold(sum, (const unsigned char *)values, sizeof values);
    }
    return sum;
}

/* Append the line of this swap's frame to the file at path: its drawable,
 * its size, a checksum of its pixels and one of the state. */
static void SumFrame(const char *path, int swap, GLXDrawable drawable)
{
    int width = 0, height = 0;
    unsigned char *pixels = ReadFrame(drawable, &width, &height);
    unsigned long long sum = 14695981039346656037ULL;
    if (pixels) {
        sum = Fold(sum, pixels, (size_t)width * height * 3);
        free(pixels);
    }
    unsigned long long state = StateSum();
    FILE *file = fopen(path, "a");
    if (!file) {
        fprintf(stderr, "frame_capture: cannot write %s\n", path);
        return;
    }
    fprintf(file, "swap %d window %d %dx%d sum %016llx state %016llx\n", swap, DrawableNumber(drawable), width,
            height, sum, state);
    if (fclose(file) != 0)
        fprintf(stderr, "frame_capture: cannot write %s\n", path);
}

/* Capture the frame about to be shown, then swap. */
static void CaptureSwap(Display *dpy, GLXDrawable drawable)
{
    static SwapProc real;
    if (!real)
        real = (SwapProc)NextSymbol("glXSwapBuffers");

    Swaps++;
    const char *path = getenv("KORU_TEST_FRAME");
    const char *only = getenv("KORU_TEST_FRAME_SWAP");
    const char *sums = getenv("KORU_TEST_FRAME_SUMS");
    if (path && (!only || atoi(only) == Swaps))
        CaptureFrame(path, Swaps, drawable);
    if (sums && *sums)
        SumFrame(sums, Swaps, drawable);
    if (real)
        real(dpy, drawable);
}

void glXSwapBuffers(Display *dpy, GLXDrawable drawable)
{
    CaptureSwap(dpy, drawable);
}

/* The look-ups answer glXSwapBuffers with our swap, the look-ups
 * themselves with ours, and everything else as the next look-up does.  The
 * next one is asked every time, so that a debugger after us sees every
 * look-up the program makes. */
static void *OwnEntry(const char *name);

static __GLXextFuncPtr ProcAddress(const GLubyte *procName, const char *lookupName)
{
    LookupProc real = (LookupProc)NextSymbol(lookupName);
    __GLXextFuncPtr entry = real ? real(procName) : NULL;
    void *own = procName ? OwnEntry((const char *)procName) : NULL;
    return own ? (__GLXextFuncPtr)own : entry;
}

__GLXextFuncPtr glXGetProcAddressARB(const GLubyte *procName)
{
    return ProcAddress(procName, "glXGetProcAddressARB");
}

__GLXextFuncPtr glXGetProcAddress(const GLubyte *procName)
{
    return ProcAddress(procName, "glXGetProcAddress");
}

static __GLXextFuncPtr OwnLookupARB(const GLubyte *procName)
{
    return ProcAddress(procName, "glXGetProcAddressARB");
}

static __GLXextFuncPtr OwnLookup(const GLubyte *procName)
{
    return ProcAddress(procName, "glXGetProcAddress");
}

static void *OwnEntry(const char *name)
{
    if (strcmp(name, "glXSwapBuffers") == 0)
        return (void *)CaptureSwap;
    if (strcmp(name, "glXGetProcAddressARB") == 0)
        return (void *)OwnLookupARB;
    if (strcmp(name, "glXGetProcAddress") == 0)
        return (void *)OwnLookup;
    return NULL;
}

/* Whether a dlopen handle is libGL's (or libGLX's, which has the GLX calls
 * too). */
static int GlLibrary(void *handle)
{
    struct link_map *map = NULL;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return 0;
    const char *base = strrchr(map->l_name, '/');
    base = base ? base + 1 : map->l_name;
    return strncmp(base, "libGL.so", 8) == 0 || strncmp(base, "libGLX.so", 9) == 0;
}

/* The program's look-ups on libGL's handle find our entries; every other
 * one goes on to the next dlsym by a tail call, so that it sees the
 * program's return address (RTLD_NEXT and RTLD_DEFAULT depend on who
 * asks). */
__attribute__((optimize("optimize-sibling-calls"))) void *dlsym(void *handle, const char *name)
{
    pthread_once(&DlsymOnce, FindDlsym);
    if (handle != RTLD_DEFAULT && handle != RTLD_NEXT && name[0] == 'g' && name[1] == 'l' &&
        GlLibrary(handle)) {
        void *own = OwnEntry(name);
        if (own)
            return own;
    }
    if (!NextDlsym)
        return NULL;
    return NextDlsym(handle, name);
}
