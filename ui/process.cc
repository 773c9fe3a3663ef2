// The user-interface process: initialisation, the two ways of starting,
// the event loop with the routing of the application's structure events,
// the library's messages, the end of the application and the quit.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <Xm/Xm.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ogld_comm.h"
#include "ogld_dispatch.h"
#include "ogld_display.h"
#include "ogld_front.h"
#include "ogld_registry.h"
#include "ogld_trace.h"
#include "ogld_report.h"
#include "ogld_ui.h"

XtAppContext OGLDapp = nullptr;
Widget OGLDwidget = nullptr;
XtInputId OGLDinputID = 0;
int OGLDlibSideStartUp = 0;
Display *appDisplay = nullptr;
OgldList windowList;

namespace {

String OGLDfallback[] = {
    const_cast<char *>("vavereza*selectColor: FireBrick"),
    const_cast<char *>("vavereza*XmMenuShell*indicatorSize: 13"),
    const_cast<char *>("vavereza.MainShell*XmCascadeButtonGadget.fontList: -*-*-medium-r-*-sans-17-*-*-*-*-*-*-*"),
    const_cast<char *>("vavereza*AboutWindow*XmLabel.fontList:             -*-*-medium-r-*-sans-17-*-*-*-*-*-*-*"),
    const_cast<char *>("vavereza*fontList:                                 -*-*-medium-r-*-sans-14-*-*-*-*-*-*-*"),
    const_cast<char *>("vavereza*XmText.fontList: -*-courier-*-r-*--*-140-*"),
    const_cast<char *>("vavereza*XmLabel.fontList:-*-courier-*-r-*--*-140-*"),
    const_cast<char *>("vavereza*XmList.fontList: -*-courier-*-r-*--*-140-*"),
    // The lines above name the toolkit instance "vavereza", which this
    // program is not: the colours that make the option toggles' state
    // visible are given again under its own name.
    const_cast<char *>("KORU_Vorkel*selectColor: FireBrick"),
    const_cast<char *>("KORU_Vorkel*XmMenuShell*indicatorSize: 13"),
    nullptr,
};

// 1 while ogldGo waits for the library of a new application.
int OGLDlaunching = 0;
// 1 once the end of the application has been shown.
int OGLDendShown = 0;

// ---------------------------------------------------------------------------
// The library's messages, as this front end serves them.

void OnCall()
{
    ogldMainUpdateCall();
}

void OnCount()
{
    ogldCountUpdate();
}

void OnStatus()
{
    char text[sizeof OGLDcontext->statusText + 1];
    std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof OGLDcontext->statusText),
                  OGLDcontext->statusText);
    ogldMainUpdateMessage(text);
}

void OnTraceEnd()
{
    ogldMainTerminateTrace();
}

// The selective trace's question, with the main window locked on the
// call that made the context current.
int AskToTrace(const OgldCtxRecord &, const char *question)
{
    ogldMainLockControls(False);
    ogldMainUpdateCall();
    ogldMainPostOrRestoreMessage(1, "Halted (selective trace)");
    int answer = ogldQuestion2("Trace Context", "Don't Trace", XmDIALOG_FULL_APPLICATION_MODAL, "%s", question);
    ogldMainPostOrRestoreMessage(0, nullptr);
    ogldMainLockControls(True);
    return answer == 1 ? 1 : 0;
}

// The registry's connection is read when it has something, and after every
// message, since a query of ours may have read its events already.
void InfoEvents(XtPointer, int *, XtInputId *)
{
    ogldInfoPollEvents(nullptr);
}

Display *OGLDinfoWatched = nullptr;
XtInputId OGLDinfoInput = 0;

void StopWatchingInfoDisplay(Display *display)
{
    if (display == OGLDinfoWatched && OGLDinfoInput)
        XtRemoveInput(OGLDinfoInput);
    OGLDinfoWatched = nullptr;
    OGLDinfoInput = 0;
}

void WatchInfoDisplay()
{
    OGLDinfoDisplayClosing = StopWatchingInfoDisplay;
    if (OGLDinfoDisplay && OGLDinfoDisplay != OGLDinfoWatched) {
        OGLDinfoWatched = OGLDinfoDisplay;
        OGLDinfoInput = XtAppAddInput(OGLDapp, ConnectionNumber(OGLDinfoWatched),
                                      reinterpret_cast<XtPointer>(XtInputReadMask), InfoEvents, nullptr);
    }
    ogldInfoPollEvents(nullptr);
}

