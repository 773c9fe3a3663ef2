/*
 * Vorkel trace: a C program that replays the recorded OpenGL calls.
 * Build it in its directory with
 *     cc -x c NAME.trace -o NAME.replay -lGL -lX11 -lm
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>

#define __MAIN__
<<Insert Application Header Here>>

#define BUF_SIZE 256
unsigned char  BOOL_buf[BUF_SIZE];
GLubyte        UBYTE_buf[BUF_SIZE * 8];
GLbyte         BYTE_buf[BUF_SIZE * 8];
GLushort       USHORT_buf[BUF_SIZE * 4];
GLushort       SHORT_buf[BUF_SIZE * 4];
GLuint         UINT_buf[BUF_SIZE * 2];
GLint          INT_buf[BUF_SIZE];
GLfloat        FLOAT_buf[BUF_SIZE];
double         DOUBLE_buf[BUF_SIZE];

Display *display;

static void VorkelFail(const char *what)
{
    fprintf(stderr, "replay: %s\n", what);
    exit(1);
}

static DrawableRecord *FindDrawable(unsigned long key)
{
    for (DrawableRecord *d = drw; d->key; ++d)
        if (d->key == key)
            return d;
    return NULL;
}

static ContextRecord *FindContext(unsigned long key)
{
    for (ContextRecord *c = ctx; c->key; ++c)
        if (c->key == key)
            return c;
    return NULL;
}

static XVisualInfo *ChooseVisual(int *attrib)
{
    XVisualInfo *vi = glXChooseVisual(display, DefaultScreen(display), attrib);
    if (!vi)
        VorkelFail("no visual matches the recorded attribute list");
    return vi;
}

/* The value of an attribute in a recorded GLX 1.3 attribute list. */
static int ListValue(const int *attrib, int name, int otherwise)
{
    for (; *attrib != None; attrib += 2)
        if (attrib[0] == name)
            return attrib[1];
    return otherwise;
}

/* A configuration for a recorded GLX 1.3 attribute list: of those
 * glXChooseFBConfig gives, the first with the recorded colour sizes (it
 * sorts deeper ones first), else the first; for a pixmap (GLX_X_RENDERABLE)
 * one with an X visual.  The same list always gives the same one. */
static GLXFBConfig ChooseConfig(int *attrib)
{
    static const int sizes[] = {GLX_RED_SIZE, GLX_GREEN_SIZE, GLX_BLUE_SIZE, GLX_ALPHA_SIZE};
    int n = 0;
    const int renderable = ListValue(attrib, GLX_X_RENDERABLE, False);
    GLXFBConfig *configs = glXChooseFBConfig(display, DefaultScreen(display), attrib, &n);
    GLXFBConfig first = NULL, exact = NULL;
    for (int i = 0; configs && i < n && !exact; ++i) {
        if (renderable) {
            XVisualInfo *vi = glXGetVisualFromFBConfig(display, configs[i]);
            if (!vi)
                continue;
            XFree(vi);
        }
        if (!first)
            first = configs[i];
        int same = 1;
        for (int k = 0; k < 4; ++k) {
            int value = 0;
            glXGetFBConfigAttrib(display, configs[i], sizes[k], &value);
            same = same && value == ListValue(attrib, sizes[k], 0);
        }
        if (same)
            exact = configs[i];
    }
    if (configs)
        XFree(configs);
    if (!first)
        VorkelFail("no configuration matches the recorded attribute list");
    return exact ? exact : first;
}

/* Windows have events and colormaps; pixmaps and pbuffers have none. */
static int IsWindow(const DrawableRecord *d)
{
    return d && (d->type == SIMPLE_WINDOW || d->type == GL_WINDOW);
}

