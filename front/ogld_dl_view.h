// The display-list window without any window: the records of the lists the
// application compiled, their summary lines, the table and the two report
// files.  The Motif window keeps one call panel per record beside these.
#pragma once

#include <list>
#include <string>
#include <vector>

struct OgldDlRecord {
    int listId = 0;
    int callCount = 0;      // calls compiled into it
    int definitions = 1;    // the row shows definitions - 1 as the overwrites
    int executions = 0;     // glCallList executions reported
    std::string text;       // the compiled calls' text, one call after another
};

// Newest record first.
struct OgldDlStore {
    std::list<OgldDlRecord> records;
};

// Message 9: a new record for the id (even when one with the id exists).
void ogldDlNew(OgldDlStore *s, int listId);
// Message 8: the call's text appended to the newest record of the list
// being defined ("\n" between calls); false when there is none.
bool ogldDlAddCall(OgldDlStore *s, int listId, const std::string &callText);
// Message 7: the end of a definition; a redefined id keeps one record.
void ogldDlEnd(OgldDlStore *s, int listId);
// Message 6: the newest record of the id removed; an unknown id changes nothing.
bool ogldDlDelete(OgldDlStore *s, int listId);
// Message 5: one more execution of the newest record of the id.
OgldDlRecord *ogldDlCall(OgldDlStore *s, int listId);
// One of messages 5 to 9 for listId; callText is the call's text (as the
// main window composes it) for message 8.  Returns whether anything changed.
bool ogldDlMessage(OgldDlStore *s, int code, int listId, const std::string &callText);
// The newest record of the id, or null.
OgldDlRecord *ogldDlFind(OgldDlStore *s, int listId);

// "List 5; contains 1 call;" with the overwrites and executions when there are any.
std::string ogldDlSummary(const OgldDlRecord &r);
// The table's label: the count, a line of one blank, the heading.
std::string ogldDlLabel(const OgldDlStore &s);
// The table's rows, newest first: id, calls, overwrites, executions in fields of 12.
std::vector<std::string> ogldDlRows(const OgldDlStore &s);
// The table file ("APP.dl"): the label, an empty line, every row.
std::string ogldDlTableReport(const OgldDlStore &s);
// The call file of one list ("APP.dl5"): the summary line, then the calls.
std::string ogldDlCallReport(const OgldDlRecord &r);
