// vorkel_batch as a process, with the stand-in library (lib_peer) as the
// application: the run control of the command language, the options, the
// log, the two start modes and the clean end.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "ogld_calls.h"
#include "run_program.h"

namespace {

const std::string Batch = VORKEL_BATCH;
const std::string Peer = LIB_PEER;
// The peer needs no interposer: an empty library is preloaded instead.
const std::string NoLibrary = std::string("KORU_Vorkel_LIBRARY=") + EMPTY_PRELOAD;

// vorkel_batch with options, the peer's gate over calls, and the log.
struct BatchRun {
    RunDir dir;
    std::string log = dir / "log.txt";
    int status = 0;
    std::string out, err, logText;

    // Run vorkel_batch over the peer's calls and collect what it wrote.
    void Run(std::vector<std::string> options, std::vector<std::string> calls, const std::string &commands = "")
    {
        std::vector<std::string> argv = {Batch, "--log", log};
        if (!commands.empty()) {
            argv.push_back("--commands");
            argv.push_back(dir.Write("commands.txt", commands));
        }
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back("--");
        argv.push_back(Peer);
        argv.push_back("gate");
        argv.insert(argv.end(), calls.begin(), calls.end());
        Running r(dir, argv, {NoLibrary});
        status = r.Wait();
        out = r.Out();
        err = r.Err();
        logText = ReadFile(log);
        EXPECT_FALSE(r.IpcLeft()) << "IPC objects left behind";
    }
};

}  // namespace

// Without commands every halt is answered with run: the start-up halt first,
// then the application runs to its end; the exit status is the application's.
TEST(BatchPeer, RunsToTheEnd)
{
    BatchRun b;
    b.Run({}, {"glXChooseVisual", "glClear", "glEnd", "exit/7"});
    EXPECT_EQ(ExitCode(b.status), 7) << b.err;
    EXPECT_NE(b.out.find("performed glXChooseVisual\nperformed glClear\nperformed glEnd\ncalls 3\n"),
              std::string::npos)
        << b.out;
    std::vector<std::string> lines = Lines(b.logText);
    ASSERT_GE(lines.size(), 4u) << b.logText;
    EXPECT_EQ(lines[0], "13 OGLD_MSG_STATUS Halted (start-up)");
    EXPECT_EQ(lines[1], "1 OGLD_MSG_CALL glXChooseVisual();");
    EXPECT_EQ(lines[2], "13 OGLD_MSG_STATUS Running");
    EXPECT_EQ(lines.back(), "# Application Terminated (exit status 7)");
    EXPECT_EQ(CountLines(b.logText, "1 "), 1) << "halted once only";
}

// step performs the waiting call and halts at the next; skip leaves it
// unperformed, marked "Call Skipped", without counting it.
TEST(BatchPeer, StepSkipAndRun)
{
    BatchRun b;
    std::string text = b.dir / "text.txt", counts = b.dir / "counts.txt";
    b.Run({"--text", text, "--counts", counts}, {"glClear", "glFlush", "glEnd", "glFinish", "glFlush"},
          "# one of each\nstep\nskip\nstep 2\nrun\n");
    EXPECT_EQ(ExitCode(b.status), 0) << b.err;
    EXPECT_NE(b.out.find("command 17\nperformed glClear\ncommand 15\nskipped glFlush\ncommand 17\nperformed glEnd\n"
                         "command 17\nperformed glFinish\ncommand 14\nperformed glFlush\ncalls 4\n"),
              std::string::npos)
        << b.out;
    EXPECT_EQ(CountLines(b.logText, "1 OGLD_MSG_CALL"), 5) << b.logText;
    EXPECT_EQ(ReadFile(counts), "glClear 1\nglEnd 1\nglFinish 1\nglFlush 1\ntotal 4\n");
    EXPECT_NE(ReadFile(text).find("Call 4   "), std::string::npos) << ReadFile(text);
}

// --break halts before the marked call even while running; --skip never
// performs the marked one.
TEST(BatchPeer, BreakAndSkipLists)
{
    BatchRun b;
    b.Run({"--break", "glEnd", "--skip", "glFlush,glFinish"}, {"glClear", "glFlush", "glEnd", "glFinish"});
    EXPECT_EQ(ExitCode(b.status), 0) << b.err;
    EXPECT_NE(b.logText.find("13 OGLD_MSG_STATUS Halted (Break on glEnd)\n1 OGLD_MSG_CALL glEnd();\n"),
              std::string::npos)
        << b.logText;
    EXPECT_NE(b.out.find("performed glClear\nskipped glFlush\n"), std::string::npos) << b.out;
    EXPECT_NE(b.out.find("skipped glFinish\n"), std::string::npos) << b.out;
}

