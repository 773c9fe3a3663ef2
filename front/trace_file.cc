// The trace file writer: the head and tail of the trace program, copied
// from templates, and its header file of drawables, visual attribute lists,
// contexts and fonts, built from the registry.
#include <GL/glx.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#include "ogld_registry.h"
#include "ogld_report.h"
#include "ogld_setup_hints.h"
#include "ogld_trace.h"
#include "ogld_trace_lock.h"

namespace {

// The template directory used when neither the template's own environment variable nor the home
// variable is set.
constexpr const char *CODE_DIR = "/usr/local/Vorkel/code/";
// A template line that contains this text anywhere is replaced whole by the include line of the
// trace's header.
constexpr const char *HEADER_MARK = "<<Insert Application Header Here>>";

// A GLX attribute constant paired with its output text; in the size tables the text is a printf
// format taking one long.
struct NameValue {
    int value;
    const char *name;
};
// The colour and accumulation sizes of a visual or configuration, in the
// order attribute lists give them, and the sizes every kind of colour has.
constexpr NameValue COLOUR_SIZES[] = {
    {GLX_RED_SIZE, "GLX_RED_SIZE, %ld, "},
    {GLX_GREEN_SIZE, "GLX_GREEN_SIZE, %ld, "},
    {GLX_BLUE_SIZE, "GLX_BLUE_SIZE, %ld, "},
    {GLX_ALPHA_SIZE, "GLX_ALPHA_SIZE, %ld, "},
    {GLX_ACCUM_RED_SIZE, "GLX_ACCUM_RED_SIZE, %ld, "},
    {GLX_ACCUM_GREEN_SIZE, "GLX_ACCUM_GREEN_SIZE, %ld, "},
    {GLX_ACCUM_BLUE_SIZE, "GLX_ACCUM_BLUE_SIZE, %ld, "},
    {GLX_ACCUM_ALPHA_SIZE, "GLX_ACCUM_ALPHA_SIZE, %ld, "},
};
// Sizes written into configuration lists whatever the render type.
constexpr NameValue DEPTH_SIZES[] = {
    {GLX_STENCIL_SIZE, "GLX_STENCIL_SIZE, %ld, "},
    {GLX_DEPTH_SIZE, "GLX_DEPTH_SIZE, %ld, "},
    {GLX_AUX_BUFFERS, "GLX_AUX_BUFFERS, %ld, "},
};
// The values the X class of a visual maps to in ogldTraceVisualAttributes; a type of 0 matches no
// entry, so no visual type is written.
constexpr NameValue VISUAL_TYPES[] = {
    {0x8002, "GLX_TRUE_COLOR_EXT"},   {0x8003, "GLX_DIRECT_COLOR_EXT"}, {0x8004, "GLX_PSEUDO_COLOR_EXT"},
    {0x8005, "GLX_STATIC_COLOR_EXT"}, {0x8006, "GLX_GRAY_SCALE_EXT"},   {0x8007, "GLX_STATIC_GRAY_EXT"},
};

// Why the last trace writer failed, for the front end to show.
std::string OGLDtraceFailure;

// Say why the writer fails, on the standard error and for the front end.
void Fail(const std::string &why)
{
    // Only the last message is kept; each public writer clears it before it starts.
    OGLDtraceFailure = why;
    std::fprintf(stderr, "KORU_Vorkel: %s\n", why.c_str());
}

// An output stream by name: appended to and closed, or the standard output,
// only flushed.  A file appended to is held under the trace lock until it
// is closed: the running application may be writing a call into it.
struct Out {
    FILE *file = nullptr;
    bool standard = false;
    OgldTraceLock lock;
    Out(const char *name, const char *mode)
    {
        // The name "stdout" selects the standard output rather than a file of that name; the
        // standard output is flushed but never closed.
        standard = std::strcmp(name, "stdout") == 0;
        file = standard ? stdout : std::fopen(name, mode);
        // A failure to open is reported through Fail and leaves file null, which callers check.
        // The lock is taken only in append mode.
        if (!file)
            Fail(std::string("Unable to open file: ") + name);
        else if (mode[0] == 'a')
            lock.Take(file);
    }
    // Closing in the destructor means early returns still flush, unlock and close.
    ~Out() { Close(); }
    bool Close()
    {
        if (!file)
            return true;
        // The flush comes before the lock is released, so buffered text reaches the file while it
        // is still locked. A failure of either the flush or the close makes the result false, and
        // a second Close returns true.
        bool ok = std::fflush(file) == 0;
        lock.Release();
        ok = (standard ? true : std::fclose(file) == 0) && ok;
        file = nullptr;
        return ok;
    }
};

// Closes the template on scope exit, including the early returns in CopyTemplate.
struct InFile {
    FILE *file;
    explicit InFile(const std::string &name) : file(std::fopen(name.c_str(), "r")) {}
    ~InFile()
    {
        if (file)
            std::fclose(file);
    }
};

// Copy a template into out; a line holding the header mark becomes the
// include line of the header file.  Lines of any length are copied whole.
bool CopyTemplate(FILE *out, const char *variable, const char *file, const char *traceFile)
{
    // The path comes from the environment variable, else the home variable, else CODE_DIR (see
    // ogldTraceTemplate).
    std::string name = ogldTraceTemplate(variable, file);
    InFile in(name);
    if (!in.file) {
        Fail("Unable to open file: " + name);
        return false;
    }
    std::string line;
    int ch;
    // Writes the line built so far. A marked line keeps its trailing newline only if it had one,
    // which is not the case for a last line without a newline.
    auto flush = [&]() {
        if (line.find(HEADER_MARK) != std::string::npos) {
            bool newline = !line.empty() && line.back() == '\n';
            std::fprintf(out, "#include \"%s.h\"  /* Trace File Header, Do not modify this line */%s", traceFile,
                         newline ? "\n" : "");
        } else {
            std::fputs(line.c_str(), out);
        }
        line.clear();
    };
    // Reading byte by byte removes any line-length limit. The last flush writes a final line that
    // has no newline, and writes an empty string for an empty template.
    while ((ch = std::fgetc(in.file)) != EOF) {
        line.push_back(static_cast<char>(ch));
        if (ch == '\n')
            flush();
    }
    flush();
    return true;
}

// The newest attribute list for a visual, 0 when none.
int AttributeIndex(int64_t visualId)
{
    // Searches from the back so the newest list for the visual wins. A result of 0 means none,
    // since list indices start at 1.
    const auto &v = OGLDregistry.attributes;
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if (it->visualId == visualId)
            return it->index;
    return 0;
}

void AppendSized(std::string &text, const char *format, long value)
{
    char item[96];
    std::snprintf(item, sizeof item, format, value);
    text += item;
}

// The file name of the header: the trace's name with ".h".
std::string HeaderName(const char *traceFile)
{
    return std::string(traceFile) + ".h";
}

// The registry window with the XID, or null.
OgldWinRecord *RegistryWindow(int64_t xid)
{
    // word[1] of a registry window holds its XID, as this comparison and the header table use it.
    for (auto &w : OGLDregistry.windows)
        if (w.word[1] == xid)
            return &w;
    return nullptr;
}

// X errors on the front end's connection while a query runs (a window of
// the application may go at any time) are noted, not fatal.
int OGLDtreeErrors = 0;
// Returns 0 so the error is only counted and Xlib does not end the process.
int NoteError(Display *, XErrorEvent *)
{
    ++OGLDtreeErrors;
    return 0;
}
// Syncs before installing the handler so errors from earlier requests are not counted, and syncs
// again on exit so errors from requests made inside the scope arrive while the handler is still
// counting; then restores the previous handler.
struct Quiet {
    Display *display;
    int (*old)(Display *, XErrorEvent *);
    explicit Quiet(Display *d) : display(d)
    {
        XSync(display, False);
        OGLDtreeErrors = 0;
        old = XSetErrorHandler(NoteError);
    }
    ~Quiet()
    {
        XSync(display, False);
        XSetErrorHandler(old);
    }
};

// Visit a window and its children, appending a node for each, parents
// first.  A window that cannot be queried (gone meanwhile) is left out
// with its subtree, with a message.
void TraverseWindowTree(Display *d, OgldTreeBranch &b, int &level, int parentNode, Window w)
{
    // level goes up on entry and down on every exit path; the top window gets level 0 because
    // CreateWindowBranch starts it at -1.
    ++level;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // If the query fails, no node is added, so the window's whole subtree is left out.
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) {
        std::fprintf(stderr, "KORU_Vorkel: XQueryTree failed for window %#lx\n", static_cast<unsigned long>(w));
        --level;
        return;
    }
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a)) {
        std::fprintf(stderr, "KORU_Vorkel: XGetWindowAttributes failed for window %#lx\n",
                     static_cast<unsigned long>(w));
        if (children)
            XFree(children);
        --level;
        return;
    }
    int rx = 0, ry = 0;
    Window child = 0;
    // Gives the window's origin in root coordinates, stored as the absolute position.
    XTranslateCoordinates(d, w, a.root, 0, 0, &rx, &ry, &child);
    // Node words: 0 the XID, 1 the parent's XID, 2 the visual, 3 to 5 width, height and depth, 6
    // and 7 the root position, 8 and 9 the position within the parent, 10 the level, and 14 the
    // parent node's index (-1 for the top). Words 12 and 13 stay 0 here; they later hold the type
    // and the destroyed mark.
    OgldTreeNode n{};
    n.word[0] = static_cast<int64_t>(w);
    n.word[1] = static_cast<int64_t>(parent);
    n.word[2] = static_cast<int64_t>(XVisualIDFromVisual(a.visual));
    n.word[3] = a.width;
    n.word[4] = a.height;
    n.word[5] = a.depth;
    n.word[6] = rx;
    n.word[7] = ry;
    n.word[8] = a.x;
    n.word[9] = a.y;
    n.word[10] = level;
    n.word[14] = parentNode;
    b.nodes.push_back(n);
    // The index is taken before recursing so the children can point back to this node; parents
    // always come before their children.
    const int self = static_cast<int>(b.nodes.size()) - 1;
    for (unsigned int i = 0; i < count; ++i)
        TraverseWindowTree(d, b, level, self, children[i]);
    if (children)
        XFree(children);
    --level;
}

