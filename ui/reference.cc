// The two reference windows: every enumerant the debugger knows with its
// value, and every state item with its default.  Both are read-only lists
// with a search; their rows come from front/state_view.cc.
#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/List.h>
#include <Xm/PanedW.h>
#include <Xm/Xm.h>

#include <cstdint>

#include "ogld_state_view.h"
#include "ogld_ui.h"

namespace {

struct RefWindow {
    Widget shell = nullptr, window = nullptr, list = nullptr;
    OgldSearch search;
    int toggle = 0;
};
RefWindow OGLDrefEnum, OGLDrefState;

void Build(RefWindow *w, const char *title, int toggle, int width)
{
    w->toggle = toggle;
    w->shell = XtVaCreatePopupShell("shell", xmDialogShellWidgetClass, OGLDwidget, XmNtitle, title,
                                    XmNdeleteResponse, XmDO_NOTHING, nullptr);
    ogldSetIcon(w->shell);
    w->window = XtVaCreateWidget("window", xmPanedWindowWidgetClass, w->shell, XmNuserData,
                                 reinterpret_cast<XtPointer>(intptr_t{toggle}), nullptr);
    ogldMakeSearch(w->window, 40, &w->search);
    Arg args[3];
    int n = 0;
    XtSetArg(args[n], XmNvisibleItemCount, 16); ++n;
    XtSetArg(args[n], XmNscrollBarDisplayPolicy, XmSTATIC); ++n;
    XtSetArg(args[n], XmNlistSizePolicy, XmCONSTANT); ++n;
    w->list = XmCreateScrolledList(w->window, const_cast<char *>("list"), args, n);
    XtVaSetValues(w->list, XmNwidth, width, nullptr);
    ogldFixedFont(w->list);
    XtManageChild(w->list);
    w->search.list = w->list;
    Widget action = XtVaCreateManagedWidget("form", xmFormWidgetClass, w->window, XmNfractionBase, 5, nullptr);
    ogldPositionButton(action, " Close ", 2, 3, ogldClose, w->window);
    ogldPanedFocus(w->window, &w->search);
    XtAddEventHandler(w->shell, StructureNotifyMask, False, ogldMinSize, action);
    ogldOnWindowClose(w->shell, ogldClose, w->window);
}

// A window shown already is raised; it never grabs the pointer, so the
// debugger stays usable while a reference is open.
void Show(RefWindow *w)
{
    if (OGLDcontext->toggles[w->toggle] != 1) {
        XtManageChild(w->window);
        OGLDcontext->toggles[w->toggle] = 1;
    } else {
        XtPopup(w->shell, XtGrabNone);
    }
}

}  // namespace

void ogldRefEnumInit()
{
    Build(&OGLDrefEnum, "Enumerate Reference Panel", OGLD_TOG_ENUM_REF, 420);
    ogldSetListRows(OGLDrefEnum.list, ogldRefEnumRows());
}

void ogldRefEnumShow() { Show(&OGLDrefEnum); }

void ogldRefStateInit()
{
    Build(&OGLDrefState, "Default State Reference Panel", OGLD_TOG_STATE_REF, 640);
}

void ogldRefStateShow() { Show(&OGLDrefState); }

void ogldRefStateUpdate()
{
    if (OGLDrefState.list)
        ogldSetListRows(OGLDrefState.list, ogldRefStateRows(OGLDcontext));
}
