// The checks made before a call's data is read: what GL 1.1 refuses reads
// nothing.  The real GL is stood in for by functions that answer the limits
// and the texture levels a test sets.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "ogld_lib.h"

namespace {

// R is the value every check returns when it refuses a call, and the tests compare against it; an
// accepted call gets back the first argument it was given.
constexpr int R = OGLD_COUNT_REJECTED;

// These are the answers FakeGetIntegerv gives. A name missing from this map stands for one the
// context does not know: the fake counts an error and leaves the output untouched.
std::map<GLenum, GLint> OGLDfakeLimits;
// Every name the checks asked for, in order, so a test can see which limits were asked for and how
// many times.
std::vector<GLenum> OGLDfakeAsked;
// Any (level, name) pair missing from the map answers 0. A level the test never set therefore
// reads as width 0, and a sub-image into it is refused.
std::map<std::pair<GLint, GLenum>, GLint> OGLDfakeLevels;   // (level, name) of the bound 2D texture
// This integer becomes the current-context handle. Only the value matters, since limits are kept
// per context.
int OGLDfakeContext = 1;
int OGLDfakeErrors = 0;

void FakeGetIntegerv(GLenum pname, GLint *value)
{
    // The name is recorded before the lookup, so a name the context does not know still shows up
    // as asked.
    OGLDfakeAsked.push_back(pname);
    auto it = OGLDfakeLimits.find(pname);
    if (it != OGLDfakeLimits.end())
        *value = it->second;
    else
        ++OGLDfakeErrors;   // a name the context does not know: nothing written
}

// This is the version string the checks read. LimitsAskedOncePerContext changes it to see how a
// core profile and a 3.1 context are treated.
const char *OGLDfakeVersion = "1.4 Mesa";

const GLubyte *FakeGetString(GLenum)
{
    return reinterpret_cast<const GLubyte *>(OGLDfakeVersion);
}

void FakeGetTexLevelParameteriv(GLenum, GLint level, GLenum pname, GLint *value)
{
    auto it = OGLDfakeLevels.find({level, pname});
    *value = it != OGLDfakeLevels.end() ? it->second : 0;
}

GLXContext FakeGetCurrentContext()
{
    // The integer is cast to a handle and is never dereferenced, so any distinct nonzero value
    // works as a separate context.
    return reinterpret_cast<GLXContext>(static_cast<intptr_t>(OGLDfakeContext));
}

class Validity : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The real entries are saved here so TearDown can put them back after the fakes have
        // replaced them.
        for (int id : {OGLD_ID_glGetIntegerv, OGLD_ID_glGetString, OGLD_ID_glGetTexLevelParameteriv,
                       OGLD_ID_glXGetCurrentContext})
            saved.emplace_back(id, OGLDreal[id]);
        OGLDreal[OGLD_ID_glGetIntegerv] = reinterpret_cast<OgldEntry>(&FakeGetIntegerv);
        OGLDreal[OGLD_ID_glGetString] = reinterpret_cast<OgldEntry>(&FakeGetString);
        OGLDreal[OGLD_ID_glGetTexLevelParameteriv] = reinterpret_cast<OgldEntry>(&FakeGetTexLevelParameteriv);
        OGLDreal[OGLD_ID_glXGetCurrentContext] = reinterpret_cast<OgldEntry>(&FakeGetCurrentContext);
        // The default limits are 2048 for 2D textures, 256 for 3D textures, 256 for pixel-map
        // tables and 30 for evaluator order. The expected results in the tests are derived from
        // these numbers.
        OGLDfakeLimits = {{GL_MAX_TEXTURE_SIZE, 2048}, {GL_MAX_3D_TEXTURE_SIZE_EXT, 256},
                          {GL_MAX_PIXEL_MAP_TABLE, 256}, {GL_MAX_EVAL_ORDER, 30}};
        OGLDfakeAsked.clear();
        OGLDfakeLevels.clear();
        OGLDfakeErrors = 0;
        OGLDfakeVersion = "1.4 Mesa";
        // Each test starts on a new context number, so limits kept from an earlier test cannot
        // answer for this one. nextContext is static, so the numbers never repeat within the run.
        OGLDfakeContext = ++nextContext;
    }
    void TearDown() override
    {
        // The kept limits are dropped so the next test's context starts with nothing asked.
        ogldValidForgetContext(FakeGetCurrentContext());
        // The hint is cleared because a test that ends inside glBegin would otherwise get every
        // call in the following tests refused.
        OGLDhints[OGLD_HINT_IN_BEGIN] = 0;
        for (auto &[id, entry] : saved)
            OGLDreal[id] = entry;
    }
    static inline int nextContext = 100;
    std::vector<std::pair<int, OgldEntry>> saved;
};

