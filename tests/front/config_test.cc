// The configuration file and the setup dialogs' selections, without any
// window: every setting back from a saved file, and files that are not
// whole configurations.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ogld_config.h"
#include "ogld_count_view.h"
#include "ogld_front.h"
#include "ogld_setup_hints.h"
#include "ogld_state_view.h"

namespace {

// Splits on newlines with getline, so a text that ends in a newline gives no empty last element
// and Lines(Saved()) holds exactly one element per saved line.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Puts a newline after every line, so Join(Lines(t)) gives back t for any t ending in a newline,
// and an empty vector gives an empty text.
std::string Join(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &l : lines)
        text += l + "\n";
    return text;
}

// The settings live partly in the context block and partly in globals (OGLDsetup, OGLDfastPath,
// OGLDstateShowMode, the trace hints), and SetUp resets both, since the globals would otherwise
// carry one test's choices into the next.
class Config : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // A block as the user interface starts, and every setting at its start.
    void Fresh()
    {
        // Fresh is also called in the middle of tests, after the buffer has been written, so the
        // block is zeroed again here instead of relying on the zeroing done when the buffer was
        // made.
        std::memset(c, 0, sizeof(OgldContext));
        ogldFillBlock(c);
        // The saved text is checked against these two: "Break on App Errors: 1" and "Slow Motion
        // Value: 50".
        c->toggles[OGLD_TOG_BREAK_APP_ERRORS] = 1;
        c->slowMotion = 50;
        std::memset(OGLDsetup, 0, sizeof OGLDsetup);
        OGLDfastPath = OgldFastPath{};
        OGLDstateShowMode = OGLD_SHOW_ALWAYS;
        ogldSetupTraceSetHints(OGLD_COLORMAP_FIRST_MAKECURRENT, 0);
    }
    // Gathers the current block and globals into a new OgldConfig and renders it, giving the text
    // a save would write.
    std::string Saved()
    {
        auto cfg = std::make_unique<OgldConfig>();
        ogldConfigGather(cfg.get(), c, &OGLDfastPath);
        return ogldConfigText(*cfg, c);
    }
    // Read text over the current settings and apply it as vorkel_batch does.
    bool Recall(const std::string &text)
    {
        // Gathering first means the parse starts from the current settings, so anything the text
        // does not set stays as it is; a refused text applies nothing and gives false, and the
        // items are applied before the main settings.
        auto cfg = std::make_unique<OgldConfig>();
        ogldConfigGather(cfg.get(), c, &OGLDfastPath);
        if (!ogldConfigParse(text, cfg.get()))
            return false;
        ogldConfigApplyItems(*cfg, c);
        ogldConfigApplyMain(*cfg, c, &OGLDfastPath, true);
        return true;
    }

    // Value-initialized, so the block starts as zero bytes; the context is reached through a cast
    // and no constructor of OgldContext runs.
    std::unique_ptr<char[]> memory{new char[sizeof(OgldContext)]()};
    OgldContext *c = reinterpret_cast<OgldContext *>(memory.get());
};

