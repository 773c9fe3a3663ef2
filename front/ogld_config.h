// Every setting of the debugger without any window: Fast Path, the four
// setup dialogs' selections with their remembered sets, and the
// configuration file that saves them all.  vorkel_ui and vorkel_batch both
// read and write the file through these.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "ogld_context.h"

// ---------------------------------------------------------------------------
// Fast Path: the three option toggles it switches off and restores.

enum OgldFastToggle : int { OGLD_FAST_SAVE_DL, OGLD_FAST_ANALYZE, OGLD_FAST_QUERY, OGLD_FAST_COUNT };

struct OgldFastPath {
    int on;
    int saved[OGLD_FAST_COUNT];   // the toggles' states (1 set) when Fast Path went on
};

// The front end's Fast Path.
extern OgldFastPath OGLDfastPath;

// The toggle states as the inverse words of the block hold them.
void ogldFastPathCurrent(const OgldContext *c, int states[OGLD_FAST_COUNT]);
// Switch Fast Path; states[] are the toggles' states now and receive the
// states they are to take (all off when switched on, the saved ones when off).
void ogldFastPathSwitch(OgldFastPath *f, bool on, int states[OGLD_FAST_COUNT]);
// The inverse words the configuration saves: while Fast Path is on, those
// from before it went on.
void ogldFastPathSavedWords(const OgldFastPath *f, const OgldContext *c, int words[OGLD_FAST_COUNT]);
// Switch Fast Path and write the three inverse words of the block.
void ogldFastPathSet(OgldFastPath *f, OgldContext *c, bool on);

// ---------------------------------------------------------------------------
// The setup dialogs' selections.  Each dialog has a flag per item in the
// block (the one the library reads), a working selection edited in the
// dialog and written to the flags by OK, and three remembered sets.

enum OgldSetupKind : int {
    OGLD_SETUP_BREAK,
    OGLD_SETUP_SKIP,
    OGLD_SETUP_STATE,
    OGLD_SETUP_TRACE,
    OGLD_SETUP_TOTAL
};
constexpr int OGLD_SETUP_SETS = 3;
constexpr int OGLD_SETUP_MAX_ITEMS = OGLD_STATE_COUNT > OGLD_CALL_COUNT ? OGLD_STATE_COUNT : OGLD_CALL_COUNT;
// The state dialog's Groups menu: bit i of a state record's group mask.
constexpr int OGLD_SETUP_GROUPS = 14;

struct OgldSetupSelection {
    unsigned char working[OGLD_SETUP_MAX_ITEMS];
    unsigned char sets[OGLD_SETUP_SETS][OGLD_SETUP_MAX_ITEMS];
};

// The selections of the four dialogs; sets start empty.
extern OgldSetupSelection OGLDsetup[OGLD_SETUP_TOTAL];

// 359 calls, or 376 state values for the state dialog.
int ogldSetupItems(int kind);
// The item's flag in the block: breakOn, skipOn, querySelected, traceCall.
int ogldSetupFlag(const OgldContext *c, int kind, int item);
void ogldSetupSetFlag(OgldContext *c, int kind, int item, int value);
// The item's name: the call's name or the state value's query text.
std::string_view ogldSetupItemName(const OgldContext *c, int kind, int item);
// The list label "%d %s": the item's 1-based number and its name.
std::string ogldSetupLabel(const OgldContext *c, int kind, int item);
// The item (0-based) a label stands for, -1 when it names none.
int ogldSetupLabelItem(int kind, std::string_view label);

// Working selection from the flags (a dialog shown from hidden), and the
// flags from the working selection (OK).
void ogldSetupLoad(OgldSetupSelection *s, const OgldContext *c, int kind);
void ogldSetupStore(const OgldSetupSelection *s, OgldContext *c, int kind);
// Remember the working selection as set 0..2, or make set 0..2 the working
// selection.  Other numbers do nothing.
void ogldSetupRemember(OgldSetupSelection *s, int kind, int set);
void ogldSetupRecallSet(OgldSetupSelection *s, int kind, int set);
// Every item selected (1) or none (0).
void ogldSetupSelectEvery(OgldSetupSelection *s, int kind, int value);
// Add every state value of group 0..13 to the working selection.
void ogldSetupAddGroup(OgldSetupSelection *s, const OgldContext *c, int group);

// ---------------------------------------------------------------------------
// The configuration file.

constexpr const char *OGLD_CONFIG_MAGIC = "KORU_Vorkel";
// Larger files are not configurations (a complete one is below 100 KB).
constexpr size_t OGLD_CONFIG_MAX_BYTES = 1 << 20;

// One item line of a setup section.
struct OgldConfigSection {
    unsigned char flag[OGLD_SETUP_MAX_ITEMS];
    OgldSetupSelection selection;
};

// Every value the file holds.  The main-window fields are the words of
// lines 2 to 13 as written: noOutput, noPerform and noState are the inverse
// words, fastPath 1 when Fast Path is on.
struct OgldConfig {
    int breakAppErrors, breakGlErrors, breakApiCalls, skipApiCalls, history, trace, slowToggle, slowValue;
    int noOutput, noPerform, noState, fastPath;
    int countShow, countView, countSort, countUpdate;
    int stateShow;
    int traceFormat, pseudocolorHint, selectiveHint;
    OgldConfigSection setup[OGLD_SETUP_TOTAL];
};

// The state window's view (1 ALWAYS, 2 NON_DEFAULT, 3 DIFF), kept here for
// the configuration until the state window owns it.
extern int OGLDstateShowMode;

// The current settings: the block's toggles, slow motion, trace format and
// flags, Fast Path, the setup selections, the trace hints and the state
// view; the call-count fields get the window's defaults.
void ogldConfigGather(OgldConfig *cfg, const OgldContext *c, const OgldFastPath *f);

// The whole file: the magic word and every line.
// The item names of the sections come from the block.  false when the
// file could not take every byte.
bool ogldConfigWrite(FILE *file, const OgldConfig &cfg, const OgldContext *c);
std::string ogldConfigText(const OgldConfig &cfg, const OgldContext *c);

// Read a file's text into cfg, which holds the current settings: a value
// that names no setting (an unknown word, a number out of range) keeps the
// one there.  A text that is not a whole configuration (other first word,
// a NUL byte, a value missing or not a number, too large) is refused:
// false, cfg unchanged.
bool ogldConfigParse(std::string_view text, OgldConfig *cfg);

enum OgldConfigResult : int { OGLD_CONFIG_READ, OGLD_CONFIG_NOT_FOUND, OGLD_CONFIG_NOT_VALID };
// A file's text (NOT_VALID for one that cannot be read, or too large).
int ogldConfigFileText(const char *name, std::string *text);
// Open, read and parse a file.
int ogldConfigReadFile(const char *name, OgldConfig *cfg);

// The settings that need no window: the per-item flags, the selections, the
// trace format, the hints and the state view.
void ogldConfigApplyItems(const OgldConfig &cfg, OgldContext *c);
// The main window's values for a front end without toggles: the toggles,
// slow motion, the three option words and Fast Path, in the order the
// window sets them (Fast Path off first, so that it remembers the file's
// option words when the file has it on).  The trace and history words are
// applied only when applyOutputs is set.
void ogldConfigApplyMain(const OgldConfig &cfg, OgldContext *c, OgldFastPath *f, bool applyOutputs);
