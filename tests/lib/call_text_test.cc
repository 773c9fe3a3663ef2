// The text buffer at halts deep into a run: every call's header carries its
// "Call N" (or "Call Skipped") label once the call is done, the numbers run
// on without a gap, and the current call is the one under "Next Call".
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app_run.h"

namespace {

// The halts' text buffers from a dump of mini_ui -x (and the buffer at the
// end of the program, last, when asked for).
std::vector<std::string> Halts(const std::string &dump, bool withEnd = false)
{
    std::vector<std::string> halts;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        if (line == "end" && !withEnd)
            break;
        if (line == "halt" || line == "end")
            halts.emplace_back();
        else if (!halts.empty())
            halts.back() += line + "\n";
    }
    return halts;
}

uint64_t Plain(std::string digits)
{
    std::erase(digits, ',');
    return std::stoull(digits);
}

}  // namespace

TEST(CallText, LabelsAtHaltsAfterThousandsOfCalls)
{
    char dumpName[] = "/tmp/vorkel-text-XXXXXX";
    close(mkstemp(dumpName));
    // Halts sent while running, thousands of calls apart or right after
    // each other, a skip and steps; the program makes 2,000,000 glColor3f
    // calls, far more than the run takes to get through the script.
    AppRun run = RunApp(std::string("-x ") + dumpName, "later later halt skip later step step halt later run",
                        std::string(BIN_DIR) + "/bench_call_cost 2000000", false);
    std::string dump = Slurp(dumpName);
    unlink(dumpName);
    ASSERT_EQ(run.log.back(), "exit 0");
    std::vector<std::string> halts = Halts(dump);
    ASSERT_GE(halts.size(), 10u);

    const std::regex header("(Call ([0-9]{1,3}(,[0-9]{3})*)|Call Skipped|Next Call) *");
    uint64_t previousLast = 0;
    int skipped = 0;
    for (const std::string &text : halts) {
        std::istringstream in(text);
        std::string line;
        std::vector<std::string> headers;
        uint64_t last = 0;
        while (std::getline(in, line)) {
            std::smatch m;
            // Headers are the padded lines the gate puts before each call.
            if (!std::regex_match(line, m, header))
                continue;
            headers.push_back(line);
            if (m[2].matched) {
                uint64_t n = Plain(m[2]);
                if (last != 0) {
                    EXPECT_EQ(n, last + 1) << text;
                }
                last = n;
            } else if (line.starts_with("Call Skipped")) {
                ++skipped;
            }
        }
        ASSERT_FALSE(headers.empty()) << text;
        EXPECT_TRUE(headers.back().starts_with("Next Call")) << text;
        EXPECT_GE(last, previousLast);
        previousLast = last;
    }
    EXPECT_GE(skipped, 1);
    // One glColor3f skipped: the program's other calls all counted.
    std::string calls = run.log[run.log.size() - 2];
    ASSERT_TRUE(calls.starts_with("calls "));
    EXPECT_GE(std::stoull(calls.substr(6)), 2000000u);
}

namespace {

// mini_ui's log and text dumps of test_app_text_halts, with every call
// formed at once or kept until read.
struct TextRun {
    std::vector<std::string> log;
    std::vector<std::string> status;   // the status lines, apart
    std::string dump;
};

// The X server gives each client its own range of resource ids, so a
// window's id depends on how many other clients the server has at that
// moment (the tests share one Xvfb): in the texts of GLX calls each
// distinct id becomes XID1, XID2, ... in the order of its first appearance,
// so that one window keeps one name and two windows stay apart.
class XidNames {
public:
    std::string operator()(const std::string &text)
    {
        static const std::regex xid("0x[0-9a-f]{5,7}\\b");
        std::string out;
        std::istringstream in(text);
        std::string line;
        bool first = true;
        while (std::getline(in, line)) {
            if (!first)
                out += '\n';
            first = false;
            if (line.find("glX") == std::string::npos) {
                out += line;
                continue;
            }
            size_t from = 0;
            for (std::sregex_iterator m(line.begin(), line.end(), xid), end; m != end; ++m) {
                out.append(line, from, static_cast<size_t>(m->position()) - from);
                auto [at, added] = names.try_emplace(m->str(), "XID" + std::to_string(names.size() + 1));
                out += at->second;
                from = static_cast<size_t>(m->position() + m->length());
            }
            out.append(line, from, std::string::npos);
        }
        if (!text.empty() && text.back() == '\n')
            out += '\n';
        return out;
    }

private:
    std::map<std::string, std::string> names;
};

// Where two texts part: the line, and the bytes from a little before that
// point in both.
std::string FirstDifference(const std::string &kept, const std::string &once)
{
    size_t at = std::mismatch(kept.begin(), kept.end(), once.begin(), once.end()).first - kept.begin();
    size_t from = at > 120 ? at - 120 : 0;
    std::ostringstream out;
    out << "first difference at byte " << at << " (line " << std::count(kept.begin(), kept.begin() + at, '\n') + 1
        << "; kept " << kept.size() << " bytes, at once " << once.size() << ")\n--- kept:\n"
        << kept.substr(from, 320) << "\n--- at once:\n" << once.substr(from, 320);
    return out.str();
}

TextRun RunTextHalts(bool atOnce, const std::string &options, const std::string &script)
{
    char dumpName[] = "/tmp/vorkel-text-XXXXXX";
    close(mkstemp(dumpName));
    setenv("KORU_Vorkel_TEXT_AT_ONCE", atOnce ? "1" : "0", 1);
    AppRun run = RunApp("-x " + std::string(dumpName) + " " + options, script, "text_halts", false);
    unsetenv("KORU_Vorkel_TEXT_AT_ONCE");
    // Addresses (the context's) and the block's key differ from run to run,
    // and so do the windows' X ids (below).
    const std::regex address("0x[0-9a-f]{8,}");
    XidNames xids;
    TextRun r;
    r.dump = xids(std::regex_replace(Slurp(dumpName), address, "ADDRESS"));
    unlink(dumpName);
    for (const std::string &line : run.log) {
        // How often the count window is told depends on the front end's pace,
        // and a status line holds the status text as it is when the message
        // is served (a halt answered at once may read as the run after it):
        // the halts themselves are compared in the dump.
        if (line.starts_with("13 "))
            r.status.push_back(line);
        else if (!line.starts_with("key ") && !line.starts_with("4 "))
            r.log.push_back(xids(std::regex_replace(line, address, "ADDRESS")));
    }
    return r;
}

}  // namespace

