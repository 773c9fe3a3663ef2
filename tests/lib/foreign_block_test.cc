// A program that finds a debugger key in its environment it was not started
// with: the block is left alone and the program runs as it would without
// the library, with one line on the standard error saying why.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ogld_dispatch.h"
#include "ogld_front.h"

namespace {

const std::string App = std::string(BIN_DIR) + "/test_app_child_env";

std::string Slurp(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Run the program with the given key (null: none) and, when preload is set,
// the library.  When foreignFiles is set, the descriptor numbers the block
// names are the program's own files (what a program started outside the
// debugger would have there); whatever is written into them comes back in
// written.  When it is not, the program inherits the block's real pipes.
Outcome Run(const char *key, bool preload, const OgldContext *c, bool foreignFiles, std::string *written = nullptr)
{
    char outName[] = "/tmp/vorkel-foreign-out-XXXXXX";
    char errName[] = "/tmp/vorkel-foreign-err-XXXXXX";
    char ownName[] = "/tmp/vorkel-foreign-own-XXXXXX";
    close(mkstemp(outName));
    close(mkstemp(errName));
    close(mkstemp(ownName));
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(outName, O_WRONLY | O_TRUNC);
        int err = open(errName, O_WRONLY | O_TRUNC);
        dup2(out, 1);
        dup2(err, 2);
        if (c && foreignFiles) {
            for (int fd : {c->libChannel[0], c->libChannel[1], c->uiChannel[0], c->uiChannel[1]}) {
                int own = open(ownName, O_RDWR | O_APPEND);
                dup2(own, fd);
                close(own);
            }
        }
        unsetenv("KORU_Vorkel_CONTEXT_KEY");
        unsetenv("LD_PRELOAD");
        if (key)
            setenv("KORU_Vorkel_CONTEXT_KEY", key, 1);
        if (preload)
            setenv("LD_PRELOAD", LIBRARY, 1);
        execl(App.c_str(), App.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    Outcome o;
    waitpid(pid, &o.status, 0);
    o.out = Slurp(outName);
    o.err = Slurp(errName);
    if (written)
        *written = Slurp(ownName);
    unlink(outName);
    unlink(errName);
    unlink(ownName);
    return o;
}

// Plain and preloaded runs agree on output and status; the preloaded one
// says once, on the standard error, that it runs without the debugger.
void ExpectRunsAlone(const char *key, const OgldContext *c, bool foreignFiles, const char *reason)
{
    Outcome plain = Run(key, false, c, foreignFiles);
    std::string written;
    Outcome under = Run(key, true, c, foreignFiles, &written);
    ASSERT_TRUE(WIFEXITED(plain.status));
    EXPECT_EQ(under.status, plain.status) << under.err;
    // The program prints its LD_PRELOAD, which is the one difference.
    std::string expected = plain.out;
    size_t p = expected.find("preload=(unset)");
    ASSERT_NE(p, std::string::npos) << expected;
    expected.replace(p, 15, std::string("preload=") + LIBRARY);
    EXPECT_EQ(under.out, expected);
    EXPECT_EQ(written, "") << "message bytes went into the program's own file";
    const std::string tail = "the application goes on without the debugger.\n";
    size_t at = under.err.find(tail);
    ASSERT_NE(at, std::string::npos) << under.err;
    EXPECT_EQ(under.err.find(tail, at + 1), std::string::npos) << "said more than once:\n" << under.err;
    EXPECT_NE(under.err.find(reason), std::string::npos) << under.err;
}

// A block of ours that the test holds, as a front end of another session would.
struct Held {
    OgldContext *c = nullptr;
    std::string key;
    Held()
    {
        unsetenv("KORU_Vorkel_CONTEXT_KEY");
        if (!ogldCreateBlock(false))
            return;
        c = OGLDcontext;
        key = std::getenv("KORU_Vorkel_CONTEXT_KEY");
        unsetenv("KORU_Vorkel_CONTEXT_KEY");
    }
    ~Held()
    {
        if (c)
            ogldFrontRelease();
    }
    // Nothing reached the front end's side of the channel.
    bool Untouched() const { return ogldCommPending(c->uiChannel) == 0; }
};

}  // namespace

// A live block of this user, named by a key the program was not given by a
// front end: its descriptor numbers are the program's own files.
TEST(ForeignBlock, KeyOfAnotherSessionIsNotUsed)
{
    Held held;
    ASSERT_NE(held.c, nullptr);
    held.c->libPID = 0;   // the other session waits for its own program
    ExpectRunsAlone(held.key.c_str(), held.c, true, "is not this process's");
    EXPECT_TRUE(held.Untouched());
    EXPECT_EQ(held.c->libPID, 0);
}

// The right pipes, but the block already serves another running program
// (a child that inherited them before its parent's first call).
TEST(ForeignBlock, BlockHeldByAnotherProgram)
{
    Held held;
    ASSERT_NE(held.c, nullptr);
    held.c->libPID = getpid();
    ExpectRunsAlone(held.key.c_str(), held.c, false, "belongs to another program");
    EXPECT_TRUE(held.Untouched());
    EXPECT_EQ(held.c->libPID, getpid());
}

// Keys that name nothing usable: a block since removed, a key that is no
// number.  Before, the first ended the program with exit status 1.
TEST(ForeignBlock, KeysThatNameNoBlock)
{
    std::string gone;
    {
        Held held;
        ASSERT_NE(held.c, nullptr);
        gone = held.key;
    }
    ExpectRunsAlone(gone.c_str(), nullptr, false, "names no debugger block");
    ExpectRunsAlone("12ab", nullptr, false, "is not a debugger key");
}