int TexImage2D(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border, GLenum format,
               GLenum type)
{
    // The helper passes 64 as the value to hand back, two dimensions, and depth 1.
    return ogldValidTexImage(64, 2, target, level, internal, w, h, 1, border, format, type);
}

}  // namespace

TEST_F(Validity, TexImageAsGLTakesIt)
{
    EXPECT_EQ(TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE), 64);
    // With a border of 1, the allowed width is 2048 + 2×1 = 2050, so 2050×2050 is accepted.
    EXPECT_EQ(TexImage2D(GL_TEXTURE_2D, 0, 3, 2050, 2050, 1, GL_RGB, GL_UNSIGNED_SHORT_5_5_5_1_EXT), 64);
    // 2048 is 2^11, so level 11 is the deepest level and its size is 1×1. Level 12 is refused
    // further down.
    EXPECT_EQ(TexImage2D(GL_TEXTURE_2D, 11, GL_RGBA8, 1, 1, 0, GL_LUMINANCE, GL_FLOAT), 64);

    // This case has a bad border and a size too large. The call is refused without reading
    // 16384×16384 pixels.
    EXPECT_EQ(TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16384, 16384, 7, GL_RGBA, GL_UNSIGNED_BYTE), R);
    EXPECT_EQ(TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16384, 16384, 0, 0x1234, GL_UNSIGNED_BYTE), R);
    EXPECT_EQ(TexImage2D(0x1234, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE), R);
    EXPECT_EQ(TexImage2D(GL_TEXTURE_1D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE), R);
    EXPECT_EQ(TexImage2D(GL_TEXTURE_2D, 0, 0x1234, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE), R);
    EXPECT_EQ(TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, 0x1234), R);
    EXPECT_EQ(TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_COLOR_INDEX, GL_BITMAP), R);
    EXPECT_EQ(TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_DEPTH_COMPONENT, GL_FLOAT), R);
    EXPECT_EQ(TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, -1, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE), R);
    // Taking 2×1 off 2051 for the border leaves 2049, which is more than the 2048 limit.
    EXPECT_EQ(TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2051, 4, 1, GL_RGBA, GL_UNSIGNED_BYTE), R);
    EXPECT_EQ(TexImage2D(GL_TEXTURE_2D, -1, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE), R);
    EXPECT_EQ(TexImage2D(GL_TEXTURE_2D, 12, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE), R);
    // A proxy only asks whether the image would fit: no pixels are read.
    EXPECT_EQ(TexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE), R);
    // The 3D limit is its own.
    EXPECT_EQ(ogldValidTexImage(8, 3, GL_TEXTURE_3D_EXT, 0, GL_RGBA, 256, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE), 8);
    // 512 passes the 2D limit of 2048 but not the 3D limit of 256.
    EXPECT_EQ(ogldValidTexImage(8, 3, GL_TEXTURE_3D_EXT, 0, GL_RGBA, 512, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE), R);
    // Between glBegin and glEnd every such call is refused.
    OGLDhints[OGLD_HINT_IN_BEGIN] = 1;
    EXPECT_EQ(TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE), R);
}

