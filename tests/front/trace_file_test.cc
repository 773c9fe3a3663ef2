// The registry and the trace file writer without a display: attribute
// lists, the released label, the header file's tables and that the header
// compiles both ways, the template's include line, "stdout"; and a whole
// program of the templates with the marks and timer blocks, run on the
// test display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <GL/glx.h>

#include "ogld_registry.h"
#include "ogld_setup_hints.h"
#include "ogld_trace.h"
#include "lock_holder.h"

namespace {

std::string ReadAll(const std::string &name)
{
    std::ifstream in(name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string &name, const std::string &text)
{
    std::ofstream(name) << text;
}

struct TraceFile : ::testing::Test {
    std::string dir;
    void SetUp() override
    {
        char pattern[] = "/tmp/vorkel-trace-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        setenv("KORU_Vorkel_TRACE_HEADER", (dir + "/head.c").c_str(), 1);
        setenv("KORU_Vorkel_TRACE_TRAILER", (dir + "/tail.c").c_str(), 1);
        setenv("KORU_Vorkel_INCLUDE", CODE_DIR "/VorkelInclude.h", 1);
        ogldInfoInit();
    }
    void TearDown() override
    {
        std::string command = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        ogldInfoClean();
        ogldTraceTreesClean();
    }
};

ResourceRecord Record(int64_t w0, int64_t w1)
{
    ResourceRecord r{};
    r.word[0] = w0;
    r.word[1] = w1;
    return r;
}

// A context as the library registers it: visual 0x21, double-buffered RGBA.
ResourceRecord Context(int64_t handle, int64_t share)
{
    ResourceRecord r = Record(handle, 0x7000);
    r.word[22] = 0x21;
    r.word[24] = OGLD_NOT_ASKED;
    r.word[25] = share;
    r.word[29 + 6] = 1;   // GLX_RGBA
    r.word[29 + 7] = 1;   // GLX_DOUBLEBUFFER
    r.word[29 + 2] = r.word[29 + 3] = r.word[29 + 4] = 8;
    r.word[29 + 9] = 24;
    return r;
}

// A window as the registry stores it, without asking the X server.
void AddWindow(int64_t xid, int64_t visual, int width, int height)
{
    OgldWinRecord w{};
    w.word[1] = xid;
    w.word[22] = visual;
    w.word[31] = 24;
    w.word[38] = 3;
    w.word[39] = 4;
    w.word[40] = 13;
    w.word[41] = 14;
    w.word[42] = width;
    w.word[43] = height;
    OGLDregistry.windows.push_back(w);
}

TEST(Registry, AnAttributeListAskedTwiceIsOneRecord)
{
    ogldInfoInit();
    ogldInfoChooseVisual(0x21, "GLX_RGBA, GLX_DOUBLEBUFFER, None");
    ogldInfoChooseVisual(0x21, "GLX_RGBA, GLX_DOUBLEBUFFER, None");
    ogldInfoChooseVisual(0x22, "GLX_RGBA, None");
    ASSERT_EQ(OGLDregistry.attributes.size(), 2u);
    EXPECT_EQ(OGLDregistry.attributes[1].index, 2);
    ogldInfoUseXFont(0x400001, "fixed");
    ogldInfoUseXFont(0x400001, "fixed");
    EXPECT_EQ(OGLDregistry.fonts.size(), 1u);
}

TEST(Registry, ReleasingTheContextClearsEveryMark)
{
    ogldInfoInit();
    ogldInfoAddContext(Context(0x55aa00001000, 0));
    AddWindow(0x200003, 0x21, 300, 200);
    EXPECT_TRUE(ogldInfoMakeCurrent(Record(0x55aa00001000, 0x200003)));
    EXPECT_EQ(OGLDregistry.contexts[0].word[23], 1);
    EXPECT_EQ(OGLDregistry.current.kind, 1);
    EXPECT_STREQ(OGLDregistry.label, " Current Context : 0x55aa00001000\n Current Drawable: 0x200003      Window");
    EXPECT_TRUE(ogldInfoMakeCurrent(Record(0, 0)));
    EXPECT_EQ(OGLDregistry.contexts[0].word[23], 0);
    EXPECT_EQ(OGLDregistry.current.released, 1);
    EXPECT_STREQ(OGLDregistry.label, " Current Context : none, context released\n Current Drawable: none");
    // An unknown drawable is refused, not taken for a window.
    EXPECT_FALSE(ogldInfoMakeCurrent(Record(0x55aa00001000, 0x999)));
}

TEST_F(TraceFile, TheHeadMarkLineBecomesTheIncludeLine)
{
    WriteAll(dir + "/head.c", "first\n  /* <<Insert Application Header Here>> */ trailing\nlast\n");
    WriteAll(dir + "/tail.c", "}\n");
    std::string trace = dir + "/t.trace";
    ASSERT_TRUE(ogldTraceWriteHead(trace.c_str(), 0));
    ASSERT_TRUE(ogldTraceWriteTail(trace.c_str(), 1234));
    EXPECT_EQ(ReadAll(trace), "first\n#include \"" + trace +
                                  ".h\"  /* Trace File Header, Do not modify this line */\nlast\n"
                                  "\n/* START TRACE at call count: 0 */\n\n"
                                  "\n/* END TRACE at call count: 1,234 */\n\n}\n");
}

TEST_F(TraceFile, AMissingTemplateFailsWithoutWriting)
{
    std::string trace = dir + "/t.trace";
    EXPECT_FALSE(ogldTraceWriteHead(trace.c_str(), 0));
}

TEST_F(TraceFile, TheHeaderHoldsEveryResourceAndCompilesBothWays)
{
    ogldInfoChooseVisual(0x21, "GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 24, None");
    ogldInfoAddContext(Context(0x55aa00001000, 0));
    ogldInfoAddContext(Context(0x55aa00002000, 0x55aa00001000));
    ResourceRecord other = Context(0x55aa00003000, 0);
    other.word[22] = 0x35;   // a visual nobody asked for: its list is composed
    ogldInfoAddContext(other);
    AddWindow(0x200003, 0x21, 300, 200);
    AddWindow(0x400007, 0x21, 64, 32);
    ogldInfoUseXFont(0x600001, "-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso8859-1");
    ogldInfoUseXFont(0x600002, "DEFAULT_FONT");
    std::string trace = dir + "/t.trace";
    ASSERT_TRUE(ogldTraceWriteHeader(trace.c_str()));
    std::string h = ReadAll(trace + ".h");
    EXPECT_NE(h.find("int list1[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 24, None};\n"), std::string::npos);
    EXPECT_NE(h.find("int list2[] = {GLX_DOUBLEBUFFER, GLX_RGBA, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, "
                     "GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 24, None};\n"),
              std::string::npos)
        << h;
    EXPECT_NE(h.find("  { 0x200003,     GL_WINDOW,         0,  list1, MAP,   13,   14,    3,    4,  300,  200, 24, "
                     "NULL, False, NULL },\n"),
              std::string::npos)
        << h;
    EXPECT_NE(h.find("  { 0x55aa00002000, 0x55aa00001000,    True,  list1, NULL },\n"), std::string::npos) << h;
    EXPECT_NE(h.find("  { 0x55aa00003000,          0,    True,  list2, NULL },\n"), std::string::npos) << h;
    EXPECT_NE(h.find("  { 0x600002, DEFAULT_FONT },\n"), std::string::npos);
    EXPECT_NE(h.find("extern int list2[];\nextern DrawableRecord drw[];\n"), std::string::npos);
    // Each window is written once, even when the header is written again.
    EXPECT_EQ(OGLDregistry.windows[0].word[37], 1);

    for (const char *main : {"#define __MAIN__\n", ""}) {
        std::string source = dir + "/use.c";
        WriteAll(source, std::string(main) + "#include \"t.trace.h\"\nint use(void) { return drw[0].width + "
                                              "(int)ctx[0].direct + (font[0].name != 0); }\n");
        std::string command = "cc -std=c99 -Wall -Werror -c -o '" + dir + "/use.o' -I'" + dir + "' '" + source + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << (*main ? "with __MAIN__" : "without __MAIN__");
    }
}

// A pbuffer as the library registers it: the GLX pixmap layout, then its
// configuration (windows and pbuffers, single-buffered RGBA 8 8 8 8, depth
// 24, no visual).
ResourceRecord Pbuffer(int64_t id, int width, int height)
{
    ResourceRecord r = Record(0, id);
    r.word[24] = -1;
    r.word[27] = width;
    r.word[28] = height;
    r.word[OGLD_RES_PIX_CONFIG] = OGLD_CONFIG_PBUFFER;
    r.word[OGLD_RES_PIX_CONFIG + 1] = GLX_WINDOW_BIT | GLX_PBUFFER_BIT;
    int64_t *v = &r.word[OGLD_RES_PIX_VALUES];
    v[0] = 1;                         // GLX_USE_GL
    v[1] = 32;                        // GLX_BUFFER_SIZE
    v[2] = v[3] = v[4] = v[5] = 8;    // red, green, blue, alpha
    v[6] = 1;                         // GLX_RGBA
    v[9] = 24;                        // depth
    return r;
}

// Pbuffers are made in the replay on a configuration like their own, of
// their size, and so are pixmaps of glXCreatePixmap; a context made current
// on one is made on that drawable's configuration (the first it was bound
// to), so that the two fit; other contexts and GLX 1.2 pixmaps keep their
// forms.  The header compiles both ways.
TEST_F(TraceFile, APbufferAndItsContextAreMadeOnItsConfiguration)
{
    ogldInfoChooseVisual(0x21, "GLX_RGBA, None");
    ResourceRecord pbufferContext = Context(0x1000, 0);
    pbufferContext.word[22] = 0;   // a configuration without a visual
    ogldInfoAddContext(pbufferContext);
    ogldInfoAddContext(Context(0x2000, 0));
    ogldInfoAddPixmap(Pbuffer(0x500001, 24, 12));
    ogldInfoAddPixmap(Pbuffer(0x500002, 10, 30));
    // Color index, double-buffered, multisampled, pbuffers only.
    ResourceRecord other = Pbuffer(0x500003, 64, 64);
    other.word[OGLD_RES_PIX_CONFIG + 1] = GLX_PBUFFER_BIT;
    other.word[OGLD_RES_PIX_CONFIG + 2] = 1;
    other.word[OGLD_RES_PIX_CONFIG + 3] = 4;
    int64_t *v = &other.word[OGLD_RES_PIX_VALUES];
    v[1] = 8;
    v[2] = v[3] = v[4] = v[5] = v[6] = 0;
    v[7] = 1;
    v[10] = 8;
    ogldInfoAddPixmap(other);
    ResourceRecord pixmap = Record(0, 0x600001);
    pixmap.word[22] = 0x21;
    pixmap.word[27] = 16;
    pixmap.word[28] = 8;
    pixmap.word[29] = 24;
    ogldInfoAddPixmap(pixmap);
    // A pixmap of glXCreatePixmap, on the pbuffers' configuration.
    ResourceRecord configPixmap = Pbuffer(0x600002, 16, 16);
    configPixmap.word[OGLD_RES_PIX_CONFIG] = OGLD_CONFIG_PIXMAP;
    configPixmap.word[29] = 24;
    configPixmap.word[30] = 0x600000;
    ogldInfoAddPixmap(configPixmap);
    ogldInfoAddContext(Context(0x3000, 0));
    EXPECT_FALSE(ogldInfoIsPbuffer(OGLDregistry.pixmaps[3]));
    EXPECT_EQ(ogldInfoConfigKind(OGLDregistry.pixmaps[3]), OGLD_CONFIG_NONE);
    EXPECT_EQ(ogldInfoConfigKind(OGLDregistry.pixmaps[4]), OGLD_CONFIG_PIXMAP);
    EXPECT_TRUE(ogldInfoMakeCurrent(Record(0x3000, 0x600002)));
    EXPECT_TRUE(ogldInfoMakeCurrent(Record(0x1000, 0x500001)));
    EXPECT_STREQ(OGLDregistry.label, " Current Context : 0x1000\n Current Drawable: 0x500001      GLXPixmap");
    EXPECT_TRUE(ogldInfoMakeCurrent(Record(0x1000, 0x500002)));
    EXPECT_TRUE(ogldInfoMakeCurrent(Record(0x2000, 0x600001)));
    EXPECT_EQ(OGLDregistry.contexts[0].word[OGLD_CTX_ON_CONFIG], 0x500001);
    EXPECT_EQ(OGLDregistry.contexts[1].word[OGLD_CTX_ON_CONFIG], 0);

    std::string trace = dir + "/t.trace";
    ASSERT_TRUE(ogldTraceWriteHeader(trace.c_str()));
    std::string h = ReadAll(trace + ".h");
    EXPECT_NE(h.find("int list1[] = {GLX_RGBA, None};\n"
                     "int config1[] = {GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT | GLX_PBUFFER_BIT, GLX_RENDER_TYPE, "
                     "GLX_RGBA_BIT, GLX_DOUBLEBUFFER, False, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, "
                     "GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 24, None};\n"
                     "int config2[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_COLOR_INDEX_BIT, "
                     "GLX_BUFFER_SIZE, 8, GLX_DOUBLEBUFFER, True, GLX_STENCIL_SIZE, 8, GLX_DEPTH_SIZE, 24, "
                     "GLX_SAMPLE_BUFFERS, 1, GLX_SAMPLES, 4, None};\n"
                     "int config3[] = {GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT | GLX_PIXMAP_BIT | GLX_PBUFFER_BIT, "
                     "GLX_X_RENDERABLE, True, GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DOUBLEBUFFER, False, "
                     "GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 24, "
                     "None};\n\n"),
              std::string::npos)
        << h;
    // The context of the pbuffers needs no visual list of its own.
    EXPECT_EQ(h.find("int list2"), std::string::npos) << h;
    EXPECT_NE(h.find("  { 0x500001,       PBUFFER,         0, config1, NO_MAP,    0,    0,    0,    0,   24,   12,  0, "
                     "NULL, False, NULL },\n"
                     "  { 0x500002,       PBUFFER,         0, config1, NO_MAP,    0,    0,    0,    0,   10,   30,  0, "
                     "NULL, False, NULL },\n"
                     "  { 0x500003,       PBUFFER,         0, config2, NO_MAP,    0,    0,    0,    0,   64,   64,  0, "
                     "NULL, False, NULL },\n"
                     "  { 0x600001,        PIXMAP,         0,  list1, MAP,    0,    0,    0,    0,   16,    8, 24, "
                     "NULL, False, NULL },\n"
                     "  { 0x600002, CONFIG_PIXMAP,         0, config3, NO_MAP,    0,    0,    0,    0,   16,   16, 24, "
                     "NULL, False, NULL },\n"
                     "  { NULL }\n"),
              std::string::npos)
        << h;
    EXPECT_NE(h.find("  { 0x1000,          0,    True,   NULL, NULL, config1 },\n"
                     "  { 0x2000,          0,    True,  list1, NULL },\n"
                     "  { 0x3000,          0,    True,   NULL, NULL, config3 },\n"),
              std::string::npos)
        << h;
    EXPECT_NE(h.find("extern int list1[];\nextern int config1[];\nextern int config2[];\nextern int config3[];\n"
                     "extern DrawableRecord drw[];\n"),
              std::string::npos)
        << h;

    for (const char *main : {"#define __MAIN__\n", ""}) {
        std::string source = dir + "/use.c";
        WriteAll(source, std::string(main) + "#include \"t.trace.h\"\nint use(void) { return drw[0].type == PBUFFER "
                                              "&& ctx[0].config == config1 && drw[2].attrib == config2; }\n");
        std::string command = "cc -std=c99 -Wall -Werror -c -o '" + dir + "/use.o' -I'" + dir + "' '" + source + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << (*main ? "with __MAIN__" : "without __MAIN__");
    }
}

// A node of a recorded tree: window, parent, visual, size and origins.
OgldTreeNode Node(int64_t xid, int64_t parent, int64_t visual, int parentNode, int x, int y)
{
    OgldTreeNode n{};
    n.word[0] = xid;
    n.word[1] = parent;
    n.word[2] = visual;
    n.word[3] = 50 + x;
    n.word[4] = 40 + y;
    n.word[5] = 24;
    n.word[6] = 100 + x;
    n.word[7] = 100 + y;
    n.word[8] = x;
    n.word[9] = y;
    n.word[14] = parentNode;
    return n;
}

// Two trees: a GL window three levels down (its ancestors are plain
// windows, the unneeded sibling is left out) that is also in the second
// tree; a registered window in no tree keeps its registration geometry.
TEST_F(TraceFile, TheDrawableTableFollowsTheWindowTrees)
{
    ogldInfoChooseVisual(0x21, "GLX_RGBA, None");
    ogldInfoAddContext(Context(0x1000, 0));
    AddWindow(0x300, 0x21, 64, 32);
    AddWindow(0x900, 0x21, 30, 20);
    OgldTreeBranch first{0x100, {Node(0x100, 0x1, 0x20, -1, 1, 2), Node(0x200, 0x100, 0x20, 0, 3, 4),
                                 Node(0x300, 0x200, 0x21, 1, 5, 6), Node(0x400, 0x100, 0x20, 0, 7, 8)}};
    OgldTreeBranch second{0x200, {Node(0x200, 0x100, 0x20, -1, 3, 4), Node(0x300, 0x200, 0x21, 0, 5, 6)}};
    ogldTraceAddBranch(first);
    ogldTraceAddBranch(second);
    EXPECT_EQ(OGLDtraceTrees.branches[0].nodes[0].word[12], 2);
    EXPECT_EQ(OGLDtraceTrees.branches[0].nodes[2].word[12], 1);
    EXPECT_EQ(OGLDtraceTrees.branches[0].nodes[3].word[12], 0);
    std::string trace = dir + "/t.trace";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ogldTraceWriteHeader(trace.c_str()));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Window occured in more than one branchlist"), std::string::npos) << err;
    std::string h = ReadAll(trace + ".h");
    const char *rows[] = {
        "  { 0x100, SIMPLE_WINDOW,         0,   NULL, MAP,  101,  102,    1,    2,   51,   42, 24, NULL, False, NULL },\n"
        "  { 0x200, SIMPLE_WINDOW,     0x100,   NULL, MAP,  103,  104,    3,    4,   53,   44, 24, NULL, False, NULL },\n"
        "  { 0x300,     GL_WINDOW,     0x200,  list1, MAP,  105,  106,    5,    6,   55,   46, 24, NULL, False, NULL },\n"
        "  { 0x200, SIMPLE_WINDOW,         0,   NULL, MAP,  103,  104,    3,    4,   53,   44, 24, NULL, False, NULL },\n"
        "  { 0x900,     GL_WINDOW,         0,  list1, MAP,   13,   14,    3,    4,   30,   20, 24, NULL, False, NULL },\n"
        "  { NULL }\n",
    };
    EXPECT_NE(h.find(rows[0]), std::string::npos) << h;
    EXPECT_EQ(h.find("0x400"), std::string::npos) << h;
}

// The colormap block of a PseudoColor window: one line per cell, the last
// closing the list, then the store into the replay's colormap; it compiles.
TEST_F(TraceFile, TheColormapBlockListsEveryCell)
{
    std::vector<XColor> colors(256);
    for (int i = 0; i < 256; ++i) {
        colors[static_cast<size_t>(i)].pixel = static_cast<unsigned long>(i);
        colors[static_cast<size_t>(i)].red = static_cast<unsigned short>(i * 257);
        colors[static_cast<size_t>(i)].flags = DoRed | DoGreen | DoBlue;
    }
    std::string text = ogldTraceColormapText(0x200003, colors.data(), 256);
    EXPECT_EQ(text.rfind("{\nXColor colors[256] = {\n", 0), 0u);
    EXPECT_NE(text.find("\n        0,      0,      0,      0, 0x7, 0,\n"), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("\n      255, 0xffff,      0,      0, 0x7, 0};\n"
                        "XStoreColors(display, GetColormap( 0x200003 ), colors, 256);\n}\n"),
              std::string::npos);
    size_t lines = 0;
    for (char ch : text)
        lines += ch == '\n';
    EXPECT_EQ(lines, 256u + 4u);
    EXPECT_EQ(ogldTraceColormapText(0, colors.data(), 256), "");
    std::string source = dir + "/cmap.c";
    WriteAll(source, "#include <X11/Xlib.h>\nDisplay *display;\nColormap GetColormap(unsigned long k);\n"
                     "void use(void)\n" + text);
    // The flat initialiser relies on brace elision, which is plain C.
    std::string command =
        "cc -std=c99 -Wall -Wno-missing-braces -Werror -c -o '" + dir + "/cmap.o' '" + source + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << text.substr(0, 300);
}

// The colormap of a PseudoColor window: at its first make-current only,
// or at every one, as the trace dialog's hint says; each window its own.
TEST_F(TraceFile, TheColormapHintSaysWhenTheColormapIsWritten)
{
    ogldSetupTraceSetHints(OGLD_COLORMAP_FIRST_MAKECURRENT, -1);
    EXPECT_TRUE(ogldTraceColormapDue(0x200003));
    EXPECT_FALSE(ogldTraceColormapDue(0x200003));
    EXPECT_TRUE(ogldTraceColormapDue(0x400003));
    ogldSetupTraceSetHints(OGLD_COLORMAP_EVERY_MAKECURRENT, -1);
    EXPECT_TRUE(ogldTraceColormapDue(0x200003));
    EXPECT_TRUE(ogldTraceColormapDue(0x200003));
    ogldTraceTreesClean();
    ogldSetupTraceSetHints(OGLD_COLORMAP_FIRST_MAKECURRENT, -1);
    EXPECT_TRUE(ogldTraceColormapDue(0x200003));
}

// A trace file that cannot be closed (the disk is full) fails with the
// warning, at the head and at the tail.
TEST_F(TraceFile, AFullDiskIsReportedAsACorruptedTrace)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    WriteAll(dir + "/head.c", "<<Insert Application Header Here>>\n");
    WriteAll(dir + "/tail.c", "}\n");
    for (bool head : {true, false}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(head ? ogldTraceWriteHead("/dev/full", 1) : ogldTraceWriteTail("/dev/full", 1));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Unable to write into trace file.\nProbably out of disk space.\nTrace is corrupted."),
                  std::string::npos)
            << err;
        EXPECT_STREQ(ogldTraceFailure(), "Unable to write into trace file.\nProbably out of disk space.\n"
                                         "Trace is corrupted.");
    }
    // The header file on a full disk has its own warning.
    std::string trace = dir + "/t.trace";
    ASSERT_EQ(symlink("/dev/full", (trace + ".h").c_str()), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ogldTraceWriteHeader(trace.c_str()));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_STREQ(ogldTraceFailure(), "Unable to write into trace file header.\nProbably out of disk space.\n"
                                     "Trace is corrupted.")
        << err;
    // A header that cannot be opened is told by its name.
    ASSERT_EQ(unlink((trace + ".h").c_str()), 0);
    ASSERT_EQ(mkdir((trace + ".h").c_str(), 0700), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ogldTraceWriteHeader(trace.c_str()));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string(ogldTraceFailure()), "Unable to open trace header file: " + trace + ".h");
}

