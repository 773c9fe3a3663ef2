/* Preloaded behind libvorkelgl, in front of the system's libGL: glColor3f
 * crashes with SIGSEGV when its red is -7, as a driver that crashes in the
 * middle of a call would; every other call goes on to the system's. */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <dlfcn.h>
#include <signal.h>

void glColor3f(GLfloat red, GLfloat green, GLfloat blue)
{
    static void (*real)(GLfloat, GLfloat, GLfloat);
    if (red == -7.0f)
        raise(SIGSEGV);
    if (!real)
        real = (void (*)(GLfloat, GLfloat, GLfloat))dlsym(RTLD_NEXT, "glColor3f");
    if (real)
        real(red, green, blue);
}
