/* Like the SDL and other loaders: links no GL library, opens libGL at run
 * time (privately), takes every GLX entry point with dlsym on that handle
 * and the GL ones from glXGetProcAddressARB, then draws two frames.
 * The library to open may be named as the first argument. */
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <stdio.h>

/* Pointer types with the GLX and GL signatures, so that the untyped results of dlsym and
   glXGetProcAddressARB can be called with the right arguments. */
typedef __GLXextFuncPtr (*GetProcAddressProc)(const GLubyte *);
typedef XVisualInfo *(*ChooseVisualProc)(Display *, int, int *);
typedef GLXContext (*CreateContextProc)(Display *, XVisualInfo *, GLXContext, Bool);
typedef Bool (*MakeCurrentProc)(Display *, GLXDrawable, GLXContext);
typedef void (*SwapBuffersProc)(Display *, GLXDrawable);
typedef void (*DestroyContextProc)(Display *, GLXContext);
typedef void (*ClearColorProc)(GLfloat, GLfloat, GLfloat, GLfloat);
typedef void (*ClearProc)(GLbitfield);

int main(int argc, char **argv)
{
    const char *name = argc > 1 ? argv[1] : "libGL.so.1";
    /* RTLD_LOCAL keeps the library's symbols out of the global scope, so only lookups on this
       handle find them; RTLD_LAZY binds its functions at their first call. */
    void *gl = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (!gl) {
        fprintf(stderr, "cannot open %s\n", name);
        return 1;
    }
    GetProcAddressProc getProc = (GetProcAddressProc)dlsym(gl, "glXGetProcAddressARB");
    ChooseVisualProc chooseVisual = (ChooseVisualProc)dlsym(gl, "glXChooseVisual");
    CreateContextProc createContext = (CreateContextProc)dlsym(gl, "glXCreateContext");
    MakeCurrentProc makeCurrent = (MakeCurrentProc)dlsym(gl, "glXMakeCurrent");
    SwapBuffersProc swapBuffers = (SwapBuffersProc)dlsym(gl, "glXSwapBuffers");
    DestroyContextProc destroyContext = (DestroyContextProc)dlsym(gl, "glXDestroyContext");
    /* A name no library has stays unknown. */
    if (dlsym(gl, "glNoSuchEntryPoint") != NULL) {
        fprintf(stderr, "unknown name found\n");
        return 1;
    }
    /* Any one of the six GLX pointers being null ends the run with status 1, before any X
       connection is opened. */
    if (!getProc || !chooseVisual || !createContext || !makeCurrent || !swapBuffers || !destroyContext) {
        fprintf(stderr, "missing GLX entry point\n");
        return 1;
    }
    /* GL functions come only through the library's own glXGetProcAddressARB, not through dlsym. */
    ClearColorProc clearColor = (ClearColorProc)getProc((const GLubyte *)"glClearColor");
    ClearProc clear = (ClearProc)getProc((const GLubyte *)"glClear");
    if (!clearColor || !clear) {
        fprintf(stderr, "missing GL entry point\n");
        return 1;
    }

    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    int attribs[] = {GLX_RGBA, GLX_DOUBLEBUFFER, None};
    XVisualInfo *vi = chooseVisual(dpy, DefaultScreen(dpy), attribs);
    if (!vi) {
        fprintf(stderr, "no visual\n");
        return 1;
    }
    GLXContext ctx = createContext(dpy, vi, NULL, True);
    XSetWindowAttributes swa;
    swa.colormap = XCreateColormap(dpy, RootWindow(dpy, vi->screen), vi->visual, AllocNone);
    swa.border_pixel = 0;
    Window win = XCreateWindow(dpy, RootWindow(dpy, vi->screen), 0, 0, 16, 16, 0, vi->depth, InputOutput,
                               vi->visual, CWBorderPixel | CWColormap, &swa);
    makeCurrent(dpy, win, ctx);
    for (int frame = 0; frame < 2; ++frame) {
        /* Frame 0 clears to (1, 0, 0) and frame 1 to (1, 0.5, 0), so the two frames differ. */
        clearColor(1.0f, 0.5f * frame, 0.0f, 1.0f);
        clear(GL_COLOR_BUFFER_BIT);
        swapBuffers(dpy, win);
    }
    makeCurrent(dpy, None, NULL);
    destroyContext(dpy, ctx);
    XDestroyWindow(dpy, win);
    XFreeColormap(dpy, swa.colormap);
    XFree(vi);
    XCloseDisplay(dpy);
    /* The handle is closed last, because every call before it goes through pointers into that
       library. */
    dlclose(gl);
    /* Printed only after the whole teardown has run. */
    printf("frames drawn\n");
    return 0;
}
