// The configuration file.  Each window's settings are one table of lines;
// the same table writes them and reads them back.  Values are found by
// their position: a reader skips to the next colon and reads the value
// after it, whatever the key before it says.
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include "ogld_config.h"
#include "ogld_count_view.h"
#include "ogld_setup_hints.h"
#include "ogld_state_view.h"

// Read into the State Show line by ogldConfigGather and replaced by ogldConfigApplyItems; a parsed
// file can only set it to one of the three values of OGLDstateShowWords, or keep the value it had.
int OGLDstateShowMode = OGLD_SHOW_ALWAYS;

namespace {

// Chooses how WriteEntry and ReadEntry treat one table row; FLAG and NUMBER rows are both written
// as plain decimal numbers.
enum OgldConfigKind : int {
    OGLD_CFG_FLAG,      // 0 or 1; any other number reads as 1
    OGLD_CFG_NUMBER,    // low..high; a number outside keeps the setting
    OGLD_CFG_WORD,      // one of words; another word keeps the setting
    OGLD_CFG_SECTION,   // a header line and one line per item of a setup dialog
};

// Pairs a stored int with the word written for it; reading matches the word exactly, case
// included.
struct OgldConfigWord {
    int value;
    std::string_view word;
};

// One row of a window's table: field points at the OgldConfig member it reads and writes (null for
// a section), low and high bound only NUMBER rows, and section indexes cfg.setup.
struct OgldConfigEntry {
    std::string_view key;
    OgldConfigKind kind;
    int OgldConfig::*field = nullptr;
    const OgldConfigWord *words = nullptr;
    int wordCount = 0;
    int low = 0, high = 0;
    int section = 0;
};

// The word count comes from the array's size, so adding a word to one of the word arrays needs no
// other change.
template <int N>
constexpr OgldConfigEntry Words(std::string_view key, int OgldConfig::*field, const OgldConfigWord (&words)[N])
{
    return {key, OGLD_CFG_WORD, field, words, N, 0, 0, 0};
}
constexpr OgldConfigEntry Flag(std::string_view key, int OgldConfig::*field)
{
    // The 0 and 1 bounds are not consulted: ReadEntry turns any nonzero number into 1.
    return {key, OGLD_CFG_FLAG, field, nullptr, 0, 0, 1, 0};
}
constexpr OgldConfigEntry Number(std::string_view key, int OgldConfig::*field, int low, int high)
{
    return {key, OGLD_CFG_NUMBER, field, nullptr, 0, low, high, 0};
}
// The header is written whole, but ReadSection takes only its first word; the rest of the header
// and the first item name are passed over when it seeks the first colon.
constexpr OgldConfigEntry Section(std::string_view header, int kind)
{
    return {header, OGLD_CFG_SECTION, nullptr, nullptr, 0, 0, 0, kind};
}

constexpr OgldConfigWord OGLDcountShowWords[] = {{OGLD_COUNT_ALL, "ALL"}, {OGLD_COUNT_NON_ZERO, "NON_ZERO"}};
constexpr OgldConfigWord OGLDcountViewWords[] = {
    {OGLD_COUNT_TOTAL, "TOTAL"}, {OGLD_COUNT_TRIP, "TRIP"}, {OGLD_COUNT_TOTAL_TRIP, "TOTAL_TRIP"}};
constexpr OgldConfigWord OGLDcountSortWords[] = {{OGLD_COUNT_ALPHABETICAL, "ALPHABETICAL"},
                                                 {OGLD_COUNT_NUMERICAL, "NUMERICAL"}};
constexpr OgldConfigWord OGLDstateShowWords[] = {
    {OGLD_SHOW_ALWAYS, "ALWAYS"}, {OGLD_SHOW_NON_DEFAULT, "NON_DEFAULT"}, {OGLD_SHOW_DIFF, "DIFF"}};
// These are the only two trace formats ogldConfigApplyItems accepts.
constexpr OgldConfigWord OGLDtraceFormatWords[] = {{2, "NUMBERED"}, {1, "NON_NUMBERED"}};
constexpr OgldConfigWord OGLDpseudocolorWords[] = {
    {OGLD_COLORMAP_FIRST_MAKECURRENT, "STORE_COLORMAP_FIRST_GLXMAKECURRENT"},
    {OGLD_COLORMAP_EVERY_MAKECURRENT, "STORE_COLORMAP_EVERY_GLXMAKECURRENT"}};

// The main window: lines 2 to 13.
constexpr OgldConfigEntry OGLDmainConfig[] = {
    Flag("Break on App Errors", &OgldConfig::breakAppErrors),
    Flag("Break on GL Errors", &OgldConfig::breakGlErrors),
    Flag("Break on API Calls", &OgldConfig::breakApiCalls),
    Flag("Skip API Calls", &OgldConfig::skipApiCalls),
    Flag("Call History", &OgldConfig::history),
    Flag("Trace API Calls", &OgldConfig::trace),
    Flag("Slow Motion Toggle", &OgldConfig::slowToggle),
    Number("Slow Motion Value", &OgldConfig::slowValue, 0, 300),
    Flag("Save Display Lists", &OgldConfig::noOutput),
    Flag("Analyze Application", &OgldConfig::noPerform),
    Flag("Query GL State", &OgldConfig::noState),
    Flag("Fast Path", &OgldConfig::fastPath),
};
// The call-count window: lines 14 to 17.
constexpr OgldConfigEntry OGLDcountConfig[] = {
    Words("Count Show", &OgldConfig::countShow, OGLDcountShowWords),
    Words("Count View", &OgldConfig::countView, OGLDcountViewWords),
    Words("Count Sort", &OgldConfig::countSort, OGLDcountSortWords),
    Number("Count Update", &OgldConfig::countUpdate, 0, OGLD_COUNT_UPDATE_TOTAL - 1),
};
// The state window: line 18.
constexpr OgldConfigEntry OGLDstateConfig[] = {
    Words("State Show", &OgldConfig::stateShow, OGLDstateShowWords),
};
// These three setup dialogs have no option lines, only their section.
constexpr OgldConfigEntry OGLDsetupBreakConfig[] = {Section("CONFIGURATION break select", OGLD_SETUP_BREAK)};
constexpr OgldConfigEntry OGLDsetupSkipConfig[] = {Section("CONFIGURATION skip select", OGLD_SETUP_SKIP)};
constexpr OgldConfigEntry OGLDsetupStateConfig[] = {Section("CONFIGURATION state select", OGLD_SETUP_STATE)};
// The trace dialog: three option lines before its section.
constexpr OgldConfigEntry OGLDsetupTraceConfig[] = {
    Words("Trace Format", &OgldConfig::traceFormat, OGLDtraceFormatWords),
    Words("Trace PseudocolorVisual", &OgldConfig::pseudocolorHint, OGLDpseudocolorWords),
    Flag("Trace SelectiveTrace", &OgldConfig::selectiveHint),
    Section("CONFIGURATION trace select", OGLD_SETUP_TRACE),
};

// A window's table and its length, so the writer and the reader walk the same rows in the same
// order.
struct OgldConfigWindow {
    const OgldConfigEntry *entries;
    int count;
};
template <int N>
constexpr OgldConfigWindow Window(const OgldConfigEntry (&entries)[N])
{
    return {entries, N};
}

// The windows in file order.
constexpr OgldConfigWindow OGLDconfigWindows[] = {
    Window(OGLDmainConfig),       Window(OGLDcountConfig),     Window(OGLDstateConfig),
    Window(OGLDsetupBreakConfig), Window(OGLDsetupSkipConfig), Window(OGLDsetupStateConfig),
    Window(OGLDsetupTraceConfig),
};

// ---------------------------------------------------------------------------
// Writing.

void WriteSection(std::string &out, const OgldConfigEntry &e, const OgldConfig &cfg, const OgldContext *c)
{
    out.append(e.key).append("\n");
    const OgldConfigSection &s = cfg.setup[e.section];
    // Room for the worst case: ": " plus five 11-character ints, four spaces and the newline is 62
    // bytes, 63 with the terminator.
    char values[64];
    for (int i = 0; i < ogldSetupItems(e.section); ++i) {
        std::snprintf(values, sizeof values, ": %d %d %d %d %d\n", s.flag[i], s.selection.working[i],
                      s.selection.sets[0][i], s.selection.sets[1][i], s.selection.sets[2][i]);
        // The reader skips the name by seeking the colon, so an item name must not contain a
        // colon.
        out.append(ogldSetupItemName(c, e.section, i)).append(values);
    }
}

void WriteEntry(std::string &out, const OgldConfigEntry &e, const OgldConfig &cfg, const OgldContext *c)
{
    if (e.kind == OGLD_CFG_SECTION) {
        WriteSection(out, e, cfg, c);
        return;
    }
    // Reads the member through the row's pointer-to-member; only non-section rows get here, where
    // field is set.
    int value = cfg.*e.field;
    // FLAG and NUMBER values are written as they stand, with no range check.
    if (e.kind != OGLD_CFG_WORD) {
        out.append(e.key).append(": ").append(std::to_string(value)).append("\n");
        return;
    }
    // A value with no word has no line.
    for (int i = 0; i < e.wordCount; ++i) {
        if (e.words[i].value == value) {
            out.append(e.key).append(": ").append(e.words[i].word).append("\n");
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Reading.

bool Space(char ch)
{
    // The same characters isspace accepts in the C locale, without depending on the locale.
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// A cursor over the whole file text; every read only moves pos forward, and the key text before
// each colon is never compared.
struct Scan {
    std::string_view text;
    size_t pos = 0;

    void SkipSpace()
    {
        while (pos < text.size() && Space(text[pos]))
            ++pos;
    }
    // Past the next run of colons.
    bool AfterColon()
    {
        size_t colon = text.find(':', pos);
        if (colon == std::string_view::npos)
            return false;
        pos = colon;
        // A run such as "Key:: 5" is skipped whole, so the value is read after the last colon.
        while (pos < text.size() && text[pos] == ':')
            ++pos;
        return true;
    }
    // A decimal int after white space; false for no digits or an overflow.
    bool Int(int *value)
    {
        SkipSpace();
        bool negative = false;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
            negative = text[pos++] == '-';
        long long v = 0;
        size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // The digit is added in long long and checked at once, so "2147483648" fails on its
            // last digit; the accepted range is -INT_MAX to INT_MAX.
            v = v * 10 + (text[pos++] - '0');
            if (v > INT_MAX)
                return false;
        }
        // A lone sign or no digit fails, though pos has already moved past the sign.
        if (pos == start)
            return false;
        *value = static_cast<int>(negative ? -v : v);
        return true;
    }
    // A white-space-delimited word; false at the end of the text.
    bool Word(std::string_view *word)
    {
        SkipSpace();
        size_t start = pos;
        while (pos < text.size() && !Space(text[pos]))
            ++pos;
        *word = text.substr(start, pos - start);
        // After SkipSpace an empty word can only mean the end of the text.
        return pos > start;
    }
};

bool ReadSection(Scan &scan, const OgldConfigEntry &e, OgldConfig *cfg)
{
    std::string_view header;
    if (!scan.Word(&header))
        return false;
    OgldConfigSection &s = cfg->setup[e.section];
    // The file must hold as many item lines as ogldSetupItems gives now; a missing one fails the
    // read.
    for (int i = 0; i < ogldSetupItems(e.section); ++i) {
        int v[5];
        if (!scan.AfterColon())
            return false;
        for (int &value : v) {
            if (!scan.Int(&value))
                return false;
        }
        // All five numbers are reduced to 0 or 1: the flag, the working selection, then the three
        // sets in the order WriteSection wrote them.
        s.flag[i] = v[0] ? 1 : 0;
        s.selection.working[i] = v[1] ? 1 : 0;
        for (int k = 0; k < OGLD_SETUP_SETS; ++k)
            s.selection.sets[k][i] = v[2 + k] ? 1 : 0;
    }
    return true;
}

bool ReadEntry(Scan &scan, const OgldConfigEntry &e, OgldConfig *cfg)
{
    if (e.kind == OGLD_CFG_SECTION)
        return ReadSection(scan, e, cfg);
    // The value is taken after the next colon, whatever key precedes it.
    if (!scan.AfterColon())
        return false;
    int &field = cfg->*e.field;
    if (e.kind == OGLD_CFG_WORD) {
        std::string_view word;
        if (!scan.Word(&word))
            return false;
        // An unknown word is consumed and leaves the setting unchanged, and the read still
        // succeeds.
        for (int i = 0; i < e.wordCount; ++i) {
            if (e.words[i].word == word)
                field = e.words[i].value;
        }
        return true;
    }
    int value;
    if (!scan.Int(&value))
        return false;
    // E.g. a Slow Motion Value of 500 lies outside 0..300 and keeps the old setting, while a flag
    // of 7 becomes 1.
    if (e.kind == OGLD_CFG_FLAG)
        field = value ? 1 : 0;
    else if (value >= e.low && value <= e.high)
        field = value;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------

void ogldConfigGather(OgldConfig *cfg, const OgldContext *c, const OgldFastPath *f)
{
    const int *t = c->toggles;
    cfg->breakAppErrors = t[OGLD_TOG_BREAK_APP_ERRORS];
    cfg->breakGlErrors = t[OGLD_TOG_BREAK_GL_ERRORS];
    cfg->breakApiCalls = t[OGLD_TOG_BREAK_API_CALLS];
    cfg->skipApiCalls = t[OGLD_TOG_SKIP_API_CALLS];
    cfg->history = t[OGLD_TOG_HISTORY];
    cfg->trace = t[OGLD_TOG_TRACE];
    cfg->slowToggle = t[OGLD_TOG_SLOW_MOTION];
    cfg->slowValue = c->slowMotion;
    // These three lines come from ogldFastPathSavedWords rather than from the toggles.
    int words[OGLD_FAST_COUNT];
    ogldFastPathSavedWords(f, c, words);
    cfg->noOutput = words[OGLD_FAST_SAVE_DL];
    cfg->noPerform = words[OGLD_FAST_ANALYZE];
    cfg->noState = words[OGLD_FAST_QUERY];
    cfg->fastPath = f->on ? 1 : 0;
    // A freshly constructed view, so its default modes are what this writes.
    OgldCountView view;
    cfg->countShow = view.showMode;
    cfg->countView = view.viewMode;
    cfg->countSort = view.sortMode;
    cfg->countUpdate = view.updateFrequency;
    cfg->stateShow = OGLDstateShowMode;
    cfg->traceFormat = c->traceFormat;
    cfg->pseudocolorHint = ogldSetupTracePseudocolorVisualHint();
    cfg->selectiveHint = ogldSetupTraceSelectiveTraceHint();
    for (int kind = 0; kind < OGLD_SETUP_TOTAL; ++kind) {
        OgldConfigSection &s = cfg->setup[kind];
        // Zeroing first leaves every item slot past ogldSetupItems at 0.
        std::memset(&s, 0, sizeof s);
        for (int i = 0; i < ogldSetupItems(kind); ++i)
            s.flag[i] = static_cast<unsigned char>(ogldSetupFlag(c, kind, i));
        s.selection = OGLDsetup[kind];
    }
}

std::string ogldConfigText(const OgldConfig &cfg, const OgldContext *c)
{
    // The magic word opens the text; ogldConfigParse refuses any text whose first word differs.
    std::string out = std::string(OGLD_CONFIG_MAGIC) + "\n";
    for (const OgldConfigWindow &w : OGLDconfigWindows) {
        for (int i = 0; i < w.count; ++i)
            WriteEntry(out, w.entries[i], cfg, c);
    }
    return out;
}

bool ogldConfigWrite(FILE *file, const OgldConfig &cfg, const OgldContext *c)
{
    std::string text = ogldConfigText(cfg, c);
    // False on a short write; the caller keeps the file and closes it.
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

bool ogldConfigParse(std::string_view text, OgldConfig *cfg)
{
    // Oversized text or an embedded NUL is refused before any scanning.
    if (text.size() > OGLD_CONFIG_MAX_BYTES || text.find('\0') != std::string_view::npos)
        return false;
    Scan scan{text};
    std::string_view magic;
    if (!scan.Word(&magic) || magic != OGLD_CONFIG_MAGIC)
        return false;
    // Read into a copy, so that a file refused halfway changes nothing.
    auto staged = std::make_unique<OgldConfig>(*cfg);
    for (const OgldConfigWindow &w : OGLDconfigWindows) {
        for (int i = 0; i < w.count; ++i) {
            // One failed row drops the whole file; text after the last row is ignored.
            if (!ReadEntry(scan, w.entries[i], staged.get()))
                return false;
        }
    }
    *cfg = *staged;
    return true;
}

int ogldConfigFileText(const char *name, std::string *text)
{
    // The deleter closes the file on every return path.
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(name, "r"), std::fclose);
    if (!file)
        return OGLD_CONFIG_NOT_FOUND;
    text->clear();
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text->append(buffer, n);
        // Reading stops as soon as the size limit is passed.
        if (text->size() > OGLD_CONFIG_MAX_BYTES)
            return OGLD_CONFIG_NOT_VALID;
    }
    // A read error, unlike end of file, makes the text not valid.
    return std::ferror(file.get()) ? OGLD_CONFIG_NOT_VALID : OGLD_CONFIG_READ;
}

int ogldConfigReadFile(const char *name, OgldConfig *cfg)
{
    std::string text;
    int result = ogldConfigFileText(name, &text);
    if (result != OGLD_CONFIG_READ)
        return result;
    // OGLD_CONFIG_NOT_FOUND and a size or read failure pass through; a parse failure becomes
    // OGLD_CONFIG_NOT_VALID.
    return ogldConfigParse(text, cfg) ? OGLD_CONFIG_READ : OGLD_CONFIG_NOT_VALID;
}

void ogldConfigApplyItems(const OgldConfig &cfg, OgldContext *c)
{
    for (int kind = 0; kind < OGLD_SETUP_TOTAL; ++kind) {
        const OgldConfigSection &s = cfg.setup[kind];
        for (int i = 0; i < ogldSetupItems(kind); ++i)
            ogldSetupSetFlag(c, kind, i, s.flag[i]);
        // The selections go back to OGLDsetup whole, as ogldConfigGather copied them.
        OGLDsetup[kind] = s.selection;
    }
    // Any other format number leaves c->traceFormat as it was.
    if (cfg.traceFormat == 1 || cfg.traceFormat == 2)
        c->traceFormat = cfg.traceFormat;
    ogldSetupTraceSetHints(cfg.pseudocolorHint, cfg.selectiveHint);
    OGLDstateShowMode = cfg.stateShow;
}

void ogldConfigApplyMain(const OgldConfig &cfg, OgldContext *c, OgldFastPath *f, bool applyOutputs)
{
    int *t = c->toggles;
    // The fast path is switched off before any toggle is written and switched on again only at the
    // end, so that call runs with the new toggle values already in place.
    if (f->on)
        ogldFastPathSet(f, c, false);
    t[OGLD_TOG_BREAK_APP_ERRORS] = cfg.breakAppErrors ? 1 : 0;
    t[OGLD_TOG_BREAK_GL_ERRORS] = cfg.breakGlErrors ? 1 : 0;
    t[OGLD_TOG_BREAK_API_CALLS] = cfg.breakApiCalls ? 1 : 0;
    t[OGLD_TOG_SKIP_API_CALLS] = cfg.skipApiCalls ? 1 : 0;
    // With applyOutputs false the history and trace toggles keep their current values.
    if (applyOutputs) {
        t[OGLD_TOG_HISTORY] = cfg.history ? 1 : 0;
        t[OGLD_TOG_TRACE] = cfg.trace ? 1 : 0;
    }
    t[OGLD_TOG_SLOW_MOTION] = cfg.slowToggle ? 1 : 0;
    // The same 0..300 range as the Slow Motion Value row; a value outside keeps the current
    // setting.
    if (cfg.slowValue >= 0 && cfg.slowValue <= 300)
        c->slowMotion = cfg.slowValue;
    t[OGLD_TOG_NO_OUTPUT] = cfg.noOutput ? 1 : 0;
    t[OGLD_TOG_NO_PERFORM] = cfg.noPerform ? 1 : 0;
    t[OGLD_TOG_NO_STATE] = cfg.noState ? 1 : 0;
    if (cfg.fastPath)
        ogldFastPathSet(f, c, true);
}
