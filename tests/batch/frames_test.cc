// Frames and slow motion in vorkel_batch: the options and the frame
// command as parsed, then end to end on the display of tools/run_tests.sh.
#include <sstream>

#include "ogld_batch.h"
#include "ogld_comm.h"
#include "run_program.h"

namespace {

bool Parse(std::vector<std::string> words, OgldBatchOptions *o, std::string *error)
{
    words.insert(words.begin(), "vorkel_batch");
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    return ogldBatchParseArgs(static_cast<int>(words.size()), argv.data(), o, error);
}

const std::string Batch = VORKEL_BATCH;
const std::string SlowFrames = std::string(TEST_APPS) + "/test_app_slow_frames";

// vorkel_batch with a log and a command script in a private directory.
struct FrameRun {
    RunDir dir;
    std::string log = dir / "log.txt", history = dir / "history.calls";
    int status = 0;
    std::string out, logText, historyText;
    std::vector<std::string> lines;

    void Run(std::vector<std::string> options, const std::string &commands, std::vector<std::string> program)
    {
        std::vector<std::string> argv = {Batch, "--log", log, "--history", history};
        if (!commands.empty()) {
            argv.push_back("--commands");
            argv.push_back(dir.Write("commands.txt", commands));
        }
        argv.insert(argv.end(), options.begin(), options.end());
        argv.insert(argv.end(), program.begin(), program.end());
        Running r(dir, argv);
        status = r.Wait(120);
        out = r.Out();
        logText = ReadFile(log);
        historyText = ReadFile(history);
        lines = Lines(logText);
        EXPECT_FALSE(r.IpcLeft()) << "IPC objects left behind";
    }
    int Find(const std::string &prefix, size_t from = 0) const
    {
        for (size_t i = from; i < lines.size(); ++i) {
            if (lines[i].rfind(prefix, 0) == 0)
                return static_cast<int>(i);
        }
        return -1;
    }
};

// The program's own report of its frames: "frame N MICROSECONDS".
std::vector<long long> FrameTimes(const std::string &out)
{
    std::vector<long long> times;
    for (const std::string &line : Lines(out)) {
        std::istringstream in(line);
        std::string word;
        int n = 0;
        long long us = 0;
        if (in >> word >> n >> us && word == "frame")
            times.push_back(us);
    }
    return times;
}

}  // namespace

// --slow-motion takes seconds as the slider shows them (0 to 3.00, two
// decimals at most); --break-frame a frame number from 1.
TEST(FrameOptions, SlowMotionAndBreakFrame)
{
    struct Case {
        const char *value;
        int hundredths;   // -1: refused
    };
    const Case cases[] = {{"0.5", 50}, {"0.05", 5}, {"3", 300}, {"3.00", 300}, {".25", 25}, {"0", 0},
                          {"3.01", -1}, {"4", -1}, {"1.234", -1}, {"-1", -1}, {"5.", -1}, {"", -1},
                          {"x", -1}, {"10", -1}, {"0.5s", -1}};
    for (const Case &k : cases) {
        OgldBatchOptions o;
        std::string error;
        bool ok = Parse({"--slow-motion", k.value, "prog"}, &o, &error);
        EXPECT_EQ(ok, k.hundredths >= 0) << k.value << ": " << error;
        if (ok)
            EXPECT_EQ(o.slowMotion, k.hundredths) << k.value;
        else
            EXPECT_NE(error.find("--slow-motion"), std::string::npos) << error;
    }
    OgldBatchOptions o;
    std::string error;
    EXPECT_EQ(o.slowMotion, -1);
    ASSERT_TRUE(Parse({"--break-frame=120", "prog"}, &o, &error)) << error;
    EXPECT_EQ(o.breakFrame, 120);
    for (const char *bad : {"0", "-3", "x", "1e3", "99999999999"}) {
        OgldBatchOptions p;
        EXPECT_FALSE(Parse({"--break-frame", bad, "prog"}, &p, &error)) << bad;
    }
}

