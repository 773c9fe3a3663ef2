/* Makes glColor3f calls and says how many it has made: "pid N" first, then
   "calls N" after every thousand calls (flushed, so that a reader knows at
   any moment that at least N calls were made), and "done" at the end.
   The argument is the number of calls (0 or none: without end), so that it
   can be killed in the middle of its run. */
#include <stdlib.h>
#include <unistd.h>

#include "glx_window.h"

int main(int argc, char **argv)
{
    long total = argc > 1 ? atol(argv[1]) : 0;
    printf("pid %ld\n", (long)getpid());
    fflush(stdout);
    struct TestWindow t = test_window_open(16, 16, 1);
    for (long n = 1; total == 0 || n <= total; ++n) {
        glColor3f(0.25f, 0.5f, (float)(n % 1000) / 1000.0f);
        if (n % 1000 == 0) {
            printf("calls %ld\n", n);
            fflush(stdout);
        }
    }
    test_window_close(&t);
    printf("done\n");
    return 0;
}
