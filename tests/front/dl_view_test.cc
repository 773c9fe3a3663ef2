// The display-list window's records: definition, redefinition, execution,
// deletion, and their summary lines, table and reports.
#include <gtest/gtest.h>

#include "ogld_dl_view.h"

namespace {

// Begins list id, adds each call expecting it to be taken, then ends the list.
void Define(OgldDlStore *s, int id, std::initializer_list<const char *> calls)
{
    ogldDlNew(s, id);
    for (const char *c : calls)
        EXPECT_TRUE(ogldDlAddCall(s, id, c));
    ogldDlEnd(s, id);
}

TEST(DlView, OneListOneCall)
{
    OgldDlStore s;
    Define(&s, 5, {"glBegin(GL_POINTS);"});
    ASSERT_EQ(s.records.size(), 1u);
    EXPECT_EQ(ogldDlSummary(s.records.front()), "List 5; contains 1 call;");
    // Four columns, each 12 wide: list id, call count, overwrites and usage.
    EXPECT_EQ(ogldDlRows(s), std::vector<std::string>{"           5            1            0            0"});
    ogldDlCall(&s, 5);
    ogldDlCall(&s, 5);
    // The "was called" part appears only once the list has been called.
    EXPECT_EQ(ogldDlSummary(s.records.front()), "List 5; contains 1 call; was called 2 times;");
}

TEST(DlView, RedefinitionKeepsTheNewCallsAndCountsEveryOverwrite)
{
    OgldDlStore s;
    Define(&s, 3, {"glBegin(GL_LINES);", "glEnd();"});
    Define(&s, 4, {"glFlush();"});
    ogldDlCall(&s, 3);
    // Redefining list 3 replaces its text but keeps its record, so there are still two, and the
    // call count from before survives.
    Define(&s, 3, {"glClear(GL_COLOR_BUFFER_BIT);"});
    ASSERT_EQ(s.records.size(), 2u);
    const OgldDlRecord *r = ogldDlFind(&s, 3);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text, "glClear(GL_COLOR_BUFFER_BIT);");
    EXPECT_EQ(ogldDlSummary(*r), "List 3; contains 1 call; was overwritten 1 time; was called 1 time;");
    // Overwrites count every redefinition: 2 after the second one.
    Define(&s, 3, {"glEnd();", "glEnd();"});
    r = ogldDlFind(&s, 3);
    EXPECT_EQ(ogldDlSummary(*r), "List 3; contains 2 calls; was overwritten 2 times; was called 1 time;");
    EXPECT_EQ(s.records.size(), 2u);
}

TEST(DlView, DeletingAnUnknownIdChangesNothing)
{
    OgldDlStore s;
    Define(&s, 1, {"glEnd();"});
    // For an unknown id, delete gives false and call gives nullptr.
    EXPECT_FALSE(ogldDlDelete(&s, 9));
    EXPECT_EQ(s.records.size(), 1u);
    EXPECT_EQ(ogldDlCall(&s, 9), nullptr);
    EXPECT_TRUE(ogldDlDelete(&s, 1));
    EXPECT_TRUE(s.records.empty());
    // After deletion no list 1 is begun, so adding a call to it fails.
    EXPECT_FALSE(ogldDlAddCall(&s, 1, "glEnd();"));
}

// Two contexts (two threads of a program) define lists at the same time:
// each call goes to the list its message names, and a redefinition ends
// with one record even when another list was begun after it.
TEST(DlView, ListsDefinedAtTheSameTime)
{
    OgldDlStore s;
    Define(&s, 7, {"glFlush();"});
    // List 7 is begun again while already defined, then 101 is begun before 7 ends; each added
    // call names its own list.
    ogldDlNew(&s, 7);
    ogldDlNew(&s, 101);
    EXPECT_TRUE(ogldDlAddCall(&s, 7, "glColor3f(1.0000f, 0.0000f, 0.0000f);"));
    EXPECT_TRUE(ogldDlAddCall(&s, 101, "glColor3f(0.0000f, 0.0000f, 1.0000f);"));
    EXPECT_TRUE(ogldDlAddCall(&s, 7, "glEnd();"));
    // List 7 ends with one record even though 101 was begun after it.
    ogldDlEnd(&s, 7);
    EXPECT_TRUE(ogldDlAddCall(&s, 101, "glBegin(GL_POINTS);"));
    ogldDlEnd(&s, 101);
    ASSERT_EQ(s.records.size(), 2u);
    EXPECT_EQ(ogldDlCallReport(*ogldDlFind(&s, 7)),
              "List 7; contains 2 calls; was overwritten 1 time;\nglColor3f(1.0000f, 0.0000f, 0.0000f);\nglEnd();");
    EXPECT_EQ(ogldDlCallReport(*ogldDlFind(&s, 101)),
              "List 101; contains 2 calls;\nglColor3f(0.0000f, 0.0000f, 1.0000f);\nglBegin(GL_POINTS);");
    EXPECT_FALSE(ogldDlAddCall(&s, 55, "glEnd();")) << "a list nobody began";
}

TEST(DlView, Reports)
{
    OgldDlStore s;
    // An empty store still gives the count line, a line of one space, the column header and a
    // blank line.
    EXPECT_EQ(ogldDlTableReport(s),
              "Number of display lists: 0\n \nDisplay List   Call Count  Over-Writes        Usage\n\n");
    Define(&s, 1, {"glEnd();"});
    Define(&s, 2, {"glBegin(GL_POINTS);", "glEnd();"});
    // Rows come newest first, and records.front() is the newest list, 2.
    EXPECT_EQ(ogldDlTableReport(s),
              "Number of display lists: 2\n \nDisplay List   Call Count  Over-Writes        Usage\n\n"
              "           2            2            0            0\n"
              "           1            1            0            0\n");
    EXPECT_EQ(ogldDlCallReport(s.records.front()), "List 2; contains 2 calls;\nglBegin(GL_POINTS);\nglEnd();");
}

}  // namespace
