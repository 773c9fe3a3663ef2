// vorkel_batch's command line, command language, interpreter and log lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ogld_batch.h"
#include "ogld_calls.h"
#include "ogld_comm.h"

namespace {

// Parse a command line given as words (vorkel_batch itself first).
bool Parse(std::vector<std::string> words, OgldBatchOptions *o, std::string *error)
{
    // The parser expects the tool's own name in argv[0], as main receives it, so the tests' word
    // lists leave it out and it is put in front here.
    words.insert(words.begin(), "vorkel_batch");
    // The pointers in argv point into the strings held by words, so words must not change size
    // after this loop while argv is in use.
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(w.data());
    // A null pointer ends argv, as in C's main; the count passed below is words.size() and leaves
    // this null out.
    argv.push_back(nullptr);
    return ogldBatchParseArgs(static_cast<int>(words.size()), argv.data(), o, error);
}

// Parse a script that must be sound.
std::vector<OgldBatchAction> Script(const char *text)
{
    std::vector<OgldBatchAction> actions;
    std::string error;
    // EXPECT rather than ASSERT lets the helper return a value; on failure the test goes on with
    // whatever was parsed, and the parser's error is printed.
    EXPECT_TRUE(ogldBatchParseScript(text, &actions, &error)) << error;
    return actions;
}

// The error of a script that must be refused.
std::string ScriptError(const char *text)
{
    std::vector<OgldBatchAction> actions;
    std::string error;
    // A script that is wrongly accepted leaves the error empty, so the script text is printed
    // instead.
    EXPECT_FALSE(ogldBatchParseScript(text, &actions, &error)) << text;
    return error;
}

}  // namespace

TEST(BatchArgs, OptionsThenTheProgram)
{
    OgldBatchOptions o;
    std::string error;
    // Options come before the program; --break appears twice and both values add to one list, and
    // the --skip value has spaces around its names.
    ASSERT_TRUE(Parse({"--history", "h.calls", "--trace=t.trace", "--break-gl-errors", "--no-break-app-errors",
                       "--break", "glBegin,glEnd", "--break=glClear", "--skip", " glFlush , glFinish ",
                       "--commands", "c.txt", "--log", "stdout", "--text", "x", "--counts", "n", "--display", ":5",
                       "--analyze", "--display-lists", "--state", "--verbose", "glxgears", "-info", "--log", "y"},
                      &o, &error))
        << error;
    EXPECT_EQ(o.history, "h.calls");
    EXPECT_EQ(o.trace, "t.trace");
    EXPECT_TRUE(o.breakGlErrors);
    EXPECT_FALSE(o.breakAppErrors);
    // Both forms of --break append in the order they appear: glBegin and glEnd, then glClear.
    EXPECT_EQ(o.breakIds, (std::vector<int>{OGLD_ID_glBegin, OGLD_ID_glEnd, OGLD_ID_glClear}));
    // Spaces around the names are trimmed before they are looked up.
    EXPECT_EQ(o.skipIds, (std::vector<int>{OGLD_ID_glFlush, OGLD_ID_glFinish}));
    EXPECT_EQ(o.commands, "c.txt");
    EXPECT_EQ(o.log, "stdout");
    EXPECT_EQ(o.text, "x");
    EXPECT_EQ(o.counts, "n");
    EXPECT_EQ(o.display, ":5");
    EXPECT_TRUE(o.analyze && o.displayLists && o.state && o.verbose);
    // Everything from the program on belongs to the program.
    EXPECT_EQ(o.program, (std::vector<std::string>{"glxgears", "-info", "--log", "y"}));

    OgldBatchOptions d;
    // After "--", words that look like options are taken as the program and its arguments.
    ASSERT_TRUE(Parse({"--", "--odd-name", "-x"}, &d, &error));
    EXPECT_EQ(d.program, (std::vector<std::string>{"--odd-name", "-x"}));
    EXPECT_TRUE(d.breakAppErrors) << "on by default, as the main window sets it";
    EXPECT_TRUE(d.history.empty());

    OgldBatchOptions none;
    ASSERT_TRUE(Parse({"--log", "l"}, &none, &error)) << "no program: started by the library";
    EXPECT_TRUE(none.program.empty());
}

