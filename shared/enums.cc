// Enumerant tables and the translation of values into names.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <GL/glxext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ogld_comm.h"
#include "ogld_report.h"

// Every GL name of the list, in ASCII order, with its value from the headers.
const OgldEnum OGLDglEnumList[] = {
#define OGLD_GL_ENUM(name) {static_cast<int>(name), #name},
#include "ogld_gl_enums.def"
#undef OGLD_GL_ENUM
    {OGLD_ENUM_END, "unknown enum"},
};
// The terminator is not counted: a list of N names has N+1 records and a count of N.
const int OGLDglEnumCount = sizeof OGLDglEnumList / sizeof OGLDglEnumList[0] - 1;

// The GLX names of GLX 1.2, EXT_visual_info, EXT_visual_rating and
// EXT_import_context, in their customary order.
const OgldEnum OGLDglxEnumList[] = {
    {GLX_ACCUM_ALPHA_SIZE, "GLX_ACCUM_ALPHA_SIZE"},
    {GLX_ACCUM_BLUE_SIZE, "GLX_ACCUM_BLUE_SIZE"},
    {GLX_ACCUM_GREEN_SIZE, "GLX_ACCUM_GREEN_SIZE"},
    {GLX_ACCUM_RED_SIZE, "GLX_ACCUM_RED_SIZE"},
    {GLX_ALPHA_SIZE, "GLX_ALPHA_SIZE"},
    {GLX_AUX_BUFFERS, "GLX_AUX_BUFFERS"},
    {GLX_BAD_ATTRIBUTE, "GLX_BAD_ATTRIBUTE"},
    {GLX_BAD_CONTEXT, "GLX_BAD_CONTEXT"},
    {GLX_BAD_ENUM, "GLX_BAD_ENUM"},
    {GLX_BAD_SCREEN, "GLX_BAD_SCREEN"},
    {GLX_BAD_VALUE, "GLX_BAD_VALUE"},
    {GLX_BAD_VISUAL, "GLX_BAD_VISUAL"},
    {GLX_BLUE_SIZE, "GLX_BLUE_SIZE"},
    {GLX_BUFFER_SIZE, "GLX_BUFFER_SIZE"},
    {GLX_DEPTH_SIZE, "GLX_DEPTH_SIZE"},
    {GLX_DIRECT_COLOR_EXT, "GLX_DIRECT_COLOR_EXT"},
    {GLX_DOUBLEBUFFER, "GLX_DOUBLEBUFFER"},
    {GLX_EXT_import_context, "GLX_EXT_import_context"},
    {GLX_EXT_visual_info, "GLX_EXT_visual_info"},
    {GLX_EXT_visual_rating, "GLX_EXT_visual_rating"},
    {GLX_GRAY_SCALE_EXT, "GLX_GRAY_SCALE_EXT"},
    {GLX_GREEN_SIZE, "GLX_GREEN_SIZE"},
    {GLX_LEVEL, "GLX_LEVEL"},
    {GLX_NONE_EXT, "GLX_NONE_EXT"},
    {GLX_NON_CONFORMANT_VISUAL_EXT, "GLX_NON_CONFORMANT_VISUAL_EXT"},
    {GLX_NO_EXTENSION, "GLX_NO_EXTENSION"},
    {GLX_PSEUDO_COLOR_EXT, "GLX_PSEUDO_COLOR_EXT"},
    {GLX_RED_SIZE, "GLX_RED_SIZE"},
    {GLX_RGBA, "GLX_RGBA"},
    {GLX_SCREEN_EXT, "GLX_SCREEN_EXT"},
    {GLX_SHARE_CONTEXT_EXT, "GLX_SHARE_CONTEXT_EXT"},
    {GLX_SLOW_VISUAL_EXT, "GLX_SLOW_VISUAL_EXT"},
    {GLX_STATIC_COLOR_EXT, "GLX_STATIC_COLOR_EXT"},
    {GLX_STATIC_GRAY_EXT, "GLX_STATIC_GRAY_EXT"},
    {GLX_STENCIL_SIZE, "GLX_STENCIL_SIZE"},
    {GLX_STEREO, "GLX_STEREO"},
    {GLX_TRANSPARENT_ALPHA_VALUE_EXT, "GLX_TRANSPARENT_ALPHA_VALUE_EXT"},
    {GLX_TRANSPARENT_BLUE_VALUE_EXT, "GLX_TRANSPARENT_BLUE_VALUE_EXT"},
    {GLX_TRANSPARENT_GREEN_VALUE_EXT, "GLX_TRANSPARENT_GREEN_VALUE_EXT"},
    {GLX_TRANSPARENT_INDEX_EXT, "GLX_TRANSPARENT_INDEX_EXT"},
    {GLX_TRANSPARENT_RED_VALUE_EXT, "GLX_TRANSPARENT_RED_VALUE_EXT"},
    {GLX_TRUE_COLOR_EXT, "GLX_TRUE_COLOR_EXT"},
    {GLX_USE_GL, "GLX_USE_GL"},
    {GLX_VERSION_1_1, "GLX_VERSION_1_1"},
    {GLX_VERSION_1_2, "GLX_VERSION_1_2"},
    {GLX_VISUAL_ID_EXT, "GLX_VISUAL_ID_EXT"},
    {GLX_X_VISUAL_TYPE_EXT, "GLX_X_VISUAL_TYPE_EXT"},
    {GLX_VISUAL_CAVEAT_EXT, "GLX_VISUAL_CAVEAT_EXT"},
    {GLX_TRANSPARENT_TYPE_EXT, "GLX_TRANSPARENT_TYPE_EXT"},
    {GLX_TRANSPARENT_INDEX_VALUE_EXT, "GLX_TRANSPARENT_INDEX_VALUE_EXT"},
    {GLX_TRANSPARENT_RGB_EXT, "GLX_TRANSPARENT_RGB_EXT"},
    {OGLD_ENUM_END, "unknown enum"},
};
// As for the GL list, the count leaves out the terminator.
const int OGLDglxEnumCount = sizeof OGLDglxEnumList / sizeof OGLDglxEnumList[0] - 1;

