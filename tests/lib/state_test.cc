// The library's GL state queries against a real context on the test Xvfb.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

namespace {

// What asking every item gives now, record by record, without touching the
// block's records.
std::vector<std::vector<float>> AskEveryItem(const OgldContext *c)
{
    std::vector<std::vector<float>> values;
    for (const OgldStateRecord &r : c->states) {
        OgldStateRecord copy = r;
        GetIt(&copy);
        values.emplace_back(copy.currentValues, copy.currentValues + copy.valueCount);
    }
    return values;
}

// Compare the block's records with what asking every item gave after the
// call (current) and before it (previous).
void ExpectAsked(const OgldContext *c, const std::vector<std::vector<float>> &after,
                 const std::vector<std::vector<float>> &before, const char *call)
{
    for (int i = 0; i < OGLD_STATE_COUNT; ++i) {
        const OgldStateRecord &r = c->states[i];
        std::vector<float> current(r.currentValues, r.currentValues + r.valueCount);
        std::vector<float> previous(r.previousValues, r.previousValues + r.valueCount);
        EXPECT_EQ(current, after[i]) << "after " << call << ": current values of kind " << r.queryKind << " arg 0x"
                                     << std::hex << r.arg1 << " 0x" << r.arg2;
        EXPECT_EQ(previous, before[i]) << "after " << call << ": previous values of kind " << r.queryKind
                                       << " arg 0x" << std::hex << r.arg1 << " 0x" << r.arg2;
    }
}

struct StateStep {
    const char *name;
    int id;
    std::function<void()> call;
    GLenum arg = 0;
};

}  // namespace

