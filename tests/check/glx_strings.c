/*
 * Test helper: prints what the display's GL says of itself, one item a line:
 * vendor, version, renderer, and "direct" or "indirect", for a context on
 * the visual torus_check asks for.  Exits with 1 when it cannot tell.
 */
#include <GL/gl.h>
#include <GL/glx.h>
#include <stdio.h>

int main(void)
{
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 24, GLX_RED_SIZE, 1,
                        GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE, 1, None};
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "glx_strings: no display\n");
        return 1;
    }
    XVisualInfo *vi = glXChooseVisual(dpy, DefaultScreen(dpy), attributes);
    GLXContext cx = vi ? glXCreateContext(dpy, vi, NULL, True) : NULL;
    if (!cx) {
        fprintf(stderr, "glx_strings: no GLX context\n");
        return 1;
    }
    XSetWindowAttributes swa;
    swa.colormap = XCreateColormap(dpy, RootWindow(dpy, vi->screen), vi->visual, AllocNone);
    swa.border_pixel = 0;
    Window win = XCreateWindow(dpy, RootWindow(dpy, vi->screen), 0, 0, 16, 16, 0, vi->depth, InputOutput,
                               vi->visual, CWBorderPixel | CWColormap, &swa);
    if (!glXMakeCurrent(dpy, win, cx)) {
        fprintf(stderr, "glx_strings: cannot make the context current\n");
        return 1;
    }
    const GLubyte *vendor = glGetString(GL_VENDOR);
    const GLubyte *version = glGetString(GL_VERSION);
    const GLubyte *renderer = glGetString(GL_RENDERER);
    if (!vendor || !version || !renderer) {
        fprintf(stderr, "glx_strings: no strings\n");
        return 1;
    }
    printf("%s\n%s\n%s\n%s\n", vendor, version, renderer, glXIsDirect(dpy, cx) ? "direct" : "indirect");
    glXMakeCurrent(dpy, None, NULL);
    glXDestroyContext(dpy, cx);
    XDestroyWindow(dpy, win);
    XFreeColormap(dpy, swa.colormap);
    XFree(vi);
    XCloseDisplay(dpy);
    return 0;
}
