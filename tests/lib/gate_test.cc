// The gate, seen from the user interface's side: small programs run under
// the preloaded library, driven by a scripted user interface, and what the
// library reported and wrote is checked.
#include <gtest/gtest.h>

#include <sys/sem.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app_run.h"

// The first call halts before anything is performed; a step performs one
// call and halts at the next; the last calls run.
TEST(Gate, StartUpHaltAndStep)
{
    AppRun run = RunApp("", "step", "clear_color");
    ASSERT_GE(run.log.size(), 4u);
    EXPECT_EQ(run.log[1], "13 OGLD_MSG_STATUS Halted (start-up)");
    EXPECT_EQ(run.log[2], "1 OGLD_MSG_CALL glXChooseVisual(display, 0, buf1);");
    // Nothing was counted before the step.
    EXPECT_EQ(run.Find("4 "), run.Find("13 OGLD_MSG_STATUS Halted", 3) + 1);
    int second = run.Find("1 OGLD_MSG_CALL", 3);
    ASSERT_GT(second, 0);
    EXPECT_EQ(run.log[second], "1 OGLD_MSG_CALL glXCreateContext(display, vi, 0, 1);");
    EXPECT_TRUE(run.Has("calls 8"));
    EXPECT_EQ(run.log.back(), "exit 0");
}

// A skipped call is not performed, not counted and not in the history.
TEST(Gate, SkipLeavesCallUndone)
{
    AppRun run = RunApp("", "step step step skip", "clear_color");
    EXPECT_TRUE(run.Has("calls 7"));
    EXPECT_EQ(run.history.find("glClearColor"), std::string::npos);
    EXPECT_NE(run.history.find("glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);"), std::string::npos);
}

// A call marked for breaking halts while running, with its name.
TEST(Gate, BreakOnMarkedCall)
{
    AppRun run = RunApp("-t 13=1 -b glClear", "run", "clear_color");
    int status = run.Find("13 OGLD_MSG_STATUS Halted (Break on glClear)");
    ASSERT_GE(status, 0);
    EXPECT_EQ(run.log[status + 1], "1 OGLD_MSG_CALL glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);");
    EXPECT_EQ(run.log.back(), "exit 0");
}

// A GL call before any context is current is an application error; so is
// an enumerant the call does not accept, which prints in hexadecimal.
TEST(Gate, ApplicationErrors)
{
    AppRun run = RunApp("", "run run run", "gl_before_context");
    int invalid = run.Find("13 OGLD_MSG_STATUS Halted (Invalid context)");
    ASSERT_GE(invalid, 0);
    EXPECT_EQ(run.log[invalid + 1], "1 OGLD_MSG_CALL glClearColor(1.0000f, 0.0000f, 0.0000f, 1.0000f);");
    int unknown = run.Find("13 OGLD_MSG_STATUS Halted (Unrecognized enum)");
    ASSERT_GE(unknown, 0);
    EXPECT_EQ(run.log[unknown + 1], "1 OGLD_MSG_CALL glBegin(0x1234);");

    // Not breaking on them, the errors stay recorded in the history.
    AppRun quiet = RunApp("-t 12=0", "run", "gl_before_context");
    EXPECT_NE(quiet.history.find("glClearColor(1.0000f, 0.0000f, 0.0000f, 1.0000f);\n- ERROR: Invalid context\n"),
              std::string::npos)
        << quiet.history;
    EXPECT_NE(quiet.history.find("glBegin(0x1234);\n- ERROR: Unrecognized enum\n"), std::string::npos);
    EXPECT_FALSE(quiet.Has("13 OGLD_MSG_STATUS Halted (Invalid context)"));
}

// The GL error of a glBegin inside glBegin is found after the glEnd, never
// between the pair (where asking would itself be an error).
TEST(Gate, GlErrorAfterEnd)
{
    AppRun run = RunApp("-t 15=1", "run", "begin_twice");
    int error = run.Find("13 OGLD_MSG_STATUS Halted (GL error = GL_INVALID_OPERATION)");
    ASSERT_GE(error, 0) << "no GL error reported";
    EXPECT_EQ(run.log[error + 1], "1 OGLD_MSG_CALL glEnd();");
    EXPECT_EQ(run.Find("13 OGLD_MSG_STATUS Halted (GL error", error + 1), -1);
}

