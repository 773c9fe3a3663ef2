/* A GL window inside a plain parent window (or, with the argument "top",
 * a top-level one), resized and moved during the run: two frames at
 * 120 x 90, then at 150 x 110 in another place. */
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <string.h>

/* Wait for the event of the type on the window (the child's structure
 * events are selected). */
static void WaitFor(Display *d, Window w, int type)
{
    XEvent e;
    do
        XNextEvent(d, &e);
    while (e.type != type || e.xany.window != w);
}

static void Draw(int width, int height, int frame)
{
    glViewport(0, 0, width, height);
    glClearColor(0.2f, 0.1f * frame, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glBegin(GL_TRIANGLES);
    glColor3f(1.0f, 0.8f, 0.1f);
    glVertex2i(5, 5);
    glColor3f(0.1f, 0.9f, 0.3f);
    glVertex2i(width - 5, 10 + frame);
    glColor3f(0.9f, 0.2f, 0.9f);
    glVertex2i(width / 2, height - 5);
    glEnd();
}

int main(int argc, char **argv)
{
    int top = argc > 1 && strcmp(argv[1], "top") == 0;
    Display *d = XOpenDisplay(NULL);
    if (!d)
        return 1;
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, None};
    XVisualInfo *vi = glXChooseVisual(d, DefaultScreen(d), attributes);
    if (!vi)
        return 1;
    Window root = RootWindow(d, vi->screen);
    Window parent = XCreateSimpleWindow(d, root, 20, 30, 220, 160, 0, 0, 0);
    XSetWindowAttributes a = {0};
    a.colormap = XCreateColormap(d, root, vi->visual, AllocNone);
    a.event_mask = StructureNotifyMask;
    Window w = XCreateWindow(d, top ? root : parent, 10, 15, 120, 90, 0, vi->depth, InputOutput, vi->visual,
                             CWColormap | CWEventMask | CWBorderPixel, &a);
    XMapWindow(d, w);
    XMapWindow(d, parent);
    WaitFor(d, w, MapNotify);
    GLXContext c = glXCreateContext(d, vi, NULL, True);
    glXMakeCurrent(d, w, c);
    for (int frame = 0; frame < 2; ++frame) {
        Draw(120, 90, frame);
        glXSwapBuffers(d, w);
    }
    XMoveResizeWindow(d, w, 40, 25, 150, 110);
    WaitFor(d, w, ConfigureNotify);
    glXMakeCurrent(d, w, c);
    for (int frame = 2; frame < 4; ++frame) {
        Draw(150, 110, frame);
        glXSwapBuffers(d, w);
    }
    glXMakeCurrent(d, None, NULL);
    glXDestroyContext(d, c);
    XCloseDisplay(d);
    return 0;
}
