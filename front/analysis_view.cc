// The entries of the analysis panel.
#include "ogld_analysis_view.h"

#include "ogld_report.h"

void ogldAnalysisClean(OgldAnalysisLog *log)
{
    log->text.assign(1, '\n');
    log->starts.clear();
}

// The oldest entry is cut by its recorded start rather than by looking for
// the next "Call" in the text: a call's own text may hold that word
// (glCallList), and a search would then cut an entry in two.
OgldAnalysisChange ogldAnalysisAppend(OgldAnalysisLog *log, uint64_t callCount, std::string_view callText,
                                      std::string_view hints)
{
    OgldAnalysisChange change;
    if (log->starts.size() >= static_cast<size_t>(OGLD_ANALYSIS_ENTRIES)) {
        change.removed = log->starts.size() > 1 ? log->starts[1] : log->text.size();
        log->text.erase(0, change.removed);
        log->starts.pop_front();
        for (size_t &s : log->starts)
            s -= change.removed;
    }
    while (!callText.empty() && callText.back() == '\n')
        callText.remove_suffix(1);
    change.start = log->text.size();
    log->starts.push_back(change.start);
    log->text += "Call ";
    log->text += ogldNumber(callCount);
    log->text += '\n';
    log->text += callText;
    log->text += '\n';
    log->text += hints;
    change.end = log->text.size();
    return change;
}

std::string ogldAnalysisReport(const OgldAnalysisLog &log)
{
    return log.text + "\n";
}
