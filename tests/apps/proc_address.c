/* Draws three frames with GL 1.1 calls made only through pointers from
 * glXGetProcAddress and glXGetProcAddressARB. */
#define _GNU_SOURCE
#include <dlfcn.h>

#include "glx_window.h"

typedef void (*ClearColorProc)(GLfloat, GLfloat, GLfloat, GLfloat);
typedef void (*ClearProc)(GLbitfield);
typedef void (*BeginProc)(GLenum);
typedef void (*Vertex2fProc)(GLfloat, GLfloat);
typedef void (*EndProc)(void);
typedef void (*FlushProc)(void);

int main(void)
{
    struct TestWindow t = test_window_open(32, 32, 1);
    ClearColorProc clearColor = (ClearColorProc)glXGetProcAddress((const GLubyte *)"glClearColor");
    ClearProc clear = (ClearProc)glXGetProcAddressARB((const GLubyte *)"glClear");
    BeginProc begin = (BeginProc)glXGetProcAddress((const GLubyte *)"glBegin");
    Vertex2fProc vertex = (Vertex2fProc)glXGetProcAddressARB((const GLubyte *)"glVertex2f");
    EndProc end = (EndProc)glXGetProcAddress((const GLubyte *)"glEnd");
    FlushProc flush = (FlushProc)glXGetProcAddress((const GLubyte *)"glFlush");
    if (!clearColor || !clear || !begin || !vertex || !end || !flush) {
        fprintf(stderr, "missing entry point\n");
        return 1;
    }
    /* A look-up of the next object's symbol is answered for this program,
     * whoever else stands between it and the system's dlsym. */
    if (dlsym(RTLD_NEXT, "glClear") != dlsym(RTLD_DEFAULT, "glClear")) {
        fprintf(stderr, "RTLD_NEXT answered for someone else\n");
        return 1;
    }
    for (int frame = 0; frame < 3; ++frame) {
        clearColor(0.0f, 0.25f * frame, 1.0f, 1.0f);
        clear(GL_COLOR_BUFFER_BIT);
        begin(GL_TRIANGLES);
        vertex(-1.0f, -1.0f);
        vertex(1.0f, -1.0f);
        vertex(0.0f, 1.0f);
        end();
        flush();
        glXSwapBuffers(t.dpy, t.win);
    }
    printf("frames drawn\n");
    test_window_close(&t);
    return 0;
}
