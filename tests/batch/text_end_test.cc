// The text of a program's last calls when it dies in the middle of a run of
// calls whose text the library keeps unformed: killed by SIGKILL, crashed
// with SIGSEGV, gone by _exit, or ended as usual.  vorkel_batch's --text
// holds, whatever the end, what forming every call at once
// (KORU_Vorkel_TEXT_AT_ONCE=1) leaves in the text buffer.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <regex>
#include <thread>

#include "run_program.h"

namespace {

const std::string Batch = VORKEL_BATCH;
const std::string App = DIES_MIDWAY;
const std::string Counted = COUNTED_CALLS;

// The X server gives each client its own range of resource ids and the
// context's address differs from run to run: each distinct X id in a GLX
// call's text becomes XID1, XID2, ... in the order of its first appearance,
// and every address ADDRESS.
std::string Comparable(const std::string &text)
{
    static const std::regex address("0x[0-9a-f]{8,}");
    static const std::regex xid("0x[0-9a-f]{5,7}\\b");
    std::map<std::string, std::string> names;
    std::string out;
    for (const std::string &raw : Lines(std::regex_replace(text, address, "ADDRESS"))) {
        std::string line;
        if (raw.find("glX") == std::string::npos) {
            line = raw;
        } else {
            size_t from = 0;
            for (std::sregex_iterator m(raw.begin(), raw.end(), xid), end; m != end; ++m) {
                line.append(raw, from, static_cast<size_t>(m->position()) - from);
                auto [at, added] = names.try_emplace(m->str(), "XID" + std::to_string(names.size() + 1));
                line += at->second;
                from = static_cast<size_t>(m->position() + m->length());
            }
            line.append(raw, from, std::string::npos);
        }
        out += line + "\n";
    }
    return out;
}

struct End {
    int status = 0;
    std::string text;   // --text, comparable
    std::string out;
};

// One run of the program under vorkel_batch with every output off.
End RunToDeath(long rounds, const std::string &how, bool atOnce)
{
    RunDir dir;
    std::vector<std::string> env = {std::string("KORU_Vorkel_TEXT_AT_ONCE=") + (atOnce ? "1" : "0")};
    if (how == "gl")
        env.push_back(std::string("LD_PRELOAD=") + GL_CRASH_PRELOAD);
    Running r(dir, {Batch, "--text", dir / "text.txt", App, std::to_string(rounds), how}, env);
    End e;
    e.status = r.Wait(120);
    e.text = Comparable(ReadFile(dir / "text.txt"));
    e.out = r.Out();
    EXPECT_FALSE(r.IpcLeft());
    return e;
}

// Where two texts part, with a little of both around it.
std::string FirstDifference(const std::string &kept, const std::string &once)
{
    size_t at = std::mismatch(kept.begin(), kept.end(), once.begin(), once.end()).first - kept.begin();
    size_t from = at > 200 ? at - 200 : 0;
    return "first difference at byte " + std::to_string(at) + " (kept " + std::to_string(kept.size()) +
           " bytes, at once " + std::to_string(once.size()) + ")\n--- kept:\n" + kept.substr(from, 400) +
           "\n--- at once:\n" + once.substr(from, 400);
}

class TextEnd : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "run the tests with tools/run_tests.sh, which starts Xvfb";
    }
};

}  // namespace

