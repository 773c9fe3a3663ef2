/* The main thread forks N times (default 20) while a second thread draws
 * into its own window; each child asks GL for its error, as a child that
 * goes on with GL calls would, and leaves with status 7 (through _exit:
 * the exit work of the C library and of GL is not for the child of a
 * threaded program).  The main thread makes GL calls of its own between
 * the forks, so both threads call GL.  At the end it prints the children
 * that ended with 7 and the drawing thread's last glGetError. */
#include <X11/Xlib.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include "glx_window.h"

static volatile int Stop;
static int Frames;
static GLenum DrawError;

static void *Draw(void *arg)
{
    struct TestWindow t = test_window_open(32, 32, 1);
    (void)arg;
    XMapWindow(t.dpy, t.win);
    while (!Stop) {
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_TRIANGLES);
        glVertex2f(-1.0f, -1.0f);
        glVertex2f(1.0f, -1.0f);
        glVertex2f(1.0f, 1.0f);
        glEnd();
        glXSwapBuffers(t.dpy, t.win);
        __atomic_store_n(&Frames, Frames + 1, __ATOMIC_RELEASE);
    }
    DrawError = glGetError();
    test_window_close(&t);
    return NULL;
}

int main(int argc, char **argv)
{
    int forks = argc > 1 ? atoi(argv[1]) : 20;
    int ok = 0, i, k;
    pthread_t thread;
    struct TestWindow t;
    if (!XInitThreads()) {
        fprintf(stderr, "no Xlib threads\n");
        return 1;
    }
    t = test_window_open(16, 16, 1);
    if (pthread_create(&thread, NULL, Draw, NULL) != 0) {
        fprintf(stderr, "no thread\n");
        return 1;
    }
    fflush(stdout);
    for (i = 0; i < forks; ++i) {
        pid_t child;
        int status = 0;
        for (k = 0; k < 20; ++k) {
            glClear(GL_COLOR_BUFFER_BIT);
            glFinish();
        }
        child = fork();
        if (child < 0) {
            fprintf(stderr, "no fork\n");
            return 1;
        }
        if (child == 0)
            _exit(glGetError() == GL_NO_ERROR ? 7 : 8);
        if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 7)
            ++ok;
    }
    /* The drawing thread may not have reached its first frame yet on a
     * loaded machine (it opens its own window first): the line printed
     * says whether it draws, not how fast, so wait for that frame (a
     * thread that never draws one still ends the wait, after 60 s). */
    for (k = 0; k < 60000 && __atomic_load_n(&Frames, __ATOMIC_ACQUIRE) == 0; ++k)
        usleep(1000);
    Stop = 1;
    pthread_join(thread, NULL);
    printf("%d forks, %d children ended with 7, drawing thread error 0x%x, %s\n", forks, ok, DrawError,
           Frames > 0 ? "frames drawn" : "no frames");
    test_window_close(&t);
    return 3;
}
