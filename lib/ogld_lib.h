// What the modules of the interposer library share: its private globals, the
// real entry points, and the services the wrappers call (the gate, the text
// buffer and writers, the data dumpers, the size rules, the watchers).
//
// Everything here runs in the application's thread, inside the
// application's own GL call.  No allocation and no exceptions on that path.
#pragma once

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>

#include "ogld_calls.h"
#include "ogld_comm.h"
#include "ogld_context.h"
#include "ogld_report.h"
#include "ogld_textkeep.h"
#include "ogld_threads.h"

// ---------------------------------------------------------------------------
// Library-private state (init.cc).

// 0 not started, 1 started, 2 a context made current on a drawable.
extern int OGLDinitLevel;

// 28 words of private state; see OgldHint for the words the modules share.
extern int OGLDhints[28];
enum OgldHint : int {
    OGLD_HINT_ALPHA = 0,          // alpha-plane marker: 65535, 0 asked for, 1 alpha test used
    OGLD_HINT_IN_BEGIN = 1,       // 1 between glBegin and glEnd
    // word 2 is free: the re-entrancy word is each thread's own (OGLDreentrant)
    OGLD_HINT_ANNOTATE = 3,       // 1 while the current call's line may be annotated
    OGLD_HINT_ALPHA_TEST = 4,     // capability mirror: words 4..12
    OGLD_HINT_DEPTH_TEST = 5,
    OGLD_HINT_DITHER = 6,
    OGLD_HINT_FOG = 7,
    OGLD_HINT_LIGHTING = 8,
    OGLD_HINT_STENCIL_TEST = 9,
    OGLD_HINT_TEXTURE_1D = 10,
    OGLD_HINT_TEXTURE_2D = 11,
    OGLD_HINT_TEXTURE_3D = 12,
    OGLD_HINT_BEGIN_MODE = 13,    // mode of the open glBegin, 65535 none
    OGLD_HINT_SHADE_MODEL = 14,
    OGLD_HINT_LINES = 16,         // 64-bit counters in word pairs (low word first)
    OGLD_HINT_QUADS = 18,
    OGLD_HINT_TRIANGLES = 20,
    OGLD_HINT_CLEARS = 22,
    OGLD_HINT_COLORS = 24,
    OGLD_HINT_VERTICES = 26,
};

// The 64-bit counter kept in the word pair starting at word (inline: the
// vertex and colour counters move at every such call).
inline uint64_t ogldHintCounter(int word)
{
    return static_cast<uint64_t>(static_cast<uint32_t>(OGLDhints[word])) |
           (static_cast<uint64_t>(static_cast<uint32_t>(OGLDhints[word + 1])) << 32);
}
inline void ogldSetHintCounter(int word, uint64_t value)
{
    OGLDhints[word] = static_cast<int>(static_cast<uint32_t>(value));
    OGLDhints[word + 1] = static_cast<int>(static_cast<uint32_t>(value >> 32));
}
inline void ogldAddHintCounter(int word) { ogldSetHintCounter(word, ogldHintCounter(word) + 1); }

// 1 once the user interface has gone away: every wrapper then passes its
// call straight through, and the application runs on alone.
extern int OGLDdetached;

// 1 while the current context serves the whole of OpenGL 1.1 (a legacy or
// compatibility-profile context); 0 for a core-profile one, into which the
// library makes none of its own state queries.  Set at make-current.
extern int OGLDcompatContext;

// The real entry points, by call id: a private copy of the call table's
// entries (the shared block's copy is for display only; the library never
// calls through memory another process can write).
extern OgldEntry OGLDreal[OGLD_ALL_CALLS];

// The real entry point of a call, looked up the first time it is needed
// (ogldFindRealEntry); every wrapper reads it, so the read is inline.
OgldEntry ogldFindRealEntry(int id);
inline __attribute__((always_inline)) OgldEntry ogldRealEntry(int id)
{
    OgldEntry entry = OGLDreal[id];
    return __builtin_expect(entry != nullptr, 1) ? entry : ogldFindRealEntry(id);
}

