/* Provokes GL errors and prints every value its own glGetError returns. */
#include <stdio.h>

#include "glx_window.h"

static void Drain(const char *when)
{
    GLenum e;
    printf("%s:", when);
    do {
        e = glGetError();
        printf(" 0x%x", e);
    } while (e != GL_NO_ERROR);
    printf("\n");
}

int main(void)
{
    struct TestWindow t = test_window_open(32, 32, 1);
    Drain("start");
    glEnable(0x1234);
    Drain("bad enable");
    glEnable(0x1234);
    glLineWidth(-1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Drain("two errors, then a good call");
    glBegin(GL_POINTS);
    printf("inside glBegin: 0x%x\n", glGetError());
    glVertex2f(0.0f, 0.0f);
    glEnd();
    Drain("after glEnd");
    glMatrixMode(0x4321);
    glBegin(GL_LINES);
    printf("pending, inside glBegin: 0x%x\n", glGetError());
    glEnd();
    Drain("after the second glEnd");
    glPopMatrix();
    glXSwapBuffers(t.dpy, t.win);
    Drain("underflow, then a swap");

    /* An error left pending across calls whose data the debugger sizes by
       asking GL (a pixel map's size, a texture level, the pixel store, an
       evaluator's order): the program still reads its own error after. */
    {
        static GLfloat map[4] = {0.0f, 1.0f, 2.0f, 3.0f};
        static GLubyte texels[4 * 4 * 4];
        GLfloat back[4];
        GLdouble coeff[8];
        GLuint tex = 0;
        glPixelMapfv(GL_PIXEL_MAP_I_TO_I, 4, map);
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        Drain("set up");
        glEnable(0x1234);
        glGetPixelMapfv(GL_PIXEL_MAP_I_TO_I, back);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glDrawPixels(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glGetMapdv(GL_MAP1_VERTEX_3, GL_COEFF, coeff);
        Drain("pending across sized calls");
        glDeleteTextures(1, &tex);
    }
    test_window_close(&t);
    return 0;
}