// The attributes of the visual extensions are no error in a visual request:
// their values are read as values, by name where they are names.  An
// attribute GLX does not know halts the program.
TEST(Gate, VisualRequestAttributes)
{
    AppRun run = RunApp("", "run", "visual_requests");
    EXPECT_NE(run.history.find("int buf1[] = {\n"
                               "    GLX_RGBA, GLX_VISUAL_CAVEAT_EXT, GLX_NONE_EXT, GLX_TRANSPARENT_TYPE_EXT, GLX_NONE_EXT,\n"
                               "    GLX_TRANSPARENT_INDEX_VALUE_EXT, 0, GLX_RED_SIZE, 1, None\n"
                               "};\n"
                               "glXChooseVisual(display, 0, buf1);\n"
                               "int buf2[]"),
              std::string::npos)
        << run.history;
    int bad = run.Find("13 OGLD_MSG_STATUS Halted (Bad enum)");
    ASSERT_GE(bad, 0);
    EXPECT_EQ(run.Find("13 OGLD_MSG_STATUS Halted (Bad enum)", bad + 1), -1);
    EXPECT_EQ(run.log[bad + 1], "1 OGLD_MSG_CALL glXChooseVisual(display, 0, buf2);");
    EXPECT_NE(run.history.find("int buf2[] = {GLX_RGBA, 999, None};\nglXChooseVisual(display, 0, buf2);\n"),
              std::string::npos);
    EXPECT_EQ(run.log.back(), "exit 0");
}

// The exact texts of scalar arguments.
TEST(Gate, ScalarCallTexts)
{
    AppRun run = RunApp("", "run", "scalar_calls");
    const char *expected[] = {
        "int buf1[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 16, None};\nglXChooseVisual(display, 0, buf1);\n",
        "glClearColor(0.5000f, 0.2500f, 0.0000f, 1.0000f);\n",
        "glColor3ub(0xFF, 0x00, 0x10);\n",
        "glColor4b(0xFFFFFFFF, 0x7F, 0x00, 0xFFFFFF80);\n",
        "glNormal3b(0x01, 0xFFFFFFFE, 0x03);\n",
        "glIndexub(200);\n",
        "glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);\n",
        "glClear(GL_ACCUM_BUFFER_BIT|GL_STENCIL_BUFFER_BIT);\n",
        "glClear(0);\n",
        "glPushAttrib(GL_ALL_ATTRIB_BITS);\n",
        "glPushAttrib(GL_CURRENT_BIT|GL_LIGHTING_BIT|GL_VIEWPORT_BIT);\n",
        "glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);\n",
        "glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);\n",
        "glPolygonOffset(1.5000f, -2.0000f);\n",
        "glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);\n",
        "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);\n",
        "glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_PRIORITY, 0.5000f);\n",
        "glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);\n",
        "glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);\n",
        "glFogi(GL_FOG_MODE, GL_EXP2);\n",
        "glFogf(GL_FOG_DENSITY, 0.7500f);\n",
        "glEnable(GL_DEPTH_TEST);\n",
        "glDepthMask(GL_FALSE);\n",
        "glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);\n",
        "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);\n",
        "glStencilOp(GL_KEEP, GL_INCR, GL_ZERO);\n",
        "glViewport(0, 0, 64, 48);\n",
        "glRotated(90.0000f, 0.0000f, 0.0000f, 1.0000f);\n",
        "glBegin(GL_TRIANGLES);\nglVertex3i(1, 2, 3);\nglEnd();\n",
        "glXMakeCurrent(display, None, NULL);\n",
    };
    for (const char *text : expected)
        EXPECT_NE(run.history.find(text), std::string::npos) << "missing: " << text;
    std::regex makeCurrent("glXMakeCurrent\\(display, 0x[0-9a-f]+, 0x[0-9a-f]+\\);\n");
    EXPECT_TRUE(std::regex_search(run.history, makeCurrent));
    std::regex swap("glXSwapBuffers\\(display, 0x[0-9a-f]+ \\);\n");
    EXPECT_TRUE(std::regex_search(run.history, swap));
    EXPECT_EQ(run.log.back(), "exit 0");
}

// torus_check draws through the fast path: its vertices still come through
// the gate, so they are in the history, and it ends normally.
TEST(Gate, FastPathCallsReachTheGate)
{
    AppRun run = RunApp("", "run", std::string(BIN_DIR) + "/torus_check");
    EXPECT_EQ(run.log.back(), "exit 0");
    size_t vertices = 0;
    for (size_t at = run.history.find("glVertex3f("); at != std::string::npos;
         at = run.history.find("glVertex3f(", at + 1))
        ++vertices;
    EXPECT_EQ(vertices, 120u * 97 * 2 + 144 * 13 * 2 + 97 * 2);
    EXPECT_NE(run.history.find("glColor3ubv("), std::string::npos);
}