OgldTreeBranch CreateWindowBranch(Display *d, Window top)
{
    OgldTreeBranch b;
    b.top = static_cast<int64_t>(top);
    int level = -1;
    TraverseWindowTree(d, b, level, -1, top);
    return b;
}

bool BranchHas(const OgldTreeBranch &b, int64_t window)
{
    for (const auto &n : b.nodes)
        if (n.word[0] == window)
            return true;
    return false;
}

// Registered windows are GL windows (type 1), their ancestors type 2.
void IdentifyWindowTypes()
{
    // Runs two passes. The first marks registered windows as 1. The second walks up each GL
    // window's word[14] chain and marks ancestors still at 0 as 2. For top, frame, GL window: the
    // GL window gets 1, and the frame and top get 2. The walk stops at index -1.
    for (auto &b : OGLDtraceTrees.branches) {
        for (auto &n : b.nodes)
            if (RegistryWindow(n.word[0]))
                n.word[12] = 1;
        for (auto &n : b.nodes) {
            if (n.word[12] != 1)
                continue;
            for (int64_t up = n.word[14]; up >= 0 && up < static_cast<int64_t>(b.nodes.size());
                 up = b.nodes[static_cast<size_t>(up)].word[14])
                if (b.nodes[static_cast<size_t>(up)].word[12] == 0)
                    b.nodes[static_cast<size_t>(up)].word[12] = 2;
        }
    }
}

