// The registry's information text, its 64-bit handles, the selective-trace
// step and the panels' reports without a display; the window records kept
// by the structure events on the test display, and the colormap of a
// PseudoColor window from the registry to the replay.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ogld_comm.h"
#include "ogld_registry.h"
#include "ogld_setup_hints.h"
#include "ogld_trace.h"

namespace {

// Writes name into the record's display-name field, which starts at word OGLD_RES_DISPLAY_NAME and
// is OGLD_RES_NAME_SIZE bytes long. snprintf cuts a longer name and always leaves a terminator
// inside the field.
void SetName(int64_t *word, const char *name)
{
    std::snprintf(reinterpret_cast<char *>(&word[OGLD_RES_DISPLAY_NAME]), OGLD_RES_NAME_SIZE, "%s", name);
}

// A context as the library registers it: double-buffered RGBA with depth,
// stencil and accumulation.
ResourceRecord Context(int64_t handle, int64_t xid)
{
    // Value-initialized, so every word not set below is zero. The expected text reads those zeros,
    // e.g. word 25 at zero prints "Sharelist ... None".
    ResourceRecord r{};
    r.word[0] = handle;
    r.word[1] = xid;
    SetName(r.word, ":1");
    // Word 22 is printed as the Visual ID.
    r.word[22] = 0x21;
    // Word 24 at OGLD_NOT_ASKED leaves the "Trace this context?" line out of the text; 0 and 1
    // print No and Yes, as the second half of the context test shows.
    r.word[24] = OGLD_NOT_ASKED;
    // Word 26 at 1 prints Direct rendering; 0 prints Indirect.
    r.word[26] = 1;
    r.word[27] = -1;
    // The 17 values go to words 29 to 45 and appear in the text in this order: OpenGL support,
    // buffer size 32, RGBA 8,8,8,8, direct colour, double buffering, stereo 0, depth 24, stencil
    // 8, accumulation 16,16,16,0, no auxiliary buffers, level 0.
    const int config[17] = {1, 32, 8, 8, 8, 8, 1, 1, 0, 24, 8, 16, 16, 16, 0, 0, 0};
    for (int i = 0; i < 17; ++i)
        r.word[29 + i] = config[i];
    return r;
}

// A make-current record: word 0 is the context handle and word 1 the drawable. Passing 0,0
// releases the current context, as the selective-trace test does.
ResourceRecord Current(int64_t context, int64_t drawable)
{
    ResourceRecord r{};
    r.word[0] = context;
    r.word[1] = drawable;
    SetName(r.word, ":1");
    return r;
}

// The GLX pixmap's handle goes in word 1, and word 0 stays zero. Words 27 and 28 hold the size
// 64x32, word 29 the depth 24 and word 30 the X pixmap. A nonzero word 31 later marks the record
// destroyed.
ResourceRecord PixRec(int64_t glxPixmap, int64_t xPixmap)
{
    ResourceRecord r{};
    r.word[1] = glxPixmap;
    SetName(r.word, ":1");
    r.word[22] = 0x21;
    r.word[24] = -1;
    r.word[27] = 64;
    r.word[28] = 32;
    r.word[29] = 24;
    r.word[30] = xPixmap;
    return r;
}

// A window record as ogldInfoStoreWindow leaves it, without the server.
OgldWinRecord WinRec(int64_t xid)
{
    OgldWinRecord w{};
    w.word[0] = 0x7f0000001000;
    w.word[1] = xid;
    SetName(w.word, ":1");
    w.word[22] = 0x21;
    w.word[24] = -1;
    // Words 25 and 26 hold the origin relative to the parent (10,20) and words 27 and 28 the
    // origin relative to the root (110,120). Words 29 and 30 hold the size, word 31 the depth and
    // word 32 the root window.
    w.word[25] = 10;
    w.word[26] = 20;
    w.word[27] = 110;
    w.word[28] = 120;
    w.word[29] = 300;
    w.word[30] = 200;
    w.word[31] = 24;
    w.word[32] = 0x2a0;
    // Word 33 at 1 prints Mapped.
    w.word[33] = 1;
    w.word[34] = 2;
    w.word[35] = OGLD_WIN_REGISTERED;
    // Word 45 counts the parents listed from word 46 on, and word 54 counts the children listed
    // from word 55 on. At most 8 children are printed, as a later check shows.
    w.word[45] = 2;
    w.word[46] = 0x1a00001;
    w.word[47] = 0x2a0;
    w.word[54] = 1;
    w.word[55] = 0x1a00009;
    return w;
}

// The buffer starts empty, so a formatter that writes nothing yields "". The second argument is
// the prefix every expected line starts with.
std::string ContextText(const OgldCtxRecord &r)
{
    char text[8192] = "";
    ogldInfoFormatContext(r, " ", text, sizeof text);
    return text;
}

std::string WindowText(const OgldWinRecord &w)
{
    char text[8192] = "";
    ogldInfoFormatWindow(w, " ", text, sizeof text);
    return text;
}

// The line of a text that begins with label (empty when there is none).
std::string Line(const std::string &text, const std::string &label)
{
    // The label is searched with the one-space prefix in front of it, and the first match wins.
    // Line(text, "Size") finds " Size (width,height)" only because no earlier line contains "
    // Size".
    size_t at = text.find(" " + label);
    if (at == std::string::npos)
        return "";
    // For a last line without a newline, find returns npos; the huge length then makes substr stop
    // at the end of the text.
    return text.substr(at, text.find('\n', at) - at);
}

// Each test starts from an empty registry with the colormap hint set and its second argument 0.
// TearDown empties the registry again, so no contexts or pixmaps carry over into the next test.
struct Registry : ::testing::Test {
    void SetUp() override
    {
        ogldInfoInit();
        ogldSetupTraceSetHints(OGLD_COLORMAP_FIRST_MAKECURRENT, 0);
    }
    void TearDown() override { ogldInfoClean(); }
};

}  // namespace

