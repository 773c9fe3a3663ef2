// The control block shared by the interposer library and the user interface.
//
// One System V shared-memory segment holds exactly one OgldContext.  Both
// deliverables are built from this one declaration, and each computes the
// segment size from sizeof(OgldContext) plus the variable tail, so the two
// must never be built from different copies of this file.
//
// No field is guarded by a lock: ownership passes with the one-byte messages
// and the semaphores of the channel (ogld_comm.h).  The library fills a field,
// sends a message and waits on the semaphore the user interface releases once
// it has read the field.
//
// 64-bit layout.  The block is compiled for x86-64.  Every field that holds a
// pointer, a GLXContext handle or an X identifier is 64 bits wide:
//   - OgldCallRecord::entry (a function pointer);
//   - OgldTextbuf::last and ::eob (addresses in the library's own mapping);
//   - every word of ResourceRecord (context handles, drawables, GLX pixmap
//     and X pixmap ids, visual ids; the small integers beside them were
//     widened with them so that each word keeps its index and meaning);
//   - the "info value" carried in the first eight bytes of dataSmall (a
//     visual id or a font id), read and written with ogldInfoValue().
// Counters already 64-bit (callCount, count, tripCount, bufferNumber) stay so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Sizes of the tables and text fields.
constexpr int OGLD_CALL_COUNT = 359;      // call ids 0..358: what the stored formats list
constexpr int OGLD_FIRST_GLX_ID = 339;    // ids below are GL calls, from here GLX
// The GLX 1.3/1.4 calls and the run-time look-ups follow the 359, ids 359..379:
// counted, stepped, skipped, broken on and written like the others, but never
// in a configuration file, whose sections list the 359 by position.
constexpr int OGLD_ALL_CALLS = 380;
constexpr int OGLD_GL_EXT_ID = 338;       // glCopyTexSubImage3DEXT, may be missing
constexpr int OGLD_STATE_COUNT = 376;
constexpr int OGLD_STATE_VALUES = 160;
constexpr int OGLD_TOGGLE_COUNT = 24;
constexpr int OGLD_TEXTBUF_HALF = 6144;
constexpr int OGLD_RESOURCE_WORDS = 63;
constexpr int OGLD_DEFAULT_BUFFER_SIZE = 1048576;
constexpr int OGLD_MIN_BUFFER_SIZE = 8192;

// Indexes of OgldContext::toggles.  0..11 say whether a window is shown;
// 17, 18 and 19 hold the inverse of their option (1 = the work is not done).
enum OgldToggle : int {
    OGLD_TOG_ABOUT = 0,
    OGLD_TOG_SETUP_BREAK = 1,
    OGLD_TOG_COUNT_WINDOW = 2,
    OGLD_TOG_DL_WINDOW = 3,
    OGLD_TOG_MAIN_WINDOW = 4,
    OGLD_TOG_ENUM_REF = 5,
    OGLD_TOG_STATE_REF = 6,
    OGLD_TOG_SETUP_SKIP = 7,
    OGLD_TOG_START_DIALOG = 8,
    OGLD_TOG_STATE_WINDOW = 9,
    OGLD_TOG_SETUP_STATE = 10,
    OGLD_TOG_SETUP_TRACE = 11,
    OGLD_TOG_BREAK_APP_ERRORS = 12,
    OGLD_TOG_BREAK_API_CALLS = 13,
    OGLD_TOG_GLS = 14,
    OGLD_TOG_BREAK_GL_ERRORS = 15,
    OGLD_TOG_HISTORY = 16,
    OGLD_TOG_NO_OUTPUT = 17,
    OGLD_TOG_NO_PERFORM = 18,
    OGLD_TOG_NO_STATE = 19,
    OGLD_TOG_SKIP_API_CALLS = 20,
    OGLD_TOG_TRACE = 21,
    OGLD_TOG_SLOW_MOTION = 22,
    OGLD_TOG_TIMER = 23,
};

