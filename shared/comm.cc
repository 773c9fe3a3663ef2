// One-byte messages on the two pipes, and the four semaphores.
#include "ogld_comm.h"

#include <poll.h>
#include <signal.h>
#include <sys/sem.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ogld_report.h"

OgldPeerLostHook OGLDpeerLost = nullptr;

namespace {

struct MessageInfo {
    int code;
    const char *name;
    int semaphore;
};

constexpr MessageInfo OGLDmessages[] = {
    {OGLD_MSG_CALL, "OGLD_MSG_CALL", OGLD_SEM_CALL},
    {OGLD_MSG_HINT, "OGLD_MSG_HINT", OGLD_SEM_CALL},
    {3, "OGLD_MSG_HINT", OGLD_SEM_CALL},   // the old analysis code, served like 2
    {OGLD_MSG_COUNT, "OGLD_MSG_COUNT", -1},
    {OGLD_MSG_DL_CALL, "OGLD_MSG_DL_CALL", OGLD_SEM_DL},
    {OGLD_MSG_DL_DELETE, "OGLD_MSG_DL_DELETE", OGLD_SEM_DL},
    {OGLD_MSG_DL_END, "OGLD_MSG_DL_END", OGLD_SEM_DL},
    {OGLD_MSG_DL_ADD, "OGLD_MSG_DL_ADD", OGLD_SEM_DL},
    {OGLD_MSG_DL_NEW, "OGLD_MSG_DL_NEW", OGLD_SEM_DL},
    {OGLD_MSG_STATUS, "OGLD_MSG_STATUS", -1},
    {OGLD_MSG_STATE, "OGLD_MSG_STATE", OGLD_SEM_STATE},
    {OGLD_MSG_MAKE_CURRENT, "OGLD_MSG_MAKE_CURRENT", OGLD_SEM_RESOURCE},
    {OGLD_MSG_PIXMAP, "OGLD_MSG_PIXMAP", OGLD_SEM_RESOURCE},
    {OGLD_MSG_CONTEXT, "OGLD_MSG_CONTEXT", OGLD_SEM_RESOURCE},
    {OGLD_MSG_DESTROY_CONTEXT, "OGLD_MSG_DESTROY_CONTEXT", OGLD_SEM_RESOURCE},
    {OGLD_MSG_DESTROY_PIXMAP, "OGLD_MSG_DESTROY_PIXMAP", OGLD_SEM_RESOURCE},
    {OGLD_MSG_VISUAL, "OGLD_MSG_VISUAL", OGLD_SEM_RESOURCE},
    {OGLD_MSG_FONT, "OGLD_MSG_FONT", OGLD_SEM_RESOURCE},
    {OGLD_MSG_TRACE_END, "OGLD_MSG_TRACE_END", -1},
    {OGLD_MSG_HISTORY_END, "OGLD_MSG_HISTORY_END", -1},
};

const MessageInfo *FindMessage(int code)
{
    for (const MessageInfo &m : OGLDmessages) {
        if (m.code == code)
            return &m;
    }
    return nullptr;
}

[[noreturn]] void Fail(const char *file, int line, const char *text)
{
    ogldErrorReport(file, line, text);
    std::exit(1);
}

// Set once the peer is known to be gone: from then on sends are dropped,
// reads answer "run" and waits return at once.
bool OGLDpeerGone = false;

// Tell the side that its peer is gone; without a hook that is a failure.
void PeerLost(const char *file, int line, const char *text)
{
    if (!OGLDpeerLost)
        Fail(file, line, text);
    OGLDpeerGone = true;
    OGLDpeerLost();
}

// Write one byte without letting a closed reader raise SIGPIPE in this
// process: the signal is blocked around the write and a pending one taken.
ssize_t WriteNoSigpipe(int fd, const char *byte)
{
    sigset_t pipeSet, oldSet;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    bool alreadyPending = sigismember(&pending, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &oldSet);
    ssize_t n = write(fd, byte, 1);
    int saved = errno;
    if (n < 0 && saved == EPIPE && !alreadyPending) {
        timespec zero{0, 0};
        sigtimedwait(&pipeSet, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &oldSet, nullptr);
    errno = saved;
    return n;
}

}  // namespace

const char *ogldMessageName(int code)
{
    const MessageInfo *m = FindMessage(code);
    return m ? m->name : nullptr;
}

int ogldMessageSemaphore(int code)
{
    const MessageInfo *m = FindMessage(code);
    return m ? m->semaphore : -1;
}

bool ogldProcessRunning(int pid)
{
    if (pid <= 0 || (kill(pid, 0) != 0 && errno == ESRCH))
        return false;
    // Ended but not yet reaped by its parent: /proc says so.  The state
    // follows the parenthesised command name, which may hold blanks.
    char name[64];
    std::snprintf(name, sizeof name, "/proc/%d/stat", pid);
    std::FILE *f = std::fopen(name, "re");
    if (!f)
        return false;   // reaped between the two looks: gone
    char line[512];
    bool ended = false;
    if (std::fgets(line, sizeof line, f)) {
        char *close = std::strrchr(line, ')');
        ended = close && close[1] == ' ' && (close[2] == 'Z' || close[2] == 'X');
    }
    std::fclose(f);
    return !ended;
}

bool ogldPeerAlive()
{
    OgldContext *c = OGLDcontext;
    if (!c)
        return false;
#if defined(OGLD_SIDE_LIB)
    pid_t peer = c->uiPID;
#else
    pid_t peer = c->libPID;
#endif
    if (peer <= 0)
        return true;   // not yet known: nothing says it is gone
    return ogldProcessRunning(peer);
}

void ogldCommSend(const int channel[2], char code)
{
    if (OGLDpeerGone)
        return;
    for (;;) {
        ssize_t n = WriteNoSigpipe(channel[1], &code);
        if (n == 1) {
            // A command for the library: the word tells the running library
            // to look at its pipe (it makes no system call while it is 0).
            OgldContext *c = OGLDcontext;
            if (c && channel == c->uiChannel)
                __atomic_store_n(&c->commandWaiting, 1, __ATOMIC_SEQ_CST);
            return;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EPIPE) {
            PeerLost(__FILE_NAME__, __LINE__, "Bad pipe send. Try using -l option");
            return;
        }
        Fail(__FILE_NAME__, __LINE__, "Bad pipe send. Try using -l option");
    }
}

char ogldCommGet(const int channel[2])
{
    if (OGLDpeerGone)
        return static_cast<char>(OGLD_CMD_RUN);
    for (;;) {
        char code = 0;
        ssize_t n = read(channel[0], &code, 1);
        if (n == 1)
            return code;
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0) {
            PeerLost(__FILE_NAME__, __LINE__, "Bad pipe read.");
            return static_cast<char>(OGLD_CMD_RUN);
        }
        Fail(__FILE_NAME__, __LINE__, "Bad pipe read.");
    }
}