TEST_F(Registry, ContextTextFollowsTheLabelTables)
{
    ogldInfoAddContext(Context(0x7f0000001000, 0x4200003));
    ASSERT_EQ(OGLDregistry.contexts.size(), 1u);
    // Every line follows from Context's words: handle, XID, visual 0x21, word 25 at zero as
    // "None", word 26 as Direct, then the 17 configuration values. There is no "Trace this
    // context?" line because word 24 is OGLD_NOT_ASKED.
    EXPECT_EQ(ContextText(OGLDregistry.contexts[0]),
              " GLX Context ..................... 0x7f0000001000\n"
              " GLX Context ID .................. 0x4200003\n"
              " Display name .................... :1\n"
              " Visual ID ....................... 0x21\n"
              " Sharelist ....................... None\n"
              " Direct or indirect rendering .... Direct\n"
              " Visual supports OpenGL .......... True\n"
              " Color buffer size ............... 32\n"
              " Color (RGBA) .................... 8,8,8,8\n"
              " Direct color visual ............. True\n"
              " Double buffered ................. True\n"
              " Stereo support .................. False\n"
              " Depth buffer .................... 24\n"
              " Stencil buffer .................. 8\n"
              " Accumulation Buffer(RGBA)........ 16,16,16,0\n"
              " Number of Auxiliary buffers ..... 0\n"
              " Buffer level: normal (level=0)\n");

    // The share list's three forms, the decision once taken, the levels.
    OgldCtxRecord r = OGLDregistry.contexts[0];
    // Word 25 at OGLD_NOT_ASKED prints the share list as "XID Only", and a handle there prints the
    // handle. Word 24 at 0 adds the trace line with No, and word 26 at 0 gives Indirect. A level
    // of 1 reads as overlay, -1 as underlay.
    r.word[25] = OGLD_NOT_ASKED;
    r.word[24] = 0;
    r.word[26] = 0;
    r.word[29 + 16] = 1;
    std::string text = ContextText(r);
    EXPECT_EQ(Line(text, "Sharelist"), " Sharelist ....................... XID Only");
    EXPECT_EQ(Line(text, "Direct or"), " Direct or indirect rendering .... Indirect");
    EXPECT_EQ(Line(text, "Trace this"), " Trace this context? ............. No");
    EXPECT_EQ(Line(text, "Buffer level"), " Buffer level: overlay (level=1)");
    r.word[25] = 0x7f0000002000;
    r.word[24] = 1;
    r.word[29 + 16] = -1;
    text = ContextText(r);
    EXPECT_EQ(Line(text, "Sharelist"), " Sharelist ....................... 0x7f0000002000");
    EXPECT_EQ(Line(text, "Trace this"), " Trace this context? ............. Yes");
    EXPECT_EQ(Line(text, "Buffer level"), " Buffer level: underlay (level=-1)");
}

TEST_F(Registry, WindowAndPixmapText)
{
    OgldWinRecord w = WinRec(0x1a00005);
    // The parent origin is stored before the root origin, yet the root origin is printed first.
    // The parents come from words 46 and 47, the only child from word 55 and the root from word
    // 32.
    EXPECT_EQ(WindowText(w),
              " Window creation order ........... 2\n"
              " Window .......................... 0x1a00005\n"
              " Display name .................... :1\n"
              " Visual ID ....................... 0x21\n"
              " Origin x,y relative to root ..... 110,120\n"
              " Origin x,y relative to parent ... 10,20\n"
              " Size (width,height) ............. 300,200\n"
              " Depth ........................... 24\n"
              " Map state ....................... Mapped\n"
              " Change status ................... None\n"
              " Root window ..................... 0x2a0\n"
              " Number of parent windows ........ 2\n"
              " Number of children windows ...... 1\n"
              " Parent window  1 ................ 0x1a00001\n"
              " Parent window  2 ................ 0x2a0\n"
              " Child  window  1 ................ 0x1a00009\n");

    // A configure that changes nothing says nothing.
    ogldInfoConfigureWindow(w, 300, 200, 10, 20, 110, 120);
    // The configure passes the size and both origins the record already holds. The status line
    // keeps its label but loses the "None" of the fresh record, with nothing after it.
    EXPECT_EQ(Line(WindowText(w), "Change status"), " Change status ................... ");

    // Counts beyond the 8 entries kept list only those 8.
    w.word[54] = 12;
    // Word 54 now claims 12 children while only 8 entries are kept, so the list ends at entry 8.
    std::string text = WindowText(w);
    EXPECT_NE(text.find("Child  window  8"), std::string::npos);
    EXPECT_EQ(text.find("Child  window  9"), std::string::npos);

    // The handle needs more than 32 bits, and the "GLX Pixmap" line prints it in full.
    ogldInfoAddPixmap(PixRec(0x100000002, 0x1c00001));
    char out[8192] = "";
    ogldInfoFormatPixmap(OGLDregistry.pixmaps[0], " ", out, sizeof out);
    EXPECT_STREQ(out, " GLX Pixmap ...................... 0x100000002\n"
                      " Display name .................... :1\n"
                      " Visual ID ....................... 0x21\n"
                      " X Pixmap ........................ 0x1c00001\n"
                      " Size (width,height) ............. 64,32\n"
                      " Depth ........................... 24\n");
}