// The next library's entry point of a name (libGL's, found even when the
// application only opened it privately), never one of the library's own
// wrappers.  NULL when there is none.
void *ogldRealSymbol(const char *name);
// The C library's dlsym, past the library's own (NULL if it cannot be
// found), and a call of it.
using OgldDlsym = void *(*)(void *, const char *);
OgldDlsym ogldRealDlsym();
void *ogldSystemDlsym(void *handle, const char *name);
// The system's entry point of a call libGL may serve only through
// glXGetProcAddressARB (GLX extensions), or NULL.
void *ogldRealProc(const char *name);
// The library's own exported wrapper of a gl* or glX* name, or NULL.
void *ogldOwnWrapper(const char *name);

// Say once on the standard error that the application draws through EGL.
void ogldEglNotice();

// The real entry point with its own type, by name: OGLD_REAL(glGetIntegerv)(...).
#define OGLD_REAL(name) (reinterpret_cast<decltype(&::name)>(ogldRealEntry(OGLD_ID_##name)))

// Start the library (first GLX call): attach or create the block, bind the
// entry points, read the implementation defaults, halt at start-up.
void ogldInit();

// Whether a wrapper must pass its call straight to the real entry point: the
// library is calling GL itself, or there is no block to report to.
inline __attribute__((always_inline)) bool ogldPassThrough()
{
    return OGLDreentrant != 0 || OGLDcontext == nullptr || OGLDdetached != 0;
}

// Raise and lower the re-entrancy flag around the library's own GL calls.
// The first guard after the gate said "perform the call" is the real
// call's: other threads' calls may be taken while it runs (ogld_threads.h).
// Always inlined, as the thread gate is.
struct OgldReentrant {
    int saved;
    int suspended = 0;
    [[gnu::always_inline]] OgldReentrant() : saved(OGLDreentrant)
    {
        OGLDreentrant = 1;
        if (__builtin_expect(OGLDrealNext != 0, 0))
            suspended = ogldThreadSuspend();
    }
    [[gnu::always_inline]] ~OgldReentrant()
    {
        if (__builtin_expect(suspended != 0, 0))
            ogldThreadResume(suspended);
        OGLDreentrant = saved;
    }
    OgldReentrant(const OgldReentrant &) = delete;
    OgldReentrant &operator=(const OgldReentrant &) = delete;
};

// The guard of a wrapper's real call.  Its word tells a second thread that
// the first thread's call without the lock waits in GL, not in the
// library; back from GL, a call without the lock that finds a second
// thread has come takes the lock before its post-call work.
struct OgldRealCall {
    int saved;
    int suspended = 0;
    [[gnu::always_inline]] OgldRealCall() : saved(OGLDreentrant)
    {
        // Release: what the library wrote of the call is seen before the word.
        __atomic_store_n(&OGLDreentrant, OGLD_IN_REAL_CALL, __ATOMIC_RELEASE);
        if (__builtin_expect(OGLDrealNext != 0, 0))
            suspended = ogldThreadSuspend();
    }
    [[gnu::always_inline]] ~OgldRealCall()
    {
        if (__builtin_expect(suspended != 0, 0))
            ogldThreadResume(suspended);
        __atomic_store_n(&OGLDreentrant, saved, __ATOMIC_RELEASE);
        // The second thread raises its word and makes every thread pass a
        // barrier before it reads this one: either it sees the call out of
        // GL, or this thread sees the word here.
        __atomic_signal_fence(__ATOMIC_SEQ_CST);
        if (__builtin_expect(__atomic_load_n(&OGLDmanyThreads, __ATOMIC_RELAXED) != 0, 0) && OGLDlockDepth == 0)
            ogldThreadCatchUp();
    }
    OgldRealCall(const OgldRealCall &) = delete;
    OgldRealCall &operator=(const OgldRealCall &) = delete;
};

