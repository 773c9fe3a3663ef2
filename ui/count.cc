// The call-count window: how often the application called each call, in
// total and since the trip counters were last zeroed.  The text comes from
// front/count_view.cc; this file builds the widgets and forwards.
#include <Xm/CascadeB.h>
#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/List.h>
#include <Xm/PanedW.h>
#include <Xm/RowColumn.h>
#include <Xm/Text.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ogld_count_view.h"
#include "ogld_menu.h"
#include "ogld_ui.h"

namespace {

// The widgets of the count window.
Widget wCountShell, wCountWindow, wCountLabel, wCountList;
// Search field state; its list is attached in ogldCountInit.
OgldSearch OGLDcountSearch;
// Radio items kept so that ogldCountRecall can reselect them.
Widget wShowItems[2], wViewItems[3], wSortItems[2], wUpdateItems[OGLD_COUNT_UPDATE_TOTAL];

// showMode, viewMode and sortMode are 1-based menu positions; updateFrequency is a 0-based index
// into OGLDcountUpdateValues.
OgldCountView OGLDcountView;
// Id of the pending refresh timer; 0 when none is pending.
XtIntervalId OGLDcountTimeout = 0;
// False until the first Update, which lets that first call fill the list even while the window is
// hidden.
bool OGLDsetMinSize = false;
// The text as last shown, which Save writes.
std::string OGLDcountHeaderShown;
// Rows as last shown, which Save also writes.
std::vector<std::string> OGLDcountRowsShown;

constexpr const char *OGLDshowLabels[] = {"All calls", "Non-zero count calls"};
constexpr const char *OGLDviewLabels[] = {"Total", "Trip", "Total & Trip"};
constexpr const char *OGLDsortLabels[] = {"Alphabetical", "Numerical"};
constexpr const char *OGLDupdateLabels[] = {"None",           "Every 1 second",  "Every 2 second",
                                            "Every 5 second", "Every 10 second", "Every 20 second"};

// Declared ahead because the timer and menu callbacks call it.
void Update();

// Timer callback. The id is zeroed first because Xt has already dropped a timer that fired, so
// AddTimeout must not remove it. countPending is cleared only after the refresh.
void Pause(XtPointer, XtIntervalId *)
{
    OGLDcountTimeout = 0;
    Update();
    OGLDcontext->countPending = 0;
}

// Each call replaces any pending timer, so the delay restarts from the latest request.
void AddTimeout()
{
    if (OGLDcountTimeout)
        XtRemoveTimeOut(OGLDcountTimeout);
    OGLDcountTimeout =
        XtAppAddTimeOut(OGLDapp, OGLDcountUpdateValues[OGLDcountView.updateFrequency], Pause, nullptr);
}

// Only a non-negative index is acted on. The index is made 1-based: for example, "Non-zero count
// calls" at index 1 gives showMode 2.
void ShowMenu(Widget, XtPointer client, XtPointer call)
{
    if (int i = ogldRadioIndex(client, call); i >= 0) {
        OGLDcountView.showMode = i + 1;
        Update();
    }
}

void ViewMenu(Widget, XtPointer client, XtPointer call)
{
    if (int i = ogldRadioIndex(client, call); i >= 0) {
        OGLDcountView.viewMode = i + 1;
        Update();
    }
}

void SortMenu(Widget, XtPointer client, XtPointer call)
{
    if (int i = ogldRadioIndex(client, call); i >= 0) {
        OGLDcountView.sortMode = i + 1;
        Update();
    }
}

// The index is stored as it is; this only reschedules the timer and does not refresh now.
void UpdateMenu(Widget, XtPointer client, XtPointer call)
{
    if (int i = ogldRadioIndex(client, call); i >= 0) {
        OGLDcountView.updateFrequency = i;
        AddTimeout();
    }
}

// Unlike Pause and ZeroTrip, this leaves countPending as it is.
void UpdateNow(Widget, XtPointer, XtPointer) { Update(); }

void ZeroTrip(Widget, XtPointer, XtPointer)
{
    ogldCountZeroTrip(OGLDcontext);
    Update();
    OGLDcontext->countPending = 0;
}

// Writes the header and rows as last shown rather than recomputed, so the file matches the window
// even if the counts have moved since.
void DoSave(Widget, XtPointer, XtPointer callData)
{
    std::string report = OGLDcountHeaderShown + "\n";
    for (const std::string &row : OGLDcountRowsShown)
        report += row + "\n";
    ogldWriteReport(callData, report);
}

void Save(Widget, XtPointer, XtPointer)
{
    ogldFile(OGLD_FILE_COUNT_REPORT, ogldReportName("count").c_str(), DoSave, nullptr);
}

// The main window's count label is refreshed on every call. The list is refreshed only when the
// window is shown, or on the very first call.
void Update()
{
    ogldMainSetCountLabel();
    if (OGLDcontext->toggles[OGLD_TOG_COUNT_WINDOW] == 0 && OGLDsetMinSize)
        return;
    OGLDsetMinSize = true;
    int top = 1;
    // The top item is kept and restored after refilling. For example, top 15 with 10 rows clamps
    // to 10, and top 0 clamps to 1.
    XtVaGetValues(wCountList, XmNtopItemPosition, &top, nullptr);
    OGLDcountHeaderShown = ogldCountHeader(OGLDcountView, OGLDcontext);
    OGLDcountRowsShown = ogldCountRows(&OGLDcountView, OGLDcontext);
    XmTextSetString(wCountLabel, OGLDcountHeaderShown.data());
    std::vector<XmString> items;
    items.reserve(OGLDcountRowsShown.size());
    for (std::string &row : OGLDcountRowsShown)
        items.push_back(XmStringCreateLocalized(row.data()));
    // The list copies the items it adds, so the compound strings are freed right after.
    XmListDeleteAllItems(wCountList);
    XmListAddItems(wCountList, items.data(), static_cast<int>(items.size()), 0);
    for (XmString s : items)
        XmStringFree(s);
    int count = static_cast<int>(items.size());
    // An empty list gets no position.
    if (count > 0)
        XmListSetPos(wCountList, top < 1 ? 1 : (top > count ? count : top));
}

// Each button spans 8 of the form's 37 fraction units: 1–9, 10–18, 19–27 and 28–36, with one-unit
// gaps.
Widget ActionButton(Widget form, const char *label, int left, XtCallbackProc cb)
{
    return ogldPositionButton(form, label, left, left + 8, cb, nullptr);
}

}  // namespace

