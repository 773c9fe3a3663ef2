/* Calls whose pointer arguments carry data: a matrix, a query into a
 * matrix-sized buffer, a small image under two unpack alignments, a short
 * vector and a null image. */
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
    int attribs[] = {GLX_RGBA, GLX_DOUBLEBUFFER, None};
    XVisualInfo *vi = glXChooseVisual(dpy, DefaultScreen(dpy), attribs);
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

    static const GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, -2, 0, 1};
    glLoadMatrixf(m);
    GLfloat back[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, back);

    GLubyte pixels[24];
    for (int i = 0; i < 24; i++)
        pixels[i] = (GLubyte) (i * 10);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glDrawPixels(3, 2, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(3, 2, GL_RGB, GL_UNSIGNED_BYTE, pixels);

    static const GLshort s[3] = {-1, 2, -300};
    glBegin(GL_POINTS);
    glVertex3sv(s);
    glEnd();

    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, NULL);

    glXSwapBuffers(dpy, win);
    glXMakeCurrent(dpy, None, NULL);
    glXDestroyContext(dpy, ctx);
    XDestroyWindow(dpy, win);
    XFreeColormap(dpy, swa.colormap);
    XFree(vi);
    XCloseDisplay(dpy);
    return 0;
}