TEST_F(Registry, TextIsBoundedByItsBuffer)
{
    OgldWinRecord w = WinRec(0x1a00005);
    // A display name with no terminator in its 80 bytes is read no further.
    std::memset(&w.word[OGLD_RES_DISPLAY_NAME], 'x', 20 * sizeof(int64_t));
    // The 160 bytes of 'x' run past the name field. The formatter still prints exactly
    // OGLD_RES_NAME_SIZE of them and then the newline.
    std::string full = WindowText(w);
    EXPECT_NE(full.find(std::string(OGLD_RES_NAME_SIZE, 'x') + "\n"), std::string::npos);
    // The 41 bytes are filled with '#' and handed over as 40. The result 39 and the terminator at
    // index 39 show the text is cut to the size minus one. The '#' left at index 40 shows nothing
    // is written past the given size.
    char small[41];
    std::memset(small, '#', sizeof small);
    small[0] = '\0';
    size_t n = ogldInfoFormatWindow(w, " ", small, 40);
    EXPECT_EQ(n, 39u);
    EXPECT_EQ(small[39], '\0');
    EXPECT_EQ(small[40], '#');
    EXPECT_EQ(std::string(small), full.substr(0, 39));
}

TEST_F(Registry, HandlesAndIdsAreSixtyFourBitsWide)
{
    // Handles that agree in their low 32 bits are different resources.
    ogldInfoAddContext(Context(0x100001000, 0x4200003));
    ogldInfoAddContext(Context(0x200001000, 0x4200004));
    ASSERT_EQ(OGLDregistry.contexts.size(), 2u);
    ogldInfoAddPixmap(PixRec(0x100000002, 0x1c00001));
    ogldInfoAddPixmap(PixRec(0x200000002, 0x1c00002));
    ASSERT_EQ(OGLDregistry.pixmaps.size(), 2u);
    ogldInfoUseXFont(0x100000001, "fixed");
    ogldInfoUseXFont(0x200000001, "9x15");
    ASSERT_EQ(OGLDregistry.fonts.size(), 2u);
    EXPECT_EQ(OGLDregistry.fonts[1].id, 0x200000001);

    // Word 23 is the current mark: only the second context and the second pixmap get 1. The label
    // names the drawable's kind after its handle.
    ASSERT_TRUE(ogldInfoMakeCurrent(Current(0x200001000, 0x200000002)));
    EXPECT_EQ(OGLDregistry.contexts[0].word[23], 0);
    EXPECT_EQ(OGLDregistry.contexts[1].word[23], 1);
    EXPECT_EQ(OGLDregistry.pixmaps[0].word[23], 0);
    EXPECT_EQ(OGLDregistry.pixmaps[1].word[23], 1);
    EXPECT_STREQ(OGLDregistry.label, " Current Context : 0x200001000\n Current Drawable: 0x200000002   GLXPixmap");
    // The same handle cut to 32 bits is not registered.
    EXPECT_FALSE(ogldInfoMakeCurrent(Current(0x1000, 0x200000002)));
}

TEST_F(Registry, PanelReportsAsSaveWritesThem)
{
    // With nothing registered, the report is OGLD_INFO_LABEL_NONE followed by four newlines.
    EXPECT_EQ(ogldInfoPanelReport(OGLD_INFO_CONTEXTS), std::string(OGLD_INFO_LABEL_NONE) + "\n\n\n\n");
    ogldInfoAddContext(Context(0x7f0000001000, 0x4200003));
    ogldInfoAddContext(Context(0x7f0000002000, 0x4200004));
    ogldInfoAddPixmap(PixRec(0x1c00002, 0x1c00001));
    ASSERT_TRUE(ogldInfoMakeCurrent(Current(0x7f0000002000, 0x1c00002)));
    // The entries keep the order of registration and flag the context made current.
    std::vector<OgldInfoEntry> entries = ogldInfoPanelEntries(OGLD_INFO_CONTEXTS);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(entries[0].current);
    EXPECT_TRUE(entries[1].current);
    // The label is followed by three newlines. Each record's own text ends in a newline, so one
    // more newline leaves a blank line between records and two more end the report.
    EXPECT_EQ(ogldInfoPanelReport(OGLD_INFO_CONTEXTS),
              std::string(OGLDregistry.label) + "\n\n\n" + ContextText(OGLDregistry.contexts[0]) + "\n" +
                  ContextText(OGLDregistry.contexts[1]) + "\n\n");

    // Destroyed records leave the panel: an empty line is all that is left.
    OGLDregistry.pixmaps[0].word[31] = 1;
    // Once its only pixmap is marked destroyed in word 31, the pixmap report shrinks to the label
    // and four newlines, as for an empty list, though the label still names the current context.
    EXPECT_EQ(ogldInfoPanelReport(OGLD_INFO_PIXMAPS), std::string(OGLDregistry.label) + "\n\n\n\n");
}

