// Creating, attaching and removing the control block, its semaphores and pipes.
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ogld_comm.h"
#include "ogld_report.h"

// The block as this process sees it. It is set by ogldCreateBlock, ogldAttachBlock or
// ogldJoinBlock, stays null until one of them succeeds, and is put back to null by the creation
// paths that fail after attaching.
OgldContext *OGLDcontext = nullptr;

namespace {

// Owner-only: the block carries the function pointers the application calls
// through, so no other account may read or write it.
constexpr int OGLD_IPC_MODE = 0600;

// Reports with this file's name and the given line, then ends the process with status 1. The
// attach path uses it because it offers no recovery.
[[noreturn]] void Fail(int line, const char *text)
{
    ogldErrorReport(__FILE_NAME__, line, text);
    std::exit(1);
}

// Like Fail but returns, so the caller can undo what it has made before answering false.
void Report(int line, const char *text)
{
    ogldErrorReport(__FILE_NAME__, line, text);
}

// The key as the creator exported it; lives as long as the process.
char OGLDkeyEnv[64];

// Whether an existing segment belongs to this user (and nobody else may use it).
bool SegmentIsOurs(int shmId)
{
    shmid_ds ds{};
    if (shmctl(shmId, IPC_STAT, &ds) != 0)
        return false;
    // Both the current owner and the creator must be this effective user, and no group or other
    // bits may be set. A segment with mode 0640 is refused, and a failed IPC_STAT also counts as
    // not ours.
    return ds.shm_perm.uid == geteuid() && ds.shm_perm.cuid == geteuid() &&
           (ds.shm_perm.mode & 077) == 0;
}

bool SemaphoresAreOurs(int semId)
{
    semid_ds ds{};
    // The semun argument, which callers must declare themselves. IPC_STAT reads its buf member,
    // and the semaphore number 0 is ignored for this command.
    union {
        int val;
        semid_ds *buf;
        unsigned short *array;
    } arg;
    arg.buf = &ds;
    if (semctl(semId, 0, IPC_STAT, arg) != 0)
        return false;
    return ds.sem_perm.uid == geteuid() && ds.sem_perm.cuid == geteuid() &&
           (ds.sem_perm.mode & 077) == 0;
}

// Marks the segment for removal; it is freed once the last process detaches. A null failText keeps
// the failure quiet, for paths that have already reported their own error.
void RemoveSegment(int shmId, const char *failText)
{
    if (shmctl(shmId, IPC_RMID, nullptr) != 0 && failText)
        Report(__LINE__, failText);
}

// Removal of a semaphore set takes effect at once, and processes blocked on it get EIDRM.
void RemoveSemaphores(int semId, const char *failText)
{
    if (semctl(semId, 0, IPC_RMID) != 0 && failText)
        Report(__LINE__, failText);
}

}  // namespace

// Creator and attacher both call this, so both must see the same variable. A larger value on the
// attaching side makes shmget refuse the existing, smaller segment. For example, unset gives
// OGLD_DEFAULT_BUFFER_SIZE, "abc" or a value below the minimum gives OGLD_MIN_BUFFER_SIZE, and
// "2000000000" is cut to 1<<30.
int ogldBufferSize()
{
    const char *text = std::getenv("KORU_Vorkel_BUFFER_SIZE");
    if (!text)
        return OGLD_DEFAULT_BUFFER_SIZE;
    int size = 0;
    if (std::sscanf(text, "%d", &size) != 1 || size < OGLD_MIN_BUFFER_SIZE)
        size = OGLD_MIN_BUFFER_SIZE;
    // Keep the segment within what an int and the system can describe.
    constexpr int maxSize = 1 << 30;
    if (size > maxSize)
        size = maxSize;
    return size;
}

