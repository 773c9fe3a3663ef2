// vorkel_batch: the headless front end of the debugger.  It creates (or, when
// the library started it, attaches to) the control block, serves every
// message of the library, and answers each halt from its command script,
// without any window of its own.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "ogld_analysis_view.h"
#include "ogld_batch.h"
#include "ogld_config.h"
#include "ogld_count_view.h"
#include "ogld_dl_view.h"
#include "ogld_uicore.h"
#include "ogld_dispatch.h"
#include "ogld_display.h"
#include "ogld_front.h"
#include "ogld_registry.h"
#include "ogld_setup_hints.h"
#include "ogld_version.h"
#include "ogld_report.h"
#include "ogld_state_view.h"
#include "ogld_trace.h"

namespace {

OgldBatchOptions OGLDoptions;
OgldBatchScript OGLDscript;
std::FILE *OGLDlog = nullptr;
std::FILE *OGLDstateLog = nullptr;
int OGLDsignalPipe[2] = {-1, -1};
pid_t OGLDmainPID = 0;
bool OGLDlibSide = false;          // started by the library
bool OGLDattached = false;         // the application's names are set
bool OGLDtraceOpen = false;        // the trace's head is written, its tail not yet
bool OGLDsuppressStatus = false;   // the status after 25/26 is logged with them
int64_t OGLDcountAt = -1;          // when message 4 came (the count "window" refreshes)
int64_t OGLDwakeAt = -1;           // when the script wants to be asked again

// The count window of the Motif front end refreshes about once a second;
// so does ours, so that a running application sends few count messages.
constexpr int64_t OGLDcountRefresh = 1000;
// How often a library-side start looks whether the application is still there.
constexpr int64_t OGLDalivePeriod = 200;

// Milliseconds of a monotonic clock.
int64_t Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// A remark on the standard error, only with --verbose.
void Note(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Note(const char *format, ...)
{
    if (!OGLDoptions.verbose)
        return;
    std::va_list args;
    va_start(args, format);
    std::fprintf(stderr, "vorkel_batch: ");
    std::vfprintf(stderr, format, args);
    std::fprintf(stderr, "\n");
    va_end(args);
}

// One line into the log, flushed at once so that nothing is lost on a kill.
void Log(const std::string &line)
{
    if (!OGLDlog)
        return;
    std::fputs(line.c_str(), OGLDlog);
    std::fputc('\n', OGLDlog);
    std::fflush(OGLDlog);
}

// An output file named on the command line: the standard streams by name,
// else a file opened with mode (close-on-exec, so the application does not
// inherit it).
std::FILE *OpenOutput(const std::string &name, const char *mode)
{
    if (name == "stdout")
        return stdout;
    if (name == "stderr")
        return stderr;
    std::string m = std::string(mode) + "e";
    return std::fopen(name.c_str(), m.c_str());
}

// Close an output file; the standard streams are only flushed.
void CloseOutput(std::FILE *f)
{
    if (f && f != stdout && f != stderr)
        std::fclose(f);
    else if (f)
        std::fflush(f);
}

// Start the history and trace afresh, so that a run does not append to the
// last one's; the library then appends to what is there.  False when the
// file cannot be written.
bool StartOutputFile(const std::string &name)
{
    if (name.empty() || name == "stdout")
        return true;
    std::FILE *f = OpenOutput(name, "w");
    if (!f)
        return false;
    CloseOutput(f);
    return true;
}

// The configuration file's text, checked before anything is started.
std::string OGLDconfigText;

// The settings of the configuration file (if any), then those of the
// command line on top, as the main window's toggles would hold them.  The
// history and trace follow the command line alone, which names their files.
// Every context is traced: there is nobody to ask.
void ApplySettings(OgldContext *c)
{
    const OgldBatchOptions &o = OGLDoptions;
    int *t = c->toggles;
    t[OGLD_TOG_MAIN_WINDOW] = 1;
    bool state = o.state;
    if (!o.config.empty()) {
        auto cfg = std::make_unique<OgldConfig>();
        ogldConfigGather(cfg.get(), c, &OGLDfastPath);
        ogldConfigParse(OGLDconfigText, cfg.get());   // checked by CheckInputs
        ogldConfigApplyItems(*cfg, c);
        ogldConfigApplyMain(*cfg, c, &OGLDfastPath, false);
        if (!o.breakAppErrors)
            t[OGLD_TOG_BREAK_APP_ERRORS] = 0;
        if (o.breakGlErrors)
            t[OGLD_TOG_BREAK_GL_ERRORS] = 1;
        if (o.displayLists)
            t[OGLD_TOG_NO_OUTPUT] = 0;
        if (o.analyze)
            t[OGLD_TOG_NO_PERFORM] = 0;
        state = state || t[OGLD_TOG_NO_STATE] == 0;
    } else {
        t[OGLD_TOG_BREAK_APP_ERRORS] = o.breakAppErrors ? 1 : 0;
        t[OGLD_TOG_BREAK_GL_ERRORS] = o.breakGlErrors ? 1 : 0;
        t[OGLD_TOG_NO_OUTPUT] = o.displayLists ? 0 : 1;
        t[OGLD_TOG_NO_PERFORM] = o.analyze ? 0 : 1;
    }
    t[OGLD_TOG_HISTORY] = o.history.empty() ? 0 : 1;
    t[OGLD_TOG_TRACE] = o.trace.empty() ? 0 : 1;
    c->traceOn = o.trace.empty() ? 0 : 1;
    if (o.unnumbered)
        c->traceFormat = 1;
    c->traceWindow = 1;
    if (o.selectiveTrace)
        ogldSetupTraceSetHints(-1, 1);
    t[OGLD_TOG_NO_STATE] = state ? 0 : 1;
    // The state log and the message log read every update, as the state
    // window does while shown; otherwise only the report at the end reads
    // the table, and the library need not stop for each update.
    t[OGLD_TOG_STATE_WINDOW] = state && (!o.stateLog.empty() || !o.log.empty()) ? 1 : 0;
    if (!o.breakIds.empty())
        t[OGLD_TOG_BREAK_API_CALLS] = 1;
    for (int id : o.breakIds)
        c->calls[id].breakOn = 1;
    if (!o.skipIds.empty())
        t[OGLD_TOG_SKIP_API_CALLS] = 1;
    for (int id : o.skipIds)
        c->calls[id].skipOn = 1;
    c->toggles[OGLD_TOG_SLOW_MOTION] = o.slowMotion >= 0 ? 1 : 0;
    c->slowMotion = o.slowMotion >= 0 ? o.slowMotion : 50;
    c->frameBreak = static_cast<uint64_t>(o.breakFrame);
}

// The file names of the command line override the application's defaults.
void ApplyFileNames(OgldContext *c)
{
    if (!OGLDoptions.history.empty())
        std::snprintf(c->historyFile, sizeof c->historyFile, "%s", OGLDoptions.history.c_str());
    if (!OGLDoptions.trace.empty())
        std::snprintf(c->traceFile, sizeof c->traceFile, "%s", OGLDoptions.trace.c_str());
}

// Once the launched application has attached: its names, then ours.
void NoteAttached()
{
    OgldContext *c = OGLDcontext;
    if (OGLDattached || OGLDlibSide || !c)
        return;
    OGLDattached = true;
    std::string refused = ogldFrontSetNames(c, OGLDoptions.program[0].c_str());
    if (!refused.empty())
        std::fprintf(stderr, "vorkel_batch: %s", refused.c_str());
    ApplyFileNames(c);
    Note("%s attached (pid %d)", c->appName, c->libPID);
}

// The text of the last stops, as the main window would show it.
void WriteText(const OgldContext *c)
{
    if (OGLDoptions.text.empty())
        return;
    std::FILE *f = OpenOutput(OGLDoptions.text, "w");
    if (!f) {
        std::fprintf(stderr, "vorkel_batch: cannot write %s: %s\n", OGLDoptions.text.c_str(), std::strerror(errno));
        return;
    }
    int current = c->textbuf.current == 1 ? 1 : 0;
    for (int half : {1 - current, current})
        std::fwrite(c->textbuf.text[half], 1, strnlen(c->textbuf.text[half], OGLD_TEXTBUF_HALF), f);
    CloseOutput(f);
}

// The count of each call made, and the total.
void WriteCounts(const OgldContext *c)
{
    if (OGLDoptions.counts.empty())
        return;
    std::FILE *f = OpenOutput(OGLDoptions.counts, "w");
    if (!f) {
        std::fprintf(stderr, "vorkel_batch: cannot write %s: %s\n", OGLDoptions.counts.c_str(),
                     std::strerror(errno));
        return;
    }
    for (int id = 0; id < OGLD_ALL_CALLS; ++id) {
        if (c->calls[id].count > 0)
            std::fprintf(f, "%s %" PRIu64 "\n", OGLDcallNames[id].name, c->calls[id].count);
    }
    std::fprintf(f, "total %" PRIu64 "\n", c->callCount);
    CloseOutput(f);
}

OgldDlStore OGLDdlStore;   // what the display-list window would show
OgldAnalysisLog OGLDanalysis;   // what the analysis panel would show

// One report file of --reports.
void WriteReport(const std::string &name, const std::string &report)
{
    std::FILE *f = std::fopen(name.c_str(), "we");
    if (!f) {
        std::fprintf(stderr, "vorkel_batch: cannot write %s: %s\n", name.c_str(), std::strerror(errno));
        return;
    }
    bool written = std::fwrite(report.data(), 1, report.size(), f) == report.size();
    if (std::fclose(f) != 0 || !written)
        std::fprintf(stderr, "vorkel_batch: cannot write %s: %s\n", name.c_str(), std::strerror(errno));
}

// The windows' reports in the --reports directory, each what the window's
// Save writes: APP.count in the Total & Trip view, alphabetical, all calls;
// APP.dl, the display-list table, and APP.dl<N> for each list; APP.ctx,
// APP.win and APP.pix, the information panels of the contexts, windows and
// GLX pixmaps; APP.state, the state window's Selected view; APP.analysis,
// the analysis panel.
void WriteReports(const OgldContext *c)
{
    if (OGLDoptions.reports.empty())
        return;
    char app[sizeof c->appName + 1];
    std::snprintf(app, sizeof app, "%.*s", static_cast<int>(sizeof c->appName), c->appName);
    std::string base = OGLDoptions.reports + "/" + app;
    OgldCountView view;
    ogldCountViewInit(&view, c);
    WriteReport(base + ".count", ogldCountReport(&view, c));
    WriteReport(base + ".dl", ogldDlTableReport(OGLDdlStore));
    for (const OgldDlRecord &r : OGLDdlStore.records)
        WriteReport(base + ".dl" + std::to_string(r.listId), ogldDlCallReport(r));
    WriteReport(base + ".ctx", ogldInfoPanelReport(OGLD_INFO_CONTEXTS));
    WriteReport(base + ".win", ogldInfoPanelReport(OGLD_INFO_WINDOWS));
    WriteReport(base + ".pix", ogldInfoPanelReport(OGLD_INFO_PIXMAPS));
    WriteReport(base + ".state", ogldStateReport(c, OGLD_SHOW_ALWAYS));
    WriteReport(base + ".analysis", ogldAnalysisReport(OGLDanalysis));
}

// The reports of the end, then the block is given back.
// The trace program's tail and its header file, once, when the trace ends.
void EndTrace(OgldContext *c)
{
    if (!OGLDtraceOpen)
        return;
    OGLDtraceOpen = false;
    const std::string &name = OGLDoptions.trace;
    if (ogldTraceWriteTail(name.c_str(), c->callCount))
        ogldTraceWriteHeader(name.c_str());
}

void Wrap(const char *why)
{
    if (OgldContext *c = OGLDcontext) {
        ogldFrontHistoryAfterEnd();
        ogldFrontTextAfterEnd();
        WriteText(c);
        WriteCounts(c);
        EndTrace(c);
        // The events of the windows' last changes are on their way: one
        // round trip brings all that the server sent before it.
        if (OGLDinfoDisplay) {
            XSync(OGLDinfoDisplay, False);
            ogldInfoPollEvents(nullptr);
        }
        WriteReports(c);
    }
    if (why)
        Log(std::string("# ") + why);
    ogldFrontRelease();
    if (OGLDlog)
        CloseOutput(OGLDlog);
    OGLDlog = nullptr;
    if (OGLDstateLog)
        CloseOutput(OGLDstateLog);
    OGLDstateLog = nullptr;
}

// Whatever way the process exits (a fatal report of the channel included),
// the IPC objects go with it.  Forked children never get here: they _exit.
void AtExit()
{
    if (getpid() == OGLDmainPID)
        ogldFrontRelease();
}

// The exit status the shell would give for a wait status.
int ExitStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 1;
}

// The handlers of the dispatcher: log each message and act as the windows
// would where that matters to the library.
void OnCall()
{
    OgldContext *c = OGLDcontext;
    NoteAttached();
    Log(ogldBatchLogLine(OGLD_MSG_CALL));
    char text[2 * OGLD_TEXTBUF_HALF + 1];
    ogldFrontCallText(c, text, sizeof text);
    ogldBatchHalted(&OGLDscript, ogldBatchCallPerformed(text));
    // Halted, the count window shows every step.
    c->countPending = 0;
    OGLDcountAt = -1;
}

// Message 2: performance hints of the call just made, an entry of the
// analysis panel.
void OnHint()
{
    Log(ogldBatchLogLine(OGLD_MSG_HINT));
    const OgldContext *c = OGLDcontext;
    ogldAnalysisAppend(&OGLDanalysis, c->callCount, ogldDlCallText(c),
                       std::string_view(c->hintText, strnlen(c->hintText, sizeof c->hintText)));
}

// Message 4: the counters changed; refreshed after a while (countPending).
void OnCount()
{
    Log(ogldBatchLogLine(OGLD_MSG_COUNT));
    OGLDcountAt = Now();
}

// Messages 5 to 9: display-list work, with the list id.
void OnDisplayList(int code)
{
    Log(ogldBatchLogLine(code));
    OgldContext *c = OGLDcontext;
    std::string text;
    if (code == OGLD_MSG_DL_ADD)
        text = ogldDlCallText(c);
    ogldDlMessage(&OGLDdlStore, code, static_cast<int>(c->displayListId), text);
}

// Message 13: the status line, unless 25 or 26 logged it already.
void OnStatus()
{
    if (OGLDsuppressStatus) {
        OGLDsuppressStatus = false;
        return;
    }
    Log(ogldBatchLogLine(OGLD_MSG_STATUS));
}

// Message 16: the state table was updated.  The state log gets the rows
// of the state window's ALWAYS view, after a line naming the call.
void OnState()
{
    Log(ogldBatchLogLine(OGLD_MSG_STATE));
    if (!OGLDstateLog)
        return;
    const OgldContext *c = OGLDcontext;
    std::fprintf(OGLDstateLog, "# after call %llu: %.*s\n", static_cast<unsigned long long>(c->callCount),
                 static_cast<int>(strnlen(c->callText, sizeof c->callText)), c->callText);
    char row[4096];
    for (const OgldStateRecord &r : c->states) {
        if (!ogldStateShown(r, OGLD_SHOW_ALWAYS))
            continue;
        ogldStateRow(r, row, sizeof row);
        std::fprintf(OGLDstateLog, "%s\n", row);
    }
    std::fflush(OGLDstateLog);
}

// The selective trace's question, answered by --trace-context and logged.
int AnswerToTrace(const OgldCtxRecord &ctx, const char *question)
{
    int number = 0;
    const auto &contexts = OGLDregistry.contexts;
    for (size_t i = 0; i < contexts.size(); ++i)
        if (contexts[i].word[0] == ctx.word[0])
            number = static_cast<int>(i) + 1;
    int answer = ogldBatchTraceContext(OGLDoptions, number, ctx.word[0]) ? 1 : 0;
    Log(std::string("# ") + question + " " + (answer ? "Trace Context" : "Don't Trace"));
    return answer;
}

// Messages 18 to 24.  At a make-current during a trace the context's
// decision says whether its GL calls reach the trace.
void OnResource(int code)
{
    OgldContext *c = OGLDcontext;
    ogldInfoResource(code, c);
    Log(ogldBatchLogLine(code));
    if (code == OGLD_MSG_MAKE_CURRENT && c->traceOn == 1)
        ogldInfoSelectiveTrace(c, AnswerToTrace);
    // The window trees and events of the trace, while the library waits.
    if (code == OGLD_MSG_MAKE_CURRENT && OGLDtraceOpen)
        ogldTraceMakeCurrent(OGLDoptions.trace.c_str());
}

// A full disk ends the output as the main window does, with its warning.
void OnTraceEnd()
{
    OGLDtraceOpen = false;
    OGLDcontext->toggles[OGLD_TOG_TRACE] = 0;
    Log(ogldBatchLogLine(OGLD_MSG_TRACE_END));
    OGLDsuppressStatus = true;
    std::fprintf(stderr, "vorkel_batch: There is no space left on device.\nTrace is corrupted.\nTerminating Trace.\n");
    // The library halts on the call it has already shown: the script goes
    // on from there (at its end, the application runs on).
    ogldBatchHalted(&OGLDscript, true);
}

// Message 26: the history file is full; the history stops.
void OnHistoryEnd()
{
    OGLDcontext->toggles[OGLD_TOG_HISTORY] = 0;
    Log(ogldBatchLogLine(OGLD_MSG_HISTORY_END));
    OGLDsuppressStatus = true;
    std::fprintf(stderr, "vorkel_batch: There is no space left on device.\nTerminating Call History.\n");
    ogldBatchHalted(&OGLDscript, true);
}

// Any other code: logged, otherwise ignored.
void OnOther(int code)
{
    Log(ogldBatchLogLine(code));
}

constexpr OgldFrontEnd OGLDbatchFrontEnd = {
    OnCall, OnHint, OnCount, OnDisplayList, OnStatus, OnState, OnResource, OnTraceEnd, OnHistoryEnd, OnOther,
};

// Serve every message waiting on the channel.  False when the library's end
// of the channel is gone.
bool ServeMessages()
{
    for (;;) {
        int code = ogldFrontMessage(&OGLDbatchFrontEnd);
        if (code < 0)
            return false;
        if (code == 0)
            return true;
    }
}

// The application has ended: what it said last, the reports, the exit.
[[noreturn]] void Finish(int status, const char *why)
{
    ServeMessages();
    Wrap(why);
    std::exit(status);
}

// The frame to halt after when the program is let run: N frames on for
// "frame N"; otherwise --break-frame while it is still ahead, so that a
// "frame" cut short by a halt does not stop a later run.
uint64_t FrameBreak(const OgldContext *c, int64_t frames)
{
    if (frames > 0)
        return c->frameCount + static_cast<uint64_t>(frames);
    uint64_t option = static_cast<uint64_t>(OGLDoptions.breakFrame);
    return option > c->frameCount ? option : 0;
}

// Ask the script what to do until it has nothing more to send.
void RunScript()
{
    for (;;) {
        OgldBatchDecision d = ogldBatchNext(&OGLDscript, Now());
        if (d.note)
            Log(std::string("# ") + d.note);
        if (d.command == OGLD_CMD_RUN)
            OGLDcontext->frameBreak = FrameBreak(OGLDcontext, d.frames);
        if (d.command)
            ogldFrontCommand(d.command);
        if (d.quit) {
            Note("quit: the application runs on alone");
            Finish(0, "quit: the application runs on alone");
        }
        OGLDwakeAt = d.wakeAt;
        if (!d.command)
            return;
    }
}

// SIGINT, SIGTERM, SIGHUP: only a byte into the self-pipe.
void OnSignal(int sig)
{
    int saved = errno;
    char byte = static_cast<char>(sig);
    ssize_t n = write(OGLDsignalPipe[1], &byte, 1);
    (void)n;
    errno = saved;
}

// Interrupts end the process cleanly; a closed log pipe only fails writes.
// The handlers are reset by exec, so the application gets the defaults.
void InstallSignals()
{
    if (pipe2(OGLDsignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        OGLD_REPORT("Could not get pipes.");
        std::exit(1);
    }
    struct sigaction sa{};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &sa, nullptr);
    struct sigaction pipeAction{};
    pipeAction.sa_handler = [](int) {};
    sigemptyset(&pipeAction.sa_mask);
    sigaction(SIGPIPE, &pipeAction, nullptr);
}

// Read the whole command file (at most a few megabytes).  False with errno.
bool ReadFile(const std::string &name, std::string *text)
{
    std::FILE *f = std::fopen(name.c_str(), "re");
    if (!f)
        return false;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text->append(buf, n);
        if (text->size() > (4u << 20)) {
            std::fclose(f);
            errno = EFBIG;
            return false;
        }
    }
    bool ok = !std::ferror(f);
    int saved = errno;
    std::fclose(f);
    errno = saved;
    return ok;
}

