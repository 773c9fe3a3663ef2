// The windows in-process under the test display: callbacks driven as a user
// would, the block and the status line checked.
#include <gtest/gtest.h>

#include <Xm/FileSB.h>
#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <X11/CompositeP.h>
#include <sys/sem.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ogld_calls.h"
#include "ogld_comm.h"
#include "ogld_config.h"
#include "ogld_count_view.h"
#include "ogld_dispatch.h"
#include "ogld_registry.h"
#include "ogld_setup_hints.h"
#include "ogld_report.h"
#include "ogld_state_view.h"
#include "ogld_ui.h"

namespace {

// The block and the windows, once per test process.
class UiEnvironment : public testing::Environment {
public:
    // Runs once before the first test. Both variables are settled before ogldInit, so the shared
    // block and windows are built from the build tree's home and never from a context key left in
    // the shell's environment.
    void SetUp() override
    {
        unsetenv("KORU_Vorkel_CONTEXT_KEY");
        // The last argument 1 makes setenv replace any value the shell already exported.
        setenv("KORU_Vorkel_HOME", VORKEL_BUILD_HOME, 1);
        ogldInit();
    }
    // Runs once after the last test, so every test works on the same block and windows that SetUp
    // made.
    void TearDown() override { ogldFrontRelease(); }
};
// gtest takes ownership of the new environment. The pointer is kept only so the registration runs
// during static initialisation, before main starts the tests.
const testing::Environment *OGLDenv = testing::AddGlobalTestEnvironment(new UiEnvironment);

// Serve events for a while.
void Spin(int ms)
{
    // The deadline comes from the steady clock, so changes to the wall clock cannot shorten or
    // stretch the wait.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        // Each round drains every pending event and timer, then sleeps 5 ms. A Spin(10) is
        // therefore about two rounds, and the loop never busy-waits.
        while (XtAppPending(OGLDapp))
            XtAppProcessEvent(OGLDapp, XtIMAll);
        usleep(5000);
    }
}

// Serve events until cond holds (or a few seconds have passed).
template <typename F>
bool SpinUntil(F cond)
{
    // At most 600 rounds of Spin(10), about six seconds plus the time spent handling events. The
    // condition is tested again after the loop, so one that turned true during the last round
    // still counts as success.
    for (int i = 0; i < 600 && !cond(); ++i)
        Spin(10);
    return cond();
}

Widget Main(const char *path)
{
    // Looks the widget up by an Xt name path below the main shell, such as "*step" or
    // "*OptionsPane.button_0".
    Widget w = XtNameToWidget(ogldMainShell(), path);
    // Not fatal: the path is reported and nullptr is returned anyway, so callers then pass a null
    // widget on to Xt.
    EXPECT_NE(w, nullptr) << path;
    return w;
}

// Message boxes: every one that comes up is answered (1 OK, 0 Cancel) and
// its text recorded.
std::vector<std::string> OGLDboxes;
std::vector<std::string> OGLDboxStatus;   // the main window's status while each box was up
// Read by AnswerBoxes each time it answers. Ui::SetUp puts it back to 1, so a test that sets 0 to
// cancel a box affects only itself.
int OGLDanswer = 1;

// A timer callback that searches the popups of the top-level widget for managed message boxes. For
// each one it records the text and the main status, answers it, and then arms itself again. Boxes
// are therefore seen only while Xt is dispatching timers.
void AnswerBoxes(XtPointer, XtIntervalId *)
{
    // The popup and child lists are read straight from the widget records, which is why the
    // private IntrinsicP, CoreP and CompositeP headers are included.
    CoreWidget top = reinterpret_cast<CoreWidget>(OGLDwidget);
    for (Cardinal i = 0; i < top->core.num_popups; ++i) {
        auto *shell = reinterpret_cast<CompositeWidget>(top->core.popup_list[i]);
        for (Cardinal j = 0; j < shell->composite.num_children; ++j) {
            Widget box = shell->composite.children[j];
            // A box that has already been answered and unmanaged is skipped, so each box that
            // comes up is recorded once.
            if (!XmIsMessageBox(box) || !XtIsManaged(box))
                continue;
            XmString s = nullptr;
            XtVaGetValues(box, XmNmessageString, &s, nullptr);
            // XmStringUnparse returns an allocated plain string, freed with XtFree below. The
            // XmString fetched through XtVaGetValues is freed with XmStringFree.
            char *text = static_cast<char *>(XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0,
                                                             XmOUTPUT_ALL));
            // A null result is stored as an empty string, so OGLDboxes and OGLDboxStatus stay the
            // same length and share indices.
            OGLDboxes.push_back(text ? text : "");
            // Taken before the box is answered, so a test can see what the status line said while
            // the question was still up.
            OGLDboxStatus.push_back(ogldMainStatusText());
            XtFree(text);
            XmStringFree(s);
            // Calling the callback list directly stands in for a click on OK or Cancel. The call
            // data is null.
            XtCallCallbacks(box, OGLDanswer ? XmNokCallback : XmNcancelCallback, nullptr);
        }
    }
    // Arms the next poll in 20 ms. One chain therefore keeps answering for the rest of the
    // process.
    XtAppAddTimeOut(OGLDapp, 20, AnswerBoxes, nullptr);
}

class Ui : public testing::Test {
protected:
    void SetUp() override
    {
        // The timer is armed once, in the first test's SetUp. Arming it in every test would add
        // one more self-renewing chain per test.
        static bool answering = false;
        if (!answering) {
            answering = true;
            XtAppAddTimeOut(OGLDapp, 20, AnswerBoxes, nullptr);
        }
        // Only OGLDboxes is cleared here. OGLDboxStatus is cleared by the test that reads it.
        OGLDboxes.clear();
        OGLDanswer = 1;
        // Every test works on the one shared context, so values a test changes carry into later
        // tests unless it puts them back. Several tests reset fields at their end for this reason.
        c = OGLDcontext;
    }
    // The third argument True notifies, so the toggle's value-changed callbacks run as they would
    // for a click.
    void Set(const char *toggle, bool on) { XmToggleButtonSetState(Main(toggle), on, True); }
    // Runs the activate callbacks with null call data, as a button press would.
    void Press(const char *button) { XtCallCallbacks(Main(button), XmNactivateCallback, nullptr); }
    OgldContext *c = nullptr;
};

}  // namespace

TEST_F(Ui, StatusRestoredBeforeAnyPostIsInvalid)
{
    // With nothing saved yet, a restore puts this fixed error text on the status line.
    ogldMainPostOrRestoreMessage(0, nullptr);
    EXPECT_STREQ(ogldMainStatusText(), "ogldMainPostOrRestoreMessage: Invalid Message.");
    ogldMainUpdateMessage("Running");
    // Posting with 1 saves the current text, "Running", for the later restore with 0 to bring
    // back.
    ogldMainPostOrRestoreMessage(1, "Halted (processing application X event)");
    EXPECT_STREQ(ogldMainStatusText(), "Halted (processing application X event)");
    ogldMainPostOrRestoreMessage(0, nullptr);
    EXPECT_STREQ(ogldMainStatusText(), "Running");
}

TEST_F(Ui, TogglesWriteTheirWords)
{
    // ogldInit leaves both of these at 1 before any toggle is touched.
    EXPECT_EQ(c->toggles[OGLD_TOG_BREAK_APP_ERRORS], 1);   // on from the start
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_OUTPUT], 1);
    Set("*Break on GL Errors", true);
    Set("*Skip API Calls", true);
    Set("*Slow Motion", true);
    EXPECT_EQ(c->toggles[OGLD_TOG_BREAK_GL_ERRORS], 1);
    EXPECT_EQ(c->toggles[OGLD_TOG_SKIP_API_CALLS], 1);
    EXPECT_EQ(c->toggles[OGLD_TOG_SLOW_MOTION], 1);
    // These two toggles write inverted words. Save Display Lists on clears NO_OUTPUT; Query GL
    // State on clears NO_STATE, and off sets it back to 1.
    Set("*Save Display Lists", true);
    Set("*Query GL State", true);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_OUTPUT], 0);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_STATE], 0);
    Set("*Query GL State", false);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_STATE], 1);
    Set("*Break on App Errors", false);
    EXPECT_EQ(c->toggles[OGLD_TOG_BREAK_APP_ERRORS], 0);
}

TEST_F(Ui, FastPathOnThenOffRestoresTheThreeToggles)
{
    // Before Fast Path the three words are NO_OUTPUT 0, NO_PERFORM 1 (Analyze off) and NO_STATE 0.
    // Fast Path forces all three to 1, and turning it off must give back 0, 1 and 0, so the
    // earlier values are kept across it.
    Set("*Save Display Lists", true);
    Set("*Analyze Application", false);
    Set("*Query GL State", true);
    Set("*Fast Path", true);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_OUTPUT], 1);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_PERFORM], 1);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_STATE], 1);
    // While Fast Path is on, the toggles it overrides are insensitive.
    EXPECT_FALSE(XtIsSensitive(Main("*Save Display Lists")));
    Set("*Fast Path", false);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_OUTPUT], 0);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_PERFORM], 1);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_STATE], 0);
    EXPECT_TRUE(XtIsSensitive(Main("*Query GL State")));
}

TEST_F(Ui, RunCommandsGoDownThePipe)
{
    // With runState at 2, step sends HALT rather than a step. The other commands are sent with
    // runState at 1.
    c->runState = 2;
    Press("*step");
    EXPECT_STREQ(ogldMainStatusText(), "Halt requested");
    // Exactly one command is waiting, so the press wrote a single command down the pipe.
    ASSERT_EQ(ogldCommPending(c->libChannel), 1);
    EXPECT_EQ(ogldCommGet(c->libChannel), OGLD_CMD_HALT);

    c->runState = 1;
    Press("*skip");
    EXPECT_STREQ(ogldMainStatusText(), "Skip requested");
    EXPECT_EQ(ogldCommGet(c->libChannel), OGLD_CMD_SKIP);
    Press("*run");
    EXPECT_EQ(ogldCommGet(c->libChannel), OGLD_CMD_RUN);
    EXPECT_FALSE(XtIsSensitive(Main("*Trace API Calls")));   // no trace after the first call
    // The last command sent is also kept in OGLDcommState.
    EXPECT_EQ(OGLDcommState, OGLD_CMD_RUN);

    // An X event of the application halts it and resumes the run.
    ogldMainHaltForXEvent(1);
    EXPECT_EQ(ogldCommGet(c->libChannel), OGLD_CMD_HALT);
    // Resuming after the X event sends RUN again, because RUN was the state before the halt.
    // Nothing else is pending after that.
    ogldMainHaltForXEvent(0);
    EXPECT_EQ(ogldCommGet(c->libChannel), OGLD_CMD_RUN);
    EXPECT_EQ(ogldCommPending(c->libChannel), 0);
}

TEST_F(Ui, MessagesShowTheCallAndReleaseTheirSemaphore)
{
    // The two halves of the text buffer. text[0] holds the earlier call and text[1] the current
    // one.
    std::snprintf(c->textbuf.text[0], OGLD_TEXTBUF_HALF, "%s", "Call 1\nglClear(GL_COLOR_BUFFER_BIT);\n");
    std::snprintf(c->textbuf.text[1], OGLD_TEXTBUF_HALF, "%s", "Next Call\nglFlush();\n");
    c->textbuf.current = 1;
    // length is the length of the current half: "Next Call\n" is 10 characters and "glFlush();\n"
    // is 11, giving 21. The text widget below shows the earlier half followed by these 21
    // characters.
    c->textbuf.length = 21;
    // 1234 must be shown with a thousands separator as "1,234".
    c->callCount = 1234;
    ogldCommSend(c->libChannel, OGLD_MSG_CALL);
    // Called directly with null arguments, as the input callback would be. Each call reads one
    // message from the channel.
    ogldMessages(nullptr, nullptr, nullptr);
    // After a call message the semaphore's value is 1, which shows the library was let go once the
    // text had been read.
    EXPECT_EQ(semctl(c->semId, OGLD_SEM_CALL, GETVAL), 1);
    char *text = XmTextGetString(Main("*callText"));
    EXPECT_STREQ(text, "Call 1\nglClear(GL_COLOR_BUFFER_BIT);\nNext Call\nglFlush();\n");
    XtFree(text);
    XmString count = nullptr;
    XtVaGetValues(Main("*countLabel"), XmNlabelString, &count, nullptr);
    char *countText = static_cast<char *>(XmStringUnparse(count, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0,
                                                          XmOUTPUT_ALL));
    EXPECT_STREQ(countText, "1,234");
    XtFree(countText);
    XmStringFree(count);

    std::snprintf(c->statusText, sizeof c->statusText, "%s", "Halted (Break on glFlush)");
    ogldCommSend(c->libChannel, OGLD_MSG_STATUS);
    ogldMessages(nullptr, nullptr, nullptr);
    EXPECT_STREQ(ogldMainStatusText(), "Halted (Break on glFlush)");
    // An unknown code is consumed without changing the status. Nothing is written back on the UI
    // channel.
    ogldCommSend(c->libChannel, 12);   // read and ignored
    ogldMessages(nullptr, nullptr, nullptr);
    EXPECT_STREQ(ogldMainStatusText(), "Halted (Break on glFlush)");
    EXPECT_EQ(ogldCommPending(c->uiChannel), 0);

    // A display-list message is read and released for the window to come.
    ogldCommSend(c->libChannel, OGLD_MSG_DL_NEW);
    ogldMessages(nullptr, nullptr, nullptr);
    EXPECT_EQ(semctl(c->semId, OGLD_SEM_DL, GETVAL), 1);
}

