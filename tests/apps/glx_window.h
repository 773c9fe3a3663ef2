/* A window with a current context, shared by the small test programs. */
#ifndef TEST_GLX_WINDOW_H
#define TEST_GLX_WINDOW_H

#include <GL/gl.h>
#include <GL/glx.h>
#include <stdio.h>
#include <stdlib.h>

/* Every resource here is released by test_window_close, which expects all of them to be valid. */
struct TestWindow {
    Display *dpy;
    XVisualInfo *vi;
    GLXContext ctx;
    Colormap cmap;
    Window win;
};

/* Open a w x h double-buffered RGBA window; make_current says whether to bind the context. */
static struct TestWindow test_window_open(int w, int h, int make_current)
{
    struct TestWindow t;
    /* Asks for RGBA, double buffering and a depth buffer of at least 16 bits, with no colour
       sizes. */
    int attribs[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 16, None};
    XSetWindowAttributes swa;
    t.dpy = XOpenDisplay(NULL);
    if (!t.dpy) {
        fprintf(stderr, "no display\n");
        exit(1);
    }
    t.vi = glXChooseVisual(t.dpy, DefaultScreen(t.dpy), attribs);
    if (!t.vi) {
        fprintf(stderr, "no visual\n");
        exit(1);
    }
    /* A direct context with no share list; its result is not checked. */
    t.ctx = glXCreateContext(t.dpy, t.vi, NULL, True);
    t.cmap = XCreateColormap(t.dpy, RootWindow(t.dpy, t.vi->screen), t.vi->visual, AllocNone);
    swa.colormap = t.cmap;
    swa.border_pixel = 0;
    /* The window is never mapped here; callers that need it visible call XMapWindow themselves. */
    t.win = XCreateWindow(t.dpy, RootWindow(t.dpy, t.vi->screen), 0, 0, w, h, 0, t.vi->depth, InputOutput,
                          t.vi->visual, CWBorderPixel | CWColormap, &swa);
    if (make_current)
        glXMakeCurrent(t.dpy, t.win, t.ctx);
    return t;
}

static void test_window_close(struct TestWindow *t)
{
    /* Unbinding first works whether or not open made the context current. */
    glXMakeCurrent(t->dpy, None, NULL);
    glXDestroyContext(t->dpy, t->ctx);
    XDestroyWindow(t->dpy, t->win);
    XFreeColormap(t->dpy, t->cmap);
    XFree(t->vi);
    XCloseDisplay(t->dpy);
}

#endif
