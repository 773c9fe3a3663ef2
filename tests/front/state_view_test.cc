// The state window's rows: which items each view shows and how values are
// written.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>
#include <memory>
#include <string>

#include "ogld_front.h"
#include "ogld_state_view.h"

namespace {

class StateView : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ogldFillStateTable(c)); }

    OgldStateRecord &Item(const std::string &label)
    {
        for (OgldStateRecord &r : c->states) {
            if (label == r.displayName)
                return r;
        }
        ADD_FAILURE() << "no item " << label;
        return c->states[0];
    }
    std::string Row(const OgldStateRecord &r, size_t size = 4096)
    {
        std::string out(size, '\0');
        size_t n = ogldStateRow(r, out.data(), out.size());
        EXPECT_LT(n, size);
        EXPECT_EQ(out[n], '\0');
        return out.substr(0, n);
    }

    std::unique_ptr<char[]> memory{new char[sizeof(OgldContext)]()};
    OgldContext *c = reinterpret_cast<OgldContext *>(memory.get());
};

}  // namespace

// Numbers, booleans and enumerant names, each followed by a blank.
TEST_F(StateView, RowsByDisplayFlags)
{
    OgldStateRecord &depthTest = Item("glGet(GL_DEPTH_TEST)");
    depthTest.currentValues[0] = 1;
    EXPECT_EQ(Row(depthTest), "glGet(GL_DEPTH_TEST) - GL_TRUE ");
    EXPECT_EQ(Row(Item("glGet(GL_DEPTH_FUNC)")), "glGet(GL_DEPTH_FUNC) - GL_LESS ");
    EXPECT_EQ(Row(Item("glGet(GL_LINE_WIDTH)")), "glGet(GL_LINE_WIDTH) - 1.0000 ");
    EXPECT_EQ(Row(Item("glGet(GL_COLOR_WRITEMASK)")),
              "glGet(GL_COLOR_WRITEMASK) - GL_TRUE GL_TRUE GL_TRUE GL_TRUE ");
    EXPECT_EQ(Row(Item("glGet(GL_POLYGON_MODE)")), "glGet(GL_POLYGON_MODE) - GL_FILL GL_FILL ");
    OgldStateRecord &viewport = Item("glGet(GL_VIEWPORT)");
    viewport.currentValues[2] = 300;
    viewport.currentValues[3] = -2.5f;
    EXPECT_EQ(Row(viewport), "glGet(GL_VIEWPORT) - 0.0000 0.0000 300.0000 -2.5000 ");
}

// Enumerant values the state list does not name: the full GL name when
// the enumerant table has it, else hexadecimal; never a stop.
TEST_F(StateView, ValuesOutsideTheStateList)
{
    OgldStateRecord &parameter = Item("glGet(GL_COLOR_MATERIAL_PARAMETER)");
    parameter.currentValues[0] = static_cast<float>(GL_DIFFUSE);
    EXPECT_EQ(Row(parameter), "glGet(GL_COLOR_MATERIAL_PARAMETER) - GL_DIFFUSE ");
    OgldStateRecord &blend = Item("glGet(GL_BLEND_SRC)");
    blend.currentValues[0] = static_cast<float>(GL_DST_COLOR);
    EXPECT_EQ(Row(blend), "glGet(GL_BLEND_SRC) - GL_DST_COLOR ");
    blend.currentValues[0] = 0x7777;
    EXPECT_EQ(Row(blend), "glGet(GL_BLEND_SRC) - 0x7777 ");
    blend.currentValues[0] = -3;
    EXPECT_EQ(Row(blend), "glGet(GL_BLEND_SRC) - -3.0000 ");
    blend.currentValues[0] = 1e30f;
    EXPECT_NE(Row(blend).find(" - "), std::string::npos);
}

// The stipple prints 128 numbers on one row; a short buffer cuts the row
// and keeps it terminated.
TEST_F(StateView, LongRowsAndShortBuffers)
{
    const OgldStateRecord &stipple = Item("glGetPolygonStipple()");
    std::string row = Row(stipple);
    size_t numbers = 0;
    for (size_t at = row.find("255.0000 "); at != std::string::npos; at = row.find("255.0000 ", at + 1))
        ++numbers;
    EXPECT_EQ(numbers, 128u);
    EXPECT_EQ(row.find('\n'), std::string::npos);
    EXPECT_EQ(Row(stipple, 30), row.substr(0, 29));
    char one[1] = {'x'};
    EXPECT_EQ(ogldStateRow(stipple, one, 1), 0u);
    EXPECT_EQ(one[0], '\0');
}

