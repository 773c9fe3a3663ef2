/* Two threads, each with its own display connection, window and context,
 * draw N frames at once (default 200): a clear, a triangle and a swap per
 * frame.  The main thread makes no GL call; after both have ended it prints
 * each thread's last glGetError and the pixel at the middle of its window,
 * so that the output says whether the drawing went as it does alone. */

#include "two_drawers.h"

static void *Draw(void *arg)
{
    struct Drawer *d = arg;
    struct TestWindow t = test_window_open(32, 32, 1);
    int frame;
    XMapWindow(t.dpy, t.win);
    for (frame = 0; frame < d->count; ++frame) {
        if (d->index == 0)
            glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        else
            glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(0.0f, 1.0f, 0.0f);
        glBegin(GL_TRIANGLES);
        glVertex2f(-1.0f, -1.0f);
        glVertex2f(1.0f, -1.0f);
        glVertex2f(d->index == 0 ? -1.0f : 1.0f, 1.0f);
        glEnd();
        if (frame == d->count - 1)
            glReadPixels(2, 20, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, d->pixel);
        glXSwapBuffers(t.dpy, t.win);
    }
    d->error = glGetError();
    test_window_close(&t);
    return NULL;
}

int main(int argc, char **argv)
{
    return two_drawers_run(argc > 1 ? atoi(argv[1]) : 200, "frames", Draw);
}
