// The call-count window: how often the application called each call, in
// total and since the trip counters were last zeroed.  The text comes from
// front/count_view.cc; this file builds the widgets and forwards.
#include <Xm/CascadeB.h>
#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/List.h>
#include <Xm/PanedW.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ogld_count_view.h"
#include "ogld_ui.h"

namespace {

Widget wCountShell, wCountWindow, wCountLabel, wCountList, wSearchButton, wSearchText;
Widget wShowItems[2], wViewItems[3], wSortItems[2], wUpdateItems[OGLD_COUNT_UPDATE_TOTAL];

OgldCountView OGLDcountView;
XtIntervalId OGLDcountTimeout = 0;
bool OGLDsetMinSize = false;
// The text as last shown, which Save writes.
std::string OGLDcountHeaderShown;
std::vector<std::string> OGLDcountRowsShown;

constexpr const char *OGLDshowLabels[] = {"All calls", "Non-zero count calls"};
constexpr const char *OGLDviewLabels[] = {"Total", "Trip", "Total & Trip"};
constexpr const char *OGLDsortLabels[] = {"Alphabetical", "Numerical"};
constexpr const char *OGLDupdateLabels[] = {"None",           "Every 1 second",  "Every 2 second",
                                            "Every 5 second", "Every 10 second", "Every 20 second"};

void Update();

// Set one radio entry of a menu and clear the others.
void Select(Widget *items, int count, int index)
{
    for (int i = 0; i < count; ++i)
        XmToggleButtonSetState(items[i], i == index ? True : False, False);
}

// A radio pulldown under the window's menu bar; each entry calls back with
// its index when it becomes set.
void RadioMenu(Widget menubar, const char *name, const char *label, const char *const *labels, int count,
               XtCallbackProc callback, Widget *items, int initial)
{
    char paneName[64];
    std::snprintf(paneName, sizeof paneName, "%s", name);
    Arg args[1];
    XtSetArg(args[0], XmNradioBehavior, True);
    Widget pane = XmCreatePulldownMenu(menubar, paneName, args, 1);
    for (int i = 0; i < count; ++i) {
        char itemName[32];
        std::snprintf(itemName, sizeof itemName, "button_%d", i);
        XmString text = XmStringCreateLocalized(const_cast<char *>(labels[i]));
        items[i] = XtVaCreateManagedWidget(itemName, xmToggleButtonWidgetClass, pane, XmNlabelString, text,
                                           XmNindicatorType, XmONE_OF_MANY, XmNvisibleWhenOff, True, XmNset,
                                           i == initial ? XmSET : XmUNSET, nullptr);
        XmStringFree(text);
        XtAddCallback(items[i], XmNvalueChangedCallback, callback, reinterpret_cast<XtPointer>(intptr_t{i}));
    }
    XmString text = XmStringCreateLocalized(const_cast<char *>(label));
    XtVaCreateManagedWidget(label, xmCascadeButtonWidgetClass, menubar, XmNlabelString, text, XmNsubMenuId, pane,
                            nullptr);
    XmStringFree(text);
}

// The index of an entry that became set, or -1 when it was cleared.
int SetIndex(XtPointer client, XtPointer call)
{
    auto *cbs = static_cast<XmToggleButtonCallbackStruct *>(call);
    return cbs->set ? static_cast<int>(reinterpret_cast<intptr_t>(client)) : -1;
}

void Pause(XtPointer, XtIntervalId *)
{
    OGLDcountTimeout = 0;
    Update();
    OGLDcontext->countPending = 0;
}

void AddTimeout()
{
    if (OGLDcountTimeout)
        XtRemoveTimeOut(OGLDcountTimeout);
    OGLDcountTimeout =
        XtAppAddTimeOut(OGLDapp, OGLDcountUpdateValues[OGLDcountView.updateFrequency], Pause, nullptr);
}

void ShowMenu(Widget, XtPointer client, XtPointer call)
{
    if (int i = SetIndex(client, call); i >= 0) {
        OGLDcountView.showMode = i + 1;
        Update();
    }
}

void ViewMenu(Widget, XtPointer client, XtPointer call)
{
    if (int i = SetIndex(client, call); i >= 0) {
        OGLDcountView.viewMode = i + 1;
        Update();
    }
}

void SortMenu(Widget, XtPointer client, XtPointer call)
{
    if (int i = SetIndex(client, call); i >= 0) {
        OGLDcountView.sortMode = i + 1;
        Update();
    }
}

void UpdateMenu(Widget, XtPointer client, XtPointer call)
{
    if (int i = SetIndex(client, call); i >= 0) {
        OGLDcountView.updateFrequency = i;
        AddTimeout();
    }
}

void UpdateNow(Widget, XtPointer, XtPointer) { Update(); }

void ZeroTrip(Widget, XtPointer, XtPointer)
{
    ogldCountZeroTrip(OGLDcontext);
    Update();
    OGLDcontext->countPending = 0;
}

void DoSave(Widget, XtPointer, XtPointer callData)
{
    std::string name = ogldFileChosen(callData, false);
    FILE *file = ogldFileOpen(name.c_str(), 1);
    if (!file)
        return;
    std::fprintf(file, "%s\n", OGLDcountHeaderShown.c_str());
    for (const std::string &row : OGLDcountRowsShown)
        std::fprintf(file, "%s\n", row.c_str());
    if (!ogldFileClose(file, name.c_str()))
        ogldWarning("Cannot open %s for writing.", name.c_str());
    ogldFileDone();
}

void Save(Widget, XtPointer, XtPointer)
{
    char name[sizeof OGLDcontext->appName + 8];
    std::snprintf(name, sizeof name, "%.*s.count", static_cast<int>(sizeof OGLDcontext->appName),
                  OGLDcontext->appName);
    ogldFile(name, DoSave, nullptr);
}

void SearchChanged(Widget, XtPointer, XtPointer) { ogldTextButton(wSearchText, wSearchButton); }
void Search(Widget, XtPointer, XtPointer) { ogldListSearch(wSearchText, wCountList); }

void Update()
{
    ogldMainSetCountLabel();
    if (OGLDcontext->toggles[OGLD_TOG_COUNT_WINDOW] == 0 && OGLDsetMinSize)
        return;
    OGLDsetMinSize = true;
    int top = 1;
    XtVaGetValues(wCountList, XmNtopItemPosition, &top, nullptr);
    OGLDcountHeaderShown = ogldCountHeader(OGLDcountView, OGLDcontext);
    OGLDcountRowsShown = ogldCountRows(&OGLDcountView, OGLDcontext);
    XmTextSetString(wCountLabel, OGLDcountHeaderShown.data());
    std::vector<XmString> items;
    items.reserve(OGLDcountRowsShown.size());
    for (std::string &row : OGLDcountRowsShown)
        items.push_back(XmStringCreateLocalized(row.data()));
    XmListDeleteAllItems(wCountList);
    XmListAddItems(wCountList, items.data(), static_cast<int>(items.size()), 0);
    for (XmString s : items)
        XmStringFree(s);
    int count = static_cast<int>(items.size());
    if (count > 0)
        XmListSetPos(wCountList, top < 1 ? 1 : (top > count ? count : top));
}

Widget ActionButton(Widget form, const char *label, int left, XtCallbackProc cb)
{
    XmString text = XmStringCreateLocalized(const_cast<char *>(label));
    Widget b = XtVaCreateManagedWidget(label, xmPushButtonWidgetClass, form, XmNlabelString, text, XmNtopAttachment,
                                       XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment,
                                       XmATTACH_POSITION, XmNleftPosition, left, XmNrightAttachment,
                                       XmATTACH_POSITION, XmNrightPosition, left + 8, nullptr);
    XmStringFree(text);
    if (cb)
        XtAddCallback(b, XmNactivateCallback, cb, nullptr);
    return b;
}

}  // namespace

