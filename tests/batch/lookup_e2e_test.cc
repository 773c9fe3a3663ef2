// Programs that find their GL and GLX entry points at run time (through
// glXGetProcAddress, or dlsym on a libGL they opened themselves, as SDL
// does) are debugged like linked ones: on the display of tools/run_tests.sh.
#include "run_program.h"

namespace {

const std::string Batch = VORKEL_BATCH;
const std::string Apps = TEST_APPS;

std::string App(const std::string &name)
{
    return Apps + "/test_app_" + name;
}

struct BatchRun {
    RunDir dir;
    std::string log = dir / "log.txt", history = dir / "history.calls", counts = dir / "counts.txt";
    int status = 0;
    std::string out, err, logText, historyText, countsText;

    explicit BatchRun(std::vector<std::string> program)
    {
        std::vector<std::string> argv = {Batch, "--log", log, "--history", history, "--counts", counts};
        argv.insert(argv.end(), program.begin(), program.end());
        Running r(dir, argv);
        status = r.Wait(60);
        out = r.Out();
        err = r.Err();
        logText = ReadFile(log);
        historyText = ReadFile(history);
        countsText = ReadFile(counts);
        EXPECT_FALSE(r.IpcLeft()) << "IPC objects left behind";
    }
};

class LookupE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "run the tests with tools/run_tests.sh, which starts Xvfb";
    }

    // The program ran to its end as it does alone, stopped at its first
    // call, met no context error, and has its GL calls in the history and
    // the counts.
    // firstCall begins the first call shown.
    static void ExpectDebugged(const BatchRun &r, int clears, const std::string &firstCall = "glX")
    {
        EXPECT_EQ(ExitCode(r.status), 0) << r.err;
        EXPECT_NE(r.out.find("frames drawn\n"), std::string::npos) << r.out << r.err;
        std::vector<std::string> lines = Lines(r.logText);
        ASSERT_GE(lines.size(), 2u) << r.logText;
        EXPECT_EQ(lines[0], "13 OGLD_MSG_STATUS Halted (start-up)");
        size_t call = r.logText.find("1 OGLD_MSG_CALL ");
        ASSERT_NE(call, std::string::npos) << r.logText;
        EXPECT_EQ(r.logText.compare(call + 16, firstCall.size(), firstCall), 0) << r.logText;
        EXPECT_EQ(r.logText.find("Invalid context"), std::string::npos) << r.logText;
        EXPECT_EQ(CountLines(r.historyText, "glClearColor("), clears) << r.historyText;
        EXPECT_EQ(CountLines(r.historyText, "glClear(GL_COLOR_BUFFER_BIT);"), clears) << r.historyText;
        EXPECT_NE(r.countsText.find("glClear "), std::string::npos) << r.countsText;
        EXPECT_NE(r.countsText.find("glClearColor "), std::string::npos) << r.countsText;
    }
};

}  // namespace

// GL 1.1 calls through pointers from glXGetProcAddress and its ARB twin
// reach the wrappers.
TEST_F(LookupE2E, ProcAddressPointers)
{
    BatchRun r({App("proc_address")});
    ExpectDebugged(r, 3);
    EXPECT_EQ(CountLines(r.historyText, "glVertex2f("), 9) << r.historyText;
    EXPECT_EQ(CountLines(r.historyText, "glFlush("), 3) << r.historyText;
}

// A program that links no GL library, opens it privately and looks the
// GLX calls up on that handle, by each of the names a loader uses.
TEST_F(LookupE2E, OpenedLibraryHandle)
{
    for (const char *library : {"libGL.so.1", "libGLX.so.0"}) {
        SCOPED_TRACE(library);
        BatchRun r({App("dlopen_gl"), library});
        ExpectDebugged(r, 2);
        EXPECT_EQ(CountLines(r.historyText, "glXMakeCurrent("), 2) << r.historyText;
        EXPECT_EQ(CountLines(r.historyText, "glXSwapBuffers("), 2) << r.historyText;
    }
}

// The same program run alone finds the system's entry points: the exported
// dlsym changes nothing for it.
TEST_F(LookupE2E, OpenedLibraryHandleAlone)
{
    RunDir dir;
    Running r(dir, {App("dlopen_gl")});
    EXPECT_EQ(ExitCode(r.Wait(60)), 0) << r.Err();
    EXPECT_EQ(r.Out(), "frames drawn\n");
}

#ifdef HAVE_SDL2_APP
// SDL opens libGL itself and takes every GLX call by dlsym and the GL ones
// by glXGetProcAddressARB.
TEST_F(LookupE2E, Sdl2Program)
{
    BatchRun r({App("sdl2_frames")});
    ExpectDebugged(r, 3);
    EXPECT_GE(CountLines(r.historyText, "glXSwapBuffers("), 3) << r.historyText;
}
#endif

#ifdef HAVE_EGL_APP
// An EGL program is told, once, that its drawing is not followed; it runs
// as it does alone.
TEST_F(LookupE2E, EglProgramIsTold)
{
    RunDir dir;
    Running alone(dir, {App("egl_display")});
    EXPECT_EQ(ExitCode(alone.Wait(60)), 0) << alone.Err();
    BatchRun r({App("egl_display")});
    EXPECT_EQ(ExitCode(r.status), 0) << r.err;
    EXPECT_EQ(r.out, alone.Out());
    const std::string notice = "KORU_Vorkel: the application draws through EGL";
    size_t first = r.err.find(notice);
    EXPECT_NE(first, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(notice, first + 1), std::string::npos) << "told more than once: " << r.err;
}
#endif

