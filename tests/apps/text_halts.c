/* Thousands of scalar calls of every kind of argument (floats near the
 * points where their text grows a digit, huge and odd values, integers,
 * bytes, enumerants, booleans), broken up by calls with data, bit masks,
 * a glFlush to break on, a swap among them, and one enumerant GL does not
 * know. */
#include <math.h>

#include "glx_window.h"

static const float odd[] = {9.99995f, 9.9999f, 99.99995f, 999.9999f, 9999.99995f, -0.0f, -0.00001f,
                            0.00005f, 1e9f, 1e12f, -3e38f, 0.0f};

static void scalar_calls(int from, int count)
{
    for (int i = from; i < from + count; ++i) {
        glColor3f(i * 0.001f, -1.5f, odd[i % 12]);
        glVertex2i(i, -i * 7);
        glColor4ub((GLubyte)i, 255, 0, (GLubyte)(i * 3));
        glNormal3b((GLbyte)i, -1, 127);
        glTranslated(i * 1e-5, -99.99995, 1e15);
        glEnable(i & 1 ? GL_DEPTH_TEST : GL_BLEND);
        glDepthMask(i & 1);
        glPushMatrix();
        glPopMatrix();
        if (i % 500 == 0) {
            GLfloat v[4] = {i * 0.5f, 1, 2, 3};
            glLightfv(GL_LIGHT0, GL_POSITION, v);
        }
        if (i % 1000 == 0)
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

int main(void)
{
    struct TestWindow t = test_window_open(64, 48, 1);
    scalar_calls(0, 3000);
    glFlush();
    scalar_calls(3000, 40);
    glFlush();
    scalar_calls(3040, 1990);
    glXSwapBuffers(t.dpy, t.win);
    scalar_calls(5030, 10);
    glBegin(0x1234);
    glEnd();
    glColor3f(NAN, INFINITY, -INFINITY);
    scalar_calls(5040, 1500);
    glFlush();
    glXSwapBuffers(t.dpy, t.win);
    test_window_close(&t);
    return 0;
}
