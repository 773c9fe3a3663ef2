// Vertex arrays in traces.  The pointer calls are traced only as comments;
// the client array state is mirrored here while a trace is recorded, and
// each drawing call first writes, for every enabled array, a block that
// declares exactly the elements the draw reads and issues the pointer call
// again on that block.
#include <GL/gl.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "ogld_lib.h"

namespace {

// How each of the six arrays is written.
struct ArrayKind {
    int callId;          // the pointer call written into the trace
    GLenum enable;       // its client-state name
    int sizeWord;        // word of its component count, or -1
    int components;      // the count when it has no word
    int typeWord;        // word of its element type, or -1 (edge flags: booleans)
    int strideWord;
    int pointerWord;
    int form;            // which pointer-call format (below)
};
enum PointerForm : int {
    SIZE_TYPE = 0,   // "%s(%d, %s, %d, %s);" size, type, stride, buffer
    TYPE_ONLY = 1,   // "%s(%s, %d, %s);"     type, stride, buffer
    STRIDE_ONLY = 2, // "%s(%d, %s);"         stride, buffer
};

constexpr int W(GLenum pname)
{
    return static_cast<int>(pname - GL_VERTEX_ARRAY_SIZE);
}

constexpr ArrayKind OGLDarrayKinds[OGLD_ARRAY_COUNT] = {
    {OGLD_ID_glVertexPointer, GL_VERTEX_ARRAY, W(GL_VERTEX_ARRAY_SIZE), 0, W(GL_VERTEX_ARRAY_TYPE),
     W(GL_VERTEX_ARRAY_STRIDE), W(GL_VERTEX_ARRAY_POINTER), SIZE_TYPE},
    {OGLD_ID_glNormalPointer, GL_NORMAL_ARRAY, -1, 3, W(GL_NORMAL_ARRAY_TYPE), W(GL_NORMAL_ARRAY_STRIDE),
     W(GL_NORMAL_ARRAY_POINTER), TYPE_ONLY},
    {OGLD_ID_glColorPointer, GL_COLOR_ARRAY, W(GL_COLOR_ARRAY_SIZE), 0, W(GL_COLOR_ARRAY_TYPE),
     W(GL_COLOR_ARRAY_STRIDE), W(GL_COLOR_ARRAY_POINTER), SIZE_TYPE},
    {OGLD_ID_glIndexPointer, GL_INDEX_ARRAY, -1, 1, W(GL_INDEX_ARRAY_TYPE), W(GL_INDEX_ARRAY_STRIDE),
     W(GL_INDEX_ARRAY_POINTER), TYPE_ONLY},
    {OGLD_ID_glTexCoordPointer, GL_TEXTURE_COORD_ARRAY, W(GL_TEXTURE_COORD_ARRAY_SIZE), 0,
     W(GL_TEXTURE_COORD_ARRAY_TYPE), W(GL_TEXTURE_COORD_ARRAY_STRIDE), W(GL_TEXTURE_COORD_ARRAY_POINTER), SIZE_TYPE},
    {OGLD_ID_glEdgeFlagPointer, GL_EDGE_FLAG_ARRAY, -1, 1, -1, W(GL_EDGE_FLAG_ARRAY_STRIDE),
     W(GL_EDGE_FLAG_ARRAY_POINTER), STRIDE_ONLY},
};
static_assert(W(GL_EDGE_FLAG_ARRAY_POINTER) == OGLD_ARRAY_WORDS - 1, "26 words of client array state");

// The element types of the pointer calls, for the written calls.
constexpr OgldEnum OGLDarrayTypes[] = {
    {GL_BYTE, "GL_BYTE"},   {GL_UNSIGNED_BYTE, "GL_UNSIGNED_BYTE"}, {GL_SHORT, "GL_SHORT"},
    {GL_INT, "GL_INT"},     {GL_FLOAT, "GL_FLOAT"},                 {GL_DOUBLE, "GL_DOUBLE"},
    {OGLD_ENUM_END, "end of list"},
};

// The mirror: what the real OpenGL answered for each array.
OgldArrayTable vertArr;

int Components(const ArrayKind &k)
{
    return k.sizeWord >= 0 ? static_cast<int>(vertArr.word[k.sizeWord]) : k.components;
}

GLenum Type(const ArrayKind &k)
{
    return k.typeWord >= 0 ? static_cast<GLenum>(vertArr.word[k.typeWord]) : OGLD_TYPE_BOOLEAN;
}

// Bytes of one vertex of the array when it is packed.
int64_t PackedSize(const ArrayKind &k)
{
    return static_cast<int64_t>(getTypeSize(Type(k))) * Components(k);
}

const void *Pointer(const ArrayKind &k)
{
    return reinterpret_cast<const void *>(static_cast<uintptr_t>(vertArr.word[k.pointerWord]));
}

// An element count that the dumpers can take: counts beyond an int (or
// below 1) give no block.
int Elements(int64_t vertices, int components)
{
    int64_t n = vertices * components;
    return n >= 1 && n <= INT_MAX ? static_cast<int>(n) : 0;
}

// The name of the array's element type in the written pointer call.
const char *TypeName(const ArrayKind &k)
{
    GLenum type = Type(k);
    return ogldEnumKnown(type, OGLDarrayTypes) ? ogldEnumName(type, OGLDarrayTypes) : "0";
}

// The pointer call on the written buffer, and out with the block.
void WritePointerCall(OgldContext *c, const ArrayKind &k, int stride, const char *buffer)
{
    const char *name = c->calls[k.callId].name;
    switch (k.form) {
    case SIZE_TYPE:
        OGLD_FORMAT(c->traceText, "%s(%d, %s, %d, %s);", name, Components(k), TypeName(k), stride, buffer);
        break;
    case TYPE_ONLY:
        OGLD_FORMAT(c->traceText, "%s(%s, %d, %s);", name, TypeName(k), stride, buffer);
        break;
    default:
        OGLD_FORMAT(c->traceText, "%s(%d, %s);", name, stride, buffer);
        break;
    }
    ogldTraceArrayOutput();
}

// One array read from vertex first on, with its stride, written packed.
void WriteStrided(OgldContext *c, const ArrayKind &k, int64_t first, int64_t count)
{
    int components = Components(k);
    int64_t stride = vertArr.word[k.strideWord];
    int64_t step = stride != 0 ? stride : PackedSize(k);
    // A negative first vertex draws nothing (OpenGL refuses it) and must
    // not send the dumper to memory before the array.
    const void *start = nullptr;
    if (const void *base = Pointer(k); base && first >= 0)
        start = reinterpret_cast<const void *>(reinterpret_cast<uintptr_t>(base) + static_cast<uintptr_t>(first * step));
    c->callId = k.callId;
    c->callFlags = OGLD_FLAG_CALL;
    char unused[OGLD_BUF_NAME] = "", buffer[OGLD_BUF_NAME] = "NULL";
    // The dumper steps from vertex to vertex by the stride in bytes; a
    // packed array (stride 0) steps by its packed size.
    ogldTraceDump3(Elements(count, components), static_cast<int>(step), Type(k), components, start, c, unused,
                   buffer);
    WritePointerCall(c, k, 0, buffer);
}

// One array read packed from its start, written with its own stride.
void WritePacked(OgldContext *c, const ArrayKind &k, int64_t vertices)
{
    c->callId = k.callId;
    c->callFlags = OGLD_FLAG_CALL;
    char unused[OGLD_BUF_NAME] = "", buffer[OGLD_BUF_NAME] = "NULL";
    ogldTraceDump4(Elements(vertices, Components(k)), Type(k), Pointer(k), c, unused, buffer);
    WritePointerCall(c, k, static_cast<int>(vertArr.word[k.strideWord]), buffer);
}

// Whether the array's vertices lie further apart than its packed size.
bool Spread(const ArrayKind &k)
{
    return vertArr.word[k.strideWord] > PackedSize(k);
}

}  // namespace

