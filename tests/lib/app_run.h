// Running a small program under the preloaded library, driven by the
// scripted user interface mini_ui: what it reported and what it wrote.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct AppRun {
    std::vector<std::string> log;   // one line per message, then "calls N", "exit N"
    std::string history;
    std::string trace;              // the trace file, for RunTraced

    // The index of the first log line that starts with prefix, or -1.
    int Find(const std::string &prefix, int from = 0) const
    {
        for (size_t i = from; i < log.size(); ++i) {
            if (log[i].compare(0, prefix.size(), prefix) == 0)
                return static_cast<int>(i);
        }
        return -1;
    }
    bool Has(const std::string &prefix) const { return Find(prefix) >= 0; }
};

inline std::string Slurp(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Run bin/test_app_NAME (or another program) under the library.
// With history false the history stays off (and so nothing asks for each
// call's text as it is made).
inline AppRun RunApp(const std::string &options, const std::string &script, const std::string &program,
                     bool history = true)
{
    std::string bin = BIN_DIR;
    char historyName[] = "/tmp/vorkel-gate-XXXXXX";
    int fd = mkstemp(historyName);
    close(fd);
    unlink(historyName);
    // A hung program ends the test after two minutes rather than hanging it.
    std::string command = "timeout 120 " + bin + "/mini_ui " + options + " " + LIBRARY + " " + (history ? historyName : "''") + " '" + script +
                          "' " + (program.find('/') == std::string::npos ? bin + "/test_app_" + program : program);
    AppRun run;
    FILE *p = popen(command.c_str(), "r");
    char line[4096];
    while (p && std::fgets(line, sizeof line, p)) {
        std::string text = line;
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        run.log.push_back(text);
    }
    if (p)
        pclose(p);
    run.history = Slurp(historyName);
    unlink(historyName);
    return run;
}

// The same with a trace of every context into a file of its own, which
// ends up in run.trace.
inline AppRun RunTraced(const std::string &options, const std::string &script, const std::string &program)
{
    char traceName[] = "/tmp/vorkel-trace-XXXXXX";
    close(mkstemp(traceName));
    AppRun run = RunApp("-T " + std::string(traceName) + " " + options, script, program);
    run.trace = Slurp(traceName);
    unlink(traceName);
    return run;
}
