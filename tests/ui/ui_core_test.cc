// The user interface's logic without a display: the list, the command-line
// words, the run commands, the status memory, Fast Path, the list search,
// the file names of the dialogs, and the call text.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ogld_comm.h"
#include "ogld_list.h"
#include "ogld_uicore.h"

namespace {

std::vector<int64_t> Ids(OgldList *list)
{
    std::vector<int64_t> ids;
    for (OgldListNode *n = list->head; n; n = n->next)
        ids.push_back(*static_cast<int64_t *>(n->data));
    return ids;
}

OgldContext *NewBlock()
{
    return static_cast<OgldContext *>(std::calloc(1, sizeof(OgldContext)));
}

}  // namespace

TEST(List, InsertSearchDeleteMovesCursor)
{
    OgldList list;
    ogldListInit(&list);
    for (int64_t id : {2, 3})
        ogldListInsertItemAtTail(&list, &id, sizeof id);
    int64_t one = 1;
    ogldListInsertItemAtHead(&list, &one, sizeof one);
    EXPECT_EQ(Ids(&list), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.current, list.head);

    // The list keeps its own copy of each item.
    one = 99;
    EXPECT_EQ(*static_cast<int64_t *>(list.head->data), 1);

    int64_t key = 3;
    ASSERT_EQ(ogldListSearchList(&list, &key, ogldListEqualId), 1);
    ogldListDeleteItem(&list);   // the tail: the cursor goes to the new tail
    EXPECT_EQ(list.current, list.tail);
    EXPECT_EQ(*static_cast<int64_t *>(list.current->data), 2);

    key = 7;
    EXPECT_EQ(ogldListSearchList(&list, &key, ogldListEqualId), 0);
    EXPECT_EQ(list.current, nullptr);

    // Handles and XIDs are 64 bits wide: ids that agree in their low 32
    // bits are still different ids.
    int64_t wide = (int64_t{1} << 32) | 2;
    EXPECT_EQ(ogldListSearchList(&list, &wide, ogldListEqualId), 0);
    ogldListInsertItemAtTail(&list, &wide, sizeof wide);
    ASSERT_EQ(ogldListSearchList(&list, &wide, ogldListEqualId), 1);
    EXPECT_EQ(list.current, list.tail);
    ogldListDeleteItem(&list);

    ogldListHead(&list);
    ogldListDeleteItem(&list);   // the head: the cursor goes to the new head
    EXPECT_EQ(list.current, list.head);
    ogldListDeleteItem(&list);   // the only one: empty
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.count, 0);
}

TEST(List, MiddleDeleteAndTraversal)
{
    OgldList list;
    ogldListInit(&list);
    for (int64_t id : {1, 2, 3})
        ogldListInsertItemAtTail(&list, &id, sizeof id);
    int64_t key = 2;
    ogldListSearchList(&list, &key, ogldListEqualId);
    ogldListDeleteItem(&list);
    EXPECT_EQ(*static_cast<int64_t *>(list.current->data), 3);
    EXPECT_EQ(Ids(&list), (std::vector<int64_t>{1, 3}));
    EXPECT_EQ(ogldListTail(&list), list.tail);
    EXPECT_EQ(*static_cast<int64_t *>(ogldListPrev(&list)->data), 1);
    EXPECT_EQ(ogldListPrev(&list), nullptr);
    EXPECT_EQ(ogldListNext(&list), nullptr);
    ogldListDeleteList(&list);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.head, nullptr);
}

TEST(ListDeath, DeletingWithoutCursorIsReported)
{
    OgldList list;
    ogldListInit(&list);
    EXPECT_EXIT(ogldListDeleteItem(&list), testing::ExitedWithCode(1), "Pointer to list node is NULL");
}

TEST(Words, BlanksSeparateTabsDoNot)
{
    OgldWords one, two;
    ASSERT_TRUE(ogldSplitWords("prog -x  file ", one));
    ASSERT_TRUE(ogldSplitWords("  prog -x file", two));
    EXPECT_EQ(one.words, (std::vector<std::string>{"prog", "-x", "file"}));
    EXPECT_EQ(one.words, two.words);
    ASSERT_EQ(one.argv.size(), 4u);
    EXPECT_STREQ(one.argv[0], "prog");
    EXPECT_EQ(one.argv[3], nullptr);

    OgldWords tab;
    ASSERT_TRUE(ogldSplitWords("a\tb c", tab));
    EXPECT_EQ(tab.words, (std::vector<std::string>{"a\tb", "c"}));

    OgldWords empty;
    ASSERT_TRUE(ogldSplitWords("   ", empty));
    EXPECT_TRUE(empty.words.empty());
    EXPECT_EQ(empty.argv[0], nullptr);

    const char *argv[] = {"torus_check", "-n", "3", nullptr};
    EXPECT_EQ(ogldJoinWords(argv), "torus_check -n 3 ");
}