namespace {
int OGLDasked = 0;
std::string OGLDquestion;
int OGLDanswer = 0;
int Ask(const OgldCtxRecord &, const char *question)
{
    ++OGLDasked;
    OGLDquestion = question;
    return OGLDanswer;
}
}  // namespace

TEST_F(Registry, SelectiveTraceAsksOncePerContext)
{
    // calloc gives a zeroed OgldContext, so traceWindow starts at 0 and every later value comes
    // from ogldInfoSelectiveTrace. It is freed at the end.
    OgldContext *c = static_cast<OgldContext *>(std::calloc(1, sizeof(OgldContext)));
    ogldInfoAddContext(Context(0x7f0000001000, 0x4200003));
    ogldInfoAddContext(Context(0x7f0000002000, 0x4200004));
    ogldInfoAddPixmap(PixRec(0x1c00002, 0x1c00001));
    OGLDasked = 0;

    // Without the hint every context is traced, nobody is asked.
    ASSERT_TRUE(ogldInfoMakeCurrent(Current(0x7f0000001000, 0x1c00002)));
    // With the second hint argument at 0 the call returns 1 and sets traceWindow without calling
    // Ask. It records Yes for the current context only; the other context, never made current,
    // gets no trace line.
    EXPECT_EQ(ogldInfoSelectiveTrace(c, Ask), 1);
    EXPECT_EQ(c->traceWindow, 1);
    EXPECT_EQ(OGLDasked, 0);
    EXPECT_EQ(Line(ContextText(OGLDregistry.contexts[0]), "Trace this"), " Trace this context? ............. Yes");
    EXPECT_EQ(Line(ContextText(OGLDregistry.contexts[1]), "Trace this"), "");

    // With it the new context is asked about once, and the answer holds.
    ogldSetupTraceSetHints(OGLD_COLORMAP_FIRST_MAKECURRENT, 1);
    OGLDanswer = 0;
    ASSERT_TRUE(ogldInfoMakeCurrent(Current(0x7f0000002000, 0x1c00002)));
    EXPECT_EQ(ogldInfoSelectiveTrace(c, Ask), 0);
    EXPECT_EQ(OGLDquestion, "OK to Trace OpenGL Context 0x7f0000002000 (XID = 0x4200004)?");
    EXPECT_EQ(c->traceWindow, 0);
    EXPECT_EQ(Line(ContextText(OGLDregistry.contexts[1]), "Trace this"), " Trace this context? ............. No");
    // Context 0 already holds Yes, so it is traced without a second question.
    ASSERT_TRUE(ogldInfoMakeCurrent(Current(0x7f0000001000, 0x1c00002)));
    EXPECT_EQ(ogldInfoSelectiveTrace(c, Ask), 1);
    EXPECT_EQ(c->traceWindow, 1);
    ASSERT_TRUE(ogldInfoMakeCurrent(Current(0x7f0000002000, 0x1c00002)));
    // Ask would now answer yes, but context 1's earlier No stands: the result stays 0 and
    // OGLDasked stays 1.
    OGLDanswer = 1;
    EXPECT_EQ(ogldInfoSelectiveTrace(c, Ask), 0);
    EXPECT_EQ(OGLDasked, 1);

    // Releasing the context takes no decision and keeps the last.
    ASSERT_TRUE(ogldInfoMakeCurrent(Current(0, 0)));
    // With no context current the result is -1, and traceWindow keeps the 0 from the last
    // decision.
    EXPECT_EQ(ogldInfoSelectiveTrace(c, Ask), -1);
    EXPECT_EQ(c->traceWindow, 0);
    EXPECT_EQ(OGLDasked, 1);
    std::free(c);
}

