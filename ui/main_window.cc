// The main window: menus, run commands, the call display, the status line,
// the call count and the option toggles that write the block's toggles.
#include <Xm/CascadeB.h>
#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/PanedW.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Text.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "ogld_comm.h"
#include "ogld_dispatch.h"
#include "ogld_menu.h"
#include "ogld_report.h"
#include "ogld_ui.h"

namespace {

Widget wMainShell, wMainWindow, wMenubar, wFileMenu, wCommandMenu, wOptionMenu, wRefMenu, wHelpMenu;
Widget wFormControl, wFormAction;
Widget wRestart, wRun, wHalt, wStep, wSkip, wCountLabel, wFrameLabel, wStatusText, wCallText;
Widget wBreakAppErr, wBreakGLErr, wBreakAPI, wSkipAPI, wHistory, wTrace, wSlow;
Widget wBreakSetup, wSkipSetup, wHistorySetup, wTraceSetup, wSlowSetup;
Widget wTimerStart, wTimerStop, wNoOutput, wNoPerform, wNoState, wFastPath;
Widget wSlowWindow, wSlowScale;
// The item arrays are sized to the menus' labelled entries: 4 of the File table's 6 and 6 of the
// Commands table's 9. FileMenu and CommandMenu index them the same way.
Widget wFileItems[4], wCommandItems[6], wOptionItems[OGLD_WIN_TOTAL], wRefItems[OGLD_WIN_TOTAL], wHelpItems[2];

// Holds the status that a posted temporary message replaced, so that ogldMainPostOrRestoreMessage
// can show it again.
OgldStatusMemory OGLDstatusMemory;
// ogldRunDecide reads and updates this to notice repeated presses. It is zeroed whenever a call is
// shown and on clean.
OgldRunPresses OGLDpresses{};
// Written by ogldXEventHaltBegin and read back by ogldXEventHaltEnd.
int OGLDxEventRemembered = 0;
// Starts false with Stop Timer dimmed. Both timer buttons flip it.
bool OGLDtimerRunning = false;

// Each entry gives a label, a mnemonic, an Xt accelerator translation and the accelerator text
// shown.
constexpr OgldMenuItem OGLDfileTable[] = {
    {"Debug Application", 0, nullptr, nullptr},
    {nullptr, 0, nullptr, nullptr},
    {"Save Configuration", 0, nullptr, nullptr},
    {"Recall Configuration", 0, nullptr, nullptr},
    {nullptr, 0, nullptr, nullptr},
    {"Quit", 'Q', "Ctrl<Key>Q", "Ctrl+Q"},
};
constexpr OgldMenuItem OGLDcommandTable[] = {
    {"Restart", 'R', "Ctrl<Key>R", "Ctrl+R"},
    {nullptr, 0, nullptr, nullptr},
    {"Continue", 'C', "Ctrl<Key>C", "Ctrl+C"},
    {"Halt", 'H', "Ctrl<Key>H", "Ctrl+H"},
    {nullptr, 0, nullptr, nullptr},
    {"Step", 'S', "Ctrl<Key>S", "Ctrl+S"},
    {"Skip", 'k', "Ctrl<Key>K", "Ctrl+K"},
    {nullptr, 0, nullptr, nullptr},
    {"Next Frame", 'N', "Ctrl<Key>F", "Ctrl+F"},
};
constexpr OgldMenuItem OGLDhelpTable[] = {
    {"Help", 0, nullptr, nullptr},
    {"About KORU_Vorkel", 0, nullptr, nullptr},
};

template <typename T, int N>
constexpr int Count(const T (&)[N])
{
    // The array's length at compile time; for example, 6 for OGLDfileTable and 9 for
    // OGLDcommandTable.
    return N;
}

// ---------------------------------------------------------------------------
// Building blocks.

Widget MakeButton(Widget parent, const char *name, const char *label, XtCallbackProc cb, XtPointer data)
{
    XmString text = XmStringCreateLocalized(const_cast<char *>(label));
    Widget b = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, parent, XmNlabelString, text, nullptr);
    // Freed right after creation, because the widget keeps its own copy of the label.
    XmStringFree(text);
    if (cb)
        XtAddCallback(b, XmNactivateCallback, cb, data);
    return b;
}

Widget MakeToggle(Widget parent, const char *label, int toggle, XtCallbackProc cb)
{
    XmString text = XmStringCreateLocalized(const_cast<char *>(label));
    // The widget is named after its label. Its user data carries the toggle index for the
    // callbacks; -1 names none.
    Widget t = XtVaCreateManagedWidget(label, xmToggleButtonWidgetClass, parent, XmNlabelString, text,
                                       XmNuserData, reinterpret_cast<XtPointer>(static_cast<intptr_t>(toggle)), nullptr);
    XmStringFree(text);
    XtAddCallback(t, XmNvalueChangedCallback, cb, nullptr);
    return t;
}