TEST_F(Config, TheFileHasItsLinesInPlace)
{
    std::vector<std::string> lines = Lines(Saved());
    // 1478 lines are the header and 17 main settings (0 to 17), the break section (heading 18, 359
    // calls at 19 to 377), the skip section (378, calls 379 to 737), the state section (738, 376
    // items at 739 to 1114), three trace settings (1115 to 1117) and the trace section (1118,
    // calls 1119 to 1477); asserting the count keeps the indexed reads below in range.
    ASSERT_EQ(lines.size(), 1478u);
    EXPECT_EQ(lines[0], "KORU_Vorkel");
    EXPECT_EQ(lines[1], "Break on App Errors: 1");
    EXPECT_EQ(lines[8], "Slow Motion Value: 50");
    EXPECT_EQ(lines[9], "Save Display Lists: 1");
    EXPECT_EQ(lines[12], "Fast Path: 0");
    EXPECT_EQ(lines[13], "Count Show: ALL");
    EXPECT_EQ(lines[14], "Count View: TOTAL_TRIP");
    EXPECT_EQ(lines[16], "Count Update: 1");
    EXPECT_EQ(lines[17], "State Show: ALWAYS");
    EXPECT_EQ(lines[18], "CONFIGURATION break select");
    // The first number is the item's flag and the second its working selection, as
    // ValuesOutOfRangeKeepTheSetting reads them; break flags start at 0 here, trace flags at 1.
    EXPECT_EQ(lines[19], "glAccum: 0 0 0 0 0");
    EXPECT_EQ(lines[378], "CONFIGURATION skip select");
    EXPECT_EQ(lines[738], "CONFIGURATION state select");
    // Only the text from the colon on is compared, so the first state item's key is not pinned
    // down.
    EXPECT_EQ(lines[739].substr(lines[739].find(':')), ": 1 0 0 0 0");
    EXPECT_EQ(lines[1115], "Trace Format: NUMBERED");
    EXPECT_EQ(lines[1116], "Trace PseudocolorVisual: STORE_COLORMAP_FIRST_GLXMAKECURRENT");
    EXPECT_EQ(lines[1117], "Trace SelectiveTrace: 0");
    EXPECT_EQ(lines[1118], "CONFIGURATION trace select");
    EXPECT_EQ(lines[1119], "glAccum: 1 0 0 0 0");
}

// The calls beyond the 359 have no place in the file: with any flags on
// them it is byte for byte the one a 359-call table wrote
// (data/config_before.txt, from the same settings), and reading it back
// leaves their flags alone.
TEST_F(Config, TheCallsBeyondTheFileLeaveItAsBefore)
{
    // These are the settings data/config_before.txt was written from, and the saved text must
    // match it byte for byte.
    c->calls[OGLD_ID_glClear].breakOn = 1;
    c->calls[OGLD_ID_glXMakeCurrent].breakOn = 1;
    c->calls[OGLD_ID_glXWaitX].breakOn = 1;
    c->calls[OGLD_ID_glBegin].skipOn = 1;
    c->calls[OGLD_ID_glXSwapBuffers].traceCall = 0;
    c->toggles[OGLD_TOG_BREAK_API_CALLS] = 1;
    std::string before;
    // A return of 0 means the file was read into before.
    ASSERT_EQ(ogldConfigFileText(CONFIG_BEFORE, &before), 0);
    EXPECT_EQ(Saved(), before);
    // Ids from OGLD_CALL_COUNT up to OGLD_ALL_CALLS have no line in the file, so flipping all
    // their flags must leave the text unchanged.
    for (int id = OGLD_CALL_COUNT; id < OGLD_ALL_CALLS; ++id) {
        c->calls[id].breakOn = 1;
        c->calls[id].skipOn = 1;
        c->calls[id].traceCall = 0;
    }
    EXPECT_EQ(Saved(), before);
    // Reading the file back must not touch those ids either: they keep the values the loop gave
    // them.
    ASSERT_TRUE(Recall(before));
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(c->calls[OGLD_ID_glXMakeContextCurrent].breakOn, 1);
    EXPECT_EQ(c->calls[OGLD_ID_glXGetProcAddressARB].traceCall, 0);
}

