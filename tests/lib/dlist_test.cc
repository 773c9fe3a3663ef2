// The display-list messages, received by a thread that plays the user
// interface.
#include <gtest/gtest.h>

#include <vector>

#include "test_block.h"

namespace {

using Log = std::vector<std::pair<int, unsigned int>>;

// The display-list messages received, as (code, list id).
Log ListMessages(TestBlock &block)
{
    Log log;
    for (const TestMessage &m : block.Messages()) {
        if (m.code >= OGLD_MSG_DL_CALL && m.code <= OGLD_MSG_DL_NEW)
            log.push_back({m.code, m.listId});
    }
    return log;
}

class DisplayList : public ::testing::Test {
protected:
    void SetUp() override { block.c->toggles[OGLD_TOG_NO_OUTPUT] = 0; }
    TestBlock block;
};

}  // namespace

// A list with two calls: new, one add per call, end; the list is closed
// afterwards.
TEST_F(DisplayList, CompileSendsNewAddsAndEnd)
{
    ogldDisplayListNew(3);
    ogldDisplayListFlush();
    ogldDisplayListFlush();
    ogldDisplayListEnd();
    EXPECT_EQ(ListMessages(block), (Log{{9, 3}, {8, 3}, {8, 3}, {7, 3}}));
    EXPECT_EQ(block.c->displayListId, 0u);
}

// With "Save Display Lists" off the calls are not sent; the list itself
// is still announced and ended.
TEST_F(DisplayList, CallsAreNotSentWhileSavingIsOff)
{
    block.c->toggles[OGLD_TOG_NO_OUTPUT] = 1;
    ogldDisplayListNew(3);
    ogldDisplayListFlush();
    ogldDisplayListEnd();
    EXPECT_EQ(ListMessages(block), (Log{{9, 3}, {7, 3}}));
}

// Deleting a range while a list is compiled skips that list and keeps it
// open; a range of 0 (or less) sends nothing.
TEST_F(DisplayList, DeleteSkipsTheOpenListAndEmptyRanges)
{
    ogldDisplayListNew(6);
    block.ClearMessages();
    ogldDisplayListDelete(5, 3);
    EXPECT_EQ(ListMessages(block), (Log{{6, 5}, {6, 7}}));
    EXPECT_EQ(block.c->displayListId, 6u);
    block.ClearMessages();
    ogldDisplayListDelete(5, 0);
    ogldDisplayListDelete(5, -4);
    EXPECT_TRUE(ListMessages(block).empty());
}

// An execution carries the list id and leaves the open list as it was.
TEST_F(DisplayList, CallCarriesTheListId)
{
    ogldDisplayListCall(12);
    ogldDisplayListNew(4);
    ogldDisplayListCall(2);
    EXPECT_EQ(ListMessages(block), (Log{{5, 12}, {9, 4}, {5, 2}}));
    EXPECT_EQ(block.c->displayListId, 4u);
}

// What OpenGL refuses is not announced: list 0, a glNewList inside
// another list, a glEndList with no list open.
TEST_F(DisplayList, RefusedListsAreNotAnnounced)
{
    ogldDisplayListNew(0);
    ogldDisplayListEnd();
    ogldDisplayListNew(8);
    ogldDisplayListNew(9);
    ogldDisplayListFlush();
    EXPECT_EQ(ListMessages(block), (Log{{9, 8}, {8, 8}}));
    EXPECT_EQ(block.c->displayListId, 8u);
    ogldDisplayListEnd();
}

// A very wide range is narrowed to the ids ever announced instead of
// sending a message for each of two thousand million ids; the ids at the
// top of the number range do not wrap round.
TEST_F(DisplayList, WideRangesAreNarrowedToKnownLists)
{
    // The other tests announce only ids below 1000.
    for (GLuint id : {1000u, 1005u, 1015u}) {
        ogldDisplayListNew(id);
        ogldDisplayListEnd();
    }
    block.ClearMessages();
    ogldDisplayListDelete(1000, 0x7fffffff);
    Log log = ListMessages(block);
    ASSERT_EQ(log.size(), 16u);
    EXPECT_EQ(log.front(), (std::pair<int, unsigned int>{6, 1000}));
    EXPECT_EQ(log.back(), (std::pair<int, unsigned int>{6, 1015}));
    block.ClearMessages();
    ogldDisplayListDelete(0xfffffffeu, 5);
    EXPECT_EQ(ListMessages(block), (Log{{6, 0xfffffffeu}, {6, 0xffffffffu}}));
}

// The gate feeds the open list from every post-call check.
TEST_F(DisplayList, PostCallCheckAddsToTheOpenList)
{
    ogldDisplayListNew(2);
    ogldCallBegin(OGLD_ID_glRotatef);
    ogldCheckPostCall();
    ogldDisplayListEnd();
    ogldCallBegin(OGLD_ID_glRotatef);
    ogldCheckPostCall();
    EXPECT_EQ(ListMessages(block), (Log{{9, 2}, {8, 2}, {7, 2}}));
}

// With saving off and the window not shown, executions are kept and told
// later, one message per execution with its list: before the next message
// of another kind (so creations and deletions keep their order), when
// asked (a halt), and at once again as soon as the window is shown.
TEST_F(DisplayList, ExecutionsKeptUntilNeeded)
{
    block.c->toggles[OGLD_TOG_NO_OUTPUT] = 1;
    block.c->toggles[OGLD_TOG_DL_WINDOW] = 0;
    ogldDisplayListCall(12);
    ogldDisplayListCall(2);
    ogldDisplayListCall(12);
    EXPECT_TRUE(ListMessages(block).empty());
    ogldDisplayListNew(4);
    EXPECT_EQ(ListMessages(block), (Log{{5, 12}, {5, 12}, {5, 2}, {9, 4}}));
    EXPECT_EQ(block.c->displayListId, 4u);

    block.ClearMessages();
    for (int i = 0; i < 2500; ++i)
        ogldDisplayListCall(7);
    ogldDisplayListSendCounts();
    Log log = ListMessages(block);
    EXPECT_EQ(log.size(), 2500u);
    EXPECT_EQ(log, Log(2500, {5, 7}));
    EXPECT_EQ(block.c->displayListId, 4u);

    block.ClearMessages();
    ogldDisplayListCall(3);
    block.c->toggles[OGLD_TOG_DL_WINDOW] = 1;
    ogldDisplayListCall(8);
    EXPECT_EQ(ListMessages(block), (Log{{5, 3}, {5, 8}}));
}
