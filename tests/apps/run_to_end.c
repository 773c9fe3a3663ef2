/* Draws a few frames and says so when it has finished. */
#include "glx_window.h"

int main(void)
{
    struct TestWindow t = test_window_open(32, 32, 1);
    for (int i = 0; i < 20; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        glXSwapBuffers(t.dpy, t.win);
    }
    test_window_close(&t);
    printf("finished\n");
    return 0;
}