// The limits are asked once per context; a core profile is not asked for
// the fixed pipeline's, which it would refuse with an error.
TEST_F(Validity, LimitsAskedOncePerContext)
{
    // With the 3D size unknown, it is still asked for, which costs exactly one error, and it is
    // not checked afterwards.
    OGLDfakeLimits.erase(GL_MAX_3D_TEXTURE_SIZE_EXT);
    for (int i = 0; i < 3; ++i)
        TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE);
    // Three calls lead to only four names asked, because the limits are asked once and then kept
    // for the context.
    EXPECT_EQ(OGLDfakeAsked, (std::vector<GLenum>{GL_MAX_TEXTURE_SIZE, GL_MAX_3D_TEXTURE_SIZE_EXT,
                                                   GL_MAX_PIXEL_MAP_TABLE, GL_MAX_EVAL_ORDER}));
    EXPECT_EQ(OGLDfakeErrors, 1);   // the name the context did not know
    // An unknown limit checks nothing against it.
    EXPECT_EQ(ogldValidTexImage(8, 3, GL_TEXTURE_3D_EXT, 0, GL_RGBA, 512, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE), 8);
    // Another context asks again.
    OGLDfakeContext = ++nextContext;
    ogldValidPixelMap(4, GL_PIXEL_MAP_R_TO_R, 4);
    // The count is 8: four names for the first context and four more for the new one.
    EXPECT_EQ(OGLDfakeAsked.size(), 8u);
    ogldValidForgetContext(FakeGetCurrentContext());
    // A 4.5 core profile: the pixel-map limit is not asked, and not checked.
    OGLDfakeAsked.clear();
    OGLDfakeContext = ++nextContext;
    OGLDfakeVersion = "4.5 (Core Profile) Mesa 22.3.6";
    OGLDfakeLimits[0x9126] = 1;
    OGLDfakeLimits[GL_MAX_3D_TEXTURE_SIZE_EXT] = 256;
    OGLDfakeErrors = 0;
    // A size of 512 is accepted because this context has no pixel-map limit to check it against.
    EXPECT_EQ(ogldValidPixelMap(512, GL_PIXEL_MAP_R_TO_R, 512), 512);
    // The 4.5 core context asks 0x9126 in place of the pixel-map and evaluator limits, so none of
    // the names it asks for causes an error.
    EXPECT_EQ(OGLDfakeAsked, (std::vector<GLenum>{GL_MAX_TEXTURE_SIZE, GL_MAX_3D_TEXTURE_SIZE_EXT, 0x9126}));
    EXPECT_EQ(OGLDfakeErrors, 0);
    ogldValidForgetContext(FakeGetCurrentContext());
    // A 3.1 context has no profile to ask for.
    OGLDfakeAsked.clear();
    OGLDfakeContext = ++nextContext;
    OGLDfakeVersion = "3.1 Mesa";
    // The 3.1 context is asked for the fixed-pipeline limits, so 512 is over the table limit of
    // 256 and is refused.
    EXPECT_EQ(ogldValidPixelMap(512, GL_PIXEL_MAP_R_TO_R, 512), R);
    EXPECT_EQ(OGLDfakeAsked, (std::vector<GLenum>{GL_MAX_TEXTURE_SIZE, GL_MAX_3D_TEXTURE_SIZE_EXT,
                                                   GL_MAX_PIXEL_MAP_TABLE, GL_MAX_EVAL_ORDER}));
    ogldValidForgetContext(FakeGetCurrentContext());
    OGLDfakeVersion = "1.4 Mesa";
    // Between glBegin and glEnd nothing is asked.
    OGLDfakeAsked.clear();
    OGLDfakeContext = ++nextContext;
    OGLDhints[OGLD_HINT_IN_BEGIN] = 1;
    EXPECT_EQ(ogldValidPixelMap(4, GL_PIXEL_MAP_R_TO_R, 4), R);
    // The refusal inside glBegin/glEnd comes before any limit is fetched.
    EXPECT_TRUE(OGLDfakeAsked.empty());
}

