// The command line of vorkel_batch.
#include <cstdint>
#include <cstdlib>
#include <charconv>
#include <cstring>

#include "ogld_batch.h"
#include "ogld_calls.h"

const char OGLDbatchUsage[] =
    "usage: vorkel_batch [OPTIONS] [--] PROGRAM [ARGS...]\n"
    "       VEND_SPECIFIC_UI=\"vorkel_batch [OPTIONS]\" PROGRAM [ARGS...]   (started by the library)\n"
    "\n"
    "Runs PROGRAM under the Vorkel interposer library without any window.\n"
    "\n"
    "  --history FILE         write the call history into FILE (\"stdout\": standard output)\n"
    "  --trace FILE           write the trace of every call into FILE (\"stdout\": standard output)\n"
    "  --unnumbered-buffers   every data buffer of the trace is called buf (Un-numbered Buffer Compile)\n"
    "  --trace-context LIST   trace only these contexts: creation numbers (1 the first\n"
    "                         created) or handles (0x...), separated by commas; none\n"
    "  --break-gl-errors      halt after a call that raised a GL error\n"
    "  --no-break-app-errors  do not halt on errors in the use of the API\n"
    "  --break CALL,...       halt before these calls\n"
    "  --skip CALL,...        never perform these calls\n"
    "  --config FILE          the settings of a configuration saved by vorkel_ui\n"
    "  --break-frame N        halt on the call after the N-th glXSwapBuffers\n"
    "  --slow-motion SECONDS  slow motion: wait SECONDS (0 to 3.00) after each drawing call\n"
    "  --commands FILE        what to send each time the application halts\n"
    "  --log FILE             one line per message of the library (\"stdout\", \"stderr\")\n"
    "  --text FILE            the call text of the last stops, when the application ends\n"
    "  --counts FILE          the number of each call made, when the application ends\n"
    "  --reports DIR          the windows' reports (APP.count, .dl, .state, .analysis), at the end\n"
    "  --display NAME         the X display of the application\n"
    "  --analyze              report performance hints\n"
    "  --display-lists        save the contents of display lists (also --save-display-lists)\n"
    "  --state                query the GL state after each call (also --query-state)\n"
    "  --state-log FILE       write the state rows after every update into FILE (implies --state)\n"
    "  --verbose              progress notes on the standard error\n"
    "  --help, -h             this text\n"
    "  --version              the release of vorkel_batch\n"
    "\n"
    "Commands (one a line, # starts a comment):\n"
    "  step [N]   perform the waiting call (N calls, one per halt)\n"
    "  skip [N]   leave the waiting call unperformed (N calls)\n"
    "  run        run on until a break, an error or the end\n"
    "  halt [MS]  halt the running application after MS milliseconds\n"
    "  wait MS    keep the application halted MS milliseconds longer\n"
    "  frame [N]  run on N frames (default 1), halt on the call after the last swap\n"
    "  quit       at the next halt, let the application run on alone and leave\n"
    "After the last command the application runs to its end; vorkel_batch then\n"
    "exits with its exit status.\n";