// Record the tree whose top is the current window's parent, or rebuild the
// recorded tree that holds that parent already.
void AddWindowBranch(Display *d, Window parent)
{
    // If the parent is already in a branch, that branch is rebuilt from its top so new or removed
    // children show; otherwise a new branch is rooted at the parent.
    auto &v = OGLDtraceTrees.branches;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!BranchHas(v[i], static_cast<int64_t>(parent)))
            continue;
        OgldTreeBranch again = CreateWindowBranch(d, static_cast<Window>(v[i].top));
        // A window recorded before keeps the geometry it had then: the
        // replay creates it so, and its recorded events change it as the
        // program saw it change.
        for (auto &n : again.nodes)
            for (const auto &old : v[i].nodes)
                if (old.word[0] == n.word[0])
                    for (int k = 3; k <= 9; ++k)
                        n.word[k] = old.word[k];
        // The rebuilt branch is moved to the end, and only the first branch that contains the
        // parent is handled.
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        v.push_back(std::move(again));
        return;
    }
    OgldTreeBranch b = CreateWindowBranch(d, parent);
    // Trees recorded before that lie inside the new one are part of it.
    for (size_t i = v.size(); i-- > 0;)
        if (BranchHas(b, v[i].top))
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
    v.push_back(std::move(b));
}

// Watch the structure events of the needed windows that are still there.
void SelectEvents(Display *d)
{
    auto &t = OGLDtraceTrees;
    t.watched.clear();
    for (const auto &b : t.branches) {
        for (const auto &n : b.nodes) {
            // Skips type 0 windows (neither GL windows nor their ancestors) and windows marked
            // destroyed; the watched list is rebuilt from scratch.
            if (n.word[12] == 0 || n.word[13] != 0)
                continue;
            XSelectInput(d, static_cast<Window>(n.word[0]), StructureNotifyMask);
            t.watched.push_back(static_cast<uint64_t>(n.word[0]));
        }
        XFlush(d);
    }
}

// Append text to the trace file by name.
void AppendTrace(const char *traceFile, const std::string &text)
{
    // Opens, locks, writes and closes on each call, so the lock is held only for this one append.
    Out out(traceFile, "a");
    if (!out.file)
        return;
    std::fputs(text.c_str(), out.file);
    out.Close();
}

