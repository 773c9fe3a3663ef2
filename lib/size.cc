// How much data an OpenGL pointer argument points to: bytes per element of
// a type, elements per pixel of a format, elements of an image under the
// pixel-storage settings, and values per glGet parameter.
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "ogld_lib.h"

namespace {

// Bytes per element of a vertex-array type (the same table for the core and
// the extension entry points).
int VertexTypeSize(GLenum type)
{
    switch (type) {
    case OGLD_TYPE_BOOLEAN:
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
        return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
        return 2;
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
        return 4;
    case GL_DOUBLE:
        return 8;
    default:
        return 0;
    }
}

// Whether type is one of the packed pixel types, one element per pixel.
bool IsPackedType(GLenum type)
{
    switch (type) {
    case GL_UNSIGNED_BYTE_3_3_2_EXT:
    case GL_UNSIGNED_SHORT_4_4_4_4_EXT:
    case GL_UNSIGNED_SHORT_5_5_5_1_EXT:
    case GL_UNSIGNED_INT_8_8_8_8_EXT:
    case GL_UNSIGNED_INT_10_10_10_2_EXT:
        return true;
    default:
        return false;
    }
}

// The pixel-storage settings that decide the size of an image in client
// memory, as the real GL holds them.
struct PixelStore {
    GLint alignment;
    GLint rowLength;
    GLint skipRows;
    GLint skipPixels;
};

// The four pixel-storage names of one direction (pack or unpack).
struct PixelStoreNames {
    GLenum alignment;
    GLenum rowLength;
    GLenum skipRows;
    GLenum skipPixels;
};

constexpr PixelStoreNames OGLDpackNames = {GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS,
                                           GL_PACK_SKIP_PIXELS};
constexpr PixelStoreNames OGLDunpackNames = {GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS,
                                             GL_UNPACK_SKIP_PIXELS};

// Ask the real GL for the settings (not through our own wrapper, so that
// the queries are neither counted nor recorded).  Between glBegin and glEnd
// a query would itself be an error the application then sees, so the GL
// defaults stand in; so they do when no GL is there to ask.
PixelStore QueryPixelStore(const PixelStoreNames &names)
{
    PixelStore store = {4, 0, 0, 0};
    if (OGLDhints[OGLD_HINT_IN_BEGIN] != 0)
        return store;
    auto query = OGLD_REAL(glGetIntegerv);
    if (!query)
        return store;
    ogldGLSDisableWrite();
    {
        OgldReentrant guard;
        query(names.alignment, &store.alignment);
        query(names.rowLength, &store.rowLength);
        query(names.skipRows, &store.skipRows);
        query(names.skipPixels, &store.skipPixels);
    }
    ogldGLSEnableWrite();
    // GL refuses values outside these ranges; a broken answer must not
    // divide by zero or shrink the image.
    if (store.alignment < 1)
        store.alignment = 1;
    store.rowLength = std::max(store.rowLength, 0);
    store.skipRows = std::max(store.skipRows, 0);
    store.skipPixels = std::max(store.skipPixels, 0);
    return store;
}

// Ceiling of a / b for a >= 0, b > 0.
int64_t CeilDiv(int64_t a, int64_t b)
{
    return (a + b - 1) / b;
}

// Elements (bytes for GL_BITMAP) of an image of width x height x depth
// from the address the application passed, under the given settings.  The
// skipped rows are included; so are the skipped pixels where the last row
// reaches past a whole row, so that the dump ends with the last pixel.
// Negative sizes and counts beyond an int give -1 (unknown).
int ImageSize(const PixelStore &store, int width, int height, int depth, GLenum format, GLenum type)
{
    if (width < 0 || height < 0 || depth < 0)
        return -1;
    const int64_t a = store.alignment;
    const int64_t l = store.rowLength > 0 ? store.rowLength : width;
    const int64_t s = GetSizeOfElement(type);
    const int64_t n = GetNumOfElememts(type, format);
    int64_t k;         // one row, in elements (bytes for a bitmap)
    int64_t lastRow;   // what the last row needs, skipped pixels included
    const int64_t reach = static_cast<int64_t>(store.skipPixels) + width;
    if (type == GL_BITMAP) {
        k = a * CeilDiv(n * l, 8 * a);
        lastRow = CeilDiv(n * reach, 8);
    } else if (s >= a) {
        k = n * l;
        lastRow = n * reach;
    } else {
        k = (a * CeilDiv(s * n * l, a)) / s;
        lastRow = n * reach;
    }
    if (width == 0 || height == 0 || depth == 0)
        return 0;
    // Each factor is below 2^31 and k below 2^40, so the product of rows and
    // k is checked before it is formed.
    const int64_t rows = static_cast<int64_t>(height) + store.skipRows;
    if (k > 0 && rows > INT64_MAX / k)
        return -1;
    int64_t total = rows * k;
    if (depth > 1 && total > INT64_MAX / depth)
        return -1;
    total *= depth;
    if (lastRow > k)
        total += lastRow - k;
    if (total > INT_MAX)
        return -1;
    return static_cast<int>(total);
}

// Values per glGet parameter name.
struct SizeRecord {
    GLenum name;
    int count;
};

// The texture colour-table enable and the detail-texture binding, which the
// system headers do not name.
constexpr GLenum OGLD_TEXTURE_COLOR_TABLE = 0x80BC;
constexpr GLenum OGLD_DETAIL_TEXTURE_BINDING = 0x8096;

constexpr SizeRecord OGLDsizeList[] = {
    {GL_MODELVIEW_MATRIX, 16}, {GL_PROJECTION_MATRIX, 16}, {GL_TEXTURE_MATRIX, 16}, {GL_COLOR_MATRIX, 16},

    {GL_CURRENT_COLOR, 4}, {GL_CURRENT_TEXTURE_COORDS, 4}, {GL_CURRENT_RASTER_COLOR, 4},
    {GL_CURRENT_RASTER_TEXTURE_COORDS, 4}, {GL_CURRENT_RASTER_POSITION, 4}, {GL_LIGHT_MODEL_AMBIENT, 4},
    {GL_FOG_COLOR, 4}, {GL_ACCUM_CLEAR_VALUE, 4}, {GL_VIEWPORT, 4}, {GL_SCISSOR_BOX, 4},
    {GL_COLOR_CLEAR_VALUE, 4}, {GL_COLOR_WRITEMASK, 4}, {GL_MAP1_COLOR_4, 4}, {GL_MAP1_TEXTURE_COORD_4, 4},
    {GL_MAP1_VERTEX_4, 4}, {GL_MAP2_COLOR_4, 4}, {GL_MAP2_TEXTURE_COORD_4, 4}, {GL_MAP2_VERTEX_4, 4},
    {GL_MAP2_GRID_DOMAIN, 4}, {GL_CLIP_PLANE0, 4}, {GL_CLIP_PLANE1, 4}, {GL_CLIP_PLANE2, 4},
    {GL_CLIP_PLANE3, 4}, {GL_CLIP_PLANE4, 4}, {GL_CLIP_PLANE5, 4},

    {GL_CURRENT_NORMAL, 3}, {GL_MAP1_NORMAL, 3}, {GL_MAP1_TEXTURE_COORD_3, 3}, {GL_MAP1_VERTEX_3, 3},
    {GL_MAP2_NORMAL, 3}, {GL_MAP2_TEXTURE_COORD_3, 3}, {GL_MAP2_VERTEX_3, 3},

    {GL_POINT_SIZE_RANGE, 2}, {GL_LINE_WIDTH_RANGE, 2}, {GL_POLYGON_MODE, 2}, {GL_DEPTH_RANGE, 2},
    {GL_MAX_VIEWPORT_DIMS, 2}, {GL_MAP1_TEXTURE_COORD_2, 2}, {GL_MAP2_TEXTURE_COORD_2, 2},
    {GL_MAP1_GRID_DOMAIN, 2}, {GL_MAP2_GRID_SEGMENTS, 2},

    {GL_CURRENT_INDEX, 1}, {GL_CURRENT_RASTER_INDEX, 1}, {GL_CURRENT_RASTER_POSITION_VALID, 1},
    {GL_CURRENT_RASTER_DISTANCE, 1}, {GL_POINT_SMOOTH, 1}, {GL_POINT_SIZE, 1}, {GL_POINT_SIZE_GRANULARITY, 1},
    {GL_LINE_SMOOTH, 1}, {GL_LINE_WIDTH, 1}, {GL_LINE_WIDTH_GRANULARITY, 1}, {GL_LINE_STIPPLE, 1},
    {GL_LINE_STIPPLE_PATTERN, 1}, {GL_LINE_STIPPLE_REPEAT, 1}, {GL_LIST_MODE, 1}, {GL_MAX_LIST_NESTING, 1},
    {GL_LIST_BASE, 1}, {GL_LIST_INDEX, 1}, {GL_POLYGON_SMOOTH, 1}, {GL_POLYGON_STIPPLE, 1}, {GL_EDGE_FLAG, 1},
    {GL_CULL_FACE, 1}, {GL_CULL_FACE_MODE, 1}, {GL_FRONT_FACE, 1}, {GL_LIGHTING, 1},
    {GL_LIGHT_MODEL_LOCAL_VIEWER, 1}, {GL_LIGHT_MODEL_TWO_SIDE, 1}, {GL_SHADE_MODEL, 1},
    {GL_COLOR_MATERIAL_FACE, 1}, {GL_COLOR_MATERIAL_PARAMETER, 1}, {GL_COLOR_MATERIAL, 1}, {GL_FOG, 1},
    {GL_FOG_INDEX, 1}, {GL_FOG_DENSITY, 1}, {GL_FOG_START, 1}, {GL_FOG_END, 1}, {GL_FOG_MODE, 1},
    {GL_DEPTH_TEST, 1}, {GL_DEPTH_WRITEMASK, 1}, {GL_DEPTH_CLEAR_VALUE, 1}, {GL_DEPTH_FUNC, 1},
    {GL_STENCIL_TEST, 1}, {GL_STENCIL_CLEAR_VALUE, 1}, {GL_STENCIL_FUNC, 1}, {GL_STENCIL_VALUE_MASK, 1},
    {GL_STENCIL_FAIL, 1}, {GL_STENCIL_PASS_DEPTH_FAIL, 1}, {GL_STENCIL_PASS_DEPTH_PASS, 1},
    {GL_STENCIL_REF, 1}, {GL_STENCIL_WRITEMASK, 1}, {GL_MATRIX_MODE, 1}, {GL_NORMALIZE, 1},
    {GL_MODELVIEW_STACK_DEPTH, 1}, {GL_PROJECTION_STACK_DEPTH, 1}, {GL_TEXTURE_STACK_DEPTH, 1},
    {GL_ATTRIB_STACK_DEPTH, 1}, {GL_CLIENT_ATTRIB_STACK_DEPTH, 1}, {GL_ALPHA_TEST, 1}, {GL_ALPHA_TEST_FUNC, 1},
    {GL_ALPHA_TEST_REF, 1}, {GL_DITHER, 1}, {GL_BLEND_DST, 1}, {GL_BLEND_SRC, 1}, {GL_BLEND, 1},
    {GL_LOGIC_OP_MODE, 1}, {GL_INDEX_LOGIC_OP, 1}, {GL_COLOR_LOGIC_OP, 1}, {GL_AUX_BUFFERS, 1},
    {GL_DRAW_BUFFER, 1}, {GL_READ_BUFFER, 1}, {GL_SCISSOR_TEST, 1}, {GL_INDEX_CLEAR_VALUE, 1},
    {GL_INDEX_WRITEMASK, 1}, {GL_INDEX_MODE, 1}, {GL_RGBA_MODE, 1}, {GL_DOUBLEBUFFER, 1}, {GL_STEREO, 1},
    {GL_RENDER_MODE, 1}, {GL_PERSPECTIVE_CORRECTION_HINT, 1}, {GL_POINT_SMOOTH_HINT, 1},
    {GL_LINE_SMOOTH_HINT, 1}, {GL_POLYGON_SMOOTH_HINT, 1}, {GL_FOG_HINT, 1}, {GL_TEXTURE_GEN_S, 1},
    {GL_TEXTURE_GEN_T, 1}, {GL_TEXTURE_GEN_R, 1}, {GL_TEXTURE_GEN_Q, 1}, {GL_PIXEL_MAP_I_TO_I_SIZE, 1},
    {GL_PIXEL_MAP_S_TO_S_SIZE, 1}, {GL_PIXEL_MAP_I_TO_R_SIZE, 1}, {GL_PIXEL_MAP_I_TO_G_SIZE, 1},
    {GL_PIXEL_MAP_I_TO_B_SIZE, 1}, {GL_PIXEL_MAP_I_TO_A_SIZE, 1}, {GL_PIXEL_MAP_R_TO_R_SIZE, 1},
    {GL_PIXEL_MAP_G_TO_G_SIZE, 1}, {GL_PIXEL_MAP_B_TO_B_SIZE, 1}, {GL_PIXEL_MAP_A_TO_A_SIZE, 1},
    {GL_UNPACK_SWAP_BYTES, 1}, {GL_UNPACK_LSB_FIRST, 1}, {GL_UNPACK_ROW_LENGTH, 1}, {GL_UNPACK_SKIP_ROWS, 1},
    {GL_UNPACK_SKIP_PIXELS, 1}, {GL_UNPACK_ALIGNMENT, 1}, {GL_PACK_SWAP_BYTES, 1}, {GL_PACK_LSB_FIRST, 1},
    {GL_PACK_ROW_LENGTH, 1}, {GL_PACK_SKIP_ROWS, 1}, {GL_PACK_SKIP_PIXELS, 1}, {GL_PACK_ALIGNMENT, 1},
    {GL_MAP_COLOR, 1}, {GL_MAP_STENCIL, 1}, {GL_INDEX_SHIFT, 1}, {GL_INDEX_OFFSET, 1}, {GL_RED_SCALE, 1},
    {GL_RED_BIAS, 1}, {GL_ZOOM_X, 1}, {GL_ZOOM_Y, 1}, {GL_GREEN_SCALE, 1}, {GL_GREEN_BIAS, 1},
    {GL_BLUE_SCALE, 1}, {GL_BLUE_BIAS, 1}, {GL_ALPHA_SCALE, 1}, {GL_ALPHA_BIAS, 1}, {GL_DEPTH_SCALE, 1},
    {GL_DEPTH_BIAS, 1}, {GL_MAX_EVAL_ORDER, 1}, {GL_MAX_LIGHTS, 1}, {GL_MAX_CLIP_PLANES, 1},
    {GL_MAX_TEXTURE_SIZE, 1}, {GL_MAX_PIXEL_MAP_TABLE, 1}, {GL_MAX_ATTRIB_STACK_DEPTH, 1},
    {GL_MAX_MODELVIEW_STACK_DEPTH, 1}, {GL_MAX_NAME_STACK_DEPTH, 1}, {GL_MAX_PROJECTION_STACK_DEPTH, 1},
    {GL_MAX_TEXTURE_STACK_DEPTH, 1}, {GL_MAX_CLIENT_ATTRIB_STACK_DEPTH, 1}, {GL_SUBPIXEL_BITS, 1},
    {GL_INDEX_BITS, 1}, {GL_RED_BITS, 1}, {GL_GREEN_BITS, 1}, {GL_BLUE_BITS, 1}, {GL_ALPHA_BITS, 1},
    {GL_DEPTH_BITS, 1}, {GL_STENCIL_BITS, 1}, {GL_ACCUM_RED_BITS, 1}, {GL_ACCUM_GREEN_BITS, 1},
    {GL_ACCUM_BLUE_BITS, 1}, {GL_ACCUM_ALPHA_BITS, 1}, {GL_NAME_STACK_DEPTH, 1}, {GL_AUTO_NORMAL, 1},
    {GL_MAP1_INDEX, 1}, {GL_MAP1_TEXTURE_COORD_1, 1}, {GL_MAP2_INDEX, 1}, {GL_MAP2_TEXTURE_COORD_1, 1},
    {GL_MAP1_GRID_SEGMENTS, 1}, {GL_TEXTURE_1D, 1}, {GL_TEXTURE_2D, 1}, {GL_FEEDBACK_BUFFER_SIZE, 1},
    {GL_FEEDBACK_BUFFER_TYPE, 1}, {GL_SELECTION_BUFFER_SIZE, 1}, {GL_POLYGON_OFFSET_UNITS, 1},
    {GL_POLYGON_OFFSET_POINT, 1}, {GL_POLYGON_OFFSET_LINE, 1}, {GL_LIGHT0, 1}, {GL_LIGHT1, 1},
    {GL_LIGHT2, 1}, {GL_LIGHT3, 1}, {GL_LIGHT4, 1}, {GL_LIGHT5, 1}, {GL_LIGHT6, 1}, {GL_LIGHT7, 1},
    {GL_PACK_CMYK_HINT_EXT, 1}, {GL_UNPACK_CMYK_HINT_EXT, 1}, {GL_CONVOLUTION_1D_EXT, 1},
    {GL_CONVOLUTION_2D_EXT, 1}, {GL_SEPARABLE_2D_EXT, 1}, {GL_POST_CONVOLUTION_RED_SCALE_EXT, 1},
    {GL_POST_CONVOLUTION_GREEN_SCALE_EXT, 1}, {GL_POST_CONVOLUTION_BLUE_SCALE_EXT, 1},
    {GL_POST_CONVOLUTION_ALPHA_SCALE_EXT, 1}, {GL_POST_CONVOLUTION_RED_BIAS_EXT, 1},
    {GL_POST_CONVOLUTION_GREEN_BIAS_EXT, 1}, {GL_POST_CONVOLUTION_BLUE_BIAS_EXT, 1},
    {GL_POST_CONVOLUTION_ALPHA_BIAS_EXT, 1}, {GL_HISTOGRAM_EXT, 1}, {GL_MINMAX_EXT, 1},
    {GL_POLYGON_OFFSET_FILL, 1}, {GL_POLYGON_OFFSET_FACTOR, 1}, {GL_RESCALE_NORMAL_EXT, 1},
    {GL_TEXTURE_BINDING_1D, 1}, {GL_TEXTURE_BINDING_2D, 1}, {GL_PACK_SKIP_IMAGES_EXT, 1},
    {GL_PACK_IMAGE_HEIGHT_EXT, 1}, {GL_UNPACK_SKIP_IMAGES_EXT, 1}, {GL_UNPACK_IMAGE_HEIGHT_EXT, 1},
    {GL_TEXTURE_3D_EXT, 1}, {GL_MAX_3D_TEXTURE_SIZE_EXT, 1}, {GL_VERTEX_ARRAY, 1}, {GL_NORMAL_ARRAY, 1},
    {GL_VERTEX_ARRAY_SIZE, 1}, {GL_VERTEX_ARRAY_TYPE, 1}, {GL_VERTEX_ARRAY_STRIDE, 1},
    {GL_NORMAL_ARRAY_TYPE, 1}, {GL_NORMAL_ARRAY_STRIDE, 1}, {GL_COLOR_ARRAY_SIZE, 1},
    {GL_COLOR_ARRAY_TYPE, 1}, {GL_COLOR_ARRAY_STRIDE, 1}, {GL_INDEX_ARRAY_TYPE, 1},
    {GL_INDEX_ARRAY_STRIDE, 1}, {GL_TEXTURE_COORD_ARRAY_SIZE, 1}, {GL_TEXTURE_COORD_ARRAY_TYPE, 1},
    {GL_TEXTURE_COORD_ARRAY_STRIDE, 1}, {GL_EDGE_FLAG_ARRAY_STRIDE, 1}, {GL_MULTISAMPLE, 1},
    {GL_SAMPLE_ALPHA_TO_COVERAGE, 1}, {GL_SAMPLE_ALPHA_TO_ONE, 1}, {GL_SAMPLE_COVERAGE, 1},
    {GL_SAMPLE_BUFFERS, 1}, {GL_SAMPLES, 1}, {GL_SAMPLE_COVERAGE_VALUE, 1}, {GL_SAMPLE_COVERAGE_INVERT, 1},
    {GL_SAMPLE_PATTERN_EXT, 1}, {GL_COLOR_MATRIX_STACK_DEPTH, 1}, {GL_MAX_COLOR_MATRIX_STACK_DEPTH, 1},
    {GL_POST_COLOR_MATRIX_RED_SCALE, 1}, {GL_POST_COLOR_MATRIX_GREEN_SCALE, 1},
    {GL_POST_COLOR_MATRIX_BLUE_SCALE, 1}, {GL_POST_COLOR_MATRIX_ALPHA_SCALE, 1},
    {GL_POST_COLOR_MATRIX_RED_BIAS, 1}, {GL_POST_COLOR_MATRIX_GREEN_BIAS, 1},
    {GL_POST_COLOR_MATRIX_BLUE_BIAS, 1}, {GL_POST_COLOR_MATRIX_ALPHA_BIAS, 1}, {OGLD_TEXTURE_COLOR_TABLE, 1},
    {GL_COLOR_TABLE, 1}, {GL_POST_CONVOLUTION_COLOR_TABLE, 1}, {GL_POST_COLOR_MATRIX_COLOR_TABLE, 1},
    {OGLD_DETAIL_TEXTURE_BINDING, 1},
};

constexpr size_t OGLD_SIZE_COUNT = sizeof OGLDsizeList / sizeof OGLDsizeList[0];

// The list ordered by name, built at compile time, for a binary search.
constexpr std::array<SizeRecord, OGLD_SIZE_COUNT> SortedSizes()
{
    std::array<SizeRecord, OGLD_SIZE_COUNT> sorted{};
    std::copy(std::begin(OGLDsizeList), std::end(OGLDsizeList), sorted.begin());
    std::sort(sorted.begin(), sorted.end(), [](const SizeRecord &x, const SizeRecord &y) { return x.name < y.name; });
    return sorted;
}

constexpr std::array<SizeRecord, OGLD_SIZE_COUNT> OGLDsizeTable = SortedSizes();

// Two spellings of one value must agree on its count.
constexpr bool SizesAgree()
{
    for (size_t i = 1; i < OGLD_SIZE_COUNT; ++i) {
        if (OGLDsizeTable[i].name == OGLDsizeTable[i - 1].name &&
            OGLDsizeTable[i].count != OGLDsizeTable[i - 1].count)
            return false;
    }
    return true;
}
static_assert(SizesAgree(), "a parameter name with two counts");

}  // namespace

