// Menus built from tables: one record per item, separators included.
#pragma once

#include <X11/Intrinsic.h>

struct OgldMenuItem {
    const char *label;            // null: a separator (not counted in the indexes)
    char mnemonic;                // 0: none
    const char *accelerator;      // translation syntax, "Ctrl<Key>Q", or null
    const char *acceleratorText;  // as shown, "Ctrl+Q"
    int data = -1;                // the callback's client data; -1: the item's index
};

// A pulldown menu under a cascade button of the menu bar.  Each item calls
// callback with its data, or else its index (separators not counted), as
// client data; the item
// widgets are stored in items (one per counted item) when it is not null.
Widget ogldMakeMenu(Widget menubar, const char *name, const char *label, char mnemonic,
                    const OgldMenuItem *table, int count, XtCallbackProc callback, Widget *items);

// A radio pulldown under a cascade button of the menu bar: entries
// "button_0".. with the labels, initial one set; callback gets the entry's
// index as client data (and the toggle's call data).  Returns the cascade.
Widget ogldMakeRadioMenu(Widget menubar, const char *paneName, const char *label, const char *const *labels,
                         int count, XtCallbackProc callback, Widget *items, int initial);
// Set one entry of a radio menu and clear the others (no callbacks).
void ogldSelectRadio(Widget *items, int count, int index);
// The index of a radio entry that became set, or -1 when it was cleared.
int ogldRadioIndex(XtPointer client, XtPointer call);