// Makes a new segment and semaphore set under one key and exports the key for processes started
// later. It then attaches, records this side's pid, zeroes the semaphores and opens the two pipes.
// Each failure removes what was made so far and answers false.
bool ogldCreateBlock(bool creatorIsLib)
{
    int bufferSize = ogldBufferSize();
    // The key is our process id first; objects someone else made under a
    // key are never used: another key is tried, beyond every process id.
    key_t key = 0;
    int shmId = -1;
    int semId = -1;
    // Runs until a semaphore set exists. With pid 4000, attempt 0 uses key 4000 and attempt 1 uses
    // 4000 + OGLD_KEY_STRIDE. EEXIST on either object moves on to the next key, and any other
    // error stops the search.
    for (int attempt = 0; attempt < OGLD_KEY_ATTEMPTS && semId < 0; ++attempt) {
        key = static_cast<key_t>(getpid() + attempt * OGLD_KEY_STRIDE);
        // IPC_EXCL makes shmget fail rather than return an object that already existed under the
        // key.
        shmId = shmget(key, ogldSegmentSize(bufferSize), IPC_CREAT | IPC_EXCL | OGLD_IPC_MODE);
        if (shmId < 0) {
            if (errno == EEXIST)
                continue;
            break;
        }
        semId = semget(key, OGLD_SEM_COUNT, IPC_CREAT | IPC_EXCL | OGLD_IPC_MODE);
        if (semId < 0) {
            // errno is saved first, because RemoveSegment calls shmctl, which may overwrite it.
            int error = errno;
            // Drops the new segment so that no segment is left behind without its semaphores.
            RemoveSegment(shmId, nullptr);
            shmId = -1;
            if (error == EEXIST)
                continue;
            break;
        }
    }
    if (semId < 0) {
        Report(__LINE__, "Could not get shared memory.");
        return false;
    }

    // putenv keeps the pointer it is given rather than a copy, so the text lives in static
    // storage. With key 4000 the entry reads KORU_Vorkel_CONTEXT_KEY=4000.
    std::snprintf(OGLDkeyEnv, sizeof OGLDkeyEnv, "%s=%d", "KORU_Vorkel_CONTEXT_KEY", static_cast<int>(key));
    if (putenv(OGLDkeyEnv) != 0) {
        Report(__LINE__, "Could not set shared memory key.");
        RemoveSemaphores(semId, nullptr);
        RemoveSegment(shmId, nullptr);
        return false;
    }

    void *address = shmat(shmId, nullptr, 0);
    if (address == reinterpret_cast<void *>(-1)) {
        Report(__LINE__, "Could not attach to shared memory.");
        RemoveSemaphores(semId, nullptr);
        RemoveSegment(shmId, "Could not free shared memory.");
        return false;
    }
    OgldContext *c = static_cast<OgldContext *>(address);
    OGLDcontext = c;
    // Stored in the block so that ogldJoinBlock can check that the segment it found is the one
    // described inside it.
    c->shmId = shmId;
    c->bufferSize = bufferSize;
    // Only this side's pid is known here; -1 marks the other side as not yet known, which
    // ogldPeerAlive treats as alive.
    if (creatorIsLib) {
        c->libPID = getpid();
        c->uiPID = -1;
    } else {
        c->uiPID = getpid();
        c->libPID = -1;
    }

    c->semId = semId;
    bool setFailed = false;
    // Every semaphore is tried even after one fails, and any failure fails the whole creation.
    for (int i = 0; i < OGLD_SEM_COUNT; ++i) {
        if (semctl(semId, i, SETVAL, 0) != 0)
            setFailed = true;
    }
    if (setFailed) {
        Report(__LINE__, "Could not set semephores.");
        RemoveSemaphores(semId, "Could not free semephores.");
        RemoveSegment(shmId, "Could not free shared memory.");
        // Detaching after the removal mark lets the segment actually be freed.
        shmdt(c);
        OGLDcontext = nullptr;
        return false;
    }

    int pipeA[2] = {0, 0};
    int pipeB[2] = {0, 0};
    // If the first pipe call fails, pipeB stays {0,0}. Skipping descriptor 0 in the loop below
    // means unused slots never close standard input.
    if (pipe(pipeA) != 0 || pipe(pipeB) != 0) {
        Report(__LINE__, "Could not get pipes.");
        const int opened[] = {pipeA[0], pipeA[1], pipeB[0], pipeB[1]};
        for (int fd : opened) {
            if (fd > 0)
                close(fd);
        }
        RemoveSemaphores(semId, nullptr);
        RemoveSegment(shmId, nullptr);
        shmdt(c);
        OGLDcontext = nullptr;
        return false;
    }
    // The library writes into pipeA and the user interface reads it; the user interface writes
    // into pipeB and the library reads it.
    c->libChannel[0] = pipeB[0];
    c->libChannel[1] = pipeA[1];
    c->uiChannel[0] = pipeA[0];
    c->uiChannel[1] = pipeB[1];
    // Slot 0 records the library's write end and slot 1 its read end, by device and inode.
    // ogldJoinBlock compares these against the descriptors it finds open.
    const int ends[2] = {pipeA[1], pipeB[0]};
    for (int i = 0; i < 2; ++i) {
        struct stat st{};
        fstat(ends[i], &st);
        c->channelDev[i] = static_cast<uint64_t>(st.st_dev);
        c->channelIno[i] = static_cast<uint64_t>(st.st_ino);
    }
    return true;
}

// Every failure ends the process. The key must be a positive decimal number.
void ogldAttachBlock()
{
    const char *keyText = std::getenv("KORU_Vorkel_CONTEXT_KEY");
    if (!keyText)
        Fail(__LINE__, "Could not get shared memory key.");
    int key = 0;
    if (std::sscanf(keyText, "%d", &key) != 1 || key <= 0)
        Fail(__LINE__, "Could not get shared memory key.");
    int bufferSize = ogldBufferSize();

    // Without IPC_CREAT this finds an existing segment only. It fails if the computed size exceeds
    // that segment's size.
    int shmId = shmget(key, ogldSegmentSize(bufferSize), OGLD_IPC_MODE);
    if (shmId < 0 || !SegmentIsOurs(shmId)) {
#if defined(OGLD_SIDE_LIB)
        // EPERM stands for a segment that exists but fails the ownership test.
        std::fprintf(stderr, "Can't open shm: %s\n", std::strerror(shmId < 0 ? errno : EPERM));
#endif
        Fail(__LINE__, "Could not get shared memory.");
    }
    void *address = shmat(shmId, nullptr, 0);
    if (address == reinterpret_cast<void *>(-1))
        Fail(__LINE__, "Could not attach to shared memory.");
    OGLDcontext = static_cast<OgldContext *>(address);
    // The semaphore id is read from the block and checked before any wait or release uses it.
    if (!SemaphoresAreOurs(OGLDcontext->semId))
        Fail(__LINE__, "Could not create semephores.");
#if defined(OGLD_SIDE_LIB)
    // The library side records itself; the user interface's ogldPeerAlive reads this field.
    OGLDcontext->libPID = getpid();
#endif
}