// One row of an option frame: the toggle at the left, a Setup button at
// the right (or none), below the previous row.
Widget MakeRow(Widget form, Widget above, const char *label, int toggle, XtCallbackProc cb,
               XtCallbackProc setup, XtPointer setupData, Widget *setupButton)
{
    Widget t = MakeToggle(form, label, toggle, cb);
    // The first row is attached to the form's top and each later row to the row above, which makes
    // the list of rows a chain.
    XtVaSetValues(t, XmNleftAttachment, XmATTACH_FORM, XmNtopAttachment, above ? XmATTACH_WIDGET : XmATTACH_FORM,
                  XmNtopWidget, above, nullptr);
    if (setup) {
        Widget b = MakeButton(form, "setup", " Setup ", setup, setupData);
        // The Setup button shares the toggle's top, sits 12 pixels to its right and stretches to
        // the form's right edge.
        XtVaSetValues(b, XmNrightAttachment, XmATTACH_FORM, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET,
                      XmNtopWidget, t, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, t, XmNleftOffset, 12,
                      nullptr);
        if (setupButton)
            *setupButton = b;
    }
    return t;
}

// A framed form for a group of option rows.
Widget MakeFrame(Widget parent, const char *formName)
{
    Widget frame = XtVaCreateManagedWidget("frame", xmFrameWidgetClass, parent, XmNshadowType, XmSHADOW_ETCHED_IN,
                                           nullptr);
    return XtVaCreateManagedWidget(formName, xmFormWidgetClass, frame, XmNmarginWidth, 6, XmNmarginHeight, 4,
                                   nullptr);
}

void SetToggle(Widget t, int state, Boolean notify)
{
    // With notify True the toggle's callback runs, so the block follows the state. With False only
    // the look changes.
    XmToggleButtonSetState(t, state ? True : False, notify);
}

// ---------------------------------------------------------------------------
// Run commands.

// One press: status, command, and the refresh of a repeated press.
void Press(int button)
{
    // ogldRunDecide turns the press into a status text, a command code and flags.
    OgldRunAction a = ogldRunDecide(button, OGLDcontext, &OGLDpresses);
    if (a.lockTrace)
        XtSetSensitive(wTrace, False);
    // Only Next Frame asks for a frame; any other press drops a request
    // still pending, so that a later Continue really runs on.
    OGLDcontext->frameBreak = a.frameBreak;
    ogldMainUpdateMessage(a.status);
    ogldFrontCommand(a.code);
    // A refresh redraws the call text, which also clears OGLDpresses and updates the counts.
    if (a.refresh)
        ogldMainUpdateCall();
}

void Run(Widget, XtPointer, XtPointer) { Press(OGLD_RUN_CONTINUE); }
void Halt(Widget, XtPointer, XtPointer) { Press(OGLD_RUN_HALT); }
void Step(Widget, XtPointer, XtPointer) { Press(OGLD_RUN_STEP); }
void Skip(Widget, XtPointer, XtPointer) { Press(OGLD_RUN_SKIP); }
void NextFrame(Widget, XtPointer, XtPointer) { Press(OGLD_RUN_NEXT_FRAME); }

// Start the application again from the start dialog's command line.
void Restart(Widget, XtPointer, XtPointer)
{
    // A library-side start cannot restart; ogldMainInit and ogldMainLockControls also keep Restart
    // dimmed in that case.
    if (OGLDlibSideStartUp)
        return;
    // SetApplicationPID is scheduled 100 ms later, as ogldMainInit does at start.
    XtAppAddTimeOut(OGLDapp, 100, SetApplicationPID, nullptr);
    ogldMainUpdateMessage("Restarting");
    ogldRestart();
}

// ---------------------------------------------------------------------------
// Option toggles.

// Trace API Calls: the first switch-on creates the trace and its header;
// later switches suspend and resume the writing.
void Trace(Widget w, XtPointer, XtPointer)
{
    OgldContext *c = OGLDcontext;
    int on = XmToggleButtonGetState(w) ? 1 : 0;
    // The toggle word follows the button before the file check, so a failed check below is undone
    // through the callback.
    c->toggles[OGLD_TOG_TRACE] = on;
    if (on && c->traceOn == 0) {
        char header[256];
        // The header file's name is the trace name plus ".h"; "app.trc" gives "app.trc.h".
        std::snprintf(header, sizeof header, "%s.h", c->traceFile);
        FILE *trace = ogldFileOpen(c->traceFile, 1);
        FILE *head = trace ? ogldFileOpen(header, 1) : nullptr;
        if (trace && head) {
            ogldFileClose(trace, c->traceFile);
            std::fclose(head);
            c->traceOn = 1;
            ogldTraceBegin();
            return;
        }
        if (trace)
            ogldFileClose(trace, c->traceFile);
        // If either file cannot be opened, the button is switched back off with notify True. That
        // re-enters Trace with on 0 and traceOn still 0, which only stores 0 in the toggle word.
        SetToggle(w, 0, True);
        return;
    }
    // Once a trace exists, a switch only stops or restarts writing. The trace is ended only by
    // ogldMainTraceReset.
    if (c->traceOn == 1) {
        if (on)
            ogldTraceRestart();
        else
            ogldTraceStop();
    }
}