// Bits of OgldContext::callFlags.
enum OgldCallFlag : unsigned int {
    OGLD_FLAG_CALL = 0x0001,         // callText valid; set at the start of every call
    OGLD_FLAG_TRACE_TEXT = 0x0002,   // traceText valid
    OGLD_FLAG_DECL0 = 0x0004,
    OGLD_FLAG_DECL1 = 0x0008,
    OGLD_FLAG_DECL2 = 0x0010,
    OGLD_FLAG_DECL3 = 0x0020,
    OGLD_FLAG_DATA_SMALL = 0x0040,
    OGLD_FLAG_AUX_SMALL = 0x0080,
    OGLD_FLAG_DATA_LARGE = 0x0100,
    OGLD_FLAG_AUX_LARGE = 0x0200,
    OGLD_FLAG_EMPTY_SMALL = 0x0400,  // output buffer below 256 elements; also "use traceText"
    OGLD_FLAG_EMPTY_LARGE = 0x0800,  // output buffer of 256 or more, declared in a block
    OGLD_FLAG_SMALL_DATA = 0x1000,   // input arrays of 1..255 elements
    OGLD_FLAG_LARGE_DATA = 0x2000,   // an input array of 256 or more elements
    OGLD_FLAG_ERROR = 0x4000,        // errorText valid
    OGLD_FLAG_HINT = 0x8000,         // hintText valid
};

// The real entry point of an intercepted call; cast to its own type before use.
using OgldEntry = void (*)();

// One record of the call table, indexed by call id.
struct OgldCallRecord {
    OgldEntry entry;      // real entry point, bound at library start-up (64-bit)
    uint64_t count;       // calls since start
    uint64_t tripCount;   // calls since the trip counters were zeroed
    int breakOn;          // halt before this call while "Break on API Calls" is on
    int skipOn;           // do not perform it while "Skip API Calls" is on
    int traceCall;        // write it to the trace while tracing
    char name[84];
};

// The double text buffer through which the current call's text reaches the
// user interface.  last and eob are addresses in the library's mapping; the
// user interface must use only current, length and text.
struct OgldTextbuf {
    int32_t current;   // index of the half being filled
    int32_t length;    // characters put since the gate last reset it
    char *last[2];     // next free position in each half
    char *eob[2];      // one past the end of each half
    char text[2][OGLD_TEXTBUF_HALF];
};

// The calls whose text the library has not formed yet (lib/ogld_textring.h).
// The ring lives in the block so that the text of a program's last calls
// outlives the program: a front end that sees the program gone forms the
// kept records into the text buffer as the library would have
// (ogld_textkeep.h).
struct OgldContext;
using OgldTextFormat = void (*)(OgldContext *block, const void *args);
constexpr uint64_t OGLD_TEXT_RING = 1024;
// The largest argument record a call may keep; bigger ones are formed at once.
constexpr size_t OGLD_TEXT_ARGS = 80;
struct OgldTextRecord {
    OgldTextFormat format;   // the library's own form (an address in its mapping)
    uint64_t label;          // the call's number, when labelKind says so
    int16_t id;              // the call id, by which a front end forms the text
    uint16_t used;           // the current half's fill before the call's text
    uint8_t half;            // the current half before the call's text
    uint8_t labelKind;       // 0 "Next Call", 1 "Call Skipped", 2 "Call N"
    uint8_t endHalf;         // the current half after the call's text
    alignas(8) unsigned char args[OGLD_TEXT_ARGS];
};
// The kept records are records[i % OGLD_TEXT_RING] for first <= i < next,
// of which only the last OGLD_TEXT_RING are there.  A record counts once
// next has passed it, which happens after the record is whole.
struct OgldTextRing {
    uint64_t first;
    uint64_t next;
    OgldTextRecord records[OGLD_TEXT_RING];
};

// One item of the GL state table.
struct OgldStateRecord {
    int queryKind;     // 1..10: which query fetches the item
    int arg1;          // first enumerant
    int arg2;          // second enumerant, 65535 when unused
    int arg3;          // 65535 for two-argument queries, else 0
    int groups;        // group mask, plus 0x4000 enumerant / 0x8000 boolean display
    int defaultKind;   // 1 fixed default, 2 read from the implementation
    int valueCount;    // 1..128
    float defaultValues[OGLD_STATE_VALUES];
    float currentValues[OGLD_STATE_VALUES];
    float previousValues[OGLD_STATE_VALUES];
    int querySelected; // 1: query and show the item
    char displayName[80];
};

// Hand-over record for contexts, GLX pixmaps, drawables and windows.  Every
// word is 64 bits wide; words 2..21 hold the display name (80 characters at
// the start of word 2; the rest of those words is unused).
struct ResourceRecord {
    int64_t word[OGLD_RESOURCE_WORDS];
};
constexpr int OGLD_RES_DISPLAY_NAME = 2;   // first word of the display name
constexpr int OGLD_RES_NAME_SIZE = 80;

