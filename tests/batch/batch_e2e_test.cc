// vorkel_batch end to end: real OpenGL programs under libvorkelgl, on the
// display that tools/run_tests.sh starts.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>

#include "ogld_config.h"
#include "ogld_front.h"
#include "run_program.h"

namespace {

const std::string Batch = VORKEL_BATCH;
const std::string Library = VORKEL_LIBRARY;
const std::string Apps = TEST_APPS;   // the directory of the test_app_* programs

// Traces take their head and tail from the build tree's templates, never
// from an installed copy.
const bool OGLDbuildHome = setenv("KORU_Vorkel_HOME", VORKEL_BUILD_HOME, 1) == 0;

// The path of a test program.
std::string App(const std::string &name)
{
    return Apps + "/test_app_" + name;
}

// vorkel_batch on one program, with the log, the history, the counts and
// the text kept in a private directory.
struct E2E {
    RunDir dir;
    std::string log = dir / "log.txt", history = dir / "history.calls", counts = dir / "counts.txt",
                text = dir / "text.txt";
    int status = 0;
    std::string out, err, logText, historyText, countsText, textText;

    // The command line of vorkel_batch with the files of this run.
    std::vector<std::string> Argv(std::vector<std::string> options, const std::string &commands,
                                  std::vector<std::string> program = {})
    {
        std::vector<std::string> argv = {Batch, "--log", log, "--history", history, "--counts", counts, "--text", text};
        if (!commands.empty()) {
            argv.push_back("--commands");
            argv.push_back(dir.Write("commands.txt", commands));
        }
        argv.insert(argv.end(), options.begin(), options.end());
        argv.insert(argv.end(), program.begin(), program.end());
        return argv;
    }
    // Run vorkel_batch to its end and collect what it wrote.
    void Run(std::vector<std::string> options, std::vector<std::string> program, const std::string &commands = "",
             int seconds = 60)
    {
        Running r(dir, Argv(options, commands, program));
        status = r.Wait(seconds);
        Collect(r);
        EXPECT_FALSE(r.IpcLeft()) << "IPC objects left behind";
    }
    // Read the outputs of a finished run.
    void Collect(const Running &r)
    {
        out = r.Out();
        err = r.Err();
        logText = ReadFile(log);
        historyText = ReadFile(history);
        countsText = ReadFile(counts);
        textText = ReadFile(text);
    }
};

// Every test needs the display with GLX that the test script starts.
class BatchE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "run the tests with tools/run_tests.sh, which starts Xvfb";
    }
};

