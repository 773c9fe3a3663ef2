/* GL calls before any context is current, then a bad enumerant, then normal work. */
#include "glx_window.h"

int main(void)
{
    struct TestWindow t = test_window_open(32, 32, 0);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glXMakeCurrent(t.dpy, t.win, t.ctx);
    glBegin(0x1234);
    glEnd();
    glClear(GL_COLOR_BUFFER_BIT);
    test_window_close(&t);
    return 0;
}
