// The call-count window's text: header, rows and report.
#include "ogld_count_view.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <string_view>
#include <utility>

#include "ogld_report.h"

namespace {

// The count an order sorts by: the total, or the trip count.
int64_t Shown(const OgldContext *c, int id, bool trip)
{
    return static_cast<int64_t>(trip ? c->calls[id].tripCount : c->calls[id].count);
}

// Descending quicksort of order[left..right]; equal counts keep no
// particular order.
void Sort(int *order, int left, int right, const OgldContext *c, bool trip)
{
    // A range of one or no elements is already sorted, and this is what ends the recursion.
    if (left >= right)
        return;
    // The middle element is swapped to the front to serve as the pivot, so an order that is
    // already sorted does not split one element at a time.
    std::swap(order[left], order[(left + right) / 2]);
    int last = left;
    for (int i = left + 1; i <= right; ++i) {
        // Only counts strictly greater than the pivot move to the left part. For counts 5, 9 and 5
        // with pivot 9, nothing moves and both 5s stay to its right.
        if (Shown(c, order[i], trip) > Shown(c, order[left], trip))
            std::swap(order[++last], order[i]);
    }
    // The pivot goes to the slot between the greater counts and the rest, which is its final
    // place. Each half is then sorted on its own.
    std::swap(order[left], order[last]);
    Sort(order, left, last - 1, c, trip);
    Sort(order, last + 1, right, c, trip);
}

std::string_view Name(const OgldCallRecord &r)
{
    // strnlen stops at the end of the array, so a name that fills its field without a terminator
    // still gets a bounded length.
    return {r.name, strnlen(r.name, sizeof r.name)};
}

}  // namespace

void ogldCountViewInit(OgldCountView *v, const OgldContext *c)
{
    *v = OgldCountView{};
    for (int i = 0; i < OGLD_ALL_CALLS; ++i) {
        // Both orders start as the call ids in index order. maxNameLength becomes the widest name,
        // which is the field width that lines up the header and the row columns.
        v->countOrder[i] = v->tripOrder[i] = i;
        v->maxNameLength = std::max(v->maxNameLength, static_cast<int>(Name(c->calls[i]).size()));
    }
}

std::string ogldCountHeader(const OgldCountView &v, const OgldContext *c)
{
    char text[256];
    const char *total = ogldNumber(c->callCount);
    // Both columns are shown in total-and-trip mode. Otherwise the single column is headed "Trip"
    // only in trip mode and "Total" in every other mode.
    if (v.viewMode == OGLD_COUNT_TOTAL_TRIP)
        std::snprintf(text, sizeof text, "Total call count: %s\n\n %-*s %10s %10s", total, v.maxNameLength, "GL Call",
                      "Trip", "Total");
    else
        std::snprintf(text, sizeof text, "Total call count: %s\n\n %-*s %10s", total, v.maxNameLength, "GL Call",
                      v.viewMode == OGLD_COUNT_TRIP ? "Trip" : "Total");
    return text;
}

std::vector<std::string> ogldCountRows(OgldCountView *v, const OgldContext *c)
{
    // Only the trip mode sorts and filters by trip counts. The total-and-trip mode uses the totals
    // for both.
    bool trip = v->viewMode == OGLD_COUNT_TRIP;
    const int *order = nullptr;
    if (v->sortMode == OGLD_COUNT_NUMERICAL) {
        // The sorted order is stored back into the view, so each numerical sort starts from the
        // order left by the previous one.
        int *sorted = trip ? v->tripOrder : v->countOrder;
        Sort(sorted, 0, OGLD_ALL_CALLS - 1, c, trip);
        order = sorted;
    }
    std::vector<std::string> rows;
    for (int i = 0; i < OGLD_ALL_CALLS; ++i) {
        // When the order is null, because the sort mode is not numerical, the rows follow call-id
        // order.
        const OgldCallRecord &r = c->calls[order ? order[i] : i];
        uint64_t shown = trip ? r.tripCount : r.count;
        if (v->showMode == OGLD_COUNT_NON_ZERO && shown == 0)
            continue;
        std::string_view name = Name(r);
        char text[160];
        if (v->viewMode == OGLD_COUNT_TOTAL_TRIP)
            std::snprintf(text, sizeof text, " %-*.*s %10lld %10lld ", v->maxNameLength,
                          static_cast<int>(name.size()), name.data(), static_cast<long long>(r.tripCount),
                          static_cast<long long>(r.count));
        else
            std::snprintf(text, sizeof text, " %-*.*s %10lld ", v->maxNameLength, static_cast<int>(name.size()),
                          name.data(), static_cast<long long>(shown));
        rows.emplace_back(text);
    }
    return rows;
}

std::string ogldCountReport(OgldCountView *v, const OgldContext *c)
{
    // Building the rows may re-sort the view's order, which is why the view is not const here.
    std::string report = ogldCountHeader(*v, c) + "\n";
    for (const std::string &row : ogldCountRows(v, c))
        report += row + "\n";
    return report;
}

void ogldCountZeroTrip(OgldContext *c)
{
    // Only the trip counts are cleared. The totals and the frame counters stay as they were.
    for (OgldCallRecord &r : c->calls)
        r.tripCount = 0;
}

void ogldCountReset(OgldContext *c)
{
    // A full reset clears the overall call count, the frame counters and every call's total and
    // trip count.
    c->callCount = 0;
    c->frameCount = 0;
    c->frameBreak = 0;
    for (OgldCallRecord &r : c->calls)
        r.count = r.tripCount = 0;
}
