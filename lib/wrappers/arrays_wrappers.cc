// The thirteen vertex-array entry points, written by hand: the pointer and
// client-state calls are traced as comments and refresh the mirrored array
// table (lib/arrays.cc) while a trace is recorded; the drawing calls write
// the array blocks they read into the trace before their own line.
#include <GL/gl.h>

#include "gl_tables.h"
#include "ogld_lib.h"
#include "ogld_threads.h"

#define OGLD_EXPORT __attribute__((visibility("default")))

namespace {

// The accepted values of the arguments.
constexpr OgldEnum OGLDvertexTypes[] = {
    {GL_SHORT, "GL_SHORT"}, {GL_INT, "GL_INT"}, {GL_FLOAT, "GL_FLOAT"}, {GL_DOUBLE, "GL_DOUBLE"},
    {OGLD_ENUM_END, "end of list"},
};
constexpr OgldEnum OGLDnormalTypes[] = {
    {GL_BYTE, "GL_BYTE"},   {GL_SHORT, "GL_SHORT"},   {GL_INT, "GL_INT"},
    {GL_FLOAT, "GL_FLOAT"}, {GL_DOUBLE, "GL_DOUBLE"}, {OGLD_ENUM_END, "end of list"},
};
constexpr OgldEnum OGLDcolorTypes[] = {
    {GL_BYTE, "GL_BYTE"},
    {GL_UNSIGNED_BYTE, "GL_UNSIGNED_BYTE"},
    {GL_SHORT, "GL_SHORT"},
    {GL_UNSIGNED_SHORT, "GL_UNSIGNED_SHORT"},
    {GL_INT, "GL_INT"},
    {GL_UNSIGNED_INT, "GL_UNSIGNED_INT"},
    {GL_FLOAT, "GL_FLOAT"},
    {GL_DOUBLE, "GL_DOUBLE"},
    {OGLD_ENUM_END, "end of list"},
};
constexpr OgldEnum OGLDindexTypes[] = {
    {GL_UNSIGNED_BYTE, "GL_UNSIGNED_BYTE"}, {GL_SHORT, "GL_SHORT"}, {GL_INT, "GL_INT"},
    {GL_FLOAT, "GL_FLOAT"},                 {GL_DOUBLE, "GL_DOUBLE"}, {OGLD_ENUM_END, "end of list"},
};
constexpr OgldEnum OGLDelementTypes[] = {
    {GL_UNSIGNED_BYTE, "GL_UNSIGNED_BYTE"},
    {GL_UNSIGNED_SHORT, "GL_UNSIGNED_SHORT"},
    {GL_UNSIGNED_INT, "GL_UNSIGNED_INT"},
    {OGLD_ENUM_END, "end of list"},
};
constexpr OgldEnum OGLDclientStates[] = {
    {GL_VERTEX_ARRAY, "GL_VERTEX_ARRAY"},
    {GL_NORMAL_ARRAY, "GL_NORMAL_ARRAY"},
    {GL_COLOR_ARRAY, "GL_COLOR_ARRAY"},
    {GL_INDEX_ARRAY, "GL_INDEX_ARRAY"},
    {GL_TEXTURE_COORD_ARRAY, "GL_TEXTURE_COORD_ARRAY"},
    {GL_EDGE_FLAG_ARRAY, "GL_EDGE_FLAG_ARRAY"},
    {OGLD_ENUM_END, "end of list"},
};
constexpr OgldEnum OGLDinterleavedFormats[] = {
    {GL_V2F, "GL_V2F"},
    {GL_V3F, "GL_V3F"},
    {GL_C4UB_V2F, "GL_C4UB_V2F"},
    {GL_C4UB_V3F, "GL_C4UB_V3F"},
    {GL_C3F_V3F, "GL_C3F_V3F"},
    {GL_N3F_V3F, "GL_N3F_V3F"},
    {GL_C4F_N3F_V3F, "GL_C4F_N3F_V3F"},
    {GL_T2F_V3F, "GL_T2F_V3F"},
    {GL_T4F_V4F, "GL_T4F_V4F"},
    {GL_T2F_C4UB_V3F, "GL_T2F_C4UB_V3F"},
    {GL_T2F_C3F_V3F, "GL_T2F_C3F_V3F"},
    {GL_T2F_N3F_V3F, "GL_T2F_N3F_V3F"},
    {GL_T2F_C4F_N3F_V3F, "GL_T2F_C4F_N3F_V3F"},
    {GL_T4F_C4F_N3F_V4F, "GL_T4F_C4F_N3F_V4F"},
    {OGLD_ENUM_END, "end of list"},
};
constexpr OgldEnum OGLDpointerNames[] = {
    {GL_VERTEX_ARRAY_POINTER, "GL_VERTEX_ARRAY_POINTER"},
    {GL_NORMAL_ARRAY_POINTER, "GL_NORMAL_ARRAY_POINTER"},
    {GL_COLOR_ARRAY_POINTER, "GL_COLOR_ARRAY_POINTER"},
    {GL_INDEX_ARRAY_POINTER, "GL_INDEX_ARRAY_POINTER"},
    {GL_TEXTURE_COORD_ARRAY_POINTER, "GL_TEXTURE_COORD_ARRAY_POINTER"},
    {GL_EDGE_FLAG_ARRAY_POINTER, "GL_EDGE_FLAG_ARRAY_POINTER"},
    {GL_FEEDBACK_BUFFER_POINTER, "GL_FEEDBACK_BUFFER_POINTER"},
    {GL_SELECTION_BUFFER_POINTER, "GL_SELECTION_BUFFER_POINTER"},
    {OGLD_ENUM_END, "end of list"},
};

const char *Name(const OgldContext *c, int id)
{
    return c->calls[id].name;
}

// The call kept in the trace as a comment: "/* callText */".
void CommentTrace(OgldContext *c)
{
    c->callFlags |= OGLD_FLAG_EMPTY_SMALL;
    OGLD_FORMAT(c->traceText, "/* %s */", c->callText);
}

// Whether a drawing call writes its arrays: "Trace API Calls" is on and
// the call is one that is traced.
bool Tracing(const OgldContext *c, int id)
{
    return c->toggles[OGLD_TOG_TRACE] == 1 && c->calls[id].traceCall == 1;
}

// The trace line of a drawing call whose arrays were written: the
// elements start at 0 in the written buffers.
void FromZero(OgldContext *c)
{
    c->callFlags |= OGLD_FLAG_EMPTY_SMALL | OGLD_FLAG_TRACE_TEXT;
}

// The real call with the re-entrancy flag raised, or the unsupported-call
// path when the system library lacks it.  Answers whether it was made.
template <typename Fn, typename... Args>
bool RealCall(Fn real, Args... args)
{
    if (!real) {
        ogldCheckInvalidCall();
        return false;
    }
    OgldRealCall guard;
    real(args...);
    return true;
}

// The re-entrancy test: a call the library makes itself, or one made with
// no debugger to report to, goes straight to the system's entry point.
template <typename Fn, typename... Args>
bool PassedThrough(Fn real, Args... args)
{
    if (!ogldPassThrough())
        return false;
    if (real)
        real(args...);
    return true;
}

// The rest of a call whose call text is written: the gate, the real call,
// then refresh() of the mirrored table while a trace is recorded (also when
// the entry point is missing), and the post-call check of a call that was
// made.
template <typename Refresh, typename Fn, typename... Args>
void RefreshingCall(OgldContext *c, Refresh refresh, Fn real, Args... args)
{
    if (ogldCheckPreCall())
        return;
    bool made = RealCall(real, args...);
    if (c->traceOn == 1)
        refresh();
    if (made)
        ogldCheckPostCall();
}

// A pointer call, traced as a comment: the array's table words follow it.
template <typename Fn, typename... Args>
void PointerCall(OgldContext *c, int array, Fn real, Args... args)
{
    CommentTrace(c);
    RefreshingCall(c, [array] { ogldArraysRefresh(array); }, real, args...);
}

// A client-state call: the enable byte follows it.
template <typename Fn>
void ClientStateCall(OgldContext *c, Fn real, GLenum cap)
{
    RefreshingCall(c, [cap] { ogldArraysRefreshEnable(cap); }, real, cap);
}

}  // namespace