// Carries no count, so callers must stop at the OGLD_ENUM_END terminator.
const OgldEnum OGLDglErrorList[] = {
    {GL_NO_ERROR, "GL_NO_ERROR"},
    {GL_INVALID_ENUM, "GL_INVALID_ENUM"},
    {GL_INVALID_VALUE, "GL_INVALID_VALUE"},
    {GL_INVALID_OPERATION, "GL_INVALID_OPERATION"},
    {GL_STACK_OVERFLOW, "GL_STACK_OVERFLOW"},
    {GL_STACK_UNDERFLOW, "GL_STACK_UNDERFLOW"},
    {GL_OUT_OF_MEMORY, "GL_OUT_OF_MEMORY"},
    {OGLD_ENUM_END, "end of list"},
};

const OgldEnum OGLDbooleanList[] = {
    {GL_FALSE, "GL_FALSE"},
    {GL_TRUE, "GL_TRUE"},
    {OGLD_ENUM_END, "end of list"},
};

// The first record with the value, or null.  The terminator never answers.
static const OgldEnum *FindEnum(unsigned int value, const OgldEnum *table)
{
    // A null table answers "not found" rather than being read.
    if (!table)
        return nullptr;
    // The scan stops at OGLD_ENUM_END. Values are compared as unsigned, so a negative stored int
    // matches its bit pattern.
    for (const OgldEnum *e = table; e->value != OGLD_ENUM_END; ++e) {
        if (static_cast<unsigned int>(e->value) == value)
            return e;
    }
    return nullptr;
}

bool ogldEnumKnown(unsigned int value, const OgldEnum *table)
{
    return FindEnum(value, table) != nullptr;
}

#if defined(OGLD_SIDE_LIB)
// Texts of unknown values, so that up to five can stand in one call text.
static char OGLDenumRing[5][80];
// Slots are used from 1 onward, because the index is advanced before use. A returned text survives
// four more unknown lookups and is overwritten by the fifth.
static int OGLDenumRingIndex = 0;

// The name of the call in progress, for the warning.
static const char *CurrentCallName()
{
    OgldContext *c = OGLDcontext;
    // callId is bounds-checked before it indexes calls, and an empty name falls back to "unknown".
    if (c && c->callId >= 0 && c->callId < OGLD_ALL_CALLS && c->calls[c->callId].name[0])
        return c->calls[c->callId].name;
    return "unknown";
}
#endif

const char *ogldEnumName(unsigned int value, const OgldEnum *table)
{
    if (const OgldEnum *e = FindEnum(value, table))
        return e->name;
#if defined(OGLD_SIDE_LIB)
    OGLDenumRingIndex = (OGLDenumRingIndex + 1) % 5;
    char *slot = OGLDenumRing[OGLDenumRingIndex];
    // The precision pads to at least four hex digits: 0x1F prints as 0x001F, while 0x12345 prints
    // in full.
    std::snprintf(slot, sizeof OGLDenumRing[0], "0x%.*X", 4, value);
    std::fprintf(stderr, "*Warning* Could not resolve enumeration %s to text in call \"%s\".\n",
                 slot, CurrentCallName());
    // The value was not in the given table, so the full GL and GLX lists are searched for any name
    // that shares it.
    for (const OgldEnum *e = OGLDglEnumList; e->value != OGLD_ENUM_END; ++e) {
        if (static_cast<unsigned int>(e->value) == value)
            std::fprintf(stderr, "          Enumeration %s could be gl  token \"%s\".\n", slot, e->name);
    }
    for (const OgldEnum *e = OGLDglxEnumList; e->value != OGLD_ENUM_END; ++e) {
        if (static_cast<unsigned int>(e->value) == value)
            std::fprintf(stderr, "          Enumeration %s could be glX token \"%s\".\n", slot, e->name);
    }
    std::fflush(stderr);
    // Marks the call in progress as failed, so that the error travels with it in the block.
    if (OgldContext *c = OGLDcontext) {
        c->callFlags |= OGLD_FLAG_ERROR;
        std::snprintf(c->errorText, sizeof c->errorText, "%s", "Unrecognized enum");
    }
    return slot;
#else
    // Off the library side an unknown value is a reported error, and the process quits.
    OGLD_REPORT("Unknown enum.");
    OGLDquit();
    return "unknown enum";   // reached only when a quit hook returns
#endif
}

// A comparator on the leading int of each record, in the form qsort and bsearch take. memcpy
// avoids assuming the pointers are aligned. With va = INT_MIN and vb = 1, va - vb would overflow,
// but this gives -1.
int EnumCompare(const void *a, const void *b)
{
    int va, vb;
    std::memcpy(&va, a, sizeof va);
    std::memcpy(&vb, b, sizeof vb);
    // The sign of the difference, computed without overflow.
    return (va > vb) - (va < vb);
}
