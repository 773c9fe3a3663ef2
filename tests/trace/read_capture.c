/*
 * Test library, preloaded into a GL program or its replay: every
 * glReadPixels of unsigned bytes adds a line to the file named by
 * KORU_TEST_READS, "read n WxH format f sum h", n the read's number and h a
 * checksum of the bytes the call wrote, so that what a program reads back
 * from a drawable no swap shows (a pbuffer) can be compared with what its
 * replay reads.
 */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

static int Reads;

/* The components of a pixel of the format, 0 for one this library does
 * not sum. */
static int Components(GLenum format)
{
    switch (format) {
    case GL_RGBA: return 4;
    case GL_RGB: return 3;
    case GL_LUMINANCE_ALPHA: return 2;
    case GL_RED: case GL_GREEN: case GL_BLUE: case GL_ALPHA: case GL_LUMINANCE: return 1;
    default: return 0;
    }
}

void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid *pixels)
{
    static void (*real)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, GLvoid *);
    static void (*getIntegerv)(GLenum, GLint *);
    if (!real) {
        real = (void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, GLvoid *))dlsym(RTLD_NEXT, "glReadPixels");
        getIntegerv = (void (*)(GLenum, GLint *))dlsym(RTLD_NEXT, "glGetIntegerv");
    }
    if (!real)
        return;
    real(x, y, width, height, format, type, pixels);
    const char *file = getenv("KORU_TEST_READS");
    if (!file || !*file)
        return;
    FILE *out = fopen(file, "a");
    if (!out)
        return;
    ++Reads;
    int components = Components(format);
    if (type != GL_UNSIGNED_BYTE || components == 0 || width <= 0 || height <= 0 || !pixels || !getIntegerv) {
        fprintf(out, "read %d %dx%d format %#x type %#x not summed\n", Reads, (int)width, (int)height, format, type);
        fclose(out);
        return;
    }
    /* The rows as the pack settings lay them out. */
    GLint alignment = 4, rowLength = 0, skipRows = 0, skipPixels = 0;
    getIntegerv(GL_PACK_ALIGNMENT, &alignment);
    getIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    getIntegerv(GL_PACK_SKIP_ROWS, &skipRows);
    getIntegerv(GL_PACK_SKIP_PIXELS, &skipPixels);
    if (alignment < 1)
        alignment = 1;
    size_t row = (size_t)(rowLength > 0 ? rowLength : width) * (size_t)components;
    row = (row + (size_t)alignment - 1) / (size_t)alignment * (size_t)alignment;
    const unsigned char *bytes = (const unsigned char *)pixels + (size_t)skipRows * row +
                                 (size_t)skipPixels * (size_t)components;
    unsigned long sum = 0;
    for (GLsizei r = 0; r < height; ++r)
        for (size_t i = 0; i < (size_t)width * (size_t)components; ++i)
            sum = sum * 31 + bytes[(size_t)r * row + i];
    fprintf(out, "read %d %dx%d format %#x sum %lx\n", Reads, (int)width, (int)height, format, sum);
    fclose(out);
}