// The library's state queries stay out of a core-profile context: the
// program's own glGetError answers as it does alone.
TEST_F(LookupE2E, CoreProfileKeepsItsErrors)
{
    RunDir dir;
    Running alone(dir, {App("core_profile")});
    EXPECT_EQ(ExitCode(alone.Wait(60)), 0) << alone.Err();
    BatchRun r({App("core_profile")});
    EXPECT_EQ(ExitCode(r.status), 0) << r.err;
    EXPECT_EQ(r.out, alone.Out());
    if (alone.Out() != "no core profile\n") {
        EXPECT_NE(r.out.find("error after clear 1: 0\n"), std::string::npos) << r.out;
        EXPECT_EQ(CountLines(r.historyText, "glClear(GL_COLOR_BUFFER_BIT);"), 2) << r.historyText;
        EXPECT_EQ(CountLines(r.logText, "20 OGLD_MSG_CONTEXT"), 1) << "context registered: " << r.logText;
    }
}

// A compatibility context from glXCreateContextAttribsARB, bound with
// glXMakeContextCurrent to separate draw and read windows: its GL calls are
// followed, and the frame it reads back is the one it draws alone.
TEST_F(LookupE2E, AttribsContextSeparateRead)
{
    RunDir dir;
    Running alone(dir, {App("attribs_context")});
    EXPECT_EQ(ExitCode(alone.Wait(60)), 0) << alone.Err();
    BatchRun r({App("attribs_context")});
    // Its GLX 1.3 calls are not shown yet: the first call shown is GL's.
    ExpectDebugged(r, 3, "glViewport(0, 0, 16, 16);");
    EXPECT_EQ(r.out, alone.Out());
    EXPECT_NE(alone.Out().find("last frame "), std::string::npos) << alone.Out();
    EXPECT_EQ(CountLines(r.historyText, "glVertex2f("), 9) << r.historyText;
    EXPECT_EQ(CountLines(r.historyText, "glReadPixels("), 1) << r.historyText;
    EXPECT_EQ(CountLines(r.historyText, "glXSwapBuffers("), 2) << r.historyText;
    EXPECT_NE(r.countsText.find("glReadPixels "), std::string::npos) << r.countsText;
    EXPECT_EQ(CountLines(r.logText, "20 OGLD_MSG_CONTEXT"), 1) << "context registered: " << r.logText;
}

// The same with GLX 1.3 windows: the registry is told of the X windows
// behind them, and the program draws as it does alone.
TEST_F(LookupE2E, Glx13WindowsAreWindows)
{
    RunDir dir;
    Running alone(dir, {App("glx13_window")});
    EXPECT_EQ(ExitCode(alone.Wait(60)), 0) << alone.Err();
    BatchRun r({App("glx13_window")});
    ExpectDebugged(r, 3, "glViewport(0, 0, 16, 16);");
    EXPECT_EQ(r.out, alone.Out());
    EXPECT_EQ(r.err.find("not found"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("XGetWindowAttributes failed"), std::string::npos) << r.err;
}

#ifdef HAVE_GLUT_APP
// freeglut binds its context with glXMakeContextCurrent: the GL calls that
// follow are made in a known context.
TEST_F(LookupE2E, FreeglutProgram)
{
    BatchRun r({App("glut_frames")});
    ExpectDebugged(r, 3);
    EXPECT_EQ(CountLines(r.historyText, "glXSwapBuffers("), 3) << r.historyText;
    EXPECT_EQ(CountLines(r.historyText, "glVertex2f("), 9) << r.historyText;
    EXPECT_EQ(CountLines(r.logText, "20 OGLD_MSG_CONTEXT"), 1) << "context registered: " << r.logText;
    EXPECT_GE(CountLines(r.logText, "18 OGLD_MSG_MAKE_CURRENT"), 1) << r.logText;
}
#endif

// Debian's GL information programs write the same report under the debugger
// as alone, and end the same way; skipped where they are not installed.
TEST_F(LookupE2E, InfoProgramsReportAsAlone)
{
    int ran = 0;
    for (const char *program : {"/usr/bin/glxinfo", "/usr/bin/glewinfo"}) {
        if (access(program, X_OK) != 0)
            continue;
        SCOPED_TRACE(program);
        ++ran;
        RunDir dir;
        Running alone(dir, {program});
        int aloneStatus = alone.Wait(60);
        std::string aloneOut = alone.Out();
        BatchRun r({program});
        EXPECT_EQ(ExitCode(r.status), ExitCode(aloneStatus)) << r.err;
        EXPECT_EQ(r.out, aloneOut);
        EXPECT_FALSE(aloneOut.empty());
        EXPECT_EQ(r.logText.find("Invalid context"), std::string::npos) << r.logText;
        EXPECT_NE(r.historyText.find("glGetString("), std::string::npos) << r.historyText;
    }
    if (ran == 0)
        GTEST_SKIP() << "neither glxinfo nor glewinfo is installed";
}