// Stop debugging because the user interface is gone; said once on stderr.
void ogldDetach(const char *why);

// ---------------------------------------------------------------------------
// Call gate (gate.cc).

// Begin a call: callId = id, callFlags = 1.  Returns the block.  The calls
// kept unformed before it are put into the text buffer first
// (ogld_textring.h); ogldCallStart leaves them kept.
OgldContext *ogldCallBegin(int id);
inline __attribute__((always_inline)) OgldContext *ogldCallStart(int id)
{
    OgldContext *c = OGLDcontext;
    c->callId = id;
    c->callFlags = OGLD_FLAG_CALL;
    return c;
}
// 0: perform the call; 1: skipped.
int ogldCheckPreCall();
void ogldCheckPostCall();
// In place of a real call whose entry point is missing.
void ogldCheckInvalidCall();
// The gate's words of the call in progress, for a thread that puts them
// aside (threads.cc), and the check after they were put back.
void *ogldGateWords(size_t *size);
void ogldGateWordsBack();

// ogldFormat and OGLD_FORMAT: ogld_textkeep.h.
// A float or double as a C literal of the same bits (the trace's form).
size_t ogldExactNumber(char *out, size_t size, double v, bool isFloat);

// ---------------------------------------------------------------------------
// The small pieces the generated wrappers use (kit.cc, rules.cc).

// ogldBitsText: ogld_textkeep.h.
// A setter's value converted to an enumerant, without overflow.
unsigned int ogldValueToEnum(double value);
unsigned int ogldValueToEnum(int value);
// A null output pointer: both names are "NULL".
void ogldNullName(char *name, char *auxName);

// Counts of the data behind pointer parameters, by parameter name (their
// values for an unknown name are 1, so that one element is shown).
int ogldCountFog(GLenum pname);
int ogldCountLight(GLenum pname);
int ogldCountLightModel(GLenum pname);
int ogldCountMaterial(GLenum pname);
int ogldCountTexEnv(GLenum pname);
int ogldCountTexGen(GLenum pname);
int ogldCountTexParam(GLenum pname);
// Components of one control point of an evaluator map.
int ogldMapComponents(GLenum target);
int ogldCountMap1(GLenum target, GLint stride, GLint order);
int ogldCountMap2(GLenum target, GLint ustride, GLint uorder, GLint vstride, GLint vorder);
// Queries of the real GL (GLS writing suspended): the current map order,
// the pixel map's size, the texture image's size.
int ogldCountGetMap(GLenum target, GLenum query);
int ogldCountPixelMap(GLenum map);
int ogldCountTexImage(GLenum target, GLint level, GLenum format, GLenum type);

// ---------------------------------------------------------------------------
// Text buffer and call output (output.cc).

void ogldTextbufInit(OgldTextbuf *t);
char *ogldTextbufPut(OgldTextbuf *t, const char *text);
// The same for a text of known length n (no NUL among its n bytes).
char *ogldTextbufPutText(OgldTextbuf *t, const char *text, size_t n);
void ogldTextbufPrint(const OgldTextbuf *t);
void ogldCallOutput(OgldTextbuf *t, OgldContext *c);
// Write a long list in lines of at least 75 characters, each broken after a
// separator and begun with prefix.
void LineBreak(FILE *stream, const char *text, char separator, const char *prefix);
// Results of the writers.
constexpr int OGLD_OUTPUT_OK = 1;
constexpr int OGLD_OUTPUT_BAD_FILE = 0;
constexpr int OGLD_OUTPUT_NO_SPACE = 65535;
int ogldHistoryOutput();
// The program waits or goes on alone: the history file is cut back to what
// was written (ogld_histfile.h); writing may go on.
void ogldHistoryPause();
int ogldTraceOutput();
int ogldTraceArrayOutput();

// Hooks for an OpenGL stream recorder; they do nothing.
void ogldGLSOn();
void ogldGLSOff();
void ogldGLSDisableWrite();
void ogldGLSEnableWrite();

