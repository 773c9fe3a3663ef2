// The control block, its semaphores and pipes, between two processes.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ogld_front.h"
#include "ogld_report.h"

namespace {

// Run the peer program with the environment of this process; its standard
// output comes back through a pipe.
struct Peer {
    pid_t pid = -1;
    int out = -1;

    explicit Peer(const char *mode)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], 1);
            close(fds[0]);
            execl(BLOCK_PEER, BLOCK_PEER, mode, static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        out = fds[0];
    }
    // Everything the peer printed, and its exit status.
    std::string Finish(int *status)
    {
        std::string text;
        char buf[256];
        ssize_t n;
        while ((n = read(out, buf, sizeof buf)) > 0)
            text.append(buf, n);
        close(out);
        waitpid(pid, status, 0);
        return text;
    }
};

// Run body in a child process that creates its own block (its pid is the
// key); returns the child's exit status.
template <typename F>
int InChild(F body)
{
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// A removed segment lingers, marked for destruction, while it is attached.
bool SegmentExists(int shmId)
{
    shmid_ds ds{};
    return shmctl(shmId, IPC_STAT, &ds) == 0 && !(ds.shm_perm.mode & SHM_DEST);
}

bool SemaphoresExist(int semId)
{
    return semctl(semId, 0, GETVAL) >= 0;
}

}  // namespace

TEST(Block, BufferSizeRule)
{
    unsetenv("KORU_Vorkel_BUFFER_SIZE");
    EXPECT_EQ(ogldBufferSize(), 1048576);
    setenv("KORU_Vorkel_BUFFER_SIZE", "100", 1);
    EXPECT_EQ(ogldBufferSize(), 8192);
    setenv("KORU_Vorkel_BUFFER_SIZE", "8192", 1);
    EXPECT_EQ(ogldBufferSize(), 8192);
    setenv("KORU_Vorkel_BUFFER_SIZE", "20000", 1);
    EXPECT_EQ(ogldBufferSize(), 20000);
    setenv("KORU_Vorkel_BUFFER_SIZE", "junk", 1);
    EXPECT_EQ(ogldBufferSize(), 8192);
    unsetenv("KORU_Vorkel_BUFFER_SIZE");
}