void ogldArraysInit()
{
    for (unsigned char &e : vertArr.enabled)
        e = 0;
}

const OgldArrayTable *ogldArrays()
{
    return &vertArr;
}

int ogldArrayOf(GLenum cap)
{
    for (int i = 0; i < OGLD_ARRAY_COUNT; ++i) {
        if (OGLDarrayKinds[i].enable == cap)
            return i;
    }
    return -1;
}

void ogldArraysRefresh(int array)
{
    if (array < 0 || array >= OGLD_ARRAY_COUNT)
        return;
    const ArrayKind &k = OGLDarrayKinds[array];
    ogldGLSDisableWrite();
    for (int word : {k.sizeWord, k.typeWord, k.strideWord}) {
        if (word < 0)
            continue;
        GLint value = 0;
        OGLD_REAL(glGetIntegerv)(static_cast<GLenum>(GL_VERTEX_ARRAY_SIZE + word), &value);
        vertArr.word[word] = value;
    }
    GLvoid *pointer = nullptr;
    OGLD_REAL(glGetPointerv)(static_cast<GLenum>(GL_VERTEX_ARRAY_SIZE + k.pointerWord), &pointer);
    vertArr.word[k.pointerWord] = static_cast<int64_t>(reinterpret_cast<uintptr_t>(pointer));
    ogldGLSEnableWrite();
}