// A GL error halts after its call: a skip there cannot undo the call, so it
// steps on, and the log says so.  Without --break-gl-errors nothing halts.
TEST(BatchPeer, GlErrorsHaltAfterTheCall)
{
    BatchRun b;
    b.Run({"--break-gl-errors"}, {"glBegin", "glEnd/glerror", "glFlush"}, "run\nskip\n");
    EXPECT_EQ(ExitCode(b.status), 0) << b.err;
    EXPECT_NE(b.logText.find("13 OGLD_MSG_STATUS Halted (GL error = GL_INVALID_OPERATION)\n"
                             "1 OGLD_MSG_CALL glEnd();\n"
                             "# the waiting call has been performed already: stepping instead of skipping\n"),
              std::string::npos)
        << b.logText;
    EXPECT_NE(b.out.find("performed glEnd\ncommand 17\n"), std::string::npos) << b.out;
    EXPECT_NE(b.out.find("performed glFlush\n"), std::string::npos) << b.out;

    BatchRun quiet;
    quiet.Run({}, {"glBegin", "glEnd/glerror", "glFlush"});
    EXPECT_EQ(quiet.logText.find("GL error"), std::string::npos) << quiet.logText;
}

// "run" then "halt MS": the running application is halted after a while and
// the next command answers that halt.  (The peer goes on to its next call
// only once the halt is on its way, however late that is on a busy machine.)
TEST(BatchPeer, RunThenHaltAfterAWhile)
{
    BatchRun b;
    b.Run({}, {"glClear", "await/command", "glFlush", "glFinish"}, "run\nhalt 200\nstep\n");
    EXPECT_EQ(ExitCode(b.status), 0) << b.err;
    EXPECT_NE(b.out.find("command 14\nperformed glClear\ncommand 12\ncommand 17\nperformed glFlush\n"),
              std::string::npos)
        << b.out;
    EXPECT_NE(b.logText.find("1 OGLD_MSG_CALL glFlush();\n13 OGLD_MSG_STATUS Halted\n"), std::string::npos)
        << b.logText;
    EXPECT_EQ(CountLines(b.logText, "1 OGLD_MSG_CALL"), 3) << b.logText;
}

// The history starts afresh and receives the file name given.
TEST(BatchPeer, HistoryFileIsStartedAfresh)
{
    BatchRun b;
    std::string history = b.dir.Write("run.calls", "left from the last run\n");
    b.Run({"--history", history}, {"glClear", "glFlush"});
    EXPECT_EQ(ReadFile(history), "glClear();\nglFlush();\n");
}

// What cannot be done is said, with status 2, and leaves nothing behind.
TEST(BatchPeer, RefusesBadInput)
{
    RunDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"no_such_program_anywhere"}, "vorkel_batch: no_such_program_anywhere not found.\n"},
        {{}, "vorkel_batch: No program specified.\n"},
        {{"--break", "glFoo", "true"}, "vorkel_batch: unknown call name \"glFoo\" in --break\n"},
        {{"--commands", dir.path, "true"}, "vorkel_batch: cannot read command file " + dir.path},
        {{"--commands", dir.Write("bad.txt", "step\nleap 3\n"), "true"}, "bad.txt:2: unknown command \"leap\""},
        {{"--log", dir / "none/log", "true"}, "vorkel_batch: cannot write " + dir / "none/log"},
        {{"--history", dir / "none/h", "true"}, "vorkel_batch: cannot write " + dir / "none/h"},
        // A log name as long as the history's is refused the same way.
        {{"--log", dir / std::string(250, 'l'), "true"}, "vorkel_batch: file name too long (at most 239 characters)"},
    };
    for (Case &k : cases) {
        std::vector<std::string> argv = {Batch};
        argv.insert(argv.end(), k.args.begin(), k.args.end());
        Running r(dir, argv, {NoLibrary});
        int status = r.Wait();
        EXPECT_EQ(ExitCode(status), 2) << k.message;
        EXPECT_NE(r.Err().find(k.message), std::string::npos) << r.Err();
        EXPECT_FALSE(r.IpcLeft());
    }
}

// A program that never calls OpenGL ends with its own status.
TEST(BatchPeer, ProgramWithoutOpenGL)
{
    RunDir dir;
    Running r(dir, {Batch, "sh", "-c", "exit 3"}, {NoLibrary});
    EXPECT_EQ(ExitCode(r.Wait()), 3);
    EXPECT_NE(r.Err().find("vorkel_batch: sh ended (exit status 3) before its first OpenGL call"), std::string::npos) << r.Err();
    EXPECT_FALSE(r.IpcLeft());
}

// Killed while the application is halted: the IPC objects go, and the
// library sees the end of the channel at once.
TEST(BatchPeer, InterruptWhileHalted)
{
    RunDir dir;
    std::string log = dir / "log.txt";
    Running r(dir, {Batch, "--log", log, "--commands", dir.Write("c.txt", "wait 20000\n"), Peer, "gate", "glClear"},
              {NoLibrary});
    ASSERT_TRUE(WaitForText(log, "1 OGLD_MSG_CALL glClear();")) << ReadFile(log);
    kill(r.pid, SIGTERM);
    int status = r.Wait(10);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_FALSE(r.IpcLeft());
    EXPECT_NE(ReadFile(log).find("# Interrupted by signal 15"), std::string::npos) << ReadFile(log);
    EXPECT_TRUE(WaitForText(r.out, "CHANNEL CLOSED", 5)) << r.Out();
}