// The three views; a difference of exactly 0.01 is not a difference.
TEST_F(StateView, ViewsAndTolerance)
{
    OgldStateRecord &width = Item("glGet(GL_LINE_WIDTH)");
    EXPECT_TRUE(ogldStateShown(width, OGLD_SHOW_ALWAYS));
    EXPECT_FALSE(ogldStateShown(width, OGLD_SHOW_NON_DEFAULT));
    EXPECT_FALSE(ogldStateShown(width, OGLD_SHOW_DIFF));
    width.currentValues[0] = 1.01f;
    width.previousValues[0] = 1.01f;
    EXPECT_FALSE(ogldStateShown(width, OGLD_SHOW_NON_DEFAULT));
    width.currentValues[0] = 1.5f;
    EXPECT_TRUE(ogldStateShown(width, OGLD_SHOW_NON_DEFAULT));
    EXPECT_TRUE(ogldStateShown(width, OGLD_SHOW_DIFF));
    width.querySelected = 0;
    for (int mode : {OGLD_SHOW_ALWAYS, OGLD_SHOW_NON_DEFAULT, OGLD_SHOW_DIFF})
        EXPECT_FALSE(ogldStateShown(width, mode));
    // Only the item's own values count.
    OgldStateRecord &lineWidth = Item("glGet(GL_POINT_SIZE)");
    lineWidth.currentValues[1] = 99;
    EXPECT_FALSE(ogldStateShown(lineWidth, OGLD_SHOW_NON_DEFAULT));
}

// The state list is sorted by value, as its binary search needs.
TEST(StateEnumList, SortedByValue)
{
    ASSERT_EQ(OGLDstateEnumCount, 87);
    for (int i = 1; i < OGLDstateEnumCount; ++i)
        EXPECT_LT(stateEnumList[i - 1].value, stateEnumList[i].value) << stateEnumList[i].name;
}

// The rows of a view are those the window lists and Save writes, in table
// order; with nothing selected the report is empty.  A new application
// puts every value back to its default, so DIFF and NON_DEFAULT are empty.
TEST_F(StateView, ViewRowsReportAndReset)
{
    std::vector<std::string> all = ogldStateRows(c, OGLD_SHOW_ALWAYS);
    ASSERT_EQ(all.size(), static_cast<size_t>(OGLD_STATE_COUNT));
    EXPECT_EQ(all[0], Row(c->states[0]));
    EXPECT_TRUE(ogldStateRows(c, OGLD_SHOW_DIFF).empty());

    Item("glGet(GL_DEPTH_TEST)").currentValues[0] = 1;
    std::vector<std::string> diff = ogldStateRows(c, OGLD_SHOW_DIFF);
    ASSERT_EQ(diff.size(), 1u);
    EXPECT_EQ(diff[0], "glGet(GL_DEPTH_TEST) - GL_TRUE ");
    std::string report = ogldStateReport(c, OGLD_SHOW_ALWAYS);
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), OGLD_STATE_COUNT);
    EXPECT_NE(report.find("\nglGet(GL_DEPTH_TEST) - GL_TRUE \n"), std::string::npos);

    ogldStateResetValues(c);
    EXPECT_TRUE(ogldStateRows(c, OGLD_SHOW_NON_DEFAULT).empty());
    EXPECT_TRUE(ogldStateRows(c, OGLD_SHOW_DIFF).empty());
    for (OgldStateRecord &r : c->states)
        r.querySelected = 0;
    EXPECT_EQ(ogldStateReport(c, OGLD_SHOW_ALWAYS), "");
}

// The state reference shows the defaults, not the current values.
TEST_F(StateView, ReferenceRowsShowDefaults)
{
    OgldStateRecord &depth = Item("glGet(GL_DEPTH_TEST)");
    depth.currentValues[0] = 1;
    OgldStateRecord &dither = Item("glGet(GL_DITHER)");
    dither.defaultValues[0] = 0.5f;
    std::vector<std::string> rows = ogldRefStateRows(c);
    ASSERT_EQ(rows.size(), static_cast<size_t>(OGLD_STATE_COUNT));
    auto has = [&](const std::string &row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
    EXPECT_TRUE(has("glGet(GL_DEPTH_TEST) - GL_FALSE "));
    EXPECT_TRUE(has("glGet(GL_DITHER) - GL_TRUE "));
    EXPECT_TRUE(has("glGet(GL_COLOR_CLEAR_VALUE) - 0.0000 0.0000 0.0000 0.0000 "));
    EXPECT_TRUE(has("glGet(GL_DEPTH_FUNC) - GL_LESS "));
}

// Every GL enumerant, then every GLX one, with four-digit values.
TEST(EnumReference, GlThenGlxWithTheirValues)
{
    std::vector<std::string> rows = ogldRefEnumRows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(OGLDglEnumCount + OGLDglxEnumCount));
    EXPECT_NE(std::find(rows.begin(), rows.end(), "GL_LINES - 0x0001, 0001"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "GL_TEXTURE_2D - 0x0DE1, 3553"), rows.end());
    for (int i = 0; i < OGLDglEnumCount; ++i)
        ASSERT_EQ(rows[static_cast<size_t>(i)].rfind("GL_", 0), 0u) << rows[static_cast<size_t>(i)];
    for (size_t i = static_cast<size_t>(OGLDglEnumCount); i < rows.size(); ++i)
        ASSERT_EQ(rows[i].rfind("GLX_", 0), 0u) << rows[i];
    EXPECT_EQ(rows.back().rfind(OGLDglxEnumList[OGLDglxEnumCount - 1].name, 0), 0u);
    for (const std::string &row : rows)
        EXPECT_EQ(row.find("unknown enum"), std::string::npos);
}