// The colormap block of a PseudoColor window.
std::string ColormapBlock(Display *d, Window w, int size)
{
    XWindowAttributes a{};
    // Returns empty for window 0, a size outside 1 to 65536, or a window that can no longer be
    // queried. Pixels 0 to size-1 are queried in order.
    if (!w || size < 1 || size > 65536 || !XGetWindowAttributes(d, w, &a))
        return "";
    std::vector<XColor> colors(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        colors[static_cast<size_t>(i)].pixel = static_cast<unsigned long>(i);
    // The colormap comes from the window's attributes as they stand now.
    XQueryColors(d, a.colormap, colors.data(), size);
    return ogldTraceColormapText(static_cast<uint64_t>(w), colors.data(), size);
}

// Marks every node with this XID as destroyed in all branches and removes it from the watched
// list, so SelectEvents and the event writer skip it. Erasing runs backwards.
void MarkDestroyed(uint64_t window)
{
    auto &t = OGLDtraceTrees;
    for (auto &b : t.branches)
        for (auto &n : b.nodes)
            if (static_cast<uint64_t>(n.word[0]) == window)
                n.word[13] = 1;
    for (size_t i = t.watched.size(); i-- > 0;)
        if (t.watched[i] == window)
            t.watched.erase(t.watched.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

// Tree state shared by the writer and the event handler: the branches, the watched windows, and
// the windows whose colormap has been written.
OgldTraceTrees OGLDtraceTrees;

// Emits a call for the generated program; each number is padded to four places.
std::string ogldTraceConfigureText(uint64_t window, int width, int height, int x, int y, int rootX, int rootY)
{
    char text[160];
    std::snprintf(text, sizeof text, "ConfigureEvent( %#lx, %4d, %4d, %4d, %4d, %4d, %4d );\n",
                  static_cast<unsigned long>(window), width, height, x, y, rootX, rootY);
    return text;
}

// Emits a braced block declaring an XColor array and storing it into the window's colormap at
// replay. The braces give each block its own scope, so several blocks in one function do not clash
// on "colors". With a count of 2, the first element ends with "," and the second with "};".
std::string ogldTraceColormapText(uint64_t window, const XColor *colors, int count)
{
    if (!window || count < 1)
        return "";
    std::string text;
    char line[160];
    std::snprintf(line, sizeof line, "{\nXColor colors[%d] = {\n", count);
    text += line;
    for (int i = 0; i < count; ++i) {
        const XColor &c = colors[i];
        // An XColor's initialiser in member order: pixel, red, green, blue,
        // flags, pad.
        std::snprintf(line, sizeof line, "     %4ld, %#6x, %#6x, %#6x, %#x, %#x%s\n", static_cast<long>(c.pixel),
                      c.red, c.green, c.blue, static_cast<unsigned>(c.flags), 0u, i + 1 < count ? "," : "};");
        text += line;
    }
    std::snprintf(line, sizeof line, "XStoreColors(display, GetColormap( %#lx ), colors, %d);\n}\n",
                  static_cast<unsigned long>(window), count);
    text += line;
    return text;
}

std::string ogldTraceMarkText(OgldTraceMark mark, uint64_t callCount)
{
    // The format is chosen by the mark's integer value. The last one writes %%f so the generated
    // program gets a literal %f; each format takes only the one call-count string.
    static constexpr const char *formats[] = {
        "/*\n** trace stopped at call count:   %s\n*/\n",
        "/*\n** trace restarted at call count: %s\n*/\n",
        "\n#ifndef TIMER_AT_CALL_COUNT\n#define TIMER_AT_CALL_COUNT\n#endif\n#ifdef TIMER_AT_CALL_COUNT\n"
        "printf(\" ** Timer started at call count: %5s;\\n\");\nStopWatch(0);\n#endif\n\n",
        "\n#ifdef TIMER_AT_CALL_COUNT\nprintf(\"                    stopped at call count: %5s;   "
        "Elaspe time: %%f\\n\", StopWatch(1) );\n#endif\n\n",
    };
    const int index = static_cast<int>(mark);
    // A mark outside the four formats yields an empty string.
    if (index < 0 || index >= static_cast<int>(std::size(formats)))
        return "";
    char text[512];
    std::snprintf(text, sizeof text, formats[index], ogldNumber(callCount));
    return text;
}

bool ogldTraceWatching(uint64_t window)
{
    for (uint64_t w : OGLDtraceTrees.watched)
        if (w == window)
            return true;
    return false;
}

// Clears the three lists for a new trace; the event trace target is not reset here.
void ogldTraceTreesClean()
{
    OGLDtraceTrees.branches.clear();
    OGLDtraceTrees.watched.clear();
    OGLDtraceTrees.colormapsWritten.clear();
}

// Types are recomputed over every branch after the addition.
void ogldTraceAddBranch(OgldTreeBranch branch)
{
    OGLDtraceTrees.branches.push_back(std::move(branch));
    IdentifyWindowTypes();
}

namespace {
// Where the events of the traced windows go while a trace is written.
std::string OGLDeventTrace;
int OGLDeventsWritten = 0;
}

void ogldTraceEventsTo(const char *traceFile)
{
    // A null name disables event writing; only DestroyNotify is still processed while it is
    // disabled.
    OGLDeventTrace = traceFile ? traceFile : "";
}

// One event read from the front end's connection by the registry's reader
// (the only reader, so that the window records and the trace see the same
// events).
void ogldTraceWindowEvent(const XEvent &e)
{
    Display *d = e.xany.display;
    // Without a trace target every event but DestroyNotify is ignored, so windows destroyed
    // between traces are still marked.
    if (!d || (OGLDeventTrace.empty() && e.type != DestroyNotify))
        return;
    std::string text;
    switch (e.type) {
    case ConfigureNotify: {
        const uint64_t w = e.xconfigure.window;
        if (!ogldTraceWatching(w))
            break;
        // The geometry as it stands now (the last of several events
        // gives the final one); a window gone meanwhile writes nothing.
        Quiet quiet(d);
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, static_cast<Window>(w), &a))
            break;
        int rx = 0, ry = 0;
        Window child = 0;
        XTranslateCoordinates(d, static_cast<Window>(w), a.root, 0, 0, &rx, &ry, &child);
        if (OGLDtreeErrors == 0)
            text = ogldTraceConfigureText(w, a.width, a.height, a.x, a.y, rx, ry);
        break;
    }
    case MapNotify:
        if (ogldTraceWatching(e.xmap.window)) {
            char line[64];
            std::snprintf(line, sizeof line, "MapEvent  ( %#lx );\n", e.xmap.window);
            text = line;
        }
        break;
    case UnmapNotify:
        if (ogldTraceWatching(e.xunmap.window)) {
            char line[64];
            std::snprintf(line, sizeof line, "UnmapEvent( %#lx );\n", e.xunmap.window);
            text = line;
        }
        break;
    case DestroyNotify:
        // A destroyed window leaves the watched list, so its later events are ignored; nothing is
        // written for the destroy itself.
        MarkDestroyed(e.xdestroywindow.window);
        break;
    default:
        break;
    }
    // Each event is appended on its own and counted, which ogldTraceWindowEvents uses for its
    // return value.
    if (!text.empty() && !OGLDeventTrace.empty()) {
        AppendTrace(OGLDeventTrace.c_str(), text);
        ++OGLDeventsWritten;
    }
}

// Returns how many event lines this poll wrote, or 0 without a display. The trace target stays set
// to traceFile after the call.
int ogldTraceWindowEvents(const char *traceFile)
{
    if (!OGLDinfoDisplay)
        return 0;
    ogldTraceEventsTo(traceFile);
    const int before = OGLDeventsWritten;
    ogldInfoPollEvents(nullptr);
    return OGLDeventsWritten - before;
}

// The first call for a window records it and returns true. Later calls return true only under
// EVERY_MAKECURRENT. ogldTraceTreesClean empties the record.
bool ogldTraceColormapDue(uint64_t window)
{
    auto &done = OGLDtraceTrees.colormapsWritten;
    bool before = false;
    for (uint64_t w : done)
        before = before || w == window;
    if (!before)
        done.push_back(window);
    return !before || ogldSetupTracePseudocolorVisualHint() == OGLD_COLORMAP_EVERY_MAKECURRENT;
}

// The sync and poll come first, so event lines precede anything this call appends.
void ogldTraceMakeCurrent(const char *traceFile)
{
    Display *d = OGLDinfoDisplay;
    const OgldCurrent &cur = OGLDregistry.current;
    if (!d || !traceFile)
        return;
    // What the application saw before it made the context current (a
    // resize it waited for) comes before the calls that follow.
    XSync(d, False);
    ogldTraceWindowEvents(traceFile);
    // Continues only when a context and drawable are current, the kind is 1, and the window index
    // is inside the registry.
    if (cur.context == 0 || cur.drawable == 0 || cur.kind != 1 || cur.winIndex < 0 ||
        cur.winIndex >= static_cast<int>(OGLDregistry.windows.size()))
        return;
    const OgldWinRecord &w = OGLDregistry.windows[static_cast<size_t>(cur.winIndex)];
    const Window window = static_cast<Window>(w.word[1]);
    {
        Quiet quiet(d);
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(d, window, &root, &parent, &children, &count)) {
            if (children)
                XFree(children);
            // A window whose parent is not the root gets its tree recorded from the parent, the
            // types recomputed, and the events selected. A top-level window is only added to the
            // watched list, once.
            if (parent && parent != root) {
                AddWindowBranch(d, parent);
                IdentifyWindowTypes();
                SelectEvents(d);
            } else if (!ogldTraceWatching(window)) {
                // A top-level window has no tree; its own events are
                // traced all the same.
                XSelectInput(d, window, StructureNotifyMask);
                OGLDtraceTrees.watched.push_back(static_cast<uint64_t>(window));
            }
        }
    }
    // The block uses the current colormap size; nothing is written if the window cannot be
    // queried.
    if (cur.pseudoColor && ogldTraceColormapDue(static_cast<uint64_t>(window))) {
        Quiet quiet(d);
        std::string block = ColormapBlock(d, window, cur.colormapSize);
        if (!block.empty())
            AppendTrace(traceFile, "/*\n** visual type is PseudoColor\n** \n** colormap as defined as of the "
                                   "current glXMakeCurrent follows\n*/\n" + block);
    }
}