TEST(BatchArgs, MistakesAreNamed)
{
    struct Case {
        std::vector<std::string> words;
        std::string error;
    } cases[] = {
        {{"--break", "glBegin,glFoo", "prog"}, "unknown call name \"glFoo\" in --break"},
        {{"--skip=glXNothing", "prog"}, "unknown call name \"glXNothing\" in --skip"},
        {{"--skip", ",", "prog"}, ""},
        {{"--break"}, "--break needs a value"},
        {{"--history"}, "--history needs a value"},
        {{"--history="}, "--history needs a value"},
        {{"--verbose=yes", "prog"}, "--verbose takes no value"},
        {{"--frobnicate", "prog"}, "unknown option --frobnicate"},
        {{"-x", "prog"}, "unknown option -x"},
    };
    // A case with an empty expected error must be accepted: "--skip ," names no call, and that is
    // not refused.
    for (const Case &k : cases) {
        OgldBatchOptions o;
        std::string error;
        bool ok = Parse(k.words, &o, &error);
        if (k.error.empty()) {
            EXPECT_TRUE(ok) << error;
            continue;
        }
        // The first word identifies the failing case in the test output.
        EXPECT_FALSE(ok) << k.words[0];
        EXPECT_EQ(error, k.error);
    }
}

TEST(BatchScript, Language)
{
    auto a = Script("# a test\n\nstep 3\nskip\n  run   # to the break\nhalt 250\nhalt\nwait 10\nstep\nquit\n");
    ASSERT_EQ(a.size(), 8u);
    int verbs[] = {OGLD_BATCH_STEP, OGLD_BATCH_SKIP, OGLD_BATCH_RUN, OGLD_BATCH_HALT,
                   OGLD_BATCH_HALT, OGLD_BATCH_WAIT, OGLD_BATCH_STEP, OGLD_BATCH_QUIT};
    // step and skip without a number count 1, while halt without a number stays 0; run and quit
    // take no number.
    int64_t amounts[] = {3, 1, 0, 250, 0, 10, 1, 0};
    int lines[] = {3, 4, 5, 6, 7, 8, 9, 10};
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].verb, verbs[i]) << i;
        EXPECT_EQ(a[i].amount, amounts[i]) << i;
        EXPECT_EQ(a[i].line, lines[i]) << i;
    }
    EXPECT_TRUE(Script("").empty());
    EXPECT_EQ(Script("step 2\r\nrun\r\n").size(), 2u) << "CR LF lines";

    EXPECT_EQ(ScriptError("step\nstpe 2\n"), "2: unknown command \"stpe\"");
    // A count of zero, a negative count, trailing letters and a number too large for 64 bits are
    // all refused, and halt has an upper bound at or below 100000000.
    EXPECT_EQ(ScriptError("step 0"), "1: bad number \"0\" for step");
    EXPECT_EQ(ScriptError("skip -1"), "1: bad number \"-1\" for skip");
    EXPECT_EQ(ScriptError("step 3x"), "1: bad number \"3x\" for step");
    EXPECT_EQ(ScriptError("step 99999999999999999999"), "1: bad number \"99999999999999999999\" for step");
    EXPECT_EQ(ScriptError("halt 100000000"), "1: bad number \"100000000\" for halt");
    EXPECT_EQ(ScriptError("wait"), "1: wait needs a number of milliseconds");
    EXPECT_EQ(ScriptError("run 5"), "1: run takes no number");
    EXPECT_EQ(ScriptError("step 1 2"), "1: too many words for step");
    std::vector<OgldBatchAction> actions;
    std::string error;
    // The explicit length of 9 keeps the embedded NUL, which a C string would stop at; the second
    // line is refused with its number.
    EXPECT_FALSE(ogldBatchParseScript(std::string_view("run\nst\0p\n", 9), &actions, &error));
    EXPECT_EQ(error, "2: not a text line");
}

// What is sent at each halt: steps and skips one per halt, then run to the
// end once the script is done.
TEST(BatchInterpreter, StepsSkipsAndTheDefaultRun)
{
    OgldBatchScript s;
    s.actions = Script("step 2\nskip\n");
    // The interpreter answers only halts: before ogldBatchHalted has been called, ogldBatchNext
    // sends nothing.
    EXPECT_EQ(ogldBatchNext(&s, 0).command, 0) << "nothing before the first halt";
    std::vector<int> sent;
    // Five halts against two script lines: halts 1 and 2 send STEP (step 2), halt 3 sends SKIP,
    // and halts 4 and 5 send RUN because the script is used up.
    for (int halt = 0; halt < 5; ++halt) {
        ogldBatchHalted(&s, false);
        OgldBatchDecision d = ogldBatchNext(&s, 0);
        sent.push_back(d.command);
        // A second ogldBatchNext at the same halt sends nothing: each halt gets one command.
        EXPECT_EQ(ogldBatchNext(&s, 0).command, 0) << "one command per halt";
    }
    EXPECT_EQ(sent, (std::vector<int>{OGLD_CMD_STEP, OGLD_CMD_STEP, OGLD_CMD_SKIP, OGLD_CMD_RUN, OGLD_CMD_RUN}));
}