TEST_F(Config, EverySettingComesBack)
{
    int *t = c->toggles;
    t[OGLD_TOG_BREAK_APP_ERRORS] = 0;
    for (int i : {OGLD_TOG_BREAK_GL_ERRORS, OGLD_TOG_BREAK_API_CALLS, OGLD_TOG_SKIP_API_CALLS, OGLD_TOG_HISTORY,
                  OGLD_TOG_TRACE, OGLD_TOG_SLOW_MOTION})
        t[i] = 1;
    t[OGLD_TOG_NO_OUTPUT] = 0;
    t[OGLD_TOG_NO_STATE] = 0;
    c->slowMotion = 237;
    c->traceFormat = 1;
    ogldSetupTraceSetHints(OGLD_COLORMAP_EVERY_MAKECURRENT, 1);
    OGLDstateShowMode = OGLD_SHOW_DIFF;
    // A fixed seed gives the same random flags on every run, so a failing item can be found again.
    std::mt19937 random(14);
    OgldSetupSelection wanted[OGLD_SETUP_TOTAL];
    std::vector<int> flags[OGLD_SETUP_TOTAL];
    for (int kind = 0; kind < OGLD_SETUP_TOTAL; ++kind) {
        for (int i = 0; i < ogldSetupItems(kind); ++i) {
            flags[kind].push_back(static_cast<int>(random() & 1));
            ogldSetupSetFlag(c, kind, i, flags[kind].back());
            // The working bit and every remembered set get their own random bits, apart from the
            // flag, so a mix-up between them would not pass.
            OGLDsetup[kind].working[i] = random() & 1;
            for (int k = 0; k < OGLD_SETUP_SETS; ++k)
                OGLDsetup[kind].sets[k][i] = random() & 1;
        }
        // A copy of the whole selection, to compare with after Fresh has wiped the globals.
        wanted[kind] = OGLDsetup[kind];
    }
    // The call-count window's fields, as that window fills them.
    auto cfg = std::make_unique<OgldConfig>();
    // The count fields live only in OgldConfig, not in the block, so they are set on the gathered
    // config before rendering and are later read from back rather than from c.
    ogldConfigGather(cfg.get(), c, &OGLDfastPath);
    cfg->countShow = OGLD_COUNT_NON_ZERO;
    cfg->countView = OGLD_COUNT_TRIP;
    cfg->countSort = OGLD_COUNT_NUMERICAL;
    cfg->countUpdate = 5;
    std::string text = ogldConfigText(*cfg, c);

    // After Fresh, every value checked below can only have come from the text.
    Fresh();
    auto back = std::make_unique<OgldConfig>();
    ogldConfigGather(back.get(), c, &OGLDfastPath);
    ASSERT_TRUE(ogldConfigParse(text, back.get()));
    ogldConfigApplyItems(*back, c);
    ogldConfigApplyMain(*back, c, &OGLDfastPath, true);
    EXPECT_EQ(t[OGLD_TOG_BREAK_APP_ERRORS], 0);
    for (int i : {OGLD_TOG_BREAK_GL_ERRORS, OGLD_TOG_BREAK_API_CALLS, OGLD_TOG_SKIP_API_CALLS, OGLD_TOG_HISTORY,
                  OGLD_TOG_TRACE, OGLD_TOG_SLOW_MOTION})
        EXPECT_EQ(t[i], 1) << i;
    EXPECT_EQ(t[OGLD_TOG_NO_OUTPUT], 0);
    EXPECT_EQ(t[OGLD_TOG_NO_PERFORM], 1);
    EXPECT_EQ(t[OGLD_TOG_NO_STATE], 0);
    EXPECT_EQ(c->slowMotion, 237);
    EXPECT_EQ(c->traceFormat, 1);
    EXPECT_EQ(ogldSetupTracePseudocolorVisualHint(), OGLD_COLORMAP_EVERY_MAKECURRENT);
    EXPECT_EQ(ogldSetupTraceSelectiveTraceHint(), 1);
    EXPECT_EQ(OGLDstateShowMode, OGLD_SHOW_DIFF);
    EXPECT_EQ(back->countShow, OGLD_COUNT_NON_ZERO);
    EXPECT_EQ(back->countView, OGLD_COUNT_TRIP);
    EXPECT_EQ(back->countSort, OGLD_COUNT_NUMERICAL);
    EXPECT_EQ(back->countUpdate, 5);
    for (int kind = 0; kind < OGLD_SETUP_TOTAL; ++kind) {
        for (int i = 0; i < ogldSetupItems(kind); ++i) {
            ASSERT_EQ(ogldSetupFlag(c, kind, i), flags[kind][i]) << kind << " " << i;
            ASSERT_EQ(OGLDsetup[kind].working[i], wanted[kind].working[i]) << kind << " " << i;
            for (int k = 0; k < OGLD_SETUP_SETS; ++k)
                ASSERT_EQ(OGLDsetup[kind].sets[k][i], wanted[kind].sets[k][i]) << kind << " " << i;
        }
    }
}