// ---------------------------------------------------------------------------
// Data size rules (size.cc).

// The boolean pseudo-type of edge flags and GL_TRUE/GL_FALSE lists.
constexpr GLenum OGLD_TYPE_BOOLEAN = 1;

// Values per query name, as the API table declares them (gl_tables.h).
struct OgldCount {
    GLenum name;
    int count;
};

// A count the dumpers take as "GL rejects the call": nothing is read and the
// data is shown as not read.
constexpr int OGLD_COUNT_REJECTED = -2;

int getTypeSize(GLenum type);
int getTypeSizeEXT(GLenum type);
int GetSizeOfElement(GLenum type);
int GetNumOfElememts(GLenum type, GLenum format);
// Elements of an image under the pack or unpack settings (queried with the
// real glGetIntegerv).  Absurd sizes (negative, or too large for an int)
// give -1, which the dumpers treat as an unknown size.
int ogldSizePack(int width, int height, int depth, GLenum format, GLenum type);
int ogldSizeUnpack(int width, int height, int depth, GLenum format, GLenum type);
// Values a glGet* query returns for pname; a name the table does not know
// counts 1 (the first value), said once on stderr.
int Size(GLenum pname);
// Say once per what/value on stderr that a size is not known.
void ogldNoteUnknown(const char *what, GLenum value);

// ---------------------------------------------------------------------------
// Whether GL 1.1 accepts a call, checked before its data is read (valid.cc).
// Each gives count back when it does, OGLD_COUNT_REJECTED when GL will
// refuse the call (and so reads nothing).

int ogldValidTexImage(int count, int dims, GLenum target, GLint level, GLint internalformat, GLsizei width,
                      GLsizei height, GLsizei depth, GLint border, GLenum format, GLenum type);
int ogldValidTexSubImage(int count, int dims, GLenum target, GLint level, GLint xoffset, GLint yoffset,
                         GLint zoffset, GLsizei width, GLsizei height, GLsizei depth, GLenum format, GLenum type);
int ogldValidPixels(int count, GLsizei width, GLsizei height, GLenum format, GLenum type);
int ogldValidPixelMap(int count, GLenum map, GLsizei mapsize);
int ogldValidDrawElements(int count, GLenum mode, GLenum type);
int ogldValidCount(int count, GLsizei n);
int ogldValidMap1(int count, GLenum target, double u1, double u2, GLint stride, GLint order);
int ogldValidMap2(int count, GLenum target, double u1, double u2, GLint ustride, GLint uorder, double v1, double v2,
                  GLint vstride, GLint vorder);
// Whether GL draws (and so reads the arrays) for glDrawArrays.
bool ogldValidDrawArrays(GLenum mode, GLsizei count);
// The implementation limits of the current context (queried once per context).
void ogldValidForgetContext(const void *context);

// ---------------------------------------------------------------------------
// Trace data buffers (tracedata.cc).  Names are written into the caller's
// buffers of OGLD_BUF_NAME characters.

constexpr int OGLD_BUF_NAME = 80;

void MakeBufName(char *name);
void ogldTraceDump1(int count, GLenum type, const void *data, OgldContext *rec, char *name, char *auxName);
void ogldTraceDump2(int count1, GLenum type1, const void *data1, int count2, GLenum type2, const void *data2,
                    OgldContext *rec, char *name1, char *name2, char *auxName1, char *auxName2);
void ogldTraceDumpEnum(int count, GLenum type, const OgldEnum *table, const void *data, OgldContext *rec,
                       char *name, char *auxName);
void ogldTraceEmptyBuffer1(int count, GLenum type, OgldContext *rec, char *name, char *auxName);
void ogldTraceDump3(int count, int stride, GLenum type, int components, const void *data, OgldContext *rec,
                    char *unused, char *auxName);