TEST_F(Ui, ConfigurationLinesRoundTrip)
{
    Set("*Break on API Calls", true);
    Set("*Call History", true);
    Set("*Analyze Application", true);
    Set("*Fast Path", true);
    // slowMotion is saved along with the toggles, and is set to 7 before the load to prove the
    // load brings back 125.
    c->slowMotion = 125;
    char name[] = "/tmp/vorkel_ui_cfgXXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    FILE *file = fdopen(fd, "w");
    // ogldConfigStore writes to an open stream and returns whether it succeeded. The file is
    // closed before it is loaded again by name.
    ASSERT_TRUE(ogldConfigStore(file));
    std::fclose(file);
    // Every saved toggle is turned the other way after the store, so the load has to put each one
    // back.
    Set("*Fast Path", false);
    Set("*Break on API Calls", false);
    Set("*Call History", false);
    Set("*Analyze Application", false);
    c->slowMotion = 7;
    ASSERT_TRUE(ogldConfigLoad(name, false));
    unlink(name);
    EXPECT_EQ(c->toggles[OGLD_TOG_BREAK_API_CALLS], 1);
    EXPECT_EQ(c->toggles[OGLD_TOG_HISTORY], 1);
    EXPECT_EQ(c->slowMotion, 125);
    EXPECT_TRUE(XmToggleButtonGetState(Main("*Fast Path")));
    // NO_PERFORM was 0 when saved, because Analyze Application was on. The loaded Fast Path forces
    // it to 1 until it is turned off.
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_PERFORM], 1);   // off while Fast Path is on
    Set("*Fast Path", false);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_PERFORM], 0);   // as it was saved
    // Put back for later tests, which share the same context.
    Set("*Call History", false);
    Set("*Break on API Calls", false);
}

TEST_F(Ui, OpeningOutputFiles)
{
    // The name "stdout" gives the process's stdout stream itself, not a file of that name.
    EXPECT_EQ(ogldFileOpen("stdout", 1), stdout);
    // A directory is refused, and its box is the first of the four recorded here.
    EXPECT_EQ(ogldFileOpen("/tmp", 1), nullptr);
    char name[] = "/tmp/vorkel_ui_testXXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    // mkstemp has created the file, so opening it asks whether to overwrite. Answering Cancel (0)
    // makes the open return nullptr, and answering OK opens it. Each answer comes from its own
    // box, making boxes 1 and 2.
    OGLDanswer = 0;
    EXPECT_EQ(ogldFileOpen(name, 1), nullptr);
    OGLDanswer = 1;
    FILE *f = ogldFileOpen(name, 1);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ogldFileClose(f, name));
    // A path in a missing directory gives box 3. That makes four in all: directory, overwrite
    // cancelled, overwrite accepted, cannot open.
    EXPECT_EQ(ogldFileOpen("/no/such/dir/x", 0), nullptr);
    unlink(name);
    ASSERT_EQ(OGLDboxes.size(), 4u);
    EXPECT_EQ(OGLDboxes[0], "Cannot write to a directory.");
    EXPECT_EQ(OGLDboxes[1], std::string("Overwrite file ") + name + "?");
    EXPECT_EQ(OGLDboxes[3], "Cannot open /no/such/dir/x for writing.");
}

TEST_F(Ui, StartingWhatCannotBeStarted)
{
    char missing[] = "no_such_program_vorkel";
    char *argv[] = {missing, nullptr};
    // A program that cannot be found returns 0 and leaves libPID at -1.
    EXPECT_EQ(ogldGo(argv), 0);
    EXPECT_EQ(c->libPID, -1);
    char *none[] = {nullptr};
    EXPECT_EQ(ogldGo(none), 0);
    char truth[] = "true";
    char *quick[] = {truth, nullptr};
    // "true" starts and exits with status 0. ogldGo still returns 0, and libPID goes back to -1.
    EXPECT_EQ(ogldGo(quick), 0);   // ends before its first OpenGL call
    EXPECT_EQ(c->libPID, -1);
    ASSERT_EQ(OGLDboxes.size(), 3u);
    EXPECT_EQ(OGLDboxes[0], "no_such_program_vorkel not found.");
    EXPECT_EQ(OGLDboxes[1], "No program specified.");
    EXPECT_EQ(OGLDboxes[2], "true ended (exit status 0) without making any OpenGL call.");

    std::string line;
    // A line of 257 "w " words, 514 characters, is typed into the application field. ogldStart
    // refuses it with the fourth box.
    for (int i = 0; i < 257; ++i)
        line += "w ";
    XmTextFieldSetString(XtNameToWidget(OGLDwidget, "*appName"), line.data());
    ogldStart(nullptr, nullptr, nullptr);
    ASSERT_EQ(OGLDboxes.size(), 4u);
    EXPECT_EQ(OGLDboxes[3], "Bad command line.");
}

TEST_F(Ui, ApplicationStartsEndsAndRestarts)
{
    char program[] = FAKE_APP;
    char *argv[] = {program, nullptr};
    // Sets the application name from argv. The title and the file names below are built from that
    // name.
    ogldStartSetAppName(argv);
    // An old trace name in /tmp/vorkel_dir. After the restart the trace keeps this directory and
    // takes the application's name, giving ui_fake_app.trace.
    std::snprintf(c->traceFile, sizeof c->traceFile, "%s", "/tmp/vorkel_dir/old.trace");
    ASSERT_EQ(ogldGo(argv), 1);
    EXPECT_GT(c->libPID, 0);
    EXPECT_STREQ(c->appName, "ui_fake_app");
    EXPECT_TRUE(SpinUntil([] { return std::string(ogldMainStatusText()) == "Halted (start-up)"; }));
    // Gives the main shell time to receive its new title before it is read.
    Spin(300);
    char *title = nullptr;
    XtVaGetValues(ogldMainShell(), XmNtitle, &title, nullptr);
    // The title carries the application name and the PID of the started process.
    EXPECT_EQ(std::string(title), "Koru Vorkel OpenGL Debugger for Ostra    ( ui_fake_app  PID = " +
                                      std::to_string(c->libPID) + " )");

    Press("*run");
    EXPECT_TRUE(SpinUntil([] { return std::string(ogldMainStatusText()) == "Application Terminated"; }));
    // Once the application has ended, runState is back at 1.
    EXPECT_EQ(c->runState, 1);

    // Restart starts it again; the files keep the directory chosen before.
    ogldRestart();
    EXPECT_GT(c->libPID, 0);
    EXPECT_STREQ(c->traceFile, "/tmp/vorkel_dir/ui_fake_app.trace");
    EXPECT_TRUE(OGLDboxes.empty());
    Press("*run");
    EXPECT_TRUE(SpinUntil([] { return std::string(ogldMainStatusText()) == "Application Terminated"; }));
}

TEST_F(Ui, LibrarySideStartKeepsRestartInsensitive)
{
    // With OGLDlibSideStartUp at 1, locking the controls leaves restart insensitive while step
    // becomes sensitive. With 0, the same lock makes restart sensitive.
    OGLDlibSideStartUp = 1;
    // The controls are unlocked first, so the lock below starts from a known state.
    ogldMainLockControls(False);
    ogldMainLockControls(True);
    EXPECT_FALSE(XtIsSensitive(Main("*restart")));
    EXPECT_TRUE(XtIsSensitive(Main("*step")));
    OGLDlibSideStartUp = 0;
    ogldMainLockControls(True);
    EXPECT_TRUE(XtIsSensitive(Main("*restart")));
}

TEST_F(Ui, ListSearchAndCallTextInWidgets)
{
    // The list and field are made on the top-level widget and never managed. ogldListSearch only
    // needs their resources.
    Widget list = XmCreateScrolledList(OGLDwidget, const_cast<char *>("list"), nullptr, 0);
    const char *rows[] = {" glBegin   1", " glEnd     2", " glBegin   3", " glFlush   4"};
    for (const char *r : rows) {
        XmString s = XmStringCreateLocalized(const_cast<char *>(r));
        // Position 0 appends, so the rows keep the order of the array.
        XmListAddItem(list, s, 0);
        XmStringFree(s);
    }
    Widget field = XmCreateTextField(OGLDwidget, const_cast<char *>("field"), nullptr, 0);
    // The match ignores case: "GLBEGIN" finds " glBegin   1" and " glBegin   3".
    XmTextFieldSetString(field, const_cast<char *>("GLBEGIN"));
    ogldListSearch(field, list);
    int top = 0;
    XtVaGetValues(list, XmNtopItemPosition, &top, nullptr);
    // The top item is 1 before the search, and the search starts after it, so it lands on row 3.
    EXPECT_EQ(top, 3);
    ogldListSearch(field, list);
    XtVaGetValues(list, XmNtopItemPosition, &top, nullptr);
    // A second search finds nothing after row 3 and starts again from the top.
    EXPECT_EQ(top, 1);   // wrapped to the first
    std::string hundred(100, 'z');
    XmTextFieldSetString(field, hundred.data());
    ogldListSearch(field, list);
    char *text = XmTextFieldGetString(field);
    // On a miss the field shows the first 69 characters of the search text followed by " not
    // found". Here that is 69 'z's out of 100.
    EXPECT_EQ(std::string(text), std::string(69, 'z') + " not found");
    XtFree(text);

    Widget call = XmCreateText(OGLDwidget, const_cast<char *>("call"), nullptr, 0);
    XmTextSetString(call, const_cast<char *>("Call 9\n"));
    c->callFlags = OGLD_FLAG_CALL;
    std::snprintf(c->callText, sizeof c->callText, "%s", "glEnd();");
    // The snapshot of the context is built from callFlags and callText. The result is the widget's
    // existing "Call 9" line followed by the call's text.
    ogldCallText(ogldCallSnapshotOf(c), call);
    text = XmTextGetString(call);
    EXPECT_STREQ(text, "Call 9\nglEnd();");
    XtFree(text);
}

// Each file dialog says which file it asks for, in its title.
TEST_F(Ui, FileDialogsAreTitledByTheirPurpose)
{
    // Reads the title of the file dialog that is open, then closes it with ogldFileDone, so the
    // next press opens a fresh dialog.
    auto Title = []() {
        Widget shell = ogldFileShell();
        EXPECT_NE(shell, nullptr);
        char *title = nullptr;
        if (shell)
            XtVaGetValues(shell, XmNtitle, &title, nullptr);
        std::string text = title ? title : "";
        ogldFileDone();
        return text;
    };
    Press("*FilePane.button_1");
    EXPECT_EQ(Title(), "Save Configuration");
    Press("*FilePane.button_2");
    EXPECT_EQ(Title(), "Recall Configuration");
    Press("*Form3*setup");
    EXPECT_EQ(Title(), "Call History File");
    // Opened directly with a kind, a default name and the OK callback, because this dialog is not
    // reached from the menus pressed above.
    ogldFile(OGLD_FILE_COUNT_REPORT, "app.count", ogldSyncDir, nullptr);
    EXPECT_EQ(Title(), "Save Count Report");
}