// Saved while Fast Path is on: the three words are those from before.
TEST_F(Config, FastPathKeepsTheOptionWordsFromBefore)
{
    // The words these three toggles save before Fast Path is turned on.
    c->toggles[OGLD_TOG_NO_OUTPUT] = 0;   // Save Display Lists on
    c->toggles[OGLD_TOG_NO_PERFORM] = 1;  // Analyze Application off
    c->toggles[OGLD_TOG_NO_STATE] = 0;    // Query GL State on
    // Turning Fast Path on forces NO_OUTPUT to 1; the values from before come back when it is
    // turned off, as checked further down.
    ogldFastPathSet(&OGLDfastPath, c, true);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_OUTPUT], 1);
    std::vector<std::string> lines = Lines(Saved());
    EXPECT_EQ(lines[9], "Save Display Lists: 0");
    EXPECT_EQ(lines[10], "Analyze Application: 1");
    EXPECT_EQ(lines[11], "Query GL State: 0");
    EXPECT_EQ(lines[12], "Fast Path: 1");

    // Recalled into a fresh block, Fast Path comes back on with its forced toggles, and turning it
    // off restores the file's three words 0, 1, 0.
    Fresh();
    ASSERT_TRUE(Recall(Join(lines)));
    EXPECT_EQ(OGLDfastPath.on, 1);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_OUTPUT], 1);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_STATE], 1);
    ogldFastPathSet(&OGLDfastPath, c, false);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_OUTPUT], 0);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_PERFORM], 1);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_STATE], 0);

    // Recalled while Fast Path is on, the file's words are the ones kept.
    ogldFastPathSet(&OGLDfastPath, c, true);
    // The file now says 1 for Save Display Lists; turning Fast Path off afterwards shows the
    // recalled word replaced the one kept when Fast Path went on.
    lines[9] = "Save Display Lists: 1";
    ASSERT_TRUE(Recall(Join(lines)));
    ogldFastPathSet(&OGLDfastPath, c, false);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_OUTPUT], 1);
    EXPECT_EQ(c->toggles[OGLD_TOG_NO_STATE], 0);
}

// Only the colons count: keys may say anything.
TEST_F(Config, ValuesAreFoundByTheirColons)
{
    std::vector<std::string> lines = Lines(Saved());
    // The key is rewritten, the space after a colon is dropped and NON_NUMBERED is chosen; each
    // value is still found and applied.
    lines[1] = "Stop when the program errs (any words at all): 0";
    lines[3] = "Break on API Calls:1";
    lines[1115] = "Trace Format: NON_NUMBERED";
    ASSERT_TRUE(Recall(Join(lines)));
    EXPECT_EQ(c->toggles[OGLD_TOG_BREAK_APP_ERRORS], 0);
    EXPECT_EQ(c->toggles[OGLD_TOG_BREAK_API_CALLS], 1);
    EXPECT_EQ(c->traceFormat, 1);
}

// Values that name no setting keep the setting; the rest of the file is read.
TEST_F(Config, ValuesOutOfRangeKeepTheSetting)
{
    // 80 differs from both Fresh's 50 and the 301 written below, so a kept value can be told from
    // a read one.
    c->slowMotion = 80;
    std::vector<std::string> lines = Lines(Saved());
    // Each changed value below names no setting, except Count View: TRIP, which is a real view and
    // is read.
    lines[8] = "Slow Motion Value: 301";
    lines[13] = "Count Show: " + std::string(5000, 'A');
    lines[14] = "Count View: TRIP";
    lines[16] = "Count Update: 6";
    lines[17] = "State Show: NEVER";
    lines[1115] = "Trace Format: PACKED";
    lines[1117] = "Trace SelectiveTrace: 7";
    lines[19] = "glAccum: 2 -1 0 0 0";
    auto cfg = std::make_unique<OgldConfig>();
    ogldConfigGather(cfg.get(), c, &OGLDfastPath);
    // Set to 4 after gathering, so keeping it differs from both the saved 1 and the written 6.
    cfg->countUpdate = 4;
    ASSERT_TRUE(ogldConfigParse(Join(lines), cfg.get()));
    // Only the parse is checked, not applied: values that name nothing leave the gathered ones in
    // cfg.
    EXPECT_EQ(cfg->slowValue, 80);
    EXPECT_EQ(cfg->countShow, OGLD_COUNT_ALL);
    EXPECT_EQ(cfg->countView, OGLD_COUNT_TRIP);
    EXPECT_EQ(cfg->countUpdate, 4);
    EXPECT_EQ(cfg->stateShow, OGLD_SHOW_ALWAYS);
    EXPECT_EQ(cfg->traceFormat, 2);
    EXPECT_EQ(cfg->selectiveHint, 1);
    EXPECT_EQ(cfg->setup[OGLD_SETUP_BREAK].flag[0], 1);
    EXPECT_EQ(cfg->setup[OGLD_SETUP_BREAK].selection.working[0], 1);
}