// "frame [N]" runs on and asks for the halt N frames on; it waits for a
// halt like run, and refuses a count of 0.
TEST(FrameScript, FrameCommand)
{
    std::vector<OgldBatchAction> actions;
    std::string error;
    ASSERT_TRUE(ogldBatchParseScript("frame\nframe 5\nstep\n", &actions, &error)) << error;
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].verb, OGLD_BATCH_FRAME);
    EXPECT_EQ(actions[0].amount, 1);
    EXPECT_EQ(actions[1].amount, 5);
    std::vector<OgldBatchAction> refused;
    EXPECT_FALSE(ogldBatchParseScript("frame 0\n", &refused, &error));
    EXPECT_FALSE(ogldBatchParseScript("frame 2 3\n", &refused, &error));

    OgldBatchScript s;
    s.actions = actions;
    EXPECT_EQ(ogldBatchNext(&s, 0).command, 0);   // running: nothing to answer yet
    ogldBatchHalted(&s, false);
    OgldBatchDecision d = ogldBatchNext(&s, 0);
    EXPECT_EQ(d.command, OGLD_CMD_RUN);
    EXPECT_EQ(d.frames, 1);
    EXPECT_EQ(ogldBatchNext(&s, 0).command, 0);
    ogldBatchHalted(&s, false);
    d = ogldBatchNext(&s, 0);
    EXPECT_EQ(d.frames, 5);
    ogldBatchHalted(&s, false);
    d = ogldBatchNext(&s, 0);
    EXPECT_EQ(d.command, OGLD_CMD_STEP);
    EXPECT_EQ(d.frames, 0);
}

class FramesE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "run the tests with tools/run_tests.sh, which starts Xvfb";
    }
};

// frame 5, then step: the halt comes after the fifth swap, on the call that
// follows it (the sixth frame's glClear), and the step performs that call.
TEST_F(FramesE2E, FrameFiveThenStep)
{
    FrameRun e;
    e.Run({}, "frame 5\nstep\n", {SlowFrames, "7"});
    EXPECT_EQ(ExitCode(e.status), 0) << e.logText;
    int halt = e.Find("13 OGLD_MSG_STATUS Halted (End of frame 5)");
    ASSERT_GT(halt, 0) << e.logText;
    EXPECT_EQ(e.Find("13 OGLD_MSG_STATUS Halted (End of frame"), halt) << "an earlier frame halted";
    EXPECT_EQ(e.lines[halt + 1], "1 OGLD_MSG_CALL glClear(GL_COLOR_BUFFER_BIT);") << e.logText;
    int stepped = e.Find("1 OGLD_MSG_CALL", halt + 2);
    ASSERT_GT(stepped, 0);
    EXPECT_EQ(e.lines[stepped], "1 OGLD_MSG_CALL glColor3f(1.0000f, 1.0000f, 0.0000f);");
    // The program went on to its end after the step.
    size_t swaps = 0;
    for (size_t at = 0; (at = e.historyText.find("glXSwapBuffers", at)) != std::string::npos; ++at)
        ++swaps;
    EXPECT_EQ(swaps, 7u);
    EXPECT_NE(e.out.find("frame 7 "), std::string::npos) << e.out;
}

// --break-frame N halts once, after the N-th swap, and never again.
TEST_F(FramesE2E, BreakFrameOption)
{
    FrameRun e;
    e.Run({"--break-frame", "2"}, "", {SlowFrames, "4"});
    EXPECT_EQ(ExitCode(e.status), 0) << e.logText;
    int halt = e.Find("13 OGLD_MSG_STATUS Halted (End of frame 2)");
    ASSERT_GT(halt, 0) << e.logText;
    EXPECT_EQ(e.lines[halt + 1], "1 OGLD_MSG_CALL glClear(GL_COLOR_BUFFER_BIT);");
    EXPECT_EQ(CountLines(e.logText, "13 OGLD_MSG_STATUS Halted (End of frame"), 1) << e.logText;
    // Beyond the last frame: the program simply runs to its end.
    FrameRun f;
    f.Run({"--break-frame", "9"}, "", {SlowFrames, "2"});
    EXPECT_EQ(ExitCode(f.status), 0);
    EXPECT_EQ(CountLines(f.logText, "13 OGLD_MSG_STATUS Halted (End of frame"), 0) << f.logText;
}

