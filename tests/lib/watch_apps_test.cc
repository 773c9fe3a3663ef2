// The watchers seen from the user interface: small programs run under the
// preloaded library, and the display-list, state and hint messages and the
// hints in the history are checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app_run.h"

namespace {

// The log lines of one message code, in order.
std::vector<std::string> Lines(const AppRun &run, int code)
{
    std::vector<std::string> lines;
    std::string prefix = std::to_string(code) + " ";
    for (const std::string &line : run.log) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
    }
    return lines;
}

// The display-list messages (5 to 9), in order.
std::vector<std::string> ListLines(const AppRun &run)
{
    std::vector<std::string> lines;
    for (const std::string &line : run.log) {
        int code = std::atoi(line.c_str());
        if (code >= 5 && code <= 9 && line.find("OGLD_MSG_DL_") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

size_t Occurrences(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

constexpr char kAlpha[] = "- Alpha planes have been requested for the current visual but have not been used.\n";

}  // namespace

// With "Save Display Lists" on: every compiled call is sent with its list,
// glNewList and glEndList are not among them, deleting a range skips the
// list being compiled, and an empty range sends nothing.
TEST(WatchApps, DisplayListMessages)
{
    AppRun run = RunApp("-t 17=0", "run", "display_lists");
    std::vector<std::string> expected = {
        "9 OGLD_MSG_DL_NEW 5",
        "8 OGLD_MSG_DL_ADD 5 glColor3f(1.0000f, 0.0000f, 0.0000f);",
        "7 OGLD_MSG_DL_END 5",
        "9 OGLD_MSG_DL_NEW 7",
        "8 OGLD_MSG_DL_ADD 7 glColor3f(0.0000f, 1.0000f, 0.0000f);",
        "7 OGLD_MSG_DL_END 7",
        "9 OGLD_MSG_DL_NEW 3",
        "8 OGLD_MSG_DL_ADD 3 glColor3f(0.0000f, 0.0000f, 1.0000f);",
        "8 OGLD_MSG_DL_ADD 3 glRotatef(45.0000f, 0.0000f, 0.0000f, 1.0000f);",
        "7 OGLD_MSG_DL_END 3",
        "5 OGLD_MSG_DL_CALL 3",
        "9 OGLD_MSG_DL_NEW 6",
        "6 OGLD_MSG_DL_DELETE 5",
        "6 OGLD_MSG_DL_DELETE 7",
        "8 OGLD_MSG_DL_ADD 6 glDeleteLists(5, 3);",
        "7 OGLD_MSG_DL_END 6",
    };
    EXPECT_EQ(ListLines(run), expected);
    EXPECT_EQ(run.log.back(), "exit 0");

    // Saving off (the default): the lists are still announced, their calls not.
    AppRun quiet = RunApp("", "run", "display_lists");
    EXPECT_TRUE(Lines(quiet, 8).empty());
    EXPECT_EQ(Lines(quiet, 9).size(), 4u);
    EXPECT_EQ(Lines(quiet, 7).size(), 4u);
}

// The hints of the performance program, each after its call in the
// history and sent with message 2.
TEST(WatchApps, HintsReachHistoryAndInterface)
{
    AppRun run = RunApp("-t 18=0", "run", "perform_hints");
    const std::string &h = run.history;
    EXPECT_NE(h.find("glClear(GL_COLOR_BUFFER_BIT);\n- Do not enable GL_DITHER for glClear.\n"), std::string::npos)
        << h;
    size_t firstSwap = h.find("glXSwapBuffers(");
    ASSERT_NE(firstSwap, std::string::npos);
    size_t hints = h.find('\n', firstSwap) + 1;
    std::string frameHints = std::string(kAlpha) + "- Use one glClear per frame if possible.\n";
    EXPECT_EQ(h.compare(hints, frameHints.size(), frameHints), 0) << h.substr(firstSwap, 300);
    EXPECT_EQ(Occurrences(h, kAlpha), 3u);
    EXPECT_EQ(Occurrences(h, "- Use one glClear per frame if possible.\n"), 1u);
    EXPECT_EQ(Occurrences(h, "- Do not enable GL_DITHER for glClear.\n"), 2u);
    EXPECT_NE(h.find("- Use glLoadIdentity to initialize a matrix rather than loading the identity matrix with "
                     "glLoadMatrix.\n"),
              std::string::npos);
    EXPECT_NE(h.find("- Use glScale instead of calling glLoadMatrix with your own scaling matrix.\n"),
              std::string::npos);
    EXPECT_NE(h.find("glEnd();\n- Use glBegin(GL_TRIANGLES) instead of glBegin(GL_POLYGON) followed by 3 vertices.\n"),
              std::string::npos);
    EXPECT_NE(h.find("glEnd();\n- Use glBegin(GL_QUADS) instead of glBegin(GL_POLYGON) followed by 4 vertices.\n"),
              std::string::npos);
    EXPECT_EQ(Occurrences(h, "glEnd();\n- "), 2u);
    EXPECT_NE(h.find("- Use GL_UNSIGNED_BYTE type for best glDrawPixel operation.\n"
                     "- Do not enable GL_DEPTH_TEST for best glDrawPixel operation.\n"
                     "- Do not use small blocks of pixel data for best glDrawPixel operation.\n"),
              std::string::npos);
    EXPECT_NE(h.find("- No color sizes have been specified in glXChooseVisual. A visual with the shallowest color "
                     "depth will be returned.\n"),
              std::string::npos);
    EXPECT_EQ(Lines(run, 2).size(), 11u);
    EXPECT_EQ(run.log.back(), "exit 0");

    // Analysis off: not a word of advice.
    AppRun quiet = RunApp("", "run", "perform_hints");
    EXPECT_EQ(quiet.history.find("\n- "), std::string::npos) << quiet.history;
    EXPECT_TRUE(Lines(quiet, 2).empty());
}

// With "Query GL State" on and the state window shown, each GL call outside
// glBegin/glEnd is followed by one state message; GLX calls and the calls
// inside a primitive are not.  With the window hidden nothing is sent.
TEST(WatchApps, StateMessagesFollowGlCalls)
{
    std::string steps;
    for (int i = 0; i < 80; ++i)
        steps += "step ";
    AppRun run = RunApp("-t 19=0 -t 9=1", steps, "perform_hints");
    std::string call;
    int states = 0;
    for (const std::string &line : run.log) {
        if (line.compare(0, 16, "1 OGLD_MSG_CALL ") == 0) {
            call = line.substr(16);
        } else if (line.compare(0, 3, "16 ") == 0) {
            ++states;
            EXPECT_NE(call.compare(0, 3, "glX"), 0) << "state message after " << call;
            EXPECT_NE(call.compare(0, 8, "glVertex"), 0) << "state message after " << call;
            EXPECT_NE(call.compare(0, 7, "glBegin"), 0) << "state message after " << call;
        }
    }
    // glClear x3, glDisable, glLoadMatrixf, glLoadMatrixd, 3 x glEnd,
    // glEnable, glDrawPixels, glFlush.
    EXPECT_EQ(states, 12);
    EXPECT_EQ(run.log.back(), "exit 0");

    AppRun hidden = RunApp("-t 19=0", "run", "perform_hints");
    EXPECT_TRUE(Lines(hidden, 16).empty());
}

// Vertex arrays under a trace: the pointer and interleaved calls are
// comments, the drawing lines start at element 0 while the history keeps
// the application's arguments, and a name that is no client array is
// reported only while tracing.
TEST(WatchApps, VertexArraysInTheTrace)
{
    AppRun run = RunTraced("", "run", "vertex_arrays");
    const std::string &t = run.trace;
    EXPECT_EQ(run.log.back(), "exit 0");
    const char *lines[] = {
        "/* glVertexPointer(3, GL_FLOAT, 0, *pointer); */\n",
        "glEnableClientState(GL_VERTEX_ARRAY);\n",
        "glDrawArrays(GL_TRIANGLES, 0, 3 );\n",
        "/* glArrayElement(7) */\n",
        "/* glInterleavedArrays(GL_N3F_V3F, 24, *pointer); */\n",
        "glDrawArrays(GL_POINTS, 0, 2 );\n",
        "glGetPointerv(GL_VERTEX_ARRAY_POINTER, (void**)UINT_buf);\n",
    };
    for (const char *line : lines)
        EXPECT_NE(t.find(line), std::string::npos) << "missing: " << line << t;
    EXPECT_NE(t.find("glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_BYTE, "), std::string::npos) << t;
    // The block written right before each drawing line: what it stores
    // first and last, and the pointer call on it.
    auto before = [&](const std::string &draw) {
        size_t end = t.find(draw);
        size_t start = end == std::string::npos ? end : t.rfind("{\n", end);
        return start == std::string::npos ? std::string() : t.substr(start, end - start);
    };
    std::string drawArrays = before("glDrawArrays(GL_TRIANGLES, 0, 3 );");
    EXPECT_NE(drawArrays.find("buf2[9]"), std::string::npos) << drawArrays;
    EXPECT_NE(drawArrays.find("= 18.0f;"), std::string::npos) << drawArrays;
    EXPECT_NE(drawArrays.find("= 26.0f;\n    glVertexPointer(3, GL_FLOAT, 0, buf2);\n}\n"), std::string::npos)
        << drawArrays;
    // glArrayElement(7) between glBegin and glEnd: vertex 7 as glVertex3fv.
    std::string element = before("/* glArrayElement(7) */");
    EXPECT_NE(element.find("= 21.0f; *buf3Ptr++ = 22.0f; *buf3Ptr++ = 23.0f;\n    glVertex3fv((const GLfloat *) buf3);"),
              std::string::npos)
        << element;
    std::string elements = before("UBYTE_buf[0] = 0x00;");
    EXPECT_NE(elements.find("buf4[18]"), std::string::npos) << elements;
    std::string interleaved = before("glDrawArrays(GL_POINTS, 0, 2 );");
    EXPECT_NE(interleaved.find("= 106.0f;"), std::string::npos) << interleaved;
    EXPECT_NE(interleaved.find("glNormalPointer(GL_FLOAT, 0, buf7);"), std::string::npos) << interleaved;
    EXPECT_NE(t.find("= 109.0f;"), std::string::npos);
    EXPECT_EQ(t.find("glVertexPointer(3, GL_FLOAT, 0, vertices"), std::string::npos);
    EXPECT_NE(run.history.find("glDrawArrays(GL_TRIANGLES, 6, 3 );\n"), std::string::npos) << run.history;
    EXPECT_NE(run.history.find("glArrayElement(7);\n"), std::string::npos);
    EXPECT_NE(run.history.find("glDrawArrays(GL_POINTS, 1, 2 );\n"), std::string::npos);
    // Said on the standard error, never in the program's own output.
    EXPECT_FALSE(run.Has("Invalid Client State Enable Attribute"));
    // GL_LIGHTING is no client state: an application error of the call.
    int error = run.Find("13 OGLD_MSG_STATUS Halted (Unrecognized enum)");
    ASSERT_GE(error, 0);
    EXPECT_EQ(run.log[error + 1], "1 OGLD_MSG_CALL glEnableClientState(0x0B50);");

    AppRun untraced = RunApp("", "run", "vertex_arrays");
    EXPECT_FALSE(untraced.Has("Invalid Client State Enable Attribute"));
    EXPECT_EQ(untraced.log.back(), "exit 0");
}
