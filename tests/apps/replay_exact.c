/* Numbers that four decimals or six digits would change, in statements and
 * in data arrays, floats and doubles: state the replay must set to the same
 * bits, and a fan of thin triangles whose edges move with the last digits. */
#include "glx_window.h"

static void Frame(struct TestWindow *t, int n)
{
    const GLfloat third = 1.0f / 3.0f;
    GLfloat matrix[16] = {0.987654321f, 0.0123456789f, 0, 0, -0.0123456789f, 0.987654321f, 0, 0,
                          0, 0, 1, 0, 0.000012345f * n, -0.00031415926f, 0, 1};
    GLdouble turn[16] = {1, 1e-7, 0, 0, -1e-7, 1, 0, 0, 0, 0, 1, 0, 1.0 / 7.0, 0, 0, 1};
    GLfloat fog[4] = {third, 2 * third, 0.123456789f, 1.0f / 9.0f};
    GLfloat color[3] = {0.70710678f, 0.33333334f, 0.1f + 1e-7f * n};
    GLfloat normal[3] = {0.57735027f, 0.57735027f, 0.57735026f};

    glClearColor(0.1f / 3, 0.2f / 7, 0.3f / 11, 0.99999f);
    glClearDepth(0.987654321012345);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.0 / 3, 1.0 / 3 + 1e-9 * n, -0.25000001, 0.25, -1.0, 1.0);
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixd(turn);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(matrix);
    glMultMatrixd(turn);
    glTranslated(1e-5, -2.0 / 3e5, 1.0 / 7);
    glRotatef(0.00123f * n, 0.0f, 0.0f, 1.0f);
    glScalef(1.0000001f, 0.99999994f, 1.0f);
    glFogfv(GL_FOG_COLOR, fog);
    glFogf(GL_FOG_DENSITY, 0.123456789f);
    glPointSize(1.00001f);
    glLineWidth(1.23456789f);
    glBegin(GL_TRIANGLE_FAN);
    glColor3fv(color);
    glVertex2f(0.0f, 0.0f);
    for (int i = 0; i <= 36; i++) {
        glColor4f(i / 36.0f, third, 1.0f - i / 37.0f, 0.5f);
        glVertex2d(0.3 * (i % 2 ? 1.0 : 0.99999) * (i / 36.0 - 0.5), 0.2 + 1e-6 * i);
    }
    glEnd();
    glNormal3fv(normal);
    glNormal3d(0.1 / 3, 0.2 / 3, 0.9999999);
    glTexCoord2d(1.0 / 3, 2.0 / 3);
    glColor4d(1.0 / 3, 1.0 / 7, 1.0 / 9, 1.0 / 11);
    glXSwapBuffers(t->dpy, t->win);
}

int main(void)
{
    struct TestWindow t = test_window_open(96, 64, 1);
    for (int n = 1; n <= 3; n++)
        Frame(&t, n);
    test_window_close(&t);
    return 0;
}
