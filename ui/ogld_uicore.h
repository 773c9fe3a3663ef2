// What the user interface computes without a window: the start dialog's
// word splitting, the run commands and their status texts, the status line's
// post and restore, Fast Path's bookkeeping, the list search, the file-name
// rules of the file dialogs and of an application start, and the text of a
// call with its data.  The Motif modules call these; the tests call them
// without a display.
#pragma once

#include <cstdint>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ogld_config.h"
#include "ogld_context.h"

// ---------------------------------------------------------------------------
// Command lines.

constexpr int OGLD_MAX_WORDS = 256;

// The words of a command line and a null-terminated vector over them.
struct OgldWords {
    std::vector<std::string> words;
    std::vector<char *> argv;
};

// Split text at blanks (runs of blanks are one separator; tabs are part of
// a word).  False, with out emptied, when there are more than 256 words.
bool ogldSplitWords(std::string_view text, OgldWords &out);

// The words of a vector, each followed by one blank (the start dialog's field).
std::string ogldJoinWords(const char *const argv[]);

// ---------------------------------------------------------------------------
// Run commands.

enum OgldRunButton : int { OGLD_RUN_CONTINUE, OGLD_RUN_HALT, OGLD_RUN_STEP, OGLD_RUN_SKIP, OGLD_RUN_NEXT_FRAME };

// Presses of Continue and Halt since the call display was last refreshed.
struct OgldRunPresses {
    int continues;
    int halts;
};

// What one press of a run button does.
struct OgldRunAction {
    int code;             // the command to send
    const char *status;   // the status line to show
    bool lockTrace;       // grey out "Trace API Calls" (no trace can start after the first call)
    bool refresh;         // refresh the call display from the buffers
    uint64_t frameBreak;  // the frame after which the library is to halt (0: none); set at every press
};

// Decide a press: Step and Skip while running become a halt; a second
// Continue or Halt before a new call refreshes the call display.  Next
// Frame runs on (or goes on running) to the end of the next frame: the
// library halts on the call after the next glXSwapBuffers of any drawable.
OgldRunAction ogldRunDecide(int button, const OgldContext *c, OgldRunPresses *presses);

// Halting for an application X event: the command to send now (0: none)
// and, at the end, the command that resumes what the user had asked for.
int ogldXEventHaltBegin(int commState, int *remembered);
int ogldXEventHaltEnd(int remembered);

// ---------------------------------------------------------------------------
// The status line's posted message.

struct OgldStatusMemory {
    bool posted = false;
    std::string saved;
};

// Keep the text that a posted message replaces.
void ogldStatusPost(OgldStatusMemory *m, std::string_view shown);
// The text to show again; the copy stays kept.
const char *ogldStatusRestore(const OgldStatusMemory *m);

// ---------------------------------------------------------------------------
// List search.

// The index (0-based) of the first item containing text, ignoring case,
// from the index equal to the list's 1-based top position to the end, then
// from the start; -1 when none does.
int ogldListSearchFind(const std::vector<std::string> &items, int topPosition, std::string_view text);
// The field's text after a failed search: the text cut to 69 characters.
std::string ogldNotFoundText(std::string_view text);

// ---------------------------------------------------------------------------
// File names.

// The part up to and including the last "/", empty when there is none.
std::string_view ogldDirPart(std::string_view path);
// Move the name in field into directory dir (unless it is "stdout").  A
// result the field cannot hold leaves the field as it was: false.
bool ogldMoveToDir(char *field, size_t size, std::string_view dir);
// The name a file dialog's OK stands for: a name not beginning with "/" is
// joined to the dialog's directory ("stdout" is kept when stdoutSpecial).
std::string ogldChosenName(std::string_view chosen, std::string_view dialogDir, bool stdoutSpecial);
// The selection a file dialog is preset with: the directory of its current
// text followed by the last component of the default name.
std::string ogldDialogPreset(std::string_view currentText, std::string_view defaultName);

// ---------------------------------------------------------------------------
// Call text.

// The call-in-progress fields of the block, from callId to dataLarge, in
// the block's own layout.  A snapshot may be the block itself.
struct OgldCallSnapshot {
    int callId;
    unsigned int callFlags;
    char errorText[80];
    char hintText[1024];
    char callText[1024];
    char traceText[1024];
    char declText[4][80];
    char dataSmall[1024];
    char auxSmall[1024];
    char dataLarge[8192];
};

// The snapshot view of a block's current call.
const OgldCallSnapshot *ogldCallSnapshotOf(const OgldContext *c);

// Append the call with its declarations and data lists, as the call display
// shows it.
void ogldCallTextCompose(const OgldCallSnapshot *call, std::string &out);
// The current call's text as a display list's call panel keeps it: the
// composed text without its closing newlines.
std::string ogldDlCallText(const OgldContext *c);