// Messages 18 to 24: the registry takes the record.  At a make-current
// during a trace the context's decision says whether its GL calls reach
// the trace (the selective trace asks first).
void OnResource(int code)
{
    OgldContext *c = OGLDcontext;
    ogldInfoResource(code, c);
    if (code == OGLD_MSG_MAKE_CURRENT && c->traceOn == 1) {
        ogldInfoSelectiveTrace(c, AskToTrace);
        // The window trees and colormap of the trace, while the library waits.
        ogldTraceMakeCurrent(c->traceFile);
    }
    WatchInfoDisplay();
}

void OnHistoryEnd()
{
    ogldMainTerminateHistory();
}

// The windows serve their own messages; the dispatcher releases each
// message's semaphore after its handler.
constexpr OgldFrontEnd OGLDfrontEnd = {
    OnCall,     ogldInfoPanelUpdatePerformPanel, OnCount, ogldDisplayListMessage, OnStatus, ogldStateUpdate, OnResource,
    OnTraceEnd, OnHistoryEnd, nullptr,
};

// Say once that the application has ended.
void ShowEnd()
{
    ogldFrontHistoryAfterEnd();
    // A program that died shows the last calls it made.
    if (ogldFrontTextAfterEnd())
        ogldMainUpdateCall();
    if (OGLDendShown)
        return;
    OGLDendShown = 1;
    OGLDcontext->runState = 1;
    ogldMainUpdateMessage("Application Terminated");
    ogldMainSetCountLabel();
}

// Serve what the library said before it ended, so that its last status
// does not come after the end.
void DrainMessages()
{
    while (ogldCommPending(OGLDcontext->uiChannel)) {
        if (ogldFrontMessage(&OGLDfrontEnd) <= 0)
            break;
    }
}

// In a library-side start the application is not our child: look for it.
void WatchApplication(XtPointer, XtIntervalId *)
{
    if (!ogldFrontApplicationAlive()) {
        DrainMessages();
        ShowEnd();
        return;
    }
    XtAppAddTimeOut(OGLDapp, 500, WatchApplication, nullptr);
}

// Serve the user's X events and timers, not the library's messages, while
// a new application starts: its first status is for the window after reset.
void ServeWindows()
{
    // Signals too: a SIGTERM while the application starts quits at once.
    constexpr XtInputMask mask = XtIMXEvent | XtIMTimer | XtIMSignal;
    while (XtAppPending(OGLDapp) & mask)
        XtAppProcessEvent(OGLDapp, mask);
}

// An application still attached from an earlier start ends before the new one.
void EndPrevious()
{
    OgldContext *c = OGLDcontext;
    if (c->libPID <= 0 || !ogldFrontApplicationAlive())
        return;
    pid_t old = c->libPID;
    kill(old, SIGKILL);
    int status = 0;
    while (waitpid(old, &status, 0) < 0 && errno == EINTR) {
    }
    if (OGLDchildPID == old)
        OGLDchildPID = 0;
}

// How the application ended when it never reached the library.
int OGLDlaunchEnded = 0;
int OGLDlaunchStatus = 0;

// Wait until the library answers or the application fails; the windows
// stay served, the run commands locked.
int WaitForLibrary()
{
    OGLDlaunching = 1;
    ogldMainLockControls(False);
    int state = OGLD_LAUNCH_WAITING;
    OGLDlaunchEnded = 0;
    for (;;) {
        int status = 0;
        if (ogldFrontReap(&status) == 2) {
            OGLDlaunchEnded = 1;
            OGLDlaunchStatus = status;
        }
        state = ogldFrontLaunchState();
        if (state != OGLD_LAUNCH_WAITING)
            break;
        ServeWindows();
        usleep(10 * 1000);
    }
    ogldMainLockControls(True);
    OGLDlaunching = 0;
    return state;
}

// Termination signals end the user interface as a quit does, so that the
// IPC objects are given back; the handler only notes the signal for Xt.
XtSignalId OGLDquitSignal = 0;

void QuitSignal(int)
{
    XtNoticeSignal(OGLDquitSignal);
}

void QuitOnSignal(XtPointer, XtSignalId *)
{
    ogldReallyDie(nullptr, nullptr, nullptr);
}

// Until the toolkit can take them, the termination signals wait blocked,
// so that none ends the process between the making of the block and its
// handler.  The mask is back to normal before any child is forked.
sigset_t QuitSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&set, sig);
    return set;
}

