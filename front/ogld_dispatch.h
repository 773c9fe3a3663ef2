// Serving the library's messages and driving the application: the part of
// the user interface's main loop that needs no window.  vorkel_ui and
// vorkel_batch are two front ends over this one piece of code.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "ogld_comm.h"
#include "ogld_context.h"

// What a front end does with each message.  The dispatcher reads one code,
// calls the matching handler (a null handler does nothing), and then
// releases the semaphore that the code carries, so a handler may read the
// block's data for its message but must not keep pointers into it.
struct OgldFrontEnd {
    void (*call)();                  // 1: a call is waiting (textbuf, callText, callCount)
    void (*hint)();                  // 2 and 3, only when callFlags has 0x8000 (hintText)
    void (*count)();                 // 4: counters changed; clear countPending when refreshed
    void (*displayList)(int code);   // 5..9, the list id in displayListId
    void (*status)();                // 13: statusText (and runState) changed
    void (*state)();                 // 16: the state table was updated
    void (*resource)(int code);      // 18..24: resource record and info fields
    void (*traceEnd)();              // 25: trace full; statusText is shown after it by status()
    void (*historyEnd)();            // 26: history full; likewise
    void (*other)(int code);         // any other code (read and otherwise ignored)
};

// Read one message from uiChannel, serve it, release its semaphore.
// Returns the code, or -1 when the library's end of the pipe is gone.  It
// never waits: with nothing to read it returns 0 at once.
int ogldFrontMessage(const OgldFrontEnd *frontEnd);

// Send a run command and remember it as the last one (commState).
void ogldFrontCommand(int code);
extern int OGLDcommState;

// Starting the application (user-interface-first start).
//
// ogldFrontLaunch checks that the program exists (without a shell), drains
// both pipes, sets libPID to 0, forks, and in the child sets DISPLAY (when
// display is not null) and adds the library to LD_PRELOAD unless it is
// already there, then executes argv with the path search.  Returns the child
// pid, or -1 with a message for the user in why ("NAME not found.", "Could
// not start NAME.").
pid_t ogldFrontLaunch(char *const argv[], const char *display, char *why, size_t whySize);

// Where the application stands after a launch.
enum OgldLaunchState {
    OGLD_LAUNCH_WAITING = 0,    // libPID still 0: no GL call yet
    OGLD_LAUNCH_ATTACHED = 1,   // the library has answered; libPID is the application's pid
    OGLD_LAUNCH_FAILED = -1,    // exec failed or the program ended before its first call
};
// Poll (without blocking) whether the launched application has attached.
int ogldFrontLaunchState();

// The path of libvorkelgl.so that a launch preloads: KORU_Vorkel_LIBRARY if
// set, else the library installed beside the running program
// (<bin>/../lib/libvorkelgl.so), else the installed default.
const char *ogldFrontLibraryPath();

// Child termination.  ogldFrontWatchChildren installs the SIGCHLD handler
// (once) and returns a descriptor that becomes readable when a child has
// ended, for the front end's event loop.  ogldFrontReap reaps without
// blocking and returns 1 when the application ended (after it had attached:
// runState is then 1), 2 when it ended before its first call (libPID is
// then -1), 0 otherwise; status receives its wait status.
int ogldFrontWatchChildren();
int ogldFrontReap(int *status);

// Whether the application is still there (library-first start, where it is
// not our child): kill(libPID, 0).
bool ogldFrontApplicationAlive();

// The application has ended: the history file it wrote through a mapping is
// cut back to its last complete line, in case it was killed before it could
// do so itself (ogld_history.h).  Nothing is done while it is still there.
void ogldFrontHistoryAfterEnd();
// Once the application has gone: put the calls its ring kept into the text
// buffer (ogld_textkeep.h).  Answers whether the buffer changed.
bool ogldFrontTextAfterEnd();

// Quitting: send OGLD_CMD_GLS_OFF if GLS is on, close the four descriptors,
// remove the semaphore set and the segment (reporting failures), and exit 0.
[[noreturn]] void ogldFrontQuit();
// The same without the exit, for a front end that exits with another status.
// Safe to call more than once; later calls do nothing.
void ogldFrontRelease();

// ---------------------------------------------------------------------------
// The steps of a start that need no window, shared by both front ends.

// 1 when the last ogldFrontLaunch began from no application (libPID -1):
// the front end loads its configuration file only then.
extern int OGLDfirstStart;
// The pid of the application the last ogldFrontLaunch forked (0: none).
extern pid_t OGLDchildPID;


// LD_PRELOAD with the library added in front of current (entries separated
// by blanks or colons), unless an entry already names the library (the same
// path, or another copy of libvorkelgl.so, which the user then chose).
std::string ogldFrontPreloadValue(std::string_view current, std::string_view library);

// The last path component of a program name (all of it without a "/").
const char *ogldFrontBaseName(const char *path);

// Replace the last component of a file name by base + suffix, keeping the
// directory the user chose; "stdout" stays "stdout".  A result too long for
// the field is refused: the field keeps its name, false is answered, and
// refused (when given) gets a line that says so.
bool ogldFrontRenameFile(char *field, size_t fieldSize, const char *base, const char *suffix, std::string *refused);

// After a user-interface-side start has attached: appName is the program's
// base name, and traceFile, historyFile and glsFile take it ("%s.trace",
// "%s.calls", "%s.gls") in the directories they had.  Answers the lines of
// the names refused as too long ("" when every one fits), for the front
// end to show.
std::string ogldFrontSetNames(OgldContext *c, const char *program);

// Library-side start: drain both pipes, then name the application after
// KORU_Vorkel_APPL_NAME (its base name) or "KORU_Vorkel%d" with libPID, and
// set the three file names from that name.
void ogldFrontLibSideNames(OgldContext *c);

// The last step of a library-side start: tell the library that the user
// interface is ready by storing this process's pid in uiPID.  The two
// progress lines go to out (nothing is printed when it is null).
void ogldFrontTellLibrary(OgldContext *c, std::FILE *out);

// The text of the current stop as the main window highlights it: the last
// textbuf.length characters of the two halves (older half first).  Reads
// only current, length and text.  Returns the length written into out.
size_t ogldFrontCallText(const OgldContext *c, char *out, size_t outSize);