void ogldTraceDump4(int count, GLenum type, const void *data, OgldContext *rec, char *unused, char *auxName);
// The words of the data the trace areas could not hold (threads.cc).
void *ogldTraceRestWords(size_t *size);
// The trace lines of what trace area 0 (auxLarge) or 1 (auxSmall) could
// not hold of the call's array, after the area's own lines.
void ogldTraceDataRest(FILE *stream, int area);

// ---------------------------------------------------------------------------
// GLX resources (info.cc, glx/glx_wrappers.cc).

// Library start-up: no front-buffer drawing in progress.
void ogldGlxInit();
// The registrations: fill the resource record (or the info value and text),
// send the message, wait on OGLD_SEM_RESOURCE.
void ogldInfoMakeCurrent(Display *display, GLXDrawable drawable, GLXContext context, ResourceRecord *record);
// A GLX pixmap of glXCreatePixmap (config not null) has its configuration's
// values too.
void ogldInfoCreateGLXPixmap(GLXPixmap glxPixmap, Display *display, XVisualInfo *visual, Pixmap pixmap,
                             ResourceRecord *record, GLXFBConfig config = nullptr);
void ogldInfoCreateConfigContext(Display *display, GLXFBConfig config, GLXContext shareList, GLXContext context,
                                 ResourceRecord *record);
// A pbuffer goes as a GLX pixmap of its size with its configuration's values.
void ogldInfoCreatePbuffer(GLXPbuffer pbuffer, Display *display, GLXFBConfig config, XVisualInfo *visual, int width,
                           int height, ResourceRecord *record);
void ogldInfoCreateContext(Display *display, XVisualInfo *visual, GLXContext shareList, Bool direct,
                           GLXContext context, ResourceRecord *record);
void ogldInfoDestroyContext(Display *display, GLXContext context, ResourceRecord *record);
void ogldInfoDestroyGLXPixmap(Display *display, GLXPixmap glxPixmap, ResourceRecord *record);
void ogldInfoChooseVisual();
void ogldInfoUseXFont();
// The name of an X font from its FONT property, or null; free it with XFree.
char *GetFontName(Display *display, Font font);
// The GLX attributes of a context's configuration, in record order.
extern const int OGLDglxAttr[17];

// ---------------------------------------------------------------------------
// Immediate-mode table (prim.cc).

extern "C" {
extern void *koruVorkelPrimTable[118];
extern void *koruOglCurPrimTablePtr;
extern void *realOglCurPrimTablePtr;
extern void *koruOglCurrentContext;
}
void init_koru_prim_table();
// Around every real call: the system's table during it, ours between calls.
// Before a real call: the system's own table, if it ever installed one.
// Once a second thread calls, the one pointer serves every thread, and the
// others' fast-path calls made during this thread's real call must still
// come through the wrappers: the library's table stays (a call the system
// GL makes through it from inside its own work reaches a wrapper, which
// passes it straight to the real entry point).
inline void ogldPrimTableRestoreReal()
{
    if (realOglCurPrimTablePtr && __atomic_load_n(&OGLDmanyThreads, __ATOMIC_RELAXED) == 0)
        koruOglCurPrimTablePtr = realOglCurPrimTablePtr;
}
// After a real call: remember whatever table the system installed, and put
// ours back so that fast-path calls come through the wrappers.
inline void ogldPrimTableTakeBack()
{
    if (__builtin_expect(koruOglCurPrimTablePtr != static_cast<void *>(koruVorkelPrimTable), 0)) {
        realOglCurPrimTablePtr = koruOglCurPrimTablePtr;
        koruOglCurPrimTablePtr = koruVorkelPrimTable;
    }
}

// ---------------------------------------------------------------------------
// Performance analysis (perform.cc).  Each check runs only while analysis is
// on (toggles[18] == 0); the counters and capability mirror always move.

