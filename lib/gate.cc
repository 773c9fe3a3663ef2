// The call gate: every intercepted call passes it before and after the real
// call.  Before, the call is put into the text buffer, checked, and held
// while the user wants it held; after, it is counted, checked for GL errors
// and handed to the display-list, state, trace and history services.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ogld_lib.h"
#include "ogld_textring.h"
#include "ogld_threads.h"

namespace {

// What CheckComm accepts and answers.
constexpr int OGLD_ANSWER_NONE = 0;
constexpr int OGLD_ANSWER_RUN = 2;
constexpr int OGLD_ANSWER_STEP = 4;
constexpr int OGLD_ANSWER_SKIP = 8;

// The "Next Call" header of the current call in the text buffer, which the
// annotation overwrites in place.
constexpr char OGLDnextCall[] = "Next Call                         \n";
constexpr size_t OGLD_ANNOTATION_ROOM = sizeof OGLDnextCall - 2;   // up to the newline

// The gate's words of the call in progress: where its header line is in
// the text buffer, and 0 until the user interface has been told of the
// call (message 1).
struct GateWords {
    char *callTextPtr;
    int callFlush;
};
GateWords OGLDgate = {nullptr, 0};
static_assert(sizeof(GateWords) <= OGLD_GATE_WORDS_ROOM);
char *&OGLDcallTextPtr = OGLDgate.callTextPtr;
int &OGLDcallFlush = OGLDgate.callFlush;

// Set the status line and tell the user interface.
void SetStatus(int runState, const char *format, ...) __attribute__((format(printf, 2, 3)));
void SetStatus(int runState, const char *format, ...)
{
    OgldContext *c = OGLDcontext;
    c->runState = runState;
    va_list args;
    va_start(args, format);
    std::vsnprintf(c->statusText, sizeof c->statusText, format, args);
    va_end(args);
    ogldCommSend(c->libChannel, OGLD_MSG_STATUS);
}

// The label of the last call performed, kept to form the next one's by
// counting its digits up: the counts of calls formed one after another
// follow each other.  The text after the label is the header's own (its
// blanks), so that the whole header width is copied at once.
struct Label {
    uint64_t count;
    size_t length;   // 0: nothing formed yet
    char text[48];
};
Label OGLDlabel = {0, 0, {}};
static_assert(sizeof OGLDnextCall - 1 <= sizeof OGLDlabel.text);

// OGLDlabel's text made the label of count.
void LabelFor(uint64_t count)
{
    Label &l = OGLDlabel;
    if (l.length != 0 && count == l.count + 1) {
        // Up by one from the last digit, over the commas; a carry out of the
        // first digit (999 to 1,000) lengthens the text: formed anew.
        for (size_t i = l.length - 4; i >= 5; --i) {
            char &d = l.text[i];
            if (d == ',')
                continue;
            if (d != '9') {
                ++d;
                l.count = count;
                return;
            }
            d = '0';
        }
    }
    l.length = ogldCallLabel(l.text, count);
    if (l.length < OGLD_ANNOTATION_ROOM)
        std::memcpy(l.text + l.length, OGLDnextCall + l.length, OGLD_ANNOTATION_ROOM - l.length);
    l.count = count;
}

// The label of a call formed at once, over the start of its header line.
__attribute__((noinline)) void AnnotateFormed(bool skipped, uint64_t count)
{
    if (skipped) {
        std::memcpy(OGLDcallTextPtr, "Call Skipped", 12);
    } else {
        // A label is at least "Call 0   ", as wide as "Next Call": the
        // header's own blanks follow it.
        static_assert(sizeof "Call 0   " - 1 == sizeof "Next Call" - 1);
        LabelFor(count);
        std::memcpy(OGLDcallTextPtr, OGLDlabel.text, OGLD_ANNOTATION_ROOM);
    }
    OGLDhints[OGLD_HINT_ANNOTATE] = 0;
}

// Overwrite the start of the current call's header line, once.  A kept
// call (its text not yet formed) keeps the annotation in its record.
inline void Annotate(bool skipped, uint64_t count)
{
    if (OGLDhints[OGLD_HINT_ANNOTATE] != 1)
        return;
    if (ogldTextCurrentKept()) {
        ogldTextLabelCurrent(skipped, count);
        OGLDhints[OGLD_HINT_ANNOTATE] = 0;
        return;
    }
    if (OGLDcallTextPtr)
        AnnotateFormed(skipped, count);
}

// Show the current call to the user interface and wait until it has.
void ShowCall()
{
    OgldContext *c = OGLDcontext;
    // The user interface reads the text buffer now: put the kept calls.
    if (char *head = ogldTextShow())
        OGLDcallTextPtr = head;
    ogldDisplayListSendCounts();
    ogldHistoryPause();
    ogldCommSend(c->libChannel, OGLD_MSG_CALL);
    ogldSemWait(OGLD_SEM_CALL);
    OGLDcallFlush = 1;
}

// Halt because of the error in errorText; commands already sent are dropped.
void CallError()
{
    OgldContext *c = OGLDcontext;
    ogldCommFlush(c->libChannel);
    SetStatus(1, "Halted (%s)", c->errorText);
}

// Calls between two looks at the pipe when the front end has set no word:
// the backstop that still notices a front end that died (its end of the
// pipe reads as closed) or a command written without the word.
constexpr unsigned OGLD_BACKSTOP_CALLS = 4096;
unsigned OGLDcallsSincePoll = 0;

// Whether a command waits on the pipe.  Instead of a zero-time poll at every
// call, the library polls only when the front end's word says it wrote a
// command, at every GLX call (a frame's swap among them, so a front end that
// died is noticed within a frame) and every OGLD_BACKSTOP_CALLS calls.  The
// word is cleared before the poll and set again while bytes remain, so a
// command written at any moment is seen at the next call.
inline bool NoCommandYet(OgldContext *c)
{
    return __atomic_load_n(&c->commandWaiting, __ATOMIC_RELAXED) == 0 && c->callId < OGLD_FIRST_GLX_ID &&
           ++OGLDcallsSincePoll < OGLD_BACKSTOP_CALLS;
}
inline bool CommandWaits(OgldContext *c)
{
    if (NoCommandYet(c))
        return false;
    OGLDcallsSincePoll = 0;
    __atomic_store_n(&c->commandWaiting, 0, __ATOMIC_SEQ_CST);
    if (!ogldCommPending(c->libChannel))
        return false;
    __atomic_store_n(&c->commandWaiting, 1, __ATOMIC_RELAXED);
    return true;
}

// Wait for the user while halted (or when a command is pending), and answer
// with the command that ends the wait.
__attribute__((noinline)) int WaitForCommand(OgldContext *c, int accepted);
// The test comes first and inline: while running with no command waiting,
// which is nearly every call, it is all the gate does here.
inline __attribute__((always_inline)) int CheckComm(int accepted)
{
    OgldContext *c = OGLDcontext;
    if (OGLDdetached || (c->runState != 1 && !CommandWaits(c)))
        return OGLD_ANSWER_NONE;
    return WaitForCommand(c, accepted);
}

int WaitForCommand(OgldContext *c, int accepted)
{
    if (OGLDcallFlush == 0)
        ShowCall();
    for (;;) {
        if (OGLDdetached)
            return OGLD_ANSWER_RUN;
        int code = ogldCommGet(c->libChannel);
        switch (code) {
        case OGLD_CMD_GLS_OFF:
            ogldGLSOff();
            if (c->runState == 2)
                return OGLD_ANSWER_NONE;
            break;
        case OGLD_CMD_HALT:
            SetStatus(1, "Halted");
            break;
        case OGLD_CMD_RUN:
            SetStatus(2, "Running");
            return OGLD_ANSWER_RUN;
        case OGLD_CMD_SKIP:
            SetStatus(1, "Halted");
            if (accepted & OGLD_ANSWER_SKIP)
                return OGLD_ANSWER_SKIP;
            break;
        case OGLD_CMD_STEP:
            SetStatus(1, "Halted");
            return OGLD_ANSWER_STEP;
        default:
            break;
        }
    }
}

// After an error found during or after the call: halt, show, wait.
void HaltAfterCall()
{
    CallError();
    ShowCall();
    CheckComm(OGLD_ANSWER_RUN | OGLD_ANSWER_STEP);
}

// A writer failed: halt with the reason and wait.
void OutputFailed(int result, int noSpaceMessage, const char *badFileText)
{
    OgldContext *c = OGLDcontext;
    ogldCommFlush(c->libChannel);
    c->runState = 1;
    if (result == OGLD_OUTPUT_NO_SPACE) {
        ogldFormat(c->statusText, sizeof c->statusText, "Halted (No Space left on device)");
        ogldCommSend(c->libChannel, static_cast<char>(noSpaceMessage));
    } else {
        ogldFormat(c->statusText, sizeof c->statusText, "%s", badFileText);
        ogldCommSend(c->libChannel, OGLD_MSG_STATUS);
    }
    CheckComm(OGLD_ANSWER_RUN | OGLD_ANSWER_STEP);
}

}  // namespace