// Text kept until read is the text formed at every call, byte for byte, at
// every halt: breaks deep into the run (thousands of calls, so the halves
// have switched many times), steps and skips around them, the error halt of
// an unknown enumerant and the calls after it, and at the end of the program.
TEST(CallText, KeptTextIsTextFormedAtOnce)
{
    const std::string options = "-t 13=1 -b glFlush";
    const std::string script = "run run step step skip step run skip step step run skip run step run";
    TextRun once = RunTextHalts(true, options, script);
    TextRun kept = RunTextHalts(false, options, script);
    ASSERT_FALSE(once.log.empty());
    EXPECT_EQ(once.log.back(), "exit 0");
    EXPECT_EQ(kept.log, once.log);
    std::vector<std::string> onceHalts = Halts(once.dump, true), keptHalts = Halts(kept.dump, true);
    ASSERT_GE(onceHalts.size(), 12u);
    ASSERT_EQ(keptHalts.size(), onceHalts.size());
    for (size_t i = 0; i < onceHalts.size(); ++i) {
        if (keptHalts[i] != onceHalts[i])
            ADD_FAILURE() << "halt " << i << " of " << onceHalts.size() << ": "
                          << FirstDifference(keptHalts[i], onceHalts[i]);
    }
    // What the halts covered: the break, the error, a skip, the end.
    EXPECT_NE(std::find(once.status.begin(), once.status.end(), "13 OGLD_MSG_STATUS Halted (Break on glFlush)"),
              once.status.end());
    EXPECT_NE(once.dump.find("glBegin(0x1234);"), std::string::npos);
    EXPECT_NE(once.dump.find("glXSwapBuffers(display, XID"), std::string::npos);
    EXPECT_NE(once.dump.find("Call Skipped"), std::string::npos);
    EXPECT_NE(once.dump.find("\nend\n"), std::string::npos);
    EXPECT_NE(once.dump.find("glColor3f(nanf, inff, -inff);"), std::string::npos) << once.dump.substr(0, 2000);
}

// Halts sent while the program runs and every output is off: each halt's
// text is the same as forming every call at once would give, which the
// labels' numbers and the calls' own texts show (the program's calls are
// all glColor3f with 0.5, 0.25 and 0 or 1).
TEST(CallText, HaltWhileRunningShowsEveryRecentCall)
{
    char dumpName[] = "/tmp/vorkel-text-XXXXXX";
    close(mkstemp(dumpName));
    AppRun run = RunApp(std::string("-x ") + dumpName, "later later later later later later",
                        std::string(BIN_DIR) + "/bench_call_cost 2000000", false);
    std::string dump = Slurp(dumpName);
    unlink(dumpName);
    EXPECT_EQ(run.log.back(), "exit 0");
    const std::regex call("glColor3f\\(0\\.5000f, 0\\.2500f, [01]\\.0000f\\);");
    const std::regex label("Call ([0-9,]+) *");
    int deep = 0;
    for (const std::string &text : Halts(dump)) {
        std::istringstream in(text);
        std::string line;
        int calls = 0;
        uint64_t last = 0;
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_match(line, m, label)) {
                uint64_t n = Plain(m[1]);
                if (last != 0) {
                    EXPECT_EQ(n, last + 1) << text;
                }
                last = n;
            }
            if (line.starts_with("glColor3f")) {
                EXPECT_TRUE(std::regex_match(line, call)) << line;
                ++calls;
            }
        }
        // A halt deep into the run shows at least a half full of them.
        if (last > 500) {
            ++deep;
            EXPECT_GE(calls, 80) << text;
        }
    }
    EXPECT_GE(deep, 2) << dump.substr(0, 3000);
}