bool ogldArraysRefreshEnable(GLenum cap)
{
    int array = ogldArrayOf(cap);
    if (array < 0) {
        std::fprintf(stderr, "Invalid Client State Enable Attribute\n");
        return false;
    }
    ogldGLSDisableWrite();
    vertArr.enabled[array] = OGLD_REAL(glIsEnabled)(cap) ? 1 : 0;
    ogldGLSEnableWrite();
    return true;
}

void ogldArraysRefreshAll()
{
    for (int i = 0; i < OGLD_ARRAY_COUNT; ++i) {
        ogldArraysRefreshEnable(OGLDarrayKinds[i].enable);
        if (vertArr.enabled[i])
            ogldArraysRefresh(i);
    }
}

// The trace blocks of count vertices from vertex first, for glArrayElement
// and glDrawArrays.
void WriteArrays(int first, int count)
{
    OgldContext *c = OGLDcontext;
    if (!c)
        return;
    for (int i = 0; i < OGLD_ARRAY_COUNT; ++i) {
        if (vertArr.enabled[i])
            WriteStrided(c, OGLDarrayKinds[i], first, count);
    }
}

namespace {

// The immediate-mode call that one vertex of an array stands for, as GL
// defines glArrayElement, and the C type its vector takes.
struct ElementCall {
    GLenum type;
    const char *suffix;
    const char *cType;
};
constexpr ElementCall OGLDelementCalls[] = {
    {GL_BYTE, "b", "GLbyte"},     {GL_UNSIGNED_BYTE, "ub", "GLubyte"}, {GL_SHORT, "s", "GLshort"},
    {GL_UNSIGNED_SHORT, "us", "GLushort"}, {GL_INT, "i", "GLint"},      {GL_UNSIGNED_INT, "ui", "GLuint"},
    {GL_FLOAT, "f", "GLfloat"},   {GL_DOUBLE, "d", "GLdouble"},
};
// The arrays in the order GL sends them for one element: the vertex last,
// since it ends the vertex.
constexpr int OGLDelementOrder[OGLD_ARRAY_COUNT] = {OGLD_ARRAY_COUNT - 1, 4, 2, 3, 1, 0};
constexpr const char *OGLDelementStems[OGLD_ARRAY_COUNT] = {"glVertex", "glNormal", "glColor",
                                                            "glIndex",  "glTexCoord", "glEdgeFlag"};

// The block of one vertex of one array with its immediate-mode call.
void WriteElement(OgldContext *c, int array, int64_t vertex)
{
    const ArrayKind &k = OGLDarrayKinds[array];
    const ElementCall *call = nullptr;
    for (const ElementCall &e : OGLDelementCalls)
        if (e.type == Type(k))
            call = &e;
    const void *base = Pointer(k);
    int components = Components(k);
    if (!base || vertex < 0 || (array != OGLD_ARRAY_COUNT - 1 && !call) || components < 1 || components > 4)
        return;
    int64_t stride = vertArr.word[k.strideWord];
    int64_t step = stride != 0 ? stride : (array == OGLD_ARRAY_COUNT - 1 ? 1 : PackedSize(k));
    const void *start =
        reinterpret_cast<const void *>(reinterpret_cast<uintptr_t>(base) + static_cast<uintptr_t>(vertex * step));
    c->callId = k.callId;
    c->callFlags = OGLD_FLAG_CALL;
    char unused[OGLD_BUF_NAME] = "", buffer[OGLD_BUF_NAME] = "NULL";
    ogldTraceDump3(components, static_cast<int>(step), Type(k), components, start, c, unused, buffer);
    if (array == OGLD_ARRAY_COUNT - 1)
        OGLD_FORMAT(c->traceText, "glEdgeFlagv((const GLboolean *) %s);", buffer);
    else if (k.sizeWord >= 0)
        OGLD_FORMAT(c->traceText, "%s%d%sv((const %s *) %s);", OGLDelementStems[array], components, call->suffix,
                    call->cType, buffer);
    else
        OGLD_FORMAT(c->traceText, "%s%s%sv((const %s *) %s);", OGLDelementStems[array],
                    array == OGLD_ARRAY_NORMAL ? "3" : "", call->suffix, call->cType, buffer);
    ogldTraceArrayOutput();
}

}  // namespace

