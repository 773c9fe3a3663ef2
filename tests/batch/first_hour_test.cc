// What a new user meets first: --help and --version of every program, and
// the words printed when there is no display or the program never reaches
// OpenGL.  None of these needs a display.
#include <sys/wait.h>

#include "ogld_display.h"
#include "run_program.h"

namespace {

struct Ran {
    int status;
    std::string out, err;
};

// Run a program to its end in a private directory.
Ran RunToEnd(std::vector<std::string> argv, std::vector<std::string> env = {})
{
    RunDir dir;
    Running r(dir, std::move(argv), std::move(env));
    Ran ran;
    ran.status = r.Wait(60);
    ran.out = r.Out();
    ran.err = r.Err();
    EXPECT_FALSE(r.IpcLeft()) << "IPC objects left behind";
    return ran;
}

int ExitCode(const Ran &r)
{
    return WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1;
}

// Neither source positions nor a stale errno text reach the user.
void ExpectPlainWords(const std::string &err)
{
    EXPECT_EQ(err.find("Error in"), std::string::npos) << err;
    EXPECT_EQ(err.find("line "), std::string::npos) << err;
    EXPECT_EQ(err.find("Success"), std::string::npos) << err;
}

const std::vector<std::string> Programs = {VORKEL_UI, VORKEL_BATCH, TORUS_CHECK};

}  // namespace

// --help and --version print on stdout and exit 0 for every program, with
// or without a display; -h is --help.
TEST(CommandLine, HelpAndVersionExitZero)
{
    for (const std::string &program : Programs) {
        std::string name = program.substr(program.rfind('/') + 1);
        for (const char *option : {"--help", "-h"}) {
            Ran r = RunToEnd({program, option}, {"DISPLAY="});
            EXPECT_EQ(ExitCode(r), 0) << name << " " << option;
            EXPECT_EQ(r.out.rfind("usage: " + name + " ", 0), 0u) << r.out;
            EXPECT_TRUE(r.err.empty()) << r.err;
        }
        Ran v = RunToEnd({program, "--version"}, {"DISPLAY="});
        EXPECT_EQ(ExitCode(v), 0) << name;
        EXPECT_EQ(v.out, name + " 1.0\n");
    }
}

// An unknown option is a usage error (status 2) that names the option and
// the way to help; it never becomes the program to debug.
TEST(CommandLine, UnknownOptionIsUsageError)
{
    for (const std::string &program : Programs) {
        Ran r = RunToEnd({program, "--bogus"}, {"DISPLAY="});
        EXPECT_EQ(ExitCode(r), 2) << program;
        EXPECT_NE(r.err.find("--bogus"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// The words after the program's name are the program's, even --help.
TEST(CommandLine, ProgramKeepsItsOwnOptions)
{
    Ran r = RunToEnd({VORKEL_BATCH, "sh", "-c", "echo \"$@\"", "x", "--help", "--version"});
    EXPECT_EQ(ExitCode(r), 0) << r.err;
    EXPECT_EQ(r.out, "--help --version\n");
    EXPECT_NE(r.err.find("without making any OpenGL call"), std::string::npos) << r.err;
}

// vorkel_ui without a display names the variable, the display tried and the
// reason, and exits 1.
TEST(NoDisplay, UserInterfaceSaysWhatToDo)
{
    Ran unset = RunToEnd({VORKEL_UI, TORUS_CHECK}, {"DISPLAY="});
    EXPECT_EQ(ExitCode(unset), 1);
    EXPECT_NE(unset.err.find("vorkel_ui: cannot open the X display: DISPLAY is not set."), std::string::npos)
        << unset.err;
    EXPECT_NE(unset.err.find("set DISPLAY to"), std::string::npos) << unset.err;
    ExpectPlainWords(unset.err);

    Ran absent = RunToEnd({VORKEL_UI}, {"DISPLAY=:4711"});
    EXPECT_EQ(ExitCode(absent), 1);
    EXPECT_NE(absent.err.find("\":4711\" (from DISPLAY): no X server listens on /tmp/.X11-unix/X4711."),
              std::string::npos)
        << absent.err;
    ExpectPlainWords(absent.err);
}

// A program that ends before its first GL call: the status it ended with,
// and the display it could not open when that is the likely cause.
TEST(NoDisplay, BatchTellsWhyTheProgramEnded)
{
    Ran r = RunToEnd({VORKEL_BATCH, TORUS_CHECK}, {"DISPLAY="});
    EXPECT_EQ(ExitCode(r), 1);
    EXPECT_EQ(r.out, ">>>  Start up simple Ogl install check\nError opening display\n");
    EXPECT_NE(r.err.find("torus_check ended (exit status 1) before its first OpenGL call; it could not have "
                         "opened its X display: DISPLAY is not set."),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("--display NAME"), std::string::npos) << r.err;
    ExpectPlainWords(r.err);

    Ran named = RunToEnd({VORKEL_BATCH, "--display", ":4711", TORUS_CHECK});
    EXPECT_EQ(ExitCode(named), 1);
    EXPECT_NE(named.err.find("no X server listens on /tmp/.X11-unix/X4711"), std::string::npos) << named.err;
}

TEST(DisplayWords, ProblemsKnownWithoutOpening)
{
    char why[256];
    EXPECT_TRUE(ogldDisplayProblem(nullptr, why, sizeof why));
    EXPECT_STREQ(why, "DISPLAY is not set");
    EXPECT_TRUE(ogldDisplayProblem("", why, sizeof why));
    EXPECT_TRUE(ogldDisplayProblem("nonsense", why, sizeof why));
    EXPECT_STREQ(why, "\"nonsense\" is not a display name (host:number[.screen])");
    EXPECT_TRUE(ogldDisplayProblem(":x", why, sizeof why));
    EXPECT_TRUE(ogldDisplayProblem("unix:4711.0", why, sizeof why));
    EXPECT_STREQ(why, "no X server listens on /tmp/.X11-unix/X4711");
    // A remote display cannot be judged without connecting: nothing known.
    EXPECT_FALSE(ogldDisplayProblem("far.example:0", why, sizeof why));
    EXPECT_STREQ(why, "");
    // The reason is bounded by the buffer.
    char small[8];
    EXPECT_TRUE(ogldDisplayProblem(nullptr, small, sizeof small));
    EXPECT_STREQ(small, "DISPLAY");

    EXPECT_EQ(ogldEndText(3 << 8), "exit status 3");
    EXPECT_EQ(ogldNeverAttachedText("vorkel_batch", "app", SIGKILL, "far.example:0", "fix"),
              "vorkel_batch: app ended (killed by signal 9 (Killed)) before its first OpenGL call; see its own "
              "messages above.");
    EXPECT_EQ(ogldNeverAttachedText("vorkel_batch", "app", 1 << 8, nullptr, "set DISPLAY"),
              "vorkel_batch: app ended (exit status 1) before its first OpenGL call; it could not have opened its "
              "X display: DISPLAY is not set.\nvorkel_batch: set DISPLAY.");
    EXPECT_EQ(ogldEndText(SIGSEGV).rfind("killed by signal 11 (", 0), 0u);
}