// Everything that can be checked before the block exists: a bad command
// line or an unusable file ends here with status 2 and leaves nothing behind.
void CheckInputs()
{
    const OgldBatchOptions &o = OGLDoptions;
    if (!OGLDlibSide) {
        if (o.program.empty()) {
            std::fprintf(stderr, "vorkel_batch: No program specified.\n%s", OGLDbatchUsage);
            std::exit(2);
        }
        if (!ogldFindProgram(o.program[0].c_str(), nullptr, 0)) {
            std::fprintf(stderr, "vorkel_batch: %s not found.\n", o.program[0].c_str());
            std::exit(2);
        }
    } else if (!o.program.empty()) {
        std::fprintf(stderr, "vorkel_batch: started by the library; ignoring %s\n", o.program[0].c_str());
    }
    if (!o.config.empty()) {
        int result = ogldConfigFileText(o.config.c_str(), &OGLDconfigText);
        auto scratch = std::make_unique<OgldConfig>();
        if (result == OGLD_CONFIG_READ && !ogldConfigParse(OGLDconfigText, scratch.get()))
            result = OGLD_CONFIG_NOT_VALID;
        if (result != OGLD_CONFIG_READ) {
            std::fprintf(stderr, result == OGLD_CONFIG_NOT_FOUND ? "vorkel_batch: %s not found.\n"
                                                                 : "vorkel_batch: %s not valid.\n",
                         o.config.c_str());
            std::exit(2);
        }
    }
    if (!o.commands.empty()) {
        std::string text, error;
        if (!ReadFile(o.commands, &text)) {
            std::fprintf(stderr, "vorkel_batch: cannot read command file %s: %s\n", o.commands.c_str(),
                         std::strerror(errno));
            std::exit(2);
        }
        if (!ogldBatchParseScript(text, &OGLDscript.actions, &error)) {
            std::fprintf(stderr, "vorkel_batch: %s:%s\n", o.commands.c_str(), error.c_str());
            std::exit(2);
        }
    }
    // The library opens these names from the block's fields: one that does
    // not fit is refused before anything is created, never cut.
    for (const std::string *name : {&o.history, &o.trace, &o.log}) {
        if (name->size() >= sizeof OgldContext::historyFile) {
            std::fprintf(stderr, "vorkel_batch: file name too long (at most %zu characters): %s\n",
                         sizeof OgldContext::historyFile - 1, name->c_str());
            std::exit(2);
        }
    }
    std::string header = o.trace.empty() ? std::string() : o.trace + ".h";
    for (const std::string *name : std::initializer_list<const std::string *>{&o.history, &o.trace, &header}) {
        if (!StartOutputFile(*name)) {
            std::fprintf(stderr, "vorkel_batch: cannot write %s: %s\n", name->c_str(), std::strerror(errno));
            std::exit(2);
        }
    }
    ogldInfoInit();
    if (!o.trace.empty()) {
        if (!ogldTraceWriteHead(o.trace.c_str(), 0)) {
            std::fprintf(stderr, "vorkel_batch: cannot begin the trace %s\n", o.trace.c_str());
            std::exit(2);
        }
        OGLDtraceOpen = true;
    }
    if (!o.log.empty()) {
        OGLDlog = OpenOutput(o.log, "w");
        if (!OGLDlog) {
            std::fprintf(stderr, "vorkel_batch: cannot write %s: %s\n", o.log.c_str(), std::strerror(errno));
            std::exit(2);
        }
    }
    if (!o.stateLog.empty()) {
        OGLDstateLog = OpenOutput(o.stateLog, "w");
        if (!OGLDstateLog) {
            std::fprintf(stderr, "vorkel_batch: cannot write %s: %s\n", o.stateLog.c_str(), std::strerror(errno));
            std::exit(2);
        }
    }
}