OgldContext *ogldCallBegin(int id)
{
    ogldTextCatchUp();
    return ogldCallStart(id);
}

namespace {

// The end of the gate before the call, once the text is in place: a command
// waiting or a halt, and a skip.
__attribute__((noinline)) int PreCallCommands(OgldContext *c, int id)
{
    int answer = CheckComm(OGLD_ANSWER_RUN | OGLD_ANSWER_STEP | OGLD_ANSWER_SKIP);
    if (answer == OGLD_ANSWER_SKIP || (c->toggles[OGLD_TOG_SKIP_API_CALLS] == 1 && c->calls[id].skipOn == 1)) {
        Annotate(true, 0);
        return 1;
    }
    ogldPrimTableRestoreReal();
    c->hintText[0] = '\0';
    // Only a call under the lock gives it up: a program with one thread
    // pays one test here and one in the real call's guard (ogld_threads.h).
    // A call under the lock is never kept, so it always passes here.
    if (OGLDlockDepth != 0)
        OGLDrealNext = 1;
    return 0;
}

// The gate before a call formed at once: its text into the buffer, then
// the application errors and the breaks.
// ogldTextbufPutText of a text of known size: the common case (it fits the
// current half, whose words are sound) with the copy inlined, the rest left
// to ogldTextbufPutText.
template <size_t N>
inline char *PutFixed(OgldTextbuf *t, const char (&text)[N])
{
    constexpr size_t n = N - 1;
    int cur = t->current;
    if (__builtin_expect(cur == 0 || cur == 1, 1)) {
        char *start = t->text[cur];
        char *last = t->last[cur];
        if (__builtin_expect(last >= start && last <= start + OGLD_TEXTBUF_HALF &&
                                 static_cast<size_t>(last - start) + n + 1 <= OGLD_TEXTBUF_HALF,
                             1)) {
            std::memcpy(last, text, N);   // with its NUL
            t->last[cur] = last + n;
            t->length += static_cast<int32_t>(n);
            t->eob[cur] = start + OGLD_TEXTBUF_HALF;
            return last;
        }
    }
    return ogldTextbufPutText(t, text, n);
}

__attribute__((noinline)) int PreCallFormed(OgldContext *c, int id)
{
    OgldTextbuf *t = &c->textbuf;
    t->length = 0;
    OGLDcallTextPtr = PutFixed(t, OGLDnextCall);
    ogldCallOutput(t, c);
    PutFixed(t, "\n");
    OGLDcallFlush = 0;
    OGLDhints[OGLD_HINT_ANNOTATE] = 1;

    if (id < OGLD_FIRST_GLX_ID && OGLDinitLevel != 2) {
        c->callFlags |= OGLD_FLAG_ERROR;
        ogldFormat(c->errorText, sizeof c->errorText, "Invalid context");
    }
    if ((c->callFlags & OGLD_FLAG_ERROR) && c->toggles[OGLD_TOG_BREAK_APP_ERRORS] == 1) {
        CallError();
        c->callFlags &= ~OGLD_FLAG_ERROR;
    } else if (c->toggles[OGLD_TOG_BREAK_API_CALLS] == 1 && c->calls[id].breakOn == 1) {
        SetStatus(1, "Halted (Break on %s)", c->calls[id].name);
    }
    return PreCallCommands(c, id);
}

// The watchers after a call that something reads: application and GL
// errors, display lists, state queries, trace, history and hints.
__attribute__((noinline)) void PostCallWatchers(OgldContext *c, int id)
{
    if ((c->callFlags & OGLD_FLAG_ERROR) && c->toggles[OGLD_TOG_BREAK_APP_ERRORS] == 1)
        HaltAfterCall();

    bool gl = id < OGLD_FIRST_GLX_ID;
    bool inBegin = OGLDhints[OGLD_HINT_IN_BEGIN] != 0;
    bool queries = c->toggles[OGLD_TOG_NO_STATE] == 0 && gl && !inBegin && c->displayListId == 0;
    GLenum error = GL_NO_ERROR;
    if ((c->toggles[OGLD_TOG_BREAK_GL_ERRORS] == 1 || queries) && gl && !inBegin)
        error = ogldGLErrorTake();
    if (c->toggles[OGLD_TOG_BREAK_GL_ERRORS] == 1 && gl && !inBegin) {
        if (error != GL_NO_ERROR) {
            c->callFlags |= OGLD_FLAG_ERROR;
            const char *name = ogldEnumName(error, OGLDglErrorList);
            ogldFormat(c->errorText, sizeof c->errorText, "GL error = %s", name);
            HaltAfterCall();
        }
    }

    if (c->displayListId != 0)
        ogldDisplayListFlush();
    if (queries) {
        ogldStateUpdate(id);
        ogldGLErrorDrop();
    }

    bool trace = c->toggles[OGLD_TOG_TRACE] == 1 && c->calls[id].traceCall == 1;
    bool history = c->toggles[OGLD_TOG_HISTORY] == 1;
    if ((trace || history) && ogldTextCurrentKept()) {
        // The trace or the history was switched on after this call was
        // found quiet: its text was not formed yet, and the writers must
        // not take the text of an earlier call for it.
        if (char *head = ogldTextShow())
            OGLDcallTextPtr = head;
    }
    if (trace) {
        int result = ogldTraceOutput();
        if (result != OGLD_OUTPUT_OK)
            OutputFailed(result, OGLD_MSG_TRACE_END, "Halted (Bad trace file)");
    }
    if (history) {
        int result = ogldHistoryOutput();
        if (result != OGLD_OUTPUT_OK)
            OutputFailed(result, OGLD_MSG_HISTORY_END, "Halted (Bad history file)");
    }

    if (c->callFlags & OGLD_FLAG_HINT) {
        ogldCommSend(c->libChannel, OGLD_MSG_HINT);
        ogldSemWait(OGLD_SEM_CALL);
    }
}

}  // namespace

