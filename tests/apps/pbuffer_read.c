/* Draws two frames with GL 1.1 calls into a GLX 1.3 pbuffer made current
 * with glXMakeContextCurrent, no window at all, and reads the last one back
 * with glReadPixels; prints its checksum and the pbuffer's size as
 * glXQueryDrawable answers, so that a run under the debugger can be
 * compared with one alone. */
#include <GL/gl.h>
#include <GL/glx.h>
#include <stdio.h>

enum { Width = 24, Height = 12 };

int main(void)
{
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    int fbAttribs[] = {GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RED_SIZE, 8,
                       GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
    int n = 0;
    GLXFBConfig *configs = glXChooseFBConfig(dpy, DefaultScreen(dpy), fbAttribs, &n);
    if (!configs || n == 0) {
        fprintf(stderr, "no configuration\n");
        return 1;
    }
    int pbAttribs[] = {GLX_PBUFFER_WIDTH, Width, GLX_PBUFFER_HEIGHT, Height, None};
    GLXPbuffer pbuffer = glXCreatePbuffer(dpy, configs[0], pbAttribs);
    GLXContext ctx = glXCreateNewContext(dpy, configs[0], GLX_RGBA_TYPE, NULL, True);
    if (!pbuffer || !ctx || !glXMakeContextCurrent(dpy, pbuffer, pbuffer, ctx)) {
        fprintf(stderr, "no pbuffer context\n");
        return 1;
    }
    unsigned int width = 0, height = 0;
    glXQueryDrawable(dpy, pbuffer, GLX_WIDTH, &width);
    glXQueryDrawable(dpy, pbuffer, GLX_HEIGHT, &height);
    printf("pbuffer %ux%u\n", width, height);
    for (int i = 0; i < 2; ++i) {
        glViewport(0, 0, Width, Height);
        glClearColor(0.5f, 0.25f * i, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(0.0f, 1.0f, 0.5f * i);
        glBegin(GL_TRIANGLES);
        glVertex2f(-1.0f, -1.0f);
        glVertex2f(1.0f, -1.0f);
        glVertex2f(0.0f, 1.0f);
        glEnd();
        glFinish();
    }
    unsigned char pixels[Width * Height * 4];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    unsigned long sum = 0;
    for (int i = 0; i < Width * Height * 4; ++i)
        sum = sum * 31 + pixels[i];
    printf("last frame %lx\n", sum);
    printf("frames drawn\n");
    glXMakeContextCurrent(dpy, None, None, NULL);
    glXDestroyContext(dpy, ctx);
    glXDestroyPbuffer(dpy, pbuffer);
    XFree(configs);
    XCloseDisplay(dpy);
    return 0;
}