void HoldQuitSignals()
{
    sigset_t set = QuitSignalSet();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

void CatchQuitSignals()
{
    OGLDquitSignal = XtAppAddSignal(OGLDapp, QuitOnSignal, nullptr);
    struct sigaction sa{};
    sa.sa_handler = QuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &sa, nullptr);
    sigset_t set = QuitSignalSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// Whatever way the process ends (the toolkit's own exit on a lost display
// included), what this process is in charge of goes with it: the block it
// made, or, in a library-side start, the block once it has told the library
// it is there (before that the library removes its own when it gives up).
// Forked children never get here: they _exit or exec.
pid_t OGLDmainPID = 0;

void ReleaseAtExit()
{
    OgldContext *c = OGLDcontext;
    if (!c || getpid() != OGLDmainPID)
        return;
    if (!OGLDlibSideStartUp || c->uiPID == OGLDmainPID)
        ogldFrontRelease();
}

// A fatal condition found by the shared core ends the user interface as a quit does.
void QuitHook()
{
    ogldReallyDie(nullptr, nullptr, nullptr);
}

// Test the display the user interface is to use, opening and closing it.
void TestDisplay()
{
    Display *d = XOpenDisplay(nullptr);
    if (d) {
        XCloseDisplay(d);
        return;
    }
    // The user can mend this one: say which variable, which display and why,
    // not where in the source the test sits.
    std::fputs(ogldNoDisplayText("vorkel_ui", "DISPLAY", std::getenv("DISPLAY")).c_str(), stderr);
    if (OGLDlibSideStartUp) {
        std::fputs("vorkel_ui: ending the application, which waits for its debugger.\n", stderr);
        ogldDieKillGroup();
    }
    std::exit(1);
}

// The toolkit's shell on its own connection.  The display may still fail
// here (a server that reset since the test): that ends as the test does,
// not through the toolkit's exit.
Widget OpenToolkit()
{
    XtSetLanguageProc(nullptr, nullptr, nullptr);
    static char name[] = "KORU_Vorkel";
    static char *argv[] = {name, nullptr};
    int argc = 1;
    XtToolkitInitialize();
    OGLDapp = XtCreateApplicationContext();
    XtAppSetFallbackResources(OGLDapp, OGLDfallback);
    Display *display = XtOpenDisplay(OGLDapp, nullptr, nullptr, "KORU_Vorkel", nullptr, 0, &argc, argv);
    if (!display) {
        std::fputs(ogldNoDisplayText("vorkel_ui", "DISPLAY", std::getenv("DISPLAY")).c_str(), stderr);
        std::exit(1);
    }
    return XtAppCreateShell(nullptr, "KORU_Vorkel", applicationShellWidgetClass, display, nullptr, 0);
}

}  // namespace

// Process initialisation, in order: block, display, Xt, channel input,
// block contents, windows.
void ogldInit()
{
    OGLDmainPID = getpid();
    HoldQuitSignals();
    std::atexit(ReleaseAtExit);
    if (std::getenv("KORU_Vorkel_CONTEXT_KEY")) {
        OGLDlibSideStartUp = 1;
        InitLib2Ui();
    } else {
        OGLDlibSideStartUp = 0;
        InitUi2Lib();
    }
    OGLDquit = QuitHook;
    OgldContext *c = OGLDcontext;
    TestDisplay();

    OGLDwidget = OpenToolkit();
    OGLDinputID = XtAppAddInput(OGLDapp, c->uiChannel[0], reinterpret_cast<XtPointer>(XtInputReadMask), ogldMessages,
                                nullptr);
    CatchQuitSignals();
    int children = ogldFrontWatchChildren();
    if (children >= 0)
        XtAppAddInput(OGLDapp, children, reinterpret_cast<XtPointer>(XtInputReadMask), ogldSigChild, nullptr);

    ogldFillBlock(c);
    ogldInfoInit();
    appDisplay = nullptr;
    ogldListInit(&windowList);

    // The top-level widget only parents the dialog shells; it is never shown.
    XtVaSetValues(OGLDwidget, XmNmappedWhenManaged, False, XmNwidth, 1, XmNheight, 1, nullptr);
    XtRealizeWidget(OGLDwidget);
    ogldWindowsInit();
}

