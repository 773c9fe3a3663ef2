/* Opens a window, clears it once with a colour and swaps. */
#include "glx_window.h"

int main(void)
{
    struct TestWindow t = test_window_open(64, 48, 1);
    glClearColor(0.5f, 0.25f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glXSwapBuffers(t.dpy, t.win);
    test_window_close(&t);
    return 0;
}