// A call that has been made already (a halt after its GL error) cannot be
// skipped: the skip steps on, and says so.
TEST(BatchInterpreter, SkipAfterThePerformedCallSteps)
{
    OgldBatchScript s;
    s.actions = Script("skip\nskip\n");
    // Passing true to ogldBatchHalted marks the halted call as already made, so the first skip is
    // sent as a step with a note; the next halt passes false and the skip goes through without a
    // note.
    ogldBatchHalted(&s, true);
    OgldBatchDecision d = ogldBatchNext(&s, 0);
    EXPECT_EQ(d.command, OGLD_CMD_STEP);
    ASSERT_NE(d.note, nullptr);
    ogldBatchHalted(&s, false);
    d = ogldBatchNext(&s, 0);
    EXPECT_EQ(d.command, OGLD_CMD_SKIP);
    EXPECT_EQ(d.note, nullptr);
}

TEST(BatchInterpreter, RunThenHaltAfterAWhile)
{
    OgldBatchScript s;
    s.actions = Script("run\nhalt 500\nstep\n");
    ogldBatchHalted(&s, false);
    // The second argument is the time in milliseconds: RUN is sent at 1000, and halt 500 then sets
    // wakeAt to 1000 + 500 = 1500, sending nothing until that time.
    EXPECT_EQ(ogldBatchNext(&s, 1000).command, OGLD_CMD_RUN);
    OgldBatchDecision d = ogldBatchNext(&s, 1000);
    EXPECT_EQ(d.command, 0);
    EXPECT_EQ(d.wakeAt, 1500);
    EXPECT_EQ(ogldBatchNext(&s, 1499).command, 0);
    EXPECT_EQ(ogldBatchNext(&s, 1500).command, OGLD_CMD_HALT);
    // The step after the halt waits until ogldBatchHalted reports the halt.
    EXPECT_EQ(ogldBatchNext(&s, 1600).command, 0) << "the step waits for the halt";
    ogldBatchHalted(&s, false);
    EXPECT_EQ(ogldBatchNext(&s, 1700).command, OGLD_CMD_STEP);

    // The application halts by itself first (a break): no halt is sent, and
    // the next line answers that halt.
    OgldBatchScript t;
    t.actions = Script("run\nhalt 500\nskip\n");
    ogldBatchHalted(&t, false);
    EXPECT_EQ(ogldBatchNext(&t, 0).command, OGLD_CMD_RUN);
    EXPECT_EQ(ogldBatchNext(&t, 0).wakeAt, 500);
    // The application halts by itself at 100, before wakeAt at 500: the pending halt is dropped,
    // the skip answers this halt, and nothing is sent at 600.
    ogldBatchHalted(&t, false);
    EXPECT_EQ(ogldBatchNext(&t, 100).command, OGLD_CMD_SKIP);
    EXPECT_EQ(ogldBatchNext(&t, 600).command, 0);
}

TEST(BatchInterpreter, WaitHoldsTheHaltAndQuitLetsGo)
{
    OgldBatchScript s;
    s.actions = Script("wait 300\nquit\n");
    // wait 300 keeps the application halted; at 300 quit sends RUN together with quit, so the
    // application is not left halted.
    ogldBatchHalted(&s, false);
    OgldBatchDecision d = ogldBatchNext(&s, 0);
    EXPECT_EQ(d.command, 0);
    EXPECT_EQ(d.wakeAt, 300);
    EXPECT_FALSE(d.quit);
    d = ogldBatchNext(&s, 300);
    EXPECT_EQ(d.command, OGLD_CMD_RUN) << "the halted application is let go";
    EXPECT_TRUE(d.quit);

    OgldBatchScript running;
    running.actions = Script("run\nquit\n");
    // After a run, the quit is held until the next halt arrives.
    ogldBatchHalted(&running, false);
    EXPECT_EQ(ogldBatchNext(&running, 0).command, OGLD_CMD_RUN);
    d = ogldBatchNext(&running, 0);
    EXPECT_FALSE(d.quit) << "quit waits for the next halt";
    ogldBatchHalted(&running, false);
    d = ogldBatchNext(&running, 0);
    EXPECT_EQ(d.command, OGLD_CMD_RUN);
    EXPECT_TRUE(d.quit);
}