TEST_F(TraceFile, StdoutWritesTheProgramOnTheStandardOutput)
{
    WriteAll(dir + "/head.c", "head\n");
    ASSERT_EQ(chdir(dir.c_str()), 0);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(ogldTraceWriteHead("stdout", 0));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "head\n\n/* START TRACE at call count: 0 */\n\n");
    EXPECT_TRUE(ogldTraceWriteHeader("stdout"));
    EXPECT_NE(ReadAll(dir + "/stdout.h").find("DrawableRecord drw[] = {"), std::string::npos);
    ASSERT_EQ(chdir("/"), 0);
}

// The marks of a suspended and resumed trace and the timer blocks: the
// program of the installed templates holding them builds without a warning
// and its timer tells the time of the calls between them.
TEST_F(TraceFile, MarksAndTimersInAProgramThatRuns)
{
    EXPECT_EQ(ogldTraceMarkText(OGLD_MARK_STOPPED, 1234567), "/*\n** trace stopped at call count:   1,234,567\n*/\n");
    EXPECT_EQ(ogldTraceMarkText(OGLD_MARK_RESTARTED, 12), "/*\n** trace restarted at call count: 12\n*/\n");
    EXPECT_EQ(ogldTraceMarkText(OGLD_MARK_TIMER_START, 5),
              "\n#ifndef TIMER_AT_CALL_COUNT\n#define TIMER_AT_CALL_COUNT\n#endif\n#ifdef TIMER_AT_CALL_COUNT\n"
              "printf(\" ** Timer started at call count:     5;\\n\");\nStopWatch(0);\n#endif\n\n");
    EXPECT_EQ(ogldTraceMarkText(OGLD_MARK_TIMER_STOP, 1000),
              "\n#ifdef TIMER_AT_CALL_COUNT\nprintf(\"                    stopped at call count: 1,000;   "
              "Elaspe time: %f\\n\", StopWatch(1) );\n#endif\n\n");

    setenv("KORU_Vorkel_TRACE_HEADER", CODE_DIR "/VorkelMainHeader.c", 1);
    setenv("KORU_Vorkel_TRACE_TRAILER", CODE_DIR "/VorkelMainTrailer.c", 1);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    const char *trace = "m.trace";
    ASSERT_TRUE(ogldTraceWriteHead(trace, 3));
    {
        std::ofstream body(trace, std::ios::app);
        body << ogldTraceMarkText(OGLD_MARK_TIMER_START, 3) << ogldTraceMarkText(OGLD_MARK_STOPPED, 4)
             << ogldTraceMarkText(OGLD_MARK_RESTARTED, 40) << "glFlush();\n"
             << ogldTraceMarkText(OGLD_MARK_TIMER_STOP, 41);
    }
    ASSERT_TRUE(ogldTraceWriteTail(trace, 41));
    ASSERT_TRUE(ogldTraceWriteHeader(trace));
    EXPECT_EQ(std::system("cc -Wall -Wformat=2 -Werror -x c m.trace -o m.replay -lGL -lX11 -lm 2>cc.txt"), 0)
        << ReadAll(dir + "/cc.txt");
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the test script starts an Xvfb and sets DISPLAY";
    EXPECT_EQ(std::system("./m.replay >out.txt 2>&1"), 0) << ReadAll(dir + "/out.txt");
    const std::string out = ReadAll(dir + "/out.txt");
    EXPECT_EQ(out.rfind(" ** Timer started at call count:     3;\n"
                        "                    stopped at call count:    41;   Elaspe time: ", 0),
              0u)
        << out;
    EXPECT_EQ(out.back(), '\n');
    ASSERT_EQ(chdir("/"), 0);
}

// What the front end appends to a trace (the windows' events, the tail)
// waits while the running program holds the file's lock for a call.
TEST_F(TraceFile, AppendingWaitsForTheTraceLock)
{
    WriteAll(dir + "/tail.c", "int main(void) { return 0; }\n");
    std::string trace = dir + "/app.trace";
    WriteAll(trace, "glClear(GL_COLOR_BUFFER_BIT);\n");
    HeldLock held(trace);
    ASSERT_GE(held.fd, 0);
    std::fflush(nullptr);
    pid_t writer = fork();
    if (writer == 0) {
        held.Release();   // the lock stays the parent's
        _exit(ogldTraceWriteTail(trace.c_str(), 7) ? 0 : 1);
    }
    ASSERT_TRUE(BlocksOnLock(writer)) << ReadAll(trace);
    EXPECT_EQ(ReadAll(trace), "glClear(GL_COLOR_BUFFER_BIT);\n");
    held.Release();
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadAll(trace).rfind("glClear(GL_COLOR_BUFFER_BIT);\n\n/* END TRACE at call count: 7 */", 0), 0u)
        << ReadAll(trace);
}

}  // namespace
