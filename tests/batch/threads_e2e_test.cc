// Programs that draw from two threads at once (each into its own window and
// context, also on one display connection that one thread locks, and while
// the other forks) run under vorkel_batch as they do alone: the same output
// and exit status, every call counted once, every history line whole, no
// deadlock, and a halt in one thread while the other waits ends in none.
#include <functional>
#include <regex>

#include "run_program.h"

namespace {

const std::string Batch = VORKEL_BATCH;
constexpr int Frames = 300;

std::string App(const std::string &name)
{
    return std::string(TEST_APPS) + "/test_app_" + name;
}

// A program and its arguments, run alone.
struct Alone {
    RunDir dir;
    int status = 0;
    std::string out;
    explicit Alone(std::vector<std::string> argv = {App("two_threads"), std::to_string(Frames)})
    {
        Running r(dir, argv);
        status = r.Wait(120);
        out = r.Out();
    }
};

// vorkel_batch with the history, the counts and the log (or, with no
// outputs, none of them), and options.  The time limit only tells a hang.
struct Debugged {
    RunDir dir;
    std::string history = dir / "history.calls", counts = dir / "counts.txt", log = dir / "log.txt";
    int status = 0;
    std::string out, err, historyText, countsText, logText;
    Debugged(std::vector<std::string> options, const std::string &commands = "",
             std::vector<std::string> program = {App("two_threads"), std::to_string(Frames)}, bool outputs = true)
    {
        std::vector<std::string> argv = {Batch};
        if (outputs)
            argv.insert(argv.end(), {"--history", history, "--counts", counts, "--log", log});
        if (!commands.empty()) {
            argv.push_back("--commands");
            argv.push_back(dir.Write("commands.txt", commands));
        }
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back("--");
        argv.insert(argv.end(), program.begin(), program.end());
        Running r(dir, argv);
        status = r.Wait(180);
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

    // The program under vorkel_batch with the history, with every output
    // and watcher on, and with none: each time the output and exit status
    // it has alone; check looks at the first two runs' files.
    static void RunsAsAlone(const std::vector<std::string> &program, const Alone &alone,
                            const std::function<void(const Debugged &)> &check)
    {
        {
            SCOPED_TRACE("history");
            Debugged d({}, "", program);
            EXPECT_EQ(ExitCode(d.status), 3) << d.err;
            EXPECT_EQ(d.out, alone.out) << d.err;
            check(d);
        }
        {
            SCOPED_TRACE("every output on");
            Debugged d({"--trace", "trace.c", "--analyze", "--query-state", "--save-display-lists", "--break-gl-errors"},
                       "", program);
            EXPECT_EQ(ExitCode(d.status), 3) << d.err;
            EXPECT_EQ(d.out, alone.out) << d.err;
            check(d);
        }
        {
            SCOPED_TRACE("no output");
            Debugged d({}, "", program, false);
            EXPECT_EQ(ExitCode(d.status), 3) << d.err;
            EXPECT_EQ(d.out, alone.out) << d.err;
        }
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

// One display connection for both threads, one of which holds XLockDisplay
// around its frames: the other thread's swaps wait for the display inside
// the real call, while the locking thread makes its own calls.  No
// deadlock, with every output and with none, and every call whole.
TEST_F(ThreadsE2E, DisplayLockedByTheOtherThread)
{
    const std::vector<std::string> program = {App("display_lock_threads"), std::to_string(Frames)};
    Alone alone(program);
    ASSERT_EQ(ExitCode(alone.status), 3);
    ASSERT_NE(alone.out.find("thread 1: " + std::to_string(Frames) + " frames"), std::string::npos) << alone.out;
    RunsAsAlone(program, alone, ExpectWhole);
}

// A second thread whose first call comes, with the display locked, while
// the first thread's swap waits inside GL for that display: the first
// thread's call had begun before there were two threads, so it runs
// without the lock; the second thread must not wait for it to end.
TEST_F(ThreadsE2E, LateSecondThreadWhileTheFirstWaitsForTheDisplay)
{
    const std::vector<std::string> program = {App("late_second_threads"), "200"};
    Alone alone(program);
    ASSERT_EQ(ExitCode(alone.status), 3);
    ASSERT_NE(alone.out.find("second: no context of its own"), std::string::npos) << alone.out;
    const auto whole = [](const Debugged &d) {
        EXPECT_EQ(Count(d.countsText, "glXGetCurrentContext"), 51) << d.countsText;
        EXPECT_EQ(Count(d.countsText, "glClear"), Count(d.countsText, "glXSwapBuffers") + 1) << d.countsText;
        EXPECT_EQ(CountLines(d.historyText, "glXGetCurrentContext();"), 51);
        EXPECT_EQ(CountLines(d.historyText, "glClear(GL_COLOR_BUFFER_BIT);"), Count(d.countsText, "glClear"));
        EXPECT_EQ(d.logText.find("Invalid context"), std::string::npos) << d.logText;
    };
    RunsAsAlone(program, alone, whole);
}

// Children forked by one thread while the other draws (and so may hold
// the library's lock at the fork): each child's GL call returns, and the
// program ends as alone.
TEST_F(ThreadsE2E, ForkWhileTheOtherThreadDraws)
{
    const std::vector<std::string> program = {App("fork_threads"), "30"};
    Alone alone(program);
    ASSERT_EQ(ExitCode(alone.status), 3);
    ASSERT_NE(alone.out.find("30 forks, 30 children ended with 7"), std::string::npos) << alone.out;
    RunsAsAlone(program, alone, [](const Debugged &d) {
        EXPECT_EQ(d.logText.find("Invalid context"), std::string::npos) << d.logText.substr(0, 2000);
    });
}

// One thread draws through the immediate-mode fast path while the other
// makes long real calls: every fast-path call reaches the library, also
// those made while the other thread is inside its real call.
TEST_F(ThreadsE2E, FastPathCallsWhileTheOtherThreadIsInARealCall)
{
    constexpr int frames = 100, points = 64;
    const std::vector<std::string> program = {App("fastpath_threads"), std::to_string(frames)};
    Alone alone(program);
    ASSERT_EQ(ExitCode(alone.status), 3);
    for (const std::vector<std::string> &options :
         {std::vector<std::string>{}, std::vector<std::string>{"--trace", "trace.c", "--analyze", "--query-state"}}) {
        SCOPED_TRACE(options.empty() ? "history" : "every output on");
        Debugged d(options, "", program);
        EXPECT_EQ(ExitCode(d.status), 3) << d.err;
        EXPECT_EQ(d.out, alone.out) << d.err;
        EXPECT_EQ(Count(d.countsText, "glVertex3f"), frames * points) << d.countsText;
        EXPECT_EQ(Count(d.countsText, "glColor3f"), frames * points) << d.countsText;
        EXPECT_EQ(Count(d.countsText, "glReadPixels"), frames + 2) << d.countsText;
        EXPECT_EQ(CountLines(d.historyText, "glVertex3f("), frames * points);
    }
}

// Two threads, each with its context, define display lists at the same
// time: each list holds its own thread's calls, and none is lost.
TEST_F(ThreadsE2E, DisplayListsOfTwoThreads)
{
    constexpr int lists = 40;
    const std::vector<std::string> program = {App("lists_threads"), std::to_string(lists)};
    Alone alone(program);
    ASSERT_EQ(ExitCode(alone.status), 3);
    RunDir reports;
    Debugged d({"--save-display-lists", "--reports", reports.path}, "", program);
    EXPECT_EQ(ExitCode(d.status), 3) << d.err;
    EXPECT_EQ(d.out, alone.out) << d.err;
    EXPECT_EQ(Count(d.countsText, "glNewList"), 2 * lists);
    const std::string base = reports / "test_app_lists_threads.dl";
    const std::string red = "glColor3f(1.0000f, 0.0000f, 0.0000f);", blue = "glColor3f(0.0000f, 0.0000f, 1.0000f);";
    int wrong = 0;
    for (int thread = 0; thread < 2; ++thread) {
        for (int i = 0; i < lists; ++i) {
            int id = (thread == 0 ? 1 : 101) + i;
            std::string report = ReadFile(base + std::to_string(id));
            bool right = report.rfind("List " + std::to_string(id) + "; contains 19 calls;", 0) == 0 &&
                         report.find(thread == 0 ? red : blue) != std::string::npos &&
                         report.find(thread == 0 ? blue : red) == std::string::npos &&
                         CountLines(report, "glVertex2f(") == 16;
            if (!right && ++wrong <= 3)
                ADD_FAILURE() << "list " << id << ":\n" << report;
        }
    }
    EXPECT_EQ(wrong, 0);
}