// Append a hint line to hintText if it fits whole, and set flag 0x8000.
void ogldPerformAddHint(const char *hint);
void ogldPerformCheckFrame();
void ogldPerformCheckMatrixd(const GLdouble *m);
void ogldPerformCheckMatrixf(const GLfloat *m);
// The extra work of the wrappers, after their real call.
void ogldPerformBegin(GLenum mode);
void ogldPerformEnd();
// The colour and vertex calls only count (inline: they are the most
// frequent calls of all).
inline void ogldPerformColor() { ogldAddHintCounter(OGLD_HINT_COLORS); }
inline void ogldPerformVertex() { ogldAddHintCounter(OGLD_HINT_VERTICES); }
void ogldPerformClear();
void ogldPerformEnable(GLenum cap);
void ogldPerformDisable(GLenum cap);
void ogldPerformShadeModel(GLenum mode);
void ogldPerformDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type);
void ogldPerformLineStipple(GLint factor, GLushort pattern);
void ogldPerformPolygonStipple(const GLubyte *mask);
void ogldPerformScale();

// ---------------------------------------------------------------------------
// Display lists and state (dlist.cc, state.cc).

void ogldDisplayListNew(GLuint list);
void ogldDisplayListFlush();
void ogldDisplayListEnd();
void ogldDisplayListDelete(GLuint list, GLsizei range);
void ogldDisplayListCall(GLuint list);
// Tell the user interface the list executions kept since the last time.
void ogldDisplayListSendCounts();

void GetIt(OgldStateRecord *record);
void ogldStateInit();
// The program's GL errors (glerror.cc): take the pending ones into the kept
// list (the first taken is returned), drop the ones the library's own
// queries caused, and hand a kept one to the program's own glGetError.
GLenum ogldGLErrorTake();
void ogldGLErrorDrop();
bool ogldGLErrorKept(GLenum *error);
// Put another thread's kept error in place; answers the one kept so far.
GLenum ogldGLErrorExchange(GLenum error);
// Around a query of the library's own (a size, a limit, a level): an error
// the program left pending is kept for it before, and whatever the query
// raised is dropped after, so the program's glGetError sees neither change.
struct OgldQueryErrors {
    OgldQueryErrors() { ogldGLErrorTake(); }
    ~OgldQueryErrors() { ogldGLErrorDrop(); }
    OgldQueryErrors(const OgldQueryErrors &) = delete;
    OgldQueryErrors &operator=(const OgldQueryErrors &) = delete;
};
// After a call: the items the call can have changed are asked again (all of
// them when id is not a GL call's, or after a call that was not followed);
// while the state window is shown, it is told to redraw.
void ogldStateUpdate(int id = -1);

// Areas of state records a call can change (gl_tables.h, OGLDstateReach).
enum OgldStateArea : unsigned {
    OGLD_AREA_EVERY = 1u << 0,        // any record
    OGLD_AREA_MATRIX = 1u << 1,       // the three matrices, their stack depths and the matrix mode
    OGLD_AREA_CURRENT = 1u << 2,      // the current values and the raster position
    OGLD_AREA_MATERIALS = 1u << 3,
    OGLD_AREA_LIGHTS = 1u << 4,
    OGLD_AREA_CLIP_PLANES = 1u << 5,
    OGLD_AREA_MAPS = 1u << 6,         // the evaluator maps' coefficients, domains and orders
    OGLD_AREA_PIXEL_MAPS = 1u << 7,   // the pixel maps and their sizes
    OGLD_AREA_STIPPLE = 1u << 8,
    OGLD_AREA_TEX_ENV = 1u << 9,
    OGLD_AREA_TEX_GEN = 1u << 10,
    OGLD_AREA_TEXTURES = 1u << 11,    // the bound textures' parameters
};
struct OgldStateReach {
    unsigned areas;
    int byArg;          // 1: also the glGet item named by OGLDstateArg
    int itemCount;
    GLenum items[4];    // glGet items the call sets
};
// The argument of the current call that names the state item it sets
// (glEnable's cap), stored by the wrapper after the real call.
extern __thread GLenum OGLDstateArg __attribute__((tls_model("initial-exec")));

// ---------------------------------------------------------------------------
// Vertex arrays in traces (arrays.cc): the mirrored client-array table.