// Slow motion holds the drawing back: a frame of 50 primitives takes at
// least 50 times the delay (the program measures its own frames).
TEST_F(FramesE2E, SlowMotionHoldsEachPrimitive)
{
    FrameRun e;
    e.Run({"--slow-motion", "0.01"}, "", {SlowFrames, "2"});
    EXPECT_EQ(ExitCode(e.status), 0) << e.logText;
    std::vector<long long> times = FrameTimes(e.out);
    ASSERT_EQ(times.size(), 2u) << e.out;
    for (long long us : times)
        EXPECT_GE(us, 50 * 10000) << e.out;
}

// A halt sent during a long delay is answered at the call after the drawing
// call that waits: the program is let go from its first glClear, whose wait
// of 3 s the halt comes into; the step after it performs one call, and the
// program, let go, runs to its end without any more waiting.
TEST_F(FramesE2E, HaltDuringTheDelay)
{
    FrameRun e;
    e.Run({"--slow-motion", "3", "--break", "glClear"}, "run\nrun\nhalt 300\nstep\nquit\n", {SlowFrames, "1"});
    EXPECT_EQ(ExitCode(e.status), 0) << e.logText;
    int broke = e.Find("13 OGLD_MSG_STATUS Halted (Break on glClear)");
    int running = e.Find("13 OGLD_MSG_STATUS Running", broke + 1);
    ASSERT_GT(broke, 0) << e.logText;
    int shown = e.Find("1 OGLD_MSG_CALL", running);
    ASSERT_GT(shown, running) << e.logText;
    EXPECT_EQ(e.lines[shown], "1 OGLD_MSG_CALL glColor3f(1.0000f, 1.0000f, 0.0000f);") << e.logText;
    EXPECT_EQ(e.lines[shown + 1], "13 OGLD_MSG_STATUS Halted") << e.logText;
    EXPECT_NE(e.historyText.find("glClear(GL_COLOR_BUFFER_BIT);"), std::string::npos);
}

// A frame command cut short by a halt leaves nothing behind: the run after
// it goes to the end; --break-frame still stands after such a run.
TEST_F(FramesE2E, HaltedFrameRequestIsDropped)
{
    FrameRun e;
    // Three frames take 3 s at least: the halt after 100 ms comes well before.
    e.Run({"--slow-motion", "0.02"}, "frame 3\nhalt 100\nrun\n", {SlowFrames, "3"});
    EXPECT_EQ(ExitCode(e.status), 0) << e.logText;
    // It was halted: a call was shown after it had been let run.  (The text
    // of the status line may read "Running" already when it is logged.)
    int running = e.Find("13 OGLD_MSG_STATUS Running");
    ASSERT_GT(e.Find("1 OGLD_MSG_CALL", running), running) << e.logText;
    EXPECT_EQ(CountLines(e.logText, "13 OGLD_MSG_STATUS Halted (End of frame"), 0) << e.logText;

    FrameRun f;
    f.Run({"--slow-motion", "0.02", "--break-frame", "3"}, "frame 1\nhalt 100\nrun\n", {SlowFrames, "3"});
    EXPECT_EQ(ExitCode(f.status), 0) << f.logText;
    EXPECT_EQ(CountLines(f.logText, "13 OGLD_MSG_STATUS Halted (End of frame"), 1) << f.logText;
    EXPECT_GT(f.Find("13 OGLD_MSG_STATUS Halted (End of frame 3)"), 0) << f.logText;
}