// A zero-time poll of the read descriptor (poll, so that any descriptor
// number works).  A closed writer also counts as readable: the read that
// follows sees the end of the pipe.
int ogldCommPending(const int channel[2])
{
    if (OGLDpeerGone)
        return 0;
    for (;;) {
        pollfd p{channel[0], POLLIN, 0};
        int n = poll(&p, 1, 0);
        if (n >= 0)
            return (n > 0 && (p.revents & (POLLIN | POLLHUP))) ? 1 : 0;
        if (errno == EINTR)
            continue;
        Fail(__FILE_NAME__, __LINE__, "Bad pipe select.");
    }
}

void ogldCommFlush(const int channel[2])
{
    while (ogldCommPending(channel)) {
        char code;
        ssize_t n = read(channel[0], &code, 1);
        if (n == 0)
            return;   // the writer is gone; nothing more will come
        if (n < 0 && errno != EINTR)
            Fail(__FILE_NAME__, __LINE__, "Bad pipe read.");
    }
}

// The library waits in slices, so that a user interface that has gone away
// cannot keep it blocked forever; the user interface never waits long.
void ogldSemWait(int n)
{
    OgldContext *c = OGLDcontext;
    if (OGLDpeerGone)
        return;
    sembuf op{static_cast<unsigned short>(n), -1, 0};
    for (;;) {
        timespec slice{0, 250 * 1000 * 1000};
        if (semtimedop(c->semId, &op, 1, &slice) == 0)
            return;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN) {
            if (!ogldPeerAlive()) {
                PeerLost(__FILE_NAME__, __LINE__, "Bad semephore wait.");
                return;
            }
            continue;
        }
        if (errno == EIDRM || errno == EINVAL) {
            // The set was removed: its owner has quit.
            PeerLost(__FILE_NAME__, __LINE__, "Bad semephore wait.");
            return;
        }
        Fail(__FILE_NAME__, __LINE__, "Bad semephore wait.");
    }
}

void ogldSemRelease(int n)
{
    OgldContext *c = OGLDcontext;
    if (OGLDpeerGone)
        return;
    sembuf op{static_cast<unsigned short>(n), 1, 0};
    for (;;) {
        if (semop(c->semId, &op, 1) == 0)
            return;
        if (errno == EINTR)
            continue;
        Fail(__FILE_NAME__, __LINE__, "Bad semephore release.");
    }
}
