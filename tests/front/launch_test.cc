// Finding the program, composing LD_PRELOAD, starting the application and
// seeing it end.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "front_peer.h"

namespace {

// A small script in dir with the given mode.
std::string MakeFile(const RunDir &dir, const std::string &name, mode_t mode)
{
    std::string full = dir.Write(name, "#!/bin/sh\n");
    chmod(full.c_str(), mode);
    return full;
}

// Wait until the launched program has ended; returns ogldFrontReap's answer.
int ReapLaunched(int *status)
{
    for (int i = 0; i < 1000; ++i) {
        pollfd p{ogldFrontWatchChildren(), POLLIN, 0};
        poll(&p, 1, 10);
        while (ogldFrontMessage(nullptr) > 0) {
        }
        int r = ogldFrontReap(status);
        if (r != 0)
            return r;
    }
    return 0;
}

}  // namespace

// The search execvp makes: along PATH, executable regular files only, an
// empty entry for the current directory, a name with "/" as it is.
TEST(FindProgram, SearchesThePathAsExecDoes)
{
    RunDir a, b;
    MakeFile(a, "tool", 0644);   // not executable: passed over
    std::string inB = MakeFile(b, "tool", 0755);
    mkdir((a.path + "/dir").c_str(), 0755);
    std::string saved = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (a.path + ":" + b.path).c_str(), 1);
    char path[256];
    EXPECT_TRUE(ogldFindProgram("tool", path, sizeof path));
    EXPECT_EQ(std::string(path), inB);
    EXPECT_FALSE(ogldFindProgram("dir", path, sizeof path)) << "a directory is no program";
    EXPECT_FALSE(ogldFindProgram("none", path, sizeof path));
    EXPECT_FALSE(ogldFindProgram("", path, sizeof path));
    EXPECT_FALSE(ogldFindProgram(nullptr, path, sizeof path));
    EXPECT_TRUE(ogldFindProgram(inB.c_str(), nullptr, 0));
    EXPECT_FALSE(ogldFindProgram((a.path + "/tool").c_str(), nullptr, 0));
    // Names with shell characters are only names: nothing is run.
    EXPECT_FALSE(ogldFindProgram("tool; touch /tmp/vorkel-front-ran", nullptr, 0));
    EXPECT_FALSE(ogldFindProgram("$(touch /tmp/vorkel-front-ran)", nullptr, 0));
    EXPECT_NE(access("/tmp/vorkel-front-ran", F_OK), 0);

    char cwd[512];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(b.path.c_str()), 0);
    setenv("PATH", (a.path + "::/nonexistent").c_str(), 1);
    EXPECT_TRUE(ogldFindProgram("tool", path, sizeof path));
    EXPECT_STREQ(path, "tool");
    ASSERT_EQ(chdir(cwd), 0);
    unsetenv("PATH");
    EXPECT_TRUE(ogldFindProgram("sh", path, sizeof path)) << "the system's default path";
    setenv("PATH", saved.c_str(), 1);
}

TEST(Preload, AddsTheLibraryOnce)
{
    const std::string lib = "/usr/local/lib/libvorkelgl.so";
    EXPECT_EQ(ogldFrontPreloadValue("", lib), lib);
    EXPECT_EQ(ogldFrontPreloadValue("  : ", lib), lib);
    EXPECT_EQ(ogldFrontPreloadValue("libfoo.so", lib), lib + ":libfoo.so");
    EXPECT_EQ(ogldFrontPreloadValue("libfoo.so libbar.so", lib), lib + ":libfoo.so libbar.so");
    EXPECT_EQ(ogldFrontPreloadValue("libfoo.so:" + lib, lib), "libfoo.so:" + lib);
    EXPECT_EQ(ogldFrontPreloadValue("/build/lib/libvorkelgl.so libfoo.so", lib),
              "/build/lib/libvorkelgl.so libfoo.so")
        << "another copy of the library, chosen by the user, stays alone";
    EXPECT_EQ(ogldFrontPreloadValue("/x/libvorkelgl.so.old", lib), lib + ":/x/libvorkelgl.so.old");
}

TEST(Preload, LibraryPathBesideTheProgram)
{
    // The tests run from the build's bin/, beside its lib/.
    std::string path = ogldFrontLibraryPath();
    EXPECT_NE(path.find("libvorkelgl.so"), std::string::npos) << path;
    EXPECT_EQ(path, ogldFrontLibraryPath()) << "looked up once";
}

