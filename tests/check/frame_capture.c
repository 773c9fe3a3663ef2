/*
 * Test library, preloaded into a GL program: at every glXSwapBuffers it reads
 * the finished back buffer and writes it as a binary PPM to the file named by
 * KORU_TEST_FRAME, so that the file holds the last frame.  With
 * KORU_TEST_FRAME_SWAP=n only the n-th swap is written.  The comment line
 * "# swap n" of the file tells which swap it shows.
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

/* Read the back buffer of the current context and write it to path, bottom
 * row last; the file appears whole (written aside, then renamed). */
static void CaptureFrame(const char *path, int swap)
{
    void (*getIntegerv)(GLenum, GLint *) = (void (*)(GLenum, GLint *))CaptureLookup("glGetIntegerv");
    void (*readBuffer)(GLenum) = (void (*)(GLenum))CaptureLookup("glReadBuffer");
    void (*pixelStorei)(GLenum, GLint) = (void (*)(GLenum, GLint))CaptureLookup("glPixelStorei");
    void (*readPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void *) =
        (void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void *))CaptureLookup("glReadPixels");
    if (!getIntegerv || !readBuffer || !pixelStorei || !readPixels)
        return;

    GLint viewport[4] = {0, 0, 0, 0}, oldBuffer = GL_BACK, oldAlignment = 4;
    getIntegerv(GL_VIEWPORT, viewport);
    int width = viewport[2], height = viewport[3];
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        fprintf(stderr, "frame_capture: odd viewport %d x %d\n", width, height);
        return;
    }
    unsigned char *pixels = malloc((size_t)width * height * 3);
    if (!pixels)
        return;
    getIntegerv(GL_READ_BUFFER, &oldBuffer);
    getIntegerv(GL_PACK_ALIGNMENT, &oldAlignment);
    readBuffer(GL_BACK);
    pixelStorei(GL_PACK_ALIGNMENT, 1);
    readPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    pixelStorei(GL_PACK_ALIGNMENT, oldAlignment);
    readBuffer((GLenum)oldBuffer);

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

/* Capture the frame about to be shown, then swap. */
void glXSwapBuffers(Display *dpy, GLXDrawable drawable)
{
    static void (*real)(Display *, GLXDrawable);
    if (!real)
        real = (void (*)(Display *, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");

    Swaps++;
    const char *path = getenv("KORU_TEST_FRAME");
    const char *only = getenv("KORU_TEST_FRAME_SWAP");
    if (path && (!only || atoi(only) == Swaps))
        CaptureFrame(path, Swaps);
    if (real)
        real(dpy, drawable);
}