namespace {

// Whether fd is, in this process, the pipe the creator recorded in slot.
bool IsAnnouncedPipe(const OgldContext *c, int fd, int slot)
{
    struct stat st{};
    return fd > 2 && fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode) &&
           static_cast<uint64_t>(st.st_dev) == c->channelDev[slot] &&
           static_cast<uint64_t>(st.st_ino) == c->channelIno[slot];
}

}  // namespace

// Unlike ogldAttachBlock, this never exits. Each refusal writes a reason into why, leaves
// OGLDcontext unchanged and answers false.
bool ogldJoinBlock(char *why, size_t whySize)
{
    auto refuse = [&](const char *format, long value) {
        std::snprintf(why, whySize, format, value);
        return false;
    };
    const char *keyText = std::getenv("KORU_Vorkel_CONTEXT_KEY");
    int key = 0;
    char rest = 0;
    // A return of exactly 1 means nothing follows the number. "12x" and "12 " both scan 2 items
    // and are refused, since %c does not skip blanks.
    if (!keyText || std::sscanf(keyText, "%d%c", &key, &rest) != 1 || key <= 0)
        return refuse("KORU_Vorkel_CONTEXT_KEY is not a debugger key", 0);
    // Size 0 looks up the existing segment whatever its size.
    int shmId = shmget(key, 0, 0);
    if (shmId < 0 || !SegmentIsOurs(shmId))
        return refuse("KORU_Vorkel_CONTEXT_KEY=%ld names no debugger block of this user", key);
    shmid_ds ds{};
    // A segment marked for removal (SHM_DEST), or one too small for a minimal block, is refused
    // before attaching, so no field is read past its end.
    if (shmctl(shmId, IPC_STAT, &ds) != 0 || (ds.shm_perm.mode & SHM_DEST) ||
        ds.shm_segsz < ogldSegmentSize(OGLD_MIN_BUFFER_SIZE))
        return refuse("KORU_Vorkel_CONTEXT_KEY=%ld names no debugger block of this user", key);
    void *address = shmat(shmId, nullptr, 0);
    if (address == reinterpret_cast<void *>(-1))
        return refuse("KORU_Vorkel_CONTEXT_KEY=%ld names no debugger block of this user", key);
    OgldContext *c = static_cast<OgldContext *>(address);
    // Detaches before refusing, so a failed join leaves no mapping behind.
    auto drop = [&](const char *format, long value) {
        shmdt(c);
        return refuse(format, value);
    };
    if (c->shmId != shmId || c->bufferSize < OGLD_MIN_BUFFER_SIZE ||
        ogldSegmentSize(c->bufferSize) > ds.shm_segsz || !SemaphoresAreOurs(c->semId))
        return drop("KORU_Vorkel_CONTEXT_KEY=%ld names no debugger block of this user", key);
    // The descriptors are the channel only in a process the front end
    // started: elsewhere the numbers belong to the program's own files.
    if (!IsAnnouncedPipe(c, c->libChannel[1], 0) || !IsAnnouncedPipe(c, c->libChannel[0], 1))
        return drop("the debugger block %ld is not this process's (its channel is not open here)", key);
    // Another program of the session already holds the block.
    int holder = c->libPID;
    // A holder of 0 or -1, this process itself, or a pid that has ended (including one not yet
    // reaped) lets the join go ahead.
    if (holder > 0 && holder != getpid() && ogldProcessRunning(holder))
        return drop("the debugger block belongs to another program (pid %ld)", holder);
    OGLDcontext = c;
    return true;
}

// Both removals are attempted even if the first fails, and the answer is false if either failed. A
// null context counts as success. The mapping and OGLDcontext are left as they are, and processes
// waiting on the semaphores get EIDRM, which ogldSemWait treats as a lost peer.
bool ogldRemoveBlock(const char *semFailText, const char *shmFailText)
{
    OgldContext *c = OGLDcontext;
    if (!c)
        return true;
    bool ok = true;
    if (semctl(c->semId, 0, IPC_RMID) != 0) {
        if (semFailText)
            Report(__LINE__, semFailText);
        ok = false;
    }
    if (shmctl(c->shmId, IPC_RMID, nullptr) != 0) {
        if (shmFailText)
            Report(__LINE__, shmFailText);
        ok = false;
    }
    return ok;
}
