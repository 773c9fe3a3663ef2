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
    test_window_close(&t);
    return 0;
}