// One process creates, the other attaches by the exported key; a message with
// its semaphore goes each way, queued commands arrive in order, and the IPC
// objects are there while the creator lives and gone once it removes them.
TEST(Block, CreateAttachAndHandOver)
{
    int status = InChild([] {
        setenv("KORU_Vorkel_BUFFER_SIZE", "9000", 1);
        InitUi2Lib();
        OgldContext *c = OGLDcontext;
        ogldFillBlock(c);
        if (c->uiPID != getpid() || c->libPID != -1 || c->bufferSize != 9000)
            _exit(10);
        char expect[32];
        snprintf(expect, sizeof expect, "%d", getpid());
        const char *key = getenv("KORU_Vorkel_CONTEXT_KEY");
        if (!key || std::string(key) != expect)
            _exit(11);
        // Owner-only objects.
        shmid_ds ds{};
        if (shmctl(c->shmId, IPC_STAT, &ds) != 0 || (ds.shm_perm.mode & 0777) != 0600)
            _exit(12);

        // Empty pipe: pending and flush return at once.
        if (ogldCommPending(c->uiChannel) != 0)
            _exit(13);
        ogldCommFlush(c->uiChannel);

        Peer peer("handover");
        if (ogldCommGet(c->uiChannel) != OGLD_MSG_CALL)
            _exit(14);
        if (c->libPID <= 0)
            _exit(15);
        std::snprintf(c->statusText, sizeof c->statusText, "%s", "shown");
        ogldSemRelease(OGLD_SEM_CALL);
        const int codes[] = {OGLD_CMD_HALT, OGLD_CMD_STEP, OGLD_CMD_SKIP, 99, OGLD_CMD_RUN};
        for (int code : codes)
            ogldCommSend(c->uiChannel, static_cast<char>(code));
        ogldSemRelease(OGLD_SEM_STATE);   // before the peer waits on it
        ogldSemRelease(OGLD_SEM_DL);
        if (ogldCommGet(c->uiChannel) != OGLD_MSG_STATUS)
            _exit(16);
        int peerStatus = 0;
        std::string text = peer.Finish(&peerStatus);
        if (text != "status=shown\npending=1\ncmd=12\ncmd=17\ncmd=15\ncmd=99\ncmd=14\npending=0\ndone\n") {
            fprintf(stderr, "peer said:\n%s", text.c_str());
            _exit(17);
        }
        if (!WIFEXITED(peerStatus) || WEXITSTATUS(peerStatus) != 0)
            _exit(18);
        int shmId = c->shmId, semId = c->semId;
        if (!SegmentExists(shmId) || !SemaphoresExist(semId))
            _exit(19);
        if (!ogldRemoveBlock("sem", "shm"))
            _exit(20);
        if (SegmentExists(shmId) || SemaphoresExist(semId))
            _exit(21);
        _exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Block, AttachWithoutKeyFails)
{
    EXPECT_EXIT(
        {
            unsetenv("KORU_Vorkel_CONTEXT_KEY");
            InitLib2Ui();
        },
        testing::ExitedWithCode(1), "Could not get shared memory key");
    EXPECT_EXIT(
        {
            setenv("KORU_Vorkel_CONTEXT_KEY", "1", 1);   // nothing was created under key 1
            InitLib2Ui();
        },
        testing::ExitedWithCode(1), "Could not get shared memory");
}

// When the second pipe cannot be made, the first pipe's two descriptors are
// closed, the segment and semaphores removed, and the process exits 1.
TEST(Block, PipeFailureCleansUp)
{
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t pid = fork();
    if (pid == 0) {
        // Everything the child says goes to the pipe, through its stderr.
        dup2(report[1], 2);
        close(report[0]);
        close(report[1]);
        static int first;
        first = dup(0);
        close(first);
        rlimit lim{};
        getrlimit(RLIMIT_NOFILE, &lim);
        lim.rlim_cur = first + 2;   // room for one pipe only
        setrlimit(RLIMIT_NOFILE, &lim);
        atexit([] {
            bool closed = fcntl(first, F_GETFD) < 0 && fcntl(first + 1, F_GETFD) < 0;
            bool removed = OGLDcontext == nullptr && shmget(getpid(), 0, 0) < 0 && semget(getpid(), 0, 0) < 0;
            fprintf(stderr, "closed=%d removed=%d\n", closed, removed);
        });
        InitUi2Lib();
        _exit(0);
    }
    close(report[1]);
    std::string text;
    char buf[256];
    ssize_t n;
    while ((n = read(report[0], buf, sizeof buf)) > 0)
        text.append(buf, n);
    close(report[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(text.find("KORU_Vorkel: Could not get pipes."), std::string::npos) << text;
    EXPECT_NE(text.find("closed=1 removed=1"), std::string::npos) << text;
}

// A segment under our key that another user owns is never used, so that no
// other account can hand us a block it controls: another key is taken.
TEST(Block, RefusesForeignSegment)
{
    if (geteuid() != 0)
        GTEST_FAIL() << "this test needs root to act as another user";
    pid_t creator = fork();
    if (creator == 0) {
        pid_t other = fork();
        if (other == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
            _exit(shmget(getppid(), ogldSegmentSize(ogldBufferSize()), IPC_CREAT | 0666) < 0 ? 4 : 0);
        }
        int st = 0;
        waitpid(other, &st, 0);
        if (!WIFEXITED(st) || WEXITSTATUS(st) != 0)
            _exit(30 + WEXITSTATUS(st));
        freopen("/dev/null", "w", stderr);
        InitUi2Lib();
        // Made under another key, never under the foreign one.
        bool moved = std::atoi(std::getenv("KORU_Vorkel_CONTEXT_KEY")) != getpid();
        ogldRemoveBlock(nullptr, nullptr);
        _exit(moved ? 0 : 5);
    }
    int status = 0;
    waitpid(creator, &status, 0);
    int foreign = shmget(creator, 0, 0);
    if (foreign >= 0)
        shmctl(foreign, IPC_RMID, nullptr);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the foreign segment was used";
    EXPECT_GE(foreign, 0) << "the foreign segment was never made";
}
