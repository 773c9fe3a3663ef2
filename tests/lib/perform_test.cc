// The performance hints, their exact texts and order, and the mirrored
// state that moves whether or not analysis is on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gl_window.h"
#include "test_block.h"

namespace {

class Perform : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The analysis words as the library's start-up leaves them.
        std::memset(OGLDhints, 0, sizeof OGLDhints);
        OGLDhints[OGLD_HINT_ALPHA] = 65535;
        OGLDhints[OGLD_HINT_DITHER] = 1;
        OGLDhints[OGLD_HINT_BEGIN_MODE] = 65535;
        OGLDhints[OGLD_HINT_SHADE_MODEL] = GL_SMOOTH;
        c->toggles[OGLD_TOG_NO_PERFORM] = 0;
        NewCall();
    }

    // A new call: the gate empties the hints.
    void NewCall()
    {
        ogldCallBegin(OGLD_ID_glFlush);
        c->hintText[0] = '\0';
    }
    std::string Hints() const { return c->hintText; }
    bool Flagged() const { return (c->callFlags & OGLD_FLAG_HINT) != 0; }

    // A primitive of n vertices, with colours calls before each vertex.
    void Primitive(GLenum mode, int n, int colors = 0)
    {
        ogldPerformBegin(mode);
        for (int i = 0; i < n; ++i) {
            if (i < colors)
                ogldPerformColor();
            ogldPerformVertex();
        }
        NewCall();
        ogldPerformEnd();
    }

    TestBlock block;
    OgldContext *c = block.c;
};

constexpr char kIdentityHint[] =
    "- Use glLoadIdentity to initialize a matrix rather than loading the identity matrix with glLoadMatrix.\n";
constexpr char kScaleHint[] = "- Use glScale instead of calling glLoadMatrix with your own scaling matrix.\n";
constexpr char kTranslateHint[] =
    "- Use glTranslate instead of calling glLoadMatrix with your own translation matrix.\n";
constexpr char kClearHint[] = "- Use one glClear per frame if possible.\n";
constexpr char kAlphaHint[] = "- Alpha planes have been requested for the current visual but have not been used.\n";
constexpr char kDitherHint[] = "- Do not enable GL_DITHER for glClear.\n";

}  // namespace

