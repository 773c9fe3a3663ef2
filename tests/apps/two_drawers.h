/* Two threads at once, each with a window and a context of its own: the
 * frame of the thread test programs. */
#ifndef TEST_TWO_DRAWERS_H
#define TEST_TWO_DRAWERS_H

#include <X11/Xlib.h>
#include <pthread.h>

#include "glx_window.h"

struct Drawer {
    int index;
    int count;              /* frames to draw, or lists to define */
    GLenum error;           /* the thread's last glGetError */
    unsigned char pixel[3]; /* a pixel of its last frame */
};

/* Runs work in two threads, Xlib made safe for threads first, and prints
 * what each did ("thread N: COUNT WHAT, error 0x.., pixel R G B").  Answers
 * the program's exit status, 3, which the tests expect to be kept. */
static int two_drawers_run(int count, const char *what, void *(*work)(void *))
{
    struct Drawer drawers[2];
    pthread_t threads[2];
    int i;
    if (!XInitThreads()) {
        fprintf(stderr, "no Xlib threads\n");
        return 1;
    }
    for (i = 0; i < 2; ++i) {
        drawers[i].index = i;
        drawers[i].count = count;
        drawers[i].error = 0;
        if (pthread_create(&threads[i], NULL, work, &drawers[i]) != 0) {
            fprintf(stderr, "no thread\n");
            return 1;
        }
    }
    for (i = 0; i < 2; ++i)
        pthread_join(threads[i], NULL);
    for (i = 0; i < 2; ++i)
        printf("thread %d: %d %s, error 0x%x, pixel %d %d %d\n", i, count, what, drawers[i].error,
               drawers[i].pixel[0], drawers[i].pixel[1], drawers[i].pixel[2]);
    return 3;
}

#endif
