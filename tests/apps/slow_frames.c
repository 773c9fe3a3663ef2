/* Draws FRAMES frames (default 3) into a mapped window, each of 50 small
 * quads in immediate mode, one glBegin/glEnd each, in rows from the bottom
 * up; prints how long each frame took, from its glClear to after its swap,
 * in microseconds: "frame N US". */
#include <GL/gl.h>
#include <GL/glx.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

/* Microseconds on the monotonic clock: 2 s and 345678901 ns give 2345678; only differences of two
   readings are printed. */
static long long now_us(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

/* Predicate for XIfEvent: true only for a MapNotify on the window that win points to. */
static Bool is_mapped(Display *dpy, XEvent *e, XPointer win)
{
    (void)dpy;
    return e->type == MapNotify && e->xmap.window == *(Window *)win;
}

int main(int argc, char **argv)
{
    /* atoi of a non-number gives 0, and 0 or a negative count draws no frames. */
    int frames = argc > 1 ? atoi(argv[1]) : 3;
    int attribs[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE, 1, None};
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    XVisualInfo *vi = glXChooseVisual(dpy, DefaultScreen(dpy), attribs);
    if (!vi) {
        fprintf(stderr, "no visual\n");
        return 1;
    }
    GLXContext ctx = glXCreateContext(dpy, vi, NULL, True);
    XSetWindowAttributes swa;
    swa.colormap = XCreateColormap(dpy, RootWindow(dpy, vi->screen), vi->visual, AllocNone);
    swa.border_pixel = 0;
    swa.event_mask = StructureNotifyMask;
    Window win = XCreateWindow(dpy, RootWindow(dpy, vi->screen), 0, 0, 200, 200, 0, vi->depth, InputOutput,
                               vi->visual, CWBorderPixel | CWColormap | CWEventMask, &swa);
    XStoreName(dpy, win, "slow_frames");
    XMapWindow(dpy, win);
    XEvent event;
    XIfEvent(dpy, &event, is_mapped, (XPointer)&win);
    glXMakeCurrent(dpy, win, ctx);
    glViewport(0, 0, 200, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    /* One unit per quad cell: 10 columns by 5 rows, each cell 20 x 40 pixels of the 200 x 200
       window. */
    glOrtho(0, 10, 0, 5, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0, 0, 0, 1);
    for (int f = 1; f <= frames; ++f) {
        long long start = now_us();
        glClear(GL_COLOR_BUFFER_BIT);
        for (int q = 0; q < 50; ++q) {
            /* q = 23 gives column 3, row 2: the quad spans 3.1 to 3.9 by 2.1 to 2.9, coloured (1,
               0.6, 0.3). */
            float x = (float)(q % 10), y = (float)(q / 10);
            glColor3f(1.0f, 1.0f - y / 5.0f, x / 10.0f);
            glBegin(GL_QUADS);
            glVertex2f(x + 0.1f, y + 0.1f);
            glVertex2f(x + 0.9f, y + 0.1f);
            glVertex2f(x + 0.9f, y + 0.9f);
            glVertex2f(x + 0.1f, y + 0.9f);
            glEnd();
        }
        /* The swap falls inside the timed span, so the printed figure covers the clear, the quads
           and the swap. */
        glXSwapBuffers(dpy, win);
        printf("frame %d %lld\n", f, now_us() - start);
        /* Flushed at once, so a reader on a pipe sees each frame's line as soon as it is printed. */
        fflush(stdout);
    }
    glXMakeCurrent(dpy, None, NULL);
    glXDestroyContext(dpy, ctx);
    XDestroyWindow(dpy, win);
    XCloseDisplay(dpy);
    return 0;
}
