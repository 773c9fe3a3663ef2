/* Makes a core-profile context with glXCreateContextAttribsARB (from
 * glXGetProcAddressARB), binds it with glXMakeCurrent, clears twice and
 * prints what its own glGetError says after each clear.  With no core
 * profile on the server it says so and ends. */
#include <GL/gl.h>
#include <GL/glx.h>
#include <GL/glxext.h>
#include <stdio.h>

int main(void)
{
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    int fbAttribs[] = {GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_DOUBLEBUFFER, True, None};
    int n = 0;
    /* The configs are RGBA, drawable into windows and double-buffered; n receives how many
       matched, and the first one is used for both the context and the window's visual. */
    GLXFBConfig *configs = glXChooseFBConfig(dpy, DefaultScreen(dpy), fbAttribs, &n);
    PFNGLXCREATECONTEXTATTRIBSARBPROC createContextAttribs =
        (PFNGLXCREATECONTEXTATTRIBSARBPROC)glXGetProcAddressARB((const GLubyte *)"glXCreateContextAttribsARB");
    /* A missing config or entry point prints the message and ends with status 0, so a server
       without a core profile does not count as a failure. */
    if (!configs || n == 0 || !createContextAttribs) {
        printf("no core profile\n");
        return 0;
    }
    /* Version 3.2 with the core-profile bit; the list ends with None. */
    int attribs[] = {GLX_CONTEXT_MAJOR_VERSION_ARB, 3, GLX_CONTEXT_MINOR_VERSION_ARB, 2,
                     GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_CORE_PROFILE_BIT_ARB, None};
    /* NULL shares no objects with another context, and True asks for direct rendering. */
    GLXContext ctx = createContextAttribs(dpy, configs[0], NULL, True, attribs);
    XVisualInfo *vi = glXGetVisualFromFBConfig(dpy, configs[0]);
    if (!ctx || !vi) {
        printf("no core profile\n");
        return 0;
    }
    XSetWindowAttributes swa;
    swa.colormap = XCreateColormap(dpy, RootWindow(dpy, vi->screen), vi->visual, AllocNone);
    swa.border_pixel = 0;
    Window win = XCreateWindow(dpy, RootWindow(dpy, vi->screen), 0, 0, 16, 16, 0, vi->depth, InputOutput,
                               vi->visual, CWBorderPixel | CWColormap, &swa);
    glXMakeCurrent(dpy, win, ctx);
    for (int i = 0; i < 2; ++i) {
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        /* With %#x a zero prints as plain 0, while a nonzero error such as 0x502 keeps its 0x
           prefix. */
        printf("error after clear %d: %#x\n", i, glGetError());
        glXSwapBuffers(dpy, win);
    }
    /* Teardown runs in reverse order of creation: the context is released before it is destroyed,
       and the window before its colormap. */
    glXMakeCurrent(dpy, None, NULL);
    glXDestroyContext(dpy, ctx);
    XDestroyWindow(dpy, win);
    XFreeColormap(dpy, swa.colormap);
    XFree(vi);
    XFree(configs);
    XCloseDisplay(dpy);
    return 0;
}