static Window CreateDrawable(DrawableRecord *d)
{
    if (d->xid)
        return (Window)(uintptr_t)d->xid;
    if (d->type == PBUFFER) {
        int size[] = {GLX_PBUFFER_WIDTH, d->width, GLX_PBUFFER_HEIGHT, d->height, GLX_PRESERVED_CONTENTS, True,
                      None};
        d->xid = (void *)(uintptr_t)glXCreatePbuffer(display, ChooseConfig(d->attrib), size);
        if (!d->xid)
            VorkelFail("glXCreatePbuffer failed");
        return (Window)(uintptr_t)d->xid;
    }
    Window parent = RootWindow(display, DefaultScreen(display));
    DrawableRecord *p = d->parentKey ? FindDrawable(d->parentKey) : NULL;
    if (p)
        parent = CreateDrawable(p);
    if (d->type == CONFIG_PIXMAP) {
        GLXFBConfig config = ChooseConfig(d->attrib);
        XVisualInfo *vi = glXGetVisualFromFBConfig(display, config);
        if (!vi)
            VorkelFail("no visual for the recorded configuration of a pixmap");
        Pixmap pixmap = XCreatePixmap(display, parent, d->width, d->height, vi->depth);
        XFree(vi);
        d->xid = (void *)(uintptr_t)glXCreatePixmap(display, config, pixmap, NULL);
        if (!d->xid)
            VorkelFail("glXCreatePixmap failed");
        return (Window)(uintptr_t)d->xid;
    }
    if (d->type == PIXMAP) {
        XVisualInfo *vi = ChooseVisual(d->attrib);
        Pixmap pixmap = XCreatePixmap(display, parent, d->width, d->height, vi->depth);
        d->xid = (void *)(uintptr_t)glXCreateGLXPixmap(display, vi, pixmap);
        XFree(vi);
        return (Window)(uintptr_t)d->xid;
    }
    XSetWindowAttributes a;
    memset(&a, 0, sizeof a);
    Visual *visual = CopyFromParent;
    int depth = CopyFromParent;
    unsigned long mask = CWBorderPixel | CWEventMask;
    a.event_mask = StructureNotifyMask;
    if (d->attrib) {
        XVisualInfo *vi = ChooseVisual(d->attrib);
        visual = vi->visual;
        depth = vi->depth;
        /* A visual with writable cells gets all of them, so that the
         * colormap the trace stores (XStoreColors) can be set in full. */
        int writable = vi->class == PseudoColor || vi->class == GrayScale || vi->class == DirectColor;
        a.colormap = XCreateColormap(display, RootWindow(display, vi->screen), vi->visual,
                                     writable ? AllocAll : AllocNone);
        d->cmap = (void *)(uintptr_t)a.colormap;
        mask |= CWColormap;
        XFree(vi);
    }
    Window w = XCreateWindow(display, parent, p ? d->relX : d->absX, p ? d->relY : d->absY, d->width, d->height,
                             0, depth, InputOutput, visual, mask, &a);
    d->xid = (void *)(uintptr_t)w;
    if (d->map) {
        XMapWindow(display, w);
        d->mapped = True;
    }
    return w;
}

/* The replay's drawable for a recorded one; None for 0. */
GLXDrawable GetDrawable(unsigned long key)
{
    if (!key)
        return None;
    DrawableRecord *d = FindDrawable(key);
    if (!d)
        VorkelFail("a drawable that is not in the drawable table");
    return CreateDrawable(d);
}

/* The replay's drawable for a recorded one the next call destroys: a later
 * use of the key makes a new one. */
GLXDrawable ForgetDrawable(unsigned long key)
{
    GLXDrawable drawable = GetDrawable(key);
    if (drawable)
        FindDrawable(key)->xid = NULL;
    return drawable;
}

/* The colormap of a recorded window; a window the table does not hold
 * ends the replay with a message rather than an X error. */
Colormap GetColormap(unsigned long key)
{
    DrawableRecord *d = FindDrawable(key);
    if (!IsWindow(d))
        VorkelFail("a colormap of a window that is not in the drawable table");
    CreateDrawable(d);
    if (!d->cmap)
        VorkelFail("a colormap of a window created with its parent's visual");
    return (Colormap)(uintptr_t)d->cmap;
}

