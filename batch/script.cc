// The command language of vorkel_batch and its interpreter.
#include <charconv>

#include "ogld_batch.h"
#include "ogld_comm.h"

namespace {

struct VerbInfo {
    std::string_view word;
    int verb;
    bool takesAmount;    // a number may follow
    bool needsAmount;    // a number must follow
    int64_t fallback;    // the number when none follows
    int64_t least;       // the smallest number accepted
};

constexpr VerbInfo OGLDverbs[] = {
    {"step", OGLD_BATCH_STEP, true, false, 1, 1},
    {"skip", OGLD_BATCH_SKIP, true, false, 1, 1},
    {"run", OGLD_BATCH_RUN, false, false, 0, 0},
    {"halt", OGLD_BATCH_HALT, true, false, 0, 0},
    {"wait", OGLD_BATCH_WAIT, true, true, 0, 0},
    {"quit", OGLD_BATCH_QUIT, false, false, 0, 0},
    {"frame", OGLD_BATCH_FRAME, true, false, 1, 1},
};

// Counts and times beyond these are surely mistakes (a day, a billion calls).
constexpr int64_t OGLDmaxCalls = 1000000000;
constexpr int64_t OGLDmaxMillis = 86400000;

// The next blank-separated word of rest, which it consumes.
std::string_view NextWord(std::string_view *rest)
{
    size_t start = rest->find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        *rest = {};
        return {};
    }
    rest->remove_prefix(start);
    size_t end = rest->find_first_of(" \t\r");
    std::string_view word = rest->substr(0, end);
    rest->remove_prefix(end == std::string_view::npos ? rest->size() : end);
    return word;
}

// Parse one line into action; false with the reason in error.
bool ParseLine(std::string_view line, OgldBatchAction *action, bool *empty, std::string *error)
{
    size_t hash = line.find('#');
    if (hash != std::string_view::npos)
        line = line.substr(0, hash);
    std::string_view rest = line;
    std::string_view word = NextWord(&rest);
    *empty = word.empty();
    if (*empty)
        return true;
    const VerbInfo *info = nullptr;
    for (const VerbInfo &v : OGLDverbs) {
        if (v.word == word)
            info = &v;
    }
    if (!info) {
        *error = "unknown command \"" + std::string(word) + "\"";
        return false;
    }
    action->verb = info->verb;
    action->amount = info->fallback;
    std::string_view number = NextWord(&rest);
    if (!number.empty()) {
        if (!info->takesAmount) {
            *error = std::string(word) + " takes no number";
            return false;
        }
        int64_t value = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        bool counts = info->verb == OGLD_BATCH_STEP || info->verb == OGLD_BATCH_SKIP || info->verb == OGLD_BATCH_FRAME;
        int64_t most = counts ? OGLDmaxCalls : OGLDmaxMillis;
        if (ec != std::errc() || end != number.data() + number.size() || value < info->least || value > most) {
            *error = "bad number \"" + std::string(number) + "\" for " + std::string(word);
            return false;
        }
        action->amount = value;
    } else if (info->needsAmount) {
        *error = std::string(word) + " needs a number of milliseconds";
        return false;
    }
    if (!NextWord(&rest).empty()) {
        *error = "too many words for " + std::string(word);
        return false;
    }
    return true;
}

// Move on to the next action.
void Advance(OgldBatchScript *s)
{
    ++s->position;
    s->done = 0;
    s->deadline = -1;
}

}  // namespace

// Parse a command file, line by line.
bool ogldBatchParseScript(std::string_view text, std::vector<OgldBatchAction> *actions, std::string *error)
{
    int lineNumber = 0;
    while (!text.empty()) {
        size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;
        if (line.find('\0') != std::string_view::npos) {
            *error = std::to_string(lineNumber) + ": not a text line";
            return false;
        }
        OgldBatchAction action{};
        bool empty = false;
        std::string why;
        if (!ParseLine(line, &action, &empty, &why)) {
            *error = std::to_string(lineNumber) + ": " + why;
            return false;
        }
        if (!empty) {
            action.line = lineNumber;
            actions->push_back(action);
        }
    }
    return true;
}

// A halt ends a pending "halt MS" (the application halted before the time)
// and is what step, skip and run wait for.
void ogldBatchHalted(OgldBatchScript *s, bool performed)
{
    s->waiting = true;
    s->performed = performed;
    if (s->position < s->actions.size() && s->actions[s->position].verb == OGLD_BATCH_HALT)
        Advance(s);
}

// Work through the script as far as the state allows; at most one command.
OgldBatchDecision ogldBatchNext(OgldBatchScript *s, int64_t now)
{
    OgldBatchDecision d;
    for (;;) {
        if (s->position >= s->actions.size()) {
            // The script is done: the application runs to its end.
            if (s->waiting) {
                s->waiting = false;
                d.command = OGLD_CMD_RUN;
            }
            return d;
        }
        const OgldBatchAction &a = s->actions[s->position];
        switch (a.verb) {
        case OGLD_BATCH_STEP:
        case OGLD_BATCH_SKIP:
            if (!s->waiting)
                return d;
            s->waiting = false;
            d.command = OGLD_CMD_STEP;
            if (a.verb == OGLD_BATCH_SKIP) {
                if (s->performed)
                    d.note = "the waiting call has been performed already: stepping instead of skipping";
                else
                    d.command = OGLD_CMD_SKIP;
            }
            if (++s->done >= a.amount)
                Advance(s);
            return d;
        case OGLD_BATCH_RUN:
        case OGLD_BATCH_FRAME:
            if (!s->waiting)
                return d;
            s->waiting = false;
            d.command = OGLD_CMD_RUN;
            if (a.verb == OGLD_BATCH_FRAME)
                d.frames = a.amount;
            Advance(s);
            return d;
        case OGLD_BATCH_HALT:
            if (s->waiting) {
                Advance(s);   // halted already
                continue;
            }
            if (s->deadline < 0)
                s->deadline = now + a.amount;
            if (now < s->deadline) {
                d.wakeAt = s->deadline;
                return d;
            }
            d.command = OGLD_CMD_HALT;
            Advance(s);
            return d;
        case OGLD_BATCH_WAIT:
            if (s->deadline < 0)
                s->deadline = now + a.amount;
            if (now < s->deadline) {
                d.wakeAt = s->deadline;
                return d;
            }
            Advance(s);
            continue;
        case OGLD_BATCH_QUIT:
        default:
            // At a halt, so that the application is let go at a known place;
            // it detaches from the channel once we are gone.
            if (!s->waiting)
                return d;
            s->waiting = false;
            d.command = OGLD_CMD_RUN;
            d.quit = true;
            Advance(s);
            return d;
        }
    }
}

// A performed call's line starts with its number ("Call 12"), a waiting one with "Next Call".
bool ogldBatchCallPerformed(std::string_view stopText)
{
    return stopText.starts_with("Call ");
}
