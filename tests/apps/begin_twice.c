/* A glBegin inside glBegin: the GL error shows after the glEnd. */
#include "glx_window.h"

int main(void)
{
    struct TestWindow t = test_window_open(32, 32, 1);
    glBegin(GL_POINTS);
    glBegin(GL_POINTS);
    glVertex2f(0.0f, 0.0f);
    glEnd();
    glFlush();
    test_window_close(&t);
    return 0;
}
