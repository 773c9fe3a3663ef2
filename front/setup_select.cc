// Fast Path and the setup dialogs' selections, kept apart from any window.
#include <cstdio>
#include <cstring>

#include "ogld_config.h"

// One selection per setup kind, indexed by kind; each holds the working array the dialog edits and
// OGLD_SETUP_SETS remembered copies of it.
OgldSetupSelection OGLDsetup[OGLD_SETUP_TOTAL];
// Fast Path state shared by the functions below: whether it is on, and the three settings it saved
// when it was switched on.
OgldFastPath OGLDfastPath;

// ---------------------------------------------------------------------------
// Fast Path.

// Save Display Lists, Analyze Application and Query GL State are set when
// their inverse words are 0.
void ogldFastPathCurrent(const OgldContext *c, int states[OGLD_FAST_COUNT])
{
    // Each state is the inverse of its toggle, so a toggle of 1 gives a state of 0; for example,
    // NO_OUTPUT = 1 means Save Display Lists is off.
    states[OGLD_FAST_SAVE_DL] = c->toggles[OGLD_TOG_NO_OUTPUT] ? 0 : 1;
    states[OGLD_FAST_ANALYZE] = c->toggles[OGLD_TOG_NO_PERFORM] ? 0 : 1;
    states[OGLD_FAST_QUERY] = c->toggles[OGLD_TOG_NO_STATE] ? 0 : 1;
}

// On: remember the states and clear them; off: give the remembered ones back.
void ogldFastPathSwitch(OgldFastPath *f, bool on, int states[OGLD_FAST_COUNT])
{
    if (on) {
        // The states are saved only on the first switch to on; a second "on" would otherwise
        // overwrite the saved values with the zeros written by the first.
        if (!f->on) {
            for (int i = 0; i < OGLD_FAST_COUNT; ++i)
                f->saved[i] = states[i];
        }
        for (int i = 0; i < OGLD_FAST_COUNT; ++i)
            states[i] = 0;
        f->on = 1;
    } else {
        // Switching off while already off leaves the caller's states as they were passed in.
        if (f->on) {
            for (int i = 0; i < OGLD_FAST_COUNT; ++i)
                states[i] = f->saved[i];
        }
        f->on = 0;
    }
}

// Gives the inverse words as they would stand without Fast Path: while it is on, the saved states
// are inverted (a saved 1 gives a word of 0); otherwise the live toggles are read.
void ogldFastPathSavedWords(const OgldFastPath *f, const OgldContext *c, int words[OGLD_FAST_COUNT])
{
    if (f->on) {
        for (int i = 0; i < OGLD_FAST_COUNT; ++i)
            words[i] = f->saved[i] ? 0 : 1;
        return;
    }
    words[OGLD_FAST_SAVE_DL] = c->toggles[OGLD_TOG_NO_OUTPUT];
    words[OGLD_FAST_ANALYZE] = c->toggles[OGLD_TOG_NO_PERFORM];
    words[OGLD_FAST_QUERY] = c->toggles[OGLD_TOG_NO_STATE];
}

