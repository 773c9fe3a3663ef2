/* Calls whose pointer arguments carry data: a matrix, a query into a
 * matrix-sized buffer, a small image under two unpack alignments, a short
 * vector and a null image. */
#include "glx_window.h"

int main(void)
{
    struct TestWindow t = test_window_open(64, 48, 1);

    static const GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, -2, 0, 1};
    glLoadMatrixf(m);
    GLfloat back[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, back);

    GLubyte pixels[24];
    for (int i = 0; i < 24; i++)
        pixels[i] = (GLubyte) (i * 10);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glDrawPixels(3, 2, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(3, 2, GL_RGB, GL_UNSIGNED_BYTE, pixels);

    static const GLshort s[3] = {-1, 2, -300};
    glBegin(GL_POINTS);
    glVertex3sv(s);
    glEnd();

    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, NULL);

    glXSwapBuffers(t.dpy, t.win);
    test_window_close(&t);
    return 0;
}