// Every way of dying (SIGKILL, SIGSEGV, _exit, a crash inside a GL call,
// the usual end), after a few calls (the buffer still holds the text
// formed at the make-current) and after thousands (the halves have
// switched many times since anything was formed): the text the front end
// shows is the text of forming every call at once, "Call N" labels and the
// last call's header included, and the end is the same.
TEST_F(TextEnd, DeathLeavesTheTextOfTheLastCalls)
{
    for (const char *how : {"kill", "segv", "exit", "gl", "end"}) {
        for (long rounds : {3L, 3000L}) {
            SCOPED_TRACE(std::string(how) + " after " + std::to_string(rounds) + " rounds");
            End once = RunToDeath(rounds, how, true);
            End kept = RunToDeath(rounds, how, false);
            EXPECT_EQ(CountLines(once.out, "calls " + std::to_string(rounds)), 1) << once.out;
            EXPECT_EQ(kept.out, once.out);
            EXPECT_EQ(kept.status, once.status);
            ASSERT_FALSE(once.text.empty());
            if (kept.text != once.text)
                ADD_FAILURE() << FirstDifference(kept.text, once.text);
            std::vector<std::string> lines = Lines(once.text);
            ASSERT_GE(lines.size(), 2u);
            if (std::string(how) == "end")
                continue;
            if (std::string(how) == "gl") {
                // The call in progress: still "Next Call".
                EXPECT_EQ(lines[lines.size() - 1], "glColor3f(-7.0000f, 0.0000f, 0.0000f);");
                EXPECT_EQ(lines[lines.size() - 2], "Next Call" + std::string(25, ' '));
                EXPECT_EQ(ExitCode(kept.status), 128 + SIGSEGV) << "vorkel_batch exits as the program did";
                continue;
            }
            // The program's last call, done: labelled with its number.
            EXPECT_EQ(lines[lines.size() - 1], (rounds - 1) % 7 == 3 ? "glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);"
                                                                : "glLoadIdentity();")
                << once.text.substr(once.text.size() - std::min<size_t>(once.text.size(), 400));
            EXPECT_TRUE(lines[lines.size() - 2].starts_with("Call ")) << lines[lines.size() - 2];
        }
    }
}

// Killed from outside at any moment of its run (perhaps while it keeps a
// call): the text ends on the last call kept whole, every header is a
// label or "Next Call", the numbers run on without a gap, and the calls the
// program said it had made are all counted.
TEST_F(TextEnd, KilledFromOutsideAtAnyMoment)
{
    for (int round = 0; round < 3; ++round) {
        RunDir dir;
        Running r(dir, {Batch, "--text", dir / "text.txt", Counted});
        auto said = [&r](const char *what) {
            long value = 0;
            std::string prefix = std::string(what) + " ";
            for (const std::string &l : Lines(r.Out()))
                if (l.rfind(prefix, 0) == 0)
                    value = std::atol(l.c_str() + prefix.size());
            return value;
        };
        for (int i = 0; i < 3000 && said("calls") < 20000 * (round + 1); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        long pid = said("pid"), calls = said("calls");
        ASSERT_GT(pid, 0);
        ASSERT_GT(calls, 0) << r.Err();
        ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGKILL), 0);
        EXPECT_EQ(ExitCode(r.Wait(60)), 128 + SIGKILL) << r.Err();
        std::string text = ReadFile(dir / "text.txt");
        const std::regex header("(Call ([0-9]{1,3}(,[0-9]{3})*)|Next Call) {3,}");
        const std::regex call("glColor3f\\(0\\.2500f, 0\\.5000f, 0\\.[0-9]{3}0f\\);");
        std::vector<std::string> lines = Lines(text);
        ASSERT_GE(lines.size(), 100u) << text;
        uint64_t last = 0;
        for (size_t i = lines.size() % 2; i < lines.size(); i += 2) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(lines[i], m, header)) << lines[i];
            EXPECT_TRUE(std::regex_match(lines[i + 1], call)) << lines[i + 1];
            if (m[2].matched) {
                std::string digits = m[2];
                std::erase(digits, ',');
                uint64_t n = std::stoull(digits);
                if (last != 0) {
                    EXPECT_EQ(n, last + 1);
                }
                last = n;
            } else {
                EXPECT_EQ(i + 2, lines.size()) << "only the call in progress is not yet labelled";
            }
        }
        EXPECT_GE(last, static_cast<uint64_t>(calls));
        EXPECT_FALSE(r.IpcLeft());
    }
}