// Bytes per element of a vertex-array type; 0 for a type arrays cannot have.
int getTypeSize(GLenum type)
{
    return VertexTypeSize(type);
}

// The same for the vertex-array extension entry points.
int getTypeSizeEXT(GLenum type)
{
    return VertexTypeSize(type);
}

// Bytes per element of a pixel type (8 for GL_BITMAP, whose sizes the image
// rule counts in bits); an unknown type is reported and counts 1.
int GetSizeOfElement(GLenum type)
{
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
    case GL_UNSIGNED_BYTE_3_3_2_EXT:
        return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_UNSIGNED_SHORT_4_4_4_4_EXT:
    case GL_UNSIGNED_SHORT_5_5_5_1_EXT:
        return 2;
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
    case GL_UNSIGNED_INT_8_8_8_8_EXT:
    case GL_UNSIGNED_INT_10_10_10_2_EXT:
        return 4;
    case GL_BITMAP:
        return 8;
    default: {
        char text[80];
        std::snprintf(text, sizeof text, "GetSizeOfElement(0x%.*X)", 4, type);
        ogldErrorReport("size.c", __LINE__, text);
        return 1;
    }
    }
}

// Elements per pixel of format (1 for the packed types); an unknown format
// is reported and counts 1.
int GetNumOfElememts(GLenum type, GLenum format)
{
    if (IsPackedType(type))
        return 1;
    switch (format) {
    case GL_COLOR_INDEX:
    case GL_STENCIL_INDEX:
    case GL_DEPTH_COMPONENT:
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_ALPHA:
    case GL_LUMINANCE:
        return 1;
    case GL_LUMINANCE_ALPHA:
        return 2;
    case GL_RGB:
        return 3;
    case GL_RGBA:
    case GL_ABGR_EXT:
    case GL_CMYK_EXT:
        return 4;
    case GL_CMYKA_EXT:
        return 5;
    default: {
        char text[80];
        std::snprintf(text, sizeof text, "GetNumOfElememts(0x%.*X, 0x%.*X)", 4, type, 4, format);
        ogldErrorReport("size.c", __LINE__, text);
        return 1;
    }
    }
}

// Elements of an image that GL writes into client memory (pack settings).
int ogldSizePack(int width, int height, int depth, GLenum format, GLenum type)
{
    if (width < 0 || height < 0 || depth < 0)
        return -1;
    return ImageSize(QueryPixelStore(OGLDpackNames), width, height, depth, format, type);
}

// Elements of an image that GL reads from client memory (unpack settings).
int ogldSizeUnpack(int width, int height, int depth, GLenum format, GLenum type)
{
    if (width < 0 || height < 0 || depth < 0)
        return -1;
    return ImageSize(QueryPixelStore(OGLDunpackNames), width, height, depth, format, type);
}

// Values glGet* returns for pname; an unknown name is reported and counts 1.
int Size(GLenum pname)
{
    const auto *at = std::lower_bound(OGLDsizeTable.begin(), OGLDsizeTable.end(), pname,
                                      [](const SizeRecord &r, GLenum name) { return r.name < name; });
    if (at != OGLDsizeTable.end() && at->name == pname)
        return at->count;
    char text[80];
    std::snprintf(text, sizeof text, "Size(0x%.*X)", 4, pname);
    ogldErrorReport("gl_base_get.c", __LINE__, text);
    return 1;
}