// The index of the first line that starts with prefix, or -1.
int FindLine(const std::vector<std::string> &lines, const std::string &prefix, size_t from = 0)
{
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// The application stops at its first call, before performing it: start-up
// status, then message 1 with that call, while the program has not got past it.
TEST_F(BatchE2E, FirstCallHaltsBeforeItIsMade)
{
    E2E e;
    // Halted until the test ends it, however slow the machine is meanwhile.
    Running r(e.dir, e.Argv({}, "wait 60000\n", {App("first_call")}));
    ASSERT_TRUE(WaitForText(e.log, "1 OGLD_MSG_CALL")) << ReadFile(e.log);
    std::string early = r.Out();
    EXPECT_NE(early.find("before the first call"), std::string::npos) << early;
    EXPECT_EQ(early.find("after the first call"), std::string::npos) << "the first call was made while halted";
    kill(r.pid, SIGTERM);
    r.Wait();

    E2E f;
    f.Run({}, {App("first_call")});
    EXPECT_EQ(ExitCode(f.status), 0) << f.err;
    std::vector<std::string> lines = Lines(f.logText);
    ASSERT_GE(lines.size(), 2u) << f.logText;
    EXPECT_EQ(lines[0], "13 OGLD_MSG_STATUS Halted (start-up)");
    EXPECT_EQ(lines[1], "1 OGLD_MSG_CALL glXChooseVisual(display, 0, buf1);");
    EXPECT_NE(f.out.find("after the first call"), std::string::npos);
}

// step performs one call and halts at the next; skip leaves the call
// unperformed ("Call Skipped"), uncounted and out of the history.
TEST_F(BatchE2E, StepAndSkip)
{
    E2E e;
    e.Run({}, {App("clear_color")}, "step 3\nskip\n");
    EXPECT_EQ(ExitCode(e.status), 0) << e.err;
    std::vector<std::string> lines = Lines(e.logText);
    int a = FindLine(lines, "1 OGLD_MSG_CALL glXChooseVisual");
    int b = FindLine(lines, "1 OGLD_MSG_CALL glXCreateContext");
    int m = FindLine(lines, "1 OGLD_MSG_CALL glXMakeCurrent");
    int s = FindLine(lines, "1 OGLD_MSG_CALL glClearColor(0.5000f, 0.2500f, 0.0000f, 1.0000f);");
    int n = FindLine(lines, "1 OGLD_MSG_CALL glClear(");
    ASSERT_TRUE(a >= 0 && a < b && b < m && m < s && s < n) << e.logText;
    EXPECT_EQ(FindLine(lines, "13 OGLD_MSG_STATUS Running"), n + 1) << e.logText;
    EXPECT_EQ(e.historyText.find("glClearColor"), std::string::npos) << e.historyText;
    EXPECT_NE(e.historyText.find("glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);"), std::string::npos);
    EXPECT_EQ(e.countsText.find("glClearColor"), std::string::npos) << e.countsText;
    EXPECT_NE(e.countsText.find("total 7\n"), std::string::npos) << e.countsText;
    EXPECT_NE(e.textText.find("Call Skipped                      \nglClearColor(0.5000f, 0.2500f, 0.0000f, 1.0000f);\n"
                              "Call 4                            \nglClear("),
              std::string::npos)
        << e.textText;
}

// A marked call halts the running application before it.
TEST_F(BatchE2E, BreakOnACall)
{
    E2E e;
    e.Run({"--break", "glClear,glXSwapBuffers"}, {App("clear_color")});
    EXPECT_EQ(ExitCode(e.status), 0) << e.err;
    EXPECT_NE(e.logText.find("13 OGLD_MSG_STATUS Running\n"), std::string::npos);
    EXPECT_NE(e.logText.find("13 OGLD_MSG_STATUS Halted (Break on glClear)\n"
                             "1 OGLD_MSG_CALL glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);\n"),
              std::string::npos)
        << e.logText;
    EXPECT_NE(e.logText.find("13 OGLD_MSG_STATUS Halted (Break on glXSwapBuffers)\n"), std::string::npos);
}

// A configuration as the debugger saves it: a break on glClear, a skip of
// glClearColor, glXSwapBuffers out of the trace.
TEST_F(BatchE2E, ConfigurationFromTheDebugger)
{
    auto memory = std::make_unique<char[]>(sizeof(OgldContext));
    OgldContext *c = reinterpret_cast<OgldContext *>(memory.get());
    ogldFillBlock(c);
    c->toggles[OGLD_TOG_BREAK_API_CALLS] = 1;
    c->toggles[OGLD_TOG_SKIP_API_CALLS] = 1;
    c->calls[OGLD_ID_glClear].breakOn = 1;
    c->calls[OGLD_ID_glClearColor].skipOn = 1;
    c->calls[OGLD_ID_glXSwapBuffers].traceCall = 0;
    OgldFastPath fast{};
    auto cfg = std::make_unique<OgldConfig>();
    ogldConfigGather(cfg.get(), c, &fast);
    E2E e;
    std::string file = e.dir.Write("KORU_Vorkel.cfg", ogldConfigText(*cfg, c));
    std::string trace = e.dir / "run.trace";
    e.Run({"--config", file, "--trace", trace}, {App("clear_color")});
    EXPECT_EQ(ExitCode(e.status), 0) << e.err;
    EXPECT_NE(e.logText.find("13 OGLD_MSG_STATUS Halted (Break on glClear)\n"
                             "1 OGLD_MSG_CALL glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);\n"),
              std::string::npos)
        << e.logText;
    EXPECT_EQ(e.countsText.find("glClearColor"), std::string::npos) << e.countsText;
    std::string traced = ReadFile(trace);
    EXPECT_NE(traced.find("glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);"), std::string::npos) << traced;
    EXPECT_EQ(traced.find("glXSwapBuffers("), std::string::npos) << traced;

    // A file that is not a configuration starts nothing.
    E2E bad;
    std::string other = bad.dir.Write("other.cfg", "koru_vorkel\nBreak on App Errors: 1\n");
    bad.Run({"--config", other}, {App("clear_color")});
    EXPECT_EQ(ExitCode(bad.status), 2);
    EXPECT_NE(bad.err.find(other + " not valid."), std::string::npos) << bad.err;
    EXPECT_EQ(bad.logText, "");
}

// A GL call before the first make-current is an error of the application,
// and an enumerant outside the call's table another; both halt by default.
TEST_F(BatchE2E, InvalidContextAndUnknownEnum)
{
    E2E e;
    e.Run({}, {App("gl_before_context")});
    EXPECT_EQ(ExitCode(e.status), 0) << e.err;
    EXPECT_NE(e.logText.find("13 OGLD_MSG_STATUS Halted (Invalid context)\n"
                             "1 OGLD_MSG_CALL glClearColor(1.0000f, 0.0000f, 0.0000f, 1.0000f);\n"),
              std::string::npos)
        << e.logText;
    EXPECT_NE(e.logText.find("13 OGLD_MSG_STATUS Halted (Unrecognized enum)\n"), std::string::npos) << e.logText;

    E2E off;
    off.Run({"--no-break-app-errors"}, {App("gl_before_context")});
    EXPECT_EQ(off.logText.find("Invalid context"), std::string::npos) << off.logText;
}

// With "Break on GL Errors" the error of a glBegin inside glBegin shows
// after the glEnd, not between the two.
TEST_F(BatchE2E, GlErrorAfterTheEnd)
{
    E2E e;
    e.Run({"--break-gl-errors"}, {App("begin_twice")});
    EXPECT_EQ(ExitCode(e.status), 0) << e.err;
    std::vector<std::string> lines = Lines(e.logText);
    int error = FindLine(lines, "13 OGLD_MSG_STATUS Halted (GL error = GL_INVALID_OPERATION)");
    ASSERT_GE(error, 0) << e.logText;
    ASSERT_LT(error + 1, static_cast<int>(lines.size()));
    EXPECT_EQ(lines[error + 1], "1 OGLD_MSG_CALL glEnd();") << e.logText;
    EXPECT_EQ(FindLine(lines, "13 OGLD_MSG_STATUS Halted (GL error"), error) << "only one error, after glEnd";
    EXPECT_NE(e.historyText.find("glEnd();\n- ERROR: GL error = GL_INVALID_OPERATION\n"), std::string::npos)
        << e.historyText;

    E2E quiet;
    quiet.Run({}, {App("begin_twice")});
    EXPECT_EQ(quiet.logText.find("GL error"), std::string::npos) << quiet.logText;
}

// The program's own glGetError sees the same sequence of values as without
// the debugger, whether the gate takes errors and queries state or not, and
// also between glBegin and glEnd.  glxinfo's core-profile contexts reject
// the state queries: it prints the same under the debugger.
TEST_F(BatchE2E, ProgramsOwnGlErrorsUnchanged)
{
    RunDir dir;
    auto plain = [&](std::vector<std::string> argv) {
        Running r(dir, argv);
        EXPECT_EQ(ExitCode(r.Wait(60)), 0);
        return r.Out();
    };
    std::string expected = plain({App("error_sequence")});
    ASSERT_NE(expected.find("after glEnd: 0x502 0x0"), std::string::npos) << expected;
    for (std::vector<std::string> options :
         {std::vector<std::string>{}, {"--break-gl-errors"}, {"--query-state"}, {"--break-gl-errors", "--query-state"},
          {"--history", dir / "errors.calls"}, {"--history", dir / "errors.calls", "--break-gl-errors"}}) {
        E2E e;
        e.Run(options, {App("error_sequence")});
        EXPECT_EQ(ExitCode(e.status), 0) << e.err;
        EXPECT_EQ(e.out, expected) << testing::PrintToString(options);
    }
    std::string glxinfo = plain({"glxinfo"});
    for (std::vector<std::string> options : {std::vector<std::string>{}, {"--query-state"}}) {
        E2E e;
        e.Run(options, {"glxinfo"});
        EXPECT_EQ(e.out, glxinfo) << testing::PrintToString(options);
        EXPECT_EQ(e.err.find("GL error"), std::string::npos) << e.err;
    }
}

// A history or trace that fills the disk is switched off, the log says so
// and the application runs to its end (the library halted on a call the
// front end had already seen).
TEST_F(BatchE2E, FullDiskOutputRunsOn)
{
    // The trace's head is written before the program starts: a full disk
    // there is refused at once, and nothing is started.
    {
        E2E e;
        Running r(e.dir, {Batch, "--log", e.log, "--trace", "/dev/full", App("clear_color")});
        int status = r.Wait(60);
        e.Collect(r);
        EXPECT_EQ(ExitCode(status), 2) << e.err;
        EXPECT_NE(e.err.find("cannot begin the trace /dev/full"), std::string::npos) << e.err;
        EXPECT_FALSE(r.IpcLeft());
    }
    for (const char *option : {"--history"}) {
        E2E e;
        Running r(e.dir, {Batch, "--log", e.log, option, "/dev/full", App("clear_color")});
        int status = r.Wait(60);
        e.Collect(r);
        EXPECT_EQ(ExitCode(status), 0) << option << e.err;
        EXPECT_NE(e.logText.find("_END Halted (No Space left on device)"), std::string::npos) << e.logText;
        EXPECT_NE(e.logText.find("# Application Terminated (exit status 0)"), std::string::npos) << e.logText;
        EXPECT_NE(e.err.find("There is no space left on device."), std::string::npos) << e.err;
        EXPECT_FALSE(r.IpcLeft());
    }
}

// A history or trace name longer than the block holds is refused with exit
// status 2, and no file is made under either name.
TEST_F(BatchE2E, LongFileNameRefused)
{
    for (const char *option : {"--history", "--trace"}) {
        E2E e;
        std::string name = e.dir / std::string(250, 'h');
        Running r(e.dir, {Batch, "--log", e.log, option, name, App("clear_color")});
        int status = r.Wait(60);
        EXPECT_EQ(ExitCode(status), 2) << option;
        EXPECT_NE(r.Err().find("file name too long"), std::string::npos) << r.Err();
        EXPECT_NE(access(name.c_str(), F_OK), 0) << "a file was made under the full name";
        EXPECT_NE(access(name.substr(0, 239).c_str(), F_OK), 0) << "a file was made under the cut name";
    }
}

// Killed while the application is halted, vorkel_batch removes the IPC
// objects; the application notices and finishes on its own.
TEST_F(BatchE2E, KilledWhileHaltedTheApplicationFinishes)
{
    for (int sig : {SIGTERM, SIGINT}) {
        E2E e;
        Running r(e.dir, e.Argv({}, "wait 60000\n", {App("run_to_end")}));
        ASSERT_TRUE(WaitForText(e.log, "1 OGLD_MSG_CALL")) << ReadFile(e.log);
        kill(r.pid, sig);
        int status = r.Wait(10);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_FALSE(r.IpcLeft());
        EXPECT_TRUE(WaitForText(r.out, "finished", 5)) << r.Out() << r.Err();
    }
}

// The history to standard output, and the children of the application
// start without the debugger's variables.
TEST_F(BatchE2E, HistoryToStandardOutput)
{
    RunDir dir;
    Running r(dir, {Batch, "--history", "stdout", App("child_env")});
    EXPECT_EQ(ExitCode(r.Wait()), 0) << r.Err();
    std::string out = r.Out();
    EXPECT_NE(out.find("glXChooseVisual(display, 0, buf1);\n"), std::string::npos) << out;
    EXPECT_NE(out.find("key=(unset) preload=(unset)"), std::string::npos) << out;
    EXPECT_FALSE(r.IpcLeft());
}

// A preload the user set stays; ours is added in front of it and taken out
// again for the application's children.
TEST_F(BatchE2E, UsersPreloadIsKept)
{
    RunDir dir;
    std::string own = std::string("LD_PRELOAD=") + EMPTY_PRELOAD;
    Running r(dir, {Batch, App("child_env")}, {own});
    EXPECT_EQ(ExitCode(r.Wait()), 0) << r.Err();
    EXPECT_NE(r.Out().find(std::string("preload=") + EMPTY_PRELOAD + "\n"), std::string::npos) << r.Out();
    // Already preloaded by the user: not added twice, and left in place.
    Running twice(dir, {Batch, App("child_env")}, {"LD_PRELOAD=" + Library});
    EXPECT_EQ(ExitCode(twice.Wait()), 0) << twice.Err();
    EXPECT_NE(twice.Out().find("preload=" + Library + "\n"), std::string::npos) << twice.Out();
}

// The installation check runs under the debugger with its calls recorded.
TEST_F(BatchE2E, TorusCheck)
{
    E2E e;
    e.Run({}, {TORUS_CHECK}, "", 120);
    EXPECT_EQ(ExitCode(e.status), 0) << e.err;
    EXPECT_NE(e.out.find("Ostra OpenGL Renderer:"), std::string::npos) << e.out;
    EXPECT_NE(e.historyText.find("glXMakeCurrent("), std::string::npos);
    EXPECT_NE(e.countsText.find("glXSwapBuffers "), std::string::npos) << e.countsText;
}

// glxgears runs for seconds as it does alone, its calls in the history: it
// is ended (with the debugger, through timeout's process group) once it
// has said its first frame rate, five seconds of drawing however long its
// start took; timeout's own limit only guards against a hang.
TEST_F(BatchE2E, GlxgearsRunsUnderTheDebugger)
{
    E2E e;
    std::vector<std::string> argv = {"timeout", "120"};
    std::vector<std::string> batch = e.Argv({}, "", {"glxgears"});
    argv.insert(argv.end(), batch.begin(), batch.end());
    Running r(e.dir, argv);
    EXPECT_TRUE(WaitForText(r.out, " frames in ", 100)) << r.Out() << r.Err();
    kill(r.pid, SIGTERM);
    int status = r.Wait(30);
    e.Collect(r);
    bool terminated = WIFSIGNALED(status) ? WTERMSIG(status) == SIGTERM : ExitCode(status) == 128 + SIGTERM;
    EXPECT_TRUE(terminated) << "ended by the signal, not before: " << status << " " << e.err;
    EXPECT_GT(CountLines(e.historyText, "glXSwapBuffers("), 10);
    EXPECT_GT(CountLines(e.historyText, "glCallList("), 10);
    EXPECT_NE(e.logText.find("# Interrupted by signal 15"), std::string::npos) << e.logText;
}

// Started by the library: VEND_SPECIFIC_UI names vorkel_batch with its
// options; it serves the application and goes when the application ends.
TEST_F(BatchE2E, StartedByTheLibrary)
{
    RunDir dir;
    std::string log = dir / "log.txt";
    std::string ui = "VEND_SPECIFIC_UI=" + Batch + " --log " + log + " --history " + (dir / "h.calls");
    Running app(dir, {App("run_to_end")}, {ui, "LD_PRELOAD=" + Library, "KORU_Vorkel_APPL_NAME=ring"});
    EXPECT_EQ(ExitCode(app.Wait()), 0) << app.Err();
    EXPECT_NE(app.Out().find("finished"), std::string::npos);
    ASSERT_TRUE(WaitForText(log, "# Application Terminated")) << ReadFile(log);
    EXPECT_EQ(Lines(ReadFile(log))[0], "13 OGLD_MSG_STATUS Halted (start-up)");
    EXPECT_EQ(CountLines(ReadFile(dir / "h.calls"), "glXSwapBuffers("), 20);
    for (int i = 0; i < 100 && app.IpcLeft(); ++i)
        usleep(20000);
    EXPECT_FALSE(app.IpcLeft());
}

// The watchers switched on from the command line: the state log holds the
// rows of the state window's ALWAYS view after each state update, and the
// display-list and analysis options reach the library.
TEST_F(BatchE2E, WatcherOptions)
{
    E2E run;
    std::string stateLog = run.dir / "state.txt";
    run.Run({"--state-log", stateLog, "--save-display-lists", "--analyze"}, {App("clear_color")});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string state = ReadFile(stateLog);
    EXPECT_NE(state.find("# after call 5: glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);\n"), std::string::npos)
        << state.substr(0, 400);
    EXPECT_NE(state.find("glGet(GL_VIEWPORT) - 0.0000 0.0000 64.0000 48.0000 \n"), std::string::npos);
    EXPECT_NE(state.find("glGet(GL_COLOR_CLEAR_VALUE) - 0.5000 0.2500 0.0000 1.0000 \n"), std::string::npos);
    EXPECT_NE(run.logText.find("16 OGLD_MSG_STATE"), std::string::npos);
}

// Programs that make calls GL refuses (arguments promising up to gigabytes
// of data) and every glGet name of GL 1.1 in all four forms run as they do
// alone: same standard output and exit status, with every output and
// watcher on and with none.  The refused calls are written without data.
TEST_F(BatchE2E, RefusedCallsAndEveryQueryRunAsAlone)
{
    const std::vector<std::string> all = {"--trace", "", "--analyze", "--query-state", "--save-display-lists",
                                          "--break-gl-errors"};
    for (const char *name : {"rejected_calls", "get_queries"}) {
        SCOPED_TRACE(name);
        RunDir dir;
        Running alone(dir, {App(name)});
        const int aloneStatus = alone.Wait(60);
        ASSERT_TRUE(WIFEXITED(aloneStatus)) << alone.Err();
        const std::string aloneOut = alone.Out();
        ASSERT_FALSE(aloneOut.empty());

        E2E plain;
        plain.Run({}, {App(name)});
        EXPECT_EQ(plain.status, aloneStatus) << plain.err;
        EXPECT_EQ(plain.out, aloneOut);

        E2E watched;
        std::vector<std::string> options = all;
        options[1] = watched.dir / "trace.c";
        watched.Run(options, {App(name)});
        EXPECT_EQ(watched.status, aloneStatus) << watched.err;
        EXPECT_EQ(watched.out, aloneOut);
        const std::string trace = ReadFile(watched.dir / "trace.c");
        if (std::string(name) == "rejected_calls") {
            EXPECT_EQ(ExitCode(aloneStatus), 3);
            // Every refused call but the accepted sub-image says why it has no data.
            EXPECT_EQ(CountLines(watched.historyText, "glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4,"), 1);
            size_t notes = 0;
            for (size_t at = 0; (at = watched.historyText.find("/* rejected by GL: no data read */", at)) !=
                                std::string::npos;
                 ++at)
                ++notes;
            EXPECT_EQ(notes, 28u) << watched.historyText.substr(0, 2000);
            EXPECT_NE(trace.find("/* rejected by GL: no data read */"), std::string::npos);
        } else {
            // A later GL's name is said once, however often it is asked.
            size_t at = watched.err.find("unknown glGet parameter 0x8894");
            ASSERT_NE(at, std::string::npos) << watched.err.substr(0, 2000);
            EXPECT_EQ(watched.err.find("unknown glGet parameter 0x8894", at + 1), std::string::npos);
            EXPECT_EQ(watched.err.find("Error in"), std::string::npos);
        }
    }
}

// --reports with display lists saved: the table and each list's calls, as
// the display-list window saves them, compared in full.
TEST_F(BatchE2E, DisplayListReports)
{
    E2E run;
    std::string reports = run.dir / "reports";
    ASSERT_EQ(mkdir(reports.c_str(), 0755), 0);
    run.Run({"--save-display-lists", "--reports", reports}, {App("display_lists")});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string base = reports + "/test_app_display_lists";
    EXPECT_EQ(ReadFile(base + ".dl"), "Number of display lists: 2\n \n"
                                      "Display List   Call Count  Over-Writes        Usage\n\n"
                                      "           6            1            0            0\n"
                                      "           3            2            0            1\n");
    EXPECT_EQ(ReadFile(base + ".dl3"), "List 3; contains 2 calls; was called 1 time;\n"
                                       "glColor3f(0.0000f, 0.0000f, 1.0000f);\n"
                                       "glRotatef(45.0000f, 0.0000f, 0.0000f, 1.0000f);");
    EXPECT_EQ(ReadFile(base + ".dl6"), "List 6; contains 1 call;\nglDeleteLists(5, 3);");
    EXPECT_FALSE(std::filesystem::exists(base + ".dl5"));   // deleted
    EXPECT_EQ(ReadFile(base + ".count").substr(0, 18), "Total call count: ");
}

// A selective trace keeps the calls of the contexts it was told to trace;
// every make-current's question is answered in the log, once per context.
TEST_F(BatchE2E, SelectiveTraceKeepsTheChosenContext)
{
    auto Count = [](const std::string &text, const std::string &word) {
        size_t n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++n;
        return n;
    };
    struct Case {
        std::vector<std::string> options;
        size_t first, second, asked;
    } cases[] = {
        {{}, 3, 3, 0},
        {{"--trace-context", "2"}, 0, 3, 2},
        {{"--trace-context", "none"}, 0, 0, 2},
    };
    for (const Case &k : cases) {
        E2E e;
        std::vector<std::string> options = {"--trace", e.dir / "t.trace"};
        options.insert(options.end(), k.options.begin(), k.options.end());
        e.Run(options, {App("two_contexts")});
        EXPECT_EQ(ExitCode(e.status), 0) << e.err;
        EXPECT_EQ(e.out, "two contexts done\n");
        const std::string trace = ReadFile(e.dir / "t.trace");
        EXPECT_EQ(Count(trace, "glRectf("), k.first) << trace;
        EXPECT_EQ(Count(trace, "glRecti("), k.second) << trace;
        EXPECT_EQ(Count(e.logText, "# OK to Trace OpenGL Context 0x"), k.asked) << e.logText;
        // The history is not selective.
        EXPECT_EQ(Count(e.historyText, "glRectf("), 3u);
        if (k.asked != 2)
            continue;
        // Each question names its own context by the handle the trace
        // knows it by, with the XID the server gave it (Mesa gives direct
        // contexts one): the user can tell the two apart.
        std::smatch m;
        std::vector<std::string> handles, xids, answers;
        std::string log = e.logText;
        const std::regex question("# OK to Trace OpenGL Context (0x[0-9a-f]+) \\(XID = (0x[0-9a-f]+|0)\\)\\? "
                                  "(Trace Context|Don't Trace)");
        while (std::regex_search(log, m, question)) {
            handles.push_back(m[1]);
            xids.push_back(m[2]);
            answers.push_back(m[3]);
            log = m.suffix();
        }
        ASSERT_EQ(handles.size(), 2u) << e.logText;
        EXPECT_NE(handles[0], handles[1]);
        EXPECT_NE(xids[0], "0");
        EXPECT_NE(xids[0], xids[1]);
        std::vector<std::string> created;
        log = trace;
        const std::regex create("CreateContext\\( (0x[0-9a-f]+) \\)");
        while (std::regex_search(log, m, create)) {
            created.push_back(m[1]);
            log = m.suffix();
        }
        ASSERT_EQ(created.size(), 2u) << trace;
        // The first made current is the one the program created first.
        EXPECT_EQ(handles, created);
        EXPECT_EQ(answers[1], k.second ? "Trace Context" : "Don't Trace");
    }
}

// The information panels' reports: the windows as their structure events
// left them, the destroyed contexts left out under the released label.
TEST_F(BatchE2E, InformationPanelReports)
{
    E2E e;
    const std::string reports = e.dir / "reports";
    ASSERT_EQ(mkdir(reports.c_str(), 0700), 0);
    e.Run({"--reports", reports}, {App("two_contexts")});
    EXPECT_EQ(ExitCode(e.status), 0) << e.err;
    const std::string label = " Current Context : none, context released\n Current Drawable: none";
    EXPECT_EQ(ReadFile(reports + "/test_app_two_contexts.ctx"), label + "\n\n\n\n");
    EXPECT_EQ(ReadFile(reports + "/test_app_two_contexts.pix"), label + "\n\n\n\n");
    const std::string win = ReadFile(reports + "/test_app_two_contexts.win");
    ASSERT_EQ(win.rfind(label + "\n\n\n Window creation order ........... 1\n", 0), 0u) << win;
    size_t second = win.find(" Window creation order ........... 2\n");
    ASSERT_NE(second, std::string::npos) << win;
    EXPECT_NE(win.find(" Size (width,height) ............. 64,48\n"), std::string::npos) << win;
    EXPECT_NE(win.find(" Size (width,height) ............. 40,30\n", second), std::string::npos) << win;
    EXPECT_NE(win.find(" Origin x,y relative to parent ... 80,10\n", second), std::string::npos) << win;
    EXPECT_NE(win.find(" Change status ................... Destroyed\n", second), std::string::npos) << win;
    EXPECT_EQ(win.substr(win.size() - 2), "\n\n");
}

// --reports with analysis and state queries: APP.analysis holds one entry
// per call with hints, in the panel's own text (the window's id, which the
// server chooses, aside); APP.state is the state window's Selected view
// after the last call, the same rows the state log wrote after it.
TEST_F(BatchE2E, AnalysisAndStateReports)
{
    E2E run;
    std::string reports = run.dir / "reports";
    std::string stateLog = run.dir / "state.txt";
    ASSERT_EQ(mkdir(reports.c_str(), 0755), 0);
    run.Run({"--analyze", "--state-log", stateLog, "--reports", reports}, {App("perform_hints")});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string base = reports + "/test_app_perform_hints";
    std::string analysis = ReadFile(base + ".analysis");
    for (size_t at = 0; (at = analysis.find("glXSwapBuffers(display, 0x", at)) != std::string::npos;) {
        at += 24;
        size_t end = analysis.find(' ', at);
        ASSERT_NE(end, std::string::npos);
        analysis.replace(at, end - at, "WIN");
    }
    // The data of the pointer arguments is the call display's, as long as
    // its buffers allow: only its place is compared here.
    for (size_t at = 0; (at = analysis.find("= {\n", at)) != std::string::npos;) {
        at += 4;
        size_t end = analysis.find("\n};", at);
        ASSERT_NE(end, std::string::npos);
        analysis.replace(at, end - at, "DATA");
    }
    const std::string alpha = "- Alpha planes have been requested for the current visual but have not been used.\n";
    EXPECT_EQ(analysis,
              "\nCall 2\nint buf2[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 16, None};\n"
              "glXChooseVisual(display, 0, buf2);\n"
              "- No color sizes have been specified in glXChooseVisual. A visual with the shallowest color depth "
              "will be returned.\n"
              "Call 5\nglClear(GL_COLOR_BUFFER_BIT);\n- Do not enable GL_DITHER for glClear.\n"
              "Call 6\nglClear(GL_DEPTH_BUFFER_BIT);\n- Do not enable GL_DITHER for glClear.\n"
              "Call 7\nglXSwapBuffers(display, WIN );\n" +
                  alpha + "- Use one glClear per frame if possible.\n" +
                  "Call 10\nglXSwapBuffers(display, WIN );\n" + alpha +
                  "Call 11\nGLfloat buf3[16] = {\nDATA\n};\nglLoadMatrixf(buf3);\n"
                  "- Use glLoadIdentity to initialize a matrix rather than loading the identity matrix with "
                  "glLoadMatrix.\n"
                  "Call 12\ndouble buf4[16] = {\nDATA\n};\nglLoadMatrixd(buf4);\n"
                  "- Use glScale instead of calling glLoadMatrix with your own scaling matrix.\n"
                  "Call 17\nglEnd();\n"
                  "- Use glBegin(GL_TRIANGLES) instead of glBegin(GL_POLYGON) followed by 3 vertices.\n"
                  "Call 23\nglEnd();\n- Use glBegin(GL_QUADS) instead of glBegin(GL_POLYGON) followed by 4 vertices.\n"
                  "Call 32\nGLfloat buf5[400] = {\nDATA\n};\n"
                  "glDrawPixels(10, 10, GL_RGBA, GL_FLOAT, buf5);\n"
                  "- Use GL_UNSIGNED_BYTE type for best glDrawPixel operation.\n"
                  "- Do not enable GL_DEPTH_TEST for best glDrawPixel operation.\n"
                  "- Do not use small blocks of pixel data for best glDrawPixel operation.\n"
                  "Call 33\nglFlush();\n" +
                  alpha + "\n");

    std::string state = ReadFile(base + ".state");
    std::string log = ReadFile(stateLog);
    size_t last = log.rfind("# after call ");
    ASSERT_NE(last, std::string::npos);
    size_t rows = log.find('\n', last) + 1;
    EXPECT_EQ(state, log.substr(rows));
    EXPECT_EQ(std::count(state.begin(), state.end(), '\n'), 376);
    EXPECT_NE(state.find("\nglGet(GL_DEPTH_TEST) - GL_TRUE \n"), std::string::npos);
    EXPECT_NE(state.find("\nglGet(GL_DITHER) - GL_FALSE \n"), std::string::npos);
    EXPECT_NE(state.find("\nglGet(GL_MODELVIEW_MATRIX) - 2.0000 0.0000 0.0000 0.0000 0.0000 3.0000 0.0000 0.0000 "
                         "0.0000 0.0000 4.0000 0.0000 0.0000 0.0000 0.0000 1.0000 \n"),
              std::string::npos);

    // Without analysis the panel stays empty: one newline and Save's.
    E2E quiet;
    std::string quietReports = quiet.dir / "reports";
    ASSERT_EQ(mkdir(quietReports.c_str(), 0755), 0);
    quiet.Run({"--reports", quietReports}, {App("perform_hints")});
    EXPECT_EQ(ReadFile(quietReports + "/test_app_perform_hints.analysis"), "\n\n");
}

// A front end killed outright while the application runs, after the
// application's last GL call: nobody is left to look at the channel, and the
// application gives the block and semaphores back when it ends.
TEST_F(BatchE2E, KilledWhileRunningAfterTheLastCall)
{
    E2E e;
    Running r(e.dir, e.Argv({}, "", {App("linger_after_drawing")}));
    ASSERT_TRUE(WaitForText(r.out, "drawn", 30)) << r.Err();
    kill(r.pid, SIGKILL);
    r.Wait();
    ASSERT_TRUE(r.IpcLeft()) << "the block was gone before the application ended";
    e.dir.Write("go", "");
    bool left = true;
    for (int i = 0; i < 500 && (left = r.IpcLeft()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(left) << "IPC objects left behind";
}