// The matrix patterns: the identity gives only its own hint; a scale
// needs element 15 to be 1; a translation lives in elements 12 to 14.
TEST_F(Perform, MatrixHints)
{
    GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ogldPerformCheckMatrixf(identity);
    EXPECT_EQ(Hints(), kIdentityHint);
    EXPECT_TRUE(Flagged());

    GLdouble scale[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    NewCall();
    ogldPerformCheckMatrixd(scale);
    EXPECT_EQ(Hints(), kScaleHint);
    scale[15] = 2;
    NewCall();
    ogldPerformCheckMatrixd(scale);
    EXPECT_EQ(Hints(), "");
    EXPECT_FALSE(Flagged());

    GLfloat translate[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, -6, 7, 1};
    NewCall();
    ogldPerformCheckMatrixf(translate);
    EXPECT_EQ(Hints(), kTranslateHint);
    GLfloat column[16] = {1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    NewCall();
    ogldPerformCheckMatrixf(column);
    EXPECT_EQ(Hints(), "");
    // A value that is nearly 1 is not 1: the comparisons are exact.
    GLdouble nearly[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.0000001};
    NewCall();
    ogldPerformCheckMatrixd(nearly);
    EXPECT_EQ(Hints(), "");
}

// Two glClear in a frame give the hint at the frame's end; one never does,
// and each frame starts counting afresh.
TEST_F(Perform, ClearsPerFrame)
{
    OGLDhints[OGLD_HINT_DITHER] = 0;
    ogldPerformClear();
    ogldPerformClear();
    NewCall();
    ogldPerformCheckFrame();
    EXPECT_EQ(Hints(), kClearHint);
    for (int frame = 0; frame < 3; ++frame) {
        ogldPerformClear();
        NewCall();
        ogldPerformCheckFrame();
        EXPECT_EQ(Hints(), "") << frame;
    }
}

// Several glBegin of the same independent primitive in one frame.
TEST_F(Perform, PrimitivesPerFrame)
{
    for (GLenum mode : {GL_LINES, GL_LINES, GL_QUADS, GL_QUADS, GL_TRIANGLES, GL_TRIANGLES, GL_POINTS, GL_POINTS})
        Primitive(mode, 0);
    NewCall();
    ogldPerformCheckFrame();
    EXPECT_EQ(Hints(),
              "- Use one glBegin(GL_LINES) to draw multiple independent lines, rather than calling glBegin(GL_LINES) "
              "multiple times.\n"
              "- Use one glBegin(GL_QUADS) to draw multiple independent quadralaterial, rather than calling "
              "glBegin(GL_QUADS) multiple times.\n"
              "- Use one glBegin(GL_TRIANGLES) to draw multiple independent triangles, rather than calling "
              "glBegin(GL_TRIANGLES) multiple times.\n");
}

// Polygons of 3 and 4 vertices would be triangles and quads; 5 is fine.
// Colours per vertex are wasted on flat shading.
TEST_F(Perform, EndOfPrimitive)
{
    Primitive(GL_POLYGON, 3);
    EXPECT_EQ(Hints(), "- Use glBegin(GL_TRIANGLES) instead of glBegin(GL_POLYGON) followed by 3 vertices.\n");
    Primitive(GL_POLYGON, 4);
    EXPECT_EQ(Hints(), "- Use glBegin(GL_QUADS) instead of glBegin(GL_POLYGON) followed by 4 vertices.\n");
    Primitive(GL_POLYGON, 5);
    EXPECT_EQ(Hints(), "");
    ogldPerformShadeModel(GL_FLAT);
    Primitive(GL_TRIANGLES, 3, 1);
    EXPECT_EQ(Hints(), "");
    Primitive(GL_TRIANGLES, 3, 2);
    EXPECT_EQ(Hints(), "- No need to set the color of each vertex for flat-shaded primatives.\n");
    ogldPerformShadeModel(GL_SMOOTH);
    Primitive(GL_TRIANGLES, 3, 3);
    EXPECT_EQ(Hints(), "");
}

// 10 x 10 RGBA floats with the depth test on: type, depth test and small
// block, in that order; the other operations each add their own line.
TEST_F(Perform, DrawPixelsHintsInOrder)
{
    GlWindow window(32, 32);
    ASSERT_TRUE(window.Ok());
    ogldPerformEnable(GL_DEPTH_TEST);
    NewCall();
    ogldPerformDrawPixels(10, 10, GL_RGBA, GL_FLOAT);
    EXPECT_EQ(Hints(), "- Use GL_UNSIGNED_BYTE type for best glDrawPixel operation.\n"
                       "- Do not enable GL_DEPTH_TEST for best glDrawPixel operation.\n"
                       "- Do not use small blocks of pixel data for best glDrawPixel operation.\n");
    ogldPerformDisable(GL_DEPTH_TEST);
    for (GLenum cap : {GL_ALPHA_TEST, GL_FOG, GL_STENCIL_TEST, GL_TEXTURE_3D_EXT})
        ogldPerformEnable(cap);
    NewCall();
    ogldPerformDrawPixels(100, 100, GL_RGBA, GL_UNSIGNED_BYTE);
    // 40000 elements are not a small block.
    EXPECT_EQ(Hints(), "- Do not enable GL_ALPHA_TEST for best glDrawPixel operation.\n"
                       "- Do not enable GL_FOG for best glDrawPixel operation.\n"
                       "- Do not enable GL_STENCIL_TEST for best glDrawPixel operation.\n"
                       "- Do not enable texturing for best glDrawPixel operation.\n");
}

// The single-call checks.
TEST_F(Perform, CallChecks)
{
    ogldPerformClear();
    EXPECT_EQ(Hints(), kDitherHint);
    ogldPerformDisable(GL_DITHER);
    NewCall();
    ogldPerformClear();
    EXPECT_EQ(Hints(), "");

    ogldPerformLineStipple(3, 0xFFFF);
    EXPECT_EQ(Hints(), "- Do not use line stippling with a stipple pattern of 0xFFFF.\n");
    NewCall();
    ogldPerformLineStipple(1, 0xFF0F);
    EXPECT_EQ(Hints(), "");

    GLubyte mask[128];
    std::memset(mask, 0xFF, sizeof mask);
    ogldPerformPolygonStipple(mask);
    EXPECT_EQ(Hints(), "- Do not use polygon stippling with a stipple pattern of all 0xFF.\n");
    mask[127] = 0xFE;
    NewCall();
    ogldPerformPolygonStipple(mask);
    EXPECT_EQ(Hints(), "");

    ogldPerformScale();
    EXPECT_EQ(Hints(), "");
    ogldPerformEnable(GL_LIGHTING);
    ogldPerformScale();
    EXPECT_EQ(Hints(), "- Avoid using glScale when doing lighting because it almost always requires that normals be "
                       "renormalized, even if the x, y, and z scale factors are uniform.\n");

    NewCall();
    ogldPerformEnable(GL_NORMALIZE);
    EXPECT_EQ(Hints(), "- Provide unit-length normals if it is possible to do so and leave GL_NORMALIZE off.\n");
}

// Alpha planes asked for and never used: the hint at every frame, until
// the alpha test is enabled.
TEST_F(Perform, AlphaPlanesAtEveryFrame)
{
    OGLDhints[OGLD_HINT_ALPHA] = 0;
    OGLDhints[OGLD_HINT_DITHER] = 0;
    for (int frame = 0; frame < 3; ++frame) {
        NewCall();
        ogldPerformCheckFrame();
        EXPECT_EQ(Hints(), kAlphaHint) << frame;
    }
    ogldPerformEnable(GL_ALPHA_TEST);
    NewCall();
    ogldPerformCheckFrame();
    EXPECT_EQ(Hints(), "");
}

// With analysis off nothing is said, but the counters and the capability
// mirror follow the calls all the same.
TEST_F(Perform, AnalysisOffStillMirrors)
{
    c->toggles[OGLD_TOG_NO_PERFORM] = 1;
    ogldPerformClear();
    ogldPerformClear();
    Primitive(GL_POLYGON, 3);
    ogldPerformEnable(GL_FOG);
    ogldPerformEnable(GL_ALPHA_TEST);
    ogldPerformEnable(GL_NORMALIZE);
    ogldPerformDisable(GL_DITHER);
    GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ogldPerformCheckMatrixf(identity);
    ogldPerformDrawPixels(1, 1, GL_RGBA, GL_FLOAT);
    EXPECT_EQ(Hints(), "");
    EXPECT_FALSE(Flagged());
    EXPECT_EQ(ogldHintCounter(OGLD_HINT_CLEARS), 2u);
    EXPECT_EQ(ogldHintCounter(OGLD_HINT_VERTICES), 3u);
    EXPECT_EQ(OGLDhints[OGLD_HINT_BEGIN_MODE], GL_POLYGON);
    EXPECT_EQ(OGLDhints[OGLD_HINT_FOG], 1);
    EXPECT_EQ(OGLDhints[OGLD_HINT_ALPHA_TEST], 1);
    EXPECT_EQ(OGLDhints[OGLD_HINT_ALPHA], 1);
    EXPECT_EQ(OGLDhints[OGLD_HINT_DITHER], 0);
}

// The counters are 64-bit across their word pair.
TEST_F(Perform, CountersCarryIntoTheHighWord)
{
    ogldSetHintCounter(OGLD_HINT_COLORS, 0xFFFFFFFFull);
    ogldPerformColor();
    EXPECT_EQ(ogldHintCounter(OGLD_HINT_COLORS), 0x100000000ull);
    EXPECT_EQ(OGLDhints[OGLD_HINT_COLORS], 0);
    EXPECT_EQ(OGLDhints[OGLD_HINT_COLORS + 1], 1);
}

// hintText takes whole lines only: a hint that does not fit is dropped,
// and the text stays terminated inside its field.
TEST_F(Perform, HintsNeverOverrunTheirField)
{
    const char *longest = "- Avoid using glScale when doing lighting because it almost always requires that normals "
                          "be renormalized, even if the x, y, and z scale factors are uniform.\n";
    size_t n = std::strlen(longest);
    for (int i = 0; i < 20; ++i)
        ogldPerformAddHint(longest);
    std::string text = Hints();
    EXPECT_EQ(text.size() % n, 0u);
    EXPECT_EQ(text.size(), (sizeof c->hintText - 1) / n * n);
    ogldPerformAddHint(kClearHint);
    EXPECT_EQ(Hints(), text + kClearHint);
    ogldPerformAddHint(nullptr);
    // A field left unterminated by someone else is started afresh.
    std::memset(c->hintText, 'x', sizeof c->hintText);
    ogldPerformAddHint(kClearHint);
    EXPECT_EQ(Hints(), kClearHint);
}