// After each call the library asks only the items the call can change; the
// block then holds what asking all of them would: the context's values as
// current, the values before the call as previous.  The calls are those
// with a narrower reach, in the cases where one call changes another
// call's items (a colour under GL_COLOR_MATERIAL, the bound texture
// deleted, the raster position moved by a bitmap).
TEST_F(State, AskingWhatTheCallReachesGivesWhatAskingEveryItemGives)
{
    ogldStateInit();
    OgldContext *c = block.c;
    GLuint textures[2] = {0, 0};
    static const GLfloat colors[] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1};
    static const GLfloat vertices[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    static const GLubyte pixel[4] = {1, 2, 3, 4};
    static const GLdouble plane[] = {1, 0, 0, 1};
    GLubyte stipple[128];
    for (int i = 0; i < 128; ++i)
        stipple[i] = static_cast<GLubyte>(i);
    GLfloat read[4];
#define STEP(id, code, ...) StateStep{#id, OGLD_ID_##id, [&] { code; }, ##__VA_ARGS__}
    const StateStep steps[] = {
        STEP(glLineWidth, glLineWidth(3)),
        STEP(glMatrixMode, glMatrixMode(GL_PROJECTION)),
        STEP(glOrtho, glOrtho(-1, 1, -1, 1, -1, 1)),
        STEP(glPushMatrix, glPushMatrix()),
        STEP(glRotatef, glRotatef(30, 0, 0, 1)),
        STEP(glPopMatrix, glPopMatrix()),
        STEP(glMatrixMode, glMatrixMode(GL_TEXTURE)),
        STEP(glScalef, glScalef(2, 2, 2)),
        STEP(glMatrixMode, glMatrixMode(GL_MODELVIEW)),
        STEP(glTranslatef, glTranslatef(1, 2, 3)),
        STEP(glLoadIdentity, glLoadIdentity()),
        STEP(glColor3f, glColor3f(0.5f, 0.25f, 0.125f)),
        STEP(glEnable, glEnable(GL_COLOR_MATERIAL), GL_COLOR_MATERIAL),
        STEP(glColor4f, glColor4f(0.75f, 0.5f, 0.25f, 1)),
        STEP(glColorMaterial, glColorMaterial(GL_FRONT, GL_AMBIENT)),
        STEP(glColor3ub, glColor3ub(10, 20, 30)),
        STEP(glDisable, glDisable(GL_COLOR_MATERIAL), GL_COLOR_MATERIAL),
        STEP(glNormal3f, glNormal3f(0, 1, 0)),
        STEP(glTexCoord2f, glTexCoord2f(0.5f, 0.5f)),
        STEP(glIndexi, glIndexi(3)),
        STEP(glEdgeFlag, glEdgeFlag(GL_FALSE)),
        STEP(glRasterPos2f, glRasterPos2f(0.25f, 0.5f)),
        STEP(glBitmap, glBitmap(0, 0, 0, 0, 5, 7, nullptr)),
        STEP(glEnable, glEnable(GL_LIGHTING), GL_LIGHTING),
        STEP(glEnable, glEnable(GL_LIGHT1), GL_LIGHT1),
        STEP(glEnable, glEnable(GL_TEXTURE_GEN_S), GL_TEXTURE_GEN_S),
        STEP(glDisable, glDisable(GL_DITHER), GL_DITHER),
        STEP(glHint, glHint(GL_FOG_HINT, GL_NICEST), GL_FOG_HINT),
        STEP(glPixelStorei, glPixelStorei(GL_UNPACK_ALIGNMENT, 1), GL_UNPACK_ALIGNMENT),
        STEP(glPixelTransferf, glPixelTransferf(GL_RED_SCALE, 2), GL_RED_SCALE),
        STEP(glPixelZoom, glPixelZoom(2, 3)),
        STEP(glFogf, glFogf(GL_FOG_DENSITY, 0.5f), GL_FOG_DENSITY),
        STEP(glFogfv, glFogfv(GL_FOG_COLOR, colors), GL_FOG_COLOR),
        STEP(glLightModelf, glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1), GL_LIGHT_MODEL_TWO_SIDE),
        STEP(glLightfv, glLightfv(GL_LIGHT2, GL_POSITION, colors)),
        STEP(glMaterialf, glMaterialf(GL_BACK, GL_SHININESS, 20)),
        STEP(glClipPlane, glClipPlane(GL_CLIP_PLANE3, plane)),
        STEP(glTexEnvi, glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL)),
        STEP(glTexGeni, glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP)),
        STEP(glGenTextures, glGenTextures(2, textures)),
        STEP(glBindTexture, glBindTexture(GL_TEXTURE_2D, textures[0])),
        STEP(glTexParameteri, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST)),
        STEP(glTexImage2D, glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel)),
        STEP(glDeleteTextures, glDeleteTextures(1, textures)),
        STEP(glMap1f, glMap1f(GL_MAP1_VERTEX_3, 0, 1, 3, 2, vertices)),
        STEP(glMapGrid1f, glMapGrid1f(8, 0, 1)),
        STEP(glMapGrid2f, glMapGrid2f(4, 0, 1, 6, 0, 2)),
        STEP(glPixelMapfv, glPixelMapfv(GL_PIXEL_MAP_I_TO_G, 4, colors)),
        STEP(glPolygonStipple, glPolygonStipple(stipple)),
        STEP(glStencilFunc, glStencilFunc(GL_LESS, 3, 0x7)),
        STEP(glStencilOp, glStencilOp(GL_INCR, GL_DECR, GL_INVERT)),
        STEP(glStencilMask, glStencilMask(0x3)),
        STEP(glBlendFunc, glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)),
        STEP(glAlphaFunc, glAlphaFunc(GL_GREATER, 0.5f)),
        STEP(glDepthFunc, glDepthFunc(GL_LEQUAL)),
        STEP(glDepthMask, glDepthMask(GL_FALSE)),
        STEP(glDepthRange, glDepthRange(0.25, 0.75)),
        STEP(glColorMask, glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE)),
        STEP(glClearColor, glClearColor(0.25f, 0.5f, 0.75f, 1)),
        STEP(glClearDepth, glClearDepth(0.5)),
        STEP(glClearStencil, glClearStencil(2)),
        STEP(glClearAccum, glClearAccum(0.5f, 0, 0, 0)),
        STEP(glClearIndex, glClearIndex(4)),
        STEP(glCullFace, glCullFace(GL_FRONT)),
        STEP(glFrontFace, glFrontFace(GL_CW)),
        STEP(glShadeModel, glShadeModel(GL_FLAT)),
        STEP(glPolygonMode, glPolygonMode(GL_FRONT_AND_BACK, GL_LINE)),
        STEP(glPointSize, glPointSize(4)),
        STEP(glLineStipple, glLineStipple(3, 0xF0F0)),
        STEP(glLogicOp, glLogicOp(GL_XOR)),
        STEP(glScissor, glScissor(1, 2, 30, 40)),
        STEP(glViewport, glViewport(5, 6, 70, 80)),
        STEP(glDrawBuffer, glDrawBuffer(GL_FRONT)),
        STEP(glReadBuffer, glReadBuffer(GL_FRONT)),
        STEP(glListBase, glListBase(9)),
        STEP(glIndexMask, glIndexMask(0x5)),
        STEP(glPushAttrib, glPushAttrib(GL_LINE_BIT)),
        STEP(glInitNames, glInitNames()),
        STEP(glPushName, glPushName(4)),
        STEP(glClear, glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)),
        STEP(glFlush, glFlush()),
        STEP(glGetFloatv, glGetFloatv(GL_CURRENT_COLOR, read)),
        STEP(glDrawPixels, glDrawPixels(1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel)),
        STEP(glReadPixels, glReadPixels(0, 0, 1, 1, GL_RGBA, GL_FLOAT, read)),
        STEP(glEnableClientState, glEnableClientState(GL_COLOR_ARRAY)),
        STEP(glEnableClientState, glEnableClientState(GL_VERTEX_ARRAY)),
        STEP(glColorPointer, glColorPointer(4, GL_FLOAT, 0, colors)),
        STEP(glVertexPointer, glVertexPointer(3, GL_FLOAT, 0, vertices)),
        STEP(glDrawArrays, glDrawArrays(GL_TRIANGLES, 0, 3)),
        STEP(glArrayElement, glArrayElement(1)),
        STEP(glRectf, glRectf(0, 0, 1, 1)),
    };
