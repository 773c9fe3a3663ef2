/* The cost of one GL call: times N cheap calls and prints the nanoseconds
 * per call.  Run it with and without the library preloaded.
 *
 * Two clocks are read around the whole loop: the wall clock, which is the
 * headline and includes everything the program waits for (a front end that
 * answers late, another process on the core), and the thread's CPU time,
 * which leaves out the time the thread was not running and so shows how much
 * of a slow run was the machine's other load.  The loop is also timed in
 * CHUNKS slices, whose fastest and median slice are printed beside them; no
 * slice is dropped from the headline. */
#include "../apps/glx_window.h"

#include <string.h>
#include <time.h>

static double Now(clockid_t clock)
{
    struct timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

static int Compare(const void *a, const void *b)
{
    double x = *(const double *)a, y = *(const double *)b;
    return x < y ? -1 : x > y;
}

int main(int argc, char **argv)
{
    long n = argc > 1 ? atol(argv[1]) : 1000000;
    long chunks = argc > 2 ? atol(argv[2]) : 50;
    if (n < 1)
        n = 1;
    if (chunks < 1 || chunks > n)
        chunks = 1;
    if (chunks > 10000)
        chunks = 10000;
    double *slice = calloc((size_t)chunks, sizeof *slice);
    if (!slice) {
        fprintf(stderr, "bench_call_cost: out of memory\n");
        return 1;
    }
    struct TestWindow t = test_window_open(32, 32, 1);
    double start = Now(CLOCK_MONOTONIC);
    double cpuStart = Now(CLOCK_THREAD_CPUTIME_ID);
    long i = 0;
    for (long k = 0; k < chunks; ++k) {
        long end = k + 1 == chunks ? n : n / chunks * (k + 1);
        long count = end - i;
        double from = Now(CLOCK_MONOTONIC);
        for (; i < end; ++i)
            glColor3f(0.5f, 0.25f, (float)(i & 1));
        slice[k] = (Now(CLOCK_MONOTONIC) - from) * 1e9 / (double)count;
    }
    double elapsed = Now(CLOCK_MONOTONIC) - start;
    double cpu = Now(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    qsort(slice, (size_t)chunks, sizeof *slice, Compare);
    printf("%.1f ns per call (%ld calls of glColor3f)\n", elapsed * 1e9 / n, n);
    printf("%.1f ns of CPU time per call\n", cpu * 1e9 / n);
    printf("slices of %ld calls: fastest %.1f, median %.1f ns per call\n", n / chunks, slice[0],
           slice[chunks / 2]);
    free(slice);
    test_window_close(&t);
    return 0;
}
