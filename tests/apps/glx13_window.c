/* As attribs_context, but draws into GLX 1.3 windows (glXCreateWindow)
 * bound with glXMakeContextCurrent, and prints the checksum of the last
 * frame.  With the argument "make-current" the draw window is bound with
 * glXMakeCurrent instead, which takes a GLX window as well, and read back
 * through the same binding. */
#include <GL/gl.h>
#include <GL/glx.h>
#include <GL/glxext.h>
#include <stdio.h>
#include <string.h>

/* Size is the side of both windows, the viewport and the readback rectangle, so the readback
   buffer holds Size * Size * 4 = 1024 bytes. */
enum { Size = 16 };

/* Creates an unmapped Size x Size window on the visual's screen and depth; the caller must pass a
   colormap made for vi->visual, which XCreateWindow requires when the visual is not the screen
   default. */
static Window MakeWindow(Display *dpy, XVisualInfo *vi, Colormap cmap)
{
    XSetWindowAttributes swa;
    swa.colormap = cmap;
    swa.border_pixel = 0;
    return XCreateWindow(dpy, RootWindow(dpy, vi->screen), 0, 0, Size, Size, 0, vi->depth, InputOutput,
                         vi->visual, CWBorderPixel | CWColormap, &swa);
}

int main(int argc, char **argv)
{
    /* Only an exact "make-current" first argument selects glXMakeCurrent; any other argument keeps
       the default glXMakeContextCurrent path. */
    int plain = argc > 1 && strcmp(argv[1], "make-current") == 0;
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    int fbAttribs[] = {GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_DOUBLEBUFFER, True,
                       GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
    int n = 0;
    GLXFBConfig *configs = glXChooseFBConfig(dpy, DefaultScreen(dpy), fbAttribs, &n);
    PFNGLXCREATECONTEXTATTRIBSARBPROC createContextAttribs =
        (PFNGLXCREATECONTEXTATTRIBSARBPROC)glXGetProcAddressARB((const GLubyte *)"glXCreateContextAttribsARB");
    if (!configs || n == 0 || !createContextAttribs) {
        fprintf(stderr, "no configuration\n");
        return 1;
    }
    int attribs[] = {GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB, None};
    /* A compatibility profile is requested because the frames use glBegin, glColor3f and
       glVertex2f; configs[0] is the one configuration used for the context, the visual and both
       GLX windows. */
    GLXContext ctx = createContextAttribs(dpy, configs[0], NULL, True, attribs);
    XVisualInfo *vi = glXGetVisualFromFBConfig(dpy, configs[0]);
    if (!ctx || !vi) {
        fprintf(stderr, "no context\n");
        return 1;
    }
    Colormap cmap = XCreateColormap(dpy, RootWindow(dpy, vi->screen), vi->visual, AllocNone);
    /* Both windows share one colormap and visual; nothing is ever drawn into xread. */
    Window xdraw = MakeWindow(dpy, vi, cmap), xread = MakeWindow(dpy, vi, cmap);
    GLXWindow draw = glXCreateWindow(dpy, configs[0], xdraw, NULL);
    GLXWindow read = glXCreateWindow(dpy, configs[0], xread, NULL);
    if (!(plain ? glXMakeCurrent(dpy, draw, ctx) : glXMakeContextCurrent(dpy, draw, read, ctx))) {
        fprintf(stderr, "make current failed\n");
        return 1;
    }
    for (int i = 0; i < 3; ++i) {
        glViewport(0, 0, Size, Size);
        glClearColor(0.25f * i, 0.5f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1.0f, 0.0f, 0.5f * i);
        glBegin(GL_TRIANGLES);
        glVertex2f(-1.0f, -1.0f);
        glVertex2f(1.0f, -1.0f);
        glVertex2f(0.0f, 1.0f);
        glEnd();
        glFlush();
        /* Only frames 0 and 1 are swapped, so frame 2 (clear red 0.5, triangle blue 1.0) stays in
           the back buffer for the readback. */
        if (i < 2)
            glXSwapBuffers(dpy, draw);
    }
    /* The last frame, still in the back buffer of the draw window, read
     * through that window bound as the read drawable. */
    if (plain)
        glXMakeCurrent(dpy, draw, ctx);
    else
        glXMakeContextCurrent(dpy, read, draw, ctx);
    unsigned char pixels[Size * Size * 4];
    glReadBuffer(GL_BACK);
    /* Each row is 16 * 4 = 64 bytes, so alignment 1 gives the same tight layout as the default and
       keeps it tight if Size changes. */
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Size, Size, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    unsigned long sum = 0;
    /* The checksum multiplies by 31 and adds each byte, wrapping modulo the range of unsigned
       long. */
    for (int i = 0; i < Size * Size * 4; ++i)
        sum = sum * 31 + pixels[i];
    printf("last frame %lx\n", sum);
    printf("frames drawn\n");
    /* The context is unbound before it and its drawables are destroyed. */
    if (plain)
        glXMakeCurrent(dpy, None, NULL);
    else
        glXMakeContextCurrent(dpy, None, None, NULL);
    glXDestroyContext(dpy, ctx);
    /* Each GLX window is destroyed before the X window it was created on. */
    glXDestroyWindow(dpy, draw);
    XDestroyWindow(dpy, xdraw);
    glXDestroyWindow(dpy, read);
    XDestroyWindow(dpy, xread);
    XFreeColormap(dpy, cmap);
    XFree(vi);
    XFree(configs);
    XCloseDisplay(dpy);
    return 0;
}
