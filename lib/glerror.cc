// The program's own GL error flags.  The gate and the library's own queries
// read glGetError too; what they take from the program is kept here and
// handed back, in order, to the program's own glGetError calls, and what
// the library's own queries cause is read away and dropped.
#include <GL/gl.h>

#include "ogld_lib.h"

namespace {

// GL may keep one flag per error code; Mesa keeps a single one: the first
// error stands until it is read and later ones are lost.  The kept error
// stands in for that flag while GL's own was read away, so an error raised
// while one is kept is lost as it would have been.
GLenum Kept = GL_NO_ERROR;

void Keep(GLenum error)
{
    if (Kept == GL_NO_ERROR)
        Kept = error;
}

// Read GL's flags until none is left (a bounded number of reads: an
// implementation may keep one flag per code).
template <typename Each>
GLenum ReadFlags(Each each)
{
    GLenum first = GL_NO_ERROR;
    if (OGLDhints[OGLD_HINT_IN_BEGIN] != 0)
        return first;   // a query here would itself be an error
    auto real = OGLD_REAL(glGetError);
    if (!real)
        return first;
    ogldGLSDisableWrite();
    {
        OgldReentrant guard;
        for (int i = 0; i < 8; ++i) {
            GLenum error = real();
            if (error == GL_NO_ERROR)
                break;
            if (first == GL_NO_ERROR)
                first = error;
            each(error);
        }
    }
    ogldGLSEnableWrite();
    return first;
}

}  // namespace

GLenum ogldGLErrorTake()
{
    return ReadFlags([](GLenum error) { Keep(error); });
}

void ogldGLErrorDrop()
{
    ReadFlags([](GLenum) {});
}

bool ogldGLErrorKept(GLenum *error)
{
    // Between glBegin and glEnd glGetError is itself an error: GL answers.
    if (Kept == GL_NO_ERROR || OGLDhints[OGLD_HINT_IN_BEGIN] != 0)
        return false;
    *error = Kept;
    Kept = GL_NO_ERROR;
    return true;
}

GLenum ogldGLErrorExchange(GLenum error)
{
    GLenum old = Kept;
    Kept = error;
    return old;
}