// The gate is split so that the common call, one kept unformed while the
// program runs with nothing waiting (ogld_textring.h), goes through a few
// loads and stores without saving registers; everything else is in the
// out-of-line helpers above, in the order it has always run.
int ogldCheckPreCall()
{
    OgldContext *c = OGLDcontext;
    int id = c->callId;
    if (__builtin_expect(!ogldTextCurrentKept(), 0))
        return PreCallFormed(c, id);
    // A kept call's text is put when something reads the buffer.  It was
    // found quiet: a context is bound, the call has no error of its own and
    // no break is set on it, so only a command or a skip can take it here.
    OGLDcallTextPtr = nullptr;
    OGLDcallFlush = 0;
    OGLDhints[OGLD_HINT_ANNOTATE] = 1;
    if (__builtin_expect(OGLDdetached || c->runState == 1 || !NoCommandYet(c) ||
                             c->toggles[OGLD_TOG_SKIP_API_CALLS] == 1, 0))
        return PreCallCommands(c, id);
    ogldPrimTableRestoreReal();
    c->hintText[0] = '\0';
    return 0;
}

void ogldCheckPostCall()
{
    OGLDrealNext = 0;   // a call answered without its real call (a kept error)
    OgldContext *c = OGLDcontext;
    int id = c->callId;

    ogldPrimTableTakeBack();
    c->callCount++;
    c->calls[id].count++;
    c->calls[id].tripCount++;
    if (__builtin_expect(c->countPending == 0, 0)) {
        c->countPending = 1;
        ogldCommSend(c->libChannel, OGLD_MSG_COUNT);
    }
    Annotate(false, c->callCount);

    // Nothing watches the call: no error or hint on it, no GL error break,
    // no state query, no list being compiled, no trace and no history.
    const int *tog = c->toggles;
    if (__builtin_expect((c->callFlags & (OGLD_FLAG_ERROR | OGLD_FLAG_HINT)) == 0 && tog[OGLD_TOG_BREAK_GL_ERRORS] != 1 &&
                             tog[OGLD_TOG_NO_STATE] != 0 && c->displayListId == 0 && tog[OGLD_TOG_TRACE] != 1 &&
                             tog[OGLD_TOG_HISTORY] != 1,
                         1))
        return;
    PostCallWatchers(c, id);
}

void *ogldGateWords(size_t *size)
{
    *size = sizeof OGLDgate;
    return &OGLDgate;
}

void ogldGateWordsBack()
{
    // The call's header line may have gone with a half of the buffer that
    // other threads' calls filled meanwhile: then it is no longer labelled.
    char *head = OGLDgate.callTextPtr;
    if (head && std::memcmp(head, OGLDnextCall, OGLD_ANNOTATION_ROOM) != 0)
        OGLDgate.callTextPtr = nullptr;
}

void ogldCheckInvalidCall()
{
    OGLDrealNext = 0;
    OgldContext *c = OGLDcontext;
    c->callFlags |= OGLD_FLAG_ERROR;
    ogldFormat(c->errorText, sizeof c->errorText, "Call not supported");
    if (c->toggles[OGLD_TOG_BREAK_APP_ERRORS] == 1) {
        CallError();
        ShowCall();
        OGLDhints[OGLD_HINT_ANNOTATE] = 1;
        CheckComm(OGLD_ANSWER_RUN | OGLD_ANSWER_STEP);
    }
    // The call was not made: say so on its line whether or not we halted.
    Annotate(true, 0);
}
