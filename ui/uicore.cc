// The user interface's logic that needs no window.
#include "ogld_uicore.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "ogld_comm.h"
#include "ogld_dispatch.h"

// ---------------------------------------------------------------------------
// Command lines.

// Split at blanks; more than OGLD_MAX_WORDS words is refused.
bool ogldSplitWords(std::string_view text, OgldWords &out)
{
    // Both vectors are emptied first, so a refused line leaves out with no words and no argv. Only
    // the space character separates words, so a run of spaces counts as one separator and a tab
    // stays inside a word.
    out.words.clear();
    out.argv.clear();
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        if (i == text.size())
            break;
        size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        // The check comes before the word is added, so exactly OGLD_MAX_WORDS words are accepted
        // and one more refuses the whole line.
        if (out.words.size() == OGLD_MAX_WORDS) {
            out.words.clear();
            return false;
        }
        out.words.emplace_back(text.substr(start, i - start));
    }
    // argv is filled only after every word is stored, because adding strings to words can
    // reallocate it and move their characters, which would leave earlier pointers dangling. The
    // final null ends argv like a C argument vector, e.g. "a  b" gives {"a", "b", nullptr}.
    for (std::string &w : out.words)
        out.argv.push_back(w.data());
    out.argv.push_back(nullptr);
    return true;
}

// Each word followed by one blank.
std::string ogldJoinWords(const char *const argv[])
{
    // A null argv gives an empty line; otherwise the line keeps a trailing blank, e.g. {"run",
    // "-x", nullptr} gives "run -x ".
    std::string line;
    for (int i = 0; argv && argv[i]; ++i) {
        line += argv[i];
        line += ' ';
    }
    return line;
}

// ---------------------------------------------------------------------------
// Run commands.

// One press of Continue, Halt, Step or Skip.
OgldRunAction ogldRunDecide(int button, const OgldContext *c, OgldRunPresses *presses)
{
    // The default is a halt with no refresh, no trace lock and no target frame; an unknown button
    // returns it unchanged.
    OgldRunAction a{OGLD_CMD_HALT, "Halt requested", false, false, 0};
    // No calls counted and tracing off together mean the time before the first call; Continue,
    // Next Frame, Step and Skip then set lockTrace.
    bool beforeFirstCall = c->callCount == 0 && c->traceOn == 0;
    switch (button) {
    case OGLD_RUN_CONTINUE:
        a = {OGLD_CMD_RUN, "Run requested", beforeFirstCall, false, 0};
        // Only the second and later Continue presses counted in presses ask for a refresh.
        a.refresh = ++presses->continues > 1;
        break;
    case OGLD_RUN_NEXT_FRAME:
        // The last field is one past the current frame, e.g. 8 when frameCount is 7.
        a = {OGLD_CMD_RUN, "Next Frame requested", beforeFirstCall, false, c->frameCount + 1};
        break;
    case OGLD_RUN_HALT:
        a.refresh = ++presses->halts > 1;
        break;
    case OGLD_RUN_STEP:
    case OGLD_RUN_SKIP:
        a.lockTrace = beforeFirstCall;
        // Step and Skip only take effect when runState is 1; otherwise the halt default is
        // returned, still carrying lockTrace.
        if (c->runState == 1) {
            bool step = button == OGLD_RUN_STEP;
            a.code = step ? OGLD_CMD_STEP : OGLD_CMD_SKIP;
            a.status = step ? "Step requested" : "Skip requested";
        }
        break;
    default:
        break;
    }
    return a;
}

// Halt unless the user's last command already was a halt.
int ogldXEventHaltBegin(int commState, int *remembered)
{
    *remembered = commState;
    // The command is always remembered, and 0 means nothing is sent because the user had already
    // halted.
    return commState == OGLD_CMD_HALT ? 0 : OGLD_CMD_HALT;
}

// Send the user's last command again, unless it was a halt (or none).
int ogldXEventHaltEnd(int remembered)
{
    return (remembered == OGLD_CMD_HALT || remembered == 0) ? 0 : remembered;
}

// ---------------------------------------------------------------------------
// The status line's posted message.

void ogldStatusPost(OgldStatusMemory *m, std::string_view shown)
{
    // The text is copied, so the memory outlives the caller's buffer.
    m->saved.assign(shown);
    m->posted = true;
}

const char *ogldStatusRestore(const OgldStatusMemory *m)
{
    // A restore before any post gets this fixed message instead of an empty string.
    return m->posted ? m->saved.c_str() : "ogldMainPostOrRestoreMessage: Invalid Message.";
}

// ---------------------------------------------------------------------------
// List search.

namespace {

std::string Lower(std::string_view text)
{
    std::string s(text);
    for (char &ch : s)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

// The top position counts from 1, so as an index it names the item just
// below the topmost visible one: a repeated search moves on to the next match.
int ogldListSearchFind(const std::vector<std::string> &items, int topPosition, std::string_view text)
{
    // Empty search text never matches.
    if (text.empty())
        return -1;
    std::string key = Lower(text);
    int n = static_cast<int>(items.size());
    // Matching ignores case. The first pass runs from start to the end and the second wraps to the
    // beginning, so with 5 items and topPosition 3 the order is 3, 4, 0, 1, 2, 3, 4, and the first
    // match wins.
    int start = topPosition < 0 ? 0 : topPosition;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = pass == 0 ? start : 0; i < n; ++i) {
            if (Lower(items[i]).find(key) != std::string::npos)
                return i;
        }
    }
    return -1;
}

std::string ogldNotFoundText(std::string_view text)
{
    // At most 69 characters of the text are kept before the suffix.
    std::string s(text.substr(0, 69));
    s += " not found";
    return s;
}

// ---------------------------------------------------------------------------
// File names.

std::string_view ogldDirPart(std::string_view path)
{
    // The directory keeps its trailing slash, e.g. "/tmp/a.rgb" gives "/tmp/"; a path with no
    // slash gives an empty view.
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

bool ogldMoveToDir(char *field, size_t size, std::string_view dir)
{
    // A field holding stdout is kept as it is. A result that would not fit in size with its
    // terminator leaves field unchanged and returns false.
    if (std::strcmp(field, "stdout") == 0)
        return true;
    std::string moved(dir);
    moved += ogldFrontBaseName(field);
    if (moved.size() >= size)
        return false;
    std::snprintf(field, size, "%s", moved.c_str());
    return true;
}

std::string ogldChosenName(std::string_view chosen, std::string_view dialogDir, bool stdoutSpecial)
{
    // stdout (only when stdoutSpecial is set) and absolute paths are kept; anything else, an empty
    // choice included, is put under dialogDir.
    if ((stdoutSpecial && chosen == "stdout") || (!chosen.empty() && chosen[0] == '/'))
        return std::string(chosen);
    std::string name(dialogDir);
    name += chosen;
    return name;
}

std::string ogldDialogPreset(std::string_view currentText, std::string_view defaultName)
{
    // Only the directory of the current text is reused. With "/tmp/old.trace", the preset is
    // "/tmp/" plus ogldFrontBaseName of the default; with no slash in the current text, the
    // default is returned whole.
    std::string_view dir = ogldDirPart(currentText);
    if (dir.empty())
        return std::string(defaultName);
    std::string preset(dir);
    preset += ogldFrontBaseName(std::string(defaultName).c_str());
    return preset;
}