// The three toggles that store the inverse of their state.
void Inverse(Widget w, int toggle)
{
    // For example, a checked "Save Display Lists" stores 0 in OGLD_TOG_NO_OUTPUT, and an unchecked
    // one stores 1.
    OGLDcontext->toggles[toggle] = XmToggleButtonGetState(w) ? 0 : 1;
}

void NoOutput(Widget w, XtPointer, XtPointer) { Inverse(w, OGLD_TOG_NO_OUTPUT); }
// Switched off, the analysis panel and the state window are dimmed.
void NoPerform(Widget w, XtPointer, XtPointer)
{
    Inverse(w, OGLD_TOG_NO_PERFORM);
    // The stored value is 1 when the option is switched off, and that value is passed to
    // ogldInfoPanelPerformPause.
    ogldInfoPanelPerformPause(OGLDcontext->toggles[OGLD_TOG_NO_PERFORM]);
}
void NoState(Widget w, XtPointer, XtPointer)
{
    Inverse(w, OGLD_TOG_NO_STATE);
    ogldStatePause(OGLDcontext->toggles[OGLD_TOG_NO_STATE]);
}

// Fast Path switches the three work toggles off, and back as they were.
void FastPath(Widget w, XtPointer, XtPointer)
{
    // This order must match the order in which ogldFastPathCurrent fills states and
    // ogldFastPathSwitch writes them back.
    Widget toggles[OGLD_FAST_COUNT] = {wNoOutput, wNoPerform, wNoState};
    int states[OGLD_FAST_COUNT];
    ogldFastPathCurrent(OGLDcontext, states);
    bool on = XmToggleButtonGetState(w);
    ogldFastPathSwitch(&OGLDfastPath, on, states);
    for (int i = 0; i < OGLD_FAST_COUNT; ++i) {
        XtSetSensitive(toggles[i], on ? False : True);
        // notify True runs each toggle's own callback, so the block and the pause calls follow.
        // The three stay dimmed while Fast Path is on.
        SetToggle(toggles[i], states[i], True);
    }
}

void getSlowValue(Widget, XtPointer, XtPointer callData)
{
    auto *cbs = static_cast<XmScaleCallbackStruct *>(callData);
    // The raw scale value is stored. With two decimal points, 50 is shown as 0.50 seconds.
    OGLDcontext->slowMotion = cbs->value;
}

// Start and Stop Timer share one callback; each writes its block.
void TimerStartStop(Widget, XtPointer, XtPointer)
{
    // The flag decides the action because both buttons share this callback. Exactly one of the two
    // is sensitive at a time.
    OGLDtimerRunning = !OGLDtimerRunning;
    XtSetSensitive(wTimerStart, OGLDtimerRunning ? False : True);
    XtSetSensitive(wTimerStop, OGLDtimerRunning ? True : False);
    if (OGLDtimerRunning)
        ogldTimerStart();
    else
        ogldTimerStop();
}

void HistorySetup(Widget, XtPointer, XtPointer)
{
    // The file dialog opens with the current history file as its default, and its answer goes to
    // ogldFileNameHistory.
    ogldFile(OGLD_FILE_HISTORY, OGLDcontext->historyFile, ogldFileNameHistory, nullptr);
}

void SlowSetup(Widget, XtPointer, XtPointer) { ogldSlowMotionShow(); }

void WindowSetup(Widget, XtPointer client, XtPointer)
{
    ogldWindowShow(static_cast<int>(reinterpret_cast<intptr_t>(client)));
}

// ---------------------------------------------------------------------------
// Menus.

void FileMenu(Widget, XtPointer client, XtPointer)
{
    // The client data is the item's index among the four labelled File entries: 0 Debug
    // Application, 1 Save, 2 Recall, 3 Quit.
    switch (reinterpret_cast<intptr_t>(client)) {
    case 0:
        ogldStartShow(nullptr);
        break;
    case 1:
        ogldFile(OGLD_FILE_SAVE_CONFIG, OGLD_CONFIG_FILE, ogldConfigSave, nullptr);
        break;
    case 2:
        ogldFile(OGLD_FILE_RECALL_CONFIG, OGLD_CONFIG_FILE, ogldConfigRecall, nullptr);
        break;
    case 3:
        ogldReallyDie(nullptr, nullptr, nullptr);
    default:
        break;
    }
}

void CommandMenu(Widget w, XtPointer client, XtPointer call)
{
    // These are in the order of the six labelled Command entries. An index outside 0 to 5 does
    // nothing.
    constexpr XtCallbackProc actions[] = {Restart, Run, Halt, Step, Skip, NextFrame};
    auto i = reinterpret_cast<intptr_t>(client);
    if (i >= 0 && i < Count(actions))
        actions[i](w, nullptr, call);
}