extern "C" {

OGLD_EXPORT void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid *pointer)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glVertexPointer);
    if (PassedThrough(real, size, type, stride, pointer))
        return;
    OgldContext *c = ogldCallBegin(OGLD_ID_glVertexPointer);
    OGLD_FORMAT(c->callText, "%s(%d, %s, %d, *pointer);", Name(c, OGLD_ID_glVertexPointer), size,
                ogldEnumName(type, OGLDvertexTypes), stride);
    PointerCall(c, OGLD_ARRAY_VERTEX, real, size, type, stride, pointer);
}

OGLD_EXPORT void glNormalPointer(GLenum type, GLsizei stride, const GLvoid *pointer)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glNormalPointer);
    if (PassedThrough(real, type, stride, pointer))
        return;
    OgldContext *c = ogldCallBegin(OGLD_ID_glNormalPointer);
    OGLD_FORMAT(c->callText, "%s(%s, %d, *pointer);", Name(c, OGLD_ID_glNormalPointer),
                ogldEnumName(type, OGLDnormalTypes), stride);
    PointerCall(c, OGLD_ARRAY_NORMAL, real, type, stride, pointer);
}

OGLD_EXPORT void glColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid *pointer)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glColorPointer);
    if (PassedThrough(real, size, type, stride, pointer))
        return;
    OgldContext *c = ogldCallBegin(OGLD_ID_glColorPointer);
    OGLD_FORMAT(c->callText, "%s(%d, %s, %d, *pointer);", Name(c, OGLD_ID_glColorPointer), size,
                ogldEnumName(type, OGLDcolorTypes), stride);
    PointerCall(c, OGLD_ARRAY_COLOR, real, size, type, stride, pointer);
}