TEST(Words, MoreThan256IsRefused)
{
    std::string line;
    for (int i = 0; i < 256; ++i)
        line += "w ";
    OgldWords words;
    EXPECT_TRUE(ogldSplitWords(line, words));
    EXPECT_EQ(words.words.size(), 256u);
    line += "one-more";
    EXPECT_FALSE(ogldSplitWords(line, words));
    EXPECT_TRUE(words.words.empty());
}

TEST(RunCommands, StepWhileRunningHalts)
{
    OgldContext *c = NewBlock();
    OgldRunPresses presses{};
    c->runState = 2;
    OgldRunAction a = ogldRunDecide(OGLD_RUN_STEP, c, &presses);
    EXPECT_EQ(a.code, OGLD_CMD_HALT);
    EXPECT_STREQ(a.status, "Halt requested");
    a = ogldRunDecide(OGLD_RUN_SKIP, c, &presses);
    EXPECT_EQ(a.code, OGLD_CMD_HALT);

    c->runState = 1;
    a = ogldRunDecide(OGLD_RUN_STEP, c, &presses);
    EXPECT_EQ(a.code, OGLD_CMD_STEP);
    EXPECT_STREQ(a.status, "Step requested");
    a = ogldRunDecide(OGLD_RUN_SKIP, c, &presses);
    EXPECT_EQ(a.code, OGLD_CMD_SKIP);
    EXPECT_STREQ(a.status, "Skip requested");
    std::free(c);
}

TEST(RunCommands, SecondContinueRefreshesAndTraceLocksBeforeFirstCall)
{
    OgldContext *c = NewBlock();
    OgldRunPresses presses{};
    OgldRunAction a = ogldRunDecide(OGLD_RUN_CONTINUE, c, &presses);
    EXPECT_EQ(a.code, OGLD_CMD_RUN);
    EXPECT_STREQ(a.status, "Run requested");
    EXPECT_TRUE(a.lockTrace);
    EXPECT_FALSE(a.refresh);
    EXPECT_TRUE(ogldRunDecide(OGLD_RUN_CONTINUE, c, &presses).refresh);

    EXPECT_FALSE(ogldRunDecide(OGLD_RUN_HALT, c, &presses).refresh);
    EXPECT_TRUE(ogldRunDecide(OGLD_RUN_HALT, c, &presses).refresh);

    // A trace started before the first call stays available.
    c->traceOn = 1;
    EXPECT_FALSE(ogldRunDecide(OGLD_RUN_CONTINUE, c, &presses).lockTrace);
    c->traceOn = 0;
    c->callCount = 5;
    EXPECT_FALSE(ogldRunDecide(OGLD_RUN_STEP, c, &presses).lockTrace);
    std::free(c);
}

// Next Frame runs, halted or running, and asks for the halt after the
// frame that follows the ones already swapped; no other button asks for one.
TEST(RunCommands, NextFrameAsksForTheFollowingFrame)
{
    OgldContext *c = NewBlock();
    OgldRunPresses presses{};
    c->runState = 1;
    c->callCount = 40;
    c->frameCount = 7;
    OgldRunAction a = ogldRunDecide(OGLD_RUN_NEXT_FRAME, c, &presses);
    EXPECT_EQ(a.code, OGLD_CMD_RUN);
    EXPECT_STREQ(a.status, "Next Frame requested");
    EXPECT_EQ(a.frameBreak, 8u);
    c->runState = 2;
    EXPECT_EQ(ogldRunDecide(OGLD_RUN_NEXT_FRAME, c, &presses).code, OGLD_CMD_RUN);
    for (int button : {OGLD_RUN_CONTINUE, OGLD_RUN_HALT, OGLD_RUN_STEP, OGLD_RUN_SKIP})
        EXPECT_EQ(ogldRunDecide(button, c, &presses).frameBreak, 0u) << button;
    // Before the first call, as Continue: no trace can begin after it.
    c->callCount = 0;
    c->frameCount = 0;
    a = ogldRunDecide(OGLD_RUN_NEXT_FRAME, c, &presses);
    EXPECT_TRUE(a.lockTrace);
    EXPECT_EQ(a.frameBreak, 1u);
    std::free(c);
}