#undef STEP
    std::vector<std::vector<float>> before = AskEveryItem(c);
    for (const StateStep &step : steps) {
        step.call();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << step.name;
        OGLDstateArg = step.arg;
        c->callCount++;
        ogldStateUpdate(step.id);
        std::vector<std::vector<float>> after = AskEveryItem(c);
        ExpectAsked(c, after, before, step.name);
        before = std::move(after);
    }
    glDeleteTextures(2, textures);
}

// Every item is asked again when calls went by that nobody followed (the
// count jumped), or when the call was made on another context than the
// last one asked (another thread's).
TEST_F(State, CallsNotFollowedOrAnotherContextAskEveryItem)
{
    ogldStateInit();
    OgldContext *c = block.c;
    OgldStateRecord *lineWidth = GetRecord(c, GL_LINE_WIDTH);
    OgldStateRecord *viewport = GetRecord(c, GL_VIEWPORT);
    c->callCount++;
    ogldStateUpdate(OGLD_ID_glFlush);
    glLineWidth(5);
    c->callCount += 2;
    ogldStateUpdate(OGLD_ID_glFlush);
    EXPECT_EQ(lineWidth->currentValues[0], 5.0f);
    EXPECT_EQ(lineWidth->previousValues[0], 1.0f);

    {
        GlWindow other(120, 90);
        ASSERT_TRUE(other.Ok());
        c->callCount++;
        ogldStateUpdate(OGLD_ID_glFlush);
        EXPECT_EQ(viewport->currentValues[2], 120.0f);
        EXPECT_EQ(lineWidth->currentValues[0], 1.0f);
    }
    glXMakeCurrent(window.display, window.window, window.context);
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