// A user interface that vanishes while the application is halted: the
// library stops debugging, says so once, and the application runs to its end.
TEST(Gate, UserInterfaceGoneLetsApplicationFinish)
{
    AppRun run = RunApp("", "step die", "run_to_end");
    // The log ends with the application's own last word, after the
    // debugger died; the library removed the IPC objects it left.
    EXPECT_EQ(run.log.back(), "finished");
    int key = 0;
    ASSERT_EQ(std::sscanf(run.log[0].c_str(), "key %d", &key), 1);
    EXPECT_LT(shmget(key, 0, 0), 0) << "segment left behind";
    EXPECT_LT(semget(key, 0, 0), 0) << "semaphores left behind";
}

// Library-first start: the command named by VEND_SPECIFIC_UI is checked
// before anything is created, and one that never attaches is given up.
TEST(Gate, LibraryFirstStartFailures)
{
    std::string app = std::string(BIN_DIR) + "/test_app_clear_color";
    std::string preload = std::string("env -u KORU_Vorkel_CONTEXT_KEY LD_PRELOAD=") + LIBRARY + " ";
    std::string out;
    auto run = [&](const std::string &env) {
        out.clear();
        FILE *p = popen((preload + env + " " + app + " 2>&1; echo status=$?").c_str(), "r");
        char line[1024];
        while (p && std::fgets(line, sizeof line, p))
            out += line;
        if (p)
            pclose(p);
    };
    run("VEND_SPECIFIC_UI=no_such_debugger_ui");
    EXPECT_NE(out.find("KORU_Vorkel: Invalid interface code supplied viaVEND_SPECIFIC_UI."), std::string::npos)
        << out;
    EXPECT_NE(out.find("status=1"), std::string::npos);
    run("");
    EXPECT_NE(out.find("User interface environment variable not set."), std::string::npos) << out;
    // A command that starts but never attaches.
    run("VEND_SPECIFIC_UI='sleep 32'");
    EXPECT_NE(out.find("User interface start-up failed"), std::string::npos) << out;
    EXPECT_NE(out.find("status=1"), std::string::npos);
}

// Every generated wrapper, called once with sample arguments, writes the
// call text its table declares.
TEST(Gate, EveryEntryPointsCallText)
{
    AppRun run = RunApp("-t 12=0", "run", "all_calls");
    ASSERT_EQ(run.log.back(), "exit 0");
    // The history's GL call lines, with the lines that long calls were
    // broken into joined again (the break dropped the blank after a comma).
    std::vector<std::string> calls;
    std::istringstream lines(run.history);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() < 3 || line.compare(0, 2, "gl") != 0 || line.compare(0, 3, "glX") == 0)
            continue;
        std::string more;
        while (line.back() != ';' && std::getline(lines, more))
            line += " " + more;
        calls.push_back(line);
    }
    std::ifstream expectedFile(EXPECTED_CALLS);
    std::vector<std::string> expected;
    while (std::getline(expectedFile, line))
        expected.push_back(line);
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_TRUE(std::regex_match(calls[i], std::regex(expected[i]))) << calls[i] << "\n  vs " << expected[i];
}

// Once attached, the library takes out of the environment what the debugger
// put in, so that the program's own children start without it.
TEST(Gate, ChildrenDoNotInheritTheDebugger)
{
    AppRun run = RunApp("", "run", "child_env");
    EXPECT_TRUE(run.Has("key=(unset) preload=(unset)"));
}

