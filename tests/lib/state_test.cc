// The library's GL state queries against a real context on the test Xvfb.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gl_window.h"
#include "test_block.h"

namespace {

class State : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Ok()) << "no GLX context on DISPLAY";
        FillStates(block.c);
        OGLDinitLevel = 2;
    }
    void TearDown() override { OGLDinitLevel = 0; }

    // The values of a record as a vector, for comparisons.
    static std::vector<float> Values(const float *v, int n) { return std::vector<float>(v, v + n); }

    GlWindow window{300, 200};
    TestBlock block;
};

int Count(const std::vector<TestMessage> &messages, int code)
{
    int n = 0;
    for (const TestMessage &m : messages)
        n += m.code == code;
    return n;
}

}  // namespace

// The first make-current: implementation defaults come from the context
// (a new 300 x 200 window has that viewport), fixed defaults stay, and
// every fixed default of the table is what a fresh context really has.
TEST_F(State, InitTakesTheContextsDefaults)
{
    OgldStateRecord *viewport = GetRecord(block.c, GL_VIEWPORT);
    OgldStateRecord *lineWidth = GetRecord(block.c, GL_LINE_WIDTH);
    ASSERT_TRUE(viewport && lineWidth);
    viewport->defaultValues[2] = -1;
    ogldStateInit();
    EXPECT_EQ(Values(viewport->defaultValues, 4), (std::vector<float>{0, 0, 300, 200}));
    EXPECT_EQ(Values(viewport->previousValues, 4), Values(viewport->currentValues, 4));
    EXPECT_EQ(lineWidth->defaultValues[0], 1.0f);

    for (const OgldStateRecord &r : block.c->states) {
        if (r.defaultKind != OGLD_DEFAULT_FIXED)
            continue;
        for (int i = 0; i < r.valueCount; ++i)
            EXPECT_NEAR(r.currentValues[i], r.defaultValues[i], 0.01)
                << "kind " << r.queryKind << " arg " << std::hex << r.arg1 << " " << r.arg2 << " value " << i;
    }
    // The queries leave no error for the application to find.
    EXPECT_EQ(OGLD_REAL(glGetError)(), static_cast<GLenum>(GL_NO_ERROR));
}

// A context that never set a stipple shows 128 values of 255.
TEST_F(State, DefaultStippleIsSolid)
{
    ogldStateInit();
    OgldStateRecord *stipple = GetRecord(block.c, GL_POLYGON_STIPPLE, OGLD_STATE_STIPPLE);
    ASSERT_TRUE(stipple);
    EXPECT_EQ(stipple->valueCount, 128);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(stipple->currentValues[i], 255.0f) << i;
}

// The stipple is read as set, whatever pack settings the application
// uses, and those settings are put back.
TEST_F(State, StippleIgnoresAndRestoresPackSettings)
{
    GLubyte pattern[128];
    for (int i = 0; i < 128; ++i)
        pattern[i] = static_cast<GLubyte>(i * 7);
    glPolygonStipple(pattern);
    glPixelStorei(GL_PACK_SKIP_ROWS, 2);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 3);
    glPixelStorei(GL_PACK_ROW_LENGTH, 40);
    ogldStateInit();
    OgldStateRecord *stipple = GetRecord(block.c, GL_POLYGON_STIPPLE, OGLD_STATE_STIPPLE);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(stipple->currentValues[i], static_cast<float>(pattern[i])) << i;
    GLint skipRows = 0, skipPixels = 0, rowLength = 0;
    glGetIntegerv(GL_PACK_SKIP_ROWS, &skipRows);
    glGetIntegerv(GL_PACK_SKIP_PIXELS, &skipPixels);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    EXPECT_EQ(skipRows, 2);
    EXPECT_EQ(skipPixels, 3);
    EXPECT_EQ(rowLength, 40);
}