namespace {

// Add the ids of a comma-separated list of call names.
bool AddCalls(std::string_view list, const char *option, std::vector<int> *ids, std::string *error)
{
    // An empty list, as from "--break=" or "--skip ''", is refused here; a list of only commas or
    // blanks gets past this test, adds no ids and still succeeds.
    if (list.empty()) {
        *error = std::string(option) + " needs a list of call names";
        return false;
    }
    for (;;) {
        // Each pass takes the text up to the next comma; find returns npos on the last item, and
        // substr then takes the rest.
        size_t comma = list.find(',');
        std::string name(list.substr(0, comma));
        size_t first = name.find_first_not_of(' ');
        size_t last = name.find_last_not_of(' ');
        // Only spaces are trimmed, not tabs: " glBegin , glEnd" gives "glBegin" and "glEnd", and a
        // blank item between two commas is skipped.
        name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
        if (!name.empty()) {
            // A negative id marks a name that ogldCallIdByName does not know; that ends the whole
            // parse, and ids pushed before it stay in the vector.
            int id = ogldCallIdByName(name.c_str());
            if (id < 0) {
                *error = "unknown call name \"" + name + "\" in " + option;
                return false;
            }
            ids->push_back(id);
        }
        if (comma == std::string_view::npos)
            return true;
        // Drops the item and its comma, so the next pass starts on the following item.
        list.remove_prefix(comma + 1);
    }
}

// The contexts of --trace-context: numbers from 1, handles in hex, or none.
bool AddContexts(std::string_view list, OgldBatchOptions *o, std::string *error)
{
    // Set before anything else, even for "none": with both lists empty, ogldBatchTraceContext then
    // answers false for every context.
    o->selectiveTrace = true;
    if (list == "none")
        return true;
    if (list.empty()) {
        *error = "--trace-context needs a list of contexts";
        return false;
    }
    for (;;) {
        size_t comma = list.find(',');
        std::string item(list.substr(0, comma));
        // "0x" is a handle only with at least one digit after it, so "0x" by itself goes the
        // decimal way and fails the digit test.
        bool hex = item.size() > 2 && item[0] == '0' && (item[1] == 'x' || item[1] == 'X');
        const char *digits = hex ? "0123456789abcdefABCDEF" : "0123456789";
        std::string body = hex ? item.substr(2) : item;
        // The 16-digit limit keeps a hex handle within 64 bits, so strtoull cannot overflow; e.g.
        // "0x4a00002" gives body "4a00002", read in base 16.
        if (body.empty() || body.size() > 16 || body.find_first_not_of(digits) != std::string::npos) {
            *error = "bad context \"" + item + "\" in --trace-context (a number from 1, or a handle 0x...)";
            return false;
        }
        uint64_t value = std::strtoull(body.c_str(), nullptr, hex ? 16 : 10);
        // Creation numbers run from 1 to a million: "0" and "1000001" are refused, while a handle
        // only needs to pass the digit and length test.
        if (!hex && (value < 1 || value > 1000000)) {
            *error = "bad context \"" + item + "\" in --trace-context (a number from 1, or a handle 0x...)";
            return false;
        }
        (hex ? o->traceContextHandles : o->traceContextNumbers).push_back(static_cast<int64_t>(value));
        if (comma == std::string_view::npos)
            return true;
        list.remove_prefix(comma + 1);
    }
}

// One option that takes a file or name, and the string member of OgldBatchOptions that receives
// it.
struct ValueOption {
    const char *name;
    std::string OgldBatchOptions::*field;
};

constexpr ValueOption OGLDvalueOptions[] = {
    {"--history", &OgldBatchOptions::history},   {"--trace", &OgldBatchOptions::trace},
    {"--commands", &OgldBatchOptions::commands}, {"--log", &OgldBatchOptions::log},
    {"--text", &OgldBatchOptions::text},         {"--counts", &OgldBatchOptions::counts},
    {"--reports", &OgldBatchOptions::reports},
    {"--display", &OgldBatchOptions::display},   {"--state-log", &OgldBatchOptions::stateLog},
    {"--config", &OgldBatchOptions::config},
};

struct FlagOption {
    const char *name;
    bool OgldBatchOptions::*field;
    bool value;
};

// Several names may share one field ("--state" and "--query-state"); value is what the flag
// stores, false for "--no-break-app-errors".
constexpr FlagOption OGLDflagOptions[] = {
    {"--break-gl-errors", &OgldBatchOptions::breakGlErrors, true},
    {"--no-break-app-errors", &OgldBatchOptions::breakAppErrors, false},
    {"--analyze", &OgldBatchOptions::analyze, true},
    {"--display-lists", &OgldBatchOptions::displayLists, true},
    {"--save-display-lists", &OgldBatchOptions::displayLists, true},
    {"--state", &OgldBatchOptions::state, true},
    {"--query-state", &OgldBatchOptions::state, true},
    {"--verbose", &OgldBatchOptions::verbose, true},
    {"--unnumbered-buffers", &OgldBatchOptions::unnumbered, true},
    {"--help", &OgldBatchOptions::help, true},
    {"-h", &OgldBatchOptions::help, true},
    {"--version", &OgldBatchOptions::version, true},
};

// A frame number: 1 to a billion.
bool ParseFrame(std::string_view text, int64_t *frame)
{
    int64_t value = 0;
    // from_chars takes no leading blank or '+', and the end test refuses trailing text, so "12x"
    // and " 12" fail while "-3" parses and then fails the range.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 1000000000)
        return false;
    *frame = value;
    return true;
}

// Seconds as the slider shows them, "0.5" or "2" or "1.25", into hundredths:
// at most two decimals, 0 to 3.00.
bool ParseDelay(std::string_view text, int *hundredths)
{
    // Worked: "1.25" gives whole "1" and fraction "25", 100 + 2*10 + 5*1 = 125; "0.5" gives 50;
    // "2" gives 200; ".5" is accepted as 50.
    size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Refuses "." alone, a third decimal, and any whole part of two digits, so "10" fails before
    // the 300 limit.
    if ((whole.empty() && fraction.empty()) || fraction.size() > 2 || whole.size() > 1)
        return false;
    int value = 0;
    for (char ch : whole) {
        if (ch < '0' || ch > '9')
            return false;
        value = value * 10 + (ch - '0');
    }
    value *= 100;
    // The first decimal counts tenths (10 hundredths), the second hundredths (1); there is no
    // third.
    int scale = 10;
    for (char ch : fraction) {
        if (ch < '0' || ch > '9')
            return false;
        value += (ch - '0') * scale;
        scale /= 10;
    }
    // A point with nothing after it, as "1.", is refused.
    if (point != std::string_view::npos && fraction.empty())
        return false;
    // Above three seconds, e.g. "3.01" = 301, is refused; the result is written only on success.
    if (value > 300)
        return false;
    *hundredths = value;
    return true;
}

}  // namespace