OGLD_EXPORT void glIndexPointer(GLenum type, GLsizei stride, const GLvoid *pointer)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glIndexPointer);
    if (PassedThrough(real, type, stride, pointer))
        return;
    OgldContext *c = ogldCallBegin(OGLD_ID_glIndexPointer);
    OGLD_FORMAT(c->callText, "%s(%s, %d, *pointer);", Name(c, OGLD_ID_glIndexPointer),
                ogldEnumName(type, OGLDindexTypes), stride);
    PointerCall(c, OGLD_ARRAY_INDEX, real, type, stride, pointer);
}

OGLD_EXPORT void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid *pointer)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glTexCoordPointer);
    if (PassedThrough(real, size, type, stride, pointer))
        return;
    OgldContext *c = ogldCallBegin(OGLD_ID_glTexCoordPointer);
    OGLD_FORMAT(c->callText, "%s(%d, %s, %d, *pointer);", Name(c, OGLD_ID_glTexCoordPointer), size,
                ogldEnumName(type, OGLDvertexTypes), stride);
    PointerCall(c, OGLD_ARRAY_TEXCOORD, real, size, type, stride, pointer);
}

OGLD_EXPORT void glEdgeFlagPointer(GLsizei stride, const GLvoid *pointer)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glEdgeFlagPointer);
    if (PassedThrough(real, stride, pointer))
        return;
    OgldContext *c = ogldCallBegin(OGLD_ID_glEdgeFlagPointer);
    OGLD_FORMAT(c->callText, "%s(%d, *pointer);", Name(c, OGLD_ID_glEdgeFlagPointer), stride);
    PointerCall(c, OGLD_ARRAY_EDGE_FLAG, real, stride, pointer);
}

OGLD_EXPORT void glEnableClientState(GLenum cap)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glEnableClientState);
    if (PassedThrough(real, cap))
        return;
    OgldContext *c = ogldCallBegin(OGLD_ID_glEnableClientState);
    OGLD_FORMAT(c->callText, "%s(%s);", Name(c, OGLD_ID_glEnableClientState), ogldEnumName(cap, OGLDclientStates));
    ClientStateCall(c, real, cap);
}

OGLD_EXPORT void glDisableClientState(GLenum cap)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glDisableClientState);
    if (PassedThrough(real, cap))
        return;
    OgldContext *c = ogldCallBegin(OGLD_ID_glDisableClientState);
    OGLD_FORMAT(c->callText, "%s(%s);", Name(c, OGLD_ID_glDisableClientState),
                ogldEnumName(cap, OGLDclientStates));
    ClientStateCall(c, real, cap);
}

OGLD_EXPORT void glInterleavedArrays(GLenum format, GLsizei stride, const GLvoid *pointer)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glInterleavedArrays);
    if (PassedThrough(real, format, stride, pointer))
        return;
    OgldContext *c = ogldCallBegin(OGLD_ID_glInterleavedArrays);
    OGLD_FORMAT(c->callText, "%s(%s, %d, *pointer);", Name(c, OGLD_ID_glInterleavedArrays),
                ogldEnumName(format, OGLDinterleavedFormats), stride);
    CommentTrace(c);
    RefreshingCall(c, ogldArraysRefreshAll, real, format, stride, pointer);
}

