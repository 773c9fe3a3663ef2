// The compiled state table and the records the user interface fills from
// it: counts, arguments, groups, defaults and labels.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "ogld_front.h"
#include "ogld_report.h"
#include "state_table.h"

namespace {

// A control block in ordinary memory.
struct Block {
    std::unique_ptr<char[]> memory{new char[sizeof(OgldContext)]()};
    OgldContext *c = reinterpret_cast<OgldContext *>(memory.get());
};

const OgldStateRecord *Find(const OgldContext *c, const std::string &label)
{
    for (const OgldStateRecord &r : c->states) {
        if (label == r.displayName)
            return &r;
    }
    return nullptr;
}

// The value the GL enumerant table gives a name, or -1.
long long ValueOf(const char *name)
{
    for (int i = 0; i < OGLDglEnumCount; ++i) {
        if (std::strcmp(OGLDglEnumList[i].name, name) == 0)
            return OGLDglEnumList[i].value;
    }
    return -1;
}

}  // namespace

// The number of items of each kind, the 45 implementation defaults (all
// glGet items), and the argument conventions.
TEST(StateTable, KindsCountsAndArguments)
{
    std::map<int, int> kinds;
    int implementation = 0;
    for (const OgldStateEntry &e : OGLDstateTable) {
        ++kinds[e.queryKind];
        EXPECT_GE(e.valueCount, 1);
        EXPECT_LE(e.valueCount, 128);
        bool oneArgument = e.queryKind == 1 || e.queryKind == 2 || e.queryKind == 6 || e.queryKind == 7;
        EXPECT_EQ(e.arg2 == OGLD_STATE_NO_ARG, oneArgument) << e.arg1Name;
        EXPECT_EQ(e.arg3, oneArgument ? OGLD_STATE_NO_ARG : 0) << e.arg1Name;
        if (e.defaultKind == OGLD_DEFAULT_IMPLEMENTATION) {
            ++implementation;
            EXPECT_EQ(e.queryKind, OGLD_STATE_GET);
        } else {
            EXPECT_EQ(e.defaultKind, OGLD_DEFAULT_FIXED);
        }
        // The names in the labels are the enumerants the queries use.
        EXPECT_EQ(ValueOf(e.arg1Name), e.arg1) << e.arg1Name;
        if (!oneArgument) {
            EXPECT_EQ(ValueOf(e.arg2Name), e.arg2) << e.arg2Name;
        }
    }
    EXPECT_EQ(kinds, (std::map<int, int>{{1, 191}, {2, 6}, {3, 80}, {4, 54}, {5, 12}, {6, 8}, {7, 1}, {8, 2},
                                         {9, 12}, {10, 10}}));
    EXPECT_EQ(implementation, 45);
    // The glGet items are ordered by name.
    for (int i = 1; i < 191; ++i)
        EXPECT_LT(std::strcmp(OGLDstateTable[i - 1].arg1Name, OGLDstateTable[i].arg1Name), 0)
            << OGLDstateTable[i].arg1Name;
}

// Filling the block: every record selected, defaults copied into all three
// value areas, labels formed by kind with the right names even where a
// value has several (GL_LIGHT0 is also GL_COLOR_BUFFER_BIT).
TEST(StateTable, FilledRecordsAndLabels)
{
    Block b;
    ASSERT_TRUE(ogldFillStateTable(b.c));
    for (const OgldStateRecord &r : b.c->states) {
        EXPECT_EQ(r.querySelected, 1);
        EXPECT_EQ(std::memcmp(r.currentValues, r.defaultValues, sizeof r.defaultValues), 0);
        EXPECT_EQ(std::memcmp(r.previousValues, r.defaultValues, sizeof r.defaultValues), 0);
    }
    const char *labels[] = {
        "glGet(GL_ACCUM_ALPHA_BITS)",
        "glGet(GL_LOGIC_OP)",
        "glGet(GL_ZOOM_Y)",
        "glGetClipPlane(GL_CLIP_PLANE5)",
        "glGetLight(GL_LIGHT0, GL_AMBIENT)",
        "glGetLight(GL_LIGHT7, GL_SPOT_EXPONENT)",
        "glGetMap(GL_MAP2_VERTEX_4, GL_ORDER)",
        "glGetMaterial(GL_BACK, GL_COLOR_INDEXES)",
        "glGetPixelMap(GL_PIXEL_MAP_I_TO_R)",
        "glGetPolygonStipple()",
        "glGetTexEnv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE)",
        "glGetTexGen(GL_S, GL_EYE_PLANE)",
        "glGetTexParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T)",
    };
    for (const char *label : labels)
        EXPECT_TRUE(Find(b.c, label)) << label;
    EXPECT_STREQ(b.c->states[0].displayName, "glGet(GL_ACCUM_ALPHA_BITS)");
    EXPECT_STREQ(b.c->states[OGLD_STATE_COUNT - 1].displayName, "glGetTexParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T)");
}