// Options come first; the first word that is not one (or the word after
// "--") starts the program's command line, whose words are all the program's.
bool ogldBatchParseArgs(int argc, char *const argv[], OgldBatchOptions *o, std::string *error)
{
    int i = 1;
    for (; i < argc; ++i) {
        std::string_view word = argv[i];
        // "--" is consumed and not passed on; every word after it belongs to the program, even one
        // starting with '-'.
        if (word == "--") {
            ++i;
            break;
        }
        // A lone "-" or a word without a leading dash ends the options: in "--trace t.c prog -v",
        // "-v" goes to prog.
        if (word.size() < 2 || word[0] != '-')
            break;
        std::string_view name = word;
        std::string_view value;
        bool inlineValue = false;
        size_t equals = word.find('=');
        // Only long options split at '=': "--log=out" gives name "--log", value "out", while
        // "-h=x" stays whole and is unknown.
        if (word.starts_with("--") && equals != std::string_view::npos) {
            name = word.substr(0, equals);
            value = word.substr(equals + 1);
            inlineValue = true;
        }
        bool known = false;
        // Without an inline value the next word is taken as it is, even one starting with '-', and
        // i moves past it.
        auto TakeValue = [&]() {
            if (inlineValue)
                return true;
            if (i + 1 >= argc) {
                *error = std::string(name) + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        for (const ValueOption &v : OGLDvalueOptions) {
            if (name == v.name) {
                if (!TakeValue())
                    return false;
                // "--log=" or an empty next word is refused, since an empty string means the
                // option is not given.
                if (value.empty()) {
                    *error = std::string(name) + " needs a value";
                    return false;
                }
                // A repeated option keeps its last value.
                o->*v.field = value;
                known = true;
            }
        }
        for (const FlagOption &f : OGLDflagOptions) {
            if (name == f.name) {
                // A flag written as "--verbose=1" is refused rather than ignoring the value.
                if (inlineValue) {
                    *error = std::string(name) + " takes no value";
                    return false;
                }
                o->*f.field = f.value;
                known = true;
            }
        }
        if (name == "--break-frame" || name == "--slow-motion") {
            if (!TakeValue())
                return false;
            bool frame = name == "--break-frame";
            // On a bad value the field keeps its earlier setting, as both parsers write only on
            // success.
            if (!(frame ? ParseFrame(value, &o->breakFrame) : ParseDelay(value, &o->slowMotion))) {
                *error = "bad value \"" + std::string(value) + "\" for " + std::string(name) +
                         (frame ? " (a frame number from 1)" : " (seconds from 0 to 3.00)");
                return false;
            }
            known = true;
        }
        if (name == "--break" || name == "--skip") {
            if (!TakeValue())
                return false;
            // The name is copied so that AddCalls gets a terminated string for its error text.
            std::string option(name);
            // Repeated --break or --skip options add to the list; a name given twice is stored
            // twice.
            if (!AddCalls(value, option.c_str(), name == "--break" ? &o->breakIds : &o->skipIds, error))
                return false;
            known = true;
        }
        if (name == "--trace-context") {
            if (!TakeValue() || !AddContexts(value, o, error))
                return false;
            known = true;
        }
        // A word matching no table and no special name ends the parse; known is needed because the
        // tables are searched without stopping at a match.
        if (!known) {
            *error = "unknown option " + std::string(word);
            return false;
        }
    }
    for (; i < argc; ++i)
        o->program.emplace_back(argv[i]);
    // Done after the loop, so "--state-log" implies "--state" wherever it stands on the line.
    if (!o->stateLog.empty())
        o->state = true;
    return true;
}

bool ogldBatchTraceContext(const OgldBatchOptions &o, int number, int64_t handle)
{
    // Without --trace-context every context is traced.
    if (!o.selectiveTrace)
        return true;
    // A number of 0 never matches, since the parser accepts only 1 and up.
    for (int64_t n : o.traceContextNumbers)
        if (n == number)
            return true;
    for (int64_t h : o.traceContextHandles)
        if (h == handle)
            return true;
    return false;
}
