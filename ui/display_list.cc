// The display-list window: a table of the lists the application compiled,
// and one call panel per list with the calls compiled into it.  The records
// and their texts are front/dl_view.cc's; this file builds the widgets.
#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/List.h>
#include <Xm/PanedW.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ogld_comm.h"
#include "ogld_dl_view.h"
#include "ogld_ui.h"
#include "ogld_uicore.h"

namespace {

Widget wDlShell, wDlWindow, wDlLabel, wDlList, wDlSave;
OgldDlStore OGLDdlStore;
bool OGLDdlUpdateNeeded = false;
// SaveCall sets this just before it opens the file dialog, and DoSaveCall reads it when the dialog
// answers. A second Save in between changes which list gets written.
int OGLDdlSaveId = 0;   // the list whose call file the file dialog writes

// The call panel of a list id: built the first time it is shown.
struct DlPanel {
    // A null shell means the panel has not been built yet, and MakeCall tests exactly that.
    // DestroyPanel destroys the shell, which takes the other three widgets with it. CloseCall and
    // ShowCall hide and show the panel by unmanaging and managing window.
    Widget shell = nullptr, window = nullptr, label = nullptr, text = nullptr;
};
// Keyed by display-list id. MakeCall adds an entry through operator[], and only DestroyPanel
// removes one.
std::map<int, DlPanel> OGLDdlPanels;

// The button's edges are left and left + 2. On an action form with fractionBase 5, left 0 spans
// positions 0 to 2 and left 3 spans 3 to 5.
Widget Button(Widget form, const char *label, int left, XtCallbackProc cb, XtPointer data)
{
    return ogldPositionButton(form, label, left, left + 2, cb, data);
}

void MarkChanged()
{
    // The flag is set only while the window's toggle is 1. A hidden table is redrawn by
    // ogldDisplayListShow when it is shown, so nothing needs marking then.
    if (OGLDcontext->toggles[OGLD_TOG_DL_WINDOW] == 1)
        OGLDdlUpdateNeeded = true;
}

// The panel's texts from the newest record of its id.
void FillPanel(int id)
{
    auto it = OGLDdlPanels.find(id);
    OgldDlRecord *r = ogldDlFind(&OGLDdlStore, id);
    // Neither case is an error. A list with no panel yet has nothing to fill, and a panel whose
    // record is gone keeps its last texts.
    if (it == OGLDdlPanels.end() || !r)
        return;
    std::string summary = ogldDlSummary(*r);
    XmTextSetString(it->second.label, summary.data());
    XmTextSetString(it->second.text, r->text.data());
}

void DestroyPanel(int id)
{
    auto it = OGLDdlPanels.find(id);
    if (it == OGLDdlPanels.end())
        return;
    // Destroying the shell also destroys the paned window, label and text. The map entry is erased
    // next so that no stale widget is left behind.
    XtDestroyWidget(it->second.shell);
    OGLDdlPanels.erase(it);
}

void UpdateList()
{
    std::string label = ogldDlLabel(OGLDdlStore);
    XmTextSetString(wDlLabel, label.data());
    std::vector<std::string> rows = ogldDlRows(OGLDdlStore);
    // The table is rebuilt from scratch from the store on every update rather than patched row by
    // row.
    XmListDeleteAllItems(wDlList);
    std::vector<XmString> items;
    for (std::string &row : rows)
        items.push_back(XmStringCreateLocalized(row.data()));
    // Position 0 appends the items at the end. The list copies the XmStrings, so they are freed
    // right afterwards.
    XmListAddItems(wDlList, items.data(), static_cast<int>(items.size()), 0);
    for (XmString s : items)
        XmStringFree(s);
    // Save is dimmed when the store yields no rows.
    XtSetSensitive(wDlSave, rows.empty() ? False : True);
}

void Tick(XtPointer, XtIntervalId *)
{
    // When the window is closed, this returns without scheduling another tick, which ends the
    // 2-second chain. ogldDisplayListShow starts a new chain when the window opens again.
    if (OGLDcontext->toggles[OGLD_TOG_DL_WINDOW] != 1)
        return;
    if (OGLDdlUpdateNeeded) {
        UpdateList();
        OGLDdlUpdateNeeded = false;
    }
    XtAppAddTimeOut(OGLDapp, 2000, Tick, nullptr);
}

void DoSaveList(Widget, XtPointer, XtPointer callData) { ogldWriteReport(callData, ogldDlTableReport(OGLDdlStore)); }

void SaveList(Widget, XtPointer, XtPointer)
{
    ogldFile(OGLD_FILE_DL_REPORT, ogldReportName("dl").c_str(), DoSaveList, nullptr);
}

void DoSaveCall(Widget, XtPointer, XtPointer callData)
{
    if (OgldDlRecord *r = ogldDlFind(&OGLDdlStore, OGLDdlSaveId))
        ogldWriteReport(callData, ogldDlCallReport(*r));
}

void SaveCall(Widget, XtPointer client, XtPointer)
{
    // The list id travels as a pointer-sized integer, packed by MakeCall.
    OGLDdlSaveId = static_cast<int>(reinterpret_cast<intptr_t>(client));
    // The default name is built from "dl" plus the id; for id 7, ogldReportName receives "dl7".
    std::string name = ogldReportName(("dl" + std::to_string(OGLDdlSaveId)).c_str());
    ogldFile(OGLD_FILE_DL_REPORT, name.c_str(), DoSaveCall, nullptr);
}

void CloseCall(Widget, XtPointer client, XtPointer)
{
    auto it = OGLDdlPanels.find(static_cast<int>(reinterpret_cast<intptr_t>(client)));
    // Close only hides the panel. Its widgets and map entry stay, so ShowCall reuses them.
    if (it != OGLDdlPanels.end())
        XtUnmanageChild(it->second.window);
}

DlPanel &MakeCall(int id)
{
    // operator[] default-inserts an empty DlPanel for a new id. The returned reference stays valid
    // as other ids are added, because std::map does not move its nodes.
    DlPanel &p = OGLDdlPanels[id];
    if (p.shell)
        return p;
    auto data = reinterpret_cast<XtPointer>(intptr_t{id});
    // XmDO_NOTHING keeps the window manager's close from destroying the shell; ogldOnWindowClose
    // below routes that close to CloseCall instead.
    p.shell = XtVaCreatePopupShell("shell", xmDialogShellWidgetClass, OGLDwidget, XmNtitle,
                                   "Display List Call Panel", XmNdeleteResponse, XmDO_NOTHING, nullptr);
    ogldSetIcon(p.shell);
    // The pane is created unmanaged, and ShowCall manages it on first display.
    p.window = XtVaCreateWidget("window", xmPanedWindowWidgetClass, p.shell, XmNuserData, data, nullptr);
    Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, p.window, nullptr);
    p.label = XtVaCreateManagedWidget("label", xmTextWidgetClass, form, XmNeditable, False,
                                      XmNcursorPositionVisible, False, XmNcolumns, 80, XmNtopAttachment,
                                      XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment,
                                      XmATTACH_FORM, nullptr);
    Arg args[6];
    int n = 0;
    XtSetArg(args[n], XmNeditMode, XmMULTI_LINE_EDIT); ++n;
    XtSetArg(args[n], XmNeditable, False); ++n;
    XtSetArg(args[n], XmNcolumns, 80); ++n;
    XtSetArg(args[n], XmNrows, 12); ++n;
    p.text = XmCreateScrolledText(form, const_cast<char *>("text"), args, n);
    // XmCreateScrolledText returns the text inside a scrolled window. That window is the form's
    // child, so the attachments are set on XtParent.
    XtVaSetValues(XtParent(p.text), XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, p.label, XmNleftAttachment,
                  XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
    XtManageChild(p.text);
    Widget action = XtVaCreateManagedWidget("action", xmFormWidgetClass, p.window, XmNfractionBase, 5, nullptr);
    Button(action, " Save ", 0, SaveCall, data);
    Button(action, " Close ", 3, CloseCall, data);
    ogldOnWindowClose(p.shell, CloseCall, data);
    return p;
}

void ShowCall(Widget, XtPointer, XtPointer callData)
{
    auto *cbs = static_cast<XmListCallbackStruct *>(callData);
    char *text = static_cast<char *>(
        XmStringUnparse(cbs->item, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    int id = 0;
    // The list id is the leading integer of the chosen row's text; a row reading "12 ..." gives id
    // 12. A row without one is ignored.
    bool found = text && std::sscanf(text, "%d", &id) == 1;
    XtFree(text);
    XmListDeselectAllItems(wDlList);
    // A row can still name a list that a message removed before the next tick rebuilt the table.
    // In that case no panel is made.
    if (!found || !ogldDlFind(&OGLDdlStore, id))
        return;
    DlPanel &p = MakeCall(id);
    FillPanel(id);
    // The first show manages the pane. Later shows find it managed and pop the shell up again.
    if (!XtIsManaged(p.window))
        XtManageChild(p.window);
    else
        XtPopup(p.shell, XtGrabNone);
}

}  // namespace

void ogldDisplayListInit()
{
    // The panel is created hidden; ogldDisplayListShow manages it.
    wDlShell = XtVaCreatePopupShell("shell", xmDialogShellWidgetClass, OGLDwidget, XmNtitle, "Display List Panel",
                                    XmNdeleteResponse, XmDO_NOTHING, nullptr);
    ogldSetIcon(wDlShell);
    // The user data holds the window's toggle index for the common close, where the info panels
    // pass -1 to name none.
    wDlWindow = XtVaCreateWidget("window", xmPanedWindowWidgetClass, wDlShell, XmNuserData,
                                 reinterpret_cast<XtPointer>(intptr_t{OGLD_TOG_DL_WINDOW}), nullptr);
    Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, wDlWindow, nullptr);
    wDlLabel = XtVaCreateManagedWidget("label", xmTextWidgetClass, form, XmNeditMode, XmMULTI_LINE_EDIT, XmNeditable,
                                       False, XmNcursorPositionVisible, False, XmNcolumns, 54, XmNrows, 3,
                                       XmNvalue, "0 display lists", XmNtopAttachment, XmATTACH_FORM,
                                       XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
    Arg args[2];
    int n = 0;
    XtSetArg(args[n], XmNvisibleItemCount, 12); ++n;
    XtSetArg(args[n], XmNselectionPolicy, XmSINGLE_SELECT); ++n;
    wDlList = XmCreateScrolledList(form, const_cast<char *>("list"), args, n);
    XtVaSetValues(XtParent(wDlList), XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, wDlLabel, XmNleftAttachment,
                  XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
    XtAddCallback(wDlList, XmNsingleSelectionCallback, ShowCall, nullptr);
    XtManageChild(wDlList);
    Widget action = XtVaCreateManagedWidget("action", xmFormWidgetClass, wDlWindow, XmNfractionBase, 5, nullptr);
    wDlSave = Button(action, " Save ", 0, SaveList, nullptr);
    // This button gets no callback through Button; ogldClose is added next with wDlWindow as its
    // client.
    Widget close = Button(action, " Close ", 3, nullptr, nullptr);
    XtAddCallback(close, XmNactivateCallback, ogldClose, wDlWindow);
    // Save stays dimmed until UpdateList finds rows.
    XtSetSensitive(wDlSave, False);
    XtAddEventHandler(wDlShell, StructureNotifyMask, False, ogldMinSize, action);
    ogldOnWindowClose(wDlShell, ogldClose, wDlWindow);
}

void ogldDisplayListShow()
{
    // The toggle is 1 while the window is shown. The first show draws the table at once, clears
    // the pending flag and starts the 2-second tick.
    if (OGLDcontext->toggles[OGLD_TOG_DL_WINDOW] != 1) {
        XtManageChild(wDlWindow);
        OGLDcontext->toggles[OGLD_TOG_DL_WINDOW] = 1;
        UpdateList();
        OGLDdlUpdateNeeded = false;
        XtAppAddTimeOut(OGLDapp, 2000, Tick, nullptr);
    } else {
        XtPopup(wDlShell, XtGrabNone);
    }
}

// Messages 5 to 9; the dispatcher releases the semaphore afterwards.
void ogldDisplayListMessage(int code)
{
    OgldContext *c = OGLDcontext;
    // The list id comes from the shared context. Only an add message builds the call text; every
    // other code passes an empty string.
    int id = static_cast<int>(c->displayListId);
    std::string text;
    if (code == OGLD_MSG_DL_ADD)
        text = ogldDlCallText(c);
    // A false answer means the store was not changed, so no panel or table is touched.
    if (!ogldDlMessage(&OGLDdlStore, code, id, text))
        return;
    if (code == OGLD_MSG_DL_ADD)
        id = OGLDdlStore.records.front().listId;
    // A delete that left no record of its id destroys that list's panel. Any other change refills
    // the panel, which FillPanel skips when no panel is built.
    if (code == OGLD_MSG_DL_DELETE && !ogldDlFind(&OGLDdlStore, id))
        DestroyPanel(id);
    else
        FillPanel(id);
    MarkChanged();
}

void ogldDisplayListClean()
{
    // DestroyPanel erases each entry, so the loop keeps taking the first one until the map is
    // empty.
    while (!OGLDdlPanels.empty())
        DestroyPanel(OGLDdlPanels.begin()->first);
    OGLDdlStore.records.clear();
    // The table is redrawn at once rather than on the next tick, which also dims Save.
    UpdateList();
}
