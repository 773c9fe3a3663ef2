// Whether GL 1.1 accepts a call, asked before the data dumpers read the
// application's memory: a call GL refuses reads nothing, so neither may we
// (its arguments may promise far more data than the program has).  Each
// check is conservative towards GL: only what GL 1.1 is certain to refuse
// counts as rejected; anything else keeps the count the size rule gave.

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <cstdint>

#include "gl_tables.h"
#include "ogld_lib.h"

namespace {

// The implementation limits the checks need, for one context.
struct Limits {
    const void *context;
    GLint maxTextureSize;
    GLint max3DTextureSize;
    GLint maxPixelMapTable;
    GLint maxEvalOrder;
};

// One record per context seen; a program with more contexts than this
// shares the last record's limits, asked again on each change.
constexpr int OGLD_LIMIT_CONTEXTS = 16;
Limits OGLDlimits[OGLD_LIMIT_CONTEXTS];
int OGLDlimitCount = 0;

bool InTable(GLenum value, const OgldEnum *table)
{
    for (; table->value != OGLD_ENUM_END; ++table) {
        if (static_cast<GLenum>(table->value) == value)
            return true;
    }
    return false;
}

// Between glBegin and glEnd GL refuses every call checked here.
bool InBegin()
{
    return OGLDhints[OGLD_HINT_IN_BEGIN] != 0;
}

// One limit from the real GL; 0 (unknown) when it gives none.
GLint QueryLimit(GLenum name)
{
    GLint value = -1;
    auto query = OGLD_REAL(glGetIntegerv);
    if (!query)
        return 0;
    {
        OgldQueryErrors errors;
        OgldReentrant guard;
        query(name, &value);
    }
    return value > 0 ? value : 0;
}

// Whether the current context is a core profile, which refuses the names of
// the fixed pipeline (the pixel-map and evaluator limits): asking it would
// leave an error for the program, and taking that error back could take the
// program's own.  Only a context of 3.2 or later has a profile to ask for.
bool CoreProfile()
{
    auto version = OGLD_REAL(glGetString);
    if (!version)
        return false;
    const GLubyte *text;
    {
        OgldReentrant guard;
        text = version(GL_VERSION);
    }
    if (!text || text[0] < '0' || text[0] > '9')
        return false;
    int major = 0, minor = 0;
    const GLubyte *p = text;
    for (; *p >= '0' && *p <= '9'; ++p)
        major = major * 10 + (*p - '0');
    if (*p == '.')
        for (++p; *p >= '0' && *p <= '9'; ++p)
            minor = minor * 10 + (*p - '0');
    if (major < 3 || (major == 3 && minor < 2))
        return false;
    constexpr GLenum OGLD_CONTEXT_PROFILE_MASK = 0x9126;
    constexpr GLint OGLD_CONTEXT_CORE_PROFILE_BIT = 0x1;
    return (QueryLimit(OGLD_CONTEXT_PROFILE_MASK) & OGLD_CONTEXT_CORE_PROFILE_BIT) != 0;
}

// The limits of the current context, asked once per context.  Never
// between glBegin and glEnd (the callers have refused such calls already).
const Limits &CurrentLimits()
{
    static const Limits none = {nullptr, 0, 0, 0, 0};
    auto current = OGLD_REAL(glXGetCurrentContext);
    const void *context = current ? static_cast<const void *>(current()) : nullptr;
    if (!context)
        return none;
    for (int i = 0; i < OGLDlimitCount; ++i) {
        if (OGLDlimits[i].context == context)
            return OGLDlimits[i];
    }
    const int slot = OGLDlimitCount < OGLD_LIMIT_CONTEXTS ? OGLDlimitCount++ : OGLD_LIMIT_CONTEXTS - 1;
    ogldGLSDisableWrite();
    Limits &l = OGLDlimits[slot];
    l.context = context;
    l.maxTextureSize = QueryLimit(GL_MAX_TEXTURE_SIZE);
    l.max3DTextureSize = QueryLimit(GL_MAX_3D_TEXTURE_SIZE_EXT);
    const bool core = CoreProfile();
    l.maxPixelMapTable = core ? 0 : QueryLimit(GL_MAX_PIXEL_MAP_TABLE);
    l.maxEvalOrder = core ? 0 : QueryLimit(GL_MAX_EVAL_ORDER);
    ogldGLSEnableWrite();
    return l;
}

// A format and type GL 1.1 takes for pixel data: GL_BITMAP only for the
// index formats.
bool PixelFormatTypeValid(GLenum format, GLenum type, const OgldEnum *formats)
{
    if (!InTable(format, formats))
        return false;
    if (type == GL_BITMAP)
        return format == GL_COLOR_INDEX || format == GL_STENCIL_INDEX;
    return InTable(type, OGLDtab_pixelTypes) || ogldPackedPixelType(type);
}

// Number of mipmap levels a texture of that largest size may have.
int MaxLevel(GLint maxSize)
{
    int level = 0;
    while (maxSize > 1) {
        maxSize >>= 1;
        ++level;
    }
    return level;
}

const OgldEnum *ImageTargets(int dims)
{
    return dims == 1 ? OGLDtab_texImageTargets1D : dims == 2 ? OGLDtab_texImageTargets2D : OGLDtab_texImageTargets3D;
}

const OgldEnum *SubImageTargets(int dims)
{
    return dims == 1 ? OGLDtab_texTargets1D : dims == 2 ? OGLDtab_texTargets2D : OGLDtab_texTargets3D;
}

bool IsProxy(GLenum target)
{
    return target == GL_PROXY_TEXTURE_1D || target == GL_PROXY_TEXTURE_2D || target == GL_PROXY_TEXTURE_3D_EXT;
}

// One side of an image: not negative, and at most the limit plus the border.
bool SideValid(GLsizei side, GLint border, GLint limit)
{
    if (side < 0)
        return false;
    return limit <= 0 || static_cast<int64_t>(side) <= static_cast<int64_t>(limit) + 2 * border;
}

// The largest side of a texture of dims dimensions, 0 when unknown.
GLint TextureLimit(int dims)
{
    const Limits &l = CurrentLimits();
    return dims == 3 ? l.max3DTextureSize : l.maxTextureSize;
}

// Whether a mipmap level fits the largest side (any level when unknown).
bool LevelValid(GLint level, GLint limit)
{
    return level >= 0 && (limit <= 0 || level <= MaxLevel(limit));
}

}  // namespace