void ogldCountInit()
{
    ogldCountViewInit(&OGLDcountView, OGLDcontext);
    wCountShell = XtVaCreatePopupShell("CountShell", xmDialogShellWidgetClass, OGLDwidget, XmNtitle, "Count Panel",
                                       XmNdeleteResponse, XmDO_NOTHING, nullptr);
    ogldSetIcon(wCountShell);
    wCountWindow = XtVaCreateWidget("CountWindow", xmPanedWindowWidgetClass, wCountShell, XmNuserData,
                                    reinterpret_cast<XtPointer>(intptr_t{OGLD_TOG_COUNT_WINDOW}), nullptr);
    Widget menubar = XmCreateMenuBar(wCountWindow, const_cast<char *>("CountMenubar"), nullptr, 0);
    RadioMenu(menubar, "CountShowMenu", "Show", OGLDshowLabels, 2, ShowMenu, wShowItems, 0);
    RadioMenu(menubar, "CountViewMenu", "View", OGLDviewLabels, 3, ViewMenu, wViewItems, 2);
    RadioMenu(menubar, "CountSortMenu", "Sort", OGLDsortLabels, 2, SortMenu, wSortItems, 0);
    RadioMenu(menubar, "CountUpdateMenu", "Update", OGLDupdateLabels, OGLD_COUNT_UPDATE_TOTAL, UpdateMenu,
              wUpdateItems, 1);
    XtManageChild(menubar);

    Widget control = XtVaCreateManagedWidget("CountFormControl", xmFormWidgetClass, wCountWindow, XmNmarginWidth, 4,
                                             XmNmarginHeight, 4, nullptr);
    Widget frame = XtVaCreateManagedWidget("frame", xmFrameWidgetClass, control, XmNtopAttachment, XmATTACH_FORM,
                                           XmNleftAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
                                           nullptr);
    XmString searchText = XmStringCreateLocalized(const_cast<char *>(" Search "));
    wSearchButton = XtVaCreateManagedWidget("search", xmPushButtonWidgetClass, frame, XmNlabelString, searchText,
                                            nullptr);
    XmStringFree(searchText);
    wSearchText = XtVaCreateManagedWidget("text", xmTextFieldWidgetClass, control, XmNcolumns, 30, XmNtopAttachment,
                                          XmATTACH_FORM, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, frame,
                                          XmNleftOffset, 6, XmNrightAttachment, XmATTACH_FORM, nullptr);
    XtSetSensitive(wSearchButton, False);
    XtAddCallback(wSearchText, XmNvalueChangedCallback, SearchChanged, nullptr);
    XtAddCallback(wSearchText, XmNactivateCallback, Search, nullptr);
    XtAddCallback(wSearchButton, XmNactivateCallback, Search, nullptr);

    wCountLabel = XtVaCreateManagedWidget("CountLabel", xmTextWidgetClass, wCountWindow, XmNeditMode,
                                          XmMULTI_LINE_EDIT, XmNeditable, False, XmNcursorPositionVisible, False,
                                          XmNrows, 3, XmNcolumns, OGLDcountView.maxNameLength + 26, XmNshadowThickness,
                                          0, XmNtraversalOn, False, nullptr);
    Arg args[3];
    int n = 0;
    XtSetArg(args[n], XmNvisibleItemCount, 20); ++n;
    XtSetArg(args[n], XmNscrollBarDisplayPolicy, XmSTATIC); ++n;
    XtSetArg(args[n], XmNlistSizePolicy, XmCONSTANT); ++n;
    wCountList = XmCreateScrolledList(wCountWindow, const_cast<char *>("Countlist"), args, n);
    // The columns line up only in a fixed-width font.
    if (XmFontListEntry entry = XmFontListEntryLoad(XtDisplay(wCountList), const_cast<char *>("fixed"),
                                                    XmFONT_IS_FONT, const_cast<char *>(XmFONTLIST_DEFAULT_TAG))) {
        XmFontList fonts = XmFontListAppendEntry(nullptr, entry);
        XmFontListEntryFree(&entry);
        XtVaSetValues(wCountList, XmNfontList, fonts, nullptr);
        XtVaSetValues(wCountLabel, XmNfontList, fonts, nullptr);
        XmFontListFree(fonts);
    }
    XtManageChild(wCountList);

    Widget action = XtVaCreateManagedWidget("CountFormAction", xmFormWidgetClass, wCountWindow, XmNfractionBase, 37,
                                            nullptr);
    ActionButton(action, " Zero Trip ", 1, ZeroTrip);
    ActionButton(action, " Update ", 10, UpdateNow);
    ActionButton(action, " Save ", 19, Save);
    Widget close = ActionButton(action, " Close ", 28, nullptr);
    XtAddCallback(close, XmNactivateCallback, ogldClose, wCountWindow);
    XtAddEventHandler(wCountShell, StructureNotifyMask, False, ogldMinSize, action);
    ogldOnWindowClose(wCountShell, ogldClose, wCountWindow);
}

