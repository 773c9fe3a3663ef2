/* The main thread draws frames alone; a second thread, started later, locks
 * the display and makes its first GL call with the display locked, while
 * the main thread's swap waits for the display inside GL.  Then both go on
 * until the main thread has drawn N frames (default 200) and the second has
 * made its calls.  Prints what each saw; exit status 3. */
#include <X11/Xlib.h>
#include <pthread.h>
#include <time.h>

#include "glx_window.h"

static struct TestWindow window;
static int mainFrames;     /* frames the main thread has drawn */
static int secondDone;     /* 1 once the second thread made its calls */
static GLXContext secondSaw = (GLXContext)1;

static void Pause(long ms)
{
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

static void Draw(void)
{
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 0.0f);
    glRectf(-0.5f, -0.5f, 0.5f, 0.5f);
}

static void *Second(void *arg)
{
    int i;
    (void)arg;
    while (__atomic_load_n(&mainFrames, __ATOMIC_ACQUIRE) < 20)
        Pause(1);
    XLockDisplay(window.dpy);
    Pause(100);   /* the main thread's next swap now waits for the display */
    secondSaw = glXGetCurrentContext();
    XUnlockDisplay(window.dpy);
    for (i = 0; i < 50; ++i)
        if (glXGetCurrentContext() != NULL)
            secondSaw = (GLXContext)2;
    __atomic_store_n(&secondDone, 1, __ATOMIC_RELEASE);
    return NULL;
}

int main(int argc, char **argv)
{
    int frames = argc > 1 ? atoi(argv[1]) : 200;
    pthread_t second;
    unsigned char pixel[3] = {0, 0, 0};
    if (!XInitThreads()) {
        fprintf(stderr, "no Xlib threads\n");
        return 1;
    }
    window = test_window_open(32, 32, 1);
    if (pthread_create(&second, NULL, Second, NULL) != 0) {
        fprintf(stderr, "no thread\n");
        return 1;
    }
    while (__atomic_load_n(&mainFrames, __ATOMIC_RELAXED) < frames || !__atomic_load_n(&secondDone, __ATOMIC_ACQUIRE)) {
        Draw();
        glXSwapBuffers(window.dpy, window.win);
        __atomic_store_n(&mainFrames, mainFrames + 1, __ATOMIC_RELEASE);
    }
    pthread_join(second, NULL);
    Draw();
    glReadPixels(16, 16, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    printf("main: at least %d frames, error 0x%x, pixel %d %d %d\n", frames, glGetError(), pixel[0], pixel[1],
           pixel[2]);
    printf("second: %s\n", secondSaw == NULL ? "no context of its own" : "a context?");
    glXMakeCurrent(window.dpy, None, NULL);
    glXDestroyContext(window.dpy, window.ctx);
    XCloseDisplay(window.dpy);
    return 3;
}
