// How many elements the pointer parameters of the GL calls point to, for
// the parameters whose count depends on another argument or on GL state.

#include <cstdint>

#include "ogld_lib.h"

namespace {

// Counts above this are not believed: the dumpers get an unknown size.
constexpr int64_t OGLD_MAX_COUNT = int64_t(1) << 28;

// Turns a 64-bit count into the int the dumpers take: -1 when it is negative or above 2^28, so an
// overflowing or absurd product never reaches them as a huge or wrapped size.
int Bounded(int64_t n)
{
    if (n < 0 || n > OGLD_MAX_COUNT)
        return -1;
    return static_cast<int>(n);
}

// Treats the GL_MAP1 targets as one contiguous enum range; IsMap2 does the same for GL_MAP2.
bool IsMap1(GLenum target)
{
    return target >= GL_MAP1_COLOR_4 && target <= GL_MAP1_VERTEX_4;
}

bool IsMap2(GLenum target)
{
    return target >= GL_MAP2_COLOR_4 && target <= GL_MAP2_VERTEX_4;
}

// A query of the real GL that is safe to make now: not between glBegin and
// glEnd, where it would itself be an error the application then sees.
bool MayQuery()
{
    return OGLDhints[OGLD_HINT_IN_BEGIN] == 0;
}

}  // namespace

int ogldCountFog(GLenum pname)
{
    return pname == GL_FOG_COLOR ? 4 : 1;
}

int ogldCountLight(GLenum pname)
{
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_POSITION:
        return 4;
    case GL_SPOT_DIRECTION:
        return 3;
    default:
        return 1;
    }
}

int ogldCountLightModel(GLenum pname)
{
    return pname == GL_LIGHT_MODEL_AMBIENT ? 4 : 1;
}

int ogldCountMaterial(GLenum pname)
{
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION:
    case GL_AMBIENT_AND_DIFFUSE:
        return 4;
    case GL_COLOR_INDEXES:
        return 3;
    default:
        return 1;
    }
}

int ogldCountTexEnv(GLenum pname)
{
    return pname == GL_TEXTURE_ENV_COLOR ? 4 : 1;
}

int ogldCountTexGen(GLenum pname)
{
    return (pname == GL_OBJECT_PLANE || pname == GL_EYE_PLANE) ? 4 : 1;
}

int ogldCountTexParam(GLenum pname)
{
    return pname == GL_TEXTURE_BORDER_COLOR ? 4 : 1;
}

int ogldMapComponents(GLenum target)
{
    // A 2D target is shifted back by the distance between the two ranges, so one switch serves
    // both, e.g. GL_MAP2_VERTEX_3 becomes GL_MAP1_VERTEX_3 and gives 3; the index maps fall to the
    // default of 1.
    GLenum base = IsMap2(target) ? target - (GL_MAP2_COLOR_4 - GL_MAP1_COLOR_4) : target;
    switch (base) {
    case GL_MAP1_COLOR_4:
    case GL_MAP1_TEXTURE_COORD_4:
    case GL_MAP1_VERTEX_4:
        return 4;
    case GL_MAP1_NORMAL:
    case GL_MAP1_TEXTURE_COORD_3:
    case GL_MAP1_VERTEX_3:
        return 3;
    case GL_MAP1_TEXTURE_COORD_2:
        return 2;
    default:
        return 1;
    }
}

// The last control point starts (order - 1) strides in and has k components.
int ogldCountMap1(GLenum target, GLint stride, GLint order)
{
    if (order < 1 || stride < 0)
        return -1;
    // The product is taken in 64 bits before Bounded, e.g. GL_MAP1_VERTEX_3 with stride 3 and
    // order 4 gives 3 * 3 + 3 = 12 elements.
    return Bounded(int64_t(order - 1) * stride + ogldMapComponents(target));
}

int ogldCountMap2(GLenum target, GLint ustride, GLint uorder, GLint vstride, GLint vorder)
{
    if (uorder < 1 || vorder < 1 || ustride < 0 || vstride < 0)
        return -1;
    return Bounded(int64_t(uorder - 1) * ustride + int64_t(vorder - 1) * vstride + ogldMapComponents(target));
}

int ogldCountGetMap(GLenum target, GLenum query)
{
    bool map1 = IsMap1(target);
    // Targets that are not evaluator maps get 1.
    if (!map1 && !IsMap2(target))
        return 1;
    switch (query) {
    case GL_ORDER:
        return map1 ? 1 : 2;
    case GL_DOMAIN:
        return map1 ? 2 : 4;
    case GL_COEFF: {
        // The coefficient count depends on the orders the map was defined with, which only the
        // real GL knows, so it is asked, but never between glBegin and glEnd.
        if (!MayQuery())
            return -1;
        // Starting at zero means a failed query yields a count of 0 rather than garbage.
        GLint order[2] = {0, 0};
        ogldGLSDisableWrite();
        {
            OgldQueryErrors errors;
            OgldReentrant guard;
            OGLD_REAL(glGetMapiv)(target, GL_ORDER, order);
        }
        ogldGLSEnableWrite();
        // E.g. a 2D map of orders 4 and 3 for GL_MAP2_VERTEX_3 has 12 points, hence 36 values.
        int64_t points = map1 ? order[0] : int64_t(order[0]) * order[1];
        return Bounded(points * ogldMapComponents(target));
    }
    default:
        return 1;
    }
}

int ogldCountPixelMap(GLenum map)
{
    if (map < GL_PIXEL_MAP_I_TO_I || map > GL_PIXEL_MAP_A_TO_A || !MayQuery())
        return -1;
    GLint size = 0;
    ogldGLSDisableWrite();
    {
        OgldQueryErrors errors;
        OgldReentrant guard;
        // The size query enum is found by the same offset from the first map, so both enum series
        // must lie in the same order.
        OGLD_REAL(glGetIntegerv)(map - GL_PIXEL_MAP_I_TO_I + GL_PIXEL_MAP_I_TO_I_SIZE, &size);
    }
    ogldGLSEnableWrite();
    return Bounded(size);
}

int ogldCountTexImage(GLenum target, GLint level, GLenum format, GLenum type)
{
    if ((target != GL_TEXTURE_1D && target != GL_TEXTURE_2D && target != GL_TEXTURE_3D_EXT) || level < 0 ||
        !MayQuery())
        return -1;
    // Height and depth start at 1 so that 1D and 2D textures, which skip those queries, still
    // multiply out correctly.
    GLint width = 0, height = 1, depth = 1;
    ogldGLSDisableWrite();
    {
        OgldQueryErrors errors;
        OgldReentrant guard;
        auto query = OGLD_REAL(glGetTexLevelParameteriv);
        query(target, level, GL_TEXTURE_WIDTH, &width);
        if (target != GL_TEXTURE_1D)
            query(target, level, GL_TEXTURE_HEIGHT, &height);
        if (target == GL_TEXTURE_3D_EXT)
            query(target, level, GL_TEXTURE_DEPTH_EXT, &depth);
    }
    ogldGLSEnableWrite();
    return ogldSizePack(width, height, depth, format, type);
}
