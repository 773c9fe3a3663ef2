/* Two threads, each with its own display connection, window and context,
 * draw N frames at once (default 200): a clear, a triangle and a swap per
 * frame.  The main thread makes no GL call; after both have ended it prints
 * each thread's last glGetError and the pixel at the middle of its window,
 * so that the output says whether the drawing went as it does alone. */
#include <X11/Xlib.h>
#include <pthread.h>

#include "glx_window.h"

struct Drawer {
    int index;
    int frames;
    GLenum error;
    unsigned char pixel[3];
};

static void *Draw(void *arg)
{
    struct Drawer *d = arg;
    struct TestWindow t = test_window_open(32, 32, 1);
    int frame;
    XMapWindow(t.dpy, t.win);
    for (frame = 0; frame < d->frames; ++frame) {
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
        if (frame == d->frames - 1)
            glReadPixels(2, 20, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, d->pixel);
        glXSwapBuffers(t.dpy, t.win);
    }
    d->error = glGetError();
    test_window_close(&t);
    return NULL;
}

int main(int argc, char **argv)
{
    struct Drawer drawers[2];
    pthread_t threads[2];
    int frames = argc > 1 ? atoi(argv[1]) : 200;
    int i;
    if (!XInitThreads()) {
        fprintf(stderr, "no Xlib threads\n");
        return 1;
    }
    for (i = 0; i < 2; ++i) {
        drawers[i].index = i;
        drawers[i].frames = frames;
        drawers[i].error = 0;
        if (pthread_create(&threads[i], NULL, Draw, &drawers[i]) != 0) {
            fprintf(stderr, "no thread\n");
            return 1;
        }
    }
    for (i = 0; i < 2; ++i)
        pthread_join(threads[i], NULL);
    for (i = 0; i < 2; ++i)
        printf("thread %d: %d frames, error 0x%x, pixel %d %d %d\n", i, frames, drawers[i].error,
               drawers[i].pixel[0], drawers[i].pixel[1], drawers[i].pixel[2]);
    return 3;
}