// The front end's own connection follows the application's windows.
TEST(RegistryWindows, StructureEventsKeepTheRecordRight)
{
    const char *name = std::getenv("DISPLAY");
    ASSERT_NE(name, nullptr) << "the test script starts an Xvfb and sets DISPLAY";
    Display *app = XOpenDisplay(name);
    ASSERT_NE(app, nullptr);
    ogldInfoInit();
    ::Window root = DefaultRootWindow(app);
    ::Window outer = XCreateSimpleWindow(app, root, 5, 6, 400, 300, 0, 0, 0);
    ::Window middle = XCreateSimpleWindow(app, outer, 7, 8, 300, 200, 0, 0, 0);
    ::Window inner = XCreateSimpleWindow(app, middle, 9, 10, 100, 50, 0, 0, 0);
    // Only inner is mapped; its ancestors stay unmapped, which the map-state check below relies
    // on.
    XMapWindow(app, inner);
    // The server must hold the new windows before the registry's own connection asks about them.
    XSync(app, False);

    ResourceRecord r = Current(0x7f0000001000, static_cast<int64_t>(inner));
    SetName(r.word, name);
    // This opens the registry's connection, OGLDinfoDisplay, on the named display and fills the
    // record by querying the server.
    ASSERT_TRUE(ogldInfoAddWindow(r));
    ASSERT_NE(OGLDinfoDisplay, nullptr);
    OgldWinRecord *w = ogldInfoFindWindow(static_cast<int64_t>(inner));
    ASSERT_NE(w, nullptr);
    // Three levels under the root: its parents in order, the root last.
    EXPECT_EQ(w->word[45], 3);
    EXPECT_EQ(w->word[46], static_cast<int64_t>(middle));
    EXPECT_EQ(w->word[47], static_cast<int64_t>(outer));
    EXPECT_EQ(w->word[48], static_cast<int64_t>(root));
    EXPECT_EQ(w->word[33], 1);   // mapped, though its parents are not viewable
    // With border width 0, the root-relative origin is the sum of the three parent-relative
    // origins: 5+7+9 = 21 and 6+8+10 = 24.
    EXPECT_EQ(w->word[27], 5 + 7 + 9);
    EXPECT_EQ(w->word[28], 6 + 8 + 10);
    EXPECT_EQ(Line(WindowText(*w), "Change status"), " Change status ................... None");

    // Each request is done before the round trip that follows it, so its
    // event is queued on the registry's connection by then.
    auto Serve = [&] {
        // The first sync gets the request to the server, and the second gets its event onto the
        // registry's connection. Polling then applies the event, and w is taken afresh from the
        // vector rather than kept from before.
        XSync(app, False);
        XSync(OGLDinfoDisplay, False);
        ogldInfoPollEvents(nullptr);
        w = &OGLDregistry.windows[0];
    };
    XResizeWindow(app, inner, 120, 70);
    Serve();
    EXPECT_EQ(Line(WindowText(*w), "Change status"), " Change status ................... NewSize ");
    EXPECT_EQ(Line(WindowText(*w), "Size"), " Size (width,height) ............. 120,70");
    XMoveWindow(app, inner, 19, 20);
    Serve();
    EXPECT_EQ(Line(WindowText(*w), "Change status"), " Change status ................... NewOrigin ");
    EXPECT_EQ(Line(WindowText(*w), "Origin x,y relative to parent"), " Origin x,y relative to parent ... 19,20");
    // After the move to 19,20 the root origin is recomputed: 5+7+19 = 31 and 6+8+20 = 34.
    EXPECT_EQ(Line(WindowText(*w), "Origin x,y relative to root"), " Origin x,y relative to root ..... 31,34");
    XUnmapWindow(app, inner);
    Serve();
    EXPECT_EQ(Line(WindowText(*w), "Map state"), " Map state ....................... Unmapped");
    // A configure that is read after its window has gone asks the server
    // about a window it no longer knows: no X error ends the front end,
    // and the record keeps what it had.
    XEvent late{};
    // A hand-made ConfigureNotify for inner with a size of 999x999, applied only once the window
    // is gone.
    late.type = ConfigureNotify;
    late.xconfigure.display = OGLDinfoDisplay;
    late.xconfigure.window = inner;
    late.xconfigure.width = 999;
    late.xconfigure.height = 999;
    // Destroying outer also destroys middle and inner, so the server no longer knows inner.
    XDestroyWindow(app, outer);
    XSync(app, False);
    XWindowAttributes a{};
    int rootX = 0, rootY = 0;
    // The geometry query reports failure instead of ending the program with an X error.
    EXPECT_FALSE(ogldInfoWindowGeometry(OGLDinfoDisplay, inner, &a, &rootX, &rootY));
    // The event is accepted, yet the size line still shows 120,70, not 999.
    EXPECT_TRUE(ogldInfoWindowEvent(late));
    EXPECT_EQ(Line(WindowText(*w), "Size"), " Size (width,height) ............. 120,70");
    // The DestroyNotify queued on the registry's connection now marks the record Destroyed.
    Serve();
    EXPECT_EQ(Line(WindowText(*w), "Change status"), " Change status ................... Destroyed");
    // A window that is gone is still listed; a later event changes nothing.
    EXPECT_EQ(ogldInfoPanelEntries(OGLD_INFO_WINDOWS).size(), 1u);
    // The panel still lists the destroyed record, but a lookup by its XID returns null.
    EXPECT_EQ(ogldInfoFindWindow(static_cast<int64_t>(inner)), nullptr);

    // The XID of a destroyed window given to a new one: a record of its own.
    ::Window reborn = XCreateSimpleWindow(app, root, 1, 2, 30, 20, 0, 0, 0);
    XSync(app, False);
    // Setting the old record's XID to the new window's stages an XID being given out again.
    OGLDregistry.windows[0].word[1] = static_cast<int64_t>(reborn);
    r.word[1] = static_cast<int64_t>(reborn);
    // The destroyed record with the same XID is not taken over: a second record is added with the
    // new window's width 30. Both the lookup and the current window index point at it.
    ASSERT_TRUE(ogldInfoAddWindow(r));
    ogldInfoMakeCurrent(r);   // no context registered: only the marks matter here
    ASSERT_EQ(OGLDregistry.windows.size(), 2u);
    EXPECT_EQ(OGLDregistry.windows[1].word[29], 30);
    EXPECT_EQ(ogldInfoFindWindow(static_cast<int64_t>(reborn)), &OGLDregistry.windows[1]);
    EXPECT_EQ(OGLDregistry.current.winIndex, 1);
    EXPECT_EQ(Line(WindowText(OGLDregistry.windows[0]), "Change status"),
              " Change status ................... Destroyed");
    XDestroyWindow(app, reborn);
    ogldInfoClean();
    XCloseDisplay(app);
}

