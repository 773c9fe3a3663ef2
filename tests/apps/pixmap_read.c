/* Draws one frame with GL 1.1 calls into a GLX pixmap, no window at all,
 * and reads it back with glReadPixels; prints its checksum, so that a run
 * under the debugger, and a replay, can be compared with one alone.  The
 * pixmap is made with GLX 1.3 (glXChooseFBConfig, glXCreatePixmap,
 * glXCreateNewContext, glXMakeContextCurrent), or with GLX 1.2
 * (glXChooseVisual, glXCreateGLXPixmap, glXCreateContext, glXMakeCurrent)
 * with the argument "glx12". */
#include <GL/gl.h>
#include <GL/glx.h>
#include <stdio.h>
#include <string.h>

enum { Width = 20, Height = 14 };

int main(int argc, char **argv)
{
    int glx12 = argc > 1 && strcmp(argv[1], "glx12") == 0;
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    Window root = RootWindow(dpy, DefaultScreen(dpy));
    GLXContext ctx = NULL;
    GLXPixmap drawable = 0;
    Pixmap pixmap = 0;
    GLXFBConfig *configs = NULL;
    if (glx12) {
        int attribs[] = {GLX_RGBA, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
        XVisualInfo *vi = glXChooseVisual(dpy, DefaultScreen(dpy), attribs);
        if (!vi) {
            fprintf(stderr, "no visual\n");
            return 1;
        }
        pixmap = XCreatePixmap(dpy, root, Width, Height, vi->depth);
        drawable = glXCreateGLXPixmap(dpy, vi, pixmap);
        ctx = glXCreateContext(dpy, vi, NULL, True);
        XFree(vi);
        if (!drawable || !ctx || !glXMakeCurrent(dpy, drawable, ctx)) {
            fprintf(stderr, "no pixmap context\n");
            return 1;
        }
    } else {
        int fbAttribs[] = {GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DRAWABLE_TYPE, GLX_PIXMAP_BIT, GLX_X_RENDERABLE, True,
                           GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
        int n = 0, chosen = 0;
        configs = glXChooseFBConfig(dpy, DefaultScreen(dpy), fbAttribs, &n);
        /* Deeper configurations come first, some without a visual. */
        XVisualInfo *vi = NULL;
        for (; configs && chosen < n && !vi; ++chosen)
            vi = glXGetVisualFromFBConfig(dpy, configs[chosen]);
        if (!vi) {
            fprintf(stderr, "no configuration\n");
            return 1;
        }
        GLXFBConfig config = configs[chosen - 1];
        pixmap = XCreatePixmap(dpy, root, Width, Height, vi->depth);
        XFree(vi);
        drawable = glXCreatePixmap(dpy, config, pixmap, NULL);
        ctx = glXCreateNewContext(dpy, config, GLX_RGBA_TYPE, NULL, True);
        if (!drawable || !ctx || !glXMakeContextCurrent(dpy, drawable, drawable, ctx)) {
            fprintf(stderr, "no pixmap context\n");
            return 1;
        }
    }
    glViewport(0, 0, Width, Height);
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1.0f, 0.5f, 0.0f);
    glBegin(GL_TRIANGLES);
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(1.0f, 0.0f);
    glVertex2f(-0.5f, 1.0f);
    glEnd();
    glFinish();
    unsigned char pixels[Width * Height * 4];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    unsigned long sum = 0;
    for (int i = 0; i < Width * Height * 4; ++i)
        sum = sum * 31 + pixels[i];
    printf("pixmap %lx\n", sum);
    if (glx12) {
        glXMakeCurrent(dpy, None, NULL);
        glXDestroyGLXPixmap(dpy, drawable);
    } else {
        glXMakeContextCurrent(dpy, None, None, NULL);
        glXDestroyPixmap(dpy, drawable);
        XFree(configs);
    }
    glXDestroyContext(dpy, ctx);
    XFreePixmap(dpy, pixmap);
    XCloseDisplay(dpy);
    return 0;
}
