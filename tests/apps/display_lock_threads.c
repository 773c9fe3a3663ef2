/* Two threads draw N frames (default 200) into two windows of one display
 * connection, as a program using Xlib's threads does: the "locking" thread
 * holds XLockDisplay around each of its frames (its GL calls and its swap),
 * the other draws and swaps without it (it binds its context under the
 * lock), so its swaps (and the GL calls that
 * follow them) wait for the display while the first thread holds it.  The
 * main thread makes no GL call; at the end it prints each thread's frames,
 * last glGetError and the pixel at the middle of its window. */
#include <X11/Xlib.h>
#include <pthread.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <stdio.h>
#include <stdlib.h>

struct Drawer {
    int index;
    int frames;
    int done;
    Display *dpy;
    Window win;
    GLXContext ctx;
    GLenum error;
    unsigned char pixel[3];
};

static void Frame(struct Drawer *d, int frame)
{
    glClearColor(d->index == 0 ? 1.0f : 0.0f, 0.0f, d->index == 0 ? 0.0f : 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_TRIANGLES);
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(1.0f, -1.0f);
    glVertex2f(d->index == 0 ? -1.0f : 1.0f, 1.0f);
    glEnd();
    if (frame == d->frames - 1)
        glReadPixels(20, 4, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, d->pixel);
    glXSwapBuffers(d->dpy, d->win);
}

static void *Draw(void *arg)
{
    struct Drawer *d = arg;
    int locking = d->index == 0;
    int frame;
    /* Both bind under the display lock: glvnd's own lock around a
     * make-current, taken while the display is wanted, could otherwise
     * deadlock with the other thread's lock of the display, debugger or not. */
    XLockDisplay(d->dpy);
    glXMakeCurrent(d->dpy, d->win, d->ctx);
    XUnlockDisplay(d->dpy);
    for (frame = 0; frame < d->frames; ++frame) {
        if (locking)
            XLockDisplay(d->dpy);
        Frame(d, frame);
        if (locking)
            XUnlockDisplay(d->dpy);
        d->done = frame + 1;
    }
    d->error = glGetError();
    XLockDisplay(d->dpy);
    glXMakeCurrent(d->dpy, None, NULL);
    XUnlockDisplay(d->dpy);
    return NULL;
}

int main(int argc, char **argv)
{
    int attribs[] = {GLX_RGBA, GLX_DOUBLEBUFFER, None};
    struct Drawer drawers[2];
    pthread_t threads[2];
    int frames = argc > 1 ? atoi(argv[1]) : 200;
    Display *dpy;
    XVisualInfo *vi;
    XSetWindowAttributes swa;
    Colormap cmap;
    int i;
    if (!XInitThreads()) {
        fprintf(stderr, "no Xlib threads\n");
        return 1;
    }
    dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    vi = glXChooseVisual(dpy, DefaultScreen(dpy), attribs);
    if (!vi) {
        fprintf(stderr, "no visual\n");
        return 1;
    }
    cmap = XCreateColormap(dpy, RootWindow(dpy, vi->screen), vi->visual, AllocNone);
    swa.colormap = cmap;
    swa.border_pixel = 0;
    for (i = 0; i < 2; ++i) {
        drawers[i].index = i;
        drawers[i].frames = frames;
        drawers[i].done = 0;
        drawers[i].dpy = dpy;
        drawers[i].error = 0;
        drawers[i].win = XCreateWindow(dpy, RootWindow(dpy, vi->screen), 40 * i, 0, 32, 32, 0, vi->depth,
                                       InputOutput, vi->visual, CWBorderPixel | CWColormap, &swa);
        XMapWindow(dpy, drawers[i].win);
        drawers[i].ctx = glXCreateContext(dpy, vi, NULL, True);
    }
    XSync(dpy, False);
    for (i = 0; i < 2; ++i) {
        if (pthread_create(&threads[i], NULL, Draw, &drawers[i]) != 0) {
            fprintf(stderr, "no thread\n");
            return 1;
        }
    }
    for (i = 0; i < 2; ++i)
        pthread_join(threads[i], NULL);
    for (i = 0; i < 2; ++i) {
        printf("thread %d: %d frames, error 0x%x, pixel %d %d %d\n", i, drawers[i].done, drawers[i].error,
               drawers[i].pixel[0], drawers[i].pixel[1], drawers[i].pixel[2]);
        glXDestroyContext(dpy, drawers[i].ctx);
        XDestroyWindow(dpy, drawers[i].win);
    }
    XFreeColormap(dpy, cmap);
    XFree(vi);
    XCloseDisplay(dpy);
    return 3;
}
