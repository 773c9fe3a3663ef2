/* Two windows with a context each; the first clears red and draws with
 * glRectf, the second clears blue and draws with glRecti, three frames
 * each, switching context at every frame.  The second window grows after
 * the first frame and moves after the second. */
#include "glx_window.h"

int main(void)
{
    struct TestWindow a = test_window_open(64, 48, 0);
    GLXContext second = glXCreateContext(a.dpy, a.vi, NULL, True);
    XSetWindowAttributes swa;
    Window other;
    int frame;
    swa.colormap = a.cmap;
    swa.border_pixel = 0;
    other = XCreateWindow(a.dpy, RootWindow(a.dpy, a.vi->screen), 70, 0, 32, 24, 0, a.vi->depth, InputOutput,
                          a.vi->visual, CWBorderPixel | CWColormap, &swa);
    XMapWindow(a.dpy, a.win);
    XMapWindow(a.dpy, other);
    for (frame = 0; frame < 3; ++frame) {
        glXMakeCurrent(a.dpy, a.win, a.ctx);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glRectf(-0.5f, -0.5f, 0.5f, 0.5f);
        glXSwapBuffers(a.dpy, a.win);
        glXMakeCurrent(a.dpy, other, second);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glRecti(0, 0, 1, 1);
        glXSwapBuffers(a.dpy, other);
        if (frame == 0)
            XResizeWindow(a.dpy, other, 40, 30);
        if (frame == 1)
            XMoveWindow(a.dpy, other, 80, 10);
        XSync(a.dpy, False);
    }
    glXMakeCurrent(a.dpy, None, NULL);
    glXDestroyContext(a.dpy, second);
    XDestroyWindow(a.dpy, other);
    test_window_close(&a);
    printf("two contexts done\n");
    return 0;
}