namespace {
Display *OGLDclosed = nullptr;
// Records which connection the registry reports as closing.
void Closing(Display *d)
{
    OGLDclosed = d;
}
}  // namespace

// The connection follows a new application to its display, and only then.
TEST(RegistryWindows, ANewApplicationOnAnotherDisplay)
{
    const char *name = std::getenv("DISPLAY");
    ASSERT_NE(name, nullptr) << "the test script starts an Xvfb and sets DISPLAY";
    Display *app = XOpenDisplay(name);
    ASSERT_NE(app, nullptr);
    ::Window one = XCreateSimpleWindow(app, DefaultRootWindow(app), 0, 0, 10, 10, 0, 0, 0);
    ::Window two = XCreateSimpleWindow(app, DefaultRootWindow(app), 0, 0, 20, 20, 0, 0, 0);
    XSync(app, False);
    // Installed before ogldInfoInit, so any connection the registry gives up is reported here.
    OGLDinfoDisplayClosing = Closing;
    ogldInfoInit();
    ResourceRecord r = Current(0x7f0000001000, static_cast<int64_t>(one));
    SetName(r.word, DisplayString(app));
    ASSERT_TRUE(ogldInfoAddWindow(r));
    Display *first = OGLDinfoDisplay;
    ASSERT_NE(first, nullptr);

    // The same server by another name: within one application the
    // connection stays (it holds the windows' event selections).
    std::string other = std::string("unix") + DisplayString(app);
    // Putting "unix" before the display string names the same local server another way, e.g. ":99"
    // becomes "unix:99". The connection stays, because this is still the same application.
    r.word[1] = static_cast<int64_t>(two);
    SetName(r.word, other.c_str());
    ASSERT_TRUE(ogldInfoAddWindow(r));
    EXPECT_EQ(OGLDinfoDisplay, first);
    EXPECT_EQ(OGLDclosed, nullptr);

    // The next application's display is another one: the front end is told
    // before the old connection goes.
    ogldInfoClean();
    // After ogldInfoClean, the next window belongs to a new application on a name that differs.
    // The old connection is reported to the hook, a new one is opened on the other name, and only
    // the new window is recorded.
    ASSERT_TRUE(ogldInfoAddWindow(r));
    EXPECT_EQ(OGLDclosed, first);
    ASSERT_NE(OGLDinfoDisplay, nullptr);
    EXPECT_EQ(std::string(DisplayString(OGLDinfoDisplay)), other);
    EXPECT_EQ(OGLDregistry.windows.size(), 1u);
    OGLDinfoDisplayClosing = nullptr;
    ogldInfoClean();
    XCloseDisplay(app);
}