const char *ogldTraceFailure()
{
    return OGLDtraceFailure.c_str();
}

// A set environment variable is used as the full path. Otherwise the home variable is joined with
// "/code/" and the file, and failing that the fixed directory is used.
std::string ogldTraceTemplate(const char *variable, const char *file)
{
    const char *over = std::getenv(variable);
    if (over && *over)
        return over;
    // A tree that is not installed is named by KORU_Vorkel_HOME, as for the
    // logos and the viewer.
    const char *home = std::getenv("KORU_Vorkel_HOME");
    if (home && *home)
        return std::string(home) + "/code/" + file;
    return std::string(CODE_DIR) + file;
}

// Writes the head template and the start marker, then directs window events to this trace. If the
// template fails, the events are not directed there. A failed close means the text written may be
// incomplete.
bool ogldTraceWriteHead(const char *traceFile, uint64_t callCount)
{
    OGLDtraceFailure.clear();
    Out out(traceFile, "a");
    if (!out.file)
        return false;
    if (!CopyTemplate(out.file, "KORU_Vorkel_TRACE_HEADER", "VorkelMainHeader.c", traceFile))
        return false;
    std::fprintf(out.file, "\n/* START TRACE at call count: %s */\n\n", ogldNumber(callCount));
    ogldTraceEventsTo(traceFile);
    if (!out.Close()) {
        Fail("Unable to write into trace file.\nProbably out of disk space.\nTrace is corrupted.");
        return false;
    }
    return true;
}

bool ogldTraceWriteTail(const char *traceFile, uint64_t callCount)
{
    OGLDtraceFailure.clear();
    // Event writing stops before the tail, so no event lines follow the trailer.
    ogldTraceEventsTo(nullptr);
    Out out(traceFile, "a");
    if (!out.file)
        return false;
    std::fprintf(out.file, "\n/* END TRACE at call count: %s */\n\n", ogldNumber(callCount));
    if (!CopyTemplate(out.file, "KORU_Vorkel_TRACE_TRAILER", "VorkelMainTrailer.c", traceFile))
        return false;
    if (!out.Close()) {
        Fail("Unable to write into trace file.\nProbably out of disk space.\nTrace is corrupted.");
        return false;
    }
    return true;
}

