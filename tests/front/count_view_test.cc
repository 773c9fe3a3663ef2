// The call-count window's text: header, rows in each view and order, the
// and the report.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "ogld_count_view.h"
#include "ogld_front.h"

namespace {

// The context is zero bytes with only the call table filled; init measures the longest call name
// into maxNameLength, the width of the name column.
class CountView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ogldFillCallTable(c);
        ogldCountViewInit(&v, c);
    }
    // Sets one call's counts and adds its total to callCount, which the header reports; calling it
    // again for the same id adds to callCount again.
    void Calls(int id, uint64_t total, uint64_t trip)
    {
        c->calls[id].count = total;
        c->calls[id].tripCount = trip;
        c->callCount += total;
    }

    std::unique_ptr<char[]> memory{new char[sizeof(OgldContext)]()};
    OgldContext *c = reinterpret_cast<OgldContext *>(memory.get());
    OgldCountView v;
};

TEST_F(CountView, HeaderAndRowsInEachViewTripFirst)
{
    int w = v.maxNameLength;
    Calls(OGLD_ID_glBegin, 1234567, 5);
    // glBegin has 7 characters, so pad fills the name column to maxNameLength; each count column
    // is 11 wide.
    std::string pad(w - 7, ' ');
    // The header shows callCount with thousands separators; the rows show counts without them.
    EXPECT_EQ(ogldCountHeader(v, c), "Total call count: 1,234,567\n\n GL Call" + pad + "       Trip      Total");
    std::vector<std::string> rows = ogldCountRows(&v, c);
    // With every call shown in the default order, rows[id] is the row of call id.
    ASSERT_EQ(rows.size(), static_cast<size_t>(OGLD_ALL_CALLS));
    EXPECT_EQ(rows[OGLD_ID_glBegin], " glBegin" + pad + "          5    1234567 ");

    v.viewMode = OGLD_COUNT_TRIP;
    EXPECT_EQ(ogldCountHeader(v, c), "Total call count: 1,234,567\n\n GL Call" + pad + "       Trip");
    EXPECT_EQ(ogldCountRows(&v, c)[OGLD_ID_glBegin], " glBegin" + pad + "          5 ");
    v.viewMode = OGLD_COUNT_TOTAL;
    EXPECT_EQ(ogldCountHeader(v, c), "Total call count: 1,234,567\n\n GL Call" + pad + "      Total");
    EXPECT_EQ(ogldCountRows(&v, c)[OGLD_ID_glBegin], " glBegin" + pad + "    1234567 ");
}

TEST_F(CountView, NonZeroFiltersByTheShownCount)
{
    // No call has a count yet, so there are no rows, and the report is the header and one newline.
    v.showMode = OGLD_COUNT_NON_ZERO;
    EXPECT_TRUE(ogldCountRows(&v, c).empty());
    EXPECT_EQ(ogldCountReport(&v, c), ogldCountHeader(v, c) + "\n");
    Calls(OGLD_ID_glEnd, 3, 3);
    Calls(OGLD_ID_glBegin, 3, 0);
    EXPECT_EQ(ogldCountRows(&v, c).size(), 2u);
    // Both totals are 3, but glBegin's trip is 0, so the trip view shows only glEnd: the filter
    // uses the count the view shows.
    v.viewMode = OGLD_COUNT_TRIP;
    ASSERT_EQ(ogldCountRows(&v, c).size(), 1u);
    EXPECT_EQ(ogldCountRows(&v, c)[0].substr(0, 7), " glEnd ");
    // Zeroing the trip counts leaves the totals as they were.
    ogldCountZeroTrip(c);
    EXPECT_TRUE(ogldCountRows(&v, c).empty());
    EXPECT_EQ(c->calls[OGLD_ID_glEnd].count, 3u);
}

TEST_F(CountView, NumericalIsDescendingAndShowsEveryCallOnce)
{
    // Each round adds to every seventh call and to glVertex3f, which stays far ahead of the
    // others.
    v.sortMode = OGLD_COUNT_NUMERICAL;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < OGLD_ALL_CALLS; i += 7)
            Calls(i, (i % 3) + round, 0);
        Calls(OGLD_ID_glVertex3f, 1000, 999);
        std::vector<std::string> rows = ogldCountRows(&v, c);
        ASSERT_EQ(rows.size(), static_cast<size_t>(OGLD_ALL_CALLS));
        EXPECT_EQ(rows[0].substr(0, 12), " glVertex3f ");
        std::set<std::string> unique(rows.begin(), rows.end());
        EXPECT_EQ(unique.size(), static_cast<size_t>(OGLD_ALL_CALLS));
        // stoll skips the leading spaces and reads the first count column of each row.
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_GE(std::stoll(rows[i - 1].substr(v.maxNameLength + 2)),
                      std::stoll(rows[i].substr(v.maxNameLength + 2)));
    }
    // The trip order sorts by the trip count, independently.
    v.viewMode = OGLD_COUNT_TRIP;
    // glEnd has a total of 0 but a trip of 5000, so it leads the trip view whatever the totals
    // are.
    Calls(OGLD_ID_glEnd, 0, 5000);
    EXPECT_EQ(ogldCountRows(&v, c)[0].substr(0, 7), " glEnd ");
}

TEST_F(CountView, ResetClearsEveryCounter)
{
    Calls(OGLD_ID_glBegin, 78198, 12);
    ogldCountReset(c);
    EXPECT_EQ(c->callCount, 0u);
    for (const OgldCallRecord &r : c->calls) {
        EXPECT_EQ(r.count, 0u);
        EXPECT_EQ(r.tripCount, 0u);
    }
}

TEST_F(CountView, ReportIsHeaderThenRows)
{
    // The total 2500 is shown as 2,500; each row then follows on its own line.
    Calls(OGLD_ID_glEnd, 2500, 1);
    std::string report = ogldCountReport(&v, c);
    EXPECT_EQ(report.substr(0, report.find('\n')), "Total call count: 2,500");
    std::string expected = ogldCountHeader(v, c) + "\n";
    for (const std::string &r : ogldCountRows(&v, c))
        expected += r + "\n";
    EXPECT_EQ(report, expected);
}

}  // namespace
