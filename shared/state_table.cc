// The compiled state table, built at compile time from the lists below:
// the glGet items one per line, the per-light, per-map, per-face and
// per-target items from their parameter lists.
#include "state_table.h"

#include <GL/gl.h>

#include <array>
#include <cstring>

namespace {

// Short names for the groups and the display flags in the lists.
constexpr int EN = OGLD_GROUP_ENABLES;
constexpr int COL = OGLD_GROUP_COLORING;
constexpr int CUR = OGLD_GROUP_CURRENT;
constexpr int EVAL = OGLD_GROUP_EVALUATORS;
constexpr int FB = OGLD_GROUP_FRAMEBUFFER;
constexpr int HINT = OGLD_GROUP_HINTS;
constexpr int LIGHT = OGLD_GROUP_LIGHTING;
constexpr int MISC = OGLD_GROUP_MISC;
constexpr int PIX = OGLD_GROUP_PIXEL;
constexpr int PIXS = OGLD_GROUP_PIXELS;
constexpr int RAST = OGLD_GROUP_RASTERIZATION;
constexpr int SYS = OGLD_GROUP_SYSTEM;
constexpr int TEX = OGLD_GROUP_TEXTURING;
constexpr int XF = OGLD_GROUP_TRANSFORMATION;
// BOOL sets OGLD_SHOW_ENUM as well, because the header reads OGLD_SHOW_BOOLEAN only together with
// OGLD_SHOW_ENUM; a boolean item is therefore shown as GL_FALSE or GL_TRUE.
constexpr int ENUM = OGLD_SHOW_ENUM;
constexpr int BOOL = OGLD_SHOW_ENUM | OGLD_SHOW_BOOLEAN;
// FIX and IMP are defaultKind values (1 and 2), not group bits: rows put them in their own column
// and never OR them into the groups.
constexpr int FIX = OGLD_DEFAULT_FIXED;
constexpr int IMP = OGLD_DEFAULT_IMPLEMENTATION;

// One item with up to 16 listed values.
struct Item {
    // The first argument's value and its spelling; the row macros fill name1 by stringizing the
    // macro argument, so G(GL_BLEND, ...) gives "GL_BLEND".
    int arg1;
    const char *name1;
    int arg2;
    const char *name2;
    // Group bits ORed with the display flags, as the rows write them (EN | PIX | BOOL).
    int groups;
    int defaultKind;
    // How many values the query returns; it may exceed the values listed, and v entries left out
    // of a row's braces are zero.
    int count;
    // Sixteen slots hold a whole matrix; the stipple's 128 values do not fit, so Build writes them
    // after adding that entry.
    float v[16];
};

// Rows by the arguments they name: the first (G), the second (P), both (B).
#define G(a1, groups, kind, count, ...) {a1, #a1, 0, nullptr, groups, kind, count, {__VA_ARGS__}}
// P rows carry only the second argument and always a fixed default: Build supplies the first
// argument (light, face, target) when it adds the row.
#define P(a2, groups, count, ...) {0, nullptr, a2, #a2, groups, FIX, count, {__VA_ARGS__}}
// B rows name both arguments; the table uses them for glTexEnv and glTexGen, where each row's
// first argument is fixed.
#define B(a1, a2, groups, count, ...) {a1, #a1, a2, #a2, groups, FIX, count, {__VA_ARGS__}}

// A macro rather than a constant so that it expands into sixteen variadic values; the identity is
// symmetric, so row or column order does not matter.
#define OGLD_IDENTITY 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1
// Stores an enumerant among the float default values; a float holds every integer up to 2^24
// exactly, so an enumerant listed here converts back unchanged.
constexpr float E(GLenum value)
{
    return static_cast<float>(value);
}

// The glGetFloatv items, ordered by name.  The implementation-dependent
// items (IMP) carry the OpenGL 1.1 value where it has one, else 0, until the
// library's start-up has asked the implementation.
constexpr Item OGLDgetItems[] = {
    G(GL_ACCUM_ALPHA_BITS, SYS, IMP, 1, 0),
    G(GL_ACCUM_BLUE_BITS, SYS, IMP, 1, 0),
    G(GL_ACCUM_CLEAR_VALUE, FB, FIX, 4, 0, 0, 0, 0),
    G(GL_ACCUM_GREEN_BITS, SYS, IMP, 1, 0),
    G(GL_ACCUM_RED_BITS, SYS, IMP, 1, 0),
    G(GL_ALPHA_BIAS, PIXS, FIX, 1, 0),
    G(GL_ALPHA_BITS, SYS, IMP, 1, 0),
    G(GL_ALPHA_SCALE, PIXS, FIX, 1, 1),
    G(GL_ALPHA_TEST, EN | PIX | BOOL, FIX, 1, 0),
    G(GL_ALPHA_TEST_FUNC, PIX | ENUM, FIX, 1, E(GL_ALWAYS)),
    G(GL_ALPHA_TEST_REF, PIX, FIX, 1, 0),
    G(GL_ATTRIB_STACK_DEPTH, MISC, FIX, 1, 0),
    G(GL_AUTO_NORMAL, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_AUX_BUFFERS, SYS, IMP, 1, 0),
    G(GL_BLEND, EN | PIX | BOOL, FIX, 1, 0),
    G(GL_BLEND_DST, PIX | ENUM, FIX, 1, E(GL_ZERO)),
    G(GL_BLEND_SRC, PIX | ENUM, FIX, 1, E(GL_ONE)),
    G(GL_BLUE_BIAS, PIXS, FIX, 1, 0),
    G(GL_BLUE_BITS, SYS, IMP, 1, 0),
    G(GL_BLUE_SCALE, PIXS, FIX, 1, 1),
    G(GL_COLOR_CLEAR_VALUE, FB, FIX, 4, 0, 0, 0, 0),
    G(GL_COLOR_MATERIAL, EN | LIGHT | BOOL, FIX, 1, 0),
    G(GL_COLOR_MATERIAL_FACE, LIGHT | ENUM, FIX, 1, E(GL_FRONT_AND_BACK)),
    G(GL_COLOR_MATERIAL_PARAMETER, LIGHT | ENUM, FIX, 1, E(GL_AMBIENT_AND_DIFFUSE)),
    G(GL_COLOR_WRITEMASK, FB | BOOL, FIX, 4, 1, 1, 1, 1),
    G(GL_CULL_FACE, EN | RAST | BOOL, FIX, 1, 0),
    G(GL_CULL_FACE_MODE, RAST | ENUM, FIX, 1, E(GL_BACK)),
    G(GL_CURRENT_COLOR, CUR, FIX, 4, 1, 1, 1, 1),
    G(GL_CURRENT_INDEX, CUR, FIX, 1, 1),
    G(GL_CURRENT_NORMAL, CUR, FIX, 3, 0, 0, 1),
    G(GL_CURRENT_RASTER_COLOR, CUR, FIX, 4, 1, 1, 1, 1),
    G(GL_CURRENT_RASTER_DISTANCE, CUR, FIX, 1, 0),
    G(GL_CURRENT_RASTER_INDEX, CUR, FIX, 1, 1),
    G(GL_CURRENT_RASTER_POSITION, CUR, FIX, 4, 0, 0, 0, 1),
    G(GL_CURRENT_RASTER_POSITION_VALID, CUR | BOOL, FIX, 1, 1),
    G(GL_CURRENT_RASTER_TEXTURE_COORDS, CUR, FIX, 4, 0, 0, 0, 1),
    G(GL_CURRENT_TEXTURE_COORDS, CUR, FIX, 4, 0, 0, 0, 1),
    G(GL_DEPTH_BIAS, PIXS, FIX, 1, 0),
    G(GL_DEPTH_BITS, SYS, IMP, 1, 0),
    G(GL_DEPTH_CLEAR_VALUE, FB, FIX, 1, 1),
    G(GL_DEPTH_FUNC, PIX | ENUM, FIX, 1, E(GL_LESS)),
    G(GL_DEPTH_RANGE, XF, FIX, 2, 0, 1),
    G(GL_DEPTH_SCALE, PIXS, FIX, 1, 1),
    G(GL_DEPTH_TEST, EN | PIX | BOOL, FIX, 1, 0),
    G(GL_DEPTH_WRITEMASK, FB | BOOL, FIX, 1, 1),
    G(GL_DITHER, EN | PIX | BOOL, FIX, 1, 1),
    G(GL_DOUBLEBUFFER, SYS | BOOL, IMP, 1, 0),
    G(GL_DRAW_BUFFER, FB | ENUM, IMP, 1, E(GL_FRONT)),
    G(GL_EDGE_FLAG, CUR | BOOL, FIX, 1, 1),
    G(GL_FOG, EN | COL | BOOL, FIX, 1, 0),
    G(GL_FOG_COLOR, COL, FIX, 4, 0, 0, 0, 0),
    G(GL_FOG_DENSITY, COL, FIX, 1, 1),
    G(GL_FOG_END, COL, FIX, 1, 1),
    G(GL_FOG_HINT, HINT | ENUM, IMP, 1, E(GL_DONT_CARE)),
    G(GL_FOG_INDEX, COL, FIX, 1, 0),
    G(GL_FOG_MODE, COL | ENUM, FIX, 1, E(GL_EXP)),
    G(GL_FOG_START, COL, FIX, 1, 0),
    G(GL_FRONT_FACE, RAST | ENUM, FIX, 1, E(GL_CCW)),
    G(GL_GREEN_BIAS, PIXS, FIX, 1, 0),
    G(GL_GREEN_BITS, SYS, IMP, 1, 0),
    G(GL_GREEN_SCALE, PIXS, FIX, 1, 1),
    G(GL_INDEX_BITS, SYS, IMP, 1, 0),
    G(GL_INDEX_CLEAR_VALUE, FB, FIX, 1, 0),
    G(GL_INDEX_MODE, SYS | BOOL, IMP, 1, 0),
    G(GL_INDEX_OFFSET, PIXS, FIX, 1, 0),
    G(GL_INDEX_SHIFT, PIXS, FIX, 1, 0),
    G(GL_INDEX_WRITEMASK, FB, IMP, 1, 0),
    G(GL_LIGHTING, EN | LIGHT | BOOL, FIX, 1, 0),
    G(GL_LIGHT_MODEL_AMBIENT, LIGHT, FIX, 4, 0.2f, 0.2f, 0.2f, 1),
    G(GL_LIGHT_MODEL_LOCAL_VIEWER, LIGHT | BOOL, FIX, 1, 0),
    G(GL_LIGHT_MODEL_TWO_SIDE, LIGHT | BOOL, FIX, 1, 0),
    G(GL_LINE_SMOOTH, EN | RAST | BOOL, FIX, 1, 0),
    G(GL_LINE_SMOOTH_HINT, HINT | ENUM, IMP, 1, E(GL_DONT_CARE)),
    G(GL_LINE_STIPPLE, EN | RAST | BOOL, FIX, 1, 0),
    G(GL_LINE_STIPPLE_PATTERN, RAST, FIX, 1, 65535),
    G(GL_LINE_STIPPLE_REPEAT, RAST, FIX, 1, 1),
    G(GL_LINE_WIDTH, RAST, FIX, 1, 1),
    G(GL_LINE_WIDTH_GRANULARITY, SYS, IMP, 1, 0),
    G(GL_LINE_WIDTH_RANGE, SYS, IMP, 2, 1, 1),
    G(GL_LIST_BASE, MISC, FIX, 1, 0),
    G(GL_LIST_INDEX, MISC, FIX, 1, 0),
    G(GL_LIST_MODE, MISC | ENUM, FIX, 1, 0),
    G(GL_LOGIC_OP, EN | PIX | BOOL, FIX, 1, 0),
    G(GL_LOGIC_OP_MODE, PIX | ENUM, FIX, 1, E(GL_COPY)),
    G(GL_MAP1_COLOR_4, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP1_GRID_DOMAIN, EVAL, FIX, 2, 0, 1),
    G(GL_MAP1_GRID_SEGMENTS, EVAL, FIX, 1, 1),
    G(GL_MAP1_INDEX, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP1_NORMAL, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP1_TEXTURE_COORD_1, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP1_TEXTURE_COORD_2, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP1_TEXTURE_COORD_3, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP1_TEXTURE_COORD_4, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP1_VERTEX_3, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP1_VERTEX_4, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP2_COLOR_4, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP2_GRID_DOMAIN, EVAL, FIX, 4, 0, 1, 0, 1),
    G(GL_MAP2_GRID_SEGMENTS, EVAL, FIX, 2, 1, 1),
    G(GL_MAP2_INDEX, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP2_NORMAL, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP2_TEXTURE_COORD_1, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP2_TEXTURE_COORD_2, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP2_TEXTURE_COORD_3, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP2_TEXTURE_COORD_4, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP2_VERTEX_3, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP2_VERTEX_4, EN | EVAL | BOOL, FIX, 1, 0),
    G(GL_MAP_COLOR, PIXS | BOOL, FIX, 1, 0),
    G(GL_MAP_STENCIL, PIXS | BOOL, FIX, 1, 0),
    G(GL_MATRIX_MODE, XF | ENUM, FIX, 1, E(GL_MODELVIEW)),
    G(GL_MAX_ATTRIB_STACK_DEPTH, SYS, IMP, 1, 16),
    G(GL_MAX_CLIP_PLANES, SYS, IMP, 1, 6),
    G(GL_MAX_EVAL_ORDER, EVAL, IMP, 1, 8),
    G(GL_MAX_LIGHTS, SYS, IMP, 1, 8),
    G(GL_MAX_LIST_NESTING, SYS, IMP, 1, 64),
    G(GL_MAX_MODELVIEW_STACK_DEPTH, SYS, IMP, 1, 32),
    G(GL_MAX_NAME_STACK_DEPTH, SYS, IMP, 1, 64),
    G(GL_MAX_PIXEL_MAP_TABLE, SYS, IMP, 1, 32),
    G(GL_MAX_PROJECTION_STACK_DEPTH, SYS, IMP, 1, 2),
    G(GL_MAX_TEXTURE_SIZE, PIXS, IMP, 1, 64),
    G(GL_MAX_TEXTURE_STACK_DEPTH, SYS, IMP, 1, 2),
    G(GL_MAX_VIEWPORT_DIMS, SYS, IMP, 2, 0, 0),
    G(GL_MODELVIEW_MATRIX, XF, FIX, 16, OGLD_IDENTITY),
    G(GL_MODELVIEW_STACK_DEPTH, XF, FIX, 1, 1),
    G(GL_NAME_STACK_DEPTH, MISC, FIX, 1, 0),
    G(GL_NORMALIZE, EN | XF | BOOL, FIX, 1, 0),
    G(GL_PACK_ALIGNMENT, PIXS, FIX, 1, 4),
    G(GL_PACK_LSB_FIRST, PIXS | BOOL, FIX, 1, 0),
    G(GL_PACK_ROW_LENGTH, PIXS, FIX, 1, 0),
    G(GL_PACK_SKIP_PIXELS, PIXS, FIX, 1, 0),
    G(GL_PACK_SKIP_ROWS, PIXS, FIX, 1, 0),
    G(GL_PACK_SWAP_BYTES, PIXS | BOOL, FIX, 1, 0),
    G(GL_PERSPECTIVE_CORRECTION_HINT, HINT | ENUM, IMP, 1, E(GL_DONT_CARE)),
    G(GL_PIXEL_MAP_A_TO_A_SIZE, PIXS, FIX, 1, 1),
    G(GL_PIXEL_MAP_B_TO_B_SIZE, PIXS, FIX, 1, 1),
    G(GL_PIXEL_MAP_G_TO_G_SIZE, PIXS, FIX, 1, 1),
    G(GL_PIXEL_MAP_I_TO_A_SIZE, PIXS, FIX, 1, 1),
    G(GL_PIXEL_MAP_I_TO_B_SIZE, PIXS, FIX, 1, 1),
    G(GL_PIXEL_MAP_I_TO_G_SIZE, PIXS, FIX, 1, 1),
    G(GL_PIXEL_MAP_I_TO_I_SIZE, PIXS, FIX, 1, 1),
    G(GL_PIXEL_MAP_I_TO_R_SIZE, PIXS, FIX, 1, 1),
    G(GL_PIXEL_MAP_R_TO_R_SIZE, PIXS, FIX, 1, 1),
    G(GL_PIXEL_MAP_S_TO_S_SIZE, PIXS, FIX, 1, 1),
    G(GL_POINT_SIZE, RAST, FIX, 1, 1),
    G(GL_POINT_SIZE_GRANULARITY, SYS, IMP, 1, 0),
    G(GL_POINT_SIZE_RANGE, SYS, IMP, 2, 1, 1),
    G(GL_POINT_SMOOTH, EN | RAST | BOOL, FIX, 1, 0),
    G(GL_POINT_SMOOTH_HINT, HINT | ENUM, IMP, 1, E(GL_DONT_CARE)),
    G(GL_POLYGON_MODE, RAST | ENUM, FIX, 2, E(GL_FILL), E(GL_FILL)),
    G(GL_POLYGON_SMOOTH, EN | RAST | BOOL, FIX, 1, 0),
    G(GL_POLYGON_SMOOTH_HINT, HINT | ENUM, IMP, 1, E(GL_DONT_CARE)),
    G(GL_POLYGON_STIPPLE, EN | RAST | BOOL, FIX, 1, 0),
    G(GL_PROJECTION_MATRIX, XF, FIX, 16, OGLD_IDENTITY),
    G(GL_PROJECTION_STACK_DEPTH, XF, FIX, 1, 1),
    G(GL_READ_BUFFER, PIXS | ENUM, IMP, 1, E(GL_FRONT)),
    G(GL_RED_BIAS, PIXS, FIX, 1, 0),
    G(GL_RED_BITS, SYS, IMP, 1, 0),
    G(GL_RED_SCALE, PIXS, FIX, 1, 1),
    G(GL_RENDER_MODE, MISC | ENUM, FIX, 1, E(GL_RENDER)),
    G(GL_RGBA_MODE, SYS | BOOL, IMP, 1, 1),
    G(GL_SCISSOR_BOX, PIX, IMP, 4, 0, 0, 0, 0),
    G(GL_SCISSOR_TEST, EN | PIX | BOOL, FIX, 1, 0),
    G(GL_SHADE_MODEL, COL | ENUM, FIX, 1, E(GL_SMOOTH)),
    G(GL_STENCIL_BITS, SYS, IMP, 1, 0),
    G(GL_STENCIL_CLEAR_VALUE, FB, FIX, 1, 0),
    G(GL_STENCIL_FAIL, PIX | ENUM, FIX, 1, E(GL_KEEP)),
    G(GL_STENCIL_FUNC, PIX | ENUM, FIX, 1, E(GL_ALWAYS)),
    G(GL_STENCIL_PASS_DEPTH_FAIL, PIX | ENUM, FIX, 1, E(GL_KEEP)),
    G(GL_STENCIL_PASS_DEPTH_PASS, PIX | ENUM, FIX, 1, E(GL_KEEP)),
    G(GL_STENCIL_REF, PIX, FIX, 1, 0),
    G(GL_STENCIL_TEST, EN | PIX | BOOL, FIX, 1, 0),
    G(GL_STENCIL_VALUE_MASK, PIX, IMP, 1, 0),
    G(GL_STENCIL_WRITEMASK, FB, IMP, 1, 0),
    G(GL_STEREO, SYS | BOOL, IMP, 1, 0),
    G(GL_SUBPIXEL_BITS, SYS, IMP, 1, 0),
    G(GL_TEXTURE_1D, EN | TEX | BOOL, FIX, 1, 0),
    G(GL_TEXTURE_2D, EN | TEX | BOOL, FIX, 1, 0),
    G(GL_TEXTURE_GEN_Q, EN | TEX | BOOL, FIX, 1, 0),
    G(GL_TEXTURE_GEN_R, EN | TEX | BOOL, FIX, 1, 0),
    G(GL_TEXTURE_GEN_S, EN | TEX | BOOL, FIX, 1, 0),
    G(GL_TEXTURE_GEN_T, EN | TEX | BOOL, FIX, 1, 0),
    G(GL_TEXTURE_MATRIX, XF, FIX, 16, OGLD_IDENTITY),
    G(GL_TEXTURE_STACK_DEPTH, XF, FIX, 1, 1),
    G(GL_UNPACK_ALIGNMENT, PIXS, FIX, 1, 4),
    G(GL_UNPACK_LSB_FIRST, PIXS | BOOL, FIX, 1, 0),
    G(GL_UNPACK_ROW_LENGTH, PIXS, FIX, 1, 0),
    G(GL_UNPACK_SKIP_PIXELS, PIXS, FIX, 1, 0),
    G(GL_UNPACK_SKIP_ROWS, PIXS, FIX, 1, 0),
    G(GL_UNPACK_SWAP_BYTES, PIXS | BOOL, FIX, 1, 0),
    G(GL_VIEWPORT, XF, IMP, 4, 0, 0, 0, 0),
    G(GL_ZOOM_X, PIXS, FIX, 1, 1),
    G(GL_ZOOM_Y, PIXS, FIX, 1, 1),
};
// Guards the row count: the static_assert on the table's total of 376 depends on exactly 191 glGet
// rows, so adding or removing one must change both.
static_assert(sizeof OGLDgetItems / sizeof OGLDgetItems[0] == 191, "191 glGet items");

// Parameters of one light; the diffuse and specular colours are those of
// the lights other than GL_LIGHT0, which has 1, 1, 1, 1 for both.
constexpr Item OGLDlightItems[] = {
    P(GL_AMBIENT, LIGHT, 4, 0, 0, 0, 1),
    P(GL_CONSTANT_ATTENUATION, LIGHT, 1, 1),
    P(GL_DIFFUSE, LIGHT, 4, 0, 0, 0, 1),
    P(GL_LINEAR_ATTENUATION, LIGHT, 1, 0),
    P(GL_POSITION, LIGHT, 4, 0, 0, 1, 0),
    P(GL_QUADRATIC_ATTENUATION, LIGHT, 1, 0),
    P(GL_SPECULAR, LIGHT, 4, 0, 0, 0, 1),
    P(GL_SPOT_CUTOFF, LIGHT, 1, 180),
    P(GL_SPOT_DIRECTION, LIGHT, 3, 0, 0, -1),
    P(GL_SPOT_EXPONENT, LIGHT, 1, 0),
};

// The evaluator targets with the components and initial values of one
// control point (the initial map has order 1 over the domain 0 to 1).
constexpr Item OGLDmapTargets[] = {
    G(GL_MAP1_COLOR_4, EVAL, FIX, 4, 1, 1, 1, 1),
    G(GL_MAP1_INDEX, EVAL, FIX, 1, 1),
    G(GL_MAP1_NORMAL, EVAL, FIX, 3, 0, 0, 1),
    G(GL_MAP1_TEXTURE_COORD_1, EVAL, FIX, 1, 0),
    G(GL_MAP1_TEXTURE_COORD_2, EVAL, FIX, 2, 0, 0),
    G(GL_MAP1_TEXTURE_COORD_3, EVAL, FIX, 3, 0, 0, 0),
    G(GL_MAP1_TEXTURE_COORD_4, EVAL, FIX, 4, 0, 0, 0, 1),
    G(GL_MAP1_VERTEX_3, EVAL, FIX, 3, 0, 0, 0),
    G(GL_MAP1_VERTEX_4, EVAL, FIX, 4, 0, 0, 0, 1),
    G(GL_MAP2_COLOR_4, EVAL, FIX, 4, 1, 1, 1, 1),
    G(GL_MAP2_INDEX, EVAL, FIX, 1, 1),
    G(GL_MAP2_NORMAL, EVAL, FIX, 3, 0, 0, 1),
    G(GL_MAP2_TEXTURE_COORD_1, EVAL, FIX, 1, 0),
    G(GL_MAP2_TEXTURE_COORD_2, EVAL, FIX, 2, 0, 0),
    G(GL_MAP2_TEXTURE_COORD_3, EVAL, FIX, 3, 0, 0, 0),
    G(GL_MAP2_TEXTURE_COORD_4, EVAL, FIX, 4, 0, 0, 0, 1),
    G(GL_MAP2_VERTEX_3, EVAL, FIX, 3, 0, 0, 0),
    G(GL_MAP2_VERTEX_4, EVAL, FIX, 4, 0, 0, 0, 1),
};

// Material parameters of one face.
constexpr Item OGLDmaterialItems[] = {
    P(GL_AMBIENT, LIGHT, 4, 0.2f, 0.2f, 0.2f, 1),
    P(GL_COLOR_INDEXES, LIGHT, 3, 0, 1, 1),
    P(GL_DIFFUSE, LIGHT, 4, 0.8f, 0.8f, 0.8f, 1),
    P(GL_EMISSION, LIGHT, 4, 0, 0, 0, 1),
    P(GL_SHININESS, LIGHT, 1, 0),
    P(GL_SPECULAR, LIGHT, 4, 0, 0, 0, 1),
};

// The pixel maps: one entry each, 0.
constexpr Item OGLDpixelMaps[] = {
    G(GL_PIXEL_MAP_A_TO_A, PIXS, FIX, 1, 0), G(GL_PIXEL_MAP_B_TO_B, PIXS, FIX, 1, 0),
    G(GL_PIXEL_MAP_G_TO_G, PIXS, FIX, 1, 0), G(GL_PIXEL_MAP_I_TO_A, PIXS, FIX, 1, 0),
    G(GL_PIXEL_MAP_I_TO_B, PIXS, FIX, 1, 0), G(GL_PIXEL_MAP_I_TO_G, PIXS, FIX, 1, 0),
    G(GL_PIXEL_MAP_I_TO_I, PIXS, FIX, 1, 0), G(GL_PIXEL_MAP_I_TO_R, PIXS, FIX, 1, 0),
};

// The numbered and paired first arguments.
constexpr const char *OGLDclipPlaneNames[] = {"GL_CLIP_PLANE0", "GL_CLIP_PLANE1", "GL_CLIP_PLANE2",
                                              "GL_CLIP_PLANE3", "GL_CLIP_PLANE4", "GL_CLIP_PLANE5"};
// Indexed by light number, matching GL_LIGHT0 + index in Build; spelled out because the same value
// can have other names in the enumerant table.
constexpr const char *OGLDlightNames[] = {"GL_LIGHT0", "GL_LIGHT1", "GL_LIGHT2", "GL_LIGHT3",
                                          "GL_LIGHT4", "GL_LIGHT5", "GL_LIGHT6", "GL_LIGHT7"};
// A value and its name, for first arguments that take a whole parameter list (faces for materials,
// targets for texture parameters).
constexpr struct {
    int value;
    const char *name;
} OGLDfaces[] = {{GL_BACK, "GL_BACK"}, {GL_FRONT, "GL_FRONT"}},
  OGLDtextureTargets[] = {{GL_TEXTURE_1D, "GL_TEXTURE_1D"}, {GL_TEXTURE_2D, "GL_TEXTURE_2D"}};

// glTexEnv items: both have the first argument GL_TEXTURE_ENV, the second naming the parameter.
constexpr Item OGLDtexEnvItems[] = {
    B(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, TEX, 4, 0, 0, 0, 0),
    B(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, TEX | ENUM, 1, E(GL_MODULATE)),
};

// Texture generation per coordinate: the object and eye planes of s and t
// select their own coordinate, those of r and q are zero.
constexpr Item OGLDtexGenItems[] = {
    B(GL_Q, GL_EYE_PLANE, TEX, 4, 0, 0, 0, 0),
    B(GL_Q, GL_OBJECT_PLANE, TEX, 4, 0, 0, 0, 0),
    B(GL_Q, GL_TEXTURE_GEN_MODE, TEX | ENUM, 1, E(GL_EYE_LINEAR)),
    B(GL_R, GL_EYE_PLANE, TEX, 4, 0, 0, 0, 0),
    B(GL_R, GL_OBJECT_PLANE, TEX, 4, 0, 0, 0, 0),
    B(GL_R, GL_TEXTURE_GEN_MODE, TEX | ENUM, 1, E(GL_EYE_LINEAR)),
    B(GL_S, GL_EYE_PLANE, TEX, 4, 1, 0, 0, 0),
    B(GL_S, GL_OBJECT_PLANE, TEX, 4, 1, 0, 0, 0),
    B(GL_S, GL_TEXTURE_GEN_MODE, TEX | ENUM, 1, E(GL_EYE_LINEAR)),
    B(GL_T, GL_EYE_PLANE, TEX, 4, 0, 1, 0, 0),
    B(GL_T, GL_OBJECT_PLANE, TEX, 4, 0, 1, 0, 0),
    B(GL_T, GL_TEXTURE_GEN_MODE, TEX | ENUM, 1, E(GL_EYE_LINEAR)),
};

// Texture parameters of one target.
constexpr Item OGLDtexParameterItems[] = {
    P(GL_TEXTURE_BORDER_COLOR, TEX, 4, 0, 0, 0, 0),
    P(GL_TEXTURE_MAG_FILTER, TEX | ENUM, 1, E(GL_LINEAR)),
    P(GL_TEXTURE_MIN_FILTER, TEX | ENUM, 1, E(GL_NEAREST_MIPMAP_LINEAR)),
    P(GL_TEXTURE_WRAP_S, TEX | ENUM, 1, E(GL_REPEAT)),
    P(GL_TEXTURE_WRAP_T, TEX | ENUM, 1, E(GL_REPEAT)),
};

// Accumulates entries during constant evaluation; count is the next free slot and the number of
// items added.
struct Built {
    // Value-initialised so that every slot is a defined constant before Add fills it, as constant
    // evaluation requires.
    std::array<OgldStateEntry, OGLD_STATE_COUNT> entries{};
    int count = 0;