// Files that are not whole configurations change nothing.
TEST_F(Config, FilesThatAreNotConfigurationsChangeNothing)
{
    std::string good = Saved();
    auto cfg = std::make_unique<OgldConfig>();
    ogldConfigGather(cfg.get(), c, &OGLDfastPath);
    cfg->slowValue = 99;
    const auto before = std::make_unique<OgldConfig>(*cfg);
    // Refusal means false and an OgldConfig equal byte for byte to its copy from before, so a
    // refused file may not change even part of it.
    auto refused = [&](const std::string &text) {
        bool read = ogldConfigParse(text, cfg.get());
        return !read && std::memcmp(cfg.get(), before.get(), sizeof(OgldConfig)) == 0;
    };
    std::string lower = good;
    // The first 11 characters are the header word; lowercased, it is no longer the header.
    lower.replace(0, 11, "koru_vorkel");
    EXPECT_TRUE(refused(lower));
    EXPECT_TRUE(refused(""));
    EXPECT_TRUE(refused("KORU_Vorkel\n"));
    // The length 36 keeps the NUL byte inside the text instead of ending the string there.
    EXPECT_TRUE(refused(std::string("KORU_Vorkel\nBreak on App Errors: 1\0\n", 36) + good.substr(36)));
    std::string words = good;
    // A word where a number belongs refuses the whole file, unlike the values of the test before,
    // which only keep their setting.
    words.replace(words.find("Count Update: 1"), 15, "Count Update: x");
    EXPECT_TRUE(refused(words));
    std::string huge = good;
    // Twenty nines are more than a 64-bit integer holds.
    huge.replace(huge.find("Slow Motion Value: 50"), 21, "Slow Motion Value: 99999999999999999999");
    EXPECT_TRUE(refused(huge));
    // Cut anywhere before the last value is read.
    std::vector<std::string> lines = Lines(good);
    // Every prefix of whole lines, from none up to all but the last, must be refused.
    for (size_t n = 0; n < lines.size(); ++n)
        ASSERT_TRUE(refused(Join(std::vector<std::string>(lines.begin(), lines.begin() + n)))) << n;
    // Cuts inside the last 40 bytes; the longest ends just before the space of the last line's
    // last value, so even losing one number is refused.
    for (size_t cut = good.size() - 40; cut < good.size() - 2; ++cut)
        ASSERT_TRUE(refused(good.substr(0, cut))) << cut;
    // Garbage after the last line is left unread.
    EXPECT_TRUE(ogldConfigParse(good + "extra: line\n\x01\x02", cfg.get()));
}

// Shuffled lines and random bytes are refused or read, never past the text.
TEST_F(Config, ShuffledAndBinaryFilesAreReadSafely)
{
    std::vector<std::string> lines = Lines(Saved());
    std::mt19937 random(1478);
    auto cfg = std::make_unique<OgldConfig>();
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> shuffled = lines;
        // The header stays first and the other 1477 lines are shuffled, so values land under other
        // keys and sections.
        std::shuffle(shuffled.begin() + 1, shuffled.end(), random);
        // Regathered each round so one round's read values do not carry into the next.
        ogldConfigGather(cfg.get(), c, &OGLDfastPath);
        if (ogldConfigParse(Join(shuffled), cfg.get())) {
            // A shuffled file may be read; if it is, no flag may hold more than 1.
            for (const OgldConfigSection &s : cfg->setup)
                for (int i = 0; i < OGLD_SETUP_MAX_ITEMS; ++i)
                    ASSERT_LE(s.flag[i], 1);
        }
    }
    for (int round = 0; round < 50; ++round) {
        std::string bytes = "KORU_Vorkel\n";
        for (int i = 0; i < 20000; ++i)
            bytes += static_cast<char>(random() % 3 == 0 ? ':' : (random() & 0xff));
        std::string copy = bytes;
        // The parse goes through a string_view over a copy; comparing the copy afterwards shows
        // the text was only read.
        ogldConfigParse(std::string_view(copy.data(), copy.size()), cfg.get());
        EXPECT_EQ(copy, bytes);
    }
}

