// Start-up of the library inside the application, and its private state.
//
// Nothing runs when the library is loaded.  The first GLX call starts it:
// it joins the block the user interface made (or makes one and starts the
// user interface), binds the real entry points, and halts at start-up.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ogld_lib.h"
#include "ogld_textring.h"

int OGLDinitLevel = 0;
int OGLDhints[28];
int OGLDdetached = 0;
int OGLDcompatContext = 1;
OgldEntry OGLDreal[OGLD_ALL_CALLS];

static OgldEntry FindEntry(int id);

OgldEntry ogldFindRealEntry(int id)
{
    if (!OGLDreal[id])
        OGLDreal[id] = FindEntry(id);
    return OGLDreal[id];
}

void ogldDetach(const char *why)
{
    if (OGLDdetached)
        return;
    OGLDdetached = 1;
    ogldHistoryPause();
    // Give the application the system's fast path back.
    if (realOglCurPrimTablePtr)
        koruOglCurPrimTablePtr = realOglCurPrimTablePtr;
    std::fprintf(stderr, "KORU_Vorkel: %s; the application goes on without the debugger.\n", why);
    std::fflush(stderr);
}

namespace {

// 1 once the library has removed the block of a user interface that ended.
int OGLDblockGiven = 0;

[[noreturn]] void Fail(int line, const char *text)
{
    ogldErrorReport(__FILE_NAME__, line, text);
    std::exit(1);
}

// The user interface is gone.  When its process has ended (not merely
// closed the channel), nobody else will remove the block and semaphores:
// they are marked for removal now, and go when the application ends.
// A process that is being killed closes its files (so the channel ends)
// a little before it turns into a zombie: its end is awaited briefly.
void PeerLost()
{
    ogldDetach("the user interface has gone away");
    OgldContext *c = OGLDcontext;
    if (!c || c->uiPID <= 0)
        return;
    // A process that was killed closes its descriptors before it ends:
    // give a dying user interface up to a second to be gone.
    for (int tick = 0; tick < 100; ++tick) {
        if (!ogldProcessRunning(c->uiPID)) {
            if (!OGLDblockGiven)
                ogldRemoveBlock(nullptr, nullptr);
            OGLDblockGiven = 1;
            return;
        }
        usleep(10000);
    }
}

// At the application's end.  A user interface killed outright (SIGKILL
// leaves it no time to clean up) while the application ran on, after the
// application's last look at the channel, leaves its block and semaphores
// to nobody: the application, which outlives it, gives them back.  While
// the user interface lives, the block stays its to remove.
__attribute__((destructor)) void LibraryEnd()
{
    OgldContext *c = OGLDcontext;
    if (!c || OGLDblockGiven || c->uiPID <= 0 || ogldProcessRunning(c->uiPID))
        return;
    OGLDblockGiven = 1;
    ogldRemoveBlock(nullptr, nullptr);
}

// Whether fd is still the other end of the pipe whose end we hold in own.
bool SamePipe(int fd, int own)
{
    struct stat a, b;
    return fd > 2 && fstat(fd, &a) == 0 && fstat(own, &b) == 0 && S_ISFIFO(a.st_mode) && S_ISFIFO(b.st_mode) &&
           a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

// The user interface's ends of the pipes are not ours: closing our copies
// lets a read see the end of the pipe when the user interface goes away.
// A front end may have closed them before starting us, and the numbers
// may since belong to something of the application's: only descriptors
// that are still those pipes' ends are closed.
void KeepOwnChannelEnds(OgldContext *c)
{
    if (SamePipe(c->uiChannel[0], c->libChannel[1]))
        close(c->uiChannel[0]);
    if (SamePipe(c->uiChannel[1], c->libChannel[0]))
        close(c->uiChannel[1]);
    for (int fd : c->libChannel) {
        if (fd > 2)
            fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

// Whether a shell command line starts with a program that exists (the
// rest of the line, its arguments, is the shell's).
bool CommandExists(const char *command)
{
    char name[512];
    command += std::strspn(command, " \t");
    size_t n = std::strcspn(command, " \t\n;&|<>()");
    if (n == 0 || n >= sizeof name)
        return false;
    std::memcpy(name, command, n);
    name[n] = '\0';
    return ogldFindProgram(name, nullptr, 0);
}

// Remove what InitLib2Ui made and stop.
[[noreturn]] void GiveUp(int line, const char *text)
{
    ogldErrorReport(__FILE_NAME__, line, text);
    ogldRemoveBlock("Could not free semephores", "Could not free shared memory");
    std::exit(1);
}

// Append text to a shell command line in single quotes.
void AppendQuoted(char *out, size_t size, const char *text)
{
    size_t used = std::strlen(out);
    auto put = [&](char ch) {
        if (used + 1 < size) {
            out[used++] = ch;
            out[used] = '\0';
        }
    };
    put('\'');
    for (const char *p = text; *p; ++p) {
        if (*p == '\'') {
            for (const char *q = "'\\''"; *q; ++q)
                put(*q);
        } else {
            put(*p);
        }
    }
    put('\'');
}

// The application's own children must neither join this block nor load
// the library again because of us: the variables the debugger added to the
// environment are taken back out (the preload only when a front end says it
// added it, in KORU_Vorkel_PRELOAD_ADDED).
void ForgetDebuggerEnvironment()
{
    unsetenv("KORU_Vorkel_CONTEXT_KEY");
    const char *added = std::getenv("KORU_Vorkel_PRELOAD_ADDED");
    const char *preload = std::getenv("LD_PRELOAD");
    if (added && preload) {
        char kept[4096] = "";
        size_t used = 0;
        const char *p = preload;
        while (*p) {
            size_t n = std::strcspn(p, ": ");
            bool ours = n == std::strlen(added) && std::strncmp(p, added, n) == 0;
            if (n > 0 && !ours)
                used += ogldFormat(kept + used, sizeof kept - used, "%s%.*s", used ? ":" : "", static_cast<int>(n), p);
            p += n;
            while (*p == ':' || *p == ' ')
                ++p;
        }
        if (kept[0])
            setenv("LD_PRELOAD", kept, 1);
        else
            unsetenv("LD_PRELOAD");
    }
    unsetenv("KORU_Vorkel_PRELOAD_ADDED");
}

}  // namespace

// Library side: attach to the block the user interface created.  A key
// left in the environment (a program started outside the debugger, a child
// of a debugged program) names a block this process must not use: the
// program then runs without the debugger, told once why.
static void InitUi2Lib()
{
    char why[160];
    if (!ogldJoinBlock(why, sizeof why)) {
        // The environment stays as the program had it: it is not ours.
        OGLDcontext = nullptr;
        ogldDetach(why);
        return;
    }
    OGLDcontext->libPID = getpid();
    KeepOwnChannelEnds(OGLDcontext);
    ForgetDebuggerEnvironment();
}

// Library side: create the block and start the user interface named by
// VEND_SPECIFIC_UI, then wait for it to attach.
static void InitLib2Ui()
{
    // Checked before anything is created, so that a wrong setting leaves no
    // shared memory or semaphores behind.
    const char *ui = std::getenv("VEND_SPECIFIC_UI");
    if (!ui)
        Fail(__LINE__, "User interface environment variable not set.");
    if (!CommandExists(ui))
        Fail(__LINE__, "Invalid interface code supplied viaVEND_SPECIFIC_UI");

    std::fprintf(stderr, "%s: init process ID variables\t\t\tOGLDcontext->libPID = getpid();\n", __FILE_NAME__);
    std::fprintf(stderr, "create pipes\n");
    if (!ogldCreateBlock(true)) {
        OGLDcontext = nullptr;
        ogldDetach("no debugger block could be made");
        return;
    }
    std::fprintf(stderr, "fork user interface\n");
    OgldContext *c = OGLDcontext;

    char command[4096] = "";
    if (const char *display = std::getenv("KORU_Vorkel_GUI_DISPLAY")) {
        ogldFormat(command, sizeof command, "export DISPLAY=");
        AppendQuoted(command, sizeof command, display);
        size_t used = std::strlen(command);
        ogldFormat(command + used, sizeof command - used, ";");
    }
    size_t used = std::strlen(command);
    ogldFormat(command + used, sizeof command - used, "%s", ui);

    pid_t child = fork();
    if (child < 0)
        GiveUp(__LINE__, "Could not fork the user interface");
    if (child == 0) {
        // The program's standard output is its own: whatever the user
        // interface prints goes to the standard error.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execl("/bin/sh", "sh", "-c", command, static_cast<char *>(nullptr));
        c->uiPID = -1;
        ogldErrorReport(__FILE_NAME__, __LINE__, "Exec failed while starting the user interface");
        _exit(1);
    }
    KeepOwnChannelEnds(c);

    // Wait for the user interface's pid, in short pauses, for 30 seconds.
    for (int tenth = 0; tenth < 300; ++tenth) {
        if (c->uiPID != -1) {
            ForgetDebuggerEnvironment();
            return;
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child)
            break;   // it ended without attaching
        timespec pause{0, 100 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    if (c->uiPID != -1) {
        ForgetDebuggerEnvironment();
        return;
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, WNOHANG);
    GiveUp(__LINE__, "User interface start-up failed");
}

// The system's dlsym.  The library exports its own (glx/glx_lookup.cc), so
// its own look-ups of the real entry points go straight to the C library's
// and can never land in a wrapper.
OgldDlsym ogldRealDlsym()
{
    static OgldDlsym real = [] {
        void *entry = dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34");
        if (!entry)
            entry = dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5");
        return reinterpret_cast<OgldDlsym>(entry);
    }();
    return real;
}

void *ogldSystemDlsym(void *handle, const char *name)
{
    OgldDlsym real = ogldRealDlsym();
    return real ? real(handle, name) : nullptr;
}

void *ogldRealSymbol(const char *name)
{
    // A program that links only libGLX (and finds the GL calls at run time),
    // or that opened libGL privately, has no GL entry point after us in the
    // search order: the system's libGL then serves them.
    static void *systemGL = nullptr;
    void *entry = ogldSystemDlsym(RTLD_NEXT, name);
    if (!entry) {
        if (!systemGL)
            systemGL = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
        if (systemGL)
            entry = ogldSystemDlsym(systemGL, name);
    }
    return entry;
}

void *ogldRealProc(const char *name)
{
    if (void *entry = ogldRealSymbol(name))
        return entry;
    using Lookup = void (*(*)(const GLubyte *))();
    auto real = reinterpret_cast<Lookup>(ogldRealSymbol("glXGetProcAddressARB"));
    return real ? reinterpret_cast<void *>(real(reinterpret_cast<const GLubyte *>(name))) : nullptr;
}

// The 3D-texture extension's entry points became core OpenGL 1.2 with the
// same arguments; a library that exports only the core names serves both.
static OgldEntry FindEntry(int id)
{
    static constexpr struct {
        int id;
        const char *core;
    } coreNames[] = {
        {OGLD_ID_glTexImage3DEXT, "glTexImage3D"},
        {OGLD_ID_glTexSubImage3DEXT, "glTexSubImage3D"},
        {OGLD_ID_glCopyTexSubImage3DEXT, "glCopyTexSubImage3D"},
    };
    // The calls beyond the 359 may be extensions that only a look-up finds.
    auto lookup = [id](const char *name) { return id < OGLD_CALL_COUNT ? ogldRealSymbol(name) : ogldRealProc(name); };
    void *entry = lookup(OGLDcallNames[id].name);
    for (const auto &alias : coreNames) {
        if (!entry && alias.id == id)
            entry = lookup(alias.core);
    }
    return reinterpret_cast<OgldEntry>(entry);
}

// Bind every entry point of the call table to the next library's.
static void BindEntries(OgldContext *c)
{
    for (int id = 0; id < OGLD_CALL_COUNT; ++id) {
        OgldEntry entry = FindEntry(id);
        OGLDreal[id] = entry;
        c->calls[id].entry = entry;
        // A GLX 1.3 call the system lacks is one no program can have made.
        if (entry || id >= OGLD_CALL_COUNT)
            continue;
        char text[160];
        if (id < OGLD_GL_EXT_ID) {
            ogldFormat(text, sizeof text, "Could not find base OpenGL function %s", OGLDcallNames[id].name);
            Fail(__LINE__, text);
        } else if (id == OGLD_GL_EXT_ID) {
            ogldFormat(text, sizeof text, "Could not find GL EXT function %s", OGLDcallNames[id].name);
            ogldErrorReport(__FILE_NAME__, __LINE__, text);
        } else {
            ogldFormat(text, sizeof text, "Could not find base GLX function %s", OGLDcallNames[id].name);
            Fail(__LINE__, text);
        }
    }
}

namespace {
int OGLDprobeErrors = 0;

// X errors of the probe are counted, never fatal.
int ProbeErrorHandler(Display *, XErrorEvent *)
{
    ++OGLDprobeErrors;
    return 0;
}
}  // namespace

// The implementation-dependent state defaults, read through a private
// context on a 1x1 GLX pixmap with the real entry points only.  A direct
// context is asked for first (most servers have no indirect GLX); X errors
// are caught by a private handler that is restored afterwards, so that the
// probe can never end the application.
static void ReadImplementationDefaults(OgldContext *c)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    OgldReentrant guard;
    int (*previous)(Display *, XErrorEvent *) = XSetErrorHandler(ProbeErrorHandler);
    OGLDprobeErrors = 0;

    int attributes[] = {GLX_RGBA, None};
    XVisualInfo *visual = OGLD_REAL(glXChooseVisual)(display, DefaultScreen(display), attributes);
    GLXContext context = nullptr;
    Pixmap pixmap = 0;
    GLXPixmap glxPixmap = 0;
    if (visual) {
        context = OGLD_REAL(glXCreateContext)(display, visual, nullptr, True);
        XSync(display, False);
        if (!context || OGLDprobeErrors) {
            OGLDprobeErrors = 0;
            context = OGLD_REAL(glXCreateContext)(display, visual, nullptr, False);
            XSync(display, False);
        }
    }
    if (context && !OGLDprobeErrors) {
        pixmap = XCreatePixmap(display, RootWindow(display, visual->screen), 1, 1, visual->depth);
        glxPixmap = OGLD_REAL(glXCreateGLXPixmap)(display, visual, pixmap);
        XSync(display, False);
    }
    if (glxPixmap && !OGLDprobeErrors && OGLD_REAL(glXMakeCurrent)(display, glxPixmap, context)) {
        XSync(display, False);
        if (!OGLDprobeErrors) {
            ogldGLSDisableWrite();
            for (OgldStateRecord &s : c->states) {
                if (s.defaultKind == 2 && s.queryKind == 1)
                    OGLD_REAL(glGetFloatv)(static_cast<GLenum>(s.arg1), s.defaultValues);
            }
            ogldGLSEnableWrite();
        }
        OGLD_REAL(glXMakeCurrent)(display, None, nullptr);
    }
    if (glxPixmap)
        OGLD_REAL(glXDestroyGLXPixmap)(display, glxPixmap);
    if (context)
        OGLD_REAL(glXDestroyContext)(display, context);
    if (pixmap)
        XFreePixmap(display, pixmap);
    if (visual)
        XFree(visual);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
}

void ogldInit()
{
    OGLDpeerLost = PeerLost;
    if (std::getenv("KORU_Vorkel_CONTEXT_KEY"))
        InitUi2Lib();
    else
        InitLib2Ui();
    OgldContext *c = OGLDcontext;
    if (!c)
        return;   // the application runs on without the debugger

    BindEntries(c);
    init_koru_prim_table();
    c->displayListId = 0;
    c->bufferNumber = 1;

    std::memset(OGLDhints, 0, sizeof OGLDhints);
    OGLDhints[OGLD_HINT_ALPHA] = 65535;
    OGLDhints[OGLD_HINT_DITHER] = 1;
    OGLDhints[OGLD_HINT_BEGIN_MODE] = 65535;
    OGLDhints[OGLD_HINT_SHADE_MODEL] = GL_SMOOTH;

    OgldTextbuf *t = &c->textbuf;
    ogldTextbufInit(t);
    ogldTextRingReset(c);
    t->length = 0;
    t->text[0][0] = '\0';
    t->text[1][0] = '\0';

    ogldGlxInit();
    ogldArraysInit();

    c->runState = 1;
    ogldFormat(c->statusText, sizeof c->statusText, "Halted (start-up)");
    ogldCommSend(c->libChannel, OGLD_MSG_STATUS);

    ReadImplementationDefaults(c);
    c->libPID = getpid();
}
