// The about box.
#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/PanedW.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <cstdint>
#include <cstdio>

#include "ogld_ui.h"

namespace {

// Built once by ogldAboutInit and reused by every ogldAboutShow, so Init must run before the first
// Show.
Widget wAboutShell, wAboutWindow;

constexpr const char *OGLD_CREDITS =
    "An interactive debugger and call tracer for programs\n"
    "that draw with OpenGL 1.1 and GLX 1.2 under X11.\n"
    "\n"
    "Steps, skips and breaks on calls, shows their arguments\n"
    "and data, and writes call histories and replayable traces.\n";

}  // namespace

void ogldAboutInit()
{
    wAboutShell = XtVaCreatePopupShell("AboutShell", xmDialogShellWidgetClass, OGLDwidget, XmNtitle, "About Panel",
                                       nullptr);
    ogldSetIcon(wAboutShell);
    // XmNuserData holds an XtPointer, so the toggle number passes through intptr_t; it is the same
    // OGLD_TOG_ABOUT later handed to ogldShowDialog.
    wAboutWindow = XtVaCreateWidget("AboutWindow", xmPanedWindowWidgetClass, wAboutShell, XmNuserData,
                                    reinterpret_cast<XtPointer>(intptr_t{OGLD_TOG_ABOUT}), nullptr);
    Widget control = XtVaCreateManagedWidget("AboutFormControl", xmFormWidgetClass, wAboutWindow, XmNmarginWidth, 8,
                                             XmNmarginHeight, 8, nullptr);
    // Attached to all four form edges, the frame fills the form inside its 8-pixel margins.
    Widget frame = XtVaCreateManagedWidget("AboutFrame", xmFrameWidgetClass, control, XmNtopAttachment, XmATTACH_FORM,
                                           XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
                                           XmNbottomAttachment, XmATTACH_FORM, nullptr);
    Widget column = XtVaCreateManagedWidget("AboutRowCol", xmRowColumnWidgetClass, frame, nullptr);
    char text[1024];
    // The 1024-byte buffer bounds title, version and credits together; longer text is cut off by
    // snprintf.
    std::snprintf(text, sizeof text, "\n%s Version %s\n%s", OGLD_TITLE, OGLD_VERSION, OGLD_CREDITS);
    // XmStringCreateLtoR turns each newline into a line break, so the label shows one line per
    // credits line.
    XmString label = XmStringCreateLtoR(text, const_cast<char *>(XmFONTLIST_DEFAULT_TAG));
    XtVaCreateManagedWidget("AboutLabel2", xmLabelWidgetClass, column, XmNlabelString, label, nullptr);
    // Motif copies XmString resources, so the string is freed right after the label is made.
    XmStringFree(label);

    // With a fraction base of 100, positions 35 and 65 give the Close button the middle 30 percent
    // of the row.
    Widget action = XtVaCreateManagedWidget("form", xmFormWidgetClass, wAboutWindow, XmNfractionBase, 100, nullptr);
    XmString closeText = XmStringCreateLocalized(const_cast<char *>(" Close "));
    Widget close = XtVaCreateManagedWidget("close", xmPushButtonWidgetClass, action, XmNlabelString, closeText,
                                           XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
                                           XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition, 35,
                                           XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, 65, nullptr);
    XmStringFree(closeText);
    XtAddCallback(close, XmNactivateCallback, ogldClose, wAboutWindow);
    // The Close button and the window manager's close both call ogldClose with the paned window as
    // client data.
    ogldOnWindowClose(wAboutShell, ogldClose, wAboutWindow);
}

void ogldAboutShow()
{
    ogldShowDialog(wAboutWindow, wAboutShell, OGLD_TOG_ABOUT);
}