// Builds a glXChooseVisual-style list in which boolean attributes have no value and the list ends
// with None; for example "GLX_DOUBLEBUFFER, GLX_RGBA, GLX_RED_SIZE, 8, ..., None". The visual type
// comes from the X class of the visual in word[22].
std::string ogldTraceVisualAttributes(const OgldCtxRecord &ctx)
{
    std::string text;
    int visualType = 0;
    if (OGLDinfoDisplay) {
        XVisualInfo want{};
        want.visualid = static_cast<VisualID>(ctx.word[22]);
        int n = 0;
        XVisualInfo *vi = XGetVisualInfo(OGLDinfoDisplay, VisualIDMask, &want, &n);
        // The type is used only when exactly one visual matches; otherwise it stays 0 and none is
        // written.
        if (vi && n == 1) {
            switch (vi->c_class) {
            case TrueColor: visualType = 0x8002; break;
            case DirectColor: visualType = 0x8003; break;
            case PseudoColor: visualType = 0x8004; break;
            case StaticColor: visualType = 0x8005; break;
            case GrayScale: visualType = 0x8006; break;
            case StaticGray: visualType = 0x8007; break;
            default: break;
            }
        }
        if (vi)
            XFree(vi);
    }
    for (const auto &t : VISUAL_TYPES)
        if (t.value == visualType)
            text += std::string("GLX_X_VISUAL_TYPE_EXT, ") + t.name + ", ";
    auto val = [&](int a) { return ogldInfoCtxAttrVal(a, ctx); };
    if (val(GLX_DOUBLEBUFFER))
        text += "GLX_DOUBLEBUFFER, ";
    // Colour sizes are written only for RGBA; a colour-index visual gets its buffer size instead.
    if (val(GLX_RGBA)) {
        text += "GLX_RGBA, ";
        for (const auto &s : COLOUR_SIZES)
            if (val(s.value) > 0)
                AppendSized(text, s.name, val(s.value));
    } else if (val(GLX_BUFFER_SIZE) > 0) {
        AppendSized(text, "GLX_BUFFER_SIZE, %ld, ", val(GLX_BUFFER_SIZE));
    }
    if (val(GLX_STENCIL_SIZE) > 0)
        AppendSized(text, "GLX_STENCIL_SIZE, %ld, ", val(GLX_STENCIL_SIZE));
    if (val(GLX_DEPTH_SIZE) > 0)
        AppendSized(text, "GLX_DEPTH_SIZE, %ld, ", val(GLX_DEPTH_SIZE));
    if (val(GLX_AUX_BUFFERS) > 0)
        AppendSized(text, "GLX_AUX_BUFFERS, %ld, ", val(GLX_AUX_BUFFERS));
    if (val(GLX_STEREO))
        text += "GLX_STEREO, ";
    if (val(GLX_LEVEL) != 0)
        AppendSized(text, "GLX_LEVEL, %ld, ", val(GLX_LEVEL));
    text += "None";
    return text;
}

// Builds a configuration list in which every attribute has a value. config[1] supplies
// drawable-type bits, config[2] the sample buffers and config[3] the samples.
std::string ogldTraceConfigAttributes(const OgldPixRecord &drawable)
{
    const int64_t *config = &drawable.word[OGLD_RES_PIX_CONFIG];
    auto val = [&](int a) { return ogldInfoAttrVal(a, &drawable.word[OGLD_RES_PIX_VALUES]); };
    // The configuration's drawable types; a pbuffer's has pbuffers among
    // them, a pixmap's pixmaps.
    constexpr NameValue drawables[] = {
        {GLX_WINDOW_BIT, "GLX_WINDOW_BIT"}, {GLX_PIXMAP_BIT, "GLX_PIXMAP_BIT"}, {GLX_PBUFFER_BIT, "GLX_PBUFFER_BIT"}};
    // For a pbuffer with config[1] holding GLX_WINDOW_BIT this gives "GLX_WINDOW_BIT |
    // GLX_PBUFFER_BIT"; names are written in table order.
    const int64_t types = config[1] | (ogldInfoIsPbuffer(drawable) ? GLX_PBUFFER_BIT : GLX_PIXMAP_BIT);
    std::string text = "GLX_DRAWABLE_TYPE, ";
    const char *between = "";
    for (const auto &d : drawables) {
        if (types & d.value) {
            text += between;
            text += d.name;
            between = " | ";
        }
    }
    text += ", ";
    // A pixmap is of an X visual's depth: its configuration has one.
    if (!ogldInfoIsPbuffer(drawable))
        text += "GLX_X_RENDERABLE, True, ";
    if (val(GLX_RGBA)) {
        text += "GLX_RENDER_TYPE, GLX_RGBA_BIT, ";
    } else {
        text += "GLX_RENDER_TYPE, GLX_COLOR_INDEX_BIT, ";
        if (val(GLX_BUFFER_SIZE) > 0)
            AppendSized(text, "GLX_BUFFER_SIZE, %ld, ", val(GLX_BUFFER_SIZE));
    }
    // Single or double buffered as it was (the default takes either).
    text += val(GLX_DOUBLEBUFFER) ? "GLX_DOUBLEBUFFER, True, " : "GLX_DOUBLEBUFFER, False, ";
    if (val(GLX_RGBA))
        for (const auto &size : COLOUR_SIZES)
            if (val(size.value) > 0)
                AppendSized(text, size.name, val(size.value));
    for (const auto &size : DEPTH_SIZES)
        if (val(size.value) > 0)
            AppendSized(text, size.name, val(size.value));
    if (val(GLX_STEREO))
        text += "GLX_STEREO, True, ";
    if (val(GLX_LEVEL) != 0)
        AppendSized(text, "GLX_LEVEL, %ld, ", val(GLX_LEVEL));
    // Samples are written only when there are sample buffers.
    if (config[2] > 0) {
        AppendSized(text, "GLX_SAMPLE_BUFFERS, %ld, ", static_cast<long>(config[2]));
        AppendSized(text, "GLX_SAMPLES, %ld, ", static_cast<long>(config[3]));
    }
    text += "None";
    return text;
}