// Some values, groups and display flags of the table.
TEST(StateTable, DefaultsGroupsAndDisplayFlags)
{
    Block b;
    ogldFillBlock(b.c);
    const OgldStateRecord *stipple = Find(b.c, "glGetPolygonStipple()");
    ASSERT_TRUE(stipple);
    ASSERT_EQ(stipple->valueCount, 128);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(stipple->defaultValues[i], 255.0f);
    const OgldStateRecord *diffuse0 = Find(b.c, "glGetLight(GL_LIGHT0, GL_DIFFUSE)");
    const OgldStateRecord *diffuse1 = Find(b.c, "glGetLight(GL_LIGHT1, GL_SPECULAR)");
    EXPECT_EQ(diffuse0->defaultValues[0], 1.0f);
    EXPECT_EQ(diffuse1->defaultValues[0], 0.0f);
    EXPECT_EQ(diffuse1->defaultValues[3], 1.0f);

    const OgldStateRecord *matrix = Find(b.c, "glGet(GL_MODELVIEW_MATRIX)");
    EXPECT_EQ(matrix->valueCount, 16);
    EXPECT_EQ(matrix->defaultValues[15], 1.0f);
    EXPECT_EQ(matrix->groups, OGLD_GROUP_TRANSFORMATION);
    EXPECT_EQ(Find(b.c, "glGet(GL_DEPTH_TEST)")->groups,
              OGLD_GROUP_ENABLES | OGLD_GROUP_PIXEL | OGLD_SHOW_ENUM | OGLD_SHOW_BOOLEAN);
    EXPECT_EQ(Find(b.c, "glGet(GL_DEPTH_FUNC)")->groups, OGLD_GROUP_PIXEL | OGLD_SHOW_ENUM);
    EXPECT_EQ(Find(b.c, "glGet(GL_DEPTH_FUNC)")->defaultValues[0], static_cast<float>(GL_LESS));
    EXPECT_EQ(Find(b.c, "glGet(GL_VIEWPORT)")->defaultKind, OGLD_DEFAULT_IMPLEMENTATION);
    EXPECT_EQ(Find(b.c, "glGet(GL_MAX_EVAL_ORDER)")->groups, OGLD_GROUP_EVALUATORS);
    EXPECT_EQ(Find(b.c, "glGetClipPlane(GL_CLIP_PLANE0)")->groups, 0x2001);
    EXPECT_EQ(Find(b.c, "glGetTexGen(GL_Q, GL_TEXTURE_GEN_MODE)")->groups, OGLD_GROUP_TEXTURING | OGLD_SHOW_ENUM);
    EXPECT_EQ(Find(b.c, "glGetMap(GL_MAP1_TEXTURE_COORD_2, GL_COEFF)")->valueCount, 2);
    EXPECT_EQ(Find(b.c, "glGetMap(GL_MAP2_NORMAL, GL_DOMAIN)")->valueCount, 4);
}

// An entry of an unknown kind stops the filling through the quit hook.
TEST(StateTable, UnknownKindQuits)
{
    static int quits;
    quits = 0;
    OgldQuitHook saved = OGLDquit;
    OGLDquit = [] { ++quits; };
    auto table = std::make_unique<OgldStateEntry[]>(OGLD_STATE_COUNT);
    std::memcpy(table.get(), OGLDstateTable.data(), sizeof(OgldStateEntry) * OGLD_STATE_COUNT);
    table[5].queryKind = 0;
    Block b;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ogldFillStateTable(b.c, table.get()));
    std::string err = testing::internal::GetCapturedStderr();
    OGLDquit = saved;
    EXPECT_EQ(quits, 1);
    EXPECT_NE(err.find("Unknown state."), std::string::npos) << err;
}