// Runs a round trip from toggles to states, through the switch, and back to inverted toggles.
// Turning Fast Path on therefore sets all three toggles to 1, and turning it off restores them
// from the saved states.
void ogldFastPathSet(OgldFastPath *f, OgldContext *c, bool on)
{
    int states[OGLD_FAST_COUNT];
    ogldFastPathCurrent(c, states);
    ogldFastPathSwitch(f, on, states);
    c->toggles[OGLD_TOG_NO_OUTPUT] = states[OGLD_FAST_SAVE_DL] ? 0 : 1;
    c->toggles[OGLD_TOG_NO_PERFORM] = states[OGLD_FAST_ANALYZE] ? 0 : 1;
    c->toggles[OGLD_TOG_NO_STATE] = states[OGLD_FAST_QUERY] ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Items and their flags.

namespace {

// A range check shared by the flag getter, the flag setter, the item name lookup and label
// parsing; the item bound depends on the kind through ogldSetupItems.
bool Valid(int kind, int item)
{
    return kind >= 0 && kind < OGLD_SETUP_TOTAL && item >= 0 && item < ogldSetupItems(kind);
}

}  // namespace

int ogldSetupItems(int kind)
{
    // The state kind counts state records; every other kind (break, skip, trace) indexes the call
    // records.
    return kind == OGLD_SETUP_STATE ? OGLD_STATE_COUNT : OGLD_CALL_COUNT;
}

int ogldSetupFlag(const OgldContext *c, int kind, int item)
{
    // An out-of-range kind or item reads as 0, the same as an unset flag.
    if (!Valid(kind, item))
        return 0;
    switch (kind) {
    case OGLD_SETUP_BREAK:
        return c->calls[item].breakOn;
    case OGLD_SETUP_SKIP:
        return c->calls[item].skipOn;
    case OGLD_SETUP_STATE:
        return c->states[item].querySelected;
    default:
        return c->calls[item].traceCall;
    }
}

void ogldSetupSetFlag(OgldContext *c, int kind, int item, int value)
{
    if (!Valid(kind, item))
        return;
    // Values are normalised to 0 or 1, so the working arrays and the sets copied from them hold
    // only 0 or 1.
    value = value ? 1 : 0;
    switch (kind) {
    case OGLD_SETUP_BREAK:
        c->calls[item].breakOn = value;
        break;
    case OGLD_SETUP_SKIP:
        c->calls[item].skipOn = value;
        break;
    case OGLD_SETUP_STATE:
        c->states[item].querySelected = value;
        break;
    default:
        c->calls[item].traceCall = value;
        break;
    }
}

std::string_view ogldSetupItemName(const OgldContext *c, int kind, int item)
{
    if (!Valid(kind, item))
        return {};
    if (kind == OGLD_SETUP_STATE) {
        const char *name = c->states[item].displayName;
        // strnlen is bounded by the field size, so a name that fills its field without a
        // terminator still gives a bounded view.
        return {name, strnlen(name, sizeof c->states[item].displayName)};
    }
    const char *name = c->calls[item].name;
    return {name, strnlen(name, sizeof c->calls[item].name)};
}

std::string ogldSetupLabel(const OgldContext *c, int kind, int item)
{
    // Labels are numbered from 1: item 0 named "X" becomes "1 X".
    return std::to_string(item + 1) + " " + std::string(ogldSetupItemName(c, kind, item));
}

// The inverse of the label: reads the leading digits and stops at the first non-digit, so "12 X"
// gives item 11. Accumulation stops once the number passes OGLD_SETUP_MAX_ITEMS, which keeps it
// from overflowing. A label with no digits, or a number of 0, returns -1.
int ogldSetupLabelItem(int kind, std::string_view label)
{
    int number = 0;
    size_t i = 0;
    for (; i < label.size() && label[i] >= '0' && label[i] <= '9' && number <= OGLD_SETUP_MAX_ITEMS; ++i)
        number = number * 10 + (label[i] - '0');
    if (i == 0 || number < 1 || !Valid(kind, number - 1))
        return -1;
    return number - 1;
}

// ---------------------------------------------------------------------------
// The working selection and the sets.

void ogldSetupLoad(OgldSetupSelection *s, const OgldContext *c, int kind)
{
    for (int i = 0; i < ogldSetupItems(kind); ++i)
        s->working[i] = static_cast<unsigned char>(ogldSetupFlag(c, kind, i));
}

void ogldSetupStore(const OgldSetupSelection *s, OgldContext *c, int kind)
{
    for (int i = 0; i < ogldSetupItems(kind); ++i)
        ogldSetupSetFlag(c, kind, i, s->working[i]);
}

void ogldSetupRemember(OgldSetupSelection *s, int kind, int set)
{
    if (set < 0 || set >= OGLD_SETUP_SETS)
        return;
    // Copies only the kind's item count; bytes past it in the set keep their old values. A set
    // number out of range is ignored.
    std::memcpy(s->sets[set], s->working, static_cast<size_t>(ogldSetupItems(kind)));
}

void ogldSetupRecallSet(OgldSetupSelection *s, int kind, int set)
{
    if (set < 0 || set >= OGLD_SETUP_SETS)
        return;
    std::memcpy(s->working, s->sets[set], static_cast<size_t>(ogldSetupItems(kind)));
}

void ogldSetupSelectEvery(OgldSetupSelection *s, int kind, int value)
{
    std::memset(s->working, value ? 1 : 0, static_cast<size_t>(ogldSetupItems(kind)));
}

// The group is a bit index into each state's groups mask; group 2 tests bit value 4. Items are
// only added, never cleared, and working is indexed by state number, so this applies to the state
// selection.
void ogldSetupAddGroup(OgldSetupSelection *s, const OgldContext *c, int group)
{
    if (group < 0 || group >= OGLD_SETUP_GROUPS)
        return;
    for (int i = 0; i < OGLD_STATE_COUNT; ++i) {
        if (c->states[i].groups & (1 << group))
            s->working[i] = 1;
    }
}