TEST_F(FrontBlock, RefusesWhatCannotBeStarted)
{
    char why[128];
    char *none[] = {nullptr};
    EXPECT_EQ(ogldFrontLaunch(none, nullptr, why, sizeof why), -1);
    EXPECT_STREQ(why, "No program specified.");
    char missing[] = "no_such_program_anywhere";
    char *argv[] = {missing, nullptr};
    EXPECT_EQ(ogldFrontLaunch(argv, nullptr, why, sizeof why), -1);
    EXPECT_STREQ(why, "no_such_program_anywhere not found.");
    EXPECT_EQ(c->libPID, -1) << "nothing was forked";
}

// The stand-in library attaches: waiting, then attached with the fork's pid;
// its end is reported once, and the application is halted then.
TEST_F(FrontBlock, LaunchAttachesAndEnds)
{
    char why[128];
    std::string peer = LIB_PEER;
    char mode[] = "gate";
    char *argv[] = {peer.data(), mode, nullptr};
    pid_t pid = ogldFrontLaunch(argv, nullptr, why, sizeof why);
    ASSERT_GT(pid, 0) << why;
    EXPECT_EQ(OGLDfirstStart, 1);
    EXPECT_EQ(OGLDchildPID, pid);
    int state = ogldFrontLaunchState();
    EXPECT_TRUE(state == OGLD_LAUNCH_WAITING || state == OGLD_LAUNCH_ATTACHED);
    for (int i = 0; i < 500 && ogldFrontLaunchState() == OGLD_LAUNCH_WAITING; ++i)
        usleep(10000);
    ASSERT_EQ(ogldFrontLaunchState(), OGLD_LAUNCH_ATTACHED);
    EXPECT_EQ(c->libPID, pid);
    c->runState = 2;
    int status = -1;
    EXPECT_EQ(ReapLaunched(&status), 1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(c->runState, 1);
    EXPECT_EQ(ogldFrontReap(&status), 0) << "told once";

    // The next start is not the first; a program that never calls OpenGL
    // ends the wait with libPID -1.
    char truth[] = "true";
    char *again[] = {truth, nullptr};
    ASSERT_GT(ogldFrontLaunch(again, nullptr, why, sizeof why), 0);
    EXPECT_EQ(OGLDfirstStart, 0);
    EXPECT_EQ(ReapLaunched(&status), 2);
    EXPECT_EQ(c->libPID, -1);
    EXPECT_EQ(ogldFrontLaunchState(), OGLD_LAUNCH_FAILED);
}

// The child gets DISPLAY and the library in LD_PRELOAD, and keeps only the
// library's ends of the pipes.
TEST_F(FrontBlock, ChildEnvironmentAndDescriptors)
{
    RunDir dir;
    std::string out = dir.path + "/env";
    setenv("LD_PRELOAD", EMPTY_PRELOAD, 1);
    std::string script = "echo \"$DISPLAY|$LD_PRELOAD\" > " + out;
    for (int fd : {c->uiChannel[0], c->uiChannel[1], c->libChannel[0], c->libChannel[1]})
        script += "; [ -e /proc/self/fd/" + std::to_string(fd) + " ] && echo open >> " + out +
                  " || echo closed >> " + out;
    std::string sh = "/bin/sh", dashC = "-c";
    char *argv[] = {sh.data(), dashC.data(), script.data(), nullptr};
    char why[128];
    ASSERT_GT(ogldFrontLaunch(argv, ":77", why, sizeof why), 0) << why;
    int status = 0;
    EXPECT_EQ(ReapLaunched(&status), 2);
    unsetenv("LD_PRELOAD");
    std::string expect = std::string(":77|") + ogldFrontLibraryPath() + ":" + EMPTY_PRELOAD +
                         "\nclosed\nclosed\nopen\nopen\n";
    EXPECT_EQ(ReadFile(out), expect);
}

// Children that are not the application end without a word.
TEST_F(FrontBlock, OtherChildrenAreNotTheApplication)
{
    ogldFrontWatchChildren();
    pid_t other = fork();
    if (other == 0)
        _exit(3);
    usleep(50000);
    int status = -1;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(ogldFrontReap(&status), 0);
        if (kill(other, 0) != 0)
            break;
        usleep(10000);
    }
    EXPECT_EQ(status, -1);
    EXPECT_NE(kill(other, 0), 0) << "reaped all the same";
}
