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
#include <cstring>

#include "gl_tables.h"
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
        OgldQueryErrors errors;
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
    if (s == 0 || n == 0)
        return -1;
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

// The glGet size table of the API table, ordered by name at compile time
// for a binary search.
constexpr size_t OGLD_SIZE_COUNT = sizeof OGLDcount_getParams / sizeof OGLDcount_getParams[0];

constexpr std::array<OgldCount, OGLD_SIZE_COUNT> SortedSizes()
{
    std::array<OgldCount, OGLD_SIZE_COUNT> sorted{};
    std::copy(std::begin(OGLDcount_getParams), std::end(OGLDcount_getParams), sorted.begin());
    std::sort(sorted.begin(), sorted.end(), [](const OgldCount &x, const OgldCount &y) { return x.name < y.name; });
    return sorted;
}

constexpr std::array<OgldCount, OGLD_SIZE_COUNT> OGLDsizeTable = SortedSizes();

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

// Whether type is one of the packed pixel types, one element per pixel.
bool ogldPackedPixelType(GLenum type)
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
// rule counts in bits); an unknown type is said once and counts 0.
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
    default:
        ogldNoteUnknown("pixel type", type);
        return 0;
    }
}

// Elements per pixel of format (1 for the packed types); an unknown format
// is said once and counts 0.
int GetNumOfElememts(GLenum type, GLenum format)
{
    if (ogldPackedPixelType(type))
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
    default:
        ogldNoteUnknown("pixel format", format);
        return 0;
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

// Values glGet* returns for pname.  A name the table does not know (a later
// GL's query) is said once and counts 1: the first value, which every query
// GL accepts writes.
int Size(GLenum pname)
{
    const auto *at = std::lower_bound(OGLDsizeTable.begin(), OGLDsizeTable.end(), pname,
                                      [](const OgldCount &r, GLenum name) { return r.name < name; });
    if (at != OGLDsizeTable.end() && at->name == pname)
        return at->count;
    ogldNoteUnknown("glGet parameter", pname);
    return 1;
}

// The values already said, so that each is said once; a full list says no
// more rather than grow.
void ogldNoteUnknown(const char *what, GLenum value)
{
    struct Said {
        const char *what;
        GLenum value;
    };
    static Said said[1024];
    static int saidCount = 0;
    for (int i = 0; i < saidCount; ++i) {
        if (said[i].value == value && std::strcmp(said[i].what, what) == 0)
            return;
    }
    if (saidCount == static_cast<int>(sizeof said / sizeof said[0]))
        return;
    said[saidCount++] = {what, value};
    std::fprintf(stderr, "Vorkel: unknown %s 0x%04X: its data is written as unknown\n", what, value);
}
