// The size rules: bytes per element, elements per pixel, image sizes under
// the pixel-storage settings (answered by a stand-in for the real
// glGetIntegerv), and values per glGet parameter.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data_block.h"
#include "gl_tables.h"

namespace {

// The settings the stand-in answers, and the names it was asked for.
std::map<GLenum, GLint> OGLDfakeStore;
std::vector<GLenum> OGLDfakeAsked;

void FakeGetIntegerv(GLenum pname, GLint *value)
{
    OGLDfakeAsked.push_back(pname);
    auto it = OGLDfakeStore.find(pname);
    if (it != OGLDfakeStore.end())
        *value = it->second;
}

class SizeRules : public DataBlockTest {
protected:
    void SetUp() override
    {
        DataBlockTest::SetUp();
        saved = OGLDreal[OGLD_ID_glGetIntegerv];
        OGLDreal[OGLD_ID_glGetIntegerv] = reinterpret_cast<OgldEntry>(&FakeGetIntegerv);
        OGLDfakeAsked.clear();
        Store(4, 0, 0, 0);
    }
    void TearDown() override
    {
        OGLDreal[OGLD_ID_glGetIntegerv] = saved;
        DataBlockTest::TearDown();
    }
    // The unpack and pack settings alike.
    void Store(GLint alignment, GLint rowLength, GLint skipRows, GLint skipPixels)
    {
        OGLDfakeStore = {
            {GL_UNPACK_ALIGNMENT, alignment}, {GL_UNPACK_ROW_LENGTH, rowLength},
            {GL_UNPACK_SKIP_ROWS, skipRows},  {GL_UNPACK_SKIP_PIXELS, skipPixels},
            {GL_PACK_ALIGNMENT, alignment},   {GL_PACK_ROW_LENGTH, rowLength},
            {GL_PACK_SKIP_ROWS, skipRows},    {GL_PACK_SKIP_PIXELS, skipPixels},
        };
    }
    OgldEntry saved = nullptr;
};

TEST_F(SizeRules, BytesPerElement)
{
    for (auto get : {getTypeSize, getTypeSizeEXT}) {
        EXPECT_EQ(get(OGLD_TYPE_BOOLEAN), 1);
        EXPECT_EQ(get(GL_UNSIGNED_BYTE), 1);
        EXPECT_EQ(get(GL_SHORT), 2);
        EXPECT_EQ(get(GL_UNSIGNED_INT), 4);
        EXPECT_EQ(get(GL_FLOAT), 4);
        EXPECT_EQ(get(GL_DOUBLE), 8);
        EXPECT_EQ(get(GL_2_BYTES), 0);
        EXPECT_EQ(get(0x1234), 0);
    }
    EXPECT_EQ(GetSizeOfElement(GL_UNSIGNED_BYTE_3_3_2_EXT), 1);
    EXPECT_EQ(GetSizeOfElement(GL_UNSIGNED_SHORT_5_5_5_1_EXT), 2);
    EXPECT_EQ(GetSizeOfElement(GL_UNSIGNED_INT_10_10_10_2_EXT), 4);
    EXPECT_EQ(GetSizeOfElement(GL_BITMAP), 8);

    // An unknown type has no size, said once, and the program runs on.
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetSizeOfElement(GL_DOUBLE), 0);
    EXPECT_EQ(GetSizeOfElement(GL_DOUBLE), 0);
    EXPECT_EQ(ogldSizeUnpack(3, 2, 1, GL_RGB, GL_DOUBLE), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Vorkel: unknown pixel type 0x140A: its data is written as unknown\n");
}

TEST_F(SizeRules, ElementsPerPixel)
{
    EXPECT_EQ(GetNumOfElememts(GL_UNSIGNED_BYTE, GL_LUMINANCE), 1);
    EXPECT_EQ(GetNumOfElememts(GL_UNSIGNED_BYTE, GL_LUMINANCE_ALPHA), 2);
    EXPECT_EQ(GetNumOfElememts(GL_FLOAT, GL_RGB), 3);
    EXPECT_EQ(GetNumOfElememts(GL_FLOAT, GL_ABGR_EXT), 4);
    EXPECT_EQ(GetNumOfElememts(GL_UNSIGNED_BYTE, GL_CMYKA_EXT), 5);
    // A packed pixel is one element whatever the format.
    EXPECT_EQ(GetNumOfElememts(GL_UNSIGNED_SHORT_4_4_4_4_EXT, GL_RGBA), 1);

    testing::internal::CaptureStderr();
    EXPECT_EQ(GetNumOfElememts(GL_UNSIGNED_BYTE, 0x12), 0);
    EXPECT_EQ(ogldSizeUnpack(16384, 16384, 1, 0x12, GL_UNSIGNED_BYTE), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Vorkel: unknown pixel format 0x0012: its data is written as unknown\n");
}

TEST_F(SizeRules, ImagesUnderTheUnpackSettings)
{
    // s = 1 is below a = 4: k = 4 * ceil(9 / 4) / 1 = 12 per row.
    EXPECT_EQ(ogldSizeUnpack(3, 2, 1, GL_RGB, GL_UNSIGNED_BYTE), 24);
    EXPECT_EQ(OGLDfakeAsked, (std::vector<GLenum>{GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS,
                                                   GL_UNPACK_SKIP_PIXELS}));
    Store(1, 0, 0, 0);
    EXPECT_EQ(ogldSizeUnpack(3, 2, 1, GL_RGB, GL_UNSIGNED_BYTE), 18);
    // A bitmap counts bytes: 9 bits are 2 bytes.
    EXPECT_EQ(ogldSizeUnpack(9, 1, 1, GL_COLOR_INDEX, GL_BITMAP), 2);
    // The row length replaces the width.
    Store(1, 16, 0, 0);
    EXPECT_EQ(ogldSizeUnpack(9, 2, 1, GL_RGB, GL_UNSIGNED_BYTE), 96);
    // Skipped rows are counted from the application's address.
    Store(1, 0, 2, 0);
    EXPECT_EQ(ogldSizeUnpack(3, 2, 1, GL_RGB, GL_UNSIGNED_BYTE), 36);
    // s = 4 is not below a = 4: k = 4 * l.
    Store(4, 0, 0, 0);
    EXPECT_EQ(ogldSizeUnpack(3, 2, 1, GL_RGBA, GL_FLOAT), 24);
    EXPECT_EQ(ogldSizeUnpack(3, 2, 1, GL_RGB, GL_SHORT), 20);   // 18 bytes padded to 20: 10 elements a row
    // The 32 x 32 stipple: 4 bytes a row.
    EXPECT_EQ(ogldSizeUnpack(32, 32, 1, GL_COLOR_INDEX, GL_BITMAP), 128);
    // Depth multiplies.
    Store(1, 0, 0, 0);
    EXPECT_EQ(ogldSizeUnpack(2, 2, 3, GL_LUMINANCE, GL_UNSIGNED_BYTE), 12);
}

TEST_F(SizeRules, SkippedPixelsReachTheLastPixel)
{
    // Row 1 reads pixels 1..3, bytes 12..20: 21 bytes from the address.
    Store(1, 0, 0, 1);
    EXPECT_EQ(ogldSizeUnpack(3, 2, 1, GL_RGB, GL_UNSIGNED_BYTE), 21);
    // Inside a longer row length the skipped pixels add nothing.
    Store(1, 8, 0, 1);
    EXPECT_EQ(ogldSizeUnpack(3, 2, 1, GL_RGB, GL_UNSIGNED_BYTE), 48);
    // A bitmap row of 9 bits after 8 skipped ones needs 3 bytes.
    Store(1, 0, 0, 8);
    EXPECT_EQ(ogldSizeUnpack(9, 1, 1, GL_COLOR_INDEX, GL_BITMAP), 3);
}

TEST_F(SizeRules, PackSettingsForReturnedImages)
{
    OGLDfakeStore[GL_PACK_ALIGNMENT] = 8;
    EXPECT_EQ(ogldSizePack(3, 2, 1, GL_RGB, GL_UNSIGNED_BYTE), 32);
    EXPECT_EQ(OGLDfakeAsked,
              (std::vector<GLenum>{GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS}));
    EXPECT_EQ(ogldSizePack(100, 100, 1, GL_RGBA, GL_UNSIGNED_BYTE), 40000);
}

TEST_F(SizeRules, AbsurdImagesHaveNoSize)
{
    EXPECT_EQ(ogldSizeUnpack(-1, 2, 1, GL_RGB, GL_UNSIGNED_BYTE), -1);
    EXPECT_EQ(ogldSizeUnpack(3, -2, 1, GL_RGB, GL_UNSIGNED_BYTE), -1);
    EXPECT_EQ(ogldSizePack(3, 2, -1, GL_RGB, GL_UNSIGNED_BYTE), -1);
    EXPECT_EQ(ogldSizeUnpack(100000, 100000, 1, GL_RGBA, GL_FLOAT), -1);
    EXPECT_EQ(ogldSizeUnpack(2147483647, 2147483647, 2147483647, GL_CMYKA_EXT, GL_UNSIGNED_BYTE), -1);
    EXPECT_EQ(ogldSizeUnpack(0, 5, 1, GL_RGB, GL_UNSIGNED_BYTE), 0);
    // Broken settings: no division by zero, no shrinking.
    Store(0, -5, -3, -1);
    EXPECT_EQ(ogldSizeUnpack(3, 2, 1, GL_RGB, GL_UNSIGNED_BYTE), 18);
}

TEST_F(SizeRules, NoQueriesBetweenBeginAndEnd)
{
    Store(1, 0, 0, 0);
    OGLDhints[OGLD_HINT_IN_BEGIN] = 1;
    // The defaults stand in: alignment 4.
    EXPECT_EQ(ogldSizeUnpack(3, 2, 1, GL_RGB, GL_UNSIGNED_BYTE), 24);
    EXPECT_TRUE(OGLDfakeAsked.empty());
}

TEST_F(SizeRules, ValuesPerQuery)
{
    EXPECT_EQ(Size(GL_MODELVIEW_MATRIX), 16);
    EXPECT_EQ(Size(GL_COLOR_MATRIX), 16);
    EXPECT_EQ(Size(GL_VIEWPORT), 4);
    EXPECT_EQ(Size(GL_CLIP_PLANE5), 4);
    EXPECT_EQ(Size(GL_MAP1_VERTEX_3), 3);
    EXPECT_EQ(Size(GL_DEPTH_RANGE), 2);
    EXPECT_EQ(Size(GL_MAP2_GRID_SEGMENTS), 2);

    testing::internal::CaptureStderr();
    EXPECT_EQ(Size(GL_LIGHT0), 1);
    EXPECT_EQ(Size(GL_BLEND), 1);
    EXPECT_EQ(Size(0x80BC), 1);
    EXPECT_EQ(Size(0x8096), 1);
    EXPECT_EQ(Size(GL_EDGE_FLAG_ARRAY_STRIDE), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A later GL's query counts its first value, said once per name.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Size(0x8894), 1);
    EXPECT_EQ(Size(0x8894), 1);
    EXPECT_EQ(Size(0x12), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Vorkel: unknown glGet parameter 0x8894: its data is written as unknown\n"
              "Vorkel: unknown glGet parameter 0x0012: its data is written as unknown\n");
}

// The accepted values of the glGet family and the size table are one list:
// every name shown is sized, every sized name is shown, and sizing any of
// them says nothing.
TEST_F(SizeRules, QueryNamesAndSizesAreOneList)
{
    std::vector<GLenum> shown, sized;
    for (const OgldEnum *e = OGLDtab_getParams; e->value != OGLD_ENUM_END; ++e)
        shown.push_back(static_cast<GLenum>(e->value));
    for (const OgldCount &c : OGLDcount_getParams) {
        sized.push_back(c.name);
        EXPECT_TRUE(c.count == 1 || c.count == 2 || c.count == 3 || c.count == 4 || c.count == 16) << c.name;
    }
    EXPECT_EQ(shown, sized);
    EXPECT_GE(shown.size(), 285u);
    testing::internal::CaptureStderr();
    for (GLenum name : shown)
        EXPECT_EQ(Size(name), [&] {
            for (const OgldCount &c : OGLDcount_getParams)
                if (c.name == name)
                    return c.count;
            return -1;
        }());
    // The array enables that once ended the program.
    for (GLenum name : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_INDEX_ARRAY, GL_TEXTURE_COORD_ARRAY,
                        GL_EDGE_FLAG_ARRAY})
        EXPECT_EQ(Size(name), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
