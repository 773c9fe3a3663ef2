// The call-count window without any window: the header, the rows in each
// view and order and the report file.  The Motif window
// and vorkel_batch both build their text from these.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "ogld_context.h"

enum OgldCountShowMode : int { OGLD_COUNT_ALL = 1, OGLD_COUNT_NON_ZERO = 2 };
enum OgldCountViewMode : int { OGLD_COUNT_TOTAL = 1, OGLD_COUNT_TRIP = 2, OGLD_COUNT_TOTAL_TRIP = 3 };
enum OgldCountSortMode : int { OGLD_COUNT_ALPHABETICAL = 1, OGLD_COUNT_NUMERICAL = 2 };

// Refresh delays in milliseconds by menu index; index 0 ("None") still
// refreshes, after two minutes.
constexpr int OGLDcountUpdateValues[] = {120000, 1000, 2000, 5000, 10000, 20000};
constexpr int OGLD_COUNT_UPDATE_TOTAL = 6;

// The window's settings and its two sort orders.  Each numerical sort starts
// from the order the previous one left.
struct OgldCountView {
    int showMode = OGLD_COUNT_ALL;
    int viewMode = OGLD_COUNT_TOTAL_TRIP;
    int sortMode = OGLD_COUNT_ALPHABETICAL;
    int updateFrequency = 1;
    int maxNameLength = 0;
    int countOrder[OGLD_ALL_CALLS];
    int tripOrder[OGLD_ALL_CALLS];
};

// Fresh settings, both orders in call-id order and the width of the longest call name.
void ogldCountViewInit(OgldCountView *v, const OgldContext *c);

// The header: "Total call count: " with the grouped total, an empty line and
// the heading line of the view.
std::string ogldCountHeader(const OgldCountView &v, const OgldContext *c);
// The rows in the view's order and filter (a numerical order sorts the
// view's order array in place).
std::vector<std::string> ogldCountRows(OgldCountView *v, const OgldContext *c);
// The report file: the header and "\n", then each row and "\n".
std::string ogldCountReport(OgldCountView *v, const OgldContext *c);

// Trip counters of every call to 0.
void ogldCountZeroTrip(OgldContext *c);
// The total, every count and every trip count to 0, for a new application.
void ogldCountReset(OgldContext *c);
