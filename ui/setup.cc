// The four setup dialogs (break, skip, state, trace): one family, one
// implementation, four descriptors.  Each shows its items in two lists,
// "Not selected" and "Selected", edits a working selection and writes it
// into the block's per-item flags on OK.  The selections themselves live in
// the front-end core (OGLDsetup), so that the configuration reads and
// writes them without any window.
#include <Xm/CascadeB.h>
#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/PanedW.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Separator.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ogld_config.h"
#include "ogld_menu.h"
#include "ogld_setup_hints.h"
#include "ogld_ui.h"

namespace {

// What differs between the four dialogs.
struct OgldSetupDialog {
    // The index of this dialog in OGLDsetup, OGLDsetupWidgets and OGLDsetupDialogs; each of those
    // arrays is looked up by it.
    int kind;            // OgldSetupKind
    // Index into OGLDcontext->toggles: Show sets it to 1 and Done sets it to 0; Build also hangs
    // it on the paned window as XmNuserData.
    int toggle;          // its shown word in toggles
    const char *title;
    bool groups;         // the state dialog's Groups menu
    bool trace;          // the trace dialog's File, Format and Hints menus
};

// Done, Show and Build read OGLDsetupDialogs[kind], so these rows must stay in the order of their
// kind values.
constexpr OgldSetupDialog OGLDsetupDialogs[OGLD_SETUP_TOTAL] = {
    {OGLD_SETUP_BREAK, OGLD_TOG_SETUP_BREAK, "Break Selection Panel", false, false},
    {OGLD_SETUP_SKIP, OGLD_TOG_SETUP_SKIP, "Skip Selection Panel", false, false},
    {OGLD_SETUP_STATE, OGLD_TOG_SETUP_STATE, "State Selection Panel", true, false},
    {OGLD_SETUP_TRACE, OGLD_TOG_SETUP_TRACE, "Trace Selection Panel", false, true},
};

// One set per dialog, filled by Build; a null shell marks a dialog not yet built, which Recall,
// the trace lock and ogldSetupShell check before touching any widget.
struct OgldSetupWidgets {
    Widget shell, window, left, right, move, all, none;
    Widget format, hints;                 // trace dialog: the two cascades locked while tracing
    // Each pair is one radio pane's two toggles, index 0 being the first item; only the trace
    // dialog fills them.
    Widget formatItems[2], colormapItems[2], contextItems[2];
    // labels[i] belongs to item i; MakeList and UpdateLists hand these same strings to both lists
    // rather than making new ones.
    std::vector<XmString> labels;         // one per item, made once
};
OgldSetupWidgets OGLDsetupWidgets[OGLD_SETUP_TOTAL];

// The null entry is a separator and takes no menu index, so MakeSetMenu numbers Remember Set 1 to
// 3 as 0 to 2 and Recall Set 1 to 3 as 3 to 5.
constexpr OgldMenuItem OGLDsetTable[] = {
    {"Remember Set 1", 0, nullptr, nullptr}, {"Remember Set 2", 0, nullptr, nullptr},
    {"Remember Set 3", 0, nullptr, nullptr}, {nullptr, 0, nullptr, nullptr},
    {"Recall Set 1", 0, nullptr, nullptr},   {"Recall Set 2", 0, nullptr, nullptr},
    {"Recall Set 3", 0, nullptr, nullptr},
};
// The group index that GroupMenu passes to ogldSetupAddGroup is the position of its label in this
// array.
constexpr const char *OGLDgroupLabels[OGLD_SETUP_GROUPS] = {
    "Enables", "Coloring",       "Current",          "Evaluators", "Framebuffer", "Hints",     "Lighting",
    "Miscellaneous", "Pixel",    "Pixels",           "Rasterization", "System Dependent", "Texturing",
    "Transformation"};

// Menu client data: the dialog's kind and the item's index.
constexpr int OGLD_MENU_STRIDE = 100;
// Packs kind and index into one integer, e.g. kind 3 and item 4 give 304, from which MenuKind
// recovers 3 and MenuIndex 4; this round-trips only while the index stays below the stride.
XtPointer MenuData(int kind, int index)
{
    return reinterpret_cast<XtPointer>(intptr_t{kind * OGLD_MENU_STRIDE + index});
}
int MenuKind(XtPointer client) { return static_cast<int>(reinterpret_cast<intptr_t>(client) / OGLD_MENU_STRIDE); }
int MenuIndex(XtPointer client) { return static_cast<int>(reinterpret_cast<intptr_t>(client) % OGLD_MENU_STRIDE); }
// For callbacks registered with the bare kind (buttons and lists), not with MenuData.
int Kind(XtPointer client) { return static_cast<int>(reinterpret_cast<intptr_t>(client)); }

void SetLabel(Widget w, const char *text)
{
    XmString s = XmStringCreateLocalized(const_cast<char *>(text));
    XtVaSetValues(w, XmNlabelString, s, nullptr);
    XmStringFree(s);
}

// Reads an int resource such as XmNitemCount; n stays 0 if nothing is written into it.
int ItemCount(Widget list, const char *resource)
{
    int n = 0;
    XtVaGetValues(list, resource, &n, nullptr);
    return n;
}

// The move button acts in the one direction where items are selected.
void UpdateSensitivity(int kind)
{
    OgldSetupWidgets &w = OGLDsetupWidgets[kind];
    // Starts from the inactive label; a selection on the right is checked last and so would win,
    // though List1 and List3 keep at most one side selected.
    SetLabel(w.move, " Select ");
    XtSetSensitive(w.move, False);
    bool left = ItemCount(w.left, XmNitemCount) > 0;
    XtSetSensitive(w.all, left);
    // Select All is offered whenever anything is unselected, but the move button only when some of
    // it is highlighted.
    if (left && ItemCount(w.left, XmNselectedItemCount) > 0) {
        SetLabel(w.move, " Select > ");
        XtSetSensitive(w.move, True);
    }
    bool right = ItemCount(w.right, XmNitemCount) > 0;
    XtSetSensitive(w.none, right);
    if (right && ItemCount(w.right, XmNselectedItemCount) > 0) {
        SetLabel(w.move, " < De-Select ");
        XtSetSensitive(w.move, True);
    }
}

// Left the unselected items, right the selected ones, in item order.
void UpdateLists(int kind)
{
    OgldSetupWidgets &w = OGLDsetupWidgets[kind];
    const OgldSetupSelection &s = OGLDsetup[kind];
    std::vector<XmString> left, right;
    for (int i = 0; i < ogldSetupItems(kind); ++i)
        (s.working[i] ? right : left).push_back(w.labels[i]);
    XmListDeleteAllItems(w.left);
    XmListDeleteAllItems(w.right);
    // Position 0 appends, so the item order built above is kept.
    XmListAddItems(w.left, left.data(), static_cast<int>(left.size()), 0);
    XmListAddItems(w.right, right.data(), static_cast<int>(right.size()), 0);
    // A rebuilt list starts with nothing highlighted, so the UpdateSensitivity that follows leaves
    // the move button inactive.
    XmListDeselectAllItems(w.left);
    XmListDeselectAllItems(w.right);
}

// Lists, then buttons.
void Refresh(int kind)
{
    // Sensitivity reads the item counts, so the lists must be rebuilt first.
    UpdateLists(kind);
    UpdateSensitivity(kind);
}

// The items selected in a list get value as working selection.
void Move(int kind, Widget list, int value)
{
    XmStringTable items = nullptr;
    int count = 0;
    XtVaGetValues(list, XmNselectedItems, &items, XmNselectedItemCount, &count, nullptr);
    for (int i = 0; i < count; ++i) {
        // Items are found again by their visible text through ogldSetupLabelItem; a label it does
        // not know (-1) is skipped.
        char *text = static_cast<char *>(
            XmStringUnparse(items[i], nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
        int item = text ? ogldSetupLabelItem(kind, text) : -1;
        XtFree(text);
        // Only the working copy changes; the block's flags wait for OK.
        if (item >= 0)
            OGLDsetup[kind].working[item] = static_cast<unsigned char>(value);
    }
}

void Select(Widget, XtPointer client, XtPointer)
{
    int kind = Kind(client);
    // Both directions are applied, but with only one side selected at a time just one call moves
    // anything. A double-click in either list also lands here.
    Move(kind, OGLDsetupWidgets[kind].left, 1);
    Move(kind, OGLDsetupWidgets[kind].right, 0);
    Refresh(kind);
}

void SelectAll(Widget, XtPointer client, XtPointer)
{
    ogldSetupSelectEvery(&OGLDsetup[Kind(client)], Kind(client), 1);
    Refresh(Kind(client));
}

void SelectNone(Widget, XtPointer client, XtPointer)
{
    ogldSetupSelectEvery(&OGLDsetup[Kind(client)], Kind(client), 0);
    Refresh(Kind(client));
}

// A selection in one list clears the other's.
void List1(Widget, XtPointer client, XtPointer)
{
    // Clearing the other side keeps the move button acting in a single direction.
    XmListDeselectAllItems(OGLDsetupWidgets[Kind(client)].right);
    UpdateSensitivity(Kind(client));
}

void List3(Widget, XtPointer client, XtPointer)
{
    XmListDeselectAllItems(OGLDsetupWidgets[Kind(client)].left);
    UpdateSensitivity(Kind(client));
}

// OK: the working selection becomes the block's flags.
void Done(Widget, XtPointer client, XtPointer)
{
    int kind = Kind(client);
    // The dialog is hidden and its toggle cleared before the store, so a later Show reloads the
    // working selection from the flags written here.
    XtUnmanageChild(OGLDsetupWidgets[kind].window);
    OGLDcontext->toggles[OGLDsetupDialogs[kind].toggle] = 0;
    ogldSetupStore(&OGLDsetup[kind], OGLDcontext, kind);
    // The state window shows the selected values: redraw it at once.
    if (kind == OGLD_SETUP_STATE)
        ogldStateUpdate();
}

void SetMenu(Widget, XtPointer client, XtPointer)
{
    int kind = MenuKind(client), index = MenuIndex(client);
    // Indexes below OGLD_SETUP_SETS come from Remember items and leave the lists alone; the rest
    // recall set index - OGLD_SETUP_SETS and then redraw.
    if (index < OGLD_SETUP_SETS) {
        ogldSetupRemember(&OGLDsetup[kind], kind, index);
        return;
    }
    ogldSetupRecallSet(&OGLDsetup[kind], kind, index - OGLD_SETUP_SETS);
    Refresh(kind);
}

void GroupMenu(Widget, XtPointer client, XtPointer)
{
    int kind = MenuKind(client);
    // Applies group MenuIndex to the working selection through ogldSetupAddGroup and redraws; the
    // block's flags change only on OK.
    ogldSetupAddGroup(&OGLDsetup[kind], OGLDcontext, MenuIndex(client));
    Refresh(kind);
}

void FileMenu(Widget, XtPointer, XtPointer)
{
    OgldContext *c = OGLDcontext;
    // A running trace must be ended before its file name changes; declining the question leaves
    // both the trace and the name as they are.
    if (c->traceOn == 1) {
        if (!ogldQuestion("Terminate the current trace in file %s?", c->traceFile))
            return;
        ogldMainTraceReset();
    }
    // ogldFileNameTrace is the callback that stores the chosen name.
    ogldFile(OGLD_FILE_TRACE, c->traceFile, ogldFileNameTrace, nullptr);
}

void SetRadio(Widget items[2], int chosen)
{
    // Passing False as the notify argument keeps this from firing FormatMenu and the other radio
    // callbacks.
    for (int i = 0; i < 2; ++i)
        XmToggleButtonSetState(items[i], i == chosen ? True : False, False);
}

void FormatMenu(Widget, XtPointer client, XtPointer callData)
{
    // A radio change fires for the toggle turned off as well as the one turned on; only the one
    // turned on acts.
    if (!static_cast<XmToggleButtonCallbackStruct *>(callData)->set)
        return;
    // Item 0 (numbered) is stored as 2 and item 1 as 1; ShowTraceChoices maps 1 back to item 1.
    OGLDcontext->traceFormat = MenuIndex(client) == 0 ? 2 : 1;
}

void PsColorVisualMenu(Widget, XtPointer client, XtPointer callData)
{
    if (!static_cast<XmToggleButtonCallbackStruct *>(callData)->set)
        return;
    // Changes only the colormap argument and passes -1 in the context slot; SelectiveTraceMenu
    // does the reverse.
    ogldSetupTraceSetHints(MenuIndex(client) == 0 ? OGLD_COLORMAP_FIRST_MAKECURRENT : OGLD_COLORMAP_EVERY_MAKECURRENT,
                           -1);
}

void SelectiveTraceMenu(Widget, XtPointer client, XtPointer callData)
{
    if (!static_cast<XmToggleButtonCallbackStruct *>(callData)->set)
        return;
    ogldSetupTraceSetHints(-1, MenuIndex(client));
}

// The trace dialog's radio items as the block and the hints hold them.
void ShowTraceChoices()
{
    OgldSetupWidgets &w = OGLDsetupWidgets[OGLD_SETUP_TRACE];
    // Called after a recall so the radio items agree with the values now held in the block and the
    // hints.
    SetRadio(w.formatItems, OGLDcontext->traceFormat == 1 ? 1 : 0);
    SetRadio(w.colormapItems, ogldSetupTracePseudocolorVisualHint() == OGLD_COLORMAP_EVERY_MAKECURRENT ? 1 : 0);
    SetRadio(w.contextItems, ogldSetupTraceSelectiveTraceHint() ? 1 : 0);
}

// A pulldown of two radio items, under a menu bar or inside another pulldown.
Widget RadioPane(Widget parent, const char *name, const char *label, const char *const items[2],
                 XtCallbackProc callback, int kind, Widget out[2])
{
    char paneName[64];
    // The pane name derives from the cascade name, e.g. Format gives FormatPane.
    std::snprintf(paneName, sizeof paneName, "%sPane", name);
    Widget pane = XmCreatePulldownMenu(parent, paneName, nullptr, 0);
    // With radio behaviour and one item always set, choosing one toggle clears the other.
    XtVaSetValues(pane, XmNradioBehavior, True, XmNradioAlwaysOne, True, nullptr);
    for (int i = 0; i < 2; ++i) {
        XmString text = XmStringCreateLocalized(const_cast<char *>(items[i]));
        char itemName[32];
        std::snprintf(itemName, sizeof itemName, "button_%d", i);
        // Item 0 starts set; ShowTraceChoices replaces this with the stored value when a
        // configuration is recalled.
        out[i] = XtVaCreateManagedWidget(itemName, xmToggleButtonWidgetClass, pane, XmNlabelString, text,
                                         XmNindicatorType, XmONE_OF_MANY, XmNset, i == 0 ? True : False, nullptr);
        XmStringFree(text);
        // The client data carries the item index for MenuIndex.
        XtAddCallback(out[i], XmNvalueChangedCallback, callback, MenuData(kind, i));
    }
    XmString text = XmStringCreateLocalized(const_cast<char *>(label));
    Widget cascade = XtVaCreateManagedWidget(name, xmCascadeButtonWidgetClass, parent, XmNlabelString, text,
                                             XmNsubMenuId, pane, nullptr);
    XmStringFree(text);
    return cascade;
}

void BuildTraceMenus(Widget menubar, int kind)
{
    OgldSetupWidgets &w = OGLDsetupWidgets[kind];
    constexpr OgldMenuItem fileTable[] = {{"Set Trace File Name", 0, nullptr, nullptr}};
    ogldMakeMenu(menubar, "File", "File", 'F', fileTable, 1, FileMenu, nullptr);
    constexpr const char *formats[2] = {"Numbered Buffer Compile", "Un-numbered Buffer Compile"};
    // Kept so ogldSetupTraceWindowLockPanel can dim the Format menu while tracing.
    w.format = RadioPane(menubar, "Format", "Format", formats, FormatMenu, kind, w.formatItems);

    // The Hints pulldown holds two nested radio panes, so locking the Hints cascade locks both at
    // once.
    Widget pane = XmCreatePulldownMenu(menubar, const_cast<char *>("HintsPane"), nullptr, 0);
    constexpr const char *colormaps[2] = {"Store Current Colormap at First glXMakeCurrent",
                                          "Store Current Colormap at Every glXMakeCurrent"};
    constexpr const char *contexts[2] = {"All Contexts", "User Selected"};
    RadioPane(pane, "PseudoColor", "PseudoColor Visuals ...", colormaps, PsColorVisualMenu, kind, w.colormapItems);
    RadioPane(pane, "Contexts", "Contexts to Trace ...", contexts, SelectiveTraceMenu, kind, w.contextItems);
    XmString text = XmStringCreateLocalized(const_cast<char *>("Hints"));
    w.hints = XtVaCreateManagedWidget("Hints", xmCascadeButtonWidgetClass, menubar, XmNlabelString, text,
                                      XmNsubMenuId, pane, nullptr);
    XmStringFree(text);
}

void MakeSetMenu(Widget menubar, int kind)
{
    OgldMenuItem items[7];
    // index counts only labelled entries, so the separator is skipped in the numbering.
    for (int i = 0, index = 0; i < 7; ++i) {
        items[i] = OGLDsetTable[i];
        if (items[i].label)
            items[i].data = kind * OGLD_MENU_STRIDE + index++;
    }
    ogldMakeMenu(menubar, "Sets", "Sets", 'S', items, 7, SetMenu, nullptr);
}

void MakeGroupMenu(Widget menubar, int kind)
{
    OgldMenuItem items[OGLD_SETUP_GROUPS];
    for (int i = 0; i < OGLD_SETUP_GROUPS; ++i)
        items[i] = {OGLDgroupLabels[i], 0, nullptr, nullptr, kind * OGLD_MENU_STRIDE + i};
    ogldMakeMenu(menubar, "Groups", "Groups", 'G', items, OGLD_SETUP_GROUPS, GroupMenu, nullptr);
}

Widget Button(Widget parent, const char *label, XtCallbackProc callback, int kind)
{
    XmString text = XmStringCreateLocalized(const_cast<char *>(label));
    Widget b = XtVaCreateManagedWidget(label, xmPushButtonWidgetClass, parent, XmNlabelString, text, nullptr);
    XmStringFree(text);
    // The bare kind is passed, so these callbacks decode it with Kind, not MenuKind.
    XtAddCallback(b, XmNactivateCallback, callback, reinterpret_cast<XtPointer>(intptr_t{kind}));
    return b;
}

Widget MakeList(Widget form, int kind, const char *title, int left, int right, XtCallbackProc selected)
{
    XmString text = XmStringCreateLocalized(const_cast<char *>(title));
    Widget label = XtVaCreateManagedWidget("label", xmLabelWidgetClass, form, XmNlabelString, text,
                                           XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_POSITION,
                                           XmNleftPosition, left, nullptr);
    XmStringFree(text);
    OgldSetupWidgets &w = OGLDsetupWidgets[kind];
    Arg args[10];
    int n = 0;
    XtSetArg(args[n], XmNvisibleItemCount, 12); ++n;
    XtSetArg(args[n], XmNselectionPolicy, XmEXTENDED_SELECT); ++n;
    XtSetArg(args[n], XmNscrollBarDisplayPolicy, XmSTATIC); ++n;
    XtSetArg(args[n], XmNlistSizePolicy, XmCONSTANT); ++n;
    // Made with every label, so that it is as wide as the longest.
    XtSetArg(args[n], XmNitems, w.labels.data()); ++n;
    XtSetArg(args[n], XmNitemCount, static_cast<int>(w.labels.size())); ++n;
    Widget list = XmCreateScrolledList(form, const_cast<char *>("list"), args, n);
    // The form attachments go on the scrolled window, the list's parent, because that is the
    // form's child.
    XtVaSetValues(XtParent(list), XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, label, XmNleftAttachment,
                  XmATTACH_POSITION, XmNleftPosition, left, XmNrightAttachment, XmATTACH_POSITION,
                  XmNrightPosition, right, XmNbottomAttachment, XmATTACH_FORM, nullptr);
    // In extended mode each selection change reaches List1 or List3, which clear the opposite
    // list.
    XtAddCallback(list, XmNextendedSelectionCallback, selected, reinterpret_cast<XtPointer>(intptr_t{kind}));
    // A double-click moves the selection at once, just as the move button does.
    XtAddCallback(list, XmNdefaultActionCallback, Select, reinterpret_cast<XtPointer>(intptr_t{kind}));
    XtManageChild(list);
    return list;
}

void Build(int kind)
{
    const OgldSetupDialog &d = OGLDsetupDialogs[kind];
    OgldSetupWidgets &w = OGLDsetupWidgets[kind];
    // Labels are made once, in item order, so that labels[i] is item i for UpdateLists.
    for (int i = 0; i < ogldSetupItems(kind); ++i) {
        std::string label = ogldSetupLabel(OGLDcontext, kind, i);
        w.labels.push_back(XmStringCreateLocalized(label.data()));
    }
    // XmDO_NOTHING leaves the window-manager close to the handler set by ogldOnWindowClose.
    w.shell = XtVaCreatePopupShell("shell", xmDialogShellWidgetClass, OGLDwidget, XmNtitle, d.title,
                                   XmNdeleteResponse, XmDO_NOTHING, nullptr);
    ogldSetIcon(w.shell);
    // Created unmanaged; Show manages it, which pops the dialog shell up.
    w.window = XtVaCreateWidget("window", xmPanedWindowWidgetClass, w.shell, XmNuserData,
                                reinterpret_cast<XtPointer>(intptr_t{d.toggle}), nullptr);
    Widget menubar = XmCreateMenuBar(w.window, const_cast<char *>("menubar"), nullptr, 0);
    // The order on the bar is File, Format and Hints (trace only), then Sets, then Groups (state
    // only).
    if (d.trace)
        BuildTraceMenus(menubar, kind);
    MakeSetMenu(menubar, kind);
    if (d.groups)
        MakeGroupMenu(menubar, kind);
    XtManageChild(menubar);

    // fractionBase 5 splits the width into fifths: left list 0 to 2, button column 2 to 3, right
    // list 3 to 5.
    Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, w.window, XmNfractionBase, 5, XmNmarginWidth, 6,
                                          XmNmarginHeight, 6, XmNhorizontalSpacing, 6, nullptr);
    w.left = MakeList(form, kind, "Not selected", 0, 2, List1);
    Widget frame = XtVaCreateManagedWidget("frame", xmFrameWidgetClass, form, XmNtopAttachment, XmATTACH_POSITION,
                                           XmNtopPosition, 1, XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition,
                                           2, XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, 3, nullptr);
    Widget column = XtVaCreateManagedWidget("column", xmRowColumnWidgetClass, frame, XmNorientation, XmVERTICAL,
                                            XmNpacking, XmPACK_COLUMN, XmNentryAlignment, XmALIGNMENT_CENTER,
                                            XmNisAligned, True, nullptr);
    w.move = Button(column, " Select ", Select, kind);
    w.all = Button(column, " Select All > ", SelectAll, kind);
    w.none = Button(column, " < De-select All ", SelectNone, kind);
    w.right = MakeList(form, kind, "Selected", 3, 5, List3);

    Widget action = XtVaCreateManagedWidget("form", xmFormWidgetClass, w.window, XmNfractionBase, 5, nullptr);
    Widget ok = Button(action, " OK ", Done, kind);
    // Its widget name serves as its label, since no label string is set.
    Widget cancel = XtVaCreateManagedWidget(" Cancel ", xmPushButtonWidgetClass, action, nullptr);
    XtAddCallback(cancel, XmNactivateCallback, ogldClose, w.window);
    XtVaSetValues(ok, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment,
                  XmATTACH_POSITION, XmNleftPosition, 1, XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, 2,
                  nullptr);
    XtVaSetValues(cancel, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment,
                  XmATTACH_POSITION, XmNleftPosition, 3, XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, 4,
                  nullptr);
    XtAddEventHandler(w.shell, StructureNotifyMask, False, ogldMinSize, action);
    ogldOnWindowClose(w.shell, ogldClose, w.window);
}

// From hidden: the working selection from the flags; shown: raise it as it is.
void Show(int kind)
{
    OgldSetupWidgets &w = OGLDsetupWidgets[kind];
    int toggle = OGLDsetupDialogs[kind].toggle;
    // Reloading here replaces any working selection left from an earlier showing that ended
    // without OK.
    if (OGLDcontext->toggles[toggle] != 1) {
        XtManageChild(w.window);
        OGLDcontext->toggles[toggle] = 1;
        ogldSetupLoad(&OGLDsetup[kind], OGLDcontext, kind);
        Refresh(kind);
    } else {
        // XtGrabExclusive confines input to this dialog while it is up, unlike the reference
        // windows.
        XtPopup(w.shell, XtGrabExclusive);
    }
}

// A recalled configuration has written flags and selections already.
void Recall(int kind)
{
    // Before Build has made the lists there is nothing to redraw.
    if (OGLDsetupWidgets[kind].shell)
        Refresh(kind);
}

}  // namespace

void ogldSetupBreakInit() { Build(OGLD_SETUP_BREAK); }
void ogldSetupSkipInit() { Build(OGLD_SETUP_SKIP); }
void ogldSetupStateInit() { Build(OGLD_SETUP_STATE); }
void ogldSetupTraceInit() { Build(OGLD_SETUP_TRACE); }

void ogldSetupBreakShow() { Show(OGLD_SETUP_BREAK); }
void ogldSetupSkipShow() { Show(OGLD_SETUP_SKIP); }
void ogldSetupStateShow() { Show(OGLD_SETUP_STATE); }
void ogldSetupTraceShow() { Show(OGLD_SETUP_TRACE); }

void ogldSetupBreakRecall(const OgldConfig &) { Recall(OGLD_SETUP_BREAK); }
void ogldSetupSkipRecall(const OgldConfig &) { Recall(OGLD_SETUP_SKIP); }
void ogldSetupStateRecall(const OgldConfig &) { Recall(OGLD_SETUP_STATE); }
void ogldSetupTraceRecall(const OgldConfig &)
{
    Recall(OGLD_SETUP_TRACE);
    // Only the trace dialog has radio items to bring into line with the recalled values.
    if (OGLDsetupWidgets[OGLD_SETUP_TRACE].shell)
        ShowTraceChoices();
}

// The trace file is the chosen one; a name the block cannot hold is refused
// (the dialog stays open), never cut.
void ogldFileNameTrace(Widget, XtPointer, XtPointer callData)
{
    std::string name = ogldFileChosen(callData, true);
    OgldContext *c = OGLDcontext;
    if (!ogldFileNameFits(name, sizeof c->traceFile))
        return;
    // The size was checked just above, so the whole name is copied.
    std::snprintf(c->traceFile, sizeof c->traceFile, "%s", name.c_str());
    ogldFileDone();
}

void ogldSetupTraceWindowLockPanel(Boolean sensitive)
{
    OgldSetupWidgets &w = OGLDsetupWidgets[OGLD_SETUP_TRACE];
    // Before Build there are no cascades to lock.
    if (!w.shell)
        return;
    // Only Format and Hints are locked; File, which asks before ending a trace, and Sets stay
    // usable.
    XtSetSensitive(w.format, sensitive);
    XtSetSensitive(w.hints, sensitive);
}

Widget ogldSetupShell(int kind)
{
    // An out-of-range kind and a dialog not yet built both give nullptr.
    return kind >= 0 && kind < OGLD_SETUP_TOTAL ? OGLDsetupWidgets[kind].shell : nullptr;
}
