// The text buffer at halts deep into a run: every call's header carries its
// "Call N" (or "Call Skipped") label once the call is done, the numbers run
// on without a gap, and the current call is the one under "Next Call".
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app_run.h"

namespace {

// The halts' text buffers from a dump of mini_ui -x.
std::vector<std::string> Halts(const std::string &dump)
{
    std::vector<std::string> halts;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        if (line == "halt")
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
                        std::string(BIN_DIR) + "/bench_call_cost 2000000");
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