// Create the block and start the application, or attach to the library's
// block and tell it we are ready.
void Start()
{
    if (OGLDlibSide)
        InitLib2Ui();
    else
        InitUi2Lib();
    std::atexit(AtExit);
    OGLDquit = ogldFrontQuit;
    OgldContext *c = OGLDcontext;
    ogldFillBlock(c);
    ApplySettings(c);

    if (OGLDlibSide) {
        ogldFrontLibSideNames(c);
        ApplyFileNames(c);
        ogldFrontTellLibrary(c, OGLDoptions.verbose ? stderr : nullptr);
        Note("serving %s (pid %d)", c->appName, c->libPID);
        return;
    }
    std::vector<char *> argv;
    for (std::string &word : OGLDoptions.program)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    char why[512];
    const char *display = OGLDoptions.display.empty() ? nullptr : OGLDoptions.display.c_str();
    if (ogldFrontLaunch(argv.data(), display, why, sizeof why) < 0) {
        std::fprintf(stderr, "vorkel_batch: %s\n", why);
        Wrap(nullptr);
        std::exit(2);
    }
    Note("started %s with LD_PRELOAD %s", OGLDoptions.program[0].c_str(), ogldFrontLibraryPath());
}

// The end of an application that never reached the library.
[[noreturn]] void NeverAttached(int status)
{
    const char *base = ogldFrontBaseName(OGLDoptions.program[0].c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        std::fprintf(stderr, "vorkel_batch: Could not start %s.\n", base);
        Finish(2, "Could not start the application");
    }
    const char *display = OGLDoptions.display.empty() ? std::getenv("DISPLAY") : OGLDoptions.display.c_str();
    std::string text = ogldNeverAttachedText("vorkel_batch", base, status, display,
                                             "set DISPLAY or give --display NAME (a virtual one: Xvfb :1 & "
                                             "vorkel_batch --display :1 ...)");
    std::fprintf(stderr, "%s\n", text.c_str());
    Finish(ExitStatus(status), "Application Terminated before its first OpenGL call");
}

