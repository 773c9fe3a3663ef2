/* A pass-through interposer for the call-cost benchmark: it takes the
 * benchmark's one call, looks up the next definition once, and forwards.
 * What it costs is the floor for any interposer. */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <dlfcn.h>

typedef void (*ColorFn)(GLfloat, GLfloat, GLfloat);

void glColor3f(GLfloat red, GLfloat green, GLfloat blue)
{
    static ColorFn next;
    if (!next)
        next = (ColorFn)dlsym(RTLD_NEXT, "glColor3f");
    next(red, green, blue);
}
