// The rows of the state window, without any window: which state items are
// shown in each view and how an item's values are written.  The Motif state
// window and vorkel_batch both build their lists from these.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "ogld_context.h"
#include "ogld_report.h"

// The views of the state window.
enum OgldStateShow : int {
    OGLD_SHOW_ALWAYS = 1,        // every selected item
    OGLD_SHOW_NON_DEFAULT = 2,   // selected items that differ from their defaults
    OGLD_SHOW_DIFF = 3,          // selected items that changed with the last call
};

// The names of the values that enumerant-valued items take, sorted by value
// for a binary search; 87 records and the terminator.
extern const OgldEnum stateEnumList[];
extern const int OGLDstateEnumCount;

// Whether the item is shown in the view: selected and, for the two
// filtered views, some value differs by more than 0.01.
bool ogldStateShown(const OgldStateRecord &r, int showMode);

// The item's row: "%s - " with its display name, then each current value
// as a number ("%6.4f "), a boolean ("GL_TRUE ") or an enumerant name.  A
// value outside stateEnumList is named from the GL enumerant table, or
// written in hexadecimal when no name has it.  Bounded by size; returns the
// length written.
size_t ogldStateRow(const OgldStateRecord &r, char *out, size_t size);
// The text of one value of the item, by its display flags.
void ogldStateValueText(const OgldStateRecord &r, float value, char *out, size_t size);
// The row of the item with other values than its current ones (the state
// reference shows the defaults); values holds valueCount floats.
size_t ogldStateRowOf(const OgldStateRecord &r, const float *values, char *out, size_t size);

// The rows of the view, in table order.
std::vector<std::string> ogldStateRows(const OgldContext *c, int showMode);
// The report file ("APP.state"): every row of the view and "\n", no heading.
std::string ogldStateReport(const OgldContext *c, int showMode);
// For a new application: current and previous values back to the defaults.
void ogldStateResetValues(OgldContext *c);

// The state reference: one row per item with its default values.
std::vector<std::string> ogldRefStateRows(const OgldContext *c);
// The enumerant reference: every GL enumerant, then every GLX one, as
// "GL_LINES - 0x0001, 0001".
std::vector<std::string> ogldRefEnumRows();