void ogldCountShow()
{
    if (OGLDcontext->toggles[OGLD_TOG_COUNT_WINDOW] != 1) {
        XtManageChild(wCountWindow);
        OGLDcontext->toggles[OGLD_TOG_COUNT_WINDOW] = 1;
        Update();
    } else {
        XtPopup(wCountShell, XtGrabNone);
    }
}

// Message 4: refresh after the chosen delay.  The library does not wait;
// countPending, cleared when the refresh is done, lets it ask again.
void ogldCountUpdate()
{
    AddTimeout();
}

void ogldCountClean()
{
    ogldCountReset(OGLDcontext);
    Update();
    OGLDcontext->countPending = 0;
}

void ogldCountSave(OgldConfig *cfg)
{
    cfg->countShow = OGLDcountView.showMode;
    cfg->countView = OGLDcountView.viewMode;
    cfg->countSort = OGLDcountView.sortMode;
    cfg->countUpdate = OGLDcountView.updateFrequency;
}

// The configuration's words are known ones and its update index in range
// (a reader keeps the setting otherwise).
void ogldCountRecall(const OgldConfig &cfg)
{
    OGLDcountView.showMode = cfg.countShow;
    OGLDcountView.viewMode = cfg.countView;
    OGLDcountView.sortMode = cfg.countSort;
    OGLDcountView.updateFrequency = cfg.countUpdate;
    Select(wShowItems, 2, OGLDcountView.showMode - 1);
    Select(wViewItems, 3, OGLDcountView.viewMode - 1);
    Select(wSortItems, 2, OGLDcountView.sortMode - 1);
    Select(wUpdateItems, OGLD_COUNT_UPDATE_TOTAL, OGLDcountView.updateFrequency);
    Update();
}
