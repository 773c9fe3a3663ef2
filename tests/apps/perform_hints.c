/* Makes the calls that the performance analysis has advice for: alpha
 * planes asked for and never used, two clears in a frame, matrices that
 * have calls of their own, small polygons, and a slow glDrawPixels. */
#include "glx_window.h"

int main(void)
{
    /* Asking is enough to mark the alpha planes as wanted; the window is
     * then made with the usual visual (which names no colour sizes). */
    Display *dpy = XOpenDisplay(NULL);
    int alpha[] = {GLX_RGBA, GLX_RED_SIZE, 1, GLX_ALPHA_SIZE, 1, None};
    XVisualInfo *asked = dpy ? glXChooseVisual(dpy, DefaultScreen(dpy), alpha) : NULL;
    if (asked)
        XFree(asked);
    if (dpy)
        XCloseDisplay(dpy);
    struct TestWindow t = test_window_open(64, 48, 1);

    glClear(GL_COLOR_BUFFER_BIT);
    glClear(GL_DEPTH_BUFFER_BIT);
    glXSwapBuffers(t.dpy, t.win);
    glDisable(GL_DITHER);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glXSwapBuffers(t.dpy, t.win);

    static const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static const GLdouble scale[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    glLoadMatrixf(identity);
    glLoadMatrixd(scale);
    for (int n = 3; n <= 5; ++n) {
        glBegin(GL_POLYGON);
        for (int i = 0; i < n; ++i)
            glVertex2f((float)i, (float)(i * i));
        glEnd();
    }
    static GLfloat pixels[10 * 10 * 4];
    glEnable(GL_DEPTH_TEST);
    glDrawPixels(10, 10, GL_RGBA, GL_FLOAT, pixels);
    glFlush();
    test_window_close(&t);
    return 0;
}
