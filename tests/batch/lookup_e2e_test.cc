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

    explicit BatchRun(std::vector<std::string> program, std::vector<std::string> options = {})
    {
        std::vector<std::string> argv = {Batch, "--log", log, "--history", history, "--counts", counts};
        argv.insert(argv.end(), options.begin(), options.end());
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

    // A call's count in the counts list, 0 when it is not there.
    static int Count(const BatchRun &r, const std::string &call)
    {
        for (const std::string &line : Lines(r.countsText)) {
            if (line.compare(0, call.size() + 1, call + " ") == 0)
                return std::stoi(line.substr(call.size() + 1));
        }
        return 0;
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

// A break on glXMakeContextCurrent halts there, before the call; the
// look-ups of glXGetProcAddressARB can be skipped like any call (not performed,
// held or counted; the program then makes no context and says so).
TEST_F(LookupE2E, LaterGlxCallsBreakAndSkip)
{
    BatchRun r({App("attribs_context")}, {"--break", "glXMakeContextCurrent"});
    ExpectDebugged(r, 3, "glXChooseFBConfig(");
    EXPECT_NE(r.logText.find("13 OGLD_MSG_STATUS Halted (Break on glXMakeContextCurrent)\n"
                             "1 OGLD_MSG_CALL glXMakeContextCurrent(display, 0x"),
              std::string::npos)
        << r.logText;
    EXPECT_EQ(CountLines(r.logText, "13 OGLD_MSG_STATUS Halted (Break on glXMakeContextCurrent)"), 3) << r.logText;

    BatchRun skipped({App("attribs_context")}, {"--skip", "glXGetProcAddressARB"});
    EXPECT_EQ(ExitCode(skipped.status), 1) << skipped.out;
    EXPECT_NE(skipped.err.find("no configuration\n"), std::string::npos) << skipped.err;
    EXPECT_EQ(CountLines(skipped.historyText, "glXGetProcAddressARB("), 0) << skipped.historyText;
    EXPECT_EQ(CountLines(skipped.historyText, "glXCreateContextAttribsARB("), 0) << skipped.historyText;
    EXPECT_EQ(Count(skipped, "glXGetProcAddressARB"), 0) << skipped.countsText;
    EXPECT_EQ(Count(skipped, "glXChooseFBConfig"), 1) << skipped.countsText;
}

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
    ExpectDebugged(r, 3, "glXChooseFBConfig(display, 0, buf1, &nelements);");
    EXPECT_EQ(r.out, alone.Out());
    // The GLX 1.3 calls and the look-up are shown, held and counted like
    // the others, their attribute lists as glXChooseVisual's.
    EXPECT_NE(r.historyText.find("int buf1[] = {\n    GLX_RENDER_TYPE, 1, GLX_DRAWABLE_TYPE, 1, GLX_DOUBLEBUFFER, 1, "
                                 "GLX_RED_SIZE,\n    8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None\n};\n"
                                 "glXChooseFBConfig(display, 0, buf1, &nelements);\n"
                                 "glXGetProcAddressARB(\"glXCreateContextAttribsARB\");\n"
                                 "int buf2[] = {GLX_CONTEXT_PROFILE_MASK_ARB, 2, None};\n"
                                 "glXCreateContextAttribsARB(display, 0x"),
              std::string::npos)
        << r.historyText;
    EXPECT_EQ(CountLines(r.historyText, "glXMakeContextCurrent(display, 0x"), 2) << r.historyText;
    EXPECT_EQ(CountLines(r.historyText, "glXMakeContextCurrent(display, None, None, NULL);"), 1) << r.historyText;
    EXPECT_EQ(Count(r, "glXChooseFBConfig"), 1) << r.countsText;
    EXPECT_EQ(Count(r, "glXCreateContextAttribsARB"), 1) << r.countsText;
    EXPECT_EQ(Count(r, "glXMakeContextCurrent"), 3) << r.countsText;
    EXPECT_EQ(Count(r, "glXGetProcAddressARB"), 1) << r.countsText;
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
    ExpectDebugged(r, 3, "glXChooseFBConfig(");
    EXPECT_EQ(CountLines(r.historyText, "glXCreateWindow(display, 0x"), 2) << r.historyText;
    EXPECT_EQ(Count(r, "glXCreateWindow"), 2) << r.countsText;
    EXPECT_EQ(Count(r, "glXDestroyWindow"), 2) << r.countsText;
    EXPECT_EQ(r.out, alone.Out());
    EXPECT_EQ(r.err.find("not found"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("XGetWindowAttributes failed"), std::string::npos) << r.err;
}

// A pbuffer made current with glXMakeContextCurrent is followed like a
// drawable (registered as a GLX pixmap of its size, its context from a
// configuration without a visual): the program reads back the pixels it
// draws alone, and the library reports nothing missing.
TEST_F(LookupE2E, PbufferDrawsAsAlone)
{
    RunDir dir;
    Running alone(dir, {App("pbuffer_read")});
    EXPECT_EQ(ExitCode(alone.Wait(60)), 0) << alone.Err();
    EXPECT_NE(alone.Out().find("last frame "), std::string::npos) << alone.Out();
    BatchRun r({App("pbuffer_read")});
    EXPECT_EQ(ExitCode(r.status), 0) << r.err;
    EXPECT_EQ(r.out, alone.Out());
    EXPECT_EQ(r.err.find("KORU_Vorkel: Error"), std::string::npos) << r.err;
    EXPECT_EQ(r.logText.find("Invalid context"), std::string::npos) << r.logText;
    EXPECT_EQ(CountLines(r.logText, "19 OGLD_MSG_PIXMAP"), 1) << r.logText;
    EXPECT_EQ(CountLines(r.logText, "20 OGLD_MSG_CONTEXT"), 1) << r.logText;
    EXPECT_EQ(CountLines(r.logText, "22 OGLD_MSG_DESTROY_PIXMAP"), 1) << r.logText;
    EXPECT_EQ(CountLines(r.historyText, "glXCreatePbuffer(display, 0x"), 1) << r.historyText;
    EXPECT_NE(r.historyText.find("{GLX_PBUFFER_WIDTH, 24, GLX_PBUFFER_HEIGHT, 12, None};\n"), std::string::npos)
        << r.historyText;
    EXPECT_EQ(CountLines(r.historyText, "glXQueryDrawable(display, 0x"), 2) << r.historyText;
    EXPECT_EQ(CountLines(r.historyText, "glClear(GL_COLOR_BUFFER_BIT);"), 2) << r.historyText;
    EXPECT_EQ(CountLines(r.historyText, "glReadPixels("), 1) << r.historyText;
    EXPECT_EQ(Count(r, "glXDestroyPbuffer"), 1) << r.countsText;
}

#ifdef HAVE_GLUT_APP
// freeglut binds its context with glXMakeContextCurrent: the GL calls that
// follow are made in a known context.
TEST_F(LookupE2E, FreeglutProgram)
{
    BatchRun r({App("glut_frames")});
    ExpectDebugged(r, 3);
    EXPECT_EQ(CountLines(r.historyText, "glXCreateNewContext(display, 0x"), 1) << r.historyText;
    EXPECT_NE(r.historyText.find(", GLX_RGBA_TYPE, NULL, 1);\n"), std::string::npos) << r.historyText;
    EXPECT_EQ(Count(r, "glXCreateNewContext"), 1) << r.countsText;
    EXPECT_GE(Count(r, "glXMakeContextCurrent"), 1) << r.countsText;
    EXPECT_EQ(Count(r, "glXMakeContextCurrent"), CountLines(r.historyText, "glXMakeContextCurrent(")) << r.historyText;
    EXPECT_EQ(CountLines(r.historyText, "glXSwapBuffers("), 3) << r.historyText;
    EXPECT_EQ(CountLines(r.historyText, "glVertex2f("), 9) << r.historyText;
    EXPECT_EQ(CountLines(r.logText, "20 OGLD_MSG_CONTEXT"), 1) << "context registered: " << r.logText;
    EXPECT_GE(CountLines(r.logText, "18 OGLD_MSG_MAKE_CURRENT"), 1) << r.logText;
}
#endif

// Debian's GL information programs write the same report under the debugger
// as alone, with and without the state queries, and end the same way;
// skipped where they are not installed.
TEST_F(LookupE2E, InfoProgramsReportAsAlone)
{
    int ran = 0;
    for (const char *program : {"/usr/bin/glxinfo", "/usr/bin/glewinfo", "/usr/bin/visualinfo"}) {
        if (access(program, X_OK) != 0)
            continue;
        SCOPED_TRACE(program);
        ++ran;
        RunDir dir;
        Running alone(dir, {program});
        int aloneStatus = alone.Wait(60);
        std::string aloneOut = alone.Out();
        EXPECT_FALSE(aloneOut.empty());
        for (bool queries : {false, true}) {
            SCOPED_TRACE(queries ? "--query-state" : "history only");
            std::vector<std::string> argv = {program};
            if (queries)
                argv.insert(argv.begin(), "--query-state");
            BatchRun r(argv);
            EXPECT_EQ(ExitCode(r.status), ExitCode(aloneStatus)) << r.err;
            EXPECT_EQ(r.out, aloneOut);
            EXPECT_EQ(r.logText.find("Invalid context"), std::string::npos) << r.logText;
            EXPECT_NE(r.historyText.find("glGetString("), std::string::npos) << r.historyText;
            // glxinfo asks every visual for its GLX 1.3 attributes: legal
            // queries, neither warned about nor halted on.
            EXPECT_EQ((r.err + r.logText).find("glXGetConfig\"."), std::string::npos) << r.err;
        }
    }
    if (ran == 0)
        GTEST_SKIP() << "none of glxinfo, glewinfo and visualinfo is installed";
}
