/* Two threads, each with its own display connection, window and context,
 * define L display lists each at the same time (default 40): thread 0
 * lists 1 to L of red points, thread 1 lists 101 to 100+L of blue ones,
 * each list 16 points at its own place.  Then each thread draws its lists
 * and swaps.  At the end the main thread prints each thread's last
 * glGetError and the pixel at the middle of its window. */

#include "two_drawers.h"

static void *Define(void *arg)
{
    struct Drawer *d = arg;
    struct TestWindow t = test_window_open(32, 32, 1);
    GLuint base = d->index == 0 ? 1 : 101;
    int i, k;
    XMapWindow(t.dpy, t.win);
    for (i = 0; i < d->count; ++i) {
        glNewList(base + i, GL_COMPILE);
        if (d->index == 0)
            glColor3f(1.0f, 0.0f, 0.0f);
        else
            glColor3f(0.0f, 0.0f, 1.0f);
        glBegin(GL_POINTS);
        for (k = 0; k < 16; ++k)
            glVertex2f(-1.0f + 0.05f * k, -1.0f + 0.04f * i);
        glEnd();
        glEndList();
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glPointSize(4.0f);
    for (i = 0; i < d->count; ++i)
        glCallList(base + i);
    glReadPixels(1, 1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, d->pixel);
    glXSwapBuffers(t.dpy, t.win);
    d->error = glGetError();
    test_window_close(&t);
    return NULL;
}

int main(int argc, char **argv)
{
    return two_drawers_run(argc > 1 ? atoi(argv[1]) : 40, "lists", Define);
}
