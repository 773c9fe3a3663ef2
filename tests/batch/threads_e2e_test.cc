// A program that draws from two threads at once, each into its own window
// and context, runs under vorkel_batch as it does alone: the same output and
// exit status, every call counted once, every history line whole, and a
// halt in one thread while the other waits ends in no deadlock.
#include <regex>

#include "run_program.h"

namespace {

const std::string Batch = VORKEL_BATCH;
const std::string Program = std::string(TEST_APPS) + "/test_app_two_threads";
constexpr int Frames = 300;

struct Alone {
    RunDir dir;
    int status = 0;
    std::string out;
    Alone()
    {
        Running r(dir, {Program, std::to_string(Frames)});
        status = r.Wait(60);
        out = r.Out();
    }
};

// vorkel_batch with the history, the counts and the log, and options.
struct Debugged {
    RunDir dir;
    std::string history = dir / "history.calls", counts = dir / "counts.txt", log = dir / "log.txt";
    int status = 0;
    std::string out, err, historyText, countsText, logText;
    Debugged(std::vector<std::string> options, const std::string &commands = "")
    {
        std::vector<std::string> argv = {Batch, "--history", history, "--counts", counts, "--log", log};
        if (!commands.empty()) {
            argv.push_back("--commands");
            argv.push_back(dir.Write("commands.txt", commands));
        }
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back("--");
        argv.push_back(Program);
        argv.push_back(std::to_string(Frames));
        Running r(dir, argv);
        status = r.Wait(120);
        out = r.Out();
        err = r.Err();
        historyText = ReadFile(history);
        countsText = ReadFile(counts);
        logText = ReadFile(log);
        EXPECT_FALSE(r.IpcLeft()) << "IPC objects left behind";
    }
};

// The count of a call in the counts report ("NAME COUNT" lines), -1 if absent.
long long Count(const std::string &counts, const std::string &name)
{
    for (const std::string &l : Lines(counts)) {
        if (l.rfind(name + " ", 0) == 0)
            return std::stoll(l.substr(name.size() + 1));
    }
    return -1;
}

class ThreadsE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "run the tests with tools/run_tests.sh, which starts Xvfb";
    }

    // Both threads' calls whole and exact: the counts, the two threads'
    // texts in the history, and every line of the history one call, one
    // data declaration or one hint.
    static void ExpectWhole(const Debugged &d)
    {
        EXPECT_EQ(Count(d.countsText, "glClear"), 2 * Frames) << d.countsText;
        EXPECT_EQ(Count(d.countsText, "glClearColor"), 2 * Frames) << d.countsText;
        EXPECT_EQ(Count(d.countsText, "glVertex2f"), 6 * Frames) << d.countsText;
        EXPECT_EQ(Count(d.countsText, "glXSwapBuffers"), 2 * Frames) << d.countsText;
        const std::string &h = d.historyText;
        EXPECT_EQ(CountLines(h, "glClear(GL_COLOR_BUFFER_BIT);"), 2 * Frames);
        EXPECT_EQ(CountLines(h, "glClearColor(1.0000f, 0.0000f, 0.0000f, 1.0000f);"), Frames);
        EXPECT_EQ(CountLines(h, "glClearColor(0.0000f, 0.0000f, 1.0000f, 1.0000f);"), Frames);
        EXPECT_EQ(CountLines(h, "glVertex2f(-1.0000f, 1.0000f);"), Frames);
        EXPECT_EQ(CountLines(h, "glVertex2f(1.0000f, 1.0000f);"), Frames);
        EXPECT_EQ(CountLines(h, "glBegin(GL_TRIANGLES);"), 2 * Frames);
        EXPECT_EQ(CountLines(h, "glEnd();"), 2 * Frames);
        const std::regex call(R"(glX?[A-Z]\w*\(([^();]*|[^();]*\([^();]*\)[^();]*)\);)");
        const std::regex data(R"([A-Za-z]+ buf\d+\[\d*\]( = \{[^{};]*\})?;)");
        const std::regex hint(R"(- [A-Z][^;]*\.)");   // performance hints (--analyze)
        int bad = 0;
        for (const std::string &l : Lines(h)) {
            if (!std::regex_match(l, call) && !std::regex_match(l, data) && !std::regex_match(l, hint) && ++bad <= 5)
                ADD_FAILURE() << "not one whole call: " << l;
        }
        EXPECT_EQ(d.logText.find("Invalid context"), std::string::npos) << d.logText;
        EXPECT_EQ(d.logText.find("GL error"), std::string::npos) << d.logText;
    }
};

}  // namespace

// Plain, and with every output and watcher on.
TEST_F(ThreadsE2E, TwoThreadsRunAsAlone)
{
    Alone alone;
    ASSERT_EQ(ExitCode(alone.status), 3);
    ASSERT_NE(alone.out.find("thread 1: "), std::string::npos) << alone.out;
    {
        SCOPED_TRACE("history");
        Debugged d({});
        EXPECT_EQ(ExitCode(d.status), 3) << d.err;
        EXPECT_EQ(d.out, alone.out) << d.err;
        ExpectWhole(d);
    }
    {
        SCOPED_TRACE("every output on");
        Debugged d({"--trace", "trace.c", "--analyze", "--query-state", "--save-display-lists", "--break-gl-errors"});
        EXPECT_EQ(ExitCode(d.status), 3) << d.err;
        EXPECT_EQ(d.out, alone.out) << d.err;
        ExpectWhole(d);
    }
}

// Stepping through both threads' calls one by one, halting while they run
// and stepping again: one thread waits at its call while the other is held,
// and the program still ends as alone with every call counted.
TEST_F(ThreadsE2E, HaltAndStepWithTwoThreads)
{
    Alone alone;
    Debugged d({}, "step 400\nrun\nhalt 30\nstep 300\nrun\nhalt 20\nstep 50\nrun\n");
    EXPECT_EQ(ExitCode(d.status), 3) << d.err << d.logText.substr(0, 2000);
    EXPECT_EQ(d.out, alone.out);
    ExpectWhole(d);
    EXPECT_GE(CountLines(d.logText, "1 OGLD_MSG_CALL "), 400) << d.logText.substr(0, 2000);
}
