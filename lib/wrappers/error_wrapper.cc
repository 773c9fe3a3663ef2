// The program's glGetError: the errors the library took from it come back
// first, in the order GL raised them; then GL answers.
#include <GL/gl.h>

#include "gl_tables.h"
#include "ogld_lib.h"
#include "ogld_threads.h"

#define OGLD_EXPORT __attribute__((visibility("default")))

extern "C" OGLD_EXPORT GLenum glGetError(void)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glGetError);
    GLenum kept;
    if (ogldPassThrough()) {
        // Kept errors outlive a debugger that went away.
        if (OGLDreentrant == 0 && ogldGLErrorKept(&kept))
            return kept;
        return real ? real() : 0;
    }
    OgldContext *c = ogldCallBegin(OGLD_ID_glGetError);
    OGLD_FORMAT(c->callText, "%s();", c->calls[OGLD_ID_glGetError].name);
    if (ogldCheckPreCall())
        return 0;
    if (!real) {
        ogldCheckInvalidCall();
        return 0;
    }
    GLenum result;
    if (!ogldGLErrorKept(&result)) {
        OgldRealCall guard;
        result = real();
    }
    ogldCheckPostCall();
    return result;
}