int ogldValidTexImage(int count, int dims, GLenum target, GLint level, GLint internalformat, GLsizei width,
                      GLsizei height, GLsizei depth, GLint border, GLenum format, GLenum type)
{
    if (InBegin() || !InTable(target, ImageTargets(dims)))
        return OGLD_COUNT_REJECTED;
    if (!InTable(static_cast<GLenum>(internalformat), OGLDtab_internalFormats))
        return OGLD_COUNT_REJECTED;
    if (border != 0 && border != 1)
        return OGLD_COUNT_REJECTED;
    if (type == GL_BITMAP || !PixelFormatTypeValid(format, type, OGLDtab_texFormats))
        return OGLD_COUNT_REJECTED;
    const GLint limit = TextureLimit(dims);
    if (!LevelValid(level, limit))
        return OGLD_COUNT_REJECTED;
    if (!SideValid(width, border, limit) || (dims >= 2 && !SideValid(height, border, limit)) ||
        (dims == 3 && !SideValid(depth, border, limit)))
        return OGLD_COUNT_REJECTED;
    // A proxy is only asked whether it would fit: GL reads no pixels.
    if (IsProxy(target))
        return OGLD_COUNT_REJECTED;
    return count;
}

int ogldValidTexSubImage(int count, int dims, GLenum target, GLint level, GLint xoffset, GLint yoffset,
                         GLint zoffset, GLsizei width, GLsizei height, GLsizei depth, GLenum format, GLenum type)
{
    if (InBegin() || !InTable(target, SubImageTargets(dims)))
        return OGLD_COUNT_REJECTED;
    if (width < 0 || height < 0 || depth < 0)
        return OGLD_COUNT_REJECTED;
    if (type == GL_BITMAP || !PixelFormatTypeValid(format, type, OGLDtab_texFormats))
        return OGLD_COUNT_REJECTED;
    const GLint limit = TextureLimit(dims);
    if (!LevelValid(level, limit))
        return OGLD_COUNT_REJECTED;
    // The level must be defined and the rectangle inside it (the border
    // counts as inside).
    auto query = OGLD_REAL(glGetTexLevelParameteriv);
    if (!query)
        return OGLD_COUNT_REJECTED;
    GLint w = 0, h = 1, d = 1, b = 0;
    ogldGLSDisableWrite();
    {
        OgldQueryErrors errors;
        OgldReentrant guard;
        query(target, level, GL_TEXTURE_WIDTH, &w);
        if (dims >= 2)
            query(target, level, GL_TEXTURE_HEIGHT, &h);
        if (dims == 3)
            query(target, level, GL_TEXTURE_DEPTH_EXT, &d);
        query(target, level, GL_TEXTURE_BORDER, &b);
    }
    ogldGLSEnableWrite();
    if (w <= 0)
        return OGLD_COUNT_REJECTED;
    auto inside = [b](GLint offset, GLsizei size, GLint extent) {
        return static_cast<int64_t>(offset) >= -b &&
               static_cast<int64_t>(offset) + size <= static_cast<int64_t>(extent) - b;
    };
    if (!inside(xoffset, width, w) || (dims >= 2 && !inside(yoffset, height, h)) ||
        (dims == 3 && !inside(zoffset, depth, d)))
        return OGLD_COUNT_REJECTED;
    return count;
}