// Each update keeps the values before the call as the previous ones; the
// state window is messaged only while it is shown.
TEST_F(State, UpdateKeepsPreviousValuesAndMessagesOnlyWhenShown)
{
    ogldStateInit();
    OgldStateRecord *lineWidth = GetRecord(block.c, GL_LINE_WIDTH);
    OgldStateRecord *light = GetRecord(block.c, GL_LIGHT1, OGLD_STATE_LIGHT, GL_DIFFUSE);
    OgldStateRecord *clip = GetRecord(block.c, GL_CLIP_PLANE2, OGLD_STATE_CLIP_PLANE);
    ASSERT_TRUE(lineWidth && light && clip);
    glLineWidth(3);
    GLfloat diffuse[] = {0.25f, 0.5f, 0.75f, 1};
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    GLdouble plane[] = {1, 2, 3, 4};
    glClipPlane(GL_CLIP_PLANE2, plane);
    ogldStateUpdate();
    EXPECT_EQ(lineWidth->currentValues[0], 3.0f);
    EXPECT_EQ(lineWidth->previousValues[0], 1.0f);
    EXPECT_EQ(Values(light->currentValues, 4), Values(diffuse, 4));
    EXPECT_EQ(Values(clip->currentValues, 4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(Count(block.Messages(), OGLD_MSG_STATE), 0);

    block.c->toggles[OGLD_TOG_STATE_WINDOW] = 1;
    ogldStateUpdate();
    EXPECT_EQ(lineWidth->previousValues[0], 3.0f);
    EXPECT_EQ(Count(block.Messages(), OGLD_MSG_STATE), 1);
}

// Evaluator maps and pixel maps as large as the implementation allows
// are read without running over the record; the item shows their start.
TEST_F(State, LargeMapsStayInsideTheRecord)
{
    GLint maxOrder = 0;
    glGetIntegerv(GL_MAX_EVAL_ORDER, &maxOrder);
    ASSERT_GE(maxOrder, 8);
    std::vector<GLfloat> points(static_cast<size_t>(maxOrder) * maxOrder * 4, 0.5f);
    points[0] = 9;
    glMap2f(GL_MAP2_VERTEX_4, 0, 1, 4, maxOrder, 0, 1, 4 * maxOrder, maxOrder, points.data());
    GLint maxTable = 0;
    glGetIntegerv(GL_MAX_PIXEL_MAP_TABLE, &maxTable);
    std::vector<GLfloat> map(static_cast<size_t>(maxTable), 0.25f);
    map[0] = 0.75f;
    glPixelMapfv(GL_PIXEL_MAP_I_TO_R, maxTable, map.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    ogldStateUpdate();
    OgldStateRecord *coeff = GetRecord(block.c, GL_MAP2_VERTEX_4, OGLD_STATE_MAP, GL_COEFF);
    OgldStateRecord *order = GetRecord(block.c, GL_MAP2_VERTEX_4, OGLD_STATE_MAP, GL_ORDER);
    OgldStateRecord *pixelMap = GetRecord(block.c, GL_PIXEL_MAP_I_TO_R, OGLD_STATE_PIXEL_MAP);
    ASSERT_TRUE(coeff && order && pixelMap);
    EXPECT_EQ(Values(coeff->currentValues, 4), (std::vector<float>{9, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Values(order->currentValues, 2), (std::vector<float>{float(maxOrder), float(maxOrder)}));
    EXPECT_EQ(pixelMap->currentValues[0], 0.75f);
    // The neighbouring record was not written into.
    EXPECT_EQ((order - 1)->arg2, GL_DOMAIN);
    EXPECT_EQ((order - 1)->valueCount, 4);
}

// No query is made before a context is current on a drawable.
TEST_F(State, NothingIsAskedWithoutACurrentDrawable)
{
    OGLDinitLevel = 1;
    OgldStateRecord *viewport = GetRecord(block.c, GL_VIEWPORT);
    viewport->currentValues[2] = -5;
    ogldStateInit();
    ogldStateUpdate();
    EXPECT_EQ(viewport->currentValues[2], -5);
}

// The post-call check queries only after GL calls outside glBegin/glEnd,
// with no list being compiled, and only while "Query GL State" is on.
TEST_F(State, PostCallCheckQueriesOnlyWhenAllowed)
{
    ogldStateInit();
    OgldContext *c = block.c;
    OgldStateRecord *lineWidth = GetRecord(c, GL_LINE_WIDTH);
    c->toggles[OGLD_TOG_NO_STATE] = 0;
    auto after = [&](int id, float width) {
        glLineWidth(width);
        ogldCallBegin(id);
        ogldCheckPostCall();
        return lineWidth->currentValues[0];
    };
    OGLDhints[OGLD_HINT_IN_BEGIN] = 1;
    EXPECT_EQ(after(OGLD_ID_glVertex3f, 2), 1.0f);
    OGLDhints[OGLD_HINT_IN_BEGIN] = 0;
    EXPECT_EQ(after(OGLD_ID_glXWaitGL, 3), 1.0f);
    c->displayListId = 4;
    EXPECT_EQ(after(OGLD_ID_glLineWidth, 4), 1.0f);
    c->displayListId = 0;
    c->toggles[OGLD_TOG_NO_STATE] = 1;
    EXPECT_EQ(after(OGLD_ID_glLineWidth, 5), 1.0f);
    c->toggles[OGLD_TOG_NO_STATE] = 0;
    EXPECT_EQ(after(OGLD_ID_glLineWidth, 6), 6.0f);
}

// A record of a kind no query knows means the block is not a state table.
TEST(StateDeath, UnknownKindIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    OgldStateRecord record{};
    record.queryKind = 11;
    record.valueCount = 1;
    EXPECT_EXIT(GetIt(&record), ::testing::ExitedWithCode(1), "Unknow state\\.");
}
