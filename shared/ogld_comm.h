// The message channel and semaphores between the library and the user
// interface, and the creation and attachment of the control block.
//
// A message is one byte on a pipe; whatever goes with it lies in the control
// block.  The library writes pipe A and reads pipe B, the user interface the
// other way round.  A hand-over from the library always runs: fill the block,
// send the code, wait on the semaphore of the code; the user interface reads
// the block, acts, and releases that semaphore.
#pragma once

#include "ogld_context.h"

// Library to user interface.
enum OgldMessage : int {
    OGLD_MSG_CALL = 1,
    OGLD_MSG_HINT = 2,
    OGLD_MSG_COUNT = 4,
    OGLD_MSG_DL_CALL = 5,
    OGLD_MSG_DL_DELETE = 6,
    OGLD_MSG_DL_END = 7,
    OGLD_MSG_DL_ADD = 8,
    OGLD_MSG_DL_NEW = 9,
    OGLD_MSG_STATUS = 13,
    OGLD_MSG_STATE = 16,
    OGLD_MSG_MAKE_CURRENT = 18,
    OGLD_MSG_PIXMAP = 19,
    OGLD_MSG_CONTEXT = 20,
    OGLD_MSG_DESTROY_CONTEXT = 21,
    OGLD_MSG_DESTROY_PIXMAP = 22,
    OGLD_MSG_VISUAL = 23,
    OGLD_MSG_FONT = 24,
    OGLD_MSG_TRACE_END = 25,
    OGLD_MSG_HISTORY_END = 26,
};

// User interface to library.
enum OgldCommand : int {
    OGLD_CMD_GLS_OFF = 10,
    OGLD_CMD_HALT = 12,
    OGLD_CMD_RUN = 14,
    OGLD_CMD_SKIP = 15,
    OGLD_CMD_STEP = 17,
};

// The four semaphores of the set.
enum OgldSemaphore : int {
    OGLD_SEM_CALL = 0,
    OGLD_SEM_DL = 1,
    OGLD_SEM_STATE = 2,
    OGLD_SEM_RESOURCE = 3,
};
constexpr int OGLD_SEM_COUNT = 4;

// The name of a message code ("OGLD_MSG_CALL"), or null for an unknown code.
const char *ogldMessageName(int code);
// The semaphore a message must be answered on, or -1 when it needs none.
int ogldMessageSemaphore(int code);

// Pipes.  A channel is a {read, write} descriptor pair of the block.
void ogldCommSend(const int channel[2], char code);
char ogldCommGet(const int channel[2]);
int ogldCommPending(const int channel[2]);
void ogldCommFlush(const int channel[2]);

// Semaphores of the set OGLDcontext->semId.
void ogldSemWait(int n);
void ogldSemRelease(int n);

// What the channel calls when the other process has gone away: the pipe's
// other end is closed, or the peer's process no longer exists while this
// side waits for it.  Until a side installs one, a lost peer is treated as a
// failure of the operation.  After the hook returns, ogldCommGet answers
// OGLD_CMD_RUN and ogldSemWait returns, so that a library carries on alone.
using OgldPeerLostHook = void (*)();
extern OgldPeerLostHook OGLDpeerLost;

// Whether the other process is still there (its pid is in the block).
bool ogldPeerAlive();
// Whether a process is running: it exists and has not ended (a process
// that has ended but is not yet reaped counts as gone).
bool ogldProcessRunning(int pid);

// Whether name is a program that execvp would find (a path with "/", or a
// name searched on PATH); its path goes into path when one is given.  No
// shell sees the name.
bool ogldFindProgram(const char *name, char *path, size_t pathSize);

// The buffer size from KORU_Vorkel_BUFFER_SIZE: unset 1048576, below 8192 8192.
int ogldBufferSize();

// Create the block, its semaphores and pipes with this process's pid as key,
// exported in KORU_Vorkel_CONTEXT_KEY.  creatorIsLib says which pid word gets
// this process's pid (the other gets -1).  Failures are reported and exit 1.
// Create the block, exclusively, under a key of our own (the process id
// first, then keys beyond every process id).  False, with a message and
// nothing left behind, when no block can be made.
constexpr int OGLD_KEY_ATTEMPTS = 16;
constexpr int OGLD_KEY_STRIDE = 1 << 22;
bool ogldCreateBlock(bool creatorIsLib);

// Attach to the block named by KORU_Vorkel_CONTEXT_KEY.  Failures exit 1.
void ogldAttachBlock();

// The library's attachment: the block named by KORU_Vorkel_CONTEXT_KEY is
// taken only when it is this user's, whole, with its channel open in this
// process under the descriptors it names (the pipes the creator recorded)
// and not held by another running program.  Otherwise false, nothing
// attached and nothing written anywhere, with the reason in why.
bool ogldJoinBlock(char *why, size_t whySize);

// Remove the semaphore set and the segment (as the user interface does when
// it quits); reports failures with the given texts and returns false then.
bool ogldRemoveBlock(const char *semFailText, const char *shmFailText);
