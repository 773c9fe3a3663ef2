/* Makes scalar calls of many kinds (floats near the points where their text
 * grows a digit, integers, bytes, enumerants, booleans, bit masks, a swap
 * among them), says "calls N" with the number of rounds made, and then ends
 * as its second argument says: "segv" raises SIGSEGV, "kill" SIGKILL,
 * "exit" calls _exit(3), "gl" makes a call that crashes inside GL when the
 * test preloads its stand-in for a crashing driver, "end" returns from main.  The first argument is the
 * number of rounds (ten calls each). */
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "glx_window.h"

static const float odd[] = {9.99995f, 9.9999f, 99.99995f, 999.9999f, -0.0f, -0.00001f, 0.00005f, 1e9f, 0.0f};

int main(int argc, char **argv)
{
    long rounds = argc > 1 ? atol(argv[1]) : 100;
    const char *how = argc > 2 ? argv[2] : "end";
    struct TestWindow t = test_window_open(32, 32, 1);
    for (long i = 0; i < rounds; ++i) {
        glColor3f(i * 0.001f, -1.5f, odd[i % 9]);
        glVertex2i((int)i, (int)(-i * 7));
        glColor4ub((GLubyte)i, 255, 0, (GLubyte)(i * 3));
        glNormal3b((GLbyte)i, -1, 127);
        glTranslated(i * 1e-5, -99.99995, 1e15);
        glEnable(i & 1 ? GL_DEPTH_TEST : GL_BLEND);
        glDepthMask((GLboolean)(i & 1));
        glPushMatrix();
        glPopMatrix();
        if (i % 7 == 3)
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        else if (i == rounds / 2)
            glXSwapBuffers(t.dpy, t.win);
        else
            glLoadIdentity();
    }
    printf("calls %ld\n", rounds);
    fflush(stdout);
    if (strcmp(how, "segv") == 0)
        raise(SIGSEGV);
    else if (strcmp(how, "kill") == 0)
        raise(SIGKILL);
    else if (strcmp(how, "exit") == 0)
        _exit(3);
    else if (strcmp(how, "gl") == 0)
        glColor3f(-7.0f, 0.0f, 0.0f);   /* crashes under the test's stand-in for a driver */
    test_window_close(&t);
    return 0;
}