// A full disk stops the application with its own message; a file that
// cannot be opened halts it with the bad-file status.
TEST(Gate, HistoryAndTraceFailures)
{
    AppRun full = RunApp("", "run", "clear_color");   // a working history first
    EXPECT_NE(full.history.find("glClearColor"), std::string::npos);

    std::string bin = BIN_DIR;
    auto run = [&](const std::string &options, const std::string &history) {
        std::string command = "timeout 120 " + bin + "/mini_ui " + options + " " + LIBRARY + " " + history + " 'run run run' " + bin +
                              "/test_app_clear_color";
        std::string out;
        FILE *p = popen(command.c_str(), "r");
        char line[1024];
        while (p && std::fgets(line, sizeof line, p))
            out += line;
        if (p)
            pclose(p);
        return out;
    };
    std::string out = run("", "/dev/full");
    EXPECT_NE(out.find("26 OGLD_MSG_HISTORY_END Halted (No Space left on device)"), std::string::npos) << out;
    out = run("", "/nonexistent-dir/h.calls");
    EXPECT_NE(out.find("13 OGLD_MSG_STATUS Halted (Bad history file)"), std::string::npos) << out;
    out = run("-T /dev/full", "''");
    EXPECT_NE(out.find("25 OGLD_MSG_TRACE_END Halted (No Space left on device)"), std::string::npos) << out;
    out = run("-T /nonexistent-dir/t.trace", "''");
    EXPECT_NE(out.find("13 OGLD_MSG_STATUS Halted (Bad trace file)"), std::string::npos) << out;
}

// The trace body: GLX calls become the replay program's own helpers or
// comments, GL calls plain statements.
TEST(Gate, TraceBody)
{
    AppRun run = RunTraced("", "run", "clear_color");
    const std::string &trace = run.trace;
    std::regex expected(
        "#define ATTRIBUTE_LIST GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 16, None\n"
        "/\\* glXChooseVisual\\(display, 0, attribList\\); \\*/\n"
        "CreateContext\\( (0x[0-9a-f]+) \\); /\\* replaces  glXCreateContext\\(display, vi,\n0, 1\\) \\*/\n"
        "MakeCurrent\\(0x[0-9a-f]+, \\1\\); /\\* replaces glXMakeCurrent \\*/\n"
        "glClearColor\\(0.5f, 0.25f, 0.0f, 1.0f\\);\n"
        "glClear\\(GL_COLOR_BUFFER_BIT\\|GL_DEPTH_BUFFER_BIT\\);\n"
        "glXSwapBuffers\\(display, GetDrawable\\(0x[0-9a-f]+\\) \\);\n"
        "MakeCurrent\\(None, NULL\\); /\\* replaces glXMakeCurrent \\*/\n"
        "/\\* glXDestroyContext\\(display, \\1\\); \\*/\n");
    EXPECT_TRUE(std::regex_match(trace, expected)) << trace;
}

// A trace switched on while a call is halted still gets that call's
// numbers in their exact form, not the history's four decimals.
TEST(Gate, TraceSwitchedOnAtAHaltKeepsExactNumbers)
{
    AppRun run = RunTraced("-t 21=0 -t 13=1 -b glClearColor", "run trace run", "clear_color");
    EXPECT_EQ(run.log.back(), "exit 0");
    EXPECT_NE(run.trace.find("glClearColor(0.5f, 0.25f, 0.0f, 1.0f);\n"), std::string::npos) << run.trace;
    EXPECT_EQ(run.trace.find("0.5000f"), std::string::npos) << run.trace;
    EXPECT_NE(run.trace.find("glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);\n"), std::string::npos) << run.trace;
}

// The hand-written vertex-array wrappers write their own call texts.
TEST(Gate, ArrayCallTexts)
{
    AppRun run = RunApp("", "run", "array_calls");
    EXPECT_EQ(run.log.back(), "exit 0");
    const char *expected =
        "glVertexPointer(3, GL_FLOAT, 0, *pointer);\n"
        "glNormalPointer(GL_FLOAT, 0, *pointer);\n"
        "glColorPointer(4, GL_UNSIGNED_BYTE, 0, *pointer);\n"
        "glIndexPointer(GL_INT, 0, *pointer);\n"
        "glTexCoordPointer(2, GL_FLOAT, 12, *pointer);\n"
        "glEdgeFlagPointer(0, *pointer);\n"
        "glEnableClientState(GL_VERTEX_ARRAY);\n"
        "glBegin(GL_POINTS);\n"
        "glArrayElement(2);\n"
        "glEnd();\n"
        "glDrawArrays(GL_TRIANGLES, 1, 3 );\n"
        "GLuint buf2[3] = {0, 2, 1};\n"
        "glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, buf2);\n"
        "glGetPointerv(GL_VERTEX_ARRAY_POINTER, (void**)UINT_buf);\n"
        "glDisableClientState(GL_VERTEX_ARRAY);\n"
        "glInterleavedArrays(GL_V3F, 0, *pointer);\n";
    EXPECT_NE(run.history.find(expected), std::string::npos) << run.history;
}
