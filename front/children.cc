// The end of the application, and the end of the user interface.
#include <fcntl.h>
#include <signal.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ogld_dispatch.h"
#include "ogld_history.h"
#include "ogld_textkeep.h"

namespace {

// The self-pipe of the child-termination handler: [0] for the event loop.
int OGLDchildPipe[2] = {-1, -1};

// Only async-signal-safe work: one byte into a non-blocking pipe.
void ChildEnded(int)
{
    int saved = errno;
    char byte = 1;
    ssize_t n = write(OGLDchildPipe[1], &byte, 1);
    (void)n;
    errno = saved;
}

// A semaphore released a moment ago may not have been taken yet by the
// library; removing the set then would take the release with it.  Wait a
// little (a fifth of a second at most) while the library is there.
void LetReleasesBeTaken(const OgldContext *c)
{
    for (int tries = 0; tries < 20; ++tries) {
        bool pending = false;
        for (int sem = 0; sem < OGLD_SEM_COUNT; ++sem)
            pending = pending || semctl(c->semId, sem, GETVAL) > 0;
        if (!pending || !ogldPeerAlive())
            return;
        usleep(10000);
    }
}

}  // namespace

// Install the child-termination handler once; its pipe for the event loop.
int ogldFrontWatchChildren()
{
    if (OGLDchildPipe[0] >= 0)
        return OGLDchildPipe[0];
    if (pipe2(OGLDchildPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        OGLDchildPipe[0] = OGLDchildPipe[1] = -1;
        return -1;
    }
    struct sigaction sa{};
    sa.sa_handler = ChildEnded;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigaction(SIGCHLD, &sa, nullptr);
    return OGLDchildPipe[0];
}

// Every ended child is reaped, but only the application's end counts: a
// help viewer or another helper that ends says nothing about the program
// being debugged.
int ogldFrontReap(int *status)
{
    if (OGLDchildPipe[0] >= 0) {
        char drain[64];
        while (read(OGLDchildPipe[0], drain, sizeof drain) > 0) {
        }
    }
    int result = 0;
    for (;;) {
        int st = 0;
        pid_t pid = waitpid(-1, &st, WNOHANG);
        if (pid < 0 && errno == EINTR)
            continue;
        if (pid <= 0)
            break;
        if (pid != OGLDchildPID || OGLDchildPID <= 0)
            continue;
        OGLDchildPID = 0;
        if (status)
            *status = st;
        OgldContext *c = OGLDcontext;
        if (!c)
            return 1;
        if (c->libPID == 0 || c->libPID == -1) {
            c->libPID = -1;
            result = 2;
        } else {
            c->runState = 1;
            result = 1;
        }
    }
    return result;
}

// Whether the application (libPID) is still running, zombies counting as ended.
bool ogldFrontApplicationAlive()
{
    OgldContext *c = OGLDcontext;
    if (!c || c->libPID <= 0)
        return false;
    return ogldProcessRunning(c->libPID);
}

void ogldFrontHistoryAfterEnd()
{
    OgldContext *c = OGLDcontext;
    if (!c || ogldFrontApplicationAlive())
        return;
    char name[sizeof c->historyFile];
    std::memcpy(name, c->historyFile, sizeof name);
    name[sizeof name - 1] = '\0';
    if (std::strcmp(name, "stdout") != 0)
        ogldHistoryCutFile(name);
}

// The calls the program kept unformed when it died (a signal, _exit, a
// crash inside GL) are in the block's ring: they are formed into the text
// buffer as the library would have at its end.
bool ogldFrontTextAfterEnd()
{
    OgldContext *c = OGLDcontext;
    if (!c || c->libPID <= 0 || ogldFrontApplicationAlive())
        return false;
    return ogldTextRingPutAfterEnd(c);
}

// Close the channel and remove the semaphores and the segment, once.
void ogldFrontRelease()
{
    OgldContext *c = OGLDcontext;
    if (!c)
        return;
    if (c->toggles[OGLD_TOG_GLS] == 1)
        ogldCommSend(c->uiChannel, static_cast<char>(OGLD_CMD_GLS_OFF));
    LetReleasesBeTaken(c);
    const int fds[] = {c->uiChannel[0], c->uiChannel[1], c->libChannel[0], c->libChannel[1]};
    for (int fd : fds) {
        if (fd > 0)
            close(fd);
    }
    ogldRemoveBlock("Could not free semephores.", "Could not free shared memory.");
    shmdt(c);
    OGLDcontext = nullptr;
}

// Give everything back and exit 0, as File > Quit does.
void ogldFrontQuit()
{
    ogldFrontRelease();
    std::exit(0);
}