// An item of the Options or References menu: its client data is the id of
// the window it shows.
void WindowMenu(Widget, XtPointer client, XtPointer)
{
    ogldWindowShow(static_cast<int>(reinterpret_cast<intptr_t>(client)));
}

void HelpMenu(Widget, XtPointer client, XtPointer)
{
    // Index 0 opens the documentation; any other index opens the About box.
    if (reinterpret_cast<intptr_t>(client) == 0)
        ogldDocViewer();
    else
        ogldAboutShow();
}

// Closing the main window ends the debugger, as Quit does.
void CloseMain(Widget, XtPointer, XtPointer) { ogldReallyDie(nullptr, nullptr, nullptr); }

// ---------------------------------------------------------------------------
// Layout.

void BuildMenubar()
{
    wMenubar = XmCreateMenuBar(wMainWindow, const_cast<char *>("MainMenubar"), nullptr, 0);
    wFileMenu = ogldMakeMenu(wMenubar, "File", "File", 'F', OGLDfileTable, Count(OGLDfileTable), FileMenu, wFileItems);
    wCommandMenu = ogldMakeMenu(wMenubar, "Commands", "Commands", 'C', OGLDcommandTable, Count(OGLDcommandTable),
                                CommandMenu, wCommandItems);
    OgldMenuItem optionTable[OGLD_WIN_TOTAL], refTable[OGLD_WIN_TOTAL];
    // Each call fills at most OGLD_WIN_TOTAL entries and returns how many it filled. Each entry's
    // data is the id of the window it shows.
    int options = ogldWindowMenuItems(OGLD_MENU_OPTIONS, optionTable, OGLD_WIN_TOTAL);
    int refs = ogldWindowMenuItems(OGLD_MENU_REFERENCES, refTable, OGLD_WIN_TOTAL);
    wOptionMenu = ogldMakeMenu(wMenubar, "Options", "Options", 'O', optionTable, options, WindowMenu, wOptionItems);
    wRefMenu = ogldMakeMenu(wMenubar, "References", "References", 'R', refTable, refs, WindowMenu, wRefItems);
    wHelpMenu = ogldMakeMenu(wMenubar, "Help", "Help", 'H', OGLDhelpTable, Count(OGLDhelpTable), HelpMenu, wHelpItems);
    // Items whose window does not exist are dimmed.
    for (int i = 0; i < options; ++i)
        XtSetSensitive(wOptionItems[i], ogldWindowExists(optionTable[i].data));
    for (int i = 0; i < refs; ++i)
        XtSetSensitive(wRefItems[i], ogldWindowExists(refTable[i].data));

    // The logo is a cascade button with a blank label. A pixmap replaces the label only if one
    // loads.
    XmString blank = XmStringCreateLocalized(const_cast<char *>(" "));
    Widget logo = XtVaCreateManagedWidget("logo", xmCascadeButtonWidgetClass, wMenubar, XmNlabelString, blank,
                                          nullptr);
    XmStringFree(blank);
    Pixmap pixmap = ogldLoadPixmap(wMenubar, ogldHomeFile(OGLD_LOGO_MENU).c_str());
    if (pixmap) {
        // The insensitive pixmap is the same image, so the always-dimmed logo is not drawn greyed.
        // As the menu bar's help widget, it sits at the bar's right end.
        XtVaSetValues(logo, XmNlabelType, XmPIXMAP, XmNlabelPixmap, pixmap, XmNlabelInsensitivePixmap, pixmap,
                      nullptr);
        XtVaSetValues(wMenubar, XmNmenuHelpWidget, logo, nullptr);
    }
    XtSetSensitive(logo, False);
    XtManageChild(wMenubar);
}

