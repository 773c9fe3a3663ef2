// Performance analysis: small checks in the wrappers, a frame check at
// glFlush and glXSwapBuffers, and a test of loaded matrices, each adding a
// line of advice to the call's hintText.  The state they need is mirrored
// in OGLDhints from the calls the application makes, so that no check has
// to ask the real OpenGL; the mirror and the counters move whatever the
// "Analyze Application" switch says, the hints only while it is on.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "ogld_lib.h"

namespace {

// Whether "Analyze Application" is on (its word is stored inverted).
bool AnalysisOn()
{
    return OGLDcontext != nullptr && OGLDcontext->toggles[OGLD_TOG_NO_PERFORM] == 0;
}

// The word of OGLDhints that mirrors a capability, or -1.
int CapabilityWord(GLenum cap)
{
    switch (cap) {
    case GL_ALPHA_TEST:
        return OGLD_HINT_ALPHA_TEST;
    case GL_DEPTH_TEST:
        return OGLD_HINT_DEPTH_TEST;
    case GL_DITHER:
        return OGLD_HINT_DITHER;
    case GL_FOG:
        return OGLD_HINT_FOG;
    case GL_LIGHTING:
        return OGLD_HINT_LIGHTING;
    case GL_STENCIL_TEST:
        return OGLD_HINT_STENCIL_TEST;
    case GL_TEXTURE_1D:
        return OGLD_HINT_TEXTURE_1D;
    case GL_TEXTURE_2D:
        return OGLD_HINT_TEXTURE_2D;
    case GL_TEXTURE_3D_EXT:
        return OGLD_HINT_TEXTURE_3D;
    default:
        return -1;
    }
}

// Add the hint when analysis is on.
void Hint(const char *hint)
{
    if (AnalysisOn())
        ogldPerformAddHint(hint);
}

// A matrix pattern: 1 the element must be 1, 0 it must be 0, -1 any value.
using Pattern = int[16];
constexpr Pattern OGLDidentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr Pattern OGLDscale = {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
constexpr Pattern OGLDtranslate = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -1, -1, 1};

// Whether the 16 values match the pattern exactly (no tolerance).
template <typename T>
bool Matches(const T *m, const Pattern &pattern)
{
    for (int i = 0; i < 16; ++i) {
        if (pattern[i] == 1 && m[i] != T(1))
            return false;
        if (pattern[i] == 0 && m[i] != T(0))
            return false;
    }
    return true;
}

// The matrix check of glLoadMatrixd and glLoadMatrixf: the first match wins.
template <typename T>
void CheckMatrix(const T *m)
{
    if (!m || !AnalysisOn())
        return;
    if (Matches(m, OGLDidentity))
        ogldPerformAddHint("- Use glLoadIdentity to initialize a matrix rather than loading the identity matrix "
                           "with glLoadMatrix.\n");
    else if (Matches(m, OGLDscale))
        ogldPerformAddHint("- Use glScale instead of calling glLoadMatrix with your own scaling matrix.\n");
    else if (Matches(m, OGLDtranslate))
        ogldPerformAddHint("- Use glTranslate instead of calling glLoadMatrix with your own translation matrix.\n");
}

}  // namespace

// Append a whole hint line to hintText and mark the call as having hints.
// A hint that does not fit in what is left is dropped whole, so that the
// text never ends in the middle of a line.
void ogldPerformAddHint(const char *hint)
{
    OgldContext *c = OGLDcontext;
    if (!c || !hint)
        return;
    size_t used = strnlen(c->hintText, sizeof c->hintText);
    if (used == sizeof c->hintText) {
        // Not terminated: what is there cannot be trusted as a line.
        c->hintText[0] = '\0';
        used = 0;
    }
    size_t n = std::strlen(hint);
    if (used + n + 1 > sizeof c->hintText)
        return;
    std::memcpy(c->hintText + used, hint, n + 1);
    c->callFlags |= OGLD_FLAG_HINT;
}

// The frame check (glFlush, glXSwapBuffers): advice about the frame just
// ended, then the frame counters start afresh.
void ogldPerformCheckFrame()
{
    if (OGLDhints[OGLD_HINT_ALPHA] == 0)
        Hint("- Alpha planes have been requested for the current visual but have not been used.\n");
    if (ogldHintCounter(OGLD_HINT_LINES) > 1)
        Hint("- Use one glBegin(GL_LINES) to draw multiple independent lines, rather than calling "
             "glBegin(GL_LINES) multiple times.\n");
    if (ogldHintCounter(OGLD_HINT_QUADS) > 1)
        Hint("- Use one glBegin(GL_QUADS) to draw multiple independent quadralaterial, rather than calling "
             "glBegin(GL_QUADS) multiple times.\n");
    if (ogldHintCounter(OGLD_HINT_TRIANGLES) > 1)
        Hint("- Use one glBegin(GL_TRIANGLES) to draw multiple independent triangles, rather than calling "
             "glBegin(GL_TRIANGLES) multiple times.\n");
    if (ogldHintCounter(OGLD_HINT_CLEARS) > 1)
        Hint("- Use one glClear per frame if possible.\n");
    ogldSetHintCounter(OGLD_HINT_LINES, 0);
    ogldSetHintCounter(OGLD_HINT_QUADS, 0);
    ogldSetHintCounter(OGLD_HINT_TRIANGLES, 0);
    ogldSetHintCounter(OGLD_HINT_CLEARS, 0);
}

// glLoadMatrixd, after the real call.
void ogldPerformCheckMatrixd(const GLdouble *m)
{
    CheckMatrix(m);
}

// glLoadMatrixf, after the real call.
void ogldPerformCheckMatrixf(const GLfloat *m)
{
    CheckMatrix(m);
}