// Appends to "<trace>.h". It resets the written marks, collects the configuration and attribute
// lists, copies the include template, and writes the definitions under __MAIN__ and the extern
// declarations otherwise.
bool ogldTraceWriteHeader(const char *traceFile)
{
    OGLDtraceFailure.clear();
    OgldRegistry &g = OGLDregistry;
    std::string name = HeaderName(traceFile);
    Out out(name.c_str(), "a");
    if (!out.file) {
        Fail("Unable to open trace header file: " + name);
        return false;
    }
    FILE *f = out.file;
    // Each window is written once per header; a later trace lists them again.
    for (auto &w : g.windows)
        w.word[37] = 0;
    // The configuration lists of the drawables made on one (pbuffers, GLX
    // 1.3 pixmaps), each text once; a context made current on such a
    // drawable is made on its configuration.
    std::vector<std::string> configs;
    // Configuration lists are deduplicated by their text and numbered from 1, so drawables with
    // identical lists share one configN.
    auto configIndex = [&](const OgldPixRecord &p) {
        std::string text = ogldTraceConfigAttributes(p);
        for (size_t i = 0; i < configs.size(); ++i)
            if (configs[i] == text)
                return static_cast<int>(i) + 1;
        configs.push_back(std::move(text));
        return static_cast<int>(configs.size());
    };
    for (const auto &p : g.pixmaps)
        if (ogldInfoConfigKind(p) != OGLD_CONFIG_NONE)
            configIndex(p);
    // Returns the list number of the configuration drawable whose word[1] equals the context's
    // OGLD_CTX_ON_CONFIG word, or 0 when there is none.
    auto contextConfig = [&](const OgldCtxRecord &ctx) {
        if (ctx.word[OGLD_CTX_ON_CONFIG] != 0)
            for (const auto &p : g.pixmaps)
                if (ogldInfoConfigKind(p) != OGLD_CONFIG_NONE && p.word[1] == ctx.word[OGLD_CTX_ON_CONFIG])
                    return configIndex(p);
        return 0;
    };
    // New attribute lists are added to the registry and kept, so later headers reuse them for the
    // same visual.
    for (const auto &ctx : g.contexts)
        if (!contextConfig(ctx) && !AttributeIndex(ctx.word[22]))
            g.attributes.push_back(
                {static_cast<int>(g.attributes.size()) + 1, ctx.word[22], ogldTraceVisualAttributes(ctx)});
    if (!CopyTemplate(f, "KORU_Vorkel_INCLUDE", "VorkelInclude.h", traceFile))
        return false;
    std::fputs("\n#ifdef __MAIN__\n\n/*-------------------------*/\n/*---  Attribute Lists  ---*/\n"
               "/*-------------------------*/\n", f);
    // Every attribute list in the registry is written, including those made for earlier headers.
    for (const auto &a : g.attributes)
        std::fprintf(f, "int list%d[] = {%s};\n", a.index, a.text.c_str());
    for (size_t i = 0; i < configs.size(); ++i)
        std::fprintf(f, "int config%zu[] = {%s};\n", i + 1, configs[i].c_str());
    std::fputs("\n/*------------------------*/\n/*---  Drawable Table  ---*/\n/*------------------------*/\n"
               "DrawableRecord drw[] = {\n/*        key,          type, parentKey, attrib, map, absX, absY, "
               "relX, relY,width,   ht,dpth, XID,  map?, cmap */\n", f);
    bool ok = true;
    // An unknown visual is reported, written as "list0", and makes the writer return false, though
    // the header is still finished.
    auto listName = [&](int64_t visualId) {
        int index = AttributeIndex(visualId);
        if (!index) {
            OGLD_REPORT("VisualID search failed");
            ok = false;
        }
        return "list" + std::to_string(index);
    };
    for (const auto &b : OGLDtraceTrees.branches) {
        for (const auto &n : b.nodes) {
            if (n.word[12] == 0)
                continue;
            std::string attrib = "NULL";
            const char *type = "SIMPLE_WINDOW";
            if (n.word[12] == 1) {
                OgldWinRecord *w = RegistryWindow(n.word[0]);
                if (!w) {
                    OGLD_REPORT("Window search failed");
                    continue;
                }
                // word[37] stops a window from being written twice; a second occurrence is
                // reported and skipped.
                if (w->word[37] != 0) {
                    OGLD_REPORT("Window occured in more than one branchlist");
                    continue;
                }
                w->word[37] = 1;
                attrib = listName(n.word[2]);
                type = "GL_WINDOW";
            }
            // The top node's parent key is written as 0, since its X parent is not in the table.
            const int64_t parentKey = n.word[14] >= 0 ? n.word[1] : 0;
            std::fprintf(f, "  { %#lx, %13s, %#9lx, %6s, %s, %4d, %4d, %4d, %4d, %4d, %4d, %2d, NULL, False, NULL },\n",
                         static_cast<unsigned long>(n.word[0]), type, static_cast<unsigned long>(parentKey),
                         attrib.c_str(), "MAP", static_cast<int>(n.word[6]), static_cast<int>(n.word[7]),
                         static_cast<int>(n.word[8]), static_cast<int>(n.word[9]), static_cast<int>(n.word[3]),
                         static_cast<int>(n.word[4]), static_cast<int>(n.word[5]));
        }
    }
    // Registered windows not found in any tree are written with parent 0 and the geometry from the
    // registry.
    for (auto &w : g.windows) {
        if (w.word[37] != 0)
            continue;
        w.word[37] = 1;
        std::fprintf(f, "  { %#lx, %13s, %#9lx, %6s, %s, %4d, %4d, %4d, %4d, %4d, %4d, %2d, NULL, False, NULL },\n",
                     static_cast<unsigned long>(w.word[1]), "GL_WINDOW", 0UL, listName(w.word[22]).c_str(), "MAP",
                     static_cast<int>(w.word[40]), static_cast<int>(w.word[41]), static_cast<int>(w.word[38]),
                     static_cast<int>(w.word[39]), static_cast<int>(w.word[42]), static_cast<int>(w.word[43]),
                     static_cast<int>(w.word[31]));
    }
    for (const auto &p : g.pixmaps) {
        // Made on a configuration, from its list; otherwise on a visual.
        const int64_t kind = ogldInfoConfigKind(p);
        const char *type = kind == OGLD_CONFIG_PBUFFER ? "PBUFFER" : kind == OGLD_CONFIG_PIXMAP ? "CONFIG_PIXMAP"
                                                                                               : "PIXMAP";
        // configIndex finds the list added earlier, so no new list appears at this point.
        const std::string attrib =
            kind != OGLD_CONFIG_NONE ? "config" + std::to_string(configIndex(p)) : listName(p.word[22]);
        std::fprintf(f, "  { %#lx, %13s, %#9lx, %6s, %s, %4d, %4d, %4d, %4d, %4d, %4d, %2d, NULL, False, NULL },\n",
                     static_cast<unsigned long>(p.word[1]), type, 0UL, attrib.c_str(),
                     kind != OGLD_CONFIG_NONE ? "NO_MAP" : "MAP", 0, 0, 0, 0, static_cast<int>(p.word[27]),
                     static_cast<int>(p.word[28]), static_cast<int>(p.word[29]));
    }
    std::fputs("  { NULL }\n};\n\n", f);
    std::fputs("/*-----------------------*/\n/*---  Context Table  ---*/\n/*-----------------------*/\n"
               "ContextRecord ctx[] = {\n/*         key,  sharelist,  direct, attrib,  ctx */\n", f);
    for (const auto &c : g.contexts) {
        // A share list that was never asked for is written as 0.
        const unsigned long share = static_cast<unsigned long>(c.word[25] == OGLD_NOT_ASKED ? 0 : c.word[25]);
        // A context on a configuration gets an extra config field, and its attrib is NULL.
        if (int config = contextConfig(c))
            std::fprintf(f, "  { %#lx, %#10lx, %7s, %6s, NULL, config%d },\n", static_cast<unsigned long>(c.word[0]),
                         share, "True", "NULL", config);
        else
            std::fprintf(f, "  { %#lx, %#10lx, %7s, %6s, NULL },\n", static_cast<unsigned long>(c.word[0]), share,
                         "True", listName(c.word[22]).c_str());
    }
    std::fputs("  { NULL }\n};\n\n", f);
    std::fputs("/*-----------------------*/\n/*---    Font List    ---*/\n/*-----------------------*/\n"
               "FontRecord font[] = {\n/*        key, font string */\n", f);
    for (const auto &fo : g.fonts) {
        // The default font is written as a bare identifier, not as a string.
        if (fo.name == "DEFAULT_FONT") {
            std::fprintf(f, "  { %#lx, DEFAULT_FONT },\n", static_cast<unsigned long>(fo.id));
            continue;
        }
        std::string quoted;
        // Quotes and backslashes are escaped and bytes below 0x20 are dropped, so the string
        // literal stays on one line; bytes of 0x80 and above are kept.
        for (char ch : fo.name) {
            if (ch == '"' || ch == '\\')
                quoted.push_back('\\');
            if (static_cast<unsigned char>(ch) >= 0x20)
                quoted.push_back(ch);
        }
        std::fprintf(f, "  { %#lx, \"%s\" },\n", static_cast<unsigned long>(fo.id), quoted.c_str());
    }
    std::fputs("  { NULL }\n};\n\n", f);
    std::fputs("\n\n#else\n\n", f);
    for (const auto &a : g.attributes)
        std::fprintf(f, "extern int list%d[];\n", a.index);
    for (size_t i = 0; i < configs.size(); ++i)
        std::fprintf(f, "extern int config%zu[];\n", i + 1);
    std::fputs("extern DrawableRecord drw[];\nextern ContextRecord  ctx[];\nextern FontRecord     font[];\n\n#endif\n", f);
    if (!out.Close()) {
        Fail("Unable to write into trace file header.\nProbably out of disk space.\nTrace is corrupted.");
        return false;
    }
    // False when a visual lookup failed, even though the file was written and closed.
    return ok;
}
