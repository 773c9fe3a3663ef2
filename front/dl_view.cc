// The records of the display-list window and their texts.
#include "ogld_dl_view.h"

#include "ogld_comm.h"

#include <cstdio>
#include <iterator>
#include <utility>

namespace {

const char *Plural(int n, const char *one, const char *many)
{
    return n == 1 ? one : many;
}

}  // namespace

void ogldDlNew(OgldDlStore *s, int listId)
{
    OgldDlRecord r;
    r.listId = listId;
    s->records.push_front(std::move(r));
}

bool ogldDlAddCall(OgldDlStore *s, int listId, const std::string &callText)
{
    OgldDlRecord *r = ogldDlFind(s, listId);
    if (!r)
        return false;
    if (r->callCount > 0)
        r->text += "\n";
    r->text += callText;
    ++r->callCount;
    return true;
}

// A list id compiled again replaces what GL will execute for it, so the
// record kept is the new definition, with its calls.  The older record goes;
// the new one takes over its definitions count plus one (so the overwrites
// count every redefinition since the id was first compiled) and its
// executions (the usage of the id so far).  The new definition is the
// newest record of the id, not always the newest of all: each context (so
// each thread of a program) defines its own lists at the same time.
void ogldDlEnd(OgldDlStore *s, int listId)
{
    auto open = s->records.begin();
    while (open != s->records.end() && open->listId != listId)
        ++open;
    if (open == s->records.end())
        return;
    for (auto it = std::next(open); it != s->records.end(); ++it) {
        if (it->listId != listId)
            continue;
        open->definitions = it->definitions + 1;
        open->executions += it->executions;
        s->records.erase(it);
        return;
    }
}

bool ogldDlDelete(OgldDlStore *s, int listId)
{
    for (auto it = s->records.begin(); it != s->records.end(); ++it) {
        if (it->listId == listId) {
            s->records.erase(it);
            return true;
        }
    }
    return false;
}

OgldDlRecord *ogldDlFind(OgldDlStore *s, int listId)
{
    for (OgldDlRecord &r : s->records) {
        if (r.listId == listId)
            return &r;
    }
    return nullptr;
}

OgldDlRecord *ogldDlCall(OgldDlStore *s, int listId)
{
    OgldDlRecord *r = ogldDlFind(s, listId);
    if (r)
        ++r->executions;
    return r;
}

std::string ogldDlSummary(const OgldDlRecord &r)
{
    char text[160];
    int n = std::snprintf(text, sizeof text, "List %d; contains %d %s;", r.listId, r.callCount,
                          Plural(r.callCount, "call", "calls"));
    std::string s(text, n > 0 ? static_cast<size_t>(n) : 0);
    if (r.definitions > 1) {
        std::snprintf(text, sizeof text, " was overwritten %d %s;", r.definitions - 1,
                      Plural(r.definitions - 1, "time", "times"));
        s += text;
    }
    if (r.executions > 0) {
        std::snprintf(text, sizeof text, " was called %d %s;", r.executions, Plural(r.executions, "time", "times"));
        s += text;
    }
    return s;
}

std::string ogldDlLabel(const OgldDlStore &s)
{
    char text[160];
    std::snprintf(text, sizeof text, "Number of display lists: %zu\n%s\n%s", s.records.size(), " ",
                  "Display List   Call Count  Over-Writes        Usage");
    return text;
}

std::vector<std::string> ogldDlRows(const OgldDlStore &s)
{
    std::vector<std::string> rows;
    rows.reserve(s.records.size());
    for (const OgldDlRecord &r : s.records) {
        char text[64];
        std::snprintf(text, sizeof text, "%12d %12d %12d %12d", r.listId, r.callCount, r.definitions - 1,
                      r.executions);
        rows.emplace_back(text);
    }
    return rows;
}

std::string ogldDlTableReport(const OgldDlStore &s)
{
    std::string report = ogldDlLabel(s) + "\n\n";
    for (const std::string &row : ogldDlRows(s))
        report += row + "\n";
    return report;
}

std::string ogldDlCallReport(const OgldDlRecord &r)
{
    return ogldDlSummary(r) + "\n" + r.text;
}

bool ogldDlMessage(OgldDlStore *s, int code, int listId, const std::string &callText)
{
    switch (code) {
    case OGLD_MSG_DL_NEW:
        ogldDlNew(s, listId);
        return true;
    case OGLD_MSG_DL_ADD:
        return ogldDlAddCall(s, listId, callText);
    case OGLD_MSG_DL_END:
        ogldDlEnd(s, listId);
        return true;
    case OGLD_MSG_DL_DELETE:
        return ogldDlDelete(s, listId);
    case OGLD_MSG_DL_CALL:
        return ogldDlCall(s, listId) != nullptr;
    default:
        return false;
    }
}