// The Options menu shows the call-count window; message 4 refreshes it and
// the main window's count after the chosen delay, and lets the library ask
// again; Zero Trip, the view menu and a new start change the rows.
TEST_F(Ui, CallCountWindowFromItsMenu)
{
    // Options entry 0 opens the call-count window and sets its toggle.
    Widget item = Main("*OptionsPane.button_0");
    EXPECT_TRUE(XtIsSensitive(item));
    XtCallCallbacks(item, XmNactivateCallback, nullptr);
    EXPECT_EQ(c->toggles[OGLD_TOG_COUNT_WINDOW], 1);
    Widget shell = XtNameToWidget(OGLDwidget, "CountShell");
    ASSERT_NE(shell, nullptr);
    Widget list = XtNameToWidget(shell, "*Countlist");
    ASSERT_NE(list, nullptr);
    int rows = 0;
    XtVaGetValues(list, XmNitemCount, &rows, nullptr);
    // The full view has one row per call.
    EXPECT_EQ(rows, OGLD_ALL_CALLS);

    c->calls[OGLD_ID_glBegin].count = 4000;
    c->calls[OGLD_ID_glBegin].tripCount = 40;
    c->callCount = 4000;
    // countPending is set as the library would leave it. The delayed refresh clears it, and
    // SpinUntil waits out the chosen delay.
    c->countPending = 1;
    ogldCommSend(c->libChannel, OGLD_MSG_COUNT);
    ogldMessages(nullptr, nullptr, nullptr);
    EXPECT_TRUE(SpinUntil([&] { return c->countPending == 0; }));
    char *header = XmTextGetString(XtNameToWidget(shell, "*CountLabel"));
    // The first 24 characters: "Total call count: " is 18, "4,000" is 5 and the newline is 1.
    EXPECT_EQ(std::string(header).substr(0, 24), "Total call count: 4,000\n");
    XtFree(header);
    XmStringTable items = nullptr;
    XtVaGetValues(list, XmNitems, &items, nullptr);
    char *row = static_cast<char *>(
        XmStringUnparse(items[OGLD_ID_glBegin], nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    // In the default view the rows are in call-ID order, so glBegin's row sits at its ID. It shows
    // the trip count 40, then the total 4000.
    EXPECT_NE(std::string(row).find("         40       4000 "), std::string::npos) << row;
    XtFree(row);
    XmString count = nullptr;
    XtVaGetValues(Main("*countLabel"), XmNlabelString, &count, nullptr);
    char *countText = static_cast<char *>(XmStringUnparse(count, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0,
                                                          XmOUTPUT_ALL));
    EXPECT_STREQ(countText, "4,000");
    XtFree(countText);
    XmStringFree(count);

    // Non-zero trip counts only, then Zero Trip empties the list.
    XmToggleButtonSetState(XtNameToWidget(shell, "*CountShowMenu.button_1"), True, True);
    XmToggleButtonSetState(XtNameToWidget(shell, "*CountViewMenu.button_1"), True, True);
    XtVaGetValues(list, XmNitemCount, &rows, nullptr);
    EXPECT_EQ(rows, 1);
    // Lets the window draw before the screenshot is taken with ImageMagick's import.
    Spin(200);
    // Kept for a person to look at.
    std::string command = "import -window " + std::to_string(XtWindow(shell)) + " " VORKEL_ARTIFACTS "/count_window.png";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // Zero Trip clears the trip counts, emptying the non-zero list, while the total count of 4000
    // stays.
    XtCallCallbacks(XtNameToWidget(shell, "*CountFormAction. Zero Trip "), XmNactivateCallback, nullptr);
    XtVaGetValues(list, XmNitemCount, &rows, nullptr);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(c->calls[OGLD_ID_glBegin].count, 4000u);

    // Every start clears the counts.
    ogldWindowsClean();
    EXPECT_EQ(c->callCount, 0u);
    EXPECT_EQ(c->calls[OGLD_ID_glBegin].count, 0u);
    // The default show and view entries are put back for later tests.
    XmToggleButtonSetState(XtNameToWidget(shell, "*CountShowMenu.button_0"), True, True);
    XmToggleButtonSetState(XtNameToWidget(shell, "*CountViewMenu.button_2"), True, True);

    // Close clears the window's toggle.
    XtCallCallbacks(XtNameToWidget(shell, "*CountFormAction. Close "), XmNactivateCallback, nullptr);
    EXPECT_EQ(c->toggles[OGLD_TOG_COUNT_WINDOW], 0);
}

// The count window's configuration lines set its radio entries.
TEST_F(Ui, CallCountSettingsRecalledSetTheMenus)
{
    Widget shell = XtNameToWidget(OGLDwidget, "CountShell");
    ASSERT_NE(shell, nullptr);
    OgldConfig cfg{};
    cfg.countShow = OGLD_COUNT_NON_ZERO;
    cfg.countView = OGLD_COUNT_TOTAL;
    cfg.countSort = OGLD_COUNT_NUMERICAL;
    cfg.countUpdate = 3;
    // Each configuration value selects one radio entry per menu and clears the entry that was on
    // before. NON_ZERO maps to Show entry 1, TOTAL to View entry 0, NUMERICAL to Sort entry 1, and
    // update 3 to Update entry 3.
    ogldCountRecall(cfg);
    EXPECT_TRUE(XmToggleButtonGetState(XtNameToWidget(shell, "*CountShowMenu.button_1")));
    EXPECT_FALSE(XmToggleButtonGetState(XtNameToWidget(shell, "*CountShowMenu.button_0")));
    EXPECT_TRUE(XmToggleButtonGetState(XtNameToWidget(shell, "*CountViewMenu.button_0")));
    EXPECT_FALSE(XmToggleButtonGetState(XtNameToWidget(shell, "*CountViewMenu.button_2")));
    EXPECT_TRUE(XmToggleButtonGetState(XtNameToWidget(shell, "*CountSortMenu.button_1")));
    EXPECT_TRUE(XmToggleButtonGetState(XtNameToWidget(shell, "*CountUpdateMenu.button_3")));
    EXPECT_FALSE(XmToggleButtonGetState(XtNameToWidget(shell, "*CountUpdateMenu.button_1")));

    cfg = OgldConfig{};
    cfg.countShow = OGLD_COUNT_ALL;
    cfg.countView = OGLD_COUNT_TOTAL_TRIP;
    cfg.countSort = OGLD_COUNT_ALPHABETICAL;
    cfg.countUpdate = 1;
    ogldCountRecall(cfg);
    EXPECT_TRUE(XmToggleButtonGetState(XtNameToWidget(shell, "*CountViewMenu.button_2")));
    OgldConfig back{};
    // ogldCountSave reads the four menus back into the configuration, so a recall followed by a
    // save returns the same values.
    ogldCountSave(&back);
    EXPECT_EQ(back.countShow, OGLD_COUNT_ALL);
    EXPECT_EQ(back.countView, OGLD_COUNT_TOTAL_TRIP);
    EXPECT_EQ(back.countSort, OGLD_COUNT_ALPHABETICAL);
    EXPECT_EQ(back.countUpdate, 1);
}

// Messages 5 to 9 fill the display-list window; a row opens the list's
// call panel; a new start empties the table.
TEST_F(Ui, DisplayListWindowAndCallPanel)
{
    // Sends one code down the library channel and handles it at once, as the input callback would.
    auto send = [&](int code) {
        ogldCommSend(c->libChannel, static_cast<char>(code));
        ogldMessages(nullptr, nullptr, nullptr);
    };
    ogldWindowsClean();
    // List 5 is made with one call, ended, and called twice. Its row therefore reads list 5, call
    // count 1, no over-writes, usage 2.
    c->displayListId = 5;
    send(OGLD_MSG_DL_NEW);
    c->callFlags = OGLD_FLAG_CALL;
    std::snprintf(c->callText, sizeof c->callText, "%s", "glBegin(GL_POINTS);");
    send(OGLD_MSG_DL_ADD);
    send(OGLD_MSG_DL_END);
    send(OGLD_MSG_DL_CALL);
    send(OGLD_MSG_DL_CALL);
    // A delete for list 77, which was never made, must leave list 5's row alone.
    c->displayListId = 77;
    send(OGLD_MSG_DL_DELETE);   // never compiled: nothing changes

    Widget item = Main("*OptionsPane.button_1");
    EXPECT_TRUE(XtIsSensitive(item));
    XtCallCallbacks(item, XmNactivateCallback, nullptr);
    EXPECT_EQ(c->toggles[OGLD_TOG_DL_WINDOW], 1);
    Widget shell = nullptr;
    // The panel is found by its title among the popups of the top-level widget.
    CoreWidget top = reinterpret_cast<CoreWidget>(OGLDwidget);
    for (Cardinal i = 0; i < top->core.num_popups; ++i) {
        char *title = nullptr;
        XtVaGetValues(top->core.popup_list[i], XmNtitle, &title, nullptr);
        if (title && std::string(title) == "Display List Panel")
            shell = top->core.popup_list[i];
    }
    ASSERT_NE(shell, nullptr);
    Widget list = XtNameToWidget(shell, "*list");
    XmStringTable items = nullptr;
    int rows = 0;
    XtVaGetValues(list, XmNitems, &items, XmNitemCount, &rows, nullptr);
    ASSERT_EQ(rows, 1);
    char *row = static_cast<char *>(
        XmStringUnparse(items[0], nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    EXPECT_STREQ(row, "           5            1            0            2");
    XtFree(row);
    char *label = XmTextGetString(XtNameToWidget(shell, "*label"));
    EXPECT_STREQ(label, "Number of display lists: 1\n \nDisplay List   Call Count  Over-Writes        Usage");
    XtFree(label);

    // Kept for a person to look at, before the panel comes up over it.
    Spin(200);
    std::string command = "import -window " + std::to_string(XtWindow(shell)) + " " VORKEL_ARTIFACTS "/dl_window.png";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // Selecting row 1 with notify opens that list's call panel.
    XmListSelectPos(list, 1, True);
    Spin(200);
    Widget panel = nullptr;
    for (Cardinal i = 0; i < top->core.num_popups; ++i) {
        char *title = nullptr;
        XtVaGetValues(top->core.popup_list[i], XmNtitle, &title, nullptr);
        if (title && std::string(title) == "Display List Call Panel")
            panel = top->core.popup_list[i];
    }
    ASSERT_NE(panel, nullptr);
    char *summary = XmTextGetString(XtNameToWidget(panel, "*label"));
    EXPECT_STREQ(summary, "List 5; contains 1 call; was called 2 times;");
    XtFree(summary);
    char *calls = XmTextGetString(XtNameToWidget(panel, "*text"));
    EXPECT_NE(std::string(calls).find("glBegin(GL_POINTS);"), std::string::npos) << calls;
    XtFree(calls);
    command = "import -window " + std::to_string(XtWindow(panel)) + " " VORKEL_ARTIFACTS "/dl_call_panel.png";
    EXPECT_EQ(std::system(command.c_str()), 0);

    // A new start empties the display-list table, and with it the list.
    ogldWindowsClean();
    XtVaGetValues(list, XmNitemCount, &rows, nullptr);
    EXPECT_EQ(rows, 0);
    XtCallCallbacks(XtNameToWidget(shell, "*action. Close "), XmNactivateCallback, nullptr);
    EXPECT_EQ(c->toggles[OGLD_TOG_DL_WINDOW], 0);
}

// Help starts the viewer without a shell: a home with a blank works, and a
// home that would be a shell command runs nothing.
TEST_F(Ui, HelpViewerStartsWithoutAShell)
{
    char dirName[] = "/tmp/vorkel-help-XXXXXX";
    ASSERT_NE(mkdtemp(dirName), nullptr);
    // A home whose path contains a blank.
    std::string home = std::string(dirName) + "/a home";
    std::string marker = std::string(dirName) + "/viewer-ran";
    ASSERT_EQ(system(("mkdir -p '" + home + "/doc'").c_str()), 0);
    std::string viewer = home + "/doc/VorkelDoc";
    FILE *f = fopen(viewer.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The script creates the marker only when its first two arguments arrive as OPTION and
    // -WINDOW. The marker therefore shows both the path with the blank and the arguments reached
    // it intact.
    fprintf(f, "#!/bin/sh\n[ \"$1 $2\" = 'OPTION -WINDOW' ] && touch '%s'\n", marker.c_str());
    fclose(f);
    chmod(viewer.c_str(), 0755);
    const char *saved = getenv("KORU_Vorkel_HOME");
    std::string savedHome = saved ? saved : "";
    setenv("KORU_Vorkel_HOME", home.c_str(), 1);
    ogldDocViewer();
    // Polls for at most 200 times 50 ms, ten seconds, because the viewer runs in a separate
    // process.
    for (int i = 0; i < 200 && access(marker.c_str(), F_OK) != 0; ++i)
        usleep(50000);
    EXPECT_EQ(access(marker.c_str(), F_OK), 0) << "the viewer did not run";

    std::string injected = std::string(dirName) + "/INJECTED";
    // The home is text that a shell would run as a second command. The marker file INJECTED must
    // not appear.
    setenv("KORU_Vorkel_HOME", ("/x;touch '" + injected + "';").c_str(), 1);
    ogldDocViewer();   // not executable: the warning, nothing run
    EXPECT_NE(access(injected.c_str(), F_OK), 0);
    // The home is put back as it was, so later tests and the batch front end see the same value.
    if (saved)
        setenv("KORU_Vorkel_HOME", savedHome.c_str(), 1);
    else
        unsetenv("KORU_Vorkel_HOME");
    system(("rm -rf '" + std::string(dirName) + "'").c_str());
}

namespace {

// A dialog shell of the top-level widget by its title.
Widget ShellTitled(const std::string &title)
{
    // Returns the first popup with exactly this title. ADD_FAILURE is not fatal, so callers get
    // nullptr and check for it.
    CoreWidget top = reinterpret_cast<CoreWidget>(OGLDwidget);
    for (Cardinal i = 0; i < top->core.num_popups; ++i) {
        char *t = nullptr;
        XtVaGetValues(top->core.popup_list[i], XmNtitle, &t, nullptr);
        if (t && title == t)
            return top->core.popup_list[i];
    }
    ADD_FAILURE() << "no shell " << title;
    return nullptr;
}

std::vector<std::string> Rows(Widget list)
{
    XmStringTable items = nullptr;
    int count = 0;
    // The item table belongs to the list and is not freed here. Only each unparsed string is
    // freed.
    XtVaGetValues(list, XmNitems, &items, XmNitemCount, &count, nullptr);
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) {
        char *text = static_cast<char *>(
            XmStringUnparse(items[i], nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
        rows.push_back(text ? text : "");
        XtFree(text);
    }
    return rows;
}

// Motif positions start at 1, so callers subtract 1 to index the rows from Rows.
int TopItem(Widget list)
{
    int top = 0;
    XtVaGetValues(list, XmNtopItemPosition, &top, nullptr);
    return top;
}

// Type into a search field and press its button.
void SearchFor(Widget shell, const char *text)
{
    Widget field = XtNameToWidget(shell, "*text");
    Widget button = XtNameToWidget(shell, "* Search ");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(button, nullptr);
    // The button must be insensitive while the field is empty and sensitive once it holds text. It
    // is then activated as a click.
    XmTextFieldSetString(field, const_cast<char *>(""));
    EXPECT_FALSE(XtIsSensitive(button));
    XmTextFieldSetString(field, const_cast<char *>(text));
    EXPECT_TRUE(XtIsSensitive(button));
    XtCallCallbacks(button, XmNactivateCallback, nullptr);
}

// Press a window's Save and answer the file dialog with fileName in a
// private directory (test runs side by side never share a name); the dialog
// first offers APP.suffix.  Returns what was written.
std::string SaveThrough(Widget saveButton, const std::string &defaultName, const std::string &fileName)
{
    // A fresh directory for each call, so two test runs never write the same file.
    char dirName[] = "/tmp/vorkel-ui-save-XXXXXX";
    EXPECT_NE(mkdtemp(dirName), nullptr);
    std::string path = std::string(dirName) + "/" + fileName;
    XtCallCallbacks(saveButton, XmNactivateCallback, nullptr);
    Widget shell = ogldFileShell();
    EXPECT_NE(shell, nullptr);
    // Without a dialog nothing is written; the directory is removed and an empty string returned.
    if (!shell) {
        rmdir(dirName);
        return "";
    }
    // The file selection box is taken as the shell's first child.
    Widget dialog = reinterpret_cast<CompositeWidget>(shell)->composite.children[0];
    Widget text = XmFileSelectionBoxGetChild(dialog, XmDIALOG_TEXT);
    char *offered = XmTextGetString(text);
    std::string o = offered;
    XtFree(offered);
    EXPECT_GE(o.size(), defaultName.size());
    // The offered text may carry a directory in front, so only its end is compared with the
    // default name. std::min keeps substr in range when the offer is shorter.
    EXPECT_EQ(o.substr(o.size() - std::min(o.size(), defaultName.size())), defaultName);
    XmTextSetString(text, const_cast<char *>(path.c_str()));
    // OK is called directly, as a click would. The dialog must then be unmanaged.
    XtCallCallbacks(dialog, XmNokCallback, nullptr);
    EXPECT_FALSE(XtIsManaged(dialog));
    std::string content;
    FILE *f = fopen(path.c_str(), "r");
    EXPECT_NE(f, nullptr) << path;
    if (f) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;)
            content.append(buffer, n);
        fclose(f);
    }
    // The file and its directory are removed, so nothing is left in /tmp.
    unlink(path.c_str());
    rmdir(dirName);
    return content;
}

// Kept for a person to look at.
void Screenshot(Widget shell, const char *name)
{
    // Without a window manager every shell sits at the origin: the one to
    // take comes on top first.
    XRaiseWindow(XtDisplay(shell), XtWindow(shell));
    // XSync makes sure the raise has reached the server before the window is captured.
    XSync(XtDisplay(shell), False);
    Spin(300);
    std::string command = "import -window " + std::to_string(XtWindow(shell)) + " " VORKEL_ARTIFACTS "/" + name;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace

// The state window from its menu: the three views, message 16 redrawing
// it (and releasing the library), the search, Save in the view shown, the
// dimming by "Query GL State", the view line of the configuration, and a
// new start putting every value back to its default.
TEST_F(Ui, StateWindowViewsSearchAndSave)
{
    // The application name gives the default file name offered by Save, here stateapp.state.
    std::snprintf(c->appName, sizeof c->appName, "%s", "stateapp");
    ogldWindowsClean();
    Widget item = Main("*OptionsPane.button_2");
    ASSERT_TRUE(XtIsSensitive(item));
    XtCallCallbacks(item, XmNactivateCallback, nullptr);
    EXPECT_EQ(c->toggles[OGLD_TOG_STATE_WINDOW], 1);
    Widget shell = ShellTitled("Koru Vorkel State Panel");
    ASSERT_NE(shell, nullptr);
    Widget list = XtNameToWidget(shell, "*list");
    ASSERT_NE(list, nullptr);
    // In the full view every state record has a row.
    EXPECT_EQ(Rows(list).size(), static_cast<size_t>(OGLD_STATE_COUNT));
    EXPECT_TRUE(XtIsSensitive(XtNameToWidget(shell, "*form. Setup ")));
    Widget save = XtNameToWidget(shell, "*form. Save ");
    EXPECT_TRUE(XtIsSensitive(save));

    // The library changed two values and says so while it waits.
    OgldStateRecord *depth = nullptr, *width = nullptr;
    // The two records are found by the name the list shows.
    for (OgldStateRecord &r : c->states) {
        if (std::string(r.displayName) == "glGet(GL_DEPTH_TEST)")
            depth = &r;
        if (std::string(r.displayName) == "glGet(GL_LINE_WIDTH)")
            width = &r;
    }
    ASSERT_TRUE(depth && width);
    // Depth testing now differs from its default. Line width is 3 both now and before, so it
    // differs from its default but did not change.
    depth->currentValues[0] = 1;
    width->currentValues[0] = 3;
    width->previousValues[0] = 3;
    ogldCommSend(c->libChannel, OGLD_MSG_STATE);
    ogldMessages(nullptr, nullptr, nullptr);
    // The state message releases the library once. The semaphore is set back to 0, so the next
    // read of it starts from zero.
    EXPECT_EQ(semctl(c->semId, OGLD_SEM_STATE, GETVAL), 1);
    semctl(c->semId, OGLD_SEM_STATE, SETVAL, 0);
    std::vector<std::string> rows = Rows(list);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "glGet(GL_DEPTH_TEST) - GL_TRUE "), rows.end());

    XmToggleButtonSetState(XtNameToWidget(shell, "*menu.button_1"), True, True);
    EXPECT_FALSE(XmToggleButtonGetState(XtNameToWidget(shell, "*menu.button_0")));
    rows = Rows(list);
    // The view at entry 1 shows the two values that differ from their defaults.
    ASSERT_EQ(rows.size(), 2u);
    XmToggleButtonSetState(XtNameToWidget(shell, "*menu.button_2"), True, True);
    rows = Rows(list);
    // The view at entry 2 shows only values that changed since the previous state. Line width's
    // previous value equals its current one, so only depth testing remains.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], "glGet(GL_DEPTH_TEST) - GL_TRUE ");
    std::string saved = SaveThrough(save, "stateapp.state", "saved.state");
    // Save writes the rows of the view shown, each followed by a newline.
    EXPECT_EQ(saved, "glGet(GL_DEPTH_TEST) - GL_TRUE \n");

    // Search the full list; a miss is said in the field.
    XmToggleButtonSetState(XtNameToWidget(shell, "*menu.button_0"), True, True);
    // The search ignores case, and the found row becomes the top item. rfind with position 0 tests
    // that the row starts with the given prefix.
    SearchFor(shell, "gl_fog_mode");
    rows = Rows(list);
    ASSERT_GT(TopItem(list), 1);
    EXPECT_EQ(rows[static_cast<size_t>(TopItem(list) - 1)].rfind("glGet(GL_FOG_MODE) - ", 0), 0u);
    SearchFor(shell, "no such item");
    char *field = XmTextFieldGetString(XtNameToWidget(shell, "*text"));
    EXPECT_STREQ(field, "no such item not found");
    XtFree(field);
    Screenshot(shell, "state_window.png");

    // Querying off dims the list, on again restores it.
    Pixel normal = 0, dimmed = 0, back = 0;
    // Query GL State off gives the list a different foreground, and on again gives back the same
    // pixel.
    Set("*Query GL State", true);
    XtVaGetValues(list, XmNforeground, &normal, nullptr);
    Set("*Query GL State", false);
    XtVaGetValues(list, XmNforeground, &dimmed, nullptr);
    Set("*Query GL State", true);
    XtVaGetValues(list, XmNforeground, &back, nullptr);
    EXPECT_NE(normal, dimmed);
    EXPECT_EQ(normal, back);

    // The view in the configuration, and its recall setting the menu.
    auto cfg = std::make_unique<OgldConfig>();
    XmToggleButtonSetState(XtNameToWidget(shell, "*menu.button_1"), True, True);
    ogldStateSave(cfg.get());
    EXPECT_EQ(cfg->stateShow, OGLD_SHOW_NON_DEFAULT);
    // The saved view also appears as its own line in the configuration text.
    EXPECT_NE(ogldConfigText(*cfg, c).find("\nState Show: NON_DEFAULT\n"), std::string::npos);
    cfg->stateShow = OGLD_SHOW_DIFF;
    // Recalling DIFF turns on entry 2, turns off entry 1 and redraws the list in that view.
    ogldStateRecall(*cfg);
    EXPECT_TRUE(XmToggleButtonGetState(XtNameToWidget(shell, "*menu.button_2")));
    EXPECT_FALSE(XmToggleButtonGetState(XtNameToWidget(shell, "*menu.button_1")));
    EXPECT_EQ(Rows(list).size(), 1u);

    // A new start: nothing differs, nothing changed.
    ogldWindowsClean();
    // After a new start every value is back at its default, so the diff view is empty and Save is
    // insensitive.
    EXPECT_TRUE(Rows(list).empty());
    EXPECT_FALSE(XtIsSensitive(save));
    EXPECT_EQ(depth->currentValues[0], depth->defaultValues[0]);
    // The full view is put back for later tests.
    XmToggleButtonSetState(XtNameToWidget(shell, "*menu.button_0"), True, True);

    XtCallCallbacks(XtNameToWidget(shell, "*form. Close "), XmNactivateCallback, nullptr);
    EXPECT_EQ(c->toggles[OGLD_TOG_STATE_WINDOW], 0);
    // Opened again, the window shows the full list.
    XtCallCallbacks(item, XmNactivateCallback, nullptr);   // opened again
    EXPECT_EQ(c->toggles[OGLD_TOG_STATE_WINDOW], 1);
    EXPECT_EQ(Rows(list).size(), static_cast<size_t>(OGLD_STATE_COUNT));
    XtCallCallbacks(XtNameToWidget(shell, "*form. Close "), XmNactivateCallback, nullptr);
}

// The two references from their menu: every enumerant GL first, then GLX;
// every state item with its default; each searched, raised when shown
// again, and closed.
TEST_F(Ui, ReferenceWindowsListAndSearch)
{
    ogldWindowsClean();
    Widget enumItem = Main("*ReferencesPane.button_1");
    Widget stateItem = Main("*ReferencesPane.button_0");
    ASSERT_TRUE(XtIsSensitive(enumItem));
    ASSERT_TRUE(XtIsSensitive(stateItem));

    XtCallCallbacks(enumItem, XmNactivateCallback, nullptr);
    EXPECT_EQ(c->toggles[OGLD_TOG_ENUM_REF], 1);
    Widget enums = ShellTitled("Enumerate Reference Panel");
    ASSERT_NE(enums, nullptr);
    Widget list = XtNameToWidget(enums, "*list");
    std::vector<std::string> rows = Rows(list);
    // One row per GL enumerant followed by one per GLX enumerant.
    ASSERT_EQ(rows.size(), static_cast<size_t>(OGLDglEnumCount + OGLDglxEnumCount));
    EXPECT_EQ(rows.front().rfind("GL_", 0), 0u);
    EXPECT_EQ(rows.back().rfind("GLX_", 0), 0u);
    SearchFor(enums, "GL_LINE_STIPPLE_PATTERN");
    // Each row gives the name, then the value in hex and in decimal: 0x0B25 is 11*256 + 2*16 + 5 =
    // 2853.
    EXPECT_EQ(rows[static_cast<size_t>(TopItem(list) - 1)], "GL_LINE_STIPPLE_PATTERN - 0x0B25, 2853");
    Screenshot(enums, "enum_reference.png");
    // A second activation raises the existing panel. No new popup shell is made, and the toggle
    // stays 1.
    Cardinal popups = reinterpret_cast<CoreWidget>(OGLDwidget)->core.num_popups;
    XtCallCallbacks(enumItem, XmNactivateCallback, nullptr);
    EXPECT_EQ(reinterpret_cast<CoreWidget>(OGLDwidget)->core.num_popups, popups);
    EXPECT_EQ(c->toggles[OGLD_TOG_ENUM_REF], 1);

    XtCallCallbacks(stateItem, XmNactivateCallback, nullptr);
    EXPECT_EQ(c->toggles[OGLD_TOG_STATE_REF], 1);
    Widget states = ShellTitled("Default State Reference Panel");
    ASSERT_NE(states, nullptr);
    Widget stateList = XtNameToWidget(states, "*list");
    rows = Rows(stateList);
    ASSERT_EQ(rows.size(), static_cast<size_t>(OGLD_STATE_COUNT));
    // Each state item is shown with its default value.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "glGet(GL_DEPTH_FUNC) - GL_LESS "), rows.end());
    SearchFor(states, "GL_COLOR_CLEAR_VALUE");
    EXPECT_EQ(rows[static_cast<size_t>(TopItem(stateList) - 1)],
              "glGet(GL_COLOR_CLEAR_VALUE) - 0.0000 0.0000 0.0000 0.0000 ");
    Screenshot(states, "state_reference.png");

    XtCallCallbacks(XtNameToWidget(enums, "*form. Close "), XmNactivateCallback, nullptr);
    XtCallCallbacks(XtNameToWidget(states, "*form. Close "), XmNactivateCallback, nullptr);
    EXPECT_EQ(c->toggles[OGLD_TOG_ENUM_REF], 0);
    EXPECT_EQ(c->toggles[OGLD_TOG_STATE_REF], 0);
}

// The analysis panel: an entry per hint message, the 1001st pushing out
// the first, Save writing the text, dimming by "Analyze Application", and
// Close leaving the other windows' shown words alone.
TEST_F(Ui, AnalysisPanelEntriesBoundAndSave)
{
    // The application name gives the default file name offered by Save, here hintapp.analysis.
    std::snprintf(c->appName, sizeof c->appName, "%s", "hintapp");
    ogldWindowsClean();
    Widget item = Main("*OptionsPane.button_3");
    ASSERT_TRUE(XtIsSensitive(item));
    XtCallCallbacks(item, XmNactivateCallback, nullptr);
    Widget shell = ShellTitled("Analysis Information Panel");
    ASSERT_NE(shell, nullptr);
    Widget text = XtNameToWidget(shell, "*label");
    Widget save = XtNameToWidget(shell, "*InfoPanelForm. Save ");
    ASSERT_TRUE(text && save);
    // Save stays insensitive while the panel holds no entries.
    EXPECT_FALSE(XtIsSensitive(save));

    // Sends one hint message for a call, then sets the call semaphore back to 0 so the messages do
    // not pile up releases.
    auto hint = [&](uint64_t count, const char *call, const char *hints) {
        c->callCount = count;
        c->callFlags = OGLD_FLAG_CALL | OGLD_FLAG_HINT;
        std::snprintf(c->callText, sizeof c->callText, "%s", call);
        std::snprintf(c->hintText, sizeof c->hintText, "%s", hints);
        ogldCommSend(c->libChannel, OGLD_MSG_HINT);
        ogldMessages(nullptr, nullptr, nullptr);
        semctl(c->semId, OGLD_SEM_CALL, SETVAL, 0);
    };
    hint(12, "glXSwapBuffers(0x1, 0x2);", "- Use one glClear per frame if possible.\n");
    hint(1234, "glEnable(GL_NORMALIZE);",
         "- Provide unit-length normals if it is possible to do so and leave GL_NORMALIZE off.\n");
    char *shown = XmTextGetString(text);
    // The panel text starts with a newline. Each entry then adds a "Call N" line with the count
    // grouped by thousands, the call, and its hint lines.
    const std::string two = "\nCall 12\nglXSwapBuffers(0x1, 0x2);\n- Use one glClear per frame if possible.\n"
                            "Call 1,234\nglEnable(GL_NORMALIZE);\n- Provide unit-length normals if it is possible "
                            "to do so and leave GL_NORMALIZE off.\n";
    EXPECT_EQ(std::string(shown), two);
    XtFree(shown);
    EXPECT_TRUE(XtIsSensitive(save));
    Screenshot(shell, "analysis_panel.png");
    // Save writes the shown text followed by one more newline.
    EXPECT_EQ(SaveThrough(save, "hintapp.analysis", "saved.analysis"), two + "\n");

    // Entries 3 to 1001 make 1001 in all. The bound of 1000 drops the first one, the
    // glXSwapBuffers entry.
    for (uint64_t i = 3; i <= 1001; ++i)
        hint(i * 10, "glClear(GL_COLOR_BUFFER_BIT);", "- Use one glClear per frame if possible.\n");
    shown = XmTextGetString(text);
    std::string all = shown;
    XtFree(shown);
    // The oldest entry kept is now the Call 1,234 entry.
    EXPECT_EQ(all.rfind("Call 1,234\nglEnable(GL_NORMALIZE);\n", 0), 0u);
    EXPECT_EQ(all.find("glXSwapBuffers"), std::string::npos);
    size_t entries = 0;
    // The first entry starts the text after its leading newline. Each later one is found by a
    // newline followed by "Call ".
    for (size_t at = all.find("Call "); at != std::string::npos; at = all.find("\nCall ", at + 1))
        ++entries;
    EXPECT_EQ(entries, 1000u);
    // The last entry comes from i = 1001: 1001 * 10 = 10,010.
    EXPECT_NE(all.find("Call 10,010\nglClear(GL_COLOR_BUFFER_BIT);\n"), std::string::npos);

    Pixel normal = 0, dimmed = 0;
    Set("*Analyze Application", true);
    XtVaGetValues(text, XmNforeground, &normal, nullptr);
    Set("*Analyze Application", false);
    XtVaGetValues(text, XmNforeground, &dimmed, nullptr);
    EXPECT_NE(normal, dimmed);
    Set("*Analyze Application", true);

    ogldWindowsClean();
    shown = XmTextGetString(text);
    EXPECT_STREQ(shown, "\n");
    XtFree(shown);
    EXPECT_FALSE(XtIsSensitive(save));

    // Set by hand to check that Close leaves another window's toggle as it is.
    c->toggles[OGLD_TOG_ABOUT] = 1;
    XtCallCallbacks(XtNameToWidget(shell, "*InfoPanelForm. Close "), XmNactivateCallback, nullptr);
    EXPECT_EQ(c->toggles[OGLD_TOG_ABOUT], 1);
    c->toggles[OGLD_TOG_ABOUT] = 0;
    // Close unmanages the paned window inside the shell, and the menu entry manages it again.
    EXPECT_FALSE(XtIsManaged(XtNameToWidget(shell, "InfoPanelPanedWindow")));
    XtCallCallbacks(item, XmNactivateCallback, nullptr);   // opened again
    EXPECT_TRUE(XtIsManaged(XtNameToWidget(shell, "InfoPanelPanedWindow")));
    XtCallCallbacks(XtNameToWidget(shell, "*InfoPanelForm. Close "), XmNactivateCallback, nullptr);
}

// The count window's search and Save, and the display-list window's two
// Saves, through their buttons and the file dialog.
TEST_F(Ui, CountAndDisplayListSearchAndSave)
{
    std::snprintf(c->appName, sizeof c->appName, "%s", "saveapp");
    ogldWindowsClean();
    c->calls[OGLD_ID_glFlush].count = 7;
    c->calls[OGLD_ID_glFlush].tripCount = 7;
    c->callCount = 7;
    XtCallCallbacks(Main("*OptionsPane.button_0"), XmNactivateCallback, nullptr);
    Widget count = XtNameToWidget(OGLDwidget, "CountShell");
    ASSERT_NE(count, nullptr);
    // Update fills the list from the counts at once, without a count message.
    XtCallCallbacks(XtNameToWidget(count, "*CountFormAction. Update "), XmNactivateCallback, nullptr);
    Widget list = XtNameToWidget(count, "*Countlist");
    SearchFor(count, "glflush");
    std::vector<std::string> rows = Rows(list);
    ASSERT_GT(TopItem(list), 1);
    const std::string &found = rows[static_cast<size_t>(TopItem(list) - 1)];
    EXPECT_NE(found.find("glFlush "), std::string::npos) << found;
    std::string report = SaveThrough(XtNameToWidget(count, "*CountFormAction. Save "), "saveapp.count",
                                     "saved.count");
    // The report starts with the total and holds the found row on a line of its own.
    EXPECT_EQ(report.rfind("Total call count: 7\n", 0), 0u) << report.substr(0, 200);
    EXPECT_NE(report.find("\n" + found + "\n"), std::string::npos);
    XtCallCallbacks(XtNameToWidget(count, "*CountFormAction. Close "), XmNactivateCallback, nullptr);

    auto send = [&](int code) {
        ogldCommSend(c->libChannel, static_cast<char>(code));
        ogldMessages(nullptr, nullptr, nullptr);
    };
    c->displayListId = 4;
    send(OGLD_MSG_DL_NEW);
    c->callFlags = OGLD_FLAG_CALL;
    std::snprintf(c->callText, sizeof c->callText, "%s", "glColor3f(1.0000f, 0.0000f, 0.0000f);");
    send(OGLD_MSG_DL_ADD);
    send(OGLD_MSG_DL_END);
    XtCallCallbacks(Main("*OptionsPane.button_1"), XmNactivateCallback, nullptr);
    Widget dl = ShellTitled("Display List Panel");
    ASSERT_NE(dl, nullptr);
    // The saved table is the label, an empty line and the rows. Usage is 0 here because no DL_CALL
    // message was sent for list 4.
    EXPECT_EQ(SaveThrough(XtNameToWidget(dl, "*action. Save "), "saveapp.dl", "saved.dl"),
              "Number of display lists: 1\n \nDisplay List   Call Count  Over-Writes        Usage\n\n"
              "           4            1            0            0\n");
    XmListSelectPos(XtNameToWidget(dl, "*list"), 1, True);
    Widget panel = ShellTitled("Display List Call Panel");
    ASSERT_NE(panel, nullptr);
    // With no calls of the list, the panel's saved summary ends after "contains 1 call;", followed
    // by a newline and the list's calls.
    EXPECT_EQ(SaveThrough(XtNameToWidget(panel, "*action. Save "), "saveapp.dl4", "saved.dl4"),
              "List 4; contains 1 call;\nglColor3f(1.0000f, 0.0000f, 0.0000f);");
    // The table is emptied before the panel is closed, so later tests start without list 4.
    ogldWindowsClean();
    XtCallCallbacks(XtNameToWidget(dl, "*action. Close "), XmNactivateCallback, nullptr);
}

namespace {

// The text of a panel's text widget.
std::string PanelText(Widget w)
{
    char *text = XmTextGetString(w);
    std::string s = text ? text : "";
    XtFree(text);
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// The setup dialogs.

namespace {

// Every list under a widget, in tree order: a dialog's "Not selected" and
// "Selected".
void FindLists(Widget w, std::vector<Widget> *lists)
{
    // Depth first, in child order. The first list found is "Not selected" and the second is
    // "Selected".
    if (XmIsList(w))
        lists->push_back(w);
    if (XtIsComposite(w)) {
        auto *composite = reinterpret_cast<CompositeWidget>(w);
        for (Cardinal i = 0; i < composite->composite.num_children; ++i)
            FindLists(composite->composite.children[i], lists);
    }
}

std::string LabelOf(Widget w)
{
    XmString s = nullptr;
    XtVaGetValues(w, XmNlabelString, &s, nullptr);
    // Both the fetched XmString and the unparsed string are freed here.
    char *text = static_cast<char *>(XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0,
                                                     XmOUTPUT_ALL));
    std::string out = text ? text : "";
    XtFree(text);
    XmStringFree(s);
    return out;
}

int Items(Widget list)
{
    int n = 0;
    XtVaGetValues(list, XmNitemCount, &n, nullptr);
    return n;
}

int Selected(Widget list)
{
    int n = 0;
    XtVaGetValues(list, XmNselectedItemCount, &n, nullptr);
    return n;
}

struct SetupDialog {
    Widget shell, left, right;

    // If the dialog does not hold exactly two lists the check fails, and the missing lists stay
    // null.
    explicit SetupDialog(int kind) : shell(ogldSetupShell(kind))
    {
        std::vector<Widget> lists;
        FindLists(shell, &lists);
        EXPECT_EQ(lists.size(), 2u);
        left = lists.size() > 0 ? lists[0] : nullptr;
        right = lists.size() > 1 ? lists[1] : nullptr;
    }
    Widget Child(const char *path) const
    {
        Widget w = XtNameToWidget(shell, path);
        EXPECT_NE(w, nullptr) << path;
        return w;
    }
    void Push(const char *path) const { XtCallCallbacks(Child(path), XmNactivateCallback, nullptr); }
    // Select the item with this label in a list, as a click does.
    void Pick(Widget list, const std::string &label) const
    {
        XmString s = XmStringCreateLocalized(const_cast<char *>(label.c_str()));
        // XmListItemPos counts from 1 and returns 0 when the label is absent. The ASSERT then ends
        // the helper early.
        int pos = XmListItemPos(list, s);
        XmStringFree(s);
        ASSERT_GT(pos, 0) << label;
        // Notify True replaces the selection under the list's policy and runs its callbacks, as a
        // click does.
        XmListSelectPos(list, pos, True);
    }
    // Add an item to the list's selection, as a control-click does.
    void Add(Widget list, const std::string &label) const
    {
        XmString s = XmStringCreateLocalized(const_cast<char *>(label.c_str()));
        int pos = XmListItemPos(list, s);
        XmStringFree(s);
        ASSERT_GT(pos, 0) << label;
        // Under multiple select, a selection is added to the others rather than replacing them.
        // The list is put back to extended select right after.
        XtVaSetValues(list, XmNselectionPolicy, XmMULTIPLE_SELECT, nullptr);
        XmListSelectPos(list, pos, False);
        XtVaSetValues(list, XmNselectionPolicy, XmEXTENDED_SELECT, nullptr);
        // The extended-selection callback is run by hand with only its reason set. Every other
        // field of the structure is zero.
        XmListCallbackStruct cbs{};
        cbs.reason = XmCR_EXTENDED_SELECT;
        XtCallCallbacks(list, XmNextendedSelectionCallback, &cbs);
    }
    // A menu item by its pane and index.
    void Menu(const char *pane, int index) const
    {
        // Builds a path such as "*SetsPane.button_4". A toggle entry is set with notify, and a
        // push entry is activated.
        std::string path = std::string("*") + pane + "Pane.button_" + std::to_string(index);
        Widget w = Child(path.c_str());
        if (XmIsToggleButton(w))
            XmToggleButtonSetState(w, True, True);
        else
            XtCallCallbacks(w, XmNactivateCallback, nullptr);
    }
    // Once the dialog is on the screen and drawn.
    void Snapshot(const char *file) const
    {
        Display *dpy = XtDisplay(shell);
        EXPECT_TRUE(SpinUntil([&] {
            XWindowAttributes a{};
            // The window must exist and be viewable before it can be captured.
            return XtWindow(shell) && XGetWindowAttributes(dpy, XtWindow(shell), &a) && a.map_state == IsViewable;
        }));
        Spin(300);
        XSync(dpy, False);
        Spin(200);
        std::string command = "import -window " + std::to_string(XtWindow(shell)) + " " VORKEL_ARTIFACTS "/" + file;
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
};

std::string Label(int kind, int item)
{
    return ogldSetupLabel(OGLDcontext, kind, item);
}

}  // namespace

// The three information panels from the Options menu follow the registry:
// the selective trace asks with the application halted, the window panel
// follows the window's structure events, and each panel holds what its
// Save writes.
TEST_F(Ui, InformationPanelsFollowTheRegistry)
{
    auto send = [&](int code) {
        ogldCommSend(c->libChannel, static_cast<char>(code));
        ogldMessages(nullptr, nullptr, nullptr);
    };
    // Writes a display name into the resource record the next message carries.
    auto name = [&](const char *display) {
        std::snprintf(ogldResourceDisplayName(&c->resource), OGLD_RES_NAME_SIZE, "%s", display);
    };
    ogldWindowsClean();
    ogldInfoClean();
    // A second connection stands in for the application. Its window, 200 by 100, is what the
    // window panel follows.
    Display *app = XOpenDisplay(nullptr);
    ASSERT_NE(app, nullptr);
    Window window = XCreateSimpleWindow(app, DefaultRootWindow(app), 30, 40, 200, 100, 0, 0, 0);
    XMapWindow(app, window);
    XSync(app, False);

    c->resource = ResourceRecord{};
    c->resource.word[0] = 0x7f0000001000;
    c->resource.word[1] = 0x4200003;
    name(DisplayString(app));
    c->resource.word[22] = 0x21;
    c->resource.word[24] = OGLD_NOT_ASKED;
    c->resource.word[26] = 1;
    for (int i : {0, 6, 7})
        c->resource.word[29 + i] = 1;
    // The resource words are set as the library would fill them. Each record is cleared first, so
    // no word carries over to the next message.
    send(OGLD_MSG_CONTEXT);
    c->resource = ResourceRecord{};
    c->resource.word[1] = 0x1c00002;
    name(DisplayString(app));
    c->resource.word[22] = 0x21;
    c->resource.word[27] = 64;
    c->resource.word[28] = 32;
    c->resource.word[29] = 24;
    c->resource.word[30] = 0x1c00001;
    send(OGLD_MSG_PIXMAP);

    // The selective trace: the question while halted, answered Don't Trace.
    int traceOn = c->traceOn;
    c->traceOn = 1;
    c->traceWindow = 1;
    // Turned on just for this message and off right after it, with traceOn put back as it was.
    ogldSetupTraceSetHints(-1, 1);
    // The selective trace question is answered with Cancel, so this context is not traced.
    OGLDanswer = 0;
    OGLDboxStatus.clear();
    c->resource = ResourceRecord{};
    c->resource.word[0] = 0x7f0000001000;
    c->resource.word[1] = static_cast<int64_t>(window);
    name(DisplayString(app));
    // The value is read before the message, so the check below can see the message released the
    // library exactly once.
    int released = semctl(c->semId, OGLD_SEM_RESOURCE, GETVAL);
    send(OGLD_MSG_MAKE_CURRENT);
    ogldSetupTraceSetHints(-1, 0);
    c->traceOn = traceOn;
    ASSERT_EQ(OGLDboxes.size(), 1u);
    EXPECT_EQ(OGLDboxes[0], "OK to Trace OpenGL Context 0x7f0000001000 (XID = 0x4200003)?");
    // While the question was up the status line read "Halted (selective trace)". After the answer
    // it no longer does.
    EXPECT_EQ(OGLDboxStatus[0], "Halted (selective trace)");
    EXPECT_NE(std::string(ogldMainStatusText()), "Halted (selective trace)");
    EXPECT_EQ(c->traceWindow, 0);
    EXPECT_EQ(semctl(c->semId, OGLD_SEM_RESOURCE, GETVAL), released + 1);
    EXPECT_TRUE(XtIsSensitive(Main("*OptionsPane.button_4")));

    char label[128];
    // %-#13lx prints the window id in hex with 0x, left-aligned in 13 characters. An id of
    // 0x1e00001 is followed by four spaces.
    std::snprintf(label, sizeof label, " Current Context : 0x7f0000001000\n Current Drawable: %-#13lx Window", window);
    struct PanelCase {
        const char *title, *item, *file;
        int records;
    } panels[] = {
        {"Context Information Panel", "*OptionsPane.button_4", "context_panel.png", OGLD_INFO_CONTEXTS},
        {"Window Information Panel", "*OptionsPane.button_5", "window_panel.png", OGLD_INFO_WINDOWS},
        {"Pixmap Information Panel", "*OptionsPane.button_6", "pixmap_panel.png", OGLD_INFO_PIXMAPS},
    };
    // Each panel shows the same two-line label. What its Save would write equals
    // ogldInfoPanelReport for its kind of record.
    for (const PanelCase &k : panels) {
        XtCallCallbacks(Main(k.item), XmNactivateCallback, nullptr);
        Widget shell = ShellTitled(k.title);
        ASSERT_NE(shell, nullptr) << k.title;
        EXPECT_EQ(PanelText(XtNameToWidget(shell, "*InfoPanelLabel")), label);
        Widget text = XtNameToWidget(shell, "*label");
        ASSERT_NE(text, nullptr);
        // What Save writes is the batch report of the same panel.
        EXPECT_EQ(PanelText(XtNameToWidget(shell, "*InfoPanelLabel")) + "\n\n" + PanelText(text) + "\n",
                  ogldInfoPanelReport(k.records));
        EXPECT_TRUE(XtIsSensitive(XtNameToWidget(shell, "*InfoPanelForm. Save ")));
        Screenshot(shell, k.file);
    }
    Widget context = ShellTitled("Context Information Panel");
    EXPECT_NE(PanelText(XtNameToWidget(context, "*label")).find(" Trace this context? ............. No\n"),
              std::string::npos);

    // The window resized: the panel follows from the registry's connection.
    Widget windowPanel = ShellTitled("Window Information Panel");
    Widget windowText = XtNameToWidget(windowPanel, "*label");
    EXPECT_NE(PanelText(windowText).find(" Size (width,height) ............. 200,100\n"), std::string::npos);
    // The window panel must follow the resize from the window's own events. SpinUntil waits for
    // the new change status and size.
    XResizeWindow(app, window, 240, 120);
    XSync(app, False);
    EXPECT_TRUE(SpinUntil([&] { return PanelText(windowText).find(" Change status ................... NewSize \n") !=
                                       std::string::npos; }))
        << PanelText(windowText);
    EXPECT_NE(PanelText(windowText).find(" Size (width,height) ............. 240,120\n"), std::string::npos);

    Screenshot(windowPanel, "window_panel_resized.png");

    // Save writes the label, an empty line and the text, as --reports does.
    std::snprintf(c->appName, sizeof c->appName, "%s", "panelapp");
    EXPECT_EQ(SaveThrough(XtNameToWidget(windowPanel, "*InfoPanelForm. Save "), "panelapp.win",
                          "saved.win"),
              ogldInfoPanelReport(OGLD_INFO_WINDOWS));

    // A new application empties them.
    ogldInfoClean();
    ogldWindowsClean();
    EXPECT_EQ(PanelText(XtNameToWidget(context, "*InfoPanelLabel")), " Current Context:  none\n Current Drawable: none");
    EXPECT_EQ(PanelText(XtNameToWidget(context, "*label")), "\n");
    EXPECT_FALSE(XtIsSensitive(XtNameToWidget(context, "*InfoPanelForm. Save ")));
    for (const PanelCase &k : panels)
        XtCallCallbacks(XtNameToWidget(ShellTitled(k.title), "*InfoPanelForm. Close "), XmNactivateCallback, nullptr);
    // The window and the second connection are closed last, after every panel is closed.
    XDestroyWindow(app, window);
    XCloseDisplay(app);
}

// Moving items and Cancel: the flags stay; shown again, the lists are the flags.
TEST_F(Ui, SetupCancelKeepsTheFlags)
{
    // glFlush starts with a break, so "Selected" holds one item and "Not selected" holds every
    // other call.
    c->calls[OGLD_ID_glFlush].breakOn = 1;
    Press("*Form2.setup");   // the Setup button of Break on API Calls
    SetupDialog d(OGLD_SETUP_BREAK);
    EXPECT_EQ(c->toggles[OGLD_TOG_SETUP_BREAK], 1);
    EXPECT_EQ(Items(d.right), 1);
    EXPECT_EQ(Items(d.left), OGLD_CALL_COUNT - 1);
    EXPECT_EQ(LabelOf(d.Child("* Select ")), " Select ");
    // The move button is insensitive until an item is selected. Its label then shows the direction
    // of the move.
    EXPECT_FALSE(XtIsSensitive(d.Child("* Select ")));
    d.Pick(d.left, Label(OGLD_SETUP_BREAK, OGLD_ID_glClear));
    EXPECT_EQ(LabelOf(d.Child("* Select ")), " Select > ");
    d.Push("* Select ");
    EXPECT_EQ(Items(d.right), 2);
    d.Push("* < De-select All ");
    EXPECT_EQ(Items(d.right), 0);
    EXPECT_FALSE(XtIsSensitive(d.Child("* < De-select All ")));
    EXPECT_TRUE(XtIsSensitive(d.Child("* Select All > ")));
    // Cancel leaves the flags as they were, so only glFlush keeps its break.
    d.Push("* Cancel ");
    EXPECT_EQ(c->toggles[OGLD_TOG_SETUP_BREAK], 0);
    EXPECT_EQ(c->calls[OGLD_ID_glFlush].breakOn, 1);
    EXPECT_EQ(c->calls[OGLD_ID_glClear].breakOn, 0);

    // Shown again, the lists come from the flags: one item on the right.
    ogldSetupBreakShow();
    EXPECT_EQ(Items(d.right), 1);
    d.Snapshot("setup_break.png");
    // A double click moves the item at once; OK writes the flags.
    XmString s = XmStringCreateLocalized(const_cast<char *>(Label(OGLD_SETUP_BREAK, OGLD_ID_glClear).c_str()));
    // Selected without notify, then the default action callback is run, as a double click would.
    // This moves the item at once.
    XmListSelectItem(d.left, s, False);
    XmStringFree(s);
    XtCallCallbacks(d.left, XmNdefaultActionCallback, nullptr);
    EXPECT_EQ(Items(d.right), 2);
    d.Push("* OK ");
    EXPECT_EQ(c->calls[OGLD_ID_glClear].breakOn, 1);
    EXPECT_EQ(c->toggles[OGLD_TOG_SETUP_BREAK], 0);
    // Both flags are cleared for later tests.
    c->calls[OGLD_ID_glClear].breakOn = 0;
    c->calls[OGLD_ID_glFlush].breakOn = 0;
}

// A selection on the right clears the one on the left; the move button
// then takes items out.
TEST_F(Ui, SetupSelectingRightClearsLeft)
{
    c->calls[OGLD_ID_glEnd].skipOn = 1;
    ogldSetupSkipShow();
    SetupDialog d(OGLD_SETUP_SKIP);
    d.Pick(d.left, Label(OGLD_SETUP_SKIP, OGLD_ID_glBegin));
    d.Add(d.left, Label(OGLD_SETUP_SKIP, OGLD_ID_glVertex3f));
    EXPECT_EQ(Selected(d.left), 2);
    // Picking on the right clears the selection on the left. The button then reads " < De-Select "
    // and moves items back out.
    d.Pick(d.right, Label(OGLD_SETUP_SKIP, OGLD_ID_glEnd));
    EXPECT_EQ(Selected(d.left), 0);
    EXPECT_EQ(LabelOf(d.Child("* Select ")), " < De-Select ");
    EXPECT_TRUE(XtIsSensitive(d.Child("* Select ")));
    d.Snapshot("setup_skip.png");
    d.Push("* Select ");
    EXPECT_EQ(Items(d.right), 0);
    d.Push("* OK ");
    // After OK, glEnd has lost its skip and glBegin never got one.
    EXPECT_EQ(c->calls[OGLD_ID_glEnd].skipOn, 0);
    EXPECT_EQ(c->calls[OGLD_ID_glBegin].skipOn, 0);
}

// Sets: Recall Set 2 before anything was remembered empties "Selected";
// a remembered set comes back.  Groups > Lighting adds and keeps.
TEST_F(Ui, SetupSetsAndGroups)
{
    ogldSetupStateShow();
    SetupDialog d(OGLD_SETUP_STATE);
    // Every state value is queried at start, so all of them are on the right.
    EXPECT_EQ(Items(d.right), OGLD_STATE_COUNT);   // every value is queried at start
    d.Menu("Sets", 0);                             // Remember Set 1
    d.Menu("Sets", 4);                             // Recall Set 2
    EXPECT_EQ(Items(d.right), 0);
    EXPECT_EQ(Items(d.left), OGLD_STATE_COUNT);
    d.Pick(d.left, Label(OGLD_SETUP_STATE, 0));
    d.Push("* Select ");
    int lighting = 0;
    // Group 6 is tested as bit 1<<6, the same index as the Groups menu entry.
    bool firstInLighting = c->states[0].groups & (1 << 6);
    for (int i = 0; i < OGLD_STATE_COUNT; ++i)
        lighting += (c->states[i].groups & (1 << 6)) ? 1 : 0;
    d.Menu("Groups", 6);                           // Lighting
    // Lighting adds its items and keeps what was there. With, say, 20 lighting items and item 0
    // not among them, the right holds 21.
    EXPECT_EQ(Items(d.right), lighting + (firstInLighting ? 0 : 1));
    XmString s = XmStringCreateLocalized(const_cast<char *>(Label(OGLD_SETUP_STATE, 0).c_str()));
    EXPECT_TRUE(XmListItemExists(d.right, s));
    XmStringFree(s);
    d.Snapshot("setup_state.png");
    // Recall Set 1 brings back the full list that was remembered before.
    d.Menu("Sets", 3);                             // Recall Set 1
    EXPECT_EQ(Items(d.right), OGLD_STATE_COUNT);
    d.Push("* Cancel ");
    // Cancel leaves every state marked as queried.
    for (int i = 0; i < OGLD_STATE_COUNT; ++i)
        ASSERT_EQ(c->states[i].querySelected, 1);
}

// While a trace is written, Format and Hints cannot be changed.
TEST_F(Ui, SetupTraceMenusLockedWhileTracing)
{
    ogldSetupTraceShow();
    SetupDialog d(OGLD_SETUP_TRACE);
    // Format entry 1 gives traceFormat 1. Entry 0 at the end gives 2.
    d.Menu("Format", 1);
    EXPECT_EQ(c->traceFormat, 1);
    d.Menu("Contexts", 1);
    EXPECT_EQ(ogldSetupTraceSelectiveTraceHint(), 1);
    d.Menu("Contexts", 0);
    d.Snapshot("setup_trace.png");
    char name[] = "/tmp/vorkel_ui_traceXXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // The unique name is freed again, so the trace is written to a path that does not exist yet.
    close(fd);
    unlink(name);
    std::snprintf(c->traceFile, sizeof c->traceFile, "%s", name);
    // With callCount 0, the start mark reads "call count: 0".
    c->callCount = 0;
    // Made sensitive first, because an earlier run leaves Trace API Calls insensitive.
    XtSetSensitive(Main("*Trace API Calls"), True);
    Set("*Trace API Calls", true);
    ASSERT_EQ(c->traceOn, 1);
    EXPECT_FALSE(XtIsSensitive(d.Child("*Format")));
    EXPECT_FALSE(XtIsSensitive(d.Child("*Hints")));
    // The toggle off and on again suspends and resumes the trace, with
    // the call counts of both.
    c->callCount = 1234;
    Set("*Trace API Calls", false);
    c->callCount = 5678;
    Set("*Trace API Calls", true);
    EXPECT_EQ(c->traceOn, 1);
    // Set Trace File Name asks before it ends the trace; Cancel keeps it.
    OGLDanswer = 0;
    d.Menu("File", 0);
    EXPECT_EQ(c->traceOn, 1);
    ASSERT_FALSE(OGLDboxes.empty());
    EXPECT_EQ(OGLDboxes.back(), std::string("Terminate the current trace in file ") + name + "?");
    OGLDanswer = 1;
    d.Menu("File", 0);
    EXPECT_EQ(c->traceOn, 0);
    EXPECT_TRUE(XtIsSensitive(d.Child("*Format")));
    EXPECT_TRUE(XtIsSensitive(d.Child("*Hints")));
    // The trace holds its head, the marks in order and its tail; the
    // header file its tables.
    {
        std::ifstream in(name);
        std::stringstream text;
        text << in.rdbuf();
        const std::string t = text.str();
        size_t head = t.find("/* Trace File Header, Do not modify this line */");
        size_t start = t.find("\n/* START TRACE at call count: 0 */\n");
        size_t stop = t.find("/*\n** trace stopped at call count:   1,234\n*/\n");
        size_t again = t.find("/*\n** trace restarted at call count: 5,678\n*/\n");
        size_t end = t.find("\n/* END TRACE at call count: 5,678 */\n");
        // Each mark comes after the one before it, so the order of the marks is checked as well as
        // their presence.
        EXPECT_TRUE(head < start && start < stop && stop < again && again < end && end != std::string::npos) << t;
        std::ifstream hin(std::string(name) + ".h");
        std::stringstream h;
        h << hin.rdbuf();
        EXPECT_NE(h.str().find("DrawableRecord drw[] = {"), std::string::npos);
    }
    // The chosen name: one that does not fit the block is refused, not cut.
    std::string longName = "/tmp/" + std::string(sizeof c->traceFile, 'x');
    XmFileSelectionBoxCallbackStruct cbs{};
    cbs.value = XmStringCreateLocalized(const_cast<char *>(longName.c_str()));
    OGLDboxes.clear();
    ogldFileNameTrace(nullptr, nullptr, &cbs);
    XmStringFree(cbs.value);
    // The refused name leaves traceFile unchanged and puts up a single box.
    EXPECT_STREQ(c->traceFile, name);
    ASSERT_EQ(OGLDboxes.size(), 1u);
    EXPECT_EQ(OGLDboxes[0].rfind("File name too long", 0), 0u) << OGLDboxes[0];
    cbs.value = XmStringCreateLocalized(const_cast<char *>("/tmp/chosen.trace"));
    ogldFileNameTrace(nullptr, nullptr, &cbs);
    XmStringFree(cbs.value);
    EXPECT_STREQ(c->traceFile, "/tmp/chosen.trace");
    // Pops down the file dialog if one is still up, so it does not stay on top of later tests'
    // windows.
    if (Widget file = ogldFileShell())
        XtPopdown(file);
    d.Menu("Format", 0);
    EXPECT_EQ(c->traceFormat, 2);
    d.Push("* Cancel ");
    unlink(name);
    unlink((std::string(name) + ".h").c_str());
}

// A history name the block cannot hold, chosen in the file dialog or made
// by moving the names into a long directory, is refused with the warning
// box; the name stays as it was, so no file is made under a cut one.
TEST_F(Ui, LongHistoryNamesAreRefused)
{
    // Shadows the fixture's c with the same shared context.
    OgldContext *c = OGLDcontext;
    std::snprintf(c->historyFile, sizeof c->historyFile, "%s", "/tmp/app.calls");
    std::snprintf(c->traceFile, sizeof c->traceFile, "%s", "/tmp/app.trace");
    // Opens the history file dialog with the current name.
    ogldFile(OGLD_FILE_HISTORY, c->historyFile, ogldFileNameHistory, nullptr);
    std::string longName = "/tmp/" + std::string(sizeof c->historyFile, 'h');
    XmFileSelectionBoxCallbackStruct cbs{};
    cbs.value = XmStringCreateLocalized(const_cast<char *>(longName.c_str()));
    OGLDboxes.clear();
    // Both OK callbacks are called, as the dialog would call them.
    ogldSyncDir(nullptr, nullptr, &cbs);
    ogldFileNameHistory(nullptr, nullptr, &cbs);
    XmStringFree(cbs.value);
    EXPECT_STREQ(c->historyFile, "/tmp/app.calls");
    EXPECT_STREQ(c->traceFile, "/tmp/app.trace");
    ASSERT_EQ(OGLDboxes.size(), 1u);
    EXPECT_EQ(OGLDboxes[0].rfind("File name too long (at most 239 characters):", 0), 0u) << OGLDboxes[0];

    // A file in a directory that leaves no room for the other names.
    std::string dir = "/tmp/" + std::string(sizeof c->historyFile - 14, 'd') + "/";
    std::string chosen = dir + "a.calls";
    ASSERT_LT(chosen.size(), sizeof c->historyFile);
    cbs.value = XmStringCreateLocalized(const_cast<char *>(chosen.c_str()));
    OGLDboxes.clear();
    ogldSyncDir(nullptr, nullptr, &cbs);
    ogldFileNameHistory(nullptr, nullptr, &cbs);
    XmStringFree(cbs.value);
    EXPECT_EQ(c->historyFile, chosen);
    EXPECT_STREQ(c->traceFile, "/tmp/app.trace");
    // The two boxes are checked by count, and the trace's box by its text.
    ASSERT_EQ(OGLDboxes.size(), 2u);   // the trace and the history's old name
    EXPECT_NE(OGLDboxes[0].find("/tmp/app.trace stays where it is."), std::string::npos) << OGLDboxes[0];
    if (Widget file = ogldFileShell())
        XtPopdown(file);
}

// A break chosen in the dialog halts a real program at that call.
TEST_F(Ui, SetupBreakHaltsTheProgram)
{
    char program[] = TEST_APP_CLEAR_COLOR;
    char *argv[] = {program, nullptr};
    ogldStartSetAppName(argv);
    ASSERT_EQ(ogldGo(argv), 1);
    ASSERT_TRUE(SpinUntil([] { return std::string(ogldMainStatusText()) == "Halted (start-up)"; }));
    // The break is chosen in the dialog and confirmed with OK. Break on API Calls must also be on
    // before the run reaches glClear.
    ogldSetupBreakShow();
    SetupDialog d(OGLD_SETUP_BREAK);
    d.Pick(d.left, Label(OGLD_SETUP_BREAK, OGLD_ID_glClear));
    d.Push("* Select ");
    d.Push("* OK ");
    Set("*Break on API Calls", true);
    Press("*run");
    EXPECT_TRUE(SpinUntil([] { return std::string(ogldMainStatusText()) == "Halted (Break on glClear)"; }))
        << ogldMainStatusText();
    Set("*Break on API Calls", false);
    // The break is cleared before the run continues, so the program runs to its end.
    c->calls[OGLD_ID_glClear].breakOn = 0;
    Press("*run");
    EXPECT_TRUE(SpinUntil([] { return std::string(ogldMainStatusText()) == "Application Terminated"; }));
}

// Save and Recall through files: the dialogs show what a recalled file
// holds; a file that is not a configuration is refused and changes nothing.
TEST_F(Ui, RecalledConfigurationReachesTheDialogs)
{
    c->calls[OGLD_ID_glClear].breakOn = 1;
    // The dialog lists show the working selection, so it is set to match the flag before the
    // store.
    OGLDsetup[OGLD_SETUP_BREAK].working[OGLD_ID_glClear] = 1;   // the lists show the working selection
    c->traceFormat = 1;
    char name[] = "/tmp/vorkel_ui_cfgXXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    FILE *file = fdopen(fd, "w");
    ASSERT_TRUE(ogldConfigStore(file));
    std::fclose(file);
    c->calls[OGLD_ID_glClear].breakOn = 0;
    c->traceFormat = 2;
    ogldSetupBreakShow();
    ogldSetupTraceShow();
    SetupDialog d(OGLD_SETUP_BREAK);
    EXPECT_EQ(Items(d.right), 0);
    // The load changes both the flag and the Selected list of the dialog that is up.
    ASSERT_TRUE(ogldConfigLoad(name, false));
    EXPECT_EQ(c->calls[OGLD_ID_glClear].breakOn, 1);
    EXPECT_EQ(Items(d.right), 1);
    EXPECT_EQ(c->traceFormat, 1);
    // The trace dialog's Format menu follows the loaded format 1: entry 1 on, entry 0 off.
    EXPECT_TRUE(XmToggleButtonGetState(SetupDialog(OGLD_SETUP_TRACE).Child("*FormatPane.button_1")));
    EXPECT_FALSE(XmToggleButtonGetState(SetupDialog(OGLD_SETUP_TRACE).Child("*FormatPane.button_0")));

    file = std::fopen(name, "w");
    // The first line alone does not make this a valid configuration. The refused file leaves the
    // break and Break on App Errors unchanged.
    std::fputs("koru_vorkel\nBreak on App Errors: 0\n", file);
    std::fclose(file);
    OGLDboxes.clear();
    EXPECT_FALSE(ogldConfigLoad(name, false));
    ASSERT_EQ(OGLDboxes.size(), 1u);
    EXPECT_EQ(OGLDboxes[0], std::string(name) + " not valid.");
    EXPECT_EQ(c->calls[OGLD_ID_glClear].breakOn, 1);
    EXPECT_EQ(c->toggles[OGLD_TOG_BREAK_APP_ERRORS], 1);
    unlink(name);
    // Loading a name that no longer exists reports that it was not found.
    EXPECT_FALSE(ogldConfigLoad(name, false));
    EXPECT_EQ(OGLDboxes.back(), std::string(name) + " not found.");
    // Put back for later tests.
    c->calls[OGLD_ID_glClear].breakOn = 0;
    c->traceFormat = 2;
}

// Settings chosen in the dialogs, saved, drive vorkel_batch: the break halts,
// the skipped call is never made, the call taken out of the trace is missing.
TEST_F(Ui, SavedDialogChoicesDriveTheBatchFrontEnd)
{
    auto choose = [&](int kind, int item) {
        // The setup windows are taken to follow the setup kinds in the same order, starting from
        // OGLD_WIN_SETUP_BREAK.
        ogldWindowShow(OGLD_WIN_SETUP_BREAK + kind);
        SetupDialog d(kind);
        // Traced calls start on the right, so the trace choice moves an item out of "Selected",
        // unlike break and skip.
        d.Pick(kind == OGLD_SETUP_TRACE ? d.right : d.left, Label(kind, item));
        d.Push("* Select ");
        d.Push("* OK ");
    };
    choose(OGLD_SETUP_BREAK, OGLD_ID_glClear);
    choose(OGLD_SETUP_SKIP, OGLD_ID_glClearColor);
    choose(OGLD_SETUP_TRACE, OGLD_ID_glXSwapBuffers);
    Set("*Break on API Calls", true);
    Set("*Skip API Calls", true);
    char dir[] = "/tmp/vorkel_ui_batchXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string d = dir;
    FILE *file = std::fopen((d + "/saved.cfg").c_str(), "w");
    ASSERT_TRUE(ogldConfigStore(file));
    std::fclose(file);
    Set("*Break on API Calls", false);
    Set("*Skip API Calls", false);
    c->calls[OGLD_ID_glClear].breakOn = 0;
    c->calls[OGLD_ID_glClearColor].skipOn = 0;
    // Everything is reset after the store, so any effect seen below can only come from the saved
    // file.
    c->calls[OGLD_ID_glXSwapBuffers].traceCall = 1;

    // The batch front end runs with the context key removed from its environment, writing its log,
    // counts and trace into the temporary directory.
    std::string command = "env -u KORU_Vorkel_CONTEXT_KEY " VORKEL_BATCH " --config " + d + "/saved.cfg --log " + d +
                          "/log --counts " + d + "/counts --trace " + d + "/run.trace " TEST_APP_CLEAR_COLOR " > " +
                          d + "/out 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    auto read = [&](const char *name) {
        std::string text;
        if (FILE *f = std::fopen((d + "/" + name).c_str(), "r")) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    };
    std::string log = read("log"), counts = read("counts"), trace = read("run.trace");
    EXPECT_NE(log.find("Halted (Break on glClear)"), std::string::npos) << log << read("out");
    // The skipped glClearColor never shows in the counts. glClear with a trailing blank does.
    EXPECT_EQ(counts.find("glClearColor"), std::string::npos) << counts;
    EXPECT_NE(counts.find("glClear "), std::string::npos) << counts;
    EXPECT_NE(trace.find("glClear("), std::string::npos);
    EXPECT_EQ(trace.find("glXSwapBuffers("), std::string::npos);
    // The temporary directory is removed along with every file the run wrote.
    std::system(("rm -rf " + d).c_str());
}

// At the first start the configuration of the current directory is read;
// a missing one is no error, a broken one is said by its name.
TEST_F(Ui, AutoConfigReadsTheCurrentDirectory)
{
    char dir[] = "/tmp/vorkel_ui_autoXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // Works in a fresh directory, so AutoConfig reads only files this test makes.
    ASSERT_EQ(chdir(dir), 0);
    OGLDboxes.clear();
    // No file here means no box.
    AutoConfig();
    EXPECT_TRUE(OGLDboxes.empty());
    c->calls[OGLD_ID_glFinish].skipOn = 1;
    FILE *file = std::fopen(OGLD_CONFIG_FILE, "w");
    ASSERT_TRUE(ogldConfigStore(file));
    std::fclose(file);
    c->calls[OGLD_ID_glFinish].skipOn = 0;
    AutoConfig();
    EXPECT_EQ(c->calls[OGLD_ID_glFinish].skipOn, 1);
    EXPECT_TRUE(OGLDboxes.empty());
    // Cutting the file to 200 bytes makes it invalid. The load is refused with a box naming the
    // file, and the flag stays 0.
    truncate(OGLD_CONFIG_FILE, 200);
    c->calls[OGLD_ID_glFinish].skipOn = 0;
    AutoConfig();
    EXPECT_EQ(c->calls[OGLD_ID_glFinish].skipOn, 0);
    ASSERT_EQ(OGLDboxes.size(), 1u);
    EXPECT_EQ(OGLDboxes[0], "KORU_Vorkel.cfg not valid.");
    unlink(OGLD_CONFIG_FILE);
    // The working directory is put back before its temporary directory is removed.
    EXPECT_EQ(chdir(here), 0);
    rmdir(dir);
}

// A program killed in the middle of a run of calls whose text was kept
// unformed: once it has gone, the main window shows its last calls, the
// last one under its "Call N" label, as forming every call at once would.
TEST_F(Ui, KilledProgramShowsItsLastCalls)
{
    char program[] = TEST_APP_DIES_MIDWAY;
    // The program is given 3000 rounds and "kill" as its arguments.
    char rounds[] = "3000";
    char how[] = "kill";
    char *argv[] = {program, rounds, how, nullptr};
    ogldStartSetAppName(argv);
    ASSERT_EQ(ogldGo(argv), 1);
    ASSERT_TRUE(SpinUntil([] { return std::string(ogldMainStatusText()) == "Halted (start-up)"; }));
    Press("*run");
    ASSERT_TRUE(SpinUntil([] { return std::string(ogldMainStatusText()) == "Application Terminated"; }));
    char *text = XmTextGetString(Main("*callText"));
    std::string shown = text;
    XtFree(text);
    // The last shown line must be this glClear call, and the line before it must start with "Call
    // ".
    const std::string last = "\nglClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);\n";
    ASSERT_GT(shown.size(), last.size());
    EXPECT_EQ(shown.substr(shown.size() - last.size()), last) << shown.substr(shown.size() - 300);
    size_t header = shown.rfind('\n', shown.size() - last.size() - 1);
    EXPECT_EQ(shown.compare(header + 1, 5, "Call "), 0) << shown.substr(shown.size() - 300);
    // A glColor3f call from near the end of the run must also be in the shown text.
    EXPECT_NE(shown.find("\nglColor3f(2.9990f, -1.5000f, "), std::string::npos) << shown.substr(shown.size() - 900);
}
