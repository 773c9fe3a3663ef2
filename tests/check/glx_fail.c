/*
 * Test library, preloaded into a GLX program: makes glXCreateContext fail
 * when KORU_TEST_GLX_FAIL is "create" and glXMakeCurrent fail when it is
 * "current", as a server short of resources would.
 */
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>

/* True when the environment asks for this failure. */
static int Fails(const char *what)
{
    const char *fail = getenv("KORU_TEST_GLX_FAIL");
    return fail && strcmp(fail, what) == 0;
}

/* No context when asked to fail, else the real one. */
GLXContext glXCreateContext(Display *dpy, XVisualInfo *vis, GLXContext share, Bool direct)
{
    GLXContext (*real)(Display *, XVisualInfo *, GLXContext, Bool);
    *(void **)&real = dlsym(RTLD_NEXT, "glXCreateContext");
    if (Fails("create") || !real)
        return NULL;
    return real(dpy, vis, share, direct);
}

/* False when asked to fail, else the real answer. */
Bool glXMakeCurrent(Display *dpy, GLXDrawable drawable, GLXContext context)
{
    Bool (*real)(Display *, GLXDrawable, GLXContext);
    *(void **)&real = dlsym(RTLD_NEXT, "glXMakeCurrent");
    if ((Fails("current") && context) || !real)
        return False;
    return real(dpy, drawable, context);
}