// The event loop: the channel, the end of children, signals and the clock.
[[noreturn]] void Serve()
{
    OgldContext *c = OGLDcontext;
    int childFd = OGLDlibSide ? -1 : ogldFrontWatchChildren();
    bool channelOpen = true;
    int64_t aliveAt = 0;
    for (;;) {
        int64_t now = Now();
        int timeout = 200;
        if (OGLDwakeAt >= 0)
            timeout = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(timeout, OGLDwakeAt - now)));
        // The registry's own connection brings the structure events of the
        // application's windows.
        pollfd fds[4] = {
            {channelOpen ? c->uiChannel[0] : -1, POLLIN, 0},
            {childFd, POLLIN, 0},
            {OGLDsignalPipe[0], POLLIN, 0},
            {OGLDinfoDisplay ? ConnectionNumber(OGLDinfoDisplay) : -1, POLLIN, 0},
        };
        if (OGLDinfoDisplay && XPending(OGLDinfoDisplay) > 0)
            timeout = 0;
        if (poll(fds, 4, timeout) < 0 && errno != EINTR) {
            OGLD_REPORT("Bad pipe select.");
            std::exit(1);
        }

        char sig = 0;
        if (read(OGLDsignalPipe[0], &sig, 1) == 1) {
            std::string why = "Interrupted by signal " + std::to_string(static_cast<int>(sig));
            Wrap(why.c_str());
            signal(sig, SIG_DFL);
            raise(sig);
            std::exit(128 + sig);
        }
        if (!OGLDlibSide && !OGLDattached && ogldFrontLaunchState() == OGLD_LAUNCH_ATTACHED)
            NoteAttached();
        ogldInfoPollEvents(nullptr);
        if (channelOpen && !ServeMessages()) {
            channelOpen = false;
            if (OGLDlibSide)
                Finish(0, "Application Terminated");
        }
        if (childFd >= 0 && (fds[1].revents & POLLIN)) {
            int status = 0;
            int ended = ogldFrontReap(&status);
            if (ended == 1) {
                std::string why = "Application Terminated (exit status " + std::to_string(ExitStatus(status)) + ")";
                Finish(ExitStatus(status), why.c_str());
            }
            if (ended == 2)
                NeverAttached(status);
        }
        now = Now();
        if (OGLDlibSide && now - aliveAt >= OGLDalivePeriod) {
            aliveAt = now;
            if (!ogldFrontApplicationAlive())
                Finish(0, "Application Terminated");
        }
        if (OGLDcountAt >= 0 && now - OGLDcountAt >= OGLDcountRefresh) {
            c->countPending = 0;
            OGLDcountAt = -1;
        }
        RunScript();
    }
}

}  // namespace

// Check the command line, start, serve.
int main(int argc, char **argv)
{
    OGLDmainPID = getpid();
    std::string error;
    if (!ogldBatchParseArgs(argc, argv, &OGLDoptions, &error)) {
        std::fprintf(stderr, "vorkel_batch: %s\nTry \"vorkel_batch --help\".\n", error.c_str());
        return 2;
    }
    if (OGLDoptions.help) {
        std::fputs(OGLDbatchUsage, stdout);
        return 0;
    }
    if (OGLDoptions.version) {
        std::printf("vorkel_batch %s\n", OGLD_VERSION_TEXT);
        return 0;
    }
    OGLDlibSide = std::getenv("KORU_Vorkel_CONTEXT_KEY") != nullptr;
    CheckInputs();
    InstallSignals();
    Start();
    Serve();
}