int ogldValidPixels(int count, GLsizei width, GLsizei height, GLenum format, GLenum type)
{
    if (InBegin() || width < 0 || height < 0)
        return OGLD_COUNT_REJECTED;
    if (!PixelFormatTypeValid(format, type, OGLDtab_pixelFormats))
        return OGLD_COUNT_REJECTED;
    return count;
}

int ogldValidPixelMap(int count, GLenum map, GLsizei mapsize)
{
    if (InBegin() || !InTable(map, OGLDtab_pixelMaps) || mapsize < 1)
        return OGLD_COUNT_REJECTED;
    const GLint limit = CurrentLimits().maxPixelMapTable;
    if (limit > 0 && mapsize > limit)
        return OGLD_COUNT_REJECTED;
    // The index maps take a power of two entries.
    const bool indexed = map >= GL_PIXEL_MAP_I_TO_I && map <= GL_PIXEL_MAP_I_TO_A;
    if (indexed && (mapsize & (mapsize - 1)) != 0)
        return OGLD_COUNT_REJECTED;
    return count;
}

int ogldValidDrawElements(int count, GLenum mode, GLenum type)
{
    if (InBegin() || !InTable(mode, OGLDtab_beginModes) || count < 0)
        return OGLD_COUNT_REJECTED;
    if (type != GL_UNSIGNED_BYTE && type != GL_UNSIGNED_SHORT && type != GL_UNSIGNED_INT)
        return OGLD_COUNT_REJECTED;
    return count;
}

bool ogldValidDrawArrays(GLenum mode, GLsizei count)
{
    return !InBegin() && InTable(mode, OGLDtab_beginModes) && count >= 0;
}

namespace {

// One direction of an evaluator map: an order from 1 to the limit, a stride
// of at least the components of a point, and a domain that is not empty.
bool MapDirectionValid(GLenum target, double from, double to, GLint stride, GLint order, GLint limit)
{
    if (from == to || order < 1 || (limit > 0 && order > limit))
        return false;
    return stride >= ogldMapComponents(target);
}

}  // namespace

int ogldValidMap1(int count, GLenum target, double u1, double u2, GLint stride, GLint order)
{
    if (InBegin() || !InTable(target, OGLDtab_map1Targets))
        return OGLD_COUNT_REJECTED;
    if (!MapDirectionValid(target, u1, u2, stride, order, CurrentLimits().maxEvalOrder))
        return OGLD_COUNT_REJECTED;
    return count;
}

int ogldValidMap2(int count, GLenum target, double u1, double u2, GLint ustride, GLint uorder, double v1, double v2,
                  GLint vstride, GLint vorder)
{
    if (InBegin() || !InTable(target, OGLDtab_map2Targets))
        return OGLD_COUNT_REJECTED;
    const GLint limit = CurrentLimits().maxEvalOrder;
    if (!MapDirectionValid(target, u1, u2, ustride, uorder, limit) ||
        !MapDirectionValid(target, v1, v2, vstride, vorder, limit))
        return OGLD_COUNT_REJECTED;
    return count;
}

int ogldValidCount(int count, GLsizei n)
{
    return n < 0 ? OGLD_COUNT_REJECTED : count;
}

void ogldValidForgetContext(const void *context)
{
    for (int i = 0; i < OGLDlimitCount; ++i) {
        if (OGLDlimits[i].context == context) {
            OGLDlimits[i] = OGLDlimits[--OGLDlimitCount];
            return;
        }
    }
}
