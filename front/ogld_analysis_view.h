// The analysis panel without any window: its entries, one per call that
// raised performance hints, kept to the newest 1000.  The Motif panel shows
// this text and vorkel_batch writes it as APP.analysis.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

constexpr int OGLD_ANALYSIS_ENTRIES = 1000;

struct OgldAnalysisLog {
    std::string text = "\n";      // what the panel shows; empty it is one newline
    std::deque<size_t> starts;    // where each entry begins in text, oldest first
};

// What one append did to the text, so that a widget can follow without
// being refilled: removed characters at the front, then the entry at the end.
struct OgldAnalysisChange {
    size_t removed = 0;
    size_t start = 0;    // where the new entry begins, after the removal
    size_t end = 0;
};

// Back to the empty panel.
void ogldAnalysisClean(OgldAnalysisLog *log);
// One entry: "Call %s\n" with the grouped call count, the call's text
// (without its closing newlines) and "\n", then the hints as the library
// wrote them.  The oldest entry goes once there would be more than 1000.
OgldAnalysisChange ogldAnalysisAppend(OgldAnalysisLog *log, uint64_t callCount, std::string_view callText,
                                      std::string_view hints);
// The report file ("APP.analysis"): the text and "\n".
std::string ogldAnalysisReport(const OgldAnalysisLog &log);