// The trace of glArrayElement(i): the immediate-mode calls of vertex i of
// every enabled array.  Pointer calls would not do: they are not allowed
// between glBegin and glEnd, where glArrayElement is used.  Written once
// the call is certain to be made (a skipped call must not leave a vertex
// in the trace), so the call's own fields are kept for its gate.
void WriteArrayElement(int i)
{
    OgldContext *c = OGLDcontext;
    if (!c)
        return;
    const int callId = c->callId;
    const unsigned int callFlags = c->callFlags;
    char traceText[sizeof c->traceText];
    std::memcpy(traceText, c->traceText, sizeof traceText);
    for (int array : OGLDelementOrder) {
        if (vertArr.enabled[array])
            WriteElement(c, array, i);
    }
    c->callId = callId;
    c->callFlags = callFlags;
    std::memcpy(c->traceText, traceText, sizeof traceText);
}

// The trace blocks of glDrawElements: vertexCount vertices from vertex 0
// of each enabled array, read as stored.  An array whose vertices lie
// further apart than its packed size is written packed from its strided
// elements, so that the block holds the data the draw really reads.
void WriteDrawElements(int vertexCount)
{
    OgldContext *c = OGLDcontext;
    if (!c)
        return;
    for (int i = 0; i < OGLD_ARRAY_COUNT; ++i) {
        if (!vertArr.enabled[i])
            continue;
        if (Spread(OGLDarrayKinds[i]))
            WriteStrided(c, OGLDarrayKinds[i], 0, vertexCount);
        else
            WritePacked(c, OGLDarrayKinds[i], vertexCount);
    }
}

// The largest of count indices of the type (GL_UNSIGNED_BYTE, _SHORT,
// _INT), or -1 when there are none to read.
int64_t ogldArraysMaxIndex(GLsizei count, GLenum type, const GLvoid *indices)
{
    if (!indices || count < 1)
        return -1;
    int64_t m = 0;
    for (GLsizei i = 0; i < count; ++i) {
        int64_t v;
        switch (type) {
        case GL_UNSIGNED_BYTE:
            v = static_cast<const GLubyte *>(indices)[i];
            break;
        case GL_UNSIGNED_SHORT:
            v = static_cast<const GLushort *>(indices)[i];
            break;
        case GL_UNSIGNED_INT:
            v = static_cast<const GLuint *>(indices)[i];
            break;
        default:
            return -1;
        }
        if (v > m)
            m = v;
    }
    return m;
}

void ogldArraysDrawElements(GLsizei count, GLenum type, const GLvoid *indices)
{
    int64_t m = ogldArraysMaxIndex(count, type, indices);
    if (m < 0 || m >= INT_MAX)
        return;
    int vertices = static_cast<int>(m + 1);
    if (Spread(OGLDarrayKinds[OGLD_ARRAY_VERTEX]))
        WriteArrays(0, vertices);
    else
        WriteDrawElements(vertices);
}