// "quit" lets the application go on alone from its next halt.
TEST(BatchPeer, QuitLeavesTheApplicationRunning)
{
    BatchRun b;
    b.Run({}, {"glClear", "glFlush", "await/close", "glFinish"}, "step\nquit\n");
    EXPECT_EQ(ExitCode(b.status), 0) << b.err;
    EXPECT_NE(b.logText.find("1 OGLD_MSG_CALL glFlush();\n"), std::string::npos) << b.logText;
    EXPECT_EQ(Lines(b.logText).back(), "# quit: the application runs on alone") << b.logText;
    // The peer is no longer ours: it takes the run, and at its next word to
    // us finds the channel closed and carries on alone.
    EXPECT_TRUE(WaitForText(b.dir / "stdout.txt", "command 14\n")) << ReadFile(b.dir / "stdout.txt");
    EXPECT_TRUE(WaitForText(b.dir / "stdout.txt", "PEER LOST\n")) << ReadFile(b.dir / "stdout.txt");
}

// Library-first start: the library creates the block and runs the command of
// VEND_SPECIFIC_UI; vorkel_batch attaches, fills the call names, says it is
// there through uiPID, serves the calls, and goes when the application ends.
TEST(BatchPeer, StartedByTheLibrary)
{
    RunDir dir;
    std::string log = dir / "log.txt";
    std::string commands = dir.Write("c.txt", "step\nskip\n");
    std::string ui = "VEND_SPECIFIC_UI=" + Batch + " --log " + log + " --commands " + commands;
    Running app(dir, {Peer, "libfirst", "glClear", "glEnd", "glFlush"}, {ui, "KORU_Vorkel_APPL_NAME=/opt/x/spinner"});
    EXPECT_EQ(ExitCode(app.Wait()), 0) << app.Out();
    EXPECT_NE(app.Out().find("names glAccum glXWaitX\napp spinner\n"), std::string::npos) << app.Out();
    EXPECT_NE(app.Out().find("performed glClear\ncommand 15\nskipped glEnd\n"), std::string::npos) << app.Out();
    ASSERT_TRUE(WaitForText(log, "# Application Terminated")) << ReadFile(log);
    EXPECT_EQ(Lines(ReadFile(log))[0], "13 OGLD_MSG_STATUS Halted (start-up)");
    for (int i = 0; i < 100 && app.IpcLeft(); ++i)
        usleep(20000);
    EXPECT_FALSE(app.IpcLeft()) << "the user interface removes the objects in this start too";
}

// Without KORU_Vorkel_APPL_NAME the application is named by its pid.
TEST(BatchPeer, StartedByTheLibraryWithoutAName)
{
    RunDir dir;
    std::string ui = "VEND_SPECIFIC_UI=" + Batch + " --history " + (dir / "h.calls");
    Running app(dir, {Peer, "libfirst", "glClear"}, {ui});
    EXPECT_EQ(ExitCode(app.Wait()), 0) << app.Out();
    EXPECT_NE(app.Out().find("app KORU_Vorkel" + std::to_string(app.pid) + "\n"), std::string::npos) << app.Out();
    EXPECT_TRUE(WaitForText(dir / "h.calls", "glClear();"));
}

// --reports DIR: APP.count is the call-count window's report in the
// Total & Trip view, alphabetical, every call, trip first.
TEST(BatchPeer, ReportsWriteTheCountReport)
{
    BatchRun b;
    std::string reports = b.dir / "reports";
    ASSERT_EQ(mkdir(reports.c_str(), 0755), 0);
    b.Run({"--reports", reports}, {"glClear", "glFlush", "glClear"});
    EXPECT_EQ(ExitCode(b.status), 0) << b.err;
    int width = 0;
    for (const OgldCallName &n : OGLDcallNames)
        width = std::max(width, static_cast<int>(std::strlen(n.name)));
    char line[256];
    std::snprintf(line, sizeof line, "Total call count: 3\n\n %-*s %10s %10s\n", width, "GL Call", "Trip", "Total");
    std::string expected = line;
    for (const OgldCallName &n : OGLDcallNames) {
        int count = n.id == OGLD_ID_glClear ? 2 : n.id == OGLD_ID_glFlush ? 1 : 0;
        std::snprintf(line, sizeof line, " %-*s %10d %10d \n", width, n.name, count, count);
        expected += line;
    }
    std::string app = Peer.substr(Peer.rfind('/') + 1);
    EXPECT_EQ(ReadFile(reports + "/" + app + ".count"), expected);

    // A directory that is not there: a clear message, the run goes on.
    BatchRun missing;
    missing.Run({"--reports", reports + "/none"}, {"glClear"});
    EXPECT_EQ(ExitCode(missing.status), 0);
    EXPECT_NE(missing.err.find("vorkel_batch: cannot write "), std::string::npos) << missing.err;
}
