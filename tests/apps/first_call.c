/* Says on its standard output when it is about to make its first GLX call
 * and when that call has returned, then clears and swaps once. */
#include "glx_window.h"

int main(void)
{
    printf("before the first call\n");
    fflush(stdout);
    struct TestWindow t = test_window_open(16, 16, 1);
    printf("after the first call\n");
    fflush(stdout);
    glClearColor(0.0f, 0.5f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glXSwapBuffers(t.dpy, t.win);
    test_window_close(&t);
    return 0;
}
