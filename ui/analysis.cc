// The analysis panel: the performance hints of the library, each under the
// call that raised it, the newest highlighted.  The entries and their bound
// are front/analysis_view.cc's; this file keeps the text widget in step.
#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/PanedW.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>

#include <cstdint>
#include <string>

#include "ogld_analysis_view.h"
#include "ogld_ui.h"
#include "ogld_uicore.h"

namespace {

// The panel's widgets; wPerformSave is insensitive while there is no entry to save.
Widget wPerformShell, wPerformWindow, wPerformText, wPerformSave;
// The log whose text the widget mirrors character for character, so that a position in
// OGLDanalysis.text is also a position in wPerformText.
OgldAnalysisLog OGLDanalysis;
Pixel OGLDperformNormal = 0, OGLDperformDimmed = 0;

// OK of the file dialog, which runs after ogldSyncDir; the report is built from the log, not read
// back from the widget.
void DoSave(Widget, XtPointer, XtPointer callData)
{
    ogldWriteReport(callData, ogldAnalysisReport(OGLDanalysis));
}

// Opens the shared file dialog with a default report name; DoSave runs only when the user presses
// OK.
void Save(Widget, XtPointer, XtPointer)
{
    ogldFile(OGLD_FILE_PANEL_REPORT, ogldReportName("analysis").c_str(), DoSave, nullptr);
}

}  // namespace

void ogldInfoPanelPerformInit()
{
    // XmDO_NOTHING keeps the window manager's close from destroying the shell; ogldOnWindowClose
    // below routes that close to ogldClose instead.
    wPerformShell = XtVaCreatePopupShell("InfoPanelShell", xmDialogShellWidgetClass, OGLDwidget, XmNtitle,
                                         "Analysis Information Panel", XmNdeleteResponse, XmDO_NOTHING, nullptr);
    ogldSetIcon(wPerformShell);
    // The panel keeps no shown word: Close must not clear toggles[0] (the
    // about box's), so its user data names none.
    wPerformWindow = XtVaCreateWidget("InfoPanelPanedWindow", xmPanedWindowWidgetClass, wPerformShell, XmNuserData,
                                      reinterpret_cast<XtPointer>(intptr_t{-1}), nullptr);
    Widget control = XtVaCreateManagedWidget("InfoPanelFormControl", xmFormWidgetClass, wPerformWindow, nullptr);
    Arg args[8];
    int n = 0;
    XtSetArg(args[n], XmNeditMode, XmMULTI_LINE_EDIT); ++n;
    XtSetArg(args[n], XmNeditable, False); ++n;
    XtSetArg(args[n], XmNcursorPositionVisible, False); ++n;
    XtSetArg(args[n], XmNcolumns, 52); ++n;
    XtSetArg(args[n], XmNrows, 10); ++n;
    XtSetArg(args[n], XmNwordWrap, True); ++n;
    XtSetArg(args[n], XmNscrollHorizontal, False); ++n;
    // XmCreateScrolledText returns the text inside a scrolled window, so the form attachments must
    // go on its parent, the form's real child.
    wPerformText = XmCreateScrolledText(control, const_cast<char *>("label"), args, n);
    XtVaSetValues(XtParent(wPerformText), XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                  XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
    XtManageChild(wPerformText);
    // The resource default foreground is read after creation; both pixels must be set before the
    // Pause call below, which picks one of them.
    XtVaGetValues(wPerformText, XmNforeground, &OGLDperformNormal, nullptr);
    OGLDperformDimmed = ogldDimColor(wPerformText, OGLDperformNormal);
    // Dimmed from the start while the application is not analysed.
    ogldInfoPanelPerformPause(OGLDcontext->toggles[OGLD_TOG_NO_PERFORM]);

    // With a fraction base of 5, the buttons at 1–2 and 3–4 sit centred with equal gaps.
    Widget action = XtVaCreateManagedWidget("InfoPanelForm", xmFormWidgetClass, wPerformWindow, XmNfractionBase, 5,
                                            nullptr);
    wPerformSave = ogldPositionButton(action, " Save ", 1, 2, Save, nullptr);
    ogldPositionButton(action, " Close ", 3, 4, ogldClose, wPerformWindow);
    ogldPanedFocus(wPerformWindow, nullptr);
    // On the first configure, ogldMinSize fixes the button pane's height and the shell's minimum
    // size, then removes itself.
    XtAddEventHandler(wPerformShell, StructureNotifyMask, False, ogldMinSize, action);
    ogldOnWindowClose(wPerformShell, ogldClose, wPerformWindow);
    // Starts from the cleaned log, with Save insensitive.
    ogldInfoPanelPerformClearText();
}

void ogldInfoPanelPerformShow()
{
    XtManageChild(wPerformWindow);
    XtPopup(wPerformShell, XtGrabNone);
}

// Cleans the log, then gives the widget the log's text so the two agree again before the next
// append.
void ogldInfoPanelPerformClearText()
{
    ogldAnalysisClean(&OGLDanalysis);
    XmTextSetString(wPerformText, OGLDanalysis.text.data());
    XtSetSensitive(wPerformSave, False);
}

void ogldInfoPanelPerformUpdateLabel(const char *) {}

// Appends the current call and its hints to the log, then replays the same change on the widget
// rather than resetting its whole text.
void ogldInfoPanelUpdatePerformPanel()
{
    const OgldContext *c = OGLDcontext;
    std::string call = ogldDlCallText(c);
    // strnlen bounded by the field size keeps an unterminated hintText from being read past its
    // end.
    std::string_view hints(c->hintText, strnlen(c->hintText, sizeof c->hintText));
    OgldAnalysisChange change = ogldAnalysisAppend(&OGLDanalysis, c->callCount, call, hints);

    // The removal, insertion and highlights below are drawn once, when redisplay is enabled again.
    XmTextDisableRedisplay(wPerformText);
    // Entries dropped from the front of the log are removed first. After that, the widget must
    // hold exactly the log's text before change.start, because change.start is used both as a
    // widget position and as an offset into the log text.
    if (change.removed > 0)
        XmTextReplace(wPerformText, 0, static_cast<XmTextPosition>(change.removed), const_cast<char *>(""));
    XmTextPosition end = XmTextGetLastPosition(wPerformText);
    // Clears every earlier highlight so that only the newest entry is marked.
    XmTextSetHighlight(wPerformText, 0, end, XmHIGHLIGHT_NORMAL);
    // Takes the log text from the entry's start to its end; with the widget matching the log
    // before start, this brings the two back into agreement.
    std::string entry = OGLDanalysis.text.substr(change.start);
    XmTextInsert(wPerformText, static_cast<XmTextPosition>(change.start), entry.data());
    XmTextSetHighlight(wPerformText, static_cast<XmTextPosition>(change.start),
                       static_cast<XmTextPosition>(change.end), XmHIGHLIGHT_SELECTED);
    // Scrolls so that the end of the new entry is visible.
    XmTextShowPosition(wPerformText, static_cast<XmTextPosition>(change.end));
    XmTextEnableRedisplay(wPerformText);
    XtSetSensitive(wPerformSave, True);
}

// Only the value 1 dims the text; any other value restores the normal colour. The null check lets
// this run before the panel has been built.
void ogldInfoPanelPerformPause(int paused)
{
    if (wPerformText)
        XtVaSetValues(wPerformText, XmNforeground, paused == 1 ? OGLDperformDimmed : OGLDperformNormal, nullptr);
}

void ogldInfoPanelPerformClean()
{
    ogldInfoPanelPerformClearText();
}
