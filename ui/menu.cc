// Menus built from tables.
#include "ogld_menu.h"

#include <Xm/CascadeB.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Separator.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cstdint>
#include <cstdio>

// Build the pulldown and its cascade button; returns the cascade button.
Widget ogldMakeMenu(Widget menubar, const char *name, const char *label, char mnemonic,
                    const OgldMenuItem *table, int count, XtCallbackProc callback, Widget *items)
{
    // The pane is named after the cascade with "Pane" appended; snprintf cuts a name of 60 or more
    // characters to fit the 64-byte buffer.
    char paneName[64];
    std::snprintf(paneName, sizeof paneName, "%sPane", name);
    Widget pane = XmCreatePulldownMenu(menubar, paneName, nullptr, 0);
    // Only labelled items are counted, so a table {Open, separator, Quit} gives Quit index 1,
    // widget name "button_1" and items[1].
    intptr_t index = 0;
    for (int i = 0; i < count; ++i) {
        const OgldMenuItem &item = table[i];
        // A null label makes a separator, which takes no index, name or callback.
        if (!item.label) {
            XtManageChild(XmCreateSeparator(pane, const_cast<char *>("separator"), nullptr, 0));
            continue;
        }
        XmString text = XmStringCreateLocalized(const_cast<char *>(item.label));
        // The accelerator text may stay null even when an accelerator is set; it is then passed as
        // a null XmNacceleratorText.
        XmString accelText = item.acceleratorText ? XmStringCreateLocalized(const_cast<char *>(item.acceleratorText))
                                                  : nullptr;
        char itemName[32];
        std::snprintf(itemName, sizeof itemName, "button_%d", static_cast<int>(index));
        Widget b = XtVaCreateManagedWidget(itemName, xmPushButtonWidgetClass, pane, XmNlabelString, text, nullptr);
        if (item.mnemonic)
            XtVaSetValues(b, XmNmnemonic, static_cast<KeySym>(item.mnemonic), nullptr);
        if (item.accelerator)
            XtVaSetValues(b, XmNaccelerator, item.accelerator, XmNacceleratorText, accelText, nullptr);
        // A data of -1 (the default) falls back to the counted index; data 7 is passed as 7.
        intptr_t data = item.data >= 0 ? intptr_t{item.data} : index;
        XtAddCallback(b, XmNactivateCallback, callback, reinterpret_cast<XtPointer>(data));
        // Motif copies an XmString resource when it is set, so the strings can be freed once the
        // button holds them.
        XmStringFree(text);
        if (accelText)
            XmStringFree(accelText);
        // When given, items needs one slot per labelled item, not per table row.
        if (items)
            items[index] = b;
        ++index;
    }
    XmString text = XmStringCreateLocalized(const_cast<char *>(label));
    // XmNsubMenuId ties the pane to the cascade so that the button pops it down.
    Widget cascade = XtVaCreateManagedWidget(name, xmCascadeButtonWidgetClass, menubar, XmNlabelString, text,
                                             XmNsubMenuId, pane, nullptr);
    if (mnemonic)
        XtVaSetValues(cascade, XmNmnemonic, static_cast<KeySym>(mnemonic), nullptr);
    XmStringFree(text);
    return cascade;
}

Widget ogldMakeRadioMenu(Widget menubar, const char *paneName, const char *label, const char *const *labels,
                         int count, XtCallbackProc callback, Widget *items, int initial)
{
    Arg args[1];
    // With radio behaviour the pane clears the other toggles when one is set.
    XtSetArg(args[0], XmNradioBehavior, True);
    Widget pane = XmCreatePulldownMenu(menubar, const_cast<char *>(paneName), args, 1);
    for (int i = 0; i < count; ++i) {
        char itemName[32];
        std::snprintf(itemName, sizeof itemName, "button_%d", i);
        XmString text = XmStringCreateLocalized(const_cast<char *>(labels[i]));
        // Only the entry equal to initial starts set; an initial outside 0..count-1 leaves all
        // unset. items must hold count widgets.
        items[i] = XtVaCreateManagedWidget(itemName, xmToggleButtonWidgetClass, pane, XmNlabelString, text,
                                           XmNindicatorType, XmONE_OF_MANY, XmNvisibleWhenOff, True, XmNset,
                                           i == initial ? XmSET : XmUNSET, nullptr);
        XmStringFree(text);
        XtAddCallback(items[i], XmNvalueChangedCallback, callback, reinterpret_cast<XtPointer>(intptr_t{i}));
    }
    XmString text = XmStringCreateLocalized(const_cast<char *>(label));
    // Unlike ogldMakeMenu, the cascade widget is named by its label.
    Widget cascade = XtVaCreateManagedWidget(label, xmCascadeButtonWidgetClass, menubar, XmNlabelString, text,
                                             XmNsubMenuId, pane, nullptr);
    XmStringFree(text);
    return cascade;
}

void ogldSelectRadio(Widget *items, int count, int index)
{
    // The last argument False sends no valueChanged callbacks; an index outside the range clears
    // every entry.
    for (int i = 0; i < count; ++i)
        XmToggleButtonSetState(items[i], i == index ? True : False, False);
}

int ogldRadioIndex(XtPointer client, XtPointer call)
{
    auto *cbs = static_cast<XmToggleButtonCallbackStruct *>(call);
    // Clearing an entry also calls back with set false, so callers can ignore the -1.
    return cbs->set ? static_cast<int>(reinterpret_cast<intptr_t>(client)) : -1;
}
