// The analysis panel's entries and their bound.
#include <gtest/gtest.h>

#include <string>

#include "ogld_analysis_view.h"

namespace {

constexpr const char *OGLDclearHint = "- Use one glClear per frame if possible.\n";

// The number of entries in the text.
size_t Entries(const OgldAnalysisLog &log)
{
    size_t n = 0;
    for (size_t at = log.text.find("Call "); at != std::string::npos; at = log.text.find("Call ", at + 1)) {
        if (at == 0 || log.text[at - 1] == '\n')
            ++n;
    }
    return n;
}

}  // namespace

// An entry: the grouped call count, the call's text without its closing
// newlines, the hints; the report adds one newline to the text.
TEST(AnalysisLog, EntriesAndReport)
{
    OgldAnalysisLog log;
    EXPECT_EQ(ogldAnalysisReport(log), "\n\n");
    OgldAnalysisChange change = ogldAnalysisAppend(&log, 1234567, "glXSwapBuffers(0x1, 0x2);\n\n", OGLDclearHint);
    EXPECT_EQ(log.text, "\nCall 1,234,567\nglXSwapBuffers(0x1, 0x2);\n- Use one glClear per frame if possible.\n");
    EXPECT_EQ(change.removed, 0u);
    EXPECT_EQ(change.start, 1u);
    EXPECT_EQ(change.end, log.text.size());
    ogldAnalysisAppend(&log, 1234570, "glEnd();", "- a\n- b\n");
    EXPECT_EQ(ogldAnalysisReport(log), log.text + "\n");
    EXPECT_EQ(log.text.substr(log.starts[1]), "Call 1,234,570\nglEnd();\n- a\n- b\n");
    ogldAnalysisClean(&log);
    EXPECT_EQ(log.text, "\n");
    EXPECT_TRUE(log.starts.empty());
}

// The 1001st entry pushes out the oldest whole, even when an entry's own
// call text holds the word "Call"; the change tells a widget what to cut.
TEST(AnalysisLog, KeepsTheNewestThousand)
{
    OgldAnalysisLog log;
    ogldAnalysisAppend(&log, 1, "glCallList(3);", OGLDclearHint);
    for (uint64_t i = 2; i <= OGLD_ANALYSIS_ENTRIES; ++i)
        ogldAnalysisAppend(&log, i, "glClear(GL_COLOR_BUFFER_BIT);", OGLDclearHint);
    EXPECT_EQ(Entries(log), 1000u);
    EXPECT_EQ(log.text.find("\nCall 1\n"), 0u);
    std::string before = log.text;
    OgldAnalysisChange change = ogldAnalysisAppend(&log, 1001, "glFlush();", OGLDclearHint);
    EXPECT_EQ(Entries(log), 1000u);
    EXPECT_EQ(log.text.rfind("Call 2\n", 0), 0u);
    EXPECT_EQ(log.text.find("glCallList"), std::string::npos);
    EXPECT_EQ(change.removed, before.find("Call 2\n"));
    EXPECT_EQ(log.text.substr(0, change.start), before.substr(change.removed));
    EXPECT_EQ(log.text.substr(change.start), "Call 1,001\nglFlush();\n- Use one glClear per frame if possible.\n");
    ogldAnalysisAppend(&log, 1002, "glFlush();", OGLDclearHint);
    EXPECT_EQ(log.text.rfind("Call 3\n", 0), 0u);
    EXPECT_EQ(log.starts.size(), 1000u);
    EXPECT_EQ(log.starts.front(), 0u);
}