namespace {
// Reads the whole file into one string; a file that cannot be opened gives an empty string.
std::string ReadText(const std::string &name)
{
    std::ifstream in(name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The display name of screen 1 of the test display.
std::string ScreenOne(const char *name)
{
    // Keeps everything up to the first dot after the last colon and appends ".1": ":99" gives
    // ":99.1" and ":99.0" gives ":99.1". Without a colon, the dot is searched from the start.
    std::string s = name;
    size_t colon = s.rfind(':');
    size_t dot = s.find('.', colon == std::string::npos ? 0 : colon);
    return s.substr(0, dot) + ".1";
}
}  // namespace

// A window of a PseudoColor visual (screen 1 of the test display has depth
// 8; llvmpipe offers no GLX visual there, so no GL draws into it): its
// colormap goes into the trace at the make-current, the header asks for a
// PseudoColor visual, and the replay, built with a stand-in visual chooser,
// stores the very colours into its own window's colormap.
TEST(RegistryWindows, APseudoColorWindowsColormapReachesTheReplay)
{
    const char *name = std::getenv("DISPLAY");
    ASSERT_NE(name, nullptr) << "the test script starts an Xvfb and sets DISPLAY";
    const std::string screen = ScreenOne(name);
    Display *app = XOpenDisplay(screen.c_str());
    ASSERT_NE(app, nullptr) << screen;
    ASSERT_GE(ScreenCount(app), 2) << "the test script's Xvfb has a screen 1 of depth 8";
    XVisualInfo vi{};
    ASSERT_TRUE(XMatchVisualInfo(app, 1, 8, PseudoColor, &vi)) << "no PseudoColor visual on " << screen;
    ASSERT_EQ(vi.colormap_size, 256);
    // AllocAll makes every cell writable, so XStoreColors can set all 256.
    Colormap cmap = XCreateColormap(app, RootWindow(app, 1), vi.visual, AllocAll);
    std::vector<XColor> colors(256);
    for (int i = 0; i < 256; ++i) {
        XColor &c = colors[static_cast<size_t>(i)];
        c.pixel = static_cast<unsigned long>(i);
        // Multiplying by 257 widens 0..255 to 0..65535, since 255*257 = 65535. Pixel 5 gives red
        // 0x505, green 250*257 = 0xfafa and blue 35*257 = 0x2323, the row checked in the trace.
        c.red = static_cast<unsigned short>(i * 257);
        c.green = static_cast<unsigned short>((255 - i) * 257);
        c.blue = static_cast<unsigned short>((i * 7 % 256) * 257);
        c.flags = DoRed | DoGreen | DoBlue;
    }
    XStoreColors(app, cmap, colors.data(), 256);
    XSetWindowAttributes swa{};
    swa.colormap = cmap;
    ::Window win = XCreateWindow(app, RootWindow(app, 1), 10, 20, 64, 48, 0, 8, InputOutput, vi.visual,
                                 CWColormap | CWBorderPixel, &swa);
    XMapWindow(app, win);
    XSync(app, False);

    char pattern[] = "/tmp/vorkel-pseudo-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // These variables point the trace writer at the header, trailer and include files under
    // CODE_DIR.
    setenv("KORU_Vorkel_TRACE_HEADER", CODE_DIR "/VorkelMainHeader.c", 1);
    setenv("KORU_Vorkel_TRACE_TRAILER", CODE_DIR "/VorkelMainTrailer.c", 1);
    setenv("KORU_Vorkel_INCLUDE", CODE_DIR "/VorkelInclude.h", 1);
    ogldInfoInit();
    ogldTraceTreesClean();
    ogldSetupTraceSetHints(OGLD_COLORMAP_FIRST_MAKECURRENT, 0);
    // A colour-index context on the visual: double-buffered, 8 bits.
    ResourceRecord ctx = Context(0x7f0000005000, 0x200001);
    SetName(ctx.word, screen.c_str());
    ctx.word[22] = static_cast<int64_t>(vi.visualid);
    // A colour-index configuration: buffer size 8, no RGBA sizes, double buffered, and no depth,
    // stencil or accumulation.
    const int config[17] = {1, 8, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 17; ++i)
        ctx.word[29 + i] = config[i];
    ogldInfoAddContext(ctx);
    ResourceRecord r = Current(0x7f0000005000, static_cast<int64_t>(win));
    SetName(r.word, screen.c_str());
    ASSERT_TRUE(ogldInfoAddWindow(r));
    // The make-current on this window records a PseudoColor visual with 256 colormap entries.
    ASSERT_TRUE(ogldInfoMakeCurrent(r));
    EXPECT_EQ(OGLDregistry.current.pseudoColor, 1);
    EXPECT_EQ(OGLDregistry.current.colormapSize, 256);

    const std::string trace = "p.trace";
    // The trace is written under a relative name, so all its files land in the temporary
    // directory.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    ASSERT_TRUE(ogldTraceWriteHead(trace.c_str(), 0));
    ogldTraceMakeCurrent(trace.c_str());
    // The second make-current checks that the colormap block is written only once; searching again
    // from at + 1 confirms there is no second copy.
    ogldTraceMakeCurrent(trace.c_str());   // the hint: the first make-current only
    char check[256];
    // This C code is appended to the trace. In the replay it reads back pixels 0, 51, ..., 255 of
    // the window's colormap and prints them, so the replay's output can be compared with the
    // stored colours.
    std::snprintf(check, sizeof check,
                  "{ int i; for (i = 0; i < 256; i += 51) { XColor q; q.pixel = i;\n"
                  "  XQueryColor(display, GetColormap( %#lx ), &q); printf(\"%%d %%d %%d %%d\\n\", i, q.red, "
                  "q.green, q.blue); } }\n",
                  static_cast<unsigned long>(win));
    std::ofstream(trace, std::ios::app) << check;
    ASSERT_TRUE(ogldTraceWriteTail(trace.c_str(), 9));
    ASSERT_TRUE(ogldTraceWriteHeader(trace.c_str()));

    const std::string text = ReadText(trace);
    const std::string comment = "/*\n** visual type is PseudoColor\n** \n** colormap as defined as of the current "
                                "glXMakeCurrent follows\n*/\n{\nXColor colors[256] = {\n";
    size_t at = text.find(comment);
    ASSERT_NE(at, std::string::npos) << text.substr(0, 2000);
    EXPECT_EQ(text.find(comment, at + 1), std::string::npos);
    EXPECT_NE(text.find("\n        5,  0x505, 0xfafa, 0x2323, 0x7, 0,\n"), std::string::npos);
    char store[128];
    // Pixel 255 gives red 0xffff, green 0 and blue 255*7 % 256 = 249, i.e. 0xf9f9. 0x7 is
    // DoRed|DoGreen|DoBlue. The store goes to GetColormap of the window id from the traced
    // program.
    std::snprintf(store, sizeof store, "      255, 0xffff,      0, 0xf9f9, 0x7, 0};\nXStoreColors(display, "
                  "GetColormap( %#lx ), colors, 256);\n}\n", static_cast<unsigned long>(win));
    EXPECT_NE(text.find(store), std::string::npos);
    const std::string header = ReadText(trace + ".h");
    EXPECT_NE(header.find("int list1[] = {GLX_X_VISUAL_TYPE_EXT, GLX_PSEUDO_COLOR_EXT, GLX_DOUBLEBUFFER, "
                          "GLX_BUFFER_SIZE, 8, None};\n"),
              std::string::npos)
        << header;
    char row[160];
    // The origin 10,20 appears twice because the window's parent is the root. The size 64x48 and
    // depth 8 follow.
    std::snprintf(row, sizeof row, "  { %#lx,     GL_WINDOW,         0,  list1, MAP,   10,   20,   10,   20,   64,   "
                  "48,  8, NULL, False, NULL },\n", static_cast<unsigned long>(win));
    EXPECT_NE(header.find(row), std::string::npos) << header;

    // The replay on the same screen, its visual chosen by class: the
    // stored colours are the program's.
    std::ofstream("choose.c") << "#include <X11/Xutil.h>\n#include <stdlib.h>\n"
                                 "XVisualInfo *TestChooseVisual(Display *d, int screen, int *attrib)\n"
                                 "{\n    XVisualInfo t, *v;\n    (void)attrib;\n"
                                 "    if (!XMatchVisualInfo(d, screen, 8, PseudoColor, &t) || !(v = malloc(sizeof t)))\n"
                                 "        return NULL;\n    *v = t;\n    return v;\n}\n";
    // The macro turns the replay's glXChooseVisual calls into TestChooseVisual from choose.c,
    // which returns the depth-8 PseudoColor visual. Compiler messages go to cc.txt and are shown
    // on failure.
    EXPECT_EQ(std::system("cc -DglXChooseVisual=TestChooseVisual -x c p.trace -x c choose.c -o p.replay "
                          "-lGL -lX11 -lm 2>cc.txt"),
              0)
        << ReadText(dir + "/cc.txt");
    // The replay runs on screen 1, where the matching PseudoColor visual exists.
    const std::string run = "DISPLAY='" + screen + "' ./p.replay >replay.txt 2>&1";
    EXPECT_EQ(std::system(run.c_str()), 0) << ReadText(dir + "/replay.txt");
    std::string expected;
    // The same formulas as the stored colours, for i = 0, 51, 102, 153, 204 and 255: six lines.
    for (int i = 0; i < 256; i += 51)
        expected += std::to_string(i) + " " + std::to_string(i * 257) + " " + std::to_string((255 - i) * 257) + " " +
                    std::to_string((i * 7 % 256) * 257) + "\n";
    EXPECT_EQ(ReadText(dir + "/replay.txt"), expected);

    // Leaves the temporary directory before removing it.
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    ogldTraceTreesClean();
    ogldInfoClean();
    XDestroyWindow(app, win);
    XFreeColormap(app, cmap);
    XCloseDisplay(app);
}

// The structure events of a traced window become records of the trace as
// the window changes: its new geometry, unmapped, mapped again; after the
// tail none is written.
TEST(RegistryWindows, TheTracedWindowsEventsAreRecords)
{
    const char *name = std::getenv("DISPLAY");
    ASSERT_NE(name, nullptr) << "the test script starts an Xvfb and sets DISPLAY";
    Display *app = XOpenDisplay(name);
    ASSERT_NE(app, nullptr);
    ::Window win = XCreateSimpleWindow(app, DefaultRootWindow(app), 30, 40, 64, 48, 0, 0, 0);
    XMapWindow(app, win);
    XSync(app, False);
    char pattern[] = "/tmp/vorkel-events-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern, trace = dir + "/e.trace";
    ogldInfoInit();
    ogldTraceTreesClean();
    ResourceRecord ctx = Context(0x7f0000006000, 0x200001);
    SetName(ctx.word, name);
    ogldInfoAddContext(ctx);
    ResourceRecord r = Current(0x7f0000006000, static_cast<int64_t>(win));
    SetName(r.word, name);
    ASSERT_TRUE(ogldInfoAddWindow(r));
    ASSERT_TRUE(ogldInfoMakeCurrent(r));
    // Event records now go to trace, and the make-current puts win under watch.
    ogldTraceEventsTo(trace.c_str());
    ogldTraceMakeCurrent(trace.c_str());
    EXPECT_TRUE(ogldTraceWatching(win));
    auto Serve = [&] {
        XSync(app, False);
        XSync(OGLDinfoDisplay, False);
        ogldTraceWindowEvents(trace.c_str());
    };
    // One request changes both origin and size, which yields a single ConfigureEvent record.
    XMoveResizeWindow(app, win, 50, 60, 120, 70);
    Serve();
    XUnmapWindow(app, win);
    Serve();
    XMapWindow(app, win);
    Serve();
    // With the event target cleared, the resize to 10x10 reaches only the registry, through
    // ogldInfoPollEvents, and adds nothing to the trace.
    ogldTraceEventsTo(nullptr);
    XResizeWindow(app, win, 10, 10);
    XSync(app, False);
    XSync(OGLDinfoDisplay, False);
    ogldInfoPollEvents(nullptr);
    char expected[256];
    // Each ConfigureEvent carries the size 120,70 and then the origin twice, relative to parent
    // and to root. Both are 50,60 here because the parent is the root.
    std::snprintf(expected, sizeof expected,
                  "ConfigureEvent( %#lx,  120,   70,   50,   60,   50,   60 );\nUnmapEvent( %#lx );\n"
                  "MapEvent  ( %#lx );\n",
                  static_cast<unsigned long>(win), static_cast<unsigned long>(win), static_cast<unsigned long>(win));
    EXPECT_EQ(ReadText(trace), expected);
    // A window id of 0 is written as a bare 0, with no 0x prefix.
    EXPECT_EQ(ogldTraceConfigureText(0, 1, 2, 3, 4, 5, 6).find("ConfigureEvent( 0,"), 0u);
    EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    ogldTraceTreesClean();
    ogldInfoClean();
    XDestroyWindow(app, win);
    XCloseDisplay(app);
}
