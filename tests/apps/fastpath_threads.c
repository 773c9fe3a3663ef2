/* Two threads, each with its own display connection, window and context,
 * draw N frames at once (default 100).  The "fast" thread sends its
 * vertices and colours through the immediate-mode fast path (the table at
 * koruOglCurPrimTablePtr, read afresh at every call), 64 points a frame;
 * the other makes long real calls (a clear, a read of its whole window, a
 * finish and a swap).  At the end the main thread prints each thread's
 * frames, last glGetError and the pixel at the middle of its window. */

#include "two_drawers.h"
#include "koru_prim.h"

#define POINTS 64

static KoruPrimProc Slot(int index)
{
    KoruPrimProc *table = (KoruPrimProc *)koruOglCurPrimTablePtr;
    return table ? table[index] : NULL;
}

static void FastFrame(void)
{
    int i;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_POINTS);
    for (i = 0; i < POINTS; ++i) {
        KoruPrimProc color = Slot(KORU_SLOT_glColor3f), vertex = Slot(KORU_SLOT_glVertex3f);
        float x = -1.0f + (i % 8) * 0.25f + 0.125f, y = -1.0f + (i / 8) * 0.25f + 0.125f;
        if (color)
            ((KoruPrimFn_glColor3f)color)(koruOglCurrentContext, 1.0f, 1.0f, 0.0f);
        else
            glColor3f(1.0f, 1.0f, 0.0f);
        if (vertex)
            ((KoruPrimFn_glVertex3f)vertex)(koruOglCurrentContext, x, y, 0.0f);
        else
            glVertex3f(x, y, 0.0f);
    }
    glEnd();
}

static void *Draw(void *arg)
{
    struct Drawer *d = arg;
    struct TestWindow t = test_window_open(32, 32, 1);
    static unsigned char whole[32 * 32 * 4];
    int frame;
    XMapWindow(t.dpy, t.win);
    for (frame = 0; frame < d->count; ++frame) {
        if (d->index == 0) {
            FastFrame();
        } else {
            glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glReadPixels(0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, whole);
            glFinish();
        }
        if (frame == d->count - 1)
            glReadPixels(4, 4, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, d->pixel);
        glXSwapBuffers(t.dpy, t.win);
    }
    d->error = glGetError();
    test_window_close(&t);
    return NULL;
}

int main(int argc, char **argv)
{
    return two_drawers_run(argc > 1 ? atoi(argv[1]) : 100, "frames", Draw);
}
