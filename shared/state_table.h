// The compiled table of the 376 OpenGL state items that the library queries
// after each call.  Both sides are built from it: the user interface (and
// vorkel_batch) copies it into the control block's state records before the
// application starts, and the library reads those records.
#pragma once

#include <array>

#include "ogld_context.h"

// One compiled item: the seven leading fields of OgldStateRecord and the
// default values (the OpenGL 1.1 initial values; for defaultKind 2 a
// stand-in until the implementation has been asked).
struct OgldStateEntry {
    int queryKind;
    int arg1;
    int arg2;
    int arg3;
    int groups;
    int defaultKind;
    int valueCount;
    float defaultValues[OGLD_STATE_VALUES];
    // The names of arg1 and arg2 for the item's label (null where unused).
    // Kept here because several values have more than one name in the
    // enumerant table (GL_LIGHT0 is also GL_COLOR_BUFFER_BIT).
    const char *arg1Name;
    const char *arg2Name;
};

// The query kinds of OgldStateRecord::queryKind.
enum OgldStateKind : int {
    OGLD_STATE_GET = 1,             // glGetFloatv(arg1)
    OGLD_STATE_CLIP_PLANE = 2,      // glGetClipPlane(arg1)
    OGLD_STATE_LIGHT = 3,           // glGetLightfv(arg1, arg2)
    OGLD_STATE_MAP = 4,             // glGetMapfv(arg1, arg2)
    OGLD_STATE_MATERIAL = 5,        // glGetMaterialfv(arg1, arg2)
    OGLD_STATE_PIXEL_MAP = 6,       // glGetPixelMapfv(arg1)
    OGLD_STATE_STIPPLE = 7,         // glGetPolygonStipple()
    OGLD_STATE_TEX_ENV = 8,         // glGetTexEnvfv(arg1, arg2)
    OGLD_STATE_TEX_GEN = 9,         // glGetTexGenfv(arg1, arg2)
    OGLD_STATE_TEX_PARAMETER = 10,  // glGetTexParameterfv(arg1, arg2)
};

// Group bits of OgldStateRecord::groups (the state setup dialog's groups)
// and the two display flags.
enum OgldStateGroup : int {
    OGLD_GROUP_ENABLES = 0x1,
    OGLD_GROUP_COLORING = 0x2,
    OGLD_GROUP_CURRENT = 0x4,
    OGLD_GROUP_EVALUATORS = 0x8,
    OGLD_GROUP_FRAMEBUFFER = 0x10,
    OGLD_GROUP_HINTS = 0x20,
    OGLD_GROUP_LIGHTING = 0x40,
    OGLD_GROUP_MISC = 0x80,
    OGLD_GROUP_PIXEL = 0x100,
    OGLD_GROUP_PIXELS = 0x200,
    OGLD_GROUP_RASTERIZATION = 0x400,
    OGLD_GROUP_SYSTEM = 0x800,
    OGLD_GROUP_TEXTURING = 0x1000,
    OGLD_GROUP_TRANSFORMATION = 0x2000,
    OGLD_SHOW_ENUM = 0x4000,        // the value is shown as an enumerant name
    OGLD_SHOW_BOOLEAN = 0x8000,     // with OGLD_SHOW_ENUM: shown as GL_FALSE/GL_TRUE
};

// arg2 of a one-argument query, and arg3 of a query with two arguments.
constexpr int OGLD_STATE_NO_ARG = 65535;

// defaultKind: the table's value, or the implementation's.
constexpr int OGLD_DEFAULT_FIXED = 1;
constexpr int OGLD_DEFAULT_IMPLEMENTATION = 2;

// The 376 items in table order.
extern const std::array<OgldStateEntry, OGLD_STATE_COUNT> OGLDstateTable;

// A state record as the user interface starts it from a compiled entry:
// the seven leading fields, the defaults (also as the current and previous
// values, shown until the first query) and the item selected.  The label
// is the front end's business.
void ogldStateRecordFill(OgldStateRecord *r, const OgldStateEntry &e);
