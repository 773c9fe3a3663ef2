/* Two windows with two contexts that share display lists; a 256 x 256 RGBA
 * texture, lighting and materials, fog, a polygon stipple, glBitmap and
 * glDrawPixels.  Three frames in each window. */
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <stdio.h>

static GLubyte texels[256 * 256 * 4];
static GLubyte pixels[32 * 16 * 4];
/* A polygon stipple is 32 rows of 32 bits, four bytes a row, hence 128 bytes; main fills it before
   any frame. */
static GLubyte stipple[128];
static const GLubyte glyph[8] = {0x18, 0x3C, 0x66, 0xC3, 0xFF, 0xC3, 0xC3, 0x00};

/* Makes a 160 x 120 top-level window with the visual's own colormap and returns only after the
   server reports it mapped, so drawing starts on a mapped window. */
static Window MakeWindow(Display *d, XVisualInfo *vi, int x, int y)
{
    XSetWindowAttributes a = {0};
    a.colormap = XCreateColormap(d, RootWindow(d, vi->screen), vi->visual, AllocNone);
    a.event_mask = StructureNotifyMask;
    Window w = XCreateWindow(d, RootWindow(d, vi->screen), x, y, 160, 120, 0, vi->depth, InputOutput, vi->visual,
                             CWColormap | CWEventMask | CWBorderPixel, &a);
    XMapWindow(d, w);
    XEvent e;
    /* Events of other types or for the other window are read and dropped; the window check matters
       because both windows share one connection. */
    do
        XNextEvent(d, &e);
    while (e.type != MapNotify || e.xmap.window != w);
    return w;
}

/* Draws one frame with whichever context is current; which shifts only the clear red and the
   angle, and main passes 0 to 2 for the first window and 3 to 5 for the second. */
static void Draw(int which)
{
    glViewport(0, 0, 160, 120);
    glClearColor(0.1f * which, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1.0, 1.0, -0.75, 0.75, 1.5, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -4.0f);
    /* For which 3 the angle is 17.3 * 3 + 11.1 = 63.0 degrees. */
    glRotatef(17.3f * which + 11.1f, 0.3f, 1.0f, 0.2f);
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    /* Linear fog keeps (end - z) / (end - start) of the colour; at the quad's centre, 4 units
       away, that is (7 - 4) / (7 - 2) = 0.6. */
    glFogf(GL_FOG_START, 2.0f);
    glFogf(GL_FOG_END, 7.0f);
    GLfloat fog[4] = {0.5f, 0.5f, 0.55f, 1.0f};
    glFogfv(GL_FOG_COLOR, fog);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    GLfloat pos[4] = {1.0f, 2.0f, 3.0f, 0.0f}, diffuse[4] = {0.9f, 0.7f, 0.3f, 1.0f};
    /* The position goes through the current modelview, so this directional light (w is 0) turns
       with the quad. */
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, diffuse);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 33.3f);
    glEnable(GL_TEXTURE_2D);
    /* List 1 was compiled in the first context; the second context reaches it because it was
       created sharing that context's lists. */
    glCallList(1);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glEnable(GL_POLYGON_STIPPLE);
    glPolygonStipple(stipple);
    glColor3f(0.9f, 0.1f, 0.4f);
    glRectf(-1.9f, -1.4f, -0.7f, -0.6f);
    glDisable(GL_POLYGON_STIPPLE);
    /* Depth testing is off for the 2D pass, so the bitmaps and pixels are drawn whatever depth the
       quad left. */
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 160.0, 0.0, 120.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 1.0f, 0.0f);
    glRasterPos2i(10, 100);
    /* Each glBitmap moves the raster position 9 pixels right, so the two glyphs start at x 10 and
       x 19. */
    glBitmap(8, 8, 0.0f, 0.0f, 9.0f, 0.0f, glyph);
    glBitmap(8, 8, 0.0f, 0.0f, 9.0f, 0.0f, glyph);
    glRasterPos2i(120, 10);
    glDrawPixels(32, 16, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

int main(void)
{
    Display *d = XOpenDisplay(NULL);
    if (!d)
        return 1;
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 16, GLX_RED_SIZE, 8, None};
    XVisualInfo *vi = glXChooseVisual(d, DefaultScreen(d), attributes);
    if (!vi)
        return 1;
    Window w1 = MakeWindow(d, vi, 10, 10), w2 = MakeWindow(d, vi, 200, 40);
    GLXContext c1 = glXCreateContext(d, vi, NULL, True);
    /* The third argument makes c2 share c1's display lists and texture objects. */
    GLXContext c2 = glXCreateContext(d, vi, c1, True);
    for (int i = 0; i < 256 * 256 * 4; ++i)
        texels[i] = (GLubyte)((i * 7) ^ (i >> 9));
    for (int i = 0; i < 32 * 16 * 4; ++i)
        pixels[i] = (GLubyte)(i * 13);
    for (int i = 0; i < 128; ++i)
        stipple[i] = (GLubyte)((i & 4) ? 0xAA : 0x55);

    glXMakeCurrent(d, w1, c1);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glNewList(1, GL_COMPILE);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glEnd();
    glEndList();
    for (int frame = 0; frame < 3; ++frame) {
        glXMakeCurrent(d, w1, c1);
        Draw(frame);
        glXSwapBuffers(d, w1);
        glXMakeCurrent(d, w2, c2);
        Draw(frame + 3);
        glXSwapBuffers(d, w2);
    }
    glXMakeCurrent(d, None, NULL);
    glXDestroyContext(d, c2);
    glXDestroyContext(d, c1);
    XCloseDisplay(d);
    return 0;
}
