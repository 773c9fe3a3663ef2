/* Draws a few frames, says "drawn", and makes no further GL or GLX call:
 * it waits (at most 30 seconds) for a file named "go" in its directory,
 * then ends. */
#include <unistd.h>

#include "glx_window.h"

int main(void)
{
    struct TestWindow t = test_window_open(32, 32, 1);
    int i;
    for (i = 0; i < 5; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        glXSwapBuffers(t.dpy, t.win);
    }
    test_window_close(&t);
    printf("drawn\n");
    fflush(stdout);
    for (i = 0; i < 3000 && access("go", F_OK) != 0; ++i)
        usleep(10000);
    return 0;
}
