// The call history of a program that does not end by itself: killed in the
// middle of its run, left alone by a front end that was killed, stopped by
// a file size limit.  Whatever happens, the history ends on a complete line,
// holds every call made before the end, and has no padding.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "ogld_comm.h"
#include "run_program.h"

namespace {

const std::string Batch = VORKEL_BATCH;
const std::string App = COUNTED_CALLS;
constexpr char Call[] = "glColor3f(0.2500f, 0.5000f, ";

// The last "calls N" the program said, and its pid ("pid N"); 0 when not yet.
long Said(const std::string &out, const char *what)
{
    long value = 0;
    std::string prefix = std::string(what) + " ";
    for (const std::string &l : Lines(out))
        if (l.rfind(prefix, 0) == 0)
            value = std::atol(l.c_str() + prefix.size());
    return value;
}

// Wait until the program has said it made at least calls calls.
bool WaitForCalls(const Running &r, long calls, int seconds = 60)
{
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (Said(r.Out(), "calls") < calls) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A history as the tests want it: text lines only, the last one complete;
// the number of the program's calls in it.
long CheckedCalls(const std::string &history)
{
    EXPECT_EQ(history.find('\0'), std::string::npos) << "padding left in the history";
    EXPECT_FALSE(history.empty());
    if (!history.empty()) {
        EXPECT_EQ(history.back(), '\n') << history.substr(history.size() - std::min<size_t>(200, history.size()));
    }
    return CountLines(history, Call);
}

class HistoryEnd : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "run the tests with tools/run_tests.sh, which starts Xvfb";
    }
};

// Killed with SIGKILL while it runs with the history on: the front end cuts
// the history, which holds every call the program said it had made.
TEST_F(HistoryEnd, ProgramKilledInTheMiddle)
{
    for (long calls : {3000L, 250000L}) {   // within the first step of the file, and past it
        RunDir dir;
        std::string history = dir / "h.calls";
        Running r(dir, {Batch, "--history", history, "--log", dir / "log.txt", App});
        ASSERT_TRUE(WaitForCalls(r, calls)) << r.Err();
        long pid = Said(r.Out(), "pid");
        ASSERT_GT(pid, 0);
        long before = Said(r.Out(), "calls");
        ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGKILL), 0);
        int status = r.Wait(60);
        EXPECT_EQ(ExitCode(status), 128 + SIGKILL) << r.Err();
        long written = CheckedCalls(ReadFile(history));
        EXPECT_GE(written, before);
        EXPECT_FALSE(r.IpcLeft());
    }
}

// The front end killed: the program goes on alone to its end and leaves a
// history of every call it made while the debugger was there.
TEST_F(HistoryEnd, FrontEndKilled)
{
    RunDir dir;
    std::string history = dir / "h.calls";
    Running r(dir, {Batch, "--history", history, App, "400000"});
    ASSERT_TRUE(WaitForCalls(r, 5000)) << r.Err();
    long pid = Said(r.Out(), "pid");
    ASSERT_GT(pid, 0);
    long before = Said(r.Out(), "calls");
    ASSERT_EQ(kill(r.pid, SIGKILL), 0);
    r.Wait(10);
    ASSERT_TRUE(WaitForText(r.out, "done", 120)) << r.Err();
    // "done" comes before the program's end: wait for the process to go.
    for (int i = 0; i < 6000 && ogldProcessRunning(static_cast<int>(pid)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(ogldProcessRunning(static_cast<int>(pid)));
    long written = CheckedCalls(ReadFile(history));
    EXPECT_GE(written, before);
    EXPECT_LE(written, 400000);
}

// Another process empties the history while the program writes it: the
// program runs on to its end (no SIGBUS), and the history goes on from the
// new end of the file, whole, with every call made after it was emptied.
TEST_F(HistoryEnd, EmptiedByAnotherProcess)
{
    RunDir dir;
    std::string history = dir / "h.calls";
    constexpr long total = 400000;   // past the first step of the file
    Running r(dir, {Batch, "--history", history, App, std::to_string(total)});
    ASSERT_TRUE(WaitForCalls(r, 20000)) << r.Err();
    long before = Said(r.Out(), "calls");
    ASSERT_EQ(truncate(history.c_str(), 0), 0);
    long after = Said(r.Out(), "calls");
    int status = r.Wait(120);
    EXPECT_EQ(ExitCode(status), 0) << r.Err();
    EXPECT_NE(r.Out().find("done"), std::string::npos) << r.Out();
    std::string text = ReadFile(history);
    long written = CheckedCalls(text);
    EXPECT_LE(written, total - before);
    EXPECT_GE(written, total - after - 1000);
    EXPECT_EQ(text.find('\n'), text.find(Call) + std::strlen(Call) + 9) << "the first line is a whole call";
    EXPECT_NE(text.find("glColor3f(0.2500f, 0.5000f, 0.0000f);\nglXMakeCurrent(", text.size() - 200), std::string::npos)
        << "the last calls are in the history: " << text.substr(text.size() - 200);
}

// The program's own SIGBUS, with the history written through its mapping:
// the default action, or the program's handler, installed before the
// library's or after it, as without the debugger.
TEST_F(HistoryEnd, ProgramsOwnBusSignal)
{
    for (const char *how : {"", "handler", "late"}) {
        SCOPED_TRACE(how);
        RunDir dir;
        Running alone(dir, {RAISE_BUS, how});
        int plain = alone.Wait(60);
        Running r(dir, {Batch, "--history", dir / "h.calls", RAISE_BUS, how});
        int status = r.Wait(60);
        // vorkel_batch ends as a shell tells the program's end: 128 + a signal.
        EXPECT_EQ(ExitCode(status), WIFSIGNALED(plain) ? 128 + WTERMSIG(plain) : ExitCode(plain)) << r.Err();
        EXPECT_EQ(r.Out(), alone.Out());
        EXPECT_NE(ReadFile(dir / "h.calls").find("glFinish();"), std::string::npos);
    }
}

// A file size limit (SIGXFSZ ignored) as a full disk: the history stops
// with "Halted (No Space left on device)" and message 26, ends on a
// complete line within the limit, and the program runs to its end.
TEST_F(HistoryEnd, FileSizeLimitIsAFullDisk)
{
    RunDir dir;
    std::string history = dir / "h.calls", log = dir / "log.txt";
    constexpr long limit = 300000;
    std::string command = "trap '' XFSZ; exec prlimit --fsize=" + std::to_string(limit) + " " + Batch +
                          " --history " + history + " --log " + log + " " + App + " 50000";
    Running r(dir, {"/bin/sh", "-c", command});
    int status = r.Wait(120);
    EXPECT_EQ(ExitCode(status), 0) << r.Err();
    EXPECT_NE(r.Out().find("done"), std::string::npos);
    std::string logText = ReadFile(log);
    EXPECT_NE(logText.find("26 OGLD_MSG_HISTORY_END Halted (No Space left on device)"), std::string::npos) << logText;
    EXPECT_NE(r.Err().find("There is no space left on device."), std::string::npos) << r.Err();
    std::string text = ReadFile(history);
    long written = CheckedCalls(text);
    EXPECT_LE(static_cast<long>(text.size()), limit);
    // The limit is met where a stream would meet it: within a record.
    EXPECT_GT(static_cast<long>(text.size()), limit - 100);
    EXPECT_GT(written, 1000);
    EXPECT_LT(written, 50000);
}

}  // namespace