// glBegin: a new primitive; count it in the frame if it is one that could
// have shared a glBegin with others.
void ogldPerformBegin(GLenum mode)
{
    OGLDhints[OGLD_HINT_BEGIN_MODE] = static_cast<int>(mode);
    ogldSetHintCounter(OGLD_HINT_COLORS, 0);
    ogldSetHintCounter(OGLD_HINT_VERTICES, 0);
    if (mode == GL_LINES)
        ogldAddHintCounter(OGLD_HINT_LINES);
    else if (mode == GL_QUADS)
        ogldAddHintCounter(OGLD_HINT_QUADS);
    else if (mode == GL_TRIANGLES)
        ogldAddHintCounter(OGLD_HINT_TRIANGLES);
}

// glEnd: advice about the primitive just ended.
void ogldPerformEnd()
{
    uint64_t vertices = ogldHintCounter(OGLD_HINT_VERTICES);
    if (OGLDhints[OGLD_HINT_BEGIN_MODE] == GL_POLYGON && vertices == 3)
        Hint("- Use glBegin(GL_TRIANGLES) instead of glBegin(GL_POLYGON) followed by 3 vertices.\n");
    if (OGLDhints[OGLD_HINT_BEGIN_MODE] == GL_POLYGON && vertices == 4)
        Hint("- Use glBegin(GL_QUADS) instead of glBegin(GL_POLYGON) followed by 4 vertices.\n");
    if (OGLDhints[OGLD_HINT_SHADE_MODEL] == GL_FLAT && ogldHintCounter(OGLD_HINT_COLORS) > 1)
        Hint("- No need to set the color of each vertex for flat-shaded primatives.\n");
}

// glClear: counted in the frame; dithering slows clearing down.
void ogldPerformClear()
{
    ogldAddHintCounter(OGLD_HINT_CLEARS);
    if (OGLDhints[OGLD_HINT_DITHER] == 1)
        Hint("- Do not enable GL_DITHER for glClear.\n");
}

// glEnable: mirror the capability; the alpha test uses the alpha planes.
void ogldPerformEnable(GLenum cap)
{
    int word = CapabilityWord(cap);
    if (word >= 0)
        OGLDhints[word] = 1;
    if (cap == GL_ALPHA_TEST)
        OGLDhints[OGLD_HINT_ALPHA] = 1;
    if (cap == GL_NORMALIZE)
        Hint("- Provide unit-length normals if it is possible to do so and leave GL_NORMALIZE off.\n");
}

// glDisable: mirror the capability.
void ogldPerformDisable(GLenum cap)
{
    int word = CapabilityWord(cap);
    if (word >= 0)
        OGLDhints[word] = 0;
}

// glShadeModel: remembered for the flat-shading check of glEnd.
void ogldPerformShadeModel(GLenum mode)
{
    OGLDhints[OGLD_HINT_SHADE_MODEL] = static_cast<int>(mode);
}

// glDrawPixels: the type, the per-fragment operations left on, and the
// size of the image, in that order.
void ogldPerformDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type)
{
    if (!AnalysisOn())
        return;
    if (type != GL_UNSIGNED_BYTE)
        ogldPerformAddHint("- Use GL_UNSIGNED_BYTE type for best glDrawPixel operation.\n");
    if (OGLDhints[OGLD_HINT_ALPHA_TEST] == 1)
        ogldPerformAddHint("- Do not enable GL_ALPHA_TEST for best glDrawPixel operation.\n");
    if (OGLDhints[OGLD_HINT_DEPTH_TEST] == 1)
        ogldPerformAddHint("- Do not enable GL_DEPTH_TEST for best glDrawPixel operation.\n");
    if (OGLDhints[OGLD_HINT_FOG] == 1)
        ogldPerformAddHint("- Do not enable GL_FOG for best glDrawPixel operation.\n");
    if (OGLDhints[OGLD_HINT_STENCIL_TEST] == 1)
        ogldPerformAddHint("- Do not enable GL_STENCIL_TEST for best glDrawPixel operation.\n");
    if (OGLDhints[OGLD_HINT_TEXTURE_1D] == 1 || OGLDhints[OGLD_HINT_TEXTURE_2D] == 1 ||
        OGLDhints[OGLD_HINT_TEXTURE_3D] == 1)
        ogldPerformAddHint("- Do not enable texturing for best glDrawPixel operation.\n");
    // An image whose size cannot be worked out (-1) gets no size advice.
    int elements = ogldSizeUnpack(width, height, 1, format, type);
    if (elements >= 0 && elements < 4000)
        ogldPerformAddHint("- Do not use small blocks of pixel data for best glDrawPixel operation.\n");
}

// glLineStipple: a solid pattern stipples nothing and costs time.
void ogldPerformLineStipple(GLint, GLushort pattern)
{
    if (pattern == 0xFFFF)
        Hint("- Do not use line stippling with a stipple pattern of 0xFFFF.\n");
}

// glPolygonStipple: likewise for a solid mask.
void ogldPerformPolygonStipple(const GLubyte *mask)
{
    if (!mask)
        return;
    for (int i = 0; i < 128; ++i) {
        if (mask[i] != 0xFF)
            return;
    }
    Hint("- Do not use polygon stippling with a stipple pattern of all 0xFF.\n");
}

// glScaled, glScalef: scaling under lighting needs renormalised normals.
void ogldPerformScale()
{
    if (OGLDhints[OGLD_HINT_LIGHTING] == 1)
        Hint("- Avoid using glScale when doing lighting because it almost always requires that normals be "
             "renormalized, even if the x, y, and z scale factors are uniform.\n");
}
