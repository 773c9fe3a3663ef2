/* Makes the calls that the performance analysis has advice for: alpha
 * planes asked for and never used, two clears in a frame, matrices that
 * have calls of their own, small polygons, and a slow glDrawPixels. */
#include <GL/gl.h>
#include <GL/glx.h>
#include <stdio.h>

int main(void)
{
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    int alpha[] = {GLX_RGBA, GLX_RED_SIZE, 1, GLX_ALPHA_SIZE, 1, GLX_DOUBLEBUFFER, None};
    int plain[] = {GLX_RGBA, GLX_RED_SIZE, 1, GLX_DOUBLEBUFFER, None};
    XVisualInfo *vi = glXChooseVisual(dpy, DefaultScreen(dpy), alpha);
    if (!vi)
        vi = glXChooseVisual(dpy, DefaultScreen(dpy), plain);
    if (!vi) {
        fprintf(stderr, "no visual\n");
        return 1;
    }
    GLXContext ctx = glXCreateContext(dpy, vi, NULL, True);
    XSetWindowAttributes swa;
    swa.colormap = XCreateColormap(dpy, RootWindow(dpy, vi->screen), vi->visual, AllocNone);
    swa.border_pixel = 0;
    Window win = XCreateWindow(dpy, RootWindow(dpy, vi->screen), 0, 0, 64, 48, 0, vi->depth, InputOutput,
                               vi->visual, CWBorderPixel | CWColormap, &swa);
    glXMakeCurrent(dpy, win, ctx);

    glClear(GL_COLOR_BUFFER_BIT);
    glClear(GL_DEPTH_BUFFER_BIT);
    glXSwapBuffers(dpy, win);
    glDisable(GL_DITHER);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glXSwapBuffers(dpy, win);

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

    glXMakeCurrent(dpy, None, NULL);
    glXDestroyContext(dpy, ctx);
    XDestroyWindow(dpy, win);
    XFreeColormap(dpy, swa.colormap);
    XFree(vi);
    XCloseDisplay(dpy);
    return 0;
}