void BuildControl()
{
    // The form is created unmanaged and managed only after its children exist.
    wFormControl = XtVaCreateWidget("FormControl", xmFormWidgetClass, wMainWindow, nullptr);
    Widget frame = XtVaCreateManagedWidget("frame", xmFrameWidgetClass, wFormControl, XmNtopAttachment, XmATTACH_FORM,
                                           XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
                                           nullptr);
    Widget row = XtVaCreateManagedWidget("row", xmRowColumnWidgetClass, frame, XmNorientation, XmHORIZONTAL,
                                         XmNpacking, XmPACK_TIGHT, nullptr);
    wRestart = MakeButton(row, "restart", " Restart ", Restart, nullptr);
    wRun = MakeButton(row, "run", " Continue ", Run, nullptr);
    wHalt = MakeButton(row, "halt", " Halt ", Halt, nullptr);
    wStep = MakeButton(row, "step", " Step ", Step, nullptr);
    wSkip = MakeButton(row, "skip", " Skip ", Skip, nullptr);
    XmString countText = XmStringCreateLocalized(const_cast<char *>("                 Call Count:"));
    XtVaCreateManagedWidget("countTitle", xmLabelWidgetClass, row, XmNlabelString, countText, nullptr);
    XmStringFree(countText);
    // Room for the largest counts, so the label never has to grow.
    wCountLabel = XtVaCreateManagedWidget("countLabel", xmLabelWidgetClass, row, XmNrecomputeSize, False,
                                          XmNwidth, 150, XmNalignment, XmALIGNMENT_BEGINNING, nullptr);
    // The frames (swaps of all drawables together) beside the calls.
    XmString frameText = XmStringCreateLocalized(const_cast<char *>("Frame:"));
    XtVaCreateManagedWidget("frameTitle", xmLabelWidgetClass, row, XmNlabelString, frameText, nullptr);
    XmStringFree(frameText);
    // The width is fixed at 90, as for the call count, so the label does not resize as the frame
    // count grows.
    wFrameLabel = XtVaCreateManagedWidget("frameLabel", xmLabelWidgetClass, row, XmNrecomputeSize, False,
                                          XmNwidth, 90, XmNalignment, XmALIGNMENT_BEGINNING, nullptr);

    wStatusText = XtVaCreateManagedWidget("status", xmTextWidgetClass, wFormControl, XmNeditable, False,
                                          XmNcursorPositionVisible, False, XmNeditMode, XmSINGLE_LINE_EDIT,
                                          XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, frame, XmNleftAttachment,
                                          XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
    Arg args[8];
    int n = 0;
    XtSetArg(args[n], XmNrows, 12); ++n;
    XtSetArg(args[n], XmNcolumns, 70); ++n;
    XtSetArg(args[n], XmNeditable, False); ++n;
    XtSetArg(args[n], XmNeditMode, XmMULTI_LINE_EDIT); ++n;
    XtSetArg(args[n], XmNwordWrap, True); ++n;
    XtSetArg(args[n], XmNscrollHorizontal, False); ++n;
    XtSetArg(args[n], XmNcursorPositionVisible, False); ++n;
    // Word wrap with no horizontal scrolling, so long calls fold into the 70 columns.
    wCallText = XmCreateScrolledText(wFormControl, const_cast<char *>("callText"), args, n);
    XtVaSetValues(XtParent(wCallText), XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, wStatusText,
                  XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment,
                  XmATTACH_FORM, nullptr);
    XtManageChild(wCallText);
    XtManageChild(wFormControl);
}

void BuildAction()
{
    wFormAction = XtVaCreateWidget("FormAction", xmFormWidgetClass, wMainWindow, nullptr);
    Widget form2 = MakeFrame(wFormAction, "Form2");
    XtVaSetValues(XtParent(form2), XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, nullptr);
    // Packs a window id into client data for WindowSetup.
    auto window = [](int id) { return reinterpret_cast<XtPointer>(static_cast<intptr_t>(id)); };
    wBreakAppErr = MakeRow(form2, nullptr, "Break on App Errors", OGLD_TOG_BREAK_APP_ERRORS, ogldToggle, nullptr,
                           nullptr, nullptr);
    wBreakGLErr = MakeRow(form2, wBreakAppErr, "Break on GL Errors", OGLD_TOG_BREAK_GL_ERRORS, ogldToggle, nullptr,
                          nullptr, nullptr);
    wBreakAPI = MakeRow(form2, wBreakGLErr, "Break on API Calls", OGLD_TOG_BREAK_API_CALLS, ogldToggle, WindowSetup,
                        window(OGLD_WIN_SETUP_BREAK), &wBreakSetup);
    wSkipAPI = MakeRow(form2, wBreakAPI, "Skip API Calls", OGLD_TOG_SKIP_API_CALLS, ogldToggle, WindowSetup,
                       window(OGLD_WIN_SETUP_SKIP), &wSkipSetup);

    Widget form3 = MakeFrame(wFormAction, "Form3");
    // The frame sits 6 pixels right of Form2's frame, and its bottom is tied to that frame's
    // bottom so the two frames end level.
    XtVaSetValues(XtParent(form3), XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_WIDGET,
                  XmNleftWidget, XtParent(form2), XmNleftOffset, 6, XmNrightAttachment, XmATTACH_FORM,
                  XmNbottomAttachment, XmATTACH_OPPOSITE_WIDGET, XmNbottomWidget, XtParent(form2), nullptr);
    // HistorySetup ignores its client data, so none is passed.
    wHistory = MakeRow(form3, nullptr, "Call History", OGLD_TOG_HISTORY, ogldToggle, HistorySetup, nullptr,
                       &wHistorySetup);
    wTrace = MakeRow(form3, wHistory, "Trace API Calls", OGLD_TOG_TRACE, Trace, WindowSetup,
                     window(OGLD_WIN_SETUP_TRACE), &wTraceSetup);
    wSlow = MakeRow(form3, wTrace, "Slow Motion", OGLD_TOG_SLOW_MOTION, ogldToggle, SlowSetup, nullptr, &wSlowSetup);
    wTimerStart = MakeButton(form3, "timerStart", "Start Timer", TimerStartStop, nullptr);
    wTimerStop = MakeButton(form3, "timerStop", "Stop Timer", TimerStartStop, nullptr);
    // The timer buttons carry OGLD_TOG_TIMER as user data, like the toggles carry theirs.
    for (Widget b : {wTimerStart, wTimerStop})
        XtVaSetValues(b, XmNuserData, reinterpret_cast<XtPointer>(intptr_t{OGLD_TOG_TIMER}), nullptr);
    XtVaSetValues(wTimerStart, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, wSlow, XmNtopOffset, 4,
                  XmNleftAttachment, XmATTACH_FORM, nullptr);
    XtVaSetValues(wTimerStop, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, wTimerStart,
                  XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, wTimerStart, XmNleftOffset, 8, nullptr);
    XtSetSensitive(wTimerStop, False);

    // The lower frame spans the full width below Form2's frame and takes up any remaining height.
    Widget frame = XtVaCreateManagedWidget("frame", xmFrameWidgetClass, wFormAction, XmNshadowType, XmSHADOW_ETCHED_IN,
                                           XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, XtParent(form2),
                                           XmNtopOffset, 4, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment,
                                           XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
    Widget row = XtVaCreateManagedWidget("row", xmRowColumnWidgetClass, frame, XmNorientation, XmHORIZONTAL, nullptr);
    // These three labels say the opposite of their toggle words, so Inverse stores 0 when a box is
    // checked.
    wNoOutput = MakeToggle(row, "Save Display Lists", OGLD_TOG_NO_OUTPUT, NoOutput);
    wNoPerform = MakeToggle(row, "Analyze Application", OGLD_TOG_NO_PERFORM, NoPerform);
    wNoState = MakeToggle(row, "Query GL State", OGLD_TOG_NO_STATE, NoState);
    // Fast Path writes no toggle word of its own, so its user data is -1.
    wFastPath = MakeToggle(row, "Fast Path", -1, FastPath);
    XtManageChild(wFormAction);
}

void BuildSlowMotion()
{
    wSlowWindow = XtVaCreatePopupShell("WinattrShell", xmDialogShellWidgetClass, OGLDwidget, XmNtitle,
                                       "Slow Motion Delay", nullptr);
    ogldSetIcon(wSlowWindow);
    // A user data of -1 names no toggle word for the common close.
    Widget pane = XtVaCreateWidget("SlowMotionWindow", xmPanedWindowWidgetClass, wSlowWindow, XmNuserData,
                                   reinterpret_cast<XtPointer>(intptr_t{-1}), nullptr);
    Widget control = XtVaCreateManagedWidget("SlowMotionControl", xmFormWidgetClass, pane, nullptr);
    XmString title = XmStringCreateLocalized(const_cast<char *>("              Delay in seconds             "));
    // The range 0 to 300 with two decimal points is 0.00 to 3.00 seconds, starting at 0.50.
    wSlowScale = XtVaCreateManagedWidget("Delay", xmScaleWidgetClass, control, XmNorientation, XmHORIZONTAL,
                                         XmNminimum, 0, XmNmaximum, 300, XmNdecimalPoints, 2, XmNshowValue, True,
                                         XmNvalue, 50, XmNtitleString, title, XmNtopAttachment, XmATTACH_FORM,
                                         XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
    XmStringFree(title);
    XtAddCallback(wSlowScale, XmNvalueChangedCallback, getSlowValue, nullptr);
    // The drag callback keeps slowMotion current while the slider moves, not only when it is
    // released.
    XtAddCallback(wSlowScale, XmNdragCallback, getSlowValue, nullptr);
    Widget action = XtVaCreateManagedWidget("form", xmFormWidgetClass, pane, nullptr);
    Widget close = MakeButton(action, "close", " Close ", ogldClose, pane);
    // The Close button spans positions 35 to 65 of the form's default fraction base of 100.
    XtVaSetValues(close, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment,
                  XmATTACH_POSITION, XmNleftPosition, 35, XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, 65,
                  nullptr);
    ogldOnWindowClose(wSlowWindow, ogldClose, pane);
    // This matches the scale's starting value of 50 before the user touches it.
    OGLDcontext->slowMotion = 50;
}

}  // namespace

// ---------------------------------------------------------------------------
// The window's interface.

void ogldMainInit()
{
    wMainShell = XtVaCreatePopupShell("MainShell", xmDialogShellWidgetClass, OGLDwidget, XmNtitle, OGLD_TITLE,
                                      XmNallowShellResize, True, nullptr);
    ogldOnWindowClose(wMainShell, CloseMain, nullptr);
    ogldSetIcon(wMainShell);
    // The user data holds the main window's toggle index.
    wMainWindow = XtVaCreateWidget("MainWindow", xmPanedWindowWidgetClass, wMainShell, XmNuserData,
                                   reinterpret_cast<XtPointer>(intptr_t{OGLD_TOG_MAIN_WINDOW}), nullptr);
    // The paned window stacks its children in creation order: menu bar, control form, then action
    // form. The slow-motion window has its own shell.
    BuildMenubar();
    BuildControl();
    BuildAction();
    BuildSlowMotion();
    // The action form is passed to ogldMinSize on the shell's structure events.
    XtAddEventHandler(wMainShell, StructureNotifyMask, False, ogldMinSize, wFormAction);

    // A Setup button is dimmed when its window does not exist.
    XtSetSensitive(wBreakSetup, ogldWindowExists(OGLD_WIN_SETUP_BREAK));
    XtSetSensitive(wSkipSetup, ogldWindowExists(OGLD_WIN_SETUP_SKIP));
    XtSetSensitive(wTraceSetup, ogldWindowExists(OGLD_WIN_SETUP_TRACE));

    // Break on App Errors starts on, with its callback run so the block records it.
    SetToggle(wBreakAppErr, 1, True);
    XtAppAddTimeOut(OGLDapp, 100, SetApplicationPID, nullptr);
    ogldMainSetCountLabel();
    // For a library-side start, Debug Application, the Restart button and the Restart menu item
    // are dimmed.
    if (OGLDlibSideStartUp) {
        XtSetSensitive(wFileItems[0], False);
        XtSetSensitive(wRestart, False);
        XtSetSensitive(wCommandItems[0], False);
    }
}

void ogldMainShow()
{
    XtManageChild(wMainWindow);
    XtPopup(wMainShell, XtGrabNone);
    // Marks the main window as shown in the block.
    OGLDcontext->toggles[OGLD_TOG_MAIN_WINDOW] = 1;
}

// A new application: empty status, blank call text, no trace yet.
void ogldMainClean()
{
    ogldMainUpdateMessage("");
    XmTextSetString(wCallText, const_cast<char *>(" "));
    // Turns the trace toggle off without its callback and ends any running trace.
    ogldMainTraceReset();
    // Trace and History are re-enabled here after ogldMainTerminateTrace or
    // ogldMainTerminateHistory dimmed them.
    XtSetSensitive(wTrace, True);
    XtSetSensitive(wHistory, True);
    OGLDpresses = {};
    ogldMainSetCountLabel();
}

// Show the two halves of the text buffer, the current call highlighted.
void ogldMainUpdateCall()
{
    const OgldTextbuf &t = OGLDcontext->textbuf;
    // current is the half being written now, and any value other than 1 counts as 0. The other
    // half, holding older text, is shown first.
    int current = t.current == 1 ? 1 : 0;
    // Each half is read up to OGLD_TEXTBUF_HALF characters, so a half needs no terminator.
    std::string text(t.text[1 - current], strnlen(t.text[1 - current], OGLD_TEXTBUF_HALF));
    text.append(t.text[current], strnlen(t.text[current], OGLD_TEXTBUF_HALF));
    auto end = static_cast<XmTextPosition>(text.size());
    // length is clamped to the range 0 to end. With 100 characters and length 30, characters 0 to
    // 70 are drawn normally and 70 to 100 highlighted; a length of -5 highlights nothing, and 150
    // highlights everything.
    XmTextPosition length = t.length < 0 ? 0 : (t.length > end ? end : t.length);
    XmTextDisableRedisplay(wCallText);
    XmTextSetString(wCallText, text.data());
    XmTextSetHighlight(wCallText, 0, end - length, XmHIGHLIGHT_NORMAL);
    XmTextSetHighlight(wCallText, end - length, end, XmHIGHLIGHT_SELECTED);
    // The caret and the view go to the end, where the current call is.
    XmTextSetInsertionPosition(wCallText, end);
    XmTextShowPosition(wCallText, end);
    XmTextEnableRedisplay(wCallText);
    OGLDpresses = {};
    ogldMainSetCountLabel();
}

void ogldMainUpdateMessage(const char *text)
{
    XmTextSetString(wStatusText, const_cast<char *>(text));
}

// Mode 1 shows a temporary status and keeps the one it replaces; mode 0
// shows the kept one again.
void ogldMainPostOrRestoreMessage(int mode, const char *text)
{
    // Mode 1 keeps a copy of the shown status before replacing it, and mode 0 restores the kept
    // copy. Any other mode does nothing.
    if (mode == 1) {
        char *shown = XmTextGetString(wStatusText);
        ogldStatusPost(&OGLDstatusMemory, shown ? shown : "");
        XtFree(shown);
        ogldMainUpdateMessage(text);
    } else if (mode == 0) {
        ogldMainUpdateMessage(ogldStatusRestore(&OGLDstatusMemory));
    }
}

// Hold the application while the user interface writes an X event of its
// windows into the trace; the halt is not waited for.
void ogldMainHaltForXEvent(int mode)
{
    // A code of 0 sends nothing. Any other code goes to the library as one byte on the UI channel.
    int code = 0;
    // Every mode other than 1 ends the halt.
    if (mode == 1) {
        ogldMainPostOrRestoreMessage(1, "Halted (processing application X event)");
        code = ogldXEventHaltBegin(OGLDcommState, &OGLDxEventRemembered);
    } else {
        ogldMainPostOrRestoreMessage(0, nullptr);
        code = ogldXEventHaltEnd(OGLDxEventRemembered);
    }
    if (code)
        ogldCommSend(OGLDcontext->uiChannel, static_cast<char>(code));
}

void ogldMainLockControls(Boolean sensitive)
{
    for (Widget w : {wFileMenu, wCommandMenu, wFormAction, wRun, wHalt, wStep, wSkip})
        XtSetSensitive(w, sensitive);
    // Restart stays dimmed for a library-side start, whatever sensitive asks.
    XtSetSensitive(wRestart, OGLDlibSideStartUp ? False : sensitive);
}

void ogldMainSetCountLabel()
{
    // Both counts are shown in fixed-width labels, and each XmString is freed after being set.
    XmString text = XmStringCreateLocalized(ogldNumber(OGLDcontext->callCount));
    XtVaSetValues(wCountLabel, XmNlabelString, text, nullptr);
    XmStringFree(text);
    XmString frames = XmStringCreateLocalized(ogldNumber(OGLDcontext->frameCount));
    XtVaSetValues(wFrameLabel, XmNlabelString, frames, nullptr);
    XmStringFree(frames);
}


// The toggle off without its callback, and a running trace ended.
void ogldMainTraceReset()
{
    OgldContext *c = OGLDcontext;
    // notify False keeps Trace from running, so no file is opened or stopped by this change.
    SetToggle(wTrace, 0, False);
    c->toggles[OGLD_TOG_TRACE] = 0;
    // ogldTraceEnd runs only when a trace was begun.
    if (c->traceOn == 1) {
        ogldTraceEnd();
        c->traceOn = 0;
    }
}

void ogldMainTerminateTrace()
{
    // The toggle stays dimmed until ogldMainClean enables it for the next application.
    XtSetSensitive(wTrace, False);
    SetToggle(wTrace, 0, False);
    ogldWarning("There is no space left on device.\nTrace is corrupted.\nTerminating Trace.");
    OGLDcontext->toggles[OGLD_TOG_TRACE] = 0;
}

void ogldMainTerminateHistory()
{
    // The toggle stays dimmed until ogldMainClean enables it for the next application.
    XtSetSensitive(wHistory, False);
    SetToggle(wHistory, 0, False);
    ogldWarning("There is no space left on device.\nTerminating Call History.");
    OGLDcontext->toggles[OGLD_TOG_HISTORY] = 0;
}

// Lines 2 to 13 of a recalled configuration.  Each toggle is set with its
// callback, so that the block follows (and Trace API Calls begins a trace).
void ogldMainRecall(const OgldConfig &cfg)
{
    // Fast Path goes off first, so that the option toggles take the file's
    // values and Fast Path, if the file has it on, remembers those.
    if (OGLDfastPath.on)
        SetToggle(wFastPath, 0, True);
    // The seven plain toggles are set in this order with their callbacks, so a recalled Trace on
    // opens and begins a trace.
    const std::pair<Widget, int> toggles[] = {
        {wBreakAppErr, cfg.breakAppErrors}, {wBreakGLErr, cfg.breakGlErrors}, {wBreakAPI, cfg.breakApiCalls},
        {wSkipAPI, cfg.skipApiCalls},       {wHistory, cfg.history},          {wTrace, cfg.trace},
        {wSlow, cfg.slowToggle}};
    for (const auto &[w, value] : toggles)
        SetToggle(w, value ? 1 : 0, True);
    // A delay outside 0 to 300 is ignored and the current one kept; 350, for example, leaves the
    // scale unchanged.
    if (cfg.slowValue >= 0 && cfg.slowValue <= 300) {
        OGLDcontext->slowMotion = cfg.slowValue;
        XmScaleSetValue(wSlowScale, cfg.slowValue);
    }
    // These three toggles store the inverse, so a file value of 1 unchecks the box; noOutput 1,
    // for example, unchecks "Save Display Lists".
    const std::pair<Widget, int> inverse[] = {{wNoOutput, cfg.noOutput}, {wNoPerform, cfg.noPerform}, {wNoState, cfg.noState}};
    for (const auto &[w, value] : inverse)
        SetToggle(w, value ? 0 : 1, True);
    // Fast Path is set last, so that it remembers the values just recalled.
    SetToggle(wFastPath, cfg.fastPath ? 1 : 0, True);
}

void ogldSlowMotionShow()
{
    // The name must match the pane created in BuildSlowMotion.
    XtManageChild(XtNameToWidget(wSlowWindow, "SlowMotionWindow"));
    XtPopup(wSlowWindow, XtGrabNone);
}

Widget ogldMainShell()
{
    return wMainShell;
}

const char *ogldMainStatusText()
{
    // The returned pointer stays valid until the next call, which overwrites the static copy. The
    // buffer from XmTextGetString is freed at once.
    static std::string copy;
    char *text = XmTextGetString(wStatusText);
    copy = text ? text : "";
    XtFree(text);
    return copy.c_str();
}