// A sub-image needs the level defined and the rectangle inside it.
TEST_F(Validity, SubImageNeedsItsTexture)
{
    auto sub = [](GLint level, GLint x, GLint y, GLsizei w, GLsizei h) {
        return ogldValidTexSubImage(16, 2, GL_TEXTURE_2D, level, x, y, 0, w, h, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    };
    // No level has been set, so the level's width reads as 0 and any rectangle is refused.
    EXPECT_EQ(sub(0, 0, 0, 4, 4), R);   // nothing defined
    OGLDfakeLevels = {{{0, GL_TEXTURE_WIDTH}, 8}, {{0, GL_TEXTURE_HEIGHT}, 4}};
    EXPECT_EQ(sub(0, 0, 0, 8, 4), 16);
    // The rectangle fits exactly: 4 + 4 = 8 wide and 2 + 2 = 4 high.
    EXPECT_EQ(sub(0, 4, 2, 4, 2), 16);
    EXPECT_EQ(sub(0, 0, 0, 0, 0), 16);
    // The rectangle ends at 5 + 4 = 9, past the width of 8.
    EXPECT_EQ(sub(0, 5, 0, 4, 4), R);
    EXPECT_EQ(sub(0, 0, 1, 8, 4), R);
    EXPECT_EQ(sub(0, -1, 0, 2, 2), R);
    EXPECT_EQ(sub(0, 0, 0, 16384, 16384), R);
    EXPECT_EQ(sub(1, 0, 0, 1, 1), R);   // level 1 not defined
    // A border widens the texture on both sides.
    OGLDfakeLevels = {{{0, GL_TEXTURE_WIDTH}, 10}, {{0, GL_TEXTURE_HEIGHT}, 6}, {{0, GL_TEXTURE_BORDER}, 1}};
    // With a border of 1, x runs from -1, and -1 + 10 = 9 is the last edge allowed (width 10 minus
    // the border). An x extent of 11 passes that edge.
    EXPECT_EQ(sub(0, -1, -1, 10, 6), 16);
    EXPECT_EQ(sub(0, -1, -1, 11, 6), R);
    EXPECT_EQ(ogldValidTexSubImage(16, 2, GL_TEXTURE_1D, 0, 0, 0, 0, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE), R);
    EXPECT_EQ(ogldValidTexSubImage(16, 2, GL_TEXTURE_2D, 0, 0, 0, 0, 1, 1, 1, 0x1234, GL_UNSIGNED_BYTE), R);
}

TEST_F(Validity, PixelsMapsElementsAndEvaluators)
{
    EXPECT_EQ(ogldValidPixels(12, 2, 2, GL_RGB, GL_UNSIGNED_BYTE), 12);
    // GL_BITMAP is accepted with stencil indices but refused with RGB on the line below.
    EXPECT_EQ(ogldValidPixels(12, 2, 2, GL_STENCIL_INDEX, GL_BITMAP), 12);
    EXPECT_EQ(ogldValidPixels(12, 16384, 16384, 0x1234, GL_UNSIGNED_BYTE), R);
    EXPECT_EQ(ogldValidPixels(12, 2, 2, GL_RGB, GL_BITMAP), R);
    EXPECT_EQ(ogldValidPixels(12, 2, -2, GL_RGB, GL_UNSIGNED_BYTE), R);

    // 256 is exactly the table limit, so it is accepted; 257 is over it.
    EXPECT_EQ(ogldValidPixelMap(256, GL_PIXEL_MAP_I_TO_I, 256), 256);
    EXPECT_EQ(ogldValidPixelMap(3, GL_PIXEL_MAP_R_TO_R, 3), 3);
    EXPECT_EQ(ogldValidPixelMap(1 << 30, GL_PIXEL_MAP_R_TO_R, 1 << 30), R);
    EXPECT_EQ(ogldValidPixelMap(257, GL_PIXEL_MAP_A_TO_A, 257), R);
    EXPECT_EQ(ogldValidPixelMap(3, GL_PIXEL_MAP_I_TO_A, 3), R);   // index maps: powers of two
    // A map of size zero is refused.
    EXPECT_EQ(ogldValidPixelMap(0, GL_PIXEL_MAP_S_TO_S, 0), R);
    EXPECT_EQ(ogldValidPixelMap(4, 0x1234, 4), R);

    EXPECT_EQ(ogldValidDrawElements(6, GL_TRIANGLES, GL_UNSIGNED_SHORT), 6);
    EXPECT_EQ(ogldValidDrawElements(1 << 30, 0x1234, GL_UNSIGNED_BYTE), R);
    EXPECT_EQ(ogldValidDrawElements(6, GL_TRIANGLES, GL_FLOAT), R);
    EXPECT_EQ(ogldValidDrawElements(-1, GL_TRIANGLES, GL_UNSIGNED_INT), R);
    // A count of 0 is accepted; a negative count is not.
    EXPECT_TRUE(ogldValidDrawArrays(GL_POINTS, 0));
    EXPECT_FALSE(ogldValidDrawArrays(0x1234, 1 << 30));
    EXPECT_FALSE(ogldValidDrawArrays(GL_LINES, -1));
    EXPECT_EQ(ogldValidCount(5, 5), 5);
    EXPECT_EQ(ogldValidCount(-5, -5), R);

    EXPECT_EQ(ogldValidMap1(9, GL_MAP1_VERTEX_3, 0.0, 1.0, 3, 3), 9);
    EXPECT_EQ(ogldValidMap1(9, GL_MAP1_VERTEX_3, 0.0, 1.0, 3, 1 << 30), R);
    EXPECT_EQ(ogldValidMap1(9, GL_MAP1_VERTEX_3, 0.0, 1.0, 2, 3), R);   // stride below the point
    // The call is refused because the two domain ends u1 and u2 are equal.
    EXPECT_EQ(ogldValidMap1(9, GL_MAP1_VERTEX_3, 1.0, 1.0, 3, 3), R);
    // A 2D evaluator target is refused by the 1D check.
    EXPECT_EQ(ogldValidMap1(9, GL_MAP2_VERTEX_3, 0.0, 1.0, 3, 3), R);
    EXPECT_EQ(ogldValidMap2(12, GL_MAP2_VERTEX_3, 0.0, 1.0, 3, 2, 0.0, 1.0, 6, 2), 12);
    EXPECT_EQ(ogldValidMap2(12, GL_MAP2_VERTEX_3, 0.0, 0.0, 3, 2, 0.0, 1.0, 1 << 30, 2), R);
    // A v order of 31 is over the evaluator order limit of 30.
    EXPECT_EQ(ogldValidMap2(12, GL_MAP2_VERTEX_3, 0.0, 1.0, 3, 2, 0.0, 1.0, 6, 31), R);
}