    // Append one entry: the item with its first argument, and its listed
    // values (the rest are 0).
    constexpr void Add(int kind, int arg1, const char *name1, const Item &item)
    {
        // When full, the item is counted without being stored, so the array is never written past;
        // the static_assert comparing count with OGLD_STATE_COUNT then fails at compile time.
        if (count >= OGLD_STATE_COUNT) {
            ++count;   // counted, so that the size check below fails
            return;
        }
        OgldStateEntry &e = entries[count++];
        // twoArgs holds for GET, CLIP_PLANE, PIXEL_MAP and STIPPLE. For those kinds, arg2 and arg3
        // become OGLD_STATE_NO_ARG and arg2Name null. Other kinds take arg2 and arg2Name from the
        // item and set arg3 to 0.
        bool twoArgs = kind == OGLD_STATE_GET || kind == OGLD_STATE_CLIP_PLANE || kind == OGLD_STATE_PIXEL_MAP ||
                       kind == OGLD_STATE_STIPPLE;
        e.queryKind = kind;
        // arg1 comes from the caller, not the item, so one P row serves every light, face or
        // target.
        e.arg1 = arg1;
        e.arg2 = twoArgs ? OGLD_STATE_NO_ARG : item.arg2;
        e.arg3 = twoArgs ? OGLD_STATE_NO_ARG : 0;
        e.groups = item.groups;
        e.defaultKind = item.defaultKind;
        e.valueCount = item.count;
        // Only the 16 listed values come from the item; the rest start at 0 and can be set by the
        // caller afterwards, as the stipple is.
        for (int i = 0; i < OGLD_STATE_VALUES; ++i)
            e.defaultValues[i] = i < 16 ? item.v[i] : 0.0f;
        // The names point to string literals, which live for the whole program, so the table keeps
        // the pointers.
        e.arg1Name = name1;
        e.arg2Name = twoArgs ? nullptr : item.name2;
    }
    // An item that names its own first argument.
    constexpr void Add(int kind, const Item &item) { Add(kind, item.arg1, item.name1, item); }
};

// The whole table, in the order the user interface lists it.
constexpr Built Build()
{
    // The loops below run in the order the user interface lists the table; changing their order
    // changes the position of every later item.
    Built b;
    // 191 glGet entries, the first arguments taken from the rows themselves.
    for (const Item &i : OGLDgetItems)
        b.Add(OGLD_STATE_GET, i);
    // Six clip planes, each four plane-equation values of 0. The G(0, ...) row would name itself
    // "0", so this overload passes the plane's name and value instead.
    for (int p = 0; p < 6; ++p)
        b.Add(OGLD_STATE_CLIP_PLANE, GL_CLIP_PLANE0 + p, OGLDclipPlaneNames[p], G(0, EN | XF, FIX, 4, 0, 0, 0, 0));
    // Eight lights of ten parameters each, 80 entries in all. The item is taken by value, so
    // raising GL_LIGHT0's colours leaves the shared list untouched.
    for (int light = 0; light < 8; ++light) {
        for (Item i : OGLDlightItems) {
            // GL_LIGHT0's diffuse and specular become 1, 1, 1, 1: the row's fourth value is
            // already 1, so only the first three change. Other lights keep 0, 0, 0, 1.
            if (light == 0 && (i.arg2 == GL_DIFFUSE || i.arg2 == GL_SPECULAR))
                i.v[0] = i.v[1] = i.v[2] = 1;
            b.Add(OGLD_STATE_LIGHT, GL_LIGHT0 + light, OGLDlightNames[light], i);
        }
    }
    // Each of the 18 evaluator targets gives three entries (coefficients, domain, order), 54 in
    // all, all under the target's own name.
    for (const Item &t : OGLDmapTargets) {
        // Relies on the GL_MAP2_ enumerants all being at or above GL_MAP2_COLOR_4 and the GL_MAP1_
        // ones below it, as gl.h numbers them.
        bool map2 = t.arg1 >= GL_MAP2_COLOR_4;
        // The coefficients have the target's component count. Four values are always passed, and
        // those beyond the count are 0: GL_MAP1_NORMAL gives 0, 0, 1 with count 3.
        b.Add(OGLD_STATE_MAP, t.arg1, t.name1, P(GL_COEFF, EVAL, t.count, t.v[0], t.v[1], t.v[2], t.v[3]));
        if (map2) {
            // A two-dimensional map has u and v domains of 0 to 1 and order 1 in each direction,
            // hence four and two values.
            b.Add(OGLD_STATE_MAP, t.arg1, t.name1, P(GL_DOMAIN, EVAL, 4, 0, 1, 0, 1));
            b.Add(OGLD_STATE_MAP, t.arg1, t.name1, P(GL_ORDER, EVAL, 2, 1, 1));
        } else {
            // A one-dimensional map has one domain, 0 to 1, and one order, 1.
            b.Add(OGLD_STATE_MAP, t.arg1, t.name1, P(GL_DOMAIN, EVAL, 2, 0, 1));
            b.Add(OGLD_STATE_MAP, t.arg1, t.name1, P(GL_ORDER, EVAL, 1, 1));
        }
    }
    // GL_BACK's six material parameters come before GL_FRONT's, 12 entries in all.
    for (const auto &face : OGLDfaces) {
        for (const Item &i : OGLDmaterialItems)
            b.Add(OGLD_STATE_MATERIAL, face.value, face.name, i);
    }
    // Eight pixel maps, each one entry of 0 under its own name.
    for (const Item &i : OGLDpixelMaps)
        b.Add(OGLD_STATE_PIXEL_MAP, i);
    // A single entry of 128 values for the polygon stipple; its row lists one value, so the
    // defaults are set by the loop below.
    b.Add(OGLD_STATE_STIPPLE, G(GL_POLYGON_STIPPLE, RAST, FIX, 128, 0));
    // count - 1 is the stipple entry just added. Each byte becomes 255, all pattern bits set.
    // OGLD_STATE_VALUES must be at least 128, or this write would fail during constant evaluation.
    for (int i = 0; i < 128; ++i)
        b.entries[b.count - 1].defaultValues[i] = 255;
    // Two texture-environment entries, then twelve texture-generation entries: three for each of
    // q, r, s and t.
    for (const Item &i : OGLDtexEnvItems)
        b.Add(OGLD_STATE_TEX_ENV, i);
    for (const Item &i : OGLDtexGenItems)
        b.Add(OGLD_STATE_TEX_GEN, i);
    // Five texture parameters for GL_TEXTURE_1D, then the same five for GL_TEXTURE_2D, 10 entries.
    for (const auto &target : OGLDtextureTargets) {
        for (const Item &i : OGLDtexParameterItems)
            b.Add(OGLD_STATE_TEX_PARAMETER, target.value, target.name, i);
    }
    return b;
}

// The total, traced: 191 + 6 + 80 + 54 + 12 + 8 + 1 + 2 + 12 + 10 = 376. Build is evaluated here
// at compile time as well as for the table, so a miscount stops the build.
static_assert(Build().count == OGLD_STATE_COUNT, "the state table has 376 items");

}  // namespace

// Constant-initialised from the table built above: no code runs at start-up.
constinit const std::array<OgldStateEntry, OGLD_STATE_COUNT> OGLDstateTable = Build().entries;

// The names are not copied: the label is formed by the front end from OGLDstateTable.
void ogldStateRecordFill(OgldStateRecord *r, const OgldStateEntry &e)
{
    r->queryKind = e.queryKind;
    r->arg1 = e.arg1;
    r->arg2 = e.arg2;
    r->arg3 = e.arg3;
    r->groups = e.groups;
    r->defaultKind = e.defaultKind;
    r->valueCount = e.valueCount;
    std::memcpy(r->defaultValues, e.defaultValues, sizeof r->defaultValues);
    // The defaults also serve as the current and previous values, so a record compares equal to
    // its defaults until a query replaces them.
    std::memcpy(r->currentValues, e.defaultValues, sizeof r->currentValues);
    std::memcpy(r->previousValues, e.defaultValues, sizeof r->previousValues);
    // Every item starts selected for querying; the user interface may deselect items afterwards.
    r->querySelected = 1;
}
