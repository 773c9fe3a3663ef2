/*
 * Installation check: reports the OpenGL implementation and the GLX
 * capabilities of the display, then spins two lit tori with spokes for 20
 * frames.  The normals, colours and vertices of the tori go through the
 * system GL's immediate-mode fast path (koru_prim.h), so that a debugger
 * that intercepts the fast path sees them.
 */
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ogld_version.h"

#include "koru_prim.h"

/* Print a line of count copies of c. */
static void PrintLine(char c, int count)
{
    for (int i = 0; i < count; i++)
        putchar(c);
    putchar('\n');
}

/* The fast-path slot at index, read afresh from the dispatch pointer at each
 * call because a debugger swaps the table between calls; null when there is
 * no table or no function in that slot. */
static KoruPrimProc PrimSlot(int index)
{
    KoruPrimProc *table = (KoruPrimProc *)koruOglCurPrimTablePtr;
    return table ? table[index] : NULL;
}

/* Call the named GL function through its fast-path slot with the context
 * word; without a slot the exported entry point draws the same picture. */
#define PRIM_CALL(name, ...) \
    do { \
        KoruPrimProc slot_ = PrimSlot(KORU_SLOT_##name); \
        if (slot_) \
            ((KoruPrimFn_##name)slot_)(koruOglCurrentContext, __VA_ARGS__); \
        else \
            name(__VA_ARGS__); \
    } while (0)

static const double TWOPI = 2 * 3.141592653589793;

/* Draw a torus of tube radius r and ring radius R as numc quad strips of numt
 * quads each; mode 1 colours it by its normals, mode 2 by the normals turned
 * (y, z, x), mode 0 leaves the current colour. */
static void DrawTorus(float r, int numc, float R, int numt, int mode)
{
    for (int i = 0; i < numc; i++) {
        glBegin(GL_QUAD_STRIP);
        for (int j = 0; j <= numt; j++) {
            for (int k = 1; k >= 0; k--) {
                double s = ((i + k) % numc) + 0.5;
                double t = j % numt;
                double a = s * TWOPI / numc;
                double b = t * TWOPI / numt;
                double nx = cos(a) * cos(b);
                double ny = cos(a) * sin(b);
                double nz = sin(a);
                PRIM_CALL(glNormal3f, (GLfloat)nx, (GLfloat)ny, (GLfloat)nz);
                if (mode == 1)
                    PRIM_CALL(glColor3f, (GLfloat)nx, (GLfloat)ny, (GLfloat)nz);
                else if (mode == 2)
                    PRIM_CALL(glColor3f, (GLfloat)ny, (GLfloat)nz, (GLfloat)nx);
                PRIM_CALL(glVertex3f, (GLfloat)((R + r * cos(a)) * cos(b)), (GLfloat)((R + r * cos(a)) * sin(b)),
                             (GLfloat)(r * sin(a)));
            }
        }
        glEnd();
    }
}

/* Draw numt + 1 white spokes in the plane z = 0, each from half the torus
 * point's distance out to the torus point.  The tube angle is fixed at the
 * middle of the first of the numc tube steps (s = 0.5, a = s * 2pi / numc),
 * a point on the ring's outer equator, so the spokes reach from the inner
 * torus into the outer one. */
static void DrawSpokes(float r, int numc, float R, int numt)
{
    static const GLubyte white[3] = {255, 255, 255};
    const double s = 0.5;
    const double a = s * TWOPI / numc;

    PRIM_CALL(glColor3ubv, white);
    glBegin(GL_LINES);
    for (int j = 0; j <= numt; j++) {
        double t = j % numt;
        double b = t * TWOPI / numt;
        double px = (R + r * cos(a)) * cos(b);
        double py = (R + r * cos(a)) * sin(b);
        PRIM_CALL(glVertex3f, (GLfloat)(px / 2), (GLfloat)(py / 2), 0.0f);
        PRIM_CALL(glVertex3f, (GLfloat)px, (GLfloat)py, 0.0f);
    }
    glEnd();
}

/* Print the report of the implementation and of the GLX capabilities. */
static void Report(Display *dpy, XVisualInfo *vi, GLXContext cx)
{
    int value = 0;

    printf("\n");
    PrintLine('=', 66);
    printf("Koru:\ttorus_check\n");
    PrintLine('-', 65);
    printf("  Ostra OpenGL Vendor:\t\t%s\n", (const char *)glGetString(GL_VENDOR));
    printf("  Ostra OpenGL Version:\t\t%s\n", (const char *)glGetString(GL_VERSION));
    printf("  Ostra OpenGL Renderer:\t\t%s\n", (const char *)glGetString(GL_RENDERER));
    printf("  ");
    PrintLine('-', 64);
    printf("  Ostra OpenGL GLX Server:  Detail Status Report\n");
    if (glXIsDirect(dpy, cx))
        printf("\tGLX:\tContext is direct.\n");
    else
        printf("\tGLX:\tContext is indirect.\n");
    glXGetConfig(dpy, vi, GLX_USE_GL, &value);
    if (value)
        printf("\tGLX:\tOstra OpenGL Rendering in use\n");
    else
        printf("\tGLX:\tOstra OpenGL Rendering is NOT supported on this GLX server\n");
    value = 0;
    glXGetConfig(dpy, vi, GLX_DOUBLEBUFFER, &value);
    if (value)
        printf("\tGLX:\tDouble Buffering in use\n");
    else
        printf("\tGLX:\tDouble Buffering is NOT supported\n");
    PrintLine('=', 66);
    /* The report stands even if the drawing that follows fails. */
    fflush(stdout);
}

/* Compile the display list of the two tori and the spokes; returns its name. */
static GLuint CompileTori(void)
{
    GLuint list = glGenLists(1);

    glNewList(list, GL_COMPILE);
    glShadeModel(GL_SMOOTH);
    printf("  Colour Torus:  %d quad polygons \n", 120 * 96);
    DrawTorus(0.2f, 120, 1.6f, 96, 1);
    DrawSpokes(0.2f, 120, 1.5f, 96);
    printf("  Monochrome Torus:  %d quad polygons \n", 144 * 12);
    DrawTorus(0.2f, 144, 0.75f, 12, 0);
    glEndList();
    fflush(stdout);
    return list;
}

/* Light 0, the light model and the material, with the colour tracking the
 * diffuse reflectance. */
static void SetLighting(void)
{
    static const GLfloat lightAmbient[] = {0.1f, 0.1f, 0.1f, 1.0f};
    static const GLfloat lightDiffuse[] = {1.0f, 1.0f, 1.0f, 0.0f};
    static const GLfloat lightSpecular[] = {1.0f, 1.0f, 1.0f, 0.0f};
    static const GLfloat lightPosition[] = {0.9f, 0.5f, 1.0f, 0.0f};
    static const GLfloat modelAmbient[] = {0.0f, 0.0f, 0.0f, 0.0f};
    static const GLfloat materialAmbient[] = {0.0f, 0.0f, 0.0f, 1.0f};
    static const GLfloat materialSpecular[] = {1.0f, 1.0f, 1.0f, 0.0f};
    static const GLfloat materialDiffuse[] = {1.0f, 0.0f, 0.0f, 0.0f};

    glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, lightSpecular);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glEnable(GL_LIGHT0);
    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 0.0f);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
    glEnable(GL_LIGHTING);
    glMaterialfv(GL_FRONT, GL_AMBIENT, materialAmbient);
    glMaterialf(GL_FRONT, GL_SHININESS, 25.0f);
    glMaterialfv(GL_FRONT, GL_SPECULAR, materialSpecular);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, materialDiffuse);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
}