// Start the application named by argv[0] with argv and wait for its first
// OpenGL call.  1 when it is attached; 0 after a warning.
int ogldGo(char *const argv[])
{
    if (OGLDlaunching)
        return 0;
    if (!argv || !argv[0]) {
        ogldWarning("No program specified.");
        return 0;
    }
    OgldContext *c = OGLDcontext;
    std::string base = ogldFrontBaseName(argv[0]);
    if (c->libPID != -1) {
        EndPrevious();
        ogldDieKillGroup();
    }
    char display[320];
    ogldStartSetDisplay(display, sizeof display);
    const char *name = std::strchr(display, '=') ? std::strchr(display, '=') + 1 : "";
    char why[512];
    pid_t pid = ogldFrontLaunch(argv, *name ? name : nullptr, why, sizeof why);
    if (pid < 0) {
        if (c->libPID == 0)
            c->libPID = -1;
        ogldWarning("%s", why);
        return 0;
    }
    OGLDendShown = 0;
    ogldMainUpdateMessage("Waiting for first OpenGL call");
    if (WaitForLibrary() != OGLD_LAUNCH_ATTACHED) {
        c->libPID = -1;
        ogldMainUpdateMessage("");
        bool execFailed = WIFEXITED(OGLDlaunchStatus) && WEXITSTATUS(OGLDlaunchStatus) == 127;
        if (OGLDlaunchEnded && !execFailed) {
            std::string text = ogldNeverAttachedText("vorkel_ui", base.c_str(), OGLDlaunchStatus,
                                                     *name ? name : std::getenv("DISPLAY"),
                                                     "name a display in the Start Panel or set DISPLAY");
            std::fprintf(stderr, "%s\n", text.c_str());
            // The box shows the sentences without the program's prefix.
            std::string shown;
            for (size_t at = 0; at < text.size();) {
                size_t nl = text.find('\n', at);
                std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
                if (line.rfind("vorkel_ui: ", 0) == 0)
                    line = line.substr(11);
                shown += (shown.empty() ? "" : "\n") + line;
                at = nl == std::string::npos ? text.size() : nl + 1;
            }
            ogldWarning("%s", shown.c_str());
        } else {
            ogldWarning("Could not start %s.", base.c_str());
        }
        return 0;
    }
    c->libPID = pid;
    ogldInfoClean();
    if (appDisplay) {
        XtCloseDisplay(appDisplay);
        appDisplay = nullptr;
    }
    ogldMainShow();
    ogldWindowsClean();
    std::string refused = ogldFrontSetNames(c, argv[0]);
    if (!refused.empty())
        ogldWarning("%s", refused.c_str());
    XtAppAddTimeOut(OGLDapp, 100, SetApplicationPID, nullptr);
    if (OGLDfirstStart)
        AutoConfig();
    return 1;
}

// Attach to the application that started this process.
void ogldGoLibSideStart()
{
    OgldContext *c = OGLDcontext;
    ogldCommFlush(c->uiChannel);
    ogldCommFlush(c->libChannel);
    ogldMainShow();
    ogldWindowsClean();
    ogldFrontLibSideNames(c);
    AutoConfig();
    ogldFrontTellLibrary(c, stderr);
    XtAppAddTimeOut(OGLDapp, 500, WatchApplication, nullptr);
}

// The structure events of the application's windows arrive on the
// registry's own connection (InfoEvents), not here.
void MainLoop(XtAppContext app)
{
    for (;;) {
        XEvent event;
        XtAppNextEvent(app, &event);
        XtDispatchEvent(&event);
    }
}


// Input callback on uiChannel: one message per call.
void ogldMessages(XtPointer, int *, XtInputId *)
{
    if (ogldFrontMessage(&OGLDfrontEnd) < 0) {
        // The library's end is closed: nothing more will come.
        XtRemoveInput(OGLDinputID);
        OGLDinputID = 0;
        ShowEnd();
    }
}

// Input callback on the child-termination descriptor.
void ogldSigChild(XtPointer, int *, XtInputId *)
{
    int status = 0;
    int ended = ogldFrontReap(&status);
    if (ended == 1) {
        DrainMessages();
        ShowEnd();
    }
}

// Ask before quitting.
void ogldDie()
{
    if (ogldQuestion("Quit %s?", "KORU_Vorkel"))
        ogldReallyDie(nullptr, nullptr, nullptr);
}

// Quit at once: end a running trace, free the trees, give the IPC objects
// back and exit 0.
void ogldReallyDie(Widget, XtPointer, XtPointer)
{
    OgldContext *c = OGLDcontext;
    if (c && c->traceOn == 1) {
        ogldTraceEnd();
        c->traceOn = 0;
    }
    ogldDieKillGroup();
    ogldFrontQuit();
}

// Title time-out: the application's name and pid once it is attached.
void SetApplicationPID(XtPointer, XtIntervalId *)
{
    OgldContext *c = OGLDcontext;
    if (c->libPID <= 0) {
        XtAppAddTimeOut(OGLDapp, 100, SetApplicationPID, nullptr);
        return;
    }
    char title[256];
    std::snprintf(title, sizeof title, "%s    ( %s  PID = %d )", OGLD_TITLE, c->appName, c->libPID);
    XtVaSetValues(ogldMainShell(), XmNtitle, title, nullptr);
}