OGLD_EXPORT void glGetPointerv(GLenum pname, GLvoid **params)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glGetPointerv);
    if (PassedThrough(real, pname, params))
        return;
    OgldContext *c = ogldCallBegin(OGLD_ID_glGetPointerv);
    // The replay stores the pointer into the trace header's global.
    OGLD_FORMAT(c->callText, "%s(%s, (void**)UINT_buf);", Name(c, OGLD_ID_glGetPointerv),
                ogldEnumName(pname, OGLDpointerNames));
    if (ogldCheckPreCall())
        return;
    if (RealCall(real, pname, params))
        ogldCheckPostCall();
}

OGLD_EXPORT void glArrayElement(GLint i)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glArrayElement);
    if (PassedThrough(real, i))
        return;
    OgldContext *c = OGLDcontext;
    bool tracing = Tracing(c, OGLD_ID_glArrayElement);
    ogldCallBegin(OGLD_ID_glArrayElement);
    const char *name = Name(c, OGLD_ID_glArrayElement);
    OGLD_FORMAT(c->callText, "%s(%d);", name, i);
    if (tracing) {
        // The element's immediate-mode calls, written before it, stand for it.
        FromZero(c);
        OGLD_FORMAT(c->traceText, "/* %s(%d) */", name, i);
    }
    if (ogldCheckPreCall())
        return;
    if (tracing)
        WriteArrayElement(i);
    if (RealCall(real, i))
        ogldCheckPostCall();
}

OGLD_EXPORT void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glDrawArrays);
    if (PassedThrough(real, mode, first, count))
        return;
    OgldContext *c = OGLDcontext;
    bool tracing = Tracing(c, OGLD_ID_glDrawArrays);
    // A call GL refuses draws nothing and reads no array.
    if (tracing && ogldValidDrawArrays(mode, count))
        WriteArrays(first, count);
    ogldCallBegin(OGLD_ID_glDrawArrays);
    const char *name = Name(c, OGLD_ID_glDrawArrays);
    const char *modeName = ogldEnumName(mode, OGLDtab_beginModes);
    OGLD_FORMAT(c->callText, "%s(%s, %d, %d );", name, modeName, first, count);
    if (tracing) {
        FromZero(c);
        OGLD_FORMAT(c->traceText, "%s(%s, %d, %d );", name, modeName, 0, count);
    }
    if (ogldCheckPreCall())
        return;
    if (RealCall(real, mode, first, count)) {
        ogldCheckPostCall();
        ogldSlowMotionDraw();   // it draws, as the table's 'draws' calls do
    }
}

OGLD_EXPORT void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid *indices)
{
    OgldThreadGate threads;
    auto real = OGLD_REAL(glDrawElements);
    if (PassedThrough(real, mode, count, type, indices))
        return;
    OgldContext *c = OGLDcontext;
    // A call GL refuses reads neither the indices nor the arrays.
    const int indexCount = ogldValidDrawElements(count, mode, type);
    if (Tracing(c, OGLD_ID_glDrawElements) && indexCount != OGLD_COUNT_REJECTED)
        ogldArraysDrawElements(count, type, indices);
    ogldCallBegin(OGLD_ID_glDrawElements);
    const char *name = Name(c, OGLD_ID_glDrawElements);
    const char *modeName = ogldEnumName(mode, OGLDtab_beginModes);
    const char *typeName = ogldEnumName(type, OGLDelementTypes);
    char buffer[OGLD_BUF_NAME], auxBuffer[OGLD_BUF_NAME];
    ogldTraceDump1(indices ? indexCount : 0, type, indices, c, buffer, auxBuffer);
    OGLD_FORMAT(c->callText, "%s(%s, %d, %s, %s);", name, modeName, count, typeName, buffer);
    if (c->callFlags & (OGLD_FLAG_EMPTY_SMALL | OGLD_FLAG_SMALL_DATA | OGLD_FLAG_LARGE_DATA)) {
        c->callFlags |= OGLD_FLAG_TRACE_TEXT;
        OGLD_FORMAT(c->traceText, "%s(%s, %d, %s, %s);", name, modeName, count, typeName, auxBuffer);
    }
    if (ogldCheckPreCall())
        return;
    if (RealCall(real, mode, count, type, indices)) {
        ogldCheckPostCall();
        ogldSlowMotionDraw();   // it draws, as the table's 'draws' calls do
    }
}

}  // extern "C"