static const char usage[] =
    "usage: torus_check [--help | --version]\n"
    "\n"
    "Checks an OpenGL installation: opens a window on $DISPLAY, reports the GL\n"
    "and GLX strings, spins two lit tori 20 times and exits with status 0.  Run\n"
    "it under vorkel_ui or vorkel_batch to check the debugger as well.\n"
    "\n"
    "  --help, -h   this text\n"
    "  --version    the release of torus_check\n";

/* Open the window, report, and spin the tori 20 times. */
int main(int argc, char **argv)
{
    if (argc > 1) {
        if (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0) {
            fputs(usage, stdout);
            return 0;
        }
        if (strcmp(argv[1], "--version") == 0) {
            printf("torus_check %s\n", OGLD_VERSION_TEXT);
            return 0;
        }
        fprintf(stderr, "torus_check: unknown argument %s\nTry \"torus_check --help\".\n", argv[1]);
        return 2;
    }
    static int attributes[] = {GLX_RGBA,     GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 24, GLX_RED_SIZE, 1,
                               GLX_GREEN_SIZE, 1,              GLX_BLUE_SIZE,  1,  None};
    const int spins = 20;

    printf(">>>  Start up simple Ogl install check\n");
    fflush(stdout);
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        printf("Error opening display\n");
        exit(1);
    }

    printf(">>>  glXChooseVisual:  First GLX library call\n");
    fflush(stdout);
    XVisualInfo *vi = glXChooseVisual(dpy, DefaultScreen(dpy), attributes);
    if (!vi) {
        printf("can't find visual\n");
        XCloseDisplay(dpy);
        exit(1);
    }

    /* Without a context every GL call would quietly do nothing and the check
     * would report success for a picture never drawn. */
    GLXContext cx = glXCreateContext(dpy, vi, NULL, True);
    if (!cx) {
        printf("can't create context\n");
        XFree(vi);
        XCloseDisplay(dpy);
        exit(1);
    }
    Window root = RootWindow(dpy, vi->screen);
    Colormap cmap = XCreateColormap(dpy, root, vi->visual, AllocNone);
    XSetWindowAttributes swa;
    swa.colormap = cmap;
    swa.border_pixel = 0;
    swa.event_mask = KeyPressMask | ExposureMask;
    Window win = XCreateWindow(dpy, root, 0, 0, 600, 400, 0, vi->depth, InputOutput, vi->visual,
                               CWBorderPixel | CWColormap | CWEventMask, &swa);
    XMapWindow(dpy, win);
    if (!glXMakeCurrent(dpy, win, cx)) {
        printf("can't make context current\n");
        glXDestroyContext(dpy, cx);
        XDestroyWindow(dpy, win);
        XFreeColormap(dpy, cmap);
        XFree(vi);
        XCloseDisplay(dpy);
        exit(1);
    }
    XStoreName(dpy, win, "Koru, Inc.  Ostra OpenGL torus_check");

    Report(dpy, vi, cx);

    glEnable(GL_DEPTH_TEST);
    glDrawBuffer(GL_BACK);
    printf("Koru Ostra OpenGL Interactive verification\n");
    glClearColor(0.4f, 0.3f, 0.2f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glClearDepth(1.0);
    glPushMatrix();
    PrintLine('-', 66);

    GLuint list = CompileTori();
    SetLighting();

    glMatrixMode(GL_PROJECTION);
    gluPerspective(20.0, 1.5, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glFlush();
    glXSwapBuffers(dpy, win);
    gluLookAt(0.0, 0.0, 10.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);

    /* Unseeded, so every run spins about the same axis by the same steps. */
    double x = (drand48() - 0.5) * 10;
    double y = (drand48() - 0.5) * 10;
    double z = (drand48() - 0.5) * 10;
    double step = (drand48() - 0.5) * 8;

    printf("  ");
    PrintLine('-', 64);
    printf("\n");
    printf("Simple install check,  spin %d times only \n", spins);
    printf("\n");
    fflush(stdout);

    for (int i = 0; i < spins; i++) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glRotatef((GLfloat)(i * step), (GLfloat)x, (GLfloat)y, (GLfloat)z);
        glCallList(list);
        glFlush();
        glXSwapBuffers(dpy, win);
    }

    printf("\nEnd of torus_check program.\n");
    printf("Thank you for using Koru Ostra OpenGL software.\n");
    PrintLine('=', 66);
    fflush(stdout);

    XFree(vi);
    glXDestroyContext(dpy, cx);
    XDestroyWindow(dpy, win);
    XFreeColormap(dpy, cmap);
    XCloseDisplay(dpy);
    return 0;
}
