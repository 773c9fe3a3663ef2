// vorkel_batch, the headless front end: its options, its command language,
// and the interpreter that decides what to send each time the application
// halts.  Everything here is plain logic that the tests call directly; the
// process and its event loop are in vorkel_batch.cc.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The command line.  Files named "stdout" (and, for the log, "stderr") are
// the standard streams.
struct OgldBatchOptions {
    std::string history;        // --history FILE: "Call History" on, into FILE
    std::string trace;          // --trace FILE: "Trace API Calls" on, into FILE
    std::string commands;       // --commands FILE: the command script
    std::string log;            // --log FILE: one line per message
    std::string text;           // --text FILE: the call text of the main window, at the end
    std::string counts;         // --counts FILE: per-call counts, at the end
    std::string reports;        // --reports DIR: the windows' reports (APP.count ...), at the end
    std::string display;        // --display NAME: DISPLAY of the application
    std::string stateLog;       // --state-log FILE: the state rows after each update (implies --state)
    std::string config;         // --config FILE: the settings saved by vorkel_ui, under the options
    bool breakGlErrors = false;     // --break-gl-errors
    bool breakAppErrors = true;     // --no-break-app-errors turns it off
    bool analyze = false;           // --analyze: performance hints (messages 2)
    bool displayLists = false;      // --display-lists: save display-list contents
    bool state = false;             // --state: query the GL state after each call
    bool unnumbered = false;        // --unnumbered-buffers: "Trace Format: NON_NUMBERED"
    bool verbose = false;           // --verbose: progress notes on stderr
    bool help = false;              // --help, -h
    bool version = false;           // --version
    int slowMotion = -1;            // --slow-motion SECONDS: the delay in hundredths, -1 off
    int64_t breakFrame = 0;         // --break-frame N: halt after the N-th frame, 0 never
    std::vector<int> breakIds;      // --break CALL,...
    std::vector<int> skipIds;       // --skip CALL,...
    // --trace-context LIST: the selective trace's answers.  Each entry is a
    // context's creation number (1 the first created) or, with 0x, its
    // handle; "none" traces no context.  Any other context is not traced.
    bool selectiveTrace = false;
    std::vector<int64_t> traceContextNumbers;
    std::vector<int64_t> traceContextHandles;
    std::vector<std::string> program;   // PROGRAM [ARGS...]
};

// Parse argv (argv[0] is vorkel_batch itself).  Returns true when the line
// is sound; otherwise error says what is wrong.  Call names are checked here.
bool ogldBatchParseArgs(int argc, char *const argv[], OgldBatchOptions *options, std::string *error);

// The selective trace's answer for the context created number-th (1 the
// first) with handle: whether --trace-context names it.  Without that
// option every context is traced.
bool ogldBatchTraceContext(const OgldBatchOptions &options, int number, int64_t handle);

// The usage text printed for --help and after a bad command line.
extern const char OGLDbatchUsage[];

// The command language: one command per line, "#" starts a comment.
//   step [N]    perform the waiting call, N calls in all (one per halt)
//   skip [N]    leave the waiting call unperformed, N calls in all
//   run         run on until a break, an error, a halt or the end
//   halt [MS]   halt the running application MS milliseconds (default 0)
//               after the run before it; nothing when it halted by itself
//   wait MS     keep the application halted MS milliseconds longer
//   frame [N]   run on N frames (glXSwapBuffers of any drawable, default 1)
//               and halt on the call after the last swap
//   quit        at the next halt, let the application run on alone and leave
// After the last command every halt is answered with run, so the
// application always runs to its end.
enum OgldBatchVerb : int {
    OGLD_BATCH_STEP = 1,
    OGLD_BATCH_SKIP,
    OGLD_BATCH_RUN,
    OGLD_BATCH_HALT,
    OGLD_BATCH_WAIT,
    OGLD_BATCH_QUIT,
    OGLD_BATCH_FRAME,
};

struct OgldBatchAction {
    int verb;
    int64_t amount;   // calls for step and skip, milliseconds for halt and wait, frames for frame
    int line;         // line in the command file
};

// Parse a command file's text.  Returns false with "LINE: what" in error.
bool ogldBatchParseScript(std::string_view text, std::vector<OgldBatchAction> *actions, std::string *error);

// The interpreter's state.  The front end reports each halt (message 1) with
// ogldBatchHalted and asks ogldBatchNext, after every event and when the
// time it named has come, what to send.
struct OgldBatchScript {
    std::vector<OgldBatchAction> actions;
    size_t position = 0;      // the action in progress
    int64_t done = 0;         // calls stepped or skipped of that action
    bool waiting = false;     // the library waits for a command
    bool performed = false;   // the waiting call has already been performed
    int64_t deadline = -1;    // when a halt or wait action is due (ms), -1 none
};

// What ogldBatchNext decided.
struct OgldBatchDecision {
    int command = 0;              // OGLD_CMD_* to send, 0 nothing
    int64_t frames = 0;           // before the command: halt after this many more frames
    bool quit = false;            // leave now (after sending command)
    int64_t wakeAt = -1;          // ask again at this time (ms), -1 only on events
    const char *note = nullptr;   // a remark for the log, or null
};

// The library halted and waits; performed says whether the waiting call was
// already made (a halt after an error of the call) so that it cannot be skipped.
void ogldBatchHalted(OgldBatchScript *script, bool performed);

// The next thing to do at time now (ms).  Call again until command is 0.
OgldBatchDecision ogldBatchNext(OgldBatchScript *script, int64_t now);

// Whether the text of the current stop (ogldFrontCallText) belongs to a call
// already made: its line then carries the call's number, not "Next Call".
bool ogldBatchCallPerformed(std::string_view stopText);

// The log line of a message (without the newline), from the block's fields.
std::string ogldBatchLogLine(int code);