TEST(RunCommands, XEventHaltResumesTheUsersCommand)
{
    int remembered = 0;
    EXPECT_EQ(ogldXEventHaltBegin(OGLD_CMD_RUN, &remembered), OGLD_CMD_HALT);
    EXPECT_EQ(ogldXEventHaltEnd(remembered), OGLD_CMD_RUN);
    EXPECT_EQ(ogldXEventHaltBegin(OGLD_CMD_HALT, &remembered), 0);
    EXPECT_EQ(ogldXEventHaltEnd(remembered), 0);
    EXPECT_EQ(ogldXEventHaltBegin(OGLD_CMD_STEP, &remembered), OGLD_CMD_HALT);
    EXPECT_EQ(ogldXEventHaltEnd(remembered), OGLD_CMD_STEP);
}

TEST(StatusMemory, RestoreBeforePostIsInvalid)
{
    OgldStatusMemory m;
    EXPECT_STREQ(ogldStatusRestore(&m), "ogldMainPostOrRestoreMessage: Invalid Message.");
    ogldStatusPost(&m, "Running");
    EXPECT_STREQ(ogldStatusRestore(&m), "Running");
    EXPECT_STREQ(ogldStatusRestore(&m), "Running");   // the copy stays kept
    ogldStatusPost(&m, "Halted");
    EXPECT_STREQ(ogldStatusRestore(&m), "Halted");
}

TEST(FastPath, OnThenOffGivesBackTheStates)
{
    OgldContext *c = NewBlock();
    c->toggles[OGLD_TOG_NO_OUTPUT] = 0;    // Save Display Lists on
    c->toggles[OGLD_TOG_NO_PERFORM] = 1;   // Analyze Application off
    c->toggles[OGLD_TOG_NO_STATE] = 0;     // Query GL State on
    OgldFastPath f{};
    int states[OGLD_FAST_COUNT];
    ogldFastPathCurrent(c, states);
    EXPECT_EQ(states[OGLD_FAST_SAVE_DL], 1);
    EXPECT_EQ(states[OGLD_FAST_ANALYZE], 0);
    ogldFastPathSwitch(&f, true, states);
    EXPECT_EQ(states[0] + states[1] + states[2], 0);

    // While on, the configuration keeps the words from before.
    int words[OGLD_FAST_COUNT];
    c->toggles[OGLD_TOG_NO_OUTPUT] = c->toggles[OGLD_TOG_NO_STATE] = 1;
    ogldFastPathSavedWords(&f, c, words);
    EXPECT_EQ(words[0], 0);
    EXPECT_EQ(words[1], 1);
    EXPECT_EQ(words[2], 0);

    // Switching on twice does not forget the first states.
    ogldFastPathSwitch(&f, true, states);
    ogldFastPathSwitch(&f, false, states);
    EXPECT_EQ(states[0], 1);
    EXPECT_EQ(states[1], 0);
    EXPECT_EQ(states[2], 1);
    std::free(c);
}

TEST(ListSearch, FindsTheNextMatchAndWraps)
{
    std::vector<std::string> items = {" glBegin 1", " glEnd 2", " glBegin 3", " glVertex3f 4"};
    // Top position 1 (the first item on top) starts at the second item.
    EXPECT_EQ(ogldListSearchFind(items, 1, "GLBEGIN"), 2);
    // The match at the top: the next search finds the next one, wrapping.
    EXPECT_EQ(ogldListSearchFind(items, 3, "glbegin"), 0);
    EXPECT_EQ(ogldListSearchFind(items, 1, "glnothing"), -1);
    EXPECT_EQ(ogldListSearchFind(items, 1, ""), -1);
    EXPECT_EQ(ogldListSearchFind({}, 1, "x"), -1);

    std::string hundred(100, 'q');
    std::string text = ogldNotFoundText(hundred);
    EXPECT_EQ(text, std::string(69, 'q') + " not found");
}

