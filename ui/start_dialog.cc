// The start dialog: the application's command line and display, Start,
// Cancel and Help; it also holds the command line that Restart uses.
#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/PanedW.h>
#include <Xm/PushB.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "ogld_ui.h"

namespace {

// Created once by ogldStartInit and used by everything below; wDisplay is checked before use in
// ogldStartSetDisplay, which can run without the dialog.
Widget wStartShell, wStartWindow, wAppName, wDisplay, wStart, wCancel, wHelp;

// The display the application is started on, as the field starts.
const char *InitialDisplay()
{
    // The application-specific variable wins over DISPLAY; with neither set, the field starts as
    // :0.0.
    if (const char *d = std::getenv("KORU_Vorkel_APP_DISPLAY"))
        return d;
    if (const char *d = std::getenv("DISPLAY"))
        return d;
    return ":0.0";
}

Widget MakeLabel(Widget parent, const char *name, const char *text)
{
    XmString s = XmStringCreateLocalized(const_cast<char *>(text));
    Widget l = XtVaCreateManagedWidget(name, xmLabelWidgetClass, parent, XmNlabelString, s, XmNalignment,
                                       XmALIGNMENT_BEGINNING, nullptr);
    XmStringFree(s);
    return l;
}

// left is a position out of the action form's fractionBase of 100, and each button spans 25 of
// them: Start 5 to 30, Cancel 37 to 62, Help 70 to 95.
Widget MakeButton(Widget parent, const char *name, const char *text, int left, XtCallbackProc cb)
{
    XmString s = XmStringCreateLocalized(const_cast<char *>(text));
    Widget b = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, parent, XmNlabelString, s, XmNtopAttachment,
                                       XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment,
                                       XmATTACH_POSITION, XmNleftPosition, left, XmNrightAttachment,
                                       XmATTACH_POSITION, XmNrightPosition, left + 25, nullptr);
    XmStringFree(s);
    // Cancel is given no callback here because ogldStartShow installs one each time the dialog is
    // shown.
    if (cb)
        XtAddCallback(b, XmNactivateCallback, cb, nullptr);
    return b;
}

// Passes the field and the Start button to ogldTextButton on every edit, as ogldStartShow does
// when showing.
void AppNameChanged(Widget, XtPointer, XtPointer) { ogldTextButton(wAppName, wStart); }
void Help(Widget, XtPointer, XtPointer) { ogldDocViewer(); }
// Closing the window through the window manager calls ogldDie, not the Cancel action.
void CloseStart(Widget, XtPointer, XtPointer) { ogldDie(); }

// The dialog keeps the size it first comes up with.
void LockSize(Widget shell, XtPointer, XEvent *event, Boolean *)
{
    // Any other structure event is ignored.
    if (event->type != ConfigureNotify)
        return;
    int w = event->xconfigure.width;
    int h = event->xconfigure.height;
    // Equal minimum and maximum pin the first configured size, e.g. a 640 by 200 window can then
    // be neither shrunk nor grown.
    XtVaSetValues(shell, XmNminWidth, w, XmNmaxWidth, w, XmNminHeight, h, XmNmaxHeight, h, nullptr);
    // Removed after the first ConfigureNotify so that later resizes do not re-pin the size.
    XtRemoveEventHandler(shell, StructureNotifyMask, False, LockSize, nullptr);
}

// The words of the command-line field; false (with the warning shown) when
// there are too many.
bool CommandLine(OgldWords &words)
{
    char *text = XmTextFieldGetString(wAppName);
    // A null text is read as an empty line.
    bool ok = ogldSplitWords(text ? text : "", words);
    XtFree(text);
    if (!ok)
        ogldWarning("Bad command line.");
    return ok;
}

// A start ends a trace still running (its tail and header are written).
void EndTrace()
{
    OgldContext *c = OGLDcontext;
    // traceOn is cleared so a second call does nothing.
    if (c->traceOn == 1) {
        ogldTraceEnd();
        c->traceOn = 0;
    }
}

}  // namespace