// The six client arrays, in the order the writers take them.
enum OgldArray : int {
    OGLD_ARRAY_VERTEX = 0,
    OGLD_ARRAY_NORMAL = 1,
    OGLD_ARRAY_COLOR = 2,
    OGLD_ARRAY_INDEX = 3,
    OGLD_ARRAY_TEXCOORD = 4,
    OGLD_ARRAY_EDGE_FLAG = 5,
    OGLD_ARRAY_COUNT = 6,
};
// What the real OpenGL answered: word[pname - GL_VERTEX_ARRAY_SIZE] for the
// size, type, stride and pointer names (64-bit, so that the pointer words
// hold whole addresses), and the six enable bytes.
constexpr int OGLD_ARRAY_WORDS = 26;
struct OgldArrayTable {
    int64_t word[OGLD_ARRAY_WORDS];
    unsigned char enabled[OGLD_ARRAY_COUNT];
};
const OgldArrayTable *ogldArrays();

// Library start-up: all six enable bytes 0.
void ogldArraysInit();
// The array of a client-state name (GL_VERTEX_ARRAY ...), or -1.
int ogldArrayOf(GLenum cap);
// After a pointer call: the array's size, type, stride and pointer.
void ogldArraysRefresh(int array);
// After glEnable/DisableClientState: the enable byte of the named array;
// another name prints "Invalid Client State Enable Attribute" and answers
// false.
bool ogldArraysRefreshEnable(GLenum cap);
// After glInterleavedArrays: every enable byte, and the words of the
// enabled arrays.
void ogldArraysRefreshAll();
// The trace blocks of every enabled array for count vertices from first.
void WriteArrays(int first, int count);
void WriteArrayElement(int i);
void WriteDrawElements(int vertexCount);
// The largest index of a glDrawElements list, -1 when none can be read.
int64_t ogldArraysMaxIndex(GLsizei count, GLenum type, const GLvoid *indices);
// The trace blocks of glDrawElements (the strided or the packed form).
void ogldArraysDrawElements(GLsizei count, GLenum type, const GLvoid *indices);

// Whether type is one of the packed pixel types, one element per pixel.
bool ogldPackedPixelType(GLenum type);

// ---------------------------------------------------------------------------
// Slow motion and frames (slow.cc, frames.cc).

// Slow motion holds the drawing back: after each drawing call (the end of a
// primitive, an array or list drawn, a bitmap, pixels or a clear) the
// library flushes, so that the front buffer shows the frame as far as it is
// built, and waits the delay of the slider (slowMotion, in hundredths of a
// second).  It waits only while the application runs: a halted application
// is already held, and a step answers at once.
void ogldSlowMotionDraw();
// Make the current context draw into the front buffer if slow motion has
// not done so yet (glx_wrappers.cc, which keeps the drawing-buffer state).
void ogldSlowMotionFront();

// Why a slow-motion wait ended.
enum OgldSlowEnd : int {
    OGLD_SLOW_DONE = 0,      // the delay has passed
    OGLD_SLOW_COMMAND = 1,   // a command waits (Halt, Step ...) or the debugger went away
    OGLD_SLOW_OFF = 2,       // slow motion was switched off
};
// The length of one slice of the wait: the longest a command, a change of
// the delay or the switch waits to be seen.
constexpr int64_t OGLD_SLOW_SLICE_US = 10000;
// The clock of the wait, and the look at the command channel.
struct OgldSlowClock {
    int64_t (*now)(void *data);                  // microseconds, monotonic
    void (*sleep)(void *data, int64_t micros);
    bool (*commandWaits)(void *data);
    void *data;
};
// Wait in slices; before every slice the switch, the command channel and
// the delay are read afresh from the block.
int ogldSlowWait(const OgldContext *c, const OgldSlowClock &clock);

// The end of a frame (glXSwapBuffers of any drawable, after the real swap):
// counts it, and halts on the next call when it is the frame the front end
// asked for in frameBreak.
void ogldFrameEnd();
