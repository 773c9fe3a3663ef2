/* Draws, then sends itself SIGBUS: with no argument it dies of it; with
 * "handler" it has a handler of its own (installed before its first GL
 * call) that says "caught" and leaves with status 5; with "late" it
 * installs that handler after its first calls. */
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include "glx_window.h"

static void Caught(int sig)
{
    static const char text[] = "caught\n";
    (void)sig;
    (void)!write(1, text, sizeof text - 1);
    _exit(5);
}

static void Install(void)
{
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = Caught;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGBUS, &sa, NULL);
}

int main(int argc, char **argv)
{
    const char *how = argc > 1 ? argv[1] : "";
    struct TestWindow t;
    if (strcmp(how, "handler") == 0)
        Install();
    t = test_window_open(16, 16, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    if (strcmp(how, "late") == 0)
        Install();
    printf("drawn\n");
    fflush(stdout);
    raise(SIGBUS);
    test_window_close(&t);
    printf("not reached\n");
    return 0;
}
