/* The cost of one GL call: times a million cheap calls and prints the
 * nanoseconds per call.  Run it with and without the library preloaded. */
#include "../apps/glx_window.h"

#include <time.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

int main(int argc, char **argv)
{
    long n = argc > 1 ? atol(argv[1]) : 1000000;
    struct TestWindow t = test_window_open(32, 32, 1);
    double start = now();
    for (long i = 0; i < n; ++i)
        glColor3f(0.5f, 0.25f, (float)(i & 1));
    double elapsed = now() - start;
    printf("%.1f ns per call (%ld calls of glColor3f)\n", elapsed * 1e9 / n, n);
    test_window_close(&t);
    return 0;
}