inline char *ogldResourceDisplayName(ResourceRecord *r)
{
    return reinterpret_cast<char *>(&r->word[OGLD_RES_DISPLAY_NAME]);
}
inline const char *ogldResourceDisplayName(const ResourceRecord *r)
{
    return reinterpret_cast<const char *>(&r->word[OGLD_RES_DISPLAY_NAME]);
}
static_assert(OGLD_RES_NAME_SIZE <= 20 * sizeof(int64_t), "display name must fit words 2..21");

// A pbuffer, and a GLX pixmap of glXCreatePixmap, go in the GLX pixmap
// layout with what their GLX 1.3 configuration adds after that layout, for
// a replay to choose a configuration like it: four words (the kind,
// OGLD_CONFIG_PIXMAP or OGLD_CONFIG_PBUFFER; the configuration's drawable
// types, sample buffers and samples), then its 17 configuration values in
// glXAttr order.
constexpr int OGLD_RES_PIX_CONFIG = 32;
constexpr int OGLD_RES_CONFIG_WORDS = 4;
constexpr int OGLD_RES_PIX_VALUES = OGLD_RES_PIX_CONFIG + OGLD_RES_CONFIG_WORDS;
constexpr int64_t OGLD_CONFIG_NONE = 0, OGLD_CONFIG_PIXMAP = 1, OGLD_CONFIG_PBUFFER = 2;
static_assert(OGLD_RES_PIX_VALUES + 17 <= OGLD_RESOURCE_WORDS, "pbuffer words fit the record");

// The shared control block.  auxLarge is the last member; the segment holds
// bufferSize bytes from its start.
struct OgldContext {
    int libPID;
    int uiPID;
    int shmId;
    int semId;
    int libChannel[2];
    int uiChannel[2];
    int bufferSize;
    int runState;             // 1 halted, 2 running
    char statusText[80];
    int slowMotion;
    unsigned int displayListId;
    int countPending;
    int commandWaiting;       // set by the front end after it writes a command
    // The two pipes as the creator made them (device and inode of the pipe
    // the library writes, then of the one it reads): a library that finds
    // other files under the descriptor numbers is not in this session.
    uint64_t channelDev[2];
    uint64_t channelIno[2];
    uint64_t callCount;
    int traceOn;
    int traceFormat;          // 1 NON_NUMBERED, 2 NUMBERED
    int traceWindow;
    uint64_t bufferNumber;
    // Frames: each glXSwapBuffers of any drawable ends one; frameCount is the
    // total over all drawables since the start.  A front end that wants the
    // application held after a frame sets frameBreak to the frame number; the
    // library halts on the call after that swap and clears the word.
    uint64_t frameCount;
    uint64_t frameBreak;
    OgldCallRecord calls[OGLD_ALL_CALLS];
    OgldStateRecord states[OGLD_STATE_COUNT];
    ResourceRecord resource;
    int toggles[OGLD_TOGGLE_COUNT];
    char appName[80];
    char historyFile[240];
    char traceFile[240];
    char glsFile[80];
    OgldTextRing textRing;
    OgldTextbuf textbuf;
    int callId;
    unsigned int callFlags;
    char errorText[80];
    char hintText[1024];
    char callText[1024];
    char traceText[1024];
    char declText[4][80];
    char dataSmall[1024];
    char auxSmall[1024];
    char dataLarge[8192];
    char auxLarge[1];         // really bufferSize bytes: the tail of the segment
};

// Size of the segment for a given buffer size.
constexpr size_t ogldSegmentSize(int bufferSize)
{
    return offsetof(OgldContext, auxLarge) + static_cast<size_t>(bufferSize);
}

// The info value: a visual id or font id carried at the start of dataSmall.
inline int64_t ogldInfoValue(const OgldContext *c)
{
    int64_t v;
    std::memcpy(&v, c->dataSmall, sizeof v);
    return v;
}
inline void ogldSetInfoValue(OgldContext *c, int64_t v)
{
    std::memcpy(c->dataSmall, &v, sizeof v);
}

// Each process's pointer to the attached block; null until attached.
extern OgldContext *OGLDcontext;