void ogldCountInit()
{
    // The view is initialised first because its maxNameLength sets the label's width below.
    ogldCountViewInit(&OGLDcountView, OGLDcontext);
    wCountShell = XtVaCreatePopupShell("CountShell", xmDialogShellWidgetClass, OGLDwidget, XmNtitle, "Count Panel",
                                       XmNdeleteResponse, XmDO_NOTHING, nullptr);
    ogldSetIcon(wCountShell);
    // The user data names the count window's toggle, so ogldClose clears it and Update then stops
    // refreshing the hidden list.
    wCountWindow = XtVaCreateWidget("CountWindow", xmPanedWindowWidgetClass, wCountShell, XmNuserData,
                                    reinterpret_cast<XtPointer>(intptr_t{OGLD_TOG_COUNT_WINDOW}), nullptr);
    Widget menubar = XmCreateMenuBar(wCountWindow, const_cast<char *>("CountMenubar"), nullptr, 0);
    ogldMakeRadioMenu(menubar, "CountShowMenu", "Show", OGLDshowLabels, 2, ShowMenu, wShowItems, 0);
    ogldMakeRadioMenu(menubar, "CountViewMenu", "View", OGLDviewLabels, 3, ViewMenu, wViewItems, 2);
    ogldMakeRadioMenu(menubar, "CountSortMenu", "Sort", OGLDsortLabels, 2, SortMenu, wSortItems, 0);
    ogldMakeRadioMenu(menubar, "CountUpdateMenu", "Update", OGLDupdateLabels, OGLD_COUNT_UPDATE_TOTAL, UpdateMenu,
              wUpdateItems, 1);
    XtManageChild(menubar);

    ogldMakeSearch(wCountWindow, 30, &OGLDcountSearch);

    // Three rows high and wide enough for the longest name plus 26 columns.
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
    ogldFixedFont(wCountList);
    ogldFixedFont(wCountLabel);
    XtManageChild(wCountList);
    OGLDcountSearch.list = wCountList;

    Widget action = XtVaCreateManagedWidget("CountFormAction", xmFormWidgetClass, wCountWindow, XmNfractionBase, 37,
                                            nullptr);
    ActionButton(action, " Zero Trip ", 1, ZeroTrip);
    ActionButton(action, " Update ", 10, UpdateNow);
    ActionButton(action, " Save ", 19, Save);
    // Created without a callback because ActionButton passes no client data; ogldClose needs the
    // paned window as its client data.
    Widget close = ActionButton(action, " Close ", 28, nullptr);
    XtAddCallback(close, XmNactivateCallback, ogldClose, wCountWindow);
    ogldPanedFocus(wCountWindow, &OGLDcountSearch);
    XtAddEventHandler(wCountShell, StructureNotifyMask, False, ogldMinSize, action);
    ogldOnWindowClose(wCountShell, ogldClose, wCountWindow);
}

void ogldCountShow()
{
    // On the first showing, the toggle is set and an Update follows, since updates were skipped
    // while the window was hidden. If the window is already shown, it is only raised.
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

// Resets the counts, refreshes, and lets the library ask for the next refresh.
void ogldCountClean()
{
    ogldCountReset(OGLDcontext);
    Update();
    OGLDcontext->countPending = 0;
}

// Copies the four menu settings into the configuration.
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
    // Turns the 1-based modes back into item indices; the update index is already 0-based.
    ogldSelectRadio(wShowItems, 2, OGLDcountView.showMode - 1);
    ogldSelectRadio(wViewItems, 3, OGLDcountView.viewMode - 1);
    ogldSelectRadio(wSortItems, 2, OGLDcountView.sortMode - 1);
    ogldSelectRadio(wUpdateItems, OGLD_COUNT_UPDATE_TOTAL, OGLDcountView.updateFrequency);
    Update();
}