void ogldStartInit()
{
    wStartShell = XtVaCreatePopupShell("shell", xmDialogShellWidgetClass, OGLDwidget, XmNtitle,
                                       "Koru Vorkel:  Start Panel", nullptr);
    ogldSetIcon(wStartShell);
    // Registered on the shell, so it holds however the Cancel button is rewired.
    ogldOnWindowClose(wStartShell, CloseStart, nullptr);
    wStartWindow = XtVaCreateWidget("window", xmPanedWindowWidgetClass, wStartShell, XmNuserData,
                                    reinterpret_cast<XtPointer>(intptr_t{OGLD_TOG_START_DIALOG}), nullptr);
    Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, wStartWindow, XmNmarginWidth, 8,
                                          XmNmarginHeight, 8, nullptr);
    Widget appLabel = MakeLabel(form, "appLabel", "Application (and parameters)");
    XtVaSetValues(appLabel, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, nullptr);
    wAppName = XtVaCreateManagedWidget("appName", xmTextFieldWidgetClass, form, XmNcolumns, 80, XmNtopAttachment,
                                       XmATTACH_WIDGET, XmNtopWidget, appLabel, XmNleftAttachment, XmATTACH_FORM,
                                       XmNrightAttachment, XmATTACH_FORM, nullptr);
    Widget displayLabel = MakeLabel(form, "displayLabel", "DISPLAY");
    XtVaSetValues(displayLabel, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, wAppName, XmNtopOffset, 8,
                  XmNleftAttachment, XmATTACH_FORM, nullptr);
    wDisplay = XtVaCreateManagedWidget("display", xmTextFieldWidgetClass, form, XmNcolumns, 80, XmNtopAttachment,
                                       XmATTACH_WIDGET, XmNtopWidget, displayLabel, XmNleftAttachment, XmATTACH_FORM,
                                       XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
    // Seeded once at creation; later edits persist across showings.
    XmTextFieldSetString(wDisplay, const_cast<char *>(InitialDisplay()));

    Widget action = XtVaCreateManagedWidget("action", xmFormWidgetClass, wStartWindow, XmNfractionBase, 100,
                                            nullptr);
    wStart = MakeButton(action, "start", " Start ", 5, ogldStart);
    wCancel = MakeButton(action, "cancel", " Cancel ", 37, nullptr);
    wHelp = MakeButton(action, "help", " Help ", 70, Help);
    // Pressing Enter in either field starts the application, the same as the Start button.
    XtAddCallback(wAppName, XmNactivateCallback, ogldStart, nullptr);
    XtAddCallback(wDisplay, XmNactivateCallback, ogldStart, nullptr);
    XtAddCallback(wAppName, XmNvalueChangedCallback, AppNameChanged, nullptr);
    XtAddEventHandler(wStartShell, StructureNotifyMask, False, LockSize, nullptr);
}

// Show the dialog; cancel (or, without one, closing it) is what Cancel does.
void ogldStartShow(XtCallbackProc cancel)
{
    if (OGLDcontext->toggles[OGLD_TOG_START_DIALOG] != 1) {
        // Brings the Start button in line with whatever text is already in the field.
        ogldTextButton(wAppName, wStart);
        // Earlier cancel actions are removed so exactly one runs; with none given, Cancel only
        // hides the window.
        XtRemoveAllCallbacks(wCancel, XmNactivateCallback);
        if (cancel)
            XtAddCallback(wCancel, XmNactivateCallback, cancel, nullptr);
        else
            XtAddCallback(wCancel, XmNactivateCallback, ogldClose, wStartWindow);
        XtManageChild(wStartWindow);
        OGLDcontext->toggles[OGLD_TOG_START_DIALOG] = 1;
    } else {
        // A dialog already shown is raised with an exclusive grab.
        XtPopup(wStartShell, XtGrabExclusive);
    }
}

void ogldStartSetAppName(char *const argv[])
{
    std::string line = ogldJoinWords(argv);
    XmTextFieldSetString(wAppName, line.data());
    // Puts the cursor at the end of the joined line.
    XmTextFieldSetInsertionPosition(wAppName, XmTextFieldGetLastPosition(wAppName));
}

// "DISPLAY=%s" with the display field's text.
void ogldStartSetDisplay(char *buffer, size_t size)
{
    // The field is read only once the dialog exists.
    char *text = wDisplay ? XmTextFieldGetString(wDisplay) : nullptr;
    if (!text) {
        std::printf("Null DISPLAY ptr.\n");
        const char *d = std::getenv("KORU_Vorkel_APP_DISPLAY");
        std::printf("Using KORU_Vorkel_APP_DISPLAY = %s\n", d ? d : "(not set)");
        // With the variable unset, the result is DISPLAY= with nothing after it.
        std::snprintf(buffer, size, "DISPLAY=%s", d ? d : "");
        return;
    }
    std::snprintf(buffer, size, "DISPLAY=%s", text);
    XtFree(text);
}

void ogldStart(Widget, XtPointer, XtPointer)
{
    // Any running trace ends before the command line is checked, so even a rejected line ends it.
    EndTrace();
    OgldWords words;
    if (!CommandLine(words))
        return;
    // The dialog hides only when ogldGo reports success; otherwise it stays up so the line can be
    // corrected.
    if (ogldGo(words.argv.data())) {
        XtUnmanageChild(wStartWindow);
        OGLDcontext->toggles[OGLD_TOG_START_DIALOG] = 0;
    }
}

void ogldRestart()
{
    EndTrace();
    OgldWords words;
    if (!CommandLine(words))
        return;
    // A failed restart brings the dialog back, with Cancel simply closing it.
    if (!ogldGo(words.argv.data()))
        ogldStartShow(nullptr);
}