TEST(FileNames, DialogRules)
{
    EXPECT_EQ(ogldChosenName("run.calls", "/tmp/x/", true), "/tmp/x/run.calls");
    EXPECT_EQ(ogldChosenName("/abs/run.calls", "/tmp/x/", true), "/abs/run.calls");
    EXPECT_EQ(ogldChosenName("stdout", "/tmp/x/", true), "stdout");
    EXPECT_EQ(ogldChosenName("stdout", "/tmp/x/", false), "/tmp/x/stdout");

    EXPECT_EQ(ogldDialogPreset("/home/u/old.cfg", "KORU_Vorkel.cfg"), "/home/u/KORU_Vorkel.cfg");
    EXPECT_EQ(ogldDialogPreset("", "KORU_Vorkel.cfg"), "KORU_Vorkel.cfg");
    EXPECT_EQ(ogldDialogPreset("/home/u/", "/var/app.calls"), "/home/u/app.calls");
    EXPECT_EQ(ogldDirPart("/a/b/c.trace"), "/a/b/");
    EXPECT_EQ(ogldDirPart("c.trace"), "");

    char trace[240] = "/old/dir/app.trace";
    char out[240] = "stdout";
    ogldMoveToDir(trace, sizeof trace, "/new/");
    ogldMoveToDir(out, sizeof out, "/new/");
    EXPECT_STREQ(trace, "/new/app.trace");
    EXPECT_STREQ(out, "stdout");

    // A directory too long for the field leaves the name where it was.
    char small[16] = "app.calls";
    EXPECT_FALSE(ogldMoveToDir(small, sizeof small, std::string(100, 'd') + "/"));
    EXPECT_STREQ(small, "app.calls");
    EXPECT_TRUE(ogldMoveToDir(small, sizeof small, "/abcd/"));
    EXPECT_STREQ(small, "/abcd/app.calls");
}

TEST(CallText, DataListsAndStatement)
{
    OgldContext *c = NewBlock();
    OgldCallSnapshot *call = const_cast<OgldCallSnapshot *>(ogldCallSnapshotOf(c));
    EXPECT_EQ(static_cast<void *>(call), static_cast<void *>(&c->callId));

    // A short list on one line, then the statement.
    c->callFlags = OGLD_FLAG_CALL | OGLD_FLAG_SMALL_DATA | OGLD_FLAG_DATA_LARGE;
    std::strcpy(c->declText[0], "GLfloat buf1[3]");
    std::strcpy(c->dataLarge, "1.0000f, 2.0000f, 3.0000f");
    std::strcpy(c->callText, "glColor3fv(buf1);");
    std::string out;
    ogldCallTextCompose(call, out);
    EXPECT_EQ(out, "GLfloat buf1[3] = {1.0000f, 2.0000f, 3.0000f};\nglColor3fv(buf1);");

    // Thirty values over 75 characters: cut after the 25th.
    std::string list, first25;
    for (int i = 0; i < 30; ++i) {
        std::string v = std::to_string(i) + ".0000f";
        list += (i ? ", " : "") + v;
        if (i < 25)
            first25 += (i ? ", " : "") + v;
    }
    std::strcpy(c->dataLarge, list.c_str());
    out.clear();
    ogldCallTextCompose(call, out);
    EXPECT_EQ(out, "GLfloat buf1[3] = {\n" + first25 + ", ... \n};\nglColor3fv(buf1);");

    // Returned buffers show their declarations only; the second list has its own cut.
    c->callFlags = OGLD_FLAG_CALL | OGLD_FLAG_EMPTY_SMALL | OGLD_FLAG_DECL0 | OGLD_FLAG_DECL2;
    std::strcpy(c->declText[0], "GLint buf2[4];\n");
    std::strcpy(c->declText[2], "GLint INT_buf[4];\n");
    std::strcpy(c->callText, "glGetIntegerv(GL_VIEWPORT, buf2);");
    out.clear();
    ogldCallTextCompose(call, out);
    EXPECT_EQ(out, "GLint buf2[4];\nGLint INT_buf[4];\nglGetIntegerv(GL_VIEWPORT, buf2);");

    c->callFlags = OGLD_FLAG_LARGE_DATA | OGLD_FLAG_DATA_SMALL;
    std::strcpy(c->declText[1], "GLubyte buf3[2]");
    std::strcpy(c->dataSmall, "1, 2");
    out.clear();
    ogldCallTextCompose(call, out);
    EXPECT_EQ(out, "GLubyte buf3[2] = {1, 2};\n");

    // Unterminated fields are read only to their ends.
    c->callFlags = OGLD_FLAG_CALL;
    std::memset(c->callText, 'x', sizeof c->callText);
    out.clear();
    ogldCallTextCompose(call, out);
    EXPECT_EQ(out.size(), sizeof c->callText);
    std::free(c);
}
