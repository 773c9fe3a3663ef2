// The context, window and pixmap information panels: one family of three
// panels that differ only in their descriptor.  Each shows the registry's
// label of the current context and drawable above the information text of
// its records (front/registry.cc builds both), the current record
// highlighted and scrolled to the top.
#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/PanedW.h>
#include <Xm/PushB.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ogld_registry.h"
#include "ogld_ui.h"

namespace {

struct PanelDesc {
    const char *title;
    const char *suffix;   // of the Save default name, after appName and "."
    int records;          // OGLD_INFO_CONTEXTS, _WINDOWS or _PIXMAPS
};

enum { PANEL_CONTEXT, PANEL_WINDOW, PANEL_PIXMAP, PANEL_COUNT };
constexpr PanelDesc OGLDpanelDesc[PANEL_COUNT] = {
    {"Context Information Panel", "ctx", OGLD_INFO_CONTEXTS},
    {"Window Information Panel", "win", OGLD_INFO_WINDOWS},
    {"Pixmap Information Panel", "pix", OGLD_INFO_PIXMAPS},
};

struct Panel {
    Widget shell, pane, label, text, save;
    XmTextPosition position;   // start of the highlighted record, 0 if none
};
Panel OGLDpanels[PANEL_COUNT];

void UpdateLabel(Panel &p, const char *text)
{
    XmTextSetString(p.label, const_cast<char *>(text));
}

void ClearText(Panel &p)
{
    XmTextSetString(p.text, const_cast<char *>("\n"));
    XtSetSensitive(p.save, False);
}

void InsertText(Panel &p, const std::string &text, bool highlight)
{
    XmTextPosition start = XmTextGetLastPosition(p.text);
    XmTextInsert(p.text, start, const_cast<char *>(text.c_str()));
    if (highlight) {
        p.position = start;
        XmTextSetHighlight(p.text, start, start + static_cast<XmTextPosition>(text.size()), XmHIGHLIGHT_SELECTED);
    }
    XmTextInsert(p.text, XmTextGetLastPosition(p.text), const_cast<char *>("\n"));
    XmTextSetTopCharacter(p.text, start);
    if (text.size() > 1)
        XtSetSensitive(p.save, True);
}

void PositionText(Panel &p)
{
    XmTextSetTopCharacter(p.text, p.position);
}

void DisableRedisplay(Panel &p)
{
    XmTextDisableRedisplay(p.text);
    p.position = 0;
}

void EnableRedisplay(Panel &p)
{
    XmTextEnableRedisplay(p.text);
}

// The panel's records, the current one highlighted and at the top.
void Refresh(int id)
{
    Panel &p = OGLDpanels[id];
    std::vector<OgldInfoEntry> entries = ogldInfoPanelEntries(OGLDpanelDesc[id].records);
    if (entries.empty()) {
        ClearText(p);
        return;
    }
    DisableRedisplay(p);
    ClearText(p);
    for (const OgldInfoEntry &e : entries)
        InsertText(p, e.text, e.current);
    PositionText(p);
    EnableRedisplay(p);
}

// The registry has changed: the panels it concerns follow (a hidden panel
// catches up when it is shown).
void Changed(int panels)
{
    for (int id = 0; id < PANEL_COUNT; ++id) {
        Panel &p = OGLDpanels[id];
        if (!p.pane || !XtIsManaged(p.pane))
            continue;
        if (panels & OGLD_INFO_LABEL)
            UpdateLabel(p, OGLDregistry.label);
        if (panels & OGLDpanelDesc[id].records)
            Refresh(id);
    }
}

// The file holds the label, an empty line, the panel's text and "\n".
void DoSave(Widget, XtPointer client, XtPointer callData)
{
    Panel &p = OGLDpanels[reinterpret_cast<intptr_t>(client)];
    char *label = XmTextGetString(p.label);
    char *text = XmTextGetString(p.text);
    std::string report = std::string(label ? label : "") + "\n\n" + (text ? text : "") + "\n";
    XtFree(label);
    XtFree(text);
    ogldWriteReport(callData, report);
}

void Save(Widget, XtPointer client, XtPointer)
{
    const PanelDesc &d = OGLDpanelDesc[reinterpret_cast<intptr_t>(client)];
    ogldFile(OGLD_FILE_PANEL_REPORT, ogldReportName(d.suffix).c_str(), DoSave, client);
}

void Init(int id)
{
    Panel &p = OGLDpanels[id];
    auto data = reinterpret_cast<XtPointer>(intptr_t{id});
    p.shell = XtVaCreatePopupShell("InfoPanelShell", xmDialogShellWidgetClass, OGLDwidget, XmNtitle,
                                   OGLDpanelDesc[id].title, XmNdeleteResponse, XmDO_NOTHING, nullptr);
    ogldSetIcon(p.shell);
    // The panels keep no shown word: the user data names none (-1), so
    // the common close leaves every toggle alone.
    p.pane = XtVaCreateWidget("InfoPanelPanedWindow", xmPanedWindowWidgetClass, p.shell, XmNuserData,
                              reinterpret_cast<XtPointer>(intptr_t{-1}), nullptr);
    Widget form = XtVaCreateManagedWidget("InfoPanelFormControl", xmFormWidgetClass, p.pane, nullptr);
    p.label = XtVaCreateManagedWidget("InfoPanelLabel", xmTextWidgetClass, form, XmNeditMode, XmMULTI_LINE_EDIT,
                                      XmNeditable, False, XmNcursorPositionVisible, False, XmNcolumns, 52, XmNrows,
                                      2, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                                      XmNrightAttachment, XmATTACH_FORM, nullptr);
    Arg args[6];
    int n = 0;
    XtSetArg(args[n], XmNeditMode, XmMULTI_LINE_EDIT); ++n;
    XtSetArg(args[n], XmNeditable, False); ++n;
    XtSetArg(args[n], XmNcursorPositionVisible, False); ++n;
    XtSetArg(args[n], XmNcolumns, 52); ++n;
    XtSetArg(args[n], XmNrows, 10); ++n;
    p.text = XmCreateScrolledText(form, const_cast<char *>("label"), args, n);
    XtVaSetValues(XtParent(p.text), XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, p.label, XmNleftAttachment,
                  XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
    XtManageChild(p.text);
    Widget action = XtVaCreateManagedWidget("InfoPanelForm", xmFormWidgetClass, p.pane, XmNfractionBase, 5, nullptr);
    p.save = ogldPositionButton(action, " Save ", 1, 2, Save, data);
    ogldPositionButton(action, " Close ", 3, 4, ogldClose, p.pane);
    ogldPanedFocus(p.pane, nullptr);
    XtAddEventHandler(p.shell, StructureNotifyMask, False, ogldMinSize, action);
    ogldOnWindowClose(p.shell, ogldClose, p.pane);
    UpdateLabel(p, OGLD_INFO_LABEL_NONE);
    ClearText(p);
    OGLDinfoChanged = Changed;
}

void Show(int id)
{
    Panel &p = OGLDpanels[id];
    UpdateLabel(p, OGLDregistry.label);
    if (!XtIsManaged(p.pane))
        XtManageChild(p.pane);
    Refresh(id);
    XtPopup(p.shell, XtGrabNone);
}

void Clean(int id)
{
    Panel &p = OGLDpanels[id];
    UpdateLabel(p, OGLD_INFO_LABEL_NONE);
    ClearText(p);
    p.position = 0;
}

}  // namespace

void ogldInfoPanelContextInit() { Init(PANEL_CONTEXT); }
void ogldInfoPanelContextShow() { Show(PANEL_CONTEXT); }
void ogldInfoPanelContextClean() { Clean(PANEL_CONTEXT); }
void ogldInfoPanelWindowInit() { Init(PANEL_WINDOW); }
void ogldInfoPanelWindowShow() { Show(PANEL_WINDOW); }
void ogldInfoPanelWindowClean() { Clean(PANEL_WINDOW); }
void ogldInfoPanelPixmapInit() { Init(PANEL_PIXMAP); }
void ogldInfoPanelPixmapShow() { Show(PANEL_PIXMAP); }
void ogldInfoPanelPixmapClean() { Clean(PANEL_PIXMAP); }
