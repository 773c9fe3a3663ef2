/*
 * Test library, preloaded into a GL program: at every glXSwapBuffers it reads
 * the finished back buffer and writes it as a binary PPM to the file named by
 * KORU_TEST_FRAME, so that the file holds the last frame.  With
 * KORU_TEST_FRAME_SWAP=n only the n-th swap is written.  The comment line
 * "# swap n" of the file tells which swap it shows.  With
 * KORU_TEST_FRAME_SUMS=path every swap adds a line to that file: "swap n
 * window k WxH sum h state s", k the drawable's number in the order of
 * their first swap, h a checksum of the frame and s one of the bits of
 * floating-point state the program set (clear colour, matrices, current
 * colour, normal and texture coordinate, fog, point and line size), so that
 * two runs can be compared frame by frame, down to values too small to
 * change a pixel, without keeping every frame.
 *
 * The GL calls it makes are looked up in libGL itself, so that a debugger
 * preloaded beside it does not see them as the program's calls.
 */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

static int Swaps;

/* A function of libGL by name, or null with a message. */
static void *CaptureLookup(const char *name)
{
    static void *gl;
    if (!gl)
        gl = dlopen("libGL.so.1", RTLD_NOW);
    void *entry = gl ? dlsym(gl, name) : NULL;
    if (!entry)
        fprintf(stderr, "frame_capture: no %s in libGL.so.1\n", name);
    return entry;
}

/* Read the back buffer of the current context, rows bottom first, into a
 * new array (freed by the caller); null with a message when it cannot. */
static unsigned char *ReadFrame(int *widthOut, int *heightOut)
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
    getIntegerv(GL_READ_BUFFER, &oldBuffer);
    getIntegerv(GL_PACK_ALIGNMENT, &oldAlignment);
    readBuffer(GL_BACK);
    pixelStorei(GL_PACK_ALIGNMENT, 1);
    readPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    pixelStorei(GL_PACK_ALIGNMENT, oldAlignment);
    readBuffer((GLenum)oldBuffer);
    *widthOut = width;
    *heightOut = height;
    return pixels;
}

/* Write the back buffer of the current context to path, bottom row last;
 * the file appears whole (written aside, then renamed). */
static void CaptureFrame(const char *path, int swap)
{
    int width = 0, height = 0;
    unsigned char *pixels = ReadFrame(&width, &height);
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
    unsigned char *pixels = ReadFrame(&width, &height);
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
void glXSwapBuffers(Display *dpy, GLXDrawable drawable)
{
    static void (*real)(Display *, GLXDrawable);
    if (!real)
        real = (void (*)(Display *, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");

    Swaps++;
    const char *path = getenv("KORU_TEST_FRAME");
    const char *only = getenv("KORU_TEST_FRAME_SWAP");
    const char *sums = getenv("KORU_TEST_FRAME_SUMS");
    if (path && (!only || atoi(only) == Swaps))
        CaptureFrame(path, Swaps);
    if (sums && *sums)
        SumFrame(sums, Swaps, drawable);
    if (real)
        real(dpy, drawable);
}