TEST(BatchInterpreter, WhereTheStopIs)
{
    // Only the first line of the text decides: "Next Call" means the call has not been made yet,
    // while a call number or "Call Skipped" means it has been made or passed; empty text gives
    // false.
    EXPECT_FALSE(ogldBatchCallPerformed("Next Call                         \nglEnd();\n"));
    EXPECT_TRUE(ogldBatchCallPerformed("Call 1,234   ll                   \nglEnd();\n"));
    EXPECT_TRUE(ogldBatchCallPerformed("Call Skipped                      \nglEnd();\n"));
    EXPECT_FALSE(ogldBatchCallPerformed(""));
}

TEST(BatchLog, LinesOfTheMessages)
{
    static OgldContext block;
    // The global OGLDcontext is pointed at a block filled here, so the log lines read known text;
    // the old pointer is put back at the end.
    OgldContext *saved = OGLDcontext;
    OGLDcontext = &block;
    std::snprintf(block.callText, sizeof block.callText, "glClearColor(0.5000f,\n0.0000f);");
    std::snprintf(block.statusText, sizeof block.statusText, "Halted (Break on glEnd)");
    block.displayListId = 7;
    // The newline in the call text becomes a space. Message numbers 13, 25 and 26 print the status
    // text, 9 and 5 print the display list number, 18 prints only its name, and 12 is unknown.
    EXPECT_EQ(ogldBatchLogLine(1), "1 OGLD_MSG_CALL glClearColor(0.5000f, 0.0000f);");
    EXPECT_EQ(ogldBatchLogLine(13), "13 OGLD_MSG_STATUS Halted (Break on glEnd)");
    EXPECT_EQ(ogldBatchLogLine(25), "25 OGLD_MSG_TRACE_END Halted (Break on glEnd)");
    EXPECT_EQ(ogldBatchLogLine(26), "26 OGLD_MSG_HISTORY_END Halted (Break on glEnd)");
    EXPECT_EQ(ogldBatchLogLine(9), "9 OGLD_MSG_DL_NEW list 7");
    EXPECT_EQ(ogldBatchLogLine(5), "5 OGLD_MSG_DL_CALL list 7");
    EXPECT_EQ(ogldBatchLogLine(18), "18 OGLD_MSG_MAKE_CURRENT");
    EXPECT_EQ(ogldBatchLogLine(12), "12 (unknown)");
    // A status field without its NUL is read no further than its end.
    std::memset(block.statusText, 'x', sizeof block.statusText);
    // The line reads the whole field and stops at its size.
    EXPECT_EQ(ogldBatchLogLine(13), "13 OGLD_MSG_STATUS " + std::string(sizeof block.statusText, 'x'));
    OGLDcontext = saved;
}

// The selective trace's answers: creation numbers, handles above 32 bits,
// none; without the option every context is traced.
TEST(BatchArgs, TraceContexts)
{
    OgldBatchOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"prog"}, &o, &error)) << error;
    // Without --trace-context, every creation number and handle is traced.
    EXPECT_TRUE(ogldBatchTraceContext(o, 3, 0x1234));

    OgldBatchOptions s;
    ASSERT_TRUE(Parse({"--trace-context", "2,0x55aa00001000", "prog"}, &s, &error)) << error;
    EXPECT_TRUE(s.selectiveTrace);
    // A context is traced when its creation number or its full handle is in the list: 2 matches by
    // number and 0x55aa00001000 by handle, while 0x1000 does not match just the low 32 bits of
    // that handle.
    EXPECT_FALSE(ogldBatchTraceContext(s, 1, 0x1000));
    EXPECT_TRUE(ogldBatchTraceContext(s, 2, 0x1000));
    EXPECT_TRUE(ogldBatchTraceContext(s, 5, 0x55aa00001000));
    EXPECT_FALSE(ogldBatchTraceContext(s, 5, 0x00001000));

    OgldBatchOptions n;
    ASSERT_TRUE(Parse({"--trace-context=none", "prog"}, &n, &error)) << error;
    // "none" sets an empty selective list, so no context is traced.
    EXPECT_FALSE(ogldBatchTraceContext(n, 1, 0x1000));

    // Refused values: a creation number of zero, a word, "0x" with no digits, seventeen hex digits
    // (more than 64 bits), an empty item and a negative number; each error names the option.
    for (const char *bad : {"0", "two", "0x", "0xfffffffffffffffff", "1,,2", "-1"}) {
        OgldBatchOptions b;
        EXPECT_FALSE(Parse({"--trace-context", bad, "prog"}, &b, &error)) << bad;
        EXPECT_NE(error.find("--trace-context"), std::string::npos) << error;
    }
}
