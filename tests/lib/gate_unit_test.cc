// The gate and the writers on a block of their own, without a display: a
// call kept unformed while the program runs, and the history's file name
// followed from the block.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "ogld_textring.h"
#include "test_block.h"

namespace {

std::string Slurp(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string TempName(const char *stem)
{
    char name[64];
    std::snprintf(name, sizeof name, "/tmp/vorkel-%s-%d", stem, static_cast<int>(getpid()));
    return name;
}

// The text a kept glFlush is formed into, as its wrapper forms it.
void FlushText(OgldContext *c, const void *)
{
    OGLD_FORMAT(c->callText, "%s();", c->calls[OGLD_ID_glFlush].name);
}

class GateUnit : public ::testing::Test {
protected:
    void SetUp() override
    {
        OgldContext *c = block.c;
        ogldTextbufInit(&c->textbuf);
        c->runState = 2;
        c->countPending = 1;   // the count window is already asked to refresh
        OGLDinitLevel = 2;
    }
    void TearDown() override
    {
        // The library's own end: the writers let go of their files.
        block.c->historyFile[0] = '\0';
        block.c->traceFile[0] = '\0';
        block.c->toggles[OGLD_TOG_HISTORY] = 1;
        block.c->toggles[OGLD_TOG_TRACE] = 0;
        block.c->callFlags = OGLD_FLAG_CALL;
        ogldHistoryOutput();
        ogldTextCatchUp();
        OGLDinitLevel = 0;
    }
    // A glFlush through the wrapper's steps, kept unformed when quiet; the
    // front end's change (set) lands after the call was found quiet.
    bool KeptFlush(void (*set)(OgldContext *))
    {
        OgldContext *c = ogldCallStart(OGLD_ID_glFlush);
        bool quiet = ogldTextQuiet(c, OGLD_ID_glFlush);
        if (quiet)
            ogldTextDefer(OGLD_ID_glFlush, &FlushText, std::strlen("glFlush();"));
        else
            FlushText(c, nullptr);
        if (set)
            set(c);
        EXPECT_EQ(ogldCheckPreCall(), 0);
        ogldCheckPostCall();
        return quiet;
    }
    TestBlock block;
};

}  // namespace

// A history or trace the front end switches on between the moment a call is
// found quiet and its end gets that call's own text, never the text of an
// earlier call that was formed at once; the text buffer holds it too.
TEST_F(GateUnit, OutputSwitchedOnAfterAQuietCallWritesThatCall)
{
    OgldContext *c = block.c;
    std::string history = TempName("kept-history");
    std::string trace = TempName("kept-trace");
    unlink(history.c_str());
    unlink(trace.c_str());
    std::snprintf(c->historyFile, sizeof c->historyFile, "%s", history.c_str());
    std::snprintf(c->traceFile, sizeof c->traceFile, "%s", trace.c_str());
    c->traceWindow = 1;
    OGLD_FORMAT(c->callText, "glEarlierCall();");

    ASSERT_TRUE(KeptFlush(nullptr));   // quiet: kept, no output
    ASSERT_TRUE(KeptFlush([](OgldContext *b) {
        b->toggles[OGLD_TOG_HISTORY] = 1;
        b->toggles[OGLD_TOG_TRACE] = 1;
    }));
    ASSERT_FALSE(KeptFlush(nullptr));   // formed at once from now on
    ogldHistoryPause();
    EXPECT_EQ(Slurp(history), "glFlush();\nglFlush();\n");
    EXPECT_EQ(Slurp(trace), "glFlush();\nglFlush();\n");

    // The buffer: three calls, the first two kept and labelled in place.
    std::string text(c->textbuf.text[c->textbuf.current]);
    EXPECT_NE(text.find("Call 1   "), std::string::npos) << text;
    EXPECT_NE(text.find("Call 2   "), std::string::npos) << text;
    EXPECT_EQ(text.find("glEarlierCall"), std::string::npos) << text;
    c->toggles[OGLD_TOG_TRACE] = 0;
    unlink(history.c_str());
    unlink(trace.c_str());
}

// The history follows the name in the block: a longer or shorter name with
// the same beginning is another file, the same name again is the same
// file, and a name longer than the library keeps is cut, so that a change
// past the cut is no change.
TEST_F(GateUnit, HistoryFollowsTheFileName)
{
    OgldContext *c = block.c;
    c->toggles[OGLD_TOG_HISTORY] = 1;
    std::string a = TempName("name");
    std::string b = a + "x";
    // 239 characters are kept of a name: the rest of this one is cut.
    std::string longName = a + "-" + std::string(239 - a.size() - 1, 'n');
    ASSERT_EQ(longName.size(), 239u);
    for (const std::string &name : {a, b, longName})
        unlink(name.c_str());

    // The field as the front end writes it: a name of 240 characters or
    // more fills it with no terminator.
    auto write = [&](const std::string &name, const char *text) {
        std::memset(c->historyFile, 0, sizeof c->historyFile);
        std::memcpy(c->historyFile, name.data(), std::min(name.size(), sizeof c->historyFile));
        c->callFlags = OGLD_FLAG_CALL;
        OGLD_FORMAT(c->callText, "%s", text);
        EXPECT_EQ(ogldHistoryOutput(), OGLD_OUTPUT_OK) << name;
    };
    write(a, "glA1();");
    write(b, "glB1();");
    write(a, "glA2();");
    write(longName, "glLong1();");
    write(longName + "-one", "glLong2();");   // cut to the same name
    write(longName + "-two", "glLong3();");
    write(a.substr(0, a.size() - 1), "glShort();");
    ogldHistoryPause();

    EXPECT_EQ(Slurp(a), "glA1();\nglA2();\n");
    EXPECT_EQ(Slurp(b), "glB1();\n");
    EXPECT_EQ(Slurp(longName), "glLong1();\nglLong2();\nglLong3();\n");
    EXPECT_EQ(Slurp(a.substr(0, a.size() - 1)), "glShort();\n");
    for (const std::string &name : {a, b, longName, a.substr(0, a.size() - 1)})
        unlink(name.c_str());
}

// The labels of calls formed at once, one after another and after a jump
// of the count, through every carry into a new group of digits: each header
// reads "Call N" with N grouped as printf's digits, padded as the header.
TEST_F(GateUnit, LabelsOfCallsFormedAtOnce)
{
    OgldContext *c = block.c;
    OGLDtextAtOnce = 1;
    auto expected = [](uint64_t count) {
        std::string digits = std::to_string(count), grouped;
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += ',';
            grouped += digits[i];
        }
        std::string line = "Call " + grouped + "   ";
        return line + std::string(line.size() < 34 ? 34 - line.size() : 0, ' ');
    };
    auto check = [&](uint64_t first, int calls) {
        c->callCount = first - 1;
        for (int i = 0; i < calls; ++i) {
            ASSERT_FALSE(KeptFlush(nullptr));
            const OgldTextbuf &t = c->textbuf;
            std::string shown = std::string(t.text[t.current ^ 1]) + t.text[t.current];
            ASSERT_TRUE(shown.ends_with("\nglFlush();\n"));
            size_t end = shown.size() - std::strlen("\nglFlush();\n");
            size_t start = shown.rfind('\n', end - 1) + 1;
            ASSERT_EQ(shown.substr(start, end - start), expected(first + i)) << first + i;
        }
    };
    check(1, 1100);
    check(999990, 20);
    check(5, 3);   // back: formed anew
    check(UINT64_MAX - 3, 3);
    OGLDtextAtOnce = 0;
}
