/* Draws two frames with GL 1.1 calls into a GLX 1.3 pbuffer made current
 * with glXMakeContextCurrent, no window at all, and reads the last one back
 * with glReadPixels; prints its checksum and the pbuffer's size as
 * glXQueryDrawable answers, so that a run under the debugger can be
 * compared with one alone.  With the argument "again" the pbuffer is
 * released and destroyed, and a second one of another size takes its place
 * for one more frame, read back the same way. */
#include <GL/gl.h>
#include <GL/glx.h>
#include <stdio.h>
#include <string.h>

enum { Width = 24, Height = 12, SecondWidth = 10, SecondHeight = 30 };

/* Read the current pbuffer's pixels and print their checksum. */
static void PrintSum(const char *what, int width, int height)
{
    unsigned char pixels[SecondWidth * SecondHeight * 4 > Width * Height * 4 ? SecondWidth * SecondHeight * 4
                                                                           : Width * Height * 4];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    unsigned long sum = 0;
    for (int i = 0; i < width * height * 4; ++i)
        sum = sum * 31 + pixels[i];
    printf("%s %lx\n", what, sum);
}

static GLXPbuffer Pbuffer(Display *dpy, GLXFBConfig config, int width, int height)
{
    int pbAttribs[] = {GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, None};
    return glXCreatePbuffer(dpy, config, pbAttribs);
}

int main(int argc, char **argv)
{
    int again = argc > 1 && strcmp(argv[1], "again") == 0;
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
    GLXPbuffer pbuffer = Pbuffer(dpy, configs[0], Width, Height);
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
    PrintSum("last frame", Width, Height);
    if (again) {
        glXMakeContextCurrent(dpy, None, None, NULL);
        glXDestroyPbuffer(dpy, pbuffer);
        pbuffer = Pbuffer(dpy, configs[0], SecondWidth, SecondHeight);
        if (!pbuffer || !glXMakeContextCurrent(dpy, pbuffer, pbuffer, ctx)) {
            fprintf(stderr, "no second pbuffer\n");
            return 1;
        }
        glViewport(0, 0, SecondWidth, SecondHeight);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1.0f, 1.0f, 0.0f);
        glRectf(-0.5f, -0.5f, 0.5f, 1.0f);
        glFinish();
        PrintSum("second pbuffer", SecondWidth, SecondHeight);
    }
    printf("frames drawn\n");
    glXMakeContextCurrent(dpy, None, None, NULL);
    glXDestroyContext(dpy, ctx);
    glXDestroyPbuffer(dpy, pbuffer);
    XFree(configs);
    XCloseDisplay(dpy);
    return 0;
}
