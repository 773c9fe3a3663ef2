/* Text through glXUseXFont: the glyphs of the "fixed" font as display
 * lists, drawn with glCallLists, beside a few coloured lines.  Two frames. */
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <string.h>

int main(void)
{
    Display *d = XOpenDisplay(NULL);
    if (!d)
        return 1;
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, None};
    XVisualInfo *vi = glXChooseVisual(d, DefaultScreen(d), attributes);
    if (!vi)
        return 1;
    Window root = RootWindow(d, vi->screen);
    XSetWindowAttributes a = {0};
    a.colormap = XCreateColormap(d, root, vi->visual, AllocNone);
    Window w = XCreateWindow(d, root, 0, 0, 160, 60, 0, vi->depth, InputOutput, vi->visual,
                             CWColormap | CWBorderPixel, &a);
    XMapWindow(d, w);
    GLXContext c = glXCreateContext(d, vi, NULL, True);
    glXMakeCurrent(d, w, c);
    Font font = XLoadFont(d, "fixed");
    /* Reserves 96 consecutive list names; glXUseXFont fills them with the glyphs of characters 32
       to 127, the first at base. */
    GLuint base = glGenLists(96);
    glXUseXFont(font, 32, 96, (int)base);
    static const char *lines[] = {"Vorkel replays", "text: 0123 !?"};
    for (int frame = 0; frame < 2; ++frame) {
        glViewport(0, 0, 160, 60);
        glClearColor(0.1f, 0.1f, 0.2f + 0.1f * frame, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, 160.0, 0.0, 60.0, -1.0, 1.0);
        glColor3f(1.0f, 1.0f, 0.3f);
        /* Offsets the base so each byte picks its own glyph: 'A', 65, calls list base - 32 + 65 =
           base + 33, which holds the glyph of 65. */
        glListBase(base - 32);
        for (int i = 0; i < 2; ++i) {
            glRasterPos2i(4, 40 - 18 * i);
            /* (i + frame) % 2 swaps the lines between frames: frame 1 draws the second string on
               the upper row, at y 40. */
            glCallLists((GLsizei)strlen(lines[(i + frame) % 2]), GL_UNSIGNED_BYTE, lines[(i + frame) % 2]);
        }
        glXSwapBuffers(d, w);
    }
    /* The context is released and destroyed before the font is unloaded and the connection closed. */
    glXMakeCurrent(d, None, NULL);
    glXDestroyContext(d, c);
    XUnloadFont(d, font);
    XCloseDisplay(d);
    return 0;
}
