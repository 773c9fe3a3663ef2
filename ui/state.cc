// The state window: the GL state items chosen in the state setup, with
// their values after the last call, in one of three views.  The rows come
// from front/state_view.cc; this file builds the widgets and forwards.
#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/List.h>
#include <Xm/PanedW.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ogld_menu.h"
#include "ogld_state_view.h"
#include "ogld_config.h"
#include "ogld_ui.h"

namespace {

Widget wStateShell, wStateWindow, wStateList, wStateSetup, wStateSave;
Widget wStateShowItems[3];
OgldSearch OGLDstateSearch;
Pixel OGLDstateNormal = 0, OGLDstateDimmed = 0;
// The rows as shown: a running application redraws at every call, and a
// list that did not change is left alone.
std::vector<std::string> OGLDstateRowsShown;
bool OGLDstateFilled = false;

constexpr const char *OGLDstateShowLabels[] = {"Selected", "Selected and Non-default", "Selected and Delta-changed"};

void ShowMenu(Widget, XtPointer client, XtPointer call)
{
    if (int i = ogldRadioIndex(client, call); i >= 0) {
        OGLDstateShowMode = i + 1;
        ogldStateUpdate();
    }
}

// The state setup dialog, once it exists; until then the button is greyed.
void Setup(Widget, XtPointer, XtPointer) { ogldWindowShow(OGLD_WIN_SETUP_STATE); }

void DoSave(Widget, XtPointer, XtPointer callData)
{
    ogldWriteReport(callData, ogldStateReport(OGLDcontext, OGLDstateShowMode));
}

void Save(Widget, XtPointer, XtPointer)
{
    ogldFile(OGLD_FILE_STATE_REPORT, ogldReportName("state").c_str(), DoSave, nullptr);
}

}  // namespace

void ogldStateInit()
{
    wStateShell = XtVaCreatePopupShell("shell", xmDialogShellWidgetClass, OGLDwidget, XmNtitle,
                                       "Koru Vorkel State Panel", XmNdeleteResponse, XmDO_NOTHING, nullptr);
    ogldSetIcon(wStateShell);
    wStateWindow = XtVaCreateWidget("window", xmPanedWindowWidgetClass, wStateShell, XmNuserData,
                                    reinterpret_cast<XtPointer>(intptr_t{OGLD_TOG_STATE_WINDOW}), nullptr);
    Widget menubar = XmCreateMenuBar(wStateWindow, const_cast<char *>("menubar"), nullptr, 0);
    ogldMakeRadioMenu(menubar, "menu", "Show", OGLDstateShowLabels, 3, ShowMenu, wStateShowItems, 0);
    XtManageChild(menubar);
    ogldMakeSearch(wStateWindow, 60, &OGLDstateSearch);

    Arg args[3];
    int n = 0;
    XtSetArg(args[n], XmNvisibleItemCount, 12); ++n;
    XtSetArg(args[n], XmNscrollBarDisplayPolicy, XmSTATIC); ++n;
    XtSetArg(args[n], XmNlistSizePolicy, XmCONSTANT); ++n;
    wStateList = XmCreateScrolledList(wStateWindow, const_cast<char *>("list"), args, n);
    // Wide enough for the rows of four values; longer ones scroll.
    XtVaSetValues(wStateList, XmNwidth, 640, nullptr);
    ogldFixedFont(wStateList);
    XtManageChild(wStateList);
    OGLDstateSearch.list = wStateList;
    XtVaGetValues(wStateList, XmNforeground, &OGLDstateNormal, nullptr);
    OGLDstateDimmed = ogldDimColor(wStateList, OGLDstateNormal);
    // Dimmed from the start while the state is not queried.
    ogldStatePause(OGLDcontext->toggles[OGLD_TOG_NO_STATE]);

    Widget action = XtVaCreateManagedWidget("form", xmFormWidgetClass, wStateWindow, XmNfractionBase, 7, nullptr);
    wStateSetup = ogldPositionButton(action, " Setup ", 1, 2, Setup, nullptr);
    wStateSave = ogldPositionButton(action, " Save ", 3, 4, Save, nullptr);
    ogldPositionButton(action, " Close ", 5, 6, ogldClose, wStateWindow);
    XtSetSensitive(wStateSetup, ogldWindowExists(OGLD_WIN_SETUP_STATE) ? True : False);
    XtSetSensitive(wStateSave, False);
    ogldPanedFocus(wStateWindow, &OGLDstateSearch);
    XtAddEventHandler(wStateShell, StructureNotifyMask, False, ogldMinSize, action);
    ogldOnWindowClose(wStateShell, ogldClose, wStateWindow);
}

void ogldStateShow()
{
    if (OGLDcontext->toggles[OGLD_TOG_STATE_WINDOW] != 1) {
        XtManageChild(wStateWindow);
        OGLDcontext->toggles[OGLD_TOG_STATE_WINDOW] = 1;
        ogldStateUpdate();
    } else {
        XtPopup(wStateShell, XtGrabNone);
    }
}

void ogldStateUpdate()
{
    if (!wStateList)
        return;
    std::vector<std::string> rows = ogldStateRows(OGLDcontext, OGLDstateShowMode);
    if (OGLDstateFilled && rows == OGLDstateRowsShown)
        return;
    OGLDstateFilled = true;
    OGLDstateRowsShown = std::move(rows);
    ogldSetListRows(wStateList, OGLDstateRowsShown);
    ogldListButton(wStateList, wStateSave);
}

void ogldStatePause(int paused)
{
    if (wStateList)
        XtVaSetValues(wStateList, XmNforeground, paused == 1 ? OGLDstateDimmed : OGLDstateNormal, nullptr);
}

void ogldStateClean()
{
    ogldStateResetValues(OGLDcontext);
    ogldStateUpdate();
    ogldRefStateUpdate();
}

// The view is kept in OGLDstateShowMode, which the configuration writes and
// reads; a recalled one is shown here.
void ogldStateSave(OgldConfig *cfg)
{
    cfg->stateShow = OGLDstateShowMode;
}

void ogldStateRecall(const OgldConfig &cfg)
{
    if (cfg.stateShow >= 1 && cfg.stateShow <= 3)
        OGLDstateShowMode = cfg.stateShow;
    ogldSelectRadio(wStateShowItems, 3, OGLDstateShowMode - 1);
    ogldStateUpdate();
}