// ---------------------------------------------------------------------------
// The selection of one dialog.

TEST_F(Config, SelectionsLoadStoreRememberAndRecall)
{
    OgldSetupSelection s{};
    c->calls[OGLD_ID_glClear].breakOn = 1;
    // Load copies the break flags into the working selection.
    ogldSetupLoad(&s, c, OGLD_SETUP_BREAK);
    EXPECT_EQ(s.working[OGLD_ID_glClear], 1);
    EXPECT_EQ(s.working[OGLD_ID_glBegin], 0);
    // Set 0 remembers the selection with only glClear chosen.
    ogldSetupRemember(&s, OGLD_SETUP_BREAK, 0);
    ogldSetupSelectEvery(&s, OGLD_SETUP_BREAK, 1);
    EXPECT_EQ(c->calls[OGLD_ID_glBegin].breakOn, 0);   // only OK writes the flags
    ogldSetupStore(&s, c, OGLD_SETUP_BREAK);
    // Store writes breakOn for every item, up to the last call in the table, and leaves the skip
    // flags alone.
    EXPECT_EQ(c->calls[OGLD_CALL_COUNT - 1].breakOn, 1);
    EXPECT_EQ(c->calls[OGLD_ID_glBegin].skipOn, 0);
    // Set 1 was never remembered, and Fresh zeroed it.
    ogldSetupRecallSet(&s, OGLD_SETUP_BREAK, 1);   // never remembered: empty
    for (int i = 0; i < OGLD_CALL_COUNT; ++i)
        ASSERT_EQ(s.working[i], 0);
    ogldSetupRecallSet(&s, OGLD_SETUP_BREAK, 0);
    EXPECT_EQ(s.working[OGLD_ID_glClear], 1);
    EXPECT_EQ(s.working[OGLD_ID_glBegin], 0);
    // Neither of these two calls is checked: they only have to return.
    ogldSetupRemember(&s, OGLD_SETUP_BREAK, 3);    // no fourth set
    ogldSetupRecallSet(&s, OGLD_SETUP_BREAK, -1);

    // A label is the item's 1-based number, a space and the call name.
    EXPECT_EQ(ogldSetupLabel(c, OGLD_SETUP_TRACE, OGLD_ID_glClear),
              std::to_string(OGLD_ID_glClear + 1) + " glClear");
    // LabelItem reads the number back: 358 is the last of the 359 trace items, so 360 is past the
    // end.
    EXPECT_EQ(ogldSetupLabelItem(OGLD_SETUP_TRACE, ogldSetupLabel(c, OGLD_SETUP_TRACE, 358)), 358);
    EXPECT_EQ(ogldSetupLabelItem(OGLD_SETUP_TRACE, "360 glXNone"), -1);
    // The state dialog has 376 items, so 376 is its last label; the name after the number is not
    // checked.
    EXPECT_EQ(ogldSetupLabelItem(OGLD_SETUP_STATE, "376 x"), 375);
    // Numbering starts at 1, and a number too big or no number at all also give -1.
    EXPECT_EQ(ogldSetupLabelItem(OGLD_SETUP_STATE, "0 x"), -1);
    EXPECT_EQ(ogldSetupLabelItem(OGLD_SETUP_STATE, "99999999999999999999 x"), -1);
    EXPECT_EQ(ogldSetupLabelItem(OGLD_SETUP_STATE, "glGet"), -1);
}

}  // namespace