static GLXContext GetContext(unsigned long key)
{
    if (!key)
        return NULL;
    ContextRecord *c = FindContext(key);
    if (!c)
        VorkelFail("a context that is not in the context table");
    if (!c->ctx) {
        GLXContext share = NULL;
        ContextRecord *s = c->sharelist ? FindContext(c->sharelist) : NULL;
        if (s && s != c)
            share = GetContext(s->key);
        if (c->config) {
            /* A context of a pbuffer or a GLX 1.3 pixmap: on a
             * configuration like the drawable's. */
            int renderType = GLX_RGBA_TYPE;
            for (int *a = c->config; *a != None; a += 2)
                if (a[0] == GLX_RENDER_TYPE && !(a[1] & GLX_RGBA_BIT))
                    renderType = GLX_COLOR_INDEX_TYPE;
            c->ctx = glXCreateNewContext(display, ChooseConfig(c->config), renderType, share, c->direct);
            if (!c->ctx)
                VorkelFail("glXCreateNewContext failed");
        } else {
            XVisualInfo *vi = ChooseVisual(c->attrib);
            c->ctx = glXCreateContext(display, vi, share, c->direct);
            XFree(vi);
            if (!c->ctx)
                VorkelFail("glXCreateContext failed");
        }
    }
    return (GLXContext)c->ctx;
}

void CreateContext(unsigned long key)
{
    GetContext(key);
}

void MakeCurrent(unsigned long drawable, unsigned long context)
{
    GLXDrawable d = GetDrawable(drawable);
    XSync(display, False);
    if (!glXMakeCurrent(display, d, GetContext(context)))
        fprintf(stderr, "replay: glXMakeCurrent failed\n");
}

/* A context bound to separate draw and read drawables (GLX 1.3).  A read
   drawable the trace never drew into is not in the table: the draw
   drawable stands for it. */
void MakeContextCurrent(unsigned long drawable, unsigned long read, unsigned long context)
{
    GLXDrawable d = GetDrawable(drawable);
    GLXDrawable r = read && FindDrawable(read) ? GetDrawable(read) : d;
    XSync(display, False);
    if (!glXMakeContextCurrent(display, d, r, GetContext(context)))
        fprintf(stderr, "replay: glXMakeContextCurrent failed\n");
}

void UseXFont(unsigned long key, int first, int count, int listBase)
{
    const char *name = NULL;
    for (FontRecord *f = font; f->key; ++f)
        if (f->key == key)
            name = f->name;
    Font id = XLoadFont(display, name ? name : "fixed");
    glXUseXFont(id, first, count, listBase);
}

void ConfigureEvent(unsigned long key, int width, int height, int x, int y, int rootX, int rootY)
{
    (void)rootX;
    (void)rootY;
    DrawableRecord *d = FindDrawable(key);
    if (!IsWindow(d))
        return;
    XMoveResizeWindow(display, CreateDrawable(d), x, y, width, height);
    XSync(display, False);
}

void MapEvent(unsigned long key)
{
    DrawableRecord *d = FindDrawable(key);
    if (IsWindow(d)) {
        XMapWindow(display, CreateDrawable(d));
        d->mapped = True;
    }
}

void UnmapEvent(unsigned long key)
{
    DrawableRecord *d = FindDrawable(key);
    if (IsWindow(d)) {
        XUnmapWindow(display, CreateDrawable(d));
        d->mapped = False;
    }
}

/* StopWatch(0) starts the watch; StopWatch(1) gives the seconds since. */
double StopWatch(int stop)
{
    static struct timeval start;
    struct timeval now;
    gettimeofday(&now, NULL);
    if (!stop) {
        start = now;
        return 0.0;
    }
    return (double)(now.tv_sec - start.tv_sec) + (double)(now.tv_usec - start.tv_usec) / 1e6;
}

int main(int argc, char **argv)
{
    (void)argc;
    (void)argv;
    display = XOpenDisplay(NULL);
    if (!display)
        VorkelFail("cannot open the display");
    for (DrawableRecord *d = drw; d->key; ++d)
        CreateDrawable(d);
    XSync(display, False);

